// Bulk transfers and the read-up over loopback against the stand-in daemon.
// - Read-up: N simulated loudspeakers, device frames paced at 1,000 a second (a 125 kbit/s
//   CAN bus), in real time from NetManager::OpenCommunication (remote mode) until every node
//   is connected. The scan timer bounds it below: 15 s discovery, 2 s settling, 4 s first
//   synchronisation, then 2 s per further node: 19 + 2N seconds.
// - Upload replies taken by the dump channel per second, unpaced devices.
// - A preset recall with device frames paced at 1,000 a second: the request and the 117
//   replies of a loudspeaker's setup image take 118 ms of bus time; the ratio to it.
// - Unawaited download frames: the time a frame against a 2 ms pause plus one SEND round trip,
//   and against what a 2 ms sleep really takes on the machine at the time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "NetFakes.h"
#include "net/DaemonControllers.h"
#include "net/NetClock.h"
#include "net/vscp/OwnedEvent.h"
#include "net/vscp/VscpTcpIf.h"
#include "vscpd-sim/SimDevices.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

using Clock = std::chrono::steady_clock;

// The main window on real time; its log may be written from the workers' threads.
class RealShell : public sonvia::test::FakeNetShell {
public:
    sonvia::NetClock& GetClock() override { return sonvia::RealNetClock(); }
    void logMsg(const wxString&, int, int) override {}
};

struct Daemon {
    Daemon()
    {
        sonvia::VscpdSim::Options options;
        options.port = 0;
        options.credentials = {{"bench", "bench"}};
        sim = std::make_unique<sonvia::VscpdSim>(options);
        started = sim->Start();
    }
    wxString Host() const { return wxString::Format("127.0.0.1:%u", static_cast<unsigned>(sim->Port())); }
    sonvia::WorkingInterface Working() const
    {
        sonvia::WorkingInterface w;
        w.useDaemon = 1;
        w.daemon.host = Host();
        w.daemon.username = "bench";
        w.daemon.password = "bench";
        return w;
    }

    std::unique_ptr<sonvia::VscpdSim> sim;
    bool started = false;
};

void RunEvents()
{
    if (wxAppConsole* app = wxAppConsole::GetInstance())
        app->ProcessPendingEvents();
}

// One simulated loudspeaker (nickname 1) and the dump channel to it.
struct DumpRig {
    explicit DumpRig(int framesPerSecond) : devices(daemon.sim->Bus(), Options(framesPerSecond))
    {
        devices.Add(1, 38);
    }
    static sonvia::SimDevices::Options Options(int framesPerSecond)
    {
        sonvia::SimDevices::Options options;
        options.framesPerSecond = framesPerSecond;
        return options;
    }
    // False, with the reason given to the benchmark, when daemon or worker did not start.
    bool Start(benchmark::State& state)
    {
        if (!daemon.started) {
            state.SkipWithError("stand-in daemon");
            return false;
        }
        if (dump.StartWorkers(daemon.Working()) != 0) {
            state.SkipWithError("dump worker");
            return false;
        }
        return true;
    }

    Daemon daemon;
    sonvia::SimDevices devices;
    RealShell shell;
    CDeviceManager registry{shell};
    ctrlDump dump{&registry, shell, sonvia::RealNetClock()};
};

