/*
 * Tests CGanging, a table of eight channel masks in which bit c of a mask ties its channel to
 * channel c, and the two functions that work on it, SetGangLink and ApplyGanging. Table builds a
 * known table and Masks reads it back through GetGangMask, so a test can change the table and
 * compare whole rows. The same values are also checked as a stream, as a 16-byte setup record and
 * as the copies ApplyGanging reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <wx/object.h>

#include "BlockTestKit.h"
#include "model/CGanging.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::Written;

using sonvia::test::ImageAt;

namespace {
CBaseData P(int reg, int max, int value)
{
    return CBaseData(CVscpInfo(0xFA0F, reg, 1), CGlobalInfo(1, 1, 1, 3, max, 0), value);
}

CGanging Table(int active, std::vector<int> masks)
{
    // A short list is padded with 0, so Table(1, {1, 2, 4}) leaves channels 3 to 7 with an empty
    // mask. Without the padding, masks[7] below would read past the end.
    masks.resize(8, 0);
    return CGanging(CGlobalInfo(1, 1, 1, 3, 0, 0), CGraphInfo(0, 257, 0, 0), P(0, 8, 1), P(1, 8, active),
                    P(2, 1, masks[0]), P(3, 1, masks[1]), P(4, 1, masks[2]), P(5, 1, masks[3]), P(6, 1, masks[4]),
                    P(7, 1, masks[5]), P(8, 1, masks[6]), P(9, 1, masks[7]));
}

std::vector<int> Masks(const CGanging& g, int n)
{
    std::vector<int> m;
    for (int k = 0; k < n; ++k)
        m.push_back(g.GetGangMask(k));
    return m;
}
} // namespace

TEST(Ganging, StreamIs505BytesInMemberOrder)
{
    const CGanging g = Table(1, {1, 2, 4, 8, 16, 32, 64, 128});
    Golden expected;
    expected.Head(1, 3, 0, 0, {0, 257, 0, 0}).Param(0xFA0F, 0, 1, 3, 8, 0, 1).Param(0xFA0F, 1, 1, 3, 8, 0, 1);
    for (int k = 0; k < 8; ++k)
        expected.Param(0xFA0F, 2 + k, 1, 3, 1, 0, 1 << k);
    // A head takes 35 bytes and a parameter 47, so ten parameters give 35 + 10 * 47 = 505.
    ASSERT_EQ(expected.bytes.size(), 505u);
    const auto bytes = Written([&](wxOutputStream& o) { g.Save(o); });
    EXPECT_EQ(bytes, expected.bytes);

    CGanging back;
    sonvia::test::LoadFrom(back, bytes);
    EXPECT_EQ(back.GraphInfo.channel, 257);
    EXPECT_EQ(back.GangMask7.value, 128);
    EXPECT_EQ(back.GangMask7.VscpInfo.page, 0);  // values only
    EXPECT_EQ(Masks(back, 8), Masks(g, 8));

    CGanging copy(g);
    EXPECT_EQ(copy.GangMask5.VscpInfo.reg, 7);
    EXPECT_EQ(Masks(copy, 8), Masks(g, 8));
}

TEST(Ganging, ChannelsOutsideTheTable)
{
    CGanging g = Table(1, {5, 2, 5, 8, 16, 32, 64, 128});
    // Outside 0 to 7 a read yields 5, the mask that channels 0 and 2 hold, while writes and resets
    // do nothing.
    EXPECT_EQ(g.GetGangMask(8), 5);
    EXPECT_EQ(g.GetGangMask(-1), 5);
    g.SetGangMask(8, 0x55);
    g.SetGangMask(-1, 0x55);
    g.ResetGangMask(8);
    g.ResetGangMask(-3);
    EXPECT_EQ(Masks(g, 8), (std::vector<int>{5, 2, 5, 8, 16, 32, 64, 128}));

    EXPECT_TRUE(g.IsGanged(0, 2));
    EXPECT_FALSE(g.IsGanged(0, 1));
    EXPECT_FALSE(g.IsGanged(0, 8));
    EXPECT_FALSE(g.IsGanged(0, -1));
    // 0x1FF has bit 8 set, yet channel 8 is still not ganged, so the bit alone does not decide.
    // The reset then puts channel 6 back to its own bit, 1 << 6 = 64.
    g.SetGangMask(6, 0x1FF);
    EXPECT_FALSE(g.IsGanged(6, 8));
    g.ResetGangMask(6);
    EXPECT_EQ(g.GetGangMask(6), 64);
    EXPECT_TRUE(g.IsGanged(6, 6));
}

TEST(Ganging, LinkAndUnlinkKeepDisjointGangs)
{
    struct Step {
        int a, c;
        bool link;
        std::vector<int> masks;
    };
    const Step steps[] = {
        {1, 0, true, {3, 3, 4}},
        {2, 0, true, {7, 7, 7}},
        {1, 0, false, {5, 2, 5}},
        {1, 2, true, {7, 7, 7}},   // 1 joins the gang of 0 and 2
        {0, 1, false, {1, 6, 6}},  // 0 leaves it
        {0, 3, true, {1, 6, 6}},   // outside the three channels: nothing
        {-1, 0, true, {1, 6, 6}},
    };
    CGanging g = Table(1, {1, 2, 4});
    for (const Step& s : steps) {
        sonvia::SetGangLink(g, s.a, s.c, s.link, 3);
        EXPECT_EQ(Masks(g, 3), s.masks) << s.a << (s.link ? " to " : " from ") << s.c;
    }
    EXPECT_EQ(g.GetGangMask(3), 0);

    // Moving a channel into another gang takes it out of its old one.
    CGanging h = Table(1, {3, 3, 12, 12});
    // Channel 1 leaves channel 0, which falls back to 1, and joins 2 and 3, whose masks become 2 +
    // 4 + 8 = 14.
    sonvia::SetGangLink(h, 1, 2, true, 4);
    EXPECT_EQ(Masks(h, 4), (std::vector<int>{1, 14, 14, 14}));
}

TEST(Ganging, ApplyCopiesFromEachGangsLowestChannel)
{
    std::vector<std::pair<int, int>> copies;
    auto record = [&](int from, int to) { copies.emplace_back(from, to); };

    sonvia::ApplyGanging(Table(0, {7, 7, 7}), 3, record);
    EXPECT_TRUE(copies.empty());
    sonvia::ApplyGanging(Table(2, {7, 7, 7}), 3, record);
    EXPECT_TRUE(copies.empty());

    // Mask 5 joins channels 0 and 2, and 24 = 8 + 16 joins 3 and 4. Channel 1 stands alone with 2
    // and yields no copy.
    sonvia::ApplyGanging(Table(1, {5, 2, 5, 24, 24}), 5, record);
    EXPECT_EQ(copies, (std::vector<std::pair<int, int>>{{0, 2}, {3, 4}}));

    // More channels than a table can describe: the extra ones take part in nothing.
    copies.clear();
    sonvia::ApplyGanging(Table(1, {3, 3, 4, 8, 16, 32, 64, 128}), 12, record);
    EXPECT_EQ(copies, (std::vector<std::pair<int, int>>{{0, 1}}));
}

TEST(Ganging, SetupRecordIsSixteenBytes)
{
    CGanging g = Table(1, {1, 2, 0x104, 255});
    g.GangSide.value = 1;
    uint8_t record[CGanging::kRecordBytes + 2];
    std::fill(std::begin(record), std::end(record), 0xAA);
    // The record is two little-endian 32-bit words, then one byte per mask, so 0x104 keeps its low
    // byte 4. The two 0xAA bytes behind it reveal a write past byte 15.
    g.PackImage(ImageAt<CGanging>(std::span(record), 0));
    const uint8_t expected[18] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 4, 255, 0, 0, 0, 0, 0xAA, 0xAA};
    EXPECT_TRUE(std::equal(std::begin(record), std::end(record), std::begin(expected)));

    const uint8_t input[16] = {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255};
    g.UnpackImage(input);
    EXPECT_EQ(g.GangSide.value, 0);
    EXPECT_EQ(g.GangActive.value, 0);
    EXPECT_EQ(Masks(g, 8), std::vector<int>(8, 255));
}
