/*
 * Turns window input into edits of a diagram and paints the result. Events arrive in window
 * pixels, and DP2LP turns them into the diagram coordinates used for hit tests, moves and drawing.
 * A press chooses m_mode (resize, possible drag or rubber band), motion carries that mode on, and
 * the release finishes it and returns to Ready. The canvas keeps raw pointers to shapes and to the
 * active handle, so a shape about to be deleted must go through ForgetShape while its tree links
 * still stand. Changes of scale or scroll position end in UpdateControls, which puts hosted
 * windows back over their shapes.
 */
#include "canvas/kit/ShapeCanvas.h"

#include <wx/dcbuffer.h>

#include "canvas/kit/RectShape.h"

#include <algorithm>
#include <cmath>

wxIMPLEMENT_DYNAMIC_CLASS(wxSFShapeCanvas, wxScrolledWindow);

wxBEGIN_EVENT_TABLE(wxSFShapeCanvas, wxScrolledWindow)
    EVT_PAINT(wxSFShapeCanvas::HandlePaint)
    EVT_ERASE_BACKGROUND(wxSFShapeCanvas::HandleErase)
    EVT_LEFT_DOWN(wxSFShapeCanvas::HandleLeftDown)
    EVT_LEFT_UP(wxSFShapeCanvas::HandleLeftUp)
    EVT_LEFT_DCLICK(wxSFShapeCanvas::HandleLeftDClick)
    EVT_RIGHT_DOWN(wxSFShapeCanvas::HandleRightDown)
    EVT_MOTION(wxSFShapeCanvas::HandleMotion)
    EVT_KEY_DOWN(wxSFShapeCanvas::HandleKeyDown)
    EVT_LEAVE_WINDOW(wxSFShapeCanvas::HandleLeave)
    EVT_SIZE(wxSFShapeCanvas::HandleSize)
    EVT_SCROLLWIN(wxSFShapeCanvas::HandleScroll)
    EVT_KILL_FOCUS(wxSFShapeCanvas::HandleFocus)
wxEND_EVENT_TABLE()

wxSFShapeCanvas::wxSFShapeCanvas() = default;

wxSFShapeCanvas::wxSFShapeCanvas(wxSFDiagramManager* manager, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
    SetDiagramManager(manager);
}

bool wxSFShapeCanvas::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The buffered paint DC in HandlePaint needs this style: the paint handler covers the whole
    // background itself, so no separate erase is wanted.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxScrolledWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetScrollRate(5, 5);
    // The scrollable area is in window pixels and does not follow the scale: at scale 2 it shows
    // 1000 by 1000 diagram units.
    SetVirtualSize(2000, 2000);
    return true;
}

wxSFShapeCanvas::~wxSFShapeCanvas()
{
    if (!m_manager)
        return;
    // Hosted windows are our children and die with us; their shapes must not touch them again.
    ShapeList shapes;
    // Runs before the base destructor deletes the child windows, so the shapes drop their pointers
    // while those windows still exist.
    m_manager->GetShapes(nullptr, shapes);
    for (wxSFShapeBase* s : shapes)
        s->ReleaseControl();
    wxSFDiagramManager* manager = m_manager;
    // Cleared before the manager is told, so that the canvas no longer refers to it while the link
    // is being cut.
    m_manager = nullptr;
    manager->SetShapeCanvas(nullptr);
}

// Switching managers abandons a gesture in progress without calling its end hooks, because the
// remembered shapes and handle belong to the old diagram.
void wxSFShapeCanvas::SetDiagramManager(wxSFDiagramManager* manager)
{
    if (m_manager == manager)
        return;
    wxSFDiagramManager* old = m_manager;
    m_manager = manager;
    m_mode = Mode::Ready;
    m_dragged.clear();
    m_shapeUnderCursor = m_highlighted = m_dropTarget = nullptr;
    m_activeHandle = nullptr;
    // The old manager may already be showing in another canvas; its link is cut only if it still
    // points here.
    if (old && old->GetShapeCanvas() == this)
        old->SetShapeCanvas(nullptr);
    if (manager)
        manager->SetShapeCanvas(this);
}

void wxSFShapeCanvas::SetGridSize(const wxSize& size)
{
    // FitPositionToGrid and the grid drawing divide by these numbers, so zero must never get in.
    if (size.x > 0 && size.y > 0)
        m_settings.m_gridSize = size;
}

