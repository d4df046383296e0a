// Device shapes on the canvas: classes by name, fills and style, the blink, dragging and
// the overlap rule, the workspace modes and the editor by mouse.
#include "CanvasFixture.h"

#include <wx/utils.h>

#include "appstate/Colours.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "dialogs/dlgChangeGroup.h"
#include "widgets/MouseDriver.h"

namespace canvastest {
namespace {

using ShapeTest = CanvasFixture;

// Needs no canvas or fixture, since wxWidgets keeps its class table from static registration. The
// names are plain strings, so a renamed class still compiles and shows up only here.
TEST(CanvasClasses, EveryClassCreatedByNameExists)
{
    for (const char* name : {"DesktopShapeCanvas", "CSonviaShape", "CBrisaShape", "CMizoShape", "CRuvoShape", "CLmShape",
                             "RuvoShapePanel", "MizoShapePanel", "LmShapePanel", "BrisaShapePanel", "dlgChangeGroup"}) {
        wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        // Dynamic means that wxWidgets can create an object from the name alone; a class that is
        // registered as abstract would be found but fail this check.
        EXPECT_TRUE(info->IsDynamic()) << name;
    }
    // A bare device shape has no node and does nothing for the face operations.
    CSonviaShape bare;
    // With no node behind it, each of these calls must return without reaching for device data.
    // The style is the one a shape on the canvas has in edit mode.
    EXPECT_EQ(bare.GetDeviceNode(), nullptr);
    EXPECT_EQ(bare.CreateGUI(nullptr, nullptr), nullptr);
    bare.RefreshGUI();
    bare.SetGroup(3);
    EXPECT_EQ(bare.GetStyle(), 0x9FB);
    EXPECT_TRUE(bare.GetAcceptedChildren().empty());
}

TEST_F(ShapeTest, EachFamilyGetsItsShapeFaceAndFill)
{
    // One row for each shape class, with two for CMizoShape because types 0 and 7 share the class
    // and the face but differ in fill.
    struct Case {
        int type;
        const char* shape;
        const char* face;
        wxColour fill;
    } cases[] = {
        {32, "CBrisaShape", "BrisaShapePanel", GetModelColour(32)},
        {0, "CMizoShape", "MizoShapePanel", wxColour(230, 230, 230)},
        {7, "CMizoShape", "MizoShapePanel", wxColour(50, 50, 50)},
        {70, "CRuvoShape", "RuvoShapePanel", wxColour(250, 0, 0)},
        {64, "CLmShape", "LmShapePanel", wxColour(0, 0, 180)},
    };
    for (const Case& c : cases) {
        CDeviceNode* node = Add(c.type);
        ASSERT_NE(node->GetShape(), nullptr) << c.type;
        CSonviaShape* shape = ShapeOf(node);
        EXPECT_STREQ(shape->GetClassInfo()->GetClassName(), wxString(c.shape)) << c.type;
        EXPECT_STREQ(shape->GetControl()->GetClassInfo()->GetClassName(), wxString(c.face)) << c.type;
        EXPECT_EQ(shape->GetFill().GetColour(), c.fill) << c.type;
        // Both fills must carry the family's colour, so a change to one without the other fails
        // here.
        EXPECT_EQ(shape->GetModFill().GetColour(), c.fill) << c.type;
        EXPECT_EQ(shape->GetModBorder().GetColour(), *wxGREEN) << c.type;
        EXPECT_EQ(shape->GetStyle(), 0x9FB) << c.type;
        EXPECT_EQ(shape->GetDeviceNode(), node);
        // The refresh already runs when the shape has just been added, with no extra call; it
        // stops when the node goes, as a later test checks.
        EXPECT_TRUE(shape->IsRefreshRunning());
        // The face lies 5 pixels inside the shape.
        const wxRect b = shape->GetBoundingBox();
        EXPECT_EQ(shape->GetControl()->GetRect(), wxRect(b.x + 5, b.y + 5, b.width - 10, b.height - 10)) << c.type;
    }
    // A type without a shape class gets none.
    EXPECT_EQ(canvas->AddDeviceShape(registry.AddDeviceNode(255, 300)), nullptr);
}

TEST_F(ShapeTest, BlinkShowsOnlyAfterItsFirstTickAndStopsAtOnce)
{
    CDeviceNode* node = Add(32);
    CSonviaShape* shape = ShapeOf(node);
    sonvia::FaceLabel* type = FaceOf(node)->GetTypeLabel();
    // Turning the blink on changes no colour by itself; the colour follows the phase, which moves
    // on with each tick.
    shape->SetBlink(true);
    EXPECT_EQ(type->GetForegroundColour(), *wxWHITE);
    // White on every look until the first tick turns it green.
    const int phase = shape->GetBlinkPhase();
    EXPECT_TRUE(testkit::WaitFor([&] {
        if (shape->GetBlinkPhase() == phase) {
            EXPECT_EQ(type->GetForegroundColour(), *wxWHITE);
        }
        return shape->GetBlinkPhase() != phase;
    }));
    EXPECT_EQ(type->GetForegroundColour(), *wxGREEN);
    // No wait follows, so switching off has to restore white itself and not leave it to the next
    // tick.
    shape->SetBlink(false);
    EXPECT_EQ(type->GetForegroundColour(), *wxWHITE);
    EXPECT_FALSE(shape->IsBlinking());
}

// Presses on the shape's border (outside its face), moves and lets go, as a user would.
void DragWithMouse(wxWindow* canvas, wxPoint from, wxPoint to)
{
    // Both points are in the canvas's client coordinates, while the mouse driver works on the
    // screen, hence the conversion.
    EXPECT_TRUE(testkit::MouseDriver(canvas).Drag(canvas->ClientToScreen(from), canvas->ClientToScreen(to), 4));
}

TEST_F(ShapeTest, DragMovesAShapeOntoFreeSpaceAndRefusesAnOverlap)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(34);
    // The drag points below are worked out from this place, so the test stops if the shape is
    // elsewhere.
    ASSERT_EQ(Position(b), wxRealPoint(18, 54));

