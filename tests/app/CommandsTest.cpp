// The device, group and application commands of the main window, answered through the
// dialog hook.
#include "ShellFixture.h"

#include "appstate/COptions.h"
#include "devices/CDeviceData.h"
#include "dialogs/dlgChangeGroup.h"
#include "dialogs/dlgDevicePrint.h"
#include "dialogs/dlgDeviceTypeSet.h"
#include "dialogs/dlgIDChange.h"
#include "dialogs/dlgSettingsDialog.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

using namespace sonvia::test;

namespace {

// A node that the commands take for a real device on line.
CDeviceNode* RealConnected(MainFrame& f, int type)
{
    // The data state and the connection state are set separately because the commands ask for
    // both: a node straight from AddNode is refused by the firmware update as not real and
    // connected. Setting them by hand needs no traffic on the bus.
    CDeviceNode* node = f.m_deviceManager.AddNode(type);
    node->SetDataState(CDeviceNode::kReal);
    node->SetState(DEVNODE_COM_ACTIVE);
    return node;
}

} // namespace

// Runs one table of commands by mode and selection, then a second one while a device's data are
// being read. In each row the box text and its caption are compared as one string, joined by a
// bar.
TEST(ShellDeviceCommands, RefusalsByModeUploadAndSelection)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* a = f.m_deviceManager.AddNode(38);
    CDeviceNode* b = f.m_deviceManager.AddNode(38);
    CDeviceNode* corrupted = f.m_deviceManager.AddNode(38);
    corrupted->SetCorrupted(true);
    CDeviceNode* processor = f.m_deviceManager.AddNode(64);
    ASSERT_TRUE(a && b && corrupted && processor);
    MainFrame::Selection selection;
    // The source reads the local variable by reference, so a plain assignment to selection in the
    // loops below changes what the next command finds selected.
    f.SetSelectionSource([&selection] { return selection; });
    const MainFrame::Selection none, one{{a, nullptr}}, two{{a, nullptr}, {b, nullptr}},
        bad{{corrupted, nullptr}}, lm{{processor, nullptr}};

    // The mode is an offset from ID_SETUP_MODE, with 0 for SETUP itself. A row with an empty box
    // text expects silence.
    const struct {
        int mode;
        const MainFrame::Selection* selected;
        int command;
        const char* box;
    } cases[] = {
        {1, &one, MainFrame::ID_GROUP_ASSIGN, "Group can be assigned only in SETUP mode!|Group"},
        {0, &none, MainFrame::ID_TOOL_GROUP_ASSIGN, "No device selected for group assignment! Select a device first.|Group"},
        {2, &one, MainFrame::ID_FIRMWARE_UPDATE, "Firmware update can be opened only in SETUP mode!|Firmware Update"},
        {0, &none, MainFrame::ID_FIRMWARE_UPDATE, "No device selected! Select a device first.|Firmware Update"},
        {0, &one, MainFrame::ID_FIRMWARE_UPDATE,
         "Firmware Update works only with real and connected devices!|Firmware Update"},
        {1, &one, MainFrame::ID_REMOTE_ID_CHANGE,
         "The ID of a connected device can only be changed in SETUP mode.|ID Change"},
        {0, &none, MainFrame::ID_REMOTE_ID_CHANGE, "No device selected! Select a device first.|ID Change"},
        {0, &two, MainFrame::ID_REMOTE_ID_CHANGE,
         "The ID can be changed only if the device is connected!\n To change the ID of a virtual device open "
         "device's setup parameter interface.|ID Change"},
        {0, &two, MainFrame::ID_LOAD_PRESET, "Please select only one device!|Load Preset File for device."},
        {0, &bad, MainFrame::ID_LOAD_PRESET, "Cannot load data into a corrupted device!|Preset File interface"},
        {0, &two, MainFrame::ID_SAVE_PRESET, "Please select only one device!|Store Preset File for device."},
        {0, &one, MainFrame::ID_SAVE_PRESET, "Cannot save a preset file for a DEMO device!|Preset File interface"},
        {0, &none, MainFrame::ID_QZS_PRESET_DATA, "No device to selected! Select a device first.|Advanced R&D"},
        {0, &two, MainFrame::ID_RESET_HOTKEY, "Please select only one device!|Device reset."},
        // Nothing happens: a processor is not reset, an empty selection resets nothing.
        {0, &lm, MainFrame::ID_RESET_HOTKEY, ""},
        {0, &none, MainFrame::ID_RESET_HOTKEY, ""},
    };
    for (const auto& c : cases) {
        // Adding the offset relies on the mode commands having consecutive ids; a new id placed
        // between them would send the wrong command here.
        s.Command(MainFrame::ID_SETUP_MODE + c.mode);
        selection = *c.selected;
        // Device a is passed in even for rows whose selection is empty. Those rows still expect a
        // "No device selected" box, so the refusal has to follow the selection source and not this
        // call.
        f.SelectDevice(a);
        // Cleared after the mode change and the selection, so that only boxes raised by the
        // command under test are counted.
        boxes.messages.clear();
        boxes.dialogs.clear();
        s.Command(c.command);
        if (c.box[0] == '\0') {
            EXPECT_TRUE(boxes.messages.empty()) << c.command;
        } else {
            // This has to be an ASSERT: the next line reads the first message, which does not
            // exist if no box came up.
            ASSERT_EQ(boxes.messages.size(), 1u) << c.command << " " << c.box;
            EXPECT_EQ(boxes.messages[0], c.box);
        }
        // A refusal must come before the command opens its own dialog, so none may have been
        // recorded in any row.
        EXPECT_TRUE(boxes.dialogs.empty()) << c.command;
        // The maintenance tools close the editor even when they refuse.
        if (c.command == MainFrame::ID_FIRMWARE_UPDATE || c.command == MainFrame::ID_REMOTE_ID_CHANGE) {
            EXPECT_EQ(f.m_editedNode, nullptr) << c.command;
        }
    }

    // While a device's data are read up, every command that could disturb it refuses.
    s.Command(MainFrame::ID_SETUP_MODE);
    // Going on line opens the scan's progress dialog, and EndProgress closes it again before the
    // busy state is set up.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    CDeviceNode* uploading = f.m_deviceManager.AddNode(38);
    // The upload request is set before StartNextDump so that there is one for it to take up. The
    // ASSERT after it matters: without a running dump the commands below would meet other checks,
    // and the table would prove nothing about the busy state.
    uploading->SetState(DEVNODE_COM_UPLOADREQ);
    f.m_netManager.StartNextDump();
    ASSERT_TRUE(f.m_netManager.IsDumpRunning());
    selection = {{uploading, nullptr}};
    const struct {
        int command;
        const char* box;
    } busy[] = {
        {MainFrame::ID_RESET_HOTKEY, "Error: pending operation running!|Device reset."},
        {MainFrame::ID_GROUP_ASSIGN,
         "Error: cannot remove a device with a pending \n communication operation running!|Erase device."},
        {MainFrame::ID_FIRMWARE_UPDATE, "Error: pending operation running!|Firmware Update"},
        {MainFrame::ID_REMOTE_ID_CHANGE, "Error: pending operation running!|ID Change"},
        {MainFrame::ID_LOAD_PRESET, "Error: pending \n communication operation running!|Load Preset for device."},
        {MainFrame::ID_SAVE_PRESET, "Error: pending operation running!|Store Preset File for device."},
    };
    // The mode stays at SETUP and a device is selected, so the mode and selection refusals of the
    // first table cannot be what answers here.
    for (const auto& c : busy) {
        boxes.messages.clear();
        s.Command(c.command);
        ASSERT_EQ(boxes.messages.size(), 1u) << c.command;
        EXPECT_EQ(boxes.messages[0], c.box);
    }
    EXPECT_TRUE(boxes.dialogs.empty());
}

