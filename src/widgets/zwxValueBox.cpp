/*
 * Shows a one-line value by painting it, and puts a real text control over the text area once
 * focus, a click or a caller asks for one. Until then m_value holds the text; afterwards the
 * editor does, and reads, writes, fonts and colours are passed on to it. Painting, hit testing and
 * editor placement share StepRect and TextRect, so what is drawn and what reacts stay aligned. A
 * press on a step face goes to m_press, whose callback is Step, which sends the spin event.
 */
#include "widgets/zwxValueBox.h"

#include <algorithm>

#include <wx/dcbuffer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "widgets/zwxSpinButton.h"

wxIMPLEMENT_DYNAMIC_CLASS(zwxValueBox, wxControl);

namespace {

constexpr int kTextMargin = 4;
constexpr int kLeastHeight = 20;
const wxColour kShade{120, 120, 120};
const wxColour kLight{235, 235, 235};

} // namespace

zwxValueBox::zwxValueBox(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                         const wxSize& size, long style, bool steps)
    : m_value(value), m_boxStyle(style), m_steps(steps), m_press(this, [this](int direction) { Step(direction); })
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Border and alignment bits are kept from the native window because OnPaint draws the frame
    // and aligns the text itself from m_boxStyle. A native border would add a second frame.
    wxControl::Create(parent, id, pos, size, (style & ~(wxBORDER_MASK | wxTE_RIGHT | wxTE_CENTRE)) | wxBORDER_NONE,
                      wxDefaultValidator, "text");
    Bind(wxEVT_PAINT, &zwxValueBox::OnPaint, this);
    Bind(wxEVT_SIZE, &zwxValueBox::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &zwxValueBox::OnMouse, this);
    // The second of two quick presses arrives as a double click, not as a button-down. Without
    // this binding, fast clicking on a step face would lose steps.
    Bind(wxEVT_LEFT_DCLICK, &zwxValueBox::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &zwxValueBox::OnMouse, this);
    // Once the capture is taken away, the button-up may never reach the box, so the held press is
    // told here.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_press.Lost(); });
    Bind(wxEVT_SET_FOCUS, &zwxValueBox::OnFocus, this);
    SetInitialSize(size);
}

bool zwxValueBox::HasFrame() const
{
    const long border = m_boxStyle & wxBORDER_MASK;
    return border != 0 && border != wxBORDER_NONE;
}

wxRect zwxValueBox::StepRect(int direction) const
{
    if (!m_steps)
        return {};
    const wxSize size = GetClientSize();
    return wxRect(direction < 0 ? 0 : size.x - kStepWidth, 0, kStepWidth, size.y);
}

wxRect zwxValueBox::TextRect() const
{
    const wxSize size = GetClientSize();
    const int steps = m_steps ? kStepWidth : 0;
    const int frame = HasFrame() ? 1 : 0;
    // A framed box of 100 x 20 with steps gives 16 + 1 = 17 pixels at each side, hence (17, 1, 66,
    // 18). The lower limit of 1 keeps the size valid for the editor when the box is narrower than
    // its faces.
    return wxRect(steps + frame, frame, std::max(1, size.x - 2 * (steps + frame)), std::max(1, size.y - 2 * frame));
}

void zwxValueBox::ChangeValue(const wxString& value)
{
    if (m_editor) {
        // wxTextCtrl::ChangeValue sends no text event and clears the modified flag, which
        // IsModified relies on.
        m_editor->ChangeValue(value);
        return;
    }
    if (value == m_value)
        return;
    m_value = value;
    Refresh();
}

wxString zwxValueBox::GetValue() const
{
    return m_editor ? m_editor->GetValue() : m_value;
}

bool zwxValueBox::IsModified() const
{
    return m_editor && m_editor->IsModified();
}

wxTextCtrl* zwxValueBox::Editor()
{
    if (m_editor)
        return m_editor;
    const wxRect area = TextRect();
    // The editor is a child, so the window tree deletes it. Sharing the box's id lets its command
    // events reach the parents under the id they know.
    m_editor = new wxTextCtrl(this, GetId(), m_value, area.GetPosition(), area.GetSize(),
                              wxTE_PROCESS_ENTER | wxBORDER_NONE | (m_boxStyle & (wxTE_RIGHT | wxTE_CENTRE)));
    m_editor->Bind(wxEVT_KEY_DOWN, &zwxValueBox::OnEditorKey, this);
    m_editor->SetFont(GetFont());
    if (m_hasBgCol)
        m_editor->SetBackgroundColour(GetBackgroundColour());
    if (m_hasFgCol)
        m_editor->SetForegroundColour(GetForegroundColour());
    // The callbacks run after the font and colours, so they can override them. m_editor is already
    // set, so a callback that calls WhenEditorMade runs at once instead of growing the vector
    // being walked.
    for (auto& prepare : m_prepare)
        prepare(*m_editor);
    m_prepare.clear();
    Refresh();
    return m_editor;
}

void zwxValueBox::WhenEditorMade(std::function<void(wxTextCtrl&)> prepare)
{
    if (m_editor)
        prepare(*m_editor);
    else
        m_prepare.push_back(std::move(prepare));
}

bool zwxValueBox::SetFont(const wxFont& font)
{
    if (!DrawnAttributes::SetFont(font))
        return false;
    // The best size is measured with the font, so the cached one no longer holds.
    InvalidateBestSize();
    if (m_editor)
        m_editor->SetFont(font);
    return true;
}