    // The shape starts at (18, 54) and its face 5 pixels further in, so (20, 56) is on the border.
    // The move of 360 by 72 is 20 by 4 grid steps, which gives (378, 126).
    DragWithMouse(canvas, {20, 56}, {20 + 360, 56 + 72});
    EXPECT_EQ(Position(b), wxRealPoint(378, 126));
    wxWindow* face = ShapeOf(b)->GetControl();
    EXPECT_TRUE(face->IsShown());
    // The face has to follow the shape and keep its inset: 378 + 5 and 126 + 5.
    EXPECT_EQ(face->GetPosition(), wxPoint(383, 131));
    EXPECT_TRUE(main.rec.Of("Message").empty());

    // Onto the other loudspeaker: refused, and back where the drag began.
    DragWithMouse(canvas, {380, 128}, {30, 30});
    EXPECT_EQ(Position(b), wxRealPoint(378, 126));
    ASSERT_EQ(main.rec.Of("Message").size(), 1u);
    EXPECT_EQ(main.rec.Of("Message")[0].text, "Desktop manager|Cannot Overlap blocks!");
    // A refused drop must also leave the shape at the top level and not make it a child of the
    // shape it was dropped on.
    EXPECT_EQ(ShapeOf(b)->GetParentShape(), manager->GetRootItem());
    EXPECT_EQ(Position(a), wxRealPoint(18, 18));

