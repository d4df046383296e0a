/*
 * Provides a rectangle that is resized by its handles, and a variant that hosts a real window
 * inside it. The rectangle is the master: UpdateControl derives the window's place from it after
 * moves, resizing, loading or a change of canvas. During a drag the window is hidden and moves do
 * not reach it; OnEndDrag places it anew before showing it. Mouse events over the window can be
 * passed on to the canvas in the canvas's own coordinates.
 */
#include "canvas/kit/RectShape.h"

#include "canvas/kit/DiagramManager.h"
#include "canvas/kit/Properties.h"
#include "canvas/kit/ShapeCanvas.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxSFRectShape, wxSFShapeBase);
wxIMPLEMENT_DYNAMIC_CLASS(wxSFControlShape, wxSFRectShape);

namespace {
// Counts through the enum, so the values from hndLEFTTOP to hndLEFT must stay consecutive.
void AddHandles(std::vector<wxSFShapeHandle>& handles, wxSFShapeBase* shape)
{
    for (int t = wxSFShapeHandle::hndLEFTTOP; t <= wxSFShapeHandle::hndLEFT; ++t)
        handles.emplace_back(shape, static_cast<wxSFShapeHandle::HANDLETYPE>(t));
}
}  // namespace

wxSFRectShape::wxSFRectShape()
{
    AddHandles(m_handles, this);
}

wxSFRectShape::wxSFRectShape(const wxRealPoint& pos, const wxRealPoint& size) : wxSFRectShape()
{
    SetRelativePosition(pos);
    SetRectSize(size);
}

// Negative sides become 0, also for sizes that come from a file.
void wxSFRectShape::SetRectSize(double w, double h)
{
    m_rectSize = wxRealPoint(std::max(0.0, w), std::max(0.0, h));
}

// The position is cut to whole pixels and the size rounded up: x 3.7 with width 10.2 gives x 3 and
// width 11.
wxRect wxSFRectShape::GetBoundingBox() const
{
    const wxRealPoint p = GetAbsolutePosition();
    return wxRect(static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(std::ceil(m_rectSize.x)),
                  static_cast<int>(std::ceil(m_rectSize.y)));
}

// Only grows, because it starts from the present size. With width 100, a child at relative x 80
// that is 40 wide stretches it to 120. Children without sfsALWAYS_INSIDE do not count, and the top
// left corner stays where it is.
void wxSFRectShape::FitToChildren()
{
    double right = m_rectSize.x, bottom = m_rectSize.y;
    for (wxSFShapeBase* c : GetChildrenList()) {
        if (!c->ContainsStyle(sfsALWAYS_INSIDE))
            continue;
        const wxRealPoint rel = c->GetRelativePosition();
        const wxRect b = c->GetBoundingBox();
        right = std::max(right, rel.x + b.width);
        bottom = std::max(bottom, rel.y + b.height);
    }
    m_rectSize = wxRealPoint(right, bottom);
}

void wxSFRectShape::Serialize(wxXmlNode* element) const
{
    wxSFShapeBase::Serialize(element);
    sfprop::WritePoint(element, "size", m_rectSize);
    sfprop::WritePen(element, "border", m_border);
    sfprop::WriteBrush(element, "fill", m_fill);
}

void wxSFRectShape::Deserialize(const wxXmlNode* element)
{
    wxSFShapeBase::Deserialize(element);
    // Starts as the current size, so a missing property changes nothing.
    wxRealPoint size = m_rectSize;
    sfprop::ReadPoint(element, "size", size);
    SetRectSize(size);
    sfprop::ReadPen(element, "border", m_border);
    sfprop::ReadBrush(element, "fill", m_fill);
}

void wxSFRectShape::OnBeginHandle(wxSFShapeHandle& handle)
{
    m_prevPosition = GetRelativePosition();
    m_prevSize = m_rectSize;
    wxSFShapeBase::OnBeginHandle(handle);
}

