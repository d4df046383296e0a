/*
 * Builds the six factory device-data sets from their parameter trees and finds the set for a
 * device type. The type lookups return an optional set, CoreFactorySetOrNone turns it into a
 * pointer, and CoreFactorySet returns the finished object. The first access builds all six and
 * later ones share the same constant objects, so a caller that wants to edit one needs a copy.
 */
#include "devices/core/CoreFactorySets.h"

#include <array>
#include <map>
#include <memory>

#include "devices/core/CBrisaDeviceData.h"
#include "devices/core/CMizoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/common/FactoryBlocks.h"

namespace sonvia {

namespace {

using namespace factory;

// Preset kinds of the table entries of every set.
constexpr int32_t kFactoryEntryKind = 3;
constexpr int32_t kUserEntryKind = 0;

// Builds the device-data objects from a set's tree: every block from its own node,
// parameters in member order.
class SetBuilder {
public:
    explicit SetBuilder(const CoreSetTree& set) : m_set(set) {}

    void Fill(CCoreDeviceData& device) const
    {
        const BlockNode& tree = m_set.tree;
        const BlockNode& dev = tree.Block("dev");
        const CCoreinputch input = Input(tree.Block("in"));
        const CCoreinputch inputs[2] = {input, input};
        const CCoreoutputch out1 = Output(tree.Block("out1"));
        // The out2 node is looked up for sets with more than one output; otherwise the second slot
        // repeats out1, so both array elements are filled.
        const CCoreoutputch outputs[2] = {out1, m_set.outputs > 1 ? Output(tree.Block("out2")) : out1};
        device.Set(Config(tree.Block("cfg")), PresetTable(), m_set.inputs, m_set.outputs,
                   Name(dev.Param("PresetName")), dev.Data("PresetModified"), dev.Data("PresetKind"), inputs, outputs,
                   Power(tree.Block("pwr")));
    }

private:
    static CCoreinputch Input(const BlockNode& c)
    {
        return CCoreinputch(c.head, c.graph, Level(c.Block("level")), Routing(c.Block("routing")),
                            Meter(c.Block("meter")), Comp(c.Block("comp")), StaticEq(c.Block("seq")),
                            DynamicEq(c.Block("deq")), Delay(c.Block("delay")));
    }

    static CCoreoutputch Output(const BlockNode& c)
    {
        return CCoreoutputch(c.head, c.graph, Routing(c.Block("routing")), Delay(c.Block("delay")),
                             Xover(c.Block("xover")), StaticEq(c.Block("seq")), Level(c.Block("level")),
                             Meter(c.Block("meter")), Comp(c.Block("comp")));
    }

    static CCoreconfig Config(const BlockNode& b)
    {
        // The Password node contributes its two headers; its value is not passed on.
        const CBaseData& pw = b.Data("Password");
        auto d = [&b](const char* n) -> const CBaseData& { return b.Data(n); };
        // The 23 values after the password have one type, so two swapped names would compile and
        // land in the wrong members. The order has to match the CCoreconfig constructor.
        return CCoreconfig(b.head, b.graph, Name(b.Param("Name")), CBasePwd(pw.VscpInfo, pw.GlobalInfo),
                           d("CfgType"), d("CfgFwRelease"), d("CfgGroup"), d("Cfg27"), d("CfgLockState"),
                           d("CfgLockLevel"), d("Cfg30"), d("Cfg31"), d("Cfg32"), d("Cfg33"), d("CfgPwrProt"),
                           d("CfgAmpTemp"), d("CfgOverload"), d("CfgSupply"), d("Cfg39"), d("Cfg40"),
                           d("CfgAirTemp"), d("CfgAirTempUnit"), d("Cfg43"), d("Cfg44"), d("CfgPresetNumber"),
                           d("CfgUserPreset"), d("CfgDeviceId"));
    }

