// The live faces against nodes of the fake network: group, find, mutes, the Signal view's
// buttons and colours, the ID label and the Name and Preset views.
#include "CanvasFixture.h"

#include <chrono>

#include <wx/choice.h>
#include <wx/modalhook.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "dialogs/dlgChangeGroup.h"

namespace canvastest {
namespace {

using FaceTest = CanvasFixture;
using Clock = std::chrono::steady_clock;

// Answers the group dialog with an entry, or notes that it was asked.
class GroupDialogAnswer : public wxModalDialogHook {
public:
    // Registering makes wxWidgets call Enter before any modal dialog opens, for as long as this
    // object lives. A negative entry stands for a user who cancels.
    explicit GroupDialogAnswer(int entry) : m_entry(entry) { Register(); }
    ~GroupDialogAnswer() override { Unregister(); }
    // Returning anything but wxID_NONE keeps the dialog from being shown and becomes the result of
    // ShowModal, so the test never blocks.
    int Enter(wxDialog* dialog) override
    {
        // Other dialogs are cancelled without being counted, so the counter stands for group
        // dialogs alone.
        auto* group = wxDynamicCast(dialog, dlgChangeGroup);
        if (!group)
            return wxID_CANCEL;
        ++shown;
        caption = dialog->GetTitle();
        // Read before the selection is changed, so it holds the entry that the dialog opened with.
        shownWith = group->GetChoice()->GetSelection();
        if (m_entry < 0)
            return wxID_CANCEL;
        group->GetChoice()->SetSelection(m_entry);
        // SetSelection sends no event by itself. The choice event is built and processed by hand
        // so that the dialog learns of the pick as it would from a user.
        wxCommandEvent pick(wxEVT_CHOICE, group->GetChoice()->GetId());
        pick.SetInt(m_entry);
        pick.SetEventObject(group->GetChoice());
        group->GetChoice()->ProcessWindowEvent(pick);
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

    int shown = 0;
    int shownWith = -1;
    wxString caption;

private:
    int m_entry;
};

// Gives the live data itself, so a write changes the node directly. The node must be an amplifier
// (types 70 to 72 in these tests); for other data the cast would give null, which is dereferenced
// here.
CRuvoDeviceData& Ruvo(CDeviceNode* node)
{
    return *dynamic_cast<CRuvoDeviceData*>(node->GetLiveData());
}

TEST_F(FaceTest, GroupButtonShowsSetsAndSendsTheGroup)
{
    CDeviceNode* node = Add(32);
    sonvia::ShapeFace* face = FaceOf(node);
    const int n = node->GetNickname();
    EXPECT_EQ(face->GetGroupButton()->GetLabel(), "GR:--");
    EXPECT_TRUE(face->GetGroupButton()->IsShown());
    // The group is kept in this configuration value, where 0 is shown as "--". Writing it directly
    // does not go through the face, hence the refresh before the label is read.
    node->GetLiveData()->SetConfigValue3(12);
    face->RefreshFace();
    EXPECT_EQ(face->GetGroupButton()->GetLabel(), "GR:12");

    shell.editedNode = node;
    // Set beforehand so that the 0 expected below shows that SetGroup clears the flag.
    node->GetLiveData()->SetPresetModified(1);
    // Groups end at 32, so 33 is taken as 0, not assigned. Starting from 12 makes the change
    // visible.
    ShapeOf(node)->SetGroup(33);
    EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 0);
    EXPECT_EQ(node->GetGroup(), 0);
    EXPECT_EQ(node->GetLiveData()->GetPresetModified(), 0);
    EXPECT_EQ(face->GetGroupButton()->GetLabel(), "GR:--");
    ASSERT_EQ(main.rec.Of("SendParameter").size(), 1u);
    // Nickname, page 1, register 26, value 0, one byte, not propagated.
    EXPECT_EQ(main.rec.Of("SendParameter")[0].args, (std::vector<int>{n, 0x0001, 26, 0, 1, 0}));
    ASSERT_EQ(shell.rec.Of("UpdatePages").size(), 1u);
    // The page arrives split into its high and low byte: 0x0001 gives 0 and 1, followed by the
    // register 26.
    EXPECT_EQ(shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{n, 0, 1, 26}));

