#pragma once
// The small buttons and labels of the desktop faces. They paint themselves, so that the
// state colours show whatever the desktop theme does with native buttons, and they keep
// the fixed sizes the faces are laid out with.
#include <wx/control.h>

namespace sonvia {

class FaceLabel : public wxControl {
public:
    FaceLabel() = default;
    FaceLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, long align,
              const wxString& name, bool border = false);

    void SetLabel(const wxString& label) override;
    bool AcceptsFocus() const override { return false; }
    // The control paints its colours itself: no toolkit style to restyle on every change.
    bool SetBackgroundColour(const wxColour& colour) override;
    bool SetForegroundColour(const wxColour& colour) override;

    void OnPaint(wxPaintEvent& event);

protected:
    wxSize DoGetBestSize() const override;
    void OnSize(wxSizeEvent& event);

    wxSize m_fixed;
    long m_align = wxALIGN_CENTRE_HORIZONTAL;
    bool m_border = false;

    wxDECLARE_DYNAMIC_CLASS(FaceLabel);
};

// A push button: a release inside after a press sends wxEVT_BUTTON with its id.
class FaceButton : public FaceLabel {
public:
    FaceButton() = default;
    FaceButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, const wxString& name);

    bool IsPressed() const { return m_pressed; }
    // The click a mouse press and release inside would make.
    void Click();

private:
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnButtonPaint(wxPaintEvent& event);

    bool m_pressed = false;

    wxDECLARE_DYNAMIC_CLASS(FaceButton);
};

} // namespace sonvia
