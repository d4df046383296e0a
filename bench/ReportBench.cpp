// The detailed graph page of a loudspeaker report rendered onto an A4 memory page, as a
// preview page turn renders it, run under a display (xvfb-run): footer, header, range and
// include boxes, the response graph of both outputs and the device properties grid.
// "turn_%" is the share of 100 ms, the limit for a page turn to feel immediate.
#include <benchmark/benchmark.h>

#include "WindowBench.h"
#include "report/ReportKit.h"

namespace {

void BM_DetailedGraphPage(benchmark::State& state)
{
    reporttest::ReportFixture f;
    f.main.SetDetailed(true);
    f.AddSpeaker(32);
    f.shell.options.part = 0;
    f.shell.options.includeGraph = true;
    f.shell.options.totalPages = 2;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.Render(2));
    state.counters["turn_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.001,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DetailedGraphPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
