/*
 * Checks the analyser and mute blocks in the forms they travel in: the saved byte stream, the
 * packed bit image and, for the analyser, the two-word level message. Helpers build blocks with
 * known registers, ranges and values, and Golden builds the expected stream field by field. The
 * image tests start from bytes of 0xFF, so a write outside a field's own bits is seen. Loading a
 * stream or an image replaces values, while registers and ranges stay with the object that is
 * loaded.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "BlockTestKit.h"
#include "model/CMute.h"
#include "model/CRta.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::Written;

using sonvia::test::ImageAt;

namespace {
// Takes max before min, with the value last. The other descriptor fields are all 1, so the
// modified flag starts at 1 and a later 0 must come from SetModified.
CBaseData P(int page, int reg, int max, int min, int value)
{
    return CBaseData(CVscpInfo(page, reg, 1), CGlobalInfo(1, 1, 1, 1, max, min), value);
}

// The processor's analyser: band n at registers 2 + n and 33 + n, levels 0.
CRtaln FactoryBand(int n)
{
    // n counts from 1, while the graph index and the band index count from 0: band 4 has index 3
    // and registers 6 and 37.
    return CRtaln(CGlobalInfo(1, 1, 1, 1, 0, 0), CGraphInfo(0, 257, 1, n - 1), P(0xFA0C, 2 + n, 30, 0, n - 1),
                  P(0xFA0C, 33 + n, 31, 0, 0));
}

CRta Analyser()
{
    CRtaln bands[CRta::kBands];
    for (int n = 1; n <= CRta::kBands; ++n)
        bands[n - 1] = FactoryBand(n);
    return CRta(CGlobalInfo(1, 1, 1, 1, 0, 0), CGraphInfo(0, 257, 1, 0), P(0xFA0C, 0, 2, 0, 0),
                P(0xFA0C, 1, 60, 0, 2), P(0xFA0C, 2, 1, 0, 0), bands);
}

CMute Mutes(int page, int select)
{
    // The eight mutes take registers 1 to 8, after the selector at register 0.
    auto m = [page](int reg) { return P(page, reg, 1, 0, 0); };
    return CMute(CGlobalInfo(1, 1, 1, 1, 0, 0), CGraphInfo(0, 257, 0, 0), P(page, 0, 1, 0, select), m(1), m(2),
                 m(3), m(4), m(5), m(6), m(7), m(8));
}

std::vector<int> Levels(const CRta& rta)
{
    std::vector<int> v;
    for (const CRtaln& b : rta.Band)
        v.push_back(b.BandLevel.value);
    return v;
}

uint32_t WordAt(const uint8_t* p)
{
    // Reads the lowest byte first, whatever the byte order of the machine. The top byte is widened
    // to unsigned first, because 0x80 or more shifted by 24 would reach the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
} // namespace

TEST(Analyser, BandStreamIs129Bytes)
{
    const CRtaln band = FactoryBand(4);
    Golden g;
    g.Head(1, 1, 0, 0, {0, 257, 1, 3}).Param(0xFA0C, 6, 1, 1, 30, 0, 3).Param(0xFA0C, 37, 1, 1, 31, 0, 0);
    // A head takes 35 bytes and a parameter 47, so 35 + 2 * 47 = 129.
    ASSERT_EQ(g.bytes.size(), 129u);
    EXPECT_EQ(Written([&](wxOutputStream& o) { band.Save(o); }), g.bytes);
}

TEST(Analyser, StreamIs4179BytesAndLoadTakesHeadsAndValues)
{
    CRta rta = Analyser();
    rta.MicGain.value = 5;
    rta.Band[30].BandLevel.value = 17;
    Golden g;
    g.Head(1, 1, 0, 0, {0, 257, 1, 0}).I32(31);
    g.Param(0xFA0C, 0, 1, 1, 2, 0, 0).Param(0xFA0C, 1, 1, 1, 60, 0, 5).Param(0xFA0C, 2, 1, 1, 1, 0, 0);
    for (int n = 1; n <= 31; ++n) {
        g.Head(1, 1, 0, 0, {0, 257, 1, n - 1});
        g.Param(0xFA0C, 2 + n, 1, 1, 30, 0, n - 1).Param(0xFA0C, 33 + n, 1, 1, 31, 0, n == 31 ? 17 : 0);
    }
    // The head (35), the band count (4), three parameters (3 * 47) and 31 bands (31 * 129) add up
    // to 4179.
    ASSERT_EQ(g.bytes.size(), 4179u);
    auto bytes = Written([&](wxOutputStream& o) { rta.Save(o); });
    EXPECT_EQ(bytes, g.bytes);

    // A stored band count of 7 is carried; every band is still read.
    bytes[35] = 7;
    CRta back;
    sonvia::test::LoadFrom(back, bytes);
    EXPECT_EQ(back.BandCount, 7);
    EXPECT_EQ(back.MicGain.value, 5);
    EXPECT_EQ(back.MicGain.GlobalInfo.max, 0);  // descriptors stay the object's
    EXPECT_EQ(back.Band[30].GraphInfo.index, 30);
    EXPECT_EQ(back.Band[30].BandIndex.value, 30);
    EXPECT_EQ(back.Band[30].BandLevel.value, 17);
}

TEST(Analyser, BandCountCopyClampAndModified)
{
    EXPECT_EQ(CRta().BandCount, 0);
    const CRta rta = Analyser();
    EXPECT_EQ(rta.BandCount, 31);
    CRta copy(rta);
    EXPECT_EQ(copy.BandCount, 31);
    // Band[12] is band 13, hence register 33 + 13 = 46.
    EXPECT_EQ(copy.Band[12].BandLevel.VscpInfo.reg, 46);

    copy.Band[0].BandLevel.value = 40;
    // Band levels are left out of clamping: 40 stays although the range ends at 31, and the result
    // is false because nothing changed. A gain of 70 does change, to 60, and gives true.
    EXPECT_FALSE(copy.ClampValues());
    EXPECT_EQ(copy.Band[0].BandLevel.value, 40);
    copy.MicGain.value = 70;
    EXPECT_TRUE(copy.ClampValues());
    EXPECT_EQ(copy.MicGain.value, 60);

    // The checks follow the flag from the block through a parameter to the head and values of the
    // last band, so a loop that stopped early would be noticed.
    copy.SetModified(0);
    EXPECT_EQ(copy.GlobalInfo.modified, 0);
    EXPECT_EQ(copy.RtaParam3.GlobalInfo.modified, 0);
    EXPECT_EQ(copy.Band[30].GlobalInfo.modified, 0);
    EXPECT_EQ(copy.Band[30].BandIndex.GlobalInfo.modified, 0);
    EXPECT_EQ(copy.Band[30].BandLevel.GlobalInfo.modified, 0);
}

TEST(Analyser, UtilityRegionsKeepUnownedBits)
{
    std::array<uint8_t, 860> image;
    image.fill(0xFF);
    CRta rta = Analyser();
    rta.MicGain.value = 130;  // 7 bits: 2
    rta.RtaParam1.value = 5;
    rta.RtaParam3.value = 1;
    rta.Band[0].BandLevel.value = 33;  // 5 bits: 1
    rta.Band[30].BandLevel.value = 31;
    rta.PackImage(ImageAt<CRta>(std::span(image), CRta::kUtilityOffset));
    // word 0: bits 0-6 = 2, 7-9 = 5, 10-11 = 1, 12-31 kept
    EXPECT_EQ(WordAt(&image[0]), 0xFFFFF000u | (1u << 10) | (5u << 7) | 2u);
    // Each band has one word from byte 4 on, with the index in bits 0-4 and the level in bits 5-9.
    // Band[30] is therefore at 4 + 4 * 30 = 124.
    EXPECT_EQ(WordAt(&image[4]), 0xFFFFFC00u | (1u << 5) | 0u);
    EXPECT_EQ(WordAt(&image[8]), 0xFFFFFC00u | 1u);
    EXPECT_EQ(WordAt(&image[124]), 0xFFFFFC00u | (31u << 5) | 30u);

    CMute first = Mutes(0xFA10, 0);
    CMute second = Mutes(0xFA11, 1);
    first.Mute1.value = 1;
    first.Mute3.value = 2;  // bit 0 only: 0
    first.Mute8.value = 1;
    first.PackImage(ImageAt<CMute>(std::span(image), CMute::kUtilityOffset[0]));
    second.PackImage(ImageAt<CMute>(std::span(image), CMute::kUtilityOffset[1]));
    // Bit 0 is the selector and bits 1 to 8 are the mutes. Mute3 adds nothing, since its value 2
    // has bit 0 clear.
    EXPECT_EQ(WordAt(&image[852]), 0xFFFFFE00u | (1u << 8) | (1u << 1));
    EXPECT_EQ(WordAt(&image[856]), 0xFFFFFE00u | 1u);
    // The analyser ends at byte 127 and the first mute word starts at 852; packing must leave the
    // bytes between them alone.
    for (size_t i = 128; i < 852; ++i)
        ASSERT_EQ(image[i], 0xFF) << i;

    CRta back = Analyser();
    back.UnpackImage(ImageAt<CRta>(std::span<const uint8_t>(image), 0));
    // What comes back is the cut value, 2 and not the 130 that was set. BandCount keeps the 31 it
    // was built with.
    EXPECT_EQ(back.MicGain.value, 2);
    EXPECT_EQ(back.RtaParam1.value, 5);
    EXPECT_EQ(back.RtaParam3.value, 1);
    EXPECT_EQ(back.Band[0].BandIndex.value, 0);
    EXPECT_EQ(back.Band[0].BandLevel.value, 1);
    EXPECT_EQ(back.Band[1].BandIndex.value, 1);
    EXPECT_EQ(back.Band[30].BandLevel.value, 31);
    EXPECT_EQ(back.BandCount, 31);

    // The selector starts at 1 so that the 0 from the image is seen to replace it.
    CMute mutes = Mutes(0xFA10, 1);
    mutes.UnpackImage(ImageAt<CMute>(std::span<const uint8_t>(image), 852));
    const int expected[9] = {0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int k = 0; k < CMute::kParams; ++k)
        EXPECT_EQ(mutes.Param(k)->value, expected[k]) << k;
    EXPECT_EQ(mutes.Param(9), nullptr);
}

TEST(Analyser, UnpackReadsOnlyTheFieldBits)
{
    std::array<uint8_t, 128> region;
    region.fill(0xFF);
    CRta rta = Analyser();
    rta.UnpackImage(region);
    // Seven bits of ones give 127, three give 7, two give 3 and five give 31. Unpacking does not
    // clamp, as MicGain holds 127 although its range ends at 60.
    EXPECT_EQ(rta.MicGain.value, 127);
    EXPECT_EQ(rta.RtaParam1.value, 7);
    EXPECT_EQ(rta.RtaParam3.value, 3);
    for (const CRtaln& b : rta.Band) {
        EXPECT_EQ(b.BandIndex.value, 31);
        EXPECT_EQ(b.BandLevel.value, 31);
    }
}

TEST(Analyser, MuteStreamIs458Bytes)
{
    CMute m = Mutes(0xFA11, 1);
    m.Mute5.value = 1;
    Golden g;
    g.Head(1, 1, 0, 0, {0, 257, 0, 0}).Param(0xFA11, 0, 1, 1, 1, 0, 1);
    for (int k = 1; k <= 8; ++k)
        g.Param(0xFA11, k, 1, 1, 1, 0, k == 5 ? 1 : 0);
    // Head, selector and eight mutes: 35 + 9 * 47 = 458.
    ASSERT_EQ(g.bytes.size(), 458u);
    const auto bytes = Written([&](wxOutputStream& o) { m.Save(o); });
    EXPECT_EQ(bytes, g.bytes);

    CMute back;
    sonvia::test::LoadFrom(back, bytes);
    EXPECT_EQ(back.GraphInfo.channel, 257);
    EXPECT_EQ(back.MuteSelect.value, 1);
    EXPECT_EQ(back.Mute5.value, 1);
    // The target was built by default, so its page stays 0 and does not become the saved 0xFA11.
    EXPECT_EQ(back.Mute5.VscpInfo.page, 0);
    CMute copy(m);
    EXPECT_EQ(copy.Mute8.VscpInfo.reg, 8);
}

TEST(Analyser, LiveLevelPages)
{
    // Band levels 1..12 of a page, 5 bits each: six in the first word after the page
    // bits, six in the second word from bit 0.
    auto words = [](uint32_t page, const int (&lv)[12]) {
        uint32_t w0 = page, w1 = 0;
        for (int f = 0; f < 6; ++f) {
            // The first word is full, 2 page bits and 6 * 5 level bits, with fields at bits 2, 7
            // and so on up to 27. The second word uses 30 bits.
            w0 |= static_cast<uint32_t>(lv[f]) << (2 + 5 * f);
            w1 |= static_cast<uint32_t>(lv[6 + f]) << (5 * f);
        }
        return std::make_pair(w0, w1);
    };
    const int lv[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 31};

    struct Case {
        uint32_t page;
        int first, count;  // bands written: first .. first + count - 1 (1-based)
    };
    // Page p starts at band 12 * p + 1. Page 2 has seven bands left, six in the first word and one
    // in the second, and page 3 changes no band.
    for (const Case c : {Case{0, 1, 12}, Case{1, 13, 12}, Case{2, 25, 7}, Case{3, 0, 0}}) {
        CRta rta = Analyser();
        // 99 does not fit in 5 bits, so a level that still reads 99 was not written.
        for (CRtaln& b : rta.Band)
            b.BandLevel.value = 99;
        auto [w0, w1] = words(c.page, lv);
        rta.ApplyLevelWords(w0, w1);
        std::vector<int> expected(31, 99);
        for (int i = 0; i < c.count; ++i)
            expected[c.first - 1 + i] = lv[i];
        EXPECT_EQ(Levels(rta), expected) << "page " << c.page;
        EXPECT_EQ(rta.Band[0].BandLevel.GlobalInfo.modified, 1);
    }

    // Bits 30-31 of the second word and the rest of page 2's second word are ignored.
    CRta rta = Analyser();
    // The first word holds just the page number 2. In the second, only the low five bits belong to
    // band 31, and they are 0 while the bits above them are set.
    rta.ApplyLevelWords(2, 0xFFFFFFE0u);
    EXPECT_EQ(rta.Band[30].BandLevel.value, 0);
}
