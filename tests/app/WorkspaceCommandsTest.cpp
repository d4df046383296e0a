// The main window's array and removal commands and its snapshot files, under a virtual
// display with every box answered by a hook.
#include "ShellFixture.h"

#include "app/InfoTextCtrl.h"
#include "canvas/CArrayShape.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/ShapeFace.h"
#include "devices/CDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/FileSizeLimit.h"
#include "support/DeepXml.h"
#include "widgets/MouseDriver.h"

#include <wx/dir.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <functional>
#include <array>
#include <map>

using namespace sonvia::test;

namespace {

// Message boxes get `answer` (Yes unless a test changes it); other dialogs end with OK.
struct Answers : Boxes {
    Answers()
    {
        // With Yes as the default, a removal or load that asks for confirmation goes through. A
        // test that wants the refusal has to set `answer` to wxID_NO before it runs the command.
        answer = wxID_YES;
        act = [](wxDialog*) { return static_cast<int>(wxID_OK); };
    }
};

// A wider window, whose file chooser records "message|file" and gives `path`.
struct Window : Shell {
    // The chooser keeps a pointer to this object and reads `path` when it is called, not when it
    // is installed, so a test may change `path` between commands. The Window must stay where it
    // was built for as long as its frame can open the chooser.
    Window() : Shell({}, true, wxSize(1100, 700))
    {
        frame->SetFileChooser([this](const wxString& message, const wxString& file, const wxString&, long) {
            asked.push_back(message + "|" + file);
            return path;
        });
    }
    // The event is handed straight to the frame, so neither the focus nor the canvas takes part
    // and the outcome can be checked as soon as the call returns. The way from a real key press to
    // the frame is covered by the two tests at the end, which use wxUIActionSimulator.
    void DeleteKey()
    {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = WXK_DELETE;
        frame->ProcessWindowEvent(key);
    }
    CSonviaShape* ShapeOf(CDeviceNode* node) { return DesktopShapeCanvas::ShapeOf(node->GetShape()); }
    // Whatever was selected before is dropped first, so the selection is exactly the list given.
    // Commands take their targets from this selection.
    void Select(std::initializer_list<wxSFShapeBase*> shapes)
    {
        frame->m_canvas->DeselectAll();
        for (wxSFShapeBase* s : shapes)
            s->Select(true);
    }
    // With no type given, devices and arrays are counted together: one device and one array give a
    // list of 2. Tests pass the class info of CArrayShape to see arrays alone.
    ShapeList All(wxClassInfo* type = nullptr)
    {
        ShapeList all;
        frame->m_diagramManager.GetShapes(type, all);
        return all;
    }

    // Left empty, it stands for a chooser that was cancelled; the tests of a cancelled load rely
    // on that.
    wxString path;
    // Grows with each call of the chooser and is not emptied by a command, so a test that looks at
    // a second call clears it first. Staying empty proves that a command stopped before it came to
    // choosing a file.
    std::vector<wxString> asked;
};

TEST(WorkspaceCommands, RefusalsByModeSelectionAndMissingArrays)
{
    TempHome home;
    Answers boxes;
    Window w;
    w.Command(MainFrame::ID_EDIT_MODE);
    // Menu and toolbar ids are listed separately where a command has both, because each must be
    // refused with the same text. The part after the bar is the caption of the box.
    const struct {
        int id;
        const char* box;
    } outsideSetup[] = {
        {MainFrame::ID_REMOVE_ALL, "Objects can be removed only in SETUP mode!|Delete"},
        {MainFrame::ID_CLEAR_WORKSPACE, "Objects can be removed only in SETUP mode!|Delete"},
        {MainFrame::ID_CREATE_ARRAY, "Array can be added only in SETUP mode!|Array"},
        {MainFrame::ID_TOOL_CREATE_ARRAY, "Array can be added only in SETUP mode!|Array"},
        {MainFrame::ID_REMOVE_ARRAY, "Array can be removed only in SETUP mode!|Array"},
        {MainFrame::ID_ASSIGN_ARRAY, "Array can be assigned only in SETUP mode!|Array"},
        {MainFrame::ID_TOOL_ARRAY_ASSIGN, "Array can be assigned only in SETUP mode!|Array"},
        {MainFrame::ID_REMOVE_FROM_ARRAY, "Array can be modified only in SETUP mode!|Device"},
        {MainFrame::ID_LOAD_SNAPSHOT, "Snapshot can be loaded only in SETUP mode!|Snapshot"},
        {MainFrame::ID_TOOL_LOAD_SNAPSHOT, "Snapshot can be loaded only in SETUP mode!|Snapshot"},
    };
    for (const auto& c : outsideSetup) {
        boxes.messages.clear();
        w.Command(c.id);
        EXPECT_EQ(boxes.messages, std::vector<wxString>{c.box}) << c.id;
    }
    boxes.messages.clear();
    w.DeleteKey();
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Objects can be removed only in SETUP mode!|Workspace"});
    // The two create commands were among those refused, so a shape found here would mean that a
    // box was shown and the array made all the same.
    EXPECT_TRUE(w.All().empty());

    w.Command(MainFrame::ID_SETUP_MODE);
    // The workspace is still empty here, so nothing can be selected. Removing a device is then
    // silent, while the other three commands tell the user what to select.
    const struct {
        int id;
        const char* box;  // nullptr: nothing asked
    } emptySelection[] = {
        {MainFrame::ID_REMOVE_DEVICE, nullptr},
        {MainFrame::ID_REMOVE_ARRAY, "No array selected for removing! Select an array first.|Array"},
        {MainFrame::ID_ASSIGN_ARRAY, "No device selected for array assignment! Select a device first.|Device"},
        {MainFrame::ID_REMOVE_FROM_ARRAY, "No device selected for removing! Select a device first.|Device"},
    };
    for (const auto& c : emptySelection) {
        boxes.messages.clear();
        w.Command(c.id);
        EXPECT_EQ(boxes.messages, c.box ? std::vector<wxString>{c.box} : std::vector<wxString>{}) << c.id;
    }
    boxes.messages.clear();
    // Unlike the Remove Device command, the key is not silent when nothing is selected.
    w.DeleteKey();
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"No object selected for removing! Select an object first.|Workspace"});

    // A selected device takes the assignment past the selection check, and the next reason to
    // refuse shows: there is no array to assign to.
    CDeviceNode* node = w.frame->m_deviceManager.AddNode(32);
    w.Select({w.ShapeOf(node)});
    boxes.messages.clear();
    w.Command(MainFrame::ID_ASSIGN_ARRAY);
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"No arrays to assign for selected devices.|Device"});

    // "Remove Array" with devices only asks, then removes nothing.
    boxes.messages.clear();
    w.Command(MainFrame::ID_REMOVE_ARRAY);
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Delete selected objects? Please, confirm.|Delete Confirm"});
    EXPECT_EQ(w.frame->m_deviceManager.GetNodeCount(), 1);
}

