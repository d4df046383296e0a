/*
 * Checks the delay, meter and routing blocks in each form their values take: stream bytes,
 * register messages, packed 32-bit words and export text, plus clamping and copying. The sample
 * functions build blocks with known contents; a test saves, changes or packs one and compares it
 * with literals. Streams carry full descriptors and whole integers, while the packed words hold
 * bare bit fields, so a value can survive one form and be cut in the other. Tests share no mutable
 * state and need no particular order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "BlockTestKit.h"
#include "model/CDelay.h"
#include "model/CHumCanc.h"
#include "model/CNoise.h"
#include "model/CRouting.h"
#include "model/CVum.h"
#include "support/StreamBytes.h"

using sonvia::test::ExportText;
using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::MsgCase;
using sonvia::test::Written;

using sonvia::test::PackOver;
using sonvia::test::UnpackFrom;

namespace {

// Arguments run page, reg, size, kind, max, min, value. Max comes before min, so swapping them in
// a sample inverts its range without a compile error.
constexpr auto& P = sonvia::test::Param;

CVum SampleVum()
{
    // Reading holds 17 although its max and min are both 0: the meter's limits do not bound its
    // reading.
    return CVum(CGlobalInfo(1, 1, 1, 13, 0, 0), CGraphInfo(0, 128, 3, 0), P(0x1103, 0, 1, 13, 0, 0, 17),
                P(0x1103, 1, 1, 13, 0, 0, 1), P(0x1103, 2, 1, 13, 0, 0, 0));
}

CRouting SampleRouting()
{
    return CRouting(CGlobalInfo(1, 1, 1, 13, 7, 0), CGraphInfo(0, 1, 1, 0), P(0x0101, 0, 1, 13, 7, 0, 3));
}

CDelay SampleDelay()
{
    // Dly and MaxDly are four registers wide, at 0..3 and 8..11; the four parameters between them
    // take one register each. The message test expects a wide parameter to answer to its first
    // register only.
    return CDelay(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 6, 0), P(0x0102, 0, 4, 2, 96000, 0, 300),
                  P(0x0102, 4, 1, 2, 5, 0, 1), P(0x0102, 5, 1, 2, 90, 0, 20), P(0x0102, 6, 1, 2, 1, 0, 0),
                  P(0x0102, 7, 1, 2, 100, 0, 50), P(0x0102, 8, 4, 2, 96000, 0, 96000));
}

} // namespace

// A limits record is 3 + 4 * 4 = 19 bytes, a head adds four integers for 35, and a parameter is 24
// + 19 + 4 = 47. Three parameters give 35 + 3 * 47 = 176.
TEST(ChannelBlocks, MeterStreamIs176BytesFieldByField)
{
    const CVum v = SampleVum();
    Golden g;
    g.Head(1, 13, 0, 0, {0, 128, 3, 0})
        .Param(0x1103, 0, 1, 13, 0, 0, 17)
        .Param(0x1103, 1, 1, 13, 0, 0, 1)
        .Param(0x1103, 2, 1, 13, 0, 0, 0);
    const auto b = Written([&](wxOutputStream& o) { v.Save(o); });
    // Stops on a wrong length, so a size error is reported by itself and not as a long list of
    // bytes.
    ASSERT_EQ(b.size(), 176u);
    EXPECT_EQ(b, g.bytes);
}

TEST(ChannelBlocks, RoutingStreamIs82BytesFieldByField)
{
    const CRouting r = SampleRouting();
    Golden g;
    g.Head(1, 13, 7, 0, {0, 1, 1, 0}).Param(0x0101, 0, 1, 13, 7, 0, 3);
    const auto b = Written([&](wxOutputStream& o) { r.Save(o); });
    ASSERT_EQ(b.size(), 82u);
    EXPECT_EQ(b, g.bytes);
}

// Six parameters of 47 bytes after the 35-byte head give 317.
TEST(ChannelBlocks, DelayStreamIs317BytesFieldByField)
{
    const CDelay d = SampleDelay();
    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 6, 0})
        .Param(0x0102, 0, 4, 2, 96000, 0, 300)
        .Param(0x0102, 4, 1, 2, 5, 0, 1)
        .Param(0x0102, 5, 1, 2, 90, 0, 20)
        .Param(0x0102, 6, 1, 2, 1, 0, 0)
        .Param(0x0102, 7, 1, 2, 100, 0, 50)
        .Param(0x0102, 8, 4, 2, 96000, 0, 96000);
    const auto b = Written([&](wxOutputStream& o) { d.Save(o); });
    ASSERT_EQ(b.size(), 317u);
    EXPECT_EQ(b, g.bytes);
}

// Loading takes the head and the values but leaves the stored descriptors unused. Page 0x7777 and
// limits 1..1 differ from the receiver's, so a descriptor wrongly taken would show. The -4 lies
// below Dly's minimum of 0 and still arrives, because loading does not clamp.
TEST(ChannelBlocks, LoadTakesHeadButKeepsParameterDescriptors)
{
    Golden g;
    g.Head(0, 9, 4, 2, {0, 130, 0, 0})
        .Param(0x7777, 3, 2, 1, 1, 1, -4)
        .Param(0x7777, 3, 2, 1, 1, 1, 2)
        .Param(0x7777, 3, 2, 1, 1, 1, 20)
        .Param(0x7777, 3, 2, 1, 1, 1, 1)
        .Param(0x7777, 3, 2, 1, 1, 1, 60)
        .Param(0x7777, 3, 2, 1, 1, 1, 1000);
    CDelay d = SampleDelay();
    LoadFrom(d, g.bytes);
    EXPECT_EQ(d.GlobalInfo, CGlobalInfo(0, 1, 1, 9, 4, 2));
    EXPECT_EQ(d.GraphInfo, CGraphInfo(0, 130, 0, 0));
    EXPECT_EQ(d.Dly.value, -4);
    EXPECT_EQ(d.MaxDly.value, 1000);
    EXPECT_EQ(d.Dly.VscpInfo.page, 0x0102);
    EXPECT_EQ(d.Dly.VscpInfo.size, 4);
    EXPECT_EQ(d.Hum.GlobalInfo.max, 100);

    CVum v = SampleVum();
    LoadFrom(v, Golden()
                    .Head(1, 3, 0, 0, {0, 7, 0, 0})
                    .Param(0, 0, 0, 0, 0, 0, 31)
                    .Param(0, 0, 0, 0, 0, 0, 2)
                    .Param(0, 0, 0, 0, 0, 0, 3)
                    .bytes);
    EXPECT_EQ(v.GraphInfo.channel, 7);
    EXPECT_EQ(v.Reading.value, 31);
    EXPECT_EQ(v.VumParam2.value, 3);
    EXPECT_EQ(v.VumParam1.VscpInfo.page, 0x1103);
}

// Dly and MaxDly take all four bytes, high byte first: 00 00 01 2C is 0x12C = 300 and FF FF FF FE
// is -2. One-byte parameters take the first byte unsigned and ignore the rest, so 03 11 22 33
// gives 3. Registers 1..3 and 9 fall inside a wide parameter and must change nothing. Temp becomes
// 255 despite its max of 90: messages are not clamped.
TEST(ChannelBlocks, MessagesReachTheirRegistersOnly)
{
    sonvia::test::CheckMessages<CDelay>(
        SampleDelay(),
        {BLOCK_MEMBER(CDelay, Dly), BLOCK_MEMBER(CDelay, DUnit), BLOCK_MEMBER(CDelay, Temp),
         BLOCK_MEMBER(CDelay, TUnit), BLOCK_MEMBER(CDelay, Hum), BLOCK_MEMBER(CDelay, MaxDly)},
        {
            {0, {0x00, 0x00, 0x01, 0x2C}, "Dly", 300},
            {0, {0xFF, 0xFF, 0xFF, 0xFE}, "Dly", -2},
            {8, {0x00, 0x00, 0x01, 0x2C}, "MaxDly", 300},
            {4, {0x03, 0x11, 0x22, 0x33}, "DUnit", 3},
            {5, {0xFF, 0, 0, 0}, "Temp", 255},
            {6, {0x01, 0, 0, 0}, "TUnit", 1},
            {7, {0x2A, 0, 0, 0}, "Hum", 42},
            {1, {0x00, 0x00, 0x01, 0x2C}, nullptr, 0},
            {2, {0x00, 0x00, 0x01, 0x2C}, nullptr, 0},
            {3, {0x00, 0x00, 0x01, 0x2C}, nullptr, 0},
            {9, {0x00, 0x00, 0x01, 0x2C}, nullptr, 0},
            {255, {0x00, 0x00, 0x01, 0x2C}, nullptr, 0},
        });
    // Reading takes 200 whole; its five-bit width applies to the packed word, not to messages.
    sonvia::test::CheckMessages<CVum>(
        SampleVum(), {BLOCK_MEMBER(CVum, Reading), BLOCK_MEMBER(CVum, VumParam1), BLOCK_MEMBER(CVum, VumParam2)},
        {
            {0, {0xC8, 0, 0, 0}, "Reading", 200},
            {1, {0x02, 0, 0, 0}, "VumParam1", 2},
            {2, {0x03, 0, 0, 0}, "VumParam2", 3},
            {3, {0x05, 0, 0, 0}, nullptr, 0},
        });
    sonvia::test::CheckMessages<CRouting>(SampleRouting(), {BLOCK_MEMBER(CRouting, Routing)},
                                          {
                                              {0, {0xFF, 0, 0, 0}, "Routing", 255},
                                              {1, {0x05, 0, 0, 0}, nullptr, 0},
                                          });
}

// Dly fills word 0 and MaxDly word 2. Word 1 holds DUnit in bits 0..2, Temp in 3..11, TUnit in 12
// and Hum in 13..18. Bits 19..31 belong to no parameter and must come back as they went in, hence
// 0xFFF80000.
TEST(ChannelBlocks, DelayWordsKeepUnownedBitsAndMaskToWidth)
{
    CDelay d = SampleDelay();
    d.Dly.value = -5;
    d.DUnit.value = 5;
    d.Temp.value = 300;  // nine bits: survives
    d.TUnit.value = 2;   // one bit: 0
    d.Hum.value = 64;    // six bits: 0
    d.MaxDly.value = 96000;
    uint32_t w0 = 0, w1 = 0xFFFFFFFFu, w2 = 0x12345678u;
    PackOver(d, w0, w1, w2);
    EXPECT_EQ(w0, 0xFFFFFFFBu);
    EXPECT_EQ(w1, 0xFFF80000u | (300u << 3) | 5u);
    EXPECT_EQ(w2, 96000u);

    CDelay back;
    UnpackFrom(back, w0, w1, w2);
    EXPECT_EQ(back.Dly.value, -5);
    EXPECT_EQ(back.DUnit.value, 5);
    EXPECT_EQ(back.Temp.value, 300);
    EXPECT_EQ(back.TUnit.value, 0);
    EXPECT_EQ(back.Hum.value, 0);
    EXPECT_EQ(back.MaxDly.value, 96000);

    d.TUnit.value = 1;
    d.Hum.value = 63;
    // Starting from zero shows the other half of the rule: packing must not set an unowned bit
    // either.
    w1 = 0;
    PackOver(d, w0, w1, w2);
    EXPECT_EQ(w1, (63u << 13) | (1u << 12) | (300u << 3) | 5u);
}

// The meter word holds Reading in bits 0..4, VumParam1 in 5..6 and VumParam2 in 7..8. Routing owns
// bits 0..2 of its word, so 0xABCDEF06 loses its low 6 and gains 1.
TEST(ChannelBlocks, MeterAndRoutingWordsKeepUnownedBits)
{
    CVum v = SampleVum();
    v.VumParam1.value = 1;
    v.VumParam2.value = 3;
    uint32_t word = 0xFFFFFFFFu;
    PackOver(v, word);
    EXPECT_EQ(word, 0xFFFFFE00u | (3u << 7) | (1u << 5) | 17u);
    v.Reading.value = 40;  // five bits: 8
    PackOver(v, word);
    EXPECT_EQ(word & 0x1Fu, 8u);
    CVum back;
    UnpackFrom(back, word);
    EXPECT_EQ(back.Reading.value, 8);
    EXPECT_EQ(back.VumParam1.value, 1);
    EXPECT_EQ(back.VumParam2.value, 3);

    CRouting r = SampleRouting();
    r.Routing.value = 9;  // three bits: 1
    uint32_t rw = 0xABCDEF06u;
    PackOver(r, rw);
    EXPECT_EQ(rw, 0xABCDEF01u);
    CRouting rb;
    UnpackFrom(rb, 0xFFFFFFFDu);
    EXPECT_EQ(rb.Routing.value, 5);
}

// The meter's reading is exported as 0 whatever it holds, here 17; its two settings are written as
// they are.
TEST(ChannelBlocks, ExportTexts)
{
    CVum v = SampleVum();  // reading 17, settings 1 and 0
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { v.ExportSource(t); }), "{0,1,0 }");
    CRouting r = SampleRouting();
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { r.ExportSource(t); }), "{3 }");
    CDelay d = SampleDelay();
    d.Dly.value = -1;
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { d.ExportSource(t); }), "{-1,1,20,0,50,96000 }");
}

// The return value tells whether anything was corrected, so a second call on the same block must
// return false.
TEST(ChannelBlocks, ClampCorrectsOnlyOutOfRangeValues)
{
    CDelay d = SampleDelay();
    EXPECT_FALSE(d.ClampValues());
    EXPECT_EQ(d.Dly.value, 300);
    d.Dly.value = 100000;
    d.Temp.value = -3;
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.Dly.value, 96000);
    EXPECT_EQ(d.Temp.value, 0);
    EXPECT_FALSE(d.ClampValues());

    CRouting r = SampleRouting();
    r.Routing.value = 8;
    EXPECT_TRUE(r.ClampValues());
    EXPECT_EQ(r.Routing.value, 7);
}

// Copy brings descriptors, graph position and values. CopyValues brings values alone, so w reads
// 17 while its page stays at the default 0.
TEST(ChannelBlocks, CopyAndSetModifiedCoverTheWholeBlock)
{
    const CDelay d = SampleDelay();
    CDelay c;
    c.Copy(d);
    EXPECT_EQ(c.MaxDly.VscpInfo.reg, 8);
    EXPECT_EQ(c.MaxDly.value, 96000);
    EXPECT_EQ(c.GraphInfo.stage, 6);

    c.SetModified(0);
    for (const CBaseData* p : {&c.Dly, &c.DUnit, &c.Temp, &c.TUnit, &c.Hum, &c.MaxDly})
        EXPECT_EQ(p->GlobalInfo.modified, 0);
    EXPECT_EQ(c.GlobalInfo.modified, 0);

    CVum v = SampleVum();
    v.SetModified(0);
    EXPECT_EQ(v.GlobalInfo.modified, 0);
    EXPECT_EQ(v.VumParam2.GlobalInfo.modified, 0);
    CVum w;
    w.CopyValues(v);
    EXPECT_EQ(w.Reading.value, 17);
    EXPECT_EQ(w.Reading.VscpInfo.page, 0);
}

// Creation by name works through wxWidgets' runtime class information, so the string must match
// the registered class name. The static_cast checks nothing and relies on that same match.
TEST(ChannelBlocks, HumCancellerCreatedByNameHasDefaultMeter)
{
    std::unique_ptr<wxObject> hum(wxCreateDynamicObject("CHumCanc"));
    EXPECT_EQ(static_cast<CHumCanc*>(hum.get())->Vum.GlobalInfo.modified, 1);
}