    // The button opens the dialog in SETUP only; the last entry is group 32.
    main.rec.Clear();
    {
        GroupDialogAnswer answer(32);
        face->GetGroupButton()->Click();
        EXPECT_EQ(answer.shown, 1);
        EXPECT_EQ(answer.caption, "Change Group");
        // The dialog opens on the node's current group, which the refused 33 left at 0.
        EXPECT_EQ(answer.shownWith, 0);
    }
    EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 32);
    EXPECT_EQ(face->GetGroupButton()->GetLabel(), "GR:32");
    EXPECT_EQ(main.rec.Of("SendParameter").at(0).args, (std::vector<int>{n, 0x0001, 26, 32, 1, 0}));
    {
        // The block ends the previous hook before this one starts, so only one answers the click.
        // Cancelling must leave group 32 in place.
        GroupDialogAnswer cancel(-1);
        face->GetGroupButton()->Click();
        EXPECT_EQ(cancel.shownWith, 32);
    }
    EXPECT_EQ(node->GetLiveData()->GetConfigValue3(), 32);
    SetView(sonvia::kModeEdit, 0);
    {
        GroupDialogAnswer answer(3);
        face->GetGroupButton()->Click();
        // The entry 3 would be applied if the dialog opened; outside SETUP the click does not even
        // ask.
        EXPECT_EQ(answer.shown, 0);
    }
}

// Amplifier and loudspeaker line 1; the line 1 face lays its view out again on every
// refresh of its shape, which the wait runs all along.
TEST_F(FaceTest, FindTurnsBlueForFiveSecondsFromTheLastClick)
{
    for (const int type : {71, 32}) {
        SCOPED_TRACE(type);
        CDeviceNode* node = Add(type);
        sonvia::ShapeFace* face = FaceOf(node);
        sonvia::FaceButton* find = face->GetButton(0);
        ASSERT_EQ(find->GetLabel(), "F");
        EXPECT_EQ(ShownButtons(face), std::vector<std::string>{"F"});

        // The face's find timer, seen before the face handles it.
        int ends = 0;
        Clock::time_point endedAt;
        // A handler bound later runs first, so the test notes the time before the face changes the
        // button.
        face->Bind(wxEVT_TIMER, [&](wxTimerEvent& event) {
            ++ends;
            endedAt = Clock::now();
            // Without Skip the event would end here, the face's own handler would not run and the
            // button would stay blue.
            event.Skip();
        });
        main.rec.Clear();
        find->Click();
        EXPECT_EQ(find->GetBackgroundColour(), wxColour(0, 0, 255));
        // Puts about a second between the clicks. A timer that was not restarted would then end
        // some four seconds after the second click, and the check of the duration would fail.
        ASSERT_TRUE(sonvia::test::WaitTimerPeriod(std::chrono::seconds(1)));
        // A second click starts the five seconds afresh: blue until the one end of the
        // timer, five seconds after it at the earliest, through every refresh.
        const auto again = Clock::now();
        // The time is taken just before the click, so the measured span cannot come out shorter
        // than the timer's own.
        find->Click();
        EXPECT_EQ(main.rec.Of("SendCommand6").size(), 2u);
        EXPECT_EQ(main.rec.Of("SendCommand6")[0].args, std::vector<int>{node->GetNickname()});
        wxString greyedBefore;
        // The condition doubles as the load: each poll refreshes the face until the timer ends.
        // Only the first colour other than blue is kept, as text for the failure message.
        ASSERT_TRUE(testkit::WaitFor([&] {
            if (ends == 0 && greyedBefore.empty()) {
                face->RefreshFace();
                if (find->GetBackgroundColour() != wxColour(0, 0, 255))
                    greyedBefore = find->GetBackgroundColour().GetAsString();
            }
            return ends > 0;
        }));
        EXPECT_EQ(greyedBefore, "") << "a refresh before the end of the find";
        EXPECT_EQ(ends, 1);
        EXPECT_GE(endedAt - again, std::chrono::milliseconds(sonvia::ShapeFace::kFindMilliseconds));
        EXPECT_EQ(find->GetBackgroundColour(), wxColour(230, 230, 230));
        // One more refresh shows that the grey is lasting and that the blue does not return with
        // the next layout.
        face->RefreshFace();
        EXPECT_EQ(find->GetBackgroundColour(), wxColour(230, 230, 230));
    }
}

