#pragma once
// What the display shows of the editor pane at the first repaint after a user's step and one
// page-timer period later, compared pixel for pixel; where its tab row stands.
#include "DisplayFrames.h"
#include "ShellFixture.h"

#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "widgets/ManualTimers.h"
#include "widgets/MouseDriver.h"
#include "widgets/Pictures.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <glib.h>
#include <wx/aui/auibook.h>
#include <wx/aui/dockart.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/utils.h>
#include <wx/weakref.h>

namespace sonvia::test {

// The editor pane on the screen with its caption bar above it.
inline wxRect EditorArea(MainFrame& f)
{
    const int caption = f.m_auiManager.GetArtProvider()->GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
    wxRect area = f.m_editorPanel->GetScreenRect();
    area.y -= caption;
    area.height += caption;
    return area;
}

using testkit::FirstDifference;

// The picture of `area` taken at the end of the first frame in which the toolkit repainted a
// window of `top` once `ready` holds: the first picture the user sees after a step.
class FirstRepaint : public wxEventFilter {
public:
    FirstRepaint(wxWindow& top, std::function<bool()> ready, std::function<wxRect()> area)
        : m_top(top), m_ready(std::move(ready)), m_area(std::move(area))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~FirstRepaint() override
    {
        wxEvtHandler::RemoveFilter(this);
        if (m_clock != nullptr)
            g_signal_handlers_disconnect_by_data(m_clock, this);
    }
    FirstRepaint(const FirstRepaint&) = delete;
    FirstRepaint& operator=(const FirstRepaint&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        if (m_clock != nullptr || event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
        if (window == nullptr || wxGetTopLevelParent(window) != &m_top || !m_ready())
            return Event_Skip;
        m_clock = gtk_widget_get_frame_clock(m_top.GetHandle());
        if (m_clock != nullptr)
            g_signal_connect(m_clock, "after-paint", G_CALLBACK(&FirstRepaint::AfterPaint), this);
        return Event_Skip;
    }
    bool Taken() const { return pixels.IsOk(); }

    // The display's pixels of the area as it stood then.
    ScreenPixels pixels;

private:
    static void AfterPaint(GdkFrameClock* clock, gpointer self)
    {
        auto* first = static_cast<FirstRepaint*>(self);
        g_signal_handlers_disconnect_by_data(clock, self);
        first->pixels = ScreenPixels::Read(first->m_area());
    }

    wxWindow& m_top;
    std::function<bool()> m_ready;
    std::function<wxRect()> m_area;
    GdkFrameClock* m_clock = nullptr;
};

// The notebook shown before a step, followed until it is deleted: a new notebook can stand
// where the old one stood in memory.
struct OldNotebook {
    explicit OldNotebook(CBaseEditorNotebook* notebook) : ref(notebook), had(notebook != nullptr) {}
    // `now` is another notebook than the old one, with its page on the screen.
    bool ReplacedByShown(CBaseEditorNotebook* now) const
    {
        return now != nullptr && (!had || ref.get() == nullptr) && now->GetCurrentPage() != nullptr &&
               now->GetCurrentPage()->IsShownOnScreen();
    }
    wxWeakRef<CBaseEditorNotebook> ref;
    bool had;
};

// How many pixels of the active tab's own grey the picture of `area` shows where the
// notebook's tab row stands: none when the row is out of view or under another window.
inline int ActiveTabGrey(const wxImage& shot, const wxRect& area, CEditorPanel& pane)
{
    CBaseEditorNotebook* notebook = pane.GetNotebook();
    wxAuiTabCtrl* tabs = pane.GetTabRow();
    if (notebook == nullptr || tabs == nullptr || !shot.IsOk() || notebook->GetSelection() < 0)
        return 0;
    const wxRect tab = tabs->GetPage(static_cast<size_t>(notebook->GetSelection())).rect;
    wxRect onScreen(tabs->ClientToScreen(tab.GetPosition()), tab.GetSize());
    onScreen.Intersect(wxRect(area.GetPosition(), shot.GetSize()));
    int grey = 0;
    for (int y = onScreen.y; y < onScreen.GetBottom(); ++y)
        for (int x = onScreen.x; x < onScreen.GetRight(); ++x) {
            const int px = x - area.x;
            const int py = y - area.y;
            if (shot.GetRed(px, py) == 115 && shot.GetGreen(px, py) == 115 && shot.GetBlue(px, py) == 115)
                ++grey;
        }
    return grey;
}

// The same in the display's pixels: only the tab's own part is made a picture.
inline int ActiveTabGrey(const ScreenPixels& shot, CEditorPanel& pane)
{
    CBaseEditorNotebook* notebook = pane.GetNotebook();
    wxAuiTabCtrl* tabs = pane.GetTabRow();
    if (notebook == nullptr || tabs == nullptr || !shot.IsOk() || notebook->GetSelection() < 0)
        return 0;
    const wxRect tab = tabs->GetPage(static_cast<size_t>(notebook->GetSelection())).rect;
    const wxRect onScreen(tabs->ClientToScreen(tab.GetPosition()), tab.GetSize());
    const wxImage picture = shot.Picture(onScreen);
    if (!picture.IsOk())
        return 0;
    // The picture starts where the tab and the pixels meet.
    const wxRect held = wxRect(onScreen).Intersect(shot.Area());
    return ActiveTabGrey(picture, wxRect(held.GetPosition(), picture.GetSize()), pane);
}

// The toolkit's theme animations (a field fading to its disabled look, a check mark easing
// in) switched on or off while the object lives, whatever the test display set; the caret of
// a focused text box does not blink, so that every picture of it shows it alike.
class ThemeAnimations {
public:
    explicit ThemeAnimations(bool on)
    {
        g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &m_before, "gtk-cursor-blink", &m_blinked,
                     nullptr);
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", on ? TRUE : FALSE, "gtk-cursor-blink", FALSE,
                     nullptr);
    }
    ~ThemeAnimations()
    {
        g_object_set(gtk_settings_get_default(), "gtk-enable-animations", m_before, "gtk-cursor-blink", m_blinked,
                     nullptr);
    }
    ThemeAnimations(const ThemeAnimations&) = delete;
    ThemeAnimations& operator=(const ThemeAnimations&) = delete;

private:
    gboolean m_before = TRUE;
    gboolean m_blinked = TRUE;
};

