// One tick of an editor page of 32 segment meters, run under a display (xvfb-run): every
// meter reads its block as its 80 ms timer does, then the toolkit paints what changed.
// "period_%" is the share of the 80 ms period one tick takes (wall time). Argument 1: every
// reading changes (the worst case); 0: the readings stay.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/panel.h>

#include "model/CVum.h"
#include "widgets/zwxVumBar.h"

namespace {

struct MeterPage {
    MeterPage()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "meters", wxPoint(0, 0), wxSize(700, 340));
        auto* page = new wxPanel(frame, wxID_ANY);
        for (int i = 0; i < 32; ++i) {
            blocks.push_back(std::make_unique<CVum>());
            blocks.back()->Reading.GlobalInfo.modified = 0;
            CVum* block = blocks.back().get();
            const wxSize size(30, 150);
            sonvia::VumMeter* meter = nullptr;
            switch (i % 5) {
            case 0: meter = new zwxInVumBar16(page, wxID_ANY, block, wxDefaultPosition, size, 0x205210, ""); break;
            case 1: meter = new zwxOutVumBar16(page, wxID_ANY, block, wxDefaultPosition, size, 0, ""); break;
            case 2: meter = new zwxLevelVumdBuBar16(page, wxID_ANY, block, wxDefaultPosition, size, 0, ""); break;
            case 3: meter = new zwxVumReduct16(page, wxID_ANY, block, wxDefaultPosition, size, 0, ""); break;
            default: meter = new zwxDGainVumBar16(page, wxID_ANY, block, wxDefaultPosition, size, 0, ""); break;
            }
            meter->Move((i % 16) * 40, (i / 16) * 160);
            meters.push_back(meter);
        }
        frame->Show();
        RunFor(std::chrono::milliseconds(300));
    }
    ~MeterPage()
    {
        frame->DestroyChildren();
        frame->Destroy();
        RunFor(std::chrono::milliseconds(50));
    }
    void RunFor(std::chrono::milliseconds span)
    {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end)
            loop.DispatchTimeout(5);
    }

    wxEventLoop loop;
    wxEventLoopActivator active{&loop};
    wxFrame* frame = nullptr;
    std::vector<std::unique_ptr<CVum>> blocks;
    std::vector<sonvia::VumMeter*> meters;
};

// One tick by hand: what the 32 timer handlers do, then the toolkit paints what changed.
void BM_MeterPageTick(benchmark::State& state)
{
    const bool changing = state.range(0) != 0;
    MeterPage page;
    int reading = 0;
    for (auto _ : state) {
        if (changing) {
            reading = (reading + 7) % 32;
            for (auto& block : page.blocks)
                block->Reading.value = reading;
        }
        for (sonvia::VumMeter* meter : page.meters)
            meter->RefreshValue();
        page.frame->Update();
    }
    state.counters["period_%"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.0008,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MeterPageTick)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond)->UseRealTime();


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
