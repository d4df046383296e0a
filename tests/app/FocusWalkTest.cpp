// Where the keyboard is, as the display shows it: Tab through every page of a loudspeaker's
// editor and through the workspace's faces. At every stop the user can see the focused
// control, and its pixels differ from its picture without the focus.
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
#include "widgets/zwxFader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

std::string Named(const wxWindow* w)
{
    if (w == nullptr)
        return "no window";
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
           std::string(w->GetLabel().utf8_str()) + "\" " + TextOf(w->GetScreenRect());
}

bool IsInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window != nullptr; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

// The part of the screen where the window's ancestors let it show.
wxRect ShownArea(const wxWindow* w)
{
    wxRect shown = w->GetScreenRect();
    for (const wxWindow* around = w->GetParent(); around != nullptr; around = around->GetParent()) {
        shown.Intersect(wxRect(around->ClientToScreen(wxPoint(0, 0)), around->GetClientSize()));
        if (around->IsTopLevel())
            break;
    }
    return shown;
}

// The innermost shown window at the screen point, as the display stacks them: a child
// shows only inside its parent's client area, and a later sibling lies over an earlier one.
wxWindow* WindowAt(wxWindow* within, const wxPoint& point)
{
    const wxWindowList& children = within->GetChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        wxWindow* child = *it;
        if (!child->IsTopLevel() && child->IsShown() && ShownArea(child).Contains(point))
            return WindowAt(child, point);
    }
    return within;
}

// The widget with the toolkit's keyboard focus in the program's shown window.
GtkWidget* ToolkitFocus()
{
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown())
            if (GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle())))
                return focus;
    return nullptr;
}

// The innermost window of the program whose widget is or holds `widget`: the focus can
// rest on a part of a toolkit control that is no window of its own (the button of an
// editable combo box).
wxWindow* Holder(wxWindow* within, GtkWidget* widget)
{
    for (wxWindow* child : within->GetChildren()) {
        GtkWidget* handle = child->GetHandle();
        if (!child->IsTopLevel() && handle != nullptr && (handle == widget || gtk_widget_is_ancestor(widget, handle)))
            return Holder(child, widget);
    }
    return within;
}

wxWindow* Holder(GtkWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (GtkWidget* handle = top->GetHandle(); handle == widget || gtk_widget_is_ancestor(widget, handle))
            return Holder(top, widget);
    return nullptr;
}

// Why the user cannot see the window that holds the focus, or "" when it shows whole and
// uncovered.
std::string Unseen(wxWindow* focus)
{
    if (focus == nullptr)
        return std::string("the focus is on ") + (ToolkitFocus() ? G_OBJECT_TYPE_NAME(ToolkitFocus()) : "nothing") +
               ", in no window of the program";
    if (!focus->IsShownOnScreen() || focus->GetSize().x <= 0 || focus->GetSize().y <= 0)
        return Named(focus) + ": not shown";
    const wxRect rect = focus->GetScreenRect();
    if (ShownArea(focus) != rect)
        return Named(focus) + ": only " + TextOf(ShownArea(focus)) + " of it in view";
    const wxPoint points[] = {rect.GetTopLeft() + wxPoint(1, 1), rect.GetBottomRight() - wxPoint(1, 1),
                              wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)};
    for (const wxPoint& point : points)
        if (wxWindow* there = WindowAt(wxGetTopLevelParent(focus), point); !IsInside(there, focus))
            return Named(focus) + ": covered at " + std::to_string(point.x) + "," + std::to_string(point.y) + " by " +
                   Named(there);
    return "";
}

bool FocusOn(wxWindow* window)
{
    window->SetFocus();
    return RunUntil([window] { return wxWindow::FindFocus() == window; });
}

// The window that has the keyboard: the program's focused window, or the one holding the
// toolkit's focus where the program knows none.
wxWindow* Focused()
{
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    return Holder(ToolkitFocus());
}