TEST(WorkspaceCommands, ArraysAssignedBlinkingAndRemovedLeaveNothingBehind)
{
    TempHome home;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    std::vector<CDeviceNode*> nodes;
    // The order matters below: the first three become members of ARRAY0, the fourth goes to
    // ARRAY1, and the last, of type 70, stays outside any array and serves as the device being
    // edited.
    for (int type : {32, 33, 0, 34, 70})
        nodes.push_back(f.m_deviceManager.AddNode(type));
    w.Command(MainFrame::ID_CREATE_ARRAY);
    w.Command(MainFrame::ID_TOOL_CREATE_ARRAY);
    // The list is expected in order of creation, which the two name checks confirm before the
    // casts are used any further.
    ShapeList arrays = w.All(wxCLASSINFO(CArrayShape));
    ASSERT_EQ(arrays.size(), 2u);
    auto* array0 = static_cast<CArrayShape*>(arrays[0]);
    auto* array1 = static_cast<CArrayShape*>(arrays[1]);
    EXPECT_EQ(array0->GetName(), "ARRAY0");
    EXPECT_EQ(array1->GetName(), "ARRAY1");
    array0->MoveTo(360, 18);
    array0->SetColour(wxColour(50, 120, 200));
    array1->MoveTo(720, 18);

    // The dialog offers ARRAY0 first: three loudspeakers go there.
    w.Select({w.ShapeOf(nodes[0]), w.ShapeOf(nodes[1]), w.ShapeOf(nodes[2])});
    w.Command(MainFrame::ID_TOOL_ARRAY_ASSIGN);
    ASSERT_EQ(array0->GetChildrenList().size(), 3u);
    // Members are stacked downwards from 36 below the top of the array, each under the one before.
    // The third has two above it, so with a height of 100 its place would be 36 + 2 * 100 = 236.
    // The sum uses the first shape's height twice and so expects the second to be as tall.
    EXPECT_EQ(w.ShapeOf(nodes[2])->GetRelativePosition(), wxRealPoint(0, 36 + 2 * w.ShapeOf(nodes[0])->GetBoundingBox().height));
    // The dialog hook would pick the first array again, so the fourth device is put into the
    // second one through the manager directly.
    w.frame->m_arrayManager.AssignToArray({w.ShapeOf(nodes[3])}, array1);
    w.frame->m_canvas->DeselectAll();
    SaveShot(&f, "array-with-members", "i22-");

    // The array editor chosen: the array blinks; then Delete on the array removes it, its
    // members and the editor's hold on it.
    f.SelectArray(array0);
    f.OpenEditor(1);
    EXPECT_TRUE(array0->IsBlinking());
    EXPECT_EQ(f.m_arrayManager.m_blinkingArray, array0);
    f.SelectDevice(nodes[4]);
    f.OpenEditor(0);
    EXPECT_FALSE(array0->IsBlinking());
    f.SelectArray(array0);
    f.OpenEditor(1);
    w.Select({array0});
    boxes.messages.clear();
    w.DeleteKey();
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Delete selected objects? Please, confirm.|Delete Confirm"});
    // The frame and the array manager each hold a plain pointer to the array. Both must be cleared
    // with the removal, or the next blink or edit would reach a deleted shape.
    EXPECT_EQ(f.m_editedArray, nullptr);
    EXPECT_EQ(f.m_arrayManager.m_blinkingArray, nullptr);
    EXPECT_EQ(w.All(wxCLASSINFO(CArrayShape)), ShapeList{array1});
    // Five devices less the three members of ARRAY0 leave two: the member of ARRAY1 and the one
    // outside the arrays. This shows that only the children of the removed array go with it.
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 2);
    EXPECT_TRUE(f.m_deviceManager.Contains(nodes[3]));
    EXPECT_TRUE(f.m_deviceManager.Contains(nodes[4]));

    // No: nothing goes.
    boxes.answer = wxID_NO;
    w.Select({array1});
    w.Command(MainFrame::ID_REMOVE_ARRAY);
    EXPECT_EQ(w.All(wxCLASSINFO(CArrayShape)).size(), 1u);
    boxes.answer = wxID_YES;

    // Remove all devices: members too; the empty array stays.
    w.Command(MainFrame::ID_REMOVE_ALL);
    // One of the two devices left was a member of ARRAY1 and the other was loose. Both are gone,
    // yet the array itself is still the one shape on the canvas.
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 0);
    EXPECT_EQ(w.All(), ShapeList{array1});
    EXPECT_EQ(f.m_editedNode, nullptr);

    // Clear: an empty diagram.
    f.m_deviceManager.AddNode(32);
    w.Command(MainFrame::ID_CLEAR_WORKSPACE);
    EXPECT_EQ(boxes.messages.back(), "Delete all devices? Please, confirm.|Delete Confirm");
    EXPECT_TRUE(w.All().empty());
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 0);
}

TEST(WorkspaceCommands, RemoveDeviceAndRemoveFromArray)
{
    TempHome home;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    CDeviceNode* a = f.m_deviceManager.AddNode(32);
    CDeviceNode* b = f.m_deviceManager.AddNode(33);
    CDeviceNode* c = f.m_deviceManager.AddNode(0);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    auto* array = static_cast<CArrayShape*>(w.All(wxCLASSINFO(CArrayShape))[0]);
    array->MoveTo(400, 18);
    f.m_arrayManager.AssignToArray({w.ShapeOf(a), w.ShapeOf(b)}, array);

    w.Select({w.ShapeOf(a)});
    w.Command(MainFrame::ID_REMOVE_FROM_ARRAY);
    // Taken out of the array, the device is not deleted: its shape hangs directly from the root of
    // the diagram, as that of a device never assigned does.
    EXPECT_EQ(w.ShapeOf(a)->GetParentShape(), f.m_diagramManager.GetRootItem());

    // Device `c` is made the edited one before it is removed, so that the check of m_editedNode
    // below shows the frame letting go of a deleted device.
    f.SelectDevice(c);
    // A member and a loose device are removed in one go. Three devices less these two leave `a`,
    // and the array, whose last member was `b`, stays with no children.
    w.Select({w.ShapeOf(b), w.ShapeOf(c)});
    w.Command(MainFrame::ID_REMOVE_DEVICE);
    EXPECT_EQ(boxes.messages.back(), "Delete selected objects? Please, confirm.|Delete Confirm");
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 1);
    EXPECT_EQ(f.m_editedNode, nullptr);
    EXPECT_TRUE(array->GetChildrenList().empty());
}

