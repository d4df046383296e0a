// The processor's SPL-manager and analyser pages on a frame of their own over a demo type 65
// processor of the main window (off line), under a display (xvfb-run). Wall time; "frame_%"
// is the share of a 16.7 ms frame.
//  - RtaPlotRepaint: one paint of the analyser's 800 x 230 plot with 31 bars set directly.
//  - BuildSplManagerPage: building `LmxAsepanel` (the SPL manager with program 1 and its 16
//    event rows, about 210 windows) and laying the frame out.
#include "WindowBench.h"

#include <cmath>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "app/MainFrame.h"
#include "devices/DeviceTypeRegistry.h"
#include "editor/processor/LmxUtilityPages.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmRtapanel.h"

namespace {

using sonvia::bench::RunUntil;

constexpr double kFrameMs = 1000.0 / 60.0;

struct Shared {
    Shared() : active(&loop)
    {
        main = new MainFrame;
        main->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(800, 600));
        processor = main->m_deviceManager.AddNode(65);
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(0, 0), wxSize(1300, 700));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
        RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
    }
    ~Shared()
    {
        frame->Destroy();
        main->Destroy();
        RunUntil(loop, [this] { return wxTopLevelWindows.Find(main) == nullptr; });
    }
    // The page as its creator builds it, placed on the frame.
    sonvia::LmxUtilityPage* Build(const char* className)
    {
        auto* page = dynamic_cast<sonvia::LmxUtilityPage*>(wxClassInfo::FindClass(className)->CreateObject());
        page->SetPageData(processor, processor->GetLiveData());
        page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1250, 650), 0);
        page->BuildPage();
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        frame->Layout();
        return page;
    }

    sonvia::EnabledTypeRows rows{65};
    wxEventLoop loop;
    wxEventLoopActivator active;
    MainFrame* main = nullptr;
    CDeviceNode* processor = nullptr;
    wxFrame* frame = nullptr;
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
    if (!gShared || !gShared->processor) {
        state.SkipWithError("no processor");
        return;
    }
    auto* page = dynamic_cast<LmxRtapanel*>(gShared->Build("LmxRtapanel"));
    LmGraphRtaPlotpanel& plot = *page->GetRtaPanel()->GetPlot();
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
    page->Destroy();
}
BENCHMARK(BM_RtaPlotRepaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BuildSplManagerPage(benchmark::State& state)
{
    if (!gShared || !gShared->processor) {
        state.SkipWithError("no processor");
        return;
    }
    double total = 0;
    int windows = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        wxWindow* page = gShared->Build("LmxAsepanel");
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        windows = CountWindows(page);
        delete page;
        state.ResumeTiming();
    }
    FrameShare(state, total);
    state.counters["windows"] = windows;
}
BENCHMARK(BM_BuildSplManagerPage)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv, [] { gShared = new Shared; }, [] { delete gShared; });
}
