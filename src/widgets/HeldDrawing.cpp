/*
 * Freezes the updates of a top-level's GdkWindow on GTK for the life of one object and thaws them
 * when it goes; in other builds both steps do nothing. The event handler puts such an object
 * around the handling of its own window's size events and passes other events straight on.
 */
#include "widgets/HeldDrawing.h"

#include <wx/toplevel.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace sonvia {

HeldDrawing::HeldDrawing(wxWindow* window)
{
#ifdef __WXGTK__
    wxWindow* top = window != nullptr ? wxGetTopLevelParent(window) : nullptr;
    GtkWidget* widget = top != nullptr ? top->GetHandle() : nullptr;
    GdkWindow* drawn = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    if (drawn == nullptr)
        return;
    gdk_window_freeze_updates(drawn);
    // The reference keeps the GdkWindow valid for the thaw even if the top-level is destroyed
    // first.
    m_held = g_object_ref(drawn);
#else
    (void)window;
#endif
}

HeldDrawing::~HeldDrawing()
{
#ifdef __WXGTK__
    if (m_held == nullptr)
        return;
    // What was asked to be drawn meanwhile is drawn at the toolkit's next frame.
    gdk_window_thaw_updates(static_cast<GdkWindow*>(m_held));
    g_object_unref(m_held);
#endif
}

bool DrawnAfterSizing::ProcessEvent(wxEvent& event)
{
    if (event.GetEventType() != wxEVT_SIZE || event.GetEventObject() != &m_window)
        return wxEvtHandler::ProcessEvent(event);
    HeldDrawing held(&m_window);
    return wxEvtHandler::ProcessEvent(event);
}

} // namespace sonvia
