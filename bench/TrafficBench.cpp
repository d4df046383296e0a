// The two listening workers from 64 simulated devices: events per second that they take from
// the stand-in daemon and hand to the GUI thread, where the node controller's handlers run.
// A CAN bus at 125 kbit/s carries about 1,000 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "NetFakes.h"
#include "net/DaemonControllers.h"
#include "net/NetClock.h"
#include "net/vscp/OwnedEvent.h"
#include "vscpd-sim/SimDevices.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

constexpr int kDevices = 64;

void WorkersToGuiThread(benchmark::State& state)
{
    sonvia::VscpdSim::Options options;
    options.port = 0;
    options.credentials = {{"bench", "bench"}};
    sonvia::VscpdSim sim(options);
    if (!sim.Start()) {
        state.SkipWithError("stand-in daemon");
        return;
    }
    sonvia::test::FakeNetShell shell;
    CDeviceManager registry(shell);
    ctrlNodes nodes(&registry, shell, nullptr, sonvia::RealNetClock());
    uint64_t handed = 0;
    const auto count = [&handed](wxThreadEvent& e) {
        ++handed;
        e.Skip();
    };
    nodes.Bind(EVT_NET_MEASURE, count);
    nodes.Bind(EVT_NET_HEARTBEAT, count);
    sonvia::WorkingInterface w;
    w.useDaemon = 1;
    w.daemon.host = wxString::Format("127.0.0.1:%u", static_cast<unsigned>(sim.Port()));
    w.daemon.username = "bench";
    w.daemon.password = "bench";
    if (nodes.StartWorkers(w) != 0) {
        state.SkipWithError("workers did not start");
        return;
    }

    // Every device live, one measurement round (three events) per millisecond each, paced to
    // the given frames per second on the whole bus.
    sonvia::SimDevices::Options deviceOptions;
    deviceOptions.measurePeriodMs = 1;
    deviceOptions.framesPerSecond = static_cast<int>(state.range(0));
    sonvia::SimDevices devices(sim.Bus(), deviceOptions);
    VscpTcpIf writer;
    writer.doCmdOpen(w.daemon.host, "bench", "bench");
    for (int n = 1; n <= kDevices; ++n) {
        devices.Add(n, 38);
        sonvia::OwnedEvent live;
        live.vscp_type = 38;
        live.SetData(std::vector<uint8_t>{static_cast<uint8_t>(n), 0, 0, 1, 1});
        writer.doCmdSend(live);
    }
    wxAppConsole* app = wxAppConsole::GetInstance();
    const auto drain = [app](std::chrono::milliseconds period) {
        const auto end = std::chrono::steady_clock::now() + period;
        // As the GUI thread's event loop: every pending event, then a short idle.
        while (std::chrono::steady_clock::now() < end) {
            while (app->HasPendingEvents())
                app->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    };
    drain(std::chrono::milliseconds(300));

    double seconds = 0;
    uint64_t total = 0;
    for (auto _ : state) {
        const uint64_t before = handed;
        const auto start = std::chrono::steady_clock::now();
        drain(std::chrono::milliseconds(500));
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += handed - before;
    }
    state.counters["offered_per_s"] = static_cast<double>(state.range(0));
    state.counters["events_per_s"] = static_cast<double>(total) / seconds;
    state.counters["bus_rate_multiple"] = static_cast<double>(total) / seconds / 1000.0;
    state.counters["device_frames_per_s"] = static_cast<double>(devices.FramesSent()) / seconds;
    writer.doCmdClose();
}
BENCHMARK(WorkersToGuiThread)->Arg(5000)->Arg(10000)->Arg(20000)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    wxLog::SetLogLevel(wxLOG_Info);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