TEST(WorkspaceCommands, RemovalQuestionsDefaultToNoAndNoKeepsEverything)
{
    TempHome home;
    Answers boxes;
    boxes.answer = wxID_NO;
    Window w;
    MainFrame& f = *w.frame;
    CDeviceNode* node = f.m_deviceManager.AddNode(32);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    wxSFShapeBase* array = w.All(wxCLASSINFO(CArrayShape))[0];
    array->MoveTo(400, 18);

    const wxString selected = "Delete selected objects? Please, confirm.|Delete Confirm";
    // A row without a shape leaves the selection of the row before in place; the two commands
    // concerned act on all devices and need none. Since each answer is No, the same device and
    // array serve every row.
    const struct {
        int id;  // 0: the Delete key
        wxSFShapeBase* select;
        wxString question;
    } cases[] = {
        {MainFrame::ID_REMOVE_DEVICE, w.ShapeOf(node), selected},
        {MainFrame::ID_REMOVE_ALL, nullptr, selected},
        {MainFrame::ID_CLEAR_WORKSPACE, nullptr, "Delete all devices? Please, confirm.|Delete Confirm"},
        {MainFrame::ID_REMOVE_ARRAY, array, selected},
        {0, w.ShapeOf(node), selected},
    };
    for (const auto& c : cases) {
        if (c.select)
            w.Select({c.select});
        boxes.messages.clear();
        boxes.styles.clear();
        if (c.id != 0)
            w.Command(c.id);
        else
            w.DeleteKey();
        // ASSERT is used because the next line reads styles[0], which exists only if a box was
        // shown.
        ASSERT_EQ(boxes.messages, std::vector<wxString>{c.question}) << c.id;
        // Masking with both flags and comparing with both means that each must be set, while icons
        // or other style bits are left free. With No as the default, an Enter pressed by habit
        // removes nothing.
        EXPECT_EQ(boxes.styles[0] & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT) << c.id;
        EXPECT_TRUE(f.m_deviceManager.Contains(node)) << c.id;
        EXPECT_EQ(w.All(wxCLASSINFO(CArrayShape)).size(), 1u) << c.id;
    }
}

// A snapshot folder of its own for each test.
struct SnapshotFiles {
    SnapshotFiles()
    {
        // CreateTempFileName makes an empty file to reserve a unique name. That file has to go
        // before a folder can be made under the same name.
        dir = wxFileName::CreateTempFileName("snapshot");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir, 0777);
        // The slash at the end lets tests write `dir + "Show.sph"` without adding a separator.
        dir += "/";
    }
    ~SnapshotFiles() { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }
    wxString dir;
};

// Only direct children are listed, in document order, and text or comment nodes between them are
// left out. A comparison with a fixed list therefore checks both which elements there are and
// their order.
std::vector<std::string> ElementNames(const wxXmlNode* parent)
{
    std::vector<std::string> names;
    for (const wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
        if (c->GetType() == wxXML_ELEMENT_NODE)
            names.push_back(c->GetName().ToStdString());
    return names;
}

// Gives "name=value" strings in the order of the document, so comparing them also pins the order
// in which the attributes were written.
std::vector<std::string> Attributes(const wxXmlNode* e)
{
    std::vector<std::string> out;
    for (const wxXmlAttribute* a = e->GetAttributes(); a; a = a->GetNext())
        out.push_back((a->GetName() + "=" + a->GetValue()).ToStdString());
    return out;
}

// Looks at direct children only and gives the first of that name, or nullptr if there is none.
// Callers that go on to use the result check it with ASSERT_NE or rely on an element tested
// before.
const wxXmlNode* Child(const wxXmlNode* parent, const wxString& name)
{
    for (const wxXmlNode* c = parent->GetChildren(); c; c = c->GetNext())
        if (c->GetName() == name)
            return c;
    return nullptr;
}

TEST(Snapshot, DocumentFolderAndRoundTrip)
{
    TempHome home;
    Answers boxes;
    SnapshotFiles files;
    Window w;
    MainFrame& f = *w.frame;
    CDeviceNode* a = f.m_deviceManager.AddNode(32);
    CDeviceNode* b = f.m_deviceManager.AddNode(33);
    CDeviceNode* amp = f.m_deviceManager.AddNode(70);
    CDeviceNode* lone = f.m_deviceManager.AddNode(34);
    // A value set by hand, to be found again after the load, shows that the device's own data
    // travels with the snapshot and not just its place on the canvas.
    lone->GetLiveData()->SetConfigValue3(5);
    w.ShapeOf(lone)->MoveTo(18, 360);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    auto* array = static_cast<CArrayShape*>(w.All(wxCLASSINFO(CArrayShape))[0]);
    array->MoveTo(396, 18);
    array->SetColour(wxColour(50, 120, 200));
    f.m_arrayManager.AssignToArray({w.ShapeOf(a), w.ShapeOf(b)}, array);
    f.m_settings.m_groupLink = 1;
    // Positions are kept by nickname because the load makes new nodes and the pointers taken here
    // lose their meaning. They are recorded after the assignment, so for `a` and `b` they are the
    // places inside the array.
    std::map<int, wxRealPoint> places;
    for (CDeviceNode* n : {a, b, amp, lone})
        places[n->GetNickname()] = w.ShapeOf(n)->GetAbsolutePosition();

    w.path = files.dir + "Show.sph";
    w.Command(MainFrame::ID_TOOL_SAVE_SNAPSHOT);
    // The chooser is offered a default file name when saving; for loading, further down, it gets
    // none.
    EXPECT_EQ(w.asked, std::vector<wxString>{"Save snapshot data|SnaphotQz.sph"});
    EXPECT_TRUE(boxes.messages.empty());

    // The document: root, its four parts in order, the array and device elements.
    const std::vector<std::string> lines = FileLines((files.dir + "Show.sph").ToStdString());
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    // DirName is the file's name without its extension, and it is also the folder beside the
    // document where the data files are looked for below.
    EXPECT_EQ(lines[1], "<SnapshotQZ DirName=\"Show\">");
    EXPECT_EQ(lines[2].substr(0, 13), "  <SettingsQz");
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(files.dir + "Show.sph"));
    const wxXmlNode* root = doc.GetRoot();
    EXPECT_EQ(ElementNames(root), (std::vector<std::string>{"SettingsQz", "CanvasQZ", "ArratListQZ", "DeviceListNoArray"}));
    EXPECT_EQ(Attributes(Child(root, "SettingsQz")),
              (std::vector<std::string>{"link=1", "syncmaster=" + std::to_string(f.m_settings.m_syncMaster),
                                        "colourset=" + std::to_string(f.m_settings.m_colourSet)}));
    const wxXmlNode* list = Child(root, "ArratListQZ");
    EXPECT_EQ(Attributes(list), std::vector<std::string>{"ArrayCount=1"});
    const wxXmlNode* arrayQz = Child(list, "ArrayQZ");
    ASSERT_NE(arrayQz, nullptr);
    // The array has a folder and a data file named after it. Its two members are counted here, so
    // they must not appear again in the list of devices without an array.
    EXPECT_EQ(Attributes(arrayQz), (std::vector<std::string>{"DirName=ARRAY0", "DataFileName=ARRAY0.dvp", "DeviceCount=2",
                                                             "ArrayCount=0"}));
    const wxXmlNode* devices = Child(root, "DeviceListNoArray");
    // Four devices less the two in the array leave the amplifier and the lone one.
    EXPECT_EQ(Attributes(devices), std::vector<std::string>{"DeviceCount=2"});
    const wxXmlNode* first = Child(devices, "DeviceNode");
    ASSERT_NE(first, nullptr);
    // A device's data file is named from "ID", its nickname and its type name. The amplifier was
    // added third, which makes it ID 3 and the first of the loose devices.
    EXPECT_EQ(Attributes(first), (std::vector<std::string>{
                                     "ID=3", "Type=" + amp->GetTypeName().ToStdString(),
                                     "DeviceName=" + amp->GetLiveData()->GetStoredDeviceName().ToStdString(),
                                     "DataFileName=ID3" + amp->GetTypeName().ToStdString() + ".dvp"}));
    EXPECT_TRUE(wxFileName::FileExists(files.dir + "Show/ARRAY0/ARRAY0.dvp"));
    EXPECT_TRUE(wxFileName::FileExists(files.dir + "Show/ARRAY0/ID1" + a->GetTypeName() + ".dvp"));
    EXPECT_TRUE(wxFileName::FileExists(files.dir + "Show/ID4" + lone->GetTypeName() + ".dvp"));
    // Once the save has succeeded, no folder of this name may be left beside the snapshot.
    EXPECT_FALSE(wxFileName::DirExists(files.dir + "Show.sph-new"));

    // Back from the file into a workspace that held other things.
    f.m_settings.m_groupLink = 0;
    f.m_deviceManager.AddNode(35);
    w.asked.clear();
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    EXPECT_EQ(boxes.messages, std::vector<wxString>{
                                  "Warning:\nto load a snapshot, SONVIA must clear the workspace.\nDo you confirm to load "
                                  "the snapshot?|Snapshot"});
    EXPECT_TRUE(boxes.styles[0] & wxNO_DEFAULT);
    EXPECT_EQ(w.asked, std::vector<wxString>{"Snaphot.|"});
    EXPECT_EQ(f.m_settings.m_groupLink, 1);
    ASSERT_EQ(f.m_deviceManager.GetNodeCount(), 4);
    ShapeList loadedArrays = w.All(wxCLASSINFO(CArrayShape));
    ASSERT_EQ(loadedArrays.size(), 1u);
    auto* back = static_cast<CArrayShape*>(loadedArrays[0]);
    EXPECT_EQ(back->GetName(), "ARRAY0");
    EXPECT_EQ(back->GetFill().GetColour(), wxColour(50, 120, 200));
    EXPECT_EQ(back->GetChildrenList().size(), 2u);
    for (const auto& [nick, place] : places) {
        // Nicknames are restored from the file as they were, which is what allows the loaded nodes
        // to be matched with the recorded places.
        CDeviceNode* n = f.m_deviceManager.FindNode(nick);
        ASSERT_NE(n, nullptr) << nick;
        EXPECT_EQ(w.ShapeOf(n)->GetAbsolutePosition(), place) << nick;
        EXPECT_FALSE(n->IsCorrupted()) << nick;
    }
    EXPECT_EQ(f.m_deviceManager.FindNode(4)->GetLiveData()->GetConfigValue3(), 5);
    EXPECT_EQ(w.ShapeOf(f.m_deviceManager.FindNode(1))->GetParentShape(), back);
    SaveShot(&f, "workspace-after-snapshot-load", "i22-");
}

