#pragma once

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

// Bitmap LEDs, registered for creation by name. Nothing loads their pictures or sets their
// state yet; they paint the parent's background and whatever picture they hold.
class zwxLed : public wxWindow {
public:
    zwxLed() = default;
    // It only shows: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }
    ~zwxLed() override;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    wxBitmap m_bitmaps[2];
    int m_state = 0; // 0 off, 1 on, 2 blinking
    wxTimer* m_timer = nullptr;
    int m_blinkPhase = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxLed);
    wxDECLARE_EVENT_TABLE();
};

class zwxMultiLed : public wxWindow {
public:
    zwxMultiLed() = default;
    bool AcceptsFocus() const override { return false; }
    ~zwxMultiLed() override;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    wxBitmap m_bitmaps[5];
    bool m_blink = false;
    int m_state = 0;
    wxTimer* m_timer = nullptr;
    int m_blinkPhase = 0;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxMultiLed);
    wxDECLARE_EVENT_TABLE();
};
