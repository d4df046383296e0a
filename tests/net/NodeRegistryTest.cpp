/*
 * Checks the node registry on its own, without a manager or a scan: nickname choice, lookups,
 * deletion, the tie between nodes and canvas shapes, and the spreading of a lock to related
 * devices. The fake shell supplies the shapes, records what the registry sends and logs, and
 * offers a hook that runs between two peers of a lock walk. That hook is where nodes can be
 * deleted in mid-walk, so the walk may not rely on pointers or positions it took earlier.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "NetFakes.h"
#include "devices/CDeviceData.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

constexpr int kBrisa8 = 32;

class Registry : public ::testing::Test {
protected:
    Registry() : registry(shell) {}

    // Nickname 255 asks for the lowest free one, so Add(255) can fill the registry without naming
    // each node.
    CDeviceNode* Add(int nickname, int type = kBrisa8) { return registry.AddDeviceNode(nickname, type); }

    // Declared before the registry, which is built on it; members are destroyed in reverse order,
    // so the shell outlives the registry.
    FakeNetShell shell;
    CDeviceManager registry;
};

// Pads with blanks to the fixed width: "new" becomes three letters and nine blanks. The text may
// have at most 12 characters, as the copy does not check.
std::array<uint8_t, 12> Password(const char* text)
{
    std::array<uint8_t, 12> chars;
    chars.fill(' ');
    std::memcpy(chars.data(), text, std::strlen(text));
    return chars;
}

} // namespace

TEST_F(Registry, FreeNicknameIsTheLowestUnused)
{
    EXPECT_EQ(registry.FreeNickname(), 1);
    for (int n : {1, 2, 4})
        Add(n);
    EXPECT_EQ(registry.FreeNickname(), 3);
    EXPECT_EQ(Add(255)->GetNickname(), 3);
    registry.RemoveAllNodes();
    for (int n = 1; n <= 253; ++n)
        Add(n);
    // With 1 to 253 all in use, 254 is the answer for "none free".
    EXPECT_EQ(registry.FreeNickname(), 254);
    EXPECT_EQ(registry.GetNodeCount(), 253);
}

TEST_F(Registry, LookupsRefuseOutOfRange)
{
    CDeviceNode* odd = Add(4);
    // A node really carrying -1 exists, so the lookups must refuse the number itself and not
    // merely fail to find it.
    odd->SetNickName(-1);
    Add(7);
    Add(7);
    EXPECT_EQ(registry.FindNode(-1), nullptr);
    EXPECT_EQ(registry.IndexOfNode(-1), -1);
    EXPECT_EQ(registry.GetNodeAt(-1), nullptr);
    EXPECT_EQ(registry.GetNodeAt(registry.GetNodeCount()), nullptr);
    // Of two nodes with the same nickname the first in registry order is found.
    EXPECT_EQ(registry.IndexOfNode(7), 1);
    EXPECT_EQ(registry.FindNode(7), registry.GetNodeAt(1));
}

TEST_F(Registry, DeleteNodeKeepsANodeWhoseUploadRuns)
{
    CDeviceNode* node = Add(5);
    shell.shapes.GiveShape(*node);
    // A result of 3 stands for an upload in progress. The plain deletion then takes only the shape
    // and returns false; the flag `true` deletes the node regardless.
    node->SetDumpResult(3);
    EXPECT_FALSE(registry.DeleteNode(5, false));
    EXPECT_EQ(registry.FindNode(5), node);
    EXPECT_EQ(node->GetShape(), nullptr);
    EXPECT_EQ(shell.rec.Of("RemoveShape").size(), 1u);

    EXPECT_TRUE(registry.DeleteNode(5, true));
    EXPECT_EQ(registry.GetNodeCount(), 0);
    // Neither 0 nor 9 counts as a running upload, so no force is needed.
    for (int result : {0, 9}) {
        Add(6)->SetDumpResult(result);
        EXPECT_TRUE(registry.DeleteNode(6, false)) << result;
    }
    shell.rec.Clear();
    // The request is logged with its nickname even when no such node exists.
    EXPECT_FALSE(registry.DeleteNode(42, false));
    EXPECT_TRUE(shell.Logged("Device node delete requested.", 3));
    EXPECT_EQ(shell.rec.Of("Log")[0].args[0], 42);
}

TEST_F(Registry, AddNodeGivesAShapeAndShapesRemoveTheirNodes)
{
    CDeviceNode* a = registry.AddNode(kBrisa8);
    CDeviceNode* b = registry.AddNode(kBrisa8);
    CDeviceNode* c = registry.AddNode(kBrisa8);
    ASSERT_TRUE(a->GetShape() && b->GetShape() && c->GetShape());
    EXPECT_EQ(b->GetNickname(), 2);
    FakeShape other;
    // The first shape belongs to no node and must not stop the two after it from being handled.
    const std::vector<NodeShape*> list = {FakeShapes::Handle(&other), a->GetShape(), c->GetShape()};
    EXPECT_FALSE(registry.RemoveShapeDevices(list));
    ASSERT_EQ(registry.GetNodeCount(), 1);
    EXPECT_EQ(registry.GetNodeAt(0), b);
    EXPECT_TRUE(shell.Logged("Manual DEVICE removed.", 0));

    // Without a canvas shape the node stays, shapeless.
    shell.shapes.canCreate = false;
    CDeviceNode* d = registry.AddNode(kBrisa8);
    EXPECT_EQ(d->GetShape(), nullptr);
    EXPECT_EQ(registry.GetNodeCount(), 2);
}

// A shapeless node does not end the pass: a shape left attached would outlive its node.
TEST_F(Registry, ReleaseShapesHidesEveryShapeInTheDiagram)
{
    CDeviceNode* a = registry.AddNode(kBrisa8);
    CDeviceNode* b = registry.AddNode(kBrisa8);
    Add(9);
    CDeviceNode* d = registry.AddNode(kBrisa8);
    // A shape outside the diagram is left as it is, so b stays visible while the shapes around it
    // are hidden.
    FakeShapes::Get(b->GetShape())->inDiagram = false;
    registry.ReleaseShapes();
    EXPECT_FALSE(FakeShapes::Get(a->GetShape())->visible);
    EXPECT_TRUE(FakeShapes::Get(b->GetShape())->visible);
    EXPECT_FALSE(FakeShapes::Get(d->GetShape())->visible);
}

TEST_F(Registry, LockGoesToThePeersThatMayTakeIt)
{
    const auto oldPassword = Password("old");
    const auto newPassword = Password("new");
    CDeviceNode* source = Add(1);
    source->GetLiveData()->SetConfigValue3(3);
    struct Peer { const char* what; int type; int group; bool boot; bool corrupted; bool locked; const char* password; bool takes; };
    // A peer takes the lock if it shares the source's group and that group is not 0, runs neither
    // in the boot loader nor with corrupted data, and is either unlocked or locked with the old
    // password. Two rows meet this.
    const Peer peers[] = {
        {"same group", kBrisa8, 3, false, false, false, "", true},
        {"locked with the old password", kBrisa8, 3, false, false, true, "old", true},
        {"locked with another password", kBrisa8, 3, false, false, true, "other", false},
        {"group 0", kBrisa8, 0, false, false, false, "", false},
        {"other group", kBrisa8, 4, false, false, false, "", false},
        {"boot loader", kBrisa8, 3, true, false, false, "", false},
        {"corrupted", kBrisa8, 3, false, true, false, "", false},
        {"incompatible type", 33, 3, false, false, false, "", false},
    };
    std::vector<CDeviceNode*> nodes;
    for (const auto& p : peers) {
        CDeviceNode* n = Add(255, p.type);
        // A node without live data cannot be set up but still takes its place in the list, because
        // `nodes` and `peers` are compared by index.
        if (n->GetLiveData() == nullptr) {
            nodes.push_back(n);
            continue;
        }
        n->GetLiveData()->SetConfigValue3(p.group);
        n->SetBootLoader(p.boot);
        n->SetCorrupted(p.corrupted);
        n->GetLiveData()->SetDeviceLocked(p.locked ? 1 : 0);
        // Starting from 0 makes lock type 2 proof that the peer took the new lock.
        n->GetLiveData()->SetLockType(0);
        n->GetLiveData()->SetPasswordChars(Password(p.password));
        nodes.push_back(n);
    }
    int dispatched = 0;
    shell.onDispatch = [&] { ++dispatched; };
    EXPECT_EQ(registry.PropagateLock(source, 1, 2, newPassword, oldPassword), 0);
    int taken = 0;
    for (size_t i = 0; i < nodes.size(); ++i) {
        CDeviceData* data = nodes[i]->GetLiveData();
        const bool changed = data && data->GetLockType() == 2;
        EXPECT_EQ(changed, peers[i].takes) << peers[i].what;
        if (changed) {
            ++taken;
            EXPECT_TRUE(data->IsDeviceLocked());
            EXPECT_TRUE(std::ranges::equal(data->GetPasswordChars(), newPassword));
        }
    }
    // The events run once for each peer that took the lock, not for those passed over.
    EXPECT_EQ(dispatched, taken);
    EXPECT_EQ(shell.rec.Texts("OpenProgress"), std::vector<wxString>{"Lock Devices.|Update LOCK status for linked devices."});
    EXPECT_EQ(shell.rec.Of("CloseProgress").size(), 1u);
    // Each taking peer sent its two lock registers and its password.
    EXPECT_EQ(shell.rec.Of("SendPassword").size(), static_cast<size_t>(taken));
}

// The events that run between two peers may delete nodes, the given one included.
TEST_F(Registry, LockWalkSurvivesNodesDeletedMeanwhile)
{
    CDeviceNode* source = Add(1);
    for (int n = 2; n <= 5; ++n)
        Add(n);
    for (int n = 1; n <= 5; ++n)
        registry.FindNode(n)->GetLiveData()->SetConfigValue3(3);
    const auto password = Password("");
    std::vector<int> visited;
    shell.onDispatch = [&] {
        // The latest password sent tells which peer was just served.
        visited.push_back(static_cast<int>(shell.rec.Of("SendPassword").back().args[0]));
        if (visited.size() == 1) {
            // Deletes the peer just served and the one due next. The walk must go on with 4,
            // neither touching the deleted 3 nor skipping a survivor because the list has shrunk.
            registry.DeleteNode(2, true);
            registry.DeleteNode(3, true);
        }
    };
    registry.PropagateLock(source, 1, 2, password, password);
    EXPECT_EQ(visited, (std::vector<int>{2, 4, 5}));

    visited.clear();
    shell.onDispatch = [&] {
        visited.push_back(static_cast<int>(shell.rec.Of("SendPassword").back().args[0]));
        // Nodes 1, 4 and 5 are left. The source goes after the first peer, which ends the walk, so
        // 5 is not reached. Node 4 takes the lock again because its present password is the one
        // passed as the old one.
        registry.DeleteNode(1, true);
    };
    registry.PropagateLock(source, 1, 2, password, password);
    EXPECT_EQ(visited, std::vector<int>{4});
}
