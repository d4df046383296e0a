/*
 * Implements a node in a tree of shapes that owns its children and stores its position relative to
 * its parent. Moving a node therefore carries its subtree along, while absolute positions are
 * summed up the parent chain on request. Layout runs the other way: Update places the node, fits
 * it to its children and hands on to the parent until the top is reached. Painting goes down from
 * parent to children, with state flags and style bits choosing the look. Repaints reach the canvas
 * through the manager, which SetManagerRecursive gives to a whole subtree.
 */
#include "canvas/kit/ShapeBase.h"

#include "canvas/kit/DiagramManager.h"
#include "canvas/kit/Properties.h"
#include "canvas/kit/ShapeCanvas.h"

#include <algorithm>
#include <deque>

wxIMPLEMENT_DYNAMIC_CLASS(wxSFShapeBase, wxObject);

// Computed from the parent's current bounding box on demand, so handles follow a shape while it is
// being resized without any update step.
wxRect wxSFShapeHandle::GetHandleRect() const
{
    const wxRect b = m_parent->GetBoundingBox();
    const int l = b.x, r = b.x + b.width, t = b.y, d = b.y + b.height;
    const int cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    wxPoint c;
    switch (m_type) {
    case hndLEFTTOP: c = {l, t}; break;
    case hndTOP: c = {cx, t}; break;
    case hndRIGHTTOP: c = {r, t}; break;
    case hndRIGHT: c = {r, cy}; break;
    case hndRIGHTBOTTOM: c = {r, d}; break;
    case hndBOTTOM: c = {cx, d}; break;
    case hndLEFTBOTTOM: c = {l, d}; break;
    case hndLEFT: c = {l, cy}; break;
    }
    // Centres the square on the point: with kSize 7 the offset is 3, so a corner at (100, 50)
    // gives pixels 97 to 103 across and 47 to 53 down.
    return wxRect(c.x - kSize / 2, c.y - kSize / 2, kSize, kSize);
}

wxSFShapeBase::wxSFShapeBase() = default;

// A shape owns its children, so they must be heap objects that nobody else deletes.
wxSFShapeBase::~wxSFShapeBase()
{
    // Children die with their parent; each unlinks itself from our list first.
    while (!m_children.empty())
        delete m_children.back();
    DetachFromParent();
}

