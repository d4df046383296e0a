// From constructing the main window to the first paint of its workspace with 253 demo
// devices, each a shape with its face on the canvas, under a display (xvfb-run), as
// start-up builds it (off line). Wall time.
#include "WindowBench.h"

#include "app/MainFrame.h"
#include "canvas/CSonviaShape.h"

namespace {

using sonvia::bench::RunUntil;

void BM_MainWindowToFirstPaint(benchmark::State& state)
{
    wxEventLoop loop;
    wxEventLoopActivator active(&loop);
    // The loudspeaker types the registry knows, in turn.
    const int types[] = {10, 32, 38, 45};
    for (auto _ : state) {
        bool painted = false;
        auto* frame = new MainFrame;
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(900, 600));
        for (int i = 0; i < 253; ++i)
            frame->m_deviceManager.AddNode(types[i % 4]);
        ShapeList shapes;
        frame->m_diagramManager.GetShapes(CLASSINFO(CSonviaShape), shapes);
        frame->GetCanvasWindow()->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
            painted = true;
            event.Skip();
        });
        frame->Show();
        RunUntil(loop, [&painted] { return painted; });
        state.PauseTiming();
        if (!painted)
            state.SkipWithError("no paint");
        if (shapes.size() != 253)
            state.SkipWithError("not every device has its shape");
        frame->Destroy();
        RunUntil(loop, [frame] { return wxTopLevelWindows.Find(frame) == nullptr; });
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainWindowToFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv);
}
