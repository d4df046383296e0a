/*
 * Shows one chosen entry of a string list beside a native drop button and offers the entries in a
 * popup menu. Mouse and keys end in Choose, directly or through Drop; Choose filters out
 * non-changes, calls SetSelection and sends the event. SetSelection and Set change the state
 * silently. m_selection is either wxNOT_FOUND or a valid index into m_choices, and the other
 * methods rely on that.
 */
#include "widgets/zwxDropList.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/menu.h>
#include <wx/renderer.h>
#include <wx/settings.h>

wxIMPLEMENT_DYNAMIC_CLASS(zwxDropList, wxControl);

namespace {

constexpr int kTextMargin = 4;
constexpr int kLeastHeight = 20;
const wxColour kFrame{150, 150, 150};

} // namespace

zwxDropList::zwxDropList(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const wxArrayString& choices, long style)
{
    Create(parent, id, pos, size, choices, style);
}

bool zwxDropList::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                         const wxArrayString& choices, long style)
{
    // Stored before SetInitialSize below, which may ask DoGetBestSize to measure these texts.
    m_choices = choices;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Border flags of the caller are dropped because Draw paints its own frame. wxWANTS_CHARS
    // brings Tab, Enter and the arrows to OnKeyDown.
    if (!wxControl::Create(parent, id, pos, size, (style & ~wxBORDER_MASK) | wxBORDER_NONE | wxWANTS_CHARS,
                           wxDefaultValidator, "comboBox"))
        return false;
    Bind(wxEVT_PAINT, &zwxDropList::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &zwxDropList::OnMouse, this);
    Bind(wxEVT_LEFT_DCLICK, &zwxDropList::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &zwxDropList::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &zwxDropList::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &zwxDropList::OnFocus, this);
    SetInitialSize(size);
    return true;
}

void zwxDropList::Set(const wxArrayString& choices)
{
    m_choices = choices;
    // An index into the old list means nothing in the new one, so the choice is dropped without an
    // event.
    m_selection = wxNOT_FOUND;
    // The cached best size came from the old texts.
    InvalidateBestSize();
    Refresh();
}

wxString zwxDropList::GetString(unsigned int entry) const
{
    return entry < m_choices.size() ? m_choices[entry] : wxString();
}

void zwxDropList::SetSelection(int entry)
{
    // Normalised before the comparison, so -5 or an index past the end counts as no choice and
    // repaints only if there was one.
    if (entry < 0 || entry >= static_cast<int>(m_choices.size()))
        entry = wxNOT_FOUND;
    if (entry == m_selection)
        return;
    m_selection = entry;
    Refresh();
}

wxString zwxDropList::GetValue() const
{
    return m_selection == wxNOT_FOUND ? wxString() : m_choices[m_selection];
}

int zwxDropList::ButtonWidth() const
{
    // A square as high as the control, but at least 16 wide.
    return std::max(16, GetClientSize().y);
}

wxSize zwxDropList::DoGetSizeFromTextSize(int xlen, int ylen) const
{
    // Without a text height the font's is used. A text of 50 x 15 gives height max(20, 21) = 21
    // and width 50 + 8 + 21 = 79.
    const int textHeight = ylen > 0 ? ylen : GetCharHeight();
    const int height = std::max(kLeastHeight, textHeight + 6);
    return wxSize(xlen + 2 * kTextMargin + std::max(16, height), height);
}

wxSize zwxDropList::DoGetBestSize() const
{
    int widest = 0;
    for (const wxString& text : m_choices)
        widest = std::max(widest, GetTextExtent(text).x);
    return DoGetSizeFromTextSize(widest);
}

void zwxDropList::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void zwxDropList::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const int button = ButtonWidth();
    const wxColour back = GetBackgroundColour();
    dc.SetPen(wxPen(kFrame));
    dc.SetBrush(wxBrush(back));
    dc.DrawRectangle(0, 0, size.x, size.y);

    const bool enabled = IsEnabled();
    const int flags = enabled ? 0 : static_cast<int>(wxCONTROL_DISABLED);
    wxRect buttonRect(size.x - button, 0, button, size.y);
    wxRendererNative::Get().DrawComboBoxDropButton(this, dc, buttonRect, flags);

    dc.SetFont(GetFont());
    dc.SetTextForeground(enabled ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // The width is held at zero when the control is narrower than its button, and the clipping
    // keeps long text off the button.
    const wxRect textRect(kTextMargin, 0, std::max(0, size.x - button - 2 * kTextMargin), size.y);
    dc.SetClippingRegion(textRect);
    dc.DrawLabel(GetValue(), textRect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
    if (HasFocus())
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(2, 2, size.x - button - 4, size.y - 4));
}

void zwxDropList::Choose(int entry)
{
    // Callers may pass one step too far: Up on the first entry gives -1 and Down on the last gives
    // the count, and both end here without an event.
    if (entry < 0 || entry >= static_cast<int>(m_choices.size()) || entry == m_selection)
        return;
    SetSelection(entry);
    wxCommandEvent event(wxEVT_COMBOBOX, GetId());
    event.SetEventObject(this);
    event.SetInt(entry);
    event.SetString(m_choices[entry]);
    ProcessWindowEvent(event);
}

bool zwxDropList::Drop()
{
    if (!IsEnabled() || m_choices.empty())
        return false;
    wxMenu menu;
    for (size_t entry = 0; entry < m_choices.size(); ++entry) {
        // The offset keeps entry ids clear of the stock ids: entry 3 gets wxID_HIGHEST + 4, and
        // the subtraction below turns it back into 3.
        wxMenuItem* item = menu.AppendCheckItem(wxID_HIGHEST + 1 + static_cast<int>(entry), m_choices[entry]);
        item->Check(static_cast<int>(entry) == m_selection);
    }
    // Waits until the menu closes; dismissing it yields wxID_NONE.
    const int chosen = GetPopupMenuSelectionFromUser(menu, wxPoint(0, GetClientSize().y));
    if (chosen == wxID_NONE)
        return false;
    // Picking the current entry again sends nothing, yet Drop still returns true.
    Choose(chosen - wxID_HIGHEST - 1);
    return true;
}

void zwxDropList::OnMouse(wxMouseEvent& event)
{
    if (IsEnabled()) {
        SetFocus();
        Drop();
    }
    event.Skip(false);
}

void zwxDropList::OnKeyDown(wxKeyEvent& event)
{
    // Is -1 for an empty list, which Choose rejects.
    const int last = static_cast<int>(m_choices.size()) - 1;
    switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP:
        if (event.AltDown())
            break;
        // With nothing chosen, both Up and Down take the first entry.
        Choose(m_selection == wxNOT_FOUND ? 0 : m_selection - 1);
        return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        if (event.AltDown()) {
            Drop();
            return;
        }
        Choose(m_selection == wxNOT_FOUND ? 0 : m_selection + 1);
        return;
    case WXK_HOME: Choose(0); return;
    case WXK_END: Choose(last); return;
    case WXK_SPACE:
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
    case WXK_F4: Drop(); return;
    case WXK_TAB: Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward); return;
    default: break;
    }
    event.Skip();
}

void zwxDropList::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