// The group goes through the dialog hook off line, is taken away again, is left alone on Cancel,
// and is finally assigned on line, where a progress dialog is already open.
TEST(ShellDeviceCommands, GroupAssignWritesTheChosenGroupToEverySelectedDevice)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* a = f.m_deviceManager.AddNode(38);
    CDeviceNode* b = f.m_deviceManager.AddNode(10);
    CDeviceNode* other = f.m_deviceManager.AddNode(38);
    // The middle entry has neither a node nor a shape. The command has to pass over it and still
    // reach b behind it.
    f.SetSelectionSource([a, b] { return MainFrame::Selection{{a, nullptr}, {nullptr, nullptr}, {b, nullptr}}; });

    // Captured by reference, so the same hook picks group 7 now and "Not Assigned" once this is
    // set to 0. The list index is the group number itself: index 7 is expected to store 7, with no
    // offset.
    int chosen = 7;
    boxes.act = When<dlgChangeGroup>([&chosen](dlgChangeGroup& group) {
        // The dialog starts at "Not Assigned".
        EXPECT_EQ(group.GetChoice()->GetSelection(), 0);
        group.GetChoice()->SetSelection(chosen);
        // SetSelection raises no event in wxWidgets, so the choice event is sent separately for
        // the dialog to learn of the new group.
        Click(&group, wxEVT_CHOICE, dlgChangeGroup::kChoiceId, chosen);
        return wxID_OK;
    });
    s.Command(MainFrame::ID_GROUP_ASSIGN);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "Change Group");
    for (CDeviceNode* node : {a, b}) {
        // The node's own group and the value in its live data are both checked, since an
        // assignment has to keep the two in step.
        EXPECT_EQ(node->GetGroup(), 7);
        EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 7);
    }
    EXPECT_EQ(other->GetLiveData()->GetConfigValue3(), 0);

    // "Not Assigned" takes the devices out of their group; Cancel changes nothing.
    chosen = 0;
    // The toolbar id must lead to the same assignment as the menu id used above.
    s.Command(MainFrame::ID_TOOL_GROUP_ASSIGN);
    EXPECT_EQ(a->GetLiveData()->GetConfigValue3(), 0);
    EXPECT_EQ(b->GetGroup(), 0);
    boxes.act = {};
    boxes.answer = wxID_CANCEL;
    // The value 3 differs from both 7 and 0, the groups written so far, so a write in spite of
    // Cancel would show.
    a->GetLiveData()->SetConfigValue3(3);
    s.Command(MainFrame::ID_GROUP_ASSIGN);
    EXPECT_EQ(a->GetLiveData()->GetConfigValue3(), 3);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(f.m_progressDialog, nullptr);

    // On line the progress dialog already open (the scan's) is the one used, and it ends.
    s.Command(MainFrame::ID_ONLINE);
    ASSERT_NE(f.m_progressDialog, nullptr);
    a = f.m_deviceManager.AddNode(38);
    // The earlier source captured its node pointers by value, so assigning a new node to a does
    // not reach it and the source has to be replaced.
    f.SetSelectionSource([a] { return MainFrame::Selection{{a, nullptr}}; });
    boxes.answer = wxID_OK;
    chosen = 4;
    boxes.act = When<dlgChangeGroup>([&chosen](dlgChangeGroup& group) {
        group.SetGroup(chosen);
        return wxID_OK;
    });
    s.Command(MainFrame::ID_GROUP_ASSIGN);
    // Nothing in the test closes the scan's dialog this time, so it is the assignment that must
    // have ended it.
    EXPECT_EQ(f.m_progressDialog, nullptr);
    EXPECT_EQ(a->GetLiveData()->GetConfigValue3(), 4);
}

