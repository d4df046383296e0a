#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// Delay stage of a channel: delay time, its display unit, the air data for the distance
// units, and the maximum delay. Three words of the records: Dly, units and air, MaxDly.
class CDelay : public sonvia::TableBlock<CDelay, 12> {
public:
    CDelay() = default;
    CDelay(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& dly, const CBaseData& dUnit,
           const CBaseData& temp, const CBaseData& tUnit, const CBaseData& hum, const CBaseData& maxDly)
    {
        Assign(header, display, {&dly, &dUnit, &temp, &tUnit, &hum, &maxDly});
    }

    void ExportSource(wxTextOutputStream& out) const;

    // Older name of the three image words, kept while the channel layout calls it.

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

template <>
struct sonvia::BlockTable<CDelay> {
    static constexpr std::array<ParamField<CDelay>, 6> kFields{{
        {&CDelay::Dly, 0, 4, 0, 0, 32},
        {&CDelay::DUnit, 4, 1, 1, 0, 3},
        {&CDelay::Temp, 5, 1, 1, 3, 9},
        {&CDelay::TUnit, 6, 1, 1, 12, 1},
        {&CDelay::Hum, 7, 1, 1, 13, 6},
        {&CDelay::MaxDly, 8, 4, 2, 0, 32},
    }};
};