TEST_F(FaceTest, FindOfTheSecondLineOnlySendsAndWithoutCommandsGoesToTheNodesNetwork)
{
    // This type sends the command like the others, but its button keeps the grey background.
    CDeviceNode* node = Add(0);
    sonvia::FaceButton* find = FaceOf(node)->GetButton(0);
    find->Click();
    EXPECT_EQ(main.rec.Of("SendCommand6").size(), 1u);
    EXPECT_EQ(find->GetBackgroundColour(), wxColour(230, 230, 230));

    // CanvasShell now hands out the base's commands, so the click appears in shell.rec as a
    // WriteParameter and no longer as a SendCommand6 of the main window.
    main.withCommands = false;
    CDeviceNode* brisa = Add(32);
    FaceOf(brisa)->GetButton(0)->Click();
    ASSERT_EQ(shell.rec.Of("WriteParameter").size(), 1u);
    EXPECT_EQ(shell.rec.Of("WriteParameter")[0].args, (std::vector<int>{brisa->GetNickname(), 0, 0, 6, 255, 1}));
}

TEST_F(FaceTest, SignalViewShowsTheChannelsOfTheDevice)
{
    // A pair mode of 2 leaves only the first channel of its pair: type 72 with modes 1 and 2 shows
    // I1, I2, O1, O2 but only I3 and O3. Type 70 has just the first pair, so its buttons end at
    // O2.
    struct Case {
        int type;
        int pair12;
        int pair34;
        std::vector<std::string> shown;
    } cases[] = {
        {70, 0, 0, {"I1", "I2", "O1", "O2"}},
        {70, 2, 0, {"I1", "O1"}},
        {71, 0, 0, {"I1", "I2", "O1", "O2", "I3", "I4", "O3", "O4"}},
        {72, 1, 2, {"I1", "I2", "O1", "O2", "I3", "O3"}},
        {64, 0, 0, {"A", "1", "3", "5", "B", "2", "4", "6"}},
        {65, 0, 0, {"A", "1", "3", "5", "B", "2", "4", "6"}},
        {32, 0, 0, {"I", "L", "H"}},
        {33, 0, 0, {"I", "L"}},
        {0, 0, 0, {"I", "L", "H"}},
        {7, 0, 0, {"I", "L"}},
    };
    SetView(sonvia::kModeEdit, 3);
    for (const Case& c : cases) {
        CDeviceNode* node = Add(c.type);
        // Only the amplifiers carry pair modes, and Ruvo() must not be called for a node with
        // other data.
        if (c.type >= 70) {
            Ruvo(node).Ch12Mode.value = c.pair12;
            Ruvo(node).Ch34Mode.value = c.pair34;
        }
        // The modes were written straight into the data, so the face has to lay out its buttons
        // again before they are counted.
        FaceOf(node)->RelayoutFace();
        EXPECT_EQ(ShownButtons(FaceOf(node)), c.shown) << c.type;
    }
    // The processor shows its eight in the Find view too.
    SetView(sonvia::kModeSetup, 0);
    CDeviceNode* lm = Add(64);
    EXPECT_EQ(ShownButtons(FaceOf(lm)).size(), 8u);
}

