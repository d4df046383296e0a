/*
 * Drives the network manager and its node registry against a fake shell and a hand-set clock, from
 * the first heartbeat of a device to a synchronised, failed, conflicting or removed node.
 * Heartbeats create and count nodes, ticks or direct update calls move them through their states,
 * and the fakes record each log line, progress text and warning for the checks. Time moves only
 * when a test sets or advances the clock, so a heartbeat has to be given after the clock is set to
 * its second and before the tick that should see it. Several tests are tables whose rows share one
 * registry and clear it at the end of each row.
 */
#include <gtest/gtest.h>

#include "NetFakes.h"
#include "devices/CDeviceData.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

constexpr int kBrisa8 = 32;
constexpr int kBrisa15S = 33;
constexpr int kRuvo2 = 70;

// The test bodies derive from this class, so the protected base still gives them `manager`,
// `registry` and `shell`. Tests that need the scan phases call Open() first; the others drive
// nodes directly and leave `start` at 0.
class Discovery : public ::testing::Test, protected NetFixture {
protected:
    // A failed ASSERT_TRUE returns from this helper only, not from the test that called it, and
    // `start` then stays 0.
    void Open()
    {
        ASSERT_TRUE(manager.OpenCommunication());
        start = shell.clock.Now();
    }
    // One scan tick at `seconds` after the open.
    void TickAt(int64_t seconds)
    {
        // The second is absolute, counted from the open, so TickAt(15) followed by TickAt(17) lets
        // two seconds pass and runs a single tick for them.
        shell.clock.SetSeconds(start + seconds);
        manager.Tick();
    }
    CDeviceNode* Node(int nickname) { return registry.FindNode(nickname); }

    int64_t start = 0;
};

} // namespace

TEST_F(Discovery, HeartbeatsThatCreateNothing)
{
    struct Case { const char* what; int nickname; int type; uint8_t flags; };
    // Bit 1 is set as in a normal heartbeat. The wrong-vendor row builds its byte by hand: 3 << 5
    // is 0x60, which together with 0x02 gives 0x62.
    const uint8_t vendor = Flags(0x02);
    const Case cases[] = {
        {"nickname 0", 0, kBrisa8, vendor},
        {"nickname 254", 254, kBrisa8, vendor},
        {"nickname 255", 255, kBrisa8, vendor},
        {"wrong vendor bits", 5, kBrisa8, static_cast<uint8_t>(0x02 | (3 << 5))},
        {"type not accepted", 5, 12, vendor},
        {"type slot disabled", 5, 0, vendor},
        {"negative type", 5, -3, vendor},
    };
    // The registry is not cleared between rows, so a row that did create a node would also fail
    // the rows after it; the first name printed is the one to look at.
    for (const auto& c : cases) {
        manager.OnNodeHeartbeat(c.nickname, static_cast<int8_t>(c.type), c.flags, 0);
        EXPECT_EQ(registry.GetNodeCount(), 0) << c.what;
    }
    // Refused heartbeats leave no trace at all: neither a conflict entry nor a log line.
    EXPECT_FALSE(manager.HasConflicts());
    EXPECT_TRUE(shell.rec.records.empty());
}

TEST_F(Discovery, FirstHeartbeatCreatesAVirtualNode)
{
    Heartbeats(5, kBrisa8, 1);
    // Bit 0 of the flags marks the boot loader. It decides the first state, BOOT_SCAN instead of
    // DEVNODE_COM_SCAN.
    Heartbeats(6, kBrisa15S, 1, 0x03);
    CDeviceNode* normal = Node(5);
    CDeviceNode* boot = Node(6);
    ASSERT_TRUE(normal && boot);
    EXPECT_EQ(normal->GetHeartbeatCount(), 1);
    EXPECT_EQ(normal->GetDataState(), CDeviceNode::kVirtual);
    EXPECT_EQ(normal->GetState(), DEVNODE_COM_SCAN);
    EXPECT_TRUE(normal->IsFirstUpload());
    EXPECT_FALSE(normal->IsBootLoader());
    EXPECT_FALSE(normal->GetLiveData()->IsModified());
    EXPECT_EQ(boot->GetHeartbeatCount(), 1);
    EXPECT_EQ(boot->GetState(), BOOT_SCAN);
    EXPECT_TRUE(boot->IsBootLoader());
    // No shape before the read-up.
    EXPECT_EQ(normal->GetShape(), nullptr);
    // The heartbeat that creates a node is counted too, so 1 + 2 gives 3. Four are needed to leave
    // the scan state.
    Heartbeats(5, kBrisa8, 2);
    EXPECT_EQ(normal->GetHeartbeatCount(), 3);
}

