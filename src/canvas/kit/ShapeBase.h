#pragma once
// Base of every shape: a node in the diagram's tree with a position relative to its parent,
// style bits, hit tests, drawing and the hooks the canvas calls while the user works.
#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/dc.h>
#include <wx/gdicmn.h>
#include <wx/object.h>
#include <wx/xml/xml.h>

#include <vector>

class wxSFShapeBase;
class wxSFDiagramManager;
class wxSFShapeCanvas;

using ShapeList = std::vector<wxSFShapeBase*>;

// One of the eight resize handles around a selected shape.
class wxSFShapeHandle {
public:
    enum HANDLETYPE { hndLEFTTOP, hndTOP, hndRIGHTTOP, hndRIGHT, hndRIGHTBOTTOM, hndBOTTOM, hndLEFTBOTTOM, hndLEFT };
    static constexpr int kSize = 7;

    wxSFShapeHandle(wxSFShapeBase* parent, HANDLETYPE type) : m_parent(parent), m_type(type) {}
    HANDLETYPE GetType() const { return m_type; }
    wxSFShapeBase* GetParentShape() const { return m_parent; }
    // Mouse movement since the last handle step, in diagram pixels.
    wxPoint GetDelta() const { return m_delta; }
    wxPoint GetTotalDelta() const { return m_total; }
    wxRect GetHandleRect() const;
    bool Contains(const wxPoint& pos) const { return GetHandleRect().Contains(pos); }
    bool IsTopSide() const { return m_type == hndLEFTTOP || m_type == hndTOP || m_type == hndRIGHTTOP; }

    void SetDelta(const wxPoint& delta) { m_delta = delta; m_total += delta; }
    void ResetTotal() { m_total = wxPoint(); }

private:
    wxSFShapeBase* m_parent;
    HANDLETYPE m_type;
    wxPoint m_delta;
    wxPoint m_total;
};

class wxSFShapeBase : public wxObject {
public:
    enum STYLE : long {
        sfsPARENT_CHANGE = 0x1,
        sfsPOSITION_CHANGE = 0x2,
        sfsSIZE_CHANGE = 0x4,
        sfsHOVERING = 0x8,
        sfsHIGHLIGHTING = 0x10,
        sfsALWAYS_INSIDE = 0x20,
        sfsDELETE_USER_DATA = 0x40,
        sfsPROCESS_DEL = 0x80,
        sfsSHOW_HANDLES = 0x100,
        sfsEMIT_EVENTS = 0x800,
        sfsPROPAGATE_DRAGGING = 0x1000,
        sfsPROPAGATE_SELECTION = 0x2000,
        STYLE_DEFAULT = 0x17F,
    };
    enum HALIGN { halignNONE, halignLEFT, halignCENTER, halignRIGHT, halignEXPAND };
    enum VALIGN { valignNONE, valignTOP, valignMIDDLE, valignBOTTOM, valignEXPAND };

    wxSFShapeBase();
    ~wxSFShapeBase() override;
    wxSFShapeBase(const wxSFShapeBase&) = delete;
    wxSFShapeBase& operator=(const wxSFShapeBase&) = delete;

    // Tree
    wxSFShapeBase* GetParentShape() const { return m_parent; }
    const ShapeList& GetChildrenList() const { return m_children; }
    // Children of the class (subclasses included); recursive searches go breadth first.
    void GetChildShapes(wxClassInfo* type, ShapeList& out, bool recursive = false) const;
    bool IsAncestor(const wxSFShapeBase* other) const;
    // Moves the shape under a new parent (null: no parent); its absolute position stays.
    void Reparent(wxSFShapeBase* parent);
    wxSFDiagramManager* GetShapeManager() const { return m_manager; }
    wxSFShapeCanvas* GetParentCanvas() const;
    long GetId() const { return m_id; }
    void SetId(long id) { m_id = id; }

    // Geometry
    wxRealPoint GetRelativePosition() const { return m_relativePosition; }
    void SetRelativePosition(const wxRealPoint& pos) { m_relativePosition = pos; }
    wxRealPoint GetAbsolutePosition() const;
    virtual wxRect GetBoundingBox() const;
    virtual bool Contains(const wxPoint& pos) const;
    bool Intersects(const wxRect& rect) const;
    virtual void MoveTo(double x, double y);
    void MoveTo(const wxRealPoint& pos) { MoveTo(pos.x, pos.y); }
    virtual void MoveBy(double dx, double dy);
    // Grows the shape to enclose children kept inside it; never shrinks. The base has no size.
    virtual void FitToChildren() {}
    // Lays the shape out again (alignment in its parent, fitting) and its parent after it.
    virtual void Update();
    // For shapes that host a window on the canvas: place it over the shape again (the canvas
    // scrolled), or forget it (the canvas, its parent, is going). The base hosts none.
    virtual void UpdateControl() {}
    virtual void ReleaseControl() {}

