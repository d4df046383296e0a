// Report pages rendered onto an A4 memory page, as a preview page turn renders them, run
// under a display (xvfb-run). The detailed graph page of a loudspeaker report: footer,
// header, range and include boxes, the response graph of both outputs and the device
// properties grid. Every page of a detailed six-output processor report (all data with the
// graph): inputs A and B, outputs 1+2 to 5+6, the graph page and the program page.
// "turn_%" is the share of 100 ms, the limit for a page turn to feel immediate.
#include <benchmark/benchmark.h>

#include "WindowBench.h"
#include "report/ReportKit.h"

namespace {

void CountTurns(benchmark::State& state)
{
    state.counters["turn_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.001,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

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
    CountTurns(state);
}
BENCHMARK(BM_DetailedGraphPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The argument is the page (1-based): 1, 2 inputs; 3 to 5 outputs; 6 graph; 7 program.
void BM_ProcessorPage(benchmark::State& state)
{
    reporttest::ReportFixture f;
    f.main.options.m_accessLevel = 2;
    f.AddDevice(65, CDeviceNode::kReal);
    f.shell.options.part = 2;
    f.shell.options.includeGraph = 1;
    f.shell.options.totalPages = 7;
    const int page = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(f.Render(page));
    CountTurns(state);
}
BENCHMARK(BM_ProcessorPage)->DenseRange(1, 7)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