TEST_F(Discovery, EmptyBusReachesRunningTwoSecondsAfterDiscovery)
{
    Open();
    EXPECT_TRUE(shell.rec.HasText("Pulse", "...Search for connected devices..."));
    EXPECT_TRUE(shell.Logged("Start comm: Search for connected devices.", 0));
    EXPECT_TRUE(manager.IsTimerRunning());
    // The lists below are compared whole, so the texts of the opening must go first.
    shell.rec.Clear();

    TickAt(14);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kDiscovery);
    EXPECT_EQ(shell.rec.Texts("Pulse"), std::vector<wxString>{""});
    // Discovery lasts up to 14 s and ends with the tick at 15 s. Settling then takes two seconds:
    // the tick at 16 s changes nothing and the one at 17 s ends it.
    TickAt(15);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kSettling);
    EXPECT_EQ(shell.rec.Texts("Pulse"), (std::vector<wxString>{"", "No Devices connected found!", "0 Devices found!"}));
    EXPECT_TRUE(shell.Logged("0 Devices found!", 0));
    TickAt(16);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kSettling);
    TickAt(17);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kRunning);
    EXPECT_EQ(shell.rec.Of("EndProgress").size(), 1u);
    // The line array warning belongs to a bus with devices. Here the phase goes from settling to
    // running without a first synchronisation, and no warning is raised.
    EXPECT_TRUE(shell.rec.Of("LineArrayWarning").empty());
}

TEST_F(Discovery, OnlyBootLoadersAreCountedAsDevicesFound)
{
    Open();
    // Flags 0x01 carry the boot loader bit alone. Such a device does not count as connected, yet
    // it suppresses the text for an empty bus.
    Heartbeats(9, kBrisa8, 1, 0x01);
    TickAt(15);
    EXPECT_TRUE(shell.rec.HasText("Pulse", "1 Devices found!"));
    EXPECT_FALSE(shell.rec.HasText("Pulse", "No Devices connected found!"));
}

TEST_F(Discovery, DevicesAreFoundSettledAndSynchronised)
{
    Open();
    // Each node is heard at 10, 11, 12 and 13 s. No tick runs in between, so the tick at 15 s
    // finds both with four heartbeats and only two seconds of silence, and moves them to the
    // upload state.
    for (int i = 0; i < 4; ++i) {
        shell.clock.SetSeconds(start + 10 + i);
        Heartbeats(5, kBrisa8, 1);
        Heartbeats(6, kBrisa15S, 1);
    }
    TickAt(15);
    EXPECT_TRUE(shell.rec.HasText("Pulse", "2 Devices connected found!"));
    EXPECT_TRUE(shell.Logged("2 Devices connected found!", 0));
    EXPECT_EQ(Node(5)->GetState(), DEVNODE_COM_UPLOADREQ);
    EXPECT_EQ(Node(6)->GetState(), DEVNODE_COM_UPLOADREQ);
    // The first upload starts at once, in registry order.
    EXPECT_EQ(manager.GetUploadingNickname(), 5);
    EXPECT_TRUE(shell.Logged("Start device DUMP: sending data request.", 0));

    // With devices found, settling leads to kFirstSync instead of kRunning. That phase lasts four
    // seconds, from 17 to 21 s, so the tick at 20 s still finds it. No upload reply is fed in
    // here; the phases follow the clock.
    TickAt(17);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kFirstSync);
    EXPECT_TRUE(shell.rec.HasText(
        "Pulse", "Start data syncronization with connected devices. Wait for 2 syncronizations..."));
    TickAt(20);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kFirstSync);
    TickAt(21);
    EXPECT_EQ(manager.GetScanPhase(), NetManager::kRunning);
    EXPECT_EQ(shell.rec.Of("EndProgress").size(), 1u);
    EXPECT_EQ(shell.rec.Of("LineArrayWarning").size(), 1u);
}

