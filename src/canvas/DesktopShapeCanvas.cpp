/*
 * Runs a workspace canvas: it finds free places for device and array shapes, adds and moves them,
 * and turns mouse presses into editor changes. A new device shape is placed by a search over the
 * boxes already taken, created by the diagram manager, and moved again if its finished box no
 * longer suits that place. The flag for movable shapes lives on the canvas, so shapes added later
 * follow the mode set last. Calls that take a sonvia::NodeShape cast it first and do nothing, or
 * answer false, when that fails. Searches use diagram coordinates while the manager takes view
 * positions, so conversions must stay paired.
 */
#include "canvas/DesktopShapeCanvas.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <vector>

#include <wx/xml/xml.h>

#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "canvas/CArrayShape.h"
#include "canvas/CSonviaShape.h"
#include "devices/DeviceTypeRegistry.h"
#include "net/CDeviceNode.h"
#include "widgets/DrawnAttributes.h"
#include "widgets/SidewaysWheel.h"

wxIMPLEMENT_DYNAMIC_CLASS(DesktopShapeCanvas, wxSFShapeCanvas);

wxBEGIN_EVENT_TABLE(DesktopShapeCanvas, wxSFShapeCanvas)
    EVT_CHAR(DesktopShapeCanvas::OnChar)
wxEND_EVENT_TABLE()

namespace {

// Takes the background of the first entry named "Workspace". Without one, the first entry of the
// list serves, so the list must hold at least one.
wxColour WorkspaceColour(CSettings& settings)
{
    for (const CElement_colour& e : settings.m_colourElements)
        if (e.m_name == "Workspace")
            return e.m_background;
    return settings.m_colourElements[0].m_background;
}

// The places the shapes of a diagram take, as the kit finds shapes inside a rectangle
// (visible and active ones at any depth, parents first), in bands of rows: a place is
// checked against the shapes near it, not against every shape.
class Occupancy {
public:
    // Without the shape `ignored` and its descendants, when given.
    Occupancy(const wxSFDiagramManager* manager, const wxSFShapeBase* ignored)
    {
        // Without a manager nothing counts as taken, and a search ends at its starting place.
        if (manager == nullptr)
            return;
        ShapeList all;
        manager->GetShapes(nullptr, all);
        for (wxSFShapeBase* s : all) {
            // A shape being moved must not block its own new place, and neither must its members,
            // which go along with it.
            if (!s->IsVisible() || !s->IsActive() || (ignored && (s == ignored || ignored->IsAncestor(s))))
                continue;
            const wxRect b = s->GetBoundingBox();
            if (b.width <= 0 || b.height <= 0)
                continue;
            // Indexes follow the order in which the kit lists the shapes; FirstInside depends on
            // this to choose among several hits.
            const int index = static_cast<int>(m_boxes.size());
            m_boxes.push_back(b);
            // Bands are 72 pixels high. A box at y 60 with height 36 has its last row at 95 and is
            // listed in bands 0 and 1; the minus one keeps a box that ends exactly on a band's
            // edge out of the next band.
            const int first = Band(b.y), last = Band(b.y + b.height - 1);
            // A box over 65 or more bands goes to one list that is read in each search, so a
            // single shape adds at most 64 entries to the map.
            if (last - first >= kTallBands) {
                m_tall.push_back(index);
                continue;
            }
            for (int band = first; band <= last; ++band)
                m_bands[band].push_back(index);
        }
    }

    // The bounding box of the first shape, in the kit's order, that shares a pixel with the
    // rectangle; null when none does.
    const wxRect* FirstInside(const wxRect& r) const
    {
        if (r.width <= 0 || r.height <= 0)
            return nullptr;
        int first = std::numeric_limits<int>::max();
        // Each list ascends, so its first hit is also its lowest, and an index at or past the best
        // hit so far ends the look. A shape listed in several bands is therefore harmless: its
        // second meeting stops at once.
        const auto look = [&](const std::vector<int>& indexes) {
            for (int i : indexes) {
                if (i >= first)
                    return;
                const wxRect& b = m_boxes[static_cast<size_t>(i)];
                // Boxes that only adjoin share no pixel: one at x 18 with width 252 leaves x 270
                // free for a neighbour.
                if (b.x < r.x + r.width && r.x < b.x + b.width && b.y < r.y + r.height && r.y < b.y + b.height) {
                    first = i;
                    return;
                }
            }
        };
        look(m_tall);
        for (int band = Band(r.y), last = Band(r.y + r.height - 1); band <= last; ++band)
            if (const auto it = m_bands.find(band); it != m_bands.end())
                look(it->second);
        // The pointer leads into m_boxes, which stays unchanged after construction, so it is valid
        // as long as this object lives.
        return first == std::numeric_limits<int>::max() ? nullptr : &m_boxes[static_cast<size_t>(first)];
    }

private:
    static constexpr int kBand = 4 * DesktopShapeCanvas::kGrid;
    static constexpr int kTallBands = 64;

