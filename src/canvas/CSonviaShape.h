#pragma once
// Device shapes: a kit control shape that hosts the device's face, links to its node,
// refreshes the face every second and blinks while the device is open in the editor.
#include <memory>

#include "widgets/SharedTimer.h"

#include "canvas/NodeShape.h"
#include "canvas/kit/RectShape.h"

class CDeviceNode;
class CSonviaShape;

namespace sonvia {
class ShapeFace;
}

class ShapeBlinkTimer : public sonvia::SharedTimer {
public:
    explicit ShapeBlinkTimer(CSonviaShape* shape) : m_shape(shape) {}
    void Notify() override;

private:
    CSonviaShape* m_shape;
};

class ShapeRefreshGUITimer : public sonvia::SharedTimer {
public:
    explicit ShapeRefreshGUITimer(CSonviaShape* shape) : m_shape(shape) {}
    void Notify() override;

private:
    CSonviaShape* m_shape;
};

class CSonviaShape : public wxSFControlShape, public sonvia::NodeShape {
public:
    static constexpr long kStyle = 0x9FB;
    static constexpr int kRefreshMilliseconds = 1000;
    static constexpr int kBlinkMilliseconds = 500;

    CSonviaShape();
    ~CSonviaShape() override;

    virtual CDeviceNode* GetDeviceNode() { return m_node; }
    // Builds the face for the node on the canvas and starts the refresh; null for a bare shape.
    virtual wxWindow* CreateGUI(wxWindow* parent, CDeviceNode* node);
    virtual void RefreshGUI();
    virtual void EnableFace(bool enable);
    virtual void RelayoutFace();
    virtual void SetHighlight(bool on);
    virtual void SetGroup(int group);

    void SetBlink(bool on);
    bool IsBlinking() const { return m_blinking; }
    int GetBlinkPhase() const { return m_blinkPhase; }
    void BlinkTick();
    // The node is gone before the diagram: timers stop and nothing reads it again.
    void ReleaseNode();

    int GetTypeCode() const { return m_typeCode; }
    sonvia::ShapeFace* GetFace() const;
    bool IsRefreshRunning() const { return m_refreshTimer && m_refreshTimer->IsRunning(); }
    // The once-a-second refresh, for callers that stop it or tick it themselves.
    sonvia::SharedTimer& GetRefreshTimer() { return *m_refreshTimer; }
    wxRealPoint GetDragStart() const { return m_dragStart; }
    wxRealPoint m_arrangedPosition;

    // Shapes may not overlap: a drop that touches another shape, other than onto an array
    // that takes the shape, goes back to where the drag began.
    void OnBeginDrag(const wxPoint& pos) override;
    void OnEndDrag(const wxPoint& pos) override;

protected:
    // The family's face for the node, a child of the canvas at the position.
    virtual sonvia::ShapeFace* MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
    {
        (void)parent, (void)node, (void)pos;
        return nullptr;
    }
    // The fill a family gives the shape of a device type.
    virtual wxColour FaceFill(int type) const
    {
        (void)type;
        return GetFill().GetColour();
    }

    void DrawNormal(wxDC& dc) override;
    void DrawHover(wxDC& dc) override;
    void DrawHighlighted(wxDC& dc) override;

    std::unique_ptr<ShapeRefreshGUITimer> m_refreshTimer;
    wxRealPoint m_dragStart;
    bool m_blinking = false;
    std::unique_ptr<ShapeBlinkTimer> m_blinkTimer;
    int m_blinkPhase = 0;
    CDeviceNode* m_node = nullptr;
    int m_typeCode = 0;

private:
    bool Shown() const;

    wxDECLARE_DYNAMIC_CLASS(CSonviaShape);
};

class CBrisaShape : public CSonviaShape {
public:
    CBrisaShape();

protected:
    sonvia::ShapeFace* MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos) override;
    wxColour FaceFill(int type) const override;

    wxDECLARE_DYNAMIC_CLASS(CBrisaShape);
};

class CMizoShape : public CSonviaShape {
public:
    CMizoShape();

protected:
    sonvia::ShapeFace* MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos) override;
    wxColour FaceFill(int type) const override;

    wxDECLARE_DYNAMIC_CLASS(CMizoShape);
};

class CRuvoShape : public CSonviaShape {
public:
    CRuvoShape();

protected:
    sonvia::ShapeFace* MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos) override;

    wxDECLARE_DYNAMIC_CLASS(CRuvoShape);
};

class CLmShape : public CSonviaShape {
public:
    CLmShape();

protected:
    sonvia::ShapeFace* MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos) override;

    wxDECLARE_DYNAMIC_CLASS(CLmShape);
};
