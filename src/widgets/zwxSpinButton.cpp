/*
 * Implements a self-drawn step button and the press-and-repeat logic behind it. Mouse events go to
 * the press object, which captures the mouse, calls back into the button for each step and rearms
 * a one-shot timer until the hold ends. Arrow keys bypass it and step directly. Either way the
 * step becomes a spin event processed synchronously, so during a hold its handler returns before
 * the timer is started again.
 */
#include "widgets/zwxSpinButton.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/spinbutt.h>

#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxSpinButton, wxControl);

wxBEGIN_EVENT_TABLE(zwxSpinButton, wxControl)
    EVT_MOUSE_EVENTS(zwxSpinButton::OnMouse)
    EVT_KEY_DOWN(zwxSpinButton::OnKeyDown)
    EVT_MOUSE_CAPTURE_LOST(zwxSpinButton::OnCaptureLost)
    EVT_PAINT(zwxSpinButton::OnPaint)
    EVT_ERASE_BACKGROUND(zwxSpinButton::OnEraseBackground)
    EVT_SET_FOCUS(zwxSpinButton::OnFocus)
    EVT_KILL_FOCUS(zwxSpinButton::OnFocus)
wxEND_EVENT_TABLE()

StepPress::StepPress(wxWindow* window, std::function<void(int direction)> step)
    : m_window(window), m_step(std::move(step))
{
}

// The window must still be alive here; a button holding this as a member destroys it before its
// wxWindow base.
StepPress::~StepPress()
{
    Stop();
    if (m_window->HasCapture())
        m_window->ReleaseMouse();
}

void StepPress::Show(int direction)
{
    if (direction == m_pressed)
        return;
    m_pressed = direction;
    m_window->Refresh();
}

void StepPress::Press(int direction, bool stepping)
{
    Show(direction);
    if (!stepping)
        return;
    if (!m_window->HasCapture())
        m_window->CaptureMouse();
    // Stepping before arming the timer makes the pause count from the handler's return, so a slow
    // handler does not pile up ticks. With quick handlers the steps come at about 0, 400, 500 and
    // 600 ms.
    m_step(direction);
    StartOnce(kFirstRepeatMs);
}

void StepPress::Release()
{
    Stop();
    if (m_window->HasCapture())
        m_window->ReleaseMouse();
    Show(0);
}

void StepPress::Lost()
{
    Stop();
    Show(0);
}

void StepPress::Notify()
{
    // A step's handler can end the hold, for instance by making the window lose the mouse, and the
    // timer is still armed afterwards; this check stops the repeat then.
    if (m_pressed == 0)
        return;
    m_step(m_pressed);
    StartOnce(kRepeatMs);
}

zwxSpinButton::zwxSpinButton() : m_press(this, [this](int) { Step(); }) {}

zwxSpinButton::zwxSpinButton(wxWindow* parent, wxWindowID id, const wxPoint&, const wxSize& size, bool up)
    : m_size(size), m_up(up), m_press(this, [this](int) { Step(); })
{
    if (parent) {
        m_foreground = parent->GetForegroundColour();
        m_background = parent->GetBackgroundColour();
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE | wxWANTS_CHARS, wxDefaultValidator, "wxSpinButton");
    if (!parent) {
        m_foreground = GetForegroundColour();
        m_background = GetBackgroundColour();
    }
    SetInitialSize(size);
}

void zwxSpinButton::Step()
{
    wxSpinEvent event(m_up ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    event.SetEventObject(this);
    GetEventHandler()->ProcessEvent(event);
}

void zwxSpinButton::OnMouse(wxMouseEvent& event)
{
    // The second press of a quick pair arrives as a double click, so it has to step as well.
    if (event.LeftDown() || event.LeftDClick())
        m_press.Press(Direction());
    else if (event.ButtonDown() || event.ButtonDClick())
        m_press.Press(Direction(), false);
    else if (event.ButtonUp())
        m_press.Release();
    event.Skip();
}

void zwxSpinButton::OnKeyDown(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if (key == WXK_UP || key == WXK_DOWN || key == WXK_NUMPAD_UP || key == WXK_NUMPAD_DOWN)
        Step();
    else
        event.Skip();
}

void DrawSpinFace(wxDC& dc, const wxRect& rect, bool up, bool pressed, const wxColour& background)
{
    const int x = rect.x;
    const int y = rect.y;
    const int w = rect.width;
    const int h = rect.height;
    dc.SetPen(wxPen(wxColour(255, 255, 255), 1));
    dc.SetBrush(wxBrush(background));
    dc.DrawRectangle(x, y, w, h);
    dc.SetPen(wxPen(wxColour(200, 200, 200), 1));
    dc.DrawRectangle(x + 1, y + 1, w - 2, h - 2);
    const wxColour face = pressed ? wxColour(150, 255, 255) : wxColour(190, 190, 190);
    dc.SetPen(wxPen(face, 1));
    dc.SetBrush(wxBrush(face));
    dc.DrawRectangle(x + 2, y + 2, w - 4, h - 4);

    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(sonvia::KitFont(8, wxFONTWEIGHT_BOLD));
    const wxString text = up ? _("+") : _("-");
    wxCoord tw = 0;
    wxCoord th = 0;
    dc.GetTextExtent(text, &tw, &th);
    // Capping the extents keeps the offset from going negative: text 14 wide on a face 10 wide
    // starts at x, not at x - 2.
    tw = std::min<wxCoord>(tw, w);
    th = std::min<wxCoord>(th, h);
    dc.DrawText(text, x + (w - tw) / 2, y + (h - th) / 2);
}

void zwxSpinButton::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void zwxSpinButton::Draw(wxDC& dc)
{
    dc.SetBackground(wxBrush(m_background));
    dc.Clear();
    DrawSpinFace(dc, wxRect(wxPoint(0, 0), m_size), m_up, IsPressed(), m_background);
    if (HasFocus())
        DrawFocusMark(dc, wxRect(wxPoint(1, 1), m_size - wxSize(2, 2)));
}

void zwxSpinButton::OnFocus(wxFocusEvent& event)
{
    // Gaining and losing the focus both need a repaint, since the mark is drawn only while the
    // button has it.
    Refresh();
    event.Skip();
}
