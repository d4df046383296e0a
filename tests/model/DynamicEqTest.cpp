/*
 * Checks the three-band dynamic equalizer bank in each form it takes: byte stream, register
 * messages, packed bit image, exported source text and XML. Factory builds a bank with known
 * registers, ranges and values, and a test changes a few members before converting it. Stream
 * results are compared with bytes assembled separately in a Golden, while the XML tests go through
 * ReadDeq or a temporary file. Row is the common table behind both the bank and the expected
 * bytes, and AllValues fixes the order in which the message tests compare values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include "model/BlockTestKit.h"
#include "model/CDynamicEq.h"
#include "model/PresetXml.h"
#include "support/StreamBytes.h"

using sonvia::test::ExportText;
using sonvia::test::Golden;
using sonvia::test::LoadFrom;
using sonvia::test::Written;

namespace {

constexpr int kPage = 0x0109;

CBaseData P(int reg, int kind, int max, int min, int value)
{
    return CBaseData(CVscpInfo(kPage, reg, 1), CGlobalInfo(1, 1, 1, kind, max, min), value);
}

// A band as the factory sets build it: registers 17b + n, meters of kind 13 and range 0..0.
struct BandRow {
    int reg, max, min, value;
};
// Members are numbered in stream order, which is not register order: Freq is member 1 but register
// 3, and Inv (8) comes before Side (7). Row(2, 1) gives register 3 + 34 = 37 and value 62.
BandRow Row(int b, int member)
{
    const BandRow rows[10] = {
        {0, 2, 0, 0},      {3, 220, 0, 60 + b}, {2, 59, 0, 19}, {1, 152, 0, 76}, {4, 99, 0, 10},
        {5, 99, 0, 20},    {6, 220, 0, 115},    {8, 1, 0, 1},   {7, 1, 0, 0},    {9, 1, 0, 1},
    };
    BandRow s = rows[member];
    s.reg += 17 * b;
    return s;
}

// first is the meter's offset within the band, 11 for input and 14 for gain. The three values take
// consecutive registers, so band 1's gain meter covers 31 to 33.
CVum Meter(int b, int first)
{
    const int r = 17 * b + first;
    return CVum(CGlobalInfo(1, 1, 1, 13, 0, 0), CGraphInfo(0, 0, 5, b), P(r, 13, 0, 0, 0), P(r + 1, 13, 0, 0, 0),
                P(r + 2, 13, 0, 0, 0));
}

CDynEq FactoryBand(int b)
{
    CBaseData p[10];
    for (int m = 0; m < 10; ++m) {
        const BandRow s = Row(b, m);
        p[m] = P(s.reg, 2, s.max, s.min, s.value);
    }
    // The arguments must follow the member order of Row. They all have the same type, so the
    // compiler does not notice a swapped pair.
    return CDynEq(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 5, b), p[0], p[1], p[2], p[3], p[4], p[5], p[6],
                  p[7], p[8], p[9], Meter(b, 11), Meter(b, 14));
}

CDynamicEq Factory()
{
    const CDynEq bands[3] = {FactoryBand(0), FactoryBand(1), FactoryBand(2)};
    // The 7 does not end up in BandCount, which reads 3 after this constructor. Registers 51 and
    // 52 follow directly after the last band, whose registers end at 50.
    return CDynamicEq(CGlobalInfo(1, 1, 1, 2, 0, 0), CGraphInfo(0, 0, 5, 0), 7, P(51, 2, 0, 0, 0),
                      P(52, 2, 0, 0, 0), bands);
}

// A meter is a 35-byte head and three 47-byte parameters, 176 bytes in all.
void GoldenMeter(Golden& g, int b, int first, const int (&values)[3])
{
    g.Head(1, 13, 0, 0, {0, 0, 5, b});
    for (int i = 0; i < 3; ++i)
        g.Param(kPage, 17 * b + first + i, 1, 13, 0, 0, values[i]);
}

// Only Freq and the input meter can be varied; the other values come from Row. A test that changes
// another member has to build its expected bytes itself.
void GoldenBand(Golden& g, int b, int freq, const int (&inputMeter)[3])
{
    g.Head(1, 2, 0, 0, {0, 0, 5, b});
    for (int m = 0; m < 10; ++m) {
        const BandRow s = Row(b, m);
        g.Param(kPage, s.reg, 1, 2, s.max, s.min, m == 1 ? freq : s.value);
    }
    GoldenMeter(g, b, 11, inputMeter);
    GoldenMeter(g, b, 14, {0, 0, 0});
}

template <typename T>
std::vector<uint8_t> Bytes(const T& block)
{
    return Written([&](wxOutputStream& o) { block.Save(o); });
}

// Only the register and value bytes vary; the other six are the same in each message.
sonvia::RegisterMessage Msg(uint8_t reg, uint8_t value)
{
    const uint8_t d[8] = {7, 1, 9, reg, value, 0x11, 0x22, 0x33};
    return sonvia::RegisterMessage::From(d);
}

// Every value of the bank, parameters and meters, in a fixed order.
std::vector<CBaseData*> AllValues(CDynamicEq& eq)
{
    std::vector<CBaseData*> all{&eq.BankParam1, &eq.BankParam2};
    for (CDynEq& b : eq.Bands) {
        for (CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Atk, &b.Rel, &b.Thr, &b.Inv, &b.Side, &b.Byp})
            all.push_back(p);
        for (CVum* v : {&b.InputVum, &b.GainVum})
            for (CBaseData* p : {&v->Reading, &v->VumParam1, &v->VumParam2})
                all.push_back(p);
    }
    return all;
}

} // namespace

TEST(DynamicEq, BandStreamIs857BytesAsLaidOut)
{
    CDynEq band = FactoryBand(1);
    band.Freq.value = 200;
    band.InputVum.Reading.value = 17;
    band.InputVum.VumParam1.value = 1;
    Golden g;
    GoldenBand(g, 1, 200, {17, 1, 0});
    // One head, ten parameters and two meters: 35 + 470 + 2 * 176 = 857.
    ASSERT_EQ(g.bytes.size(), 857u);
    EXPECT_EQ(Bytes(band), g.bytes);
}

TEST(DynamicEq, BankStreamIs2704BytesAsLaidOut)
{
    CDynamicEq eq = Factory();
    eq.BankParam2.value = 3;
    Golden g;
    g.Head(1, 2, 0, 0, {0, 0, 5, 0});
    // The band count is stored between the head and the bank parameters, so the total is 35 + 4 +
    // 94 + 3 * 857 = 2704.
    g.I32(3);
    g.Param(kPage, 51, 1, 2, 0, 0, 0);
    g.Param(kPage, 52, 1, 2, 0, 0, 3);
    for (int b = 0; b < 3; ++b)
        GoldenBand(g, b, 60 + b, {0, 0, 0});
    ASSERT_EQ(g.bytes.size(), 2704u);
    EXPECT_EQ(Bytes(eq), g.bytes);
}

TEST(DynamicEq, LoadTakesValuesHeadsAndCountButKeepsDescriptors)
{
    CDynamicEq stored = Factory();
    stored.BandCount = 0;  // stored only: three bands still follow
    // Heads of bands and meters are taken from the stream, unlike the descriptors of single
    // parameters. The changed index and modified flag must therefore arrive, while page 0x7777
    // must not.
    stored.Bands[2].GraphInfo.index = 42;
    stored.Bands[2].GainVum.GlobalInfo.modified = 0;
    stored.Bands[2].GainVum.Reading.value = 30;
    stored.Bands[2].Byp.value = 0;
    stored.Bands[0].Freq.VscpInfo.page = 0x7777;

    CDynamicEq live = Factory();
    // A limit that differs from the stored one shows that Load leaves the live range alone.
    live.Bands[0].Freq.GlobalInfo.max = 123;
    LoadFrom(live, Bytes(stored));
    EXPECT_EQ(live.BandCount, 0);
    EXPECT_EQ(live.Bands[2].GraphInfo.index, 42);
    EXPECT_EQ(live.Bands[2].GainVum.GlobalInfo.modified, 0);
    EXPECT_EQ(live.Bands[2].GainVum.Reading.value, 30);
    EXPECT_EQ(live.Bands[2].Byp.value, 0);
    EXPECT_EQ(live.Bands[0].Freq.VscpInfo.page, kPage);
    EXPECT_EQ(live.Bands[0].Freq.GlobalInfo.max, 123);
}

TEST(DynamicEq, SetCopyAndCopyValues)
{
    CDynamicEq eq = Factory();
    EXPECT_EQ(eq.BandCount, 3);
    EXPECT_EQ(eq.Bands[2].Freq.VscpInfo.reg, 37);
    EXPECT_EQ(CDynamicEq().BandCount, 0);

    eq.BandCount = 1;
    // The copy constructor carries everything over, the count of 1 and the descriptors included,
    // so both banks save to equal bytes.
    CDynamicEq copy(eq);
    EXPECT_EQ(copy.BandCount, 1);
    EXPECT_EQ(Bytes(copy), Bytes(eq));

    eq.BankParam1.value = 5;
    eq.Bands[2].Thr.value = 9;
    eq.Bands[1].GainVum.VumParam2.value = 2;
    // The target is default-built, with count, pages and graph indexes at 0. After CopyValues
    // these are still 0, which shows that only the values moved.
    CDynamicEq to;
    to.CopyValues(eq);
    EXPECT_EQ(to.BandCount, 0);
    EXPECT_EQ(to.BankParam1.value, 5);
    EXPECT_EQ(to.Bands[2].Thr.value, 9);
    EXPECT_EQ(to.Bands[1].GainVum.VumParam2.value, 2);
    EXPECT_EQ(to.Bands[2].Thr.VscpInfo.page, 0);
    EXPECT_EQ(to.Bands[2].GraphInfo.index, 0);
}

TEST(DynamicEq, SetModifiedReachesEveryParameterAndMeter)
{
    CDynamicEq eq = Factory();
    // The factory sets each flag to 1, so one that the call does not reach stays at 1 and fails
    // below.
    eq.SetModified(0);
    EXPECT_EQ(eq.GlobalInfo.modified, 0);
    for (const CDynEq& b : eq.Bands) {
        EXPECT_EQ(b.GlobalInfo.modified, 0);
        EXPECT_EQ(b.InputVum.GlobalInfo.modified, 0);
        EXPECT_EQ(b.GainVum.GlobalInfo.modified, 0);
    }
    for (const CBaseData* p : AllValues(eq))
        EXPECT_EQ(p->GlobalInfo.modified, 0);
}

TEST(DynamicEq, MessagesReachOneMemberEach)
{
    using Pick = std::function<CBaseData&(CDynamicEq&)>;
    struct Case {
        uint8_t reg;
        Pick member;
    };
    const std::vector<Case> cases = {
        {0, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Type; }},
        {1, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Gain; }},
        {2, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Band; }},
        {3, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Freq; }},
        {4, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Atk; }},
        {5, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Rel; }},
        {6, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Thr; }},
        {7, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Side; }},
        {8, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Inv; }},
        {9, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].Byp; }},
        {11, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].InputVum.Reading; }},
        {13, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].InputVum.VumParam2; }},
        {14, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].GainVum.Reading; }},
        {16, [](CDynamicEq& e) -> CBaseData& { return e.Bands[0].GainVum.VumParam2; }},
        {20, [](CDynamicEq& e) -> CBaseData& { return e.Bands[1].Freq; }},
        {26, [](CDynamicEq& e) -> CBaseData& { return e.Bands[1].Byp; }},
        {45, [](CDynamicEq& e) -> CBaseData& { return e.Bands[2].InputVum.Reading; }},
        {50, [](CDynamicEq& e) -> CBaseData& { return e.Bands[2].GainVum.VumParam2; }},
        {51, [](CDynamicEq& e) -> CBaseData& { return e.BankParam1; }},
        {52, [](CDynamicEq& e) -> CBaseData& { return e.BankParam2; }},
    };
    for (const Case& c : cases) {
        CDynamicEq eq = Factory();
        const CDynamicEq before(eq);
        eq.ApplyMessage(Msg(c.reg, 0xC8));  // 200, unsigned and not clamped
        // AllValues needs a bank it can modify, so the const original is copied once more.
        CDynamicEq untouched(before);
        // The member is picked by address, and the loop then expects a change at that address
        // alone. A message that also touched a neighbour would fail here.
        const CBaseData* target = &c.member(eq);
        const auto now = AllValues(eq), was = AllValues(untouched);
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i]->value, now[i] == target ? 200 : was[i]->value) << "register " << int(c.reg);
        // The flag is already 1 in the factory bank, so this checks that a message does not clear
        // it.
        EXPECT_EQ(target->GlobalInfo.modified, 1);
    }

    CDynamicEq eq = Factory();
    const auto before = Bytes(eq);
    // 10, 27 and 44 are the unused offset 10 of the three bands; the others lie past the bank's
    // last register, 52.
    for (uint8_t reg : {10, 27, 44, 53, 54, 128, 255}) {
        eq.ApplyMessage(Msg(reg, 9));
        EXPECT_EQ(Bytes(eq), before) << int(reg);
    }
}

// The whole register byte against the bank's map: band b = r div 17 takes offset r mod 17
// (0 Type, 1 Gain, 2 Band, 3 Freq, 4 Atk, 5 Rel, 6 Thr, 7 Side, 8 Inv, 9 Byp, 10 nothing,
// 11-13 input meter, 14-16 gain meter) up to 50; 51 and 52 the bank parameters.
TEST(DynamicEq, EveryRegisterReachesOnlyItsMapEntry)
{
    // Position in AllValues of each band offset: Type, Freq, Band, Gain, ... then the meters.
    const int slotOfOffset[17] = {0, 3, 2, 1, 4, 5, 6, 8, 7, 9, -1, 10, 11, 12, 13, 14, 15};
    // Turns a register into an index of AllValues, or -1 when nothing may change. Register 37 is
    // band 2, offset 3, so its slot is 2 + 16 * 2 + 1 = 35, the Freq of that band.
    auto slotOf = [&](int r) {
        if (r <= 50)
            return slotOfOffset[r % 17] < 0 ? -1 : 2 + 16 * (r / 17) + slotOfOffset[r % 17];
        return r <= 52 ? r - 51 : -1;
    };
    for (int r = 0; r < 256; ++r) {
        CDynamicEq eq = Factory();
        CDynamicEq was = Factory();
        // 0xEE is 238, a value that occurs nowhere in the factory bank, so any write is visible.
        eq.ApplyMessage(Msg(static_cast<uint8_t>(r), 0xEE));
        const auto now = AllValues(eq), before = AllValues(was);
        for (size_t i = 0; i < now.size(); ++i)
            EXPECT_EQ(now[i]->value, static_cast<int>(i) == slotOf(r) ? 0xEE : before[i]->value)
                << "register " << r << ", value " << i;
    }
}

TEST(DynamicEq, BandMessagesUseTheRegisterOfAnyBand)
{
    CDynEq band = FactoryBand(0);
    band.ApplyMessage(Msg(37, 99));  // band 2's Freq register reaches Freq of any band
    EXPECT_EQ(band.Freq.value, 99);
    // 48 mod 17 is 14, the first register of the gain meter.
    band.ApplyMessage(Msg(48, 3));
    EXPECT_EQ(band.GainVum.Reading.value, 3);
    const auto before = Bytes(band);
    // A band has to reject registers above 50 before it takes the remainder: 51 mod 17 is 0 and
    // would otherwise change Type.
    for (uint8_t reg : {10, 27, 44, 51, 52, 200})
        band.ApplyMessage(Msg(reg, 7));
    EXPECT_EQ(Bytes(band), before);
}

TEST(DynamicEq, ClampLeavesMetersAlone)
{
    CDynamicEq eq = Factory();
    eq.Bands[1].InputVum.Reading.value = 31;  // meter range 0..0
    // Clamping this meter to its 0..0 range would turn 31 into 0 and return true. The remaining
    // factory values are within their limits, so nothing changes.
    EXPECT_FALSE(eq.ClampValues());
    EXPECT_EQ(eq.Bands[1].InputVum.Reading.value, 31);

    eq.Bands[2].Atk.value = 130;
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.Bands[2].Atk.value, 99);
    // Atk was corrected by the call before, so the next true can come only from this parameter,
    // whose range is 0..0.
    eq.BankParam2.value = 3;
    EXPECT_TRUE(eq.ClampValues());
    EXPECT_EQ(eq.BankParam2.value, 0);
    eq.Bands[0].Byp.value = -1;
    EXPECT_TRUE(eq.Bands[0].ClampValues());
    EXPECT_EQ(eq.Bands[0].Byp.value, 0);
}

TEST(DynamicEq, BandRecordMasksValuesAndKeepsUnownedBits)
{
    CDynEq band = FactoryBand(0);
    band.Freq.value = 60;
    band.Gain.value = 76;
    band.Band.value = 19;
    band.Type.value = 2;
    band.Thr.value = 115;
    band.Atk.value = 130;  // 7 bits: 2
    band.Rel.value = 20;
    band.Inv.value = 1;
    band.Side.value = 1;
    band.Byp.value = 1;
    band.InputVum.Reading.value = 17;
    band.InputVum.VumParam1.value = 1;
    band.GainVum.Reading.value = 31;
    band.GainVum.VumParam1.value = 3;
    band.GainVum.VumParam2.value = 2;

    // Starting from all ones makes unowned bits visible: a packer that wrote whole words would
    // clear them.
    std::vector<uint8_t> record(16, 0xFF);
    band.PackImage(CDynEq::Image(record));
    // Each row is one little-endian 32-bit word. In the second, Rel 20 starts at bit 15 and gives
    // 0x0A in the third byte; Inv adds bit 22 for 0x4A. Inv, Side and Byp take two bits each.
    const std::vector<uint8_t> expected = {
        0x3C, 0x4C, 0x93, 0xFE,  // Freq, Gain, Band 19 | Type 2 << 6 over bits 16-24; 25-31 kept
        0x73, 0x02, 0x4A, 0xF5,  // Thr, Atk 2, Rel 20 over bits 15-21, Inv, Side, Byp; 28-31 kept
        0x31, 0xFE, 0xFF, 0xFF,  // input meter 17, 1, 0; bits 9-31 kept
        0x7F, 0xFF, 0xFF, 0xFF,  // gain meter 31, 3, 2
    };
    EXPECT_EQ(record, expected);

    CDynEq back;
    back.UnpackImage(CDynEq::ConstImage(record));
    // Atk comes back as 2 and not 130, because the record kept only its low seven bits.
    EXPECT_EQ(back.Atk.value, 2);
    EXPECT_EQ(back.Type.value, 2);
    EXPECT_EQ(back.Band.value, 19);
    EXPECT_EQ(back.Rel.value, 20);
    EXPECT_EQ(back.Byp.value, 1);
    EXPECT_EQ(back.InputVum.Reading.value, 17);
    EXPECT_EQ(back.GainVum.VumParam2.value, 2);
}

TEST(DynamicEq, BankRegionIsTheWordThenThreeBandRecords)
{
    CDynamicEq eq = Factory();
    eq.BankParam1.value = 0x1F;  // 4 bits: 15
    eq.BankParam2.value = 6;     // 2 bits: 2
    std::vector<uint8_t> region(CDynamicEq::kRegionSize, 0xFF);
    // A 4-byte word and three 16-byte records, so band b starts at byte 4 + 16 * b.
    ASSERT_EQ(region.size(), 52u);
    eq.PackImage(CDynamicEq::Image(region));
    // 0x1F is cut to 15 and 6 to 2, so the low six bits are 0x2F. The two kept bits above them
    // make it 0xEF.
    EXPECT_EQ(region[0], 0xEF);  // 15 | 2 << 4, bits 6-7 kept
    EXPECT_EQ(region[1], 0xFF);
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(region[4 + 16 * b], 60 + b) << b;  // Freq in the band's first byte
        EXPECT_EQ(region[5 + 16 * b], 76) << b;
    }

    CDynamicEq back = Factory();
    // Byte 36 is the first byte of band 2's record. Changing it proves that unpacking reads the
    // region, since the factory value there is 62.
    region[4 + 32] = 33;
    back.UnpackImage(CDynamicEq::ConstImage(region));
    EXPECT_EQ(back.BankParam1.value, 15);
    EXPECT_EQ(back.BankParam2.value, 2);
    EXPECT_EQ(back.Bands[2].Freq.value, 33);
    EXPECT_EQ(back.Bands[1].Freq.value, 61);
}

TEST(DynamicEq, ExportTexts)
{
    CDynEq band = FactoryBand(0);
    band.Type.value = 2;
    band.Atk.value = 130;
    band.Side.value = 1;
    band.InputVum.Reading.value = 17;  // the reading is always exported as 0
    band.InputVum.VumParam1.value = 1;
    band.GainVum.VumParam1.value = 3;
    band.GainVum.VumParam2.value = 2;
    // Form 0 nests the meters in braces and writes Atk as 130, without the 7-bit cut of the packed
    // record. Form 1 lists the ten parameters in stream order, each with a comma after it, and
    // leaves out the meters.
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { band.ExportSource(t, 0); }),
              "{60,76,19,2,115,130,20,1,1,1,0,{0,1,0 },{0,3,2 }}");
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { band.ExportSource(t, 1); }), "2,60,19,76,130,20,115,1,1,1,");

    CDynamicEq eq = Factory();
    eq.BankParam1.value = 4;
    eq.BankParam2.value = 1;
    const wxString expected = "{4,1,\n"
                              "\t\t\t\t\t{//DynEQ:(Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp)\n"
                              "\t\t\t\t\t{60,76,19,0,115,10,20,1,0,1,0,{0,0,0 },{0,0,0 }},\n"
                              "\t\t\t\t\t{61,76,19,0,115,10,20,1,0,1,0,{0,0,0 },{0,0,0 }},\n"
                              "\t\t\t\t\t{62,76,19,0,115,10,20,1,0,1,0,{0,0,0 },{0,0,0 }},\n"
                              "\t\t\t\t\t}\n"
                              "\t\t\t\t\t//DSP: Freq,Gain,Band,Type,Thr,Atk,Rel,Inv,Side,Byp\n"
                              "\t\t\t\t\t //0,60,19,76,10,20,115,1,0,1,\n"
                              "\t\t\t\t\t //0,61,19,76,10,20,115,1,0,1,\n"
                              "\t\t\t\t\t //0,62,19,76,10,20,115,1,0,1,\n"
                              "\t\t\t\t}";
    EXPECT_EQ(ExportText([&](wxTextOutputStream& t) { eq.ExportSource(t); }), expected);

    // LF line ends even on a stream set up for CR LF.
    wxStringOutputStream s;
    {
        wxTextOutputStream t(s, wxEOL_DOS);
        eq.ExportSource(t);
        // This line end is written after the export and must come out as CR LF, so the export may
        // not leave the stream in LF mode.
        t << "\n";
        t.Flush();
    }
    EXPECT_EQ(s.GetString(), expected + "\r\n");
}

TEST(DynamicEq, BankCreatedByNameHasNoBandsInUse)
{
    // CreateObject hands over a new object that the caller must delete, hence the unique_ptr. It
    // runs the default constructor, which leaves the count at 0 where the factory bank has 3.
    std::unique_ptr<wxObject> eq(wxClassInfo::FindClass("CDynamicEq")->CreateObject());
    EXPECT_EQ(static_cast<CDynamicEq*>(eq.get())->BandCount, 0);
}

namespace {

// v follows the order of names, which is also the member order of Row. Indentation and line ends
// count, because the result is compared as text.
std::string CellText(int number, const int (&v)[10])
{
    const char* names[10] = {"type", "freq", "band", "gain", "atk", "rel", "thresh", "inv", "side", "bypass"};
    std::string s = "  <cell number=\"" + std::to_string(number) + "\">\n";
    for (int i = 0; i < 10; ++i)
        s += std::string("    <") + names[i] + ">" + std::to_string(v[i]) + "</" + names[i] + ">\n";
    return s + "  </cell>\n";
}

// Reads `body` (the root's content) into a copy of the factory bank.
struct DeqRead {
    bool ok;
    CDynamicEq bank;
};
DeqRead ReadDeq(const std::string& body)
{
    wxXmlDocument doc;
    const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<processor>" + body + "</processor>";
    EXPECT_TRUE(sonvia::PresetXml::ParseText(wxString::FromUTF8(text), doc)) << text;
    // Starting from the factory bank lets the caller tell a member that was read from one the
    // document left out, which keeps its factory value.
    DeqRead r{false, Factory()};
    r.ok = CDynamicEq::FromXml(doc, r.bank);
    return r;
}

} // namespace

TEST(DynamicEqXml, DocumentHoldsThreeCellsOfTenMembers)
{
    CDynamicEq eq = Factory();
    eq.BandCount = 0;  // all three bands are written whatever the count
    eq.BankParam1.value = 5;
    eq.Bands[1].Type.value = 1;
    eq.Bands[2].Gain.value = -4;
    eq.Bands[0].InputVum.Reading.value = 12;
    const std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                 "<processor>\n"
                                 "  <proctype>deq</proctype>\n"
                                 "  <release system=\"CORE\">001</release>\n" +
                                 CellText(0, {0, 60, 19, 76, 10, 20, 115, 1, 0, 1}) +
                                 CellText(1, {1, 61, 19, 76, 10, 20, 115, 1, 0, 1}) +
                                 CellText(2, {0, 62, 19, -4, 10, 20, 115, 1, 0, 1}) + "</processor>\n";
    // The bank parameter 5 and the meter reading 12 are set above but have no place in the
    // expected text: a cell carries only the ten band parameters.
    EXPECT_EQ(sonvia::PresetXml::BlockToText(eq), wxString::FromUTF8(expected));
}

TEST(DynamicEqXml, AcceptedDocuments)
{
    {
        // Cells alone, in any order; numbers and values truncated toward zero; unknown
        // children and root elements skipped.
        DeqRead r = ReadDeq("<cell number=\"2.9\"><freq>80.7</freq><meter>9</meter></cell>"
                            "<other>1</other>"
                            "<cell number=\"0\"><inv> 0 </inv><thresh>1e2</thresh></cell>");
        ASSERT_TRUE(r.ok);
        EXPECT_EQ(r.bank.Bands[2].Freq.value, 80);
        EXPECT_EQ(r.bank.Bands[0].Inv.value, 0);
        EXPECT_EQ(r.bank.Bands[0].Thr.value, 100);
        EXPECT_EQ(r.bank.Bands[0].Freq.value, 60);
        EXPECT_EQ(r.bank.Bands[1].Freq.value, 61);
    }
    {
        DeqRead r = ReadDeq("<proctype>deq</proctype><release system=\"X\">001</release>"
                            "<cell number=\"1\"><type>2</type><band>7</band><gain>300</gain><atk>1</atk>"
                            "<rel>2</rel><side>1</side><bypass>0</bypass></cell>"
                            "<cell number=\"1\"><type>1</type></cell>");
        ASSERT_TRUE(r.ok);
        const CDynEq& b = r.bank.Bands[1];
        // A repeated cell overwrites only the members it names: Type comes from the second cell,
        // the rest from the first.
        EXPECT_EQ(b.Type.value, 1);  // the later cell wins
        EXPECT_EQ(b.Band.value, 7);
        EXPECT_EQ(b.Gain.value, 300);  // stored raw, not clamped
        EXPECT_EQ(b.Atk.value, 1);
        EXPECT_EQ(b.Rel.value, 2);
        EXPECT_EQ(b.Side.value, 1);
        EXPECT_EQ(b.Byp.value, 0);
        EXPECT_EQ(b.Gain.GlobalInfo.modified, 1);
        EXPECT_EQ(r.bank.BandCount, 3);
    }
    // A root without any content is accepted too, since no element is mandatory.
    EXPECT_TRUE(ReadDeq("").ok);
}

TEST(DynamicEqXml, RefusedDocumentsLeaveTheBankAsItWas)
{
    // Several bodies put a valid cell before the part that is refused. Its value must not reach
    // the bank either, so the whole document has to be checked before anything is stored.
    const char* bodies[] = {
        "<cell number=\"3\"><freq>1</freq></cell>",
        "<cell number=\"-1\"><freq>1</freq></cell>",
        "<cell number=\"0\"><freq>1</freq></cell><proctype>geq</proctype>",
        "<proctype> deq </proctype>",
        "<cell number=\"0\"><freq>1</freq></cell><release>002</release>",
        "<cell number=\"0\"><freq>1</freq></cell><cell number=\"1\"><gain>abc</gain></cell>",
        "<cell number=\"0\"><freq></freq></cell>",
        "<cell number=\"x\"><freq>1</freq></cell>",
        "<cell><freq>1</freq></cell>",
    };
    const auto factory = Bytes(Factory());
    for (const char* body : bodies) {
        DeqRead r = ReadDeq(body);
        EXPECT_FALSE(r.ok) << body;
        EXPECT_EQ(Bytes(r.bank), factory) << body;
    }

    wxXmlDocument doc;
    // The element inside is valid; the root name alone causes the refusal.
    ASSERT_TRUE(sonvia::PresetXml::ParseText("<processors><cell number=\"0\"><freq>1</freq></cell></processors>", doc));
    CDynamicEq eq = Factory();
    EXPECT_FALSE(CDynamicEq::FromXml(doc, eq));
    EXPECT_EQ(Bytes(eq), factory);
}

TEST(DynamicEqXml, FileRoundTripCarriesOnlyTheBandValues)
{
    // The process id keeps test processes that run at the same time from sharing a file.
    const wxString path = wxFileName(wxFileName::GetTempDir(),
                                     wxString::Format("sonvia-deq-%lu.deq", wxGetProcessId()))
                              .GetFullPath();
    CDynamicEq saved = Factory();
    saved.Bands[0].Freq.value = 33;
    saved.Bands[2].Side.value = 1;
    saved.Bands[1].GainVum.Reading.value = 20;
    saved.BankParam1.value = 9;
    ASSERT_TRUE(saved.SaveXmlFile(path));

    CDynamicEq loaded = Factory();
    ASSERT_TRUE(CDynamicEq::LoadXmlFile(path, loaded));
    EXPECT_EQ(loaded.Bands[0].Freq.value, 33);
    EXPECT_EQ(loaded.Bands[2].Side.value, 1);
    // Neither the meter nor the bank parameter is in the file, so both keep the factory value 0
    // instead of the saved 20 and 9.
    EXPECT_EQ(loaded.Bands[1].GainVum.Reading.value, 0);
    EXPECT_EQ(loaded.BankParam1.value, 0);
    wxRemoveFile(path);

    // The two calls below fail on purpose, one on the file just removed and one on a directory
    // that does not exist. Log output is suppressed until the end of the test.
    wxLogNull quiet;
    EXPECT_FALSE(CDynamicEq::LoadXmlFile(path, loaded));
    EXPECT_FALSE(saved.SaveXmlFile(path + ".missing-dir/x.deq"));
}
