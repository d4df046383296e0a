// From constructing the main window to the first paint of its workspace with 253 demo
// devices, each a shape with its face on the canvas, under a display (xvfb-run), as
// start-up builds it (off line). Wall time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "app/MainFrame.h"
#include "canvas/CSonviaShape.h"

namespace {

void RunUntil(wxEventLoop& loop, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done() && std::chrono::steady_clock::now() < end)
        loop.DispatchTimeout(1);
}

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
    // A data folder of its own, so that no user file is read or written.
    std::string home = (std::filesystem::temp_directory_path() / "sonvia-bench-XXXXXX").string();
    if (::mkdtemp(home.data()) == nullptr)
        return 1;
    ::setenv("SONVIAQZ_HOME", home.c_str(), 1);
    wxApp::SetInstance(new wxApp);
    int wxArgc = 0;
    if (!wxEntryStart(wxArgc, static_cast<wxChar**>(nullptr)))
        return 1;
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    std::filesystem::remove_all(home);
    return 0;
}
