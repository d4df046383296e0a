#pragma once
// The workspace: the scrolled canvas on which every device node is a device shape with its
// live face. It places new shapes on the 18-pixel grid without overlap, follows the
// workspace mode (shapes fixed and no grid in LIVE), opens and switches the editor by mouse
// and passes clicks and keys on to the main window. It is the network's shape service.
#include "canvas/kit/ShapeCanvas.h"
#include "net/NetServices.h"
#include "widgets/InputWatch.h"

class CArrayShape;
class CDeviceNode;
class CSonviaShape;
class wxXmlNode;

namespace sonvia {
class MainWindow;
}

class DesktopShapeCanvas : public wxSFShapeCanvas, public sonvia::ShapeServices {
public:
    static constexpr int kGrid = 18;

    DesktopShapeCanvas();
    // A child of `parent` (the main window, or a test's frame) showing the manager's diagram;
    // the main window's interfaces give mode, settings, type table, editor and messages.
    DesktopShapeCanvas(wxSFDiagramManager* manager, wxWindow* parent, sonvia::MainWindow& mainWindow,
                       wxWindowID id = wxID_ANY);
    ~DesktopShapeCanvas() override;

    CSonviaShape* AddDeviceShape(CDeviceNode* node);
    // A new array at the first free place, named "ARRAY" and the lowest number from the
    // count of arrays on the workspace that no array has.
    CArrayShape* AddArrayShape();
    void DetachFromArray(const ShapeList& shapes);
    void UpdateEditMode();
    void AlignShapeToGrid(wxSFShapeBase* shape);
    wxPoint FindFreePosition(wxRect rect);
    // When the shape touches any shape besides itself and its members, it moves with them
    // to the first free place for its size; true when it moved.
    bool MoveClearOfOthers(wxSFShapeBase* shape);
    void SaveCanvasSettings(wxXmlNode* parent);

    bool AreShapesMovable() const { return m_shapesMovable; }
    int GetPagesAcross() const { return m_pagesAcross; }
    int GetPagesDown() const { return m_pagesDown; }
    // The position as the kit converts a view position: scrolled, scaled and snapped.
    wxPoint Normalise(const wxPoint& pos) const;
    // A diagram position snapped down to the grid.
    wxPoint Snap(const wxPoint& pos) const;

    void OnLeftDown(wxMouseEvent& event) override;
    void OnLeftDoubleClick(wxMouseEvent& event) override;
    void OnRightDown(wxMouseEvent& event) override;
    void OnChar(wxKeyEvent& event);

    // sonvia::ShapeServices
    sonvia::NodeShape* AddDeviceShape(CDeviceNode& node) override;
    // Deferred: one update of the diagram and one repaint for all calls made in a row.
    void UpdateShapes() override;
    void AlignShapeToGrid(sonvia::NodeShape* shape) override;
    void EnableShape(sonvia::NodeShape* shape, bool enable) override;
    void RelayoutFace(sonvia::NodeShape* shape) override;
    void RemoveShape(sonvia::NodeShape* shape) override;
    // Hidden also releases the node: the registry lets go of its nodes before the diagram.
    void SetShapeVisible(sonvia::NodeShape* shape, bool visible) override;
    bool IsInDiagram(sonvia::NodeShape* shape) override;
    bool IsOnWorkspace(sonvia::NodeShape* shape) override;
    void SerializeShape(sonvia::NodeShape* shape, wxXmlNode* element) override;
    void DeserializeShape(sonvia::NodeShape* shape, const wxXmlNode* element, bool allProperties) override;

    static CSonviaShape* ShapeOf(sonvia::NodeShape* shape);
    sonvia::MainWindow* GetMainWindow() const { return m_mainFrame; }

protected:
    // The canvas itself has the keyboard (a press on the empty workspace): a mark round it.
    void DrawContent(wxDC& dc) override;
    // A press acts where it is made: the focus that the mouse moves (or that comes back to
    // the window after the mouse was used) never scrolls the view under the pointer. The
    // focus that keys move is scrolled into view.
    bool ShouldScrollToChildOnFocus(wxWindow* child) override;

private:
    // The search without the shape `ignored` and its descendants in the way.
    wxPoint FindFreePosition(wxRect rect, const wxSFShapeBase* ignored);
    void PostToParent(wxEvent& event);
    wxSFShapeBase* ShapeAt(const wxMouseEvent& event) const;

    sonvia::MainWindow* m_mainFrame = nullptr;
    wxSFDiagramManager* m_manager = nullptr;
    bool m_shapesMovable = true;
    bool m_updatePending = false;
    int m_pagesAcross = 1;
    int m_pagesDown = 1;
    sonvia::InputWatch m_inputWatch;

    wxDECLARE_DYNAMIC_CLASS(DesktopShapeCanvas);
    wxDECLARE_EVENT_TABLE();
};
