/*
 * Compares the finished device object of each factory set with hand-written rows. A row pairs a
 * getter with the descriptor expected for set 1 and, where needed, replacement descriptors for
 * other sets; Check() crosses the rows with all sets, picks the right descriptor and passes it to
 * ExpectDesc(). Names, configuration fields, block headers and channel counts do not fit that
 * pattern and are compared in loops of their own. The sets are only read through const references,
 * so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <map>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "devices/core/CCoreDeviceData.h"
#include "devices/core/CoreFactorySets.h"
#include "support/StreamBytes.h"

using sonvia::CoreFactorySet;
using sonvia::CoreSet;

// The golden register map of factory set 1, with the difference tables of the other five
// sets, written out by hand: rows of every block, read from the finished device objects
// (so the wiring of rows into blocks is checked too). No other test restates the map.
namespace {

// The rows fill this by position, so the order of the fields is part of every table and cannot be
// changed alone. Page, register and size are checked against VscpInfo, the next five against
// GlobalInfo, and the last against the value. For the input Level, {0x0100, 1, 1, 2, 1, 1, 0, 180,
// 150} means page 0x0100, register 1, size 1, kind 2, visible, editable, range 0 to 180 and value
// 150.
struct Desc {
    int page, reg, size, kind, visible, editable, min, max, value;
};

using Get = const CBaseData& (*)(const CCoreDeviceData&);

// One parameter with its expectations. The getters are lambdas without captures, which convert to
// a plain function pointer; their auto& return type keeps the reference that Get requires, where
// plain auto would return a copy and not match. An entry in differs replaces the whole descriptor,
// not single columns, so it has to repeat the numbers that stay the same. A set that is not listed
// there is expected to equal set 1.
struct Pin {
    const char* where;
    Get get;
    Desc set1;
    std::vector<std::pair<CoreSet, Desc>> differs = {};
};

// Every loop over the sets uses this list. A new set is tested only once it is added here, and it
// needs a case in SetName() to be recognisable in failure output.
constexpr CoreSet kSets[] = {CoreSet::Set1,     CoreSet::Set2,         CoreSet::Set3,
                             CoreSet::CoreDemo, CoreSet::Line2Virtual, CoreSet::Line2Demo};

// Used only in trace messages. The question mark is reached for a value without a case and keeps
// the function returning something.
const char* SetName(CoreSet s)
{
    switch (s) {
    case CoreSet::Set1: return "set 1";
    case CoreSet::Set2: return "set 2";
    case CoreSet::Set3: return "set 3";
    case CoreSet::CoreDemo: return "core demo";
    case CoreSet::Line2Virtual: return "line 2 virtual";
    case CoreSet::Line2Demo: return "line 2 demo";
    }
    return "?";
}

// The two sets with two inputs and one output; the other four have one input and two outputs, as
// the last test checks.
bool TwoInputs(CoreSet s)
{
    return s == CoreSet::Set3 || s == CoreSet::Line2Demo;
}

// The modified flag has no column because it must be 1 for every filled parameter. The checks are
// not fatal, so one wrong row reports all its differing columns at once.
void ExpectDesc(const CBaseData& d, const Desc& e)
{
    EXPECT_EQ(d.VscpInfo.page, e.page);
    EXPECT_EQ(d.VscpInfo.reg, e.reg);
    EXPECT_EQ(d.VscpInfo.size, e.size);
    EXPECT_EQ(d.GlobalInfo.kind, e.kind);
    EXPECT_EQ(d.GlobalInfo.visible, e.visible);
    EXPECT_EQ(d.GlobalInfo.editable, e.editable);
    EXPECT_EQ(d.GlobalInfo.min, e.min);
    EXPECT_EQ(d.GlobalInfo.max, e.max);
    EXPECT_EQ(d.value, e.value);
    EXPECT_EQ(d.GlobalInfo.modified, 1);
}

// An entry the set does not fill: the empty descriptor.
void ExpectEmpty(const CBaseData& d)
{
    // Compared with freshly constructed objects, so the tests do not restate what an empty
    // descriptor contains; only the value is pinned to 0 directly.
    EXPECT_EQ(d.VscpInfo, CVscpInfo());
    EXPECT_EQ(d.GlobalInfo, CGlobalInfo());
    EXPECT_EQ(d.value, 0);
}

// Runs each row against each set, with both names in the trace, since a bare failure inside
// ExpectDesc() would not tell which parameter or set it came from. Pass secondOutput as true only
// for rows that read Outputs[1]: it turns the expectation around for sets with a single output.
void Check(const std::vector<Pin>& pins, bool secondOutput = false)
{
    for (const Pin& pin : pins) {
        for (CoreSet s : kSets) {
            SCOPED_TRACE(std::string(pin.where) + ", " + SetName(s));
            const CCoreDeviceData& set = CoreFactorySet(s);
            // A set without a second output has nothing to compare with the row, so the whole row
            // is skipped after the check for emptiness. A replacement listed for such a set would
            // therefore never be looked at.
            if (secondOutput && set.OutputCount < 2) {
                ExpectEmpty(pin.get(set));
                continue;
            }
            // Starts from set 1 and lets a matching replacement overwrite it. The loop does not
            // stop at a match, so if a set were listed twice the later descriptor would count.
            Desc expected = pin.set1;
            for (const auto& [which, desc] : pin.differs) {
                if (which == s)
                    expected = desc;
            }
            ExpectDesc(pin.get(set), expected);
        }
    }
}

// Short names that keep the table rows readable.
constexpr CoreSet kSet3 = CoreSet::Set3;
constexpr CoreSet kDemo = CoreSet::CoreDemo;
constexpr CoreSet kVirtual = CoreSet::Line2Virtual;
constexpr CoreSet kLine2Demo = CoreSet::Line2Demo;

} // namespace

// Reads only the first input. The second needs no table, because the last test compares it byte
// for byte with the first or with an unfilled channel.
TEST(CoreFactorySetRows, InputChannel)
{
    // Registers inside a bank follow a fixed stride, which helps when adding a row. A static EQ
    // band takes 6 registers: Gain is 1 in band 1, 13 in band 3 and 19 in band 4. A dynamic EQ
    // band takes 17, including its two meters: Inv is 8 in band 1 and 8 + 34 = 42 in band 3. The
    // last register of dynamic band 3 is 50, so the block parameters follow at 51 and 52.
    const std::vector<Pin> pins = {
        {"level Gain", [](auto& d) -> auto& { return d.Inputs[0].Level.Gain; }, {0x0100, 0, 1, 2, 0, 0, 0, 150, 150}},
        {"level Level", [](auto& d) -> auto& { return d.Inputs[0].Level.Level; }, {0x0100, 1, 1, 2, 1, 1, 0, 180, 150}},
        {"level Mute", [](auto& d) -> auto& { return d.Inputs[0].Level.Mute; }, {0x0100, 2, 1, 1, 1, 1, 0, 1, 0}},
        {"level Pol",
         [](auto& d) -> auto& { return d.Inputs[0].Level.Pol; },
         {0x0100, 3, 1, 2, 0, 0, 0, 1, 0},
         {{kSet3, {0x0100, 3, 1, 2, 1, 1, 0, 1, 0}}, {kLine2Demo, {0x0100, 3, 1, 2, 1, 1, 0, 1, 0}}}},
        {"Routing",
         [](auto& d) -> auto& { return d.Inputs[0].Routing.Routing; },
         {0x0101, 0, 1, 13, 1, 1, 0, 7, 0},
         {{kSet3, {0x0101, 0, 1, 13, 1, 1, 0, 2, 0}}}},
        {"meter VumParam1", [](auto& d) -> auto& { return d.Inputs[0].Vum.VumParam1; }, {0x0103, 1, 1, 13, 1, 1, 0, 0, 0}},
        {"compressor Atk",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.Atk; },
         {0x0106, 0, 1, 2, 0, 1, 0, 99, 8},
         {{kDemo, {0x0106, 0, 1, 2, 1, 1, 0, 99, 8}},
          {kVirtual, {0x0106, 0, 1, 2, 1, 1, 0, 99, 8}},
          {kLine2Demo, {0x0106, 0, 1, 2, 1, 1, 0, 99, 8}}}},
        {"compressor Ratio",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.Ratio; },
         {0x0106, 2, 1, 2, 0, 1, 0, 14, 11},
         {{kDemo, {0x0106, 2, 1, 2, 1, 1, 0, 14, 7}},
          {kVirtual, {0x0106, 2, 1, 2, 1, 1, 0, 14, 11}},
          {kLine2Demo, {0x0106, 2, 1, 2, 1, 1, 0, 14, 11}}}},
        {"compressor Limiter",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.Limiter; },
         {0x0106, 3, 1, 2, 0, 1, 0, 1, 0},
         {{kDemo, {0x0106, 3, 1, 2, 1, 1, 0, 1, 0}},
          {kVirtual, {0x0106, 3, 1, 2, 1, 1, 0, 1, 0}},
          {kLine2Demo, {0x0106, 3, 1, 2, 1, 1, 0, 1, 0}}}},
        {"compressor MaxThresh",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.MaxThresh; },
         {0x0106, 4, 1, 2, 0, 1, 45, 220, 150},
         {{kDemo, {0x0106, 4, 1, 2, 1, 1, 45, 220, 150}},
          {kVirtual, {0x0106, 4, 1, 2, 1, 1, 45, 220, 150}},
          {kLine2Demo, {0x0106, 4, 1, 2, 1, 1, 45, 220, 150}}}},
        {"compressor Thresh", [](auto& d) -> auto& { return d.Inputs[0].Comp.Thresh; }, {0x0106, 5, 1, 2, 0, 0, 0, 45, 45}},
        {"compressor ThreshUnit",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.ThreshUnit; },
         {0x0106, 6, 1, 2, 0, 1, 0, 0, 0}},
        {"compressor meter Reading",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.Vum.Reading; },
         {0x0106, 7, 1, 13, 1, 1, 0, 0, 0}},
        {"compressor meter VumParam2",
         [](auto& d) -> auto& { return d.Inputs[0].Comp.Vum.VumParam2; },
         {0x0106, 9, 1, 13, 1, 1, 0, 0, 0}},
        {"static EQ BankParam1",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.BankParam1; },
         {0x0108, 42, 1, 1, 1, 1, 0, 0, 0},
         {{kDemo, {0x0108, 42, 1, 2, 1, 1, 0, 0, 0}}, {kVirtual, {0x0108, 42, 1, 2, 1, 1, 0, 0, 0}}}},
        {"static EQ band 1 Freq",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[0].Freq; },
         {0x0108, 3, 1, 2, 1, 1, 0, 220, 120}},
        {"static EQ band 3 Gain",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[2].Gain; },
         {0x0108, 13, 1, 2, 1, 1, 0, 152, 76},
         {{kDemo, {0x0108, 13, 1, 2, 1, 1, 1, 152, 76}},
          {kVirtual, {0x0108, 13, 1, 2, 1, 1, 1, 152, 76}},
          {kLine2Demo, {0x0108, 13, 1, 2, 1, 1, 1, 152, 76}}}},
        {"static EQ BankParam2",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.BankParam2; },
         {0x0108, 43, 1, 1, 1, 1, 0, 0, 0},
         {{kDemo, {0x0108, 43, 1, 2, 1, 1, 0, 0, 0}}, {kVirtual, {0x0108, 43, 1, 2, 1, 1, 0, 0, 0}}}},
        {"static EQ band 1 Slope",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[0].Slope; },
         {0x0108, 5, 1, 2, 1, 1, 0, 12, 0},
         {{kLine2Demo, {0x0108, 5, 1, 2, 1, 1, 0, 19, 0}}}},
        {"static EQ band 4 Gain",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[3].Gain; },
         {0x0108, 19, 1, 2, 1, 1, 0, 152, 76},
         {{kDemo, {0x0108, 19, 1, 2, 1, 1, 1, 152, 76}},
          {kVirtual, {0x0108, 19, 1, 2, 1, 1, 1, 152, 76}},
          {kLine2Demo, {0x0108, 19, 1, 2, 1, 1, 1, 152, 76}}}},
        {"static EQ band 5 Band",
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[4].Band; },
         {0x0108, 26, 1, 2, 1, 1, 0, 59, 19}},
        {"dynamic EQ block parameter 1",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.BankParam1; },
         {0x0109, 51, 1, 2, 1, 1, 0, 0, 0}},
        {"dynamic EQ block parameter 2",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.BankParam2; },
         {0x0109, 52, 1, 2, 1, 1, 0, 0, 0}},
        {"dynamic EQ band 1 Gain",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[0].Gain; },
         {0x0109, 1, 1, 2, 1, 1, 1, 151, 76}},
        {"dynamic EQ band 2 Freq",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].Freq; },
         {0x0109, 20, 1, 2, 1, 1, 0, 221, 120}},
        {"dynamic EQ band 2 Side",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].Side; },
         {0x0109, 24, 1, 2, 1, 1, 0, 1, 0}},
        {"dynamic EQ band 3 Inv",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[2].Inv; },
         {0x0109, 42, 1, 2, 1, 1, 0, 1, 0}},
        {"dynamic EQ band 3 gain meter VumParam2",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[2].GainVum.VumParam2; },
         {0x0109, 50, 1, 2, 1, 1, 0, 0, 0}},
        {"dynamic EQ band 2 Atk",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].Atk; },
         {0x0109, 21, 1, 2, 1, 1, 0, 99, 0},
         {{kSet3, {0x0109, 21, 1, 2, 1, 1, 0, 99, 7}}, {kLine2Demo, {0x0109, 21, 1, 2, 1, 1, 0, 99, 7}}}},
        {"dynamic EQ band 3 Rel",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[2].Rel; },
         {0x0109, 39, 1, 2, 1, 1, 0, 99, 0}},
        {"dynamic EQ band 1 Inv",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[0].Inv; },
         {0x0109, 8, 1, 2, 1, 1, 0, 1, 0}},
        {"dynamic EQ band 3 Thr",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[2].Thr; },
         {0x0109, 40, 1, 2, 1, 1, 0, 220, 220}},
        {"dynamic EQ band 2 input meter VumParam1",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].InputVum.VumParam1; },
         {0x0109, 29, 1, 2, 1, 1, 0, 0, 0}},
        {"dynamic EQ band 1 gain meter Reading",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[0].GainVum.Reading; },
         {0x0109, 14, 1, 2, 1, 1, 0, 0, 0}},
        {"delay Dly", [](auto& d) -> auto& { return d.Inputs[0].Delay.Dly; }, {0x0102, 0, 4, 2, 1, 1, 0, 57600, 0}},
        {"delay Temp", [](auto& d) -> auto& { return d.Inputs[0].Delay.Temp; }, {0x0102, 5, 1, 2, 1, 1, 0, 90, 50}},
        {"delay TUnit", [](auto& d) -> auto& { return d.Inputs[0].Delay.TUnit; }, {0x0102, 6, 1, 2, 1, 1, 0, 2, 0}},
        {"delay MaxDly", [](auto& d) -> auto& { return d.Inputs[0].Delay.MaxDly; }, {0x0102, 8, 4, 2, 1, 1, 0, 0, 0}},
    };
    Check(pins);
}

// The low byte of the page names the block and the high byte the channel. Delay is 0x0102 on the
// input, 0x1102 on output 1 and 0x1202 on output 2; level, routing, meter, compressor and static
// EQ follow the same pattern with 00, 01, 03, 06 and 08. The crossover, 07, appears only in the
// output tables.
TEST(CoreFactorySetRows, FirstOutput)
{
    // Several differences concern only the kind column. Set 2 has kind 3 instead of 9 for Dly and
    // DUnit, while TUnit stays 9. Crossover filters take three registers each, Type, Freq and Byp,
    // so Byp of filter 2 is 3 + 2 = 5. The two crossover block parameters are expected on page 0,
    // register 0, unlike the filters beside them on 0x1107. Freq of filter 1 runs from 18 to 120,
    // but from 0 to 220 in the two sets with a single output.
    const std::vector<Pin> pins = {
        {"Routing", [](auto& d) -> auto& { return d.Outputs[0].Routing.Routing; }, {0x1101, 0, 1, 13, 1, 1, 0, 7, 0}},
        {"delay Dly",
         [](auto& d) -> auto& { return d.Outputs[0].Delay.Dly; },
         {0x1102, 0, 4, 9, 1, 1, 0, 19200, 0},
         {{CoreSet::Set2, {0x1102, 0, 4, 3, 1, 1, 0, 19200, 0}}}},
        {"delay DUnit",
         [](auto& d) -> auto& { return d.Outputs[0].Delay.DUnit; },
         {0x1102, 4, 1, 9, 1, 1, 0, 6, 2},
         {{CoreSet::Set2, {0x1102, 4, 1, 3, 1, 1, 0, 6, 2}},
          {kSet3, {0x1102, 4, 1, 9, 1, 1, 0, 6, 0}},
          {kLine2Demo, {0x1102, 4, 1, 9, 1, 1, 0, 6, 0}}}},
        {"delay TUnit", [](auto& d) -> auto& { return d.Outputs[0].Delay.TUnit; }, {0x1102, 6, 1, 9, 1, 1, 0, 2, 0}},
        {"crossover BankParam1", [](auto& d) -> auto& { return d.Outputs[0].Xover.BankParam1; }, {0, 0, 1, 9, 1, 1, 0, 0, 0}},
        {"crossover BankParam2", [](auto& d) -> auto& { return d.Outputs[0].Xover.BankParam2; }, {0, 0, 1, 9, 1, 1, 0, 0, 0}},
        {"crossover filter 1 Type",
         [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[0].Type; },
         {0x1107, 0, 1, 9, 1, 1, 0, 25, 0},
         {{kDemo, {0x1107, 0, 1, 3, 1, 1, 0, 25, 0}}, {kVirtual, {0x1107, 0, 1, 3, 1, 1, 0, 25, 0}}}},
        {"crossover filter 1 Freq",
         [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[0].Freq; },
         {0x1107, 1, 1, 9, 1, 1, 18, 120, 120},
         {{kSet3, {0x1107, 1, 1, 9, 1, 1, 0, 220, 120}},
          {kDemo, {0x1107, 1, 1, 3, 1, 1, 18, 120, 120}},
          {kVirtual, {0x1107, 1, 1, 3, 1, 1, 18, 120, 120}},
          {kLine2Demo, {0x1107, 1, 1, 9, 1, 1, 0, 220, 120}}}},
        {"crossover filter 2 Byp",
         [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[1].Byp; },
         {0x1107, 5, 1, 9, 1, 1, 0, 1, 1},
         {{kLine2Demo, {0x1107, 5, 1, 3, 1, 1, 0, 1, 1}}}},
        {"static EQ BankParam1",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.BankParam1; },
         {0x1108, 42, 1, 9, 1, 1, 0, 0, 0}},
        {"static EQ band 2 Flat",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.Bands[1].Flat; },
         {0x1108, 10, 1, 9, 1, 1, 0, 1, 0},
         {{kLine2Demo, {0x1108, 10, 1, 9, 1, 1, 0, 1, 1}}}},
        {"static EQ band 3 Gain",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.Bands[2].Gain; },
         {0x1108, 13, 1, 9, 1, 1, 0, 152, 76},
         {{kDemo, {0x1108, 13, 1, 9, 1, 1, 1, 152, 76}},
          {kVirtual, {0x1108, 13, 1, 9, 1, 1, 1, 152, 76}},
          {kLine2Demo, {0x1108, 13, 1, 9, 1, 1, 1, 152, 76}}}},
        {"static EQ band 5 Type",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.Bands[4].Type; },
         {0x1108, 24, 1, 9, 1, 1, 0, 13, 0},
         {{kDemo, {0x1108, 24, 1, 9, 1, 1, 0, 13, 12}}}},
        {"static EQ band 5 Freq",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.Bands[4].Freq; },
         {0x1108, 27, 1, 9, 1, 1, 0, 220, 120}},
        {"static EQ band 5 Slope",
         [](auto& d) -> auto& { return d.Outputs[0].StaticEq.Bands[4].Slope; },
         {0x1108, 29, 1, 9, 1, 1, 0, 12, 12}},
        {"level Gain", [](auto& d) -> auto& { return d.Outputs[0].Level.Gain; }, {0x1100, 0, 1, 9, 0, 1, 0, 225, 0}},
        {"level Level",
         [](auto& d) -> auto& { return d.Outputs[0].Level.Level; },
         {0x1100, 1, 1, 3, 1, 1, 15, 45, 30},
         {{kDemo, {0x1100, 1, 1, 3, 1, 1, 0, 60, 30}},
          {kVirtual, {0x1100, 1, 1, 3, 1, 1, 0, 60, 30}},
          {kLine2Demo, {0x1100, 1, 1, 3, 1, 1, 0, 60, 30}}}},
        {"level Mute",
         [](auto& d) -> auto& { return d.Outputs[0].Level.Mute; },
         {0x1100, 2, 1, 3, 1, 1, 0, 1, 0},
         {{kSet3, {0x1100, 2, 1, 9, 0, 1, 0, 1, 0}}, {kLine2Demo, {0x1100, 2, 1, 9, 0, 1, 0, 1, 0}}}},
        {"level Pol", [](auto& d) -> auto& { return d.Outputs[0].Level.Pol; }, {0x1100, 3, 1, 9, 0, 1, 0, 1, 0}},
        {"meter VumParam2", [](auto& d) -> auto& { return d.Outputs[0].Vum.VumParam2; }, {0x1103, 2, 1, 13, 1, 1, 0, 0, 0}},
        {"compressor Rel", [](auto& d) -> auto& { return d.Outputs[0].Comp.Rel; }, {0x1106, 1, 1, 9, 0, 1, 0, 99, 8}},
        {"compressor MaxThresh",
         [](auto& d) -> auto& { return d.Outputs[0].Comp.MaxThresh; },
         {0x1106, 4, 1, 9, 0, 1, 45, 220, 150}},
        {"compressor Thresh", [](auto& d) -> auto& { return d.Outputs[0].Comp.Thresh; }, {0x1106, 5, 1, 3, 0, 1, 0, 45, 45}},
        {"compressor Limiter",
         [](auto& d) -> auto& { return d.Outputs[0].Comp.Limiter; },
         {0x1106, 3, 1, 9, 0, 1, 0, 1, 0},
         {{kLine2Demo, {0x1106, 3, 1, 9, 0, 1, 0, 1, 1}}}},
        {"compressor meter VumParam1",
         [](auto& d) -> auto& { return d.Outputs[0].Comp.Vum.VumParam1; },
         {0x1106, 8, 1, 13, 1, 1, 0, 0, 0}},
    };
    // Every set has a first output, so the full table applies to all six. Static EQ Gain is a case
    // where only the lower bound moves: 0 in sets 1 to 3 and 1 in the other three, with the value
    // 76 throughout.
    Check(pins);
}

// Sets with one output hold the empty descriptor in the second entry.
TEST(CoreFactorySetRows, SecondOutput)
{
    const std::vector<Pin> pins = {
        {"Routing", [](auto& d) -> auto& { return d.Outputs[1].Routing.Routing; }, {0x1201, 0, 1, 13, 1, 1, 0, 7, 0}},
        {"delay DUnit", [](auto& d) -> auto& { return d.Outputs[1].Delay.DUnit; }, {0x1202, 4, 1, 9, 1, 1, 0, 6, 2}},
        {"delay Dly", [](auto& d) -> auto& { return d.Outputs[1].Delay.Dly; }, {0x1202, 0, 4, 9, 1, 1, 0, 19200, 0}},
        {"delay MaxDly", [](auto& d) -> auto& { return d.Outputs[1].Delay.MaxDly; }, {0x1202, 8, 4, 9, 1, 1, 0, 0, 0}},
        {"crossover filter 1 Freq",
         [](auto& d) -> auto& { return d.Outputs[1].Xover.Filters[0].Freq; },
         {0x1207, 1, 1, 9, 1, 1, 0, 220, 120}},
        {"crossover filter 2 Type",
         [](auto& d) -> auto& { return d.Outputs[1].Xover.Filters[1].Type; },
         {0x1207, 3, 1, 9, 1, 1, 0, 25, 0}},
        {"static EQ BankParam2",
         [](auto& d) -> auto& { return d.Outputs[1].StaticEq.BankParam2; },
         {0x1208, 43, 1, 9, 1, 1, 0, 0, 0}},
        {"static EQ band 1 Gain",
         [](auto& d) -> auto& { return d.Outputs[1].StaticEq.Bands[0].Gain; },
         {0x1208, 1, 1, 9, 1, 1, 0, 152, 76},
         {{kDemo, {0x1208, 1, 1, 9, 1, 1, 1, 152, 76}}, {kVirtual, {0x1208, 1, 1, 9, 1, 1, 1, 152, 76}}}},
        {"static EQ band 5 Slope",
         [](auto& d) -> auto& { return d.Outputs[1].StaticEq.Bands[4].Slope; },
         {0x1208, 29, 1, 9, 1, 1, 0, 12, 0}},
        {"level Level",
         [](auto& d) -> auto& { return d.Outputs[1].Level.Level; },
         {0x1200, 1, 1, 3, 1, 1, 15, 45, 30},
         {{kDemo, {0x1200, 1, 1, 3, 1, 1, 0, 60, 30}}, {kVirtual, {0x1200, 1, 1, 3, 1, 1, 0, 60, 30}}}},
        {"level Pol",
         [](auto& d) -> auto& { return d.Outputs[1].Level.Pol; },
         {0x1200, 3, 1, 9, 0, 0, 0, 1, 0},
         {{kVirtual, {0x1200, 3, 1, 9, 0, 0, 0, 1, 1}}}},
        {"meter Reading", [](auto& d) -> auto& { return d.Outputs[1].Vum.Reading; }, {0x1203, 0, 1, 13, 1, 1, 0, 0, 0}},
        {"compressor MaxThresh",
         [](auto& d) -> auto& { return d.Outputs[1].Comp.MaxThresh; },
         {0x1206, 4, 1, 9, 0, 1, 45, 220, 125},
         {{kDemo, {0x1206, 4, 1, 9, 0, 1, 45, 220, 150}}}},
        {"compressor meter VumParam2",
         [](auto& d) -> auto& { return d.Outputs[1].Comp.Vum.VumParam2; },
         {0x1206, 9, 1, 13, 1, 1, 0, 0, 0}},
    };
    Check(pins, true);
}

TEST(CoreFactorySetRows, DeviceLevelParameters)
{
    // The power protection parameters come in pairs, one register for each array element:
    // Reduction uses 2 and 3, MaxCntr 4 and 5, Byp 6 and 7. Byp has 1 as both bounds, so its range
    // leaves no other value. The upper bounds of the preset status and kind split the sets in two
    // groups: 2 and 16 in sets 1 to 3, 15 and 15 in the rest.
    const std::vector<Pin> pins = {
        {"preset modified",
         [](auto& d) -> auto& { return d.PresetStatus; },
         {0x0002, 12, 1, 13, 1, 1, 0, 2, 0},
         {{kDemo, {0x0002, 12, 1, 13, 1, 1, 0, 15, 0}},
          {kVirtual, {0x0002, 12, 1, 13, 1, 1, 0, 15, 0}},
          {kLine2Demo, {0x0002, 12, 1, 13, 1, 1, 0, 15, 0}}}},
        {"preset kind",
         [](auto& d) -> auto& { return d.PresetKind; },
         {0x0002, 13, 1, 13, 1, 1, 0, 16, 3},
         {{kDemo, {0x0002, 13, 1, 13, 1, 1, 0, 15, 3}},
          {kVirtual, {0x0002, 13, 1, 13, 1, 1, 0, 15, 3}},
          {kLine2Demo, {0x0002, 13, 1, 13, 1, 1, 0, 15, 3}}}},
        {"ReductThresh 2", [](auto& d) -> auto& { return d.PwrProtect.ReductThresh[1]; }, {0x0003, 1, 1, 13, 1, 1, 1, 150, 150}},
        {"Reduction 1", [](auto& d) -> auto& { return d.PwrProtect.Reduction[0]; }, {0x0003, 2, 1, 13, 1, 1, 1, 150, 150}},
        {"Reduction 2", [](auto& d) -> auto& { return d.PwrProtect.Reduction[1]; }, {0x0003, 3, 1, 13, 1, 1, 1, 150, 150}},
        {"MaxCntr 1", [](auto& d) -> auto& { return d.PwrProtect.MaxCntr[0]; }, {0x0003, 4, 1, 13, 1, 1, 1, 100, 10}},
        {"MaxCntr 2", [](auto& d) -> auto& { return d.PwrProtect.MaxCntr[1]; }, {0x0003, 5, 1, 13, 1, 1, 1, 100, 10}},
        {"Byp 1", [](auto& d) -> auto& { return d.PwrProtect.Byp[0]; }, {0x0003, 6, 1, 13, 1, 1, 1, 1, 1}},
        {"Byp 2", [](auto& d) -> auto& { return d.PwrProtect.Byp[1]; }, {0x0003, 7, 1, 13, 1, 1, 1, 1, 1}},
    };
    Check(pins);

    // The text fields have no numeric value or range to put in a row, so they are compared here,
    // and every set must agree on them.
    for (CoreSet s : kSets) {
        SCOPED_TRACE(SetName(s));
        const CCoreDeviceData& set = CoreFactorySet(s);
        // The name starts at register 0 and the preset status follows at 12, one register for each
        // of the twelve characters. The configuration page repeats this: Name at 0, Password at
        // 12, and CfgType as the first plain parameter at 24.
        EXPECT_EQ(set.PresetName.VscpInfo, CVscpInfo(0x0002, 0, 4));
        EXPECT_EQ(set.PresetName.GlobalInfo.kind, 13);
        EXPECT_EQ(set.PresetName.GlobalInfo.visible, 1);
        EXPECT_EQ(set.PresetName.GlobalInfo.editable, 1);
        EXPECT_EQ(set.GetName(), "------------");
        EXPECT_EQ(set.Config.Password.VscpInfo, CVscpInfo(0x0001, 12, 4));
        EXPECT_EQ(set.Config.Password.GlobalInfo.kind, 2);
        // This wxString constructor takes the character first and then the count, the reverse of
        // std::string. The expected password is twelve blanks, not an empty text.
        EXPECT_EQ(set.Config.GetPassword(), wxString(' ', 12));
        EXPECT_EQ(set.Config.Name.VscpInfo, CVscpInfo(0x0001, 0, 4));
        // The constructor order differs from that of Desc: visible and editable come before the
        // kind, which is 2 here.
        EXPECT_EQ(set.Config.Name.GlobalInfo, CGlobalInfo(1, 1, 1, 2, 0, 0));
        EXPECT_EQ(set.Config.Password.GlobalInfo, CGlobalInfo(1, 1, 1, 2, 0, 0));
        EXPECT_EQ(set.Presets.FactoryCount, 3);
        EXPECT_EQ(set.Presets.UserCount, 16);
        EXPECT_EQ(set.Presets.CurrentIndex, 0);
        // Covers the whole table, not just the 3 + 16 = 19 entries that the two counts describe,
        // so entries behind them must also be unnamed. Status is 0 everywhere, while kind 3 marks
        // exactly the first three, matching FactoryCount.
        for (int i = 0; i < CCoreprst::kEntryCount; ++i) {
            EXPECT_EQ(set.Presets.Entries[i].GetName(), "------------");
            EXPECT_EQ(set.Presets.Entries[i].status, 0);
            EXPECT_EQ(set.Presets.Entries[i].kind, i < 3 ? 3 : 0);
        }
    }
}

// Every configuration member of set 1; the other sets by their difference tables.
TEST(CoreFactorySetRows, Configuration)
{
    // Like Desc but without a page, because all configuration members share page 0x0001; the page
    // is added when the expectation is built below.
    struct Member {
        const char* name;
        Get get;
        int reg, size, kind, visible, editable, min, max, value;
    };
    // Rows are not strictly in register order: CfgPwrProt at 37 comes before 35, 36 and 34, and no
    // row uses 38. CfgPresetNumber is the only member with size 2, so it takes registers 45 and 46
    // and CfgUserPreset follows at 47.
    const Member members[] = {
        {"CfgType", [](auto& d) -> auto& { return d.Config.CfgType; }, 24, 1, 13, 1, 1, 0, 255, 0},
        {"CfgFwRelease", [](auto& d) -> auto& { return d.Config.CfgFwRelease; }, 25, 1, 13, 1, 1, 0, 99, 0},
        {"CfgGroup", [](auto& d) -> auto& { return d.Config.CfgGroup; }, 26, 1, 2, 1, 1, 0, 32, 0},
        {"Cfg27", [](auto& d) -> auto& { return d.Config.Cfg27; }, 27, 1, 2, 0, 0, 0, 0, 0},
        {"CfgLockState", [](auto& d) -> auto& { return d.Config.CfgLockState; }, 28, 1, 13, 1, 1, 0, 1, 0},
        {"CfgLockLevel", [](auto& d) -> auto& { return d.Config.CfgLockLevel; }, 29, 1, 13, 1, 1, 0, 16, 3},
        {"Cfg30", [](auto& d) -> auto& { return d.Config.Cfg30; }, 30, 1, 13, 1, 1, 0, 0, 0},
        {"Cfg31", [](auto& d) -> auto& { return d.Config.Cfg31; }, 31, 1, 13, 1, 1, 0, 0, 0},
        {"Cfg32", [](auto& d) -> auto& { return d.Config.Cfg32; }, 32, 1, 13, 1, 1, 0, 1, 0},
        {"Cfg33", [](auto& d) -> auto& { return d.Config.Cfg33; }, 33, 1, 13, 1, 1, 0, 0, 0},
        {"CfgPwrProt", [](auto& d) -> auto& { return d.Config.CfgPwrProt; }, 37, 1, 13, 1, 1, 0, 1, 0},
        {"CfgAmpTemp", [](auto& d) -> auto& { return d.Config.CfgAmpTemp; }, 35, 1, 13, 1, 1, 0, 16, 0},
        {"CfgOverload", [](auto& d) -> auto& { return d.Config.CfgOverload; }, 36, 1, 13, 1, 1, 0, 1, 0},
        {"CfgSupply", [](auto& d) -> auto& { return d.Config.CfgSupply; }, 34, 1, 13, 1, 1, 0, 16, 0},
        {"Cfg39", [](auto& d) -> auto& { return d.Config.Cfg39; }, 39, 1, 13, 1, 1, 0, 6, 0},
        {"Cfg40", [](auto& d) -> auto& { return d.Config.Cfg40; }, 40, 1, 13, 1, 1, 0, 6, 0},
        {"CfgAirTemp", [](auto& d) -> auto& { return d.Config.CfgAirTemp; }, 41, 1, 2, 1, 1, 0, 90, 50},
        {"CfgAirTempUnit", [](auto& d) -> auto& { return d.Config.CfgAirTempUnit; }, 42, 1, 2, 1, 1, 0, 1, 0},
        {"Cfg43", [](auto& d) -> auto& { return d.Config.Cfg43; }, 43, 1, 2, 1, 1, 0, 0, 0},
        {"Cfg44", [](auto& d) -> auto& { return d.Config.Cfg44; }, 44, 1, 2, 1, 1, 0, 2, 0},
        {"CfgPresetNumber", [](auto& d) -> auto& { return d.Config.CfgPresetNumber; }, 45, 2, 2, 1, 1, 0, 32, 0},
        {"CfgUserPreset", [](auto& d) -> auto& { return d.Config.CfgUserPreset; }, 47, 1, 2, 1, 1, 0, 1, 0},
        {"CfgDeviceId", [](auto& d) -> auto& { return d.Config.CfgDeviceId; }, 48, 1, 2, 1, 1, 0, 255, 0},
    };
    // Line 2 bounds what the device reports by the member's record or status-word field.
    const std::map<std::string, int> line2Max = {
        {"CfgType", 255}, {"CfgFwRelease", 255}, {"CfgGroup", 63},       {"CfgLockState", 1},
        {"CfgLockLevel", 15}, {"Cfg32", 7},      {"CfgPwrProt", 3},      {"CfgAmpTemp", 15},
        {"CfgOverload", 1},   {"CfgSupply", 15}, {"Cfg39", 15},          {"Cfg40", 15},
        {"Cfg44", 3},         {"CfgPresetNumber", 1023}, {"CfgUserPreset", 3}, {"CfgDeviceId", 255},
    };
    // The expectation is built from the set 1 row and then adjusted column by column. This keeps
    // the table to one row for each member, where a Pin would need a full descriptor for every
    // deviating set.
    for (CoreSet s : kSets) {
        const bool line2 = s == kVirtual || s == kLine2Demo;
        const CCoreDeviceData& set = CoreFactorySet(s);
        for (const Member& m : members) {
            SCOPED_TRACE(std::string(m.name) + ", " + SetName(s));
            const std::string name = m.name;
            Desc e{0x0001, m.reg, m.size, m.kind, m.visible, m.editable, m.min, m.max, m.value};
            // Only the upper bound changes, and members missing from the map, such as Cfg27 or
            // CfgAirTemp, keep the one from set 1. Each bound is the largest number an unsigned
            // field can hold: CfgGroup goes from 32 to 63, six bits, and CfgPresetNumber from 32
            // to 1023, ten bits. The count() test comes first because at() throws for a missing
            // key.
            if (line2 && line2Max.count(name) != 0)
                e.max = line2Max.at(name);
            if (line2 && name == "CfgFwRelease")
                e.value = 10;
            if ((line2 || s == kDemo) && name == "CfgLockLevel")
                e.value = 0;
            if (s == kDemo && name == "CfgGroup")
                e.max = 31;
            ExpectDesc(m.get(set), e);
        }
    }
    // Name.GetName() returns the stored twelve characters with their padding, so the expected
    // texts carry trailing blanks: five dashes and seven blanks, or "VIRTUAL" and five.
    EXPECT_EQ(CoreFactorySet(CoreSet::Set1).Config.Name.GetName(), "-----       ");
    EXPECT_EQ(CoreFactorySet(CoreSet::Set2).Config.Name.GetName(), "-----       ");
    EXPECT_EQ(CoreFactorySet(kSet3).Config.Name.GetName(), "-----       ");
    EXPECT_EQ(CoreFactorySet(kDemo).Config.Name.GetName(), "DEMO        ");
    EXPECT_EQ(CoreFactorySet(kVirtual).Config.Name.GetName(), "VIRTUAL     ");
    EXPECT_EQ(CoreFactorySet(kLine2Demo).Config.Name.GetName(), "DEMO        ");
}

// Checks what the parameter tables leave out: the descriptors of the blocks themselves, their
// display positions, the channel counts and the second input.
TEST(CoreFactorySetRows, BlockHeadersAndChannelCopies)
{
    // A block is not a CBaseData, so it gets two getters of its own, one for the header and one
    // for the display position. A difference between sets replaces the kind alone; visible,
    // editable and the display position must be the same in every set.
    struct Head {
        const char* where;
        const CGlobalInfo& (*head)(const CCoreDeviceData&);
        const CGraphInfo& (*graph)(const CCoreDeviceData&);
        int kind, visible, editable;
        CGraphInfo display;
        std::vector<std::pair<CoreSet, int>> kindDiffers = {};
    };
    // The second display number follows the owner: 0 for the input, 128 for output 1 and 256 for
    // the configuration and power protection. For bands and filters the fourth counts from 0, so
    // static EQ band 3 has 2 and crossover filter 2 has 1. The meter inside dynamic EQ band 2 does
    // not follow that and has 0.
    const Head heads[] = {
        {"input", [](auto& d) -> auto& { return d.Inputs[0].GlobalInfo; },
         [](auto& d) -> auto& { return d.Inputs[0].GraphInfo; }, 1, 1, 1, {0, 0, 0, 0}},
        {"input static EQ band 3", [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[2].GlobalInfo; },
         [](auto& d) -> auto& { return d.Inputs[0].StaticEq.Bands[2].GraphInfo; }, 2, 1, 1, {0, 0, 4, 2}},
        {"input dynamic EQ band 2 gain meter",
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].GainVum.GlobalInfo; },
         [](auto& d) -> auto& { return d.Inputs[0].DynamicEq.Bands[1].GainVum.GraphInfo; }, 2, 1, 1, {0, 0, 5, 0}},
        {"input delay", [](auto& d) -> auto& { return d.Inputs[0].Delay.GlobalInfo; },
         [](auto& d) -> auto& { return d.Inputs[0].Delay.GraphInfo; }, 2, 1, 1, {0, 0, 6, 0}},
        {"output 1 crossover filter 1", [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[0].GlobalInfo; },
         [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[0].GraphInfo; }, 9, 1, 1, {0, 128, 1, 0},
         {{kDemo, 3}, {kVirtual, 3}}},
        {"output 1 crossover filter 2", [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[1].GlobalInfo; },
         [](auto& d) -> auto& { return d.Outputs[0].Xover.Filters[1].GraphInfo; }, 9, 1, 1, {0, 128, 1, 1},
         {{kLine2Demo, 3}}},
        {"output 1 compressor", [](auto& d) -> auto& { return d.Outputs[0].Comp.GlobalInfo; },
         [](auto& d) -> auto& { return d.Outputs[0].Comp.GraphInfo; }, 1, 1, 1, {0, 128, 5, 0}},
        {"configuration", [](auto& d) -> auto& { return d.Config.GlobalInfo; },
         [](auto& d) -> auto& { return d.Config.GraphInfo; }, 2, 1, 1, {0, 256, 0, 0}},
        {"power protection", [](auto& d) -> auto& { return d.PwrProtect.GlobalInfo; },
         [](auto& d) -> auto& { return d.PwrProtect.GraphInfo; }, 13, 1, 1, {0, 256, 0, 0}},
    };
    for (CoreSet s : kSets) {
        const CCoreDeviceData& set = CoreFactorySet(s);
        for (const Head& h : heads) {
            SCOPED_TRACE(std::string(h.where) + ", " + SetName(s));
            int kind = h.kind;
            for (const auto& [which, k] : h.kindDiffers) {
                if (which == s)
                    kind = k;
            }
            // The first argument is 1 and the last two are 0 for every block, so Head has no
            // columns for them.
            EXPECT_EQ(h.head(set), CGlobalInfo(1, h.visible, h.editable, kind, 0, 0));
            EXPECT_EQ(h.graph(set), h.display);
        }

        // The trace inside the loop above ends with each block, so the remaining checks need one
        // that names the set again.
        SCOPED_TRACE(SetName(s));
        // Set 2 opens output 1's delay; the two-input sets move the input meter to stage 1.
        EXPECT_EQ(set.Outputs[0].Delay.GlobalInfo,
                  s == CoreSet::Set2 ? CGlobalInfo(1, 1, 1, 1, 0, 0) : CGlobalInfo(1, 0, 1, 9, 0, 0));
        // The display position is the same in all sets, although the header just checked differs:
        // set 2 makes this delay visible with kind 1, the others hide it with kind 9.
        EXPECT_EQ(set.Outputs[0].Delay.GraphInfo, CGraphInfo(0, 128, 0, 0));
        EXPECT_EQ(set.Inputs[0].Vum.GraphInfo, CGraphInfo(0, 0, TwoInputs(s) ? 1 : 2, 0));
        // Inputs and outputs always add up to three: two and one, or one and two.
        EXPECT_EQ(set.InputCount, TwoInputs(s) ? 2 : 1);
        EXPECT_EQ(set.OutputCount, TwoInputs(s) ? 1 : 2);

        // The second input is the first one, pages of channel 1 included, or unfilled.
        auto bytes = [](const CCoreinputch& ch) {
            // Comparing the bytes that Save() writes covers every stored parameter of a channel
            // without listing them. A member that Save() leaves out would not be noticed here.
            return sonvia::test::Written([&](wxOutputStream& o) { ch.Save(o); });
        };
        // In the two-input sets the copy keeps pages such as 0x0100, so the second input cannot be
        // told apart by its page. In the other sets the unused channel must equal a newly
        // constructed one.
        if (TwoInputs(s))
            EXPECT_EQ(bytes(set.Inputs[1]), bytes(set.Inputs[0]));
        else
            EXPECT_EQ(bytes(set.Inputs[1]), bytes(CCoreinputch()));
    }
}
