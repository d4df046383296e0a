#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ClientWaits.h"
#include "DaemonConfig.h"
#include "DeviceSeconds.h"
#include "OnLineNetwork.h"
#include "TransferFixtures.h"
#include "devices/CDeviceData.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/BulkTransfer.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {


// A device name written into the configuration record.
void Rename(CDeviceData& data, const std::string& name)
{
    std::vector<uint8_t> record = Config(data);
    for (size_t i = 0; i < 12; ++i)
        record[i] = i < name.size() ? static_cast<uint8_t>(name[i]) : ' ';
    data.UnpackConfig(record);
}

// The nodes' live data holds their simulated devices' configuration and setup.
void ExpectReadUp(OnLine& net, SimDevices& devices, const std::vector<int>& nicknames)
{
    for (int n : nicknames) {
        SCOPED_TRACE(n);
        CDeviceData* live = net.registry.FindNode(n)->GetLiveData();
        ASSERT_NE(live, nullptr);
        devices.ChangeData(n, [&](CDeviceData& d) {
            EXPECT_EQ(Config(*live), Config(d));
            EXPECT_EQ(Image(*live), Image(d));
        });
        EXPECT_EQ(live->GetDeviceName(), "SIM " + std::to_string(n));
    }
}

} // namespace

// Every enabled device type with device data is found, read up and connected, and then
// holds the simulated device's configuration and setup.
TEST(TransfersOnLine, EveryTypeReadUp)
{
    OnLine net;
    ASSERT_TRUE(net.daemon.Started());
    SimDevices& devices = net.Devices();
    std::vector<int> nicknames;
    for (const DeviceTypeEntry& row : DeviceTypeRegistry()) {
        if (!row.enabled)
            continue;
        const int nickname = static_cast<int>(nicknames.size()) + 1;
        if (!devices.Add(nickname, row.code))
            continue;
        nicknames.push_back(nickname);
        devices.ChangeData(nickname, [&](CDeviceData& d) {
            d.SetConfigValue3(nickname % 30 + 1);
            Rename(d, "SIM " + std::to_string(nickname));
        });
    }
    ASSERT_GE(nicknames.size(), 4u);

    ASSERT_TRUE(net.manager.OpenCommunication());
    EXPECT_TRUE(net.TickUntil([&] { return net.AllConnected(nicknames); },
                              40 + 3 * static_cast<int>(nicknames.size())));
    EXPECT_EQ(net.shell.CountLog("The device is CONNECTED"), static_cast<int>(nicknames.size()));
    EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);
    ExpectReadUp(net, devices, nicknames);
}

// Simulated amplifiers, processors and loudspeakers of disabled rows are heard but create
// no node; once the test process enables the amplifier and processor rows, they are found
// and read up, beside an enabled loudspeaker either way.
TEST(TransfersOnLine, DisabledRowsIgnoredUntilEnabledForTheProcess)
{
    const std::vector<int> families = {70, 71, 72, 64, 65};
    const std::vector<int> alwaysDisabled = {0, 42};
    for (bool enable : {false, true}) {
        SCOPED_TRACE(enable ? "enabled" : "disabled");
        std::optional<EnabledTypeRows> rows;
        if (enable)
            rows.emplace({70, 71, 72, 64, 65});
        OnLine net;
        ASSERT_TRUE(net.daemon.Started());
        SimDevices& devices = net.Devices();
        ASSERT_TRUE(devices.Add(1, 38));
        std::vector<int> types = families;
        types.insert(types.end(), alwaysDisabled.begin(), alwaysDisabled.end());
        for (size_t i = 0; i < types.size(); ++i)
            ASSERT_TRUE(devices.Add(static_cast<int>(i) + 2, types[i])) << types[i];
        for (int n = 1; n <= static_cast<int>(types.size()) + 1; ++n)
            devices.ChangeData(n, [&](CDeviceData& d) { Rename(d, "SIM " + std::to_string(n)); });
        std::vector<int> expected = {1};
        for (size_t i = 0; enable && i < families.size(); ++i)
            expected.push_back(static_cast<int>(i) + 2);

        ASSERT_TRUE(net.manager.OpenCommunication());
        EXPECT_TRUE(net.TickUntil([&] { return net.AllConnected(expected); }, 40 + 3 * static_cast<int>(expected.size())));
        for (size_t i = 0; i < types.size(); ++i) {
            const int nickname = static_cast<int>(i) + 2;
            const bool taken = std::find(expected.begin(), expected.end(), nickname) != expected.end();
            EXPECT_EQ(net.registry.FindNode(nickname) != nullptr, taken) << types[i];
        }
        EXPECT_EQ(net.registry.GetNodeCount(), static_cast<int>(expected.size()));
        ExpectReadUp(net, devices, expected);
    }
}

