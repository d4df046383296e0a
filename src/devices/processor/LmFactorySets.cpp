/*
 * Builds the four factory data sets from their block trees and hands out references to them. The
 * first request builds all the sets and keeps them in a static map, so later requests just look
 * one up. For each set, Fill finds the blocks by name, the small converters turn them into
 * channels, configuration and utility, and one call to Set passes the result to the device.
 * LmFactorySetFor chooses the set from type code and access level.
 */
#include "devices/processor/LmFactorySets.h"

#include <array>
#include <map>
#include <memory>

#include "devices/common/FactoryBlocks.h"
#include "devices/processor/CLmDeviceData.h"

namespace sonvia {

// Names are padded with spaces to 12 characters. Index 0 belongs to preset entry 1, because entry
// 0 is "FLAT".
const char* const kLmFactoryPresetName[kLmFactoryPresetNames] = {
    "TOP 2-WAY   ", "TOP 3-WAY   ", "TOP+SUB     ", "SUB CARDIO  ", "MONITOR     ", "FILL        ",
    "DELAY LINE  ", "SPEECH      ", "MUSIC       ", "LIVE BAND   ", "DJ          ", "CINEMA      ",
    "OUTDOOR     ", "INSTALL     ", "ARRAY SHORT ", "ARRAY LONG  ", "SUB ARRAY   ", "FRONT FILL  ",
    "SIDE FILL   ", "STAGE MON   ", "CLUB        ", "THEATRE     ", "CHURCH      ", "CONFERENCE  ",
    "BAR         ", "GYM         ", "HALL        ", "STADIUM     ",
};

namespace {

using namespace factory;

CLminputch Input(const BlockNode& c)
{
    // Blocks are looked up by name, but the arguments must keep the constructor's order, with the
    // static equaliser before the dynamic one.
    return CLminputch(c.head, c.graph, Name(c.Param("Name")), Level(c.Block("level")), Routing(c.Block("routing")),
                      Meter(c.Block("meter")), Compbig(c.Block("comp")), Geq28(c.Block("geq")),
                      StaticEq(c.Block("seq")), DynamicEq(c.Block("deq")), Delay(c.Block("delay")));
}

CLmoutputch Output(const BlockNode& c)
{
    return CLmoutputch(c.head, c.graph, Name(c.Param("Name")), Routing(c.Block("routing")), Delay(c.Block("delay")),
                       Xover(c.Block("xover")), StaticEq(c.Block("seq")), Level(c.Block("level")),
                       Meter(c.Block("meter")), Comp(c.Block("comp")));
}

// The text rows first, then the 21 parameters in member order.
CLmconfig Config(const BlockNode& b)
{
    std::array<CBaseData, CLmconfig::kParamCount> params;
    // The two text rows shift the index by 2: parameter 0 is row 2 and parameter 20 is row 22, so
    // the block needs at least 23 rows.
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = b.params[i + 2].data;
    const CBaseData& pw = b.Data("Password");
    return CLmconfig(b.head, b.graph, Name(b.Param("Name")), CBasePwd(pw.VscpInfo, pw.GlobalInfo), params);
}

CLmUtility Utility(const BlockNode& u)
{
    return CLmUtility(u.head, u.graph, Rta(u.Block("rta")), Ase(u.Block("ase")), Mute(u.Block("mute1")),
                      Mute(u.Block("mute2")), Ganging(u.Block("ingang")), Ganging(u.Block("outgang")));
}

// Entry 0 "FLAT" of kind 11, the factory presets of kind 10, then "FLAT" entries.
CLmprst PresetTable(const LmSetTree& set)
{
    std::array<CSinglePrst, CLmprst::kEntryCount> entries;
    entries[0] = CSinglePrst("FLAT        ", 0, 11);
    // With 28 factory presets and flatKind3Last at 40, entries 1 to 28 get kind 10, entries 29 to
    // 40 kind 3 and entries 41 to 79 kind 0. factoryPresets must not exceed the length of the name
    // table.
    for (int i = 1; i < CLmprst::kEntryCount; ++i) {
        if (i <= set.factoryPresets)
            entries[static_cast<size_t>(i)] = CSinglePrst(kLmFactoryPresetName[i - 1], 0, 10);
        else
            entries[static_cast<size_t>(i)] = CSinglePrst("FLAT        ", 0, i <= set.flatKind3Last ? 3 : 0);
    }
    return CLmprst(entries);
}

void Fill(CLmDeviceData& device, const LmSetTree& set)
{
    const BlockNode& tree = set.tree;
    const BlockNode& dev = tree.Block("dev");
    const BlockNode& util = tree.Block("util");
    // Both arrays have full size because Set takes spans of fixed length; set.outputs tells it how
    // many outputs count.
    std::array<CLminputch, kLmInputs> inputs;
    std::array<CLmoutputch, kLmOutputs> outputs;
    // Block names count from 1, array positions from 0.
    for (int n = 0; n < kLmInputs; ++n)
        inputs[static_cast<size_t>(n)] = Input(tree.Block(Numbered("in", n + 1)));
    // Outputs the type does not have stay default-constructed.
    for (int n = 0; n < set.outputs; ++n)
        outputs[static_cast<size_t>(n)] = Output(tree.Block(Numbered("out", n + 1)));
    // The two gangings of the utility block are used twice, inside Utility and as the device's own
    // tables; the third table comes from "gang3".
    device.Set(Config(tree.Block("cfg")), PresetTable(set), Utility(util), set.outputs, Name(dev.Param("PresetName")),
               dev.Data("PresetStatus"), dev.Data("PresetKind"), inputs, outputs, Ganging(util.Block("ingang")),
               Ganging(util.Block("outgang")), Ganging(tree.Block("gang3")));
}

// A set missing from this list is never built, and asking for it makes at() throw
// std::out_of_range.
constexpr LmSet kAllSets[] = {LmSet::Set1, LmSet::Set2, LmSet::Set3, LmSet::Set4};

} // namespace

const CLmDeviceData& LmFactorySet(LmSet set)
{
    // A static local is initialised once, even when several threads make the first call together.
    static const auto sets = [] {
        std::map<LmSet, std::unique_ptr<CLmDeviceData>> m;
        for (LmSet s : kAllSets) {
            auto device = std::make_unique<CLmDeviceData>();
            Fill(*device, LmFactoryTree(s));
            m[s] = std::move(device);
        }
        return m;
    }();
    return *sets.at(set);
}

void BuildLmFactorySets()
{
    // Asking for one set is enough to build them all, so later calls do not have to wait for it.
    LmFactorySet(LmSet::Set1);
}

const CLmDeviceData* LmFactorySetFor(int type, int accessLevel)
{
    // Level 0 has its own set and all other levels share one: type 64 at level 0 gives Set1, type
    // 65 at level 2 gives Set4.
    const bool level0 = accessLevel == 0;
    switch (type) {
    case 64: return &LmFactorySet(level0 ? LmSet::Set1 : LmSet::Set2);
    case 65: return &LmFactorySet(level0 ? LmSet::Set3 : LmSet::Set4);
    default: return nullptr;
    }
}

} // namespace sonvia
