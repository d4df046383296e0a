/*
 * Checks one input and one output channel of the processor through each way their values move:
 * packed records, single messages, copies between channels, clamping and streams. The expected
 * records are put together from shifts written by hand, apart from the packing code under test.
 * SetInput belongs with InputRecord and SetOutput with OutputRecord, since each pair holds the
 * same values twice and must be changed together. LmFactory supplies fresh device data for each
 * test, and also the reference against which changes are counted.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include <wx/mstream.h>

#include "LmFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::LmFactory;
using sonvia::test::LmMsg;

namespace {

// A record written word by word from the layout tables.
template <size_t N>
struct Record {
    // Starts at zero, so bits that no Word call sets are expected to be 0 in the packed record.
    std::array<uint8_t, N> bytes{};
    // The position is a byte offset, and the low byte of v goes first.
    void Word(size_t at, uint32_t v) { sonvia::PutLe32(bytes.data() + at, v); }
    // Copies twelve bytes without a terminator, so the text must have at least twelve characters.
    void Text(const char* twelve) { std::memcpy(bytes.data(), twelve, 12); }
};

// Gives the fields values that fit their width in the record, so nothing is cut. Values in the
// bands mostly change with the index, so that swapped bands or fields show up as wrong bytes.
void SetInput(CLminputch& in)
{
    std::memcpy(in.Name.text, "IN-NAME-ABCD", 12);
    in.Routing.Routing.value = 5;
    in.Level.Gain.value = 200;
    in.Level.Level.value = 150;
    in.Level.Mute.value = 1;
    in.Level.Pol.value = 1;
    in.Vum.Reading.value = 17;
    in.Vum.VumParam1.value = 2;
    in.Vum.VumParam2.value = 3;
    CCompbig& c = in.Comp;
    c.Atk.value = 99;
    c.Rel.value = 55;
    c.Limiter.value = 1;
    c.Ratio.value = 14;
    c.Knee.value = 2;
    c.Threshold.value = 200;
    c.Makeup.value = 60;
    c.Flag8.value = 1;
    c.Vum.Reading.value = 9;
    c.Vum.VumParam1.value = 1;
    c.Vum.VumParam2.value = 2;
    in.Geq.Type.value = 2;
    in.Geq.Bypass.value = 1;
    // The record has no bit for this one. It is set to show that packing leaves it out, and the
    // stream test later reads it back.
    in.Geq.Flat.value = 1;
    // The last band, k = 27, gets type 0, frequency 29, gain 124 and active 1, all within the
    // field widths of the band word.
    for (int k = 0; k < 28; ++k) {
        CGeqln& b = in.Geq.Bands[static_cast<size_t>(k)];
        b.Type.value = k % 3;
        b.Freq.value = k + 2;
        b.Gain.value = 16 + 4 * k;
        b.Active.value = k % 2;
    }
    in.DynamicEq.BankParam1.value = 9;
    in.DynamicEq.BankParam2.value = 2;
    for (int k = 0; k < 3; ++k) {
        CDynEq& b = in.DynamicEq.Bands[static_cast<size_t>(k)];
        b.Freq.value = 100 + k;
        b.Gain.value = 70 + k;
        b.Band.value = 30 + k;
        b.Type.value = k;
        b.Thr.value = 200 + k;
        b.Atk.value = 50 + k;
        b.Rel.value = 60 + k;
        b.Inv.value = 1;
        b.Side.value = k % 2;
        b.Byp.value = 1;
        b.InputVum.Reading.value = k + 1;
        b.InputVum.VumParam1.value = 1;
        b.InputVum.VumParam2.value = 0;
        b.GainVum.Reading.value = k + 4;
        b.GainVum.VumParam1.value = 0;
        b.GainVum.VumParam2.value = 1;
    }
    in.StaticEq.BankParam1.value = 11;
    in.StaticEq.BankParam2.value = 3;
    for (int k = 0; k < 7; ++k) {
        CParEq& b = in.StaticEq.Bands[static_cast<size_t>(k)];
        b.Type.value = k + 1;
        b.Freq.value = 100 + k;
        b.Band.value = 20 + k;
        b.Gain.value = 80 + k;
        b.Flat.value = k % 2;
        b.Slope.value = k + 3;
    }
    in.Delay.Dly.value = 28800;
    in.Delay.DUnit.value = 6;
    in.Delay.Temp.value = 90;
    in.Delay.TUnit.value = 1;
    in.Delay.Hum.value = 33;
    // Four different bytes in a field that takes a whole word, so a wrong byte order would show.
    in.Delay.MaxDly.value = 0x12345678;
}

// The input record of the setup image, from its table and layouts A to D.
Record<312> InputRecord()
{
    Record<312> r;
    r.Text("IN-NAME-ABCD");
    r.Word(48, 5);
    // Gain and level take a byte each, mute starts at bit 16 and polarity at bit 18, with bit 17
    // left at 0. 200, 150, 1 and 1 give 0x000596C8.
    r.Word(52, 200u | 150u << 8 | 1u << 16 | 1u << 18);
    // The reading has five bits and its two parameters start at bits 5 and 7: 17 + 64 + 384 =
    // 0x1D1. The other meter words follow the same pattern.
    r.Word(56, 17u | 2u << 5 | 3u << 7);
    r.Word(60, 99u | 55u << 7 | 1u << 14 | 14u << 15 | 2u << 20 | 200u << 24);  // layout A
    r.Word(64, 60u | 1u << 7);
    r.Word(68, 9u | 1u << 5 | 2u << 7);
    r.Word(72, 2u | 1u << 3);  // layout B; the third parameter has no place
    // One word for each band, from 76 up to 184, so the next block starts at 188. Band 27 gives 29
    // << 3, 124 << 8 and 1 << 16, together 0x17CE8.
    for (uint32_t k = 0; k < 28; ++k)
        r.Word(76 + 4 * k, (k % 3) | (k + 2) << 3 | (16 + 4 * k) << 8 | (k % 2) << 16);
    r.Word(188, 9u | 2u << 4);
    // Each band takes four words, two for settings and one for each of its two meters. The third
    // band starts at 224 and ends before 240, where the next block begins.
    for (uint32_t k = 0; k < 3; ++k) {  // layout C
        const size_t at = 192 + 16 * k;
        r.Word(at, (100 + k) | (70 + k) << 8 | (30 + k) << 16 | k << 22);
        r.Word(at + 4, (200 + k) | (50 + k) << 8 | (60 + k) << 15 | 1u << 22 | (k % 2) << 24 | 1u << 26);
        r.Word(at + 8, (k + 1) | 1u << 5);
        r.Word(at + 12, (k + 4) | 1u << 7);
    }
    r.Word(240, 11u | 3u << 4);
    // Each band takes two words. The first is shared by five fields, and the slope has the second
    // to itself. The last band starts at 292 and ends before the delay at 300.
    for (uint32_t k = 0; k < 7; ++k) {  // layout D
        r.Word(244 + 8 * k, (k + 1) | (100 + k) << 5 | (20 + k) << 13 | (80 + k) << 21 | (k % 2) << 29);
        r.Word(248 + 8 * k, k + 3);
    }
    r.Word(300, 28800);
    // The temperature starts at bit 3, its unit is at bit 12 and the humidity starts at bit 13, so
    // 6, 90, 1 and 33 give 0x432D6.
    r.Word(304, 6u | 90u << 3 | 1u << 12 | 33u << 13);
    r.Word(308, 0x12345678);
    return r;
}

// Band values fall with the index here, where those of the input mostly rise. The two crossover
// filters differ in type, frequency and bypass, so a mix-up between them is visible.
void SetOutput(CLmoutputch& out)
{
    std::memcpy(out.Name.text, "OUT-NAME-XYZ", 12);
    out.Routing.Routing.value = 1;
    out.Delay.Dly.value = 1234;
    out.Delay.DUnit.value = 5;
    out.Delay.Temp.value = 40;
    out.Delay.TUnit.value = 1;
    out.Delay.Hum.value = 7;
    out.Delay.MaxDly.value = 99;
    out.Xover.BankParam1.value = 0;
    out.Xover.Filters[0].Type.value = 25;
    out.Xover.Filters[0].Freq.value = 210;
    out.Xover.Filters[0].Byp.value = 1;
    out.Xover.Filters[1].Type.value = 3;
    out.Xover.Filters[1].Freq.value = 100;
    out.Xover.Filters[1].Byp.value = 0;
    out.StaticEq.BankParam1.value = 7;
    out.StaticEq.BankParam2.value = 1;
    for (int k = 0; k < 7; ++k) {
        CParEq& b = out.StaticEq.Bands[static_cast<size_t>(k)];
        b.Type.value = 13 - k;
        b.Freq.value = 200 - k;
        b.Band.value = 50 - k;
        b.Gain.value = 150 - k;
        b.Flat.value = 1;
        b.Slope.value = 12 - k;
    }
    out.Level.Gain.value = 225;
    out.Level.Level.value = 60;
    out.Level.Mute.value = 1;
    out.Level.Pol.value = 1;
    out.Vum.Reading.value = 31;
    out.Vum.VumParam1.value = 3;
    out.Vum.VumParam2.value = 3;
    CComp& c = out.Comp;
    c.Atk.value = 99;
    c.Rel.value = 98;
    c.Ratio.value = 14;
    c.MaxThresh.value = 220;
    c.Thresh.value = 45;
    c.Limiter.value = 1;
    c.ThreshUnit.value = 2;
    c.Vum.Reading.value = 5;
    c.Vum.VumParam1.value = 1;
    c.Vum.VumParam2.value = 2;
}

// The output record, from its table and layouts D and E.
Record<152> OutputRecord()
{
    Record<152> r;
    r.Text("OUT-NAME-XYZ");
    r.Word(48, 1);
    // The delay block has the same three words as in the input record, but it stands near the
    // front here, not at the end.
    r.Word(52, 1234);
    r.Word(56, 5u | 40u << 3 | 1u << 12 | 7u << 13);
    r.Word(60, 99);
    // Type in bits 0 to 4, frequency in bits 5 to 12, bypass at bit 13: 25, 210 and 1 give 0x3A59.
    r.Word(64, 25u | 210u << 5 | 1u << 13);
    r.Word(68, 3u | 100u << 5);
    r.Word(72, 7u | 1u << 4);
    for (uint32_t k = 0; k < 7; ++k) {
        r.Word(76 + 8 * k, (13 - k) | (200 - k) << 5 | (50 - k) << 13 | (150 - k) << 21 | 1u << 29);
        r.Word(80 + 8 * k, 12 - k);
    }
    r.Word(132, 225u | 60u << 8 | 1u << 16 | 1u << 18);
    r.Word(136, 31u | 3u << 5 | 3u << 7);
    // Unlike layout A, no limiter bit stands between release and ratio, so the ratio starts at bit
    // 14 and not at 15. The limiter is in the next word, at bit 8 after the threshold: 45, 1 and 2
    // give 0x52D there.
    r.Word(140, 99u | 98u << 7 | 14u << 14 | 220u << 19);  // layout E
    r.Word(144, 45u | 1u << 8 | 2u << 9);
    r.Word(148, 5u | 1u << 5 | 2u << 7);
    return r;
}

} // namespace

TEST(LmChannels, InputRecord)
{
    CLminputch in = LmFactory(65).Inputs[0];
    SetInput(in);
    std::array<uint8_t, 312> record{};
    in.PackSetup(record);
    const auto expected = InputRecord();
    // Stops at the first wrong byte and names its offset, from which the word in the expected
    // record can be found.
    for (size_t i = 0; i < record.size(); ++i)
        ASSERT_EQ(record[i], expected.bytes[i]) << "byte " << i;

    // Bytes 12-47 are neither written nor read.
    std::array<uint8_t, 312> dirty;
    // In a zeroed buffer a written 0 would look like an untouched byte, so the gap is filled with
    // a value that packing would have to overwrite.
    dirty.fill(0xEE);
    in.PackSetup(dirty);
    for (size_t i = 12; i < 48; ++i)
        ASSERT_EQ(dirty[i], 0xEE) << i;

    // Unpacks into the other input, whose descriptors differ, to tell the values that are taken
    // over from the descriptors that stay. The name length is set to 0 first, so a full name
    // afterwards shows that unpacking sets the length as well.
    CLminputch back = LmFactory(65).Inputs[1];
    back.Name.length = 0;
    back.UnpackSetup(expected.bytes);
    // Set between two unpacks of the same bytes: the 0 afterwards shows that unpacking clears the
    // flag and does not leave it alone.
    back.Geq.Flat.value = 1;
    back.UnpackSetup(expected.bytes);
    EXPECT_EQ(back.Geq.Flat.value, 0);  // no place in the record
    EXPECT_EQ(back.Name.GetName(), "IN-NAME-ABCD");
    std::array<uint8_t, 312> again{};
    back.PackSetup(again);
    EXPECT_EQ(again, expected.bytes);
    EXPECT_EQ(back.Level.Gain.VscpInfo.page, 0x0200);  // descriptors stay
}

TEST(LmChannels, OutputRecord)
{
    CLmoutputch out = LmFactory(65).Outputs[2];
    SetOutput(out);
    std::array<uint8_t, 152> record{};
    out.PackSetup(record);
    const auto expected = OutputRecord();
    for (size_t i = 0; i < record.size(); ++i)
        ASSERT_EQ(record[i], expected.bytes[i]) << "byte " << i;

    CLmoutputch back = LmFactory(65).Outputs[4];
    back.Xover.BankParam1.value = 0;
    back.UnpackSetup(expected.bytes);
    std::array<uint8_t, 152> again{};
    back.PackSetup(again);
    EXPECT_EQ(again, expected.bytes);
    EXPECT_EQ(back.Routing.Routing.value, 1);
    EXPECT_EQ(back.Comp.ThreshUnit.value, 2);

    // A value wider than its field comes back cut to the field's low bits.
    out.Routing.Routing.value = 13;
    // 13 is binary 1101, and its low three bits give 5. Packing cuts without clamping, so a caller
    // that wants the nearest limit has to clamp first.
    out.PackSetup(record);
    back.UnpackSetup(record);
    EXPECT_EQ(back.Routing.Routing.value, 5);
}

// Which block a message reaches, by block byte; the others stay.
TEST(LmChannels, MessageRouting)
{
    // One row is one message: the block byte picks the part of the channel, the register a
    // parameter within it. The getter reads the one value that should have changed.
    struct Case {
        bool output;
        uint8_t block;
        uint8_t reg;
        uint8_t value;
        std::function<int32_t(const CLmDeviceData&)> get;  // nullptr: nothing changes
    };
    const auto in = [](const CLmDeviceData& d) -> const CLminputch& { return d.Inputs[1]; };
    const auto out = [](const CLmDeviceData& d) -> const CLmoutputch& { return d.Outputs[5]; };
    // A value given with a getter must differ from the factory value, or no difference would be
    // found. The same block byte can have another meaning on each side: 9, 10 and 11 reach an
    // input but change nothing on an output, and 6 and 7 the other way round.
    const Case cases[] = {
        {false, 0, 1, 33, [&](const CLmDeviceData& d) { return in(d).Level.Level.value; }},
        {false, 1, 0, 6, [&](const CLmDeviceData& d) { return in(d).Routing.Routing.value; }},
        {false, 1, 1, 6, nullptr},
        {false, 2, 5, 33, [&](const CLmDeviceData& d) { return in(d).Delay.Temp.value; }},
        {false, 3, 1, 3, [&](const CLmDeviceData& d) { return in(d).Vum.VumParam1.value; }},
        {false, 8, 9, 33, [&](const CLmDeviceData& d) { return in(d).StaticEq.Bands[1].Freq.value; }},
        {false, 9, 21, 33, [&](const CLmDeviceData& d) { return in(d).DynamicEq.Bands[1].Atk.value; }},
        {false, 10, 5, 33, [&](const CLmDeviceData& d) { return in(d).Geq.Bands[2].Gain.value; }},
        {false, 11, 7, 33, [&](const CLmDeviceData& d) { return in(d).Comp.Makeup.value; }},
        {false, 4, 0, 33, nullptr},
        {false, 5, 0, 33, nullptr},
        {false, 6, 0, 33, nullptr},
        {false, 7, 0, 33, nullptr},
        {false, 12, 0, 33, nullptr},
        {true, 0, 0, 33, [&](const CLmDeviceData& d) { return out(d).Level.Gain.value; }},
        {true, 1, 0, 0, nullptr},
        {true, 2, 4, 5, [&](const CLmDeviceData& d) { return out(d).Delay.DUnit.value; }},
        {true, 3, 0, 9, [&](const CLmDeviceData& d) { return out(d).Vum.Reading.value; }},
        {true, 6, 5, 33, [&](const CLmDeviceData& d) { return out(d).Comp.Thresh.value; }},
        {true, 7, 4, 33, [&](const CLmDeviceData& d) { return out(d).Xover.Filters[1].Freq.value; }},
        {true, 8, 43, 3, [&](const CLmDeviceData& d) { return out(d).StaticEq.BankParam2.value; }},
        {true, 9, 0, 33, nullptr},
        {true, 10, 0, 33, nullptr},
        {true, 11, 0, 33, nullptr},
        {true, 12, 0, 33, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.output ? "output" : "input") << " block " << int(c.block) << " reg "
                                        << int(c.reg));
        // Fresh data for each row, so a change from one message cannot hide or add to that of the
        // next.
        CLmDeviceData d = LmFactory(65);
        const auto before = sonvia::test::LmFingerprint(d);
        const auto msg = LmMsg(c.output ? 22 : 2, c.block, c.reg, c.value);
        if (c.output)
            d.Outputs[5].ApplyMessage(msg);
        else
            d.Inputs[1].ApplyMessage(msg);
        const auto paths = sonvia::test::DifferingPaths(LmFactory(65), d);
        if (!c.get) {
            EXPECT_TRUE(paths.empty());
            continue;
        }
        EXPECT_EQ(c.get(d), c.value);
        // Exactly one differing path means that the message reached its parameter and left its
        // neighbours alone.
        EXPECT_EQ(paths.size(), 1u);
    }
}

// Values only; an output keeps the input it is fed from, an input takes the routing.
TEST(LmChannels, CopyValues)
{
    CLmDeviceData d = LmFactory(65);
    SetOutput(d.Outputs[1]);  // fed by input B
    d.Outputs[0].CopyValues(d.Outputs[1]);
    // SetOutput gave the source a routing of 1, and the target still has its own 0.
    EXPECT_EQ(d.Outputs[0].Routing.Routing.value, 0);
    EXPECT_EQ(d.Outputs[0].Comp.ThreshUnit.value, 2);
    EXPECT_EQ(d.Outputs[0].Name.GetName(), "OUTPUT 1    ");
    EXPECT_EQ(d.Outputs[0].Level.Gain.VscpInfo.page, 0x1100);

    SetInput(d.Inputs[0]);
    d.Inputs[1].CopyValues(d.Inputs[0]);
    EXPECT_EQ(d.Inputs[1].Routing.Routing.value, 5);
    EXPECT_EQ(d.Inputs[1].Geq.Bands[27].Gain.value, 16 + 4 * 27);
    EXPECT_EQ(d.Inputs[1].Name.GetName(), "INPUT B     ");
    EXPECT_EQ(d.Inputs[1].Delay.Dly.VscpInfo.page, 0x0202);
}

// Every block is clamped; names and meters never are.
TEST(LmChannels, Clamp)
{
    CLmDeviceData d = LmFactory(64);
    // The result tells whether anything was changed, so false also shows that the factory values
    // lie within their limits.
    EXPECT_FALSE(d.Inputs[0].ClampValues());
    d.Inputs[0].Delay.MaxDly.value = -1;
    EXPECT_TRUE(d.Inputs[0].ClampValues());
    EXPECT_EQ(d.Inputs[0].Delay.MaxDly.value, 0);
    d.Outputs[3].Comp.Thresh.value = 46;
    EXPECT_TRUE(d.Outputs[3].ClampValues());
    EXPECT_EQ(d.Outputs[3].Comp.Thresh.value, 45);
    d.Inputs[1].Routing.Routing.value = 200;  // a message may set it beyond its field
    d.Inputs[1].Vum.Reading.value = 31;
    d.Inputs[1].Geq.Bands[3].Freq.value = 1;
    EXPECT_TRUE(d.Inputs[1].ClampValues());
    // Clamping takes the nearest limit. Cutting 200 to the three bits of its field would give 0,
    // not 7.
    EXPECT_EQ(d.Inputs[1].Routing.Routing.value, 7);
    EXPECT_EQ(d.Inputs[1].Geq.Bands[3].Freq.value, 2);
    EXPECT_EQ(d.Inputs[1].Vum.Reading.value, 31);
}

// A channel stream reloaded into a channel with other descriptors takes values, heads
// and names, and keeps its own descriptors.
TEST(LmChannels, Streams)
{
    CLmDeviceData d = LmFactory(65);
    SetInput(d.Inputs[0]);
    SetOutput(d.Outputs[0]);
    const auto inBytes = sonvia::test::Written([&](wxOutputStream& o) { d.Inputs[0].Save(o); });
    const auto outBytes = sonvia::test::Written([&](wxOutputStream& o) { d.Outputs[0].Save(o); });
    // The stream has a fixed size, so a field added to it or dropped from it changes these counts,
    // and streams saved before no longer line up.
    EXPECT_EQ(inBytes.size(), 12995u);
    EXPECT_EQ(outBytes.size(), 4305u);

    CLmDeviceData e = LmFactory(65);
    // The stream reads from the vector's memory without copying it, so the bytes must outlive the
    // stream.
    wxMemoryInputStream inStream(inBytes.data(), inBytes.size());
    e.Inputs[1].Load(inStream);
    wxMemoryInputStream outStream(outBytes.data(), outBytes.size());
    e.Outputs[3].Load(outStream);
    // Packing both sides compares the channel values in one step. The flat flag has no place in
    // the record and is therefore compared by itself below.
    std::array<uint8_t, 312> a{}, b{};
    d.Inputs[0].PackSetup(a);
    e.Inputs[1].PackSetup(b);
    EXPECT_EQ(a, b);
    std::array<uint8_t, 152> c{}, f{};
    d.Outputs[0].PackSetup(c);
    e.Outputs[3].PackSetup(f);
    EXPECT_EQ(c, f);
    EXPECT_EQ(e.Inputs[1].Geq.Flat.value, 1);
    EXPECT_EQ(e.Inputs[1].Level.Gain.VscpInfo.page, 0x0200);
    EXPECT_EQ(e.Outputs[3].Comp.Atk.VscpInfo.page, 0x1406);
    EXPECT_EQ(e.Inputs[1].Name.VscpInfo.page, 0x0101);  // the name's descriptor comes from the stream
}