// Applies one step of a handle drag to the current size. mx and my are the shift of the top left
// corner, which only the left and top handles cause: the left handle moved by 30 on a width of 100
// gives mx 30 and width 70.
void wxSFRectShape::OnHandle(wxSFShapeHandle& handle)
{
    const double dx = handle.GetDelta().x, dy = handle.GetDelta().y;
    double w = m_rectSize.x, h = m_rectSize.y;
    double mx = 0, my = 0;
    switch (handle.GetType()) {
    case wxSFShapeHandle::hndLEFTTOP: mx = dx, my = dy, w -= dx, h -= dy; break;
    case wxSFShapeHandle::hndTOP: my = dy, h -= dy; break;
    case wxSFShapeHandle::hndRIGHTTOP: my = dy, w += dx, h -= dy; break;
    case wxSFShapeHandle::hndRIGHT: w += dx; break;
    case wxSFShapeHandle::hndRIGHTBOTTOM: w += dx, h += dy; break;
    case wxSFShapeHandle::hndBOTTOM: h += dy; break;
    case wxSFShapeHandle::hndLEFTBOTTOM: mx = dx, w -= dx, h += dy; break;
    case wxSFShapeHandle::hndLEFT: mx = dx, w -= dx; break;
    }
    // Never turned inside out: a side stops at the opposite one.
    if (w < 1)
        mx = mx != 0 ? mx - (1 - w) : 0, w = 1;
    // The shift is shortened by what the height lacks. The top handle moved by 120 on a height of
    // 100 gives h -20, so my becomes 120 - 21 = 99 and h 1, and the bottom stays at 100. The
    // bottom handles have no shift, and my stays 0.
    if (h < 1)
        my = my != 0 ? my - (1 - h) : 0, h = 1;
    // Children keep their absolute place while the left or top side moves.
    for (wxSFShapeBase* c : GetChildrenList())
        c->MoveBy(-mx, -my);
    // Named with its class to bypass the override in wxSFControlShape, which would place the
    // window before the new size is stored.
    wxSFShapeBase::MoveBy(mx, my);
    m_rectSize = wxRealPoint(w, h);
    wxSFShapeBase::OnHandle(handle);
}