TEST(ShellDeviceCommands, DemoDevicesAreAddedUntilTheRegistryIsFull)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    // Occupies nickname 2 in advance, which makes a gap: three demo devices must then get 1, 3 and
    // 4 and not 3, 4 and 5.
    f.m_deviceManager.AddDeviceNode(2, 38);
    wxString firstType;
    int presses = 3;
    // The hook presses OK several times within one showing and only then leaves with Cancel. Each
    // press must add a device and keep the dialog usable, and the final Cancel must not take the
    // added devices back.
    boxes.act = When<dlgDeviceTypeSet>([&](dlgDeviceTypeSet& types) {
        EXPECT_EQ(types.GetId(), 11000);
        firstType = types.GetCombo()->GetValue();
        wxArrayString offered;
        for (int code : {32, 34, 40, 35, 33, 36, 38, 39, 41, 11, 37, 10, 45})
            offered.Add(f.m_deviceTypes.GetTypeName(code));
        // The arrays are compared entry by entry, so the order of the types counts as well as
        // their names. Code 32 stands first and is therefore the type added by the presses.
        EXPECT_EQ(types.GetCombo()->GetStrings(), offered);
        for (int i = 0; i < presses; ++i)
            Click(&types, wxEVT_BUTTON, wxID_OK);
        return wxID_CANCEL;
    });
    s.Command(MainFrame::ID_ADD_DEMO);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "Add New Demo Device");
    // The first type the dialog offers, at the lowest free nicknames, each with its shape.
    EXPECT_EQ(firstType, f.m_deviceTypes.GetTypeName(32));
    for (int nickname : {1, 3, 4}) {
        CDeviceNode* node = f.m_deviceManager.FindNode(nickname);
        ASSERT_NE(node, nullptr) << nickname;
        EXPECT_EQ(node->GetTypeCode(), 32);
        EXPECT_EQ(node->GetDataState(), CDeviceNode::kDemo);
        EXPECT_NE(node->GetShape(), nullptr);
    }

    // Every nickname from 1 to 253 taken: refused, though the registry has room.
    while (f.m_deviceManager.GetNodeCount() < 253)
        f.m_deviceManager.AddDeviceNode(255, 38);
    // The registry held 4 nodes before the loop and was filled up with 249 more. A single press is
    // enough to meet the limit, and the count must stay at 253 afterwards.
    presses = 1;
    s.Command(MainFrame::ID_ADD_DEMO);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0],
              "There are too many devices in the network! I can't add any further device.|Add Device Error!");
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 253);
    // Built directly and not through the command, so the hook does not answer it and it can be
    // captured with its list.
    dlgDeviceTypeSet shown(&f, f.m_deviceManager, f.m_deviceTypes, "Add New Demo Device", wxDefaultPosition,
                           wxSize(400, 300));
    SaveShot(&shown, "demo-device-list", "i42-");
}

