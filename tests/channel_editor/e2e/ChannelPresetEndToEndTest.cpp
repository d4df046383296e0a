/*
 * Runs one long scenario against three simulated devices on a simulated bus: channel names and
 * presets edited through real pages and dialogs, the lock's effect on a preset page, and live
 * meters. Pages are built over a node's live data; what they send travels over the bus to the
 * device, and the test compares both ends, the device's copy through AtDevice and the node's
 * through GetLiveData. The steps share one program and depend on order: devices are prepared
 * before going on line, a preset is stored before it is recalled, and the four-channel amplifier
 * is silenced last because nothing after that can talk to it.
 */
#include "panels/e2e/EditorProgram.h"

#include "app/ShellFixture.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/amplifier/RuvoPresetPages.h"
#include "editor/processor/LmxPages.h"
#include "editor/processor/LmxPresetPages.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/level/MeterStrips.h"
#include "panels/preset/PresetPanels.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"

using namespace editore2e;

namespace {

CLmDeviceData& Lm(CDeviceData& data)
{
    // A cast to a reference throws std::bad_cast when the data belongs to another device type, so
    // a mixed-up nickname ends the test instead of giving a null pointer.
    return dynamic_cast<CLmDeviceData&>(data);
}

CRuvoDeviceData& Ruvo(CDeviceData& data)
{
    return dynamic_cast<CRuvoDeviceData&>(data);
}

// Bus nicknames, used both to look up nodes and to address the simulated devices; the recall event
// checked below carries one as its first data byte.
constexpr int kTwoChannel = 1;
constexpr int kFourChannel = 2;
constexpr int kProcessor = 3;

// A page built on a frame of its own over the node's data, as its creator would.
template <class Page>
Page* BuildOnFrame(const char* className, CDeviceNode* node)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, className, wxPoint(0, 0), wxSize(900, 400));
    auto* page = dynamic_cast<Page*>(wxClassInfo::FindClass(className)->CreateObject());
    // The object is only default-constructed so far, so it gets its node and data before Create
    // and BuildPage make the controls that show them. The page becomes a child of the frame, which
    // is why callers clean up with GetParent()->Destroy().
    page->SetPageData(node, node->GetLiveData());
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1300, 500), 0);
    page->BuildPage();
    frame->Show();
    RunUntil([frame] { return frame->IsShownOnScreen(); });
    // The frame shows the page's whole content, which the page measured as it was built.
    frame->SetClientSize(page->ContentSize() + wxSize(20, 40));
    page->SetSize(frame->GetClientSize());
    page->Layout();
    RunUntil([] { return true; });
    return page;
}

void Click(wxWindow* button)
{
    // The event goes straight to the button's handlers, with no mouse involved. It would reach
    // them even if the button were disabled, so whether a button is enabled has to be checked
    // separately.
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
    RunUntil([] { return true; });
}

// Five 5-bit meter readings packed from bit 0, as the amplifier's meter words carry them.
uint32_t MeterWord(std::initializer_list<uint32_t> readings)
{
    uint32_t word = 0;
    int pos = 0;
    for (uint32_t reading : readings) {
        // The mask keeps a reading above 31 from spilling into its neighbour. For example {20, 0,
        // 12, 0} gives 20 | 12 << 10 = 12308. Six readings fill 30 bits; a seventh would be cut to
        // two bits, and an eighth would shift past the width of the word, which is undefined.
        word |= (reading & 0x1F) << pos;
        pos += 5;
    }
    return word;
}

