#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include <wx/app.h>

#include "support/Deadline.h"
#include "ScaledClock.h"
#include "NetFakes.h"
#include "SimDaemon.h"
#include "DaemonConfig.h"
#include "DeviceSeconds.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/DaemonControllers.h"
#include "net/FirmwareUpdate.h"
#include "net/vscp/OwnedEvent.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;
using Clock = std::chrono::steady_clock;

namespace {

const std::string kZeroGuid = "00:00:00:00:00:00:00:00:00:00:00:00:00:00:00:00";

// The main window, with a log that workers may write from their threads.
class ThreadSafeShell : public FakeNetShell {
public:
    void logMsg(const wxString& text, int nickname, int level) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_logs.push_back(text);
        (void)nickname;
        (void)level;
    }
    int CountLog(const wxString& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return static_cast<int>(std::count(m_logs.begin(), m_logs.end(), text));
    }

private:
    std::mutex m_mutex;
    std::vector<wxString> m_logs;
};

WorkingInterface Working(const SimDaemon& daemon)
{
    WorkingInterface w;
    w.useDaemon = 1;
    w.daemon.host = daemon.Host();
    w.daemon.username = kUser;
    w.daemon.password = kPassword;
    return w;
}

template <typename Pred>
bool WaitFor(Pred pred, std::chrono::milliseconds limit = std::chrono::milliseconds::zero())
{
    const auto end = Clock::now() + sonvia::test::DeadlineAtLeast(limit);
    while (!pred()) {
        if (Clock::now() > end)
            return false;
        if (wxAppConsole* app = wxAppConsole::GetInstance())
            app->ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::vector<std::string> FilterLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const auto& l : lines)
        if (l.rfind("SFLT", 0) == 0 || l.rfind("SMSK", 0) == 0)
            out.push_back(l);
    return out;
}

std::string Line(const std::string& head)
{
    return head + kZeroGuid + "\r\n";
}

wxString DataText(std::vector<uint8_t> bytes)
{
    OwnedEvent e;
    e.SetData(bytes);
    wxString text;
    FormatEventDataText(e, text);
    return text;
}

std::vector<uint8_t> MarkerBytes(int nickname, int type)
{
    std::vector<uint8_t> bytes;
    for (uint32_t w : SimDevices::MarkerWords(nickname, type))
        for (int b = 0; b < 4; ++b)
            bytes.push_back(static_cast<uint8_t>(w >> (8 * b)));
    return bytes;
}

} // namespace

// Each worker sets its channel's filter and mask, the GUIDs all zero.
TEST(Workers, FilterLinesOfEveryChannel)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    struct Case {
        const char* name;
        std::function<std::unique_ptr<NetController>()> make;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"nodes", [&] { return std::make_unique<ctrlNodes>(&registry, shell, nullptr, clock); },
         {Line("SFLT 0,20,0,"), Line("SMSK 0,65535,0,"), Line("SFLT 0,30,0,"), Line("SMSK 0,65515,0,")}},
        {"dump", [&] { return std::make_unique<ctrlDump>(&registry, shell, clock); },
         {Line("SFLT 0,0,42,"), Line("SMSK 0,65535,65535,")}},
        {"read/write", [&] { return std::make_unique<ctrlRdWr>(&registry, shell, clock); },
         {Line("SFLT 0,0,37,"), Line("SMSK 0,65535,65535,")}},
        {"update", [&] { return std::make_unique<ctrlUpdate>(&registry, shell, clock); },
         {Line("SFLT 0,0,31,"), Line("SMSK 0,65535,65504,")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SimDaemon daemon;
        ASSERT_TRUE(daemon.Started());
        auto controller = c.make();
        EXPECT_EQ(controller->StartWorkers(Working(daemon)), 0);
        controller.reset();
        EXPECT_EQ(FilterLines(daemon.LinesSince(0)), c.lines);
    }
}

