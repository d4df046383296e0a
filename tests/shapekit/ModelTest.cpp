// The shape model without a window: tree, placement, hit tests, fitting and properties.
#include "canvas/kit/CanvasSettings.h"
#include "canvas/kit/DiagramManager.h"
#include "canvas/kit/RectShape.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>

namespace {

// A box that takes boxes of its own class.
class TestBox : public wxSFRectShape {
public:
    // Accepting its own class name makes boxes nest: one added at a point inside another becomes
    // its child. Tests that want separate boxes place them more than 100 pixels apart.
    TestBox()
    {
        SetRectSize(100, 50);
        AcceptChild("TestBox");
    }
    // Needed so that AddShape can create the class from its class information and match its name
    // against the accepted ones.
    wxDECLARE_DYNAMIC_CLASS(TestBox);
};
wxIMPLEMENT_DYNAMIC_CLASS(TestBox, wxSFRectShape);

wxRect Box(const wxSFShapeBase* s) { return s->GetBoundingBox(); }

// Takes ownership of the element: the document deletes its root on return. Pass only a heap node
// without a parent, and do not use it afterwards. Saving without indentation makes two equal trees
// give equal strings.
wxString Xml(wxXmlNode* element)
{
    wxXmlDocument doc;
    doc.SetRoot(element);
    wxStringOutputStream out;
    doc.Save(out, wxXML_NO_INDENTATION);
    return out.GetString();
}

// No canvas is attached to this manager, so positions are taken as given, without scale or grid: a
// box added at (10, 10) stays there.
struct ManagerTest : ::testing::Test {
    wxSFDiagramManager manager;
    // Without an accepted class the manager would refuse the shapes. "All" admits every shape
    // class.
    void SetUp() override { manager.AcceptShape("All"); }
    // The cast is valid because the class information passed is that of TestBox. The result is
    // null if the manager refuses the class.
    TestBox* AddBox(int x, int y) { return static_cast<TestBox*>(manager.AddShape(wxCLASSINFO(TestBox), wxPoint(x, y))); }
};

TEST_F(ManagerTest, AddShapeNestsIntoTheTopmostAcceptingShapeElseTheRoot)
{
    TestBox* outer = AddBox(10, 10);
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->GetParentShape(), manager.GetRootItem());
    EXPECT_EQ(Box(outer), wxRect(10, 10, 100, 50));

    // The point (30, 20) lies in the outer box, which covers x 10 to 109 and y 10 to 59. The
    // relative position is the difference of the corners: 30 - 10 and 20 - 10.
    TestBox* inner = AddBox(30, 20);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->GetParentShape(), outer);
    EXPECT_EQ(inner->GetRelativePosition(), wxRealPoint(20, 10));
    EXPECT_EQ(inner->GetAbsolutePosition(), wxRealPoint(30, 20));

    // The inner box is on top now, so a third box at its place nests into it.
    TestBox* third = AddBox(40, 25);
    EXPECT_EQ(third->GetParentShape(), inner);

    // A class the boxes do not take lands at the top level.
    wxSFShapeBase* rect = manager.AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(40, 25));
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetParentShape(), manager.GetRootItem());
}

TEST_F(ManagerTest, AddShapeRefusesClassesNotAcceptedOrNotShapes)
{
    // Drops the "All" from SetUp, under which no shape class would be refused.
    manager.ClearAcceptedShapes();
    manager.AcceptShape("TestBox");
    EXPECT_EQ(manager.AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(0, 0)), nullptr);
    EXPECT_NE(manager.AddShape(wxCLASSINFO(TestBox), wxPoint(0, 0)), nullptr);
    // With the name on the list, the refusal that follows can only come from the class not being a
    // shape.
    manager.AcceptShape("wxSFCanvasSettings");
    EXPECT_EQ(manager.AddShape(wxCLASSINFO(wxSFCanvasSettings), wxPoint(0, 0)), nullptr);
    EXPECT_EQ(manager.AddShape(static_cast<wxClassInfo*>(nullptr), wxPoint(0, 0)), nullptr);
    // Of the calls above only the one for TestBox succeeded, so the refused ones must leave
    // nothing behind in the tree.
    EXPECT_EQ(manager.GetRootItem()->GetChildrenList().size(), 1u);
}

