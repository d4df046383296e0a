// The array shape: defaults and names, contrast colours, arranging members, the blink,
// the overlap rules and its part of a snapshot.
#include "CanvasFixture.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "canvas/CArrayShape.h"

namespace canvastest {
namespace {

// Adds to the canvas fixture what these tests share: Join fills an array with members, and
// Messages turns the recorded message boxes into text that one comparison can check. Each node
// given to Join must already have its shape on the canvas.
struct ArrayShapeTest : CanvasFixture {
    // Loudspeaker shapes moved into the array and stacked.
    void Join(CArrayShape* array, std::initializer_list<CDeviceNode*> nodes)
    {
        // All shapes change parent before the one ArrangeChildren call, so the stack and the
        // array's size are worked out with every member present. The order of the list is the
        // order of the stack.
        for (CDeviceNode* node : nodes)
            ShapeOf(node)->Reparent(array);
        array->ArrangeChildren();
    }
    // Joins the recorded boxes, each as "caption|text" and a line break. Comparing the whole
    // string checks wording, number and order together: a box shown twice fails the test, and no
    // box at all gives an empty string.
    wxString Messages() const
    {
        wxString all;
        for (const wxString& t : main.rec.Texts("Message"))
            all += t + "\n";
        return all;
    }
};

TEST_F(ArrayShapeTest, NewArraysAreGreyTitledAndNamedUniquely)
{
    CArrayShape* a0 = canvas->AddArrayShape();
    ASSERT_NE(a0, nullptr);
    // Class information is dynamic only when wxWidgets can create an object from it, so this fails
    // if the class loses its creating macro.
    EXPECT_TRUE(wxClassInfo::FindClass("CArrayShape")->IsDynamic());
    EXPECT_EQ(a0->GetRectSize(), wxRealPoint(270, 36));
    EXPECT_EQ(a0->GetFill().GetColour(), wxColour(180, 180, 180));
    EXPECT_EQ(a0->GetBorder().GetColour(), wxColour(0, 0, 100));
    EXPECT_EQ(a0->GetBorder().GetWidth(), 2);
    EXPECT_EQ(a0->GetStyle(), 0x39FF);
    // The temporary std::array lives until the end of the full expression, long enough for
    // wxArrayString to copy both names from the pointer.
    EXPECT_EQ(a0->GetAcceptedChildren(), wxArrayString(2, std::array<wxString, 2>{"CBrisaShape", "CMizoShape"}.data()));
    EXPECT_EQ(a0->GetAbsolutePosition(), wxRealPoint(18, 18));
    EXPECT_EQ(a0->m_data.m_type, 260);
    EXPECT_EQ(a0->GetContrastColour(), *wxBLACK);
    EXPECT_EQ(a0->GetMainWindow(), &main);

    CArrayShape* a1 = canvas->AddArrayShape();
    CArrayShape* a2 = canvas->AddArrayShape();
    EXPECT_EQ(a0->GetName(), "ARRAY0");
    EXPECT_EQ(a1->GetName(), "ARRAY1");
    EXPECT_EQ(a2->GetName(), "ARRAY2");
    // The first array starts at y 18 and is 36 high, so the second goes directly beneath it: 18 +
    // 36 = 54.
    EXPECT_EQ(a1->GetAbsolutePosition(), wxRealPoint(18, 54));
    // With ARRAY0 gone two arrays are left, and ARRAY2 is taken: the next name is free.
    manager->RemoveShape(a0);
    EXPECT_EQ(canvas->AddArrayShape()->GetName(), "ARRAY3");
}

// A channel below 100 turns into 255, one of 100 or more into 0. The case 99, 100, 0 gives 255, 0,
// 255 and so holds the boundary from both sides.
TEST(ArrayShapeColours, ContrastFlipsEachChannelAtOneHundred)
{
    struct Case {
        wxColour colour, contrast;
    } cases[] = {
        {{50, 120, 200}, {255, 0, 0}},
        {{99, 100, 0}, {255, 0, 255}},
        {{180, 180, 180}, {0, 0, 0}},
    };
    // Each case gets a new shape on the stack that belongs to no diagram, so the contrast must
    // follow from the fill colour alone, without a canvas or manager.
    for (const Case& c : cases) {
        CArrayShape array;
        array.SetColour(c.colour);
        EXPECT_EQ(array.GetFill().GetColour(), c.colour);
        EXPECT_EQ(array.GetContrastColour(), c.contrast) << c.colour.GetAsString().ToStdString();
        EXPECT_EQ(array.GetContrastColour().Alpha(), 255);
    }
}

TEST_F(ArrayShapeTest, MembersStackUnderTheTitleAndTheArrayKeepsItsHeight)
{
    // Bare loudspeaker shapes of 252 x 36 (a face would widen them) and one of 300 x 36.
    CArrayShape* array = canvas->AddArrayShape();
    // Moves the array clear of the column where the loose shapes are created: they start at x 18
    // and are 252 wide, so they end at 270, well left of 360.
    array->MoveTo(360, 18);
    std::vector<CSonviaShape*> m;
    for (int i = 0; i < 3; ++i)
        m.push_back(wxDynamicCast(manager->AddShape(wxCLASSINFO(CBrisaShape), wxPoint(18, 18 + 54 * i)), CSonviaShape));
    for (CSonviaShape* s : m)
        s->Reparent(array);
    array->ArrangeChildren();
    // A member's relative y is the title's 36 plus the heights stacked before it: 36, then 36 + 36
    // = 72, then 108. The total height is 36 + 3 * 36 = 144, and the width drops from the initial
    // 270 to the widest member's 252.
    EXPECT_EQ(m[0]->GetRelativePosition(), wxRealPoint(0, 36));
    EXPECT_EQ(m[1]->GetRelativePosition(), wxRealPoint(0, 72));
    EXPECT_EQ(m[2]->GetRelativePosition(), wxRealPoint(0, 108));
    EXPECT_EQ(m[2]->m_arrangedPosition, wxRealPoint(0, 108));
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(252, 144));
    // Relative positions count from the array's corner, so the second member is at 360 + 0 and 18
    // + 72 = 90.
    EXPECT_EQ(m[1]->GetAbsolutePosition(), wxRealPoint(360, 90));

