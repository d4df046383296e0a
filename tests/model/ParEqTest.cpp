/*
 * Tests the parametric equaliser bank CStaticEq and its band type CParEq in the forms their values
 * take: stream, register messages, packed image, source text and XML preset. FactoryBank fills
 * five of the seven band slots and leaves the last two at their defaults, which lets the tests
 * tell slots in use from slots that merely exist. Stream, image, text and XML cover all seven
 * slots whatever BandCount says, while clamping follows the count. AllValues flattens a bank into
 * one list, so a test can show that exactly the intended value changed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include <wx/filename.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "BlockTestKit.h"
#include "model/CStaticEq.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::ExportText;
using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::Written;

namespace {

constexpr int kPage = 0x0108;

CBaseData P(int reg, int max, int min, int value)
{
    return CBaseData(CVscpInfo(kPage, reg, 1), CGlobalInfo(1, 1, 1, 2, max, min), value);
}

// A band as the factory sets build it: registers 6b + (Type 0, Gain 1, Band 2, Freq 3,
// Flat 4, Slope 5), usual ranges and defaults.
CParEq FactoryBand(int b)
{
    const int r = 6 * b;
    // The constructor takes type, frequency, band, gain, flat, slope, while the registers run
    // type, gain, band, frequency. That is why the offsets here read 0, 3, 2, 1, 4, 5; sorting
    // them would swap frequency and gain.
    return CParEq(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, b), P(r + 0, 13, 0, 0), P(r + 3, 220, 0, 120),
                  P(r + 2, 59, 0, 19), P(r + 1, 152, 0, 76), P(r + 4, 1, 0, 0), P(r + 5, 12, 0, 0));
}

CStaticEq FactoryBank()
{
    const CParEq bands[5] = {FactoryBand(0), FactoryBand(1), FactoryBand(2), FactoryBand(3), FactoryBand(4)};
    // Seven slots of six registers fill 0 to 41, so the two bank parameters follow at 42 and 43.
    // Both have the range 0 to 0, so clamping turns any other value into 0.
    return CStaticEq(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 4, 0),
                     CBaseData(CVscpInfo(kPage, 42, 1), CGlobalInfo(1, 1, 1, 1, 0, 0), 0),
                     CBaseData(CVscpInfo(kPage, 43, 1), CGlobalInfo(1, 1, 1, 1, 0, 0), 0), bands);
}

sonvia::RegisterMessage Msg(uint8_t reg, uint8_t value)
{
    const uint8_t d[8] = {7, 0x01, 0x08, reg, value, 0xAA, 0xBB, 0xCC};
    return sonvia::RegisterMessage::From(d);
}

// The 44 values of a bank in a fixed order, to see which one a change touched.
std::vector<int32_t> AllValues(const CStaticEq& eq)
{
    std::vector<int32_t> v{eq.BankParam1.value, eq.BankParam2.value};
    // Bands are listed in stream order, type to slope, and all seven are included. This makes 2 +
    // 7 * 6 = 44 entries, independent of BandCount.
    for (const CParEq& b : eq.Bands)
        v.insert(v.end(), {b.Type.value, b.Freq.value, b.Band.value, b.Gain.value, b.Flat.value, b.Slope.value});
    return v;
}

wxString TempPath(const wxString& name)
{
    // The process id keeps test runs that go on at the same time apart.
    return wxFileName(wxFileName::GetTempDir(), wxString::Format("sonvia-%lu-%s", wxGetProcessId(), name))
        .GetFullPath();
}

Golden BandGolden(int b)
{
    // Spells out the bytes of FactoryBand(b) by hand, so a changed range or default there has to
    // be repeated here.
    const int r = 6 * b;
    return Golden()
        .Head(1, 2, 0, 0, {0, 0, 4, b})
        .Param(kPage, r + 0, 1, 2, 13, 0, 0)
        .Param(kPage, r + 3, 1, 2, 220, 0, 120)
        .Param(kPage, r + 2, 1, 2, 59, 0, 19)
        .Param(kPage, r + 1, 1, 2, 152, 0, 76)
        .Param(kPage, r + 4, 1, 2, 1, 0, 0)
        .Param(kPage, r + 5, 1, 2, 12, 0, 0);
}

// The bytes of a slot that was never filled: a head with its modified flag at 1 and six parameters
// with zero address, range and value.
Golden DefaultBandGolden()
{
    Golden g;
    g.Head(1, 0, 0, 0, {0, 0, 0, 0});
    for (int i = 0; i < 6; ++i)
        g.Param(0, 0, 0, 0, 0, 0, 0);
    return g;
}

} // namespace

TEST(ParEq, StreamFormsAreByteExact)
{
    CParEq band = FactoryBand(2);
    const auto bandBytes = Written([&](wxOutputStream& o) { band.Save(o); });
    // 35 bytes of head and six parameters of 47 bytes: 35 + 282 = 317.
    ASSERT_EQ(bandBytes.size(), 317u);
    EXPECT_EQ(bandBytes, BandGolden(2).bytes);

    CStaticEq bank = FactoryBank();
    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 4, 0}).I32(5);
    g.Param(kPage, 42, 1, 1, 0, 0, 0).Param(kPage, 43, 1, 1, 0, 0, 0);
    for (int b = 0; b < 5; ++b)
        g.Append(BandGolden(b));
    // The stored count is 5, yet the two unused slots are written as well, which keeps the stream
    // at a fixed size.
    g.Append(DefaultBandGolden()).Append(DefaultBandGolden());
    const auto bankBytes = Written([&](wxOutputStream& o) { bank.Save(o); });
    // Head 35, count 4, two bank parameters 94 and seven bands of 317 bytes: 133 + 2219 = 2352.
    ASSERT_EQ(bankBytes.size(), 2352u);
    EXPECT_EQ(bankBytes, g.bytes);
}

TEST(ParEq, LoadTakesHeadsCountAndValuesButKeepsDescriptors)
{
    Golden g;
    // Heads, count and descriptors all differ from the factory bank here, so each check below
    // shows clearly which side won.
    g.Head(0, 9, 3, 1, {1, 2, 3, 4}).I32(7);
    g.Param(0x7777, 1, 4, 9, 99, 9, 11).Param(0x7777, 2, 4, 9, 99, 9, 12);
    for (int b = 0; b < 7; ++b) {
        g.Head(0, 9, 0, 0, {5, 6, 7, b});
        // The value 100 + 10 * b + m is different for each band and member, so a shifted or
        // swapped read cannot go unnoticed. Band 3 must come out as 130 to 135 in stream order.
        for (int m = 0; m < 6; ++m)
            g.Param(0x7777, 0, 4, 9, 0, 0, 100 + 10 * b + m);
    }
    CStaticEq bank = FactoryBank();
    LoadFrom(bank, g.bytes);

    EXPECT_EQ(bank.GlobalInfo, CGlobalInfo(0, 1, 1, 9, 3, 1, 0));
    EXPECT_EQ(bank.GraphInfo, CGraphInfo(1, 2, 3, 4));
    EXPECT_EQ(bank.BandCount, 7);
    EXPECT_EQ(bank.BankParam1.value, 11);
    EXPECT_EQ(bank.BankParam2.value, 12);
    EXPECT_EQ(bank.BankParam2.VscpInfo.reg, 43);
    EXPECT_EQ(bank.Bands[6].GraphInfo, CGraphInfo(5, 6, 7, 6));
    EXPECT_EQ(bank.Bands[6].GlobalInfo.modified, 0);
    const CParEq& b3 = bank.Bands[3];
    EXPECT_EQ(std::vector<int32_t>({b3.Type.value, b3.Freq.value, b3.Band.value, b3.Gain.value, b3.Flat.value,
                                    b3.Slope.value}),
              std::vector<int32_t>({130, 131, 132, 133, 134, 135}));
    // Register 21 = 6 * 3 + 3 is the factory's own; the stream carried register 0 and page 0x7777,
    // which are read past.
    EXPECT_EQ(b3.Freq.VscpInfo.reg, 21);
    EXPECT_EQ(b3.Freq.GlobalInfo.max, 220);
}

TEST(ParEq, MessagesReachTheRightMember)
{
    using M = CBaseData CParEq::*;
    const struct {
        uint8_t reg;
        int band;  // -1: bank parameter
        M member;
    } cases[] = {
        {0, 0, &CParEq::Type},  {1, 0, &CParEq::Gain},  {2, 0, &CParEq::Band}, {3, 0, &CParEq::Freq},
        {4, 0, &CParEq::Flat},  {5, 0, &CParEq::Slope}, {6, 1, &CParEq::Type}, {11, 1, &CParEq::Slope},
        {15, 2, &CParEq::Freq}, {19, 3, &CParEq::Gain}, {25, 4, &CParEq::Gain}, {28, 4, &CParEq::Flat},
        {29, 4, &CParEq::Slope},
    };
    // The band is reg / 6 and the member reg % 6: register 19 gives band 3 and member 1, the gain.
    // Comparing all 44 values also catches a message that changes a second one. 0xFF must arrive
    // as 255, not -1.
    for (const auto& c : cases) {
        CStaticEq eq = FactoryBank();
        CStaticEq expected = eq;
        (expected.Bands[c.band].*c.member).value = 255;
        eq.ApplyMessage(Msg(c.reg, 0xFF));
        EXPECT_EQ(AllValues(eq), AllValues(expected)) << int(c.reg);
    }

    CStaticEq eq = FactoryBank();
    eq.ApplyMessage(Msg(42, 200));
    EXPECT_EQ(eq.BankParam1.value, 200);
    eq.ApplyMessage(Msg(43, 3));
    EXPECT_EQ(eq.BankParam2.value, 3);

    // Nothing else is reached: slots 6 and 7 (registers 30..41) and everything above 43.
    for (int reg = 30; reg <= 255; ++reg) {
        // These two belong to the bank parameters and were checked just above.
        if (reg == 42 || reg == 43)
            continue;
        CStaticEq untouched = FactoryBank();
        // The loop counter is an int because a uint8_t would wrap from 255 to 0 and the loop would
        // not end.
        untouched.ApplyMessage(Msg(static_cast<uint8_t>(reg), 9));
        EXPECT_EQ(AllValues(untouched), AllValues(FactoryBank())) << reg;
    }
}

TEST(ParEq, BandTakesRegisterModSixAndNothingAbove29)
{
    CParEq band = FactoryBand(0);
    band.ApplyMessage(Msg(27, 33));  // 27 mod 6 = 3: Freq
    EXPECT_EQ(band.Freq.value, 33);
    // 30 and 36 are both 0 mod 6, so without the upper limit they would set the type to 44.
    band.ApplyMessage(Msg(30, 44));
    band.ApplyMessage(Msg(36, 44));
    EXPECT_EQ(band.Type.value, 0);
    EXPECT_EQ(band.Gain.value, 76);
    EXPECT_EQ(band.GlobalInfo.modified, 1);
    // The flags start at 1, so they are cleared first; otherwise a message that set them would go
    // unnoticed.
    band.SetModified(0);
    band.ApplyMessage(Msg(1, 250));  // raw: no clamping, no modified flag
    EXPECT_EQ(band.Gain.value, 250);
    EXPECT_EQ(band.Gain.GlobalInfo.modified, 0);
}

TEST(ParEq, PackImageWritesOnlyItsFieldsMasked)
{
    CParEq band = FactoryBand(0);
    band.Type.value = 33;  // 5 bits: 1
    band.Flat.value = 2;
    // 13 is above the slope's maximum of 12 but fits its six bits, so it is packed unchanged:
    // packing masks to the field width and does not look at the range.
    band.Slope.value = 13;
    std::array<uint8_t, 8> words;
    words.fill(0xFF);
    band.PackImage(words);
    // Word A: Type 1 | Freq 120 << 5 | Band 19 << 13 | Gain 76 << 21 | Flat 2 << 29, bit 31 kept
    //       = 0x00000001 | 0x00000F00 | 0x00026000 | 0x09800000 | 0x40000000 | 0x80000000
    // Word B: Slope 13 in bits 0-5, bits 6-31 kept.
    EXPECT_EQ(words, (std::array<uint8_t, 8>{0x01, 0x6F, 0x82, 0xC9, 0xCD, 0xFF, 0xFF, 0xFF}));

    // The same band over zeros: bit 31 and the upper bits of the second word now stay 0. Together
    // the two runs show that these bits come from the buffer and not from the band.
    words.fill(0x00);
    band.PackImage(words);
    EXPECT_EQ(words, (std::array<uint8_t, 8>{0x01, 0x6F, 0x82, 0x49, 0x0D, 0x00, 0x00, 0x00}));
}

TEST(ParEq, BankRegionPacksAndUnpacks)
{
    CStaticEq eq = FactoryBank();
    eq.BankParam1.value = 0x1F;  // 4 bits: 15
    eq.BankParam2.value = 5;     // 2 bits: 1
    // Unmasked, 0x1FF << 21 would also set bit 29, the lowest bit of Flat.
    eq.Bands[6].Gain.value = 0x1FF;  // 8 bits: 255
    // One 4-byte word for the bank and two words for each of seven bands: 4 + 7 * 8 = 60.
    std::array<uint8_t, 60> region;
    region.fill(0xFF);
    eq.PackImage(region);

    std::array<uint8_t, 60> expected;
    expected.fill(0xFF);
    const uint8_t bank[4] = {0xDF, 0xFF, 0xFF, 0xFF};           // 1111 | 01 << 4, bits 6-31 kept
    const uint8_t band[8] = {0x00, 0x6F, 0x82, 0x89, 0xC0, 0xFF, 0xFF, 0xFF};  // 0/120/19/76/0/0, bit 31 kept
    const uint8_t slot7[8] = {0x00, 0x00, 0xE0, 0x9F, 0xC0, 0xFF, 0xFF, 0xFF};  // Gain 255 << 21, bit 31 kept
    std::copy(bank, bank + 4, expected.begin());
    // Slot 6 is default (all zero values): word A 0x80000000, word B 0xFFFFFFC0.
    const uint8_t slot6[8] = {0x00, 0x00, 0x00, 0x80, 0xC0, 0xFF, 0xFF, 0xFF};
    for (int b = 0; b < 5; ++b)
        std::copy(band, band + 8, expected.begin() + 4 + 8 * b);
    // The comments count slots from 1, the array from 0: slot 6 is Bands[5] at offset 4 + 5 * 8 =
    // 44, and slot 7 is Bands[6] at 52.
    std::copy(slot6, slot6 + 8, expected.begin() + 4 + 40);
    std::copy(slot7, slot7 + 8, expected.begin() + 4 + 48);
    EXPECT_EQ(region, expected);

    CStaticEq back;
    back.UnpackImage(region);
    EXPECT_EQ(back.BankParam1.value, 15);
    EXPECT_EQ(back.BankParam2.value, 1);
    EXPECT_EQ(back.Bands[4].Freq.value, 120);
    EXPECT_EQ(back.Bands[4].Band.value, 19);
    EXPECT_EQ(back.Bands[4].Gain.value, 76);
    EXPECT_EQ(back.Bands[6].Gain.value, 255);
    EXPECT_EQ(back.Bands[6].Slope.value, 0);

    CStaticEq zeroed = FactoryBank();
    zeroed.BankParam1.value = 3;
    region.fill(0);
    // An all-zero image overwrites the factory values in all slots, while registers and ranges
    // stay as they were.
    zeroed.UnpackImage(region);
    for (int32_t v : AllValues(zeroed))
        EXPECT_EQ(v, 0);
    EXPECT_EQ(zeroed.Bands[0].Freq.VscpInfo.reg, 3);
}

TEST(ParEq, UnpackReadsExactlyTheFieldWidths)
{
    std::array<uint8_t, 60> region;
    region.fill(0xFF);
    // A default bank has the range 0 to 0 throughout, so the large values below also show that
    // unpacking does not clamp.
    CStaticEq eq;
    eq.UnpackImage(region);
    EXPECT_EQ(eq.BankParam1.value, 15);
    EXPECT_EQ(eq.BankParam2.value, 3);
    for (const CParEq& b : eq.Bands) {
        EXPECT_EQ(std::vector<int32_t>({b.Type.value, b.Freq.value, b.Band.value, b.Gain.value, b.Flat.value,
                                        b.Slope.value}),
                  std::vector<int32_t>({31, 255, 255, 255, 3, 63}));
    }
}

TEST(ParEq, ClampFollowsTheCountAndTheDescriptors)
{
    CStaticEq eq = FactoryBank();
    // False means that nothing had to be changed, and the next line confirms it value by value.
    EXPECT_FALSE(eq.ClampValues());
    EXPECT_EQ(AllValues(eq), AllValues(FactoryBank()));

    eq.ApplyMessage(Msg(42, 200));
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.BankParam1.value, 0);

    // Count 7 becomes 6 and the seventh slot is not clamped; slot 6 is, by its own range.
    eq.BandCount = 7;
    // Copy brings the ranges along. With its default range of 0 to 0 this slot's gain would be
    // clamped to 0 instead of 152.
    eq.Bands[5].Copy(FactoryBand(5));
    eq.Bands[5].Gain.value = 200;
    eq.Bands[6].Gain.value = 200;
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.BandCount, 6);
    EXPECT_EQ(eq.Bands[5].Gain.value, 152);
    // The count is cut to 6 before the bands are handled, so Bands[6] keeps 200 even though that
    // lies outside its own range.
    EXPECT_EQ(eq.Bands[6].Gain.value, 200);

    eq.BandCount = -2;
    // Everything within reach is already in range, so the true comes from the count alone. A
    // negative count becomes 0.
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.BandCount, 0);

    // With count 2 only bands 1 and 2 are clamped.
    eq.BandCount = 2;
    eq.Bands[1].Slope.value = 99;
    eq.Bands[2].Slope.value = 99;
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.Bands[1].Slope.value, 12);
    // Bands[2] is the first one past a count of 2, so its 99 stays.
    EXPECT_EQ(eq.Bands[2].Slope.value, 99);

    CParEq band = FactoryBand(0);
    band.Freq.value = -5;
    EXPECT_TRUE(band.ClampValues());
    EXPECT_EQ(band.Freq.value, 0);
    EXPECT_FALSE(band.ClampValues());
}

TEST(ParEq, TableCopyAndValueCopy)
{
    const CStaticEq factory = FactoryBank();
    EXPECT_EQ(factory.BandCount, 5);
    EXPECT_EQ(factory.Bands[4].Gain.VscpInfo.reg, 25);
    EXPECT_EQ(factory.Bands[4].GraphInfo.index, 4);
    // The factory table has five entries, so Bands[5] and Bands[6] remain in their default state
    // with page 0.
    EXPECT_EQ(factory.Bands[5].Gain.VscpInfo.page, 0);
    EXPECT_EQ(factory.Bands[6].Freq.value, 0);

    CStaticEq copy;
    // Copy takes everything, descriptors and count included, which is why the two streams must
    // match byte for byte.
    copy.Copy(factory);
    EXPECT_EQ(copy.BandCount, 5);
    EXPECT_EQ(Written([&](wxOutputStream& o) { copy.Save(o); }),
              Written([&](wxOutputStream& o) { factory.Save(o); }));

    CStaticEq source = factory;
    // With a count of 2, the slope set in Bands[6] lies outside the bands in use. It must still be
    // copied, because CopyValues moves all 44 values and leaves count, heads and ranges alone.
    source.BandCount = 2;
    source.BankParam2.value = 1;
    source.Bands[6].Slope.value = 7;
    source.Bands[0].Gain.value = 90;
    source.Bands[0].Gain.GlobalInfo.max = 1;
    source.GraphInfo.stage = 9;

    CStaticEq target;
    target.CopyValues(source);
    EXPECT_EQ(AllValues(target), AllValues(source));
    EXPECT_EQ(target.BandCount, 0);
    EXPECT_EQ(target.GraphInfo.stage, 0);
    EXPECT_EQ(target.Bands[0].Gain.GlobalInfo.max, 0);
    EXPECT_EQ(target.Bands[0].Gain.VscpInfo.page, 0);

    // Too short a table fills what it has and leaves the other slots alone.
    const CParEq two[2] = {FactoryBand(0), FactoryBand(1)};
    CStaticEq partial(CGlobalInfo(), CGraphInfo(), CBaseData(), CBaseData(), two);
    // The count is 5 even for a table of two, so it says nothing about how many slots were really
    // filled.
    EXPECT_EQ(partial.BandCount, 5);
    EXPECT_EQ(partial.Bands[1].Freq.VscpInfo.reg, 9);
    EXPECT_EQ(partial.Bands[2].Freq.VscpInfo.reg, 0);
}

TEST(ParEq, SetModifiedReachesEveryHeaderAndParameter)
{
    CStaticEq eq = FactoryBank();
    eq.SetModified(0);
    // Every modified byte of the stream is 0: bank head, both bank parameters, each band
    // head and each band parameter, slots 6 and 7 included.
    const auto bytes = Written([&](wxOutputStream& o) { eq.Save(o); });
    // The flag is the first byte of a head, and in a parameter it follows 24 address bytes. The
    // bank parameters start at 39, after head and count, and at 39 + 47 = 86.
    std::vector<size_t> modifiedOffsets{0, 39 + 24, 86 + 24};
    for (int b = 0; b < 7; ++b) {
        // The bands start at 86 + 47 = 133. Inside a band the parameters follow the 35-byte head,
        // so the first flag of band 0 is at 133 + 35 + 24 = 192.
        const size_t band = 133 + 317 * b;
        modifiedOffsets.push_back(band);
        for (int m = 0; m < 6; ++m)
            modifiedOffsets.push_back(band + 35 + 47 * m + 24);
    }
    for (size_t off : modifiedOffsets)
        EXPECT_EQ(bytes[off], 0) << off;
    // All flags of a factory bank are 1, so setting them again must give its exact stream. This
    // shows that SetModified touched nothing but the flags.
    eq.SetModified(1);
    EXPECT_EQ(Written([&](wxOutputStream& o) { eq.Save(o); }),
              Written([&](wxOutputStream& o) { FactoryBank().Save(o); }));
}

TEST(ParEq, ExportTexts)
{
    CParEq band = FactoryBand(0);
    // Flat 1 and slope 3 differ, so their order can be seen: the plain form writes flat first, the
    // second form writes slope first and closes with a comma instead of a space.
    band.Flat.value = 1;
    band.Slope.value = 3;
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { band.ExportSource(t); }), "{0,120,19,76,1,3 }");
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { band.ExportSource(t, true); }), "{0,120,19,76,3,1,}");

    CStaticEq eq = FactoryBank();
    eq.Bands[0].Copy(band);
    eq.BankParam1.value = 2;
    eq.BankParam2.value = -1;
    eq.BandCount = 1;  // not part of the text
    const wxString expected =
        "{2,-1,\n"
        "\t\t\t\t\t{//StaticEQ:(Type,Freq,Band,Gain,Flat,Slope)\n"
        "\t\t\t\t\t{0,120,19,76,1,3 },{0,120,19,76,0,0 },{0,120,19,76,0,0 },{0,120,19,76,0,0 },"
        "{0,120,19,76,0,0 },{0,0,0,0,0,0 },{0,0,0,0,0,0 },\n"
        "\t\t\t\t\t}\n"
        "\t\t\t\t\t//DSP: Type,Freq,Band,Gain,Slope,Flat\n"
        "\t\t\t\t\t//{0,120,19,76,3,1,},{0,120,19,76,0,0,},{0,120,19,76,0,0,},{0,120,19,76,0,0,},"
        "{0,120,19,76,0,0,},{0,0,0,0,0,0,},{0,0,0,0,0,0,},\n"
        "\t\t\t\t}";
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { eq.ExportSource(t); }), expected);

    // LF line ends even on a stream that writes CR LF, and the stream keeps its mode.
    wxStringOutputStream s;
    wxTextOutputStream dos(s, wxEOL_DOS);
    eq.ExportSource(dos);
    // This line end comes out as CR LF, which proves that ExportSource put the stream's own mode
    // back after writing its text with plain LF.
    dos << "\n";
    dos.Flush();
    EXPECT_EQ(s.GetString(), expected + "\r\n");
}

TEST(ParEq, BankCreatedByNameHasNoBandsInUse)
{
    std::unique_ptr<wxObject> eq(wxClassInfo::FindClass("CStaticEq")->CreateObject());
    EXPECT_EQ(static_cast<CStaticEq*>(eq.get())->BandCount, 0);
}

// --- "peq" preset documents ---

namespace {

// Gives each band values that depend on its number, so a cell stored in the wrong slot shows up.
// Slots 5 and 6 are filled too, although the count stays 5, and the last slope is -1 to cover
// negative numbers.
CStaticEq XmlSample()
{
    CStaticEq eq = FactoryBank();
    for (int b = 0; b < 7; ++b) {
        CParEq& band = eq.Bands[b];
        band.Type.value = b;
        band.Freq.value = 100 + b;
        band.Band.value = 10 + b;
        band.Gain.value = 70 + b;
        band.Flat.value = b % 2;
        band.Slope.value = b == 6 ? -1 : 2 * b;
    }
    return eq;
}

struct PeqRead {
    bool ok;
    CStaticEq eq;
};
// Reads into a copy of XmlSample and returns it with the verdict, so callers can check both what a
// document changed and what it left alone.
PeqRead ReadPeq(const wxString& xml)
{
    wxXmlDocument doc;
    // A failed parse is only reported here, since ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(sonvia::PresetXml::ParseText(xml, doc)) << xml;
    PeqRead r{false, XmlSample()};
    r.ok = CStaticEq::FromXml(doc, r.eq);
    return r;
}

wxString Doc(const wxString& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><processor>" + body + "</processor>";
}

} // namespace

TEST(PeqXml, WriterEmitsSevenCellsWhateverTheCount)
{
    CStaticEq eq = XmlSample();
    // A count of 5 still gives seven cells. The bank parameters do not appear in the document at
    // all.
    eq.BandCount = 5;
    wxString expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                        "<processor>\n"
                        "  <proctype>peq</proctype>\n"
                        "  <release system=\"CORE\">001</release>\n"
                        "  <cell number=\"0\">\n"
                        "    <type>0</type>\n"
                        "    <freq>100</freq>\n"
                        "    <band>10</band>\n"
                        "    <gain>70</gain>\n"
                        "    <flat>0</flat>\n"
                        "    <slope>0</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"1\">\n"
                        "    <type>1</type>\n"
                        "    <freq>101</freq>\n"
                        "    <band>11</band>\n"
                        "    <gain>71</gain>\n"
                        "    <flat>1</flat>\n"
                        "    <slope>2</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"2\">\n"
                        "    <type>2</type>\n"
                        "    <freq>102</freq>\n"
                        "    <band>12</band>\n"
                        "    <gain>72</gain>\n"
                        "    <flat>0</flat>\n"
                        "    <slope>4</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"3\">\n"
                        "    <type>3</type>\n"
                        "    <freq>103</freq>\n"
                        "    <band>13</band>\n"
                        "    <gain>73</gain>\n"
                        "    <flat>1</flat>\n"
                        "    <slope>6</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"4\">\n"
                        "    <type>4</type>\n"
                        "    <freq>104</freq>\n"
                        "    <band>14</band>\n"
                        "    <gain>74</gain>\n"
                        "    <flat>0</flat>\n"
                        "    <slope>8</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"5\">\n"
                        "    <type>5</type>\n"
                        "    <freq>105</freq>\n"
                        "    <band>15</band>\n"
                        "    <gain>75</gain>\n"
                        "    <flat>1</flat>\n"
                        "    <slope>10</slope>\n"
                        "  </cell>\n"
                        "  <cell number=\"6\">\n"
                        "    <type>6</type>\n"
                        "    <freq>106</freq>\n"
                        "    <band>16</band>\n"
                        "    <gain>76</gain>\n"
                        "    <flat>0</flat>\n"
                        "    <slope>-1</slope>\n"
                        "  </cell>\n"
                        "</processor>\n";
    EXPECT_EQ(sonvia::PresetXml::BlockToText(eq), expected);
}

TEST(PeqXml, FileRoundTripRestoresTheValuesOnly)
{
    const wxString path = TempPath("bank.peq");
    ASSERT_TRUE(XmlSample().SaveXmlFile(path));

    CStaticEq target = FactoryBank();
    target.BandCount = 3;
    // The document has no place for the bank parameters, so this 9 must survive the load. The same
    // goes for the count of 3 and the cleared flags set up around it.
    target.BankParam1.value = 9;
    target.SetModified(0);
    ASSERT_TRUE(CStaticEq::LoadXmlFile(path, target));
    CStaticEq expected = XmlSample();
    expected.BankParam1.value = 9;
    EXPECT_EQ(AllValues(target), AllValues(expected));
    EXPECT_EQ(target.BandCount, 3);
    EXPECT_EQ(target.Bands[2].Gain.GlobalInfo.modified, 0);
    EXPECT_EQ(target.Bands[2].Gain.VscpInfo.reg, 13);
    wxRemoveFile(path);

    CStaticEq untouched = XmlSample();
    {
        // Both calls below fail as expected, one for a missing file and one for a missing
        // directory. The inner block limits the silenced wxWidgets messages to these two.
        wxLogNull quiet;
        EXPECT_FALSE(CStaticEq::LoadXmlFile(TempPath("absent.peq"), untouched));
        EXPECT_FALSE(XmlSample().SaveXmlFile(TempPath("absent-dir") + "/x.peq"));
    }
    EXPECT_EQ(AllValues(untouched), AllValues(XmlSample()));
}

TEST(PeqXml, ReaderTakesCellsRawByNumber)
{
    const struct {
        // Each body changes one value of XmlSample. Numbers may carry spaces and lose their
        // fraction (6.9 selects slot 6), unknown elements are passed over, the system attribute
        // may differ, and of two cells with the same number the later one wins.
        const char* body;
        int slot;
        CBaseData CParEq::*member;
        int32_t value;
    } cases[] = {
        {"<cell number='6.9'><gain>1</gain></cell>", 6, &CParEq::Gain, 1},
        {"<cell number='0'><gain>80.7</gain></cell>", 0, &CParEq::Gain, 80},
        {"<cell number='0'><gain> 76 </gain></cell>", 0, &CParEq::Gain, 76},
        {"<cell number='3'><slope>250</slope></cell>", 3, &CParEq::Slope, 250},  // not clamped
        {"<cell number='2'><other>5</other><type>-4</type></cell>", 2, &CParEq::Type, -4},
        {"<proctype>peq</proctype><release system='X'>001</release><cell number='1'><flat>3</flat></cell>", 1,
         &CParEq::Flat, 3},
        {"<cell number='4'><band>1</band></cell><cell number='4'><band>2</band></cell>", 4, &CParEq::Band, 2},
    };
    for (const auto& c : cases) {
        PeqRead r = ReadPeq(Doc(c.body));
        EXPECT_TRUE(r.ok) << c.body;
        CStaticEq expected = XmlSample();
        (expected.Bands[c.slot].*c.member).value = c.value;
        EXPECT_EQ(AllValues(r.eq), AllValues(expected)) << c.body;
    }
}

TEST(PeqXml, RefusedDocumentsChangeNothing)
{
    // Two bodies put a valid cell before the fault, so storing while reading would leave a gain of
    // 1 behind. The proctype must match exactly: neither spaces around peq nor a longer word that
    // begins with it is accepted.
    const char* cases[] = {
        "<cell number='7'><gain>1</gain></cell>",
        "<cell number='-1'><gain>1</gain></cell>",
        "<proctype> peq </proctype>",
        "<proctype>xov</proctype>",
        "<proctype>peqarray</proctype>",
        "<cell number='0'><gain>1</gain></cell><release>002</release>",
        "<cell number='0'><gain>1</gain></cell><cell number='1'><gain>x</gain></cell>",
        "<cell><gain>1</gain></cell>",
    };
    for (const char* body : cases) {
        PeqRead r = ReadPeq(Doc(body));
        EXPECT_FALSE(r.ok) << body;
        EXPECT_EQ(AllValues(r.eq), AllValues(XmlSample())) << body;
    }
    // The cell is valid, but the root element is not processor, so the document is refused as a
    // whole.
    PeqRead wrongRoot = ReadPeq("<peq><cell number='0'><gain>1</gain></cell></peq>");
    EXPECT_FALSE(wrongRoot.ok);
    EXPECT_EQ(AllValues(wrongRoot.eq), AllValues(XmlSample()));
}