TEST_F(ManagerTest, ShapesInsideShareAPixelWithTheRectangle)
{
    auto* s = static_cast<wxSFRectShape*>(manager.AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(18, 18)));
    s->SetRectSize(252, 36);  // covers x 18..269, y 18..53
    // The rectangle's last pixel is at 18 + 252 - 1 = 269 and 18 + 36 - 1 = 53. The cases sit on
    // both sides of these edges, so an error of one pixel in either direction fails.
    struct Case {
        wxRect rect;
        bool hit;
    } cases[] = {
        {{0, 0, 18, 18}, false},    // ends just before the first pixel
        {{0, 0, 19, 19}, true},     // takes the first pixel
        {{270, 18, 10, 10}, false}, // starts at x + width
        {{269, 53, 1, 1}, true},    // the last pixel
        {{18, 54, 252, 36}, false}, // the place right below
        {{100, 30, 0, 10}, false},  // an empty rectangle holds no pixel
        {{0, 0, 500, 500}, true},
    };
    for (const Case& c : cases) {
        // A new list for each case, so no earlier hit is counted.
        ShapeList found;
        manager.GetShapesInside(c.rect, found);
        EXPECT_EQ(found.size(), c.hit ? 1u : 0u) << c.rect.x << "," << c.rect.y << " " << c.rect.width << "x" << c.rect.height;
    }
}

TEST_F(ManagerTest, InactiveAndHiddenShapesAreIgnoredByHitTests)
{
    TestBox* outer = AddBox(0, 0);
    // Placed inside the outer box and therefore its child, which the assertion confirms because
    // the expected results depend on it.
    TestBox* inner = AddBox(10, 10);
    ASSERT_EQ(inner->GetParentShape(), outer);
    const wxRect area(0, 0, 200, 200);

    ShapeList found;
    manager.GetShapesInside(area, found);
    EXPECT_EQ(found, (ShapeList{outer, inner}));

    inner->Activate(false);
    found.clear();
    manager.GetShapesInside(area, found);
    EXPECT_EQ(found, ShapeList{outer});
    found.clear();
    // The point (15, 15) is inside both boxes. With the inner one inactive, the search still
    // reports the parent beneath it.
    manager.GetShapesAtPosition(wxPoint(15, 15), found);
    EXPECT_EQ(found, ShapeList{outer});

    // The inner box is still inactive here, so hiding the outer one leaves nothing to find. The
    // empty results therefore do not show how a hidden parent affects an active child.
    outer->Show(false);
    found.clear();
    manager.GetShapesInside(area, found);
    EXPECT_TRUE(found.empty());
    found.clear();
    manager.GetShapesAtPosition(wxPoint(15, 15), found);
    EXPECT_TRUE(found.empty());
}

TEST_F(ManagerTest, ClassSearchFindsSubclassesAtAnyDepthBreadthFirst)
{
    TestBox* a = AddBox(0, 0);
    TestBox* nested = AddBox(5, 5);
    // Placed clear of the other shapes, like the box after it, so that both become children of the
    // root.
    wxSFShapeBase* control = manager.AddShape(wxCLASSINFO(wxSFControlShape), wxPoint(300, 0));
    wxSFShapeBase* b = AddBox(600, 0);
    ASSERT_EQ(nested->GetParentShape(), a);

    ShapeList rects;
    manager.GetShapes(wxCLASSINFO(wxSFRectShape), rects);
    // The three top-level shapes come first, in the order they were added, then the nested box,
    // although it was added second. A depth-first search would list it right after its parent.
    EXPECT_EQ(rects, (ShapeList{a, control, b, nested}));

    ShapeList controls;
    manager.GetShapes(wxCLASSINFO(wxSFControlShape), controls);
    EXPECT_EQ(controls, ShapeList{control});

    ShapeList direct;
    // The search starts below the shape it is called on, so the box itself is not in the result
    // even though its class matches.
    a->GetChildShapes(wxCLASSINFO(TestBox), direct);
    EXPECT_EQ(direct, ShapeList{nested});
}

TEST_F(ManagerTest, RemovingAShapeRemovesItsChildren)
{
    TestBox* outer = AddBox(0, 0);
    // Nests into the outer box. Its pointer is not kept because the box dies with its parent.
    AddBox(10, 10);
    wxSFShapeBase* other = AddBox(300, 0);
    manager.RemoveShape(outer);
    ShapeList all;
    // A null class lists the shapes of every class, so a surviving child would show up here.
    manager.GetShapes(nullptr, all);
    EXPECT_EQ(all, ShapeList{other});
}

