// The array manager on a real canvas: finding by name, assigning, removing, and the
// arrays' part of a snapshot with its folder names and checks.
#include "CanvasFixture.h"

#include <filesystem>

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/xml/xml.h>

#include "array/CArrayManager.h"
#include "array/dlgArrayAssignSelection.h"
#include "canvas/CArrayShape.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/Msg4Vscp.h"

namespace canvastest {
namespace {

// Runs a CArrayManager against the fixture's real canvas and device registry, with a fresh
// temporary folder per test for the arrays' data files. Tests place devices and arrays, let the
// manager assign, remove or fan out, and then read the result from three places: the shapes, the
// device nodes, and the calls recorded by the shell and main doubles. Snapshot tests save into an
// XML node plus the folder, empty the canvas, optionally damage one of the two, and load again.
// The last test needs no canvas and checks the array selection dialog on a plain frame.
struct ArrayManagerTest : CanvasFixture {
    void SetUp() override
    {
        CanvasFixture::SetUp();
        arrays.Init(manager.get(), canvas);
        folder = wxFileName::CreateTempFileName("arrays");
        // CreateTempFileName leaves an empty file behind to reserve the name; it has to go before
        // a directory can take the same name.
        wxRemoveFile(folder);
        wxFileName::Mkdir(folder, 0777);
        // The tests append relative paths such as "A/A.dvp" straight to this string, so it must
        // end in a separator.
        folder += wxFileName::GetPathSeparator();
    }
    void TearDown() override
    {
        wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
        CanvasFixture::TearDown();
    }
    // Without a name the array keeps whatever AddArrayShape gave it.
    CArrayShape* NewArray(const wxString& name = wxString())
    {
        CArrayShape* array = canvas->AddArrayShape();
        if (!name.empty())
            array->SetName(name);
        return array;
    }
    // Joins every recorded message, one per line, so a single comparison checks both wording and
    // count: a message shown twice would appear twice, and an empty string means none was shown.
    wxString MainMessages() const
    {
        wxString all;
        for (const wxString& t : main.rec.Texts("Message"))
            all += t + "\n";
        return all;
    }

    CArrayManager arrays;
    wxString folder;
};

TEST_F(ArrayManagerTest, FindsByExactNameBreadthFirst)
{
    CArrayShape* first = NewArray("FOH");
    // A second array of the same name, so the lookup below has to settle on the one added first.
    NewArray("FOH");
    NewArray("Delay");
    EXPECT_EQ(arrays.FindArrayByName("FOH"), first);
    EXPECT_EQ(arrays.FindArrayByName("foh"), nullptr);
    EXPECT_EQ(arrays.FindArrayByName(""), nullptr);
    EXPECT_EQ(arrays.FindArrayByName("Delay")->GetName(), "Delay");
    EXPECT_TRUE(wxClassInfo::FindClass("CArrayManager") != nullptr);
}

TEST_F(ArrayManagerTest, AssignMovesDeviceShapesOnlyAndRemoveTakesTheMembers)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CDeviceNode* amp = Add(70);
    CDeviceNode* outside = Add(32);
    CArrayShape* other = NewArray();
    CArrayShape* array = NewArray();
    array->MoveTo(400, 18);
    // The list mixes in another array on purpose: it is passed over and stays a child of the root,
    // while the devices join in list order.
    arrays.AssignToArray({ShapeOf(a), other, ShapeOf(b), ShapeOf(amp)}, array);
    ASSERT_EQ(array->GetChildrenList(), (ShapeList{ShapeOf(a), ShapeOf(b), ShapeOf(amp)}));
    EXPECT_EQ(other->GetParentShape(), manager->GetRootItem());
    // Members are stacked: the second one's top is 36 plus the height of the first, so a first
    // member 100 high would put it at 136.
    EXPECT_EQ(ShapeOf(b)->GetRelativePosition().y, 36 + ShapeOf(a)->GetBoundingBox().height);

