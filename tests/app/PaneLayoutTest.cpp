#include "ShellFixture.h"

#include "app/MainFrame.h"
#include "app/StatusFields.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"

#include <wx/statusbr.h>

using namespace sonvia::test;

namespace {

// Lets the window system lay the main window out and draw it.
void Settle(wxWindow* frame)
{
    ASSERT_TRUE(WaitForRepaint(frame));
}

void Rects(wxWindow* window, std::vector<wxRect>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        out.push_back(child->GetRect());
        Rects(child, out);
    }
}

void LayOutAll(wxWindow* window)
{
    window->Layout();
    for (wxWindow* child : window->GetChildren())
        LayOutAll(child);
}

// Whether every window inside stands where laying it out again would put it.
bool IsLaidOut(wxWindow* window)
{
    std::vector<wxRect> before;
    std::vector<wxRect> after;
    Rects(window, before);
    LayOutAll(window);
    Rects(window, after);
    return before == after;
}

// Two loudspeakers on the workspace and the window's editor choosing among them.
struct TwoSpeakers {
    explicit TwoSpeakers(Shell& s) : frame(*s.frame)
    {
        first = frame.m_deviceManager.AddNode(32);
        second = frame.m_deviceManager.AddNode(33);
        frame.SetSelectionSource([this] { return MainFrame::Selection{{chosen, nullptr}}; });
        s.Command(MainFrame::ID_EDIT_MODE);
    }
    void Open(Shell& s, CDeviceNode* node)
    {
        chosen = node;
        s.Command(MainFrame::ID_OPEN_EDITOR);
        Settle(&frame);
    }
    CBaseEditorNotebook* Notebook() const { return frame.m_editorPanel->GetNotebook(); }

    MainFrame& frame;
    CDeviceNode* first = nullptr;
    CDeviceNode* second = nullptr;
    CDeviceNode* chosen = nullptr;
};

} // namespace

TEST(PaneLayout, StatusFieldsAreAsWideAsTheirLongestText)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    wxStatusBar& bar = *f.m_statusBar;
    ASSERT_EQ(bar.GetFieldsCount(), sonvia::kStatusFields);
    const auto fits = [&bar](int field) {
        wxRect rect;
        bar.GetFieldRect(field, rect);
        return rect.width >= bar.GetTextExtent(bar.GetStatusText(field)).x + 4;
    };

    // Every state the fields show, the longest words included.
    const struct {
        bool online;
        int sync;
        int link;
        int mode;
        int advanced;
        int progress;
    } states[] = {
        {false, 1, 0, 0, 0, 2},
        {true, 0, 1, 1, 1, 0},
        {false, 0, 0, 2, 0, 2},
    };
    for (const auto& state : states) {
        f.m_online = state.online;
        f.m_settings.m_syncMaster = state.sync;
        f.m_settings.m_groupLink = state.link;
        f.m_mode = state.mode;
        f.m_options.m_advancedMode = static_cast<uint8_t>(state.advanced);
        f.UpdateStatusBar();
        f.ShowSyncProgress(state.progress);
        for (int i = 0; i < sonvia::kStatusFields; ++i)
            EXPECT_TRUE(fits(i)) << i << " \"" << bar.GetStatusText(i) << "\"";
    }
    EXPECT_EQ(s.Field(5), "Group Link: Not Active ");
    EXPECT_EQ(s.Field(0), "Device Syncing...");
    // The gauge and the empty field keep their widths.
    wxRect gauge;
    bar.GetFieldRect(1, gauge);
    EXPECT_NEAR(gauge.width, 80, 4);
    // The fields still fit in the window's default width.
    wxRect last;
    bar.GetFieldRect(sonvia::kStatusFields - 1, last);
    EXPECT_LE(last.GetRight(), 900);
    SaveShot(&f, "status-fields", "gui-");
}

TEST(PaneLayout, AnotherDeviceInTheEditorFillsThePaneAndIsLaidOut)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    ASSERT_NE(speakers.first, nullptr);
    ASSERT_NE(speakers.second, nullptr);

    speakers.Open(s, speakers.first);
    ASSERT_NE(speakers.Notebook(), nullptr);
    // The input EQ page, which the next device's notebook opens on.
    speakers.Notebook()->SetSelection(1);
    Settle(&f);
    speakers.Open(s, speakers.second);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetEditedNode(), speakers.second);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_TRUE(boxes.messages.empty());

    // No band under the tabs: the notebook is as tall as the pane, and never lower than
    // its own height.
    const wxSize pane = f.m_editorPanel->GetClientSize();
    EXPECT_EQ(notebook->GetSize().y, std::max(pane.y, CEditorPanel::kNotebookHeight));
    EXPECT_EQ(notebook->GetSize().x, std::max(wxGetDisplaySize().x, CEditorPanel::kMinNotebookWidth));
    wxWindow* page = notebook->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShownOnScreen());
    // The page fills the notebook but for the tab row.
    EXPECT_EQ(page->GetSize().x, notebook->GetClientSize().x - 2);
    EXPECT_GT(page->GetSize().y, notebook->GetSize().y - 40);
    EXPECT_TRUE(IsLaidOut(page));
    SaveShot(&f, "editor-second-device", "gui-");
}

TEST(PaneLayout, EditorAndInfoPaneLeaveTheWorkspaceUsable)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    wxWindow* workspace = f.GetCanvasWindow();

    s.Command(MainFrame::ID_VIEW_INFO);
    Settle(&f);
    EXPECT_EQ(f.m_infoCtrl->GetSize().y, 80);
    speakers.Open(s, speakers.first);
    ASSERT_TRUE(f.m_auiManager.GetPane("EditNotebook").IsShown());
    // The editor keeps its least height; the info pane gives up height for the workspace.
    EXPECT_GE(f.m_editorPanel->GetSize().y, 320);
    EXPECT_GE(workspace->GetSize().y, 80);
    EXPECT_GE(f.m_infoCtrl->GetSize().y, 40);
    SaveShot(&f, "editor-and-info-900x600", "gui-");

    // The window cannot be made so small that the workspace has no room.
    const wxSize least = f.GetMinSize();
    EXPECT_GE(least.y - (f.GetSize().y - workspace->GetSize().y), 80);
    for (int height = 580; height >= 400; height -= 60) {
        f.SetSize(900, height);
        Settle(&f);
        EXPECT_GE(workspace->GetSize().y, 80) << height;
    }
    f.SetSize(900, 600);
    Settle(&f);

    // With the editor closed the info pane gets its height back.
    s.Command(MainFrame::ID_CLOSE_EDITOR);
    Settle(&f);
    EXPECT_EQ(f.m_infoCtrl->GetSize().y, 80);
    EXPECT_GT(workspace->GetSize().y, 200);
}
