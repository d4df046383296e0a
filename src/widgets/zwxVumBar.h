#pragma once

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "widgets/SharedTimer.h"

class CVum;
class zwxBarLed;

// Style bits of the segment meters (the orientation bits are those of zwxBarLed).
enum : long {
    zwxVUM_LABELS_LEFT = 0x0100,
    zwxVUM_LABELS_RIGHT = 0x0200,
    zwxVUM_CAPTION = 0x1000,
    zwxVUM_OUTLINE = 0x2000,
    zwxVUM_PLATE = 0x4000,
    zwxVUM_PLATE2 = 0x8000,
};

// A column of 16 LEDs with a column of scale labels beside it; the base of the meters.
// The layout is computed at construction and in SetLabels only.
class zwxVumBar : public wxWindow {
public:
    static constexpr int kSegments = 16;

    // It only shows: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }

    zwxVumBar();
    zwxVumBar(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
              const wxString& name);

    void SetLabels(wxArrayString labels);
    const wxArrayString& GetLabels() const { return m_labels; }
    zwxBarLed* GetBar() const { return m_bar; }
    wxRect GetBarRect() const { return m_barRect; }
    wxPoint GetLabelOrigin() const { return {m_labelX, m_labelY}; }

protected:
    wxSize DoGetBestSize() const override { return {50, 250}; }
    void OnSize(wxSizeEvent& event) { event.Skip(); }
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void RecalcLayout();
    void DrawFace(wxDC& dc);

    wxSize m_initialSize;
    int m_segments = kSegments;
    wxRect m_barRect;
    wxRect m_captionRect;
    int m_labelX = 0;
    int m_labelY = 0;
    int m_labelWidth = 0;
    wxColour m_background;
    wxColour m_foreground;
    wxString m_caption;
    wxArrayString m_labels;
    zwxBarLed* m_bar = nullptr;
    // Background, plate, labels and caption as last drawn.
    wxBitmap m_face;
    wxColour m_faceBackground;
    wxColour m_faceForeground;
    bool m_faceStale = true;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxVumBar);
    wxDECLARE_EVENT_TABLE();
};

namespace sonvia {

// How a meter turns a reading 0..31 into lit LEDs.
enum class VumRule {
    TopLed,  // readings above `split` light LED 16 plus (reading - split - 1) LEDs; 31 and up all
    Fill,    // 0..16 light LEDs 1..reading; other readings keep the display
    Centred, // 0..16 light from the middle outwards; other readings keep the display
};

struct VumMeterKind {
    bool useCallerId;
    long style; // 0: the caller's style
    int colours[zwxVumBar::kSegments]; // LED 1 first
    const char* labels[zwxVumBar::kSegments]; // top row first
    VumRule rule;
    int split;
    bool startOnlyUnmodified;
};

// What the five meter classes share: the bound meter block, polled every 80 ms. Every meter
// polls on a SharedTimer, so that a page of meters wakes the event loop once a period, not
// once per meter; each meter still gets its timer event.
class VumMeter : public zwxVumBar {
public:
    static constexpr int kPeriodMs = 80;

    ~VumMeter() override;

    // Shows the block's reading (clamped to 0..31) by the meter's rule; no block: nothing.
    void RefreshValue();
    // Sets the block's reading to 0 and darkens every LED; no block: nothing.
    void ClearValue();
    void StartTimer();
    bool IsTimerRunning() const { return m_tick.IsRunning(); }
    CVum* GetBlock() const { return m_block; }

protected:
    VumMeter();
    VumMeter(const VumMeterKind& kind, wxWindow* parent, wxWindowID id, CVum* block, const wxSize& size, long style,
             const wxString& name);
    void OnTimer(wxTimerEvent& event);

    SharedTimer m_tick;
    CVum* m_block = nullptr;
    const VumMeterKind* m_kind = nullptr;

private:
    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia

#define SONVIA_DECLARE_VUM_METER(Name)                                                                       \
    class Name : public sonvia::VumMeter {                                                                    \
    public:                                                                                                   \
        Name();                                                                                               \
        Name(wxWindow* parent, wxWindowID id, CVum* block, const wxPoint& pos, const wxSize& size, long style, \
             const wxString& name);                                                                           \
                                                                                                              \
    protected:                                                                                                \
        wxSize DoGetBestSize() const override;                                                                \
                                                                                                              \
    private:                                                                                                  \
        wxDECLARE_DYNAMIC_CLASS(Name);                                                                        \
    };

// Input level with a "Clip" LED on top.
SONVIA_DECLARE_VUM_METER(zwxInVumBar16)
// Output level with a "limit" LED on top.
SONVIA_DECLARE_VUM_METER(zwxOutVumBar16)
// Input level of a dynamic-EQ band on a dBu scale.
SONVIA_DECLARE_VUM_METER(zwxLevelVumdBuBar16)
// Gain reduction, growing downwards.
SONVIA_DECLARE_VUM_METER(zwxVumReduct16)
// Dynamic gain, lit from the middle up (boost) or down (cut).
SONVIA_DECLARE_VUM_METER(zwxDGainVumBar16)

#undef SONVIA_DECLARE_VUM_METER

// Meters known only by name: creatable, without a window until someone builds one.
#define SONVIA_DECLARE_NAMED_VUM_METER(Name)          \
    class Name : public sonvia::VumMeter {             \
    public:                                            \
        Name() = default;                              \
                                                       \
    protected:                                         \
        wxSize DoGetBestSize() const override;         \
                                                       \
    private:                                           \
        wxDECLARE_DYNAMIC_CLASS(Name);                 \
    };

SONVIA_DECLARE_NAMED_VUM_METER(zwxInVumBar32)
SONVIA_DECLARE_NAMED_VUM_METER(zwxInVumBar7)
SONVIA_DECLARE_NAMED_VUM_METER(zwxLevelVumBar16)
SONVIA_DECLARE_NAMED_VUM_METER(zwxOutVumBar32)
SONVIA_DECLARE_NAMED_VUM_METER(zwxOutVumBar7)

#undef SONVIA_DECLARE_NAMED_VUM_METER
