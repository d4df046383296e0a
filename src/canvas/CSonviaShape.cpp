/*
 * Connects a device node to its shape on the canvas through a hosted face window. CreateGUI has
 * the family's subclass make the face, then links the node, sets the colours and starts the
 * refresh timer; a second timer toggles the highlight while blinking. The node may go before the
 * shape or after it: ReleaseNode cuts the link in the first case, the destructor in the second. At
 * the end of a drag the shape stays where it is, is accepted as an array drop or returns to its
 * start.
 */
#include "canvas/CSonviaShape.h"

#include <cmath>

#include <wx/msgdlg.h>

#include "appstate/Colours.h"
#include "appstate/MainWindow.h"
#include "canvas/ShapeFace.h"
#include "canvas/kit/ShapeCanvas.h"
#include "devices/DeviceTypes.h"
#include "net/CDeviceNode.h"

wxIMPLEMENT_DYNAMIC_CLASS(CSonviaShape, wxSFControlShape);
wxIMPLEMENT_DYNAMIC_CLASS(CBrisaShape, CSonviaShape);
wxIMPLEMENT_DYNAMIC_CLASS(CMizoShape, CSonviaShape);
wxIMPLEMENT_DYNAMIC_CLASS(CRuvoShape, CSonviaShape);
wxIMPLEMENT_DYNAMIC_CLASS(CLmShape, CSonviaShape);

void ShapeBlinkTimer::Notify()
{
    m_shape->BlinkTick();
}

void ShapeRefreshGUITimer::Notify()
{
    m_shape->RefreshGUI();
}

CSonviaShape::CSonviaShape()
    : m_refreshTimer(std::make_unique<ShapeRefreshGUITimer>(this)),
      m_blinkTimer(std::make_unique<ShapeBlinkTimer>(this))
{
    // Device shapes take no children; the refresh timer waits for CreateGUI, as there is no face
    // to refresh yet.
    ClearAcceptedChilds();
    SetStyle(kStyle);
    SetBorder(*wxBLACK_PEN);
    SetHoverColour(wxColour(0, 255, 255));
    SetControlOffset(5);
    SetHAlign(halignLEFT);
    SetHBorder(0);
}

CSonviaShape::~CSonviaShape()
{
    // The timers go before the kit destroys the face they drive.
    m_blinkTimer->Stop();
    m_refreshTimer->Stop();
    m_blinkTimer.reset();
    m_refreshTimer.reset();
    // Only a node that still points to this shape is told to forget it. The cast compares the
    // NodeShape part, whose address can differ from that of the whole object under multiple
    // inheritance. After ReleaseNode the pointer is null and this is skipped.
    if (m_node && m_node->GetShape() == static_cast<sonvia::NodeShape*>(this))
        m_node->ForgetShape();
}

sonvia::ShapeFace* CSonviaShape::GetFace() const
{
    // Null before CreateGUI or when the control is no ShapeFace, so callers test it.
    return wxDynamicCast(GetControl(), sonvia::ShapeFace);
}

wxWindow* CSonviaShape::CreateGUI(wxWindow* parent, CDeviceNode* node)
{
    if (node == nullptr || parent == nullptr)
        return nullptr;
    const wxRealPoint abs = GetAbsolutePosition();
    sonvia::ShapeFace* face = MakeFace(parent, node, wxPoint(static_cast<int>(abs.x), static_cast<int>(abs.y)));
    // The base MakeFace returns null, so a shape without a family ends here with no node linked
    // and no timer running.
    if (face == nullptr)
        return nullptr;
    m_node = node;
    m_typeCode = node->GetTypeCode();
    SetControl(face);
    // The type code is passed on because some families choose the fill by device type; the others
    // return the fill their constructor set.
    const wxColour fill = FaceFill(m_typeCode);
    SetFill(wxBrush(fill));
    SetModFill(wxBrush(fill));
    SetModBorder(*wxGREEN_PEN);
    Update();
    m_refreshTimer->Start(kRefreshMilliseconds, wxTIMER_CONTINUOUS);
    return face;
}

void CSonviaShape::RefreshGUI()
{
    if (sonvia::ShapeFace* face = GetFace())
        face->RefreshFace();
}

void CSonviaShape::EnableFace(bool enable)
{
    if (wxWindow* face = GetControl())
        face->Enable(enable);
}

void CSonviaShape::RelayoutFace()
{
    if (sonvia::ShapeFace* face = GetFace())
        face->RelayoutFace();
}

void CSonviaShape::SetHighlight(bool on)
{
    if (sonvia::ShapeFace* face = GetFace())
        face->SetHighlight(on);
}

void CSonviaShape::SetGroup(int group)
{
    if (sonvia::ShapeFace* face = GetFace()) {
        face->SetGroup(group);
        face->UpdateGroupButton();
    }
}

void CSonviaShape::SetBlink(bool on)
{
    // Stopping first makes a repeated call restart the interval. Switching off clears the
    // highlight, since the blink may have stopped in its lit phase.
    m_blinking = on;
    if (m_blinkTimer->IsRunning())
        m_blinkTimer->Stop();
    if (on)
        m_blinkTimer->Start(kBlinkMilliseconds, wxTIMER_CONTINUOUS);
    else
        SetHighlight(false);
}