    // Rounds down for negative rows as well: -1 and -72 give band -1, and -73 gives -2. Plain
    // division would round towards zero and make band 0 nearly twice as high as the others.
    static int Band(int y) { return y >= 0 ? y / kBand : -((kBand - 1 - y) / kBand); }

    std::vector<wxRect> m_boxes;
    // Indexes into m_boxes, ascending: by band, and the shapes too tall for bands.
    std::unordered_map<int, std::vector<int>> m_bands;
    std::vector<int> m_tall;
};

} // namespace

// Dynamic creation needs this constructor. It leaves the main window and the manager null, which
// is why the methods test them before use.
DesktopShapeCanvas::DesktopShapeCanvas() = default;

DesktopShapeCanvas::DesktopShapeCanvas(wxSFDiagramManager* manager, wxWindow* parent, sonvia::MainWindow& mainWindow,
                                       wxWindowID id)
    : wxSFShapeCanvas(manager, parent, id), m_mainFrame(&mainWindow), m_manager(manager)
{
    SetGridSize(wxSize(kGrid, kGrid));
    SetGridLineMult(1);
    AddStyle(sfsGRID_SHOW | sfsGRID_USE);
    RemoveStyle(sfsMULTI_SIZE_CHANGE);
    SetCanvasColour(WorkspaceColour(m_mainFrame->GetViewState().GetSettings()));
    SetHoverColour(wxColour(0, 255, 0));
    // The test keeps "All" from being entered twice when the manager already accepts it.
    if (m_manager && m_manager->GetAcceptedShapes().Index("All") == wxNOT_FOUND)
        m_manager->AcceptShape("All");
    sonvia::ScrollSidewaysOnShiftWheel(*this);
    // DrawContent paints the focus mark only while the canvas has the focus, so both gaining and
    // losing it need a repaint. Skipping the event lets the other focus handlers run.
    const auto markChanged = [this](wxFocusEvent& event) {
        event.Skip();
        if (event.GetEventObject() == this)
            Refresh(false);
    };
    Bind(wxEVT_SET_FOCUS, markChanged);
    Bind(wxEVT_KILL_FOCUS, markChanged);
    Refresh();
}

DesktopShapeCanvas::~DesktopShapeCanvas() = default;

wxPoint DesktopShapeCanvas::Snap(const wxPoint& pos) const
{
    return FitPositionToGrid(pos);
}

wxPoint DesktopShapeCanvas::Normalise(const wxPoint& pos) const
{
    return FitPositionToGrid(DP2LP(pos));
}

// Down each column in grid steps until a place touches no shape; the next column starts
// right of the widest shape met, and with no column left the search area grows by a page
// both ways and goes on below what was searched. The shapes' places are taken once, so a
// step costs the shapes near it, not all of them.
wxPoint DesktopShapeCanvas::FindFreePosition(wxRect rect)
{
    return FindFreePosition(rect, nullptr);
}

wxPoint DesktopShapeCanvas::FindFreePosition(wxRect rect, const wxSFShapeBase* ignored)
{
    // The corner comes in as a view position, so the search begins in the part of the diagram now
    // in view; from here on the places are diagram coordinates.
    wxPoint p = Normalise(rect.GetTopLeft());
    int right = p.x;
    int overflowY = p.y;
    wxSize client = GetClientSize();
    int maxX = m_pagesAcross * client.x;
    int maxY = m_pagesDown * client.y;
    const Occupancy taken(GetDiagramManager(), ignored);
    // With one shape of 252 by 36 at (18, 18) and the same size wanted from there, row 36 still
    // touches it and row 54 does not, so the result is (18, 54).
    const wxRect* found = taken.FirstInside(wxRect(p.x, p.y, rect.width, rect.height));
    while (found != nullptr) {
        const wxRect b = *found;
        p.y += kGrid;
        p = Snap(p);
        // Keeps the edge just past the widest shape met. A box at x 18 with width 252 gives 270, a
        // multiple of 18, so the next column starts right there; an edge of 275 would be rounded
        // up to 288.
        if (b.x + b.width - 1 > right)
            right = b.x + b.width;
        if (p.y > maxY) {
            overflowY = p.y;
            // Rounded up: a column never starts inside the shapes it has to clear.
            p = wxPoint((right + kGrid - 1) / kGrid * kGrid, kGrid);
        }
        // The page counts are members, so later searches keep the larger area. The new round
        // starts in the first column at the row where the last column ran over, and the right edge
        // is measured afresh from the shapes met there.
        if (p.x > maxX) {
            ++m_pagesAcross;
            ++m_pagesDown;
            client = GetClientSize();
            maxX = m_pagesAcross * client.x;
            maxY = m_pagesDown * client.y;
            right = kGrid;
            p = wxPoint(kGrid, overflowY);
        }
        p = Snap(p);
        found = taken.FirstInside(wxRect(p.x, p.y, rect.width, rect.height));
    }
    return p;
}

