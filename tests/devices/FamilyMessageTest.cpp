#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "FakeServices.h"
#include "ParameterMessages.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/amp/RuvoFactorySets.h"
#include "devices/amp/RuvoFactoryTables.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/processor/LmFactorySets.h"
#include "devices/processor/LmFactoryTables.h"

using sonvia::BlockNode;
using sonvia::ParamNode;
using sonvia::test::ForEachRow;
using sonvia::test::Marker;
using sonvia::test::MessageTo;

// For the amplifier and the processor: a parameter message to the page and register of
// each factory parameter changes the device member that carries the parameter's
// descriptor, and no other member.
namespace {

// Every value member of the configuration, the device registers and the used channels.
template <class D>
std::vector<CBaseData*> MembersOf(D& d)
{
    std::vector<CBaseData*> m;
    for (const auto& f : std::remove_cvref_t<decltype(d.Config)>::Fields())
        m.push_back(&(d.Config.*f.member));
    m.push_back(&d.PresetStatus);
    m.push_back(&d.PresetKind);
    if constexpr (requires { D::kPairFields; }) {
        for (auto field : D::kPairFields)
            m.push_back(&(d.*field));
    }
    auto channel = [&m](auto& ch) {
        std::remove_cvref_t<decltype(ch)>::Layout().ForEachBlock(
            ch, [&m](auto& block) { block.ForEachParam([&m](CBaseData& p) { m.push_back(&p); }); });
    };
    for (int i = 0; i < d.UsedInputs(); ++i)
        channel(d.Inputs[i]);
    for (int j = 0; j < d.UsedOutputs(); ++j)
        channel(d.Outputs[j]);
    return m;
}

using Skip = std::function<bool(const std::string& path)>;

// Rows of the blocks messages reach; names and the password come in words and have their
// own tests. The rows `skip` names take no message of their own: their members must stay
// as they are whatever message comes.
template <class D>
void ExpectMessagesReachTheirMembers(D device, const BlockNode& tree, const Skip& skip)
{
    std::vector<CBaseData*> members = MembersOf(device);
    auto ownerOf = [&members](const CVscpInfo& at, const std::vector<const CBaseData*>& not_) {
        return std::find_if(members.begin(), members.end(), [&](const CBaseData* p) {
            return p->VscpInfo == at && std::find(not_.begin(), not_.end(), p) == not_.end();
        });
    };
    auto forEachMessageRow = [&tree](const std::function<void(const std::string&, const ParamNode&)>& f) {
        for (const auto& block : tree.blocks) {
            if (block.name == "util" || block.name == "gang3")
                continue; // the utility part and the gangings take no parameter messages
            ForEachRow(block, [&](const std::string& path, const ParamNode& row) {
                if (row.data.VscpInfo.page != 0 && !path.ends_with("Name") && !path.ends_with("Password"))
                    f(block.name + "." + path, row);
            });
        }
    };
    std::vector<const CBaseData*> skipped;
    forEachMessageRow([&](const std::string& path, const ParamNode& row) {
        if (const auto owner = ownerOf(row.data.VscpInfo, {}); skip(path) && owner != members.end())
            skipped.push_back(*owner);
    });

    sonvia::test::FakeShell shell;
    int reachedRows = 0;
    forEachMessageRow([&](const std::string& path, const ParamNode& row) {
        const auto owner = ownerOf(row.data.VscpInfo, skipped);
        if (skip(path) || owner == members.end())
            return; // skipped, or a channel the set does not use
        SCOPED_TRACE(path);
        std::vector<int32_t> before;
        for (const CBaseData* p : members)
            before.push_back(p->value);
        const int32_t marker = Marker(**owner);
        device.DispatchMessage(MessageTo(row.data.VscpInfo, marker), 9, shell);
        for (size_t k = 0; k < members.size(); ++k) {
            EXPECT_EQ(members[k]->value, members[k] == *owner ? marker : before[k]) << "member " << k;
            members[k]->value = before[k];
        }
        ++reachedRows;
    });
    EXPECT_GT(reachedRows, 100);
    EXPECT_TRUE(shell.calls.empty());
}

} // namespace

TEST(FamilyParameterMessages, AmplifierRowsReachTheirMembers)
{
    using sonvia::RuvoSet;
    for (RuvoSet set : {RuvoSet::Set1, RuvoSet::Set2, RuvoSet::Set3, RuvoSet::Set4, RuvoSet::Set5, RuvoSet::Set6}) {
        SCOPED_TRACE(static_cast<int>(set));
        // Configuration parameter 2 comes with the record only; register 37 belongs to
        // parameter 14, not to parameter 11, whose row names it too.
        ExpectMessagesReachTheirMembers(sonvia::RuvoFactorySet(set), sonvia::RuvoFactoryTree(set).tree,
                                        [](const std::string& path) {
                                            return path == "cfg.CfgReadLock" || path == "cfg.Cfg37";
                                        });
    }
}

TEST(FamilyParameterMessages, ProcessorRowsReachTheirMembers)
{
    using sonvia::LmSet;
    for (LmSet set : {LmSet::Set1, LmSet::Set2, LmSet::Set3, LmSet::Set4}) {
        SCOPED_TRACE(static_cast<int>(set));
        const auto& tree = sonvia::LmFactoryTree(set);
        const CLmDeviceData* device = sonvia::LmFactorySetFor(tree.type, set == LmSet::Set1 || set == LmSet::Set3 ? 0 : 1);
        ASSERT_NE(device, nullptr);
        // Configuration parameter 1 comes with the record only; the outputs' source
        // selection takes no message. The graphic EQ's type message sets every band's type
        // too, and its bands' rows share the bank's registers but for their gains (the
        // block's own tests cover both). Parameter 19's row gives two bytes where its
        // register takes data byte 4 only.
        ExpectMessagesReachTheirMembers(*device, tree.tree, [](const std::string& path) {
            const bool geqShared = path.find(".geq.") != std::string::npos && !path.ends_with(".Gain");
            return path == "cfg.P1" || path == "cfg.P19" || geqShared ||
                   (path.starts_with("out") && path.ends_with(".routing.Routing"));
        });
    }
}
