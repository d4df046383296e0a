#include "widgets/OwnRepaints.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gdk/gdk.h>
#endif

namespace sonvia {

void KeepRepaintsOwn(wxWindow* window)
{
#ifdef __WXGTK__
    // The window gets its native window once it has been drawn with its parent's: a native
    // window reaches the display apart from the top-level's picture, so a window made with a
    // page (or before its frame is shown) would show before the page around it, over what
    // the display showed before. Drawn once, its picture is already on the display.
    window->Bind(wxEVT_PAINT, [window](wxPaintEvent& event) {
        event.Skip();
        GdkWindow* drawing = window->GTKGetDrawingWindow();
        if (event.GetEventObject() != window || drawing == nullptr || gdk_window_has_native(drawing))
            return;
        // Not inside the drawing of the frame.
        window->CallAfter([window] {
            if (GdkWindow* drawn = window->GTKGetDrawingWindow())
                gdk_window_ensure_native(drawn);
        });
    });
#else
    (void)window;
#endif
}

} // namespace sonvia
