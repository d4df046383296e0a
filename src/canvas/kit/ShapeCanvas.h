#pragma once
// Scrolled, double-buffered view of a diagram: grid, shapes, handles and rubber band; click and
// rubber-band selection, dragging with drop re-parenting, and handle resizing.
#include "canvas/kit/CanvasSettings.h"
#include "canvas/kit/DiagramManager.h"

#include <wx/scrolwin.h>

#include <memory>

class wxSFShapeCanvas : public wxScrolledWindow {
public:
    enum STYLE : long {
        sfsGRID_USE = 0x1,
        sfsGRID_SHOW = 0x2,
        sfsMULTI_SELECTION = 0x4,
        sfsMULTI_SIZE_CHANGE = 0x8,
        sfsDND = 0x10,
        sfsHOVERING = 0x20,
        sfsHIGHLIGHTING = 0x40,
        STYLE_DEFAULT = 0x7F,
    };
    enum SEARCHMODE { searchSELECTED, searchUNSELECTED, searchBOTH };

    wxSFShapeCanvas();
    wxSFShapeCanvas(wxSFDiagramManager* manager, wxWindow* parent, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = wxHSCROLL | wxVSCROLL);
    ~wxSFShapeCanvas() override;
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxHSCROLL | wxVSCROLL);

    void SetDiagramManager(wxSFDiagramManager* manager);
    wxSFDiagramManager* GetDiagramManager() const { return m_manager; }

    // Settings
    wxSFCanvasSettings& GetSettings() { return m_settings; }
    void SetStyle(long style) { m_settings.m_style = style; }
    long GetStyle() const { return m_settings.m_style; }
    void AddStyle(long bits) { m_settings.m_style |= bits; }
    void RemoveStyle(long bits) { m_settings.m_style &= ~bits; }
    bool ContainsStyle(long bits) const { return (m_settings.m_style & bits) == bits; }
    void SetGridSize(const wxSize& size);
    wxSize GetGridSize() const { return m_settings.m_gridSize; }
    void SetGridLineMult(int mult) { m_settings.m_gridLineMult = mult < 1 ? 1 : mult; }
    void SetGridColour(const wxColour& c) { m_settings.m_gridColour = c; }
    void SetCanvasColour(const wxColour& c) { m_settings.m_backgroundColour = c; }
    wxColour GetCanvasColour() const { return m_settings.m_backgroundColour; }
    // Sets the canvas's hover colour and that of every shape.
    void SetHoverColour(const wxColour& c);
    wxColour GetHoverColour() const { return m_settings.m_hoverColour; }
    void SetScale(double scale);
    double GetScale() const { return m_settings.m_scale; }

    // Coordinates: view (device) pixels to diagram pixels and back, and grid snapping.
    wxPoint DP2LP(const wxPoint& pos) const;
    wxPoint LP2DP(const wxPoint& pos) const;
    wxRect LP2DP(const wxRect& rect) const;
    wxPoint FitPositionToGrid(const wxPoint& pos) const;

    // Shapes
    void GetShapesInside(const wxRect& rect, ShapeList& out) const;
    // The nth (1 = topmost) visible, active shape containing the point in the search mode.
    wxSFShapeBase* GetShapeAtPosition(const wxPoint& pos, int nth = 1, SEARCHMODE mode = searchBOTH) const;
    wxSFShapeBase* GetShapeUnderCursor() const { return m_shapeUnderCursor; }
    void GetSelectedShapes(ShapeList& out) const;
    void DeselectAll();
    void SelectAll();
    void HideAllHandles();
    // Drops every reference to the shape and its descendants (it is about to be deleted).
    void ForgetShape(wxSFShapeBase* shape);

    // Repaint of a diagram rectangle, or of the whole window without a rectangle.
    void RefreshCanvas(bool erase, const wxRect& rect = wxRect());
    // Marks the whole visible area for the next repaint.
    void InvalidateVisibleRect();

    // Mouse and key handling; subclasses override and call these for the kit's behaviour.
    virtual void OnLeftDown(wxMouseEvent& event);
    virtual void OnLeftUp(wxMouseEvent& event);
    virtual void OnLeftDoubleClick(wxMouseEvent& event);
    virtual void OnRightDown(wxMouseEvent& event);
    virtual void OnMouseMove(wxMouseEvent& event);
    virtual void OnKeyDown(wxKeyEvent& event);

    // The keyboard goes on from the window of the shape at the diagram point; with none
    // there, the canvas takes it itself.
    void FocusAt(const wxPoint& lpos);

protected:
    virtual void DrawContent(wxDC& dc);

private:
    enum class Mode { Ready, DragInit, Drag, Handle, MultiSelect };

    void Init();
    void HandlePaint(wxPaintEvent& event);
    void HandleErase(wxEraseEvent&) {}
    void HandleLeftDown(wxMouseEvent& e) { OnLeftDown(e); }
    void HandleLeftUp(wxMouseEvent& e) { OnLeftUp(e); }
    void HandleLeftDClick(wxMouseEvent& e) { OnLeftDoubleClick(e); }
    void HandleRightDown(wxMouseEvent& e) { OnRightDown(e); }
    void HandleMotion(wxMouseEvent& e) { OnMouseMove(e); }
    void HandleKeyDown(wxKeyEvent& e) { OnKeyDown(e); }
    void HandleLeave(wxMouseEvent& e);
    void HandleSize(wxSizeEvent& e);
    void HandleScroll(wxScrollWinEvent& e);
    void HandleFocus(wxFocusEvent& e);

    void UpdateHover(const wxPoint& lpos);
    void FinishDrag(const wxPoint& lpos);
    void UpdateControls();
    wxRect RubberRect() const;

    wxSFDiagramManager* m_manager = nullptr;
    wxSFCanvasSettings m_settings;
    Mode m_mode = Mode::Ready;
    wxSFShapeBase* m_shapeUnderCursor = nullptr;
    wxSFShapeBase* m_highlighted = nullptr;
    wxSFShapeBase* m_dropTarget = nullptr;
    wxSFShapeHandle* m_activeHandle = nullptr;
    wxPoint m_pressPos;
    wxPoint m_lastPos;
    wxPoint m_rubberEnd;
    struct Dragged {
        wxSFShapeBase* shape;
        wxSFShapeBase* oldParent;
        wxRealPoint startAbs;
    };
    std::vector<Dragged> m_dragged;

    wxDECLARE_DYNAMIC_CLASS(wxSFShapeCanvas);
    wxDECLARE_EVENT_TABLE();
};