// Writes reach the device and, with group link on, its writable peers; downloads arrive;
// an unconfirmed write disconnects.
TEST(TransfersOnLine, WritesReachDevicesAndPeers)
{
    OnLine net;
    ASSERT_TRUE(net.daemon.Started());
    SimDevices& devices = net.Devices();
    // 1 and 2 peers; 3 locked with lock type 0; 4 incompatible; 5 in group 0.
    const int types[] = {38, 38, 38, 32, 38};
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(devices.Add(n, types[n - 1]));
        devices.ChangeData(n, [&](CDeviceData& d) {
            d.SetConfigValue3(n == 5 ? 0 : 4);
            d.SetPresetModified(0);
            if (n == 3) {
                d.SetDeviceLocked(1);
                d.SetLockType(0);
            }
        });
    }
    const std::vector<int> nicknames = {1, 2, 3, 4, 5};
    ASSERT_TRUE(net.manager.OpenCommunication());
    ASSERT_TRUE(net.TickUntil([&] { return net.AllConnected(nicknames); }, 60));
    const auto deviceValue = [&](int n, auto read) {
        int value = -1;
        devices.ChangeData(n, [&](CDeviceData& d) { value = read(d); });
        return value;
    };
    const auto modified = [&](int n) { return deviceValue(n, [](CDeviceData& d) { return d.GetPresetModified(); }); };

    // A parameter (the preset-modified flag, page 0/2 register 12) without and with group link.
    net.manager.SendParameter(1, 0x0002, 12, 1, 1, true);
    EXPECT_EQ(modified(1), 1);
    EXPECT_EQ(modified(2), 0);
    net.shell.groupLink = true;
    net.manager.SendParameter(1, 0x0002, 12, 1, 1, true);
    EXPECT_EQ(modified(2), 1);
    for (int n : {3, 4, 5})
        EXPECT_EQ(modified(n), 0) << n;

    // Recall and store reach node and peer.
    net.daemon.Bus().ClearSent();
    net.manager.RecallPreset(1, 0, 584);
    std::vector<int> recalled;
    for (const auto& data : SentData(net.daemon.Bus(), 39))
        if (data[1] == 37)
            recalled.push_back(data[0]);
    EXPECT_EQ(recalled, (std::vector<int>{1, 2}));
    net.manager.StorePreset(1, 5, Chars("STORED"));
    for (int n : {1, 2})
        devices.ChangeData(n, [&](CDeviceData& d) { EXPECT_EQ(d.GetPresetNameTrimmed(), "STORED") << n; });
    devices.ChangeData(3, [&](CDeviceData& d) { EXPECT_NE(d.GetPresetNameTrimmed(), "STORED"); });

    // Name and password arrive.
    net.manager.SendDeviceName(1, Chars("NEW NAME"));
    net.manager.SendPassword(1, Chars("SECRET"));
    devices.ChangeData(1, [&](CDeviceData& d) {
        EXPECT_EQ(d.GetDeviceName(), "NEW NAME");
        EXPECT_EQ(d.GetPassword(), "SECRET      ");
    });
    RunPendingEvents();
    EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);

    // Sync Down after a new read-up: the configuration and the setup go back, both confirmed.
    net.shell.syncDown = true;
    net.daemon.Bus().ClearSent();
    net.registry.FindNode(2)->SetDisconnected();
    const int answers = net.shell.CountLog("Data answer received OK.", 2);
    ASSERT_TRUE(net.TickUntil([&] { return net.State(2) == DEVNODE_COM_ACTIVE; }, 30));
    EXPECT_TRUE(net.shell.HasLog("SyncDown device data", 2, 0));
    RunPendingEvents();
    // The four uploads of the read-up, then the two echoes of the download.
    EXPECT_EQ(net.shell.CountLog("Data answer received OK.", 2) - answers, 6);
    int configFrames = 0, imageFrames = 0;
    for (const auto& data : SentData(net.daemon.Bus(), 40)) {
        configFrames += data[0] == 2 && data[1] == 39;
        imageFrames += data[0] == 2 && data[1] == 40;
    }
    EXPECT_EQ(configFrames, 14);
    EXPECT_EQ(imageFrames, 195);
    RunPendingEvents();
    EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);

    // A wrong echo and a silent device: disconnected.
    net.shell.groupLink = false;
    SimDeviceFaults wrong;
    wrong.wrongEcho = true;
    devices.SetFaults(1, wrong);
    SimDeviceFaults silent;
    silent.noReplies = true;
    devices.SetFaults(5, silent);
    net.manager.SendParameter(1, 0x0002, 12, 0, 1, true);
    net.manager.SendParameter(5, 0x0002, 12, 0, 1, true);
    RunPendingEvents();
    EXPECT_EQ(net.State(1), DEVNODE_COM_NOTACTIVE);
    EXPECT_EQ(net.State(5), DEVNODE_COM_NOTACTIVE);
    EXPECT_TRUE(net.shell.HasLog("OnWriteRegEvent::autodisconnect", 1, 2));
    EXPECT_TRUE(net.shell.HasLog("OnWriteRegEvent::autodisconnect", 5, 2));
}

