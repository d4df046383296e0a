// Pictures of the workspace for review: every family in every edit view, a selected and a
// dragged shape, and a full workspace.
#include "CanvasFixture.h"

#include <wx/uiaction.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"

namespace canvastest {
namespace {

// The toolkit's screen copy keeps returning the first picture it took in a process; ImageMagick's
// "import", where installed, reads the display afresh each time.
std::string SaveScreen(wxWindow* window, const std::string& name)
{
    const wxString import = "/usr/bin/import";
    if (!wxFileName::IsFileExecutable(import))
        return testkit::SaveShot(window, name);
    wxFileName dir(wxFileName::GetCwd(), "");
    dir.AppendDir("screenshots");
    dir.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxFileName(dir.GetPath(), name + ".png").GetFullPath();
    const wxRect area = window->GetScreenRect();
    const wxString command = wxString::Format("%s -window root -crop %dx%d+%d+%d +repage %s", import, area.width,
                                              area.height, area.x, area.y, path);
    wxArrayString out, errors;
    if (wxExecute(command, out, errors, wxEXEC_SYNC) != 0)
        return testkit::SaveShot(window, name);
    return path.ToStdString();
}

struct ShotsTest : CanvasFixture {
    ShotsTest() : CanvasFixture(wxSize(640, 300)) {}

    // One of each family, connected, with a few flags and mutes set so the colours show.
    void AddFamilies()
    {
        for (int type : {32, 0, 7, 71, 64}) {
            CDeviceNode* node = Add(type);
            node->SetDataState(CDeviceNode::kReal);
            node->SetState(DEVNODE_COM_ACTIVE);
            // The processor's data are not written yet: its face shows without them.
            if (!node->GetLiveData())
                continue;
            node->GetLiveData()->SetConfigValue3(type == 71 ? 4 : 0);
            node->GetLiveData()->SetName("SHOW " + wxString::Format("%d", type));
            if (auto* core = dynamic_cast<CCoreDeviceData*>(node->GetLiveData())) {
                core->Config.Name.SetName(wxString::Format("SPEAKER %d", type));
                core->CtrlData.StatusFlags[0] = 1;
                core->Outputs[1].Level.Mute.value = 1;
            }
            if (auto* amp = dynamic_cast<CRuvoDeviceData*>(node->GetLiveData())) {
                amp->Config.Name.SetName("AMP RACK 1");
                amp->CtrlData.DecodeFlags(0x0001 | 0x0008 | 0x0200);
                amp->Outputs[3].Level.Mute.value = 1;
            }
        }
    }
    void Refresh()
    {
        ShapeList all;
        manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
        for (wxSFShapeBase* s : all)
            static_cast<CSonviaShape*>(s)->RefreshGUI();
        canvas->UpdateEditMode();
        Settle();
    }
    // Long enough for the toolkit's frame clock to draw what changed.
    static void Settle() { testkit::WaitFor([] { return false; }, std::chrono::milliseconds(300)); }
    void Shot(const std::string& name)
    {
        frame->frame->Hide();
        Settle();
        frame->frame->Show();
        testkit::WaitFor([this] { return frame->frame->IsShownOnScreen(); });
        Settle();
        EXPECT_FALSE(SaveScreen(frame->frame, name).empty());
    }
};

TEST_F(ShotsTest, EveryFamilyInEveryEditView)
{
    AddFamilies();
    struct View {
        int mode;
        int view;
        const char* name;
    } views[] = {
        {0, 0, "setup-find"}, {0, 1, "setup-name"}, {0, 2, "setup-preset"}, {1, 0, "edit-find"},
        {1, 1, "edit-name"},  {1, 2, "edit-preset"}, {1, 3, "edit-signal"},  {2, 0, "live-signal"},
    };
    for (const View& v : views) {
        SetView(v.mode, v.view);
        Refresh();
        Shot(std::string("canvas-") + v.name);
    }
}

TEST_F(ShotsTest, SelectedAndDraggedShape)
{
    AddFamilies();
    Refresh();
    wxUIActionSimulator sim;
    sim.MouseMove(canvas->ClientToScreen(wxPoint(20, 20)));
    testkit::Settle();
    sim.MouseClick();
    testkit::Settle();
    EXPECT_TRUE(ShapeOf(registry.GetNodeAt(0))->IsSelected());
    Shot("canvas-selected");

    sim.MouseMove(canvas->ClientToScreen(wxPoint(20, 56)));
    testkit::Settle();
    sim.MouseDown();
    testkit::Settle();
    sim.MouseMove(canvas->ClientToScreen(wxPoint(200, 120)));
    testkit::Settle();
    sim.MouseMove(canvas->ClientToScreen(wxPoint(330, 200)));
    testkit::Settle();
    Shot("canvas-dragged");
    sim.MouseUp();
    testkit::Settle();
    EXPECT_TRUE(ShapeOf(registry.GetNodeAt(1))->GetControl()->IsShown());
}

struct FullShotsTest : CanvasFixture {
    FullShotsTest() : CanvasFixture(wxSize(1280, 1000)) {}
};

TEST_F(FullShotsTest, WorkspaceOf253Shapes)
{
    const int types[] = {32, 34, 40, 10, 0, 7, 33, 71, 70, 64};
    for (int i = 0; i < 253; ++i)
        ASSERT_NE(Add(types[i % 10])->GetShape(), nullptr) << i;
    // Nothing overlaps.
    ShapeList all;
    manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
    ASSERT_EQ(all.size(), 253u);
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(all[i]->GetBoundingBox().Intersects(all[j]->GetBoundingBox())) << i << " " << j;
    testkit::WaitFor([] { return false; }, std::chrono::milliseconds(300));
    SaveScreen(frame->frame, "canvas-253-shapes");
}

} // namespace
} // namespace canvastest