// The two amplifiers and the processor read up; the 70 locked at lock type 0, the others
// open at lock type 3.
struct ChannelProgram : Program {
    ChannelProgram()
        : Program(wxSize(1200, 800), {{kTwoChannel, 70}, {kFourChannel, 72}, {kProcessor, 65}})
    {
        // The base Program is complete by now, so the simulated devices exist. Their lock state is
        // set before ReadUpAll goes on line, so that reading them up carries it into the nodes'
        // data.
        devices->ChangeData(kTwoChannel, [](CDeviceData& d) {
            d.SetDeviceLocked(1);
            d.SetLockType(0);
        });
        for (int nickname : {kFourChannel, kProcessor})
            devices->ChangeData(nickname, [](CDeviceData& d) { d.SetLockType(3); });
    }
    bool ReadUpAll()
    {
        Command(MainFrame::ID_ONLINE);
        return TickUntil([&] { return ReadUp(kTwoChannel) && ReadUp(kFourChannel) && ReadUp(kProcessor); });
    }
    CDeviceNode* Node(int nickname) { return frame->m_deviceManager.FindNode(nickname); }
    // What `read` gives of the simulated device's data.
    template <class Read>
    auto AtDevice(int nickname, Read read)
    {
        // The result is copied out inside the callback, so `read` has to return by value and its
        // type must be default-constructible; a returned reference would not compile here.
        decltype(read(std::declval<CDeviceData&>())) value{};
        devices->ChangeData(nickname, [&](CDeviceData& data) { value = read(data); });
        return value;
    }
};

void Shot(wxWindow* page, const wxString& name)
{
    // Takes the frame around the page, so it has to be called before the frame is destroyed.
    sonvia::test::SaveShot(page->GetParent(), name, "i39-");
}

} // namespace

