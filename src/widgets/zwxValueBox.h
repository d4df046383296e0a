#pragma once

#include <functional>
#include <vector>

#include <wx/control.h>

#include "widgets/DrawnAttributes.h"
#include "widgets/zwxSpinButton.h"

class wxTextCtrl;

// A one-line value box drawn by itself until the user enters it: a click or the focus makes
// its text editor (a wxTextCtrl over the text area, in the box's font, colours, alignment
// and id, processing Enter), which then stays. Rows of value boxes thus cost a fraction of
// rows of text controls and spin buttons to create. Styles: wxTE_RIGHT or wxTE_CENTRE aligns
// the text; a border other than wxBORDER_NONE draws a sunken frame.
//
// With steps, a "-" face at the left and a "+" face at the right work as zwxSpinButton
// does: a press sends wxEVT_SPIN_DOWN or wxEVT_SPIN_UP with the box's id, repeated while
// held.
class zwxValueBox : public DrawnAttributes<wxControl> {
public:
    static constexpr int kStepWidth = 16;

    zwxValueBox() : m_press(this, [this](int direction) { Step(direction); }) {}
    zwxValueBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos, const wxSize& size,
                long style = 0, bool steps = false);

    // The text shown; no text event.
    void ChangeValue(const wxString& value);
    wxString GetValue() const;
    // Whether the user changed the text since the program last put one in.
    bool IsModified() const;

    // The editor, made when first asked for.
    wxTextCtrl* Editor();
    bool HasEditor() const { return m_editor != nullptr; }
    // Runs on the editor when it is made (at once when it is).
    void WhenEditorMade(std::function<void(wxTextCtrl&)> prepare);

    // The "-" (direction -1) or "+" (+1) face; empty without steps.
    wxRect StepRect(int direction) const;
    // -1 or +1 while a step face is held, else 0.
    int PressedStep() const { return m_press.Pressed(); }

    bool SetFont(const wxFont& font) override;
    bool SetForegroundColour(const wxColour& colour) override;
    bool SetBackgroundColour(const wxColour& colour) override;
    bool Enable(bool enable = true) override;

protected:
    wxSize DoGetBestSize() const override;
    wxSize DoGetSizeFromTextSize(int xlen, int ylen = -1) const override;

private:
    bool HasFrame() const;
    // The text area, inside the steps and the frame.
    wxRect TextRect() const;
    void Step(int direction);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnEditorKey(wxKeyEvent& event);

    wxString m_value;
    long m_boxStyle = 0;
    bool m_steps = false;
    bool m_leaving = false;
    StepPress m_press;
    wxTextCtrl* m_editor = nullptr;
    std::vector<std::function<void(wxTextCtrl&)>> m_prepare;

    wxDECLARE_DYNAMIC_CLASS(zwxValueBox);
};