// One file is saved and then loaded three ways: with nothing selected, into a device of another
// type, and into a device whose group is linked.
TEST(ShellDeviceCommands, PresetFilesSaveFromADeviceAndLoadIntoAnEmptySelection)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* source = f.m_deviceManager.AddNode(45);
    // A node fresh from AddNode counts as a demo device, and saving a preset from one is refused,
    // so the state is changed first.
    source->SetDataState(CDeviceNode::kVirtual);
    MainFrame::Selection selection{{source, nullptr}};
    f.SetSelectionSource([&selection] { return selection; });
    const wxString path = home.File("device.dvp").string();
    std::vector<wxString> asked;
    // Takes the place of the file dialog and hands out one path for saving and loading alike, so
    // what is loaded is what was just saved.
    f.SetFileChooser([&](const wxString& message, const wxString&, const wxString& wildcard, long) {
        asked.push_back(message + "|" + wildcard);
        return path;
    });

    s.Command(MainFrame::ID_SAVE_PRESET);
    ASSERT_TRUE(wxFileExists(path));
    // With nothing selected, loading has to create a node. Its type, 45, can only come from the
    // file, and the count goes from 1 to 2.
    selection.clear();
    s.Command(MainFrame::ID_LOAD_PRESET);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], "Load preset file|*.dvp");
    EXPECT_TRUE(boxes.messages.empty());
    ASSERT_EQ(f.m_deviceManager.GetNodeCount(), 2);
    CDeviceNode* added = f.m_deviceManager.GetNodeAt(1);
    EXPECT_EQ(added->GetTypeCode(), 45);
    EXPECT_NE(added->GetShape(), nullptr);

    // Into a selected device of another type: the registry's refusal, nothing added.
    CDeviceNode* other = f.m_deviceManager.AddNode(38);
    // The file holds type 45 and this device is type 38. The count of 3 is the source, the loaded
    // device and this one, so a refused load adds nothing.
    selection = {{other, nullptr}};
    s.Command(MainFrame::ID_LOAD_PRESET);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Error! The preset is for a different type of device.!|Preset File interface");
    EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 3);

    // With group link on, a file loaded into a device also goes to the rest of its group:
    // one linked device, one second's pause after its load.
    CDeviceNode* target = f.m_deviceManager.AddNode(45);
    CDeviceNode* peer = f.m_deviceManager.AddNode(45);
    // Same type without a group: not linked.
    f.m_deviceManager.AddNode(45);
    for (CDeviceNode* node : {target, peer})
        node->GetLiveData()->SetConfigValue3(2);
    f.m_settings.m_groupLink = 1;
    selection = {{target, nullptr}};
    boxes.messages.clear();
    // Time is taken from the shell's clock and compared exactly, so the figure shows how many
    // pauses the load made: 1000 is one pause, for the peer alone.
    const int64_t before = s.clock.Milliseconds();
    s.Command(MainFrame::ID_LOAD_PRESET);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_EQ(s.clock.Milliseconds() - before, 1000);
    // Without group link only the selected device takes it.
    f.m_settings.m_groupLink = 0;
    s.Command(MainFrame::ID_LOAD_PRESET);
    // The starting time is not taken again, so a total still at 1000 means that the second load
    // made no pause at all.
    EXPECT_EQ(s.clock.Milliseconds() - before, 1000);
}

