#pragma once

#include "model/CVum.h"

class wxTextOutputStream;

// Compressor/limiter stage of a channel with its gain-reduction meter.
class CComp : public wxObject {
public:
    CComp() = default;
    CComp(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
          const CBaseData& ratio, const CBaseData& maxThresh, const CBaseData& thresh, const CBaseData& limiter,
          const CBaseData& threshUnit, const CVum& vum);
    CComp(const CComp& other) : wxObject() { Copy(other); }
    CComp& operator=(const CComp& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& atk, const CBaseData& rel,
             const CBaseData& ratio, const CBaseData& maxThresh, const CBaseData& thresh, const CBaseData& limiter,
             const CBaseData& threshUnit, const CVum& vum);
    void Copy(const CComp& other);
    void CopyValues(const CComp& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // The 12-byte compressor record of a channel (three little-endian words).
    void PackSetup(uint8_t* record) const;
    void UnpackSetup(const uint8_t* record);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // The meter is not clamped.
    bool ClampValues();
    // Mode 0: braced initialiser with the meter; any other: the channel's DSP list.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Atk;
    CBaseData Rel;
    CBaseData Ratio;
    CBaseData MaxThresh;
    CBaseData Thresh;
    CBaseData Limiter;
    CBaseData ThreshUnit;
    CVum Vum;

    static constexpr int kStreamSize = 540;
    static constexpr int kRecordSize = 12;
    static constexpr int kMeterRegister = 7;

private:
    wxDECLARE_DYNAMIC_CLASS(CComp);
};
