#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// Level stage of a channel: gain, level, mute, polarity; one word of the channel records.
class CLevel : public sonvia::TableBlock<CLevel, 4> {
public:
    CLevel() = default;
    CLevel(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gain, const CBaseData& level,
           const CBaseData& mute, const CBaseData& pol)
    {
        Assign(header, display, {&gain, &level, &mute, &pol});
    }

    // Mode 0: braced list; 1: the input channel's order; any other: the output channel's.
    void ExportSource(wxTextOutputStream& out, int mode = 0) const;

    CBaseData Gain;
    CBaseData Level;
    CBaseData Mute;
    CBaseData Pol;

    static constexpr int kStreamSize = 223;

private:
    wxDECLARE_DYNAMIC_CLASS(CLevel);
};

// Member order; one byte a register.
template <>
struct sonvia::BlockTable<CLevel> {
    static constexpr std::array<ParamField<CLevel>, 4> kFields{{
        {&CLevel::Gain, 0, 1, 0, 0, 8},
        {&CLevel::Level, 1, 1, 0, 8, 8},
        {&CLevel::Mute, 2, 1, 0, 16, 2},
        {&CLevel::Pol, 3, 1, 0, 18, 2},
    }};
};
