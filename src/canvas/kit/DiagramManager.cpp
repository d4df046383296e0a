/*
 * Keeps a diagram as a tree of shapes, and inserts, removes and searches them. Creation by class
 * runs from the acceptance check through a hit test for the parent to the second AddShape, which
 * attaches, places and numbers the shape. The canvas is told to forget shapes before they are
 * deleted, so that it keeps no pointer to freed memory. Inserting and removing shapes sets the
 * modified flag.
 */
#include "canvas/kit/DiagramManager.h"

#include "canvas/kit/ShapeCanvas.h"

#include <algorithm>

wxSFDiagramManager::wxSFDiagramManager() : m_root(new wxSFShapeBase)
{
    m_root->SetManagerRecursive(this);
}

wxSFDiagramManager::~wxSFDiagramManager()
{
    // The canvas is detached before the tree goes, so it does not reach for shapes while they are
    // being destroyed.
    if (m_canvas)
        m_canvas->SetDiagramManager(nullptr);
    delete m_root;
}

void wxSFDiagramManager::SetShapeCanvas(wxSFShapeCanvas* canvas)
{
    if (m_canvas == canvas)
        return;
    m_canvas = canvas;
    // Hosted windows follow the canvas.
    m_root->SetManagerRecursive(this);
}

wxSFShapeBase* wxSFDiagramManager::AddShape(wxClassInfo* type, const wxPoint& pos, bool)
{
    if (!type || !type->IsKindOf(wxCLASSINFO(wxSFShapeBase)) || !IsShapeAccepted(type->GetClassName()))
        return nullptr;
    wxObject* made = type->CreateObject();
    auto* shape = wxDynamicCast(made, wxSFShapeBase);
    // A class that cannot be created dynamically yields null here, and deleting null does nothing.
    if (!shape) {
        delete made;
        return nullptr;
    }
    const wxPoint p = m_canvas ? m_canvas->FitPositionToGrid(m_canvas->DP2LP(pos)) : pos;
    wxSFShapeBase* parent = nullptr;
    ShapeList under;
    // The new shape is not in the tree yet, so it cannot turn up as its own parent. The list runs
    // topmost first, and the first shape that accepts the class wins.
    GetShapesAtPosition(p, under);
    for (wxSFShapeBase* s : under)
        if (s->IsChildAccepted(type->GetClassName())) {
            parent = s;
            break;
        }
    return AddShape(shape, parent, p, true);
}

// With initialize false, pos is ignored and the shape keeps its own position, id and hover colour.
wxSFShapeBase* wxSFDiagramManager::AddShape(wxSFShapeBase* shape, wxSFShapeBase* parent, const wxPoint& pos, bool initialize)
{
    if (!shape)
        return nullptr;
    if (!parent)
        parent = m_root;
    shape->Reparent(parent);
    if (initialize) {
        shape->MoveTo(pos.x, pos.y);
        shape->SetId(NewId());
        if (m_canvas)
            shape->SetHoverColour(m_canvas->GetHoverColour());
    }
    shape->SetManagerRecursive(this);
    if (parent != m_root)
        parent->Update();
    m_modified = true;
    return shape;
}

void wxSFDiagramManager::RemoveShape(wxSFShapeBase* shape, bool refresh)
{
    if (!shape || shape == m_root)
        return;
    if (m_canvas)
        m_canvas->ForgetShape(shape);
    // The box has to be read before the delete. It is enlarged by the handle size so that handles
    // drawn around the edge are repainted too.
    wxRect area = shape->GetBoundingBox();
    delete shape;
    m_modified = true;
    if (refresh && m_canvas)
        m_canvas->RefreshCanvas(true, area.Inflate(wxSFShapeHandle::kSize));
}

// The root survives, and ids go on counting from the last one.
void wxSFDiagramManager::Clear()
{
    if (m_canvas)
        m_canvas->ForgetShape(m_root);
    // A copy, so the loop does not depend on the root's own list while its children are deleted.
    ShapeList top = m_root->GetChildrenList();
    for (wxSFShapeBase* s : top)
        delete s;
    m_modified = true;
}

void wxSFDiagramManager::AcceptShape(const wxString& className)
{
    if (m_acceptedShapes.Index(className) == wxNOT_FOUND)
        m_acceptedShapes.push_back(className);
}

// An empty list accepts nothing, so classes must be registered before shapes are created by class.
bool wxSFDiagramManager::IsShapeAccepted(const wxString& className) const
{
    return m_acceptedShapes.Index(className) != wxNOT_FOUND || m_acceptedShapes.Index("All") != wxNOT_FOUND;
}

void wxSFDiagramManager::GetShapes(wxClassInfo* type, ShapeList& out) const
{
    m_root->GetChildShapes(type, out, true);
}

void wxSFDiagramManager::GetShapesInside(const wxRect& rect, ShapeList& out) const
{
    ShapeList all;
    m_root->GetChildShapes(nullptr, all, true);
    for (wxSFShapeBase* s : all)
        if (s->IsVisible() && s->IsActive() && s->Intersects(rect))
            out.push_back(s);
}

void wxSFDiagramManager::GetShapesAtPosition(const wxPoint& pos, ShapeList& out) const
{
    // Depth first in drawing order; later drawn is on top.
    ShapeList drawn;
    // An invisible shape hides its whole subtree from the search, while an inactive one is only
    // left out itself. With A holding A1, followed by B, the walk gives A, A1, B and the result is
    // B, A1, A. The lambda receives itself as a parameter because it cannot call itself by name.
    auto walk = [&](auto&& self, const wxSFShapeBase* s) -> void {
        for (wxSFShapeBase* c : s->GetChildrenList()) {
            if (!c->IsVisible())
                continue;
            drawn.push_back(c);
            self(self, c);
        }
    };
    walk(walk, m_root);
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it)
        if ((*it)->IsActive() && (*it)->Contains(pos))
            out.push_back(*it);
}

void wxSFDiagramManager::UpdateAll()
{
    ShapeList all;
    m_root->GetChildShapes(nullptr, all, true);
    // Deepest first, so that parents fit children that are already laid out.
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)->Update();
}
