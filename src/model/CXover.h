#pragma once

#include <array>
#include <span>

#include "model/CXovEq.h"
#include "model/PresetBlock.h"


// Crossover block of an output channel: a filter count, two parameters of its own that
// no message reaches, and two filters. Both filters are always handled, whatever the
// count says. Its image is the two filter words of the output-channel records; its
// preset document is "xov".
class CXover : public sonvia::TableBlock<CXover, 8>, public sonvia::PresetBlock<CXover> {
public:
    static constexpr int kFilters = 2;
    static constexpr int kStreamSize = 485;
    static constexpr const char* kProcType = "xov";

    CXover() = default;
    // Filters 1 and 2 come from the first two table entries; the count becomes 2.
    CXover(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
           const CBaseData& bankParam2, std::span<const CXovEq> filters);
    // Registers 0..2 go to filter 1, 3..5 to filter 2; others ignored.
    void ApplyMessage(const sonvia::RegisterMessage& msg);


    int32_t FilterCount = 0;
    CBaseData BankParam1;
    CBaseData BankParam2;
    std::array<CXovEq, kFilters> Filters;

private:
    wxDECLARE_DYNAMIC_CLASS(CXover);
};

// The bank parameters: no message reaches them and the image has no place for them. The
// bank parameters and both filters are clamped, the count is not.
template <>
struct sonvia::BlockTable<CXover> {
    static constexpr std::array<ParamField<CXover>, 2> kFields{{
        {&CXover::BankParam1, -1, 1, -1, 0, 0},
        {&CXover::BankParam2, -1, 1, -1, 0, 0},
    }};
    static constexpr auto kCount = &CXover::FilterCount;
    static constexpr std::tuple kParts{Bands<CXover, CXovEq, CXover::kFilters>{&CXover::Filters, 0}};
};

extern template class sonvia::PresetBlock<CXover>;