// The own heartbeat goes out only while heartbeats arrive, at most once per 5 s.
TEST(Workers, OwnHeartbeatOnlyWhileHeartbeatsArrive)
{
    ThreadSafeShell shell;
    ScaledClock clock(10);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    const auto ownHeartbeats = [&] {
        std::vector<Clock::time_point> times;
        for (const auto& s : daemon.Bus().Sent())
            if (s.event.vscpClass == 20 && s.event.vscpType == 9)
                times.push_back(s.time);
        return times;
    };

    ctrlNodes nodes(&registry, shell, nullptr, clock);
    ASSERT_EQ(nodes.StartWorkers(Working(daemon)), 0);
    // An empty bus for longer than the 5 s of the rule, and polls of the workers after that.
    const int64_t quietUntil = clock.Ms() + 6000;
    ASSERT_TRUE(WaitFor([&] { return clock.Ms() >= quietUntil; }, std::chrono::seconds(10)));
    const auto polls = [&] {
        const auto lines = daemon.LinesSince(0);
        return std::count(lines.begin(), lines.end(), std::string("CDTA\r\n"));
    };
    const auto polled = polls();
    ASSERT_TRUE(WaitFor([&] { return polls() >= polled + 4; }, std::chrono::seconds(10)));
    EXPECT_TRUE(ownHeartbeats().empty());

    SimDevices::Options options;
    options.nowMs = [&clock] { return clock.Ms(); };
    SimDevices devices(daemon.Bus(), options);
    ASSERT_TRUE(devices.Add(1, 38));
    ASSERT_TRUE(devices.Add(2, 32));
    // Heartbeats of two devices arrive each second; the own goes out at most once in 5 s
    // (whole seconds of the clock: more than 4 s apart).
    ASSERT_TRUE(WaitFor([&] { return ownHeartbeats().size() >= 4; }, std::chrono::seconds(30)));
    const auto times = ownHeartbeats();
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(clock.Seconds(times[i - 1], times[i]), 3.8) << i;
    bool exact = false;
    for (const auto& l : daemon.LinesSince(0))
        exact = exact || l == "SEND 96,20,9,0,0,-,0,255,255\r\n";
    EXPECT_TRUE(exact);
}

// The control worker posts class 10 types 50 to 58 and class 30 type 25 only; the heartbeat
// worker every heartbeat with its nickname.
TEST(Workers, ListeningWorkersPostTheirEventsOnly)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    ctrlNodes nodes(&registry, shell, nullptr, clock);
    std::vector<std::pair<int, long>> measures, controls, heartbeats;
    const auto record = [](std::vector<std::pair<int, long>>& into) {
        return [&into](wxThreadEvent& e) {
            into.emplace_back(e.GetInt(), e.GetExtraLong());
            e.Skip();
        };
    };
    nodes.Bind(EVT_NET_MEASURE, record(measures));
    nodes.Bind(EVT_NET_CONTROL, record(controls));
    nodes.Bind(EVT_NET_HEARTBEAT, record(heartbeats));
    ASSERT_EQ(nodes.StartWorkers(Working(daemon)), 0);

    const auto inject = [&](uint16_t cls, uint16_t type, int nickname) {
        SimEvent e;
        e.vscpClass = cls;
        e.vscpType = type;
        e.guid[15] = static_cast<uint8_t>(nickname);
        e.data = {1, 2, 3, 4, 5, 6, 7, 8};
        daemon.Bus().Inject(e);
    };
    for (uint16_t type : {49, 50, 51, 52, 58, 59})
        inject(10, type, 7);
    for (uint16_t type : {24, 25, 26})
        inject(30, type, 8);
    inject(14, 1, 9);
    inject(26, 1, 9);
    inject(20, 9, 11);
    inject(20, 3, 12);
    // Last, one event each worker posts: each takes its events in order, so whatever else
    // it would post has come before these.
    inject(30, 25, 99);
    inject(20, 9, 99);
    const auto last = [](const std::vector<std::pair<int, long>>& got) {
        return !got.empty() && got.back().first == 99;
    };
    ASSERT_TRUE(WaitFor([&] { return last(controls) && last(heartbeats); }));
    EXPECT_EQ(measures, (std::vector<std::pair<int, long>>{{7, 50}, {7, 51}, {7, 52}, {7, 58}}));
    EXPECT_EQ(controls, (std::vector<std::pair<int, long>>{{8, 25}, {99, 25}}));
    ASSERT_EQ(heartbeats.size(), 2u);
    EXPECT_EQ(heartbeats[0].first, 11);
}

namespace {

// Measurement events of one node, one after the other.
void InjectMeasures(SimDaemon& daemon, int count)
{
    for (int n = 0; n < count; ++n) {
        SimEvent e;
        e.vscpClass = 10;
        e.vscpType = 50;
        e.guid[15] = 7;
        e.data = {1, 2, 3, 4, 5, 6, 7, 8};
        daemon.Bus().Inject(e);
    }
}

} // namespace

