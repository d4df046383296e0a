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

#include <wx/frame.h>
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
    // The faces take a new mode's layout on their next refresh, within a second: here at once,
    // so that no face changes under the pointer while a test takes hold of it.
    void Mode(int id)
    {
        shell.Command(id);
        for (CDeviceNode* node : nodes)
            ShapeOf(node)->RefreshGUI();
    }
    CBaseEditorNotebook* Notebook() const { return f.m_editorPanel->GetNotebook(); }
    // The first loudspeaker's editor in Edit mode, on its first page; null when it does not open.
    CBaseEditorPage* OpenFirstEditPage()
    {
        Mode(MainFrame::ID_EDIT_MODE);
        Open(nodes.front());
        if (::testing::Test::HasFatalFailure())
            return nullptr;
        return dynamic_cast<CBaseEditorPage*>(Notebook()->GetCurrentPage());
    }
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
    // The view but its foot and right side, where GTK draws a scroll bar over the workspace
    // once the pointer comes near, or lays the classic bars out a frame after the pane changed
    // size: a press there goes to the bar.
    wxRect Reachable() const
    {
        wxRect view = View();
        view.width -= wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &canvas);
        view.height -= wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &canvas);
        return view;
    }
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
    wxPoint BareSpotOf(CSonviaShape* shape) const { return BareSpot(*shape->GetControl(), Reachable()); }
    // Where a user takes hold of a shape: its type, its ID or its face between the controls.
    wxPoint Spot(CSonviaShape* shape, int spot) const
    {
        auto* face = dynamic_cast<sonvia::ShapeFace*>(shape->GetControl());
        if (face == nullptr || spot == 2)
            return BareSpotOf(shape);
        wxWindow* label = spot == 0 ? static_cast<wxWindow*>(face->GetTypeLabel()) : face->GetIdLabel();
        return Middle(label->GetScreenRect().Intersect(Reachable()));
    }
    // The lower shapes whose middle is in reach, from the bottom up, but the one open in the
    // editor.
    std::vector<CDeviceNode*> LowerInView() const
    {
        std::vector<CDeviceNode*> shown;
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
            if (Reachable().Contains(Middle(OnScreen(ShapeOf(*it)))) && *it != f.GetEditedNode())
                shown.push_back(*it);
        return shown;
    }

    // Who has the keyboard, as a message says it.
    std::string Focused() const
    {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == nullptr)
            return "nothing";
        if (focus == &canvas)
            return "the workspace";
        for (CDeviceNode* node : nodes)
            if (wxWindow* face = ShapeOf(node)->GetControl(); face == focus || (face && face->IsDescendant(focus)))
                return wxString::Format("the face of ID:%d", node->GetNickname()).ToStdString();
        return wxString::Format("a %s \"%s\"", focus->GetClassInfo()->GetClassName(), focus->GetName()).ToStdString();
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
        w.Mode(mode);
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