// What leaves the program is read from the factory's log, where the first number of each register
// write is the nickname it went to.
TEST(ShellDeviceCommands, FacesResetAndIdChangeReachTheNetwork)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    CDeviceNode* a = RealConnected(f, 38);
    CDeviceNode* b = RealConnected(f, 38);
    CDeviceNode* lone = RealConnected(f, 38);
    for (CDeviceNode* node : {a, b})
        node->GetLiveData()->SetConfigValue3(2);
    f.m_settings.m_groupLink = 1;
    // Adds 1 for each logged write whose first number matches, since a true comparison counts as
    // 1.
    const auto writesTo = [&s](int nickname) {
        int n = 0;
        for (const auto& write : s.factory.log.registerWrites)
            n += write[0] == nickname;
        return n;
    };

    // A face's change goes to its device and, propagated with group link on, to the group.
    sonvia::DeviceCommands* commands = &f.GetDeviceCommands();
    ASSERT_NE(commands, nullptr);
    commands->SendParameter(a->GetNickname(), 0x0100, 3, 1, 1, true);
    // One write each, not just at least one: a is a member of the group it propagates to and must
    // not be written a second time on that account.
    EXPECT_EQ(writesTo(a->GetNickname()), 1);
    EXPECT_EQ(writesTo(b->GetNickname()), 1);
    EXPECT_EQ(writesTo(lone->GetNickname()), 0);
    // The log only grows, so it is emptied before each step that checks its exact contents.
    s.factory.log.registerWrites.clear();
    commands->SendCommand6(lone->GetNickname());
    ASSERT_EQ(s.factory.log.registerWrites.size(), 1u);
    EXPECT_EQ(s.factory.log.registerWrites[0], (std::vector<int>{lone->GetNickname(), 0, 0, 6, 255}));

    // Reset: No sends nothing, Yes the memory reset.
    s.factory.log.registerWrites.clear();
    f.SetSelectionSource([lone] { return MainFrame::Selection{{lone, nullptr}}; });
    // The box's answer is fixed before the command runs. The No case comes first, on an empty log,
    // so that any write found there would be one made without consent.
    boxes.answer = wxID_NO;
    s.Command(MainFrame::ID_RESET_HOTKEY);
    EXPECT_TRUE(s.factory.log.registerWrites.empty());
    boxes.answer = wxID_YES;
    s.Command(MainFrame::ID_RESET_HOTKEY);
    // The messages were not cleared between the two resets, so index 0 is the box answered with No
    // and index 1 the one answered with Yes.
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_TRUE(boxes.messages[1].EndsWith("|Device Reset"));
    // The mask leaves other style bits free and requires these three. With No as the default
    // button, a hasty Enter does not reset the device.
    EXPECT_EQ(boxes.styles[1] & (wxYES_NO | wxNO_DEFAULT | wxICON_WARNING), wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    ASSERT_EQ(s.factory.log.registerWrites.size(), 1u);
    EXPECT_EQ(s.factory.log.registerWrites[0], (std::vector<int>{lone->GetNickname(), 0, 0, 10, 255}));

    // The firmware update takes a real connected device.
    boxes.messages.clear();
    // The same command was refused in the first test for its mode, an empty selection and a demo
    // device. Here the node passes all three checks, so the dialog itself opens.
    s.Command(MainFrame::ID_FIRMWARE_UPDATE);
    EXPECT_TRUE(boxes.messages.empty());
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "Firmware Update");
    boxes.dialogs.clear();

    // An applied ID change removes the device; its heartbeats bring it back.
    const int nickname = lone->GetNickname();
    // The hook leaves the cursor busy and returns Apply, which is the state a successful
    // ApplyIdChange leaves behind. The command has to end the busy cursor itself, as the last
    // check of the test confirms.
    boxes.act = When<dlgIDChange>([](dlgIDChange&) {
        wxBeginBusyCursor();
        return wxID_APPLY;
    });
    s.Command(MainFrame::ID_REMOTE_ID_CHANGE);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "ID Change");
    // Looked up by a nickname read before the command, because the node behind lone is the one
    // being removed.
    EXPECT_EQ(f.m_deviceManager.FindNode(nickname), nullptr);
    EXPECT_FALSE(wxIsBusy());
}