// The node's type code gives a class name, and the class is created through wxWidgets' runtime
// class information. An unknown name, or a class not derived from CSonviaShape, adds nothing and
// returns null.
CSonviaShape* DesktopShapeCanvas::AddDeviceShape(CDeviceNode* node)
{
    if (node == nullptr || m_manager == nullptr || m_mainFrame == nullptr)
        return nullptr;
    const wxString className = m_mainFrame->GetViewState().GetDeviceTypes().GetShapeClassName(node->GetTypeCode());
    wxClassInfo* info = className.empty() ? nullptr : wxClassInfo::FindClass(className);
    // A first guess at the size, in whole grid steps: 14 by 2, or 16 by 3 for the two classes
    // below. The real size is known only after CreateGUI.
    wxRect rect(kGrid, kGrid, 252, 36);
    if (className == "CLmShape" || className == "CRuvoShape")
        rect = wxRect(kGrid, kGrid, 288, 54);
    CSonviaShape* shape = nullptr;
    wxPoint p;
    if (info && info->IsKindOf(wxCLASSINFO(CSonviaShape))) {
        p = FindFreePosition(rect);
        // The kit takes view positions.
        shape = wxDynamicCast(m_manager->AddShape(info, LP2DP(p)), CSonviaShape);
    }
    if (shape) {
        // A device found while LIVE is as fixed as the others.
        if (!m_shapesMovable)
            shape->RemoveStyle(wxSFShapeBase::sfsPOSITION_CHANGE | wxSFShapeBase::sfsPARENT_CHANGE);
        shape->CreateGUI(this, node);
        // The face may have made the shape larger than the place searched for it.
        const wxRect b = shape->GetBoundingBox();
        // The place was searched only for the guessed size, so a larger box, or one that does not
        // start at p, is checked again against its neighbours.
        if (b.GetTopLeft() != p || b.width > rect.width || b.height > rect.height)
            MoveClearOfOthers(shape);
    }
    Refresh(true);
    return shape;
}

CArrayShape* DesktopShapeCanvas::AddArrayShape()
{
    if (m_manager == nullptr)
        return nullptr;
    const wxPoint p = FindFreePosition(wxRect(kGrid, kGrid, 270, 36));
    ShapeList top;
    // Only arrays directly under the root give the starting number, while the names are compared
    // with those of arrays at any depth.
    m_manager->GetRootItem()->GetChildShapes(wxCLASSINFO(CArrayShape), top);
    ShapeList all;
    m_manager->GetShapes(wxCLASSINFO(CArrayShape), all);
    const auto taken = [&all](const wxString& name) {
        return std::any_of(all.begin(), all.end(),
                           [&name](wxSFShapeBase* s) { return static_cast<CArrayShape*>(s)->GetName() == name; });
    };
    // With ARRAY0 and ARRAY2 present the count is 2, that name is taken, and the new array becomes
    // ARRAY3; ARRAY1 stays unused. The first array of an empty diagram is ARRAY0.
    size_t n = top.size();
    while (taken(wxString::Format("ARRAY%zu", n)))
        ++n;
    auto* array = wxDynamicCast(m_manager->AddShape(wxCLASSINFO(CArrayShape), LP2DP(p)), CArrayShape);
    if (array) {
        array->SetName(wxString::Format("ARRAY%zu", n));
        array->SetMainWindow(m_mainFrame);
        if (!m_shapesMovable)
            array->RemoveStyle(wxSFShapeBase::sfsPOSITION_CHANGE | wxSFShapeBase::sfsPARENT_CHANGE);
        array->Refresh();
    }
    Refresh(false);
    return array;
}

