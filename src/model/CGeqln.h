#pragma once

#include "model/TableBlock.h"

// One band of the graphic equaliser: curve type, band frequency, gain, active switch;
// one word of the equaliser's image.
class CGeqln : public sonvia::TableBlock<CGeqln, 4> {
public:
    CGeqln() = default;
    CGeqln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& type, const CBaseData& freq,
           const CBaseData& gain, const CBaseData& active)
    {
        Assign(header, display, {&type, &freq, &gain, &active});
    }

    // Register 0 sets the type; 3..30 (the gain register of any band) set the gain.
    void ApplyMessage(const sonvia::RegisterMessage& msg);

    CBaseData Type;
    CBaseData Freq;
    CBaseData Gain;
    CBaseData Active;

    static constexpr int kStreamSize = 223;

private:
    wxDECLARE_DYNAMIC_CLASS(CGeqln);
};

// The register column names the type only: a band's gain register depends on its position.
template <>
struct sonvia::BlockTable<CGeqln> {
    static constexpr std::array<ParamField<CGeqln>, 4> kFields{{
        {&CGeqln::Type, 0, 1, 0, 0, 3},
        {&CGeqln::Freq, -1, 1, 0, 3, 5},
        {&CGeqln::Gain, -1, 1, 0, 8, 8},
        {&CGeqln::Active, -1, 1, 0, 16, 2},
    }};
};