void wxSFShapeCanvas::SetHoverColour(const wxColour& c)
{
    m_settings.m_hoverColour = c;
    if (!m_manager)
        return;
    ShapeList all;
    m_manager->GetShapes(nullptr, all);
    for (wxSFShapeBase* s : all)
        s->SetHoverColour(c);
}

// Zero and negative scales are ignored, since DP2LP divides by the scale. The new value has to be
// stored before the hosted windows are placed with it.
void wxSFShapeCanvas::SetScale(double scale)
{
    if (scale > 0) {
        m_settings.m_scale = scale;
        UpdateControls();
        RefreshCanvas(true);
    }
}

// Undoes the scrolling first, then the scale. With scale 2 and the view scrolled by 100 pixels,
// window x = 50 becomes 150 and then diagram x = 75; LP2DP takes the same steps backwards.
wxPoint wxSFShapeCanvas::DP2LP(const wxPoint& pos) const
{
    const wxPoint u = CalcUnscrolledPosition(pos);
    return wxPoint(static_cast<int>(u.x / m_settings.m_scale), static_cast<int>(u.y / m_settings.m_scale));
}

wxPoint wxSFShapeCanvas::LP2DP(const wxPoint& pos) const
{
    return CalcScrolledPosition(wxPoint(static_cast<int>(pos.x * m_settings.m_scale), static_cast<int>(pos.y * m_settings.m_scale)));
}

wxRect wxSFShapeCanvas::LP2DP(const wxRect& rect) const
{
    const wxPoint tl = LP2DP(rect.GetTopLeft());
    // Sizes are rounded up so that a repaint area does not lose its last partial pixel: width 15
    // at scale 0.5 gives 8, not 7.
    return wxRect(tl, wxSize(static_cast<int>(std::ceil(rect.width * m_settings.m_scale)),
                             static_cast<int>(std::ceil(rect.height * m_settings.m_scale))));
}

wxPoint wxSFShapeCanvas::FitPositionToGrid(const wxPoint& pos) const
{
    if (!ContainsStyle(sfsGRID_USE))
        return pos;
    const wxSize g = m_settings.m_gridSize;
    // Integer division drops the remainder: with a grid of 10, x = 27 becomes 20. It cuts towards
    // zero, so -7 becomes 0.
    return wxPoint(pos.x / g.x * g.x, pos.y / g.y * g.y);
}

void wxSFShapeCanvas::GetShapesInside(const wxRect& rect, ShapeList& out) const
{
    if (m_manager)
        m_manager->GetShapesInside(rect, out);
}

// Counts from 1, and only shapes that pass the mode filter are counted. With searchUNSELECTED and
// nth 1, selected shapes in front are skipped and the first unselected one is returned.
wxSFShapeBase* wxSFShapeCanvas::GetShapeAtPosition(const wxPoint& pos, int nth, SEARCHMODE mode) const
{
    if (!m_manager)
        return nullptr;
    ShapeList at;
    m_manager->GetShapesAtPosition(pos, at);
    int n = 0;
    for (wxSFShapeBase* s : at) {
        if ((mode == searchSELECTED && !s->IsSelected()) || (mode == searchUNSELECTED && s->IsSelected()))
            continue;
        if (++n == nth)
            return s;
    }
    return nullptr;
}

void wxSFShapeCanvas::GetSelectedShapes(ShapeList& out) const
{
    if (!m_manager)
        return;
    ShapeList all;
    m_manager->GetShapes(nullptr, all);
    for (wxSFShapeBase* s : all)
        if (s->IsSelected())
            out.push_back(s);
}

void wxSFShapeCanvas::DeselectAll()
{
    if (!m_manager)
        return;
    ShapeList all;
    m_manager->GetShapes(nullptr, all);
    for (wxSFShapeBase* s : all) {
        if (s->IsSelected())
            s->Refresh();
        s->Select(false);
        s->ShowHandles(false);
    }
}

void wxSFShapeCanvas::SelectAll()
{
    if (!m_manager)
        return;
    ShapeList top;
    // Selects only the shapes directly under the root; their children move and get deleted with
    // them anyway.
    m_manager->GetRootItem()->GetChildShapes(nullptr, top, false);
    for (wxSFShapeBase* s : top) {
        s->Select(true);
        s->ShowHandles(true);
    }
    RefreshCanvas(false);
}