void CSonviaShape::BlinkTick()
{
    m_blinkPhase = 1 - m_blinkPhase;
    SetHighlight(m_blinkPhase == 1);
    // Drawn with the window's next frame: drawing at once would draw the rest of the
    // window too, in the middle of its layout.
    Refresh();
}

void CSonviaShape::ReleaseNode()
{
    // The timers stop before the links are cut, so no tick reaches the face halfway. The face
    // window itself stays.
    m_blinkTimer->Stop();
    m_refreshTimer->Stop();
    m_blinking = false;
    m_node = nullptr;
    if (sonvia::ShapeFace* face = GetFace())
        face->DetachNode();
}

bool CSonviaShape::Shown() const
{
    return GetParentCanvas() != nullptr && IsVisible();
}

void CSonviaShape::DrawNormal(wxDC& dc)
{
    // A shape that is hidden or on no canvas is neither drawn nor has its face updated.
    if (!Shown())
        return;
    wxSFControlShape::DrawNormal(dc);
    UpdateControl();
}

void CSonviaShape::DrawHover(wxDC& dc)
{
    wxSFControlShape::DrawHover(dc);
    UpdateControl();
}

void CSonviaShape::DrawHighlighted(wxDC& dc)
{
    wxSFControlShape::DrawHighlighted(dc);
    UpdateControl();
}

void CSonviaShape::OnBeginDrag(const wxPoint& pos)
{
    m_dragStart = GetAbsolutePosition();
    wxSFControlShape::OnBeginDrag(pos);
}

void CSonviaShape::OnEndDrag(const wxPoint& pos)
{
    // The remembered array slot no longer holds after a drag; (0, 0) matches no slot, so an array
    // that receives the shape stacks its members again.
    m_arrangedPosition = wxRealPoint(0, 0);
    if (wxSFShapeCanvas* canvas = GetParentCanvas()) {
        ShapeList inside;
        canvas->GetShapesInside(GetBoundingBox(), inside);
        // The shape finds itself too: 1 means a free place, 2 or more mean it touches something.
        if (inside.size() > 1) {
            // Selected shapes are left out of the search, so a selected shape being dragged is not
            // taken for its own target.
            wxSFShapeBase* target = canvas->GetShapeAtPosition(pos, 1, wxSFShapeCanvas::searchUNSELECTED);
            // The array class is looked up by name at run time, so this file needs no array
            // header. If it is not registered, the drop counts as an overlap.
            wxClassInfo* arrayClass = wxClassInfo::FindClass("CArrayShape");
            // The array must also accept this very class: CArrayShape takes CBrisaShape and
            // CMizoShape, so a CRuvoShape dropped on it goes back.
            const bool intoArray = target && arrayClass && target->IsKindOf(arrayClass) &&
                                   target->IsChildAccepted(GetClassInfo()->GetClassName());
            if (!intoArray) {
                const wxString text = _("Cannot Overlap blocks!");
                const wxString caption = _("Desktop manager");
                if (sonvia::MainWindow* main = sonvia::MainWindowOf(m_node))
                    main->GetMessages().ShowMessage(text, caption, wxOK | wxICON_WARNING);
                else
                    wxMessageBox(text, caption, wxOK | wxICON_WARNING);
                // Moved back before the base call, so the kit ends the drag at the restored
                // position.
                MoveTo(std::trunc(m_dragStart.x), std::trunc(m_dragStart.y));
            }
        }
    }
    wxSFControlShape::OnEndDrag(pos);
}

CBrisaShape::CBrisaShape()
{
    SetRectSize(252, 36);
    // Used until CreateGUI replaces it with the colour of the device's model.
    SetFill(wxBrush(wxColour(240, 180, 10)));
}

sonvia::ShapeFace* CBrisaShape::MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
{
    return new BrisaShapePanel(parent, node, pos);
}

wxColour CBrisaShape::FaceFill(int type) const
{
    return GetModelColour(type);
}

CMizoShape::CMizoShape()
{
    SetRectSize(252, 36);
    SetFill(wxBrush(wxColour(230, 230, 230)));
}

sonvia::ShapeFace* CMizoShape::MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
{
    return new MizoShapePanel(parent, node, pos);
}

wxColour CMizoShape::FaceFill(int type) const
{
    // Satellites get the light grey of the constructor, every other cabinet kind a dark grey.
    return sonvia::GetCabinetKind(type) == sonvia::CabinetKind::Satellite ? wxColour(230, 230, 230) : wxColour(50, 50, 50);
}

CRuvoShape::CRuvoShape()
{
    SetRectSize(288, 54);
    // There is no FaceFill here, so this red also stays once a node is linked.
    SetFill(wxBrush(wxColour(250, 0, 0)));
}

sonvia::ShapeFace* CRuvoShape::MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
{
    return new RuvoShapePanel(parent, node, pos);
}

CLmShape::CLmShape()
{
    SetRectSize(288, 54);
    // As with CRuvoShape, the base FaceFill hands this colour back to CreateGUI, whatever the
    // device type.
    SetFill(wxBrush(wxColour(0, 0, 180)));
}

sonvia::ShapeFace* CLmShape::MakeFace(wxWindow* parent, CDeviceNode* node, const wxPoint& pos)
{
    return new LmShapePanel(parent, node, pos);
}