// Off: like the meters, the animations are no step's final picture.
class NoThemeAnimations : public ThemeAnimations {
public:
    NoThemeAnimations() : ThemeAnimations(false) {}
};

// The time of the shared timers (page ticks, the notebook's live data, meter polls) while the
// object lives: a test that has it moves a page-timer period on at once where the others wait
// for one to pass.
class PageTime : public testkit::ManualTimers {
public:
    PageTime() { Current() = this; }
    ~PageTime() override { Current() = nullptr; }
    static PageTime*& Current()
    {
        static PageTime* current = nullptr;
        return current;
    }
};

// One page-timer period: every shared timer due in it has ticked.
inline void PassPageTimerPeriod()
{
    const std::chrono::milliseconds period(CBaseEditorPage::kTimerPeriodMs);
    if (PageTime* time = PageTime::Current())
        time->RunFor(period);
    else
        WaitTimerPeriod(period);
}

// Whether the toolkit runs its theme's animations.
inline bool ThemeAnimates()
{
    gboolean on = FALSE;
    g_object_get(gtk_settings_get_default(), "gtk-enable-animations", &on, nullptr);
    return on != FALSE;
}

// Frames in a row that show one picture once every fade of the theme has ended: a fade
// changes its pixels at every frame far longer than that.
constexpr int kStillFrames = 10;

// Runs the window's frames until the display has shown the same picture of `area` at the end
// of kStillFrames frames in a row: the theme's fades have ended, however long they took.
inline bool WaitUntilStill(wxWindow& window, const std::function<wxRect()>& area)
{
    ScreenPixels last = ScreenPixels::Read(area());
    int still = 0;
    const bool ended = RunUntil([&] {
        if (!WaitForFrame(window))
            return false;
        ScreenPixels now = ScreenPixels::Read(area());
        still = now.SameBytes(last) ? still + 1 : 0;
        last = now;
        return still >= kStillFrames;
    });
    return ended;
}

// The active tab's grey that a tab row in view shows at least: its left edge.
constexpr int kActiveTabGreyShown = 8;

// Runs the user's step, then checks what the display showed of the editor at the first
// repaint once `done` holds against what it shows one page-timer period later, once the
// theme's fades have ended where it runs them, and that the
// tab row is in view in both. `name` names the pictures in the test's screenshots folder,
// saved when the check fails.
inline void ExpectFirstRepaintFinal(MainFrame& f, const wxString& name, const std::function<void()>& step,
                                    const std::function<bool()>& done)
{
    FirstRepaint first(f, done, [&f] { return EditorArea(f); });
    step();
    ASSERT_TRUE(RunUntil([&] { return done() && first.Taken(); })) << name << ": no repaint after the step";
    PassPageTimerPeriod();
    if (ThemeAnimates()) {
        ASSERT_TRUE(WaitUntilStill(f, [&f] { return EditorArea(f); })) << name << ": the picture never settles";
    }
    // The compared part drawn afresh, every window in it; all of the window when the pane
    // has moved.
    const wxRect compared = EditorArea(f);
    const wxRect drawn(f.ScreenToClient(compared.GetPosition()), compared.GetSize());
    ASSERT_TRUE(WaitForRepaint(&f, &drawn)) << name;
    if (EditorArea(f) != compared) {
        ASSERT_TRUE(WaitForRepaint(&f)) << name;
    }
    const wxRect area = EditorArea(f);
    const ScreenPixels settled = ScreenPixels::Read(area);
    wxString file = name;
    file.Replace(" ", "-");
    // Pictures are made only of pixels that are not the same bytes.
    std::string difference;
    if (!first.pixels.SameBytes(settled)) {
        const wxImage firstPicture = first.pixels.Picture(first.pixels.Area());
        const wxImage settledPicture = settled.Picture(area);
        difference = FirstDifference(firstPicture, settledPicture);
        if (!difference.empty()) {
            wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
            firstPicture.SaveFile("screenshots/" + file + "-first.png", wxBITMAP_TYPE_PNG);
            settledPicture.SaveFile("screenshots/" + file + "-settled.png", wxBITMAP_TYPE_PNG);
        }
    }
    EXPECT_EQ(difference, "") << name << ": the first repaint is not the final picture (screenshots/" << file
                              << "-first.png)";
    if (f.m_editorPanel->GetNotebook() != nullptr && f.m_editorPanel->GetNotebook()->GetPageCount() > 0) {
        EXPECT_GE(ActiveTabGrey(first.pixels, *f.m_editorPanel), kActiveTabGreyShown)
            << name << ": the first repaint shows no tab row";
        EXPECT_GE(ActiveTabGrey(settled, *f.m_editorPanel), kActiveTabGreyShown)
            << name << ": the tab row is not in view";
    }
}

