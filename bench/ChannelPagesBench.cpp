// The processor's output page and the amplifier's meters page, each on a frame of its own
// over a recording network, under a display (xvfb-run). Wall time; "ms" per step and
// "budget_%" the share of the figure asked for.
//  - OutputDragStep: one step of band 2's handle dragged sideways on the output graph of
//    `LmxOutpanel`: the row stores and writes the frequency, the page recomputes that
//    band's curves and the sum, the plot paints once. Asked: half a 16.7 ms frame.
//  - OutputFullRefresh: `LmxOutpanel` refreshed for everything (256 everywhere) after
//    level, filters and bands changed, painted. Asked: one frame.
//  - MetersRefresh: one `RefreshMeters` of `Ruvo4Meterspanel` (eight strips, 16 bars) with
//    every reading changed, and the paint of the bars that moved. Asked: 1 ms of the 80 ms
//    meter period.
#include "WindowBench.h"

#include <cstdint>
#include <memory>

#include <wx/frame.h>
#include <wx/sizer.h>

#include "NetFakes.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/EditorKit.h"
#include "editor/family/ChannelEqPages.h"
#include "net/CDeviceNode.h"
#include "panels/level/MeterStrips.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"
#include "widgets/plot/zwxGraphicPlot.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// A node of the type on the recording network at full access, and the page built by class
// name on a shown frame as its creator builds it.
struct Rig {
    Rig(int type, const char* className, int outputSelector = 0)
    {
        main.options.m_accessLevel = 3;
        main.options.m_advancedMode = 1;
        main.settings.m_frequencyDrag = 1;
        node = std::make_unique<CDeviceNode>(type, 5, shell);
        node->SetDataState(CDeviceNode::kReal);
        node->SetState(DEVNODE_COM_ACTIVE);
        main.node = node.get();
        shell.mainWindow = &main;
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(0, 0), wxSize(1400, 700));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        page = dynamic_cast<sonvia::FamilyPage*>(wxClassInfo::FindClass(className)->CreateObject());
        page->SetPageData(node.get(), node->GetLiveData());
        if (auto* out = dynamic_cast<sonvia::ChannelOutPage*>(page))
            out->SetOutputSelector(outputSelector);
        page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1300, 600), 0);
        page->BuildPage();
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        frame->Show();
        frame->Layout();
        sonvia::bench::RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
        Settle();
    }
    // The frame goes before the node that its page paints from.
    ~Rig()
    {
        frame->Destroy();
        sonvia::bench::RunUntil(loop, [this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    void Drain()
    {
        while (loop.Pending())
            loop.Dispatch();
        wxTheApp->ProcessPendingEvents();
    }
    // Lets the first paints and size events pass.
    void Settle()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        while (std::chrono::steady_clock::now() < end)
            loop.DispatchTimeout(5);
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    sonvia::test::FakeNetShell shell;
    editortest::FakeMainWindow main;
    std::unique_ptr<CDeviceNode> node;
    wxFrame* frame = nullptr;
    sonvia::FamilyPage* page = nullptr;
};

void Report(benchmark::State& state, double seconds, double budgetMs)
{
    const double ms = seconds * 1000.0 / static_cast<double>(state.iterations());
    state.counters["ms"] = ms;
    state.counters["budget_%"] = ms / budgetMs * 100.0;
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The rig's output page with its graph; null, and the run marked skipped, without one.
sonvia::ChannelOutPage* OutputPage(Rig& rig, benchmark::State& state)
{
    auto* page = dynamic_cast<sonvia::ChannelOutPage*>(rig.page);
    if (page && page->GetGraph())
        return page;
    state.SkipWithError("no output page");
    return nullptr;
}

CLmoutputch& Output5(Rig& rig)
{
    return dynamic_cast<CLmDeviceData&>(*rig.node->GetLiveData()).Outputs[4];
}

void BM_OutputDragStep(benchmark::State& state)
{
    Rig rig(65, "LmxOutpanel", 132);
    sonvia::ChannelOutPage* page = OutputPage(rig, state);
    if (!page)
        return;
    zwxGraphicPlot* plot = page->GetGraph()->GetPlot();
    long hz = 400;
    double total = 0;
    std::int64_t writes = 0;
    std::int64_t paints = 0;
    plot->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    for (auto _ : state) {
        hz = hz == 400 ? 2500 : 400;
        const auto start = std::chrono::steady_clock::now();
        wxCommandEvent drag(EVT_PLOT_HANDLE_CHANGE, plot->GetId());
        drag.SetEventObject(plot);
        drag.SetString("FREQ");
        drag.SetExtraLong(hz);
        drag.SetInt(1);
        plot->GetEventHandler()->ProcessEvent(drag);
        rig.Drain();
        // The page's new curves invalidated the plot; the toolkit paints it now.
        plot->Update();
        total += Since(start);
        state.PauseTiming();
        writes += static_cast<std::int64_t>(rig.shell.rec.Of("WriteParameter").size());
        rig.shell.rec.Clear();
        state.ResumeTiming();
    }
    if (writes < state.iterations())
        state.SkipWithError("a drag step wrote nothing");
    Report(state, total, kFrameMs / 2);
    state.counters["paints"] = static_cast<double>(paints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OutputDragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The plot's part of a drag step alone: one paint.
void BM_OutputPlotPaint(benchmark::State& state)
{
    Rig rig(65, "LmxOutpanel", 132);
    sonvia::ChannelOutPage* page = OutputPage(rig, state);
    if (!page)
        return;
    zwxGraphicPlot* plot = page->GetGraph()->GetPlot();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        plot->Refresh();
        plot->Update();
        total += Since(start);
    }
    Report(state, total, kFrameMs / 2);
}
BENCHMARK(BM_OutputPlotPaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OutputFullRefresh(benchmark::State& state)
{
    Rig rig(65, "LmxOutpanel", 132);
    sonvia::ChannelOutPage* page = OutputPage(rig, state);
    if (!page)
        return;
    CLmoutputch& out = Output5(rig);
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // What a preset recall does: level, both filters and every band change.
        const int odd = ++round % 2;
        out.Level.Gain.value = odd ? 200 : 150;
        for (int k = 0; k < 2; ++k)
            out.Xover.Filters[k].Freq.value = (k ? 60 : 20) + 10 * odd;
        for (int n = 0; n < 5; ++n) {
            out.StaticEq.Bands[n].Freq.value = 30 + 25 * n + 5 * odd;
            out.StaticEq.Bands[n].Gain.value = odd ? 100 + 8 * n : 60 - 4 * n;
        }
        const auto start = std::chrono::steady_clock::now();
        page->UpdatePage(256, 256, 256, 256);
        rig.Drain();
        page->Update();
        total += Since(start);
    }
    Report(state, total, kFrameMs);
}
BENCHMARK(BM_OutputFullRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_MetersRefresh(benchmark::State& state)
{
    const bool painted = state.range(0) != 0;
    Rig rig(72, "Ruvo4Meterspanel");
    auto* data = dynamic_cast<CRuvoDeviceData*>(rig.node->GetLiveData());
    auto* page = dynamic_cast<sonvia::ColumnPage*>(rig.page);
    if (!data || !page || !page->IsBuilt()) {
        state.SkipWithError("no meters page");
        return;
    }
    // Live data as a connected device keeps them: not modified, so the strips follow.
    data->Modified = 0;
    auto lit = [page](int index) { return page->PanelOf<sonvia::MeterStrip>(index)->GetLevelBar()->GetBar()->GetCurrentIndex(); };
    int moved = 0;
    int round = 0;
    double total = 0;
    for (auto _ : state) {
        // Every bar moves: readings step through the level bars' 0..31 and the limiter
        // bars' 0..16.
        round += 7;
        for (int n = 0; n < 4; ++n) {
            data->Inputs[n].Vum.Reading.value = (round + n) % 32;
            data->Inputs[n].Comp.Vum.Reading.value = (round + n) % 17;
            data->Outputs[n].Vum.Reading.value = (round + 3 * n) % 32;
            data->Outputs[n].Comp.Vum.Reading.value = (round + 3 * n) % 17;
        }
        const auto start = std::chrono::steady_clock::now();
        const int before = lit(0);
        rig.page->RefreshMeters();
        if (painted)
            rig.page->Update();
        total += Since(start);
        if (!painted) {
            state.PauseTiming();
            rig.page->Update();
            state.ResumeTiming();
        }
        moved += lit(0) != before ? 1 : 0;
    }
    if (moved == 0)
        state.SkipWithError("the bars did not move");
    Report(state, total, 1.0);
    state.counters["period_%"] = total * 1000.0 / static_cast<double>(state.iterations()) / 80.0 * 100.0;
}
BENCHMARK(BM_MetersRefresh)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