// A listening worker takes every event the daemon holds after one count, not one count per
// event: a burst of 40 measurements costs a few "CDTA" exchanges, not 40.
TEST(Workers, ListeningWorkerTakesABurstAfterOneCount)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    ctrlNodes nodes(&registry, shell, nullptr, clock);
    int measures = 0;
    nodes.Bind(EVT_NET_MEASURE, [&measures](wxThreadEvent& e) {
        ++measures;
        e.Skip();
    });
    ASSERT_EQ(nodes.StartWorkers(Working(daemon)), 0);
    constexpr int kBurst = 40;
    const size_t mark = daemon.LineCount();
    InjectMeasures(daemon, kBurst);
    ASSERT_TRUE(WaitFor([&] { return measures == kBurst; }, std::chrono::seconds(30)));
    const auto lines = daemon.LinesSince(mark);
    EXPECT_LT(std::count(lines.begin(), lines.end(), std::string("CDTA\r\n")), kBurst / 2);
    EXPECT_GE(std::count(lines.begin(), lines.end(), std::string("RETR\r\n")), kBurst);
}

namespace {

// A clock whose pauses on worker threads hold until the test lets every held one go, so that
// each worker's passes can be counted; it records every pause's length. Opened, it holds no
// one (for the controller's stop).
class GateClock : public ScaledClock {
public:
    GateClock() : ScaledClock(1) {}
    void Pause(int milliseconds) override
    {
        if (std::this_thread::get_id() == m_main)
            return;
        std::unique_lock lock(m_mutex);
        m_pauses.push_back(milliseconds);
        const int round = m_round;
        m_changed.wait(lock, [&] { return m_open || m_round != round; });
    }
    // Lets every pause held now go on; later pauses hold again.
    void ReleaseHeld()
    {
        std::lock_guard lock(m_mutex);
        ++m_round;
        m_changed.notify_all();
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    std::vector<int> Pauses()
    {
        std::lock_guard lock(m_mutex);
        return m_pauses;
    }

private:
    const std::thread::id m_main = std::this_thread::get_id();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<int> m_pauses;
    int m_round = 0;
    bool m_open = false;
};

} // namespace

// The listening workers sleep 50 ms, and only after a count that found nothing: a pass that
// fetched a burst asks again at once.
TEST(Workers, ListeningWorkersSleepOnlyWhenNothingWaits)
{
    ThreadSafeShell shell;
    GateClock clock;
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    ctrlNodes nodes(&registry, shell, nullptr, clock);
    struct OpenAtEnd {
        GateClock& clock;
        ~OpenAtEnd() { clock.Open(); }
    } openAtEnd{clock};
    int measures = 0;
    nodes.Bind(EVT_NET_MEASURE, [&measures](wxThreadEvent& e) {
        ++measures;
        e.Skip();
    });
    ASSERT_EQ(nodes.StartWorkers(Working(daemon)), 0);
    // Both workers found nothing and sleep.
    ASSERT_TRUE(WaitFor([&] { return clock.Pauses().size() == 2; }, Deadline()));

    constexpr int kBurst = 3;
    InjectMeasures(daemon, kBurst);
    ASSERT_EQ(daemon.Bus().Waiting(10), static_cast<size_t>(kBurst));
    const size_t mark = daemon.LineCount();
    clock.ReleaseHeld();
    // The heartbeat worker counts nothing and sleeps; the control worker counts the burst,
    // fetches it, counts again and only then sleeps.
    ASSERT_TRUE(WaitFor([&] { return clock.Pauses().size() == 4 && measures == kBurst; }, Deadline()));
    const auto lines = daemon.LinesSince(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("RETR\r\n")), kBurst);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("CDTA\r\n")), 3);
    EXPECT_EQ(clock.Pauses(), std::vector<int>(4, 50));
}

