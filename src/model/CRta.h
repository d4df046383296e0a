#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "model/CRtaln.h"

// Real-time analyser of the processor's utility part: three settings (among them the
// measurement-microphone gain) and 31 bands. It travels in the utility image, not in
// parameter messages: its image is the analyser region of 32 words, its own word first.
class CRta : public sonvia::TableBlock<CRta, 128> {
public:
    static constexpr int kBands = 31;

    CRta() = default;
    CRta(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& rtaParam1, const CBaseData& micGain,
         const CBaseData& rtaParam3, std::span<const CRtaln, kBands> bands);

    // One live level report of the device (two words): bits 0-1 of the first word pick
    // the page of bands, whose 5-bit level codes follow. Only band levels change.
    void ApplyLevelWords(uint32_t first, uint32_t second);

    int32_t BandCount = 0;
    CBaseData RtaParam1;
    CBaseData MicGain;
    CBaseData RtaParam3;
    std::array<CRtaln, kBands> Band;  // Band[0] is band 1

    static constexpr int kStreamSize = 4179;
    static constexpr size_t kUtilityOffset = 0;
    static constexpr size_t kUtilityBytes = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CRta);
};

// Member order; no message reaches them; the fields of the first word of the region.
// The bands are not clamped.
template <>
struct sonvia::BlockTable<CRta> {
    static constexpr std::array<ParamField<CRta>, 3> kFields{{
        {&CRta::RtaParam1, -1, 1, 0, 7, 3},
        {&CRta::MicGain, -1, 1, 0, 0, 7},
        {&CRta::RtaParam3, -1, 1, 0, 10, 2},
    }};
    static constexpr auto kCount = &CRta::BandCount;
    static constexpr std::tuple kParts{Bands<CRta, CRtaln, CRta::kBands>{&CRta::Band, 4, false}};
};
