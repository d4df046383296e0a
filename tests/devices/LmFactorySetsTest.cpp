/*
 * Pins the factory sets for types 64 and 65 at access levels 0 and 2. Selected fields are compared
 * with a table of register positions, limits and values, and further tests cover display records,
 * preset tables and the unused outputs. The sets are also compared with one another, so that a
 * change meant for one of them cannot slip unnoticed into the fields that should agree. Each test
 * builds its own sets through LmFactory(), shares no state with the others and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LmFixtures.h"

using sonvia::test::DifferingPaths;
using sonvia::test::LmFactory;

namespace {

// One expected field. The rows are filled by position, so the order of these members must match
// the order of the numbers in the table.
struct Row {
    // Becomes the trace label, which tells the failing row apart, as all rows share the same
    // assertions.
    const char* what;
    // Finds the field in whatever set is passed in, so the table can be built before any device
    // exists. The returned reference is valid only as long as that set.
    std::function<const CBaseData&(const CLmDeviceData&)> get;
    // Compared one by one and not against each other: no check here asks whether the value lies
    // between min and max.
    int page, reg, size, kind, visible, editable, min, max, value;
};

// Pastes a member path behind the parameter d. The explicit reference return type matters: without
// it the lambda would return a copy, and the reference handed on by std::function would dangle.
#define P(expr) [](const CLmDeviceData& d) -> const CBaseData& { return d.expr; }

// Rows of the register map as the factory tables give them (type 65, access level 2);
// a range of 0 to 0 around a carried value reads as its field's range.
const Row kRows[] = {
    {"config 0", P(Config.CfgType), 0x0001, 24, 1, 13, 1, 1, 0, 255, 65},
    {"config 1 (unlock)", P(Config.CfgReadLock), 0x0001, 25, 1, 13, 1, 1, 0, 255, 10},
    {"config 3", P(Config.Cfg27), 0x0001, 27, 1, 2, 0, 0, 0, 63, 0},
    {"config 12", P(Config.CfgAirTemp), 0x0001, 41, 1, 2, 1, 1, 0, 90, 50},
    {"config 14", P(Config.Cfg43), 0x0001, 43, 1, 2, 1, 1, 0, 15, 12},
    {"config 18", P(Config.CfgPresetNumber), 0x0001, 45, 2, 2, 1, 1, 0, 1023, 0},
    {"preset status", P(PresetStatus), 0x0002, 12, 1, 3, 1, 1, 0, 15, 0},
    {"preset kind", P(PresetKind), 0x0002, 13, 1, 9, 1, 1, 0, 15, 3},
    {"input B gain", P(Inputs[1].Level.Gain), 0x0200, 0, 1, 2, 1, 0, 0, 255, 150},
    {"input A routing", P(Inputs[0].Routing.Routing), 0x0101, 0, 1, 2, 0, 0, 0, 7, 0},
    {"input A limiter", P(Inputs[0].Comp.Limiter), 0x010B, 4, 1, 2, 1, 1, 0, 1, 1},
    {"input A threshold", P(Inputs[0].Comp.Threshold), 0x010B, 5, 1, 2, 1, 1, 45, 220, 220},
    {"input A comp meter 2", P(Inputs[0].Comp.Vum.VumParam1), 0x010B, 10, 1, 13, 1, 1, 0, 0, 1},
    {"input A geq band 27 gain", P(Inputs[0].Geq.Bands[27].Gain), 0x010A, 30, 1, 2, 1, 1, 16, 136, 76},
    {"input A geq band 27 freq", P(Inputs[0].Geq.Bands[27].Freq), 0x010A, 0, 1, 2, 1, 1, 2, 29, 29},
    {"input B seq band 4 freq", P(Inputs[1].StaticEq.Bands[4].Freq), 0x0208, 27, 1, 2, 1, 1, 0, 220, 120},
    {"input A seq band 4 freq", P(Inputs[0].StaticEq.Bands[4].Freq), 0x0108, 27, 1, 2, 1, 1, 0, 210, 120},
    {"input B deq band 2 freq", P(Inputs[1].DynamicEq.Bands[2].Freq), 0x0209, 37, 1, 2, 1, 1, 0, 221, 120},
    {"input A deq band 1 second meter 3", P(Inputs[0].DynamicEq.Bands[1].GainVum.VumParam2), 0x0109, 33, 1, 2, 1,
     1, 0, 0, 0},
    {"input A delay temp", P(Inputs[0].Delay.Temp), 0x0102, 5, 1, 3, 1, 1, 0, 90, 50},
    {"output 6 source", P(Outputs[5].Routing.Routing), 0x1601, 0, 1, 3, 1, 1, 0, 7, 1},
    {"output 5 source", P(Outputs[4].Routing.Routing), 0x1501, 0, 1, 3, 1, 1, 0, 7, 0},
    {"output 2 delay unit", P(Outputs[1].Delay.DUnit), 0x1202, 4, 1, 3, 1, 1, 0, 6, 2},
    {"output 1 temperature unit", P(Outputs[0].Delay.TUnit), 0x1102, 6, 1, 3, 1, 1, 0, 2, 0},
    {"output 1 seq bank 2", P(Outputs[0].StaticEq.BankParam2), 0x1108, 43, 1, 3, 1, 1, 0, 3, 0},
    {"output 1 xover bank 1", P(Outputs[0].Xover.BankParam1), 0x0000, 0, 1, 3, 1, 1, 0, 0, 0},
    {"output 1 filter 2 byp", P(Outputs[0].Xover.Filters[1].Byp), 0x1107, 5, 1, 3, 1, 1, 0, 1, 1},
    {"output 3 level", P(Outputs[2].Level.Level), 0x1300, 1, 1, 2, 1, 1, 0, 60, 30},
    {"output 4 comp limiter", P(Outputs[3].Comp.Limiter), 0x1406, 3, 1, 3, 1, 1, 0, 1, 1},
    {"output 4 comp meter 1", P(Outputs[3].Comp.Vum.Reading), 0x1406, 7, 1, 13, 1, 1, 0, 0, 0},
    {"analyser mic gain", P(Utility.Rta.MicGain), 0xFA0C, 1, 1, 1, 1, 1, 0, 60, 2},
    {"analyser band 30 level", P(Utility.Rta.Band[30].BandLevel), 0xFA0C, 64, 1, 1, 1, 1, 0, 31, 0},
    {"analyser band 30 index", P(Utility.Rta.Band[30].BandIndex), 0xFA0C, 33, 1, 1, 1, 1, 0, 30, 30},
    {"scheduler year", P(Utility.Ase.ClockYear), 0xFA0D, 1, 1, 3, 1, 1, 0, 1, 0},
    {"program 0 number", P(Utility.Ase.Scenes[0].ProgramIndex), 0xFA0D, 0, 1, 3, 1, 1, 0, 8, 0},
    {"program 3 number", P(Utility.Ase.Scenes[3].ProgramIndex), 0xFA0D, 0, 1, 3, 1, 1, 0, 4, 3},
    {"program 0 active", P(Utility.Ase.Scenes[0].SceneActive), 0xFA0D, 0, 1, 3, 1, 1, 0, 1, 1},
    {"event minute", P(Utility.Ase.Scenes[1].Events[5].TimeMM), 0xFA0D, 0, 1, 3, 1, 1, 0, 59, 0},
    {"second mute select", P(Utility.Mute[1].MuteSelect), 0xFA11, 0, 1, 1, 1, 1, 0, 8, 1},
    {"first mute 8", P(Utility.Mute[0].Mute8), 0xFA10, 8, 1, 1, 1, 1, 0, 1, 0},
    {"input ganging mask 2", P(InGang.GangMask1), 0xFA0E, 3, 1, 2, 1, 1, 0, 1, 2},
    {"output ganging mask 8", P(OutGang.GangMask7), 0xFA0F, 9, 1, 3, 1, 1, 0, 1, 128},
    {"third ganging switch", P(OutGangCopy.GangActive), 0xFA0F, 1, 1, 3, 1, 1, 0, 8, 0},
    {"third ganging mask 5", P(OutGangCopy.GangMask4), 0xFA0F, 6, 1, 3, 1, 1, 0, 1, 255},
};

#undef P

} // namespace

// Walks the table against a single set. In the rows, the high byte of a page names the channel,
// 0x01 and 0x02 for the inputs and 0x11 to 0x16 for the outputs, so 0x1202 is block 2 of output 2.
// In the ganging rows, mask n sits at register n + 1: mask 2 at 3, mask 5 at 6, mask 8 at 9.
TEST(LmFactorySets, RegisterMapRows)
{
    const CLmDeviceData d = LmFactory(65, 2);
    for (const Row& r : kRows) {
        SCOPED_TRACE(r.what);
        // Refers into d, which therefore has to outlive the loop body.
        const CBaseData& p = r.get(d);
        EXPECT_EQ(p.VscpInfo.page, r.page);
        EXPECT_EQ(p.VscpInfo.reg, r.reg);
        EXPECT_EQ(p.VscpInfo.size, r.size);
        EXPECT_EQ(p.GlobalInfo.kind, r.kind);
        EXPECT_EQ(p.GlobalInfo.visible, r.visible);
        EXPECT_EQ(p.GlobalInfo.editable, r.editable);
        EXPECT_EQ(p.GlobalInfo.min, r.min);
        EXPECT_EQ(p.GlobalInfo.max, r.max);
        EXPECT_EQ(p.value, r.value);
    }
    EXPECT_EQ(d.Outputs[0].Comp.Atk.GlobalInfo.reserved, 100);
    // Names are compared with their padding: "INPUT B" is seven characters and five blanks, twelve
    // in all.
    EXPECT_EQ(d.Inputs[1].Name.GetName(), "INPUT B     ");
    EXPECT_EQ(d.Outputs[5].Name.GetName(), "OUTPUT 6    ");
    EXPECT_EQ(d.Utility.Ase.Scenes[2].GetName(), "Program     ");
    EXPECT_EQ(d.GetName(), "FLAT        ");
    EXPECT_EQ(d.GetPassword(), "            ");
    // An event's Index equals its position in the scene's list.
    EXPECT_EQ(d.Utility.Ase.Scenes[1].Events[9].Index, 9);
}

// Display records: 0, owner, block code, index.
TEST(LmFactorySets, DisplayRecords)
{
    const CLmDeviceData d = LmFactory(64, 0);
    // Inputs use their zero-based index as owner, so the second input is 1. The block code has
    // meaning only together with the owner: 4 is the graphic EQ here but the level block of an
    // output below.
    EXPECT_EQ(d.Inputs[1].Geq.Bands[6].GraphInfo, CGraphInfo(0, 1, 4, 6));
    EXPECT_EQ(d.Inputs[0].DynamicEq.Bands[2].GraphInfo, CGraphInfo(0, 0, 5, 2));
    // The meter belongs to band 2, yet its own record carries index 0.
    EXPECT_EQ(d.Inputs[0].DynamicEq.Bands[2].GainVum.GraphInfo, CGraphInfo(0, 0, 5, 0));
    EXPECT_EQ(d.Inputs[0].Delay.GraphInfo, CGraphInfo(0, 0, 6, 0));
    // Output owners start at 128, so the fourth output is 128 + 3 = 131.
    EXPECT_EQ(d.Outputs[3].Level.GraphInfo, CGraphInfo(0, 131, 4, 0));
    EXPECT_EQ(d.Outputs[0].Xover.Filters[1].GraphInfo, CGraphInfo(0, 128, 1, 1));
    // Owner 256 stands for the configuration and the utility block as a whole, while 257 marks the
    // analyser bands, scheduler events and ganging groups checked below.
    EXPECT_EQ(d.Config.GraphInfo, CGraphInfo(0, 256, 0, 0));
    EXPECT_EQ(d.Utility.GraphInfo, CGraphInfo(0, 256, 0, 0));
    EXPECT_EQ(d.Utility.Rta.Band[12].GraphInfo, CGraphInfo(0, 257, 1, 12));
    EXPECT_EQ(d.Utility.Ase.Scenes[3].Events[0].GraphInfo, CGraphInfo(0, 257, 2, 0));
    EXPECT_EQ(d.OutGangCopy.GraphInfo, CGraphInfo(0, 257, 0, 0));
    // Not every block has a display record: this band keeps the default-constructed one.
    EXPECT_EQ(d.Inputs[0].StaticEq.Bands[5].GraphInfo, CGraphInfo());
    EXPECT_EQ(d.Utility.Ase.GlobalInfo.kind, 3);
    EXPECT_EQ(d.Inputs[0].Routing.GlobalInfo.kind, 13);
    EXPECT_EQ(d.OutGang.GlobalInfo.kind, 3);
    EXPECT_EQ(d.InGang.GlobalInfo.kind, 2);
}

// The table of differences between the four sets, and nothing else.
TEST(LmFactorySets, SetsDifferOnlyInTheirTable)
{
    using Paths = std::vector<std::string>;
    // A dynamic EQ streams its two bank parameters, then 16 a band (ten, then two meters
    // of three): band b's second meter starts at 2 + 16 b + 13.
    EXPECT_EQ(DifferingPaths(LmFactory(64, 0), LmFactory(64, 2)),
              (Paths{"in2.deq#47", "in2.deq#48"}));  // band 2 second meter: 1, 0, 0 against 0, 1, 0
    // By the same formula, band 1 has its second meter at 2 + 16 + 13 = 31, so #32 is that meter's
    // second value. #47 and #48 are the first two values of band 2's second meter.
    EXPECT_EQ(DifferingPaths(LmFactory(65, 0), LmFactory(65, 2)),
              (Paths{"in1.deq#47", "in1.deq#48", "in2.deq#32"}));

    // Both sets use access level 2, so what remains is the difference between the types.
    const CLmDeviceData s2 = LmFactory(64, 2);
    const CLmDeviceData s4 = LmFactory(65, 2);
    // The order counts, because the lists are compared as vectors and have to follow the order in
    // which DifferingPaths() reports.
    Paths expected = {"cfg.P0", "cfg.P2", "cfg.P8", "cfg.P14", "in1.routing#0", "in2.routing#0"};
    // Outputs 5 and 6 exist on type 65 only.
    Paths got;
    // Scheduler paths are left out as well. Their differing program limits are checked by value
    // further down.
    for (const std::string& p : DifferingPaths(s2, s4))
        if (p.rfind("out5.", 0) != 0 && p.rfind("out6.", 0) != 0 && p.rfind("util.ase", 0) != 0)
            got.push_back(p);
    EXPECT_EQ(got, expected);
    // The path list shows only that a field differs. These lines pin what each type holds, so that
    // swapping the two sets by mistake would fail.
    EXPECT_EQ(s2.Config.Param(2).GlobalInfo.visible, 0);
    EXPECT_EQ(s4.Config.Param(2).GlobalInfo.visible, 1);
    EXPECT_EQ(s2.Config.Param(14).GlobalInfo.visible, 0);
    EXPECT_EQ(s2.Config.Param(14).GlobalInfo.editable, 1);
    EXPECT_EQ(s2.Config.Param(8).GlobalInfo.kind, 13);
    EXPECT_EQ(s4.Config.Param(8).GlobalInfo.kind, 2);
    EXPECT_EQ(s2.Inputs[1].Routing.GlobalInfo.kind, 13);
    EXPECT_EQ(s4.Inputs[1].Routing.GlobalInfo.kind, 2);
    // The limits of 4 and 8 trade places between the types: type 64 has 4 on the first program and
    // 8 on the fourth, type 65 the reverse.
    EXPECT_EQ(s2.Utility.Ase.Scenes[0].ProgramIndex.GlobalInfo.max, 4);
    EXPECT_EQ(s2.Utility.Ase.Scenes[3].ProgramIndex.GlobalInfo.max, 8);
    EXPECT_EQ(s4.Utility.Ase.Scenes[0].ProgramIndex.GlobalInfo.max, 8);
    EXPECT_EQ(s4.Utility.Ase.Scenes[3].ProgramIndex.GlobalInfo.max, 4);
    // These names differ although the path list above has no entry for them, so DifferingPaths()
    // does not cover texts and they need a check of their own.
    EXPECT_EQ(s2.Config.GetName(), "LM 24       ");
    EXPECT_EQ(s4.Config.GetName(), "LMX 26      ");

    // Looks directly at the meter behind in2.deq#47 and #48 and fixes the level 0 side as 1, 0, 0.
    // The third value is 0 at both levels, which is why #49 is absent from the list.
    const CLmDeviceData s1 = LmFactory(64, 0);
    const CDynEq& b = s1.Inputs[1].DynamicEq.Bands[2];
    EXPECT_EQ(b.GainVum.Reading.value, 1);
    EXPECT_EQ(b.GainVum.VumParam1.value, 0);
    EXPECT_EQ(b.GainVum.VumParam2.value, 0);
}

TEST(LmFactorySets, PresetTables)
{
    const CLmDeviceData s64 = LmFactory(64, 0);
    const CLmDeviceData s65 = LmFactory(65, 2);
    // Loops over pointers, so neither set is copied for the checks that both must pass.
    for (const CLmDeviceData* d : {&s64, &s65}) {
        EXPECT_EQ(d->Presets.FactoryCount, 0);
        EXPECT_EQ(d->Presets.UserCount, 80);
        EXPECT_EQ(d->Presets.CurrentIndex, 0);
        EXPECT_EQ(d->Presets.Entries[0].GetName(), "FLAT        ");
        EXPECT_EQ(d->Presets.Entries[0].kind, 11);
    }
    // Starts at 1 because entry 0, with its kind of 11, was checked above.
    for (int n = 1; n < 80; ++n) {
        SCOPED_TRACE(n);
        // Entries 1 to 14 have kind 10 on type 64, the later ones 0.
        EXPECT_EQ(s64.Presets.Entries[n].kind, n <= 14 ? 10 : 0);
        // Type 65 has three bands: 1 to 28 give 10, 29 to 63 give 3, and 64 to 79 give 0. Entry 20
        // is therefore 10 here but 0 on type 64.
        EXPECT_EQ(s65.Presets.Entries[n].kind, n <= 28 ? 10 : (n <= 63 ? 3 : 0));
        EXPECT_EQ(s65.Presets.Entries[n].status, 0);
        // Past the last entry of kind 10 the name has to be the same as that of entry 0. The bound
        // differs by type, 28 here and 14 below.
        if (n > 28) {
            EXPECT_EQ(s65.Presets.Entries[n].GetName(), "FLAT        ");
        }
        if (n > 14) {
            EXPECT_EQ(s64.Presets.Entries[n].GetName(), "FLAT        ");
        }
    }
    // The two tables agree on the name of the last kind 10 entry of type 64.
    EXPECT_EQ(s65.Presets.Entries[14].GetName(), s64.Presets.Entries[14].GetName());
    // Guards against a table that is filled with the default name throughout, which the checks
    // above would let pass.
    EXPECT_NE(s64.Presets.Entries[3].GetName(), "FLAT        ");
}

// Type 64 uses four outputs; outputs 5 and 6 are default-constructed.
TEST(LmFactorySets, FourOutputDevice)
{
    const CLmDeviceData d = LmFactory(64, 0);
    EXPECT_EQ(d.OutputCount, 4);
    EXPECT_EQ(d.InputCount, 2);
    // Zero-based, so these are outputs 5 and 6. The array keeps their slots on this type too, and
    // code that walks it has to stop at OutputCount.
    for (int j : {4, 5}) {
        const CLmoutputch& out = d.Outputs[j];
        EXPECT_EQ(out.Delay.Dly.VscpInfo.page, 0);
        EXPECT_EQ(out.Comp.Atk.GlobalInfo.max, 0);
        EXPECT_EQ(out.Routing.Routing.VscpInfo.reg, 0);
        EXPECT_EQ(out.Xover.FilterCount, 0);
        EXPECT_EQ(out.GraphInfo, CGraphInfo());
        // An unused output has zero bytes as its name, not the blanks that pad a used one.
        for (uint8_t c : out.Name.text)
            EXPECT_EQ(c, 0);
    }
    // Every output sends its temperature unit to register 6 and its static-EQ bank to 42, 43.
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(d.Outputs[j].Delay.TUnit.VscpInfo.reg, 6);
        EXPECT_EQ(d.Outputs[j].StaticEq.BankParam1.VscpInfo.reg, 42);
        // The shift binds before the OR, so the fourth output gives 0x14 << 8 | 8 = 0x1408.
        EXPECT_EQ(d.Outputs[j].StaticEq.BankParam2.VscpInfo.page, (0x11 + j) << 8 | 8);
    }
}

// A fresh set lies within its limits (the field ranges of the mend) and clamps to nothing.
TEST(LmFactorySets, FreshSetsNeedNoClamp)
{
    for (int type : {64, 65})
        for (int level : {0, 2}) {
            // Built anew for each pair, and not const, because ClampValues() may change the object
            // it is called on.
            CLmDeviceData d = LmFactory(type, level);
            EXPECT_FALSE(d.ClampValues()) << type << "/" << level;
        }
}