TEST(Snapshot, FailedSaveKeepsThePreviousSnapshotAndForeignFoldersStay)
{
    TempHome home;
    Answers boxes;
    SnapshotFiles files;
    Window w;
    MainFrame& f = *w.frame;
    f.m_deviceManager.AddNode(32);
    w.path = files.dir + "Keep.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    // Kept so that the second save can be shown to have written a different document under the
    // same name.
    const std::vector<uint8_t> before = ReadBytes((files.dir + "Keep.sph").ToStdString());

    // Saving again under the name leaves only the second save's files.
    f.EraseAllDevices();
    f.m_deviceManager.AddNode(33);
    f.m_deviceManager.AddNode(0);
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    wxArrayString inFolder;
    wxDir::GetAllFiles(files.dir + "Keep", &inFolder);
    EXPECT_EQ(inFolder.size(), 2u);
    const std::vector<uint8_t> second = ReadBytes((files.dir + "Keep.sph").ToStdString());
    EXPECT_NE(second, before);

    // A save that fails half-way: the box, and the second snapshot whole.
    w.Command(MainFrame::ID_CREATE_ARRAY);
    {
        // The limit lasts only as long as this block. It has to be lifted again before the later
        // steps, which write files of their own.
        FileSizeLimit limit(3000);
        w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    }
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Preset File can't be saved!|Preset File interface"});
    // The document and its folder are checked separately, because a snapshot is whole only if both
    // still belong to the same save.
    EXPECT_EQ(ReadBytes((files.dir + "Keep.sph").ToStdString()), second);
    inFolder.clear();
    wxDir::GetAllFiles(files.dir + "Keep", &inFolder);
    EXPECT_EQ(inFolder.size(), 2u);
    wxArrayString leftovers;
    wxDir::GetAllFiles(files.dir, &leftovers, "*new*");
    EXPECT_TRUE(leftovers.empty());

    // A folder of that name without its document is not touched.
    boxes.messages.clear();
    // A folder with the snapshot's name but no document next to it is taken to be the user's own.
    // The save must be refused before it writes or deletes anything there.
    wxFileName::Mkdir(files.dir + "Other", 0777);
    wxFile(files.dir + "Other/mine.txt", wxFile::write).Write("x");
    w.path = files.dir + "Other.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    // Just the caption is compared and the wording is left open. What counts is that one box came,
    // that the file in the folder is still there and that no document was written.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].EndsWith("|Snapshot"));
    EXPECT_TRUE(wxFileName::FileExists(files.dir + "Other/mine.txt"));
    EXPECT_FALSE(wxFileName::FileExists(files.dir + "Other.sph"));
}

