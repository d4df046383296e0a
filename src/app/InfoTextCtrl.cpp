#include "app/InfoTextCtrl.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

wxIMPLEMENT_DYNAMIC_CLASS(InfoTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(InfoTextCtrl, wxTextCtrl)
    EVT_CONTEXT_MENU(InfoTextCtrl::OnContextMenu)
wxEND_EVENT_TABLE()

namespace {

#ifdef __WXGTK__
GtkAdjustment* VerticalRange(wxWindow& control)
{
    GtkWidget* scrolled = control.GetHandle();
    return scrolled != nullptr && GTK_IS_SCROLLED_WINDOW(scrolled)
               ? gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(scrolled))
               : nullptr;
}

GtkTextBuffer* TextBuffer(wxWindow& control)
{
    GtkWidget* scrolled = control.GetHandle();
    GtkWidget* view = scrolled != nullptr && GTK_IS_BIN(scrolled) ? gtk_bin_get_child(GTK_BIN(scrolled)) : nullptr;
    return view != nullptr && GTK_IS_TEXT_VIEW(view) ? gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)) : nullptr;
}
#endif

} // namespace

InfoTextCtrl::InfoTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size)
{
    Create(parent, id, value, pos, size);
}

InfoTextCtrl::~InfoTextCtrl()
{
#ifdef __WXGTK__
    if (GtkAdjustment* range = VerticalRange(*this))
        g_signal_handlers_disconnect_by_data(range, this);
#endif
}

bool InfoTextCtrl::Create(wxWindow* parent, wxWindowID, const wxString& value, const wxPoint&, const wxSize& size)
{
    if (!wxTextCtrl::Create(parent, kId, value, wxDefaultPosition, size,
                            wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SIMPLE | wxHSCROLL))
        return false;
    SetName("InfoControl");
#ifdef __WXGTK__
    // wxWidgets reports no scrolling of a text control, nor the new page of a view that is
    // shown or resized: the view's range tells both.
    if (GtkAdjustment* range = VerticalRange(*this)) {
        g_signal_connect(range, "value-changed", G_CALLBACK(&InfoTextCtrl::OnViewMoved), this);
        g_signal_connect(range, "changed", G_CALLBACK(&InfoTextCtrl::OnRangeChanged), this);
    }
#endif
    return true;
}

int InfoTextCtrl::GetLeastHeight() const
{
#ifdef __WXGTK__
    // A scrolled window asks no more than its scroll bars need: below that GTK cannot
    // allocate them.
    return GTKGetPreferredSize(GetHandle()).y;
#else
    return GetMinHeight();
#endif
}

void InfoTextCtrl::OnViewMoved(void* adjustment, void* self)
{
#ifdef __WXGTK__
    auto* range = static_cast<GtkAdjustment*>(adjustment);
    auto* pane = static_cast<InfoTextCtrl*>(self);
    const double page = gtk_adjustment_get_page_size(range);
    // A hidden view has no page of its own: the toolkit's figures then are guesses.
    if (!pane->IsShownOnScreen() || page <= 0)
        return;
    // Within a pixel of the end, as a dragged scroll bar leaves it.
    pane->m_following = gtk_adjustment_get_value(range) + page >= gtk_adjustment_get_upper(range) - 1;
#else
    wxUnusedVar(adjustment);
    wxUnusedVar(self);
#endif
}

void InfoTextCtrl::OnRangeChanged(void* adjustment, void* self)
{
#ifdef __WXGTK__
    // New lines laid out, or a new page when the view is shown or resized: the toolkit keeps
    // the top of the view, a following view keeps its end.
    auto* range = static_cast<GtkAdjustment*>(adjustment);
    if (!static_cast<InfoTextCtrl*>(self)->m_following)
        return;
    const double end = gtk_adjustment_get_upper(range) - gtk_adjustment_get_page_size(range);
    if (gtk_adjustment_get_value(range) < end)
        gtk_adjustment_set_value(range, end);
#else
    wxUnusedVar(adjustment);
    wxUnusedVar(self);
#endif
}

void InfoTextCtrl::Append(const wxString& text)
{
#ifdef __WXGTK__
    // Appending through the control puts the cursor at the end and scrolls it into view;
    // a view the user scrolled up stays where it is.
    if (!m_following)
        if (GtkTextBuffer* buffer = TextBuffer(*this)) {
            const wxScopedCharBuffer utf8 = text.utf8_str();
            GtkTextIter end;
            gtk_text_buffer_get_end_iter(buffer, &end);
            gtk_text_buffer_insert(buffer, &end, utf8.data(), static_cast<int>(utf8.length()));
            return;
        }
#endif
    AppendText(text);
}

void InfoTextCtrl::AppendLine(const wxString& text)
{
    Append(text);
    Append("\n");
    ++m_lines;
    TrimToLimit();
}

void InfoTextCtrl::AppendLines(const std::vector<wxString>& lines)
{
    if (lines.empty())
        return;
    wxString block;
    for (const wxString& line : lines)
        block << line << '\n';
    Append(block);
    m_lines += static_cast<int>(lines.size());
    TrimToLimit();
}

void InfoTextCtrl::TrimToLimit()
{
    if (m_lines <= kMaxLines)
        return;
    const int drop = m_lines - kMaxLines;
    const long end = XYToPosition(0, drop);
    if (end > 0)
        Remove(0, end);
    m_lines = kMaxLines;
    if (m_following) {
        SetInsertionPointEnd();
        ShowPosition(GetLastPosition());
    }
}

void InfoTextCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
}
