/*
 * Fills the analyser from a table and spreads packed level reports over its bands.
 */
#include "model/CRta.h"

#include <algorithm>

using sonvia::UnpackBits;

wxIMPLEMENT_DYNAMIC_CLASS(CRta, wxObject);

CRta::CRta(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1,
           const CBaseData& micGain, const CBaseData& rtaParam3, std::span<const CRtaln, kBands> bands)
{
    Assign(header, display, {&rtaParam1, &micGain, &rtaParam3});
    BandCount = kBands;
    std::copy(bands.begin(), bands.end(), Band.begin());
}

void CRta::ApplyLevelWords(uint32_t first, uint32_t second)
{
    constexpr int kPageBands = 12;
    const int page = static_cast<int>(UnpackBits(first, 0, 2));
    // Page 3 would begin at band index 36, beyond the 31 bands.
    if (page == 3)
        return;
    for (int f = 0; f < kPageBands; ++f) {
        const int n = page * kPageBands + f;
        // Page 2 starts at index 24, so it ends after f = 6, which is index 30.
        if (n >= kBands)
            break;
        // The first word has six levels above its page bits, the second starts at bit 0: page 1
        // with f = 7 sets Band[19] from bits 5 to 9 of the second word.
        const uint32_t level = f < 6 ? UnpackBits(first, 2 + 5 * f, 5) : UnpackBits(second, 5 * (f - 6), 5);
        Band[n].BandLevel.value = static_cast<int32_t>(level);
    }
}
