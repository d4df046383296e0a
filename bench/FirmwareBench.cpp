// A firmware update against a simulated boot loader over the stand-in daemon, in real time:
// the time per 512-byte block against the pacing of the exchange itself, the 64 frames
// queued 5 ms apart (320 ms) with the 10, 15, 1 and 5 ms pauses of a block (351 ms in all),
// plus the three awaited exchanges of the block (start, block ACK, program), each as long as
// the entry request's exchange, timed in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <random>
#include <thread>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "NetFakes.h"
#include "net/FirmwareUpdate.h"
#include "net/NetClock.h"
#include "vscpd-sim/SimDevices.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kNick = 5;
constexpr int kBlocks = 8;
constexpr double kPausesMsPerBlock = 64 * 5 + 10 + 15 + 1 + 5;

// Real time, except the pause before the first block and the one after the last, which are
// not per block.
class BlockClock : public sonvia::NetClock {
public:
    int64_t Now() override { return sonvia::RealNetClock().Now(); }
    void Pause(int milliseconds) override
    {
        if (milliseconds != 2000 && milliseconds != 8000)
            sonvia::RealNetClock().Pause(milliseconds);
    }
};

// The dialog's part: the time of every progress step and the end.
class Dialog : public sonvia::test::FakeFeedback {
public:
    using FakeFeedback::FakeFeedback;
    void StepFirmwareUpdateProgress() override { steps.push_back(Clock::now()); }
    void NotifyFirmwareUpdateDialog(int code, const wxString&) override
    {
        ended = true;
        result = code;
    }

    std::vector<Clock::time_point> steps;
    bool ended = false;
    int result = -1;
};

class Shell : public sonvia::test::FakeNetShell {
public:
    void logMsg(const wxString&, int, int) override {}
    sonvia::UserFeedback& GetFeedback() override { return dialog; }
    void DispatchPendingEvents() override {}

    Dialog dialog{rec};
};

void FirmwareBlock(benchmark::State& state)
{
    sonvia::VscpdSim::Options options;
    options.port = 0;
    options.credentials = {{"bench", "bench"}};
    sonvia::VscpdSim sim(options);
    if (!sim.Start()) {
        state.SkipWithError("stand-in daemon");
        return;
    }
    sonvia::SimDevices devices(sim.Bus(), {});
    devices.Add(kNick, 38);
    Shell shell;
    CDeviceManager registry(shell);
    registry.AddDeviceNode(kNick, 38);
    BlockClock clock;
    ctrlUpdate update(&registry, shell, clock);
    sonvia::WorkingInterface w;
    w.useDaemon = 1;
    w.daemon.host = wxString::Format("127.0.0.1:%u", static_cast<unsigned>(sim.Port()));
    w.daemon.username = "bench";
    w.daemon.password = "bench";
    if (update.StartWorkers(w) != 0) {
        state.SkipWithError("worker did not start");
        return;
    }
    std::mt19937 rng(7);
    std::vector<uint8_t> image1(0x6000 + 512 * kBlocks);
    for (auto& b : image1)
        b = static_cast<uint8_t>(rng());
    wxAppConsole* app = wxAppConsole::GetInstance();

    double blocks = 0;
    double seconds = 0;
    double exchangeSeconds = 0;
    double exchanges = 0;
    double sleptSeconds = 0;
    for (auto _ : state) {
        // The pauses of one block as this machine sleeps them now.
        const auto slept = Clock::now();
        for (int i = 0; i < 64; ++i)
            clock.Pause(5);
        for (int ms : {10, 15, 1, 5})
            clock.Pause(ms);
        sleptSeconds += std::chrono::duration<double>(Clock::now() - slept).count();

        shell.dialog.steps.clear();
        shell.dialog.ended = false;
        // The entry request: one awaited exchange, queued to its end.
        const auto entry = Clock::now();
        update.StartUpdate(kNick, image1, {});
        exchangeSeconds += std::chrono::duration<double>(Clock::now() - entry).count();
        ++exchanges;
        while (!shell.dialog.ended) {
            app->ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        if (shell.dialog.result != 0 || shell.dialog.steps.size() != kBlocks - 1) {
            state.SkipWithError("update failed");
            return;
        }
        // From the first progress step to the last: whole blocks, each with its exchanges.
        const double s = std::chrono::duration<double>(shell.dialog.steps.back() - shell.dialog.steps.front()).count();
        state.SetIterationTime(s);
        seconds += s;
        blocks += kBlocks - 2;
    }
    const double msPerBlock = 1000.0 * seconds / blocks;
    const double exchangeMs = 1000.0 * exchangeSeconds / exchanges;
    const double sleptMs = 1000.0 * sleptSeconds / static_cast<double>(state.iterations());
    // The pauses of a block and its three awaited exchanges: as written, and as slept.
    const double pacedMs = kPausesMsPerBlock + 3 * exchangeMs;
    const double sleptPacedMs = sleptMs + 3 * exchangeMs;
    state.counters["ms_per_block"] = msPerBlock;
    state.counters["exchange_ms"] = exchangeMs;
    state.counters["paced_ms"] = pacedMs;
    state.counters["ratio_to_pacing"] = msPerBlock / pacedMs;
    state.counters["slept_paced_ms"] = sleptPacedMs;
    state.counters["ratio_to_slept_pacing"] = msPerBlock / sleptPacedMs;
}
BENCHMARK(FirmwareBlock)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