TEST(Snapshot, LoadQuestionsUnknownFilesAndTypeMismatch)
{
    TempHome home;
    Answers boxes;
    SnapshotFiles files;
    Window w;
    MainFrame& f = *w.frame;

    // The question by workspace and line; No changes nothing.
    boxes.answer = wxID_NO;
    // The order of the rows matters: the workspace is filled at the first row that needs shapes
    // and is never emptied again, since every answer is No. Rows without shapes therefore have to
    // come first.
    const struct {
        bool shapes, online;
        const char* question;  // nullptr: the file dialog at once
    } cases[] = {
        {false, false, nullptr},
        {false, true,
         "Warning:\nto load a snapshot, SONVIA must go automatically OFFLINE, after recalling the snapshot, go ONLINE "
         "again.\nDo you confirm to load the snapshot?|Snapshot"},
        {true, true,
         "Warning:\nto load a snapshot, SONVIA must go automatically OFFLINE, clear the workspace and then, after "
         "recalling the snapshot, go ONLINE again.\nDo you confirm to load the snapshot?|Snapshot"},
        {true, false,
         "Warning:\nto load a snapshot, SONVIA must clear the workspace.\nDo you confirm to load the snapshot?|Snapshot"},
    };
    for (const auto& c : cases) {
        if (c.shapes && w.All().empty())
            f.m_deviceManager.AddNode(32);
        // The flag is set by hand and no line is opened. The wording of the question is what this
        // part looks at, and it follows from the flag and from whether there are shapes.
        f.m_online = c.online;
        boxes.messages.clear();
        w.asked.clear();
        w.path.clear();
        w.Command(MainFrame::ID_TOOL_LOAD_SNAPSHOT);
        EXPECT_EQ(boxes.messages, c.question ? std::vector<wxString>{c.question} : std::vector<wxString>{});
        // When a question is asked, No ends the command before the chooser. When none is needed
        // the chooser comes at once, and the empty path then counts as a cancel.
        EXPECT_EQ(w.asked.size(), c.question ? 0u : 1u);
        EXPECT_EQ(w.All().empty(), !c.shapes);
    }
    f.m_online = false;
    boxes.answer = wxID_YES;

    // Another root: the workspace stays.
    wxFile(files.dir + "Other.sph", wxFile::write).Write("<?xml version=\"1.0\"?>\n<Workspace/>\n");
    w.path = files.dir + "Other.sph";
    boxes.messages.clear();
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    EXPECT_EQ(boxes.messages.back(), "Unknown file format.|Snapshot");
    // The one shape is the device added in the loop above. It is still there although the question
    // about clearing the workspace was answered with Yes.
    EXPECT_EQ(w.All().size(), 1u);

    // A stored type that is not the data file's: the box, and the node marked.
    w.path = files.dir + "Types.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    wxXmlDocument doc;
    ASSERT_TRUE(doc.Load(w.path));
    // Child takes and returns const nodes. The document itself is not const, so the cast back is
    // allowed and the change lands in `doc`.
    wxXmlNode* node = const_cast<wxXmlNode*>(Child(Child(doc.GetRoot(), "DeviceListNoArray"), "DeviceNode"));
    // AddAttribute appends without looking for one of the same name, so the old Type has to be
    // deleted first or the element would carry two.
    node->DeleteAttribute("Type");
    node->AddAttribute("Type", "Mizo 20");
    ASSERT_TRUE(doc.Save(w.path, 2));
    boxes.messages.clear();
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    // Unlike a missing or damaged file, a type mismatch does not stop the load. The device is made
    // and marked as corrupted, and the user is told.
    EXPECT_EQ(boxes.messages.back(), "Error on data files! Mismatch on snapshot device types.|Snapshot");
    ASSERT_EQ(f.m_deviceManager.GetNodeCount(), 1);
    EXPECT_TRUE(f.m_deviceManager.GetNodeAt(0)->IsCorrupted());
}

} // namespace

namespace {

// The first array's data file gone: the box comes once and the workspace stays.
TEST(Snapshot, AMissingArrayFileIsToldAndTheWorkspaceStays)
{
    TempHome home;
    Answers boxes;
    SnapshotFiles files;
    Window w;
    MainFrame& f = *w.frame;
    CDeviceNode* member = f.m_deviceManager.AddNode(32);
    f.m_deviceManager.AddNode(33);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    // Two arrays are needed: the first one's file will be missing, while the second holds a member
    // whose place can be checked afterwards.
    w.Command(MainFrame::ID_CREATE_ARRAY);
    CArrayShape* second = f.m_arrayManager.FindArrayByName("ARRAY1");
    ASSERT_NE(second, nullptr);
    f.m_arrayManager.AssignToArray({w.ShapeOf(member)}, second);
    w.path = files.dir + "Show.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    ASSERT_TRUE(boxes.messages.empty());
    ASSERT_TRUE(wxRemoveFile(files.dir + "Show/ARRAY0/ARRAY0.dvp"));

    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    // The question about clearing the workspace is in the list too, so this text is counted
    // instead of comparing the whole list. The count of 1 rules out a box for each array or
    // device.
    EXPECT_EQ(std::count(boxes.messages.begin(), boxes.messages.end(),
                         "Error on data files! Array data file missing or data corrupted.|Snapshot"),
              1);
    EXPECT_EQ(w.All(wxCLASSINFO(CArrayShape)).size(), 2u);
    ASSERT_EQ(f.m_deviceManager.GetNodeCount(), 2);
    // The same pointer is still known to the manager, so the device was kept and not removed and
    // loaded anew.
    EXPECT_TRUE(f.m_deviceManager.Contains(member));
    EXPECT_EQ(w.ShapeOf(member)->GetParentShape(), second);
}

TEST(WorkspaceCommands, NothingIsRemovedOrSnapshotWhileAnUploadRuns)
{
    TempHome home;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    ASSERT_TRUE(f.GoOnline());
    // The vendor index sits from bit 5 upwards. An index of 1 gives 0x02 | 0x20 = 0x22. The cast
    // keeps eight bits, which leaves room for indexes up to 7.
    const auto flags = static_cast<uint8_t>(0x02 | (f.GetVendorIndex() << 5));
    // Node 5 is not added by hand: it has to become known to the device manager through these
    // heartbeats, which the lookup below confirms.
    for (int i = 0; i < 4; ++i)
        f.m_netManager.OnNodeHeartbeat(5, 32, flags, 0);
    CDeviceNode* node = f.m_deviceManager.FindNode(5);
    ASSERT_NE(node, nullptr);
    f.m_netManager.UpdateAllNodeStates();
    f.m_netManager.StartNextDump();
    // Everything below depends on an operation being under way. Without a running dump the
    // commands would go ahead and the rows would fail for another reason, so the test stops here.
    ASSERT_TRUE(f.m_netManager.IsDumpRunning());
    // The device being read has no shape yet: another one is selected.
    CDeviceNode* shown = f.m_deviceManager.AddNode(33);
    ASSERT_NE(shown->GetShape(), nullptr);
    w.Select({w.ShapeOf(shown)});

    const wxString confirm = "Delete selected objects? Please, confirm.|Delete Confirm";
    const wxString pending = "Error: cannot remove a device with a pending \n communication operation running!|Erase device.";
    // Snapshot commands are refused at once, before any question or chooser. Removals first ask
    // for confirmation and meet the running operation only after Yes, hence two boxes in that
    // order.
    const struct {
        int id;
        std::vector<wxString> boxes;
    } cases[] = {
        {MainFrame::ID_SAVE_SNAPSHOT, {"Error: pending operation running!|Snapshot"}},
        {MainFrame::ID_LOAD_SNAPSHOT, {"Error: pending operation running!|Snapshot"}},
        {MainFrame::ID_REMOVE_DEVICE, {confirm, pending}},
        {MainFrame::ID_REMOVE_ALL, {confirm, pending}},
        {MainFrame::ID_CLEAR_WORKSPACE, {"Delete all devices? Please, confirm.|Delete Confirm", pending}},
    };
    for (const auto& c : cases) {
        boxes.messages.clear();
        w.Command(c.id);
        EXPECT_EQ(boxes.messages, c.boxes) << c.id;
        EXPECT_TRUE(f.m_deviceManager.Contains(node)) << c.id;
        // The selected device is not the one being read, and yet it stays as well: while one
        // operation runs, the removal is refused as a whole and not carried out for the idle
        // devices.
        EXPECT_TRUE(f.m_deviceManager.Contains(shown)) << c.id;
    }
    EXPECT_TRUE(w.asked.empty());
}

} // namespace

