/*
 * Draws a push or toggle button wholly in its own paint code and turns mouse and key input into
 * button events. A mouse press just marks the button and captures the mouse; a release over the
 * client area, or the release of space or return, goes on to Click, which sends the event. The
 * setters store their state and ask for a repaint, and Draw reads that state back when the paint
 * arrives.
 */
#include "panels/common/ColourButton.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>
#include <wx/tglbtn.h>

#include "widgets/DrawnAttributes.h"

namespace sonvia {

wxIMPLEMENT_DYNAMIC_CLASS(ColourButton, wxControl);

// A quick second press arrives as a double click in place of a left down, so both go to
// OnLeftDown; otherwise two fast clicks would toggle once.
wxBEGIN_EVENT_TABLE(ColourButton, wxControl)
    EVT_PAINT(ColourButton::OnPaint)
    EVT_LEFT_DOWN(ColourButton::OnLeftDown)
    EVT_LEFT_DCLICK(ColourButton::OnLeftDown)
    EVT_LEFT_UP(ColourButton::OnLeftUp)
    EVT_MOUSE_CAPTURE_LOST(ColourButton::OnCaptureLost)
    EVT_KEY_UP(ColourButton::OnKeyUp)
    EVT_SET_FOCUS(ColourButton::OnFocus)
    EVT_KILL_FOCUS(ColourButton::OnFocus)
wxEND_EVENT_TABLE()

ColourButton::ColourButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, Mode mode,
                           const wxString& name)
{
    Create(parent, id, label, size, mode, name);
}

// Second step for a button made by the default constructor or by class name. Size, mode and label
// are stored once the window exists, and a failed creation leaves them untouched.
bool ColourButton::Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, Mode mode,
                          const wxString& name)
{
    // Set ahead of the window's creation, so the system erases no background before a paint;
    // wxAutoBufferedPaintDC in OnPaint needs this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS keeps dialog navigation from taking the return key, which OnKeyUp treats as a
    // click.
    if (!wxControl::Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator,
                           name))
        return false;
    m_size = size;
    m_mode = mode;
    m_label = label;
    SetMinSize(size);
    return true;
}

void ColourButton::SetLabel(const wxString& label)
{
    // The base control's own label is not set: GetLabel and Draw both read m_label.
    if (label == m_label)
        return;
    m_label = label;
    Refresh(false);
}

bool ColourButton::SetBackgroundColour(const wxColour& colour)
{
    // The base reports false when the colour is unchanged, which saves the repaint.
    if (!wxControl::SetBackgroundColour(colour))
        return false;
    Refresh(false);
    return true;
}

void ColourButton::SetValue(bool value)
{
    if (value == m_value)
        return;
    m_value = value;
    Refresh(false);
}

bool ColourButton::Enable(bool enable)
{
    if (!wxControl::Enable(enable))
        return false;
    Refresh(false);
    return true;
}

void ColourButton::SetShowOnly(bool showOnly)
{
    m_showOnly = showOnly;
    Refresh(false);
}

void ColourButton::Click()
{
    if (!IsEnabled())
        return;
    if (m_mode == kToggle) {
        // The value flips before the event goes out, so a handler that calls GetValue sees the
        // same state as the event's integer: from false, it gets true and 1.
        m_value = !m_value;
        Refresh(false);
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, GetId());
        event.SetEventObject(this);
        event.SetInt(m_value ? 1 : 0);
        ProcessWindowEvent(event);
        return;
    }
    wxCommandEvent event(wxEVT_BUTTON, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void ColourButton::OnLeftDown(wxMouseEvent&)
{
    if (!IsEnabled())
        return;
    m_pressed = true;
    // With the capture, a release outside the button still arrives here and can clear m_pressed.
    CaptureMouse();
    Refresh(false);
}

void ColourButton::OnLeftUp(wxMouseEvent& event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    // The capture is given back before Click, so a handler that opens a dialog does not run while
    // the button holds the mouse. ReleaseMouse needs a held capture, hence the test.
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
    // Dragging off the button before the release cancels the click.
    if (GetClientRect().Contains(event.GetPosition()))
        Click();
}

// wxWidgets requires a window that captures the mouse to handle this event. The press ends without
// a click.
void ColourButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pressed = false;
    Refresh(false);
}

void ColourButton::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_SPACE || event.GetKeyCode() == WXK_RETURN)
        Click();
    else
        event.Skip();
}

void ColourButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void ColourButton::Draw(wxDC& dc) const
{
    const wxSize size = GetClientSize();
    const wxColour face = GetBackgroundColour();
    dc.SetBrush(wxBrush(face));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(0, 0, size.x, size.y);
    // A raised edge, sunk while pressed or toggled on.
    const bool sunk = m_pressed || (m_mode == kToggle && m_value);
    // 100 would leave the colour as it is; 150 goes halfway to white and 50 halfway to black. A
    // grey of 200 gives about 227 and 100.
    const wxColour light = face.ChangeLightness(150);
    const wxColour dark = face.ChangeLightness(50);
    dc.SetPen(wxPen(sunk ? dark : light));
    // DrawLine leaves out its end point. At a width of 40 the top line covers x 0 to 38, and the
    // right edge, drawn later, takes the corner at 39.
    dc.DrawLine(0, 0, size.x - 1, 0);
    dc.DrawLine(0, 0, 0, size.y - 1);
    dc.SetPen(wxPen(sunk ? light : dark));
    dc.DrawLine(size.x - 1, 0, size.x - 1, size.y);
    dc.DrawLine(0, size.y - 1, size.x, size.y - 1);

    dc.SetFont(GetFont());
    const wxColour text = m_hasFgCol ? GetForegroundColour() : *wxBLACK;
    const bool greyed = !IsEnabled() && !m_showOnly;
    dc.SetTextForeground(greyed ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT) : text);
    // Empty lines are kept, so "A\n\nB" takes three line heights.
    const wxArrayString lines = wxStringTokenize(m_label, "\n", wxTOKEN_RET_EMPTY_ALL);
    int lineHeight = dc.GetCharHeight();
    const int total = lineHeight * static_cast<int>(lines.size());
    // Centres the block of lines: height 40 with two lines of 15 starts at 5, or at 6 when sunk,
    // so that the label moves with the edge.
    int y = (size.y - total) / 2 + (sunk ? 1 : 0);
    for (const wxString& line : lines) {
        const int width = dc.GetTextExtent(line).x;
        dc.DrawText(line, (size.x - width) / 2 + (sunk ? 1 : 0), y);
        y += lineHeight;
    }
    if (HasFocus())
        DrawFocusMark(dc, wxRect(2, 2, size.x - 4, size.y - 4));
}

void ColourButton::OnFocus(wxFocusEvent& event)
{
    // Draw asks HasFocus for the focus mark, so gaining and losing focus both need a repaint. Skip
    // lets the toolkit do its own focus handling.
    Refresh(false);
    event.Skip();
}

} // namespace sonvia
