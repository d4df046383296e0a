#include "app/InfoTextCtrl.h"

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

void InfoTextCtrl::AppendLine(const wxString& text)
{
    AppendText(text);
    AppendText("\n");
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
    AppendText(block);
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
    SetInsertionPointEnd();
    ShowPosition(GetLastPosition());
}

void InfoTextCtrl::OnContextMenu(wxContextMenuEvent& event)
{
    event.Skip();
}
