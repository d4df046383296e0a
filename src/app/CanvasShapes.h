/*
 * Adapts one desktop canvas to the workspace's shape interface, so that callers of WorkspaceShapes
 * need not know the canvas. Calls pass straight through with their arguments and results
 * unchanged, and the adapter keeps no state but its reference to the canvas. Only the blink goes
 * past the canvas, to the device shape behind the handle.
 */
#pragma once

#include "app/NoShapes.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"

namespace sonvia {

// The workspace's shapes on the desktop canvas, with the editor's blink of a device shape.
class CanvasShapes : public WorkspaceShapes {
public:
    explicit CanvasShapes(DesktopShapeCanvas& canvas) : m_canvas(canvas) {}

    NodeShape* AddDeviceShape(CDeviceNode& node) override { return m_canvas.AddDeviceShape(node); }
    void UpdateShapes() override { m_canvas.UpdateShapes(); }
    void AlignShapeToGrid(NodeShape* shape) override { m_canvas.AlignShapeToGrid(shape); }
    void EnableShape(NodeShape* shape, bool enable) override { m_canvas.EnableShape(shape, enable); }
    void RelayoutFace(NodeShape* shape) override { m_canvas.RelayoutFace(shape); }
    void RemoveShape(NodeShape* shape) override { m_canvas.RemoveShape(shape); }
    void SetShapeVisible(NodeShape* shape, bool visible) override { m_canvas.SetShapeVisible(shape, visible); }
    bool IsInDiagram(NodeShape* shape) override { return m_canvas.IsInDiagram(shape); }
    bool IsOnWorkspace(NodeShape* shape) override { return m_canvas.IsOnWorkspace(shape); }
    void SerializeShape(NodeShape* shape, wxXmlNode* element) override { m_canvas.SerializeShape(shape, element); }
    void DeserializeShape(NodeShape* shape, const wxXmlNode* element, bool allProperties) override
    {
        m_canvas.DeserializeShape(shape, element, allProperties);
    }
    void SetBlink(NodeShape* shape, bool blink) override
    {
        // A handle without a device shape gives null and is ignored.
        if (CSonviaShape* device = DesktopShapeCanvas::ShapeOf(shape))
            device->SetBlink(blink);
    }

private:
    // Not owned: the canvas has to outlive this object, and another canvas needs another adapter.
    DesktopShapeCanvas& m_canvas;
};

} // namespace sonvia
