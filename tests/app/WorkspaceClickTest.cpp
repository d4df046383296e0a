// The workspace under the pointer, in the main window as a user has it: a press on a scrolled
// workspace acts on the shape where it is made, whatever control had the keyboard, and moves
// no view; Shift with the wheel scrolls the workspace and a wide editor page sideways.
#include "PointerWheel.h"
#include "ShellFixture.h"

#include "app/MainFrame.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/FaceControls.h"
#include "canvas/ShapeFace.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "net/CDeviceNode.h"
#include "widgets/MouseDriver.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

std::string Text(const wxPoint& p)
{
    return wxString::Format("%d,%d", p.x, p.y).ToStdString();
}

wxPoint Middle(const wxRect& r)
{
    return wxPoint(r.x + r.width / 2, r.y + r.height / 2);
}

// The main window at 900 x 600 with the Info pane and seven loudspeakers, more than the
// workspace shows under an open editor.
struct Workspace {
    Workspace()
        : shell(
              [](MainFrame& frame) {
                  frame.m_options.m_accessLevel = 3;
                  frame.m_options.m_advancedMode = 1;
              },
              true, wxSize(900, 600)),
          f(*shell.frame), canvas(*f.m_canvas)
    {
        shell.Command(MainFrame::ID_VIEW_INFO);
        for (int i = 0; i < 7; ++i)
            nodes.push_back(f.m_deviceManager.AddNode(i % 2 == 0 ? 32 : 33));
        KeyboardToTheWindow(f);
    }

    CSonviaShape* ShapeOf(CDeviceNode* node) const { return DesktopShapeCanvas::ShapeOf(node->GetShape()); }
    CBaseEditorNotebook* Notebook() const { return f.m_editorPanel->GetNotebook(); }
    bool EditorShows(CDeviceNode* node) const
    {
        CBaseEditorNotebook* notebook = Notebook();
        return f.IsEditorOpen() && f.GetEditedNode() == node && notebook != nullptr &&
               notebook->GetEditedNode() == node && notebook->GetCurrentPage() != nullptr &&
               notebook->GetCurrentPage()->IsShownOnScreen();
    }
    void Open(CDeviceNode* node)
    {
        f.SelectDevice(node);
        f.OpenEditor(0);
        ASSERT_TRUE(RunUntil([&] { return EditorShows(node); })) << "the editor does not open";
        ASSERT_TRUE(WaitForRepaint(&f));
    }
    // The keyboard in a value box of the open editor's page; on a page without one (Live),
    // in the first control of the editor that takes it.
    void FocusEditorField()
    {
        wxWindow* field = nullptr;
        const std::function<void(wxWindow&, bool)> find = [&](wxWindow& window, bool anyControl) {
            for (wxWindow* child : window.GetChildren()) {
                if (field != nullptr)
                    return;
                if ((anyControl || dynamic_cast<wxTextCtrl*>(child) != nullptr) && child->IsShownOnScreen() &&
                    child->IsEnabled() && child->AcceptsFocusFromKeyboard())
                    field = child;
                else
                    find(*child, anyControl);
            }
        };
        find(*Notebook()->GetCurrentPage(), false);
        if (field == nullptr)
            find(*f.m_editorPanel, true);
        ASSERT_NE(field, nullptr) << "nothing in the editor takes the keyboard";
        field->SetFocus();
        ASSERT_TRUE(RunUntil([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return focus != nullptr && (focus == field || field->IsDescendant(focus));
        })) << "the editor's " << field->GetClassInfo()->GetClassName() << " has no keyboard";
    }
    // The shape's place in the workspace's view, in screen pixels.
    wxRect OnScreen(CSonviaShape* shape) const
    {
        const wxRect box = canvas.LP2DP(shape->GetBoundingBox());
        return wxRect(canvas.ClientToScreen(box.GetTopLeft()), box.GetSize());
    }
    wxRect View() const { return wxRect(canvas.ClientToScreen(wxPoint(0, 0)), canvas.GetClientSize()); }
    // Wheels the workspace down until its first shape is out of view.
    void ScrollDown()
    {
        canvas.Scroll(0, 0);
        const wxRect view = View();
        const wxPoint bare(view.x + view.width - 40, view.y + view.height / 2);
        for (int notch = 0; notch < 20 && View().Intersects(OnScreen(ShapeOf(nodes.front()))); ++notch) {
            const int before = canvas.GetViewStart().y;
            Wheel(bare, kWheelDown, 1);
            ASSERT_TRUE(RunUntil([&] { return canvas.GetViewStart().y != before; })) << "the wheel does not scroll";
        }
        ASSERT_FALSE(View().Intersects(OnScreen(ShapeOf(nodes.front())))) << "the first shape is still in view";
        ASSERT_TRUE(WaitForRepaint(&f));
    }
    // A point of the shape's face in view where the face itself, not one of its controls, is
    // under the pointer.
    wxPoint BareSpotOf(CSonviaShape* shape) const { return BareSpot(*shape->GetControl(), View()); }
    // Where a user takes hold of a shape: its type, its ID or its face between the controls.
    wxPoint Spot(CSonviaShape* shape, int spot) const
    {
        auto* face = dynamic_cast<sonvia::ShapeFace*>(shape->GetControl());
        if (face == nullptr || spot == 2)
            return BareSpotOf(shape);
        wxWindow* label = spot == 0 ? static_cast<wxWindow*>(face->GetTypeLabel()) : face->GetIdLabel();
        return Middle(label->GetScreenRect().Intersect(View()));
    }
    // The lower shapes whose middle is in view, from the bottom up, but the one open in the
    // editor.
    std::vector<CDeviceNode*> LowerInView() const
    {
        std::vector<CDeviceNode*> shown;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (View().Contains(Middle(OnScreen(ShapeOf(*it)))) && *it != f.GetEditedNode())
                shown.push_back(*it);
        return shown;
    }

