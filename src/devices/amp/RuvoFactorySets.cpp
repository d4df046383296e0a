/*
 * Turns the factory parameter trees into complete device-data objects and picks the one that fits
 * a device. Nodes are looked up by name, except the configuration values, which are taken by
 * position. The objects are built together on the first request and kept in a map, so later
 * requests are lookups only.
 */
#include "devices/amp/RuvoFactorySets.h"

#include <array>
#include <map>
#include <memory>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/common/FactoryBlocks.h"

namespace sonvia {

namespace {

using namespace factory;

CRuvoinputch Input(const BlockNode& c)
{
    return CRuvoinputch(c.head, c.graph, Name(c.Param("Name")), Level(c.Block("level")), Routing(c.Block("routing")),
                        Meter(c.Block("meter")), Comp(c.Block("comp")), StaticEq(c.Block("seq")),
                        Delay(c.Block("delay")));
}

CRuvooutputch Output(const BlockNode& c)
{
    return CRuvooutputch(c.head, c.graph, Name(c.Param("Name")), Delay(c.Block("delay")), Xover(c.Block("xover")),
                         StaticEq(c.Block("seq")), DynamicEq(c.Block("deq")), Level(c.Block("level")),
                         Meter(c.Block("meter")), Comp(c.Block("comp")));
}

// The text rows first, then the 24 parameters in member order.
CRuvoconfig Config(const BlockNode& b)
{
    std::array<CBaseData, CRuvoconfig::kParamCount> params;
    // The rows Name and Password hold indexes 0 and 1, so CfgType comes from index 2 and
    // CfgDeviceId from index 25.
    for (size_t i = 0; i < params.size(); ++i)
        params[i] = b.params[i + 2].data;
    const CBaseData& pw = b.Data("Password");
    return CRuvoconfig(b.head, b.graph, Name(b.Param("Name")), CBasePwd(pw.VscpInfo, pw.GlobalInfo), params);
}

// Entry 0 is the factory location, the sixteen after it the user locations.
CRuvoprst PresetTable()
{
    std::array<CSinglePrst, CRuvoprst::kEntryCount> entries;
    entries[0] = CSinglePrst("------------", 0, 11);
    for (size_t i = 1; i < entries.size(); ++i)
        entries[i] = CSinglePrst("DEFAULT     ", 0, 0);
    return CRuvoprst(entries);
}

void Fill(CRuvoDeviceData& device, const RuvoSetTree& set)
{
    const BlockNode& tree = set.tree;
    const BlockNode& dev = tree.Block("dev");
    std::array<CRuvoinputch, kRuvoChannels> inputs;
    std::array<CRuvooutputch, kRuvoChannels> outputs;
    // The arrays count from 0 and the tree's names from 1, so inputs[0] is built from in1.
    // Channels beyond a set's count are filled as well; the counts themselves are passed on
    // separately.
    for (int n = 0; n < kRuvoChannels; ++n) {
        inputs[static_cast<size_t>(n)] = Input(tree.Block(Numbered("in", n + 1)));
        outputs[static_cast<size_t>(n)] = Output(tree.Block(Numbered("out", n + 1)));
    }
    // The order is that of device registers 14 to 19.
    const std::array<CBaseData, 6> pairs = {dev.Data("Ch12Mode"), dev.Data("Ch12InGang"), dev.Data("Ch12OutGang"),
                                            dev.Data("Ch34Mode"), dev.Data("Ch34InGang"), dev.Data("Ch34OutGang")};
    device.Set(Config(tree.Block("cfg")), PresetTable(), set.inputs, set.outputs, Name(dev.Param("PresetName")),
               dev.Data("PresetStatus"), dev.Data("PresetKind"), inputs, outputs, pairs);
}

constexpr RuvoSet kAllSets[] = {RuvoSet::Set1, RuvoSet::Set2, RuvoSet::Set3,
                                RuvoSet::Set4, RuvoSet::Set5, RuvoSet::Set6};

} // namespace

// The first call for any set builds the six objects inside a local static, which the language
// initialises once even if threads arrive together. The references stay valid because the map is
// not changed afterwards. A value outside the six makes at() throw std::out_of_range.
const CRuvoDeviceData& RuvoFactorySet(RuvoSet set)
{
    static const auto sets = [] {
        std::map<RuvoSet, std::unique_ptr<CRuvoDeviceData>> m;
        for (RuvoSet s : kAllSets) {
            auto device = std::make_unique<CRuvoDeviceData>();
            Fill(*device, RuvoFactoryTree(s));
            m[s] = std::move(device);
        }
        return m;
    }();
    return *sets.at(set);
}

void BuildRuvoFactorySets()
{
    // One request is enough, since it fills the whole map.
    RuvoFactorySet(RuvoSet::Set1);
}

// Level 0 selects the set whose output compressor flag is 0, and any other level, negative ones
// included, its partner with 1: type 71 at level 3 gives Set4.
std::optional<RuvoSet> RuvoSetFor(int type, int accessLevel)
{
    const bool level0 = accessLevel == 0;
    switch (type) {
    case 70: return level0 ? RuvoSet::Set1 : RuvoSet::Set2;
    case 71: return level0 ? RuvoSet::Set3 : RuvoSet::Set4;
    case 72: return level0 ? RuvoSet::Set5 : RuvoSet::Set6;
    default: return std::nullopt;
    }
}

const CRuvoDeviceData* RuvoFactorySetOrNone(std::optional<RuvoSet> set)
{
    return set ? &RuvoFactorySet(*set) : nullptr;
}

} // namespace sonvia