// A listening worker whose count finds events but whose every fetch fails ("-OK", or an
// answer that is no event line) sleeps after each pass as an idle one does: one count and one
// fetch per pause, never a run of them.
TEST(Workers, ListeningWorkersSleepWhenEveryFetchFails)
{
    const auto run = [](const SimFault& fault) {
        ThreadSafeShell shell;
        GateClock clock;
        CDeviceManager registry(shell);
        SimDaemon daemon;
        ASSERT_TRUE(daemon.Started());
        ctrlNodes nodes(&registry, shell, nullptr, clock);
        struct OpenAtEnd {
            GateClock& clock;
            ~OpenAtEnd() { clock.Open(); }
        } openAtEnd{clock};
        ASSERT_EQ(nodes.StartWorkers(Working(daemon)), 0);
        ASSERT_TRUE(WaitFor([&] { return clock.Pauses().size() == 2; }, Deadline()));

        // One event waits for each worker, and stays: no fetch takes it.
        daemon.Bus().SetFault(fault);
        InjectMeasures(daemon, 1);
        SimEvent heartbeat;
        heartbeat.vscpClass = 20;
        heartbeat.vscpType = 9;
        heartbeat.guid[15] = 7;
        heartbeat.data = {0, 1, 2};
        daemon.Bus().Inject(heartbeat);
        ASSERT_EQ(daemon.Bus().Waiting(10), 1u);
        ASSERT_EQ(daemon.Bus().Waiting(20), 1u);
        const size_t mark = daemon.LineCount();
        const auto count = [&](const char* line) {
            const auto lines = daemon.LinesSince(mark);
            return static_cast<size_t>(std::count(lines.begin(), lines.end(), std::string(line)));
        };
        for (size_t round = 1; round <= 3; ++round) {
            clock.ReleaseHeld();
            // Both workers sleep again, or one spins: its fetches outrun the pauses.
            ASSERT_TRUE(WaitFor([&] { return clock.Pauses().size() == 2 + 2 * round || count("RETR\r\n") > 2 * round; },
                                Deadline()));
            ASSERT_EQ(count("RETR\r\n"), 2 * round) << "fetches by pass " << round;
            ASSERT_EQ(count("CDTA\r\n"), 2 * round) << "counts by pass " << round;
        }
        EXPECT_EQ(clock.Pauses(), std::vector<int>(8, 50));
        EXPECT_EQ(daemon.Bus().Waiting(10), 1u);
        EXPECT_EQ(daemon.Bus().Waiting(20), 1u);
    };
    SimFault failed;
    failed.kind = SimFaultKind::AnswerFail;
    failed.command = "RETR";
    SimFault noEvent = failed;
    noEvent.kind = SimFaultKind::RawAnswer;
    noEvent.answer = "not an event\r\n+OK - Success.\r\n";
    {
        SCOPED_TRACE("-OK");
        run(failed);
    }
    {
        SCOPED_TRACE("no event line");
        run(noEvent);
    }
}