// Exports once to a good path, once to a folder that is not there, and once with a processor
// selected first.
TEST(ShellDeviceCommands, QzsPresetDataExportWritesTheFileOrSaysItCannot)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* speaker = f.m_deviceManager.AddNode(38);
    CDeviceNode* processor = f.m_deviceManager.AddNode(64);
    MainFrame::Selection selection{{speaker, nullptr}};
    f.SetSelectionSource([&selection] { return selection; });
    wxString path = home.File("preset.txt").string();
    int asked = 0;
    // The path is captured by reference, so changing it later redirects the next export. The
    // counter shows whether the command got as far as asking for a file.
    f.SetFileChooser([&](const wxString& message, const wxString&, const wxString& wildcard, long style) {
        ++asked;
        EXPECT_EQ(message, "Create an QZS serie preset data file.");
        EXPECT_EQ(wildcard, "*.txt");
        EXPECT_TRUE(style & wxFD_OVERWRITE_PROMPT);
        return path;
    });

    s.Command(MainFrame::ID_QZS_PRESET_DATA);
    EXPECT_TRUE(boxes.messages.empty());
    const std::vector<std::string> lines = FileLines(path.ToStdString());
    // Covers a file that was never written too, since FileLines then returns no lines, and it
    // guards the access to the first line below.
    ASSERT_GT(lines.size(), 10u);
    // The name comes first, as a comment.
    EXPECT_NE(lines[0].find(speaker->GetLiveData()->GetPresetNameTrimmed().ToStdString()), std::string::npos)
        << lines[0];

    // A folder that does not exist: a box, never silence.
    path = home.File("missing/preset.txt").string();
    s.Command(MainFrame::ID_QZS_PRESET_DATA);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].StartsWith("Cannot write the preset data file!")) << boxes.messages[0];

    // Only loudspeakers export; the first selected shape counts.
    selection = {{processor, nullptr}, {speaker, nullptr}};
    s.Command(MainFrame::ID_QZS_PRESET_DATA);
    // The two earlier exports asked once each. An unchanged 2 means the processor stopped the
    // command before the file dialog, although a loudspeaker was selected behind it.
    EXPECT_EQ(asked, 2);
}

