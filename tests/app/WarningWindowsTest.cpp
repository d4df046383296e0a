// A warning that opens while another is shown goes where it covers none of the other's
// title bar and buttons, as a window manager shows them.
#include "ShellFixture.h"
#include "WindowManager.h"

#include "app/WarningWindows.h"

#include <wx/button.h>
#include <wx/display.h>

#include <gtk/gtk.h>

using namespace sonvia::test;
using sonvia::PlaceBeside;

namespace {

// The screen in most placement cases: a window 400 wide fits only while its x is from 0 to 880.
const wxRect kArea(0, 0, 1280, 1000);

// The frame the window manager draws around the window and the window's own area, on
// the screen, as the display has them.
struct Frame {
    wxRect outer;
    wxRect inner;
    // The strip between the top of the frame and the top of the window's own area; its height is 0
    // when nothing is drawn above the window.
    wxRect TitleBar() const { return wxRect(outer.x, outer.y, outer.width, inner.y - outer.y); }
};

// A window without a GDK window yet gives empty rectangles, which the wait in the second test
// takes as not yet framed.
Frame FrameOf(wxWindow& window)
{
    Frame frame;
    GdkWindow* gdk = window.GetHandle() != nullptr ? gtk_widget_get_window(window.GetHandle()) : nullptr;
    if (gdk == nullptr)
        return frame;
    GdkRectangle outer;
    // The frame extents include the decorations, while the origin and size below are those of the
    // client area alone; both are in root window coordinates, so they can be compared.
    gdk_window_get_frame_extents(gdk, &outer);
    int x = 0, y = 0;
    gdk_window_get_origin(gdk, &x, &y);
    frame.outer = wxRect(outer.x, outer.y, outer.width, outer.height);
    frame.inner = wxRect(x, y, gdk_window_get_width(gdk), gdk_window_get_height(gdk));
    return frame;
}

wxString Describe(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height);
}

} // namespace