bool zwxValueBox::SetForegroundColour(const wxColour& colour)
{
    if (!DrawnAttributes::SetForegroundColour(colour))
        return false;
    if (m_editor)
        m_editor->SetForegroundColour(colour);
    return true;
}

bool zwxValueBox::SetBackgroundColour(const wxColour& colour)
{
    if (!DrawnAttributes::SetBackgroundColour(colour))
        return false;
    if (m_editor)
        m_editor->SetBackgroundColour(colour);
    return true;
}

bool zwxValueBox::Enable(bool enable)
{
    if (!DrawnAttributes::Enable(enable))
        return false;
    // A disabled window gets no mouse input, so the button-up that ends a hold would not come.
    if (!enable)
        m_press.Release();
    return true;
}

wxSize zwxValueBox::DoGetSizeFromTextSize(int xlen, int ylen) const
{
    const int frame = HasFrame() ? 2 : 0;
    const int steps = m_steps ? 2 * kStepWidth : 0;
    const int textHeight = ylen > 0 ? ylen : GetCharHeight();
    // Text of 30 x 17 with frame and steps needs 30 + 8 + 2 + 32 = 72 by 17 + 4 + 2 = 23 pixels.
    // Without a text height the font's character height is used.
    return wxSize(xlen + 2 * kTextMargin + frame + steps, std::max(kLeastHeight, textHeight + 4 + frame));
}

wxSize zwxValueBox::DoGetBestSize() const
{
    return DoGetSizeFromTextSize(std::max(GetTextExtent(m_value).x, 20));
}

void zwxValueBox::OnSize(wxSizeEvent& event)
{
    if (m_editor) {
        const wxRect area = TextRect();
        m_editor->SetSize(area);
    }
    Refresh();
    event.Skip();
}

void zwxValueBox::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    const wxColour background = FillWithParentBackground(dc);
    for (int direction : {-1, 1})
        if (m_steps)
            DrawSpinFace(dc, StepRect(direction), direction > 0, m_press.Pressed() == direction, background);

    const int steps = m_steps ? kStepWidth : 0;
    const wxRect box(steps, 0, std::max(0, size.x - 2 * steps), size.y);
    dc.SetBrush(wxBrush(GetBackgroundColour()));
    dc.DrawRectangle(box);
    if (HasFrame()) {
        // Sunken: shaded above and left, lit below and right.
        dc.SetPen(wxPen(kShade));
        dc.DrawLine(box.GetLeft(), 0, box.GetRight(), 0);
        dc.DrawLine(box.GetLeft(), 0, box.GetLeft(), size.y - 1);
        dc.SetPen(wxPen(kLight));
        // DrawLine leaves out its end point. The lit lines therefore run one pixel further to fill
        // the bottom right corner, and the shaded ones stop short of the two corners they share
        // with them.
        dc.DrawLine(box.GetRight(), 0, box.GetRight(), size.y);
        dc.DrawLine(box.GetLeft(), size.y - 1, box.GetRight() + 1, size.y - 1);
    }
    if (m_editor)
        return;
    dc.SetFont(GetFont());
    dc.SetTextForeground(IsEnabled() ? GetForegroundColour() : wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    int align = wxALIGN_LEFT;
    if (m_boxStyle & wxTE_RIGHT)
        align = wxALIGN_RIGHT;
    else if (m_boxStyle & wxTE_CENTRE)
        align = wxALIGN_CENTER_HORIZONTAL;
    wxRect text = TextRect();
    text.Deflate(kTextMargin - 1, 0);
    // DrawLabel does not clip, so a long value would otherwise run over the "+" face.
    dc.SetClippingRegion(text);
    dc.DrawLabel(m_value, text, align | wxALIGN_CENTER_VERTICAL);
    dc.DestroyClippingRegion();
}

// The box does not change its own value here; whoever handles the event has to put the new text
// in.
void zwxValueBox::Step(int direction)
{
    wxSpinEvent event(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
    event.SetEventObject(this);
    ProcessWindowEvent(event);
}

void zwxValueBox::OnMouse(wxMouseEvent& event)
{
    // Handled before the enabled check, so a press still ends if the box was disabled meanwhile.
    if (event.LeftUp()) {
        m_press.Release();
        return;
    }
    if (!IsEnabled())
        return;
    for (int direction : {-1, 1}) {
        if (m_steps && StepRect(direction).Contains(event.GetPosition())) {
            m_press.Press(direction);
            return;
        }
    }
    Editor()->SetFocus();
}

void zwxValueBox::OnEditorKey(wxKeyEvent& event)
{
    // Tab in the editor moves on from the box, among the box's own neighbours: navigation
    // starts from the focused window, so the box takes the focus for that moment.
    if (event.GetKeyCode() == WXK_TAB && !event.ControlDown() && !event.AltDown()) {
        // Without the flag OnFocus would hand the focus straight back to the editor, and
        // navigation would start inside the box again.
        m_leaving = true;
        SetFocus();
        m_leaving = false;
        Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
        return;
    }
    event.Skip();
}

void zwxValueBox::OnFocus(wxFocusEvent& event)
{
    // The box hands its focus on to the editor.
    if (IsEnabled() && !m_leaving)
        Editor()->SetFocus();
    event.Skip();
}