    // A wider member widens the array; once it leaves, the width follows the widest left
    // and the height stays.
    m[1]->SetRectSize(300, 36);
    array->ArrangeChildren();
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(300, 144));
    canvas->DetachFromArray({m[1]});
    array->ArrangeChildren();
    // The gap left by the second member closes, so the third moves up from 108 to 72. Title and
    // two members need only 108, yet the height below is still 144.
    EXPECT_EQ(m[2]->GetRelativePosition(), wxRealPoint(0, 72));
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(252, 144));

    canvas->DetachFromArray({m[0], m[2]});
    array->ArrangeChildren();
    // With no member to measure, the width becomes 0 and does not return to the 270 of a new
    // array.
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(0, 144));
}

TEST_F(ArrayShapeTest, BlinkStartsOnTheThickOutlineAndStopsAtOnce)
{
    CArrayShape* array = canvas->AddArrayShape();
    array->SetBlink(true);
    EXPECT_TRUE(array->IsBlinking());
    EXPECT_EQ(array->GetBlinkPhase(), 1);
    array->BlinkTick();
    EXPECT_EQ(array->GetBlinkPhase(), 0);
    // Moves the phase on from 0 before stopping, so the 0 expected afterwards comes from
    // SetBlink(false) and not from the last tick.
    array->BlinkTick();
    array->SetBlink(false);
    EXPECT_FALSE(array->IsBlinking());
    EXPECT_EQ(array->GetBlinkPhase(), 0);
    // The timer ticks on its own.
    array->SetBlink(true);
    testkit::Settle();
    // SetBlink(true) starts at phase 1 and nothing here calls BlinkTick, so only the timer can
    // bring the phase to 0.
    ASSERT_TRUE(testkit::WaitFor([&] { return array->GetBlinkPhase() == 0; }));
    array->SetBlink(false);
}