    // A drag that starts on the face's type label moves the shape too.
    main.rec.Clear();
    const wxRect typeLabel = FaceOf(b)->GetTypeLabel()->GetRect();
    // The label's place is relative to the face and the face's to the canvas, so the sum is a
    // canvas point, moved a little into the label. The drag of 108 pixels down is 6 grid steps:
    // 126 + 108 = 234.
    const wxPoint onLabel = face->GetPosition() + typeLabel.GetPosition() + wxPoint(10, 4);
    DragWithMouse(canvas, onLabel, onLabel + wxPoint(0, 108));
    EXPECT_EQ(Position(b), wxRealPoint(378, 234));
    EXPECT_TRUE(main.rec.Of("Message").empty());
}

TEST_F(ShapeTest, LiveModeFixesShapesAndHidesTheGrid)
{
    CDeviceNode* node = Add(32);
    CSonviaShape* shape = ShapeOf(node);
    // Selected beforehand, so that the switch to LIVE has something to deselect.
    shape->Select(true);
    main.mode = sonvia::kModeLive;
    // The canvas does not notice a changed mode by itself; this call applies it to the shapes
    // already there.
    canvas->UpdateEditMode();
    EXPECT_FALSE(canvas->AreShapesMovable());
    EXPECT_FALSE(canvas->ContainsStyle(wxSFShapeCanvas::sfsGRID_SHOW));
    // Only the drawing of the grid goes; its use stays on.
    EXPECT_TRUE(canvas->ContainsStyle(wxSFShapeCanvas::sfsGRID_USE));
    EXPECT_FALSE(shape->IsSelected());
    // The two low bits of the style are off while LIVE and come back with the full 0x9FB in edit
    // mode.
    EXPECT_EQ(shape->GetStyle() & 0x3, 0);
    DragWithMouse(canvas, {20, 20}, {200, 200});
    EXPECT_EQ(Position(node), wxRealPoint(18, 18));
    // A device that arrives while LIVE is fixed too.
    EXPECT_EQ(ShapeOf(Add(34))->GetStyle() & 0x3, 0);

    main.mode = sonvia::kModeEdit;
    canvas->UpdateEditMode();
    EXPECT_TRUE(canvas->ContainsStyle(wxSFShapeCanvas::sfsGRID_SHOW));
    EXPECT_EQ(shape->GetStyle(), 0x9FB);
    // Pressed away from the last press, or the toolkit makes it a double click.
    DragWithMouse(canvas, {60, 20}, {240, 200});
    EXPECT_EQ(Position(node), wxRealPoint(198, 198));
}

TEST_F(ShapeTest, DoubleClickOpensTheEditorAndAClickSwitchesAnOpenOne)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(70);
    // Hands events straight to the canvas without moving the pointer. Nothing turns two quick
    // presses into a double click here, so a test sends that event itself. The left button counts
    // as down in everything but the release.
    auto mouse = [&](wxEventType type, wxPoint pos) {
        wxMouseEvent e(type);
        e.SetEventObject(canvas);
        e.SetPosition(pos);
        e.m_leftDown = type != wxEVT_LEFT_UP;
        canvas->ProcessWindowEvent(e);
    };
    // A single click with no editor open only selects.
    mouse(wxEVT_LEFT_DOWN, {20, 20});
    mouse(wxEVT_LEFT_UP, {20, 20});
    EXPECT_TRUE(main.rec.Of("OpenEditor").empty());
    EXPECT_TRUE(ShapeOf(a)->IsSelected());

    mouse(wxEVT_LEFT_DCLICK, {20, 20});
    ASSERT_EQ(main.rec.Of("OpenEditor").size(), 1u);
    EXPECT_EQ(main.edited, a);

    // Open: a click on the same device does nothing, one on another switches.
    main.rec.Clear();
    // Even the double click must not open the editor again for the device it already shows.
    mouse(wxEVT_LEFT_DOWN, {20, 20});
    mouse(wxEVT_LEFT_UP, {20, 20});
    mouse(wxEVT_LEFT_DCLICK, {20, 20});
    EXPECT_TRUE(main.rec.Of("OpenEditor").empty());
    // The amp lies below the loudspeaker from (18, 54), so this is its border. One click is enough
    // now, unlike the first click of the test, because an editor is open.
    mouse(wxEVT_LEFT_DOWN, {20, 56});
    mouse(wxEVT_LEFT_UP, {20, 56});
    EXPECT_EQ(main.rec.Of("OpenEditor").size(), 1u);
    EXPECT_EQ(main.edited, b);
}