    // Every entry is named with twelve dashes; the factory entries have kind 3.
    static CCoreprst PresetTable()
    {
        std::array<CSinglePrst, CCoreprst::kEntryCount> entries;
        // All 32 slots are filled, so the ones past the user entries get the dashes and kind 0
        // too.
        for (size_t i = 0; i < entries.size(); ++i)
            entries[i] = CSinglePrst("------------", 0, i < kCoreFactoryPresets ? kFactoryEntryKind : kUserEntryKind);
        // CCoreprst ignores the three numbers and uses its own counts, so kCoreFactoryPresets
        // decides just the entry kinds here and has to agree with CCoreprst::kFactoryEntries.
        return CCoreprst(kCoreFactoryPresets, kCoreUserPresets, 0, entries);
    }

    static CPwrprotect Power(const BlockNode& b)
    {
        const CBaseData reductThresh[2] = {b.Data("ReductThresh0"), b.Data("ReductThresh1")};
        const CBaseData reduction[2] = {b.Data("Reduction0"), b.Data("Reduction1")};
        const CBaseData maxCntr[2] = {b.Data("MaxCntr0"), b.Data("MaxCntr1")};
        const CBaseData byp[2] = {b.Data("Byp0"), b.Data("Byp1")};
        return CPwrprotect(b.head, b.graph, reductThresh, reduction, maxCntr, byp);
    }

    const CoreSetTree& m_set;
};

bool IsLine2(CoreSet set)
{
    return set == CoreSet::Line2Virtual || set == CoreSet::Line2Demo;
}

} // namespace

const CCoreDeviceData& CoreFactorySet(CoreSet set)
{
    // A function-local static is built once, on the first call, even if several threads arrive
    // together. The map keeps its objects, so returned references stay valid until program exit.
    static const auto sets = [] {
        std::map<CoreSet, std::unique_ptr<CCoreDeviceData>> m;
        // A set missing from this list makes the at() below throw std::out_of_range.
        for (CoreSet s : {CoreSet::Set1, CoreSet::Set2, CoreSet::Set3, CoreSet::CoreDemo, CoreSet::Line2Virtual,
                          CoreSet::Line2Demo}) {
            std::unique_ptr<CCoreDeviceData> device;
            if (IsLine2(s))
                device = std::make_unique<CMizoDeviceData>();
            else
                device = std::make_unique<CBrisaDeviceData>();
            SetBuilder(CoreFactoryTree(s)).Fill(*device);
            m[s] = std::move(device);
        }
        return m;
    }();
    return *sets.at(set);
}

void BuildCoreFactorySets()
{
    // Any set would do here: the first call builds all six, which moves the cost out of a later
    // lookup.
    CoreFactorySet(CoreSet::Set1);
}

const CCoreDeviceData* CoreFactorySetOrNone(std::optional<CoreSet> set)
{
    return set ? &CoreFactorySet(*set) : nullptr;
}

std::optional<CoreSet> BrisaSetForType(int type)
{
    struct TypeSet {
        int type;
        CoreSet set;
    };
    static constexpr TypeSet kLine1[] = {
        {32, CoreSet::Set1}, {34, CoreSet::Set1}, {37, CoreSet::Set1}, {40, CoreSet::Set1}, {42, CoreSet::Set1},
        {43, CoreSet::Set1}, {45, CoreSet::Set1}, {10, CoreSet::Set2}, {11, CoreSet::Set3}, {33, CoreSet::Set3},
        {35, CoreSet::Set3}, {36, CoreSet::Set3}, {38, CoreSet::Set3}, {39, CoreSet::Set3}, {41, CoreSet::Set3},
    };
    // Type 10 gives Set2 and 33 gives Set3, while 12 is not listed and gives no set.
    for (const TypeSet& t : kLine1) {
        if (t.type == type)
            return t.set;
    }
    return std::nullopt;
}

std::optional<CoreSet> MizoSetForType(int type)
{
    // Types 0 to 9 belong to this lookup; 10 and 11 appear in the BrisaSetForType table and give
    // no set here, as do negative types.
    if (type >= 0 && type <= 5)
        return CoreSet::Line2Virtual;
    if (type >= 6 && type <= 9)
        return CoreSet::Line2Demo;
    return std::nullopt;
}

} // namespace sonvia
