#pragma once

#include <algorithm>

#include "model/TableBlock.h"

// Ganging table of the processor: which of up to eight channels are linked. Every channel
// of a gang carries the gang's channel set as its mask, its own bit included. Its image
// is the 16-byte record of the processor's setup image: side and switch as int32, then
// the low byte of each mask.
class CGanging : public sonvia::TableBlock<CGanging, 16> {
public:
    static constexpr int kChannels = 8;

    CGanging() = default;
    CGanging(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gangSide,
             const CBaseData& gangActive, const CBaseData& gangMask0, const CBaseData& gangMask1,
             const CBaseData& gangMask2, const CBaseData& gangMask3, const CBaseData& gangMask4,
             const CBaseData& gangMask5, const CBaseData& gangMask6, const CBaseData& gangMask7)
    {
        Assign(header, display, {&gangSide, &gangActive, &gangMask0, &gangMask1, &gangMask2, &gangMask3,
                                 &gangMask4, &gangMask5, &gangMask6, &gangMask7});
    }

    // Channel k's mask; any k outside 0..7 answers channel 0's.
    int GetGangMask(int k) const;
    // Ignored for k outside 0..7.
    void SetGangMask(int k, int mask);
    // Bit t of channel k's mask; false for t outside 0..7.
    bool IsGanged(int k, int t) const;
    // Channel k alone (mask 2^k); ignored for k outside 0..7.
    void ResetGangMask(int k);

    CBaseData GangSide;
    CBaseData GangActive;
    CBaseData GangMask0;
    CBaseData GangMask1;
    CBaseData GangMask2;
    CBaseData GangMask3;
    CBaseData GangMask4;
    CBaseData GangMask5;
    CBaseData GangMask6;
    CBaseData GangMask7;

    static constexpr int kStreamSize = 505;
    static constexpr int kRecordBytes = kImageBytes;

private:
    wxDECLARE_DYNAMIC_CLASS(CGanging);
};

// Member order: side, switch, then the masks of channels 0..7. No message reaches them.
template <>
struct sonvia::BlockTable<CGanging> {
    static constexpr std::array<ParamField<CGanging>, 10> kFields{{
        {&CGanging::GangSide, -1, 1, 0, 0, 32},  {&CGanging::GangActive, -1, 1, 1, 0, 32},
        {&CGanging::GangMask0, -1, 1, 2, 0, 8},  {&CGanging::GangMask1, -1, 1, 2, 8, 8},
        {&CGanging::GangMask2, -1, 1, 2, 16, 8}, {&CGanging::GangMask3, -1, 1, 2, 24, 8},
        {&CGanging::GangMask4, -1, 1, 3, 0, 8},  {&CGanging::GangMask5, -1, 1, 3, 8, 8},
        {&CGanging::GangMask6, -1, 1, 3, 16, 8}, {&CGanging::GangMask7, -1, 1, 3, 24, 8},
    }};
};

namespace sonvia {

// Links channel a into channel c's gang, or takes it out of it, on a table of
// channelCount channels; the masks stay a set of disjoint gangs. Channels outside the
// table (or beyond eight) change nothing.
void SetGangLink(CGanging& table, int a, int c, bool link, int channelCount);

// When the table's switch is 1, copies the values of each gang's lowest channel into the
// other channels of the gang: copyValues(from, to) with from, to < channelCount.
template <typename F>
void ApplyGanging(const CGanging& table, int channelCount, F&& copyValues)
{
    if (table.GangActive.value != 1)
        return;
    const int n = std::clamp(channelCount, 0, CGanging::kChannels);
    bool handled[CGanging::kChannels] = {};
    for (int j = 0; j < n; ++j) {
        if (handled[j])
            continue;
        handled[j] = true;
        for (int k = 0; k < n; ++k) {
            if (k != j && table.IsGanged(j, k)) {
                copyValues(j, k);
                handled[k] = true;
            }
        }
    }
}

} // namespace sonvia