TEST_F(ShapeTest, RemovedNodesTakeTheirShapesAndReleasedShapesForgetTheirNodes)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(70);
    wxWindow* faceOfA = ShapeOf(a)->GetControl();
    // Taken before the deletion, after which the node must not be used.
    const int nicknameA = a->GetNickname();
    EXPECT_TRUE(registry.DeleteNode(nicknameA, true));
    ShapeList all;
    manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
    EXPECT_EQ(all.size(), 1u);
    // The face is looked up by name, as its old pointer may no longer be followed. The amp's face
    // is of another class, so a hit would mean the loudspeaker's face was left behind.
    EXPECT_EQ(wxFindWindowByName("ID_BRISASHAPEPANEL", canvas), nullptr);
    (void)faceOfA;

    // The registry lets go of its nodes before the diagram goes: the shape stays blank.
    CSonviaShape* shape = ShapeOf(b);
    // The shape was fetched through its node just above, since the node cannot be asked once it is
    // removed.
    registry.ReleaseShapes();
    registry.RemoveAllNodes();
    EXPECT_EQ(shape->GetDeviceNode(), nullptr);
    EXPECT_FALSE(shape->IsRefreshRunning());
    // Both calls must do nothing on a shape whose node is gone.
    shape->RefreshGUI();
    shape->RelayoutFace();
}

TEST_F(ShapeTest, ShapePropertiesGoIntoTheDeviceElementAndComeBack)
{
    CDeviceNode* node = Add(70);
    CSonviaShape* shape = ShapeOf(node);
    shape->MoveTo(108, 216);
    wxXmlNode element(wxXML_ELEMENT_NODE, "DeviceNode");
    // Adds the shape as a child of the given element, with its class name as the type. The place
    // and the style 0x9FB at this moment are what the reads below bring back.
    canvas->SerializeShape(node->GetShape(), &element);
    ASSERT_NE(element.GetChildren(), nullptr);
    EXPECT_EQ(element.GetChildren()->GetAttribute("type"), "CRuvoShape");

    shape->MoveTo(18, 18);
    // Differs from the saved 0x9FB in one bit, so it shows whether a read touches the style.
    shape->SetStyle(0x9F9);
    // The last argument decides about the style: false brings back the place and keeps 0x9F9, true
    // restores 0x9FB as well.
    canvas->DeserializeShape(node->GetShape(), &element, false);
    EXPECT_EQ(Position(node), wxRealPoint(108, 216));
    EXPECT_EQ(shape->GetStyle(), 0x9F9);
    canvas->DeserializeShape(node->GetShape(), &element, true);
    EXPECT_EQ(shape->GetStyle(), 0x9FB);

    // Off the grid, aligned back onto it.
    shape->MoveTo(100.7, 40.2);
    // Aligning rounds down, not to the nearest line: 100.7 / 18 is 5.59 and gives 5 * 18 = 90,
    // where rounding would give 108; 40.2 gives 36.
    canvas->AlignShapeToGrid(node->GetShape());
    EXPECT_EQ(Position(node), wxRealPoint(90, 36));
}

TEST_F(ShapeTest, CanvasSettingsGoIntoTheSnapshot)
{
    // Set first, so that the check at the end proves that saving the settings clears it.
    manager->SetModified(true);
    wxXmlNode root(wxXML_ELEMENT_NODE, "root");
    // A child that is there already, to see that the settings are added after it and do not
    // replace it.
    new wxXmlNode(&root, wxXML_ELEMENT_NODE, "first");
    canvas->SaveCanvasSettings(&root);
    const wxXmlNode* last = root.GetChildren()->GetNext();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetName(), "CanvasQZ");
    const wxXmlNode* settings = last->GetChildren();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetName(), "CanvasSettings");
    const wxXmlNode* object = settings->GetChildren();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetAttribute("type"), "wxSFCanvasSettings");
    // Read back into a fresh object, so the values checked come from the XML and not from the
    // canvas.
    wxSFCanvasSettings read;
    read.Deserialize(object);
    EXPECT_EQ(read.m_gridSize, wxSize(18, 18));
    EXPECT_EQ(read.m_hoverColour, wxColour(0, 255, 0));
    EXPECT_NE(read.m_acceptedShapes.Index("All"), wxNOT_FOUND);
    EXPECT_FALSE(manager->IsModified());
}

} // namespace
} // namespace canvastest
