#include "widgets/OwnRepaints.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gdk/gdk.h>
#endif

namespace sonvia {

void KeepRepaintsOwn(wxWindow* window)
{
#ifdef __WXGTK__
    if (GdkWindow* drawing = window->GTKGetDrawingWindow()) {
        gdk_window_ensure_native(drawing);
        return;
    }
    // A window made before its frame is shown has no GDK window yet: it gets one when it
    // is realized.
    window->Bind(wxEVT_CREATE, [window](wxWindowCreateEvent& event) {
        if (GdkWindow* drawing = window->GTKGetDrawingWindow(); event.GetWindow() == window && drawing)
            gdk_window_ensure_native(drawing);
        event.Skip();
    });
#else
    (void)window;
#endif
}

} // namespace sonvia