// A connected device whose heartbeats lose flags bit 1 shares its nickname with another:
// reported once (log line, editor closed, warning) however many ticks follow, and kept.
TEST(TransfersOnLine, MissingConnectedFlagReportsOneIdConflict)
{
    OnLine net;
    ASSERT_TRUE(net.daemon.Started());
    SimDevices& devices = net.Devices();
    ASSERT_TRUE(devices.Add(1, 38));
    ASSERT_TRUE(devices.Add(2, 32));
    ASSERT_TRUE(net.manager.OpenCommunication());
    ASSERT_TRUE(net.TickUntil([&] { return net.AllConnected({1, 2}); }, 60));
    ASSERT_EQ(net.manager.GetScanPhase(), NetManager::kRunning);
    ASSERT_FALSE(net.manager.HasConflicts());

    SimDeviceFaults noFlag;
    noFlag.noConnectedFlag = true;
    devices.SetFaults(2, noFlag);
    ASSERT_TRUE(net.TickUntil([&] { return net.manager.GetConflict(2).kind == 2; }, 10));
    // Several more ticks, each with fresh conflicting heartbeats.
    const int seen = net.manager.GetConflict(2).count;
    for (int i = 0; i < 6; ++i)
        net.Tick();
    EXPECT_GT(net.manager.GetConflict(2).count, seen);
    EXPECT_EQ(net.manager.GetConflict(1).kind, 0);
    EXPECT_EQ(net.State(2), DEVNODE_COM_ACTIVE);
    EXPECT_EQ(net.State(1), DEVNODE_COM_ACTIVE);

    net.manager.CloseCommunication();
    EXPECT_EQ(net.shell.CountLog("Detected ID conflict for device. ", 2), 1);
    EXPECT_EQ(net.shell.CountLog("Detected ID conflict for device. "), 1);
    EXPECT_TRUE(net.shell.HasLog("Detected some Errors during the scan net.", 0, 2));
    EXPECT_EQ(net.shell.CountLog("Detected some Errors during the scan net."), 1);
    EXPECT_EQ(net.shell.rec.Of("CloseEditor").size(), 1u);
    EXPECT_EQ(net.shell.rec.Of("CommErrorWarning").size(), 1u);
}

