#pragma once

#include "model/CVum.h"

// Extended compressor of the processor's inputs: knee and make-up gain, and a meter.
class CCompbig : public wxObject {
public:
    CCompbig() = default;
    CCompbig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& limiter, const CBaseData& ratio, const CBaseData& knee, const CBaseData& threshold,
             const CBaseData& makeup, const CBaseData& flag8, const CVum& vum);
    CCompbig(const CCompbig& other) : wxObject() { Copy(other); }
    CCompbig& operator=(const CCompbig& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& limiter, const CBaseData& ratio, const CBaseData& knee, const CBaseData& threshold,
             const CBaseData& makeup, const CBaseData& flag8, const CVum& vum);
    void Copy(const CCompbig& other);
    void CopyValues(const CCompbig& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // The 12-byte record of the processor's input channel (three little-endian words).
    void PackSetup(uint8_t* record) const;
    void UnpackSetup(const uint8_t* record);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // The meter is not clamped.
    bool ClampValues();

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Atk;
    CBaseData Rel;
    CBaseData Limiter;
    CBaseData Ratio;
    CBaseData Knee;
    CBaseData Threshold;
    CBaseData Makeup;
    CBaseData Flag8;
    CVum Vum;

    static constexpr int kStreamSize = 587;
    static constexpr int kRecordSize = 12;
    static constexpr int kMeterRegister = 9;

private:
    wxDECLARE_DYNAMIC_CLASS(CCompbig);
};
