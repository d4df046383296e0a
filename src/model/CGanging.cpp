/*
 * Reads and edits the channel masks that describe gangs, and keeps linked channels' masks equal
 * when a channel joins or leaves.
 */
#include "model/CGanging.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGanging, wxObject);

namespace {
// Table entries 0 and 1 are the side and the switch, so channel k's mask is entry 2 + k.
constexpr int kFirstMask = 2;
} // namespace

int CGanging::GetGangMask(int k) const
{
    if (k < 0 || k >= kChannels)
        k = 0;
    return Param(kFirstMask + k)->value;
}

void CGanging::SetGangMask(int k, int mask)
{
    if (k >= 0 && k < kChannels)
        Param(kFirstMask + k)->value = mask;
}

bool CGanging::IsGanged(int k, int t) const
{
    if (t < 0 || t >= kChannels)
        return false;
    return (GetGangMask(k) >> t) & 1;
}

void CGanging::ResetGangMask(int k)
{
    // The & 7 only keeps the shift in range; SetGangMask still drops a k outside 0..7.
    SetGangMask(k, 1 << (k & 7));
}

namespace sonvia {

void SetGangLink(CGanging& table, int a, int c, bool link, int channelCount)
{
    const int n = std::clamp(channelCount, 0, CGanging::kChannels);
    if (a < 0 || a >= n || c < 0 || c >= n)
        return;
    const int bit = 1 << a;
    const int f = link ? (table.GetGangMask(c) | bit) : (table.GetGangMask(c) & ~bit);
    table.SetGangMask(c, f);
    // Channel a must leave its old gang before the loop, or on unlinking it would still show bit c
    // and receive f.
    table.ResetGangMask(a);
    // Linking 0 to the gang {1, 2} gives f = 7 for all three and clears bit 0 from the others,
    // such as an old partner 3. Unlinking 0 again gives f = 6 for 1 and 2, and leaves 0 with mask
    // 1.
    for (int i = 0; i < n; ++i) {
        if (link) {
            if ((f >> i) & 1)
                table.SetGangMask(i, f);
            else if (i != c)
                table.SetGangMask(i, table.GetGangMask(i) & ~bit);
        } else if (table.IsGanged(i, c)) {
            table.SetGangMask(i, f);
        }
    }
}

} // namespace sonvia
