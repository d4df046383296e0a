/*
 * Checks the input and output channels of the core device through each way their values travel:
 * the setup records of 164 and 104 bytes, register messages, clamping, copying, the stream and the
 * source export. DistinctInput() and DistinctOutput() build channels with recognisable values, and
 * the matching record functions hold the bytes expected from them, so each pair has to be changed
 * together. Packing again and comparing records also serves as the equality check after copying,
 * loading or applying a message. Fields outside the record, such as descriptors, need checks of
 * their own.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <wx/mstream.h>

#include "CoreFixtures.h"
#include "model/BlockTestKit.h"
#include "support/StreamBytes.h"

using namespace sonvia::test;

namespace {
// The message is 8 bytes: a leading 3, channel, block and register, then four value bytes. The
// tests use channel 1 for the first input and 17 for the first output.
sonvia::RegisterMessage ChMsg(uint8_t channel, uint8_t block, uint8_t reg, std::array<uint8_t, 4> v)
{
    const uint8_t d[8] = {3, channel, block, reg, v[0], v[1], v[2], v[3]};
    return sonvia::RegisterMessage::From(d);
}

CCoreinputch DistinctInput()
{
    // Fields not set here keep the values of SampleInput(), and the expected record relies on them
    // too.
    CCoreinputch in = SampleInput();
    in.Routing.Routing.value = 5;
    in.Level.Gain.value = 150;
    in.Level.Level.value = 120;
    in.Level.Mute.value = 1;
    in.Level.Pol.value = 1;
    in.Vum.Reading.value = 17;
    in.Vum.VumParam1.value = 2;
    in.Vum.VumParam2.value = 1;
    in.Comp.Atk.value = 5;
    in.Comp.Thresh.value = 45;
    in.DynamicEq.BankParam1.value = 3;
    in.DynamicEq.BankParam2.value = 2;
    in.StaticEq.BankParam1.value = 9;
    in.StaticEq.BankParam2.value = 1;
    in.Delay.Dly.value = 300;
    in.Delay.DUnit.value = 2;
    in.Delay.Temp.value = 90;
    in.Delay.TUnit.value = 1;
    in.Delay.Hum.value = 63;
    in.Delay.MaxDly.value = 96000;
    return in;
}

// Written out from the input record layout.
std::array<uint8_t, 164> DistinctInputRecord()
{
    // Bytes not listed below stay zero, so the comparison also proves that PackSetup writes zeros
    // between and after the fields.
    std::array<uint8_t, 164> r{};
    r[0] = 0x05;                         // routing
    r[4] = 150; r[5] = 120; r[6] = 0x05; // gain, level, mute bit 16, pol bit 18
    // 17 + 64 + 128 = 209, which is 0xD1: the reading has five bits, the first parameter two.
    r[8] = 0xD1;                         // reading 17 | 2 << 5 | 1 << 7
    r[12] = 0x05;                        // compressor word 0: Atk
    r[16] = 45;                          // compressor word 1: Thresh byte
    r[40] = 0x23;                        // dynamic EQ bank word: 3 | 2 << 4
    r[92] = 0x19;                        // static EQ bank word: 9 | 1 << 4
    r[152] = 0x2C; r[153] = 0x01;        // Dly 300
    // The sum is 2 + 720 + 4096 + 516096 = 520914, or 0x0007F2D2, stored low byte first.
    r[156] = 0xD2; r[157] = 0xF2; r[158] = 0x07; // 2 | 90 << 3 | 1 << 12 | 63 << 13
    r[160] = 0x00; r[161] = 0x77; r[162] = 0x01; // MaxDly 96000
    return r;
}

CCoreoutputch DistinctOutput()
{
    CCoreoutputch out = SampleOutput(0);
    out.Routing.Routing.value = 3;
    out.Delay.Dly.value = 1000;
    out.Delay.DUnit.value = 1;
    out.Delay.Temp.value = 50;
    out.Delay.TUnit.value = 0;
    out.Delay.Hum.value = 10;
    out.Delay.MaxDly.value = 48000;
    // The two filters differ in type, frequency and bypass, so exchanging them would change the
    // record.
    out.Xover.Filters[0].Type.value = 3;
    out.Xover.Filters[0].Freq.value = 120;
    out.Xover.Filters[0].Byp.value = 1;
    out.Xover.Filters[1].Type.value = 17;
    out.Xover.Filters[1].Freq.value = 200;
    out.StaticEq.BankParam1.value = 4;
    out.StaticEq.BankParam2.value = 3;
    out.Level.Gain.value = 10;
    out.Level.Level.value = 140;
    out.Level.Mute.value = 0;
    out.Level.Pol.value = 1;
    out.Vum.Reading.value = 31;
    out.Vum.VumParam1.value = 3;
    out.Vum.VumParam2.value = 3;
    out.Comp.Atk.value = 100;
    out.Comp.Rel.value = 1;
    out.Comp.Thresh.value = 20;
    out.Comp.Limiter.value = 1;
    out.Comp.ThreshUnit.value = 2;
    out.Comp.Vum.Reading.value = 7;
    return out;
}

std::array<uint8_t, 104> DistinctOutputRecord()
{
    std::array<uint8_t, 104> r{};
    r[0] = 0x03;                                  // routing
    r[4] = 0xE8; r[5] = 0x03;                     // Dly 1000
    // 1 + 400 + 81920 = 82321, or 0x00014191; the bit for TUnit stays clear.
    r[8] = 0x91; r[9] = 0x41; r[10] = 0x01;       // 1 | 50 << 3 | 10 << 13
    r[12] = 0x80; r[13] = 0xBB;                   // MaxDly 48000
    // 3 + 3840 + 8192 = 12035 is 0x2F03. The second filter has no bypass bit: 17 + 6400 = 0x1911.
    r[16] = 0x03; r[17] = 0x2F;                   // filter 1: 3 | 120 << 5 | 1 << 13
    r[20] = 0x11; r[21] = 0x19;                   // filter 2: 17 | 200 << 5
    r[24] = 0x34;                                 // static EQ bank word: 4 | 3 << 4
    r[84] = 10; r[85] = 140; r[86] = 0x04;        // gain, level, pol bit 18
    r[88] = 0xFF; r[89] = 0x01;                   // 31 | 3 << 5 | 3 << 7
    // Atk fills the low seven bits, so Rel 1 lands in bit 7: 100 + 128 = 0xE4.
    r[92] = 0xE4;                                 // compressor word 0: Atk 100 | Rel 1 << 7
    r[96] = 20; r[97] = 0x05;                     // word 1: Thresh, Limiter bit 8, unit 2 << 9
    r[100] = 0x07;                                // word 2: meter reading
    return r;
}
} // namespace

TEST(CoreChannels, InputRecordFieldsAtTheirOffsets)
{
    std::array<uint8_t, 164> rec{};
    DistinctInput().PackSetup(rec);
    EXPECT_EQ(rec, DistinctInputRecord());

    CCoreinputch back = SampleInput();
    auto dirty = DistinctInputRecord();
    // The unused bytes are set on purpose. Since the channel is packed again to the original
    // record, they are neither read into a field nor kept.
    for (size_t i = 24; i < 40; ++i)
        dirty[i] = 0xFF;  // bytes 24-39 are not read
    back.UnpackSetup(dirty);
    std::array<uint8_t, 164> again{};
    back.PackSetup(again);
    EXPECT_EQ(again, DistinctInputRecord());
    EXPECT_EQ(back.Delay.MaxDly.value, 96000);
    EXPECT_EQ(back.Level.Pol.value, 1);
}

TEST(CoreChannels, InputRecordWordsFromTheWorkedNumbers)
{
    CCoreinputch in = SampleInput();
    in.Delay.Temp.value = 90;
    in.Delay.Hum.value = 63;
    in.Delay.DUnit.value = 0;
    in.Delay.TUnit.value = 0;
    // 300 does not fit into one byte. Packing keeps the low byte, 300 - 256 = 44, and does not
    // clamp to the field's limit.
    in.Level.Gain.value = 300;
    std::array<uint8_t, 164> rec{};
    in.PackSetup(rec);
    const std::vector<uint8_t> bytes(rec.begin(), rec.end());
    // 90 << 3 is 720 and 63 << 13 is 516096; together they give 516816 because both unit fields
    // are zero.
    EXPECT_EQ(Le32At(bytes, 156), 516816u);
    EXPECT_EQ(rec[4], 44);
    CCoreinputch back = SampleInput();
    back.UnpackSetup(rec);
    EXPECT_EQ(back.Level.Gain.value, 44);
}

TEST(CoreChannels, OutputRecordFieldsAtTheirOffsets)
{
    std::array<uint8_t, 104> rec{};
    DistinctOutput().PackSetup(rec);
    EXPECT_EQ(rec, DistinctOutputRecord());

    CCoreoutputch back = SampleOutput(0);
    // The crossover's bank parameter has no place in the record, so unpacking has to leave the 9
    // alone.
    back.Xover.BankParam1.value = 9;  // not in the record
    back.UnpackSetup(DistinctOutputRecord());
    EXPECT_EQ(back.Xover.BankParam1.value, 9);
    EXPECT_EQ(back.Xover.Filters[1].Freq.value, 200);
    EXPECT_EQ(back.Comp.ThreshUnit.value, 2);
    EXPECT_EQ(back.Comp.Vum.Reading.value, 7);
    std::array<uint8_t, 104> again{};
    back.PackSetup(again);
    EXPECT_EQ(again, DistinctOutputRecord());
}

TEST(CoreChannels, MessagesRouteByBlock)
{
    CCoreinputch in = SampleInput();
    // Block 1 is the input's routing, whose one value is register 0; the message for register 1
    // that follows is ignored.
    in.ApplyMessage(ChMsg(1, 1, 0, {3, 0, 0, 0}));
    EXPECT_EQ(in.Routing.Routing.value, 3);
    in.ApplyMessage(ChMsg(1, 1, 1, {6, 0, 0, 0}));
    EXPECT_EQ(in.Routing.Routing.value, 3);
    in.ApplyMessage(ChMsg(1, 0, 1, {99, 0, 0, 0}));
    EXPECT_EQ(in.Level.Level.value, 99);
    // The delay reads all four value bytes with the high byte first, 0x0000012C = 300, the reverse
    // of the order in the setup record. The short values around it are taken from the first byte.
    in.ApplyMessage(ChMsg(1, 2, 0, {0, 0, 1, 0x2C}));
    EXPECT_EQ(in.Delay.Dly.value, 300);
    in.ApplyMessage(ChMsg(1, 3, 0, {12, 0, 0, 0}));
    EXPECT_EQ(in.Vum.Reading.value, 12);
    in.ApplyMessage(ChMsg(1, 6, 0, {33, 0, 0, 0}));
    EXPECT_EQ(in.Comp.Atk.value, 33);
    // Register 42 is the first bank parameter of the static EQ, not a field of a band.
    in.ApplyMessage(ChMsg(1, 8, 42, {7, 0, 0, 0}));
    EXPECT_EQ(in.StaticEq.BankParam1.value, 7);

    const CCoreinputch ref = in;
    // These blocks have no target in an input channel. Block 7 is among them although outputs use
    // it for the crossover. A value of 77 that landed in any packed field would make the records
    // differ.
    for (uint8_t block : {4, 5, 7, 10, 11, 200}) {
        CCoreinputch c = ref;
        c.ApplyMessage(ChMsg(1, block, 0, {77, 77, 77, 77}));
        std::array<uint8_t, 164> a{}, b{};
        c.PackSetup(a);
        ref.PackSetup(b);
        EXPECT_EQ(a, b) << int(block);
    }

    CCoreoutputch out = SampleOutput(0);
    // An output has a routing value but does not take it from messages: block 1 is ignored here,
    // while an input accepts it.
    out.ApplyMessage(ChMsg(17, 1, 0, {3, 0, 0, 0}));
    EXPECT_EQ(out.Routing.Routing.value, 0);
    // Each filter has three registers, Type, Freq and Byp, so register 4 = 3 + 1 is the second
    // filter's frequency.
    out.ApplyMessage(ChMsg(17, 7, 4, {150, 0, 0, 0}));
    EXPECT_EQ(out.Xover.Filters[1].Freq.value, 150);
    out.ApplyMessage(ChMsg(17, 0, 3, {1, 0, 0, 0}));
    EXPECT_EQ(out.Level.Pol.value, 1);
    const CCoreoutputch oref = out;
    for (uint8_t block : {1, 4, 5, 9, 10, 11}) {
        CCoreoutputch c = oref;
        c.ApplyMessage(ChMsg(17, block, 0, {77, 77, 77, 77}));
        std::array<uint8_t, 104> a{}, b{};
        c.PackSetup(a);
        oref.PackSetup(b);
        EXPECT_EQ(a, b) << int(block);
    }
}

TEST(CoreChannels, ClampingRules)
{
    CCoreinputch in = SampleInput();
    // The sample channel is within its limits, so a true result below must come from the values
    // changed next.
    EXPECT_FALSE(in.ClampValues());
    in.Routing.Routing.value = 9;
    in.Delay.Hum.value = 70;
    in.Vum.Reading.value = 31;  // meters are not clamped
    EXPECT_TRUE(in.ClampValues());
    EXPECT_EQ(in.Routing.Routing.value, 7);
    EXPECT_EQ(in.Delay.Hum.value, 63);
    EXPECT_EQ(in.Vum.Reading.value, 31);

    CCoreoutputch out = SampleOutput(0);
    // The level is brought down to 180, yet the result is false, so false from an output does not
    // mean that nothing changed. The gain, tested next, does count.
    out.Level.Level.value = 250;
    EXPECT_FALSE(out.ClampValues());  // corrected, not counted
    EXPECT_EQ(out.Level.Level.value, 180);
    out.Level.Gain.value = 250;
    EXPECT_TRUE(out.ClampValues());
    EXPECT_EQ(out.Level.Gain.value, 180);
    out.Xover.Filters[0].Type.value = 40;
    EXPECT_TRUE(out.ClampValues());
}

TEST(CoreChannels, CopyValuesKeepsDescriptors)
{
    CCoreinputch src = DistinctInput();
    // A page that no channel uses marks the source's descriptor; the target must keep its own page
    // 0x0100, channel 1 and block 0.
    src.Level.Gain.VscpInfo.page = 0x7777;
    CCoreinputch in = SampleInput();
    in.CopyValues(src);
    EXPECT_EQ(in.Level.Gain.VscpInfo.page, 0x0100);
    std::array<uint8_t, 164> rec{};
    in.PackSetup(rec);
    EXPECT_EQ(rec, DistinctInputRecord());

    // The target is the second output, so its delay page must stay that of channel 18 although the
    // values come from the first.
    CCoreoutputch out = SampleOutput(1);
    out.CopyValues(DistinctOutput());
    EXPECT_EQ(out.Delay.Dly.VscpInfo.page, Page(18, 2));
    std::array<uint8_t, 104> orec{};
    out.PackSetup(orec);
    EXPECT_EQ(orec, DistinctOutputRecord());

    // One call on the channel has to reach the nested blocks as well, down to the meter inside the
    // compressor and the filters of the crossover.
    out.SetModified(0);
    EXPECT_EQ(out.GlobalInfo.modified, 0);
    EXPECT_EQ(out.Comp.Vum.Reading.GlobalInfo.modified, 0);
    EXPECT_EQ(out.Xover.Filters[1].Byp.GlobalInfo.modified, 0);
    EXPECT_EQ(out.Routing.Routing.GlobalInfo.modified, 0);

    in.SetModified(0);
    // The list takes fields from the channel itself, its blocks and the nested meter, since a
    // block left out of SetModified would keep its flag.
    for (const CGlobalInfo* g : {&in.GlobalInfo, &in.Level.Gain.GlobalInfo, &in.Routing.Routing.GlobalInfo,
                                 &in.Vum.VumParam2.GlobalInfo, &in.Comp.Vum.Reading.GlobalInfo,
                                 &in.StaticEq.BankParam2.GlobalInfo, &in.DynamicEq.BankParam1.GlobalInfo,
                                 &in.Delay.MaxDly.GlobalInfo})
        EXPECT_EQ(g->modified, 0);
}

TEST(CoreChannels, StreamSectionsAndTheInputGain)
{
    const CCoreinputch src = DistinctInput();
    const auto bytes = Written([&](wxOutputStream& o) { src.Save(o); });
    ASSERT_EQ(bytes.size(), 6429u);
    // header 35, then the level block (223) and the routing block, whose value is at 35+223+35+43
    EXPECT_EQ(Le32At(bytes, 35 + 35 + 43), 150u);
    // The routing value follows the whole level block: 35 + 223 skips the channel head and that
    // block, 35 the routing head, and 43 leads to the value, byte 336.
    EXPECT_EQ(Le32At(bytes, 35 + 223 + 35 + 43), 5u);

    CCoreinputch in = SampleInput();
    // Both differ from the stream to show what an input load holds back: the gain stays 10
    // although 150 was saved, and the level block keeps its kind. The other level values are
    // taken.
    in.Level.Gain.value = 10;
    in.Level.GlobalInfo.kind = 42;
    wxMemoryInputStream s(bytes.data(), bytes.size());
    in.Load(s);
    EXPECT_EQ(in.Level.Gain.value, 10);
    EXPECT_EQ(in.Level.GlobalInfo.kind, 42);
    EXPECT_EQ(in.Level.Level.value, 120);
    EXPECT_EQ(in.Level.Mute.value, 1);
    EXPECT_EQ(in.Level.Pol.value, 1);
    EXPECT_EQ(in.Delay.MaxDly.value, 96000);
    EXPECT_EQ(in.Routing.Routing.value, 5);

    const CCoreoutputch osrc = DistinctOutput();
    const auto obytes = Written([&](wxOutputStream& o) { osrc.Save(o); });
    ASSERT_EQ(obytes.size(), 4210u);
    EXPECT_EQ(Le32At(obytes, 35 + 35 + 43), 3u);  // the routing block comes first
    CCoreoutputch out = SampleOutput(0);
    // Unlike an input, an output takes its gain from the stream, so this 99 is replaced by the
    // saved 10.
    out.Level.Gain.value = 99;
    wxMemoryInputStream os(obytes.data(), obytes.size());
    out.Load(os);
    EXPECT_EQ(out.Level.Gain.value, 10);
    std::array<uint8_t, 104> rec{};
    out.PackSetup(rec);
    EXPECT_EQ(rec, DistinctOutputRecord());
}

TEST(CoreChannels, SourceExportLines)
{
    CCoreinputch in = SampleInput();
    const wxString text = ExportText([&](wxTextOutputStream& t) { in.ExportSource(t); });
    const wxString head = "\t\t\t\t{0 },//Routing\n"
                          "\t\t\t\t{150,150,0,0 },//Level:(Gain,Level,Mute,Pol)\n"
                          "\t\t\t\t //0,0,150,150 ,//DSP Level: mute,phinv,gain,level\n"
                          "\t\t\t\t{0,0,0 },//Vum\n"
                          "\t\t\t\t{";
    // The text starts with routing, level and meter. The line after the level repeats the values
    // as a comment in another order, mute and phase first.
    EXPECT_TRUE(text.StartsWith(head)) << text;
    // Two names are written as they stand between the compressor and the next block, where the
    // other sections have numbers in braces.
    EXPECT_NE(text.Find(" //DSP Comp:(atk,rel,limit,ratio,thresh,maxthresh)\n"
                        "\t\t\t\tNOISEDEFAULT,\n"
                        "\t\t\t\tHUMDEFAULT,\n"
                        "\t\t\t\t{"),
              wxNOT_FOUND);
    // The delay is the input's last section, so its closing brace has no comma; in an output it
    // comes second and has one.
    EXPECT_TRUE(text.EndsWith("\t\t\t\t{0,0,50,0,0,96000 } //Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n")) << text;

    CCoreoutputch out = SampleOutput(0);
    const wxString otext = ExportText([&](wxTextOutputStream& t) { out.ExportSource(t); });
    // The second filter's line ends without a comma because it closes the list, while the braces
    // around both filters are followed by one.
    const wxString ohead = "\t\t\t\t{0 },//Routing\n"
                           "\t\t\t\t{0,0,50,0,0,96000 },//Delay:(Dly,DUnit,Temp,TUnit,Hum,MaxDly)\n"
                           "\t\t\t\t{\n"
                           "\t\t\t\t\t{0,0,0 },//Xover0:(Type,Freq,Byp)\n"
                           "\t\t\t\t\t{0,0,0 } //Xover1:(Type,Freq,Byp)\n"
                           "\t\t\t\t},\n"
                           "\t\t\t\t{";
    EXPECT_TRUE(otext.StartsWith(ohead)) << otext;
    // The commented level line of an output has three values, without the mute that an input's
    // line begins with.
    EXPECT_NE(otext.Find(",\n\t\t\t\t{150,150,0,0 },//Level:(Gain,Level,Mute,Pol)\n"
                         "\t\t\t\t //0,150,150 ,//DSP Level: phinv,gain,level\n"
                         "\t\t\t\t{0,0,0 },//Vum\n"
                         "\t\t\t\t{"),
              wxNOT_FOUND);
    // The compressor closes an output, so the text must end with its field list, including the
    // blank before the line break.
    EXPECT_TRUE(otext.EndsWith(" //DSP Comp:Atk,Rel,Ratio,MaxThresh,Thresh,Limiter,ThreshUnit \n")) << otext;
}
