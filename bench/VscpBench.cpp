// The daemon client against the stand-in daemon over loopback: events per second that one
// client receives by "CDTA" and "RETR" (the listening workers' way), and the round trip of
// one command. A CAN bus at 125 kbit/s carries about 1,000 frames per second.
#include <benchmark/benchmark.h>

#include <cstdio>

#include <wx/init.h>
#include <wx/log.h>

#include "net/vscp/VscpTcpIf.h"
#include "vscpd-sim/VscpdSim.h"

namespace {

sonvia::VscpdSim* gSim = nullptr;
VscpTcpIf* gClient = nullptr;

constexpr int kBatch = 5000;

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
            state.PauseTiming();
            for (int i = 0; i < kBatch; ++i)
                gSim->Bus().Inject(measurement);
            queued = kBatch;
            state.ResumeTiming();
        }
        if (gClient->doCmdDataAvailable() == 0) {
            state.SkipWithError("no event waiting");
            break;
        }
        VscpEvent event;
        if (gClient->doCmdReceive(&event) != sonvia::kVscpOk) {
            state.SkipWithError("RETR failed");
            break;
        }
        delete[] event.pdata;
        --queued;
    }
    state.SetItemsProcessed(state.iterations());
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

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    wxLog::SetLogLevel(wxLOG_Info);
    benchmark::Initialize(&argc, argv);

    sonvia::VscpdSim::Options options;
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
    client.doCmdClose();
    return 0;
}