    Shell shell;
    MainFrame& f;
    DesktopShapeCanvas& canvas;
    std::vector<CDeviceNode*> nodes;
};

} // namespace

// With the keyboard in a field of the open editor and the workspace wheeled down, a click and
// a double click on a lower shape open that shape's device, in each mode, and the workspace
// stays where it was scrolled to.
TEST(WorkspaceClick, OnAScrolledWorkspaceOpensTheDeviceUnderThePointer)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    const std::pair<int, const char*> modes[] = {
        {MainFrame::ID_SETUP_MODE, "Setup"}, {MainFrame::ID_EDIT_MODE, "Edit"}, {MainFrame::ID_LIVE_MODE, "Live"}};
    const char* const spots[] = {"type", "ID", "face"};
    int tries = 0;
    for (const auto& [mode, name] : modes) {
        SCOPED_TRACE(name);
        w.shell.Command(mode);
        ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
        ASSERT_NO_FATAL_FAILURE(w.ScrollDown());
        const std::vector<CDeviceNode*> lower = w.LowerInView();
        ASSERT_GE(lower.size(), 2u) << "the workspace shows too few shapes";
        for (const bool twice : {false, true}) {
            // Each try takes the shape by another place.
            const int spot = tries++ % 3;
            const std::string click =
                std::string(twice ? "a double click" : "a click") + " on the " + spots[spot] + " of";
            ASSERT_NO_FATAL_FAILURE(w.FocusEditorField());
            CDeviceNode* target = lower[twice ? 1 : 0];
            CSonviaShape* shape = w.ShapeOf(target);
            const wxPoint start = w.canvas.GetViewStart();
            const wxPoint at = w.Spot(shape, spot);
            CDeviceNode* before = w.f.GetEditedNode();
            {
                testkit::MouseDriver mouse(wxFindWindowAtPoint(at));
                ASSERT_TRUE(mouse.MoveTo(at)) << click << " ID:" << target->GetNickname();
                if (twice)
                    ASSERT_TRUE(mouse.DoubleClick()) << click << " ID:" << target->GetNickname();
                else
                    ASSERT_TRUE(mouse.Down() && mouse.Up()) << click << " ID:" << target->GetNickname();
            }
            ASSERT_TRUE(RunUntil([&] { return w.f.GetEditedNode() != before && w.EditorShows(w.f.GetEditedNode()); }))
                << click << " ID:" << target->GetNickname() << " opens nothing";
            ASSERT_TRUE(WaitForRepaint(&w.f));
            CDeviceNode* opened = w.f.GetEditedNode();
            EXPECT_EQ(opened, target) << click << " ID:" << target->GetNickname() << " opened ID:"
                                      << (opened ? opened->GetNickname() : -1);
            EXPECT_TRUE(shape->IsSelected()) << click << " ID:" << target->GetNickname() << " does not select it";
            EXPECT_EQ(Text(w.canvas.GetViewStart()), Text(start))
                << click << " ID:" << target->GetNickname() << " scrolled the workspace";
            CaptureShot(&w.f, wxString::Format("workspace-click-%s-%s-%s", name, twice ? "double" : "single", spots[spot]),
                        "gui-");
        }
    }
}