namespace {

// Device reply frames of a setup upload (command 34) of the image, from frame `first` on.
std::vector<SimEvent> SetupReplies(int nickname, const std::vector<uint8_t>& image, size_t first)
{
    std::vector<SimEvent> frames;
    for (size_t at = first * 5; at < image.size(); at += 5) {
        SimEvent r;
        r.vscpType = kDumpReplyType;
        r.guid[15] = static_cast<uint8_t>(nickname);
        r.data = {DUMP_SETUP_UPLOAD, 0, static_cast<uint8_t>(image.size() >> 8), 0, 0, 0, 0, 0};
        std::copy_n(image.begin() + static_cast<long>(at), std::min<size_t>(5, image.size() - at), r.data.begin() + 3);
        frames.push_back(std::move(r));
    }
    return frames;
}

} // namespace

// Off and on line with several devices and a slowed daemon that hands over the rest of the
// last session's answer to device 2's setup upload only when the new session asks device 2
// for its setup: those frames carry no index and count for the new upload, whose image
// comes out shifted. The device is read again and connects with its own data; only device
// 4, whose data are wrong, is flagged.
TEST(TransfersOnLine, OnlyWrongDataFlagsADeviceAfterGoingOffAndOnLine)
{
    OnLine net;
    ASSERT_TRUE(net.daemon.Started());
    std::mutex mutex;
    std::vector<SimEvent> late;
    // Before the devices' own listener: the late frames reach the program first.
    net.daemon.Bus().AddSendListener([&](const SentEvent& sent) {
        const SimEvent& e = sent.event;
        if (e.vscpClass != 0 || e.vscpType != kUploadRequestType || e.data.size() < 2 || e.data[0] != 2 ||
            e.data[1] != DUMP_SETUP_UPLOAD)
            return;
        std::vector<SimEvent> frames;
        {
            std::lock_guard lock(mutex);
            frames.swap(late);
        }
        for (const SimEvent& frame : frames)
            net.daemon.Bus().Inject(frame);
    });
    SimDevices& devices = net.Devices();
    const std::vector<int> nicknames = {1, 2, 3, 4};
    for (int n : nicknames)
        ASSERT_TRUE(devices.Add(n, 37));
    ASSERT_TRUE(net.manager.OpenCommunication());
    ASSERT_TRUE(net.TickUntil([&] { return net.AllConnected(nicknames); }, 60));
    net.manager.CloseCommunication();

    std::vector<uint8_t> image;
    devices.ChangeData(2, [&](CDeviceData& d) { image = Image(d); });
    {
        std::lock_guard lock(mutex);
        late = SetupReplies(2, image, 40);
    }
    devices.ChangeData(4, [](CDeviceData& d) {
        CBaseData& level = dynamic_cast<CCoreDeviceData&>(d).Inputs[0].Level.Level;
        level.value = level.GlobalInfo.max + 1;
    });
    net.shell.syncDown = true;
    ASSERT_TRUE(net.manager.OpenCommunication());
    const auto corrupted = [&] {
        const CDeviceNode* node = net.registry.FindNode(4);
        return node != nullptr && node->IsCorrupted();
    };
    EXPECT_TRUE(net.TickUntil([&] { return net.AllConnected({1, 2, 3}) && corrupted(); }, 60));
    {
        std::lock_guard lock(mutex);
        EXPECT_TRUE(late.empty());
    }
    std::vector<int> warned;
    for (const auto& r : net.shell.rec.Of("Corrupted"))
        warned.push_back(r.args[0]);
    EXPECT_EQ(warned, std::vector<int>{4});
    EXPECT_EQ(net.registry.FindNode(2)->GetDataState(), CDeviceNode::kReal);
    EXPECT_EQ(net.registry.FindNode(4)->GetDataState(), CDeviceNode::kDemo);
    EXPECT_EQ(Image(*net.registry.FindNode(2)->GetLiveData()), image);
    EXPECT_EQ(net.shell.CountLog("Dump error 3", 2), 0);
    EXPECT_EQ(net.shell.CountLog("Dump error 3", 4), 1);
}

