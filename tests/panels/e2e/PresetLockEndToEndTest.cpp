/*
 * Drives the editor program against two simulated loudspeakers joined in one group and checks that
 * work done in the first one's editor reaches both. GroupProgram brings the program up and opens
 * that editor; its helpers look at the frames on the simulated bus, the devices' own data and the
 * program's copy of that data, which can differ until messages have been handled. The test is one
 * long run (store, recall, file load, lock, failed recall), so a stage starts from the state the
 * one before it left.
 */
#include "panels/e2e/EditorProgram.h"

#include <set>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include "app/ShellFixture.h"
#include "editor/loudspeaker/BrisaLockPages.h"
#include "editor/loudspeaker/BrisaPresetPages.h"
#include "panels/device/BrisaLockpanel.h"
#include "panels/preset/PresetPanels.h"

using namespace editore2e;

namespace {

constexpr int kFirst = 1;
constexpr int kSecond = 3;
using Bytes = std::vector<uint8_t>;

// The frames, each once.
std::set<Bytes> Distinct(const std::vector<Bytes>& frames)
{
    // A set drops repeated frames, so counting its members is not upset by a frame that was sent
    // twice.
    return {frames.begin(), frames.end()};
}

// Two satellites in group 1 with group link on, on line and read up; the first one's
// editor open in SETUP mode (Setup, Preset, Lock).
struct GroupProgram : Program {
    GroupProgram() : Program(wxSize(1260, 960), {{kFirst, 32}, {kSecond, 32}})
    {
        // The group is written into the devices before OpenFirst goes on line, so reading them up
        // already finds both in the same group.
        for (int nickname : {kFirst, kSecond})
            devices->ChangeData(nickname, [](CDeviceData& d) { d.SetConfigValue3(1); });
        frame->GetSettings().m_groupLink = 1;
    }
    // Both devices must be read up before the mode changes and the editor opens. Slots 1 and 2 of
    // the notebook are the preset and lock pages; if the notebook or either page is missing the
    // result is false, and the caller must stop there because the page pointers are then null.
    bool OpenFirst()
    {
        Command(MainFrame::ID_ONLINE);
        if (!TickUntil([&] { return ReadUp(kFirst) && ReadUp(kSecond); }))
            return false;
        Command(MainFrame::ID_SETUP_MODE);
        first = frame->m_deviceManager.FindNode(kFirst);
        second = frame->m_deviceManager.FindNode(kSecond);
        frame->SelectDevice(first);
        frame->OpenEditor(0);
        RunUntil([&] { return Notebook() != nullptr; });
        presetPage = Notebook() ? dynamic_cast<sonvia::PresetPage*>(Notebook()->GetSlotPage(1)) : nullptr;
        lockPage = Notebook() ? dynamic_cast<sonvia::LockPage*>(Notebook()->GetSlotPage(2)) : nullptr;
        return presetPage && lockPage;
    }
    // The data of the frames the program sent to a device: class 0, the type and the
    // transfer command given.
    std::vector<Bytes> SentFrames(int nickname, int type, int command)
    {
        // Frames keep the order they were sent in, so a caller can compare a whole sequence. The
        // size test comes before data[0], the nickname, and data[1], the command, are read.
        std::vector<Bytes> frames;
        for (const auto& sent : daemon.Bus().Sent()) {
            const auto& e = sent.event;
            if (e.vscpClass == 0 && e.vscpType == type && e.data.size() >= 2 && e.data[0] == nickname &&
                e.data[1] == command)
                frames.push_back(e.data);
        }
        return frames;
    }
    // Unlike SentFrames this keeps the whole event and does not filter by device, so the sender's
    // guid and the order between the two devices can be checked.
    std::vector<sonvia::SentEvent> SentOfType(int type)
    {
        std::vector<sonvia::SentEvent> found;
        for (const auto& sent : daemon.Bus().Sent())
            if (sent.event.vscpClass == 0 && sent.event.vscpType == type)
                found.push_back(sent);
        return found;
    }
    // Reads the level held by the simulated device, not the program's copy; for that one use
    // Data().
    int InputLevel(int nickname)
    {
        return DeviceValue(nickname, [](CCoreDeviceData& d) { return d.Inputs[0].Level.Level.value; });
    }
    std::string Password(int nickname)
    {
        std::string chars;
        // The characters are copied out inside the callback, and by length, so a zero character in
        // the password is kept.
        devices->ChangeData(nickname, [&](CDeviceData& d) {
            const auto stored = d.GetPasswordChars();
            chars.assign(stored.begin(), stored.end());
        });
        return chars;
    }
    int Locked(int nickname)
    {
        return DeviceValue(nickname, [](CCoreDeviceData& d) { return d.IsDeviceLocked() ? 1 : 0; });
    }
    // Hands the button a click event directly, without the mouse, so the handler has run by the
    // time ProcessWindowEvent returns.
    void Click(wxWindow* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        RunUntil([] { return true; });
    }
    // Answers the next password dialog with the text.
    void Typing(const wxString& text)
    {
        // The text is captured by value because the callback runs after Typing has returned. A
        // dialog that is not a text entry gets wxID_NONE. The test sets the answer once and then
        // clicks the lock button twice, so the same text serves for locking and unlocking.
        boxes.act = [text](wxDialog* dialog) {
            auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
            if (!entry)
                return static_cast<int>(wxID_NONE);
            entry->SetValue(text);
            return static_cast<int>(wxID_OK);
        };
    }
    // The program's own copy of a device's data. The node must be one that OpenFirst found and
    // must hold CCoreDeviceData, since the cast result is dereferenced at once.
    CCoreDeviceData& Data(CDeviceNode* node) const { return *dynamic_cast<CCoreDeviceData*>(node->GetLiveData()); }