    // Devices only: nothing removed.
    arrays.RemoveArrays({ShapeOf(outside)});
    EXPECT_EQ(registry.GetNodeCount(), 4);
    EXPECT_FALSE(arrays.RemoveArray(ShapeOf(outside)));

    // Points at an array about to be deleted; the removal has to reset it, or the pointer would
    // dangle.
    arrays.m_blinkingArray = array;
    // The loose device is skipped even beside arrays. The array takes its three members along, so
    // of four nodes one is left.
    arrays.RemoveArrays({ShapeOf(outside), array, other});
    EXPECT_EQ(registry.GetNodeCount(), 1);
    EXPECT_EQ(registry.GetNodeAt(0), outside);
    EXPECT_TRUE(arrays.GetArrays().empty());
    EXPECT_EQ(arrays.m_blinkingArray, nullptr);
    ShapeList left;
    manager->GetShapes(nullptr, left);
    EXPECT_EQ(left, ShapeList{ShapeOf(outside)});
}

// The cast is unchecked, so pass only nodes whose live data is a CCoreDeviceData; the callers here
// use types 32 and 33, not the amplifier.
int InputLevel(CDeviceNode* node)
{
    return static_cast<CCoreDeviceData*>(node->GetLiveData())->Inputs[0].Level.Level.value;
}

// One level change fanned out: unlocked and partly locked members take it and are written,
// in member order; locked, preset-locked, boot-mode and mismatched members, the amplifier
// and the loudspeaker outside the array keep their value.
TEST_F(ArrayManagerTest, FanOutReachesOnlyTheMembersFreeToChange)
{
    shell.ownNetwork.registry = &registry;
    CDeviceNode* free = Add(32);
    CDeviceNode* partial = Add(33);
    CDeviceNode* locked = Add(32);
    CDeviceNode* presetLocked = Add(32);
    CDeviceNode* boot = Add(32);
    CDeviceNode* mismatched = Add(32);
    CDeviceNode* amp = Add(70);
    CDeviceNode* outside = Add(32);
    // All three are flagged as locked, and the lock type decides: type 2 still lets the level
    // through, types 0 and 1 do not.
    for (auto [node, type] : {std::pair{partial, 2}, {locked, 0}, {presetLocked, 1}}) {
        node->GetLiveData()->SetDeviceLocked(1);
        node->GetLiveData()->SetLockType(type);
    }
    boot->SetBootLoader(true);
    mismatched->SetCorrupted(true);
    CArrayShape* array = NewArray();
    // The partly locked device is listed before the free one although it was added after it, so
    // the expected writes tell member order from registry order.
    arrays.AssignToArray({ShapeOf(partial), ShapeOf(free), ShapeOf(locked), ShapeOf(presetLocked), ShapeOf(boot),
                          ShapeOf(mismatched), ShapeOf(amp)},
                         array);
    const int before = InputLevel(outside);
    // If the starting level were already 135, the checks for unchanged members would prove
    // nothing.
    ASSERT_NE(before, 135);
    shell.editedNode = free;
    shell.rec.Clear();

    // Page 0x0100 shows up in the recorded calls as its high and low bytes, 1 and 0, followed by
    // register 1 and, in the writes, the value 135.
    arrays.ApplyToMembers(array, ParameterMessage::Make(0x0100, 1, 1, 135));
    std::vector<std::vector<int>> writes;
    for (const auto& r : shell.rec.Of("WriteParameter"))
        writes.push_back(r.args);
    const int p = partial->GetNickname(), f = free->GetNickname();
    EXPECT_EQ(writes, (std::vector<std::vector<int>>{{p, 1, 0, 1, 135, 1}, {f, 1, 0, 1, 135, 1}}));
    EXPECT_EQ(InputLevel(free), 135);
    EXPECT_EQ(InputLevel(partial), 135);
    // The amplifier is left out because InputLevel does not fit its data; the exact list of writes
    // above already shows it got none.
    for (CDeviceNode* kept : {locked, presetLocked, boot, mismatched, outside})
        EXPECT_EQ(InputLevel(kept), before) << kept->GetNickname();
    // The open editor of a member follows.
    ASSERT_EQ(shell.rec.Of("UpdatePages").size(), 1u);
    EXPECT_EQ(shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{f, 1, 0, 1}));

