#pragma once

#include "model/BlockIo.h"

class wxTextOutputStream;

// Delay stage of a channel: delay time, its display unit, the air data for the
// distance units, and the maximum delay.
class CDelay : public wxObject {
public:
    CDelay() = default;
    CDelay(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& dly, const CBaseData& dUnit,
           const CBaseData& temp, const CBaseData& tUnit, const CBaseData& hum, const CBaseData& maxDly);
    CDelay(const CDelay& other) : wxObject() { Copy(other); }
    CDelay& operator=(const CDelay& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& dly, const CBaseData& dUnit,
             const CBaseData& temp, const CBaseData& tUnit, const CBaseData& hum, const CBaseData& maxDly);
    void Copy(const CDelay& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();
    void ExportSource(wxTextOutputStream& out) const;

    // The three delay words of the channel records: Dly, the unit and air word, MaxDly.
    void PackWords(uint32_t& word0, uint32_t& word1, uint32_t& word2) const;
    void UnpackWords(uint32_t word0, uint32_t word1, uint32_t word2);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Dly;
    CBaseData DUnit;
    CBaseData Temp;
    CBaseData TUnit;
    CBaseData Hum;
    CBaseData MaxDly;

    static constexpr int kStreamSize = 317;

private:
    wxDECLARE_DYNAMIC_CLASS(CDelay);
};