// Two rules are told apart: an array dragged onto another block goes back, while one that grows
// over a block because of a new member stays and only warns.
TEST_F(ArrayShapeTest, OverlapsAreRefusedOnDragAndReportedOnDrop)
{
    CDeviceNode* free = Add(70);
    CArrayShape* array = canvas->AddArrayShape();
    const wxRealPoint start = array->GetAbsolutePosition();
    EXPECT_FALSE(array->Overlaps());

    // Dragged onto the amplifier: back to where the drag began.
    array->OnBeginDrag(wxPoint());
    // The move between OnBeginDrag and OnEndDrag stands for the mouse. The overlap already exists
    // at this point; the position is put back at the end of the drag.
    array->MoveTo(ShapeOf(free)->GetAbsolutePosition());
    EXPECT_TRUE(array->Overlaps());
    array->OnEndDrag(wxPoint());
    EXPECT_EQ(array->GetAbsolutePosition(), start);
    EXPECT_EQ(Messages(), "Desktop manager|Cannot Overlap blocks!\n");

    // A member dropped in makes the array grow over the amplifier below: kept, but reported.
    main.rec.records.clear();
    const wxRealPoint below = ShapeOf(free)->GetAbsolutePosition();
    // An empty array is 36 high, so here it ends exactly where the amplifier begins. Only the
    // member stacked beneath the title can cause the overlap.
    array->MoveTo(below.x, below.y - 36);
    CDeviceNode* member = Add(32);
    ShapeOf(member)->Reparent(array);
    // The member is already a child when the drop is reported. The drop point (5, 5) is not kept:
    // arranging puts the member at (0, 36).
    array->OnChildDropped(wxRealPoint(5, 5), ShapeOf(member));
    EXPECT_EQ(ShapeOf(member)->GetParentShape(), array);
    EXPECT_EQ(ShapeOf(member)->GetRelativePosition(), wxRealPoint(0, 36));
    EXPECT_EQ(Messages(), "Desktop manager|Block overlapping detected! \nCheck and remove the block overlapping.\n");
}

TEST_F(ArrayShapeTest, ATopHandleDraggedIntoAnotherShapeIsUndone)
{
    CDeviceNode* above = Add(70);
    CArrayShape* array = canvas->AddArrayShape();
    const wxRect a = ShapeOf(above)->GetBoundingBox();
    // GetBottom is the last row inside the rectangle, so adding 19 leaves 18 free rows between the
    // two shapes. The first pull of 10 fits into them, the later one of 30 does not.
    array->MoveTo(a.x, a.GetBottom() + 19);
    auto* member = dynamic_cast<CSonviaShape*>(manager->AddShape(wxCLASSINFO(CBrisaShape), wxPoint(400, 400)));
    member->Reparent(array);
    array->ArrangeChildren();
    const wxRealPoint start = array->GetAbsolutePosition();

    wxSFShapeHandle top(array, wxSFShapeHandle::hndTOP);
    array->OnBeginHandle(top);
    top.SetDelta(wxPoint(0, -10));
    array->OnHandle(top);
    EXPECT_TRUE(main.rec.Texts("Message").empty());
    // Title and one member make 72, and pulling the top edge up by 10 gives 82. The member keeps
    // its place relative to the new top.
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(252, 82));
    EXPECT_EQ(member->GetRelativePosition(), wxRealPoint(0, 36));

    top.SetDelta(wxPoint(0, -30));
    array->OnHandle(top);
    EXPECT_EQ(Messages(), "Desktop manager|Cannot Overlap blocks!\n");
    // The refused pull returns to 72, the height when OnBeginHandle ran, and not to the 82 that
    // the accepted step had reached.
    EXPECT_EQ(array->GetRectSize(), wxRealPoint(252, 72));
    EXPECT_EQ(array->GetAbsolutePosition(), start);
    EXPECT_EQ(member->GetAbsolutePosition(), wxRealPoint(start.x, start.y + 36));
}

// Gives each test an empty temporary folder, whose path ends in a separator so that file names can
// be appended directly.
struct ArraySnapshotTest : ArrayShapeTest {
    void SetUp() override
    {
        ArrayShapeTest::SetUp();
        // CreateTempFileName also creates a file of that name, which must go before a folder can
        // take its place.
        folder = wxFileName::CreateTempFileName("arraysnap");
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder, 0777);
        folder += wxFileName::GetPathSeparator();
    }
    void TearDown() override
    {
        // The removal has to be recursive, because saving an array creates a subfolder with files
        // in it.
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        ArrayShapeTest::TearDown();
    }
    wxString folder;
};