// Changes the flags only; a caller that wants the handles gone from the screen must ask for a
// repaint.
void wxSFShapeCanvas::HideAllHandles()
{
    if (!m_manager)
        return;
    ShapeList all;
    m_manager->GetShapes(nullptr, all);
    for (wxSFShapeBase* s : all)
        s->ShowHandles(false);
}

// Clears the pointers the canvas holds to a shape or its descendants. The shape must still be
// alive with its tree intact, because IsAncestor walks the parent links.
void wxSFShapeCanvas::ForgetShape(wxSFShapeBase* shape)
{
    auto gone = [shape](const wxSFShapeBase* s) { return s && (s == shape || shape->IsAncestor(s)); };
    if (gone(m_shapeUnderCursor))
        m_shapeUnderCursor = nullptr;
    if (gone(m_highlighted))
        m_highlighted = nullptr;
    if (gone(m_dropTarget))
        m_dropTarget = nullptr;
    // The handle is stored inside its shape, so it vanishes with it, and the resize has to end
    // here.
    if (m_activeHandle && gone(m_activeHandle->GetParentShape())) {
        m_activeHandle = nullptr;
        m_mode = Mode::Ready;
    }
    const size_t before = m_dragged.size();
    // Shortens the list even while a drag loop is running, which is why those loops use indexes or
    // look entries up again.
    std::erase_if(m_dragged, [&](const Dragged& d) { return gone(d.shape); });
    for (Dragged& d : m_dragged)
        if (gone(d.oldParent))
            d.oldParent = m_manager ? m_manager->GetRootItem() : nullptr;
    // Ends the drag only if this call removed the last dragged shape.
    if (before != m_dragged.size() && m_dragged.empty() && m_mode == Mode::Drag)
        m_mode = Mode::Ready;
}

// Takes diagram coordinates. An empty rectangle means the whole canvas; otherwise two extra window
// pixels make up for rounding in LP2DP.
void wxSFShapeCanvas::RefreshCanvas(bool erase, const wxRect& rect)
{
    if (rect.IsEmpty())
        Refresh(erase);
    else
        RefreshRect(LP2DP(rect).Inflate(2), erase);
}

void wxSFShapeCanvas::InvalidateVisibleRect()
{
    Refresh(false);
}

void wxSFShapeCanvas::HandlePaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    // Shifts the origin by the scroll position. Together with the user scale below it lets
    // DrawContent and the shapes draw in plain diagram coordinates.
    DoPrepareDC(dc);
    dc.SetUserScale(m_settings.m_scale, m_settings.m_scale);
    DrawContent(dc);
}

void wxSFShapeCanvas::DrawContent(wxDC& dc)
{
    dc.SetBackground(wxBrush(m_settings.m_backgroundColour));
    dc.Clear();
    const wxSize client = GetClientSize();
    const wxPoint from = DP2LP(wxPoint(0, 0));
    // One unit more, because DP2LP cuts fractions off and the last row and column could otherwise
    // be missed.
    const wxPoint to = DP2LP(wxPoint(client.x, client.y)) + wxPoint(1, 1);
    if (ContainsStyle(sfsGRID_SHOW)) {
        const int sx = m_settings.m_gridSize.x * m_settings.m_gridLineMult;
        const int sy = m_settings.m_gridSize.y * m_settings.m_gridLineMult;
        dc.SetPen(wxPen(m_settings.m_gridColour, 1, static_cast<wxPenStyle>(m_settings.m_gridStyle)));
        for (int x = from.x / sx * sx; x <= to.x; x += sx)
            dc.DrawLine(x, from.y, x, to.y);
        for (int y = from.y / sy * sy; y <= to.y; y += sy)
            dc.DrawLine(from.x, y, to.x, y);
        dc.SetPen(wxNullPen);
    }
    if (!m_manager)
        return;
    const wxRect visible(from, to);
    for (wxSFShapeBase* s : m_manager->GetRootItem()->GetChildrenList())
        s->Draw(dc, true);
    // Handles come in a second pass over the whole tree, so that they lie on top of the shapes.
    // Those outside the view are skipped, with the box widened by the handle size.
    ShapeList all;
    m_manager->GetShapes(nullptr, all);
    for (wxSFShapeBase* s : all)
        if (s->GetBoundingBox().Inflate(wxSFShapeHandle::kSize).Intersects(visible))
            s->DrawHandles(dc);
    if (m_mode == Mode::MultiSelect) {
        dc.SetPen(wxPen(wxColour(100, 100, 100), 1, wxPENSTYLE_DOT));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(RubberRect());
        dc.SetBrush(wxNullBrush);
        dc.SetPen(wxNullPen);
    }
}

