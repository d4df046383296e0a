/*
 * Turns the wheel over a window through XTest and waits after each click until the program has
 * seen it. Wheel puts the pointer in place first, because the X server sends button events to what
 * lies under the pointer. BareSpot finds such a point by scanning a window, and WheelUntil joins
 * the two, one click a round, until its condition holds. The fake input goes through the one
 * connection that WheelDisplay keeps.
 */
#include "PointerWheel.h"

#include "support/Wait.h"

#include <memory>

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace sonvia::test {

namespace {

// One connection to the display for the test's wheel, which keeps the pointer's moves and
// the wheel's clicks in order; null without a display or its test input.
Display* WheelDisplay()
{
    // The static is set up on the first call and kept, so a failed opening is not tried again.
    static const std::unique_ptr<Display, int (*)(Display*)> display = [] {
        std::unique_ptr<Display, int (*)(Display*)> opened(XOpenDisplay(nullptr), &XCloseDisplay);
        int event = 0, error = 0, major = 0, minor = 0;
        if (opened != nullptr && !XTestQueryExtension(opened.get(), &event, &error, &major, &minor))
            opened.reset();
        return opened;
    }();
    return display.get();
}

} // namespace

bool Wheel(const wxPoint& at, int button, int clicks, bool shift)
{
    Display* display = WheelDisplay();
    if (display == nullptr) {
        ADD_FAILURE() << "the display has no XTest extension: the wheel cannot be turned";
        return false;
    }
    // Counts the wheel events while this object lives. Event_Skip leaves each event to its normal
    // handling, and the destructor takes the filter off on the early returns too.
    struct Turns : wxEventFilter {
        Turns() { wxEvtHandler::AddFilter(this); }
        ~Turns() override { wxEvtHandler::RemoveFilter(this); }
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_MOUSEWHEEL)
                ++seen;
            return Event_Skip;
        }
        int seen = 0;
    } turns;
    XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
    XSync(display, False);
    // A click sent before the pointer has arrived would go to another window.
    if (!WaitFor([&] { return wxGetMousePosition() == at; })) {
        ADD_FAILURE() << "the pointer does not reach " << at.x << "," << at.y;
        return false;
    }
    const KeyCode shiftKey = XKeysymToKeycode(display, XK_Shift_L);
    if (shift) {
        XTestFakeKeyEvent(display, shiftKey, True, CurrentTime);
        XSync(display, False);
    }
    bool all = true;
    // A press and a release make one click. The count starts at 1, so the third click waits until
    // seen is 3; the first one that does not arrive ends the loop.
    for (int click = 1; click <= clicks && all; ++click) {
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), True, CurrentTime);
        XTestFakeButtonEvent(display, static_cast<unsigned>(button), False, CurrentTime);
        XSync(display, False);
        all = WaitFor([&] { return turns.seen >= click; });
        EXPECT_TRUE(all) << "the program got " << turns.seen << " of " << clicks << " clicks of wheel button "
                         << button << " at " << at.x << "," << at.y;
    }
    // Reached after a missed click too, since the loop ends by its condition; otherwise the server
    // would hold Shift down for whatever comes next.
    if (shift) {
        XTestFakeKeyEvent(display, shiftKey, False, CurrentTime);
        XSync(display, False);
    }
    return all;
}

wxPoint BareSpot(wxWindow& window, wxRect within)
{
    const wxRect view(window.ClientToScreen(wxPoint(0, 0)), window.GetClientSize());
    within = within.IsEmpty() ? view : within.Intersect(view);
    // Stays two pixels inside the edges: for y 0 and height 10, GetBottom() is 9 and the rows
    // tried are 2 to 6. An area too small for that falls through to the middle.
    for (int y = within.y + 2; y < within.GetBottom() - 2; ++y)
        for (int x = within.x + 2; x < within.GetRight() - 2; ++x)
            if (wxFindWindowAtPoint(wxPoint(x, y)) == &window)
                return wxPoint(x, y);
    return wxPoint(within.x + within.width / 2, within.y + within.height / 2);
}

bool WheelUntil(wxWindow& window, int button, int most, const std::function<bool()>& done)
{
    // The condition is asked before each click, so nothing turns when it already holds, and once
    // more after the last.
    for (int click = 0; click < most && !done(); ++click)
        if (!Wheel(BareSpot(window), button, 1))
            return false;
    return done();
}

} // namespace sonvia::test
