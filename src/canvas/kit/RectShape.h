#pragma once
// Rectangle shape with fill, border and handle resizing, and the control shape that hosts a
// window over its rectangle.
#include "canvas/kit/ShapeBase.h"

#include <wx/brush.h>
#include <wx/pen.h>
#include <wx/window.h>

class wxSFRectShape : public wxSFShapeBase {
public:
    wxSFRectShape();
    wxSFRectShape(const wxRealPoint& pos, const wxRealPoint& size);

    void SetRectSize(double w, double h);
    void SetRectSize(const wxRealPoint& size) { SetRectSize(size.x, size.y); }
    wxRealPoint GetRectSize() const { return m_rectSize; }
    void SetFill(const wxBrush& fill) { m_fill = fill; }
    wxBrush GetFill() const { return m_fill; }
    void SetBorder(const wxPen& border) { m_border = border; }
    wxPen GetBorder() const { return m_border; }

    wxRect GetBoundingBox() const override;
    void FitToChildren() override;

    void Serialize(wxXmlNode* element) const override;
    void Deserialize(const wxXmlNode* element) override;

    void OnBeginHandle(wxSFShapeHandle& handle) override;
    void OnHandle(wxSFShapeHandle& handle) override;

protected:
    void DrawNormal(wxDC& dc) override;
    void DrawHover(wxDC& dc) override;
    void DrawHighlighted(wxDC& dc) override;

    wxRealPoint m_rectSize{100, 50};
    wxBrush m_fill{*wxWHITE};
    wxPen m_border{*wxBLACK, 1};
    // Position and size when the current handle drag began.
    wxRealPoint m_prevPosition;
    wxRealPoint m_prevSize;

    wxDECLARE_DYNAMIC_CLASS(wxSFRectShape);
};

class wxSFControlShape : public wxSFRectShape {
public:
    wxSFControlShape();
    ~wxSFControlShape() override;

    // Hosts the window: it moves to the canvas and the shape grows to its minimum size.
    void SetControl(wxWindow* control, bool fit = true);
    wxWindow* GetControl() const { return m_control; }
    void SetControlOffset(int offset) { m_controlOffset = offset; }
    int GetControlOffset() const { return m_controlOffset; }
    // Fill and border used while the shape is dragged.
    void SetModFill(const wxBrush& fill) { m_modFill = fill; }
    wxBrush GetModFill() const { return m_modFill; }
    void SetModBorder(const wxPen& border) { m_modBorder = border; }
    wxPen GetModBorder() const { return m_modBorder; }
    // Places the window over the shape, inset by the offset, in scrolled window coordinates.
    void UpdateControl() override;
    // The window is gone already (its parent window died); forget it.
    void ReleaseControl() override
    {
        m_control = nullptr;
        m_mouseBound = false;
    }
    // Mouse events of the window itself (not of its children) reach the canvas as if they
    // happened there: press, release, double click, right press and motion. On by default.
    void SetMouseToCanvas(bool on);
    bool IsMouseToCanvas() const { return m_mouseToCanvas; }

    void Update() override;
    void MoveTo(double x, double y) override;
    void MoveBy(double dx, double dy) override;

    void Serialize(wxXmlNode* element) const override;
    void Deserialize(const wxXmlNode* element) override;

    void OnBeginDrag(const wxPoint& pos) override;
    void OnEndDrag(const wxPoint& pos) override;
    void OnHandle(wxSFShapeHandle& handle) override;

protected:
    void OnManagerChanged() override;

    wxWindow* m_control = nullptr;
    int m_controlOffset = 0;
    wxBrush m_modFill{wxColour(200, 200, 200), wxBRUSHSTYLE_BDIAGONAL_HATCH};
    wxPen m_modBorder{*wxBLUE, 1, wxPENSTYLE_SOLID};

private:
    void RouteMouse(wxMouseEvent& event);
    void BindMouse(bool bind);

    bool m_mouseToCanvas = true;
    bool m_mouseBound = false;
    bool m_dragging = false;
    wxBrush m_savedFill;
    wxPen m_savedBorder;
    long m_savedCanvasStyle = 0;

    wxDECLARE_DYNAMIC_CLASS(wxSFControlShape);
};
