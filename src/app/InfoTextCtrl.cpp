#include "app/InfoTextCtrl.h"

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

wxIMPLEMENT_DYNAMIC_CLASS(InfoTextCtrl, wxTextCtrl);

wxBEGIN_EVENT_TABLE(InfoTextCtrl, wxTextCtrl)
    EVT_CONTEXT_MENU(InfoTextCtrl::OnContextMenu)
wxEND_EVENT_TABLE()

InfoTextCtrl::InfoTextCtrl(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                           const wxSize& size)
{
    Create(parent, id, value, pos, size);
}

bool InfoTextCtrl::Create(wxWindow* parent, wxWindowID, const wxString& value, const wxPoint&, const wxSize& size)
{
    if (!wxTextCtrl::Create(parent, kId, value, wxDefaultPosition, size,
                            wxTE_MULTILINE | wxTE_READONLY | wxBORDER_SIMPLE | wxHSCROLL))
        return false;
    SetName("InfoControl");
    Bind(wxEVT_SHOW, &InfoTextCtrl::OnShown, this);
#ifdef __WXGTK__
    // GTK lays the view out in its new size after wxWidgets' size event.
    g_signal_connect_after(GetHandle(), "size-allocate", G_CALLBACK(&InfoTextCtrl::OnLaidOut), this);
#else
    Bind(wxEVT_SIZE, &InfoTextCtrl::OnSized, this);
#endif
    return true;
}

InfoTextCtrl::~InfoTextCtrl()
{
#ifdef __WXGTK__
    if (GtkWidget* widget = GetHandle())
        g_signal_handlers_disconnect_by_data(widget, this);
#endif
}

int InfoTextCtrl::GetLeastHeight() const
{
#ifdef __WXGTK__
    // A scrolled window asks no more than its scroll bars need: below that GTK cannot
    // allocate them. Its request without the size wxWidgets asked for, which is put back.
    GtkWidget* widget = GetHandle();
    if (widget == nullptr)
        return 0;
    int width = -1;
    int height = -1;
    gtk_widget_get_size_request(widget, &width, &height);
    gtk_widget_set_size_request(widget, -1, -1);
    int least = 0;
    gtk_widget_get_preferred_height(widget, &least, nullptr);
    gtk_widget_set_size_request(widget, width, height);
    return least;
#else
    return GetMinHeight();
#endif
}

void InfoTextCtrl::ShowLastLine()
{
    ShowPosition(GetLastPosition());
}

void InfoTextCtrl::Append(const wxString& text)
{
    // The control scrolls to appended text only while its view is at the end.
    AppendText(text);
    ShowLastLine();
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
    ShowLastLine();
}

void InfoTextCtrl::OnShown(wxShowEvent& event)
{
    if (event.IsShown())
        ShowLastLine();
    event.Skip();
}

void InfoTextCtrl::OnSized(wxSizeEvent& event)
{
    ShowLastLine();
    event.Skip();
}

void InfoTextCtrl::OnLaidOut(void*, void* allocation, void* self)
{
#ifdef __WXGTK__
    // GTK lays the view out again when its text or its scroll bars change (an overlay scroll
    // bar grows under the pointer): only a new size moves the view, once GTK has ended the
    // layout, in which the view keeps its top line.
    auto* pane = static_cast<InfoTextCtrl*>(self);
    const auto* area = static_cast<const GtkAllocation*>(allocation);
    const wxSize size(area->width, area->height);
    if (size == pane->m_laidOut)
        return;
    pane->m_laidOut = size;
    pane->CallAfter([pane] { pane->ShowLastLine(); });
#else
    wxUnusedVar(allocation);
    wxUnusedVar(self);
#endif
}

void InfoTextCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
}