bool DesktopShapeCanvas::MoveClearOfOthers(wxSFShapeBase* shape)
{
    if (shape == nullptr)
        return false;
    ShapeList touched;
    GetShapesInside(shape->GetBoundingBox(), touched);
    // Touching nothing, or only itself and its own members, leaves the shape where it is.
    if (std::all_of(touched.begin(), touched.end(), [shape](wxSFShapeBase* s) { return s == shape || shape->IsAncestor(s); }))
        return false;
    const wxRect b = shape->GetBoundingBox();
    // Only width and height come from the shape; the search starts at the usual corner, not at the
    // old place. Passing the shape makes its present box count as free.
    const wxPoint p = FindFreePosition(wxRect(kGrid, kGrid, b.width, b.height), shape);
    shape->MoveTo(p.x, p.y);
    shape->Update();
    // Hosted windows of the members follow.
    ShapeList members;
    shape->GetChildShapes(nullptr, members, true);
    for (wxSFShapeBase* member : members)
        member->Update();
    return true;
}

void DesktopShapeCanvas::DetachFromArray(const ShapeList& shapes)
{
    if (shapes.empty() || m_manager == nullptr)
        return;
    for (wxSFShapeBase* s : shapes) {
        auto* device = dynamic_cast<CSonviaShape*>(s);
        if (!device)
            continue;
        // Reparenting comes first, so the shape already hangs under the root when it is moved.
        // Each pass searches anew and so sees the devices placed before it; shapes other than
        // devices are skipped.
        device->Reparent(m_manager->GetRootItem());
        const wxPoint p = FindFreePosition(wxRect(kGrid, kGrid, 252, 36));
        device->MoveTo(p.x, p.y);
        device->Refresh();
    }
    Refresh(true);
}

void DesktopShapeCanvas::UpdateEditMode()
{
    if (m_mainFrame == nullptr)
        return;
    sonvia::ViewState& view = m_mainFrame->GetViewState();
    const int mode = view.GetMode();
    // Setup and edit mode let shapes move, and any other mode fixes them. AddDeviceShape and
    // AddArrayShape read this flag for shapes that come later.
    m_shapesMovable = mode == sonvia::kModeSetup || mode == sonvia::kModeEdit;
    // Only the display of the grid is switched; sfsGRID_USE from the constructor is left alone.
    if (m_shapesMovable)
        AddStyle(sfsGRID_SHOW);
    else
        RemoveStyle(sfsGRID_SHOW);
    DeselectAll();
    SetCanvasColour(WorkspaceColour(view.GetSettings()));
    if (m_manager) {
        ShapeList all;
        m_manager->GetShapes(nullptr, all);
        for (wxSFShapeBase* s : all) {
            if (m_shapesMovable)
                s->AddStyle(wxSFShapeBase::sfsPOSITION_CHANGE | wxSFShapeBase::sfsPARENT_CHANGE);
            else
                s->RemoveStyle(wxSFShapeBase::sfsPOSITION_CHANGE | wxSFShapeBase::sfsPARENT_CHANGE);
        }
    }
    Refresh(true);
}

void DesktopShapeCanvas::AlignShapeToGrid(wxSFShapeBase* shape)
{
    if (!shape)
        return;
    const wxRealPoint abs = shape->GetAbsolutePosition();
    const wxPoint p = Snap(wxPoint(static_cast<int>(abs.x), static_cast<int>(abs.y)));
    shape->MoveTo(p.x, p.y);
}

// Adds CanvasQZ with CanvasSettings inside it to the parent, which then owns the new nodes. It
// also clears the diagram's modified flag, so call it only as part of a save.
void DesktopShapeCanvas::SaveCanvasSettings(wxXmlNode* parent)
{
    if (!parent)
        return;
    auto* canvasQz = new wxXmlNode(wxXML_ELEMENT_NODE, "CanvasQZ");
    // The list of accepted shapes lives in the manager and is copied over first, so that the
    // settings written below hold its present state.
    if (m_manager)
        GetSettings().m_acceptedShapes = m_manager->GetAcceptedShapes();
    auto* settings = new wxXmlNode(wxXML_ELEMENT_NODE, "CanvasSettings");
    settings->AddChild(GetSettings().SerializeObject());
    canvasQz->AddChild(settings);
    parent->AddChild(canvasQz);
    if (m_manager)
        m_manager->SetModified(false);
}

