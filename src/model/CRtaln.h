#pragma once

#include "model/TableBlock.h"

// One band of the real-time analyser: its fixed position and its measured level code;
// one word of the analyser's region.
class CRtaln : public sonvia::TableBlock<CRtaln, 4> {
public:
    CRtaln() = default;
    CRtaln(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bandIndex,
           const CBaseData& bandLevel)
    {
        Assign(header, display, {&bandIndex, &bandLevel});
    }

    CBaseData BandIndex;
    CBaseData BandLevel;

    static constexpr int kStreamSize = 129;

private:
    wxDECLARE_DYNAMIC_CLASS(CRtaln);
};

// No message reaches them.
template <>
struct sonvia::BlockTable<CRtaln> {
    static constexpr std::array<ParamField<CRtaln>, 2> kFields{{
        {&CRtaln::BandIndex, -1, 1, 0, 0, 5},
        {&CRtaln::BandLevel, -1, 1, 0, 5, 5},
    }};
};
