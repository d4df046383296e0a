// Where the keyboard is, as the display shows it: Tab through the workspace's faces and round
// the whole window. At every stop the user can see the focused control, and its picture shows
// a mark along its edges that its picture without the focus does not. The editor's pages are
// walked by the editor pane's keyboard test.
#include "FocusKit.h"
#include "PaneShots.h"

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "app/InfoTextCtrl.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/ShapeFace.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"
#include "net/CDeviceNode.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

// The main window at 900 x 600 with the info pane, seven loudspeakers on the workspace
// (more than it shows at once) and the first one's editor open.
struct Window {
    Window()
        : shell(
              [](MainFrame& frame) {
                  frame.m_options.m_accessLevel = 3;
                  frame.m_options.m_advancedMode = 1;
              },
              true, wxSize(900, 600)),
          f(*shell.frame)
    {
        for (int type = 32; type < 39; ++type)
            nodes.push_back(f.m_deviceManager.AddNode(type));
        f.SetSelectionSource([this] { return MainFrame::Selection{{nodes.front(), nullptr}}; });
        shell.Command(MainFrame::ID_VIEW_INFO);
        shell.Command(MainFrame::ID_EDIT_MODE);
        shell.Command(MainFrame::ID_OPEN_EDITOR);
        KeyboardToTheWindow(f, input);
    }

    std::vector<wxWindow*> Walk(const wxWindow* area, const wxString& name)
    {
        return FocusWalker(input, *f.m_infoCtrl).Walk(area, name);
    }

    NoThemeAnimations noAnimations;
    // One connection to the display for every key of the test.
    wxUIActionSimulator input;
    Shell shell;
    MainFrame& f;
    std::vector<CDeviceNode*> nodes;
};

} // namespace

// Tab walks every face of the workspace, each brought into view and marked.
TEST(FocusWalk, EveryFaceOfTheWorkspaceIsSeenAndMarked)
{
    TempHome home;
    Boxes boxes;
    Window w;
    wxWindow* canvas = w.f.GetCanvasWindow();
    std::set<wxWindow*> faces;
    for (CDeviceNode* node : w.nodes)
        faces.insert(DesktopShapeCanvas::ShapeOf(node->GetShape())->GetFace());
    wxWindow* first = DesktopShapeCanvas::ShapeOf(w.nodes.front()->GetShape())->GetFace();
    ASSERT_TRUE(FocusOn(first));
    const std::vector<wxWindow*> stops = w.Walk(canvas, "workspace");
    EXPECT_EQ(std::set<wxWindow*>(stops.begin(), stops.end()), faces) << "Tab stops at other windows than the faces";
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// Tab goes round the whole window, from the workspace's faces through the editor and back,
// in Edit mode and in Live mode, whose pages only show readings: the editor is on the way
// though it opened after the window last changed, and every stop, between the workspace and
// the pages too, is seen and marked.
TEST(FocusWalk, TabGoesRoundTheWindowWithEveryStopSeenAndMarked)
{
    TempHome home;
    Boxes boxes;
    Window w;
    for (const auto& [mode, name] : {std::pair{MainFrame::ID_EDIT_MODE, "edit"}, {MainFrame::ID_LIVE_MODE, "live"}}) {
        // As a user does: the editor closed, a window over the main one (as the warning on
        // going on line), the mode chosen, then a device opened.
        w.shell.Command(MainFrame::ID_CLOSE_EDITOR);
        ASSERT_TRUE(WaitForRepaint(&w.f));
        auto* over = new wxDialog(&w.f, wxID_ANY, "WARNING!");
        over->Show();
        ASSERT_TRUE(WaitForRepaint(over));
        over->Destroy();
        ASSERT_TRUE(WaitForRepaint(&w.f));
        w.shell.Command(mode);
        ASSERT_TRUE(WaitForRepaint(&w.f));
        w.shell.Command(MainFrame::ID_OPEN_EDITOR);
        ASSERT_TRUE(WaitForRepaint(&w.f));
        wxWindow* last = DesktopShapeCanvas::ShapeOf(w.nodes.back()->GetShape())->GetFace();
        ASSERT_TRUE(FocusOn(last));
        const std::vector<wxWindow*> stops = w.Walk(&w.f, name);
        wxWindow* page = w.f.m_editorPanel->GetNotebook()->GetCurrentPage();
        EXPECT_TRUE(std::find(stops.begin(), stops.end(), w.f.m_editorPanel->GetTabRow()) != stops.end())
            << name << ": Tab never reaches the editor's tab row";
        EXPECT_TRUE(std::any_of(stops.begin(), stops.end(), [page](wxWindow* stop) { return IsInside(stop, page); }))
            << name << ": Tab never reaches the editor's page";
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// A page whose controls all refused the keyboard held it itself: once they take it again,
// Tab into the page from outside reaches them, not the page.
TEST(FocusWalk, APageThatHeldTheKeyboardGivesItToItsControlsOnceTheyTakeIt)
{
    TempHome home;
    Boxes boxes;
    Window w;
    CBaseEditorNotebook* notebook = w.f.m_editorPanel->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    wxWindow* page = notebook->GetCurrentPage();
    for (wxWindow* child : page->GetChildren())
        child->Disable();
    ASSERT_TRUE(FocusOn(w.f.m_editorPanel->GetTabRow()));
    ASSERT_TRUE(PressAndWaitForFocusMove(w.input, WXK_TAB));
    ASSERT_EQ(Focused(), page) << Named(Focused());
    for (wxWindow* child : page->GetChildren())
        child->Enable();
    ASSERT_TRUE(WaitForRepaint(&w.f));
    ASSERT_TRUE(FocusOn(DesktopShapeCanvas::ShapeOf(w.nodes.front()->GetShape())->GetFace()));
    ASSERT_TRUE(PressAndWaitForFocusMove(w.input, WXK_TAB, wxMOD_SHIFT));
    EXPECT_TRUE(IsInside(Focused(), page) && Focused() != page) << "Shift+Tab from the first face went to " << Named(Focused());
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