TEST_F(ArraySnapshotTest, ElementFolderAndFilesOfAnArrayWithTwoMembers)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CArrayShape* array = canvas->AddArrayShape();
    array->MoveTo(360, 18);
    Join(array, {a, b});
    wxXmlNode list(wxXML_ELEMENT_NODE, "ArratListQZ");
    ASSERT_TRUE(array->SaveSnapshot(&list, folder));

    const wxXmlNode* e = list.GetChildren();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetName(), "ArrayQZ");
    // Name and value pairs are collected in document order, so an extra, missing or moved
    // attribute fails too.
    std::vector<std::pair<wxString, wxString>> attributes;
    for (const wxXmlAttribute* at = e->GetAttributes(); at; at = at->GetNext())
        attributes.emplace_back(at->GetName(), at->GetValue());
    const std::vector<std::pair<wxString, wxString>> expected{
        {"DirName", "ARRAY0"}, {"DataFileName", "ARRAY0.dvp"}, {"DeviceCount", "2"}, {"ArrayCount", "0"}};
    EXPECT_EQ(attributes, expected);
    std::vector<wxString> nodes;
    for (const wxXmlNode* c = e->GetChildren(); c; c = c->GetNext())
        if (c->GetName() == "DeviceNode")
            nodes.push_back(c->GetAttribute("DataFileName"));
    EXPECT_EQ(nodes, (std::vector<wxString>{"ID1" + a->GetTypeName() + ".dvp", "ID2" + b->GetTypeName() + ".dvp"}));
    // The exact length is fixed here, so a change to the stored data that alters its size is
    // noticed.
    EXPECT_EQ(wxFileName::GetSize(folder + "ARRAY0/ARRAY0.dvp"), 2932);
    for (const wxString& n : nodes)
        EXPECT_TRUE(wxFileName::FileExists(folder + "ARRAY0/" + n)) << n;
}

TEST_F(ArraySnapshotTest, LoadRestoresDataMembersAndMarksATypeMismatch)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CArrayShape* array = canvas->AddArrayShape();
    array->MoveTo(360, 18);
    // Colour and position differ from those of a new array, grey at (18, 18), so finding them
    // after the load shows that they were read back.
    array->SetColour(wxColour(50, 120, 200));
    array->m_data.m_level.Level.value = 170;
    Join(array, {a, b});
    wxXmlNode list(wxXML_ELEMENT_NODE, "ArratListQZ");
    ASSERT_TRUE(array->SaveSnapshot(&list, folder));
    wxXmlNode* element = list.GetChildren();
    // The second member claims another type.
    wxXmlNode* second = element->GetChildren();
    while (second && !(second->GetName() == "DeviceNode" && second->GetAttribute("ID") == "2"))
        second = second->GetNext();
    ASSERT_NE(second, nullptr);
    // AddAttribute appends without replacing, and a lookup finds the first match, so the old Type
    // has to be deleted first.
    second->DeleteAttribute("Type");
    second->AddAttribute("Type", "Mizo 20");
    manager->RemoveShape(array);
    // Empties the registry, so the two nodes and the nickname 1 found below can only come from the
    // load.
    registry.RemoveAllNodes();
    main.rec.records.clear();

    CArrayShape* loaded = canvas->AddArrayShape();
    // Loading takes the array's own folder, whereas SaveSnapshot was given the folder above it.
    ASSERT_TRUE(loaded->LoadSnapshot(element, folder + "ARRAY0/"));
    EXPECT_EQ(loaded->GetAbsolutePosition(), wxRealPoint(360, 18));
    EXPECT_EQ(loaded->GetFill().GetColour(), wxColour(50, 120, 200));
    EXPECT_EQ(loaded->m_data.m_level.Level.value, 170);
    ASSERT_EQ(loaded->GetChildrenList().size(), 2u);
    ASSERT_EQ(registry.GetNodeCount(), 2);
    EXPECT_EQ(registry.GetNodeAt(0)->GetNickname(), 1);
    EXPECT_FALSE(registry.GetNodeAt(0)->IsCorrupted());
    // The mismatched member is still created and stacked; it is marked as corrupted and one
    // message is shown.
    EXPECT_TRUE(registry.GetNodeAt(1)->IsCorrupted());
    EXPECT_EQ(ShapeOf(registry.GetNodeAt(1))->GetRelativePosition(), wxRealPoint(0, 72));
    EXPECT_EQ(ShapeOf(registry.GetNodeAt(1))->GetAbsolutePosition(), wxRealPoint(360, 90));
    EXPECT_EQ(Messages(), "Snapshot|Error on data files! Mismatch on snapshot device types.\n");

    // A data file name that leaves the folder is not opened.
    element->DeleteAttribute("DataFileName");
    // From the array's folder this path leads back to the data file that really exists, so the
    // refusal is due to the form of the name and not to a missing file.
    element->AddAttribute("DataFileName", "../ARRAY0/ARRAY0.dvp");
    EXPECT_FALSE(canvas->AddArrayShape()->LoadSnapshot(element, folder + "ARRAY0/"));
}

} // namespace
} // namespace canvastest
