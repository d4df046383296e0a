/*
 * Keeps an array's members stacked under its title and ties what is drawn to the array's embedded
 * data. Drags and resizes end in an overlap test: a failed move or resize of the array itself is
 * undone, while a dropped member that causes an overlap only brings a warning. Saving writes an
 * XML element plus a folder with the array's data file and its members' files; loading reads the
 * same data back and creates each member's node through the device manager. The main window must
 * be set before loading, since without it there is no device manager and no members are created.
 */
#include "canvas/CArrayShape.h"

#include <algorithm>
#include <cmath>

#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include "appstate/MainWindow.h"
#include "canvas/CSonviaShape.h"
#include "canvas/kit/ShapeCanvas.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "util/PlainName.h"

wxIMPLEMENT_DYNAMIC_CLASS(CArrayShape, wxSFRectShape);

void ArrayShapeBlinkTimer::Notify()
{
    m_array->BlinkTick();
}

CArrayShape::CArrayShape() : m_data(CArrayDeviceData::Defaults()), m_blinkTimer(std::make_unique<ArrayShapeBlinkTimer>(this))
{
    SetRectSize(270, kTitleHeight);
    // Only the two classes added below can become members; a drop of another device shape is
    // refused in CSonviaShape::OnEndDrag.
    ClearAcceptedChilds();
    AcceptChild("CBrisaShape");
    AcceptChild("CMizoShape");
    SetStyle(kStyle);
    SetBorder(wxPen(wxColour(0, 0, 100), 2, wxPENSTYLE_SOLID));
    SetFill(wxBrush(m_data.m_colour));
}

CArrayShape::~CArrayShape()
{
    // The timer holds a plain pointer to this shape, so it must not fire during destruction.
    m_blinkTimer->Stop();
}

void CArrayShape::SetColour(const wxColour& colour)
{
    m_data.m_colour = colour;
    SetFill(wxBrush(colour));
    Refresh();
}

wxColour CArrayShape::GetContrastColour() const
{
    const wxColour& c = m_data.m_colour;
    // Each channel goes to the far end of its range: a fill of (240, 180, 10) gives (0, 0, 255).
    const auto flip = [](unsigned char v) -> unsigned char { return v < 100 ? 255 : 0; };
    return wxColour(flip(c.Red()), flip(c.Green()), flip(c.Blue()), 255);
}

void CArrayShape::SetBlink(bool on)
{
    m_blinking = on;
    // A restart while blinking begins a fresh cycle, and switching off leaves the phase at 0, so
    // the title gets its normal outline back.
    if (m_blinkTimer->IsRunning()) {
        m_blinkTimer->Stop();
        m_blinkPhase = 0;
    }
    if (on) {
        m_blinkTimer->Start(kBlinkMilliseconds, wxTIMER_CONTINUOUS);
        // Phase 1 at once shows the thick outline now instead of after the first 500 ms.
        m_blinkPhase = 1;
    }
    Refresh();
}

void CArrayShape::BlinkTick()
{
    m_blinkPhase = 1 - m_blinkPhase;
    Refresh(true);
}

void CArrayShape::ArrangeChildren()
{
    // The first member starts right below the title. Two members 36 high go to y 36 and 72, in the
    // order of the child list.
    double y = kTitleHeight;
    double widest = 0;
    for (wxSFShapeBase* child : GetChildrenList()) {
        child->SetRelativePosition(wxRealPoint(0, y));
        // Remembers the slot so that OnChildDropped can tell whether the member has left it.
        if (auto* device = dynamic_cast<CSonviaShape*>(child))
            device->m_arrangedPosition = wxRealPoint(0, y);
        const wxRect b = child->GetBoundingBox();
        widest = std::max(widest, static_cast<double>(b.width));
        y += b.height;
    }
    // The height comes from the fit around the members, but the width is then set to the widest
    // member.
    FitToChildren();
    SetRectSize(widest, GetRectSize().y);
    Refresh(true);
}