void DesktopShapeCanvas::DrawContent(wxDC& dc)
{
    wxSFShapeCanvas::DrawContent(dc);
    if (!HasFocus())
        return;
    // The client corners are converted to diagram coordinates, so the mark stays at the window's
    // edge when the view is scrolled. This wxRect constructor includes both corners, hence the
    // minus one: a client width of 800 runs from 0 to 799.
    const wxPoint from = DP2LP(wxPoint(0, 0));
    const wxPoint to = DP2LP(wxPoint(GetClientSize().x - 1, GetClientSize().y - 1));
    DrawFocusMark(dc, wxRect(from, to));
}

bool DesktopShapeCanvas::ShouldScrollToChildOnFocus(wxWindow* child)
{
    return !sonvia::InputWatch::LastWasMouse() && wxSFShapeCanvas::ShouldScrollToChildOnFocus(child);
}

wxSFShapeBase* DesktopShapeCanvas::ShapeAt(const wxMouseEvent& event) const
{
    return GetShapeAtPosition(DP2LP(event.GetPosition()));
}

void DesktopShapeCanvas::PostToParent(wxEvent& event)
{
    if (wxWindow* parent = GetParent()) {
        // The queue takes ownership and delivers later, when the original event is gone, so it
        // needs a copy on the heap. The copy inherits the skipped flag from the handler and has it
        // cleared to start afresh.
        wxEvent* copy = event.Clone();
        copy->Skip(false);
        parent->GetEventHandler()->QueueEvent(copy);
    }
}

void DesktopShapeCanvas::OnLeftDown(wxMouseEvent& event)
{
    // Where the press is on the diagram, before anything the press does can move the view.
    const wxPoint pressed = DP2LP(event.GetPosition());
    wxSFShapeCanvas::OnLeftDown(event);
    event.Skip();
    // With an editor open, a single press on another device or array switches the editor to it.
    // Comparing with the edited node or array avoids opening the same editor again.
    if (m_mainFrame && m_mainFrame->GetEditorSelection().IsEditorOpen()) {
        sonvia::EditorSelection& editor = m_mainFrame->GetEditorSelection();
        wxSFShapeBase* shape = GetShapeAtPosition(pressed);
        if (auto* device = dynamic_cast<CSonviaShape*>(shape)) {
            CDeviceNode* node = device->GetDeviceNode();
            if (node && node != editor.GetEditedNode()) {
                editor.SelectDevice(node);
                editor.OpenEditor();
            }
        } else if (auto* array = dynamic_cast<CArrayShape*>(shape); array && array != editor.GetEditedArray()) {
            editor.SelectArray(array);
            editor.OpenEditor();
        }
        // The new editor's notebook takes the keyboard when it shows its page.
        FocusAt(pressed);
        InvalidateVisibleRect();
        HideAllHandles();
    }
    PostToParent(event);
}

void DesktopShapeCanvas::OnLeftDoubleClick(wxMouseEvent& event)
{
    // Opens the editor when none is open. If one is open, the first press of the double click has
    // already switched it in OnLeftDown.
    if (m_mainFrame && !m_mainFrame->GetEditorSelection().IsEditorOpen()) {
        sonvia::EditorSelection& editor = m_mainFrame->GetEditorSelection();
        wxSFShapeBase* shape = ShapeAt(event);
        if (auto* device = dynamic_cast<CSonviaShape*>(shape)) {
            if (CDeviceNode* node = device->GetDeviceNode()) {
                editor.SelectDevice(node);
                editor.OpenEditor();
            }
        } else if (auto* array = dynamic_cast<CArrayShape*>(shape)) {
            editor.SelectArray(array);
            editor.OpenEditor();
        }
        FocusAt(DP2LP(event.GetPosition()));
        InvalidateVisibleRect();
        HideAllHandles();
    }
    event.Skip();
}

void DesktopShapeCanvas::OnRightDown(wxMouseEvent& event)
{
    wxSFShapeCanvas::OnRightDown(event);
    event.Skip();
    PostToParent(event);
}

void DesktopShapeCanvas::OnChar(wxKeyEvent& event)
{
    event.Skip();
    PostToParent(event);
}

CSonviaShape* DesktopShapeCanvas::ShapeOf(sonvia::NodeShape* shape)
{
    // Gives null for a null pointer and for a NodeShape that is not a CSonviaShape. The pointer
    // must still lead to a living object, because the cast reads it.
    return dynamic_cast<CSonviaShape*>(shape);
}

