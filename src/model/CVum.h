#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// A meter: the reading that live data writes, and two meter settings.
class CVum : public wxObject {
public:
    CVum() = default;
    CVum(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& reading,
         const CBaseData& vumParam1, const CBaseData& vumParam2);
    CVum(const CVum& other) : wxObject() { Copy(other); }
    CVum& operator=(const CVum& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& reading,
             const CBaseData& vumParam1, const CBaseData& vumParam2);
    void Copy(const CVum& other);
    // Values only; for owners whose CopyValues takes their meter's values along.
    void CopyValues(const CVum& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    // Register relative to the meter's first one: 0 reading, 1 and 2 the settings.
    void ApplyRegister(int reg, const sonvia::RegisterMessage& msg);
    // The reading is always written as 0.
    void ExportSource(wxTextOutputStream& out) const;

    // Meter word of the channel records (and word 2 of a compressor record).
    void PackWord(uint32_t& word) const;
    void UnpackWord(uint32_t word);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Reading;
    CBaseData VumParam1;
    CBaseData VumParam2;

    static constexpr int kStreamSize = 176;

private:
    wxDECLARE_DYNAMIC_CLASS(CVum);
};