TEST(ShapeTree, ReparentKeepsTheAbsolutePositionAndRefusesCycles)
{
    wxSFDiagramManager manager;
    manager.AcceptShape("All");
    auto* a = manager.AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(100, 100));
    auto* b = manager.AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(300, 40));
    b->Reparent(a);
    EXPECT_EQ(b->GetParentShape(), a);
    // The relative position is worked out anew so that the absolute one stays: 300 - 100 = 200 and
    // 40 - 100 = -60. Negative values are allowed.
    EXPECT_EQ(b->GetRelativePosition(), wxRealPoint(200, -60));
    EXPECT_EQ(b->GetAbsolutePosition(), wxRealPoint(300, 40));

    // b is already a child of a, so following the parents from either would never reach the root.
    // The call changes nothing.
    a->Reparent(b);  // would make a its own ancestor
    EXPECT_EQ(a->GetParentShape(), manager.GetRootItem());
    b->Reparent(manager.GetRootItem());
    // The root lies at the origin, so relative and absolute positions are equal there.
    EXPECT_EQ(b->GetRelativePosition(), wxRealPoint(300, 40));
}

TEST(RectShape, FitToChildrenGrowsOnlyForChildrenKeptInside)
{
    // Sits at the origin, so the children's positions read the same before and after they are
    // reparented.
    wxSFRectShape parent(wxRealPoint(0, 0), wxRealPoint(100, 50));
    auto* inside = new wxSFRectShape(wxRealPoint(80, 40), wxRealPoint(50, 30));
    inside->Reparent(&parent);
    auto* free = new wxSFRectShape(wxRealPoint(500, 500), wxRealPoint(10, 10));
    // Without this style the child does not count for the fit; otherwise the parent would have to
    // reach 510 by 510.
    free->RemoveStyle(wxSFShapeBase::sfsALWAYS_INSIDE);
    free->Reparent(&parent);

    parent.FitToChildren();
    // The far corner of the inner child decides: 80 + 50 = 130 and 40 + 30 = 70.
    EXPECT_EQ(parent.GetRectSize(), wxRealPoint(130, 70));

    // The child now ends at (85, 45), well within the parent, which keeps its 130 by 70.
    inside->SetRectSize(5, 5);  // a smaller child does not shrink the parent
    parent.FitToChildren();
    EXPECT_EQ(parent.GetRectSize(), wxRealPoint(130, 70));
}

TEST(RectShape, HandlesResizeFromTheirSideAndNeverInvert)
{
    // Each case starts from the box 10, 10, 100, 50. Dragging the left top handle by (20, 10)
    // moves that corner and shrinks the size by the same amount, so the opposite corner stays at
    // (110, 60). The top handle ignores the horizontal 5. Dragged past the opposite edge, a side
    // stops at a size of 1: the left one at x = 10 + 100 - 1 = 109.
    struct Case {
        wxSFShapeHandle::HANDLETYPE type;
        wxPoint delta;
        wxRect expected;
    } cases[] = {
        {wxSFShapeHandle::hndRIGHTBOTTOM, {20, 10}, {10, 10, 120, 60}},
        {wxSFShapeHandle::hndLEFTTOP, {20, 10}, {30, 20, 80, 40}},
        {wxSFShapeHandle::hndTOP, {5, -10}, {10, 0, 100, 60}},
        {wxSFShapeHandle::hndLEFT, {150, 0}, {109, 10, 1, 50}},
        {wxSFShapeHandle::hndBOTTOM, {0, -80}, {10, 10, 100, 1}},
    };
    for (const Case& c : cases) {
        // A new shape and handle for each case, so that no delta builds on an earlier resize.
        wxSFRectShape s(wxRealPoint(10, 10), wxRealPoint(100, 50));
        wxSFShapeHandle h(&s, c.type);
        s.OnBeginHandle(h);
        h.SetDelta(c.delta);
        s.OnHandle(h);
        EXPECT_EQ(s.GetBoundingBox(), c.expected) << c.type;
    }
}

