/*
 * Exercises the two compressor blocks, CComp and CCompbig, each of which ends in a nested meter.
 * Members stand in one order in the constructor and stream and in another by register, while
 * packing uses a third arrangement inside a 12-byte record, so each order is tested apart. The
 * samples feed the tests, MeterBytes supplies the nested part of the expected streams, and the
 * member lists let CheckMessages prove that a message touches one parameter and no other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "BlockTestKit.h"
#include "model/CComp.h"
#include "model/CCompbig.h"
#include "support/StreamBytes.h"

using sonvia::test::ExportText;
using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::Written;

namespace {

constexpr auto& P = sonvia::test::Param;

// The meter takes three registers in a row from firstReg; only its second parameter has a value
// the caller can choose.
CVum Meter(int page, int firstReg, int p1)
{
    return CVum(CGlobalInfo(1, 1, 1, 13, 0, 0), CGraphInfo(0, 128, 5, 0), P(page, firstReg, 1, 13, 0, 0, 0),
                P(page, firstReg + 1, 1, 13, 0, 0, p1), P(page, firstReg + 2, 1, 13, 0, 0, 0));
}

// Output compressor of a loudspeaker: values 8, 8, 11, 150, 45, 0, 0.
CComp SampleComp()
{
    // Arguments follow the member order, not the registers: MaxThresh and Thresh at 4 and 5 come
    // before Limiter at 3. Sorting them by register would put values in the wrong members.
    return CComp(CGlobalInfo(1, 1, 1, 9, 0, 0), CGraphInfo(0, 128, 5, 0), P(0x1106, 0, 1, 9, 99, 0, 8),
                 P(0x1106, 1, 1, 9, 99, 0, 8), P(0x1106, 2, 1, 9, 14, 0, 11), P(0x1106, 4, 1, 9, 220, 45, 150),
                 P(0x1106, 5, 1, 9, 45, 0, 45), P(0x1106, 3, 1, 9, 1, 0, 0), P(0x1106, 6, 1, 9, 2, 0, 0),
                 Meter(0x1106, 7, 0));
}

// Processor input compressor with the processor sets' ranges and defaults.
CCompbig SampleCompbig()
{
    // Limiter at register 4 stands before Ratio at 2 and Knee at 3, and register 6 is left out
    // altogether. The meter follows Flag8 at registers 9..11.
    return CCompbig(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 3, 0), P(0x010B, 0, 1, 2, 99, 0, 7),
                    P(0x010B, 1, 1, 2, 99, 0, 7), P(0x010B, 4, 1, 2, 1, 0, 1), P(0x010B, 2, 1, 2, 14, 0, 14),
                    P(0x010B, 3, 1, 2, 2, 0, 0), P(0x010B, 5, 1, 2, 220, 45, 220), P(0x010B, 7, 1, 2, 60, 0, 30),
                    P(0x010B, 8, 1, 2, 1, 0, 1), Meter(0x010B, 9, 1));
}

// Stream counterpart of Meter with the same arguments: change one and the other must follow, or
// both stream tests fail.
Golden MeterBytes(int page, int firstReg, int p1)
{
    Golden g;
    g.Head(1, 13, 0, 0, {0, 128, 5, 0})
        .Param(page, firstReg, 1, 13, 0, 0, 0)
        .Param(page, firstReg + 1, 1, 13, 0, 0, p1)
        .Param(page, firstReg + 2, 1, 13, 0, 0, 0);
    return g;
}

// BLOCK_MEMBER turns the path into the name, so a message case must spell nested members the same
// way, as in "Vum.Reading". A name that matches nothing would make CheckMessages expect an
// unchanged block.
std::vector<sonvia::test::Member<CComp>> CompMembers()
{
    return {BLOCK_MEMBER(CComp, Atk),        BLOCK_MEMBER(CComp, Rel),           BLOCK_MEMBER(CComp, Ratio),
            BLOCK_MEMBER(CComp, MaxThresh),  BLOCK_MEMBER(CComp, Thresh),        BLOCK_MEMBER(CComp, Limiter),
            BLOCK_MEMBER(CComp, ThreshUnit), BLOCK_MEMBER(CComp, Vum.Reading),   BLOCK_MEMBER(CComp, Vum.VumParam1),
            BLOCK_MEMBER(CComp, Vum.VumParam2)};
}

std::vector<sonvia::test::Member<CCompbig>> CompbigMembers()
{
    return {BLOCK_MEMBER(CCompbig, Atk),         BLOCK_MEMBER(CCompbig, Rel),
            BLOCK_MEMBER(CCompbig, Limiter),     BLOCK_MEMBER(CCompbig, Ratio),
            BLOCK_MEMBER(CCompbig, Knee),        BLOCK_MEMBER(CCompbig, Threshold),
            BLOCK_MEMBER(CCompbig, Makeup),      BLOCK_MEMBER(CCompbig, Flag8),
            BLOCK_MEMBER(CCompbig, Vum.Reading), BLOCK_MEMBER(CCompbig, Vum.VumParam1),
            BLOCK_MEMBER(CCompbig, Vum.VumParam2)};
}

} // namespace

// The head is 35 bytes, seven parameters take 7 * 47 = 329 and the nested meter is a full block of
// 176 with a head of its own: 35 + 329 + 176 = 540.
TEST(Compressor, StreamIs540BytesWithTheMeterLast)
{
    const CComp c = SampleComp();
    Golden g;
    g.Head(1, 9, 0, 0, {0, 128, 5, 0})
        .Param(0x1106, 0, 1, 9, 99, 0, 8)
        .Param(0x1106, 1, 1, 9, 99, 0, 8)
        .Param(0x1106, 2, 1, 9, 14, 0, 11)
        .Param(0x1106, 4, 1, 9, 220, 45, 150)
        .Param(0x1106, 5, 1, 9, 45, 0, 45)
        .Param(0x1106, 3, 1, 9, 1, 0, 0)
        .Param(0x1106, 6, 1, 9, 2, 0, 0)
        .Append(MeterBytes(0x1106, 7, 0));
    const auto b = Written([&](wxOutputStream& o) { c.Save(o); });
    ASSERT_EQ(b.size(), 540u);
    EXPECT_EQ(b, g.bytes);
}

// One parameter more than the plain compressor adds 47 bytes: 540 + 47 = 587.
TEST(Compressor, ExtendedStreamIs587BytesWithTheMeterLast)
{
    const CCompbig c = SampleCompbig();
    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 3, 0})
        .Param(0x010B, 0, 1, 2, 99, 0, 7)
        .Param(0x010B, 1, 1, 2, 99, 0, 7)
        .Param(0x010B, 4, 1, 2, 1, 0, 1)
        .Param(0x010B, 2, 1, 2, 14, 0, 14)
        .Param(0x010B, 3, 1, 2, 2, 0, 0)
        .Param(0x010B, 5, 1, 2, 220, 45, 220)
        .Param(0x010B, 7, 1, 2, 60, 0, 30)
        .Param(0x010B, 8, 1, 2, 1, 0, 1)
        .Append(MeterBytes(0x010B, 9, 1));
    const auto b = Written([&](wxOutputStream& o) { c.Save(o); });
    ASSERT_EQ(b.size(), 587u);
    EXPECT_EQ(b, g.bytes);
}

// The head and values come from the stream, for the nested meter as well, whose stage 9 must
// arrive. Parameter descriptors stay the receiver's own.
TEST(Compressor, LoadRestoresValuesAndKeepsTheReceiversDescriptors)
{
    CComp src = SampleComp();
    src.Atk.value = 3;
    src.ThreshUnit.value = 2;
    src.Vum.VumParam2.value = 1;
    src.Vum.GraphInfo.stage = 9;
    src.GraphInfo.channel = 131;
    const auto b = Written([&](wxOutputStream& o) { src.Save(o); });

    CComp dst;
    // Gives the receiver a page and limits that differ from the stream's 0x1106 and 0..99, so
    // keeping them can be told apart from loading them.
    dst.Atk = P(0x1206, 0, 1, 9, 50, 1, 0);
    LoadFrom(dst, b);
    EXPECT_EQ(dst.GraphInfo.channel, 131);
    EXPECT_EQ(dst.Vum.GraphInfo.stage, 9);
    EXPECT_EQ(dst.Atk.value, 3);
    EXPECT_EQ(dst.ThreshUnit.value, 2);
    EXPECT_EQ(dst.Vum.VumParam2.value, 1);
    EXPECT_EQ(dst.Atk.VscpInfo.page, 0x1206);
    EXPECT_EQ(dst.Atk.GlobalInfo.max, 50);
    EXPECT_EQ(dst.Thresh.VscpInfo.page, 0);

    CCompbig big = SampleCompbig();
    big.Makeup.value = 55;
    const auto bb = Written([&](wxOutputStream& o) { big.Save(o); });
    CCompbig bigDst;
    LoadFrom(bigDst, bb);
    EXPECT_EQ(bigDst.Makeup.value, 55);
    EXPECT_EQ(bigDst.Vum.VumParam1.value, 1);
    EXPECT_EQ(bigDst.Makeup.VscpInfo.page, 0);
}

// Values arrive as sent: Threshold becomes 255 although its max is 220. The meter's registers
// continue the block's own numbering, from 7 here and from 9 in the larger block.
TEST(Compressor, MessagesFollowTheRegisterOrder)
{
    sonvia::test::CheckMessages<CComp>(SampleComp(), CompMembers(),
                                       {
                                           {0, {0x11, 0, 0, 0}, "Atk", 17},
                                           {1, {0x12, 0, 0, 0}, "Rel", 18},
                                           {2, {0x05, 0, 0, 0}, "Ratio", 5},
                                           {3, {0x01, 0, 0, 0}, "Limiter", 1},
                                           {4, {0xDC, 0, 0, 0}, "MaxThresh", 220},
                                           {5, {0x20, 0, 0, 0}, "Thresh", 32},
                                           {6, {0x02, 0, 0, 0}, "ThreshUnit", 2},
                                           {7, {0x1F, 0, 0, 0}, "Vum.Reading", 31},
                                           {8, {0x01, 0, 0, 0}, "Vum.VumParam1", 1},
                                           {9, {0x02, 0, 0, 0}, "Vum.VumParam2", 2},
                                           {10, {0x07, 0, 0, 0}, nullptr, 0},
                                           {255, {0x07, 0, 0, 0}, nullptr, 0},
                                       });
    // Register 6 lies between Threshold and Makeup but names no parameter, so its message must
    // leave the whole block as it was.
    sonvia::test::CheckMessages<CCompbig>(SampleCompbig(), CompbigMembers(),
                                          {
                                              {0, {0x11, 0, 0, 0}, "Atk", 17},
                                              {1, {0x12, 0, 0, 0}, "Rel", 18},
                                              {2, {0x05, 0, 0, 0}, "Ratio", 5},
                                              {3, {0x02, 0, 0, 0}, "Knee", 2},
                                              {4, {0x00, 0, 0, 0}, "Limiter", 0},
                                              {5, {0xFF, 0, 0, 0}, "Threshold", 255},
                                              {6, {0x07, 0, 0, 0}, nullptr, 0},
                                              {7, {0x3C, 0, 0, 0}, "Makeup", 60},
                                              {8, {0x00, 0, 0, 0}, "Flag8", 0},
                                              {9, {0x1E, 0, 0, 0}, "Vum.Reading", 30},
                                              {10, {0x02, 0, 0, 0}, "Vum.VumParam1", 2},
                                              {11, {0x03, 0, 0, 0}, "Vum.VumParam2", 3},
                                              {12, {0x07, 0, 0, 0}, nullptr, 0},
                                          });
}

// Filling the record with 0xFF makes each unowned bit show up as a 1 that packing must keep. Atk
// takes the low seven bits, 200 & 127 = 72 = 0x48, and Rel starts at bit 7, so the lowest bit of 5
// turns the first byte into 0xC8. In the second word Thresh is 0x2D, Limiter is bit 8 and
// ThreshUnit is bits 9..10; 5 & 3 = 1 leaves bit 10 as the only zero in 0xFB. The last word is the
// meter's: 17 | 1 << 5 = 0x31.
TEST(Compressor, RecordMasksToWidthAndKeepsUnownedBits)
{
    CComp c = SampleComp();
    c.Atk.value = 200;  // seven bits: 72
    c.Rel.value = 5;
    c.MaxThresh.value = 220;
    c.Limiter.value = 1;
    c.ThreshUnit.value = 5;  // two bits: 1
    c.Vum.Reading.value = 17;
    c.Vum.VumParam1.value = 1;
    uint8_t rec[12];
    std::fill(std::begin(rec), std::end(rec), 0xFF);
    c.PackImage(rec);
    EXPECT_EQ(std::vector<uint8_t>(rec, rec + 12),
              (std::vector<uint8_t>{0xC8, 0xC2, 0xE2, 0xFE, 0x2D, 0xFB, 0xFF, 0xFF, 0x31, 0xFE, 0xFF, 0xFF}));

    // Unpacking returns the masked values, 72 and 1, not the 200 and 5 that were set.
    CComp back;
    back.UnpackImage(rec);
    const std::vector<int32_t> values = {back.Atk.value,        back.Rel.value,         back.Ratio.value,
                                         back.MaxThresh.value,  back.Thresh.value,      back.Limiter.value,
                                         back.ThreshUnit.value, back.Vum.Reading.value, back.Vum.VumParam1.value,
                                         back.Vum.VumParam2.value};
    EXPECT_EQ(values, (std::vector<int32_t>{72, 5, 11, 220, 45, 1, 1, 17, 1, 0}));
}

// Rel 99 spans two bytes: its lowest bit is bit 7 of the first, 0x80 | 7 = 0x87, and the rest is
// 99 >> 1 = 0x31 in the second, where Limiter adds 0x40 to give 0x71. Threshold 220 is the whole
// fourth byte, 0xDC. Makeup 30 and Flag8 share the fifth: 0x1E | 0x80 = 0x9E.
TEST(Compressor, ExtendedRecordLayout)
{
    CCompbig c = SampleCompbig();
    c.Rel.value = 99;
    c.Knee.value = 2;
    // The fifth byte starts at 0 so that its result comes from the fields alone. The 0xFF bytes
    // and the final 0x80 are unowned and must survive.
    uint8_t rec[12] = {0, 0, 0, 0, 0x00, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0x80};
    c.PackImage(rec);
    EXPECT_EQ(std::vector<uint8_t>(rec, rec + 12),
              (std::vector<uint8_t>{0x87, 0x71, 0x27, 0xDC, 0x9E, 0xFF, 0xFF, 0xFF, 0x20, 0, 0, 0x80}));

    CCompbig back;
    back.UnpackImage(rec);
    EXPECT_EQ(back.Atk.value, 7);
    EXPECT_EQ(back.Rel.value, 99);
    EXPECT_EQ(back.Limiter.value, 1);
    EXPECT_EQ(back.Ratio.value, 14);
    EXPECT_EQ(back.Knee.value, 2);
    EXPECT_EQ(back.Threshold.value, 220);
    EXPECT_EQ(back.Makeup.value, 30);
    EXPECT_EQ(back.Flag8.value, 1);
    EXPECT_EQ(back.Vum.VumParam1.value, 1);
}

// The meter's limits are 0..0, so clamping it like the other parameters would wipe a reading of
// 25. MaxThresh shows the lower bound at work, 10 becoming 45, and Threshold the upper one, 230
// becoming 220.
TEST(Compressor, ClampLeavesTheMeterAlone)
{
    CComp c = SampleComp();
    c.Vum.Reading.value = 25;
    EXPECT_FALSE(c.ClampValues());
    EXPECT_EQ(c.Vum.Reading.value, 25);
    c.MaxThresh.value = 10;
    EXPECT_TRUE(c.ClampValues());
    EXPECT_EQ(c.MaxThresh.value, 45);

    CCompbig b = SampleCompbig();
    b.Vum.Reading.value = 25;
    b.Threshold.value = 230;
    EXPECT_TRUE(b.ClampValues());
    EXPECT_EQ(b.Threshold.value, 220);
    EXPECT_EQ(b.Vum.Reading.value, 25);
    EXPECT_FALSE(b.ClampValues());
}

// Values alone may cross over, so Threshold ends up as 220 in a block whose own max is still 0.
// SetModified, by contrast, must reach the block, its parameters, the nested meter and the meter's
// parameters.
TEST(Compressor, CopyValuesTakesValuesAndMeterValuesOnly)
{
    CComp src = SampleComp();
    src.Ratio.value = 3;
    src.Vum.VumParam1.value = 2;
    CComp dst;
    dst.GraphInfo.stage = 1;
    dst.CopyValues(src);
    EXPECT_EQ(dst.Ratio.value, 3);
    EXPECT_EQ(dst.Vum.VumParam1.value, 2);
    EXPECT_EQ(dst.Ratio.VscpInfo.page, 0);
    EXPECT_EQ(dst.GraphInfo.stage, 1);
    EXPECT_EQ(dst.Vum.GraphInfo.channel, 0);

    CCompbig bsrc = SampleCompbig();
    CCompbig bdst;
    bdst.CopyValues(bsrc);
    EXPECT_EQ(bdst.Threshold.value, 220);
    EXPECT_EQ(bdst.Threshold.GlobalInfo.max, 0);

    src.SetModified(0);
    EXPECT_EQ(src.GlobalInfo.modified, 0);
    EXPECT_EQ(src.ThreshUnit.GlobalInfo.modified, 0);
    EXPECT_EQ(src.Vum.GlobalInfo.modified, 0);
    EXPECT_EQ(src.Vum.VumParam2.GlobalInfo.modified, 0);
}

// Mode 0 writes the members in stream order with the meter nested and its reading as 0. Modes 1
// and 2 write a flat list with a trailing comma, ordered Atk, Rel, Limiter, Ratio, Thresh,
// MaxThresh; ThreshUnit and the meter are left out.
TEST(Compressor, ExportTexts)
{
    CComp c = SampleComp();
    c.Vum.Reading.value = 9;
    // Captures c by reference, so each call exports the block as it stands after the latest
    // change.
    auto text = [&](int mode) { return ExportText([&](wxTextOutputStream& t) { c.ExportSource(t, mode); }); };
    EXPECT_EQ(text(0), "{8,8,11,150,45,0,0,{0,0,0 }}");
    c.Limiter.value = 1;
    c.ThreshUnit.value = 2;
    EXPECT_EQ(text(1), "8,8,1,11,45,150,");
    EXPECT_EQ(text(2), text(1));
    c.Atk.value = -1;
    EXPECT_EQ(text(0), "{-1,8,11,150,45,1,2,{0,0,0 }}");
}
