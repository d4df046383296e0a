/*
 * Draws a check box with the native renderer on a bare control and keeps its state in one flag.
 * Clicks and Space lead to Toggle, which flips the flag, requests a repaint and sends the event;
 * SetValue does the first two only. Painting reads the flag and the enabled state afresh each
 * time.
 */
#include "widgets/zwxCheckBox.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

wxIMPLEMENT_DYNAMIC_CLASS(zwxCheckBox, wxControl);

zwxCheckBox::zwxCheckBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator, "check");
    Bind(wxEVT_PAINT, &zwxCheckBox::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &zwxCheckBox::OnMouse, this);
    // The second press of a quick pair arrives as a double click; bound here, it toggles as well.
    Bind(wxEVT_LEFT_DCLICK, &zwxCheckBox::OnMouse, this);
    Bind(wxEVT_KEY_DOWN, &zwxCheckBox::OnKeyDown, this);
    Bind(wxEVT_SET_FOCUS, &zwxCheckBox::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &zwxCheckBox::OnFocus, this);
    // Dimensions left at the default are filled in from DoGetBestSize.
    SetInitialSize(size);
}

void zwxCheckBox::SetValue(bool checked)
{
    if (checked == m_checked)
        return;
    m_checked = checked;
    Refresh();
}

wxSize zwxCheckBox::DoGetBestSize() const
{
    const wxSize mark = wxRendererNative::Get().GetCheckBoxSize(const_cast<zwxCheckBox*>(this));
    // Two pixels of margin on each side leave room for the focus mark, with a least height of 20:
    // a 13 x 13 mark gives 17 x 20.
    return wxSize(mark.x + 4, std::max(20, mark.y + 4));
}

void zwxCheckBox::Toggle()
{
    // Flipped before the event goes out, so handlers read the new value.
    m_checked = !m_checked;
    Refresh();
    wxCommandEvent event(wxEVT_CHECKBOX, GetId());
    event.SetEventObject(this);
    event.SetInt(m_checked ? 1 : 0);
    ProcessWindowEvent(event);
}

void zwxCheckBox::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void zwxCheckBox::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    FillWithParentBackground(dc);
    wxRendererNative& renderer = wxRendererNative::Get();
    const wxSize mark = renderer.GetCheckBoxSize(this);
    int flags = m_checked ? static_cast<int>(wxCONTROL_CHECKED) : 0;
    if (!IsEnabled())
        flags |= wxCONTROL_DISABLED;
    const wxRect place(wxPoint((size.x - mark.x) / 2, (size.y - mark.y) / 2), mark);
    renderer.DrawCheckBox(this, dc, place, flags);
    // The toolkit's check box draws no focus of its own.
    if (HasFocus())
        DrawFocusMark(dc, wxRect(size).Deflate(1));
}

void zwxCheckBox::OnMouse(wxMouseEvent& event)
{
    if (!IsEnabled())
        return;
    SetFocus();
    Toggle();
    event.Skip(false);
}

void zwxCheckBox::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE && IsEnabled()) {
        Toggle();
        return;
    }
    // wxWANTS_CHARS hands Tab to the control, which must therefore move the focus itself.
    if (event.GetKeyCode() == WXK_TAB) {
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    event.Skip();
}

void zwxCheckBox::OnFocus(wxFocusEvent& event)
{
    Refresh();
    event.Skip();
}
