// The dynamic EQ of an amplifier's output 1 (type 72) on a frame of its own, under a
// display (xvfb-run), over a recording network. Wall time; "ms" per tick, "budget_%" the
// share of the 0.5 ms asked for, "period_%" the share of the meters' 80 ms period.
//  - MeterTick: the six meters (in level and dynamic gain of the three bands) take new
//    readings and the toolkit paints them.
#include "WindowBench.h"

#include "PanelBench.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "model/CDynamicEq.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"

namespace {

struct Rig : sonvia::bench::PanelFrame {
    Rig() : PanelFrame(72, "deq", wxSize(900, 360))
    {
        section = new RuvoDynamicEqpanel(frame, &Block(), node.get());
        Show();
    }
    CDynamicEq& Block() { return dynamic_cast<CRuvoDeviceData&>(*node->GetLiveData()).Outputs[0].DynamicEq; }

    RuvoDynamicEqpanel* section = nullptr;
};

void BM_MeterTick(benchmark::State& state)
{
    Rig rig;
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // Every reading changes, so every meter repaints.
        ++round;
        for (int k = 0; k < sonvia::DynEqSection::kBands; ++k) {
            CDynEq& band = rig.Block().Bands[k];
            band.InputVum.Reading.value = (round + 7 * k) % 32;
            band.GainVum.Reading.value = (round * 3 + k) % 32;
        }
        const auto start = std::chrono::steady_clock::now();
        for (int k = 0; k < sonvia::DynEqSection::kBands; ++k)
            rig.section->GetBand(k)->RefreshMeters();
        rig.section->Update();
        rig.Drain();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget_%"] = ms / 0.5 * 100.0;
    state.counters["period_%"] = ms / 80.0 * 100.0;
}
BENCHMARK(BM_MeterTick)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