// Sorts the corners, so the band may be pulled in any direction. Both corners belong to the
// rectangle, so even a band of one point is 1 by 1 and RefreshCanvas does not take it for empty.
wxRect wxSFShapeCanvas::RubberRect() const
{
    return wxRect(wxPoint(std::min(m_pressPos.x, m_rubberEnd.x), std::min(m_pressPos.y, m_rubberEnd.y)),
                  wxPoint(std::max(m_pressPos.x, m_rubberEnd.x), std::max(m_pressPos.y, m_rubberEnd.y)));
}

// Empty space and shapes that host no window end up with the focus on the canvas, which needs it
// to receive the Delete key.
void wxSFShapeCanvas::FocusAt(const wxPoint& lpos)
{
    const auto* hosting = dynamic_cast<const wxSFControlShape*>(GetShapeAtPosition(lpos));
    wxWindow* control = hosting ? hosting->GetControl() : nullptr;
    if (control && control->IsShownOnScreen() && control->IsEnabled() && control->AcceptsFocusRecursively()) {
        control->SetFocus();
        return;
    }
    // Not one of the hosted windows, which a plain SetFocus would choose; the canvas is
    // unfocusable while it has children that take the keyboard, so that Tab passes it by.
    SetCanFocus(true);
    SetFocusIgnoringChildren();
}

void wxSFShapeCanvas::HandleFocus(wxFocusEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != this)
        return;
    // Focusable again only without children that take the keyboard, as before the press.
    const wxWindowList& children = GetChildren();
    SetCanFocus(std::none_of(children.begin(), children.end(), [](const wxWindow* child) {
        return child->IsShown() && child->IsEnabled() && child->AcceptsFocusRecursively();
    }));
}

// Decides what the gesture will be, in order: a handle, empty space, then the shape under the
// cursor. Nothing moves yet; OnMouseMove does the work according to m_mode.
void wxSFShapeCanvas::OnLeftDown(wxMouseEvent& event)
{
    // The place pressed, before the focus moves.
    const wxPoint lpos = DP2LP(event.GetPosition());
    FocusAt(lpos);
    m_pressPos = m_lastPos = m_rubberEnd = lpos;
    m_dragged.clear();
    if (!m_manager)
        return;
    // A handle of a selected shape first.
    ShapeList selected;
    // Handles are tested before shapes because they reach beyond their shape's box and may lie
    // over a neighbour.
    GetSelectedShapes(selected);
    for (wxSFShapeBase* s : selected) {
        if (!s->ContainsStyle(wxSFShapeBase::sfsSIZE_CHANGE) || !s->AreHandlesShown())
            continue;
        for (wxSFShapeHandle& h : s->GetHandles())
            if (h.Contains(lpos)) {
                // Points into the shape's own handle list, so that list must not be rebuilt while
                // the resize lasts.
                m_activeHandle = &h;
                h.ResetTotal();
                m_mode = Mode::Handle;
                s->OnBeginHandle(h);
                return;
            }
    }
    wxSFShapeBase* shape = GetShapeAtPosition(lpos);
    if (!shape) {
        DeselectAll();
        // The rubber band starts at m_pressPos, set above. Without multi-selection a press on
        // empty space only deselects.
        m_mode = ContainsStyle(sfsMULTI_SELECTION) ? Mode::MultiSelect : Mode::Ready;
        RefreshCanvas(false);
        return;
    }
    // A plain press on a shape that is already selected keeps the selection, so that a group can
    // be dragged by any of its members. With Ctrl it takes that shape out instead.
    if (!shape->IsSelected()) {
        if (!event.ControlDown() || !ContainsStyle(sfsMULTI_SELECTION))
            DeselectAll();
        shape->Select(true);
    } else if (event.ControlDown()) {
        shape->Select(false);
        shape->ShowHandles(false);
        shape->Refresh();
        m_mode = Mode::Ready;
        return;
    }
    shape->ShowHandles(true);
    shape->Refresh();
    shape->OnLeftClick(lpos);
    // Only a possible drag: it becomes Mode::Drag when the cursor leaves the pressed point, and a
    // release before that counts as a click.
    m_mode = Mode::DragInit;
}