// A refused login on one channel: one "connect" line, error code -1, one failure event; the
// other worker runs, the start fails.
TEST(Workers, RefusedLoginFailsThatWorkerOnly)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    SimFault refuse;
    refuse.kind = SimFaultKind::RefuseLogin;
    refuse.command = "PASS";
    refuse.times = 1;
    daemon.Bus().SetFault(refuse);

    ctrlNodes nodes(&registry, shell, nullptr, clock);
    int failures = 0;
    nodes.Bind(EVT_NET_THREAD_ERROR, [&failures](wxThreadEvent& e) {
        ++failures;
        e.Skip();
    });
    EXPECT_EQ(nodes.StartWorkers(Working(daemon)), 1);
    // The failed worker posts once and ends; the other posts no failure.
    ASSERT_TRUE(WaitFor([&] { return failures > 0; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(nodes.Context().errorCode.load(), -1);
    EXPECT_EQ(shell.CountLog("VSCP HeartBeat thread - Unable to connect to server."), 1);
    EXPECT_EQ(shell.CountLog("VSCP Measure/Ctrl thread - Unable to connect to server."), 0);
    EXPECT_EQ(nodes.GetHB().GetWorker()->GetState(), NetWorkerThread::kFailed);
    EXPECT_TRUE(nodes.GetCtrl().IsRunning());
}

// Without a daemon (CANAL mode) the listening and dump workers fail to connect; the
// read/write worker is not started, and its requests end at once.
TEST(Workers, NoDaemonNoWorkerAndNoWait)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    WorkingInterface none;
    ctrlDump dump(&registry, shell, clock);
    EXPECT_EQ(dump.StartWorkers(none), 1);
    EXPECT_EQ(shell.CountLog("VSCP dump thread - Unable to connect to server."), 1);

    ctrlRdWr rdwr(&registry, shell, clock);
    EXPECT_EQ(rdwr.StartWorkers(none), 0);
    EXPECT_EQ(rdwr.GetRdWr().GetWorker(), nullptr);
    std::vector<std::pair<int, long>> results;
    rdwr.Bind(EVT_NET_REG_WRITE, [&results](wxThreadEvent& e) { results.emplace_back(e.GetInt(), e.GetExtraLong()); });
    const auto start = Clock::now();
    const uint8_t value[1] = {1};
    rdwr.WriteRegisters(3, 0, 0, 1, value);
    // A write that waited would block for its whole bound.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(sonvia::kRegWriteWaitSeconds));
    EXPECT_EQ(rdwr.Context().QueuedCount(), 0u);
    // Ended as a time-out of that write.
    rdwr.ProcessPendingEvents();
    EXPECT_EQ(results, (std::vector<std::pair<int, long>>{{2, 3}}));
}

// A daemon that stalls or closes mid-run: every wait of the main thread ends within its
// bound; queued events go out in order.
TEST(Workers, WaitsEndWithinTheirBound)
{
    ThreadSafeShell shell;
    // The writes' own give-up (11 s) passes ten times faster than the main thread's bound.
    ScaledClock clock(10);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    SimDevices devices(daemon.Bus(), {});
    ASSERT_TRUE(devices.Add(3, 38));
    ASSERT_TRUE(devices.Add(4, 38));
    ctrlRdWr rdwr(&registry, shell, clock);
    ASSERT_EQ(rdwr.StartWorkers(Working(daemon)), 0);

    // Two writes go out in order, one exchange each.
    const uint8_t one[1] = {1};
    const uint8_t two[2] = {0x12, 0x34};
    rdwr.WriteRegisters(3, 0, 0, 1, one);
    rdwr.WriteRegisters(4, 17, 0, 2, two);
    auto sent = daemon.Bus().Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].event.data, (std::vector<uint8_t>{3, 0, 0, 1, 1}));
    EXPECT_EQ(sent[1].event.data, (std::vector<uint8_t>{4, 17, 0, 2, 0x12, 0x34}));
    EXPECT_EQ(sent[1].event.vscpType, 38);

    // Stalled: the SEND is never answered.
    SimFault stall;
    stall.kind = SimFaultKind::StaySilent;
    stall.command = "SEND";
    daemon.Bus().SetFault(stall);
    rdwr.WriteRegisters(3, 0, 0, 1, one);
    EXPECT_LE(rdwr.LongestWaitMs(), kRegWriteWaitSeconds * 1000 + 1000);

    // Closed: the worker has no connection; the wait still ends.
    SimFault close;
    close.kind = SimFaultKind::CloseConnection;
    daemon.Bus().ClearFaults();
    daemon.Bus().SetFault(close);
    rdwr.WriteRegisters(3, 0, 0, 1, one);
    rdwr.WriteRegisters(3, 0, 0, 1, one);
    EXPECT_LE(rdwr.LongestWaitMs(), kRegWriteWaitSeconds * 1000 + 1000);
}

// An idle read/write worker sleeps until it is given work or told to stop: a write goes out
// at once, and the stop alone ends the worker, with nothing more sent than the "QUIT".
TEST(Workers, IdleQueueWorkerWakesForWorkAndForTheStop)
{
    ThreadSafeShell shell;
    ScaledClock clock(10);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    SimDevices devices(daemon.Bus(), {});
    ASSERT_TRUE(devices.Add(3, 38));
    ctrlRdWr rdwr(&registry, shell, clock);
    ASSERT_EQ(rdwr.StartWorkers(Working(daemon)), 0);

    const uint8_t one[1] = {1};
    rdwr.WriteRegisters(3, 0, 0, 1, one);
    ASSERT_EQ(daemon.Bus().Sent().size(), 1u);
    const size_t mark = daemon.LineCount();
    rdwr.StopNow();
    const NetWorkerThread* worker = rdwr.GetRdWr().GetWorker();
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(WaitFor([&] { return worker->GetState() == NetWorkerThread::kEnded; }, std::chrono::seconds(10)));
    EXPECT_EQ(daemon.LinesSince(mark), (std::vector<std::string>{"QUIT\r\n"}));
}