sonvia::NodeShape* DesktopShapeCanvas::AddDeviceShape(CDeviceNode& node)
{
    return AddDeviceShape(&node);
}

void DesktopShapeCanvas::UpdateShapes()
{
    // Once for all the shapes added or read in a row, after the events queued now.
    if (m_updatePending)
        return;
    m_updatePending = true;
    CallAfter([this] {
        // Cleared before the update, so that a call made while UpdateAll runs queues another round
        // instead of being lost.
        m_updatePending = false;
        if (wxSFDiagramManager* manager = GetDiagramManager())
            manager->UpdateAll();
        Refresh(false);
    });
}

void DesktopShapeCanvas::AlignShapeToGrid(sonvia::NodeShape* shape)
{
    // The cast picks the other overload. A CSonviaShape converts to both parameter types, so the
    // call would be ambiguous without it.
    if (CSonviaShape* s = ShapeOf(shape))
        AlignShapeToGrid(static_cast<wxSFShapeBase*>(s));
}

void DesktopShapeCanvas::EnableShape(sonvia::NodeShape* shape, bool enable)
{
    if (CSonviaShape* s = ShapeOf(shape)) {
        s->Activate(enable);
        s->EnableFace(enable);
        s->Refresh();
    }
}

void DesktopShapeCanvas::RelayoutFace(sonvia::NodeShape* shape)
{
    if (CSonviaShape* s = ShapeOf(shape))
        s->RelayoutFace();
}

void DesktopShapeCanvas::RemoveShape(sonvia::NodeShape* shape)
{
    // The membership test makes a second removal of a shape that has already left the diagram do
    // nothing.
    if (CSonviaShape* s = ShapeOf(shape); s && m_manager && IsInDiagram(shape))
        m_manager->RemoveShape(s, false);
}

void DesktopShapeCanvas::SetShapeVisible(sonvia::NodeShape* shape, bool visible)
{
    CSonviaShape* s = ShapeOf(shape);
    if (!s)
        return;
    // The node is released while the shape is still shown. Showing the shape again does not attach
    // a node here.
    if (!visible)
        s->ReleaseNode();
    s->Show(visible);
    if (wxWindow* face = s->GetControl())
        face->Show(visible);
    s->Refresh();
}

bool DesktopShapeCanvas::IsInDiagram(sonvia::NodeShape* shape)
{
    CSonviaShape* s = ShapeOf(shape);
    if (!s || !m_manager)
        return false;
    // Searches the shapes at any depth, so a device inside an array counts here, while
    // IsOnWorkspace accepts only direct children of the root.
    ShapeList all;
    m_manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
    return std::find(all.begin(), all.end(), s) != all.end();
}

bool DesktopShapeCanvas::IsOnWorkspace(sonvia::NodeShape* shape)
{
    CSonviaShape* s = ShapeOf(shape);
    return s && m_manager && s->GetParentShape() == m_manager->GetRootItem();
}

void DesktopShapeCanvas::SerializeShape(sonvia::NodeShape* shape, wxXmlNode* element)
{
    CSonviaShape* s = ShapeOf(shape);
    if (!s || !element)
        return;
    auto* object = new wxXmlNode(wxXML_ELEMENT_NODE, "object");
    // The class name is stored beside the properties, so the entry tells which kind of shape it
    // describes.
    object->AddAttribute("type", s->GetClassInfo()->GetClassName());
    s->Serialize(object);
    element->AddChild(object);
}

void DesktopShapeCanvas::DeserializeShape(sonvia::NodeShape* shape, const wxXmlNode* element, bool allProperties)
{
    CSonviaShape* s = ShapeOf(shape);
    if (!s || !element)
        return;
    // Accepts either a wrapper, whose first "object" child is used, or the object element itself
    // when it has no such child.
    const wxXmlNode* object = element;
    for (const wxXmlNode* c = element->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE && c->GetName() == "object") {
            object = c;
            break;
        }
    if (allProperties) {
        s->Deserialize(object);
        s->Update();
        return;
    }
    // Only the place, read through a bare shape.
    CSonviaShape bare;
    // Reading into the live shape would overwrite its other properties too. The temporary takes
    // them all, gives up its position and is dropped without joining the diagram.
    bare.Deserialize(object);
    const wxRealPoint p = bare.GetRelativePosition();
    s->MoveTo(p.x, p.y);
}
