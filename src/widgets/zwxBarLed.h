#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <wx/bitmap.h>
#include <wx/window.h>

// One LED of a zwxBarLed.
class zwxBarSLed {
public:
    virtual ~zwxBarSLed() = default;

    int state = 0;  // 0 off, 1 on
    int colour = 0; // 0 grey, 1 green, 2 yellow, 3 orange, 4 red
};

// Orientation bits of zwxBarLed, tested in this order.
enum : long {
    zwxBARLED_BOTTOM_UP = 0x0010,
    zwxBARLED_TOP_DOWN = 0x0020,
    zwxBARLED_LEFT_RIGHT = 0x0040,
    zwxBARLED_RIGHT_LEFT = 0x0080,
};

// A row or column of up to 16 touching 8 x 8 LEDs. Owners write mode, colour codes and
// single LED states directly and repaint the bar afterwards.
class zwxBarLed : public wxWindow {
public:
    static constexpr int kMaxLeds = 16;
    static constexpr int kWindowId = 10200;

    // It only shows: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }

    zwxBarLed();
    // The id is not used: the bar's window id is always kWindowId.
    zwxBarLed(wxWindow* parent, wxWindowID id, const wxPoint& pos, int count, long style);

    // Mode 1 or 2 lights LEDs 1..index, any other mode LED index alone; out-of-range index: no-op.
    // Both repaint when a LED changed.
    void SetValue(int index);
    // Mode 2 only: lights from the middle outwards; out-of-range index: no-op.
    void SetCentredValue(int index);

    int GetCurrentIndex() const { return m_current; }
    int GetOrientation() const { return m_orientation; }
    // Top-left corner of LED n (1-based).
    wxPoint LedOrigin(int n) const;
    // LEDs that are on, 1-based, ascending.
    std::vector<int> LitLeds() const;
    static wxColour OutlineColour(int state, int colour);
    static wxColour FillColour(int state, int colour);
    // What a repaint draws for the LEDs as they are: composed once per pattern, size and
    // background, then taken from the bar's cache.
    const wxBitmap& Picture(const wxSize& client);

    int mode = 0;
    zwxBarSLed leds[kMaxLeds];
    int count = 0;
    int ledWidth = 8;
    int ledHeight = 8;
    int width = 0;
    int height = 0;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void AllOff();
    std::array<int, kMaxLeds> States() const;
    void RefreshIfChanged(const std::array<int, kMaxLeds>& before);
    void SetRange(int from, int to, int state);
    // The LEDs' states and colours, four bits each.
    uint64_t Pattern() const;

    int m_orientation = 0;
    int m_current = 0;
    int m_xStep = 0;
    int m_yStep = 0;
    int m_xStart = 0;
    int m_yStart = 0;
    std::vector<std::pair<uint64_t, wxBitmap>> m_pictures;
    wxSize m_picturesSize;
    wxColour m_picturesBackground;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxBarLed);
    wxDECLARE_EVENT_TABLE();
};