// Tab walks the keyboard down the faces of the workspace: the workspace scrolls only when the
// face that takes the keyboard is not wholly in view, and then just far enough to show it.
TEST(WorkspaceClick, TheKeyboardWalkScrollsOnlyToTheFocusedFace)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
    w.canvas.Scroll(0, 0);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    ASSERT_FALSE(w.View().Contains(w.OnScreen(w.ShapeOf(w.nodes.back())))) << "the workspace shows every shape";
    // The face (the canvas's child) that holds the keyboard; null outside the workspace.
    const auto focusedFace = [&]() -> wxWindow* {
        for (wxWindow* at = wxWindow::FindFocus(); at != nullptr; at = at->GetParent())
            if (at->GetParent() == &w.canvas)
                return at;
        return nullptr;
    };
    wxWindow* first = w.ShapeOf(w.nodes.front())->GetControl();
    first->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return focusedFace() == first; })) << "the first face takes no keyboard";
    int unitX = 0, unitY = 0;
    w.canvas.GetScrollPixelsPerUnit(&unitX, &unitY);
    int scrolled = 0;
    for (int stop = 1; stop < 40; ++stop) {
        wxWindow* from = wxWindow::FindFocus();
        const wxPoint start = w.canvas.GetViewStart();
        wxUIActionSimulator().Char(WXK_TAB);
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() != from; })) << "Tab at stop " << stop;
        ASSERT_TRUE(WaitForRepaint(&w.f));
        wxWindow* face = focusedFace();
        if (face == nullptr)
            break;
        const wxRect at(face->GetScreenPosition(), face->GetSize());
        EXPECT_TRUE(w.View().Contains(at)) << "stop " << stop << ": the focused face at " << Text(at.GetTopLeft())
                                           << " is not wholly in the workspace's view";
        const wxPoint moved = w.canvas.GetViewStart() - start;
        const wxRect before(at.GetTopLeft() + wxPoint(moved.x * unitX, moved.y * unitY), at.GetSize());
        if (w.View().Contains(before))
            EXPECT_EQ(Text(w.canvas.GetViewStart()), Text(start)) << "stop " << stop << ": a face in view scrolled";
        else {
            ++scrolled;
            // Just far enough: the face's bottom within a scroll step of the view's.
            EXPECT_LT(w.View().GetBottom() - at.GetBottom(), unitY) << "stop " << stop << ": scrolled too far";
        }
    }
    EXPECT_GT(scrolled, 0) << "the walk never left the first view";
}

// Scrolled to its top left, a notch of the wheel down at the point moves the window's view
// start down by so many scroll units.
int NotchDown(wxScrollHelper& window, const wxPoint& at)
{
    window.Scroll(0, 0);
    Wheel(at, kWheelDown, 1);
    EXPECT_TRUE(RunUntil([&] { return window.GetViewStart().y > 0; })) << "the wheel does not scroll";
    const int units = window.GetViewStart().y;
    window.Scroll(0, 0);
    return units;
}

// Shift with the wheel down scrolls the workspace to the right, a notch as far as a notch
// without Shift scrolls it down, and not down; its faces move with it.
TEST(ShiftWheel, ScrollsTheWorkspaceSideways)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
    ASSERT_GT(w.canvas.GetVirtualSize().x, w.canvas.GetClientSize().x);
    ASSERT_GT(w.canvas.GetVirtualSize().y, w.canvas.GetClientSize().y);
    const wxRect view = w.View();
    const wxPoint bare(view.x + view.width - 40, view.y + view.height / 2);
    const int notch = NotchDown(w.canvas, bare);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    wxWindow* face = w.ShapeOf(w.nodes.front())->GetControl();
    ASSERT_NE(face, nullptr);
    const wxPoint faceAt = face->GetPosition();
    Wheel(bare, kWheelDown, 2, true);
    EXPECT_TRUE(RunUntil([&] { return w.canvas.GetViewStart().x >= 2 * notch; }))
        << "Shift and two notches of the wheel scrolled the workspace to " << Text(w.canvas.GetViewStart())
        << ", a notch down is " << notch;
    ASSERT_TRUE(WaitForRepaint(&w.f));
    EXPECT_EQ(Text(w.canvas.GetViewStart()), Text(wxPoint(2 * notch, 0)));
    int unitX = 0, unitY = 0;
    w.canvas.GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(Text(face->GetPosition()), Text(faceAt - wxPoint(w.canvas.GetViewStart().x * unitX, 0)))
        << "the face did not move with the workspace";
}

// On a page wider and taller than the pane, Shift with the wheel down scrolls it to the right,
// a notch as far as a notch without Shift scrolls it down, and back with the wheel up; never
// down.
TEST(ShiftWheel, ScrollsAWidePageSideways)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
    auto* page = dynamic_cast<CBaseEditorPage*>(w.Notebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetVirtualSize().x, page->GetClientSize().x) << "the page fits the pane's width";
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y) << "the page fits the pane's height";
    // A point where the page itself is under the pointer, not one of its controls.
    const wxPoint bare = BareSpot(*page);
    const int notch = NotchDown(*page, bare);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    const int far = (page->GetVirtualSize().x - page->GetClientSize().x) / CBaseEditorPage::kScrollStep;
    ASSERT_GT(far, 0);
    Wheel(bare, kWheelDown, 1, true);
    EXPECT_TRUE(RunUntil([&] { return page->GetViewStart().x > 0; }))
        << "Shift and the wheel scrolled the page to " << Text(page->GetViewStart());
    ASSERT_TRUE(WaitForRepaint(&w.f));
    EXPECT_EQ(Text(page->GetViewStart()), Text(wxPoint(std::min(notch, far), 0)))
        << "a notch with Shift is not a notch down sideways";
    Wheel(bare, kWheelUp, 1, true);
    EXPECT_TRUE(RunUntil([&] { return page->GetViewStart().x == 0; }))
        << "Shift and the wheel up left the page at " << Text(page->GetViewStart());
    EXPECT_EQ(page->GetViewStart().y, 0) << "Shift and the wheel scrolled the page down";
}
