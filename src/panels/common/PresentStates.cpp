#include "panels/common/PresentStates.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace sonvia {

namespace {

#ifdef __WXGTK__
void TakeState(GtkWidget* widget, gpointer)
{
    // Reading a value of the widget's style brings that style up to the widget's state.
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    GdkRGBA colour;
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
    if (GTK_IS_CONTAINER(widget))
        gtk_container_forall(GTK_CONTAINER(widget), &TakeState, nullptr);
}
#endif

} // namespace

void TakePresentStates(wxWindow& root)
{
#ifdef __WXGTK__
    if (GtkWidget* widget = root.GetHandle())
        TakeState(widget, nullptr);
#else
    (void)root;
#endif
}

} // namespace sonvia
