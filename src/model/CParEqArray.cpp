/*
 * Fills a loudspeaker array's equaliser bank from a table and names the members that its preset
 * document carries.
 */
#include "model/CParEqArray.h"

#include <algorithm>

#include "model/PresetXml.h"

wxIMPLEMENT_DYNAMIC_CLASS(CParEqArray, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CStaticEqArray, wxObject);

CStaticEqArray::CStaticEqArray(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& bankParam1,
                               const CBaseData& bankParam2, std::span<const CParEqArray> bands)
{
    Assign(header, display, {&bankParam1, &bankParam2});
    BandCount = kTableBands;
    // A longer table is cut at five entries and a shorter one leaves the remaining slots default:
    // three entries fill Bands[0] to Bands[2], yet BandCount is still 5.
    const size_t n = std::min<size_t>(bands.size(), kTableBands);
    for (size_t i = 0; i < n; ++i)
        Bands[i] = bands[i];
}

// Seven cells of the first six members; Enable is the editor's own and not in the document.
template <>
struct sonvia::PresetTable<CStaticEqArray> {
    static constexpr const char* kProcType = CStaticEqArray::kProcType;
    static constexpr auto kCells = &CStaticEqArray::Bands;
    static constexpr PresetXml::Member<CParEqArray> kCellMembers[] = {
        {"type", &CParEqArray::Type}, {"freq", &CParEqArray::Freq}, {"band", &CParEqArray::Band},
        {"gain", &CParEqArray::Gain}, {"flat", &CParEqArray::Flat}, {"slope", &CParEqArray::Slope},
    };
};
// Has to follow the PresetTable specialisation above, which must be declared before anything
// instantiates it; the header's extern template relies on this one instantiation.
template class sonvia::PresetBlock<CStaticEqArray>;
