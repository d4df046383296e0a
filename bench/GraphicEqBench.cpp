// The processor's graphic EQ (input A of a type 65 processor) on a frame of its own, under a
// display (xvfb-run), over a recording network. Wall time; "ms" per step, "budget_%" the
// share of the figure asked for (a fader step 1 ms, a full refresh 2 ms).
//  - FaderStep: one fader move: the strip stores and writes the gain, the fader repaints.
//  - FullRefresh: the page refreshes all 28 strips, the curve type and the bypass from the
//    block, and the toolkit paints what changed; every gain changed.
//  - FullRefreshOneChanged: the same with one gain changed, as after a change at the device.
#include "WindowBench.h"

#include <functional>

#include <wx/sizer.h>

#include "PanelBench.h"
#include "devices/processor/CLmDeviceData.h"
#include "model/CGeq28.h"
#include "panels/eq/GraphicEq.h"
#include "widgets/zwxFader.h"

namespace {

struct Rig : sonvia::bench::PanelFrame {
    Rig() : PanelFrame(65, "geq", wxSize(1100, 320))
    {
        geq = new LmGeqpanel(frame, &Block(), node.get());
        Show();
    }
    CGeq28& Block() { return dynamic_cast<CLmDeviceData&>(*node->GetLiveData()).Inputs[0].Geq; }

    LmGeqpanel* geq = nullptr;
};

void Report(benchmark::State& state, double seconds, double budgetMs)
{
    const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget_%"] = ms / budgetMs * 100.0;
}

void BM_FaderStep(benchmark::State& state)
{
    Rig rig;
    zwxFader* fader = rig.geq->GetStrip(10)->GetFader();
    float to = 100.0f;
    double total = 0;
    for (auto _ : state) {
        to = to == 100.0f ? 60.0f : 100.0f;
        const auto start = std::chrono::steady_clock::now();
        fader->SetValue(to + 0.5f);
        wxCommandEvent moved(wxEVT_SLIDER, fader->GetId());
        moved.SetEventObject(fader);
        fader->GetEventHandler()->ProcessEvent(moved);
        rig.Drain();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        rig.shell.rec.Clear();
        state.ResumeTiming();
    }
    Report(state, total, 1.0);
}
BENCHMARK(BM_FaderStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Full refreshes of the panel from the block, painted; `change` sets the gains of a round.
void TimeFullRefresh(benchmark::State& state, const std::function<void(CGeq28&, int round)>& change)
{
    Rig rig;
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        change(rig.Block(), ++round);
        const auto start = std::chrono::steady_clock::now();
        rig.geq->UpdateFromDevice(256, 256, 256, 256);
        rig.geq->Update();
        rig.Drain();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    Report(state, total, 2.0);
}

void BM_FullRefresh(benchmark::State& state)
{
    // Every band changes, so every strip repaints.
    TimeFullRefresh(state, [](CGeq28& block, int round) {
        for (int n = 0; n < CGeq28::kBands; ++n)
            block.Bands[n].Gain.value = 16 + (n + round) % 121;
    });
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FullRefreshOneChanged(benchmark::State& state)
{
    // One band changes; the other 27 strips keep what they show.
    TimeFullRefresh(state, [](CGeq28& block, int round) {
        block.Bands[round % CGeq28::kBands].Gain.value = 16 + round % 121;
    });
}
BENCHMARK(BM_FullRefreshOneChanged)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
