// The amplifier's output level page and the processor's input level page on a frame of
// their own over demo devices of the main window (off line), under a display (xvfb-run).
// Wall time of one device-side refresh (one channel and block) of the amplifier page and
// of a full refresh of the processor page.
#include "WindowBench.h"

#include <wx/sizer.h>

#include "app/MainFrame.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "editor/family/ColumnPage.h"

namespace {

using sonvia::bench::RunUntil;

struct ChannelPages {
    ChannelPages() : active(&loop)
    {
        main = new MainFrame;
        main->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(800, 600));
        amplifier = main->m_deviceManager.AddNode(72);
        processor = main->m_deviceManager.AddNode(65);
        frame = new wxFrame(nullptr, wxID_ANY, "pages", wxPoint(0, 0), wxSize(1700, 800));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(sizer);
        output = Build("Ruvo4LevelOutpanel", amplifier);
        input = Build("LmxLevelInpanel", processor);
        frame->Show();
        RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
        RunUntil(loop, [] { return false; });
    }
    ~ChannelPages()
    {
        frame->Destroy();
        main->Destroy();
        RunUntil(loop, [this] { return wxTopLevelWindows.Find(main) == nullptr; });
    }
    sonvia::ColumnPage* Build(const char* className, CDeviceNode* node)
    {
        if (!node)
            return nullptr;
        auto* page = dynamic_cast<sonvia::ColumnPage*>(wxClassInfo::FindClass(className)->CreateObject());
        page->SetPageData(node, node->GetLiveData());
        page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1600, 380), 0);
        page->BuildPage();
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        return page;
    }
    bool Ok() const { return output && output->IsBuilt() && input && input->IsBuilt(); }

    sonvia::EnabledTypeRows rows{72, 65};
    wxEventLoop loop;
    wxEventLoopActivator active;
    MainFrame* main = nullptr;
    wxFrame* frame = nullptr;
    CDeviceNode* amplifier = nullptr;
    CDeviceNode* processor = nullptr;
    sonvia::ColumnPage* output = nullptr;
    sonvia::ColumnPage* input = nullptr;
};

ChannelPages* gPages = nullptr;

// Output 3's level changed at the device: its strip alone reloads.
void BM_AmplifierOutputChannelRefresh(benchmark::State& state)
{
    if (!gPages || !gPages->Ok()) {
        state.SkipWithError("no pages");
        return;
    }
    auto* data = dynamic_cast<CRuvoDeviceData*>(gPages->amplifier->GetLiveData());
    const int nickname = gPages->amplifier->GetNickname();
    int value = 30;
    for (auto _ : state) {
        value = value == 30 ? 45 : 30;
        data->Outputs[2].Level.Level.value = value;
        gPages->output->UpdatePage(nickname, 19, 0, 1);
    }
}
BENCHMARK(BM_AmplifierOutputChannelRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Both input strips, both compressors with their curves, both titles.
void BM_ProcessorInputPageFullRefresh(benchmark::State& state)
{
    if (!gPages || !gPages->Ok()) {
        state.SkipWithError("no pages");
        return;
    }
    for (auto _ : state)
        gPages->input->UpdatePage(256, 256, 256, 256);
}
BENCHMARK(BM_ProcessorInputPageFullRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv, [] { gPages = new ChannelPages; }, [] { delete gPages; });
}
