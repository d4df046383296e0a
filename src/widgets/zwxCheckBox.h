#pragma once

#include <wx/control.h>

#include "widgets/DrawnAttributes.h"

// A label-less check box drawn by itself, centred in its window. A click or Space toggles
// it and sends wxEVT_CHECKBOX with 1 or 0 and the box's id; SetValue sends nothing. It
// costs a fraction of a toolkit check box to create, for rows of them.
class zwxCheckBox : public DrawnAttributes<wxControl> {
public:
    zwxCheckBox() = default;
    zwxCheckBox(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size);

    bool GetValue() const { return m_checked; }
    bool IsChecked() const { return m_checked; }
    void SetValue(bool checked);
    // Draws the control as its paint handler does, on any DC.
    void Draw(wxDC& dc);


protected:
    wxSize DoGetBestSize() const override;

private:
    void Toggle();
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    bool m_checked = false;

    wxDECLARE_DYNAMIC_CLASS(zwxCheckBox);
};
