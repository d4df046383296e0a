#pragma once
// Owns every shape of a diagram under one root item; creates shapes by class, finds them by
// class, position and area, and knows the canvas that shows them (either may die first).
#include "canvas/kit/ShapeBase.h"

#include <wx/arrstr.h>

class wxSFDiagramManager {
public:
    wxSFDiagramManager();
    ~wxSFDiagramManager();
    wxSFDiagramManager(const wxSFDiagramManager&) = delete;
    wxSFDiagramManager& operator=(const wxSFDiagramManager&) = delete;

    wxSFShapeBase* GetRootItem() const { return m_root; }
    void SetShapeCanvas(wxSFShapeCanvas* canvas);
    wxSFShapeCanvas* GetShapeCanvas() const { return m_canvas; }

    // Creates a shape of the class at a view position (converted and snapped by the canvas when
    // there is one) as a child of the topmost shape there that accepts the class, else of the root.
    // Null when the class is unknown, not a shape or not accepted.
    wxSFShapeBase* AddShape(wxClassInfo* type, const wxPoint& pos, bool saveState = true);
    // Inserts a shape made elsewhere under the parent (null: the root); takes ownership.
    wxSFShapeBase* AddShape(wxSFShapeBase* shape, wxSFShapeBase* parent, const wxPoint& pos, bool initialize = true);
    void RemoveShape(wxSFShapeBase* shape, bool refresh = true);
    void Clear();

    // "All" accepts every class.
    void AcceptShape(const wxString& className);
    bool IsShapeAccepted(const wxString& className) const;
    void ClearAcceptedShapes() { m_acceptedShapes.clear(); }
    const wxArrayString& GetAcceptedShapes() const { return m_acceptedShapes; }

    // Every shape of the class (subclasses included) at any depth, breadth first.
    void GetShapes(wxClassInfo* type, ShapeList& out) const;
    // Every visible and active shape sharing a pixel with the rectangle (x, y inclusive,
    // x + width, y + height exclusive), at any depth, parents before children.
    void GetShapesInside(const wxRect& rect, ShapeList& out) const;
    // Every visible and active shape containing the point, topmost first.
    void GetShapesAtPosition(const wxPoint& pos, ShapeList& out) const;
    // Refits every top-level shape to its children and re-places hosted windows.
    void UpdateAll();
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    long NewId() { return ++m_lastId; }

private:
    wxSFShapeBase* m_root;
    wxSFShapeCanvas* m_canvas = nullptr;
    wxArrayString m_acceptedShapes;
    bool m_modified = false;
    long m_lastId = 0;
};