// Only cuts the link. The relative position stays as it was, so a caller that wants the shape to
// keep its place must read the absolute position first, as Reparent does.
void wxSFShapeBase::DetachFromParent()
{
    if (!m_parent)
        return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

// Appends to out without clearing it and leaves out the shape itself. A child of the wrong class
// is not reported but is still searched below when recursive.
void wxSFShapeBase::GetChildShapes(wxClassInfo* type, ShapeList& out, bool recursive) const
{
    std::deque<const wxSFShapeBase*> queue{this};
    while (!queue.empty()) {
        const wxSFShapeBase* s = queue.front();
        queue.pop_front();
        for (wxSFShapeBase* c : s->m_children) {
            if (!type || c->IsKindOf(type))
                out.push_back(c);
            if (recursive)
                queue.push_back(c);
        }
    }
}

// A shape is not its own ancestor, and null gives false. Callers that must also exclude the shape
// itself test for that separately.
bool wxSFShapeBase::IsAncestor(const wxSFShapeBase* other) const
{
    for (const wxSFShapeBase* p = other ? other->m_parent : nullptr; p; p = p->m_parent)
        if (p == this)
            return true;
    return false;
}

void wxSFShapeBase::Reparent(wxSFShapeBase* parent)
{
    // Moving a shape under itself or one of its descendants would make a cycle, and the parent
    // walks here would never end; such calls are ignored.
    if (parent == m_parent || parent == this || IsAncestor(parent))
        return;
    const wxRealPoint abs = GetAbsolutePosition();
    DetachFromParent();
    if (parent) {
        // Added at the end of the list, so the shape is drawn after its new siblings and appears
        // above them.
        parent->m_children.push_back(this);
        m_parent = parent;
    }
    // Uses the new parent, so it must follow the relinking. A shape at (120, 80) put under a
    // parent at (100, 50) gets the relative position (20, 30).
    m_relativePosition = abs - (m_parent ? m_parent->GetAbsolutePosition() : wxRealPoint());
}

wxSFShapeCanvas* wxSFShapeBase::GetParentCanvas() const
{
    return m_manager ? m_manager->GetShapeCanvas() : nullptr;
}

wxRealPoint wxSFShapeBase::GetAbsolutePosition() const
{
    wxRealPoint p = m_relativePosition;
    for (const wxSFShapeBase* s = m_parent; s; s = s->m_parent)
        p = p + s->m_relativePosition;
    return p;
}

// The base box has no area, so the base Contains and Intersects are false until a subclass returns
// a real size. The casts cut fractions towards zero.
wxRect wxSFShapeBase::GetBoundingBox() const
{
    const wxRealPoint p = GetAbsolutePosition();
    return wxRect(static_cast<int>(p.x), static_cast<int>(p.y), 0, 0);
}

bool wxSFShapeBase::Contains(const wxPoint& pos) const
{
    return GetBoundingBox().Contains(pos);
}

bool wxSFShapeBase::Intersects(const wxRect& rect) const
{
    const wxRect b = GetBoundingBox();
    // Edges that only touch do not count: a box from x = 0 with width 100 does not meet a
    // rectangle that starts at x = 100.
    return b.width > 0 && b.height > 0 && rect.width > 0 && rect.height > 0 && b.x < rect.x + rect.width
           && rect.x < b.x + b.width && b.y < rect.y + rect.height && rect.y < b.y + b.height;
}

// Takes absolute coordinates and stores them relative to the parent. MoveBy needs no such
// conversion, since a shift is the same in both systems.
void wxSFShapeBase::MoveTo(double x, double y)
{
    const wxRealPoint parent = m_parent ? m_parent->GetAbsolutePosition() : wxRealPoint();
    m_relativePosition = wxRealPoint(x - parent.x, y - parent.y);
}

void wxSFShapeBase::MoveBy(double dx, double dy)
{
    m_relativePosition.x += dx;
    m_relativePosition.y += dy;
}

void wxSFShapeBase::Update()
{
    // A shape directly under the top node is not aligned; only a parent that itself has a parent
    // serves as the frame.
    if (m_parent && m_parent->m_parent) {
        const wxRect pb = m_parent->GetBoundingBox();
        const wxRect b = GetBoundingBox();
        switch (m_hAlign) {
        case halignLEFT: m_relativePosition.x = m_hBorder; break;
        case halignCENTER: m_relativePosition.x = (pb.width - b.width) / 2.0; break;
        // In a parent 200 wide, a shape 50 wide with border 10 lands at x = 140, leaving 10 free
        // on the right.
        case halignRIGHT: m_relativePosition.x = pb.width - b.width - m_hBorder; break;
        // NONE and EXPAND both keep the current position here; the base does nothing to stretch a
        // shape.
        default: break;
        }
        switch (m_vAlign) {
        case valignTOP: m_relativePosition.y = m_vBorder; break;
        case valignMIDDLE: m_relativePosition.y = (pb.height - b.height) / 2.0; break;
        case valignBOTTOM: m_relativePosition.y = pb.height - b.height - m_vBorder; break;
        default: break;
        }
    }
    FitToChildren();
    // Goes upwards only, so siblings and children are not laid out again by this call.
    if (m_parent)
        m_parent->Update();
}

void wxSFShapeBase::AcceptChild(const wxString& className)
{
    if (m_acceptedChildren.Index(className) == wxNOT_FOUND)
        m_acceptedChildren.push_back(className);
}

// Names are compared exactly, including case, so accepting a base class does not admit its
// subclasses.
bool wxSFShapeBase::IsChildAccepted(const wxString& className) const
{
    return m_acceptedChildren.Index(className) != wxNOT_FOUND || m_acceptedChildren.Index("All") != wxNOT_FOUND;
}

void wxSFShapeBase::Draw(wxDC& dc, bool children)
{
    // Returning here also skips the children, so hiding a shape hides its subtree.
    if (!m_visible)
        return;
    // Highlighting wins over hovering. A flag whose style bit is missing has no effect, and the
    // shape is drawn as normal.
    if (m_highlighted && ContainsStyle(sfsHIGHLIGHTING))
        DrawHighlighted(dc);
    else if (m_hovered && ContainsStyle(sfsHOVERING))
        DrawHover(dc);
    else
        DrawNormal(dc);
    if (children)
        for (wxSFShapeBase* c : m_children)
            c->Draw(dc, true);
}

// Kept apart from Draw so that the canvas can paint handles after the shapes, where no later shape
// covers them.
void wxSFShapeBase::DrawHandles(wxDC& dc)
{
    if (!m_visible || !m_selected || !m_handlesShown || !ContainsStyle(sfsSHOW_HANDLES))
        return;
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (const wxSFShapeHandle& h : m_handles)
        dc.DrawRectangle(h.GetHandleRect());
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

void wxSFShapeBase::Refresh(bool delayed)
{
    if (wxSFShapeCanvas* canvas = GetParentCanvas()) {
        // The box is widened because handles are centred on its edges and stick out beyond it.
        canvas->RefreshCanvas(false, GetBoundingBox().Inflate(wxSFShapeHandle::kSize));
        if (!delayed)
            canvas->Update();
    }
}

// Writes lasting properties only: selection, hover, highlight and shown handles are left out, and
// so are the children. Names here must match those in Deserialize.
void wxSFShapeBase::Serialize(wxXmlNode* element) const
{
    sfprop::WriteLong(element, "id", m_id);
    sfprop::WriteBool(element, "active", m_active);
    sfprop::WriteBool(element, "visibility", m_visible);
    sfprop::WriteLong(element, "style", m_style);
    sfprop::WriteArray(element, "accepted_children", m_acceptedChildren);
    sfprop::WriteColour(element, "hover_color", m_hoverColour);
    sfprop::WritePoint(element, "relative_position", m_relativePosition);
    sfprop::WriteInt(element, "halign", m_hAlign);
    sfprop::WriteInt(element, "valign", m_vAlign);
    sfprop::WriteDouble(element, "hborder", m_hBorder);
    sfprop::WriteDouble(element, "vborder", m_vBorder);
}

void wxSFShapeBase::Deserialize(const wxXmlNode* element)
{
    sfprop::ReadLong(element, "id", m_id);
    sfprop::ReadBool(element, "active", m_active);
    sfprop::ReadBool(element, "visibility", m_visible);
    sfprop::ReadLong(element, "style", m_style);
    sfprop::ReadArray(element, "accepted_children", m_acceptedChildren);
    sfprop::ReadColour(element, "hover_color", m_hoverColour);
    sfprop::ReadPoint(element, "relative_position", m_relativePosition);
    int a = m_hAlign;
    sfprop::ReadInt(element, "halign", a);
    // Checked before the cast so that a stored number outside the enum, such as 9, leaves the
    // current alignment in place. The vertical value gets the same check below.
    if (a >= halignNONE && a <= halignEXPAND)
        m_hAlign = static_cast<HALIGN>(a);
    a = m_vAlign;
    sfprop::ReadInt(element, "valign", a);
    if (a >= valignNONE && a <= valignEXPAND)
        m_vAlign = static_cast<VALIGN>(a);
    sfprop::ReadDouble(element, "hborder", m_hBorder);
    sfprop::ReadDouble(element, "vborder", m_vBorder);
}

// The hooks do nothing by default, so a subclass overrides just those it needs.
void wxSFShapeBase::OnBeginDrag(const wxPoint&) {}
void wxSFShapeBase::OnDragging(const wxPoint&) {}
void wxSFShapeBase::OnEndDrag(const wxPoint&) {}
void wxSFShapeBase::OnBeginHandle(wxSFShapeHandle&) {}
void wxSFShapeBase::OnHandle(wxSFShapeHandle&) {}
void wxSFShapeBase::OnEndHandle(wxSFShapeHandle&) {}
void wxSFShapeBase::OnChildDropped(const wxRealPoint&, wxSFShapeBase*) {}
void wxSFShapeBase::OnLeftClick(const wxPoint&) {}
void wxSFShapeBase::OnLeftDoubleClick(const wxPoint&) {}
void wxSFShapeBase::OnRightClick(const wxPoint&) {}
bool wxSFShapeBase::OnKey(int) { return false; }
void wxSFShapeBase::DrawNormal(wxDC&) {}
void wxSFShapeBase::DrawHover(wxDC&) {}
void wxSFShapeBase::DrawHighlighted(wxDC&) {}

// Children come first, so when a shape's OnManagerChanged runs, its whole subtree already has the
// new manager. Null means the subtree has left its manager.
void wxSFShapeBase::SetManagerRecursive(wxSFDiagramManager* manager)
{
    m_manager = manager;
    for (wxSFShapeBase* c : m_children)
        c->SetManagerRecursive(manager);
    OnManagerChanged();
}