TEST(ChannelPresetEndToEnd, PresetsNamesLockAndMeters)
{
    // Declared before the program so that the rows are enabled before its nodes are made and stay
    // enabled until it has been destroyed.
    sonvia::EnabledTypeRows rows{70, 72, 65};
    ChannelProgram p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    ASSERT_TRUE(p.ReadUpAll());
    p.boxes.answer = wxID_YES;

    // The processor: output 3 renamed on the setup page reaches the device in the setup
    // image; preset 5 stored on the preset page stores it there under its name.
    CDeviceNode* processor = p.Node(kProcessor);
    auto* setup = BuildOnFrame<sonvia::LmxSetupPage>("LmxLayoutpanel", processor);
    auto* names = dynamic_cast<sonvia::ChannelNamePanel*>(setup->GetPanel(3));
    ASSERT_NE(names, nullptr);
    // On this panel field 4 belongs to Outputs[2], as the check on the device's data below shows.
    wxTextCtrl* outThree = names->GetField(4);
    outThree->SetValue("Mids");
    // Setting the text raises no enter event by itself, so one is made by hand, with the id and
    // object that handlers use to tell which field it came from.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, outThree->GetId());
    enter.SetEventObject(outThree);
    outThree->ProcessWindowEvent(enter);
    // Names come back padded with spaces to twelve characters, so "Mids" is compared with eight
    // spaces after it.
    EXPECT_TRUE(RunUntil([&] {
        return p.AtDevice(kProcessor, [](CDeviceData& d) { return Lm(d).Outputs[2].Name.GetName(); }) ==
               "Mids        ";
    }));
    Shot(setup, "lmx-setup-renamed");
    setup->GetParent()->Destroy();

    auto* lmxPresets = BuildOnFrame<sonvia::ChannelPresetPage>("LmxPresetpanel", processor);
    sonvia::PresetDevicePanel* lmxBox = lmxPresets->GetPresetPanel();
    ASSERT_TRUE(lmxBox->GetStoreButton()->IsEnabled());
    auto* store = dynamic_cast<sonvia::PresetStoreDialog*>(lmxBox->MakeStoreDialog());
    ASSERT_NE(store, nullptr);
    // Shown without ShowModal, which would block here until the dialog closed and leave the test
    // no chance to fill it in.
    store->Show();
    store->GetList()->SetSelection(5);
    store->GetNameField()->SetValue("Stage");
    Click(store->GetStoreButton());
    // Read without waiting, so the store has to be complete at the device by the time Click
    // returns. List row, Entries index and CfgPresetNumber are the same number, 5, with no offset.
    EXPECT_EQ(p.AtDevice(kProcessor, [](CDeviceData& d) { return Lm(d).Presets.Entries[5].GetName(); }),
              "Stage       ");
    EXPECT_EQ(p.AtDevice(kProcessor, [](CDeviceData& d) { return Lm(d).Config.CfgPresetNumber.value; }),
              5);
    EXPECT_TRUE(lmxBox->GetCaption()->GetLabel().Contains("Stage")) << lmxBox->GetCaption()->GetLabel();
    Shot(lmxPresets, "lmx-preset-stored");
    // Renamed at the device and recalled, preset 5 brings the stored name back.
    p.devices->ChangeData(kProcessor, [](CDeviceData& d) { Lm(d).Outputs[2].Name.SetName("Other"); });
    auto* lmRecall = dynamic_cast<sonvia::PresetRecallDialog*>(lmxBox->MakeRecallDialog());
    ASSERT_NE(lmRecall, nullptr);
    lmRecall->Show();
    lmRecall->GetList()->SetSelection(5);
    Click(lmRecall->GetRecallButton());
    auto* lmData = dynamic_cast<CLmDeviceData*>(processor->GetLiveData());
    EXPECT_TRUE(RunUntil([&] { return lmData->Outputs[2].Name.GetName() == "Mids        "; }))
        << lmData->Outputs[2].Name.GetName();
    lmxPresets->GetParent()->Destroy();

    // The four-channel amplifier: preset 2 stored, then output 3's level changed on the
    // device; the recall of 2 reaches the device, and the setup read again brings the
    // stored level back into the node's data.
    CDeviceNode* amplifier = p.Node(kFourChannel);
    auto* ampData = dynamic_cast<CRuvoDeviceData*>(amplifier->GetLiveData());
    ASSERT_NE(ampData, nullptr);
    auto* ampPresets = BuildOnFrame<sonvia::ChannelPresetPage>("Ruvo4Presetpanel", amplifier);
    sonvia::PresetDevicePanel* ampBox = ampPresets->GetPresetPanel();
    EXPECT_TRUE(ampBox->GetRecallButton()->IsEnabled());
    auto* ampStore = dynamic_cast<sonvia::PresetStoreDialog*>(ampBox->MakeStoreDialog());
    ampStore->Show();
    ampStore->GetList()->SetSelection(2);
    ampStore->GetNameField()->SetValue("Two");
    Click(ampStore->GetStoreButton());
    CBaseData& level = ampData->Outputs[2].Level.Level;
    const int stored = level.value;
    // Picks a legal level that surely differs from the stored one: the minimum, or the maximum
    // when the stored level already is the minimum. Without a difference the recall would have
    // nothing to undo.
    const int changed = stored == level.GlobalInfo.min ? level.GlobalInfo.max : level.GlobalInfo.min;
    auto deviceLevel = [&] {
        return p.AtDevice(kFourChannel, [](CDeviceData& d) { return Ruvo(d).Outputs[2].Level.Level.value; });
    };
    ampBox->SendValue(level, changed);
    ASSERT_TRUE(RunUntil([&] { return deviceLevel() == changed; }));
    // Drops the traffic of the store and the level change, so the search below sees only what the
    // recall sends.
    p.daemon.Bus().ClearSent();
    auto* ampRecall = dynamic_cast<sonvia::PresetRecallDialog*>(ampBox->MakeRecallDialog());
    ASSERT_NE(ampRecall, nullptr);
    ampRecall->Show();
    ampRecall->GetList()->SetSelection(2);
    Click(ampRecall->GetRecallButton());
    bool recallSent = false;
    // The whole payload has to match: the first byte is the nickname and the last the preset
    // picked in the list, which both happen to be 2 here.
    for (const auto& sent : p.daemon.Bus().Sent())
        recallSent = recallSent || (sent.event.vscpClass == 0 && sent.event.vscpType == 39 &&
                                    sent.event.data == std::vector<uint8_t>{kFourChannel, 37, 0, 0, 2});
    EXPECT_TRUE(recallSent);
    // The device must already hold the stored level when Click returns; the node's copy is waited
    // for, since it follows only when the setup is read back.
    EXPECT_EQ(deviceLevel(), stored);
    EXPECT_TRUE(RunUntil([&] { return level.value == stored; })) << level.value;
    EXPECT_EQ(p.AtDevice(kFourChannel, [](CDeviceData& d) { return Ruvo(d).Config.CfgPresetNumber.value; }),
              2);
    EXPECT_TRUE(ampBox->GetCaption()->GetLabel().Contains("Two")) << ampBox->GetCaption()->GetLabel();
    Shot(ampPresets, "ruvo4d-preset-recalled");
    ampPresets->GetParent()->Destroy();

    // The locked two-channel amplifier (lock type 0): RECALL, STORE and the file box off.
    CDeviceNode* locked = p.Node(kTwoChannel);
    // The conditions the disabled controls are checked under: the lock type has arrived from the
    // device and advanced mode is off.
    ASSERT_EQ(locked->GetLiveData()->GetLockType(), 0);
    ASSERT_EQ(p.frame->GetOptions().m_advancedMode, 0);
    auto* lockedPresets = BuildOnFrame<sonvia::ChannelPresetPage>("Ruvo4Presetpanel", locked);
    EXPECT_FALSE(lockedPresets->GetPresetPanel()->GetRecallButton()->IsEnabled());
    EXPECT_FALSE(lockedPresets->GetPresetPanel()->GetStoreButton()->IsEnabled());
    EXPECT_FALSE(lockedPresets->GetFilePanel()->IsEnabled());
    Shot(lockedPresets, "ruvo2-preset-locked");
    lockedPresets->GetParent()->Destroy();

    // The four-channel amplifier's meters with live data asked for by the test: each
    // RefreshMeters shows the last measurement events; once the node has left state 5,
    // ClearMeters zeroes them.
    p.frame->m_netManager.WriteRegister(kFourChannel, 5, 1);
    ASSERT_TRUE(RunUntil([&] { return p.devices->IsLive(kFourChannel); }));
    auto* meters = BuildOnFrame<sonvia::ColumnPage>("Ruvo4Meterspanel", amplifier);
    auto lit = [&](int column) {
        return meters->PanelOf<sonvia::MeterStrip>(column)->GetLevelBar()->GetBar()->GetCurrentIndex();
    };
    struct Reading {
        std::vector<uint32_t> inputs;
        std::vector<uint32_t> outputs;
    };
    // The second set swaps lit and dark channels, so a bar stuck in either state fails one of the
    // two rounds.
    const Reading readings[] = {{{20, 0, 12, 0}, {0, 20, 0, 12}}, {{0, 20, 0, 12}, {20, 0, 12, 0}}};
    for (const Reading& r : readings) {
        ASSERT_TRUE(p.devices->SetMeasurement(
            kFourChannel, 50, {MeterWord({r.inputs[0], r.inputs[1], r.inputs[2], r.inputs[3]}), 0}));
        ASSERT_TRUE(p.devices->SetMeasurement(
            kFourChannel, 55, {MeterWord({r.outputs[0], r.outputs[1], r.outputs[2], r.outputs[3]}), 0}));
        ASSERT_TRUE(RunUntil([&] {
            return ampData->Inputs[0].Vum.Reading.value == static_cast<int>(r.inputs[0]) &&
                   ampData->Outputs[0].Vum.Reading.value == static_cast<int>(r.outputs[0]);
        }));
        // With the modified flags cleared, the bars have to follow the readings themselves.
        ampData->SetModifiedAll(false);
        meters->RefreshMeters();
        for (int column = 0; column < 8; ++column) {
            // Columns 0 to 3 are the inputs and 4 to 7 the outputs.
            const uint32_t reading = column < 4 ? r.inputs[column] : r.outputs[column - 4];
            EXPECT_EQ(lit(column) != 0, reading != 0) << column << " " << lit(column);
        }
    }
    // After the second round column 1 reads 20 and column 3 reads 12. Both are merely non-zero to
    // the loop above, so this check tells them apart.
    EXPECT_NE(lit(1), lit(3)) << "each reading shows as its own";
    Shot(meters, "ruvo4d-meters-live");
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kFourChannel, silent);
    ASSERT_TRUE(p.TickUntil([&] { return amplifier->GetState() != DEVNODE_COM_ACTIVE; }));
    // The last round left columns 1, 3, 4 and 6 lit, so zeros there come from the clearing.
    meters->ClearMeters();
    for (int column = 0; column < 8; ++column)
        EXPECT_EQ(lit(column), 0) << column;
    meters->GetParent()->Destroy();

    // Boxes whose text starts with "You are " are accepted; any other message fails the test with
    // its text.
    for (const wxString& m : p.boxes.messages)
        if (!m.StartsWith("You are "))
            ADD_FAILURE() << m;
}