    // A change for another channel than input 1 reaches no member.
    shell.rec.Clear();
    arrays.ApplyToMembers(array, ParameterMessage::Make(0x1100, 1, 1, 100));
    // A null array is accepted and does nothing. Both calls carry 100, so a level still at 135
    // shows neither came through.
    arrays.ApplyToMembers(nullptr, ParameterMessage::Make(0x0100, 1, 1, 100));
    EXPECT_TRUE(shell.rec.Of("WriteParameter").empty());
    EXPECT_EQ(InputLevel(free), 135);
}

// Pairs of shapes that share a pixel, leaving out a shape and its own members.
std::vector<std::pair<wxSFShapeBase*, wxSFShapeBase*>> Overlapping(wxSFDiagramManager& manager)
{
    ShapeList all;
    manager.GetShapes(nullptr, all);
    std::vector<std::pair<wxSFShapeBase*, wxSFShapeBase*>> pairs;
    // Starting j after i visits each pair once. Ancestry is asked both ways because the list order
    // does not say which of the two is the container, and a member lying inside its array is no
    // collision.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            if (!all[i]->IsAncestor(all[j]) && !all[j]->IsAncestor(all[i])
                && all[i]->Intersects(all[j]->GetBoundingBox()))
                pairs.emplace_back(all[i], all[j]);
    return pairs;
}

TEST_F(ArrayManagerTest, AnArrayThatGrowsOverOtherShapesMovesToAFreePlace)
{
    // The array first, then the devices below it in the same column.
    CArrayShape* array = NewArray();
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CDeviceNode* c = Add(32);
    CDeviceNode* d = Add(34);
    // The test depends on the array being at the top of the column; only then does growing make it
    // run into the two devices left below it.
    ASSERT_EQ(array->GetAbsolutePosition(), wxRealPoint(18, 18));
    const wxRealPoint aAt = Position(a), bAt = Position(b);

    arrays.AssignToArray({ShapeOf(c), ShapeOf(d)}, array);
    EXPECT_TRUE(Overlapping(*manager).empty());
    // The first free place for the grown array is where its new members were.
    EXPECT_EQ(array->GetAbsolutePosition(), wxRealPoint(18, bAt.y + ShapeOf(b)->GetBoundingBox().height));
    // The array is the one that gives way; its neighbours stay put.
    EXPECT_EQ(Position(a), aAt);
    EXPECT_EQ(Position(b), bAt);
    EXPECT_EQ(array->GetChildrenList(), (ShapeList{ShapeOf(c), ShapeOf(d)}));
    for (CDeviceNode* member : {c, d}) {
        const wxRect box = ShapeOf(member)->GetBoundingBox();
        // The native control must follow its shape when the array moves, inset by 5 on each side:
        // a box at x 18 and 200 wide holds a control at x 23, 190 wide.
        EXPECT_EQ(ShapeOf(member)->GetControl()->GetRect(), wxRect(box.x + 5, box.y + 5, box.width - 10, box.height - 10));
    }

    // Grown again, into free space: it stays.
    const wxRealPoint arrayAt = array->GetAbsolutePosition();
    arrays.AssignToArray({ShapeOf(a)}, array);
    EXPECT_EQ(array->GetAbsolutePosition(), arrayAt);
    EXPECT_TRUE(Overlapping(*manager).empty());
    EXPECT_TRUE(MainMessages().empty());
}

