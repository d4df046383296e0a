/*
 * Checks the input and output channels of the four-channel factory set: their addresses, how
 * messages are sorted to parameters, and how values are copied, flagged and clamped. A parameter's
 * page holds the channel in its high byte and the block in its low byte, with inputs on channels 1
 * to 4 and outputs on 17 to 20. Tests that change a channel work on a copy, because Set4 hands out
 * a constant reference. Params and Values flatten a channel into lists, so that a check can cover
 * the whole channel and show that nothing else moved.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "AmpFixtures.h"

using sonvia::RuvoFactorySet;
using sonvia::RuvoSet;
using sonvia::test::AmpMsg;
using sonvia::test::Params;
using sonvia::test::Values;

namespace {

// Take a copy of a channel before changing it; the reference leads to the set itself.
const CRuvoDeviceData& Set4()
{
    return RuvoFactorySet(RuvoSet::Set4);
}

// Sets every parameter to a value of its own, within a byte.
template <typename Ch>
void Mark(Ch& c, int seed)
{
    // Values run from 1 to 200 and then start again, so none is 0: seed 3 gives 4, 5, 6 and so on,
    // and a counter of 200 gives 1. The const_cast is valid because the channel passed in is not
    // const.
    int i = seed;
    for (const CBaseData* p : Params(c))
        const_cast<CBaseData*>(p)->value = (i++ % 200) + 1;
}

} // namespace

TEST(AmpChannels, FactoryChannelsCarryTheirChannelInEveryAddress)
{
    const CRuvoDeviceData& set = Set4();
    for (int n = 0; n < 4; ++n) {
        for (const CBaseData* p : Params(set.Inputs[n]))
            if (p->VscpInfo.page != 0) {  // band slots 6 and 7 are default-constructed
                EXPECT_EQ(p->VscpInfo.page >> 8, n + 1);
            }
        for (const CBaseData* p : Params(set.Outputs[n]))
            if (p->VscpInfo.page != 0) {  // crossover bank parameters, band slots 6 and 7
                EXPECT_EQ(p->VscpInfo.page >> 8, 17 + n);
            }
        // The graph channel counts from 0, with 128 added for outputs, unlike the page, which
        // counts inputs from 1 and outputs from 17.
        EXPECT_EQ(set.Inputs[n].GraphInfo.channel, n);
        EXPECT_EQ(set.Outputs[n].GraphInfo.channel, 128 + n);
        EXPECT_EQ(set.Inputs[n].Name.VscpInfo.page, (n + 1) * 256 + 1);
        EXPECT_EQ(set.Outputs[n].Name.VscpInfo.page, (17 + n) * 256 + 1);
        EXPECT_EQ(set.Inputs[n].StaticEq.BandCount, 5);
    }
    EXPECT_EQ(set.Inputs[1].Name.GetName(), "INPUT 2     ");
    EXPECT_EQ(set.Outputs[3].Name.GetName(), "OUTPUT 4    ");

    // The third output is channel 17 + 2 = 19, or 0x13, so its delay in block 2 has page 0x1302
    // and its static EQ in block 8 has page 0x1308. The crossover's bank parameters have no
    // address at all, which is why the loop above skips page 0.
    const CRuvooutputch& out3 = set.Outputs[2];
    EXPECT_EQ(out3.Delay.TUnit.VscpInfo.page, 0x1302);
    EXPECT_EQ(out3.Delay.TUnit.VscpInfo.reg, 6);
    EXPECT_EQ(out3.StaticEq.BankParam1.VscpInfo.page, 0x1308);
    EXPECT_EQ(out3.StaticEq.BankParam1.VscpInfo.reg, 42);
    EXPECT_EQ(out3.StaticEq.BankParam2.VscpInfo.reg, 43);
    EXPECT_EQ(out3.Xover.BankParam1.VscpInfo.page, 0);
    EXPECT_EQ(out3.Xover.BankParam2.VscpInfo.reg, 0);
    EXPECT_EQ(out3.DynamicEq.Bands[2].GainVum.VumParam2.VscpInfo.reg, 34 + 16);
    EXPECT_EQ(out3.Comp.Vum.Reading.VscpInfo.reg, 7);
}

TEST(AmpChannels, InputsDifferInRoutingAndFrequencyRange)
{
    const CRuvoDeviceData& set = Set4();
    // The routing values skip 2, and the upper frequency limit alternates between odd and even
    // inputs. Values copied from one input to another may therefore exceed the target's limit.
    const int routing[4] = {0, 1, 3, 4};
    const int freqMax[4] = {210, 220, 210, 220};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(set.Inputs[n].Routing.Routing.value, routing[n]);
        for (int b = 0; b < 5; ++b)
            EXPECT_EQ(set.Inputs[n].StaticEq.Bands[b].Freq.GlobalInfo.max, freqMax[n]) << n << b;
    }
}

TEST(AmpChannels, InputMessagesReachTheBlockAndRegisterAddressed)
{
    struct Row {
        uint8_t block, reg, value;
        std::function<int32_t(const CRuvoinputch&)> read;  // null: nothing changes
    };
    // Each row is block, register and value, with the parameter that must take it. In block 8 the
    // registers 30, 35 and 41, between the bands and the bank parameters at 42 and 43, change
    // nothing, and neither does 44 just after them. Blocks without a reader must be ignored as
    // well.
    const Row rows[] = {
        {0, 1, 99, [](const CRuvoinputch& c) { return c.Level.Level.value; }},
        {1, 0, 3, [](const CRuvoinputch& c) { return c.Routing.Routing.value; }},
        {1, 1, 3, nullptr},
        {2, 5, 70, [](const CRuvoinputch& c) { return c.Delay.Temp.value; }},
        {3, 1, 9, [](const CRuvoinputch& c) { return c.Vum.VumParam1.value; }},
        {6, 3, 0, [](const CRuvoinputch& c) { return c.Comp.Limiter.value; }},
        {6, 8, 2, [](const CRuvoinputch& c) { return c.Comp.Vum.VumParam1.value; }},
        {8, 9, 150, [](const CRuvoinputch& c) { return c.StaticEq.Bands[1].Freq.value; }},
        {8, 25, 100, [](const CRuvoinputch& c) { return c.StaticEq.Bands[4].Gain.value; }},
        {8, 42, 7, [](const CRuvoinputch& c) { return c.StaticEq.BankParam1.value; }},
        {8, 43, 2, [](const CRuvoinputch& c) { return c.StaticEq.BankParam2.value; }},
        {8, 30, 5, nullptr}, {8, 35, 5, nullptr}, {8, 41, 5, nullptr}, {8, 44, 5, nullptr},
        {4, 0, 5, nullptr},  {5, 0, 5, nullptr},  {7, 0, 5, nullptr},  {9, 0, 5, nullptr},
        {10, 0, 5, nullptr}, {255, 0, 5, nullptr},
    };
    for (const Row& r : rows) {
        // A fresh copy for each row, so that one message cannot hide the effect of another.
        CRuvoinputch in = Set4().Inputs[0];
        const std::vector<int32_t> before = Values(in);
        in.ApplyMessage(AmpMsg(1, r.block, r.reg, r.value));
        if (r.read)
            EXPECT_EQ(r.read(in), r.value) << int(r.block) << "/" << int(r.reg);
        else
            EXPECT_EQ(Values(in), before) << int(r.block) << "/" << int(r.reg);
    }
    CRuvoinputch in = Set4().Inputs[0];
    // The delay takes all four data bytes, highest first: 00 01 02 03 becomes 0x010203, or 66051.
    in.ApplyMessage(AmpMsg(1, 2, 0, 0x00, 0x01, 0x02, 0x03));
    EXPECT_EQ(in.Delay.Dly.value, 0x010203);
    EXPECT_EQ(in.Routing.Routing.GlobalInfo.max, 7);  // stored unclamped, limits untouched
}

TEST(AmpChannels, OutputMessagesReachTheBlockAndRegisterAddressed)
{
    struct Row {
        uint8_t block, reg, value;
        std::function<int32_t(const CRuvooutputch&)> read;
    };
    const Row rows[] = {
        {0, 0, 200, [](const CRuvooutputch& c) { return c.Level.Gain.value; }},
        {2, 4, 5, [](const CRuvooutputch& c) { return c.Delay.DUnit.value; }},
        {3, 0, 17, [](const CRuvooutputch& c) { return c.Vum.Reading.value; }},
        {6, 4, 90, [](const CRuvooutputch& c) { return c.Comp.MaxThresh.value; }},
        {6, 7, 12, [](const CRuvooutputch& c) { return c.Comp.Vum.Reading.value; }},
        {7, 4, 66, [](const CRuvooutputch& c) { return c.Xover.Filters[1].Freq.value; }},
        {8, 0, 4, [](const CRuvooutputch& c) { return c.StaticEq.Bands[0].Type.value; }},
        {9, 20, 130, [](const CRuvooutputch& c) { return c.DynamicEq.Bands[1].Freq.value; }},
        {9, 51, 3, [](const CRuvooutputch& c) { return c.DynamicEq.BankParam1.value; }},
        {1, 0, 5, nullptr}, {4, 0, 5, nullptr}, {5, 0, 5, nullptr}, {10, 0, 5, nullptr}, {200, 0, 5, nullptr},
    };
    for (const Row& r : rows) {
        CRuvooutputch out = Set4().Outputs[0];
        const std::vector<int32_t> before = Values(out);
        // The name's page is in block 1, the block of one of the ignored rows, so the name is
        // compared on its own after each message.
        const wxString name = out.Name.GetName();
        out.ApplyMessage(AmpMsg(17, r.block, r.reg, r.value));
        if (r.read)
            EXPECT_EQ(r.read(out), r.value) << int(r.block) << "/" << int(r.reg);
        else
            EXPECT_EQ(Values(out), before) << int(r.block) << "/" << int(r.reg);
        EXPECT_EQ(out.Name.GetName(), name);
    }
    // Block 3 is the output meter, not the compressor's.
    CRuvooutputch out = Set4().Outputs[0];
    out.ApplyMessage(AmpMsg(17, 3, 0, 17));
    EXPECT_EQ(out.Comp.Vum.Reading.value, 0);
}

TEST(AmpChannels, CopyValuesKeepsNameRoutingAddressesAndLimits)
{
    CRuvoinputch in1 = Set4().Inputs[0];
    CRuvoinputch in2 = Set4().Inputs[1];
    // Gives the source values that differ from the target's, so that a parameter left out of the
    // copy shows up.
    Mark(in2, 3);
    // 215 is allowed on input 2, whose limit is 220, but not on input 1, whose limit is 210. The
    // copy brings it over unchanged, and only the later ClampValues cuts it to 210.
    in2.StaticEq.Bands[0].Freq.value = 215;
    in1.CopyValues(in2);

    EXPECT_EQ(in1.Name.GetName(), "INPUT 1     ");
    EXPECT_EQ(in1.Routing.Routing.value, 0);
    // Both lists come from the same channel type in the same order, so index i names the same
    // parameter in each.
    const auto to = Params(in1);
    const auto from = Params(in2);
    for (size_t i = 0; i < to.size(); ++i) {
        // Addressed parameters must still be on channel 1; those without a page keep page 0.
        EXPECT_EQ(to[i]->VscpInfo.page >> 8, to[i]->VscpInfo.page ? 1 : 0) << i;
        if (to[i] != &in1.Routing.Routing) {
            EXPECT_EQ(to[i]->value, from[i]->value) << i;  // meters and band slots 6-7 too
        }
    }
    EXPECT_EQ(in1.StaticEq.Bands[0].Freq.GlobalInfo.max, 210);
    EXPECT_EQ(in1.StaticEq.Bands[0].Freq.value, 215);
    EXPECT_TRUE(in1.ClampValues());
    EXPECT_EQ(in1.StaticEq.Bands[0].Freq.value, 210);

    CRuvooutputch out1 = Set4().Outputs[0];
    CRuvooutputch out2 = Set4().Outputs[1];
    Mark(out1, 11);
    out2.CopyValues(out1);
    // Outputs have no routing to hold back, so the whole value list must match.
    EXPECT_EQ(Values(out2), Values(out1));
    EXPECT_EQ(out2.Name.GetName(), "OUTPUT 2    ");
    // Still the address of output 2: channel 18, or 0x12, and block 8.
    EXPECT_EQ(out2.StaticEq.BankParam1.VscpInfo.page, 0x1208);
    EXPECT_EQ(out2.Comp.MaxThresh.GlobalInfo.max, 140);
    EXPECT_EQ(out2.GraphInfo.channel, 129);
}

TEST(AmpChannels, CopyTakesEverythingTheChannelNumberIncluded)
{
    CRuvoinputch in = Set4().Inputs[0];
    // Unlike CopyValues, Copy replaces the name, the routing and the addresses too; page 0x0200 is
    // channel 2, block 0.
    in.Copy(Set4().Inputs[1]);
    EXPECT_EQ(in.Name.GetName(), "INPUT 2     ");
    EXPECT_EQ(in.Level.Gain.VscpInfo.page, 0x0200);
    EXPECT_EQ(in.Routing.Routing.value, 1);

    // The table constructor works on its own copy of the crossover.
    CXover x = Set4().Outputs[0].Xover;
    x.Filters[0].Freq.value = 77;
    const CRuvooutputch& src = Set4().Outputs[0];
    // Only the crossover comes from x, the other parts from src, so the 77 shows that the argument
    // was taken.
    CRuvooutputch built(src.GlobalInfo, src.GraphInfo, src.Name, src.Delay, x, src.StaticEq, src.DynamicEq,
                        src.Level, src.Vum, src.Comp);
    EXPECT_EQ(built.Xover.Filters[0].Freq.value, 77);
    EXPECT_EQ(x.Filters[0].Freq.value, 77);
    EXPECT_EQ(x.FilterCount, 2);
}

TEST(AmpChannels, SetModifiedReachesEveryFlag)
{
    for (uint8_t flag : {uint8_t{0}, uint8_t{1}}) {
        CRuvoinputch in = Set4().Inputs[2];
        // The opposite flag goes in first, so that a member SetModified misses would be left with
        // the wrong value for both 0 and 1.
        in.SetModified(static_cast<uint8_t>(1 - flag));
        in.SetModified(flag);
        EXPECT_EQ(in.GlobalInfo.modified, flag);
        EXPECT_EQ(in.Name.GlobalInfo.modified, flag);
        EXPECT_EQ(in.Comp.Vum.GlobalInfo.modified, flag);
        // Band slot 6 lies beyond the five bands in use, yet its flag must follow as well.
        EXPECT_EQ(in.StaticEq.Bands[6].GlobalInfo.modified, flag);
        for (const CBaseData* p : Params(in))
            EXPECT_EQ(p->GlobalInfo.modified, flag);

        CRuvooutputch out = Set4().Outputs[3];
        out.SetModified(static_cast<uint8_t>(1 - flag));
        out.SetModified(flag);
        EXPECT_EQ(out.GlobalInfo.modified, flag);
        EXPECT_EQ(out.Name.GlobalInfo.modified, flag);
        EXPECT_EQ(out.Xover.Filters[1].GlobalInfo.modified, flag);
        EXPECT_EQ(out.DynamicEq.Bands[2].GainVum.GlobalInfo.modified, flag);
        EXPECT_EQ(out.StaticEq.Bands[5].GlobalInfo.modified, flag);
        for (const CBaseData* p : Params(out))
            EXPECT_EQ(p->GlobalInfo.modified, flag);
    }
}

TEST(AmpChannels, FactoryChannelsAreWithinTheirLimits)
{
    for (int n = 0; n < 4; ++n) {
        CRuvoinputch in = Set4().Inputs[n];
        // ClampValues returns true only when it had to change something, so false means that the
        // factory values lie within their own limits.
        EXPECT_FALSE(in.ClampValues()) << n;
        EXPECT_EQ(in.Level.Gain.value, 61);
        EXPECT_EQ(in.Comp.Limiter.value, 1);
        CRuvooutputch out = Set4().Outputs[n];
        EXPECT_FALSE(out.ClampValues()) << n;
        EXPECT_EQ(out.Comp.Limiter.value, 1);
    }
}

TEST(AmpChannels, ClampingBoundsToTheFieldAndLeavesMeters)
{
    CRuvoinputch in = Set4().Inputs[0];
    in.Routing.Routing.value = 9;
    // One above the limit, to test the edge: 256 becomes 255. In the same way the limiter goes
    // from 2 to 1, and the routing from 9 to 7.
    in.Level.Gain.value = 256;
    in.Comp.Limiter.value = 2;
    in.Vum.VumParam1.value = 99;
    EXPECT_TRUE(in.ClampValues());
    EXPECT_EQ(in.Routing.Routing.value, 7);
    EXPECT_EQ(in.Level.Gain.value, 255);
    EXPECT_EQ(in.Comp.Limiter.value, 1);
    EXPECT_EQ(in.Vum.VumParam1.value, 99);
    // A second pass finds nothing to do, so the meter still at 99 does not count as out of range.
    EXPECT_FALSE(in.ClampValues());

    CRuvooutputch out = Set4().Outputs[0];
    // Three different meters get a reading, which clamping must leave alone. The true result below
    // is owed to MaxThresh, one above its limit of 140.
    out.Vum.VumParam1.value = 50;
    out.Comp.Vum.VumParam1.value = 50;
    out.DynamicEq.Bands[0].InputVum.VumParam1.value = 50;
    out.Comp.MaxThresh.value = 141;
    EXPECT_TRUE(out.ClampValues());
    EXPECT_EQ(out.Comp.MaxThresh.value, 140);
    EXPECT_EQ(out.Vum.VumParam1.value, 50);
    EXPECT_EQ(out.Comp.Vum.VumParam1.value, 50);
    EXPECT_EQ(out.DynamicEq.Bands[0].InputVum.VumParam1.value, 50);
}