// The node controller joins its heartbeat worker first and its control worker after it,
// each after a pause of its own.
TEST(Workers, NodeWorkersAreJoinedHeartbeatFirst)
{
    // Records, at each pause of the main thread, which of the two workers is still held.
    class JoinClock : public ScaledClock {
    public:
        JoinClock() : ScaledClock(10) {}
        void Pause(int milliseconds) override
        {
            if (onPause && std::this_thread::get_id() == m_main)
                onPause(milliseconds);
            ScaledClock::Pause(milliseconds);
        }
        std::function<void(int)> onPause;

    private:
        const std::thread::id m_main = std::this_thread::get_id();
    };

    ThreadSafeShell shell;
    JoinClock clock;
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    auto nodes = std::make_unique<ctrlNodes>(&registry, shell, nullptr, clock);
    ASSERT_EQ(nodes->StartWorkers(Working(daemon)), 0);
    ASSERT_NE(nodes->GetHB().GetWorker(), nullptr);
    ASSERT_NE(nodes->GetCtrl().GetWorker(), nullptr);

    struct Held {
        int pause;
        bool hb, ctrl;
        bool operator==(const Held&) const = default;
    };
    std::vector<Held> held;
    const ThreadHB& hb = nodes->GetHB();
    const ThreadCtrl& ctrl = nodes->GetCtrl();
    clock.onPause = [&](int ms) { held.push_back({ms, hb.GetWorker() != nullptr, ctrl.GetWorker() != nullptr}); };
    nodes.reset();
    EXPECT_EQ(held, (std::vector<Held>{{300, true, true}, {300, false, true}}));
}

// Events still queued when a controller goes are released unsent.
TEST(Workers, QueuedEventsReleasedUnsent)
{
    ThreadSafeShell shell;
    ScaledClock clock(1);
    CDeviceManager registry(shell);
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    {
        ctrlDump dump(&registry, shell, clock);
        OwnedEvent e;
        e.vscp_type = 39;
        const uint8_t data[3] = {1, 2, 3};
        e.SetData(data);
        // Queued without a worker: nothing takes them.
        dump.Context().Queue(e);
        dump.Context().Queue(e);
        EXPECT_EQ(dump.Context().QueuedCount(), 2u);
    }
    EXPECT_TRUE(daemon.Bus().Sent().empty());
}

namespace {

// A registry and manager on the fakes, with a node controller whose handlers are called
// directly.
struct HandlerFixture : NetFixture {
    HandlerFixture() : nodes(&registry, shell, &manager, clock) {}

    void Measure(int nickname, long type, std::vector<uint8_t> bytes)
    {
        wxThreadEvent e(EVT_NET_MEASURE);
        e.SetInt(nickname);
        e.SetExtraLong(type);
        e.SetString(DataText(std::move(bytes)));
        nodes.OnMeasureEvent(e);
    }
    void Control(int nickname, std::vector<uint8_t> bytes)
    {
        wxThreadEvent e(EVT_NET_CONTROL);
        e.SetInt(nickname);
        e.SetExtraLong(25);
        e.SetString(DataText(std::move(bytes)));
        nodes.OnControlEvent(e);
    }
    CCoreDeviceData* Data(int nickname)
    {
        CDeviceNode* node = registry.FindNode(nickname);
        return node ? dynamic_cast<CCoreDeviceData*>(node->GetLiveData()) : nullptr;
    }

    ScaledClock clock{1};
    ctrlNodes nodes;
};

} // namespace

// Measurement events reach the decoder of their type; 51 and 52, short events and events
// of unknown nicknames are dropped.
TEST(NodeHandlers, MeasurementEventsReachTheirDecoder)
{
    HandlerFixture f;
    f.Heartbeats(3, 38, 1);
    CCoreDeviceData* data = f.Data(3);
    ASSERT_NE(data, nullptr);
    data->Config.CfgSupply.value = 0;

    f.Measure(3, 54, {0x05, 0, 0, 0});        // one word: short
    EXPECT_EQ(data->Config.CfgSupply.value, 0);
    for (long type : {51, 52})
        f.Measure(3, type, MarkerBytes(3, 54)); // posted, dropped
    EXPECT_EQ(data->Config.CfgSupply.value, 0);
    f.Measure(9, 54, MarkerBytes(9, 54));    // no node
    f.Measure(3, 54, MarkerBytes(3, 54));
    EXPECT_EQ(data->Config.CfgSupply.value, 3); // the nickname in the marker's low bits
}