TEST(WarningWindows, PlaceBesideTheShownOnes)
{
    const wxRect first(440, 300, 400, 430);
    // The expected places keep a gap of 8 pixels and take the top of the shown window. Right of
    // the first one x is 440 + 400 + 8 = 848. With the shown window at 640 the right side would
    // end at 1448, past 1280, so x is 640 - 8 - 400 = 232. Below a window 300 high at the top, y
    // is 308. Where no side fits, the place is 40 pixels right of and below the shown window: 150
    // gives 190.
    const struct {
        const char* name;
        wxRect wanted;
        std::vector<wxRect> shown;
        wxRect area;
        wxRect placed;
    } cases[] = {
        {"alone", wxRect(440, 362, 400, 330), {}, kArea, wxRect(440, 362, 400, 330)},
        {"beside none it covers", wxRect(0, 0, 400, 300), {first}, kArea, wxRect(0, 0, 400, 300)},
        {"right of the one it would cover", wxRect(440, 362, 400, 330), {first}, kArea, wxRect(848, 300, 400, 330)},
        {"left where the right is off the screen", wxRect(640, 362, 400, 330), {wxRect(640, 300, 400, 430)}, kArea,
         wxRect(232, 300, 400, 330)},
        {"below where neither side fits", wxRect(100, 100, 400, 300), {wxRect(100, 0, 400, 300)},
         wxRect(0, 0, 600, 800), wxRect(100, 308, 400, 300)},
        {"beside the second of two", wxRect(440, 362, 400, 330), {first, wxRect(848, 300, 400, 330)}, kArea,
         wxRect(32, 300, 400, 330)},
        {"cascaded where nothing fits", wxRect(100, 100, 400, 300), {wxRect(0, 0, 500, 400)}, wxRect(0, 0, 600, 500),
         wxRect(40, 40, 400, 300)},
        {"cascaded into the screen", wxRect(100, 100, 400, 300), {wxRect(150, 150, 450, 350)},
         wxRect(0, 0, 600, 500), wxRect(190, 190, 400, 300)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Whole rectangles are compared, so a changed size fails as well as a wrong position.
        EXPECT_EQ(PlaceBeside(c.wanted, c.shown, c.area), c.placed);
    }
}

// The daemon came back with other device types under the same IDs: the ID-conflict warning
// and the several-devices warning open one after the other, in either order. The second
// covers neither the first's title bar nor its button, nor any other part of it, and both
// are on the screen.
TEST(WarningWindows, ASecondWarningLeavesTheFirstInView)
{
    TempHome home;
    const std::filesystem::path folder(wxGetenv("SONVIAQZ_HOME"));
    // Started before the shell, so the main window is managed from its first showing, and
    // destroyed after it, so the windows close under a running window manager.
    WindowManager wm(folder);
    ASSERT_TRUE(wm.Manages()) << "openbox does not manage the display (scripts/setup.sh installs it)";
    Shell s;
    MainFrame& f = *s.frame;
    ASSERT_TRUE(WaitForRepaint(&f));
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    ASSERT_NE(f.m_deviceManager.AddNode(38), nullptr);
    ASSERT_NE(f.m_deviceManager.AddNode(38), nullptr);
    f.m_settings.m_warnMultipleDevices = 1;

    // Each of the two openers looks its window up after asking for it, so null means that it did
    // not open. Their common signature lets the table below swap the order.
    const auto conflict = [&f]() -> wxWindow* {
        f.ShowCommErrorWarning();
        return wxWindow::FindWindowById(CommErrorWarning::kId);
    };
    const auto several = [&f]() -> wxWindow* {
        f.ShowLineArrayWarning();
        return f.FindLineArrayWarning();
    };
    const struct {
        const char* name;
        std::function<wxWindow*()> first;
        std::function<wxWindow*()> second;
        int button; // the first one's
    } cases[] = {
        {"ID conflict, then several devices", conflict, several, CommErrorWarning::ID_RemoveDeviceConflict},
        {"several devices, then ID conflict", several, conflict, wxID_CANCEL},
    };
    const wxRect screen = wxDisplay(0u).GetGeometry();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first must be open before the second is asked for, since the second is placed by
        // what is already shown.
        wxWindow* first = c.first();
        ASSERT_NE(first, nullptr);
        wxWindow* second = c.second();
        ASSERT_NE(second, nullptr);
        wxWindow* button = first->FindWindow(c.button);
        ASSERT_NE(button, nullptr);
        // Both framed by the window manager where the program put them.
        const auto settled = [&](wxWindow& w) {
            // A frame higher than the window's own area shows that the decorations are there.
            // Equal positions show that the window manager kept the place the program chose, as
            // wxGTK counts a top-level window's position from its frame.
            const Frame frame = FrameOf(w);
            return w.IsShownOnScreen() && frame.outer.height > frame.inner.height &&
                   frame.outer.GetPosition() == w.GetPosition();
        };
        // Framing happens in another process, some time after the windows are shown, so it is
        // polled for; the message tells which window did not settle.
        EXPECT_TRUE(RunUntil([&] { return settled(*first) && settled(*second); }))
            << "first " << Describe(FrameOf(*first).outer) << " at " << Describe(first->GetRect()) << ", second "
            << Describe(FrameOf(*second).outer) << " at " << Describe(second->GetRect());
        EXPECT_TRUE(WaitForRepaint(first) && WaitForRepaint(second));
        // Measured once both are settled and repainted, so that the checks below judge the same
        // places as the picture.
        const Frame one = FrameOf(*first);
        const Frame two = FrameOf(*second);
        // The union keeps a warning that reaches beyond the main window in the picture. Only the
        // case with the several-devices warning first has wxID_CANCEL as its button, which picks
        // the name.
        CaptureArea(f.GetScreenRect().Union(one.outer).Union(two.outer),
                    wxString("warnings-") + (c.button == wxID_CANCEL ? "several-first" : "conflict-first"));
        EXPECT_FALSE(two.outer.Intersects(one.TitleBar()))
            << "the second " << Describe(two.outer) << " covers the first's title bar " << Describe(one.TitleBar());
        EXPECT_FALSE(two.outer.Intersects(button->GetScreenRect()))
            << "the second " << Describe(two.outer) << " covers the first's button " << Describe(button->GetScreenRect());
        // This covers the two checks above as well; they stand apart so that a failure names the
        // part that is hidden.
        EXPECT_FALSE(two.outer.Intersects(one.outer))
            << "the second " << Describe(two.outer) << " hides part of the first " << Describe(one.outer);
        EXPECT_TRUE(screen.Contains(one.outer) && screen.Contains(two.outer))
            << Describe(one.outer) << " and " << Describe(two.outer) << " on the screen " << Describe(screen);
        // Both are hidden so that the next case, in the opposite order, starts with neither on the
        // screen.
        first->Hide();
        second->Hide();
    }
    s.Command(MainFrame::ID_OFFLINE);
}