void ReadUp(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Daemon daemon;
        if (!daemon.started) {
            state.SkipWithError("stand-in daemon");
            return;
        }
        sonvia::SimDevices::Options options;
        options.framesPerSecond = 1000;
        sonvia::SimDevices devices(daemon.sim->Bus(), options);
        for (int n = 1; n <= count; ++n)
            devices.Add(n, 38);

        RealShell shell;
        CDeviceManager registry(shell);
        NetManager manager;
        sonvia::DaemonControllerFactory factory(sonvia::RealNetClock());
        shell.network = &manager;
        shell.onDispatch = RunEvents;
        manager.SetMainFrame(&shell, &registry);
        manager.SetControllerFactory(&factory);
        auto& config = manager.GetConfig();
        config.vscpIfs.clear();
        for (int i = 0; i < 2; ++i) {
            auto entry = std::make_unique<VscpDaemonIfEntry>();
            entry->host = daemon.Host();
            entry->username = "bench";
            entry->password = "bench";
            config.vscpIfs.push_back(std::move(entry));
        }
        config.SelectedInterface = NetConfig::kRemoteDaemon;
        manager.SelectInterface();

        const auto connected = [&] {
            if (registry.GetNodeCount() < count)
                return false;
            for (int i = 0; i < registry.GetNodeCount(); ++i)
                if (registry.GetNodeAt(i)->GetState() != DEVNODE_COM_ACTIVE)
                    return false;
            return true;
        };
        const auto start = Clock::now();
        if (!manager.OpenCommunication()) {
            state.SkipWithError("open");
            return;
        }
        // The scan timer of the program: a tick a second, events handled in between.
        auto nextTick = start + std::chrono::seconds(1);
        const auto limit = start + std::chrono::seconds(60 + 4 * count);
        while (!connected() && Clock::now() < limit) {
            RunEvents();
            if (Clock::now() >= nextTick) {
                manager.Tick();
                nextTick += std::chrono::seconds(1);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        const double bound = 19.0 + 2.0 * count;
        state.counters["seconds"] = seconds;
        state.counters["timer_bound_s"] = bound;
        state.counters["ratio"] = seconds / bound;
        state.counters["connected"] = connected() ? 1 : 0;
        manager.CloseCommunication();
        manager.SetControllerFactory(nullptr);
    }
}

void UploadReplies(benchmark::State& state)
{
    DumpRig rig(0);
    ctrlDump& dump = rig.dump;
    uint64_t ended = 0;
    dump.Bind(EVT_NET_DUMP, [&ended](wxThreadEvent&) { ++ended; });
    if (!rig.Start(state))
        return;
    constexpr int kUploads = 20;
    constexpr int kRepliesEach = 117;
    double replies = 0;
    for (auto _ : state) {
        const uint64_t target = ended + kUploads;
        const auto start = Clock::now();
        for (int i = 0; i < kUploads; ++i)
            dump.RequestPresetUpload(1, 584);
        while (ended < target) {
            RunEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        replies += kUploads * kRepliesEach;
    }
    state.counters["replies_per_s"] = benchmark::Counter(replies, benchmark::Counter::kIsRate);
    state.counters["bus_multiple"] = benchmark::Counter(replies / 1000.0, benchmark::Counter::kIsRate);
}

void PresetRecall(benchmark::State& state)
{
    DumpRig rig(1000);
    if (!rig.Start(state))
        return;
    constexpr double kBusSeconds = 0.118;
    double total = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool done = rig.dump.RecallPreset(1, 5, 584);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        if (!done) {
            state.SkipWithError("recall not completed");
            return;
        }
        total += seconds;
        ++runs;
        RunEvents();
    }
    const double mean = runs ? total / runs : 0;
    state.counters["recall_ms"] = mean * 1000;
    state.counters["bus_ms"] = kBusSeconds * 1000;
    state.counters["ratio"] = mean / kBusSeconds;
}

// The round trip of one SEND, as the dump worker's frames have it.
double SendRoundTripSeconds(const Daemon& daemon)
{
    VscpTcpIf tcp;
    if (tcp.doCmdOpen(daemon.Host(), "bench", "bench") == 0)
        return 0;
    sonvia::OwnedEvent e;
    e.vscp_type = 40;
    const uint8_t data[8] = {99, 40, 0, 0, 0, 1, 2, 3};
    e.SetData(data);
    constexpr int kSends = 500;
    const auto start = Clock::now();
    for (int i = 0; i < kSends; ++i)
        tcp.doCmdSend(e);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count() / kSends;
    tcp.doCmdClose();
    return seconds;
}

void DownloadFrames(benchmark::State& state)
{
    DumpRig rig(0);
    if (!rig.Start(state))
        return;
    Daemon& daemon = rig.daemon;
    ctrlDump& dump = rig.dump;
    const double roundTrip = SendRoundTripSeconds(daemon);
    // An amplifier's setup image: 466 frames, the last awaited.
    const std::vector<uint8_t> image(1396, 0x5A);
    double perFrame = 0;
    int runs = 0;
    for (auto _ : state) {
        daemon.sim->Bus().ClearSent();
        const auto start = Clock::now();
        dump.DownloadCurrentPreset(1, image, static_cast<int>(image.size()));
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        const auto sent = daemon.sim->Bus().Sent();
        if (sent.size() < 2)
            continue;
        perFrame += std::chrono::duration<double>(sent.back().time - sent.front().time).count() /
                    static_cast<double>(sent.size() - 1);
        ++runs;
        RunEvents();
    }
    const double frame = runs ? perFrame / runs : 0;
    // What a 2 ms pause takes on this machine now: on a loaded one the sleep overshoots.
    const auto sleepStart = Clock::now();
    constexpr int kSleeps = 200;
    for (int i = 0; i < kSleeps; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const double sleep = std::chrono::duration<double>(Clock::now() - sleepStart).count() / kSleeps;
    state.counters["frame_ms"] = frame * 1000;
    state.counters["pacing_ms"] = (0.002 + roundTrip) * 1000;
    state.counters["ratio"] = frame / (0.002 + roundTrip);
    state.counters["sleep_ms"] = sleep * 1000;
    state.counters["ratio_to_real_sleep"] = frame / (sleep + roundTrip);
}

} // namespace

BENCHMARK(ReadUp)->Arg(1)->Arg(8)->Arg(64)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(UploadReplies)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(PresetRecall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(DownloadFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    wxLog::EnableLogging(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