    void SetHAlign(HALIGN a) { m_hAlign = a; }
    HALIGN GetHAlign() const { return m_hAlign; }
    void SetVAlign(VALIGN a) { m_vAlign = a; }
    VALIGN GetVAlign() const { return m_vAlign; }
    void SetHBorder(double b) { m_hBorder = b; }
    double GetHBorder() const { return m_hBorder; }
    void SetVBorder(double b) { m_vBorder = b; }
    double GetVBorder() const { return m_vBorder; }

    // Style and state
    void SetStyle(long style) { m_style = style; }
    long GetStyle() const { return m_style; }
    void AddStyle(long bits) { m_style |= bits; }
    void RemoveStyle(long bits) { m_style &= ~bits; }
    bool ContainsStyle(long bits) const { return (m_style & bits) == bits; }
    void Activate(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    void Show(bool show) { m_visible = show; }
    bool IsVisible() const { return m_visible; }
    virtual void Select(bool select) { m_selected = select; }
    bool IsSelected() const { return m_selected; }
    void ShowHandles(bool show) { m_handlesShown = show; }
    bool AreHandlesShown() const { return m_handlesShown; }
    void SetHover(bool on) { m_hovered = on; }
    bool IsHovered() const { return m_hovered; }
    void SetHighlighted(bool on) { m_highlighted = on; }
    bool IsHighlighted() const { return m_highlighted; }
    void SetHoverColour(const wxColour& c) { m_hoverColour = c; }
    wxColour GetHoverColour() const { return m_hoverColour; }

    // Which shape classes may be dropped into this one; "All" accepts every class.
    void AcceptChild(const wxString& className);
    bool IsChildAccepted(const wxString& className) const;
    void ClearAcceptedChilds() { m_acceptedChildren.clear(); }
    const wxArrayString& GetAcceptedChildren() const { return m_acceptedChildren; }

    // Handles exist for shapes that can be resized; a bare shape has none.
    std::vector<wxSFShapeHandle>& GetHandles() { return m_handles; }

    // Drawing: the canvas calls Draw, which picks one of the three states and then draws children.
    void Draw(wxDC& dc, bool children = true);
    void DrawHandles(wxDC& dc);
    // Repaints the shape's area on its canvas (nothing without one); at once unless delayed.
    void Refresh(bool delayed = true);

    // Properties as <property> children of the element; unknown children are ignored.
    virtual void Serialize(wxXmlNode* element) const;
    virtual void Deserialize(const wxXmlNode* element);

    // Hooks that the canvas calls.
    virtual void OnBeginDrag(const wxPoint& pos);
    virtual void OnDragging(const wxPoint& pos);
    virtual void OnEndDrag(const wxPoint& pos);
    virtual void OnBeginHandle(wxSFShapeHandle& handle);
    virtual void OnHandle(wxSFShapeHandle& handle);
    virtual void OnEndHandle(wxSFShapeHandle& handle);
    virtual void OnChildDropped(const wxRealPoint& pos, wxSFShapeBase* child);
    virtual void OnLeftClick(const wxPoint& pos);
    virtual void OnLeftDoubleClick(const wxPoint& pos);
    virtual void OnRightClick(const wxPoint& pos);
    // Returns true when the key was handled.
    virtual bool OnKey(int key);

protected:
    virtual void DrawNormal(wxDC& dc);
    virtual void DrawHover(wxDC& dc);
    virtual void DrawHighlighted(wxDC& dc);
    // Called when the shape joins or leaves a manager (and so a canvas).
    virtual void OnManagerChanged() {}

private:
    friend class wxSFDiagramManager;
    void SetManagerRecursive(wxSFDiagramManager* manager);
    void DetachFromParent();

    wxSFShapeBase* m_parent = nullptr;
    ShapeList m_children;
    wxSFDiagramManager* m_manager = nullptr;
    long m_id = -1;
    wxRealPoint m_relativePosition;
    long m_style = STYLE_DEFAULT;
    bool m_active = true;
    bool m_visible = true;
    bool m_selected = false;
    bool m_handlesShown = false;
    bool m_hovered = false;
    bool m_highlighted = false;
    wxColour m_hoverColour{120, 120, 255};
    wxArrayString m_acceptedChildren;
    HALIGN m_hAlign = halignNONE;
    VALIGN m_vAlign = valignNONE;
    double m_hBorder = 0;
    double m_vBorder = 0;

protected:
    std::vector<wxSFShapeHandle> m_handles;

    wxDECLARE_DYNAMIC_CLASS(wxSFShapeBase);
};