// How a test checks a step of the user's: its name, the step, and what holds once it is done.
using StepCheck =
    std::function<void(const wxString& name, const std::function<void()>& step, const std::function<bool()>& done)>;

// Clicks every tab of the open notebook with the pointer, the first one last, each click
// checked by `check`: no click changes where the pane stands.
inline void ClickEveryTab(MainFrame& f, const wxString& name, const StepCheck& check)
{
    CBaseEditorNotebook* notebook = f.m_editorPanel->GetNotebook();
    ASSERT_NE(notebook, nullptr) << name;
    const size_t count = notebook->GetPageCount();
    // One driver for the clicks on one tab row: each driver opens a connection to the display.
    std::unique_ptr<testkit::MouseDriver> mouse;
    wxWeakRef<wxAuiTabCtrl> driven;
    for (size_t n = 1; n < count + 1 && count > 1; ++n) {
        const size_t i = n % count;
        const wxString page = name + " " + notebook->GetPageText(i);
        wxAuiTabCtrl* tabs = f.m_editorPanel->GetTabRow();
        ASSERT_NE(tabs, nullptr) << page;
        if (driven.get() != tabs) {
            mouse.reset();
            mouse = std::make_unique<testkit::MouseDriver>(tabs);
            driven = tabs;
        }
        const wxRect tab = tabs->GetPage(i).rect;
        ASSERT_FALSE(tab.IsEmpty()) << page << ": its tab is not shown";
        const wxPoint at = tabs->ClientToScreen(tab.GetPosition() + wxSize(tab.width / 2, tab.height / 2));
        ASSERT_TRUE(wxRect(f.m_editorPanel->GetScreenPosition(), f.m_editorPanel->GetClientSize()).Contains(at))
            << page << ": the tab at " << at.x << "," << at.y << " is out of the editor's view "
            << TextOf(wxRect(f.m_editorPanel->GetScreenPosition(), f.m_editorPanel->GetClientSize()));
        ASSERT_EQ(wxFindWindowAtPoint(at), tabs)
            << page << ": the tab at " << at.x << "," << at.y << " is under another window";
        const std::string pane = TextOf(f.m_editorPanel->GetScreenRect());
        check(
            page,
            [&] {
                ASSERT_TRUE(mouse->MoveTo(at)) << page;
                ASSERT_TRUE(mouse->Down()) << page;
                ASSERT_TRUE(mouse->Up()) << page;
            },
            [&] { return notebook->GetSelection() == static_cast<int>(i) && notebook->GetPage(i)->IsShownOnScreen(); });
        EXPECT_EQ(TextOf(f.m_editorPanel->GetScreenRect()), pane) << page << ": the click changed the dock";
    }
}

// Each tab clicked: its first repaint is its final picture.
inline void ClickEveryTabFinal(MainFrame& f, const wxString& name)
{
    ClickEveryTab(f, name, [&f](const wxString& page, const std::function<void()>& step,
                                const std::function<bool()>& done) { ExpectFirstRepaintFinal(f, page, step, done); });
}

// The main window at full access on a satellite and a subwoofer loudspeaker, with the
// keyboard; the editor opens on `chosen`. A test that needs its settings made before the
// window (theme animations, the timers' time) lists them as bases in front of this one.
struct SpeakerPairWindow {
    explicit SpeakerPairWindow(wxSize size)
        : shell(
              [](MainFrame& frame) {
                  frame.m_options.m_accessLevel = 3;
                  frame.m_options.m_advancedMode = 1;
              },
              true, size),
          f(*shell.frame)
    {
        satellite = f.m_deviceManager.AddNode(32);
        subwoofer = f.m_deviceManager.AddNode(33);
        f.SetSelectionSource([this] { return MainFrame::Selection{{chosen, nullptr}}; });
        KeyboardToTheWindow(f);
    }
    CBaseEditorNotebook* Notebook() const { return f.m_editorPanel->GetNotebook(); }

    Shell shell;
    MainFrame& f;
    CDeviceNode* satellite = nullptr;
    CDeviceNode* subwoofer = nullptr;
    CDeviceNode* chosen = nullptr;
};

} // namespace sonvia::test
