#pragma once
// What the display shows of the program: a rectangle as text, the X server's pixels of a part
// of the screen, and the wait for a whole frame of a window's top-level window.
#include "ScreenPixels.h"

#include "support/Wait.h"

#include <string>

#include <gtk/gtk.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace sonvia::test {

inline std::string TextOf(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height).ToStdString();
}

// The display's pixels of the screen rectangle, as the X server shows them once it has drawn
// everything the program sent it; what lies off the screen is left out.
inline wxImage Grab(const wxRect& area)
{
    return ScreenPixels::Read(area).Picture(area);
}

// Runs the event loop until the toolkit has run a whole frame of the window's top-level
// window: its windows are laid out and placed as asked before, and what was marked for
// drawing is drawn. Nothing more is marked for drawing, so the frame costs only what the
// program itself asked for.
inline bool WaitForFrame(wxWindow& window)
{
    wxWindow* top = wxGetTopLevelParent(&window);
    GdkFrameClock* clock = top != nullptr ? gtk_widget_get_frame_clock(top->GetHandle()) : nullptr;
    if (clock == nullptr)
        return WaitForRepaint(&window);
    bool ended = false;
    const gulong handler =
        g_signal_connect_swapped(clock, "after-paint", G_CALLBACK(+[](bool* flag) { *flag = true; }), &ended);
    gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_LAYOUT);
    const bool framed = WaitFor([&ended] { return ended; });
    g_signal_handler_disconnect(clock, handler);
    // What the toolkit does after the frame, as after a repaint.
    for (int i = 0; i < 3; ++i)
        PumpEvents();
    return framed;
}

} // namespace sonvia::test
