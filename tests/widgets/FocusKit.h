#pragma once
// Where the keyboard is, as the display shows it: the window that has it, whether the user
// sees it whole and uncovered, the keys that move it, and a walk with Tab that checks every
// stop's mark.
#include "DisplayFrames.h"
#include "Pictures.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/aui/auibook.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

namespace sonvia::test {

inline std::string Named(const wxWindow* w)
{
    if (w == nullptr)
        return "no window";
    return std::string(wxString(w->GetClassInfo()->GetClassName()).utf8_str()) + " \"" +
           std::string(w->GetLabel().utf8_str()) + "\" " + TextOf(w->GetScreenRect());
}

inline bool IsInside(const wxWindow* window, const wxWindow* ancestor)
{
    for (; window != nullptr; window = window->GetParent())
        if (window == ancestor)
            return true;
    return false;
}

// The windows on the screen as the display stacks them: the last shown top-level window that
// holds a point and, inside, the last child whose rectangle holds it within its parent's
// client area, depth first. Each window's place is asked of the display once.
class WindowsAt {
public:
    wxWindow* At(const wxPoint& point)
    {
        for (auto node = wxTopLevelWindows.GetLast(); node != nullptr; node = node->GetPrevious())
            if (wxWindow* top = node->GetData(); top->IsShown() && top->GetScreenRect().Contains(point))
                return Inside(top, point);
        return nullptr;
    }
    // The part of the screen where the window's ancestors let it show.
    wxRect ShownArea(const wxWindow* w)
    {
        wxRect shown = w->GetScreenRect();
        for (const wxWindow* around = w->GetParent(); around != nullptr; around = around->GetParent()) {
            shown.Intersect(ClientArea(around));
            if (around->IsTopLevel())
                break;
        }
        return shown;
    }
    wxRect ClientArea(const wxWindow* w) { return wxRect(ClientOrigin(w), w->GetClientSize()); }

private:
    wxWindow* Inside(wxWindow* window, const wxPoint& point)
    {
        if (!ClientArea(window).Contains(point))
            return window;
        for (auto node = window->GetChildren().GetLast(); node != nullptr; node = node->GetPrevious()) {
            wxWindow* child = node->GetData();
            if (!child->IsTopLevel() && child->IsShown() &&
                wxRect(ClientOrigin(window) + child->GetPosition(), child->GetSize()).Contains(point))
                return Inside(child, point);
        }
        return window;
    }
    wxPoint ClientOrigin(const wxWindow* window)
    {
        auto known = m_origins.find(window);
        if (known == m_origins.end())
            known = m_origins.emplace(window, window->ClientToScreen(wxPoint(0, 0))).first;
        return known->second;
    }

