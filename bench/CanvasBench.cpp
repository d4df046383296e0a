// The desktop under a display (xvfb-run): 253 device shapes with their faces, then one
// refresh round of all 253 faces as their one-second timers run it, with the toolkit
// painting what changed. "period_%" is the share of the 1 s period one round takes (wall
// time). Argument: 0 the Find view, 1 the EDIT Signal view of connected devices, 2 the
// Name view (laid out again every second), 3 the Signal view with every device's flags
// changing each round, so that every face paints again.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include "NetFakes.h"
#include "app/FakeMainBase.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/kit/DiagramManager.h"
#include "devices/CDeviceData.h"

namespace {

class BenchMainWindow : public sonvia::test::FakeMainBase {
public:
    int GetMode() const override { return mode; }
    int GetEditView() const override { return view; }
    bool IsOnline() const override { return true; }
    int ShowMessage(const wxString&, const wxString&, long) override { return wxOK; }

    int mode = sonvia::kModeSetup;
    int view = 0;
};

class Shell : public sonvia::test::FakeNetShell {
public:
    sonvia::ShapeServices& GetShapes() override { return *canvas; }
    sonvia::ShapeServices* canvas = nullptr;
};

struct Desktop {
    Desktop()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "desktop", wxPoint(0, 0), wxSize(1280, 1000));
        canvas = new DesktopShapeCanvas(manager.get(), frame, main);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(canvas, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        frame->Layout();
        shell.canvas = canvas;
        RunFor(std::chrono::milliseconds(200));
    }
    ~Desktop()
    {
        registry.ReleaseShapes();
        registry.RemoveAllNodes();
        frame->Destroy();
        RunFor(std::chrono::milliseconds(50));
        manager.reset();
    }
    void AddShapes(int count = 253)
    {
        const int types[] = {32, 34, 40, 10, 0, 7, 33, 71, 70, 64};
        for (int i = 0; i < count; ++i)
            registry.AddNode(types[i % 10]);
    }
    void RunFor(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end)
            loop.DispatchTimeout(5);
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    BenchMainWindow main;
    Shell shell;
    CDeviceManager registry{shell};
    std::unique_ptr<wxSFDiagramManager> manager = std::make_unique<wxSFDiagramManager>();
    wxFrame* frame = nullptr;
    DesktopShapeCanvas* canvas = nullptr;
};

// Adding N shapes to an empty desktop; "per_shape" is the wall time of one add, which
// stays the same however full the canvas is.
void BM_AddShapes(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Desktop desktop;
            state.ResumeTiming();
            desktop.AddShapes(count);
            // The one update of the diagram after the adds.
            wxTheApp->ProcessPendingEvents();
            desktop.frame->Update();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["per_shape"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AddShapes)->Arg(32)->Arg(64)->Arg(128)->Arg(253)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RefreshRound253(benchmark::State& state)
{
    Desktop desktop;
    desktop.AddShapes();
    const bool changing = state.range(0) == 3;
    switch (state.range(0)) {
    case 1:
    case 3:
        desktop.main.mode = sonvia::kModeEdit;
        desktop.main.view = 3;
        for (CDeviceNode* node : desktop.registry.Snapshot()) {
            node->SetDataState(CDeviceNode::kReal);
            node->SetState(DEVNODE_COM_ACTIVE);
        }
        break;
    case 2: desktop.main.view = 1; break;
    default: break;
    }
    ShapeList shapes;
    desktop.manager->GetShapes(wxCLASSINFO(CSonviaShape), shapes);
    // The first round after a change of view lays every face out; time the steady rounds.
    for (wxSFShapeBase* s : shapes)
        static_cast<CSonviaShape*>(s)->RefreshGUI();
    desktop.RunFor(std::chrono::milliseconds(100));
    const std::vector<CDeviceNode*> nodes = desktop.registry.Snapshot();
    uint32_t round = 0;
    for (auto _ : state) {
        if (changing) {
            // Heartbeat status bits 16 to 23 and the channel flag word, all on or all off.
            const uint32_t word[1] = {(++round % 2) ? 0x00FF0000u : 0u};
            const uint32_t flags[1] = {(round % 2) ? 0xFFFFu : 0u};
            for (CDeviceNode* node : nodes)
                if (CDeviceData* data = node->GetLiveData()) {
                    data->DecodeCtrlWord(word);
                    data->DecodeCtrlFlags(flags);
                }
        }
        for (wxSFShapeBase* s : shapes)
            static_cast<CSonviaShape*>(s)->RefreshGUI();
        desktop.frame->Update();
    }
    state.counters["period_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.01,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RefreshRound253)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    int wxArgc = 0;
    if (!wxEntryStart(wxArgc, static_cast<wxChar**>(nullptr)))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    return 0;
}
