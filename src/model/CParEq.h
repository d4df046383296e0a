#pragma once

#include <cstdint>

#include "model/BlockIo.h"

class wxTextOutputStream;

// One band of a parametric equaliser: filter type, frequency, bandwidth, gain, the flat
// (bypass) switch and the slope. Member order and register order differ: the device
// numbers the band's registers Type, Gain, Band, Freq, Flat, Slope.
class CParEq : public wxObject {
public:
    CParEq() = default;
    CParEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& band, const CBaseData& gain, const CBaseData& flat, const CBaseData& slope);
    CParEq(const CParEq& other) : wxObject() { Copy(other); }
    CParEq& operator=(const CParEq& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
             const CBaseData& band, const CBaseData& gain, const CBaseData& flat, const CBaseData& slope);
    void Copy(const CParEq& other);
    void CopyValues(const CParEq& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Registers 0..29 of the bank: register mod 6 selects the member; the bank routes,
    // so the band does not check which band the register belongs to.
    void ApplyMessage(const sonvia::RegisterMessage& msg);
    bool ClampValues();

    // The band's two little-endian image words (word A, then word B) at `words`; only
    // the band's own bits are written, values masked to their field widths.
    void PackSetup(uint8_t* words) const;
    void UnpackSetup(const uint8_t* words);

    // Braced list in member order; with dspOrder the device's field order (slope before
    // flat), each value followed by a comma.
    void ExportSource(wxTextOutputStream& out, bool dspOrder = false) const;

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseData Type;
    CBaseData Freq;
    CBaseData Band;
    CBaseData Gain;
    CBaseData Flat;
    CBaseData Slope;

    static constexpr int kStreamSize = 317;
    static constexpr int kSetupSize = 8;
    // Registers per band in the bank's page.
    static constexpr int kRegisters = 6;

private:
    wxDECLARE_DYNAMIC_CLASS(CParEq);
};