// With the keyboard in a field of the open editor and the workspace wheeled down, a click on a
// lower shape, on its margin, its labels, its face or one of its buttons, leaves the keyboard
// on that shape's face, and a click on the empty workspace leaves it on the workspace.
TEST(WorkspaceClick, TheKeyboardGoesOnFromTheShapeClicked)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    enum Spot { Edge, Type, Id, Face, Find, Group, Channel, Empty };
    const char* const names[] = {"top edge", "type", "ID", "face", "\"F\" button", "group button", "channel button",
                                 "empty workspace"};
    const std::pair<int, std::vector<Spot>> modes[] = {
        {MainFrame::ID_SETUP_MODE, {Edge, Type, Id, Face, Find, Group, Empty}},
        {MainFrame::ID_LIVE_MODE, {Edge, Channel, Empty}}};
    for (const auto& [mode, spots] : modes) {
        SCOPED_TRACE(mode == MainFrame::ID_SETUP_MODE ? "Setup" : "Live");
        w.Mode(mode);
        ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
        ASSERT_NO_FATAL_FAILURE(w.ScrollDown());
        const std::vector<CDeviceNode*> lower = w.LowerInView();
        ASSERT_GE(lower.size(), 2u) << "the workspace shows too few shapes";
        int turn = 0;
        for (const Spot spot : spots) {
            ASSERT_NO_FATAL_FAILURE(w.FocusEditorField());
            // Each click on another shape than the one before.
            CDeviceNode* target = lower[static_cast<size_t>(turn++ % 2)];
            CSonviaShape* shape = w.ShapeOf(target);
            auto* face = dynamic_cast<sonvia::ShapeFace*>(shape->GetControl());
            ASSERT_NE(face, nullptr);
            const wxRect box = w.OnScreen(shape);
            wxPoint at;
            wxWindow* under = nullptr;
            switch (spot) {
            case Edge:
                at = wxPoint(box.x + box.width / 2, box.y + 2);
                under = &w.canvas;
                break;
            case Type:
            case Id:
            case Face: at = w.Spot(shape, spot - Type); break;
            case Find:
            case Channel: under = face->GetButton(0); break;
            case Group: under = face->GetGroupButton(); break;
            case Empty:
                at = wxPoint(w.Reachable().GetRight() - 40, w.View().y + w.View().height / 2);
                under = &w.canvas;
                break;
            }
            if (at == wxPoint())
                at = Middle(under->GetScreenRect());
            const std::string click =
                std::string("a click on the ") + names[spot] + (spot == Empty ? "" : wxString::Format(" of ID:%d", target->GetNickname()).ToStdString());
            ASSERT_TRUE(w.Reachable().Contains(at)) << click << " is out of reach";
            if (under != nullptr) {
                ASSERT_EQ(wxFindWindowAtPoint(at), under) << click << " finds another window under the pointer";
            }
            {
                testkit::MouseDriver mouse(wxFindWindowAtPoint(at));
                ASSERT_TRUE(mouse.MoveTo(at)) << click << " move";
                ASSERT_TRUE(mouse.Down()) << click << " down";
                ASSERT_TRUE(mouse.Up()) << click << " up";
            }
            wxWindow* wanted = spot == Empty ? static_cast<wxWindow*>(&w.canvas) : face;
            EXPECT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == wanted && wanted->HasFocus(); }))
                << click << " left the keyboard on " << w.Focused();
            ASSERT_TRUE(WaitForRepaint(&w.f));
        }
    }
}

// The focus that the mouse moves never scrolls the workspace, though a key was the input
// before: after a key typed in an editor field, a press on a face cut by the view's edge
// leaves the view; after the wheel turned a face with the keyboard out of view, the keyboard
// coming back to it from a window shown over the main one leaves the view too.
TEST(WorkspaceClick, TheFocusThatTheMouseMovesScrollsNothing)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    w.Mode(MainFrame::ID_SETUP_MODE);
    ASSERT_NO_FATAL_FAILURE(w.Open(w.nodes.front()));
    int unitX = 0, unitY = 0;
    w.canvas.GetScrollPixelsPerUnit(&unitX, &unitY);
    ASSERT_GT(unitY, 0);
    // The view's top halfway down the third shape.
    CSonviaShape* cut = w.ShapeOf(w.nodes[2]);
    const wxRect cutBox = cut->GetBoundingBox();
    w.canvas.Scroll(0, (cutBox.y + cutBox.height / 2) / unitY);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    ASSERT_FALSE(w.View().Contains(cut->GetControl()->GetScreenRect())) << "the face shows whole";
    ASSERT_NO_FATAL_FAILURE(w.FocusEditorField());
    wxUIActionSimulator keys;
    keys.Char(WXK_END);
    const wxPoint start = w.canvas.GetViewStart();
    const wxPoint at = w.BareSpotOf(cut);
    {
        testkit::MouseDriver mouse(wxFindWindowAtPoint(at));
        ASSERT_EQ(wxFindWindowAtPoint(at), cut->GetControl());
        ASSERT_TRUE(mouse.MoveTo(at) && mouse.Down() && mouse.Up());
    }
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == cut->GetControl(); }))
        << "the press left the keyboard on " << w.Focused();
    ASSERT_TRUE(WaitForRepaint(&w.f));
    EXPECT_EQ(Text(w.canvas.GetViewStart()), Text(start)) << "the press after a key scrolled the workspace";

    // The keyboard on the face by a key, then the wheel turns the face out of view.
    keys.Char(WXK_SHIFT);
    const wxPoint bare(w.Reachable().GetRight() - 40, w.View().y + w.View().height / 2);
    for (int notch = 0; notch < 20 && w.View().Intersects(cut->GetControl()->GetScreenRect()); ++notch) {
        const int before = w.canvas.GetViewStart().y;
        ASSERT_TRUE(Wheel(bare, kWheelDown, 1));
        ASSERT_TRUE(RunUntil([&] { return w.canvas.GetViewStart().y != before; })) << "the wheel does not scroll";
    }
    ASSERT_FALSE(w.View().Intersects(cut->GetControl()->GetScreenRect())) << "the face is still in view";
    ASSERT_TRUE(WaitForRepaint(&w.f));
    const wxPoint wheeled = w.canvas.GetViewStart();
    // A window under the pointer takes the keyboard while it shows.
    auto* over = new wxFrame(&w.f, wxID_ANY, "Over", bare - wxPoint(50, 50), wxSize(100, 100),
                             wxFRAME_FLOAT_ON_PARENT | wxFRAME_NO_TASKBAR);
    over->Show();
    ASSERT_TRUE(RunUntil([&] { return over->IsActive(); })) << "the window over the main one takes no keyboard";
    over->Destroy();
    ASSERT_TRUE(RunUntil([&] { return w.f.IsActive() && wxWindow::FindFocus() == cut->GetControl(); }))
        << "the keyboard came back to " << w.Focused();
    ASSERT_TRUE(WaitForRepaint(&w.f));
    EXPECT_EQ(Text(w.canvas.GetViewStart()), Text(wheeled)) << "the keyboard coming back after the wheel scrolled the workspace";
}