TEST(Serialisation, EveryShapePropertySurvivesTheRoundTrip)
{
    // The setters below give many properties a value of their own, so that one which is not
    // restored shows up as a difference.
    wxSFControlShape a;
    a.SetId(42);
    a.Activate(false);
    a.Show(false);
    a.SetStyle(0x9FB);
    a.ClearAcceptedChilds();
    a.AcceptChild("CBrisaShape");
    a.AcceptChild("CMizoShape");
    a.SetHoverColour(wxColour(0, 255, 0));
    // Both fractions are exact in binary, so the comparison after the round trip can be exact too.
    a.SetRelativePosition(wxRealPoint(18.5, -36.25));
    a.SetHAlign(wxSFShapeBase::halignLEFT);
    a.SetVAlign(wxSFShapeBase::valignBOTTOM);
    a.SetHBorder(2.5);
    a.SetVBorder(3);
    a.SetRectSize(288, 54);
    a.SetBorder(wxPen(wxColour(0, 0, 100), 2, wxPENSTYLE_DOT));
    // The alpha of 128 checks that transparency is stored along with the colour.
    a.SetFill(wxBrush(wxColour(250, 0, 0, 128)));
    a.SetControlOffset(5);
    a.SetModFill(wxBrush(wxColour(1, 2, 3), wxBRUSHSTYLE_CROSS_HATCH));
    a.SetModBorder(wxPen(wxColour(0, 255, 0), 1));

    // The shape adds its properties to an element that the caller made and named. The attribute 7
    // is separate from the shape's own id 42, and the checks below show that the two are not mixed
    // up.
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceNode");
    element->AddAttribute("ID", "7");
    a.Serialize(element);
    // Other content of the element is not the kit's and is skipped.
    auto* foreign = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceNode");
    foreign->AddAttribute("ID", "8");
    element->AddChild(foreign);
    // Looks like a property but has an unknown name and no value, so it tests that reading skips
    // it rather than stopping.
    auto* unknown = new wxXmlNode(wxXML_ELEMENT_NODE, "property");
    unknown->AddAttribute("name", "no_such_property");
    unknown->AddAttribute("type", "long");
    element->AddChild(unknown);

    wxSFControlShape b;
    b.Deserialize(element);
    // Built with the same name and attribute as the first element, since the comparison covers the
    // whole text.
    auto* again = new wxXmlNode(wxXML_ELEMENT_NODE, "DeviceNode");
    again->AddAttribute("ID", "7");
    b.Serialize(again);
    // The second shape does not write these two nodes back, so they must go before the comparison.
    // RemoveChild only detaches a node, which leaves the deletes to the test.
    element->RemoveChild(foreign);
    element->RemoveChild(unknown);
    delete foreign;
    delete unknown;
    // Both elements are deleted by this comparison and must not be used below.
    EXPECT_EQ(Xml(again), Xml(element));

    // Equal text alone would not reveal a property that is lost in both directions, so the values
    // are also read back one by one.
    EXPECT_EQ(b.GetId(), 42);
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(b.IsVisible());
    EXPECT_EQ(b.GetStyle(), 0x9FB);
    EXPECT_TRUE(b.IsChildAccepted("CMizoShape"));
    EXPECT_FALSE(b.IsChildAccepted("CRuvoShape"));
    EXPECT_EQ(b.GetRelativePosition(), wxRealPoint(18.5, -36.25));
    EXPECT_EQ(b.GetRectSize(), wxRealPoint(288, 54));
    EXPECT_EQ(b.GetBorder().GetColour(), wxColour(0, 0, 100));
    EXPECT_EQ(b.GetBorder().GetWidth(), 2);
    EXPECT_EQ(b.GetFill().GetColour(), wxColour(250, 0, 0, 128));
    EXPECT_EQ(b.GetModFill().GetStyle(), wxBRUSHSTYLE_CROSS_HATCH);
    EXPECT_EQ(b.GetControlOffset(), 5);
    EXPECT_EQ(b.GetHAlign(), wxSFShapeBase::halignLEFT);
    EXPECT_EQ(b.GetVBorder(), 3);
}

// Pins the stored form, which a round trip cannot do: a change made to both writing and reading
// would go unnoticed there.
TEST(Serialisation, PropertyElementsCarryNameAndType)
{
    wxSFRectShape s(wxRealPoint(18, 54), wxRealPoint(252, 36));
    wxXmlNode element(wxXML_ELEMENT_NODE, "DeviceNode");
    s.Serialize(&element);
    const wxXmlNode* pos = nullptr;
    for (const wxXmlNode* c = element.GetChildren(); c; c = c->GetNext()) {
        EXPECT_EQ(c->GetName(), "property");
        EXPECT_TRUE(c->HasAttribute("type"));
        if (c->GetAttribute("name") == "relative_position")
            pos = c;
    }
    // Stops the test here if the property is absent, because the next lines use the pointer.
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(pos->GetAttribute("type"), "realpoint");
    // Whole numbers are written without a decimal part.
    EXPECT_EQ(pos->GetNodeContent(), "18,54");
}