    std::map<const wxWindow*, wxPoint> m_origins;
};

inline wxRect ShownArea(const wxWindow* w)
{
    return WindowsAt().ShownArea(w);
}

// The widget with the toolkit's keyboard focus in the program's shown window.
inline GtkWidget* ToolkitFocus()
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
inline wxWindow* Holder(wxWindow* within, GtkWidget* widget)
{
    for (wxWindow* child : within->GetChildren()) {
        GtkWidget* handle = child->GetHandle();
        if (!child->IsTopLevel() && handle != nullptr && (handle == widget || gtk_widget_is_ancestor(widget, handle)))
            return Holder(child, widget);
    }
    return within;
}

inline wxWindow* Holder(GtkWidget* widget)
{
    if (widget == nullptr)
        return nullptr;
    for (wxWindow* top : wxTopLevelWindows)
        if (GtkWidget* handle = top->GetHandle(); handle == widget || gtk_widget_is_ancestor(widget, handle))
            return Holder(top, widget);
    return nullptr;
}

// The window that has the keyboard: the program's focused window, or the one holding the
// toolkit's focus where the program knows none.
inline wxWindow* Focused()
{
    if (wxWindow* focus = wxWindow::FindFocus())
        return focus;
    return Holder(ToolkitFocus());
}

// Why the user cannot see the window that holds the focus, or "" when it shows whole, cut by
// none of its ancestors and covered at none of its corners or its middle.
inline std::string Unseen(wxWindow* focus)
{
    if (focus == nullptr)
        return std::string("the focus is on ") + (ToolkitFocus() ? G_OBJECT_TYPE_NAME(ToolkitFocus()) : "nothing") +
               ", in no window of the program";
    if (!focus->IsShownOnScreen() || focus->GetSize().x <= 0 || focus->GetSize().y <= 0)
        return Named(focus) + ": not shown";
    WindowsAt windows;
    const wxRect rect = focus->GetScreenRect();
    if (const wxRect shown = windows.ShownArea(focus); shown != rect) {
        std::string chain;
        for (wxWindow* around = focus->GetParent(); around != nullptr && !around->IsTopLevel();
             around = around->GetParent()) {
            chain += " < " + std::string(wxString(around->GetClassInfo()->GetClassName()).utf8_str()) + " " +
                     TextOf(windows.ClientArea(around));
            if (auto* scrolled = dynamic_cast<wxScrollHelper*>(around))
                chain += wxString::Format(" view %d,%d virtual %dx%d", scrolled->GetViewStart().x,
                                          scrolled->GetViewStart().y, around->GetVirtualSize().x,
                                          around->GetVirtualSize().y)
                             .ToStdString();
        }
        return Named(focus) + ": only " + TextOf(shown) + " of it in view" + chain;
    }
    const wxPoint points[] = {rect.GetTopLeft() + wxPoint(1, 1), rect.GetTopRight() + wxPoint(-1, 1),
                              rect.GetBottomLeft() + wxPoint(1, -1), rect.GetBottomRight() - wxPoint(1, 1),
                              wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)};
    for (const wxPoint& point : points)
        if (wxWindow* there = windows.At(point); !IsInside(there, focus))
            return Named(focus) + ": covered at " + std::to_string(point.x) + "," + std::to_string(point.y) + " by " +
                   Named(there);
    return "";
}

inline bool FocusOn(wxWindow* window)
{
    window->SetFocus();
    return WaitFor([window] { return wxWindow::FindFocus() == window; });
}

// Presses the key and waits until the focus has moved, in the program or in the toolkit;
// false when it stayed once the key's release, which comes after the press was handled, has
// reached the program. The release is sent once the press has reached the program: the
// simulator keeps its key events a fixed time apart, and the program's handling of the press
// fills that time.
inline bool PressAndWaitForFocusMove(wxUIActionSimulator& input, int key, int modifiers = wxMOD_NONE)
{
    struct Keys : wxEventFilter {
        explicit Keys(int code) : key(code) { wxEvtHandler::AddFilter(this); }
        ~Keys() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_KEY_DOWN && static_cast<wxKeyEvent&>(event).GetKeyCode() == key)
                pressed = true;
            if (event.GetEventType() == wxEVT_KEY_UP && static_cast<wxKeyEvent&>(event).GetKeyCode() == key)
                released = true;
            return Event_Skip;
        }
        int key;
        bool pressed = false;
        bool released = false;
    } keys(key);
    GtkWidget* const fromWidget = ToolkitFocus();
    wxWindow* const from = wxWindow::FindFocus();
    const auto moved = [&] { return ToolkitFocus() != fromWidget || wxWindow::FindFocus() != from; };
    input.KeyDown(key, modifiers);
    WaitFor([&] { return moved() || keys.pressed; });
    input.KeyUp(key, modifiers);
    WaitFor([&] { return moved() || keys.released; });
    return moved();
}

// Tabs through a part of the main window: at every stop the focused window shows whole and
// uncovered, and its picture with the focus shows a mark along its four edges against its
// picture once the focus has moved on.
class FocusWalker {
public:
    // `park` takes the focus to check a stop that scrolled out of view again: a window that
    // scrolls nothing.
    FocusWalker(wxUIActionSimulator& input, wxWindow& park) : m_input(input), m_park(park) {}