namespace {

// Counts occurrences that do not overlap: "aa" in "aaaa" gives 2, since the search goes on behind
// each hit. `part` must not be empty, because the search would then stay at the same place.
size_t CountOf(const wxString& text, const wxString& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

TEST(Snapshot, CancelledLoadChangesNothing)
{
    TempHome home;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    ASSERT_TRUE(f.GoOnline());
    CDeviceNode* node = f.m_deviceManager.AddNode(32);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    const auto closings = [&f] { return CountOf(f.m_infoCtrl->GetValue(), "COMMUNICATION CLOSED!"); };
    // Only the difference counts, so whatever the information text already holds at this point
    // does no harm.
    const size_t closed = closings();
    // The question is answered with Yes, but `path` was never set and the chooser returns nothing.
    // Going offline and clearing must therefore wait until a file has really been chosen.
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("Warning:\nto load a snapshot, SONVIA must go automatically OFFLINE, clear"));
    EXPECT_EQ(w.asked.size(), 1u);
    EXPECT_EQ(w.All().size(), 2u);
    EXPECT_TRUE(f.m_deviceManager.Contains(node));
    EXPECT_EQ(w.All(wxCLASSINFO(CArrayShape)).size(), 1u);
    EXPECT_TRUE(f.m_online);
    // Not even off line and on again for a moment.
    EXPECT_EQ(closings(), closed);
}

TEST(Snapshot, RefusedDocumentIsReportedAndLeavesTheWorkspaceAsItWas)
{
    TempHome home;
    SnapshotFiles files;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    ASSERT_TRUE(f.GoOnline());
    CDeviceNode* node = f.m_deviceManager.AddNode(32);
    w.Command(MainFrame::ID_CREATE_ARRAY);

    // A valid beginning, left open so that each document can add its own content and the closing
    // tag. Its link="1" differs from the workspace's setting, so the check of m_groupLink in the
    // loop shows whether settings were applied before the rest had been accepted.
    const std::string settings = "<SnapshotQZ DirName=\"deep\"><SettingsQz link=\"1\" syncmaster=\"0\" colourset=\"0\"/>";
    const std::string deep = NestedElements();
    // Deep nesting is tried at several depths: directly under the root, in the device list with
    // comments mixed in, inside an array and inside a device. A reader that guards just one of
    // these places would fail on another. The last document carries a DOCTYPE with an entity
    // instead.
    const std::string documents[] = {
        "<SnapshotQZ>" + deep + "</SnapshotQZ>",
        settings + "<DeviceListNoArray DeviceCount=\"1\">" + CommentedNestedElements() + "</DeviceListNoArray></SnapshotQZ>",
        settings + "<ArratListQZ ArrayCount=\"1\"><ArrayQZ DirName=\"A\">" + deep + "</ArrayQZ></ArratListQZ></SnapshotQZ>",
        settings + "<DeviceListNoArray DeviceCount=\"1\"><DeviceNode ID=\"1\">" + deep +
            "</DeviceNode></DeviceListNoArray></SnapshotQZ>",
        "<?xml version=\"1.0\"?><!DOCTYPE SnapshotQZ [<!ENTITY a \"b\">]>" + settings + "</SnapshotQZ>",
    };
    w.path = files.dir + "deep.sph";
    for (const std::string& text : documents) {
        wxFile out(w.path, wxFile::write);
        ASSERT_TRUE(out.Write(text.data(), text.size()));
        // The file is closed before the command runs, so that the loader can open it and finds all
        // of the text.
        out.Close();
        boxes.messages.clear();
        w.Command(MainFrame::ID_LOAD_SNAPSHOT);
        // The first box is the question about going offline and clearing, the second the refusal.
        // Both must be there before boxes.messages[1] may be read.
        ASSERT_EQ(boxes.messages.size(), 2u) << text.substr(0, 60);
        EXPECT_EQ(boxes.messages[1], "Unknown file format.|Snapshot");
        EXPECT_TRUE(f.m_deviceManager.Contains(node));
        EXPECT_EQ(w.All().size(), 2u);
        EXPECT_TRUE(f.m_online);
        EXPECT_FALSE(f.m_settings.m_groupLink);
    }
}

// Whatever keeps a snapshot from being read whole is told, and the workspace, its arrays
// and the line stay as they were.
TEST(Snapshot, UnreadableSnapshotsAreToldAndChangeNothing)
{
    TempHome home;
    SnapshotFiles files;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    ASSERT_TRUE(f.GoOnline());
    CDeviceNode* member = f.m_deviceManager.AddNode(32);
    CDeviceNode* loose = f.m_deviceManager.AddNode(33);
    w.Command(MainFrame::ID_CREATE_ARRAY);
    // One device inside an array and one outside give data files in both places: ID1 in the
    // array's folder and ID2 in the snapshot's own. A damaged file leads to a different text
    // depending on which of them it is.
    f.m_arrayManager.AssignToArray({w.ShapeOf(member)}, f.m_arrayManager.FindArrayByName("ARRAY0"));
    w.path = files.dir + "Good.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    ASSERT_TRUE(boxes.messages.empty());
    const std::vector<uint8_t> good = ReadBytes(w.path.ToStdString());
    // The "cut" row takes the first 2000 bytes, which has to be less than the whole document or
    // nothing would be cut.
    ASSERT_GT(good.size(), 2000u);
    const wxString folder = files.dir + "Good/";

    const wxString unknown = "Unknown file format.|Snapshot";
    const wxString arrayFiles = "Error on data files! Array data file missing or data corrupted.|Snapshot";
    const wxString deviceFiles = "Error on data files! Device data file missing or data corrupted.|Snapshot";
    // How one data file of the good snapshot is spoilt.
    enum class Damage { Gone, Header, Cut, OtherFamily };
    // Rows without a data file spoil the document itself; "Good" rows write the intact document
    // again and spoil one file of its folder. The PNG row gives its length of 20 because the
    // literal contains zero bytes, and without it the string would end after the first 8.
    const struct {
        const char* name;
        std::string bytes;  // empty: no file at all
        wxString told;
        const char* dataFile = nullptr;
        Damage damage = Damage::Gone;
    } cases[] = {
        {"cut", std::string(good.begin(), good.begin() + 2000), unknown},
        {"png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10", 20), unknown},
        {"malformed", "<SnapshotQZ><SettingsQz link=\"1\"></SnapshotQZ>", unknown},
        {"nosettings", "<SnapshotQZ/>", unknown},
        {"missing", "", "The file \"" + files.dir + "missing.sph\" cannot be read.|Snapshot"},
        {"Good", std::string(good.begin(), good.end()), arrayFiles, "ARRAY0/ARRAY0.dvp"},
        {"Good", std::string(good.begin(), good.end()), arrayFiles, "ARRAY0/ID1"},
        {"Good", std::string(good.begin(), good.end()), arrayFiles, "ARRAY0/ID1", Damage::Cut},
        {"Good", std::string(good.begin(), good.end()), deviceFiles, "ID2"},
        {"Good", std::string(good.begin(), good.end()), deviceFiles, "ID2", Damage::Header},
        {"Good", std::string(good.begin(), good.end()), deviceFiles, "ID2", Damage::Cut},
        {"Good", std::string(good.begin(), good.end()), deviceFiles, "ID2", Damage::OtherFamily},
    };
    for (const auto& c : cases) {
        const char* const damages[] = {"gone", "bad header", "cut short", "other family"};
        SCOPED_TRACE(c.name + std::string(" ") + (c.dataFile ? c.dataFile : "") + " " +
                     damages[static_cast<int>(c.damage)]);
        w.path = files.dir + c.name + ".sph";
        if (!c.bytes.empty()) {
            wxFile out(w.path, wxFile::write);
            ASSERT_TRUE(out.Write(c.bytes.data(), c.bytes.size()));
        }
        wxString moved;
        if (c.dataFile) {
            wxArrayString found;
            // The last part of the path becomes a pattern: "ARRAY0/ID1" gives "ID1*", which finds
            // the file without its type name having to be known. GetAllFiles goes into subfolders,
            // so the array's folder is searched too. Exactly one hit is expected, and a ".away"
            // file left from an earlier row would be a second.
            wxDir::GetAllFiles(folder, &found, wxString(c.dataFile).AfterLast('/') + "*");
            ASSERT_EQ(found.size(), 1u);
            moved = found[0];
            std::vector<uint8_t> bytes = ReadBytes(moved.ToStdString());
            // Enough bytes for the changes below: the header is altered at positions 0 and 4, and
            // half of the file still has to be a file with content.
            ASSERT_GT(bytes.size(), 200u);
            ASSERT_TRUE(wxRenameFile(moved, moved + ".away"));
            // For Gone the renaming alone does the work. The other kinds write a spoilt copy under
            // the original name while the good file waits as ".away".
            if (c.damage != Damage::Gone) {
                if (c.damage == Damage::Header)
                    bytes[0] ^= 0xFF;  // the magic number
                else if (c.damage == Damage::Cut)
                    bytes.resize(bytes.size() / 2);
                else
                    bytes[4] = 70;  // the type: an amplifier's header over a loudspeaker's data
                wxFile out(moved, wxFile::write);
                ASSERT_TRUE(out.Write(bytes.data(), bytes.size()));
            }
        }
        boxes.messages.clear();
        w.Command(MainFrame::ID_LOAD_SNAPSHOT);
        ASSERT_EQ(boxes.messages.size(), 2u);
        EXPECT_EQ(boxes.messages[1], c.told);
        EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 2);
        // The pointers from before the load must still be known, which shows that the old devices
        // were never removed, not even to be replaced by equal ones.
        ASSERT_TRUE(f.m_deviceManager.Contains(member));
        ASSERT_TRUE(f.m_deviceManager.Contains(loose));
        EXPECT_EQ(w.ShapeOf(member)->GetParentShape(), f.m_arrayManager.FindArrayByName("ARRAY0"));
        // Two devices and the array. A load that stopped half-way would leave shapes of its own or
        // have taken some of these away.
        EXPECT_EQ(w.All().size(), 3u);
        EXPECT_TRUE(f.m_online);
        if (c.dataFile) {
            // The good file replaces the spoilt copy, if there is one. The row after this starts
            // from an undamaged snapshot, as the single hit of its search requires.
            ASSERT_TRUE(wxRenameFile(moved + ".away", moved));
        }
    }
    // With every file back, the same snapshot loads: the workspace's devices are made afresh,
    // and the face of the one there before goes (a new device may take the old one's address).
    f.m_online = false;
    boxes.messages.clear();
    // A weak reference becomes null when its window is destroyed, so it tells an old face from a
    // new one even at the same address. It has to be taken before the load, because `member` is no
    // longer valid afterwards.
    wxWeakRef<wxWindow> before(w.ShapeOf(member)->GetFace());
    ASSERT_TRUE(before);
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    EXPECT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 2);
    // The face may be destroyed only once events are handled, so the check waits for it instead of
    // looking once.
    EXPECT_TRUE(RunUntil([&] { return !before; })) << "the workspace kept the devices it had";
}

