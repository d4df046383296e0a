/*
 * Draws labels and push buttons that paint themselves, colours and focus mark included. Setters
 * store a new text or colour and ask for a repaint, and the paint handler reads the stored values
 * back. The button builds on the label, replaces its paint handler and keeps a pressed flag that
 * the mouse handlers set and the painting shows. A click is sent only after the press has been
 * fully undone.
 */
#include "canvas/FaceControls.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include "widgets/DrawnAttributes.h"

namespace sonvia {

namespace {

// The face takes the keyboard focus as a whole and its controls cover most of it: each one
// draws its share of the face's focus mark.
void DrawShareOfFaceMark(const wxWindow& control, wxDC& dc)
{
    const wxWindow* face = control.GetParent();
    if (face == nullptr || !face->HasFocus())
        return;
    // The face's rectangle is given in the control's own coordinates. For a control at (40, 10) it
    // starts at (-40, -10), so the pieces drawn by neighbouring controls join into one mark.
    dc.DestroyClippingRegion();
    DrawFocusMark(dc, wxRect(-control.GetPosition(), face->GetClientSize()));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FaceLabel, wxControl);
wxIMPLEMENT_DYNAMIC_CLASS(FaceButton, FaceLabel);

FaceLabel::FaceLabel(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size, long align,
                     const wxString& name, bool border)
    : m_fixed(size), m_align(align), m_border(border)
{
    // wxAutoBufferedPaintDC requires this style, and it is set before the window is created.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxControl::Create(parent, id, wxDefaultPosition, size, wxBORDER_NONE, wxDefaultValidator, name);
    wxControl::SetLabel(label);
    // Makes the size the minimum as well; a dimension left at its default is filled from
    // DoGetBestSize, which needs the label set above.
    SetInitialSize(size);
    Bind(wxEVT_PAINT, &FaceLabel::OnPaint, this);
    Bind(wxEVT_SIZE, &FaceLabel::OnSize, this);
}

void FaceLabel::SetLabel(const wxString& label)
{
    if (label == GetLabel())
        return;
    wxControl::SetLabel(label);
    Refresh(false);
}

bool FaceLabel::SetBackgroundColour(const wxColour& colour)
{
    if (colour == m_backgroundColour)
        return false;
    m_backgroundColour = colour;
    // The base class fields are written directly. An invalid colour clears the flag, so the
    // control no longer counts as having a colour of its own.
    m_hasBgCol = colour.IsOk();
    Refresh(false);
    return true;
}

bool FaceLabel::SetForegroundColour(const wxColour& colour)
{
    if (colour == m_foregroundColour)
        return false;
    m_foregroundColour = colour;
    m_hasFgCol = colour.IsOk();
    Refresh(false);
    return true;
}

wxSize FaceLabel::DoGetBestSize() const
{
    wxSize best = m_fixed;
    // Only a missing dimension is measured: a fixed size of (60, -1) with text 13 pixels high
    // gives 60 by 15. An empty label is measured as "W" so that it keeps a usable height.
    if (best.x <= 0 || best.y <= 0) {
        wxClientDC dc(const_cast<FaceLabel*>(this));
        dc.SetFont(GetFont());
        const wxSize text = dc.GetTextExtent(GetLabel().empty() ? wxString("W") : GetLabel());
        if (best.x <= 0)
            best.x = text.x + 4;
        if (best.y <= 0)
            best.y = text.y + 2;
    }
    return best;
}

void FaceLabel::OnSize(wxSizeEvent& event)
{
    // Border and aligned text depend on the whole area, so a resize repaints all of it.
    Refresh(false);
    event.Skip();
}

void FaceLabel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect area(GetClientSize());
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (m_border) {
        dc.SetPen(wxPen(wxColour(0, 0, 0)));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(area);
    }
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(128, 128, 128));
    dc.SetClippingRegion(area);
    // Only the horizontal flags of the alignment are used; the text is always centred vertically.
    dc.DrawLabel(GetLabel(), area.Deflate(1, 0), (m_align & (wxALIGN_CENTRE_HORIZONTAL | wxALIGN_RIGHT)) | wxALIGN_CENTRE_VERTICAL);
    DrawShareOfFaceMark(*this, dc);
}

FaceButton::FaceButton(wxWindow* parent, wxWindowID id, const wxString& label, const wxSize& size,
                       const wxString& name)
    : FaceLabel(parent, id, label, size, wxALIGN_CENTRE_HORIZONTAL, name)
{
    // The base constructor has already bound its paint handler. The cast matches the handler type
    // used there, by which wxWidgets finds the binding to remove.
    Unbind(wxEVT_PAINT, &FaceLabel::OnPaint, static_cast<FaceLabel*>(this));
    Bind(wxEVT_PAINT, &FaceButton::OnButtonPaint, this);
    Bind(wxEVT_LEFT_DOWN, &FaceButton::OnLeftDown, this);
    // The second press of a fast pair arrives as a double click; without this binding it would not
    // press the button.
    Bind(wxEVT_LEFT_DCLICK, &FaceButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &FaceButton::OnLeftUp, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &FaceButton::OnCaptureLost, this);
    SetBackgroundColour(wxColour(230, 230, 230));
    SetForegroundColour(wxColour(0, 0, 0));
}

void FaceButton::Click()
{
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void FaceButton::OnLeftDown(wxMouseEvent& event)
{
    event.Skip();
    m_pressed = true;
    // With the mouse captured, a release outside the button still arrives here. Capturing twice is
    // an error in wxWidgets, hence the test.
    if (!HasCapture())
        CaptureMouse();
    Refresh(false);
}

void FaceButton::OnLeftUp(wxMouseEvent& event)
{
    event.Skip();
    // Ignores a release without a press, including one that follows a lost capture.
    if (!m_pressed)
        return;
    // Flag and capture are cleared before Click, because its handlers run at once and may open a
    // window or need the mouse themselves.
    m_pressed = false;
    if (HasCapture())
        ReleaseMouse();
    Refresh(false);
    if (wxRect(GetClientSize()).Contains(event.GetPosition()))
        Click();
}

// wxWidgets demands this handler from windows that capture the mouse. The capture is already gone,
// so only the press is dropped, without a click.
void FaceButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_pressed = false;
    Refresh(false);
}

void FaceButton::OnButtonPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxRect area(GetClientSize());
    dc.SetPen(wxPen(m_pressed ? wxColour(40, 40, 40) : wxColour(90, 90, 90)));
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    // Fills the whole area, so no separate clearing is needed.
    dc.DrawRectangle(area);
    // A light top-left edge, dark when pressed.
    dc.SetPen(wxPen(m_pressed ? wxColour(90, 90, 90) : wxColour(255, 255, 255)));
    dc.DrawLine(1, area.height - 2, 1, 1);
    dc.DrawLine(1, 1, area.width - 2, 1);
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxColour(100, 100, 100));
    dc.SetClippingRegion(area);
    wxRect text = area;
    if (m_pressed)
        text.Offset(1, 1);
    dc.DrawLabel(GetLabel(), text, wxALIGN_CENTRE);
    DrawShareOfFaceMark(*this, dc);
}

} // namespace sonvia