// A control event changes the device data; the editor is refreshed only when its node is
// the edited one.
TEST(NodeHandlers, ControlEventRefreshesOnlyTheEditedNode)
{
    HandlerFixture f;
    f.Heartbeats(3, 38, 1);
    f.Heartbeats(4, 32, 1);
    CCoreDeviceData* data = f.Data(4);
    ASSERT_NE(data, nullptr);

    f.Control(4, {0, 0, 2, 12, 1});
    EXPECT_EQ(data->GetPresetModified(), 1);
    EXPECT_TRUE(f.shell.rec.Of("UpdatePages").empty());

    f.shell.editedNode = f.registry.FindNode(4);
    f.Control(4, {0, 0, 2, 12, 0, 0, 0, 0});
    EXPECT_EQ(data->GetPresetModified(), 0);
    ASSERT_EQ(f.shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(f.shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{4, 0, 2, 12}));
    EXPECT_EQ(f.shell.rec.Of("RefreshCaption").size(), 1u);

    f.Control(4, {0, 0, 2, 12});              // no value: dropped
    f.Control(3, {0, 0, 2, 12, 1});           // another node: no refresh
    EXPECT_EQ(f.shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(data->GetPresetModified(), 0);
}

// Heartbeats reach the intake; one whose bytes cannot be rebuilt is dropped, never taken
// with the last heartbeat's bytes.
TEST(NodeHandlers, HeartbeatWithoutItsBytesIsDropped)
{
    HandlerFixture f;
    const auto beat = [&](int nickname, const wxString& text) {
        wxThreadEvent e(EVT_NET_HEARTBEAT);
        e.SetInt(nickname);
        e.SetString(text);
        f.nodes.OnHeartbeatEvent(e);
    };
    beat(5, DataText({38, f.Flags(), 0}));
    ASSERT_NE(f.registry.FindNode(5), nullptr);
    EXPECT_EQ(f.registry.FindNode(5)->GetTypeCode(), 38);
    beat(6, DataText({38, f.Flags()}));
    beat(7, "");
    EXPECT_EQ(f.registry.FindNode(6), nullptr);
    EXPECT_EQ(f.registry.FindNode(7), nullptr);
}

namespace {

// The program's network on the stand-in daemon with simulated devices, workers on real
// connections, the scan timer driven tick by tick on the manual clock.
struct OnLine {
    OnLine() : registry(shell), factory(workerClock)
    {
        shell.network = &manager;
        shell.ownNetwork.registry = &registry;
        shell.onDispatch = [] {
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->ProcessPendingEvents();
        };
        manager.SetMainFrame(&shell, &registry);
        manager.SetControllerFactory(&factory);
    }
    ~OnLine() { manager.SetControllerFactory(nullptr); }

    void UseDaemon(const wxString& host, int selected)
    {
        sonvia::test::UseDaemon(manager, host, selected);
    }
    // One second of the devices, taken in by the workers, then one of the scan timer.
    void Tick()
    {
        if (devices) {
            EXPECT_TRUE(deviceSeconds.Next(*devices, *bus, manager, registry));
        }
        shell.clock.Advance(1);
        manager.Tick();
    }
    template <typename Pred>
    bool TickUntil(Pred pred, int ticks)
    {
        for (int i = 0; i < ticks && !pred(); ++i)
            Tick();
        return pred();
    }
    int State(int nickname) const
    {
        const CDeviceNode* node = registry.FindNode(nickname);
        return node ? node->GetState() : -1;
    }

    ScaledClock workerClock{1};
    ThreadSafeShell shell;
    CDeviceManager registry;
    NetManager manager;
    DaemonControllerFactory factory;
    DeviceSeconds deviceSeconds;
    const SimDevices* devices = nullptr;
    const SimBus* bus = nullptr;
};

} // namespace

// Remote mode with loudspeakers of mixed types: open, scan, upload requests, the first
// upload; live measurement and control events reach the nodes; faults act on their node.
TEST(OnLineTraffic, LoudspeakersGoOnLineAndStayLive)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    OnLine net;
    SimDevices devices(daemon.Bus(), net.deviceSeconds.Options());
    net.devices = &devices;
    net.bus = &daemon.Bus();
    const std::vector<int> types = {38, 32, 10, 45};
    for (size_t i = 0; i < types.size(); ++i)
        ASSERT_TRUE(devices.Add(static_cast<int>(i + 1), types[i]));

    net.UseDaemon(daemon.Host(), NetConfig::kRemoteDaemon);
    ASSERT_TRUE(net.manager.OpenCommunication());
    ASSERT_TRUE(net.TickUntil([&] { return net.manager.GetScanPhase() >= NetManager::kSettling; }, 40));
    EXPECT_EQ(net.shell.CountLog("4 Devices connected found!"), 1);
    for (int nickname = 1; nickname <= 4; ++nickname)
        EXPECT_EQ(net.State(nickname), 2) << nickname;
    EXPECT_NE(net.manager.GetUploadingNickname(), -1);

    // Live data asked for at device 3: its measurement events reach its decoders.
    {
        VscpTcpIf writer;
        ASSERT_EQ(writer.doCmdOpen(daemon.Host(), kUser, kPassword), kVscpOpened);
        OwnedEvent live;
        live.vscp_type = 38;
        live.SetData(std::vector<uint8_t>{3, 0, 0, 1, 1});
        ASSERT_EQ(writer.doCmdSend(live), kVscpOk);
        // Closed: its queue would keep every heartbeat.
        writer.doCmdClose();
    }
    auto* data3 = dynamic_cast<CCoreDeviceData*>(net.registry.FindNode(3)->GetLiveData());
    ASSERT_NE(data3, nullptr);
    data3->Config.CfgSupply.value = 0;
    EXPECT_TRUE(net.TickUntil([&] { return data3->Config.CfgSupply.value == 3; }, 20));

    // A device-side change reaches the data of its node.
    auto* data1 = net.registry.FindNode(1)->GetLiveData();
    data1->SetPresetModified(0);
    ASSERT_TRUE(devices.SendControl(1, 0, 2, 12, {1}));
    EXPECT_TRUE(net.TickUntil([&] { return data1->GetPresetModified() == 1; }, 20));

    // A silent device falls out of its state; a changed type code removes its node.
    SimDeviceFaults silent;
    silent.silent = true;
    devices.SetFaults(2, silent);
    SimDeviceFaults retyped;
    retyped.typeCode = 33;
    devices.SetFaults(4, retyped);
    EXPECT_TRUE(net.TickUntil([&] { return net.registry.FindNode(4) == nullptr; }, 40));
    EXPECT_TRUE(net.TickUntil([&] { const int s = net.State(2); return s == 0 || s == 4 || s == -1; }, 40));
    // The others' faults leave device 1 alone: it is read up and connected.
    EXPECT_TRUE(net.TickUntil([&] { return net.State(1) == DEVNODE_COM_ACTIVE; }, 20));

    const auto start = Clock::now();
    EXPECT_TRUE(net.manager.CloseCommunication());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(10));
    EXPECT_FALSE(net.manager.HasControllers());
}