// Every row of the node state machine, with its log line.
TEST_F(Discovery, StateTable)
{
    // The left half is set on the node before one call of UpdateNodeState(), and the `want` fields
    // are read after it. `silentFor` is the number of seconds since the last heartbeat. A null
    // `log` means that the row expects no state message.
    struct Case {
        const char* what;
        int state, prev, heartbeats, silentFor, dataState, dump;
        bool boot, shape;
        int wantState, wantPrev, wantDataState, wantDump;
        const char* log;
        int level;
        // The default lets rows that keep their node leave this field out.
        bool removed = false;
    };
    // The pairs of rows pin the limits: four heartbeats move a node on and three do not, 10 s of
    // silence is tolerated and 11 s is not, and an upload may wait 25 s but fails at 26 s. States
    // 0, 1, 2, 4 and 5 are unknown, scan, upload request, not active and active; 6, 7 and 8 are
    // the boot loader's scan, active and not active. A dump value of 7 is a complete read-up, 9 a
    // failed one.
    const Case cases[] = {
        {"0 silent without shape", 0, 0, 0, 11, 1, 0, false, false, 0, 0, 1, 0, "REMOVE node.", 1, true},
        {"0 silent with shape", 0, 0, 0, 11, 1, 0, false, true, 0, 0, 1, 0, nullptr, 0},
        {"1 heard four times", 1, 0, 4, 10, 1, 9, false, false, 2, 1, 0, 0,
         "change state from DEVNODE_COM_SCAN to DEVNODE_COM_UPLOADREQ.", 3},
        {"1 heard three times", 1, 0, 3, 0, 1, 0, false, false, 1, 0, 1, 0, nullptr, 0},
        {"1 silent, real", 1, 4, 2, 11, 0, 0, false, true, 0, 0, 0, 0, nullptr, 0},
        {"1 silent, virtual", 1, 0, 2, 11, 1, 0, false, true, 0, 1, 1, 0,
         "change state from DEVNODE_COM_SCAN to DEVNODE_COM_UNKNOWN.", 3},
        {"2 failed", 2, 1, 0, 0, 0, 9, false, false, 0, 0, 0, 9, "Dump error 1", 2},
        {"2 silent 26 s after connected", 2, 4, 0, 26, 0, 3, false, true, 4, 2, 0, 9, "Dump error 1", 2},
        {"2 heard 25 s, waiting", 2, 1, 0, 25, 0, 3, false, false, 2, 1, 0, 3, nullptr, 0},
        {"2 all received", 2, 1, 0, 25, 0, 7, false, false, 5, 5, 0, 8, "The device is CONNECTED", 0},
        {"4 heard four times", 4, 5, 4, 0, 0, 9, false, true, 2, 4, 0, 0,
         "change state from DEVNODE_COM_NOTACTIVE to DEVNODE_COM_UPLOADREQ.", 3},
        {"5 silent", 5, 2, 0, 11, 0, 0, false, true, 4, 4, 0, 0, "The device is DISCONNECT.", 0},
        {"5 silent in boot mode", 5, 2, 0, 11, 0, 0, true, true, 8, 8, 0, 0, "The device is DISCONNECT.", 0},
        {"5 heard", 5, 2, 0, 10, 0, 0, false, true, 5, 2, 0, 0, nullptr, 0},
        {"6 heard four times", 6, 0, 4, 0, 1, 0, true, false, 7, 6, 0, 0, "change state to BOOT_ACTIVE.", 3},
        {"7 silent", 7, 6, 0, 11, 0, 0, true, true, 8, 8, 0, 0, "The device is DISCONNECT.", 0},
        {"8 heard four times", 8, 7, 4, 0, 0, 0, true, true, 7, 8, 0, 0,
         "change state from BOOT_NOTACTIVE to BOOT_ACTIVE.", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell.rec.Clear();
        // The row before has advanced the clock, so each one starts from the same second.
        shell.clock.SetSeconds(1000);
        CDeviceNode* node = registry.AddDeviceNode(5, kBrisa8);
        node->SetHeartbeatCount(0);
        // This stamps the node as heard at second 1000, and the advance that follows turns the
        // stamp into the wanted silence. It also counts a heartbeat, which is why the count and
        // the states are set only afterwards.
        node->OnHeartbeat();
        shell.clock.Advance(c.silentFor);
        node->SetState(c.state);
        node->SetPrevState(c.prev);
        node->SetHeartbeatCount(c.heartbeats);
        node->SetDataState(c.dataState);
        node->SetDumpResult(c.dump);
        node->SetBootLoader(c.boot);
        if (c.shape)
            shell.shapes.GiveShape(*node);

        // The result is false when the update has deleted the node. `node` then points to nothing,
        // so a removed row asks only the registry.
        const bool kept = manager.UpdateNodeState(node);
        EXPECT_EQ(kept, !c.removed);
        if (c.removed) {
            EXPECT_EQ(registry.GetNodeCount(), 0);
        } else {
            ASSERT_EQ(registry.GetNodeCount(), 1);
            EXPECT_EQ(node->GetState(), c.wantState);
            EXPECT_EQ(node->GetPrevState(), c.wantPrev);
            EXPECT_EQ(node->GetDataState(), c.wantDataState);
            EXPECT_EQ(node->GetDumpResult(), c.wantDump);
            // Entering the upload state marks the node for upload and clears its count, so
            // heartbeats from the scan are not carried into a later step. A row that was in state
            // 2 already is left out, because nothing was entered.
            if (c.wantState == DEVNODE_COM_UPLOADREQ && c.state != DEVNODE_COM_UPLOADREQ) {
                EXPECT_EQ(node->GetUploadKind(), 1);
                EXPECT_EQ(node->GetHeartbeatCount(), 0);
            }
            // A node gets its shape on becoming active, at the latest: the rows "2 all received"
            // and "6 heard four times" start without one.
            if (c.wantState == DEVNODE_COM_ACTIVE || c.wantState == BOOT_ACTIVE) {
                EXPECT_NE(node->GetShape(), nullptr);
            }
        }
        // In a row without a state message, node deletion and read-up lines may still appear;
        // anything else fails the row.
        const auto logs = shell.Logs();
        if (c.log) {
            EXPECT_TRUE(shell.Logged(c.log, c.level));
        } else {
            for (const auto& line : logs)
                EXPECT_TRUE(line.StartsWith("Device node delete") || line.Contains("ReadUp")) << line;
        }
        if (c.wantState == DEVNODE_COM_ACTIVE && c.state == DEVNODE_COM_UPLOADREQ) {
            EXPECT_TRUE(shell.Logged("Pending data synchronization complete!", 0));
        }
        // Without this the next row would add a second node under nickname 5, and the count of 1
        // would not hold.
        registry.RemoveAllNodes();
    }
}

TEST_F(Discovery, UploadErrorsTwoAndThree)
{
    // Values out of range: the device is read again, the node keeps waiting in state 2.
    CDeviceNode* node = registry.AddDeviceNode(5, kBrisa8);
    node->OnHeartbeat();
    node->SetState(DEVNODE_COM_UPLOADREQ);
    node->SetPrevState(DEVNODE_COM_NOTACTIVE);
    node->SetDumpResult(CDeviceNode::kDumpAllReceived);
    // The reference points into the node's upload buffer, not its live data, and is used again for
    // the second read-up. It is valid as long as the node and that buffer exist.
    auto& level = dynamic_cast<CCoreDeviceData&>(*node->GetUploadedData()).Inputs[0].Level.Level;
    level.value = level.GlobalInfo.max + 5;
    manager.UpdateNodeState(node);
    EXPECT_TRUE(shell.Logged("Data out of range: reading the device again.", 2));
    EXPECT_TRUE(shell.Logged("Start device DUMP: sending data request.", 0));
    EXPECT_EQ(node->GetState(), DEVNODE_COM_UPLOADREQ);
    // The restarted request begins from 0 again. If the completed result stayed, the next pass
    // would judge the same data once more.
    EXPECT_EQ(node->GetDumpResult(), 0);
    EXPECT_FALSE(node->IsCorrupted());
    EXPECT_TRUE(shell.rec.Of("Corrupted").empty());
    // A corrupted upload, read twice, turns the node into a demo node and warns.
    node->SetDumpResult(CDeviceNode::kDumpAllReceived);
    // Set again so that the second read-up is out of range whatever the restart did to the buffer.
    // The node allows one retry: the first bad read-up asks the device again, the second gives up
    // with error 3.
    level.value = level.GlobalInfo.max + 5;
    manager.UpdateNodeState(node);
    EXPECT_TRUE(shell.Logged("Dump error 3", 2));
    EXPECT_EQ(node->GetState(), DEVNODE_COM_UNKNOWN);
    EXPECT_EQ(node->GetPrevState(), DEVNODE_COM_UNKNOWN);
    EXPECT_EQ(node->GetDataState(), CDeviceNode::kDemo);
    EXPECT_TRUE(node->GetLiveData()->IsModified());
    EXPECT_TRUE(node->IsCorrupted());
    EXPECT_EQ(node->GetDumpResult(), CDeviceNode::kDumpFailed);
    EXPECT_EQ(shell.rec.Of("Corrupted").size(), 1u);
    EXPECT_EQ(shell.rec.Of("Sync").back().args, std::vector<int>{0});
    // The next scan start removes it.
    manager.GetConfig().SelectedInterface = NetConfig::kRemoteDaemon;
    shell.shapes.GiveShape(*node);
    node->SetDataState(CDeviceNode::kVirtual);
    ASSERT_TRUE(manager.StartScan());
    EXPECT_EQ(registry.GetNodeCount(), 0);
}

// The device refuses its read-up (its read lock is set): the live data keep their values.
TEST_F(Discovery, UploadErrorTwoLeavesTheLiveData)
{
    struct Case { int prev, wantState, wantPrev; };
    // Where a refused node ends depends on where it came from. One fresh from the scan falls back
    // to unknown, while one that was connected before returns to not active and so keeps its place
    // as a known device.
    for (const Case c : {Case{DEVNODE_COM_SCAN, DEVNODE_COM_UNKNOWN, DEVNODE_COM_UNKNOWN},
                         Case{DEVNODE_COM_NOTACTIVE, DEVNODE_COM_NOTACTIVE, DEVNODE_COM_UPLOADREQ}}) {
        SCOPED_TRACE(c.prev);
        shell.rec.Clear();
        CDeviceNode* node = registry.AddDeviceNode(5, kRuvo2);
        node->OnHeartbeat();
        node->SetState(DEVNODE_COM_UPLOADREQ);
        node->SetPrevState(c.prev);
        node->SetHeartbeatCount(3);
        node->SetDataState(CDeviceNode::kReal);
        node->SetDumpResult(CDeviceNode::kDumpAllReceived);
        auto& uploaded = dynamic_cast<CRuvoDeviceData&>(*node->GetUploadedData());
        auto& live = dynamic_cast<CRuvoDeviceData&>(*node->GetLiveData());
        uploaded.Config.CfgReadLock.value = 1;
        // The offset makes the two copies differ, so that an unwanted transfer would show. With 40
        // in the live data the upload holds 47; a copy would make the live value 47, and the check
        // below would compare 54 with 47.
        uploaded.Config.CfgTemp.value = live.Config.CfgTemp.value + 7;
        // Read before the update, since afterwards an overwritten lock could not be told from the
        // original one.
        const int liveLock = live.Config.CfgReadLock.value;

        manager.UpdateNodeState(node);
        EXPECT_TRUE(shell.Logged("Dump error 2", 2));
        EXPECT_EQ(node->GetState(), c.wantState);
        EXPECT_EQ(node->GetPrevState(), c.wantPrev);
        EXPECT_EQ(node->GetHeartbeatCount(), 0);
        EXPECT_EQ(node->GetDumpResult(), CDeviceNode::kDumpFailed);
        // The upload request is withdrawn, so the refused device is not picked for another dump
        // right away.
        EXPECT_EQ(node->GetUploadKind(), 0);
        EXPECT_EQ(node->GetDataState(), CDeviceNode::kReal);
        EXPECT_FALSE(node->IsCorrupted());
        EXPECT_EQ(live.Config.CfgTemp.value + 7, uploaded.Config.CfgTemp.value);
        EXPECT_EQ(live.Config.CfgReadLock.value, liveLock);
        EXPECT_TRUE(shell.rec.Of("Corrupted").empty());
        EXPECT_EQ(node->GetShape(), nullptr);
        registry.RemoveAllNodes();
    }
}

// An amplifier's read-up is taken into its live data when the device reports itself unlocked
// (its factory data are locked).
TEST_F(Discovery, AmplifierReadUpIsTaken)
{
    CDeviceNode* node = registry.AddDeviceNode(5, kRuvo2);
    node->OnHeartbeat();
    node->SetState(DEVNODE_COM_UPLOADREQ);
    node->SetPrevState(DEVNODE_COM_SCAN);
    node->SetFirstUpload(true);
    node->SetDumpResult(CDeviceNode::kDumpAllReceived);
    auto& uploaded = dynamic_cast<CRuvoDeviceData&>(*node->GetUploadedData());
    uploaded.Config.CfgReadLock.value = 0;
    // Both the temperature setting and the name are changed in the upload only, so equal values
    // afterwards can only come from the transfer.
    uploaded.Config.CfgTemp.value += 7;
    uploaded.SetName("Stage left");
    manager.UpdateNodeState(node);
    // Stops here if the read-up was not accepted, because comparing the live data would then say
    // nothing about the transfer.
    ASSERT_EQ(node->GetState(), DEVNODE_COM_ACTIVE);
    const auto& live = dynamic_cast<CRuvoDeviceData&>(*node->GetLiveData());
    EXPECT_EQ(live.Config.CfgTemp.value, uploaded.Config.CfgTemp.value);
    EXPECT_EQ(live.GetName(), uploaded.GetName());
}

// Missed heartbeats: a node counting towards its next step starts again from state 0 after
// four passes in a row without a heartbeat, while the 10 s rules of connected and scanning
// nodes keep acting as before.
TEST_F(Discovery, MissedHeartbeats)
{
    struct Case {
        const char* what;
        int state;
        bool boot, shape;
        int lastHeardAgo;         // seconds before the start
        std::vector<int> heardAt; // seconds after the start with a heartbeat
        int passes;               // one pass a second from 1 s on
        int wantState, wantPrev;
        bool removed;
    };
    // Heard at 1 s, a node misses the passes at 2, 3, 4 and 5 s and falls back to state 0. Heard
    // at 1 and 5 s, it misses three passes twice and stays. Every other second is enough: the
    // fourth heartbeat, at 7 s, starts the upload. Without a first heartbeat nothing is being
    // counted, so a disconnected node can stay silent for 30 passes and keep its state.
    const Case cases[] = {
        {"4 heard once, then silent", 4, false, true, 0, {1}, 8, 0, 0, false},
        {"4 heard every other second", 4, false, true, 0, {1, 3, 5, 7, 9}, 10, 2, 4, false},
        {"4 with a gap of three", 4, false, true, 0, {1, 5}, 8, 4, 5, false},
        {"4 silent since it disconnected", 4, false, true, 11, {}, 30, 4, 5, false},
        {"6 without shape, then silent", 6, true, false, 0, {1}, 8, 0, 0, true},
        {"8 heard once, then silent", 8, true, true, 0, {1}, 8, 0, 0, false},
        {"5 silent for ten seconds", 5, false, true, 0, {}, 10, 5, 2, false},
        {"5 silent", 5, false, true, 0, {}, 11, 4, 4, false},
        {"1 virtual, silent", 1, false, false, 0, {}, 11, 0, 1, false},
        {"0 with shape, silent", 0, false, true, 0, {}, 60, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell.rec.Clear();
        // No heartbeat is given here; the creation time serves as the time last heard. The clock
        // therefore stands at the wanted moment while the node is added, and moves to 1000
        // afterwards.
        shell.clock.SetSeconds(1000 - c.lastHeardAgo);
        CDeviceNode* node = registry.AddDeviceNode(5, kBrisa8);
        shell.clock.SetSeconds(1000);
        node->SetState(c.state);
        // Gives each start state a believable predecessor. Rows whose state does not change expect
        // exactly this value back.
        node->SetPrevState(c.state == 0 ? 0 : c.state == 5 ? 2 : 5);
        node->SetDataState(CDeviceNode::kVirtual);
        node->SetBootLoader(c.boot);
        node->SetHeartbeatCount(0);
        if (c.shape)
            shell.shapes.GiveShape(*node);
        for (int s = 1; s <= c.passes; ++s) {
            shell.clock.SetSeconds(1000 + s);
            // The heartbeat comes before the pass of the same second, so that pass counts as
            // heard.
            if (std::find(c.heardAt.begin(), c.heardAt.end(), s) != c.heardAt.end())
                Heartbeats(5, kBrisa8, 1, c.boot ? 0x03 : 0x02);
            manager.UpdateAllNodeStates();
            // The node is deleted, so further passes have nothing to act on and a late heartbeat
            // would create a new one.
            if (registry.GetNodeCount() == 0)
                break;
        }
        if (c.removed) {
            EXPECT_EQ(registry.GetNodeCount(), 0);
            EXPECT_TRUE(shell.Logged("REMOVE node.", 1));
        } else {
            // Comparing the pointer shows that the node survived, and was not deleted and created
            // anew under the same nickname.
            ASSERT_EQ(registry.FindNode(5), node);
            EXPECT_EQ(node->GetState(), c.wantState);
            EXPECT_EQ(node->GetPrevState(), c.wantPrev);
            // Only a node thrown back by the missed heartbeats has a count to lose. Rows that
            // start in state 0, or leave the scan by the 10 s rule, are exempt.
            if (c.wantState == DEVNODE_COM_UNKNOWN && c.state != DEVNODE_COM_UNKNOWN &&
                c.state != DEVNODE_COM_SCAN) {
                EXPECT_EQ(node->GetHeartbeatCount(), 0);
            }
        }
        registry.RemoveAllNodes();
    }
}

TEST_F(Discovery, FailedRequestWhileWaitingDoesNotFailTheNextUpload)
{
    Open();
    TickAt(15);
    TickAt(17);
    Heartbeats(5, kBrisa8, 1);
    CDeviceNode* node = Node(5);
    // The failure is recorded while the node is still scanning, with one heartbeat counted. Three
    // more bring it to four.
    node->SetDumpResult(CDeviceNode::kDumpFailed);
    Heartbeats(5, kBrisa8, 3);
    shell.clock.SetSeconds(start + 18);
    manager.UpdateNodeState(node);
    ASSERT_EQ(node->GetState(), DEVNODE_COM_UPLOADREQ);
    EXPECT_EQ(node->GetDumpResult(), 0);
    // The second pass is the one that matters: it looks at the dump result in the upload state,
    // and a leftover failure would end the new upload with error 1 at once.
    manager.UpdateNodeState(node);
    EXPECT_EQ(node->GetState(), DEVNODE_COM_UPLOADREQ);
    EXPECT_FALSE(shell.Logged("Dump error 1", 2));
}

TEST_F(Discovery, RemovalsInOnePassLeaveTheOthersUpdated)
{
    for (int n : {1, 2, 3}) {
        CDeviceNode* node = registry.AddDeviceNode(n, kBrisa8);
        node->OnHeartbeat();
    }
    // Nodes 1 and 2 have now been silent for 11 s without a shape and are deleted in the pass.
    // Node 3 is heard again after the advance, so it must still be reached although two entries
    // before it vanish.
    shell.clock.Advance(11);
    registry.FindNode(3)->SetState(DEVNODE_COM_SCAN);
    registry.FindNode(3)->SetHeartbeatCount(4);
    registry.FindNode(3)->OnHeartbeat();
    manager.UpdateAllNodeStates();
    ASSERT_EQ(registry.GetNodeCount(), 1);
    EXPECT_EQ(registry.FindNode(3)->GetState(), DEVNODE_COM_UPLOADREQ);
}

TEST_F(Discovery, UploadsRunOneAtATimeInRegistryOrder)
{
    Open();
    TickAt(15);
    TickAt(17);
    ASSERT_EQ(manager.GetScanPhase(), NetManager::kRunning);
    for (int n : {1, 2, 3}) {
        Heartbeats(n, kBrisa8, 4);
        shell.shapes.GiveShape(*Node(n));
    }
    manager.UpdateAllNodeStates();
    manager.StartNextDump();
    EXPECT_EQ(manager.GetUploadingNickname(), 1);
    // The shape is disabled for the time of the upload and enabled again once the node is active.
    EXPECT_FALSE(shell.shapes.Get(Node(1)->GetShape())->enabled);
    EXPECT_EQ(shell.rec.Of("Sync").back().args, std::vector<int>{2});
    // The second call finds the slot taken and must neither restart node 1 nor move on to node 2.
    manager.StartNextDump();
    EXPECT_EQ(manager.GetUploadingNickname(), 1);

    // The replies arrive: the upload completes over two ticks, and the next starts in the
    // second one.
    shell.clock.Advance(1);
    Node(1)->OnConfigUploaded({});
    // The replies are played by hand. The first tick turns this result into kDumpAllReceived; the
    // second takes the data, resets the result to 0 and frees the slot for node 2.
    Node(1)->SetDumpResult(5);
    manager.Tick();
    EXPECT_EQ(Node(1)->GetDumpResult(), CDeviceNode::kDumpAllReceived);
    EXPECT_EQ(manager.GetUploadingNickname(), 1);
    shell.clock.Advance(1);
    manager.Tick();
    EXPECT_EQ(Node(1)->GetState(), DEVNODE_COM_ACTIVE);
    EXPECT_EQ(Node(1)->GetDumpResult(), 0);
    EXPECT_TRUE(shell.shapes.Get(Node(1)->GetShape())->enabled);
    EXPECT_EQ(manager.GetUploadingNickname(), 2);
    // The position is an index into the registry, counted from 0, so node 2 is at 1.
    EXPECT_EQ(manager.GetNextUploadPosition(), 1);

    // Node 2 fails; node 3 is next.
    Node(2)->OnDumpTimeout();
    shell.clock.Advance(1);
    manager.Tick();
    EXPECT_TRUE(shell.Logged("Dump error 1", 2));
    EXPECT_EQ(manager.GetUploadingNickname(), 3);
    EXPECT_EQ(manager.GetNextUploadPosition(), 2);

    // Node 3 is removed while it uploads and nodes 1 and 2 go too: the slot comes free at
    // the next tick and the search starts from the head again.
    registry.DeleteNode(3, true);
    registry.DeleteNode(1, true);
    manager.CheckDumpProgress();
    EXPECT_FALSE(manager.IsDumpRunning());
    EXPECT_EQ(manager.GetUploadingNickname(), -1);
    // Its earlier failure took node 2 out of the upload state, so it is put back in line by hand.
    // It is now the first entry, hence position 0.
    Node(2)->SetState(DEVNODE_COM_UPLOADREQ);
    Node(2)->SetUploadKind(1);
    manager.StartNextDump();
    EXPECT_EQ(manager.GetUploadingNickname(), 2);
    EXPECT_EQ(manager.GetNextUploadPosition(), 0);
}

TEST_F(Discovery, TypeConflictRemovesTheNodeAndIsReportedOnce)
{
    Open();
    Heartbeats(5, kBrisa8, 2);
    Heartbeats(5, kBrisa15S, 1);
    // The heartbeat with the other type is not counted. It fills the conflict entry, and the node
    // stays until the tick that ends discovery.
    EXPECT_EQ(Node(5)->GetHeartbeatCount(), 2);
    const NodeConflictEntry& entry = manager.GetConflict(5);
    EXPECT_EQ(entry.kind, 1);
    EXPECT_EQ(entry.knownType, kBrisa8);
    EXPECT_EQ(entry.reportedType, kBrisa15S);
    EXPECT_EQ(entry.count, 1);

    TickAt(15);
    EXPECT_EQ(Node(5), nullptr);
    EXPECT_TRUE(shell.Logged("Removed DEVICE with ID/Type conflicts. ", 0));
    EXPECT_TRUE(shell.Logged("Detected some Errors during the scan net.", 2));
    EXPECT_EQ(shell.rec.Of("CloseEditor").size(), 1u);
    EXPECT_EQ(shell.rec.Of("CommErrorWarning").size(), 1u);
    // Handling the conflict clears its kind, which keeps it from being reported again, but the
    // reported type stays readable.
    EXPECT_EQ(manager.GetConflict(5).kind, 0);
    EXPECT_EQ(manager.GetConflict(5).reportedType, kBrisa15S);
}

TEST_F(Discovery, IdConflictWarnsOnceNotOnEveryTick)
{
    Open();
    CDeviceNode* node = registry.AddDeviceNode(5, kBrisa8);
    node->SetState(DEVNODE_COM_ACTIVE);
    node->SetDataState(CDeviceNode::kReal);
    // With flags bit 1 the status reaches the device data; without it the nickname is taken
    // twice.
    manager.OnNodeHeartbeat(5, kBrisa8, Flags(0x02), 0x81);
    EXPECT_FALSE(manager.HasConflicts());
    EXPECT_EQ(dynamic_cast<CCoreDeviceData&>(*node->GetLiveData()).CtrlData.StatusFlags[0], 1);
    // Bit 1 is missing in a heartbeat for a node that is already active, which is recorded as kind
    // 2.
    Heartbeats(5, kBrisa8, 1, 0x00);
    EXPECT_EQ(manager.GetConflict(5).kind, 2);

    TickAt(15);
    TickAt(17);
    // The conflict is seen again before each of the four ticks from 18 to 21 s, yet the report of
    // the first one has to suffice.
    for (int s = 18; s < 22; ++s) {
        Heartbeats(5, kBrisa8, 1, 0x00);
        TickAt(s);
    }
    EXPECT_EQ(shell.rec.Of("CloseEditor").size(), 1u);
    EXPECT_EQ(shell.rec.Of("CommErrorWarning").size(), 1u);
    int reports = 0;
    // A log line is compared as text, a bar and the level; each match adds 1.
    for (const auto& line : shell.Logs())
        reports += line == "Detected ID conflict for device. |0";
    EXPECT_EQ(reports, 1);
    // Unlike a type conflict, a doubly used nickname does not cost the node its place.
    EXPECT_NE(Node(5), nullptr);
}

TEST_F(Discovery, BootLoaderHeartbeatsSwitchTheNodeInAndOut)
{
    CDeviceNode* node = registry.AddDeviceNode(5, kBrisa8);
    node->SetState(DEVNODE_COM_ACTIVE);
    node->SetDataState(CDeviceNode::kReal);
    // Marked as modified beforehand, so that the cleared flag below is the work of the switch.
    node->GetLiveData()->SetModifiedAll(true);
    node->SetHeartbeatCount(3);
    // Into the boot loader: counted again from 0, virtual data.
    Heartbeats(5, kBrisa8, 1, 0x03);
    EXPECT_EQ(node->GetState(), BOOT_SCAN);
    EXPECT_TRUE(node->IsBootLoader());
    // The heartbeat that causes the switch is not itself counted, unlike the one that creates a
    // node.
    EXPECT_EQ(node->GetHeartbeatCount(), 0);
    EXPECT_EQ(node->GetDataState(), CDeviceNode::kVirtual);
    EXPECT_FALSE(node->GetLiveData()->IsModified());
    // Further boot heartbeats only count.
    node->SetState(BOOT_ACTIVE);
    Heartbeats(5, kBrisa8, 2, 0x03);
    EXPECT_EQ(node->GetState(), BOOT_ACTIVE);
    EXPECT_EQ(node->GetHeartbeatCount(), 2);
    // Out of it: a demo node that must read up anew.
    Heartbeats(5, kBrisa8, 1, 0x02);
    EXPECT_FALSE(node->IsBootLoader());
    EXPECT_EQ(node->GetState(), DEVNODE_COM_SCAN);
    EXPECT_EQ(node->GetDataState(), CDeviceNode::kDemo);
    EXPECT_TRUE(node->GetLiveData()->IsModified());
    EXPECT_TRUE(node->IsFirstUpload());
}

TEST(NetManagerInterface, SelectInterfaceCopiesTheChosenEntries)
{
    NetManager manager;
    NetConfig& config = manager.GetConfig();
    auto canal = std::make_unique<CanalIfEntry>();
    canal->description = "USB2CAN converter";
    canal->path = "/opt/usb2can.so";
    canal->config = "ED000108;125";
    canal->flags = 4;
    config.canalIfs.push_back(std::move(canal));
    for (const char* host : {"127.0.0.1:9598", "10.0.0.8:9598"}) {
        auto entry = std::make_unique<VscpDaemonIfEntry>();
        entry->description = host;
        entry->host = host;
        entry->username = "admin";
        entry->password = "pw";
        entry->interfacename = "USB2CAN_adapter";
        entry->level2 = true;
        entry->vscpfilter.filter_class = 20;
        config.vscpIfs.push_back(std::move(entry));
    }
    struct Case { int selected; int useDaemon; const char* host; };
    // Entry 0 selects the CANAL driver and n the daemon entry n - 1. The last row goes back to 0:
    // `useDaemon` drops to 0, while the daemon part keeps the host copied by the row before.
    for (const Case c : {Case{1, 1, "127.0.0.1:9598"}, Case{2, 1, "10.0.0.8:9598"}, Case{0, 0, "10.0.0.8:9598"}}) {
        config.SelectedInterface = c.selected;
        manager.SelectInterface();
        const auto& working = manager.GetWorkingInterface();
        EXPECT_EQ(working.useDaemon, c.useDaemon) << c.selected;
        EXPECT_EQ(working.daemon.host, c.host) << c.selected;
        // The driver's values are present from the first row on, although a daemon is selected
        // there.
        EXPECT_EQ(working.canal.path, "/opt/usb2can.so");
        EXPECT_EQ(working.canal.flags, 4u);
        EXPECT_EQ(working.daemon.username, "admin");
        EXPECT_TRUE(working.daemon.level2);
        // The entries hold 20, so the filter is a part that is not copied along with the rest.
        EXPECT_EQ(working.daemon.vscpfilter.filter_class, 0);
    }
    // A list without the selected entry leaves the working interface as it was.
    config.vscpIfs.pop_back();
    // One daemon entry is left, and selection 2 would need a second.
    config.SelectedInterface = 2;
    manager.SelectInterface();
    EXPECT_EQ(manager.GetWorkingInterface().daemon.host, "10.0.0.8:9598");
}
