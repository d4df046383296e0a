// The loudspeaker editor open on the level tab of a satellite in the main window (off
// line, a demo device), under a display (xvfb-run). Wall time of what the main thread does
// for one device-side change (store, re-caption, refresh the pages of that channel and
// block) and for a full refresh of the level page.
#include "WindowBench.h"

#include "app/MainFrame.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"

namespace {

using sonvia::bench::RunUntil;

// The main window with the satellite's editor open in EDIT mode.
struct OpenEditor {
    OpenEditor() : active(&loop)
    {
        frame = new MainFrame;
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(1500, 900));
        node = frame->m_deviceManager.AddNode(32);
        frame->SetSelectionSource([this] { return MainFrame::Selection{{node, nullptr}}; });
        frame->Show();
        RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
        wxCommandEvent edit(wxEVT_MENU, MainFrame::ID_EDIT_MODE);
        frame->ProcessWindowEvent(edit);
        wxCommandEvent open(wxEVT_MENU, MainFrame::ID_OPEN_EDITOR);
        frame->ProcessWindowEvent(open);
        RunUntil(loop, [] { return false; });
        notebook = dynamic_cast<CBrisaEditorNotebook*>(frame->GetEditorPane()->GetNotebook());
        data = node ? dynamic_cast<CCoreDeviceData*>(node->GetLiveData()) : nullptr;
    }
    ~OpenEditor()
    {
        frame->Destroy();
        RunUntil(loop, [this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    bool Ok() const { return notebook && data && notebook->GetSlotPage(0); }

    wxEventLoop loop;
    wxEventLoopActivator active;
    MainFrame* frame = nullptr;
    CDeviceNode* node = nullptr;
    CBrisaEditorNotebook* notebook = nullptr;
    CCoreDeviceData* data = nullptr;
};

// One main window for every benchmark: made in main, before the benchmarks run.
OpenEditor* gEditor = nullptr;

// A limiter threshold of the low output changed at the device, as the node controller
// hands it on: stored, the pane re-captioned, the pages refreshed with its codes.
void BM_DeviceChangeThroughNotebook(benchmark::State& state)
{
    if (!gEditor || !gEditor->Ok()) {
        state.SkipWithError("no editor");
        return;
    }
    OpenEditor& editor = *gEditor;
    const int nickname = editor.node->GetNickname();
    int value = 100;
    for (auto _ : state) {
        value = value == 100 ? 170 : 100;
        editor.data->Outputs[0].Comp.MaxThresh.value = value;
        editor.frame->RefreshCaption();
        editor.frame->UpdatePages(nickname, 17, 6, 4);
    }
}
BENCHMARK(BM_DeviceChangeThroughNotebook)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_LevelPageFullRefresh(benchmark::State& state)
{
    if (!gEditor || !gEditor->Ok()) {
        state.SkipWithError("no editor");
        return;
    }
    OpenEditor& editor = *gEditor;
    CBaseEditorPage* page = editor.notebook->GetSlotPage(0);
    for (auto _ : state)
        page->UpdatePage(256, 256, 256, 256);
}
BENCHMARK(BM_LevelPageFullRefresh)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv, [] { gEditor = new OpenEditor; }, [] { delete gEditor; });
}