// Device names are device bytes: every value is saved and loaded back the same.
TEST(Snapshot, DeviceNamesOfEveryByteComeBack)
{
    TempHome home;
    SnapshotFiles files;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    std::map<int, std::array<uint8_t, sonvia::kNameLength>> names;
    // Each device takes the next run of byte values, so together they cover 0 to 255. If the name
    // length were 16, the first would hold 0 to 15, the second 16 to 31, and 16 devices would be
    // needed.
    for (int first = 0; first < 256; first += sonvia::kNameLength) {
        CDeviceNode* node = f.m_deviceManager.AddNode(32);
        auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        ASSERT_NE(data, nullptr);
        std::array<uint8_t, sonvia::kNameLength> bytes{};
        for (int i = 0; i < sonvia::kNameLength; ++i)
            bytes[static_cast<size_t>(i)] = static_cast<uint8_t>(first + i);
        data->SetNameChars(bytes);
        std::ranges::copy(bytes, data->Config.Name.text);
        // The length is set along with the text, so that the zero byte in the first name and the
        // control characters count as part of the name and do not end it.
        data->Config.Name.length = sonvia::kNameLength;
        names[node->GetNickname()] = bytes;
    }
    w.path = files.dir + "Names.sph";
    w.Command(MainFrame::ID_SAVE_SNAPSHOT);
    ASSERT_TRUE(boxes.messages.empty());
    // A document any XML reader takes.
    {
        // Names hold bytes that XML text may not contain as they are, so the document has to carry
        // them in another form. Loading it with a plain wxXmlDocument checks this, and the log is
        // silenced so that a failure shows only in the expectation.
        wxLogNull quiet;
        wxXmlDocument plain;
        EXPECT_TRUE(plain.Load(w.path));
    }
    // With an empty workspace and no line open the load has no question to ask, and any box that
    // appears is therefore an error.
    f.EraseAllDevices();
    w.Command(MainFrame::ID_LOAD_SNAPSHOT);
    ASSERT_TRUE(boxes.messages.empty());
    ASSERT_EQ(f.m_deviceManager.GetNodeCount(), static_cast<int>(names.size()));
    for (const auto& [nick, bytes] : names) {
        CDeviceNode* node = f.m_deviceManager.FindNode(nick);
        ASSERT_NE(node, nullptr) << nick;
        const auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        // The whole field is compared, not the text up to the first zero, so every byte value has
        // to survive the trip.
        EXPECT_TRUE(std::ranges::equal(data->Config.Name.text, bytes)) << nick;
    }
}

} // namespace