void wxSFShapeCanvas::OnMouseMove(wxMouseEvent& event)
{
    const wxPoint lpos = DP2LP(event.GetPosition());
    UpdateHover(lpos);
    if (!m_manager || !event.LeftIsDown()) {
        // DragInit is left out because nothing has moved yet, so there is nothing to finish.
        if (m_mode != Mode::Ready && m_mode != Mode::DragInit && !event.LeftIsDown()) {
            // The button went up outside the window; finish what was going on.
            wxMouseEvent up(wxEVT_LEFT_UP);
            up.SetPosition(event.GetPosition());
            OnLeftUp(up);
        }
        return;
    }
    switch (m_mode) {
    case Mode::DragInit: {
        if (lpos == m_pressPos)
            return;
        ShapeList selected;
        GetSelectedShapes(selected);
        for (wxSFShapeBase* s : selected) {
            // A selected child of a selected shape moves with its parent.
            bool parentMoves = false;
            // Shifting both would move the child twice, once through its parent and once by
            // itself.
            for (wxSFShapeBase* o : selected)
                parentMoves |= o != s && o->IsAncestor(s);
            if (parentMoves || !s->ContainsStyle(wxSFShapeBase::sfsPOSITION_CHANGE))
                continue;
            // The old parent and starting place are kept for FinishDrag, which can put the shape
            // back under that parent.
            m_dragged.push_back({s, s->GetParentShape(), s->GetAbsolutePosition()});
        }
        if (m_dragged.empty()) {
            m_mode = Mode::Ready;
            return;
        }
        // Set before the hooks run: if one of them deletes the last dragged shape, ForgetShape
        // returns to Ready only from Mode::Drag.
        m_mode = Mode::Drag;
        // Starting from the snapped press point makes each step a whole number of grid cells. With
        // a grid of 10, a press at 27 counts as 20 and a move to 34 as 30, so a shape at 13 goes
        // to 23 and keeps its offset from the grid.
        m_lastPos = FitPositionToGrid(m_pressPos);
        for (size_t i = 0; i < m_dragged.size(); ++i)
            m_dragged[i].shape->OnBeginDrag(lpos);
        [[fallthrough]];
    }
    case Mode::Drag: {
        const wxPoint snapped = FitPositionToGrid(lpos);
        const wxPoint delta = snapped - m_lastPos;
        m_lastPos = snapped;
        // Indexes, not iterators: a hook that deletes a shape shortens the list.
        for (size_t i = 0; i < m_dragged.size(); ++i) {
            wxSFShapeBase* s = m_dragged[i].shape;
            // Marks the area being left; the second refresh after the move marks the new one. That
            // one is skipped if the hook deleted the shape.
            s->Refresh();
            s->MoveBy(delta.x, delta.y);
            s->OnDragging(lpos);
            if (i < m_dragged.size() && m_dragged[i].shape == s)
                s->Refresh();
        }
        // Mark the shape that would take the drop.
        wxSFShapeBase* target = GetShapeAtPosition(lpos, 1, searchUNSELECTED);
        // The first dragged shape alone decides the highlight; on the drop FinishDrag checks each
        // shape for itself.
        if (target && (m_dragged.empty() || !m_dragged.front().shape->ContainsStyle(wxSFShapeBase::sfsPARENT_CHANGE)
                       || !target->IsChildAccepted(m_dragged.front().shape->GetClassInfo()->GetClassName())))
            target = nullptr;
        if (target != m_highlighted) {
            if (m_highlighted) {
                m_highlighted->SetHighlighted(false);
                m_highlighted->Refresh();
            }
            // Remembered even when highlighting is switched off, so the target is compared only
            // with the previous one and not marked again on every move.
            m_highlighted = target;
            if (target && ContainsStyle(sfsHIGHLIGHTING)) {
                target->SetHighlighted(true);
                target->Refresh();
            }
        }
        break;
    }
    case Mode::Handle: {
        // Resizing follows the cursor exactly; the grid is not applied here.
        const wxPoint snapped = lpos;
        const wxPoint delta = snapped - m_lastPos;
        m_lastPos = snapped;
        if (delta == wxPoint())
            return;
        wxSFShapeBase* s = m_activeHandle->GetParentShape();
        wxSFShapeBase* top = s;
        // Climbs to the outermost shape below the root, since Update passes upwards and any parent
        // on the way may grow.
        while (top->GetParentShape() && top->GetParentShape() != m_manager->GetRootItem())
            top = top->GetParentShape();
        const wxRect before = top->GetBoundingBox();
        m_activeHandle->SetDelta(delta);
        s->OnHandle(*m_activeHandle);
        if (s->GetParentShape())
            s->GetParentShape()->Update();
        // Covers the outermost shape as it was and as it is now, so that neither old edges nor old
        // handles remain on screen.
        RefreshCanvas(false, before.Union(top->GetBoundingBox()).Inflate(wxSFShapeHandle::kSize));
        break;
    }
    case Mode::MultiSelect: {
        const wxRect before = RubberRect();
        m_rubberEnd = lpos;
        // Both the old and the new band are repainted; otherwise the old outline would stay when
        // the band shrinks.
        RefreshCanvas(false, before.Union(RubberRect()));
        break;
    }
    case Mode::Ready: break;
    }
}

