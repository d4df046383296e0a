/*
 * Pins down the outside forms of CPwrprotect: its saved stream, its packed register image and its
 * exported source text, plus clamping and the modified flag. Two fixtures feed the tests:
 * Distinct() reveals swapped members, while Defaults() holds values within their ranges. The
 * stream and the image order the same eight parameters differently, so each is compared with bytes
 * written out by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/txtstrm.h>

#include "BlockTestKit.h"
#include "model/CPwrprotect.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::Written;

using sonvia::test::ImageAt;

namespace {
// Takes max before min, the order CGlobalInfo expects.
CBaseData P(int reg, int max, int min, int value)
{
    return CBaseData(CVscpInfo(0x0003, reg, 1), CGlobalInfo(1, 1, 1, 13, max, min), value);
}

// Every member a different value, so that a swapped member shows.
CPwrprotect Distinct()
{
    const CBaseData thresh[2] = {P(0, 150, 1, 141), P(1, 150, 1, 142)};
    const CBaseData reduct[2] = {P(2, 150, 1, 143), P(3, 150, 1, 144)};
    const CBaseData maxCntr[2] = {P(4, 100, 1, 45), P(5, 100, 1, 46)};
    const CBaseData byp[2] = {P(6, 1, 1, 1), P(7, 1, 1, 0)};
    return CPwrprotect(CGlobalInfo(1, 1, 1, 13, 0, 0), CGraphInfo(0, 256, 0, 0), thresh, reduct, maxCntr, byp);
}

// Byp has 1 as both minimum and maximum, so it must be 1 here for the first ClampValues() to find
// nothing to change; Distinct() has a 0 there.
CPwrprotect Defaults()
{
    const CBaseData thresh[2] = {P(0, 150, 1, 150), P(1, 150, 1, 150)};
    const CBaseData reduct[2] = {P(2, 150, 1, 150), P(3, 150, 1, 150)};
    const CBaseData maxCntr[2] = {P(4, 100, 1, 10), P(5, 100, 1, 10)};
    const CBaseData byp[2] = {P(6, 1, 1, 1), P(7, 1, 1, 1)};
    return CPwrprotect(CGlobalInfo(1, 1, 1, 13, 0, 0), CGraphInfo(0, 256, 0, 0), thresh, reduct, maxCntr, byp);
}

wxString Export(const CPwrprotect& p)
{
    return sonvia::test::ExportText([&](wxTextOutputStream& t) { p.ExportSource(t); });
}
} // namespace

// The stream goes by index first, giving registers 0, 2, 4, 6 and then 1, 3, 5, 7, whereas
// Param(k) runs straight from 0 to 7.
TEST(Pwrprotect, StreamInterleavesByIndexAndLoadRestoresEachMember)
{
    const CPwrprotect p = Distinct();
    Golden g;
    g.Head(1, 13, 0, 0, {0, 256, 0, 0});
    g.Param(0x0003, 0, 1, 13, 150, 1, 141).Param(0x0003, 2, 1, 13, 150, 1, 143);
    g.Param(0x0003, 4, 1, 13, 100, 1, 45).Param(0x0003, 6, 1, 13, 1, 1, 1);
    g.Param(0x0003, 1, 1, 13, 150, 1, 142).Param(0x0003, 3, 1, 13, 150, 1, 144);
    g.Param(0x0003, 5, 1, 13, 100, 1, 46).Param(0x0003, 7, 1, 13, 1, 1, 0);
    ASSERT_EQ(g.bytes.size(), 411u);
    const auto bytes = Written([&](wxOutputStream& o) { p.Save(o); });
    EXPECT_EQ(bytes, g.bytes);

    CPwrprotect back = Defaults();
    // Page and channel are set to values that differ from the saved ones, to show which side wins:
    // loading replaces the channel but keeps the page.
    back.ReductThresh[0].VscpInfo.page = 0x7777;
    back.GraphInfo.channel = 0;
    sonvia::test::LoadFrom(back, bytes);
    EXPECT_EQ(back.GraphInfo.channel, 256);
    EXPECT_EQ(back.ReductThresh[0].VscpInfo.page, 0x7777);  // descriptors stay the object's
    for (int k = 0; k < CPwrprotect::kParamCount; ++k)
        EXPECT_EQ(back.Param(k)->value, p.Param(k)->value) << k;
}

TEST(Pwrprotect, MemberOrderServesRegistersAndSetupWords)
{
    CPwrprotect p = Distinct();
    for (int k = 0; k < CPwrprotect::kParamCount; ++k)
        EXPECT_EQ(p.Param(k)->VscpInfo.reg, k);
    EXPECT_EQ(p.Param(8), nullptr);
    EXPECT_EQ(p.Param(-1), nullptr);

    // The four extra bytes hold 0xEE as a guard; they must survive, proving that packing writes
    // exactly 32 bytes, four per parameter with the low byte first.
    uint8_t words[CPwrprotect::kPackedBytes + 4];
    std::fill(std::begin(words), std::end(words), 0xEE);
    p.PackImage(ImageAt<CPwrprotect>(std::span(words), 0));
    const uint8_t expected[36] = {141, 0, 0, 0, 142, 0, 0, 0, 143, 0,    0,    0,    144,  0, 0, 0, 45, 0,
                                  0,   0, 46, 0, 0, 0, 1,   0, 0, 0, 0, 0, 0, 0, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_TRUE(std::equal(std::begin(words), std::end(words), std::begin(expected)));

    // 0x2C, 0x01 is 44 + 256 = 300, above the maximum of 150, so unpacking stores values without
    // clamping. Four 0xFF bytes read as -1, so words are signed.
    const uint8_t image[32] = {0x2C, 0x01, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0,
                               5,    0,    0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    p.UnpackImage(image);
    EXPECT_EQ(p.ReductThresh[0].value, 300);
    EXPECT_EQ(p.ReductThresh[1].value, 2);
    EXPECT_EQ(p.Reduction[0].value, 3);
    EXPECT_EQ(p.MaxCntr[1].value, 6);
    EXPECT_EQ(p.Byp[1].value, -1);
}

// ClampValues() reports whether it changed something: 200 drops to 150, 0 rises to 1, and a second
// call returns false.
TEST(Pwrprotect, ClampAndModified)
{
    CPwrprotect p = Defaults();
    EXPECT_FALSE(p.ClampValues());
    p.Reduction[1].value = 200;
    p.MaxCntr[0].value = 0;
    EXPECT_TRUE(p.ClampValues());
    EXPECT_EQ(p.Reduction[1].value, 150);
    EXPECT_EQ(p.MaxCntr[0].value, 1);
    EXPECT_FALSE(p.ClampValues());

    p.SetModified(0);
    EXPECT_EQ(p.GlobalInfo.modified, 0);
    for (int k = 0; k < CPwrprotect::kParamCount; ++k)
        EXPECT_EQ(p.Param(k)->GlobalInfo.modified, 0) << k;
}

// Pairs are grouped by member, not by index as in the stream, and the space before the last brace
// is part of the expected text.
TEST(Pwrprotect, ExportWritesFourBracedPairs)
{
    EXPECT_EQ(Export(Defaults()), "{{150,150},{150,150},{10,10},{1,1} }");
    EXPECT_EQ(Export(Distinct()), "{{141,142},{143,144},{45,46},{1,0} }");
}
