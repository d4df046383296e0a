/*
 * Checks the default tables themselves, as trees of named blocks with parameters at the leaves,
 * before any device object is filled from them. CoreFactoryTree gives the tree of a set. Tests
 * reach single nodes by dotted paths through At and BlockAt, or visit whole trees with
 * ForEachParam to check rules that hold across sets. The last test applies patches to a copy and
 * expects paths that fit no parameter to be refused.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "devices/core/CoreFactoryTables.h"

using sonvia::BlockNode;
using sonvia::CoreFactoryTree;
using sonvia::CoreSet;
using sonvia::ParamNode;

namespace {

// The tests of general rules loop over this list, so a new set is covered by them only once it is
// added here.
const CoreSet kAllSets[] = {CoreSet::Set1,     CoreSet::Set2,         CoreSet::Set3,
                            CoreSet::CoreDemo, CoreSet::Line2Virtual, CoreSet::Line2Demo};

// Resolves "in.level.Gain" style paths in a set's tree.
const CBaseData& At(CoreSet set, const std::string& path)
{
    // For "in.level.Gain" the walk enters block "in", then "level", and reads "Gain" as a
    // parameter because no dot follows. The reference returned points into the tree, so it relies
    // on the tree outliving this call.
    const BlockNode* node = &CoreFactoryTree(set).tree;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        // When no dot is left the length is huge, and substr cuts it to the rest of the path.
        std::string seg = path.substr(start, dot - start);
        if (dot == std::string::npos)
            return node->Data(seg);
        node = &node->Block(seg);
        start = dot + 1;
    }
}

// Walks like At, but the last segment is a block too, so "cfg" alone gives a top-level block and
// "in.deq.b2" a nested one.
const BlockNode& BlockAt(CoreSet set, const std::string& path)
{
    const BlockNode* node = &CoreFactoryTree(set).tree;
    size_t start = 0;
    for (;;) {
        size_t dot = path.find('.', start);
        node = &node->Block(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return *node;
        start = dot + 1;
    }
}

// Rows are filled by position, so the order of these fields is part of each row written below.
// Unlike ExpectParam in the device tests, a row also covers visible and editable.
struct Row {
    const char* path;
    int page, reg, size, kind, visible, editable, min, max, value;
};

void ExpectRow(CoreSet set, const Row& r)
{
    SCOPED_TRACE(r.path);
    const CBaseData& d = At(set, r.path);
    EXPECT_EQ(d.VscpInfo.page, r.page);
    EXPECT_EQ(d.VscpInfo.reg, r.reg);
    EXPECT_EQ(d.VscpInfo.size, r.size);
    EXPECT_EQ(d.GlobalInfo.kind, r.kind);
    EXPECT_EQ(d.GlobalInfo.visible, r.visible);
    EXPECT_EQ(d.GlobalInfo.editable, r.editable);
    EXPECT_EQ(d.GlobalInfo.min, r.min);
    EXPECT_EQ(d.GlobalInfo.max, r.max);
    EXPECT_EQ(d.value, r.value);
}

// Visits a block's own parameters first and then its child blocks, depth first. The prefix grows
// by one name and a dot per level, giving paths such as "out1.xover.f0.Freq" that At accepts.
void ForEachParam(const BlockNode& b, const std::function<void(const std::string&, const ParamNode&)>& f,
                  const std::string& prefix = "")
{
    for (const auto& p : b.params)
        f(prefix + p.name, p);
    for (const auto& c : b.blocks)
        ForEachParam(c, f, prefix + c.name + ".");
}

} // namespace

TEST(CoreFactoryTables, BlockHeaders)
{
    struct Head {
        const char* path;
        int kind, visible, editable, channel, stage, index;
    };
    // Outputs count channels from 128, so out2 has 129, while cfg and pwr use 256. The index is
    // that of the block itself: in.deq.b2 has 2, but the meter nested in it has 0.
    const Head heads[] = {
        {"in", 1, 1, 1, 0, 0, 0},         {"in.meter", 13, 1, 1, 0, 2, 0},
        {"in.comp.meter", 13, 1, 1, 0, 3, 0}, {"in.seq.b3", 2, 1, 1, 0, 4, 3},
        {"in.deq.b2", 2, 1, 1, 0, 5, 2},  {"in.deq.b2.inmeter", 2, 1, 1, 0, 5, 0},
        {"in.delay", 2, 1, 1, 0, 6, 0},   {"out1", 13, 1, 1, 128, 0, 0},
        {"out2.routing", 13, 0, 1, 129, 0, 0}, {"out2.delay", 9, 0, 1, 129, 0, 0},
        {"out1.xover.f1", 9, 1, 1, 128, 1, 1}, {"out2.level", 1, 1, 1, 129, 4, 0},
        {"out1.comp", 1, 1, 1, 128, 5, 0}, {"cfg", 2, 1, 1, 256, 0, 0},
        {"pwr", 13, 1, 1, 256, 0, 0},
    };
    for (const Head& h : heads) {
        SCOPED_TRACE(h.path);
        const BlockNode& b = BlockAt(CoreSet::Set1, h.path);
        EXPECT_EQ(b.head.kind, h.kind);
        EXPECT_EQ(b.head.visible, h.visible);
        EXPECT_EQ(b.head.editable, h.editable);
        // A block's head carries no range of its own, so its max stays 0.
        EXPECT_EQ(b.head.max, 0);
        EXPECT_EQ(b.graph, CGraphInfo(0, h.channel, h.stage, h.index));
    }
}

TEST(CoreFactoryTables, DescriptorCounts)
{
    // Counts the parameters a device of the set has, not the nodes in the tree. The single "in"
    // block counts once per input, while each output has a block of its own. In set 1 the input
    // gives 106 and out2 gives 64, which leaves 100 of the 270 for out1 and the three device
    // blocks.
    auto count = [](CoreSet set) {
        const auto& s = CoreFactoryTree(set);
        int n = 0;
        for (const char* dev : {"cfg", "dev", "pwr"})
            n += s.tree.Block(dev).CountParams();
        n += s.inputs * s.tree.Block("in").CountParams();
        // Stops at the set's own output count, since a tree may hold an out2 block that a
        // one-output set does not use. Block names start at 1, so o = 0 reads "out1".
        for (int o = 0; o < s.outputs; ++o)
            n += s.tree.Block("out" + std::to_string(o + 1)).CountParams();
        return n;
    };
    EXPECT_EQ(CoreFactoryTree(CoreSet::Set1).tree.Block("in").CountParams(), 106);
    EXPECT_EQ(CoreFactoryTree(CoreSet::Set1).tree.Block("out2").CountParams(), 64);
    EXPECT_EQ(count(CoreSet::Set1), 270);
    EXPECT_EQ(count(CoreSet::Set2), 270);
    EXPECT_EQ(count(CoreSet::Set3), 312);
}

TEST(CoreFactoryTables, RegistersAreDistinctWithinEachPage)
{
    for (CoreSet set : kAllSets) {
        // Starts afresh for each set, as different sets reuse the same addresses.
        std::set<std::pair<int, int>> seen;
        ForEachParam(CoreFactoryTree(set).tree, [&](const std::string& path, const ParamNode& p) {
            const CVscpInfo& a = p.data.VscpInfo;
            // Parameters on page 0 are left out, so they may repeat an address without failing the
            // test.
            if (a.page == 0)
                return;
            // The second output shares nothing with the first; pages keep them apart.
            EXPECT_TRUE(seen.insert({a.page, a.reg}).second) << path;
        });
    }
}

// A device, or a data file, holding a set's defaults is never taken as corrupted.
TEST(CoreFactoryTables, DefaultsLieInRange)
{
    for (CoreSet set : kAllSets) {
        const auto& table = CoreFactoryTree(set);
        ForEachParam(table.tree, [&](const std::string& path, const ParamNode& p) {
            // True when the path starts with "out2.". That block is passed over when the set has
            // one output, as its defaults belong to no output in use.
            if (path.rfind("out2.", 0) == 0 && table.outputs < 2)
                return;
            const CGlobalInfo& g = p.data.GlobalInfo;
            // Both limits are inclusive, so a default may equal its min or max.
            EXPECT_TRUE(p.data.value <= g.max && p.data.value >= g.min) << path;
        });
    }
}

TEST(CoreFactoryTables, DifferencesOfTheDerivedSets)
{
    // Set 2: only output 1's delay.
    EXPECT_EQ(BlockAt(CoreSet::Set2, "out1.delay").head.kind, 1);
    EXPECT_EQ(BlockAt(CoreSet::Set2, "out1.delay").head.visible, 1);
    EXPECT_EQ(At(CoreSet::Set2, "out1.delay.Dly").GlobalInfo.kind, 3);
    // The change is made per parameter: Dly moves to kind 3 while Temp beside it stays at 9, and
    // so does the Dly of out2.
    EXPECT_EQ(At(CoreSet::Set2, "out1.delay.Temp").GlobalInfo.kind, 9);
    EXPECT_EQ(At(CoreSet::Set2, "out2.delay.Dly").GlobalInfo.kind, 9);

    const auto& s3 = CoreFactoryTree(CoreSet::Set3);
    EXPECT_EQ(s3.inputs, 2);
    EXPECT_EQ(s3.outputs, 1);
    // Reads as page 0x0101, register 0, size 1, kind 13, visible, editable, range 0 to 2, default
    // 0.
    ExpectRow(CoreSet::Set3, {"in.routing.Routing", 0x0101, 0, 1, 13, 1, 1, 0, 2, 0});
    ExpectRow(CoreSet::Set3, {"in.level.Pol", 0x0100, 3, 1, 2, 1, 1, 0, 1, 0});
    ExpectRow(CoreSet::Set3, {"out1.level.Mute", 0x1100, 2, 1, 9, 0, 1, 0, 1, 0});
    ExpectRow(CoreSet::Set3, {"out1.xover.f0.Freq", 0x1107, 1, 1, 9, 1, 1, 0, 220, 120});
    EXPECT_EQ(At(CoreSet::Set3, "in.deq.b1.Rel").value, 7);
    EXPECT_EQ(At(CoreSet::Set3, "in.deq.b2.Atk").value, 0);
    EXPECT_EQ(At(CoreSet::Set3, "out1.delay.DUnit").value, 0);
    // Set 1 has this meter at stage 2, as the block header test shows.
    EXPECT_EQ(BlockAt(CoreSet::Set3, "in.meter").graph.stage, 1);

    EXPECT_EQ(CoreFactoryTree(CoreSet::CoreDemo).tree.Block("cfg").Param("Name").text, "DEMO        ");
    EXPECT_EQ(At(CoreSet::CoreDemo, "cfg.CfgGroup").GlobalInfo.max, 31);
    EXPECT_EQ(At(CoreSet::CoreDemo, "in.comp.Ratio").value, 7);
    // Ratio is shown while Thresh in the same compressor is hidden, so visibility cannot be taken
    // from the block as a whole.
    EXPECT_EQ(At(CoreSet::CoreDemo, "in.comp.Ratio").GlobalInfo.visible, 1);
    EXPECT_EQ(At(CoreSet::CoreDemo, "in.comp.Thresh").GlobalInfo.visible, 0);
    EXPECT_EQ(At(CoreSet::CoreDemo, "in.seq.BankParam2").GlobalInfo.kind, 2);
    EXPECT_EQ(At(CoreSet::CoreDemo, "out2.seq.b3.Gain").GlobalInfo.min, 1);
    EXPECT_EQ(BlockAt(CoreSet::CoreDemo, "out1.xover.f0").head.kind, 3);
    // The Byp parameter follows its filter here: 3 in f0, whose head is also 3, but 9 in f1.
    EXPECT_EQ(At(CoreSet::CoreDemo, "out1.xover.f0.Byp").GlobalInfo.kind, 3);
    EXPECT_EQ(At(CoreSet::CoreDemo, "out1.xover.f1.Byp").GlobalInfo.kind, 9);
    // The upper limit is 120 here, against 220 for the same parameter in set 3, so limits must be
    // read per set.
    EXPECT_EQ(At(CoreSet::CoreDemo, "out1.xover.f0.Freq").GlobalInfo.max, 120);
    EXPECT_EQ(At(CoreSet::CoreDemo, "out1.seq.b4.Type").value, 12);
    EXPECT_EQ(At(CoreSet::CoreDemo, "out2.level.Level").GlobalInfo.max, 60);
    EXPECT_EQ(At(CoreSet::CoreDemo, "out2.comp.MaxThresh").value, 150);

    EXPECT_EQ(CoreFactoryTree(CoreSet::Line2Virtual).tree.Block("cfg").Param("Name").text, "VIRTUAL     ");
    EXPECT_EQ(At(CoreSet::Line2Virtual, "out2.level.Pol").value, 1);
    // The virtual set differs from the core demo set in this value, 125 against 150, and in the
    // input ratio below, 11 against 7.
    EXPECT_EQ(At(CoreSet::Line2Virtual, "out2.comp.MaxThresh").value, 125);
    EXPECT_EQ(At(CoreSet::Line2Virtual, "in.comp.Ratio").value, 11);
    EXPECT_EQ(At(CoreSet::Line2Virtual, "out1.seq.b4.Type").value, 0);
    // Line 2 bounds what the device reports by its record field; these were 0 to 0.
    for (const auto& [name, max] : {std::pair{"CfgFwRelease", 255}, {"CfgGroup", 63}, {"CfgLockLevel", 15},
                                    {"CfgSupply", 15}, {"CfgPresetNumber", 1023}, {"CfgDeviceId", 255}})
        EXPECT_EQ(At(CoreSet::Line2Virtual, std::string("cfg.") + name).GlobalInfo.max, max) << name;
    // Cfg27 keeps a max of 0, unlike the fields in the loop above. Those maxima are each one less
    // than a power of two, for example 1023 for ten bits.
    EXPECT_EQ(At(CoreSet::Line2Virtual, "cfg.Cfg27").GlobalInfo.max, 0);
    EXPECT_EQ(At(CoreSet::Line2Virtual, "cfg.CfgAirTemp").GlobalInfo.max, 90);

    const auto& d2 = CoreFactoryTree(CoreSet::Line2Demo);
    EXPECT_EQ(d2.inputs, 2);
    EXPECT_EQ(d2.outputs, 1);
    EXPECT_EQ(d2.tree.Block("cfg").Param("Name").text, "DEMO        ");
    EXPECT_EQ(At(CoreSet::Line2Demo, "in.routing.Routing").GlobalInfo.max, 7);
    // Slope limits belong to the band, not to the equaliser: band 0 goes up to 19 and band 1 only
    // to 12.
    EXPECT_EQ(At(CoreSet::Line2Demo, "in.seq.b0.Slope").GlobalInfo.max, 19);
    EXPECT_EQ(At(CoreSet::Line2Demo, "in.seq.b1.Slope").GlobalInfo.max, 12);
    EXPECT_EQ(At(CoreSet::Line2Demo, "in.seq.BankParam1").GlobalInfo.kind, 1);
    EXPECT_EQ(At(CoreSet::Line2Demo, "in.deq.b0.Atk").value, 7);
    EXPECT_EQ(BlockAt(CoreSet::Line2Demo, "out1.xover.f1").head.kind, 3);
    EXPECT_EQ(At(CoreSet::Line2Demo, "out1.xover.f0.Freq").GlobalInfo.max, 220);
    EXPECT_EQ(At(CoreSet::Line2Demo, "out1.seq.b1.Flat").value, 1);
    EXPECT_EQ(At(CoreSet::Line2Demo, "out1.level.Level").GlobalInfo.min, 0);
    EXPECT_EQ(At(CoreSet::Line2Demo, "out1.comp.Limiter").value, 1);
    EXPECT_EQ(At(CoreSet::Line2Demo, "cfg.CfgFwRelease").value, 10);
    EXPECT_EQ(At(CoreSet::Line2Demo, "out1.delay.DUnit").value, 0);
}

TEST(CoreFactoryTables, OnlyTheOutputCompressorAttackCarriesAReservedLimit)
{
    for (CoreSet set : kAllSets) {
        ForEachParam(CoreFactoryTree(set).tree, [](const std::string& path, const ParamNode& p) {
            // The path is compared in full, so the attack of the input compressor, "in.comp.Atk",
            // must have 0 like the rest.
            const bool outputAtk = path == "out1.comp.Atk" || path == "out2.comp.Atk";
            EXPECT_EQ(p.data.GlobalInfo.reserved, outputAtk ? 100 : 0) << path;
            // The tables hold modified at 1 throughout. The device tests therefore leave that flag
            // out when they look for an empty descriptor.
            EXPECT_EQ(p.data.GlobalInfo.modified, 1) << path;
            EXPECT_EQ(p.data.VscpInfo.reserved1, 0) << path;
            EXPECT_EQ(p.data.VscpInfo.reserved2, 0) << path;
            EXPECT_EQ(p.data.VscpInfo.reserved3, 0) << path;
        });
    }
}

TEST(FactoryTree, PatchThatMatchesNothingIsRefused)
{
    // Patches a copy, so the tree that the other tests read stays unchanged.
    sonvia::BlockNode tree = CoreFactoryTree(CoreSet::Set1).tree;
    // The block exists but the parameter does not. Throwing makes a mistyped patch path show up at
    // once, where ignoring it would leave a set with the wrong default.
    EXPECT_THROW(sonvia::ApplyPatches(tree, {{"in.level.Nothing", sonvia::Field::Value, 1}}), std::logic_error);
    // This path exists but ends at a block, which has no value to patch, so it is refused as well.
    EXPECT_THROW(sonvia::ApplyPatches(tree, {{"in.level", sonvia::Field::Value, 1}}), std::logic_error);
}
