// The processor's overall response page (a type 65 processor, six outputs) on a frame of its
// own over a recording network, under a display (xvfb-run). Wall time; "ms" per refresh,
// "frame_%" the share of a 16.7 ms frame.
//  - FullRecompute: one refresh of the page with every include box set: the options shown,
//    the 53 band, level and crossover curves computed, the six totals summed and the plot
//    painted.
#include "WindowBench.h"

#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "NetFakes.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/processor/LmxGlobalPages.h"
#include "net/CDeviceNode.h"
#include "panels/plot/OverallResponsePlot.h"

namespace {

void BM_FullRecompute(benchmark::State& state)
{
    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    sonvia::test::FakeNetShell shell;
    auto node = std::make_unique<CDeviceNode>(65, 5, shell);
    node->SetDataState(CDeviceNode::kReal);
    node->m_includeInputStaticEq = true;
    node->m_includeOutputEq = true;
    node->m_includeOutputGains = true;
    auto& data = dynamic_cast<CLmDeviceData&>(*node->GetLiveData());
    auto* frame = new wxFrame(nullptr, wxID_ANY, "overall", wxPoint(0, 0), wxSize(900, 320));
    auto* page = dynamic_cast<LmxGlobalpanel*>(wxClassInfo::FindClass("LmxGlobalpanel")->CreateObject());
    page->SetPageData(node.get(), &data);
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 300), 0);
    page->BuildPage();
    frame->Show();
    const auto drain = [&loop] {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
    };
    sonvia::bench::RunUntil(loop, [frame] { return frame->IsShownOnScreen(); });
    drain();
    if (!page->GetPlot() || page->GetPlot()->GetOutputCount() != 6)
        state.SkipWithError("no six-output plot");
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // Output EQ gains change, so every total moves.
        ++round;
        for (CLmoutputch& out : data.Outputs)
            out.StaticEq.Bands[0].Gain.value = 60 + round % 30;
        const auto start = std::chrono::steady_clock::now();
        page->UpdatePage(256, 256, 256, 256);
        page->Update();
        drain();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    const double ms = total * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["frame_%"] = ms / (1000.0 / 60.0) * 100.0;
    // Gone before the node it paints.
    frame->Destroy();
    sonvia::bench::RunUntil(loop, [frame] { return wxTopLevelWindows.Find(frame) == nullptr; });
}
BENCHMARK(BM_FullRecompute)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