    // These four stay null until OpenFirst has filled them.
    CDeviceNode* first = nullptr;
    CDeviceNode* second = nullptr;
    sonvia::PresetPage* presetPage = nullptr;
    sonvia::LockPage* lockPage = nullptr;
};

void Shot(wxWindow* window, const wxString& name)
{
    sonvia::test::SaveShot(window, name, "i35-");
}

} // namespace

TEST(PresetLockEndToEnd, GroupOfTwoSatellites)
{
    GroupProgram p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    ASSERT_TRUE(p.OpenFirst());
    auto* box = p.presetPage->GetPresetPanel();
    // The answer given to message boxes, such as the question asked before a recall.
    p.boxes.answer = wxID_YES;

    // Store "ABC" at location 5: number, then the name's characters 3,2,1,0,7,6,5,4,11,10,9,8.
    p.daemon.Bus().ClearSent();
    auto* store = dynamic_cast<sonvia::PresetStoreDialog*>(box->MakeStoreDialog());
    ASSERT_NE(store, nullptr);
    store->Show();
    store->GetList()->SetSelection(5);
    store->GetNameField()->SetValue("ABC");
    Shot(store, "preset-store-dialog");
    p.Click(store->GetStoreButton());
    for (int n : {kFirst, kSecond}) {
        // "ABC" is padded with blanks to 12 characters. Byte 4 counts the frames from 0 to 4.
        // Frame 0 holds location 5 and character 3, a blank; frame 1 holds characters 2, 1, 0,
        // hence C, B, A; the last has just characters 9 and 8 left, so it is one byte shorter. The
        // comparison covers order and number of frames too.
        const std::vector<Bytes> expected = {
            {static_cast<uint8_t>(n), 38, 0, 0, 0, 0, 5, ' '},
            {static_cast<uint8_t>(n), 38, 0, 0, 1, 'C', 'B', 'A'},
            {static_cast<uint8_t>(n), 38, 0, 0, 2, ' ', ' ', ' '},
            {static_cast<uint8_t>(n), 38, 0, 0, 3, ' ', ' ', ' '},
            {static_cast<uint8_t>(n), 38, 0, 0, 4, ' ', ' '},
        };
        EXPECT_EQ(p.SentFrames(n, 40, 38), expected) << n;
    }
    EXPECT_EQ(p.Data(p.first).Presets.Entries[5].GetName(), "ABC         ");
    // Locations count from 0 and the caption from 1, so location 5 reads as 6.
    EXPECT_EQ(box->GetCaption()->GetLabel(), "Preset  6-U -ABC");

    // A level change on the group, then the recall of 5 brings the stored level back
    // on both devices and in the editor.
    const int stored = p.InputLevel(kFirst);
    // Picks a level that surely differs from the stored one; otherwise the recall could pass
    // without having changed anything.
    const int changed = stored == 100 ? 120 : 100;
    box->SendValue(p.Data(p.first).Inputs[0].Level.Level, changed);
    // Both devices must hold the new level before the recall, or a late level frame could
    // overwrite the recalled value.
    ASSERT_TRUE(RunUntil([&] { return p.InputLevel(kFirst) == changed && p.InputLevel(kSecond) == changed; }));
    p.daemon.Bus().ClearSent();
    auto* recall = dynamic_cast<sonvia::PresetRecallDialog*>(box->MakeRecallDialog());
    ASSERT_NE(recall, nullptr);
    recall->Show();
    recall->GetList()->SetSelection(5);
    Shot(recall, "preset-recall-dialog");
    p.Click(recall->GetRecallButton());
    const auto requests = p.SentOfType(39);
    ASSERT_EQ(requests.size(), 2u);
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& e = requests[i].event;
        // The request to the edited device goes first and the peer's second. Location 5 is the
        // last byte.
        EXPECT_EQ(e.data, (Bytes{static_cast<uint8_t>(i == 0 ? kFirst : kSecond), 37, 0, 0, 5}));
        EXPECT_EQ(e.guid[11], 0x48);
        EXPECT_EQ(e.guid[12], 0x02);
    }
    EXPECT_EQ(p.InputLevel(kFirst), stored);
    EXPECT_EQ(p.InputLevel(kSecond), stored);
    // The devices were checked straight after the click; the program's copies get time to catch
    // up.
    EXPECT_TRUE(RunUntil([&] { return p.Data(p.first).Inputs[0].Level.Level.value == stored; }));
    EXPECT_TRUE(RunUntil([&] { return p.Data(p.second).Inputs[0].Level.Level.value == stored; }));
    p.Notebook()->SetSelection(1);
    Shot(p.Notebook(), "preset-page");
    p.Notebook()->SetSelection(2);

    // A preset file loaded into the first device goes to both: 14 configuration and 195
    // setup frames each. A frame whose answer came late (a busy machine) is sent again.
    const wxString path = p.home.File("group.dvp").string();
    // The file is written from the first device's own data, so loading it needs no file kept
    // beside the test.
    ASSERT_EQ(p.first->SavePresetFile(path), 0);
    p.daemon.Bus().ClearSent();
    ASSERT_TRUE(p.presetPage->GetFilePanel()->LoadPresetFile(path));
    for (int n : {kFirst, kSecond}) {
        // Command 39 carries the configuration frames and command 40 the setup frames. Counting
        // distinct frames lets a repeated one pass, while a missing one still lowers the count.
        EXPECT_EQ(Distinct(p.SentFrames(n, 40, 39)).size(), 14u) << n;
        EXPECT_EQ(Distinct(p.SentFrames(n, 40, 40)).size(), 195u) << n;
    }

    // Locking locks both; unlocking with the password unlocks both.
    wxButton* lockButton = p.lockPage->GetLockPanel()->GetLockButton();
    const std::string abc = "abc         ";
    // The password characters expected after unlocking: eleven blanks and a zero. The zero is
    // appended by count because a string built from a plain literal would end before it.
    const std::string open = std::string(11, ' ') + std::string(1, '\0');
    p.Typing("abc");
    p.Click(lockButton);
    EXPECT_EQ(p.Locked(kFirst), 1);
    EXPECT_EQ(p.Locked(kSecond), 1);
    EXPECT_EQ(p.Password(kFirst), abc);
    EXPECT_EQ(p.Password(kSecond), abc);
    EXPECT_TRUE(RunUntil([&] { return p.Notebook()->GetCaption().EndsWith(";  Device Lock: LOCKED"); }));
    Shot(p.Notebook(), "lock-page-locked");
    // The same button unlocks when the device is locked, so the order of clicks decides what each
    // one does.
    p.Click(lockButton);
    EXPECT_EQ(p.Locked(kFirst), 0);
    EXPECT_EQ(p.Locked(kSecond), 0);
    EXPECT_EQ(p.Password(kSecond), open);
    Shot(p.Notebook(), "lock-page-unlocked");

    // A peer locked with another password is left alone.
    p.Data(p.second).SetDeviceLocked(1);
    p.Data(p.second).SetLockType(0);
    const std::string xyz = "xyz         ";
    p.Data(p.second).SetPasswordChars(sonvia::NameChars(reinterpret_cast<const uint8_t*>(xyz.data()), 12));
    p.second->SendLockSettings();
    // Without this wait the next click could reach the peer before it holds the other password.
    ASSERT_TRUE(RunUntil([&] { return p.Locked(kSecond) == 1 && p.Password(kSecond) == xyz; }));
    p.Typing("abc");
    p.Click(lockButton);
    EXPECT_EQ(p.Locked(kFirst), 1);
    EXPECT_EQ(p.Password(kFirst), abc);
    EXPECT_EQ(p.Password(kSecond), xyz);
    p.Click(lockButton);
    EXPECT_EQ(p.Locked(kFirst), 0);
    EXPECT_EQ(p.Locked(kSecond), 1);
    EXPECT_EQ(p.Password(kSecond), xyz);

    // With its replies switched off the first device does not complete a recall: the
    // warning shows and the caption stays.
    p.boxes.messages.clear();
    const wxString caption = box->GetCaption()->GetLabel();
    const wxString paneCaption = p.Notebook()->GetCaption();
    sonvia::SimDeviceFaults mute;
    mute.noReplies = true;
    p.devices->SetFaults(kFirst, mute);
    recall = dynamic_cast<sonvia::PresetRecallDialog*>(box->MakeRecallDialog());
    ASSERT_NE(recall, nullptr);
    recall->Show();
    // Location 7 differs from the 5 recalled before, so a failed recall that was wrongly accepted
    // would show in CfgPresetNumber.
    recall->GetList()->SetSelection(7);
    p.Click(recall->GetRecallButton());
    EXPECT_EQ(p.boxes.messages,
              (std::vector<wxString>{"You are recalling a preset, \n are you sure?|Preset Recall",
                                     "Unexpected error recalling the preset, \n check the connected device status!|"
                                     "Recall preset."}));
    EXPECT_EQ(box->GetCaption()->GetLabel(), caption);
    EXPECT_EQ(p.Notebook()->GetCaption(), paneCaption);
    recall->Destroy();
    EXPECT_EQ(p.Data(p.first).Config.CfgPresetNumber.value, 5);
    p.devices->SetFaults(kFirst, sonvia::SimDeviceFaults{});
}