void CArrayShape::DeleteDevices()
{
    // Walks a copy, because removing a device also takes its shape out of the array's child list.
    const ShapeList members = GetChildrenList();
    CDeviceManager* devices = DeviceManager();
    for (wxSFShapeBase* s : members) {
        auto* device = dynamic_cast<CSonviaShape*>(s);
        if (device == nullptr)
            continue;
        // A member whose node is already gone has no node to remove; the kit deletes it with the array.
        if (devices != nullptr && device->GetDeviceNode() != nullptr)
            devices->RemoveShapeDevice(device);
    }
}

bool CArrayShape::Overlaps() const
{
    wxSFShapeCanvas* canvas = GetParentCanvas();
    if (canvas == nullptr)
        return false;
    ShapeList inside;
    canvas->GetShapesInside(GetBoundingBox(), inside);
    // The box holds the array itself and its members: with three members, 4 shapes mean no overlap
    // and 5 mean a foreign one. A single shape is the array alone.
    return inside.size() >= 2 && inside.size() != GetChildrenList().size() + 1;
}

CDeviceManager* CArrayShape::DeviceManager() const
{
    // Null until SetMainWindow has been called, so callers have to test the result.
    return m_mainFrame ? m_mainFrame->GetDeviceManager() : nullptr;
}

void CArrayShape::ShowMessage(const wxString& text, const wxString& caption, long style) const
{
    if (m_mainFrame)
        m_mainFrame->GetMessages().ShowMessage(text, caption, style);
    else
        wxMessageBox(text, caption, style);
}

void CArrayShape::DrawTitle(wxDC& dc, const wxPen& outline, const wxColour& text)
{
    const wxRealPoint abs = GetAbsolutePosition();
    const wxRect b = GetBoundingBox();
    dc.SetBrush(GetFill());
    dc.SetPen(outline);
    dc.DrawRectangle(static_cast<int>(abs.x), static_cast<int>(abs.y), b.width, kTitleHeight);
    const wxFont previous = dc.GetFont();
    // A device context may have no valid font yet; the normal font then serves as the base for the
    // bold one.
    wxFont bold = previous.IsOk() ? previous : *wxNORMAL_FONT;
    bold.MakeBold();
    dc.SetFont(bold);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(text);
    dc.DrawText(GetName(), static_cast<int>(abs.x) + 10, static_cast<int>(abs.y) + 10);
    // The context is shared with the shapes drawn next, which must not inherit the bold font.
    dc.SetFont(previous);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}

void CArrayShape::DrawNormal(wxDC& dc)
{
    // The body goes first, since the title bar is painted over its top 36 pixels.
    wxSFRectShape::DrawNormal(dc);
    const wxColour contrast = GetContrastColour();
    DrawTitle(dc, m_blinkPhase == 1 ? wxPen(contrast, 3, wxPENSTYLE_SOLID) : GetBorder(), contrast);
}

void CArrayShape::DrawHover(wxDC& dc)
{
    wxSFRectShape::DrawHover(dc);
    DrawTitle(dc, wxPen(GetHoverColour(), m_blinkPhase == 1 ? 3 : 1, wxPENSTYLE_SOLID), GetHoverColour());
}

void CArrayShape::DrawHighlighted(wxDC& dc)
{
    wxSFRectShape::DrawHighlighted(dc);
    DrawTitle(dc, wxPen(GetHoverColour(), m_blinkPhase == 1 ? 3 : 1, wxPENSTYLE_SOLID), GetHoverColour());
}

void CArrayShape::OnBeginDrag(const wxPoint& pos)
{
    // Kept for OnEndDrag, which returns the array here when the drop overlaps.
    m_dragStart = GetAbsolutePosition();
    wxSFRectShape::OnBeginDrag(pos);
}

