// The processor's utility panels on a frame of their own, under a display (xvfb-run), over a
// type 65 processor's factory data without a network. Wall time; "frame_%" is the share of
// a 16.7 ms frame.
//  - RtaPlotRepaint: one paint of the analyser's 800 x 230 plot with 31 bars set directly.
//  - BuildSplManager: building the SPL manager panel (program 1 with its 16 event rows,
//    about 210 windows) and laying it out on the frame.
#include "WindowBench.h"

#include <cmath>

#include <wx/dcclient.h>
#include <wx/frame.h>

#include "devices/processor/CLmDeviceData.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

struct Shared {
    wxFrame* frame = nullptr;
    CLmDeviceData data;
};
Shared* gShared = nullptr;

int CountWindows(const wxWindow* window)
{
    int count = 1;
    for (const wxWindow* child : window->GetChildren())
        count += CountWindows(child);
    return count;
}

void FrameShare(benchmark::State& state, double totalSeconds)
{
    const double ms = totalSeconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frame_%"] = ms / kFrameMs * 100.0;
}

void BM_RtaPlotRepaint(benchmark::State& state)
{
    auto* panel = new LmRtapanel(gShared->frame, &gShared->data.Utility.Rta, nullptr);
    LmGraphRtaPlotpanel& plot = *panel->GetPlot();
    for (int band = 0; band < 31; ++band)
        plot.Bars().Add(zwxGraphicData(1000.0 * std::pow(2.0, (band - 17) / 3.0), -30 + (band * 7) % 26));
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        {
            // What the paint handler draws on: GTK 3 buffers the window itself, so the
            // automatically buffered paint context draws straight onto it.
            wxClientDC dc(&plot);
            plot.Draw(dc);
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    FrameShare(state, total);
    panel->Destroy();
}
BENCHMARK(BM_RtaPlotRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildSplManager(benchmark::State& state)
{
    double total = 0;
    int windows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto* panel = new LmAsepanel(gShared->frame, &gShared->data.Utility.Ase, nullptr, 6);
        gShared->frame->Layout();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        windows = CountWindows(panel);
        delete panel;
        state.ResumeTiming();
    }
    FrameShare(state, total);
    state.counters["windows"] = windows;
}
BENCHMARK(BM_BuildSplManager)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(
        argc, argv,
        [] {
            gShared = new Shared;
            gShared->data.LoadFactoryDefaults(65, false, 0);
            gShared->frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1300, 700));
            gShared->frame->Show();
        },
        [] {
            gShared->frame->Destroy();
            delete gShared;
        });
}