void wxSFRectShape::DrawNormal(wxDC& dc)
{
    dc.SetPen(m_border);
    dc.SetBrush(m_fill);
    dc.DrawRectangle(GetBoundingBox());
    // Takes the shape's brush and pen out of the device context again after drawing.
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

void wxSFRectShape::DrawHover(wxDC& dc)
{
    dc.SetPen(wxPen(GetHoverColour(), 1));
    dc.SetBrush(m_fill);
    dc.DrawRectangle(GetBoundingBox());
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

// Differs from the hover look only in its border, which is 2 wide instead of 1.
void wxSFRectShape::DrawHighlighted(wxDC& dc)
{
    dc.SetPen(wxPen(GetHoverColour(), 2));
    dc.SetBrush(m_fill);
    dc.DrawRectangle(GetBoundingBox());
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

wxSFControlShape::wxSFControlShape() = default;

namespace {
// One list serves both binding and unbinding, so the two cannot drift apart.
const wxEventTypeTag<wxMouseEvent> kRoutedMouse[] = {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DOWN,
                                                     wxEVT_MOTION};
}  // namespace

// The shape owns its window. The handlers come off first, so that events during destruction do not
// reach a shape that is going away.
wxSFControlShape::~wxSFControlShape()
{
    if (m_control) {
        BindMouse(false);
        m_control->Destroy();
        m_control = nullptr;
    }
}

// Takes ownership of the control and destroys the one it replaces; null just removes it. Passing
// the current control again keeps it and can be used to refit.
void wxSFControlShape::SetControl(wxWindow* control, bool fit)
{
    if (m_control && m_control != control) {
        BindMouse(false);
        m_control->Destroy();
    }
    m_control = control;
    if (!m_control)
        return;
    BindMouse(m_mouseToCanvas);
    // The window has to be a direct child of the canvas, because its position is set in canvas
    // coordinates.
    if (wxSFShapeCanvas* canvas = GetParentCanvas(); canvas && m_control->GetParent() != canvas)
        m_control->Reparent(canvas);
    if (fit) {
        // The minimum size counts only if both sides are set; otherwise the best size is used. A
        // minimum of 80 by 20 with an offset of 5 needs 90 by 30, and a shape that is already
        // larger is not shrunk.
        const wxSize min = m_control->GetMinSize().IsFullySpecified() ? m_control->GetMinSize() : m_control->GetBestSize();
        const double w = min.x + 2.0 * m_controlOffset, h = min.y + 2.0 * m_controlOffset;
        SetRectSize(std::max(m_rectSize.x, w), std::max(m_rectSize.y, h));
    }
    UpdateControl();
}

// The choice is remembered, so it also applies to a control that is set later.
void wxSFControlShape::SetMouseToCanvas(bool on)
{
    m_mouseToCanvas = on;
    if (m_control)
        BindMouse(on);
}

// m_mouseBound describes the current control, so SetControl must unbind the old one before
// swapping. The check against it prevents a double binding, which would deliver each event to the
// canvas twice.
void wxSFControlShape::BindMouse(bool bind)
{
    if (!m_control || bind == m_mouseBound)
        return;
    for (const wxEventTypeTag<wxMouseEvent>& type : kRoutedMouse) {
        if (bind)
            m_control->Bind(type, &wxSFControlShape::RouteMouse, this);
        else
            m_control->Unbind(type, &wxSFControlShape::RouteMouse, this);
    }
    m_mouseBound = bind;
}

// The original event is skipped, so the control still reacts to it, and the canvas handles the
// copy at once. Nothing may use the shape's members after that call.
void wxSFControlShape::RouteMouse(wxMouseEvent& event)
{
    event.Skip();
    wxSFShapeCanvas* canvas = GetParentCanvas();
    if (!canvas || !m_control || m_control->GetParent() != canvas)
        return;
    wxMouseEvent copy(event);
    copy.SetEventObject(canvas);
    copy.SetId(canvas->GetId());
    // Shifts from window to canvas coordinates: a click at 3,4 in a window placed at 50,40 becomes
    // 53,44.
    copy.SetPosition(event.GetPosition() + m_control->GetPosition());
    // The handler may drop this shape (a drop onto a shape that deletes it).
    canvas->GetEventHandler()->ProcessEvent(copy);
}

// Has no effect until both a control and a canvas exist, so it may be called at any stage of
// setting up. A box of 100 by 60 with offset 5 at scale 2 gives a window of 180 by 100.
void wxSFControlShape::UpdateControl()
{
    wxSFShapeCanvas* canvas = GetParentCanvas();
    if (!m_control || !canvas)
        return;
    const wxRect b = GetBoundingBox();
    const wxPoint topLeft = canvas->LP2DP(wxPoint(b.x + m_controlOffset, b.y + m_controlOffset));
    const double scale = canvas->GetScale();
    const int w = static_cast<int>((b.width - 2 * m_controlOffset) * scale);
    const int h = static_cast<int>((b.height - 2 * m_controlOffset) * scale);
    // An offset that leaves no room gives a size of 0 rather than a negative one.
    const wxRect target(topLeft, wxSize(std::max(0, w), std::max(0, h)));
    // Setting an unchanged size is avoided, as this runs on every move and update.
    if (m_control->GetRect() != target)
        m_control->SetSize(target);
}

void wxSFControlShape::Update()
{
    wxSFRectShape::Update();
    UpdateControl();
}

void wxSFControlShape::MoveTo(double x, double y)
{
    // The rectangle moves first, since the window's place is computed from it.
    wxSFRectShape::MoveTo(x, y);
    if (!m_dragging)
        UpdateControl();
}

void wxSFControlShape::MoveBy(double dx, double dy)
{
    wxSFRectShape::MoveBy(dx, dy);
    if (!m_dragging)
        UpdateControl();
}

// Stores only the frame's settings. The hosted window is not written and has to be supplied again
// through SetControl.
void wxSFControlShape::Serialize(wxXmlNode* element) const
{
    wxSFRectShape::Serialize(element);
    sfprop::WriteInt(element, "control_offset", m_controlOffset);
    sfprop::WriteBrush(element, "mod_fill", m_modFill);
    sfprop::WritePen(element, "mod_border", m_modBorder);
}

void wxSFControlShape::Deserialize(const wxXmlNode* element)
{
    wxSFRectShape::Deserialize(element);
    sfprop::ReadInt(element, "control_offset", m_controlOffset);
    sfprop::ReadBrush(element, "mod_fill", m_modFill);
    sfprop::ReadPen(element, "mod_border", m_modBorder);
    // The loaded offset, position and size may all differ, so the window is placed again.
    UpdateControl();
}

void wxSFControlShape::OnBeginDrag(const wxPoint& pos)
{
    // A second call during the same drag must not save the drag colours as the original ones.
    if (!m_dragging) {
        m_dragging = true;
        m_savedFill = m_fill;
        m_savedBorder = m_border;
        m_fill = m_modFill;
        m_border = m_modBorder;
        if (wxSFShapeCanvas* canvas = GetParentCanvas()) {
            // The whole style is saved, not just the flag, so a canvas that did not have sfsDND
            // does not gain it at the end.
            m_savedCanvasStyle = canvas->GetStyle();
            canvas->RemoveStyle(wxSFShapeCanvas::sfsDND);
        }
        if (m_control)
            m_control->Hide();
    }
    wxSFRectShape::OnBeginDrag(pos);
}

void wxSFControlShape::OnEndDrag(const wxPoint& pos)
{
    if (m_dragging) {
        m_dragging = false;
        m_fill = m_savedFill;
        m_border = m_savedBorder;
        if (wxSFShapeCanvas* canvas = GetParentCanvas())
            canvas->SetStyle(m_savedCanvasStyle);
        // Catches up with the moves left out during the drag, while the window is still hidden, so
        // it does not appear at its old place.
        UpdateControl();
        if (m_control) {
            m_control->Show();
            m_control->SetFocus();
        }
    }
    wxSFRectShape::OnEndDrag(pos);
}

// The window follows once per step, after the final size and position are stored.
void wxSFControlShape::OnHandle(wxSFShapeHandle& handle)
{
    wxSFRectShape::OnHandle(handle);
    UpdateControl();
}

// A control set before the shape had a canvas gets its proper parent here, since SetControl could
// not do it then.
void wxSFControlShape::OnManagerChanged()
{
    if (m_control && GetParentCanvas() && m_control->GetParent() != GetParentCanvas())
        m_control->Reparent(GetParentCanvas());
    UpdateControl();
}