TEST_F(ArrayManagerTest, ArraysNamedAlikeGetFoldersOfTheirOwnAndComeBack)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CArrayShape* first = NewArray("Main");
    first->MoveTo(360, 18);
    first->SetColour(wxColour(50, 120, 200));
    // Differs from the first name by case alone. Finding by name tells the two apart, but a file
    // system that ignores case would put both in one folder.
    CArrayShape* second = NewArray("main");
    second->MoveTo(360, 300);
    arrays.AssignToArray({ShapeOf(a)}, first);
    arrays.AssignToArray({ShapeOf(b)}, second);
    // A name that is not a plain file name still gives a folder inside the data folder.
    NewArray("../up")->MoveTo(700, 18);

    wxXmlNode root(wxXML_ELEMENT_NODE, "SnapshotQZ");
    ASSERT_TRUE(arrays.SaveArrays(&root, folder));
    const wxXmlNode* list = root.GetChildren();
    ASSERT_NE(list, nullptr);
    // The element name is compared as spelled here; it is part of the stored format, so correcting
    // it would change the format.
    EXPECT_EQ(list->GetName(), "ArratListQZ");
    EXPECT_EQ(list->GetAttribute("ArrayCount"), "3");
    std::vector<wxString> dirs;
    for (const wxXmlNode* e = list->GetChildren(); e; e = e->GetNext())
        dirs.push_back(e->GetAttribute("DirName") + "|" + e->GetAttribute("DataFileName"));
    // "Main" keeps its name, "main" counts as taken and gets the suffix _1, and "../up" becomes
    // "__up", with no separator left that could lead out of the folder.
    EXPECT_EQ(dirs, (std::vector<wxString>{"Main|Main.dvp", "main_1|main_1.dvp", "__up|__up.dvp"}));
    EXPECT_TRUE(wxFileName::FileExists(folder + "main_1/main_1.dvp"));

    // Empties the scene before loading: nodes release their shapes first, then the nodes go, then
    // the canvas is cleared. The counts below therefore come from the snapshot alone.
    registry.ReleaseShapes();
    registry.RemoveAllNodes();
    manager->Clear();
    ASSERT_TRUE(arrays.LoadArrays(&root, folder));
    ASSERT_EQ(arrays.GetArrays().size(), 3u);
    CArrayShape* back = arrays.FindArrayByName("Main");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFill().GetColour(), wxColour(50, 120, 200));
    EXPECT_EQ(back->GetAbsolutePosition(), wxRealPoint(360, 18));
    EXPECT_EQ(back->GetChildrenList().size(), 1u);
    EXPECT_EQ(arrays.FindArrayByName("main")->GetChildrenList().size(), 1u);
    // The name comes from the data file, not from the folder.
    EXPECT_NE(arrays.FindArrayByName("../up"), nullptr);
    EXPECT_EQ(registry.GetNodeCount(), 2);
    EXPECT_TRUE(MainMessages().empty());
}