// Presses the key and waits until the focus has moved, in the program or in the toolkit;
// false when it stays.
bool PressAndWaitForFocusMove(int key, int modifiers = wxMOD_NONE)
{
    GtkWidget* from = ToolkitFocus();
    wxWindow* window = wxWindow::FindFocus();
    wxUIActionSimulator().Char(key, modifiers);
    return RunUntil([from, window] { return ToolkitFocus() != from || wxWindow::FindFocus() != window; });
}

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
        KeyboardToTheWindow(f);
    }

    // A stop's picture with the focus, kept until the focus has moved on.
    struct Stop {
        wxWindow* window;
        wxRect rect;
        wxImage with;
        wxString name;
    };

    // What the display shows of the walked area at the window's next frame: only what the
    // program itself asked to be drawn, as the user sees it.
    struct Shot {
        wxRect area;
        wxImage image;
    };
    Shot Take(const wxWindow* area)
    {
        EXPECT_TRUE(WaitForFrame(*const_cast<wxWindow*>(area)));
        const wxRect shown = ShownArea(area);
        return {shown, Grab(shown)};
    }
    static wxImage Cut(const Shot& shot, const wxRect& rect)
    {
        return shot.image.GetSubImage(wxRect(rect.GetPosition() - shot.area.GetPosition(), rect.GetSize()));
    }

    // The stop's picture without the focus differs from the one with it.
    void ExpectMark(const Stop& stop, const wxImage& without)
    {
        if (!FirstDifference(stop.with, without).empty())
            return;
        wxString file = stop.name;
        file.Replace(" ", "-");
        wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        stop.with.SaveFile("screenshots/focus-" + file + ".png", wxBITMAP_TYPE_PNG);
        ADD_FAILURE() << stop.name << ": " << Named(stop.window) << " shows no focus mark (screenshots/focus-" << file
                      << ".png)";
    }

    // Tabs on from the focus while it stays inside `area`: every stop shows whole, and one
    // picture of the window per stop shows it with the focus and the stop before without.
    // Returns the windows stopped at, the focused one first when it is inside.
    std::vector<wxWindow*> Walk(const wxWindow* area, const wxString& name)
    {
        std::vector<wxWindow*> stops;
        std::vector<Stop> scrolledAway;
        std::optional<Stop> last;
        const auto reached = [&](wxWindow* focus, const Shot& shot) {
            if (last && last->window == focus)
                return true;
            stops.push_back(focus);
            const wxString stop = wxString::Format("%s stop %zu", name, stops.size());
            if (const std::string unseen = Unseen(focus); !unseen.empty()) {
                ADD_FAILURE() << stop << ": " << unseen;
                return false;
            }
            last = Stop{focus, focus->GetScreenRect(), Cut(shot, focus->GetScreenRect()), stop};
            return true;
        };
        if (wxWindow* focus = Focused(); IsInside(focus, area) && !reached(focus, Take(area)))
            return stops;
        while (PressAndWaitForFocusMove(WXK_TAB)) {
            wxWindow* focus = Focused();
            const Shot shot = Take(area);
            if (last && last->window != focus) {
                const wxRect now = last->window->GetScreenRect();
                if (now.GetSize() == last->rect.GetSize() && ShownArea(last->window) == now)
                    ExpectMark(*last, Cut(shot, now));
                else
                    scrolledAway.push_back(*last);
            }
            // Outside the area, or round it to the first stop again.
            if (!IsInside(focus, area) || (!stops.empty() && focus == stops.front()))
                break;
            if (stops.size() > 300) {
                ADD_FAILURE() << name << ": Tab never leaves";
                break;
            }
            if (!reached(focus, shot))
                return stops;
        }
        EXPECT_EQ(Unseen(Focused()), "") << name << ": after the last stop";
        // A stop that the next one scrolled out of view: focused again, then parked in the
        // info pane, which scrolls nothing.
        for (const Stop& stop : scrolledAway) {
            if (!FocusOn(stop.window)) {
                ADD_FAILURE() << stop.name << ": takes the focus no more";
                continue;
            }
            Stop again = stop;
            again.rect = stop.window->GetScreenRect();
            again.with = Cut(Take(area), again.rect);
            EXPECT_TRUE(FocusOn(f.m_infoCtrl)) << stop.name;
            ExpectMark(again, Cut(Take(area), again.rect));
        }
        return stops;
    }

    NoThemeAnimations noAnimations;
    Shell shell;
    MainFrame& f;
    std::vector<CDeviceNode*> nodes;
};

} // namespace