void CArrayShape::OnEndDrag(const wxPoint& pos)
{
    if (Overlaps()) {
        ShowMessage(_("Cannot Overlap blocks!"), _("Desktop manager"), wxOK | wxICON_WARNING);
        // Whole pixels only: a start at 120.7 returns to 120. The move comes before the base call,
        // so the kit ends the drag with the array already in its final place.
        MoveTo(std::trunc(m_dragStart.x), std::trunc(m_dragStart.y));
    }
    wxSFRectShape::OnEndDrag(pos);
}

void CArrayShape::OnBeginHandle(wxSFShapeHandle& handle)
{
    // The size to restore in OnHandle; the matching position is m_prevPosition.
    m_sizeBeforeResize = GetRectSize();
    wxSFRectShape::OnBeginHandle(handle);
}

void CArrayShape::OnHandle(wxSFShapeHandle& handle)
{
    // The kit applies the new size first, so the overlap test below sees the resized box.
    wxSFRectShape::OnHandle(handle);
    // A top handle moves the title bar, so the members are stacked again beneath it.
    if (handle.IsTopSide())
        ArrangeChildren();
    if (Overlaps()) {
        ShowMessage(_("Cannot Overlap blocks!"), _("Desktop manager"), wxOK | wxICON_WARNING);
        // A left or top handle moved the array too: back to where the handle drag began,
        // with the members where they were on the workspace.
        const wxRealPoint now = GetRelativePosition();
        // Members are placed relative to the array. If a left handle moved it from x 100 to 80, dx
        // is -20: a member at relative 0 goes to -20, and once the array is back at 100 the member
        // is still at 80 on the workspace.
        const double dx = now.x - m_prevPosition.x, dy = now.y - m_prevPosition.y;
        for (wxSFShapeBase* c : GetChildrenList())
            c->MoveBy(dx, dy);
        SetRelativePosition(m_prevPosition);
        SetRectSize(m_sizeBeforeResize);
        if (handle.IsTopSide())
            ArrangeChildren();
    }
}

void CArrayShape::OnChildDropped(const wxRealPoint& pos, wxSFShapeBase* child)
{
    auto* device = dynamic_cast<CSonviaShape*>(child);
    if (device == nullptr)
        return;
    // A member dropped exactly on its slot needs no new stacking. CSonviaShape::OnEndDrag resets
    // the slot to (0, 0), which no stacked member has, as slots start at y 36.
    if (pos != device->m_arrangedPosition)
        ArrangeChildren();
    Refresh(true);
    // Tested after stacking, because a new member makes the array taller and it may now reach a
    // neighbour. Nothing is moved back here.
    if (Overlaps())
        ShowMessage(_("Block overlapping detected! \nCheck and remove the block overlapping."), _("Desktop manager"),
                    wxOK | wxICON_WARNING);
}

bool CArrayShape::SaveSnapshot(wxXmlNode* parent, const wxString& folder, const wxString& dirName)
{
    if (parent == nullptr)
        return false;
    const wxString dir = dirName.empty() ? sonvia::MakePlainFileName(GetName(), "ARRAY") : dirName;
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "ArrayQZ");
    // The parent owns the element from here on, so a later failure returns false but leaves a
    // partly filled element in the tree.
    parent->AddChild(element);
    element->AddAttribute("DirName", dir);
    Serialize(element);

    wxString arrayFolder = sonvia::WithSeparator(folder) + dir;
    if (!wxFileName::DirExists(arrayFolder) && !wxFileName::Mkdir(arrayFolder, 0777))
        return false;
    arrayFolder = sonvia::WithSeparator(arrayFolder);
    const wxString dataFile = dir + ".dvp";
    element->AddAttribute("DataFileName", dataFile);
    {
        // Close is tested as well, since a write error may show only then. The block ends the
        // stream before the members are written.
        wxFileOutputStream out(arrayFolder + dataFile);
        if (!out.IsOk() || !m_data.Save(out) || !out.Close())
            return false;
    }

    ShapeList members;
    GetChildShapes(wxCLASSINFO(CSonviaShape), members);
    // Collected before writing so that DeviceCount covers only members with a node: three shapes,
    // one without a node, give 2.
    std::vector<CDeviceNode*> nodes;
    for (wxSFShapeBase* s : members)
        if (CDeviceNode* node = static_cast<CSonviaShape*>(s)->GetDeviceNode())
            nodes.push_back(node);
    element->AddAttribute("DeviceCount", wxString::Format("%zu", nodes.size()));
    for (CDeviceNode* node : nodes)
        if (!node->WriteXml(element, arrayFolder))
            return false;

    // Arrays take loudspeaker shapes only; nested arrays are written all the same.
    ShapeList nested;
    GetChildShapes(wxCLASSINFO(CArrayShape), nested);
    element->AddAttribute("ArrayCount", wxString::Format("%zu", nested.size()));
    // Each nested array writes itself into a subfolder of this one, named after the array because
    // no folder name is passed.
    for (size_t i = 0; i < nested.size(); ++i)
        if (!static_cast<CArrayShape*>(nested[i])->SaveSnapshot(element, arrayFolder))
            return false;
    return true;
}

