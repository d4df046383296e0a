#pragma once

#include <wx/arrstr.h>
#include <wx/window.h>

// Style bits of zwxMeterBar beside the orientation bits 0x10..0x80, which are stored only.
enum : long {
    zwxMETERBAR_LABELS_LEFT = 0x0100,
    zwxMETERBAR_LABELS_RIGHT = 0x0200,
    zwxMETERBAR_CAPTION = 0x1000,
    zwxMETERBAR_OUTLINE = 0x2000,
};

// Vertical level bar that fills from the bottom: normal colour up to the threshold, the
// over colour above it.
class zwxMeterBar : public wxWindow {
public:
    zwxMeterBar();
    // It only shows: the keyboard passes it by.
    bool AcceptsFocus() const override { return false; }
    zwxMeterBar(wxWindow* parent, wxWindowID unused, int maximum, int threshold, wxColour normal, wxColour over,
                const wxPoint& pos, const wxSize& size, long style, const wxString& name);

    // Takes v when 0 <= v <= maximum; repaints in every case.
    void SetValue(int v);
    int GetValue() const { return m_value; }
    int GetMaximum() const { return m_maximum; }
    wxRect GetBarRect() const { return m_bar; }
    // Rows of the bar drawn in the level colours (from the bottom) for the current value.
    int FilledHeight() const;

protected:
    wxSize DoGetBestSize() const override { return {20, 100}; }
    void OnSize(wxSizeEvent& event) { event.Skip(); }
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    void RecalcLayout();
    int Rows(int reading) const;

    int m_width = 0;
    int m_height = 0;
    int m_maximum = 0;
    int m_threshold = 0;
    int m_value = 0;
    int m_orientation = 0;
    wxRect m_bar;
    wxRect m_captionRect;
    wxRect m_labelRect;
    wxColour m_background;
    wxColour m_foreground;
    wxColour m_normal{255, 0, 0};
    wxColour m_over{255, 0, 0};
    wxString m_caption;
    wxArrayString m_labels;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxMeterBar);
    wxDECLARE_EVENT_TABLE();
};
