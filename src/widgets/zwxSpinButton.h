#pragma once

#include <functional>

#include <wx/control.h>
#include <wx/timer.h>

#include "widgets/DrawnAttributes.h"

class wxDC;

// The face of a step button ("+" or "-") in the rectangle, pressed or not, on the background.
void DrawSpinFace(wxDC& dc, const wxRect& rect, bool up, bool pressed, const wxColour& background);

// A held step face of a window: a press steps at once, again after a pause, then at a
// steady rate like the platform's spin button, with the mouse captured by the window, until
// let go or the capture is lost. The window is repainted when the pressed face changes.
class StepPress : private wxTimer {
public:
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    StepPress(wxWindow* window, std::function<void(int direction)> step);
    ~StepPress() override;

    // Direction -1 or +1; without stepping the face only shows pressed.
    void Press(int direction, bool stepping = true);
    void Release();
    // The window lost the mouse it captured.
    void Lost();
    // -1 or +1 while a face is held, else 0.
    int Pressed() const { return m_pressed; }

private:
    void Notify() override;
    void Show(int direction);

    wxWindow* m_window;
    std::function<void(int)> m_step;
    int m_pressed = 0;
};

// One-direction step button, "+" (spin up) or "-" (spin down), drawn by itself. A press on
// it, or the Up or Down key, sends wxEVT_SPIN_UP from a "+" button and wxEVT_SPIN_DOWN from
// a "-" button (a wxSpinEvent with the button's id that propagates to the parent); holding
// the mouse button repeats. With the keyboard focus it draws the focus mark.
class zwxSpinButton : public DrawnAttributes<wxControl> {
public:
    zwxSpinButton();
    zwxSpinButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool up);

    bool IsUp() const { return m_up; }
    bool IsPressed() const { return m_press.Pressed() != 0; }
    // Draws the control as its paint handler does, on any DC.
    void Draw(wxDC& dc);

protected:
    wxSize DoGetBestSize() const override { return m_size; }
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent&) { m_press.Lost(); }
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnFocus(wxFocusEvent& event);
    void Step();
    int Direction() const { return m_up ? 1 : -1; }

    wxColour m_foreground;
    wxColour m_background;
    wxSize m_size;
    bool m_up = true;
    StepPress m_press;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxSpinButton);
    wxDECLARE_EVENT_TABLE();
};
