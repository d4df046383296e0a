#pragma once

#include "net/NetServices.h"

namespace sonvia {

// The shape services of the main window's workspace, with the editor's blink of a shape.
class WorkspaceShapes : public ShapeServices {
public:
    virtual void SetBlink(NodeShape* shape, bool blink) = 0;
};

// A workspace without a canvas: no node gets a shape.
class NoShapes : public WorkspaceShapes {
public:
    NodeShape* AddDeviceShape(CDeviceNode&) override { return nullptr; }
    void UpdateShapes() override {}
    void AlignShapeToGrid(NodeShape*) override {}
    void EnableShape(NodeShape*, bool) override {}
    void RelayoutFace(NodeShape*) override {}
    void RemoveShape(NodeShape*) override {}
    void SetShapeVisible(NodeShape*, bool) override {}
    bool IsInDiagram(NodeShape*) override { return false; }
    void SetBlink(NodeShape*, bool) override {}
};

} // namespace sonvia