namespace {

// The filter lines by which the daemon knows each worker's connection.
const char kHeartbeatFilter[] = "SFLT 0,20,0,";
const char kControlFilter[] = "SFLT 0,30,0,";
const char kDumpFilter[] = "SFLT 0,0,42,";
const char kReadWriteFilter[] = "SFLT 0,0,37,";

// The network on line with connected loudspeakers 1 and 2, their preset-modified flag clear.
struct Connected : OnLine {
    explicit Connected(std::chrono::milliseconds loginGrace = VscpdSim::Options().loginGrace)
        : OnLine(loginGrace), devices(Devices())
    {
        for (int n : {1, 2}) {
            devices.Add(n, 38);
            devices.ChangeData(n, [](CDeviceData& d) { d.SetPresetModified(0); });
        }
        ready = daemon.Started() && manager.OpenCommunication() && TickUntil([&] { return AllConnected({1, 2}); }, 60);
    }
    // The flag as the device holds it.
    int Modified(int n)
    {
        int value = -1;
        devices.ChangeData(n, [&](CDeviceData& d) { value = d.GetPresetModified(); });
        return value;
    }
    // A fader-like parameter write of the flag; the seconds the main thread waited.
    double Write(int n, int value)
    {
        const auto start = std::chrono::steady_clock::now();
        manager.SendParameter(n, 0x0002, 12, value, 1, true);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        RunPendingEvents();
        return seconds;
    }
    // The recall's answer, as the dump controller logs it.
    bool Recalled(int n)
    {
        const int answers = shell.CountLog("Data answer received OK.", n);
        manager.RecallPreset(n, 0, 584);
        RunPendingEvents();
        return shell.CountLog("Data answer received OK.", n) == answers + 1;
    }

    SimDevices& devices;
    bool ready = false;
};

// The worker clock's reply time-out of a register write, in wall-clock seconds.
constexpr double kWriteReplySeconds = 11.0 / 5;

} // namespace

// The daemon closes each worker's idle connection in turn: the worker logs in again with a
// log line and carries on with its exchange; nothing is lost or waits for a time-out.
TEST(ConnectionLoss, EachWorkerLogsInAgainAndCarriesOn)
{
    Connected net;
    ASSERT_TRUE(net.ready);

    // Read/write: the write after the close reaches the device, confirmed.
    ASSERT_TRUE(net.daemon.CloseClientWithFilter(kReadWriteFilter));
    net.Write(1, 1);
    EXPECT_EQ(net.Modified(1), 1);
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("TX", 1), 0, 2));
    EXPECT_FALSE(net.shell.HasLog(ReconnectText("TX", 2), 0, 2));

    // Dump: a preset recall after the close completes.
    ASSERT_TRUE(net.daemon.CloseClientWithFilter(kDumpFilter));
    EXPECT_TRUE(net.Recalled(1));
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("dump", 1), 0, 2));

    // Heartbeat and measure/control: a device-side change reaches the node on the new
    // connection, and heartbeats bring a dropped node back.
    const int control = net.daemon.ClientWithFilter(kControlFilter);
    ASSERT_TRUE(net.daemon.CloseClientWithFilter(kHeartbeatFilter));
    ASSERT_TRUE(net.daemon.CloseClientWithFilter(kControlFilter));
    ASSERT_TRUE(WaitUntil([&] { return net.daemon.ClientWithFilter(kControlFilter) != control; }, std::chrono::seconds(10)));
    CDeviceData* live = net.registry.FindNode(2)->GetLiveData();
    live->SetPresetModified(0);
    ASSERT_TRUE(net.devices.SendControl(2, 0, 2, 12, {1}));
    EXPECT_TRUE(WaitUntil([&] { return live->GetPresetModified() == 1; }, std::chrono::seconds(10)));
    net.registry.FindNode(1)->SetDisconnected();
    EXPECT_TRUE(net.TickUntil([&] { return net.AllConnected({1, 2}); }, 30));
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("HeartBeat", 1), 0, 2));
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("Measure/Ctrl", 1), 0, 2));

    RunPendingEvents();
    EXPECT_EQ(net.shell.CountLog("OnWriteRegEvent::autodisconnect"), 0);
    EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);
}

