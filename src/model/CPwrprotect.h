#pragma once

#include "model/TableBlock.h"

class wxTextOutputStream;

// Power protection of a loudspeaker: four settings, each held twice (index 0 and 1).
// Registers 0..7 of its page and the eight words of its image (full values) follow the
// member order ReductThresh[0], ReductThresh[1], Reduction[0], ... Byp[1]; the stream
// interleaves by index.
class CPwrprotect : public sonvia::TableBlock<CPwrprotect, 32> {
public:
    using Pair = CBaseData[2];

    CPwrprotect() = default;
    CPwrprotect(const CGlobalInfo& header, const CGraphInfo& display, const Pair& reductThresh,
                const Pair& reduction, const Pair& maxCntr, const Pair& byp)
    {
        Assign(header, display,
               {&reductThresh[0], &reduction[0], &maxCntr[0], &byp[0], &reductThresh[1], &reduction[1], &maxCntr[1],
                &byp[1]});
    }

    void ExportSource(wxTextOutputStream& out) const;

    // Member k in member order (k = register = image word); nullptr outside 0..7.
    CBaseData* Param(int k);
    const CBaseData* Param(int k) const;

    CBaseData ReductThresh[2];
    CBaseData Reduction[2];
    CBaseData MaxCntr[2];
    CBaseData Byp[2];

    static constexpr int kParamCount = 8;
    static constexpr int kStreamSize = 411;
    static constexpr int kPackedBytes = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CPwrprotect);
};

// Stream order; the register and the image word are the member order.
template <>
struct sonvia::BlockTable<CPwrprotect> {
    static constexpr std::array<ParamField<CPwrprotect>, CPwrprotect::kParamCount> kFields{{
        {{&CPwrprotect::ReductThresh, 0}, 0, 4, 0, 0, 32},
        {{&CPwrprotect::Reduction, 0}, 2, 4, 2, 0, 32},
        {{&CPwrprotect::MaxCntr, 0}, 4, 4, 4, 0, 32},
        {{&CPwrprotect::Byp, 0}, 6, 4, 6, 0, 32},
        {{&CPwrprotect::ReductThresh, 1}, 1, 4, 1, 0, 32},
        {{&CPwrprotect::Reduction, 1}, 3, 4, 3, 0, 32},
        {{&CPwrprotect::MaxCntr, 1}, 5, 4, 5, 0, 32},
        {{&CPwrprotect::Byp, 1}, 7, 4, 7, 0, 32},
    }};
};
