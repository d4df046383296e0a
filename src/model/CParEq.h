#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// One band of a parametric equaliser: filter type, frequency, bandwidth, gain, the flat
// (bypass) switch and the slope. Member order and register order differ: the device
// numbers the band's registers Type, Gain, Band, Freq, Flat, Slope. Its image is two
// words, A then B.
class CParEq : public sonvia::TableBlock<CParEq, 8> {
public:
    CParEq() = default;
    CParEq(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& band, const CBaseData& gain, const CBaseData& flat, const CBaseData& slope)
    {
        Assign(header, display, {&type, &freq, &band, &gain, &flat, &slope});
    }

    // Registers 0..29 of the bank: register mod 6 selects the member; the bank routes,
    // so the band does not check which band the register belongs to.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // Braced list in member order; with dspOrder the device's field order (slope before
    // flat), each value followed by a comma.
    void ExportSource(wxTextOutputStream& out, bool dspOrder = false) const;

    CBaseData Type;
    CBaseData Freq;
    CBaseData Band;
    CBaseData Gain;
    CBaseData Flat;
    CBaseData Slope;

    static constexpr int kStreamSize = 317;
    static constexpr int kSetupSize = kImageBytes;
    // Registers per band in the bank's page.
    static constexpr int kRegisters = 6;

private:
    wxDECLARE_DYNAMIC_CLASS(CParEq);
};

// Registers are the band-relative ones (bank register mod 6); word 0 is word A.
template <>
struct sonvia::BlockTable<CParEq> {
    static constexpr std::array<ParamField<CParEq>, 6> kFields{{
        {&CParEq::Type, 0, 1, 0, 0, 5},
        {&CParEq::Freq, 3, 1, 0, 5, 8},
        {&CParEq::Band, 2, 1, 0, 13, 8},
        {&CParEq::Gain, 1, 1, 0, 21, 8},
        {&CParEq::Flat, 4, 1, 0, 29, 2},
        {&CParEq::Slope, 5, 1, 1, 0, 6},
    }};
};