// A connection closed in the middle of a write: the worker logs in again and sends the
// write again, and the device's answer to it confirms the write.
TEST(ConnectionLoss, WriteCarriesOnAfterALossMidExchange)
{
    std::atomic<bool> closed{false};
    Connected net;
    ASSERT_TRUE(net.ready);
    SimDeviceFaults afterResend;
    afterResend.replyAfterResend = true;
    net.devices.SetFaults(1, afterResend);
    // The daemon takes the first register write and closes the connection before it answers.
    net.daemon.Bus().AddSendListener([&](const SentEvent& sent) {
        if (sent.event.vscpClass == 0 && sent.event.vscpType == 38 && !closed.exchange(true))
            net.daemon.CloseClientWithFilter(kReadWriteFilter);
    });
    net.Write(1, 1);
    EXPECT_TRUE(closed);
    EXPECT_EQ(net.Modified(1), 1);
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("TX", 1), 0, 2));
    EXPECT_EQ(net.shell.CountLog("OnWriteRegEvent::autodisconnect"), 0);
}

// The daemon stopped and started again on the same port: writes and transfers reach the
// new daemon, and the devices stay connected.
TEST(ConnectionLoss, WritesReachARestartedDaemon)
{
    Connected net;
    ASSERT_TRUE(net.ready);
    ASSERT_TRUE(net.daemon.Restart()) << net.daemon.Error();
    net.Write(1, 1);
    net.Write(2, 1);
    EXPECT_EQ(net.Modified(1), 1);
    EXPECT_EQ(net.Modified(2), 1);
    EXPECT_TRUE(net.Recalled(1));
    EXPECT_TRUE(net.TickUntil([&] { return net.AllConnected({1, 2}); }, 10));
    EXPECT_EQ(net.shell.CountLog("OnWriteRegEvent::autodisconnect"), 0);
    EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);
}

// A write to a silent device ends with result 2 at its reply time-out, well before the
// main thread's guard; with the daemon gone for good, a write ends as soon as the
// reconnect attempts have failed, and the listening workers end.
TEST(ConnectionLoss, FailedWritesEndBeforeTheGuard)
{
    Connected net;
    ASSERT_TRUE(net.ready);
    SimDeviceFaults silent;
    silent.noReplies = true;
    net.devices.SetFaults(1, silent);
    const double silentSeconds = net.Write(1, 1);
    EXPECT_GE(silentSeconds, kWriteReplySeconds - 0.2 - kEarly);
    EXPECT_LE(silentSeconds, kWriteReplySeconds + kSlack);
    EXPECT_TRUE(net.shell.HasLog("OnWriteRegEvent::autodisconnect", 1, 2));

    net.daemon.Stop();
    const double goneSeconds = net.Write(2, 1);
    EXPECT_LT(goneSeconds, kRegWriteWaitSeconds);
    EXPECT_LE(goneSeconds, kReconnectAttempts * (kOpenPause + 0.1) + kSlack);
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("TX", kReconnectAttempts), 0, 2));
    EXPECT_TRUE(net.shell.HasLog("OnWriteRegEvent::autodisconnect", 2, 2));
    // A listening worker that cannot log in again ends with its connect line.
    EXPECT_TRUE(WaitUntil([&] { return net.shell.CountLog("VSCP HeartBeat thread - Unable to connect to server.") == 1; },
                          std::chrono::seconds(10)));
    EXPECT_TRUE(net.shell.HasLog(ReconnectText("HeartBeat", kReconnectAttempts), 0, 2));
}

// With a log-in grace time of 1 s, the program left idle on line for 3 s keeps its
// connections: a fader write reaches the device within one page-timer period.
TEST(ConnectionLoss, IdleProgramKeepsItsConnections)
{
    Connected net(std::chrono::milliseconds(1000));
    ASSERT_TRUE(net.ready);
    const auto logins = [&] {
        const auto lines = net.daemon.LinesSince(0);
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("USER ", 0) == 0; });
    };
    const auto before = logins();
    const auto idleUntil = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < idleUntil)
        net.Tick();
    EXPECT_LT(net.Write(1, 1), 1.0);
    EXPECT_EQ(net.Modified(1), 1);
    EXPECT_EQ(logins(), before);
}

