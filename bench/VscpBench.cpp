// The daemon client against the stand-in daemon over loopback: events per second that one
// client receives by "CDTA" and "RETR" (the listening workers' way), and the round trip of
// one command. A CAN bus at 125 kbit/s carries about 1,000 frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

#include <wx/init.h>
#include <wx/log.h>

#include "net/vscp/OwnedEvent.h"
#include "net/vscp/VscpTcpIf.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

// Both point at locals of main, set once the login has succeeded and before any benchmark runs, so
// the benchmarks use them without a null check.
sonvia::VscpdSim* gSim = nullptr;
VscpTcpIf* gClient = nullptr;

constexpr int kBatch = 5000;

// One iteration is one CDTA and one RETR, so iterations equal events. `queued` counts the injected
// events not yet fetched; it starts at 0, so the first pass fills the daemon.
void ReceiveByCdtaAndRetr(benchmark::State& state)
{
    sonvia::SimEvent measurement;
    measurement.vscpClass = 10;
    measurement.vscpType = 50;
    measurement.guid[15] = 0x21;
    measurement.data = {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    int queued = 0;
    for (auto _ : state) {
        if (queued == 0) {
            // Injecting is kept out of the measured time: a refill comes once per 5000 events and
            // would otherwise count as receiving.
            state.PauseTiming();
            for (int i = 0; i < kBatch; ++i)
                gSim->Bus().Inject(measurement);
            queued = kBatch;
            state.ResumeTiming();
        }
        if (gClient->doCmdDataAvailable() == 0) {
            state.SkipWithError("no event waiting");
            // SkipWithError only marks the run as failed; a range-for over the state has to be
            // left by hand.
            break;
        }
        VscpEvent event;
        if (gClient->doCmdReceive(&event) != sonvia::kVscpOk) {
            state.SkipWithError("RETR failed");
            break;
        }
        // A plain VscpEvent leaves its data array to the caller; without this each pass would leak
        // one.
        delete[] event.pdata;
        --queued;
    }
    state.SetItemsProcessed(state.iterations());
    // A rate is divided by the elapsed time, which is wall time here because of UseRealTime; CPU
    // time would miss the waits on the socket.
    state.counters["events_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                        benchmark::Counter::kIsRate);
}
BENCHMARK(ReceiveByCdtaAndRetr)->UseRealTime()->MinTime(2.0);

void CommandRoundTrip(benchmark::State& state)
{
    for (auto _ : state)
        if (gClient->doCmdNoop() != sonvia::kVscpOk) {
            state.SkipWithError("NOOP failed");
            break;
        }
}
BENCHMARK(CommandRoundTrip)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The intake by CDTA and RETR beside the NOOP round trip of the same run: the protocol takes
// at most one event per two round trips.
void IntakeAgainstCeiling(benchmark::State& state)
{
    constexpr int kCount = 2000;
    sonvia::SimEvent measurement;
    measurement.vscpClass = 10;
    measurement.vscpType = 50;
    measurement.guid[15] = 0x21;
    measurement.data = {0x80, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07};
    double noopSeconds = 0, intakeSeconds = 0;
    for (auto _ : state) {
        using Clock = std::chrono::steady_clock;
        // The two phases are timed by hand, so the injection between them is in neither sum. It
        // does count in the time the library itself reports for an iteration.
        auto start = Clock::now();
        for (int i = 0; i < kCount; ++i)
            gClient->doCmdNoop();
        noopSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        for (int i = 0; i < kCount; ++i)
            gSim->Bus().Inject(measurement);
        start = Clock::now();
        for (int i = 0; i < kCount; ++i) {
            if (gClient->doCmdDataAvailable() == 0) {
                state.SkipWithError("no event waiting");
                return;
            }
            // Made anew for each event, so its construction and destruction belong to the intake
            // time.
            sonvia::OwnedEvent event;
            gClient->doCmdReceive(&event);
        }
        intakeSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // Worked example: at 50 us per NOOP the ceiling is 1 / (2 * 50 us) = 10,000 events per second;
    // an intake of 125 us per event gives 8,000 per second, a fraction of 0.8.
    const double n = static_cast<double>(state.iterations()) * kCount;
    state.counters["noop_us"] = noopSeconds / n * 1e6;
    state.counters["events_per_s"] = n / intakeSeconds;
    state.counters["ceiling_per_s"] = n / (2 * noopSeconds);
    state.counters["fraction"] = 2 * noopSeconds / intakeSeconds;
}
BENCHMARK(IntakeAgainstCeiling)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The SEND line of an event with eight data bytes and a GUID.
void FormatEventLine(benchmark::State& state)
{
    sonvia::OwnedEvent event;
    event.head = 96;
    event.vscp_class = 10;
    event.vscp_type = 50;
    event.obid = 123456;
    event.timestamp = 987654321;
    event.GUID[15] = 0x21;
    event.SetData(std::vector<uint8_t>{0x80, 1, 2, 3, 4, 5, 6, 255});
    std::string line;
    for (auto _ : state) {
        // Clearing keeps the capacity in practice, so later passes time the formatting and not the
        // growth of the string.
        line.clear();
        line += "SEND ";
        sonvia::AppendEventFields(line, event);
        line += "\r\n";
        benchmark::DoNotOptimize(line.data());
    }
}
BENCHMARK(FormatEventLine)->Unit(benchmark::kNanosecond);

// A RETR answer line with eight data bytes.
void ParseEventLine(benchmark::State& state)
{
    const std::string line =
        "0,10,50,17,123456,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:21,128,1,2,3,4,5,6,255";
    for (auto _ : state) {
        // A fresh event per pass: the array that the parser attached to the last one has already
        // been freed.
        VscpEvent event;
        benchmark::DoNotOptimize(sonvia::ParseEventLine(std::string_view(line), event));
        delete[] event.pdata;
    }
}
BENCHMARK(ParseEventLine)->Unit(benchmark::kNanosecond);

} // namespace

// The daemon has to be listening before the client logs in, and both pointers have to be set
// before the benchmarks run. A failed start or login ends the program with 1, even if only the
// formatting benchmarks were asked for.
int main(int argc, char** argv)
{
    wxInitializer init;
    // Drops debug and trace messages, whose output would add to the measured times.
    wxLog::SetLogLevel(wxLOG_Info);
    benchmark::Initialize(&argc, argv);

    sonvia::VscpdSim::Options options;
    // Port 0 lets the system pick a free one; the client asks for the real number by Port() after
    // the start.
    options.port = 0;
    options.credentials = {{"bench", "bench"}};
    sonvia::VscpdSim sim(options);
    std::string error;
    if (!sim.Start(&error)) {
        std::fprintf(stderr, "stand-in daemon: %s\n", error.c_str());
        return 1;
    }
    VscpTcpIf client;
    if (client.doCmdOpen(wxString::Format("127.0.0.1:%u", static_cast<unsigned>(sim.Port())), "bench", "bench") !=
        sonvia::kVscpOpened) {
        std::fprintf(stderr, "cannot log in to the stand-in daemon\n");
        return 1;
    }
    gSim = &sim;
    gClient = &client;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Closed while the daemon still runs; the locals then go in reverse order, the client before
    // the daemon.
    client.doCmdClose();
    return 0;
}
