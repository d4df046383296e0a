#pragma once

#include <array>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

// Window style bits of zwxFader (wxWANTS_CHARS is always added).
enum : long {
    zwxFADER_TICKS = 0x0010,
    zwxFADER_CUSTOM_LABELS = 0x0020, // used when there are exactly division count + 1 of them
    zwxFADER_LABELS = 0x0040,
    zwxFADER_LABELS_LEFT = 0x0080,
    zwxFADER_IMAGE_THUMB = 0x0100, // thumb size from the normal thumb image
    zwxFADER_PLAIN_SLOT = 0x0200,
    zwxFADER_OUTLINE = 0x0400,
};

// Vertical fader with a float value. A user change sends wxEVT_SLIDER (integer: the value
// truncated), processed at once by the fader; values set from code send nothing. Dragging,
// wheel and keys act only while the fader is armed, which the keyboard focus does.
class zwxFader : public wxWindow {
public:
    enum Thumb { kThumbReadOnly = 0, kThumbHighlighted = 1, kThumbNormal = 2 };

    zwxFader();
    zwxFader(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
             const wxString& name, const char* const* readOnlyThumb, const char* const* highlightedThumb,
             const char* const* normalThumb, bool throttledDragging = false);
    ~zwxFader() override;

    virtual float GetValue() const { return m_value; }
    virtual void SetValue(float v);
    virtual bool ChangeValue(float v);
    virtual void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }
    virtual void SetRange(float min, float max);
    virtual float GetMin() const { return m_min; }
    virtual float GetMax() const { return m_max; }
    virtual void SetLineStep(int step) { m_lineStep = step; }
    virtual void SetPageStep(int step) { m_pageStep = step; }
    virtual int GetLineStep() const { return m_lineStep; }
    virtual int GetPageStep() const { return m_pageStep; }
    virtual bool HitThumb(const wxPoint& p) const;
    virtual bool HitWindow(const wxPoint& p) const;
    virtual void SetHighlight(bool highlight);

    void SetScaleLabels(wxArrayString labels);
    // The labels are measured in this font, so the layout follows it.
    bool SetFont(const wxFont& font) override;
    void RecalcLayout();
    // Widens the control when its scale labels do not fit beside the ruler.
    void FitLabels();
    // Paints the whole fader on `dc`, with the focus mark while it has the keyboard focus.
    void Draw(wxDC& dc);

    bool IsReadOnly() const { return m_readOnly; }
    bool IsHighlighted() const { return m_inputHighlight; }
    int GetTrackTop() const { return m_trackTop; }
    int GetTrackLength() const { return m_trackLength; }
    wxRect GetThumbRect() const { return {m_thumbX, m_thumbY, m_thumbWidth, m_thumbHeight}; }
    // Centre row of the thumb for a value (clamped to the range).
    int RowOf(float v) const;
    // Value for a row of the track, unclamped.
    float ValueAt(int row) const;
    // The texts drawn beside the ticks, from the minimum up.
    wxArrayString TickLabels() const;

    // Number of scale intervals; owners write it, then set the labels.
    int divisionCount = 10;

protected:
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event) { event.Skip(); }
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent&) {}
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnTimer(wxTimerEvent& event);

    void DrawBackground(wxDC& dc);
    void DrawTicks(wxDC& dc);
    void DrawLabels(wxDC& dc);
    void DrawThumb(wxDC& dc);
    void MoveThumb();
    bool UsesCustomLabels() const;
    void StartDragTimer();
    void StopDragTimer();
    void ApplyDrag(int row);

    int m_width = 0;
    int m_height = 0;
    int m_slotX = 0;
    int m_trackTop = 0;
    int m_slotWidth = 6;
    int m_trackLength = 0;
    int m_thumbX = 0;
    int m_thumbY = 0;
    int m_thumbWidth = 24;
    int m_thumbHeight = 47;
    int m_rulerX = 0;
    int m_rulerWidth = 0;
    int m_labelWidth = 0;
    int m_labelHeight = 0;
    int m_wheelRemainder = 0;
    int m_lineStep = 1;
    int m_pageStep = 5;
    float m_min = 0.0f;
    float m_max = 100.0f;
    float m_value = 0.0f;
    bool m_inputHighlight = false;
    bool m_thumbHighlight = false;
    bool m_readOnly = false;
    wxColour m_background;
    wxColour m_foreground;
    wxBitmap* m_thumbs[3] = {nullptr, nullptr, nullptr};
    wxArrayString m_scaleLabels;
    bool m_throttled = false;
    wxTimer m_dragTimer;
    bool m_gate = true;
    // A drag position that came while the gate was shut; applied when it opens.
    bool m_hasPendingRow = false;
    int m_pendingRow = 0;
    // What the slot, ticks and labels are drawn from; compared before each paint.
    struct ScaleKey {
        wxSize size;
        std::array<int, 12> geometry{};
        long style = 0;
        float min = 0.0f;
        float max = 0.0f;
        wxColour background;
        wxColour foreground;
        wxFont font;
        wxArrayString labels;
        bool operator==(const ScaleKey& other) const;
    };
    ScaleKey MakeScaleKey() const;
    wxBitmap m_scaleCache;
    ScaleKey m_scaleKey;
    // The drawn thumb (transparent round its corners) and its size.
    wxBitmap m_thumbCache;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxFader);
    wxDECLARE_EVENT_TABLE();
};