bool CArrayShape::LoadSnapshot(const wxXmlNode* element, const wxString& folder)
{
    if (element == nullptr)
        return false;
    const wxString dataFile = element->GetAttribute("DataFileName");
    // Tested before anything is read, so a refused element leaves the array unchanged.
    if (!sonvia::IsPlainFileName(dataFile))
        return false;
    Deserialize(element);
    const wxString arrayFolder = sonvia::WithSeparator(folder);
    {
        wxFileInputStream in(arrayFolder + dataFile);
        if (!in.IsOk() || m_data.Load(in) != 0)
            return false;
    }
    // Loading replaces the colour in the data only; the shape's fill has to follow.
    SetFill(wxBrush(m_data.m_colour));

    CDeviceManager* devices = DeviceManager();
    bool mismatch = false;
    for (const wxXmlNode* e = element->GetChildren(); e && devices; e = e->GetNext()) {
        if (e->GetType() != wxXML_ELEMENT_NODE || e->GetName() != "DeviceNode")
            continue;
        const wxString file = e->GetAttribute("DataFileName");
        // An entry with an unusable name, or one that gives no node below, is skipped without
        // failing the load.
        if (!sonvia::IsPlainFileName(file))
            continue;
        CDeviceNode* node = devices->AddNodeFromPresetFile(arrayFolder + file, 4, true);
        if (node == nullptr)
            continue;
        devices->TakeStoredNickname(*node, e->GetAttribute("ID"));
        CSonviaShape* shape = dynamic_cast<CSonviaShape*>(node->GetShape());
        if (shape != nullptr) {
            shape->RelayoutFace();
            // The shape's properties are read from the "object" child, or from the device element
            // itself when there is none.
            const wxXmlNode* object = e;
            for (const wxXmlNode* c = e->GetChildren(); c; c = c->GetNext())
                if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "object") {
                    object = c;
                    break;
                }
            shape->Deserialize(object);
            // The stored position is relative to the array. It is read before the change of parent
            // and set again afterwards, so the member lands in its saved slot whatever the change
            // does to it.
            const wxRealPoint rel = shape->GetRelativePosition();
            shape->Reparent(this);
            shape->SetRelativePosition(rel);
            shape->m_arrangedPosition = wxRealPoint(std::trunc(rel.x), std::trunc(rel.y));
            shape->Update();
        }
        // The node stays in the array but is marked, and one message after the loop covers all
        // mismatches. The load still returns true.
        if (e->GetAttribute("Type") != node->GetTypeName()) {
            node->SetCorrupted(true);
            mismatch = true;
        }
    }
    if (mismatch)
        ShowMessage(_("Error on data files! Mismatch on snapshot device types."), _("Snapshot"), wxOK | wxICON_ERROR);
    return true;
}
