#pragma once

#include <wx/control.h>
#include <wx/timer.h>

#include "widgets/DrawnAttributes.h"

// One-direction step button, "+" (spin up) or "-" (spin down), drawn by itself. A press on
// it, or the Up or Down key, sends wxEVT_SPIN_UP from a "+" button and wxEVT_SPIN_DOWN from
// a "-" button (a wxSpinEvent with the button's id that propagates to the parent); holding
// the mouse button repeats.
class wxDC;

// The face of a step button ("+" or "-") in the rectangle, pressed or not, on the background.
void DrawSpinFace(wxDC& dc, const wxRect& rect, bool up, bool pressed, const wxColour& background);

class zwxSpinButton : public DrawnAttributes<wxControl> {
public:
    // Like the platform's spin button: a first repeat after a pause, then a steady rate.
    static constexpr int kFirstRepeatMs = 400;
    static constexpr int kRepeatMs = 100;

    zwxSpinButton();
    zwxSpinButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, bool up);
    ~zwxSpinButton() override;

    bool IsUp() const { return m_up; }
    bool IsPressed() const { return m_pressed; }

protected:
    wxSize DoGetBestSize() const override { return m_size; }
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void OnRepeat(wxTimerEvent& event);
    void Step();
    void Release();

    wxColour m_foreground;
    wxColour m_background;
    wxSize m_size;
    bool m_up = true;
    bool m_pressed = false;
    wxTimer m_repeat;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxSpinButton);
    wxDECLARE_EVENT_TABLE();
};