// The daemon gone: once the workers have given up, the manager says the connection is lost
// and tries again quietly, without new workers and with at most one log line a minute;
// when the daemon listens again the dropped devices come back without a rescan.
TEST(ConnectionLoss, LostDaemonShownAndTakenBackAfterRestart)
{
    Connected net;
    ASSERT_TRUE(net.ready);
    net.manager.SetRetrySeconds(1);
    // The manager's seconds move on one a tick while real time passes for the workers: the
    // milliseconds its own pauses add within a tick do not add up to a further second, and
    // while one of its attempts to reach the daemon has not answered, the next second waits
    // for that answer, however long the probe takes.
    const auto tickUntil = [&net](const std::function<bool()>& done) {
        return WaitUntil(
            [&] {
                if (!net.manager.IsRetryUnderWay()) {
                    net.shell.clock.SetSeconds(net.shell.clock.Now());
                    net.Tick();
                }
                return done();
            },
            Deadline());
    };
    // The workers' own give-up lines: the first to give up ends the others.
    const auto connectLines = [&net] {
        int count = 0;
        for (const char* text :
             {"VSCP HeartBeat thread - Unable to connect to server.", "VSCP Measure/Ctrl thread - Unable to connect to server.",
              "VSCP dump thread - Unable to connect to server.", "VSCP TX thread - Unable to connect to server."})
            count += net.shell.CountLog(text);
        return count;
    };
    const char* const lostLine = "Connection to the VSCP daemon lost: trying again.";
    const char* const retryLine = "Trying to reach the VSCP daemon again.";

    net.daemon.Stop();
    ASSERT_TRUE(tickUntil([&] { return net.manager.IsConnectionLost(); }));
    EXPECT_EQ(net.shell.feedback.connectionLost, std::vector<bool>{true});
    EXPECT_TRUE(net.manager.IsOpen());
    EXPECT_EQ(net.shell.CountLog(lostLine), 1);
    const int givenUp = connectLines();
    EXPECT_GE(givenUp, 1);
    ASSERT_TRUE(tickUntil([&] { return net.State(1) != DEVNODE_COM_ACTIVE && net.State(2) != DEVNODE_COM_ACTIVE; }));

    // Attempts one a second, each once the last probe has answered: their one line comes
    // a minute or more after the loss line, on the manager's own seconds, not with the first
    // attempt, and no worker's line. It goes with the first attempt at least 60 whole seconds
    // after the loss; as one tick sends a probe and the next takes its answer, an attempt
    // comes every other second, so that one is at most 61 seconds after the loss.
    ASSERT_TRUE(tickUntil([&] { return net.shell.CountLog(retryLine) > 0; }));
    const std::vector<int64_t> lostSecond = net.shell.LogSeconds(lostLine);
    const std::vector<int64_t> retrySecond = net.shell.LogSeconds(retryLine);
    ASSERT_EQ(lostSecond.size(), 1u);
    ASSERT_EQ(retrySecond.size(), 1u);
    EXPECT_GE(retrySecond[0] - lostSecond[0], 60);
    EXPECT_LE(retrySecond[0] - lostSecond[0], 61);
    EXPECT_EQ(net.shell.CountLog(retryLine), 1);
    EXPECT_EQ(connectLines(), givenUp);
    EXPECT_TRUE(net.manager.IsConnectionLost());

    ASSERT_TRUE(net.daemon.Restart()) << net.daemon.Error();
    ASSERT_TRUE(tickUntil([&] { return !net.manager.IsConnectionLost() && net.AllConnected({1, 2}); }));
    EXPECT_EQ(net.shell.feedback.connectionLost, (std::vector<bool>{true, false}));
    EXPECT_EQ(net.shell.CountLog("Connection to the VSCP daemon restored."), 1);
    EXPECT_EQ(connectLines(), givenUp);
    net.Write(1, 1);
    EXPECT_EQ(net.Modified(1), 1);
}
