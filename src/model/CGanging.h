#pragma once

#include <algorithm>

#include "model/BlockIo.h"

// Ganging table of the processor: which of up to eight channels are linked. Every channel
// of a gang carries the gang's channel set as its mask, its own bit included.
class CGanging : public wxObject {
public:
    static constexpr int kChannels = 8;

    CGanging() = default;
    CGanging(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gangSide,
             const CBaseData& gangActive, const CBaseData& gangMask0, const CBaseData& gangMask1,
             const CBaseData& gangMask2, const CBaseData& gangMask3, const CBaseData& gangMask4,
             const CBaseData& gangMask5, const CBaseData& gangMask6, const CBaseData& gangMask7);
    CGanging(const CGanging& other) : wxObject() { Copy(other); }
    CGanging& operator=(const CGanging& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseData& gangSide,
             const CBaseData& gangActive, const CBaseData& gangMask0, const CBaseData& gangMask1,
             const CBaseData& gangMask2, const CBaseData& gangMask3, const CBaseData& gangMask4,
             const CBaseData& gangMask5, const CBaseData& gangMask6, const CBaseData& gangMask7);
    void Copy(const CGanging& other);
    void SetModified(uint8_t flag);
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);

    // Channel k's mask; any k outside 0..7 answers channel 0's.
    int GetGangMask(int k) const;
    // Ignored for k outside 0..7.
    void SetGangMask(int k, int mask);
    // Bit t of channel k's mask; false for t outside 0..7.
    bool IsGanged(int k, int t) const;
    // Channel k alone (mask 2^k); ignored for k outside 0..7.
    void ResetGangMask(int k);

    // The 16-byte record of the processor's setup image: side and switch as int32,
    // then the low byte of each mask.
    void PackRecord(uint8_t* record) const;
    void UnpackRecord(const uint8_t* record);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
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
    static constexpr int kRecordBytes = 16;

private:
    wxDECLARE_DYNAMIC_CLASS(CGanging);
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
