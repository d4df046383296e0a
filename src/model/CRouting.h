#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// Routing switch of a channel: one routing code, one word of the channel records.
class CRouting : public sonvia::TableBlock<CRouting, 4> {
public:
    CRouting() = default;
    CRouting(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& routing)
    {
        Assign(header, display, {&routing});
    }

    void ExportSource(wxTextOutputStream& out) const;

    CBaseData Routing;

    static constexpr int kStreamSize = 82;

private:
    wxDECLARE_DYNAMIC_CLASS(CRouting);
};

template <>
struct sonvia::BlockTable<CRouting> {
    static constexpr std::array<ParamField<CRouting>, 1> kFields{{
        {&CRouting::Routing, 0, 1, 0, 0, 3},
    }};
};