// A daemon whose logins are refused: the open fails and leaves nothing running.
TEST(OnLineTraffic, RefusedLoginFailsTheOpen)
{
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started());
    SimFault refuse;
    refuse.kind = SimFaultKind::RefuseLogin;
    refuse.command = "PASS";
    refuse.times = 1;
    daemon.Bus().SetFault(refuse);
    OnLine net;
    net.UseDaemon(daemon.Host(), NetConfig::kRemoteDaemon);
    EXPECT_FALSE(net.manager.OpenCommunication());
    EXPECT_FALSE(net.manager.HasControllers());
    EXPECT_FALSE(net.manager.IsTimerRunning());
    EXPECT_EQ(net.shell.CountLog("VSCP HeartBeat thread - Unable to connect to server."), 1);
    EXPECT_TRUE(WaitFor([&] { return daemon.Bus().QueueSizes().empty(); }));
}

// The local-mode default command starts the stand-in with two simulated loudspeakers, and
// the program finds them.
TEST(OnLineTraffic, LocalDefaultCommandBringsTwoLoudspeakers)
{
    const char* program = std::getenv("SONVIAQZ_DAEMON");
    if (program == nullptr || ::access(program, X_OK) != 0)
        GTEST_SKIP() << "SONVIAQZ_DAEMON does not name the stand-in daemon";
    // A free port for the daemon to listen on.
    uint16_t port = 0;
    {
        VscpdSim::Options probe;
        probe.port = 0;
        probe.credentials = {{kUser, kPassword}};
        VscpdSim sim(probe);
        ASSERT_TRUE(sim.Start());
        port = sim.Port();
    }
    OnLine net;
    net.UseDaemon(wxString::Format("127.0.0.1:%u", static_cast<unsigned>(port)), NetConfig::kLocalDaemon);
    net.shell.clock.realPauses = true;
    const bool opened = net.manager.OpenCommunication();
    net.shell.clock.realPauses = false;
    ASSERT_TRUE(opened);
    // Heartbeats come once a second of real time here.
    for (int i = 0; i < 60 && net.registry.FindNode(2) == nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        net.shell.onDispatch();
    }
    EXPECT_NE(net.registry.FindNode(1), nullptr);
    EXPECT_NE(net.registry.FindNode(2), nullptr);
    EXPECT_EQ(net.registry.FindNode(3), nullptr);
    net.manager.CloseCommunication();
}
