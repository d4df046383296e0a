// One output's full response curve at 96000 Hz, as a graph panel recomputes it on every
// drag step: two 48 dB/oct crossover filters, five EQ bands and the level block, 233
// points each, summed into one magnitude and one phase curve. The figure is printed as a
// share of a 16.7 ms display frame.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "model/CLevel.h"
#include "model/CParEq.h"
#include "model/CXovEq.h"
#include "widgets/response/ResponseEngine.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicLevel.h"
#include "widgets/response/zwxGraphicXover.h"

namespace {

constexpr double kRate = 96000.0;
constexpr double kFrameSeconds = 0.0167;

struct Output {
    CXovEq xover[2];
    CParEq eq[5];
    CLevel level;
    zwxGraphicXover xoverCalc[2];
    zwxGraphicEq eqCalc[5];
    zwxGraphicLevel levelCalc;
    zwxGraphicDataArray mag, phase, sumMag, sumPhase;

    Output()
    {
        const int xoverTypes[2][2] = {{22, 60}, {10, 170}};  // high pass 250 Hz, low pass 5.6 kHz
        for (int i = 0; i < 2; ++i) {
            xover[i].Type.value = xoverTypes[i][0];
            xover[i].Freq.value = xoverTypes[i][1];
            xoverCalc[i].SetBlock(&xover[i]);
        }
        const int bands[5][4] = {{0, 40, 19, 100}, {2, 70, 0, 90}, {0, 120, 10, 60}, {1, 150, 20, 76}, {6, 190, 0, 70}};
        for (int i = 0; i < 5; ++i) {
            eq[i].Type.value = bands[i][0];
            eq[i].Freq.value = bands[i][1];
            eq[i].Band.value = bands[i][2];
            eq[i].Gain.value = bands[i][3];
            eqCalc[i].SetBlock(&eq[i]);
        }
        level.Gain.value = 140;
        level.Level.value = 30;
        levelCalc.SetBlock(&level);
    }

    void Add()
    {
        AddCurve(mag, sumMag);
        AddPhaseCurve(phase, sumPhase);
    }

    void Compute()
    {
        levelCalc.CalcResponse(sumMag, sumPhase, kRate);
        for (auto& x : xoverCalc) {
            x.CalcResponse(mag, phase, kRate);
            Add();
        }
        for (auto& e : eqCalc) {
            e.CalcResponse(mag, phase, kRate, false);
            Add();
        }
    }
};

void BM_FullOutputCurve(benchmark::State& state)
{
    Output out;
    for (auto _ : state) {
        out.Compute();
        benchmark::DoNotOptimize(out.sumMag.data());
        benchmark::DoNotOptimize(out.sumPhase.data());
    }
}
BENCHMARK(BM_FullOutputCurve)->Unit(benchmark::kMicrosecond);

// The console table, then each result as a share of a display frame.
class FrameShareReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            std::printf("%s: %.1f us, %.2f %% of a 16.7 ms frame\n", run.benchmark_name().c_str(), seconds * 1e6,
                        100.0 * seconds / kFrameSeconds);
        }
    }
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    FrameShareReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