// Tab walks the keyboard down the faces of the workspace: the workspace scrolls only when the
// face that takes the keyboard is not wholly in view, and then just far enough to show it.
TEST(WorkspaceClick, TheKeyboardWalkScrollsOnlyToTheFocusedFace)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    w.Mode(MainFrame::ID_EDIT_MODE);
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

// The keyboard back on a page's first control, after the page was scrolled down and right
// (by Tab through the page), shows the page from its top left: the headings above and left
// of that control too.
TEST(EditorPageKeys, TheFirstControlShowsThePageFromItsTopLeft)
{
    TempHome home;
    Boxes boxes;
    Workspace w;
    CBaseEditorPage* page = w.OpenFirstEditPage();
    ASSERT_NE(page, nullptr);
    wxWindow* first = nullptr;
    const std::function<void(wxWindow&)> find = [&](wxWindow& window) {
        for (wxWindow* child : window.GetChildren()) {
            if (first != nullptr)
                return;
            if (child->IsShownOnScreen() && child->IsEnabled() && child->AcceptsFocusFromKeyboard())
                first = child;
            else
                find(*child);
        }
    };
    find(*page);
    ASSERT_NE(first, nullptr) << "nothing on the page takes the keyboard";
    const wxRect rect(page->CalcUnscrolledPosition(page->ScreenToClient(first->GetScreenPosition())), first->GetSize());
    ASSERT_TRUE(rect.x > 0 || rect.y > 0) << "the first control stands at the page's corner";
    ASSERT_TRUE(wxRect(page->GetClientSize()).Contains(rect)) << "the first control does not show from the top left";
    page->Scroll(page->GetVirtualSize().x, page->GetVirtualSize().y);
    ASSERT_TRUE(page->GetViewStart().x > 0 || page->GetViewStart().y > 0) << "the page does not scroll";
    // As Tab brings the keyboard back: a key, then the focus moves.
    wxUIActionSimulator().Char(WXK_SHIFT);
    first->SetFocus();
    ASSERT_TRUE(RunUntil([&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus != nullptr && (focus == first || first->IsDescendant(focus));
    })) << "the first control takes no keyboard";
    EXPECT_EQ(Text(page->GetViewStart()), Text(wxPoint(0, 0))) << "the page stays scrolled";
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
    w.Mode(MainFrame::ID_EDIT_MODE);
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
    CBaseEditorPage* page = w.OpenFirstEditPage();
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
