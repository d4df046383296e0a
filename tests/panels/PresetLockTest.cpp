/*
 * Tests the lock panel, the device preset box with its recall and store dialogs, and the preset
 * file box against a recording network. A test prepares the node's data, builds the panel, answers
 * the message boxes and password dialogs through a hook, and then compares network calls, node
 * data, labels and notifications. Data set directly on the node become visible only when a panel
 * is built or refreshed, so the order of preparing and building matters. Dialogs close by delayed
 * destruction, which is why closing is asked for before further events run. The last test saves
 * pictures of the panels and dialogs.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/CDeviceManager.h"
#include "panels/device/BrisaLockpanel.h"
#include "panels/preset/PresetPanels.h"
#include "support/Boxes.h"
#include "support/Wait.h"
#include "widgets/GuiKit.h"

namespace {

// A loudspeaker on the recording network, the hook that answers its boxes, and the
// panels built on the test frame.
struct Rig : panelstest::PanelsFixture {
    // Lock type 3 lets a real node recall and store, so a test that wants a restriction has to set
    // it itself.
    Rig()
    {
        data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        data->SetLockType(3);
    }
    // Takes a panel already created with the host as parent. The sizer only places it; the host
    // deletes it, and the returned pointer is the one passed in.
    template <class P>
    P* Add(P* panel)
    {
        host->GetSizer()->Add(panel, 0, wxALL, 4);
        host->Layout();
        return panel;
    }
    // Sends the event straight to the button, so its handler has finished when this returns.
    // Notifications posted by the handler still wait until events are run.
    static void Click(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }
    // Answers the next text entry dialog with the text (OK) or cancels it.
    void Typing(const wxString& text, bool ok = true)
    {
        // Text and flag are captured by value because the dialog opens long after this call has
        // returned.
        boxes.act = [text, ok](wxDialog* dialog) {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
            if (!entry)
                return static_cast<int>(wxID_NONE);
            entry->SetValue(text);
            return static_cast<int>(ok ? wxID_OK : wxID_CANCEL);
        };
    }
    std::vector<wxString> Passwords() const { return shell.rec.Texts("SendPassword"); }
    // A recorded recall holds the nickname, the preset's index from 0 and the size of the data
    // transferred.
    std::vector<std::vector<int>> Recalls() const
    {
        std::vector<std::vector<int>> calls;
        for (const auto& r : shell.rec.Of("RecallPreset"))
            calls.push_back(r.args);
        return calls;
    }
    std::vector<wxString> Stores() const { return shell.rec.Texts("StorePreset"); }
    // All characters are kept, blanks and zero bytes included, so a comparison also covers the
    // padding.
    std::string Password() const
    {
        const auto chars = data->GetPasswordChars();
        return std::string(chars.begin(), chars.end());
    }
    BrisaPresetDevicepanel* PresetBox() { return Add(new BrisaPresetDevicepanel(host, node.get())); }
    void SetCurrent(int number, int user, int status, const char* name)
    {
        panelstest::SetCurrentPreset(*data, number, user, status, name);
    }

    // Borrowed from the node, so it is valid just as long as the node keeps its live data.
    CCoreDeviceData* data = nullptr;
    sonvia::test::Boxes boxes;
};

// What the node holds after unlocking: eleven blanks and a zero byte, twelve characters in all. It
// is put together from counts because a plain C string would end at the zero.
const std::string kUnlockPassword = std::string(11, ' ') + std::string(1, '\0');

// --- lock panel ---

struct LockCase {
    const char* name;
    // Runs before the panel is built, so the panel starts with the right texts.
    std::function<void(Rig&)> prepare;
    wxString typed;
    // False cancels the password dialog, even though the text has been entered.
    bool ok;
    // Expected afterwards.
    std::vector<panelstest::Write> writes;
    // An empty list means that the sent text is not compared; the number of sends is checked in
    // any case.
    std::vector<wxString> passwords;
    // Empty stands for "as before the click", not for an empty password.
    std::string stored;
    std::vector<wxString> messages;
    std::vector<wxString> notes;
    const char* status;
    const char* button;
};

void Unlocked(Rig& s)
{
    s.data->SetDeviceLocked(0);
    s.data->SetLockType(3);
}

// A locked device holds its password padded with blanks to twelve characters: "abc" and nine
// blanks. The typed "abc" has to match this padded form.
void LockedWithAbc(Rig& s)
{
    s.data->SetDeviceLocked(1);
    s.data->SetLockType(0);
    const std::string chars = "abc         ";
    s.data->SetPasswordChars(sonvia::NameChars(reinterpret_cast<const uint8_t*>(chars.data()), 12));
}

// Locking writes 1 and 0 to registers 28 and 29, unlocking 0 and 3. The sixteen letters a to p are
// cut after l, the twelfth. An accented e fits in one byte, 0xe9, and is stored that way, while
// the Chinese character has no place in the code page and is refused before anything is written.
const LockCase kLockCases[] = {
    {"lock with abc", Unlocked, "abc", true,
     {{5, 0, 1, 28, 1, 1}, {5, 0, 1, 29, 0, 1}}, {"abc         "}, "abc         ", {}, {"DEVLOCK;DEVLOCK"},
     "  DEVICE LOCKED!  ", "UNLOCK"},
    {"a long password is cut to 12", Unlocked, "abcdefghijklmnop", true,
     {{5, 0, 1, 28, 1, 1}, {5, 0, 1, 29, 0, 1}}, {"abcdefghijkl"}, "abcdefghijkl", {}, {"DEVLOCK;DEVLOCK"},
     "  DEVICE LOCKED!  ", "UNLOCK"},
    {"unlock with the password", LockedWithAbc, "abc", true,
     {{5, 0, 1, 28, 0, 1}, {5, 0, 1, 29, 3, 1}}, {}, kUnlockPassword, {}, {"DEVLOCK;DEVLOCK"}, "DEVICE UNLOCKED",
     "LOCK"},
    {"a wrong password writes nothing", LockedWithAbc, "abd", true, {}, {}, "abc         ",
     {"Password incorrect!|Lock Mode"}, {}, "  DEVICE LOCKED!  ", "UNLOCK"},
    {"a character outside the code page is refused", Unlocked, wxString::FromUTF8("ab\xe4\xb8\xad"), true, {}, {},
     "", {"Password characters not allowed!|Lock Mode"}, {}, "DEVICE UNLOCKED", "LOCK"},
    {"a code page character locks", Unlocked, wxString::FromUTF8("\xc3\xa9t\xc3\xa9"), true,
     {{5, 0, 1, 28, 1, 1}, {5, 0, 1, 29, 0, 1}}, {}, "\xe9t\xe9         ", {}, {"DEVLOCK;DEVLOCK"},
     "  DEVICE LOCKED!  ", "UNLOCK"},
    {"cancel changes nothing", LockedWithAbc, "abc", false, {}, {}, "abc         ", {}, {}, "  DEVICE LOCKED!  ",
     "UNLOCK"},
};

class LockPanel : public testing::TestWithParam<LockCase> {};

TEST_P(LockPanel, ButtonWritesAndShows)
{
    const LockCase& c = GetParam();
    Rig s;
    c.prepare(s);
    // Read before the click, for the rows that expect the password to stay as it is.
    const std::string before = s.Password();
    auto* panel = s.Add(new BrisaLockpanel(s.host, s.node.get()));
    s.Typing(c.typed, c.ok);
    Rig::Click(panel->GetLockButton());
    EXPECT_EQ(s.Writes(), c.writes);
    // The unlock rows and the accented row leave the list empty although a password is sent, so
    // the text is compared only where a row gives one.
    if (!c.passwords.empty()) {
        EXPECT_EQ(s.Passwords(), c.passwords);
    }
    // A password goes out exactly once when the lock registers are written and not at all when
    // they are not.
    EXPECT_EQ(s.Passwords().size(), c.writes.empty() ? 0u : 1u);
    EXPECT_EQ(s.Password(), c.stored.empty() ? before : c.stored);
    EXPECT_EQ(s.boxes.messages, c.messages);
    EXPECT_EQ(s.TakeNotes(), c.notes);
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), c.status);
    EXPECT_EQ(panel->GetLockButton()->GetLabel(), c.button);
    // The exclamation mark is needed: "DEVICE UNLOCKED" also contains "LOCKED", and the red colour
    // belongs to the locked text alone.
    if (wxString(c.status).Contains("LOCKED!")) {
        EXPECT_EQ(panel->GetStatusText()->GetForegroundColour(), *wxBLACK);
        EXPECT_EQ(panel->GetStatusText()->GetBackgroundColour(), *wxRED);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LockPanel, testing::ValuesIn(kLockCases),
                         [](const auto& tested) {
                             // Test names may hold only letters, digits and underscores, so "lock
                             // with abc" becomes "lock_with_abc". Two case names must not become
                             // equal this way. The cast is there because isalnum is undefined for
                             // negative values.
                             std::string name = tested.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

// The texts follow the lock values when the page updates the panel, level 3 included.
TEST(LockPanelTexts, FollowTheLockValues)
{
    Rig s;
    auto* panel = s.Add(new BrisaLockpanel(s.host, s.node.get()));
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "DEVICE UNLOCKED");
    s.data->SetDeviceLocked(1);
    s.data->SetLockType(3);
    // Update reads flag and type again. With the flag set, type 3 reads as editable and type 1 as
    // locked; with the flag clear the type no longer matters, as the last step shows with type 1
    // still set.
    panel->Update();
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "DEVICE EDITABLE.");
    EXPECT_EQ(panel->GetLockButton()->GetLabel(), "UNLOCK");
    s.data->SetLockType(1);
    panel->Update();
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "  DEVICE LOCKED!  ");
    s.data->SetDeviceLocked(0);
    panel->Update();
    EXPECT_EQ(panel->GetStatusText()->GetLabel(), "DEVICE UNLOCKED");
    EXPECT_EQ(panel->GetLockButton()->GetLabel(), "LOCK");
}

// --- device preset box ---

TEST(PresetBox, CaptionByDataState)
{
    Rig s;
    s.SetCurrent(5, 1, 1, "ABC");
    auto* box = s.PresetBox();
    EXPECT_EQ(box->GetCaption()->GetLabel(), "Preset  6-U*-ABC");
    // Only the data state changes between the three captions. The preset stays in the data, so it
    // shows again as soon as the node is no longer a demo.
    s.node->SetDataState(CDeviceNode::kDemo);
    box->RefreshPresetCaption();
    EXPECT_EQ(box->GetCaption()->GetLabel(), "Preset not available for DEMO device!");
    s.node->SetDataState(CDeviceNode::kVirtual);
    box->RefreshPresetCaption();
    EXPECT_EQ(box->GetCaption()->GetLabel(), "Preset  6-U*-ABC");
}

// The numbers are written out, not taken from the node's names, so the table also fixes the values
// of the data states.
struct AccessCase {
    int dataState;
    int advanced;
    int lock;
    bool recall;
    bool store;
};

TEST(PresetBox, ButtonsByStateAdvancedFlagAndLock)
{
    // In state 0 lock type 1 allows recall alone, 3 and above allow both, and 0, 2 and -1 allow
    // neither. With the advanced flag a new box keeps both buttons enabled whatever the type.
    // States 1 and 2 disable both, and the flag does not help there.
    const AccessCase cases[] = {
        {0, 0, 0, false, false}, {0, 0, 1, true, false}, {0, 0, 2, false, false}, {0, 0, 3, true, true},
        {0, 0, 4, true, true},   {0, 0, -1, false, false}, {0, 1, 0, true, true},  {0, 1, 2, true, true},
        {1, 0, 3, false, false}, {1, 1, 3, false, false}, {2, 0, 3, false, false}, {2, 1, 1, false, false},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataState << "/" << c.advanced << "/" << c.lock);
        Rig s;
        s.node->SetDataState(c.dataState);
        s.data->SetLockType(c.lock);
        s.main.options.m_advancedMode = static_cast<uint8_t>(c.advanced);
        auto* box = s.PresetBox();
        EXPECT_EQ(box->GetRecallButton()->IsEnabled(), c.recall);
        EXPECT_EQ(box->GetStoreButton()->IsEnabled(), c.store);
    }
    // With the advanced flag the buttons keep the state they have.
    Rig s;
    // The box is built at lock type 1 to get one button on and one off. Type 3 would enable both,
    // so the disabled store button shows that the flag stopped the change.
    s.data->SetLockType(1);
    auto* box = s.PresetBox();
    s.main.options.m_advancedMode = 1;
    box->ApplyAccessState(s.main.options, 3);
    EXPECT_TRUE(box->GetRecallButton()->IsEnabled());
    EXPECT_FALSE(box->GetStoreButton()->IsEnabled());
}

// --- recall dialog ---

struct RecallRig : Rig {
    // Fills all 19 rows before the dialog is built, since its list is made from these entries. The
    // current preset is the first row, so a recall of another row is visible in the data and
    // captions.
    RecallRig()
    {
        for (int i = 0; i < 19; ++i) {
            data->Presets.Entries[i].SetName(wxString::Format("P%d", i + 1));
            // Index 5 gets status 2, the one that may still be recalled at lock type 1. Index 6
            // gets status 1 to show that a status other than 0 is not enough.
            data->Presets.Entries[i].status = i == 5 ? 2 : (i == 6 ? 1 : 0);
        }
        SetCurrent(0, 0, 0, "P1");
        box = PresetBox();
        dialog = new BrisaPresetRecalldialog(box, node.get(), "Device Preset Recall", wxSize(400, 300));
    }
    // Setting the selection from code sends no list event, so this only chooses the row for a
    // later click.
    void Pick(int row) { dialog->GetList()->SetSelection(row); }
    // A dialog that destroys itself stays in a pending list until events run. Ask this before
    // TakeNotes or Settle, because afterwards the dialog is deleted and no longer in that list.
    bool Closing() const { return wxTheApp->IsScheduledForDestruction(dialog); }

    BrisaPresetDevicepanel* box = nullptr;
    BrisaPresetRecalldialog* dialog = nullptr;
};

TEST(RecallDialog, RowsAtLockOneAndRefusals)
{
    RecallRig s;
    // The dialog was built at lock type 3, so the list has to be refreshed to follow the new type.
    // At type 1 the rows that cannot be recalled lose their name: index 3 reads "Preset  4", while
    // index 5 keeps "-U-P6".
    s.data->SetLockType(1);
    s.dialog->RefreshCurrentPreset();
    ASSERT_EQ(s.dialog->GetList()->GetCount(), 19u);
    EXPECT_EQ(s.dialog->GetList()->GetString(3), "Preset  4");
    EXPECT_EQ(s.dialog->GetList()->GetString(5), "Preset  6-U-P6");
    EXPECT_EQ(s.dialog->GetList()->GetString(6), "Preset  7");
    s.Pick(3);
    Rig::Click(s.dialog->GetRecallButton());
    EXPECT_EQ(s.boxes.messages, (std::vector<wxString>{"Preset can't be recalled: check Lock status!|Recall preset."}));
    EXPECT_TRUE(s.Recalls().empty());

    // Clears the refusal so that the single message expected next is the question. That question
    // is answered with No first.
    s.boxes.messages.clear();
    s.boxes.styles.clear();
    s.boxes.answer = wxID_NO;
    s.Pick(5);
    Rig::Click(s.dialog->GetRecallButton());
    ASSERT_EQ(s.boxes.messages.size(), 1u);
    EXPECT_EQ(s.boxes.messages[0], "You are recalling a preset, \n are you sure?|Preset Recall");
    // Both bits are tested together: the box must ask Yes or No and have No as its default.
    EXPECT_EQ(s.boxes.styles[0] & (wxYES_NO | wxNO_DEFAULT), wxYES_NO | wxNO_DEFAULT);
    EXPECT_TRUE(s.Recalls().empty());

    s.boxes.answer = wxID_YES;
    // The row picked before the No is still selected, so the same recall is now confirmed.
    Rig::Click(s.dialog->GetRecallButton());
    // Nickname 5 and preset index 5 happen to be equal here; the third number is the size of the
    // setup image.
    EXPECT_EQ(s.Recalls(), (std::vector<std::vector<int>>{{5, 5, CCoreDeviceData::kSetupImageSize}}));
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 5);
    EXPECT_EQ(s.data->Config.CfgUserPreset.value, 1);
    EXPECT_EQ(s.data->PresetStatus.value, 2);
    EXPECT_EQ(s.box->GetCaption()->GetLabel(), "Preset  6-U -P6");
    // Has to stand before TakeNotes, which runs the events that delete the dialog.
    EXPECT_TRUE(s.Closing());
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;PRESET"}));
}

TEST(RecallDialog, LockLevelsAndDemo)
{
    struct Case {
        int lock;
        int dataState;
        int row;
        bool allowed;
    };
    // Lock types 0 and 2 refuse, 1 allows a row only when its status is 2, and 3 allows even the
    // first row. Data state 2 refuses under both types that would otherwise allow the row.
    const Case cases[] = {{0, 0, 5, false}, {2, 0, 5, false}, {1, 0, 6, false}, {1, 0, 5, true},
                          {3, 0, 0, true},  {3, 2, 5, false}, {1, 2, 5, false}};
    for (const Case& c : cases) {
        RecallRig s;
        s.data->SetLockType(c.lock);
        s.node->SetDataState(c.dataState);
        EXPECT_EQ(s.dialog->CanRecall(c.row), c.allowed) << c.lock << "/" << c.dataState << "/" << c.row;
    }
    RecallRig s;
    // Type 2 forbids the recall but still shows names, unlike type 1. The rows also show where the
    // user presets begin: index 0 is marked F and index 3 already U.
    s.data->SetLockType(2);
    s.dialog->RefreshCurrentPreset();
    EXPECT_EQ(s.dialog->GetList()->GetString(3), "Preset  4-U-P4");
    EXPECT_EQ(s.dialog->GetList()->GetString(0), "Preset  1-F-P1");
}

TEST(RecallDialog, OffLineRefused)
{
    RecallRig s;
    // Replaces the active state set by the fixture. The refusal is the only message, so the
    // confirmation question is not asked for a device that is not connected.
    s.node->SetState(4);
    s.Pick(5);
    Rig::Click(s.dialog->GetRecallButton());
    EXPECT_EQ(s.boxes.messages,
              (std::vector<wxString>{"Cannot recall presets for a not connected device!|Recall preset."}));
    EXPECT_TRUE(s.Recalls().empty());
}

TEST(RecallDialog, DoubleClickStaysOpenOnTheRecalledRow)
{
    RecallRig s;
    s.boxes.answer = wxID_YES;
    s.Pick(8);
    // The event carries the row in its integer, as a real double click on the list would.
    wxCommandEvent event(wxEVT_LISTBOX_DCLICK, s.dialog->GetList()->GetId());
    event.SetEventObject(s.dialog->GetList());
    event.SetInt(8);
    s.dialog->GetList()->ProcessWindowEvent(event);
    EXPECT_EQ(s.Recalls().size(), 1u);
    // This is the difference from the recall button, which closes the dialog after a successful
    // recall.
    EXPECT_FALSE(s.Closing());
    EXPECT_EQ(s.dialog->GetList()->GetSelection(), 8);
    EXPECT_EQ(s.dialog->GetCaption()->GetLabel(), "Preset  9-U -P9");
}

// A recall the device does not complete changes nothing and says so; the dialog stays.
TEST(RecallDialog, FailedTransferChangesNothing)
{
    RecallRig s;
    // The network still records the request but reports it as not completed, so one recall is
    // expected below although nothing changes.
    s.shell.ownNetwork.transfersComplete = false;
    s.boxes.answer = wxID_YES;
    s.Pick(5);
    Rig::Click(s.dialog->GetRecallButton());
    EXPECT_EQ(s.Recalls().size(), 1u);
    // The confirmation question is in the list before the error, so only the last message is
    // compared.
    EXPECT_EQ(s.boxes.messages.back(),
              "Unexpected error recalling the preset, \n check the connected device status!|Recall preset.");
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
    EXPECT_EQ(s.box->GetCaption()->GetLabel(), "Preset  1-F -P1");
    EXPECT_FALSE(s.Closing());
    EXPECT_TRUE(s.TakeNotes().empty());
}

// A virtual node sends nothing; the refreshes and the notification still happen.
TEST(RecallDialog, VirtualNodeSendsNothing)
{
    RecallRig s;
    s.node->SetDataState(CDeviceNode::kVirtual);
    // Called directly, without the button and its question. True means here that nothing failed,
    // not that something was sent, and the preset number stays at 0.
    EXPECT_TRUE(s.dialog->RecallPreset(5));
    EXPECT_TRUE(s.Recalls().empty());
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;PRESET"}));
}

// A preset file saved at another current preset: the dialog and the box show the preset
// that the file holds.
TEST(RecallDialog, CurrentPresetAfterAFileLoad)
{
    RecallRig s;
    // The saved file holds preset 5 with the name "SHOW". The data then move to preset 1, so a
    // caption reading 6 and "SHOW" can only come from the loaded file.
    s.SetCurrent(5, 1, 0, "SHOW");
    const wxString path = wxFileName::CreateTempFileName("sonvia-recall");
    ASSERT_EQ(s.node->SavePresetFile(path), 0);
    s.SetCurrent(1, 0, 0, "P2");
    s.dialog->RefreshCurrentPreset();
    EXPECT_EQ(s.dialog->GetCaption()->GetLabel(), "Preset  2-F -P2");

    // Both calls return 0 on success. The file is removed straight after the load, as the captions
    // depend only on the node's data.
    EXPECT_EQ(s.node->LoadPresetFile(path, 1), 0);
    wxRemoveFile(path);
    s.dialog->RefreshCurrentPreset();
    s.box->RefreshPresetCaption();
    EXPECT_EQ(s.dialog->GetCaption()->GetLabel(), "Preset  6-U -SHOW");
    EXPECT_EQ(s.box->GetCaption()->GetLabel(), "Preset  6-U -SHOW");
}

// --- store dialog ---

struct StoreRig : Rig {
    // Status 1 and kind 11 are chosen so that a successful store changes both, to 2 and 3. A
    // refused or failed store can then be told from a successful one by these two values.
    StoreRig()
    {
        SetCurrent(0, 0, 1, "OLD");
        data->PresetKind.value = 11;
        box = PresetBox();
        dialog = new BrisaPresetStoredialog(box, node.get(), "Device Preset Store", wxSize(400, 300));
        // Most store tests go past the confirmation, so Yes is the answer unless a test sets
        // another.
        boxes.answer = wxID_YES;
    }
    // Follows the order a user would: row, name, button. The name has to be set before the click
    // because the button is enabled only while the field holds text.
    void Store(int row, const wxString& name)
    {
        dialog->GetList()->SetSelection(row);
        dialog->GetNameField()->SetValue(name);
        Rig::Click(dialog->GetStoreButton());
    }
    bool Closing() const { return wxTheApp->IsScheduledForDestruction(dialog); }

    BrisaPresetDevicepanel* box = nullptr;
    BrisaPresetStoredialog* dialog = nullptr;
};

TEST(StoreDialog, FactoryLinesRefused)
{
    // The first three rows are the factory locations. Each gets a fresh rig, so the warning starts
    // hidden every time and cannot be left over from the row before.
    for (int row = 0; row < 3; ++row) {
        StoreRig s;
        ASSERT_EQ(s.dialog->GetList()->GetCount(), 19u);
        EXPECT_FALSE(s.dialog->GetWarning()->IsShown());
        s.Store(row, "ABC");
        EXPECT_TRUE(s.dialog->GetWarning()->IsShown());
        EXPECT_EQ(s.dialog->GetWarning()->GetLabel(),
                  "WARNING: Can't store a preset into a Factory location! \nPlease, choose a User location.");
        // The refusal appears inside the dialog, and neither the network nor the current preset is
        // touched, although the hook would answer Yes.
        EXPECT_TRUE(s.Stores().empty());
        EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
        EXPECT_EQ(s.data->PresetStatus.value, 1);
        EXPECT_FALSE(s.Closing());
    }
}

TEST(StoreDialog, StoreAtFiveWritesTheBooks)
{
    StoreRig s;
    EXPECT_EQ(s.dialog->GetNameField()->GetValue(), "OLD");
    s.Store(5, "ABC");
    // The name travels padded with blanks to twelve characters, here "ABC" and nine blanks.
    EXPECT_EQ(s.Stores(), (std::vector<wxString>{"ABC         "}));
    // Nickname and preset index, both 5 in this case.
    EXPECT_EQ(s.shell.rec.Of("StorePreset")[0].args, (std::vector<int>{5, 5}));
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 5);
    EXPECT_EQ(s.data->Config.CfgUserPreset.value, 1);
    EXPECT_EQ(s.data->PresetStatus.value, 2);
    // Kind 11 turns into 3, in the current data and in the stored entry below.
    EXPECT_EQ(s.data->PresetKind.value, 3);
    EXPECT_EQ(s.data->PresetName.GetName(), "ABC         ");
    // The preset list is brought up to date together with the current preset, so the list, the
    // data and the box's caption agree without reading the device again.
    EXPECT_EQ(s.data->Presets.CurrentIndex, 5);
    EXPECT_EQ(s.data->Presets.Entries[5].GetName(), "ABC         ");
    EXPECT_EQ(s.data->Presets.Entries[5].status, 2);
    EXPECT_EQ(s.data->Presets.Entries[5].kind, 3);
    EXPECT_EQ(s.box->GetCaption()->GetLabel(), "Preset  6-U -ABC");
    EXPECT_TRUE(s.Closing());
}

// Cancel is the dialog's default button; Enter typed in the name field stores after the
// question instead of closing the dialog unasked.
TEST(StoreDialog, EnterInTheNameFieldStores)
{
    StoreRig s;
    EXPECT_EQ(s.dialog->GetDefaultItem(), s.dialog->FindWindow(wxID_CANCEL));
    bool closed = false;
    // Skipping lets the dialog's own close handling run as well. The flag is kept outside because
    // the dialog may be deleted soon after this event.
    s.dialog->Bind(wxEVT_CLOSE_WINDOW, [&closed](wxCloseEvent& event) {
        closed = true;
        event.Skip();
    });
    s.dialog->GetList()->SetSelection(5);
    s.dialog->GetNameField()->SetValue("ABC");
    // The simulator sends a real key press to whatever has the focus, so the dialog must be shown,
    // raised and focused, and the focus confirmed, before the key is sent.
    s.dialog->Show();
    s.dialog->Raise();
    s.dialog->GetNameField()->SetFocus();
    ASSERT_TRUE(sonvia::test::WaitFor([&] { return wxWindow::FindFocus() == s.dialog->GetNameField(); }));
    wxUIActionSimulator().Char(WXK_RETURN);
    // After this wait the dialog may no longer exist, so the checks that follow use only the hook,
    // the record and the node's data.
    ASSERT_TRUE(sonvia::test::WaitFor([&] { return closed; }));
    EXPECT_EQ(s.boxes.messages, std::vector<wxString>{"You are storing a preset, \n are you sure?|Preset Store"});
    EXPECT_EQ(s.Stores(), (std::vector<wxString>{"ABC         "}));
    EXPECT_EQ(s.data->Presets.Entries[5].GetName(), "ABC         ");
}

TEST(StoreDialog, StatusAndKindMapping)
{
    struct Case {
        int status, kind, newStatus, newKind;
    };
    // Kinds 9 and 10 end as 9, kinds 11 and 12 as 3, and 3 and 0 stay. The new status is 0 where
    // the kind was already 3 and 2 in the other rows. It depends on the kind before the change: 12
    // becomes 3 and still gets status 2.
    const Case cases[] = {{0, 10, 2, 9}, {0, 3, 0, 3}, {5, 3, 0, 3}, {0, 9, 2, 9},
                          {0, 12, 2, 3}, {2, 0, 2, 0}, {1, 11, 2, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << "," << c.kind);
        StoreRig s;
        s.data->PresetStatus.value = c.status;
        s.data->PresetKind.value = c.kind;
        s.Store(7, "X");
        EXPECT_EQ(s.data->PresetStatus.value, c.newStatus);
        EXPECT_EQ(s.data->PresetKind.value, c.newKind);
    }
}

TEST(StoreDialog, OffLineOnlyTheBox)
{
    StoreRig s;
    // The connection is checked before the question, so the refusal is the only message even
    // though a valid row and name are given.
    s.node->SetState(4);
    s.Store(5, "ABC");
    EXPECT_EQ(s.boxes.messages,
              (std::vector<wxString>{"Cannot store presets for a not connected device!|Store preset."}));
    EXPECT_TRUE(s.Stores().empty());
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
    EXPECT_FALSE(s.Closing());
}

// A store the device does not complete puts back what it changed and says so.
TEST(StoreDialog, FailedTransferPutsBack)
{
    StoreRig s;
    // The target row gets its own name and status, so the test can tell whether the list entry is
    // restored and not merely the current preset.
    s.data->Presets.Entries[5].SetName("KEEP");
    s.data->Presets.Entries[5].status = 1;
    s.shell.ownNetwork.transfersComplete = false;
    s.Store(5, "ABC");
    // The request did go out once; it is its failure that makes the dialog undo the changes.
    EXPECT_EQ(s.Stores().size(), 1u);
    EXPECT_EQ(s.boxes.messages.back(),
              "Unexpected error storing the current preset, \n check the connected device status!|Store Warning");
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
    EXPECT_EQ(s.data->Config.CfgUserPreset.value, 0);
    EXPECT_EQ(s.data->PresetStatus.value, 1);
    EXPECT_EQ(s.data->PresetKind.value, 11);
    EXPECT_EQ(s.data->PresetName.GetName(), "OLD         ");
    // The entry reads as it did before, with the padding that SetName gives a short name.
    EXPECT_EQ(s.data->Presets.Entries[5].GetName(), "KEEP        ");
    EXPECT_EQ(s.data->Presets.Entries[5].status, 1);
    EXPECT_FALSE(s.Closing());
}

// An empty name stores nothing; "&Store" follows the name field.
TEST(StoreDialog, EmptyNameStoresNothing)
{
    StoreRig s;
    s.dialog->GetNameField()->SetValue("");
    EXPECT_FALSE(s.dialog->GetStoreButton()->IsEnabled());
    s.dialog->GetNameField()->SetValue("A");
    EXPECT_TRUE(s.dialog->GetStoreButton()->IsEnabled());
    s.dialog->GetNameField()->SetValue("");
    // The button is disabled at this point, so the method is called directly. It returns true for
    // an empty name without sending anything, so true alone does not mean that a preset was
    // stored.
    EXPECT_TRUE(s.dialog->StorePreset(5));
    EXPECT_TRUE(s.Stores().empty());
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
}

// Enter typed in an emptied name field asks nothing, stores nothing and leaves the dialog
// open, as "&Store" is disabled then.
TEST(StoreDialog, EnterWithAnEmptiedNameDoesNothing)
{
    StoreRig s;
    s.data->Presets.Entries[5].SetName("KEEP");
    int enters = 0;
    // Counts the key's arrival. Without it the test could pass merely because Enter never reached
    // the field. Skipping passes the event on to the dialog's own handling.
    s.dialog->GetNameField()->Bind(wxEVT_TEXT_ENTER, [&enters](wxCommandEvent& event) {
        ++enters;
        event.Skip();
    });
    s.dialog->GetList()->SetSelection(5);
    s.dialog->GetNameField()->SetValue("");
    s.dialog->Show();
    s.dialog->Raise();
    s.dialog->GetNameField()->SetFocus();
    ASSERT_TRUE(sonvia::test::WaitFor([&] { return wxWindow::FindFocus() == s.dialog->GetNameField(); }));
    wxUIActionSimulator().Char(WXK_RETURN);
    // A dialog that closed is gone once the events have run.
    const wxWeakRef<BrisaPresetStoredialog> open(s.dialog);
    ASSERT_TRUE(sonvia::test::WaitFor([&] { return enters > 0; }));
    EXPECT_TRUE(s.boxes.messages.empty()) << (s.boxes.messages.empty() ? "" : s.boxes.messages[0].utf8_string());
    EXPECT_TRUE(s.Stores().empty());
    // Must hold before the dialog is used again, which is why it is an ASSERT and stops the test.
    ASSERT_TRUE(open);
    EXPECT_FALSE(s.Closing());
    EXPECT_TRUE(s.dialog->IsShown());
    EXPECT_EQ(s.data->Presets.Entries[5].GetName(), "KEEP        ");
    EXPECT_EQ(s.data->PresetName.GetName(), "OLD         ");
    EXPECT_EQ(s.data->Config.CfgPresetNumber.value, 0);
}

// --- preset file box ---

struct FileRig : Rig {
    // Only the file tests need a device manager, so it is made here and handed to the fake main
    // window.
    FileRig() : devices(shell)
    {
        main.devices = &devices;
        // Creating the temporary file reserves a unique name. The file is then removed so that a
        // directory can take that name, and the slash lets tests append file names directly.
        dir = wxFileName::CreateTempFileName("presetbox");
        wxRemoveFile(dir);
        wxFileName::Mkdir(dir);
        dir += "/";
    }
    ~FileRig() { wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE); }
    // A file saved from a virtual node of the rig's type with the group.
    wxString Saved(int group)
    {
        // A separate node with nickname 9 writes the file, so the rig's own node is not touched
        // before the load.
        CDeviceNode source(32, 9, shell);
        source.SetDataState(CDeviceNode::kVirtual);
        source.GetLiveData()->SetConfigValue3(group);
        // Unmodified data turn a demo node into a virtual one.
        source.GetLiveData()->SetModifiedAll(false);
        const wxString path = dir + "saved.dvp";
        EXPECT_EQ(source.SavePresetFile(path), 0);
        return path;
    }

    CDeviceManager devices;
    wxString dir;
};

TEST(PresetFileBox, CorruptedNodeGetsTheBoxAndNoDialog)
{
    FileRig s;
    // The refusal comes before a file is asked for, so the list of opened dialogs stays empty.
    s.node->SetCorrupted(true);
    auto* panel = s.Add(new BrisaPresetFilepanel(s.host, s.node.get()));
    Rig::Click(panel->GetLoadButton());
    EXPECT_EQ(s.boxes.messages,
              (std::vector<wxString>{"Cannot load data into a corrupted device!|Preset File interface"}));
    EXPECT_TRUE(s.boxes.dialogs.empty());
}

TEST(PresetFileBox, DemoSaveWaitsForALoad)
{
    FileRig s;
    s.node->SetDataState(CDeviceNode::kDemo);
    auto* panel = s.Add(new BrisaPresetFilepanel(s.host, s.node.get()));
    // A demo node has nothing of its own to save, so only loading is offered. The load below turns
    // it into a virtual node, and that enables saving.
    EXPECT_TRUE(panel->GetLoadButton()->IsEnabled());
    EXPECT_FALSE(panel->GetSaveButton()->IsEnabled());
    const wxString path = s.Saved(4);
    // Called with the path directly, which leaves out the file dialog.
    ASSERT_TRUE(panel->LoadPresetFile(path));
    EXPECT_EQ(s.node->GetDataState(), CDeviceNode::kVirtual);
    EXPECT_TRUE(panel->GetSaveButton()->IsEnabled());
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"CONFIG;PRESET"}));
}

TEST(PresetFileBox, RefusedFileChangesNothing)
{
    FileRig s;
    s.node->SetDataState(CDeviceNode::kDemo);
    auto* panel = s.Add(new BrisaPresetFilepanel(s.host, s.node.get()));
    const wxString path = s.dir + "broken.dvp";
    // The temporary file object closes at the end of this statement, so the text is on disk before
    // the load reads it.
    wxFile(path, wxFile::write).Write("not a preset");
    // A marker value: a load that changed the data before refusing the file would replace the 2.
    s.data->SetConfigValue3(2);
    EXPECT_FALSE(panel->LoadPresetFile(path));
    EXPECT_EQ(s.node->GetDataState(), CDeviceNode::kDemo);
    EXPECT_EQ(s.data->GetConfigValue3(), 2);
    EXPECT_FALSE(panel->GetSaveButton()->IsEnabled());
    EXPECT_TRUE(s.TakeNotes().empty());
}

// --- pictures ---

TEST(PresetLockShots, PanelsAndDialogs)
{
    Rig s;
    s.SetCurrent(5, 1, 1, "ABC");
    for (int i = 0; i < 19; ++i)
        s.data->Presets.Entries[i].SetName(wxString::Format("Entry %d", i + 1));
    auto* box = s.PresetBox();
    s.Add(new BrisaPresetFilepanel(s.host, s.node.get()));
    auto* lock = s.Add(new BrisaLockpanel(s.host, s.node.get()));
    // Two lock panels stand on the same node so that one picture can show both looks.
    auto* locked = s.Add(new BrisaLockpanel(s.host, s.node.get()));
    s.data->SetDeviceLocked(1);
    s.data->SetLockType(0);
    // Only this panel is updated while the data say locked. The data then go back to unlocked
    // without another update, so it keeps the locked look beside the other panel's unlocked one.
    locked->Update();
    s.data->SetDeviceLocked(0);
    s.data->SetLockType(3);
    (void)lock;
    s.frame->SetSize(900, 320);
    s.host->Layout();
    EXPECT_TRUE(testkit::WaitForPaint(s.host));
    // The extra copy is made only where the directory already exists; elsewhere the picture saved
    // by SaveShot is enough for the test to pass.
    const auto keep = [](const std::string& path, const std::string& name) {
        EXPECT_FALSE(path.empty());
        const wxString shots = "/work/wt/shots";
        if (wxFileName::DirExists(shots))
            wxCopyFile(path, shots + "/" + name + ".png");
    };
    keep(testkit::SaveShot(s.frame, "preset_lock_panels"), "preset_lock_panels");
    auto* recall = new BrisaPresetRecalldialog(box, s.node.get(), "Device Preset Recall", wxSize(400, 300));
    recall->Show();
    EXPECT_TRUE(testkit::WaitForPaint(recall));
    keep(testkit::SaveShot(recall, "preset_recall_dialog"), "preset_recall_dialog");
    // Destroyed before the store dialog is shown, so that the two do not overlap in the pictures.
    recall->Destroy();
    auto* store = new BrisaPresetStoredialog(box, s.node.get(), "Device Preset Store", wxSize(400, 300));
    store->Show();
    EXPECT_TRUE(testkit::WaitForPaint(store));
    keep(testkit::SaveShot(store, "preset_store_dialog"), "preset_store_dialog");
    store->Destroy();
}

} // namespace