void wxSFShapeCanvas::OnLeftUp(wxMouseEvent& event)
{
    const wxPoint lpos = DP2LP(event.GetPosition());
    switch (m_mode) {
    case Mode::Drag: FinishDrag(lpos); break;
    case Mode::Handle:
        if (m_activeHandle) {
            wxSFShapeHandle* h = m_activeHandle;
            // Cleared before the hook, so the canvas no longer counts the resize as active while
            // the shape reacts.
            m_activeHandle = nullptr;
            h->GetParentShape()->OnEndHandle(*h);
            h->GetParentShape()->Update();
        }
        RefreshCanvas(false);
        break;
    case Mode::MultiSelect: {
        m_rubberEnd = lpos;
        const wxRect band = RubberRect();
        ShapeList inside;
        GetShapesInside(band, inside);
        for (wxSFShapeBase* s : inside)
            if (band.Contains(s->GetBoundingBox())) {
                s->Select(true);
                s->ShowHandles(true);
            }
        RefreshCanvas(false);
        break;
    }
    default: break;
    }
    // Also ends a plain click, where the mode was still DragInit and the switch had nothing to do.
    m_mode = Mode::Ready;
}

// Settles each dragged shape in turn: choose its parent, tell the parent, tell the shape, undo the
// change of parent if the shape went back, then lay out and repaint.
void wxSFShapeCanvas::FinishDrag(const wxPoint& lpos)
{
    if (m_highlighted) {
        m_highlighted->SetHighlighted(false);
        m_highlighted = nullptr;
    }
    // Held in a member, not a local, so that ForgetShape can clear it if a hook deletes the
    // target. Each turn of the loop reads it afresh.
    m_dropTarget = GetShapeAtPosition(lpos, 1, searchUNSELECTED);
    // Hooks may delete shapes; ForgetShape keeps m_dragged current, so look entries up there.
    std::vector<wxSFShapeBase*> order;
    for (const Dragged& d : m_dragged)
        order.push_back(d.shape);
    for (wxSFShapeBase* shape : order) {
        // Searches again on each call, because removing an entry from m_dragged moves the others
        // and a kept pointer would go stale.
        auto live = [this, shape]() -> Dragged* {
            for (Dragged& x : m_dragged)
                if (x.shape == shape)
                    return &x;
            return nullptr;
        };
        if (!live())
            continue;
        wxSFShapeBase* s = shape;
        wxSFShapeBase* target = m_dropTarget;
        wxSFShapeBase* parent = s->GetParentShape();
        if (s->ContainsStyle(wxSFShapeBase::sfsPARENT_CHANGE) && m_manager) {
            // The root is the fallback: a shape dropped on empty space, or on one that does not
            // accept its class, leaves its former parent.
            wxSFShapeBase* newParent = m_manager->GetRootItem();
            // The target may be a child of the dragged shape, and a shape cannot go inside its own
            // subtree.
            if (target && target != s && !s->IsAncestor(target) && target->IsChildAccepted(s->GetClassInfo()->GetClassName()))
                newParent = target;
            if (newParent != parent) {
                s->Reparent(newParent);
                parent = newParent;
            }
            if (parent != m_manager->GetRootItem())
                parent->OnChildDropped(s->GetRelativePosition(), s);
        }
        if (!live())
            continue;
        s->OnEndDrag(lpos);
        if (!live())
            continue;
        // A shape that moved itself back to where it started also goes back to its old parent.
        wxSFShapeBase* oldParent = live()->oldParent;
        // The comparison is exact, so the shape has to be restored to the very position stored
        // when the drag began.
        if (oldParent && s->GetParentShape() != oldParent && s->GetAbsolutePosition() == live()->startAbs)
            s->Reparent(oldParent);
        // Parents may have grown; repaint them before and after.
        for (wxSFShapeBase* p : {oldParent, s->GetParentShape()})
            if (p && m_manager && p != m_manager->GetRootItem()) {
                p->Refresh();
                p->Update();
                p->Refresh();
            }
        // Comes after the parents' update, so alignment uses the size they have by then.
        s->Update();
        s->Refresh();
    }
    m_dragged.clear();
    m_dropTarget = nullptr;
    if (m_manager)
        m_manager->SetModified(true);
}