namespace {

// From the tab row, Tab through every control of each page of the editor in Edit mode whose
// place in the tab row is from `first` to before `end`.
void WalkEditorPages(size_t first, size_t end)
{
    TempHome home;
    Boxes boxes;
    Window w;
    CBaseEditorNotebook* notebook = w.f.m_editorPanel->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    for (size_t i = first; i < std::min(end, notebook->GetPageCount()); ++i) {
        notebook->SetSelection(i);
        wxAuiTabCtrl* tabs = w.f.m_editorPanel->GetTabRow();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(FocusOn(tabs));
        const wxString page = notebook->GetPageText(i);
        const std::vector<wxWindow*> stops = w.Walk(notebook->GetPage(i), page);
        EXPECT_FALSE(stops.empty()) << page << ": Tab reaches nothing";
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

} // namespace

// Two suites, so that the long walks run side by side.
TEST(FocusWalkFirstPages, EveryStopIsSeenAndMarked)
{
    WalkEditorPages(0, 3);
}

TEST(FocusWalkLaterPages, EveryStopIsSeenAndMarked)
{
    WalkEditorPages(3, SIZE_MAX);
}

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
    ASSERT_TRUE(PressAndWaitForFocusMove(WXK_TAB));
    ASSERT_EQ(Focused(), page) << Named(Focused());
    for (wxWindow* child : page->GetChildren())
        child->Enable();
    ASSERT_TRUE(WaitForRepaint(&w.f));
    ASSERT_TRUE(FocusOn(DesktopShapeCanvas::ShapeOf(w.nodes.front()->GetShape())->GetFace()));
    ASSERT_TRUE(PressAndWaitForFocusMove(WXK_TAB, wxMOD_SHIFT));
    EXPECT_TRUE(IsInside(Focused(), page) && Focused() != page) << "Shift+Tab from the first face went to " << Named(Focused());
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

namespace {

zwxFader* FirstFader(wxWindow* window)
{
    if (auto* fader = dynamic_cast<zwxFader*>(window))
        return fader;
    for (wxWindow* child : window->GetChildren())
        if (zwxFader* fader = FirstFader(child))
            return fader;
    return nullptr;
}

} // namespace

// A fader of the editor reached by the keyboard: every step key steps it once, and it keeps
// the focus for the next one.
TEST(FocusWalk, AnEditorFaderStepsOncePerKeyAndKeepsTheFocus)
{
    TempHome home;
    Boxes boxes;
    Window w;
    CBaseEditorNotebook* notebook = w.f.m_editorPanel->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    zwxFader* fader = nullptr;
    for (size_t i = 0; i < notebook->GetPageCount() && fader == nullptr; ++i)
        if ((fader = FirstFader(notebook->GetPage(i))) != nullptr)
            notebook->SetSelection(i);
    ASSERT_NE(fader, nullptr);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    ASSERT_TRUE(FocusOn(fader));
    // From the middle of its range, so that every step has room.
    fader->SetValue(std::trunc((fader->GetMin() + fader->GetMax()) / 2));
    const struct {
        int key;
        int sign;
        bool page;
    } presses[] = {{WXK_UP, 1, false},    {WXK_UP, 1, false},     {WXK_UP, 1, false},
                   {WXK_PAGEUP, 1, true}, {WXK_PAGEDOWN, -1, true}, {WXK_DOWN, -1, false}};
    for (const auto& press : presses) {
        const int step = press.page ? fader->GetPageStep() : fader->GetLineStep();
        const float wanted = fader->GetValue() + static_cast<float>(press.sign * step);
        wxUIActionSimulator().Char(press.key);
        EXPECT_TRUE(RunUntil([&] { return fader->GetValue() == wanted; }))
            << "key " << press.key << ": " << fader->GetValue() << ", not " << wanted << "; the focus on "
            << Named(wxWindow::FindFocus());
        ASSERT_EQ(wxWindow::FindFocus(), fader) << "key " << press.key << " took the focus to "
                                                << Named(wxWindow::FindFocus());
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
