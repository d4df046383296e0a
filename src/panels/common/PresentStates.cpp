#include "panels/common/PresentStates.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace sonvia {

namespace {

#ifdef __WXGTK__
// The theme's fades switched off, for the one restyle that takes a control's present state.
GtkStyleProvider* NoFades()
{
    static GtkCssProvider* const provider = [] {
        GtkCssProvider* css = gtk_css_provider_new();
        gtk_css_provider_load_from_data(css, "* { transition: none; }", -1, nullptr);
        return css;
    }();
    return GTK_STYLE_PROVIDER(provider);
}

void TakeState(GtkWidget* widget, gpointer)
{
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    gtk_style_context_add_provider(style, NoFades(), GTK_STYLE_PROVIDER_PRIORITY_USER);
    // Reading a value of the style brings it up to the widget's state, here at once.
    GdkRGBA colour;
    gtk_style_context_get_color(style, gtk_style_context_get_state(style), &colour);
    // The look stays: the next restyle has nothing to fade.
    gtk_style_context_remove_provider(style, NoFades());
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