    // Tabs on from the focus while it stays inside `area`, at most `most` stops: every stop
    // shows whole, and one picture of the window per stop shows it with the focus and the stop
    // before without. Returns the windows stopped at, the focused one first when it is inside.
    std::vector<wxWindow*> Walk(const wxWindow* area, const wxString& name, size_t most = 400)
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
        while (PressAndWaitForFocusMove(m_input, WXK_TAB)) {
            wxWindow* focus = Focused();
            const Shot shot = Take(area);
            if (last && last->window != focus) {
                const wxRect now = last->window->GetScreenRect();
                if (now.GetSize() == last->rect.GetSize() && ShownArea(last->window) == now)
                    ExpectMark(*last, Cut(shot, now));
                else
                    scrolledAway.push_back(*last);
            }
            // Outside the area, or round it to the first stop again (not on from one part of
            // it to another, as from a combo box's field to its button).
            if (!IsInside(focus, area) || (!stops.empty() && focus == stops.front() && focus != last->window))
                break;
            if (stops.size() >= most) {
                ADD_FAILURE() << name << ": Tab never leaves";
                break;
            }
            if (!reached(focus, shot))
                return stops;
        }
        EXPECT_EQ(Unseen(Focused()), "") << name << ": after the last stop";
        // A stop that the next one scrolled out of view: focused again, then the focus parked.
        // Its place is read once the frame is drawn: a window inside the page's panels has its
        // place on the screen once the toolkit has placed the panels.
        for (const Stop& stop : scrolledAway) {
            if (!FocusOn(stop.window)) {
                ADD_FAILURE() << stop.name << ": takes the focus no more";
                continue;
            }
            const Shot shot = Take(area);
            if (const std::string unseen = Unseen(stop.window); !unseen.empty()) {
                ADD_FAILURE() << stop.name << " focused again: " << unseen;
                continue;
            }
            Stop again = stop;
            again.rect = stop.window->GetScreenRect();
            again.with = Cut(shot, again.rect);
            EXPECT_TRUE(FocusOn(&m_park)) << stop.name;
            const Shot parked = Take(area);
            EXPECT_EQ(TextOf(stop.window->GetScreenRect()), TextOf(again.rect))
                << stop.name << ": moved when the focus left it";
            ExpectMark(again, Cut(parked, again.rect));
        }
        return stops;
    }

private:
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
    static Shot Take(const wxWindow* area)
    {
        EXPECT_TRUE(WaitForFrame(*const_cast<wxWindow*>(area)));
        const wxRect shown = ShownArea(area);
        return {shown, Grab(shown)};
    }
    static wxImage Cut(const Shot& shot, const wxRect& rect)
    {
        return shot.image.GetSubImage(wxRect(rect.GetPosition() - shot.area.GetPosition(), rect.GetSize()));
    }

    // The stop's picture with the focus shows a mark along its four edges that the one
    // without it does not. A control of the toolkit marks what its theme marks (the field of
    // a combo box, inside a button's edge), so there the mark runs round what changed; a tab
    // row marks its page's tab, round the tab's name.
    static void ExpectMark(const Stop& stop, const wxImage& without)
    {
        std::string unmarked;
        if (auto* tabs = dynamic_cast<wxAuiTabCtrl*>(stop.window); tabs != nullptr && tabs->GetActivePage() >= 0) {
            const wxRect tab = wxRect(tabs->GetPage(static_cast<size_t>(tabs->GetActivePage())).rect)
                                   .Intersect(wxRect(stop.with.GetSize()));
            unmarked = testkit::UnmarkedEdge(stop.with.GetSubImage(tab), without.GetSubImage(tab));
        } else if (dynamic_cast<wxCheckBox*>(stop.window) != nullptr ||
                   dynamic_cast<wxRadioButton*>(stop.window) != nullptr) {
            // The theme marks a check box or a radio button with a few pixels at its corners:
            // that its picture changes at all is what is checked.
            if (!testkit::FirstDifference(stop.with, without).empty())
                return;
            unmarked = "its picture does not change";
        } else if (stop.window->GTKGetDrawingWindow() == nullptr) {
            unmarked = testkit::UnmarkedEdge(stop.with, without);
        } else {
            unmarked = testkit::UnmarkedEdge(stop.with, without, wxRect(stop.with.GetSize()));
        }
        if (unmarked.empty())
            return;
        wxString file = stop.name;
        file.Replace(" ", "-");
        wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        stop.with.SaveFile("screenshots/focus-" + file + ".png", wxBITMAP_TYPE_PNG);
        without.SaveFile("screenshots/focus-" + file + "-without.png", wxBITMAP_TYPE_PNG);
        ADD_FAILURE() << stop.name << ": " << Named(stop.window) << " shows no focus mark: " << unmarked
                      << " (screenshots/focus-" << file << ".png)";
    }

    wxUIActionSimulator& m_input;
    wxWindow& m_park;
};

} // namespace sonvia::test
