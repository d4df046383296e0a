#include "widgets/OwnRepaints.h"

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <wx/window.h>

namespace sonvia {

void KeepRepaintsOwn(wxWindow* window)
{
#ifdef __WXGTK__
    // The function comes from GDK, which wx has loaded.
    using EnsureNative = int (*)(void*);
    static const auto ensureNative = reinterpret_cast<EnsureNative>(dlsym(RTLD_DEFAULT, "gdk_window_ensure_native"));
    if (!ensureNative)
        return;
    if (window->GTKGetDrawingWindow()) {
        ensureNative(window->GTKGetDrawingWindow());
        return;
    }
    // A window made before its frame is shown has no GDK window yet: it gets one when it
    // is realized.
    window->Bind(wxEVT_CREATE, [window](wxWindowCreateEvent& event) {
        if (event.GetWindow() == window && window->GTKGetDrawingWindow())
            ensureNative(window->GTKGetDrawingWindow());
        event.Skip();
    });
#else
    (void)window;
#endif
}

} // namespace sonvia