// One array of two members: the counts of the list and the array; a member whose stored
// type differs is marked, reported once and left out of the fan-out.
TEST_F(ArrayManagerTest, SnapshotCountsAndATypeMismatch)
{
    shell.ownNetwork.registry = &registry;
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CArrayShape* array = NewArray("Stage");
    arrays.AssignToArray({ShapeOf(a), ShapeOf(b)}, array);
    wxXmlNode root(wxXML_ELEMENT_NODE, "SnapshotQZ");
    ASSERT_TRUE(arrays.SaveArrays(&root, folder));
    const wxXmlNode* list = root.GetChildren();
    EXPECT_EQ(list->GetAttribute("ArrayCount"), "1");
    const wxXmlNode* element = list->GetChildren();
    EXPECT_EQ(element->GetAttribute("DeviceCount"), "2");
    EXPECT_EQ(element->GetAttribute("ArrayCount"), "0");

    wxXmlNode* second = nullptr;
    // Runs to the end without stopping, so it keeps the last DeviceNode, which is the second of
    // the two members.
    for (wxXmlNode* n = element->GetChildren(); n; n = n->GetNext())
        if (n->GetName() == "DeviceNode")
            second = n;
    ASSERT_NE(second, nullptr);
    // AddAttribute appends without replacing, so the old value has to be deleted first or it would
    // still be the one found.
    second->DeleteAttribute("Type");
    second->AddAttribute("Type", "Other");
    registry.ReleaseShapes();
    registry.RemoveAllNodes();
    manager->Clear();
    // A type mismatch does not fail the load: the result stays true and the device is created,
    // merely marked.
    ASSERT_TRUE(arrays.LoadArrays(&root, folder));
    EXPECT_EQ(MainMessages(), "Snapshot|Error on data files! Mismatch on snapshot device types.\n");
    CArrayShape* back = arrays.FindArrayByName("Stage");
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(registry.GetNodeCount(), 2);
    EXPECT_FALSE(registry.GetNodeAt(0)->IsCorrupted());
    EXPECT_TRUE(registry.GetNodeAt(1)->IsCorrupted());
    // Drops what loading recorded, so that the count below covers the fan-out alone.
    shell.rec.Clear();
    arrays.ApplyToMembers(back, ParameterMessage::Make(0x0100, 1, 1, 135));
    ASSERT_EQ(shell.rec.Of("WriteParameter").size(), 1u);
    EXPECT_EQ(shell.rec.Of("WriteParameter")[0].args[0], registry.GetNodeAt(0)->GetNickname());
}

TEST_F(ArrayManagerTest, MissingOrOutsideDataFilesAreReportedOnceAndTheRestLoads)
{
    NewArray("A");
    NewArray("B");
    NewArray("C");
    NewArray("D");
    wxXmlNode root(wxXML_ELEMENT_NODE, "SnapshotQZ");
    ASSERT_TRUE(arrays.SaveArrays(&root, folder));
    // These arrays have no members, so there are no nodes to release before the canvas is cleared.
    manager->Clear();
    wxRemoveFile(folder + "A/A.dvp");
    // A data file the array data refuses (one byte short) fails that array too.
    const std::filesystem::path d = (folder + "D/D.dvp").ToStdString();
    // Confirms the saved file has exactly the expected size, so the cut below really leaves it one
    // byte short.
    ASSERT_EQ(std::filesystem::file_size(d), static_cast<uintmax_t>(CArrayDeviceData::kFileSize));
    std::filesystem::resize_file(d, CArrayDeviceData::kFileSize - 1);
    // From the root to the list, to its first array A, then on to B and C.
    wxXmlNode* c = root.GetChildren()->GetChildren()->GetNext()->GetNext();
    c->DeleteAttribute("DirName");
    // The path climbs out and comes back to the same place: for a folder named arraysXY it reads
    // "../arraysXY/C". The data file does exist there, so C is refused for its path and not for a
    // missing file.
    c->AddAttribute("DirName", "../" + wxFileName(folder.BeforeLast('/')).GetFullName() + "/C");

    EXPECT_FALSE(arrays.LoadArrays(&root, folder));
    ASSERT_EQ(arrays.GetArrays().size(), 1u);
    EXPECT_EQ(static_cast<CArrayShape*>(arrays.GetArrays()[0])->GetName(), "B");
    // Three arrays fail for three different reasons, yet the message appears once, and B is still
    // loaded.
    EXPECT_EQ(MainMessages(), "Snapshot|Error on data files! Array data file missing or data corrupted.\n");
}