// Checks typed IDs directly on the dialog, then applies one for a device off line and one for a
// device on line.
TEST(ShellDeviceCommands, IdChangeDialogChecksTheNewId)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* node = f.m_deviceManager.AddNode(38);
    // Takes nickname 2 next to the first node's 1, which gives the table an ID that is already in
    // use.
    f.m_deviceManager.AddNode(38);
    dlgIDChange dialog(node, &f, "ID Change");
    EXPECT_EQ(dialog.GetId(), 10005);
    const struct {
        const char* typed;
        const char* box;
    } cases[] = {
        {"", ""},
        {" 1", "New ID value has the same value of actual ID! No changes will be made.|ID Change"},
        {"2", "ID already assigned. Use a different ID number!|ID Change"},
        {"254", "Invalid ID number!|ID Change"},
        {"x7", "Invalid ID number!|ID Change"},
    };
    // The blank in " 1" must not hide that it is the device's own ID. The 254 lies one above the
    // highest nickname, 253, and "x7" must not be read as 7. An empty field is turned down without
    // a box.
    for (const auto& c : cases) {
        boxes.messages.clear();
        dialog.GetIdEdit()->ChangeValue(c.typed);
        EXPECT_FALSE(dialog.ValidateNewId()) << c.typed;
        if (c.box[0] == '\0') {
            EXPECT_TRUE(boxes.messages.empty());
        } else {
            ASSERT_EQ(boxes.messages.size(), 1u) << c.typed;
            EXPECT_EQ(boxes.messages[0], c.box);
            // A refused entry is wiped so that the next ID is typed into an empty field.
            EXPECT_TRUE(dialog.GetIdEdit()->IsEmpty());
        }
    }
    // The value 17 is in range and used by neither node, so it is accepted and stays in the field
    // for the ApplyIdChange call below.
    dialog.GetIdEdit()->ChangeValue("17");
    EXPECT_TRUE(dialog.ValidateNewId());
    // The device is not on line: nothing goes out, so a box says so, nothing is logged and
    // the dialog stays open with the device kept.
    boxes.messages.clear();
    EXPECT_FALSE(dialog.ApplyIdChange());
    // A failed attempt must leave no busy cursor, since no caller would end it.
    EXPECT_FALSE(wxIsBusy());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Selected device is not connected!\n Verify the connection first.|ID Change");
    f.m_auiManager.GetPane("InfoControl").Show();
    EXPECT_EQ(s.PaneText().find("Manual ID Change"), wxString::npos) << s.PaneText();

    // On line and connected, the change goes out and is logged under the old ID.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    CDeviceNode* real = RealConnected(f, 38);
    dlgIDChange online(real, &f, "ID Change");
    online.GetIdEdit()->ChangeValue("17");
    SaveShot(&online, "id-change", "i43-");
    EXPECT_TRUE(online.ApplyIdChange());
    EXPECT_TRUE(wxIsBusy());
    // ApplyIdChange leaves the cursor busy on success for its caller to end. The dialog is used
    // without the command here, so the test does that itself; otherwise the busy state would carry
    // over into later tests.
    wxEndBusyCursor();
    // The whole log is compared, so there is exactly one request, giving the old nickname first
    // and the new one second.
    EXPECT_EQ(s.factory.log.nicknames, (std::vector<std::vector<int>>{{real->GetNickname(), 17}}));
    EXPECT_NE(s.PaneText().find("Manual ID Change to new ID:17"), wxString::npos) << s.PaneText();
}
