/*
 * Draws a push button and its toggle variant from up to four bitmaps and turns mouse and key input
 * into wxEVT_BUTTON. The input and focus handlers set m_state and request a repaint; DrawButton
 * later picks the picture and text colour from m_state and m_enabled. The toggle variant keeps
 * m_checked beside m_state, uses the pressed look for checked, and replaces the mouse and key
 * handlers while painting and focus handling stay shared. Clicks leave through SendClick, whose
 * handlers run before the input handler goes on.
 */
#include "widgets/zwxButton.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/image.h>
#include <wx/log.h>

#include "widgets/DrawnAttributes.h"
#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxButton, wxWindow);

wxBEGIN_EVENT_TABLE(zwxButton, wxWindow)
    EVT_MOUSE_EVENTS(zwxButton::OnMouse)
    EVT_CHAR(zwxButton::OnChar)
    EVT_SET_FOCUS(zwxButton::OnSetFocus)
    EVT_KILL_FOCUS(zwxButton::OnKillFocus)
    EVT_PAINT(zwxButton::OnPaint)
    EVT_SIZE(zwxButton::OnSize)
    EVT_ERASE_BACKGROUND(zwxButton::OnEraseBackground)
wxEND_EVENT_TABLE()

wxBEGIN_EVENT_TABLE(zwxCheckButton, zwxButton)
    EVT_MOUSE_EVENTS(zwxCheckButton::OnMouse)
    EVT_CHAR(zwxCheckButton::OnChar)
wxEND_EVENT_TABLE()

zwxButton::zwxButton() : m_labelFont(sonvia::KitFont(8)) {}

zwxButton::zwxButton(wxWindow* parent, wxWindowID id, const wxPoint&, const char* const* normal,
                     const char* const* hover, const char* const* pressed, const char* const* disabled)
{
    // The order matches State, so m_state indexes m_images directly (kPressed is 2, the pressed
    // picture); slot 3 is the disabled one.
    const char* const* xpms[4] = {normal, hover, pressed, disabled};
    for (int i = 0; i < 4; ++i) {
        if (!xpms[i])
            continue;
        // A null XPM leaves its slot null and an unreadable one leaves an empty bitmap, so
        // DrawButton has to test for both.
        const wxImage image(xpms[i]);
        m_images[i] = image.IsOk() ? new wxBitmap(image) : new wxBitmap();
    }
    // The normal picture sets the size of the whole button and must be loaded before Create uses
    // it; without it the 46 x 20 defaults stay.
    if (m_images[0] && m_images[0]->IsOk()) {
        m_width = m_images[0]->GetWidth();
        m_height = m_images[0]->GetHeight();
    }
    // wxAutoBufferedPaintDC in OnPaint requires this style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // wxWANTS_CHARS lets Tab and Enter reach OnChar instead of being taken for dialog navigation.
    // The position argument is not used.
    Create(parent, id, wxDefaultPosition, wxSize(m_width, m_height), wxBORDER_NONE | wxWANTS_CHARS, "panel");
    m_labelFont = sonvia::KitFont(8);
    if (GetParent()) {
        SetBackgroundColour(GetParent()->GetBackgroundColour());
        SetForegroundColour(GetParent()->GetForegroundColour());
    }
}

zwxButton::~zwxButton()
{
    // The button owns its bitmaps through these raw pointers.
    for (auto*& image : m_images) {
        delete image;
        image = nullptr;
    }
}

void zwxButton::SetLabel(const wxString& label)
{
    m_label = label;
    Refresh(true);
}

void zwxButton::SetLabelFont(const wxFont& font)
{
    m_labelFont = font;
    Refresh();
}

void zwxButton::SetColours(wxColour normal, wxColour pressed)
{
    m_normalText = normal;
    m_pressedText = pressed;
    Refresh();
}

bool zwxButton::Enable(bool enable)
{
    // Handlers and painting consult m_enabled, not the window's own state. The result is true even
    // when nothing changed.
    m_enabled = enable;
    Refresh();
    wxWindow::Enable(enable);
    return true;
}

wxColour zwxButton::CurrentTextColour() const
{
    if (m_enabled)
        return m_state == kPressed ? m_pressedText : m_normalText;
    // A disabled button can still have the pressed look, for instance a checked toggle; its text
    // is then black instead of grey.
    return m_state == kPressed ? wxColour(0, 0, 0) : wxColour(130, 130, 130);
}

wxPoint zwxButton::LabelOrigin(wxDC& dc) const
{
    // The font stays set on the DC, and DrawButton relies on that for its DrawText call.
    dc.SetFont(m_labelFont);
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(m_label, &tw, &th);
    // An oversized label starts at the edge instead of at a negative offset: in a 46 wide button a
    // 30 wide text starts at 8, a 60 wide one at 0.
    tw = std::min(tw, m_width);
    th = std::min(th, m_height);
    return {(m_width - tw) / 2, (m_height - th) / 2};
}

void zwxButton::DrawButton(wxDC& dc)
{
    // Read from the parent at each repaint, so transparent parts of the picture match its current
    // background.
    const wxColour back = GetParent() ? GetParent()->GetBackgroundColour() : GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();

    // A missing state picture falls back to the normal one, and only without that is a plain face
    // drawn.
    wxBitmap* image = m_images[m_enabled ? m_state : 3];
    if (!image || !image->IsOk())
        image = m_images[0];
    if (image && image->IsOk()) {
        dc.DrawBitmap(*image, 0, 0, true);
    } else {
        // No picture supplied: a plain face that still shows the state.
        const wxColour face = !m_enabled ? wxColour(110, 110, 110)
                              : m_state == kPressed ? wxColour(150, 150, 150)
                              : m_state == kHover   ? wxColour(200, 200, 200)
                                                    : wxColour(180, 180, 180);
        dc.SetPen(wxPen(wxColour(90, 90, 90)));
        dc.SetBrush(wxBrush(face));
        dc.DrawRectangle(0, 0, m_width, m_height);
    }

    if (!m_label.empty()) {
        const wxPoint at = LabelOrigin(dc);
        dc.SetTextForeground(CurrentTextColour());
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        dc.DrawText(m_label, at);
    }
    if (HasFocus())
        DrawFocusMark(dc, wxRect(1, 1, m_width - 2, m_height - 2));
}

void zwxButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawButton(dc);
}

void zwxButton::OnSize(wxSizeEvent& event)
{
    Refresh();
    event.Skip();
}

bool zwxButton::IsPress(const wxMouseEvent& event)
{
    // Five mouse buttons count alike. A double click has its own event type and is no press, but
    // since clicks are sent on release, a quick second click still counts.
    const auto type = event.GetEventType();
    return type == wxEVT_LEFT_DOWN || type == wxEVT_MIDDLE_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN;
}

bool zwxButton::IsRelease(const wxMouseEvent& event)
{
    const auto type = event.GetEventType();
    return type == wxEVT_LEFT_UP || type == wxEVT_MIDDLE_UP || type == wxEVT_RIGHT_UP || type == wxEVT_AUX1_UP ||
           type == wxEVT_AUX2_UP;
}

bool zwxButton::IsInside(const wxMouseEvent& event) const
{
    // A release left of or above the button is outside too: the press grabs the pointer, so
    // such releases do reach the button.
    const wxSize size = GetSize();
    return event.GetX() >= 0 && event.GetY() >= 0 && event.GetX() < size.x && event.GetY() < size.y;
}

void zwxButton::SendClick(int value)
{
    // The event carries the button's id but names the parent as its object, so handlers tell
    // buttons apart by id.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(GetParent());
    click.SetInt(value);
    GetEventHandler()->ProcessEvent(click);
}

void zwxButton::OnMouse(wxMouseEvent& event)
{
    if (!m_enabled)
        return;
    const auto type = event.GetEventType();
    if (IsPress(event)) {
        m_state = kPressed;
        SetFocus();
        Refresh();
    } else if (IsRelease(event)) {
        // Set before SendClick, so a handler already sees the released state. The click depends on
        // where the release happens and not on m_state: a press that left the button and came back
        // still clicks.
        m_state = kHover;
        if (IsInside(event))
            SendClick(0);
        Refresh();
    } else if (type == wxEVT_ENTER_WINDOW) {
        m_state = kHover;
        Refresh();
    } else if (type == wxEVT_LEAVE_WINDOW) {
        if (m_state == kHover || m_state == kPressed) {
            m_state = kNormal;
            Refresh();
        }
    }
}

bool zwxButton::HandleTab(const wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB)
        return false;
    if (GetParent()) {
        // Only Shift alone moves backwards; Tab with another modifier combination goes forwards.
        // Tab counts as handled even when there is no parent to navigate in.
        const int flags = event.GetModifiers() == wxMOD_SHIFT ? wxNavigationKeyEvent::IsBackward
                                                              : wxNavigationKeyEvent::IsForward;
        Navigate(flags);
    }
    return true;
}

void zwxButton::OnChar(wxKeyEvent& event)
{
    // Tab is tested before m_enabled, so the focus can leave a disabled button.
    if (HandleTab(event))
        return;
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_SPACE) && m_enabled)
        SendClick(0);
}

void zwxButton::OnSetFocus(wxFocusEvent& event)
{
    // Focus borrows the hover look. A pressed state is left alone, because OnMouse sets it before
    // calling SetFocus and a checked toggle keeps it permanently.
    if (m_state == kNormal)
        m_state = kHover;
    Refresh();
    event.Skip();
}

void zwxButton::OnKillFocus(wxFocusEvent& event)
{
    if (m_state == kHover)
        m_state = kNormal;
    Refresh();
    event.Skip();
}

zwxCheckButton::zwxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const char* const* normal,
                               const char* const* hover, const char* const* pressed, const char* const* disabled)
    : zwxButton(parent, id, pos, normal, hover, pressed, disabled)
{
}

void zwxCheckButton::SetChecked(bool checked)
{
    if (checked) {
        if (m_state == kPressed)
            return;
        m_state = kPressed;
        Refresh();
        m_checked = true;
    } else if (m_state == kPressed) {
        m_state = kNormal;
        Refresh();
        m_checked = false;
    }
}

void zwxCheckButton::Toggle()
{
    // Flag and look change before the event, so a handler that asks IsChecked gets the new state.
    // Unchecking by hand shows hover, not normal, as the user is still at the button.
    m_checked = !m_checked;
    m_state = m_checked ? kPressed : kHover;
    SendClick(m_checked ? 1 : 0);
    Refresh();
}

void zwxCheckButton::OnMouse(wxMouseEvent& event)
{
    if (!m_enabled)
        return;
    if (IsPress(event)) {
        SetFocus();
        m_state = kPressed;
        Refresh();
    } else if (IsRelease(event)) {
        // A release outside flips nothing, so dragging off the button cancels the toggle.
        if (IsInside(event))
            Toggle();
    } else if (event.GetEventType() == wxEVT_LEAVE_WINDOW) {
        // A checked button keeps its pressed look when the pointer leaves; only an unchecked one
        // drops back to normal.
        if (!m_checked && (m_state == kHover || m_state == kPressed)) {
            m_state = kNormal;
            Refresh();
        }
    }
}

void zwxCheckButton::OnChar(wxKeyEvent& event)
{
    if (HandleTab(event))
        return;
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_SPACE) && m_enabled)
        Toggle();
}
