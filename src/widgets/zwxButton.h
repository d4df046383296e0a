#pragma once

#include <wx/bitmap.h>
#include <wx/window.h>

// Push button drawn from four images (normal, hover, pressed, disabled) with a centred label.
// A click (mouse release inside, Enter or Space) sends wxEVT_BUTTON with integer 0, the
// button's id and its parent as event object, processed at once by the button itself.
class zwxButton : public wxWindow {
public:
    enum State { kNormal = 0, kHover = 1, kPressed = 2 };

    zwxButton();
    zwxButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const char* const* normal,
              const char* const* hover, const char* const* pressed, const char* const* disabled);
    ~zwxButton() override;

    void SetLabel(const wxString& label) override;
    wxString GetLabel() const override { return m_label; }
    void SetLabelFont(const wxFont& font);
    void SetColours(wxColour normal, wxColour pressed);
    bool Enable(bool enable = true) override;

    int GetState() const { return m_state; }
    bool IsButtonEnabled() const { return m_enabled; }
    // The text colour painting uses in the current state.
    wxColour CurrentTextColour() const;
    // Where the label is drawn, clipped to the button.
    wxPoint LabelOrigin(wxDC& dc) const;

protected:
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    void DrawButton(wxDC& dc);
    void SendClick(int value);
    // Tab moves the focus within the parent; true when the key was Tab.
    bool HandleTab(const wxKeyEvent& event);
    static bool IsPress(const wxMouseEvent& event);
    static bool IsRelease(const wxMouseEvent& event);
    bool IsInside(const wxMouseEvent& event) const;

    int m_width = 46;
    int m_height = 20;
    bool m_enabled = true;
    int m_state = kNormal;
    wxString m_label;
    wxFont m_labelFont;
    wxColour m_normalText{0, 0, 0};
    wxColour m_pressedText{0, 0, 0};
    wxBitmap* m_images[4] = {nullptr, nullptr, nullptr, nullptr};

private:
    wxDECLARE_DYNAMIC_CLASS(zwxButton);
    wxDECLARE_EVENT_TABLE();
};

// Toggle variant: every click flips the checked flag; the event's integer is the new state.
class zwxCheckButton : public zwxButton {
public:
    zwxCheckButton() = default;
    zwxCheckButton(wxWindow* parent, wxWindowID id, const wxPoint& pos, const char* const* normal,
                   const char* const* hover, const char* const* pressed, const char* const* disabled);

    // Sets the look and the flag from device data; sends nothing.
    void SetChecked(bool checked);
    bool IsChecked() const { return m_checked; }

protected:
    void OnMouse(wxMouseEvent& event);
    void OnChar(wxKeyEvent& event);
    void Toggle();

    bool m_checked = false;

private:
    wxDECLARE_EVENT_TABLE();
};