namespace {

TEST(WorkspaceCommands, TheDeleteKeyOnTheCanvasReachesTheRemoval)
{
    TempHome home;
    Answers boxes;
    Window w;
    MainFrame& f = *w.frame;
    w.Command(MainFrame::ID_CREATE_ARRAY);
    ShapeList arrays = w.All(wxCLASSINFO(CArrayShape));
    ASSERT_EQ(arrays.size(), 1u);
    w.Select({arrays[0]});
    f.Raise();
    f.m_canvas->SetFocus();
    // The key press goes to whichever window has the focus, so the canvas must have it before the
    // simulator types.
    RunUntil([&f] { return wxWindow::FindFocus() == f.m_canvas; });
    wxUIActionSimulator sim;
    sim.Char(WXK_DELETE);
    // A simulated key arrives through the window system and is handled only while events run. The
    // result has to be waited for, unlike with Window::DeleteKey.
    ASSERT_TRUE(RunUntil([&w] { return w.All().empty(); }));
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Delete selected objects? Please, confirm.|Delete Confirm"});
}

// By real pointer and key events: with the keyboard on a shape's face after a click on the
// shape's margin or on its face, Delete asks the removal question in Setup mode and says why
// not in Edit mode; a Delete typed into an editor field only edits the field.
TEST(WorkspaceCommands, TheDeleteKeyOnAFaceReachesTheRemoval)
{
    TempHome home;
    Answers boxes;
    // No keeps the device in place, so one shape and its face serve all the rows below.
    boxes.answer = wxID_NO;
    Window w;
    MainFrame& f = *w.frame;
    CDeviceNode* node = f.m_deviceManager.AddNode(32);
    f.m_deviceManager.AddNode(33);
    KeyboardToTheWindow(f);
    CSonviaShape* shape = w.ShapeOf(node);
    wxWindow* face = shape->GetControl();
    ASSERT_NE(face, nullptr);
    // The bounding box is in the diagram's coordinates. Its corner is first turned into a position
    // on the canvas and then into one on the screen, where the pointer works. The size is taken
    // over as it is, which fits as long as the canvas is not zoomed.
    const wxRect box(f.m_canvas->ClientToScreen(f.m_canvas->LP2DP(shape->GetBoundingBox().GetTopLeft())),
                     shape->GetBoundingBox().GetSize());
    wxPoint bare = box.GetTopLeft();
    const wxRect faceRect = face->GetScreenRect();
    // Controls on the face cover part of it, and a click on one of them would not be a click on
    // the face. The search goes row by row until the window found at a point is the face itself.
    // The inner break leaves only the row; the outer condition then ends the search, as `bare` now
    // lies on the face.
    for (int y = faceRect.y + 1; y < faceRect.GetBottom() && wxFindWindowAtPoint(bare) != face; ++y)
        for (int x = faceRect.x + 1; x < faceRect.GetRight(); ++x)
            if (wxFindWindowAtPoint(wxPoint(x, y)) == face) {
                bare = wxPoint(x, y);
                break;
            }
    ASSERT_EQ(wxFindWindowAtPoint(bare), face) << "no bare spot on the face";
    // Half-way along the top edge and 2 pixels down lies the strip of the shape that its face does
    // not cover. The window there is the canvas, which the next line makes sure of.
    const wxPoint margin(box.x + box.width / 2, box.y + 2);
    ASSERT_EQ(wxFindWindowAtPoint(margin), f.m_canvas);
    const wxString question = "Delete selected objects? Please, confirm.|Delete Confirm";
    const wxString refusal = "Objects can be removed only in SETUP mode!|Workspace";
    const struct {
        int mode;
        wxPoint at;
        const char* where;
        wxString box;
    } cases[] = {
        {MainFrame::ID_SETUP_MODE, margin, "margin", question},
        {MainFrame::ID_SETUP_MODE, bare, "face", question},
        // Away from the last press: one at the same place so soon makes a double click.
        {MainFrame::ID_EDIT_MODE, margin, "margin", refusal},
    };
    wxUIActionSimulator keys;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.where) + (c.mode == MainFrame::ID_EDIT_MODE ? " in Edit mode" : " in Setup mode"));
        w.Command(c.mode);
        {
            // The driver lives only for the click and is gone before the key is typed.
            testkit::MouseDriver mouse(wxFindWindowAtPoint(c.at));
            ASSERT_TRUE(mouse.MoveTo(c.at)) << "the pointer does not reach the " << c.where;
            ASSERT_TRUE(mouse.Down()) << "no press on the " << c.where;
            ASSERT_TRUE(mouse.Up()) << "no release on the " << c.where;
        }
        // Even after a click on the margin, which belongs to the canvas, the keyboard is expected
        // on the face. The key then has to find its way from there to the removal.
        ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == face; })) << "the face has no keyboard";
        boxes.messages.clear();
        keys.Char(WXK_DELETE);
        EXPECT_TRUE(RunUntil([&] { return !boxes.messages.empty(); })) << "Delete asks nothing";
        EXPECT_EQ(boxes.messages, std::vector<wxString>{c.box});
        EXPECT_TRUE(f.m_deviceManager.Contains(node));
    }

    f.SelectDevice(node);
    f.OpenEditor(0);
    wxTextCtrl* field = nullptr;
    // A std::function is used because the search calls itself. It goes deeper only while nothing
    // has been found, but later siblings are still looked at, so of several suitable fields next
    // to each other the last one wins. Hidden and read-only fields are passed over, as Delete
    // could not edit them.
    const std::function<void(wxWindow&)> find = [&](wxWindow& window) {
        for (wxWindow* child : window.GetChildren()) {
            if (auto* text = dynamic_cast<wxTextCtrl*>(child); text && text->IsShownOnScreen() && text->IsEditable())
                field = text;
            if (field == nullptr)
                find(*child);
        }
    };
    // The editor may be filled or shown only after some events, so the whole search is repeated
    // until it finds a field or the wait ends.
    ASSERT_TRUE(RunUntil([&] {
        if (f.m_editorPanel != nullptr && f.IsEditorOpen())
            find(*f.m_editorPanel);
        return field != nullptr;
    })) << "the editor shows no field";
    field->SetFocus();
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == field; }));
    const wxString value = field->GetValue();
    // An empty field would make the check below meaningless, since removing the first character of
    // nothing leaves the same text.
    ASSERT_FALSE(value.empty());
    // With the caret in front of the first character, Delete takes exactly that one: "ABC" becomes
    // "BC", which is what Mid(1) gives.
    field->SetInsertionPoint(0);
    boxes.messages.clear();
    keys.Char(WXK_DELETE);
    EXPECT_TRUE(RunUntil([&] { return field->GetValue() == value.Mid(1); })) << "the field kept " << field->GetValue();
    // Events still waiting are handled first, so that a removal question raised by the same key
    // would already be in the list when it is checked.
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(boxes.messages.empty()) << boxes.messages.front();
}

} // namespace
