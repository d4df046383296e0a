#pragma once

#include <wx/bmpbuttn.h>

// Native bitmap button with a label, font and two colours of its own that the platform
// does not draw. Registered for creation by name.
class zwxBitmapButton : public wxBitmapButton {
public:
    zwxBitmapButton();

    bool Enable(bool enable = true) override;
    bool IsButtonEnabled() const { return m_enabled; }

protected:
    void OnPaint(wxPaintEvent& event);

    wxString m_label;
    wxFont m_labelFont;
    wxColour m_normalText{0, 0, 0};
    wxColour m_pressedText{0, 0, 0};
    bool m_enabled = true;

private:
    wxDECLARE_DYNAMIC_CLASS(zwxBitmapButton);
    wxDECLARE_EVENT_TABLE();
};