TEST_F(ArrayManagerTest, StoredIdsOutOfRangeOrInUseGiveAFreeNickname)
{
    CDeviceNode* a = Add(32);
    CDeviceNode* b = Add(33);
    CArrayShape* array = NewArray();
    arrays.AssignToArray({ShapeOf(a), ShapeOf(b)}, array);
    wxXmlNode root(wxXML_ELEMENT_NODE, "SnapshotQZ");
    ASSERT_TRUE(arrays.SaveArrays(&root, folder));
    wxXmlNode* element = root.GetChildren()->GetChildren();

    // Two stored IDs, the nicknames expected from them, and how many IDs had to be replaced. 253
    // is accepted while 0 and 254 are not; a refused ID gets the lowest free nickname. With "5"
    // and "5" the first member keeps 5 and the second falls back to 1; "x" and "-3" give 1 and 2.
    struct Case {
        const char* first;
        const char* second;
        int firstNick, secondNick;
        size_t failures;
    } cases[] = {
        {"7", "9", 7, 9, 0},
        {"0", "9", 1, 9, 1},
        {"254", "253", 1, 253, 1},
        {"5", "5", 5, 1, 1},
        {"x", "-3", 1, 2, 2},
    };
    for (const Case& k : cases) {
        int i = 0;
        // The same saved XML is reused for each case, with the IDs rewritten in member order; i
        // counts DeviceNode elements alone, not other children.
        for (wxXmlNode* n = element->GetChildren(); n; n = n->GetNext())
            if (n->GetName() == "DeviceNode") {
                n->DeleteAttribute("ID");
                n->AddAttribute("ID", i++ == 0 ? k.first : k.second);
            }
        registry.ReleaseShapes();
        registry.RemoveAllNodes();
        manager->Clear();
        shell.rec.records.clear();
        // Replacing an ID is logged but does not make the load fail.
        ASSERT_TRUE(arrays.LoadArrays(&root, folder));
        ASSERT_EQ(registry.GetNodeCount(), 2);
        EXPECT_EQ(registry.GetNodeAt(0)->GetNickname(), k.firstNick) << k.first;
        EXPECT_EQ(registry.GetNodeAt(1)->GetNickname(), k.secondNick) << k.second;
        size_t failures = 0;
        // Counts the log records whose second argument is 2; the size check comes first so that a
        // shorter record is not read past its end.
        for (const auto& r : shell.rec.Of("Log"))
            failures += r.args.size() == 2 && r.args[1] == 2;
        EXPECT_EQ(failures, k.failures) << k.first << " " << k.second;
    }
}

TEST(ArrayChoice, FirstArrayByDefaultAndNamesWithoutCase)
{
    testkit::TestFrame frame;
    wxArrayString names;
    for (const char* n : {"ARRAY0", "Main", "MAIN"})
        names.push_back(n);
    // Created on the heap and ended with Destroy below, as wxWidgets expects of a top-level
    // window.
    auto* dialog = new dlgArrayAssignSelection(frame.frame, "Array assign", names);
    EXPECT_EQ(dialog->GetId(), 10158);
    EXPECT_EQ(dialog->GetName(), "ID_DLGARRAYASSIGNSELECTION");
    EXPECT_EQ(dialog->GetChoice()->GetName(), "ID_PSelectionChoice");
    EXPECT_EQ(dialog->GetSelectedArray(), "ARRAY0");
    // Matching ignores case and takes the first hit: "main" fits entries 1 and 2, and entry 1,
    // "Main", wins.
    dialog->SelectArray("main");
    EXPECT_EQ(dialog->GetSelectedArray(), "Main");
    // An unknown name falls back to the first entry and does not keep the previous choice.
    dialog->SelectArray("none");
    EXPECT_EQ(dialog->GetSelectedArray(), "ARRAY0");
    // Choosing an entry in the list selects the first entry of its name.
    wxCommandEvent chosen(wxEVT_CHOICE, dlgArrayAssignSelection::kChoiceId);
    // Entry 2 is "MAIN". The handler looks the name up without case and stops at "Main", so the
    // list itself moves back to entry 1.
    chosen.SetInt(2);
    chosen.SetString("MAIN");
    chosen.SetEventObject(dialog->GetChoice());
    dialog->GetChoice()->ProcessWindowEvent(chosen);
    EXPECT_EQ(dialog->GetSelectedArray(), "Main");
    EXPECT_EQ(dialog->GetChoice()->GetSelection(), 1);
    dialog->Destroy();
}

} // namespace
} // namespace canvastest
