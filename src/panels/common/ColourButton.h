#pragma once

#include <wx/control.h>

class wxDC;

namespace sonvia {

// A button drawn by itself on a face colour that every theme shows (GTK themes ignore
// the background colour of their own buttons). A click sends wxEVT_BUTTON, or with
// kToggle flips the value first and sends wxEVT_TOGGLEBUTTON with the new value as the
// event's integer, from the button's id. The label is drawn in the foreground colour set
// on the button (black until one is set; it is not taken from the parent). A disabled
// button keeps its face and value and draws its label greyed. Lines of the label are
// separated by "\n". With the keyboard focus it draws the focus mark.
class ColourButton : public wxControl {
public:
    enum Mode { kPush, kToggle };

    ColourButton() = default;
    ColourButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, Mode mode,
                 const wxString& name = "button");

    bool Create(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, Mode mode,
                const wxString& name = "button");

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    // The face; the background colour is the face colour.
    bool SetBackgroundColour(const wxColour& colour) override;
    // Toggle state from code; sends nothing.
    void SetValue(bool value);
    bool GetValue() const { return m_value; }
    bool Enable(bool enable = true) override;
    // A button that only shows a state: it takes no focus, and its label keeps its colour
    // while the button is disabled with its page.
    void SetShowOnly(bool showOnly);
    bool AcceptsFocus() const override { return !m_showOnly && wxControl::AcceptsFocus(); }

    // What a click does: the same as a mouse click released over the button.
    void Click();
    // Face, edge and label as a paint draws them, over the client size.
    void Draw(wxDC& dc) const;

protected:
    wxSize DoGetBestSize() const override { return m_size; }
    bool ShouldInheritColours() const override { return false; }
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

private:
    wxString m_label;
    wxSize m_size;
    Mode m_mode = kPush;
    bool m_value = false;
    bool m_pressed = false;
    bool m_showOnly = false;

    wxDECLARE_DYNAMIC_CLASS(ColourButton);
    wxDECLARE_EVENT_TABLE();
};

} // namespace sonvia