TEST_F(FaceTest, MuteClickInTheEditSignalViewTogglesPaintsAndSends)
{
    SetView(sonvia::kModeEdit, 3);
    CDeviceNode* node = Add(71);
    sonvia::ShapeFace* face = FaceOf(node);
    shell.editedNode = node;
    Ruvo(node).SetLockType(3);
    face->RelayoutFace();
    // A reference to the live value, so the same name shows the state after each click. Index 1
    // counts from zero and is therefore output 2, the button "O2".
    const CBaseData& mute = Ruvo(node).Outputs[1].Level.Mute;
    ASSERT_EQ(mute.value, 0);
    sonvia::FaceButton* o2 = face->GetButtonByLabel("O2");
    ASSERT_TRUE(o2->IsEnabled());
    o2->Click();
    EXPECT_EQ(mute.value, 1);
    EXPECT_EQ(o2->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(node->GetLiveData()->GetPresetModified(), 1);
    ASSERT_EQ(main.rec.Of("SendParameter").size(), 1u);
    // The new value 1 goes out as one byte, this time propagated, unlike the group. Page and
    // register come from the value's own description.
    EXPECT_EQ(main.rec.Of("SendParameter")[0].args,
              (std::vector<int>{node->GetNickname(), mute.VscpInfo.page, mute.VscpInfo.reg, 1, 1, 1}));
    EXPECT_EQ(mute.VscpInfo.page, 0x1200);
    ASSERT_EQ(shell.rec.Of("UpdatePages").size(), 1u);
    // The page 0x1200 is split as for the group: high byte 0x12, low byte 0, then the register.
    EXPECT_EQ(shell.rec.Of("UpdatePages")[0].args, (std::vector<int>{node->GetNickname(), 0x12, 0, mute.VscpInfo.reg}));
    o2->Click();
    EXPECT_EQ(mute.value, 0);
    EXPECT_EQ(o2->GetBackgroundColour(), wxColour(230, 230, 230));

    // LIVE: the same click does nothing.
    main.rec.Clear();
    SetView(sonvia::kModeLive, 0);
    face->RefreshFace();
    face->GetButtonByLabel("O2")->Click();
    EXPECT_EQ(mute.value, 0);
    EXPECT_TRUE(main.rec.Of("SendParameter").empty());

    // The first line mutes only at lock type 3 or more.
    SetView(sonvia::kModeEdit, 3);
    CDeviceNode* brisa = Add(32);
    auto& core = *dynamic_cast<CCoreDeviceData*>(brisa->GetLiveData());
    // Type 2 is the highest that still refuses the mute, so 2 and 3 test both sides of the limit.
    core.SetLockType(2);
    FaceOf(brisa)->RefreshFace();
    FaceOf(brisa)->GetButtonByLabel("I")->Click();
    EXPECT_EQ(core.Inputs[0].Level.Mute.value, 0);
    core.SetLockType(3);
    // The face is not refreshed after the type is raised, so the click itself has to read the
    // current lock type.
    FaceOf(brisa)->GetButtonByLabel("I")->Click();
    EXPECT_EQ(core.Inputs[0].Level.Mute.value, 1);
}

TEST_F(FaceTest, SignalColoursFollowTheFlagsWhileConnectedAndMutesAlways)
{
    SetView(sonvia::kModeEdit, 3);
    CDeviceNode* node = Add(71);
    sonvia::ShapeFace* face = FaceOf(node);
    CRuvoDeviceData& data = Ruvo(node);
    node->SetDataState(CDeviceNode::kReal);
    // Flag colours need an active node. The second half changes only this state and leaves the
    // data alone, so whatever disappears there depended on the connection.
    node->SetState(DEVNODE_COM_ACTIVE);
    data.CtrlData.DecodeFlags(0x0001 | 0x0008 | 0x0200);
    data.Inputs[2].Level.Mute.value = 1;
    data.CtrlData.Protect[2] = 1;
    face->RefreshFace();
    // Looks the button up afresh on each call, so the same checks work again after the state has
    // changed.
    auto colour = [&](const char* label) { return face->GetButtonByLabel(label)->GetBackgroundColour(); };
    const wxColour grey(230, 230, 230), green(0, 255, 0), orange(255, 128, 0), red(255, 0, 0);
    EXPECT_EQ(colour("I1"), green);
    EXPECT_EQ(colour("I2"), orange);
    EXPECT_EQ(colour("O1"), orange);
    EXPECT_EQ(colour("I3"), red);
    // This channel has neither a flag nor a mute and shows that the others' colours do not spread.
    EXPECT_EQ(colour("O4"), grey);
    EXPECT_EQ(face->GetIdLabel()->GetBackgroundColour(), red);
    EXPECT_EQ(face->GetIdLabel()->GetForegroundColour(), wxColour(0, 0, 0));

    // Lost: only the mute stays; no overload warning.
    node->SetState(DEVNODE_COM_NOTACTIVE);
    face->RefreshFace();
    EXPECT_EQ(colour("I1"), grey);
    EXPECT_EQ(colour("O1"), grey);
    // The mute is a setting in the data and not a live signal, so it is still painted red without
    // a connection.
    EXPECT_EQ(colour("I3"), red);
    EXPECT_EQ(face->GetIdLabel()->GetBackgroundColour(), wxColour(0, 0, 0));
}

TEST_F(FaceTest, IdLabelTellsDemoBootAndLock)
{
    CDeviceNode* node = Add(32);
    sonvia::ShapeFace* face = FaceOf(node);
    const wxString n = wxString::Format("%d", node->GetNickname());
    // A new node has no real data yet, which the label tells by "DEMO" before the nickname.
    EXPECT_EQ(face->GetIdLabel()->GetLabel(), " ID:DEMO" + n);

    node->SetDataState(CDeviceNode::kReal);
    node->SetBootLoader(true);
    face->RelayoutFace();
    EXPECT_EQ(face->GetIdLabel()->GetLabel(), " ID:BOOT" + n);
    // Boot loader: the face's buttons do nothing.
    {
        GroupDialogAnswer answer(3);
        face->GetGroupButton()->Click();
        face->GetButton(0)->Click();
        EXPECT_EQ(answer.shown, 0);
    }
    // Both the group button and the find button were clicked above: no dialog was asked for and no
    // command was sent.
    EXPECT_TRUE(main.rec.Of("SendCommand6").empty());

    node->SetBootLoader(false);
    node->GetLiveData()->SetDeviceLocked(1);
    face->RelayoutFace();
    // For a locked device the prefix itself changes from " ID:" to " LK:"; the leading space
    // belongs to the text.
    EXPECT_EQ(face->GetIdLabel()->GetLabel(), " LK:" + n);
}

TEST_F(FaceTest, NameAndPresetViewsShowLiveTexts)
{
    CDeviceNode* node = Add(32);
    sonvia::ShapeFace* face = FaceOf(node);
    auto& data = *dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    // This is the device's own name, shown in view 1. The preset's name, shown in view 2, is a
    // separate text and is changed by data.SetName below.
    data.Config.Name.SetName("STAGE LEFT");
    SetView(sonvia::kModeSetup, 1);
    face->RefreshFace();
    EXPECT_TRUE(ShownButtons(face).empty());
    EXPECT_TRUE(face->GetNameLabel()->IsShown());
    EXPECT_EQ(face->GetNameLabel()->GetLabel(), "STAGE LEFT");
    EXPECT_EQ(face->GetNameLabel()->GetBackgroundColour(), wxColour(230, 230, 230));

    SetView(sonvia::kModeSetup, 2);
    face->RefreshFace();
    // Kept so that the last check can show that the label really changed. Comparing label and data
    // alone would also pass if SetName had no effect.
    const wxString preset = data.GetPresetNameTrimmed();
    EXPECT_EQ(face->GetNameLabel()->GetLabel(), preset);
    data.SetName("SHOW 2");
    face->RefreshFace();
    EXPECT_EQ(face->GetNameLabel()->GetLabel(), data.GetPresetNameTrimmed());
    EXPECT_NE(face->GetNameLabel()->GetLabel(), preset);
}

TEST(GroupDialog, ThirtyThreeEntriesAndTheSelectionIsTheGroup)
{
    // Declared before the dialog, so the parent window is destroyed after it.
    testkit::TestFrame t;
    dlgChangeGroup dialog(t.frame, "Change Group");
    EXPECT_EQ(dialog.GetId(), 10162);
    EXPECT_EQ(dialog.GetName(), "ID_DLGCHANGEGROUP");
    wxChoice* choice = dialog.GetChoice();
    EXPECT_EQ(choice->GetName(), "ID_PSelectionChoice");
    // Entry 0 stands for no group and entries 1 to 32 for the groups, so an entry's index is the
    // group number and needs no conversion.
    ASSERT_EQ(choice->GetCount(), 33u);
    EXPECT_EQ(choice->GetString(0), "Not Assigned");
    EXPECT_EQ(choice->GetString(1), "Group 1: ");
    EXPECT_EQ(choice->GetString(32), "Group 32: ");
    EXPECT_EQ(choice->GetString(7), "Group 7: ");
    dialog.SetGroup(7);
    EXPECT_EQ(choice->GetSelection(), 7);
    // Choosing "Not Assigned" gives 0.
    choice->SetSelection(0);
    wxCommandEvent chosen(wxEVT_CHOICE, dlgChangeGroup::kChoiceId);
    chosen.SetInt(0);
    chosen.SetEventObject(choice);
    // Setting the selection alone would leave the dialog at group 7; it takes the new group from
    // this event.
    choice->ProcessWindowEvent(chosen);
    EXPECT_EQ(dialog.GetGroup(), 0);
    dialog.SetGroup(12);
    EXPECT_EQ(choice->GetSelection(), 12);
    // A number beyond 32 falls back to 0 and moves the selection along. Starting from 12 shows
    // that the old group is not simply kept.
    dialog.SetGroup(40);
    EXPECT_EQ(dialog.GetGroup(), 0);
    EXPECT_EQ(choice->GetSelection(), 0);
}

} // namespace
} // namespace canvastest