TEST(Serialisation, MalformedValuesLeaveTheShapeAsItWas)
{
    wxXmlDocument doc;
    // Each value breaks in its own way: a part that is no number, a missing second number, a
    // colour channel above 255, a pen width of 99999, a hexadecimal number and an alignment
    // outside the known values.
    wxStringInputStream in(
        "<DeviceNode>"
        "<property name=\"relative_position\" type=\"realpoint\">18,abc</property>"
        "<property name=\"size\" type=\"realpoint\">-5</property>"
        "<property name=\"fill\" type=\"brush\">300,0,0,255 100</property>"
        "<property name=\"border\" type=\"pen\">0,0,0,255 99999 100</property>"
        "<property name=\"style\" type=\"long\">0x12</property>"
        "<property name=\"halign\" type=\"int\">99</property>"
        "</DeviceNode>");
    ASSERT_TRUE(doc.Load(in));
    // Position and size are set to values of their own, so that a value kept can be told from one
    // reset to a default. The other properties are still at their defaults.
    wxSFRectShape s(wxRealPoint(1, 2), wxRealPoint(30, 40));
    s.Deserialize(doc.GetRoot());
    // The point is refused as a whole: x stays 1 although the 18 before the comma could be read.
    EXPECT_EQ(s.GetRelativePosition(), wxRealPoint(1, 2));
    EXPECT_EQ(s.GetRectSize(), wxRealPoint(30, 40));
    EXPECT_EQ(s.GetFill().GetColour(), *wxWHITE);
    EXPECT_EQ(s.GetBorder().GetWidth(), 1);
    EXPECT_EQ(s.GetStyle(), wxSFShapeBase::STYLE_DEFAULT);
    EXPECT_EQ(s.GetHAlign(), wxSFShapeBase::halignNONE);
}

TEST(CanvasSettings, WritesTheEighteenPropertiesInOrder)
{
    wxSFCanvasSettings settings;
    // SerializeObject hands over a new node that the caller must delete, hence the unique_ptr.
    std::unique_ptr<wxXmlNode> object(settings.SerializeObject());
    EXPECT_EQ(object->GetName(), "object");
    EXPECT_EQ(object->GetAttribute("type"), "wxSFCanvasSettings");
    std::vector<wxString> names;
    for (const wxXmlNode* c = object->GetChildren(); c; c = c->GetNext())
        names.push_back(c->GetAttribute("name"));
    const std::vector<wxString> expected{"scale", "min_scale", "max_scale", "style", "background_color",
                                         "gradient_from", "gradient_to", "hover_color", "grid_size",
                                         "grid_line_mult", "grid_color", "grid_style", "shadow_offset",
                                         "shadow_fill", "print_halign", "print_valign", "print_mode",
                                         "accepted_shapes"};
    // Comparing the lists checks number, names and order at once, so a new property needs its
    // place in the expected list.
    EXPECT_EQ(names, expected);
}

TEST(CanvasSettings, RoundTripAndUnusableValues)
{
    wxSFCanvasSettings a;
    a.m_scale = 1.5;
    a.m_style = 0x3;
    a.m_backgroundColour = wxColour(10, 20, 30);
    a.m_hoverColour = wxColour(0, 255, 0);
    a.m_gridSize = wxSize(18, 18);
    a.m_gridLineMult = 2;
    a.m_acceptedShapes.push_back("All");
    std::unique_ptr<wxXmlNode> object(a.SerializeObject());
    wxSFCanvasSettings b;
    b.Deserialize(object.get());
    // Serialises both again instead of reusing the node above, because Xml deletes what it is
    // given and that node belongs to the unique_ptr.
    EXPECT_EQ(Xml(b.SerializeObject()), Xml(a.SerializeObject()));

    wxXmlNode bad(wxXML_ELEMENT_NODE, "object");
    wxSFCanvasSettings zero;
    // Writing does not filter: the zero scale and the grid with no width go into the element, and
    // it is reading that has to turn them down.
    zero.m_scale = 0;
    zero.m_gridSize = wxSize(0, 18);
    zero.Serialize(&bad);
    wxSFCanvasSettings c;
    c.Deserialize(&bad);
    // The unusable scale leaves the default of 1. For the grid the test asks only for a positive
    // width, without fixing the number.
    EXPECT_EQ(c.m_scale, 1.0);
    EXPECT_GT(c.m_gridSize.x, 0);
}

}  // namespace
