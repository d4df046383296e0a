/*
 * Builds the crossover, splits its messages between the two filters and defines its preset
 * document. The preset table has to be specialised before the explicit instantiation at the end,
 * whose ToXml and FromXml read it.
 */
#include "model/CXover.h"

#include <algorithm>
#include <array>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CXover, wxObject);

CXover::CXover(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
               const CBaseData& bankParam2, std::span<const CXovEq> filters)
{
    Assign(header, display, {&bankParam1, &bankParam2});
    FilterCount = kFilters;
    // A shorter table leaves the remaining filters default, yet the count is still 2.
    std::copy_n(filters.begin(), std::min(filters.size(), Filters.size()), Filters.begin());
}

void CXover::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    // Register 4 goes to index 4 / 3 = 1, and that filter takes 4 % 3 = 1, its Freq row.
    RouteToBand(Filters, kFilters, msg);
}

template <>
struct sonvia::PresetTable<CXover> {
    static constexpr const char* kProcType = CXover::kProcType;
    static constexpr auto kCells = &CXover::Filters;
    static constexpr PresetXml::Member<CXovEq> kCellMembers[] = {
        {"type", &CXovEq::Type},
        {"freq", &CXovEq::Freq},
        {"bypass", &CXovEq::Byp},
    };
};
template class sonvia::PresetBlock<CXover>;
