// The loudspeaker editor's EQ pages inside the main window, under a display (xvfb-run),
// off line: a satellite's notebook open in EDIT mode at level 2 with the advanced flag
// (7 tabs). Wall time; "frame_%" is the share of a 16.7 ms frame.
//  - DeviceChange: one change at the device (an input EQ register) through the notebook:
//    every page refreshes for it; the input EQ, dynamic EQ and Global pages recompute
//    their graphs. Asked: under 1 ms, one frame's time on a 125 kbit/s bus.
//  - FullRefresh: the notebook refreshed for everything (256 everywhere).
//  - DragStep: one step of a dragged handle: the row stores and writes the frequency, the
//    page redraws that band's curves, the 550 x 200 plot paints once.
#include "WindowBench.h"

#include "app/MainFrame.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "editor/loudspeaker/InEqPage.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/plot/zwxGraphicPlot.h"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

void Drain(wxEventLoop& loop)
{
    while (loop.Pending())
        loop.Dispatch();
    wxTheApp->ProcessPendingEvents();
}

// The main window with the satellite's editor open on the input EQ tab.
struct Editor {
    Editor()
    {
        frame = new MainFrame;
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(1400, 700));
        frame->GetOptions().m_accessLevel = 2;
        frame->GetOptions().m_advancedMode = 1;
        wxCommandEvent mode(wxEVT_MENU, MainFrame::ID_EDIT_MODE);
        frame->ProcessWindowEvent(mode);
        node = frame->m_deviceManager.AddDeviceNode(3, 32);
        frame->SetSelectionSource([this] { return MainFrame::Selection{{node, nullptr}}; });
        frame->Show();
        wxCommandEvent open(wxEVT_MENU, MainFrame::ID_OPEN_EDITOR);
        frame->ProcessWindowEvent(open);
        Pump(std::chrono::milliseconds(300));
        notebook = dynamic_cast<CBrisaEditorNotebook*>(frame->GetEditorPane()->GetNotebook());
        if (!notebook)
            return;
        for (int slot = 0; slot < notebook->GetPageSlotCount(); ++slot) {
            if (auto* page = dynamic_cast<sonvia::InEqPage*>(notebook->GetSlotPage(slot))) {
                inEq = page;
                notebook->SetSelection(notebook->GetPageIndex(page));
            }
        }
        Pump(std::chrono::milliseconds(300));
    }
    ~Editor()
    {
        frame->Destroy();
        sonvia::bench::RunUntil(loop, [this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    void Pump(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end)
            loop.DispatchTimeout(5);
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    MainFrame* frame = nullptr;
    CDeviceNode* node = nullptr;
    CBrisaEditorNotebook* notebook = nullptr;
    sonvia::InEqPage* inEq = nullptr;
};

void Report(benchmark::State& state)
{
    // Inverted rate: seconds per (iterations x 1% of a frame), that is the percentage.
    state.counters["frame_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * kFrameMs / 1000.0 / 100.0,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DeviceChange(benchmark::State& state)
{
    Editor editor;
    if (!editor.notebook || !editor.inEq) {
        state.SkipWithError("no editor");
        return;
    }
    for (auto _ : state) {
        editor.notebook->UpdatePages(3, 1, 8, 7);
        Drain(editor.loop);
    }
    Report(state);
}
BENCHMARK(BM_DeviceChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FullRefresh(benchmark::State& state)
{
    Editor editor;
    if (!editor.notebook) {
        state.SkipWithError("no editor");
        return;
    }
    for (auto _ : state) {
        editor.notebook->UpdatePages(256, 256, 256, 256);
        Drain(editor.loop);
    }
    Report(state);
}
BENCHMARK(BM_FullRefresh)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragStep(benchmark::State& state)
{
    Editor editor;
    if (!editor.inEq) {
        state.SkipWithError("no input EQ page");
        return;
    }
    editor.frame->GetSettings().m_frequencyDrag = 1;
    sonvia::ParEqRow* row = editor.inEq->GetSection()->GetRow(1);
    zwxGraphicPlot* plot = editor.inEq->GetGraph()->GetPlot();
    long hz = 400;
    for (auto _ : state) {
        hz = hz == 400 ? 2500 : 400;
        wxCommandEvent drag(EVT_PLOT_HANDLE_CHANGE);
        drag.SetString("FREQ");
        drag.SetExtraLong(hz);
        drag.SetInt(1);
        row->GetEventHandler()->ProcessEvent(drag);
        Drain(editor.loop);
        plot->Refresh();
        plot->Update();
    }
    Report(state);
}
BENCHMARK(BM_DragStep)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The plot's part of a drag step alone: one paint of the 550 x 200 plot.
void BM_PlotPaint(benchmark::State& state)
{
    Editor editor;
    if (!editor.inEq) {
        state.SkipWithError("no input EQ page");
        return;
    }
    zwxGraphicPlot* plot = editor.inEq->GetGraph()->GetPlot();
    for (auto _ : state) {
        plot->Refresh();
        plot->Update();
    }
    Report(state);
}
BENCHMARK(BM_PlotPaint)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