void wxSFShapeCanvas::OnLeftDoubleClick(wxMouseEvent& event)
{
    const wxPoint lpos = DP2LP(event.GetPosition());
    if (wxSFShapeBase* s = GetShapeAtPosition(lpos))
        s->OnLeftDoubleClick(lpos);
}

void wxSFShapeCanvas::OnRightDown(wxMouseEvent& event)
{
    const wxPoint lpos = DP2LP(event.GetPosition());
    if (wxSFShapeBase* s = GetShapeAtPosition(lpos))
        s->OnRightClick(lpos);
}

void wxSFShapeCanvas::OnKeyDown(wxKeyEvent& event)
{
    // Other keys, and Delete in the middle of a gesture, are passed on untouched.
    if (!m_manager || m_mode != Mode::Ready || (event.GetKeyCode() != WXK_DELETE && event.GetKeyCode() != WXK_NUMPAD_DELETE)) {
        event.Skip();
        return;
    }
    ShapeList selected;
    GetSelectedShapes(selected);
    // Children of deleted shapes go with them.
    ShapeList doomed;
    for (wxSFShapeBase* s : selected) {
        // Such a shape handles the key itself and is not removed here.
        if (s->ContainsStyle(wxSFShapeBase::sfsPROCESS_DEL)) {
            s->OnKey(event.GetKeyCode());
            continue;
        }
        bool parentGoes = false;
        // A parent that handles Delete itself stays, so it does not save its selected child from
        // being removed. If the parent is going, the child is left off the list, or it would be
        // removed a second time after its parent.
        for (wxSFShapeBase* o : selected)
            parentGoes |= o != s && !o->ContainsStyle(wxSFShapeBase::sfsPROCESS_DEL) && o->IsAncestor(s);
        if (!parentGoes)
            doomed.push_back(s);
    }
    for (wxSFShapeBase* s : doomed)
        m_manager->RemoveShape(s, false);
    RefreshCanvas(true);
    event.Skip();
}

// Repaints only when the shape under the cursor changes, so ordinary motion within one shape costs
// just the hit test.
void wxSFShapeCanvas::UpdateHover(const wxPoint& lpos)
{
    wxSFShapeBase* under = GetShapeAtPosition(lpos);
    if (under == m_shapeUnderCursor)
        return;
    if (m_shapeUnderCursor) {
        m_shapeUnderCursor->SetHover(false);
        m_shapeUnderCursor->Refresh();
    }
    // Recorded whether or not the canvas shows hovering; the style decides only if the shape is
    // marked.
    m_shapeUnderCursor = under;
    if (under && ContainsStyle(sfsHOVERING)) {
        under->SetHover(true);
        under->Refresh();
    }
}

void wxSFShapeCanvas::HandleLeave(wxMouseEvent& event)
{
    // The cursor may be over a hosted window: keep the shape under it.
    event.Skip();
}

// Asks the whole tree; shapes that host no window inherit an empty UpdateControl.
void wxSFShapeCanvas::UpdateControls()
{
    if (!m_manager)
        return;
    ShapeList shapes;
    m_manager->GetShapes(nullptr, shapes);
    for (wxSFShapeBase* s : shapes)
        s->UpdateControl();
}

void wxSFShapeCanvas::HandleSize(wxSizeEvent& event)
{
    Refresh(false);
    event.Skip();
}

void wxSFShapeCanvas::HandleScroll(wxScrollWinEvent& event)
{
    // Let the window scroll first, then move the hosted windows with it.
    event.Skip();
    // The scroll position changes only after this handler returns. Placing the windows right away
    // would use the old offset, so the work is queued for later.
    CallAfter([this] {
        UpdateControls();
        Refresh(false);
    });
}
