/*
 * Takes a satellite's status pages through setup mode, live mode and loss of contact against
 * simulated devices. Values are set at the device and awaited in the program's data and then in
 * the labels and bars, while edits made on the page are awaited at the device. Traffic is checked
 * by marking the daemon's line count before an action and reading the lines sent since. A third
 * loudspeaker in the same group, with group link on, shows that a group change stays with the
 * edited device.
 */
#include "panels/e2e/EditorProgram.h"

#include <algorithm>

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/loudspeaker/BrisaLayoutPages.h"
#include "editor/loudspeaker/BrisaMetersPages.h"
#include "panels/common/NodeReadings.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/IdentityPanel.h"
#include "panels/level/MeterStrips.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxVumBar.h"

using namespace editore2e;

namespace {

// A third loudspeaker in the satellite's group: a peer that group-linked writes would reach.
constexpr int kPeer = 3;

// Returns the first page of type P. A null notebook gives nullptr, so this can be polled while the
// editor is still being built or replaced.
template <class P>
P* FindPage(const CBrisaEditorNotebook* notebook)
{
    for (size_t n = 0; notebook && n < notebook->GetPageCount(); ++n)
        if (auto* page = dynamic_cast<P*>(notebook->GetPage(n)))
            return page;
    return nullptr;
}

// Titles in page order, empty for a null notebook; comparing the whole list checks the order and
// number of the tabs as well.
std::vector<wxString> Tabs(const CBrisaEditorNotebook* notebook)
{
    std::vector<wxString> titles;
    for (size_t n = 0; notebook && n < notebook->GetPageCount(); ++n)
        titles.push_back(notebook->GetPageText(n));
    return titles;
}

// The satellite's lines among those sent since the mark that start with the text.
std::vector<std::string> Sent(const SimDaemon& daemon, size_t mark, const std::string& start)
{
    std::vector<std::string> lines;
    // rfind from position 0 matches only at the start of the line. The trailing line break is cut
    // off so that results compare equal to plain literals.
    for (std::string& line : daemon.LinesSince(mark))
        if (line.rfind(start, 0) == 0)
            lines.push_back(line.substr(0, line.find_last_not_of("\r\n") + 1));
    return lines;
}

// Supply, amplifier temperature and overload in the device's status word.
uint32_t StatusWord(int supply, int temperature, int overload)
{
    // Supply takes bits 0 to 3, temperature starts at bit 4 and overload at bit 8. StatusWord(12,
    // 6, 1) is 12 + 96 + 256 = 364. Supply and temperature must stay within 0 to 15, or they spill
    // into the next field.
    return static_cast<uint32_t>(supply | temperature << 4 | overload << 8);
}

} // namespace

TEST(SpeakerStatusEndToEnd, SetupAndMetersAgainstSimulatedDevices)
{
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    // The peer is added, and both get group 2, before the program goes on line, so the first
    // reading already finds them together.
    ASSERT_TRUE(p.devices->Add(kPeer, 32));
    for (int nickname : {kSatellite, kPeer})
        p.devices->ChangeData(nickname, [](CDeviceData& data) {
            if (auto* core = dynamic_cast<CCoreDeviceData*>(&data))
                core->Config.CfgGroup.value = 2;
        });
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kSatellite) && p.ReadUp(kSubwoofer) && p.ReadUp(kPeer); }));
    // The command is sent only when the link is off, since the test needs it on whatever the
    // settings say.
    if (!p.frame->GetGroupLink())
        p.Command(MainFrame::ID_TOOL_LINK);
    ASSERT_TRUE(p.frame->GetGroupLink());

    // SETUP mode: the setup tabs, the setup page's live data asked for.
    p.Command(MainFrame::ID_SETUP_MODE);
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    ASSERT_NE(data, nullptr);
    // The mark is taken before the editor opens, because the request for live data goes out while
    // it opens.
    size_t mark = p.daemon.LineCount();
    // Supplies the selection that the open command works on, so no shape has to be clicked.
    p.frame->SetSelectionSource([node] { return MainFrame::Selection{{node, nullptr}}; });
    p.Command(MainFrame::ID_OPEN_EDITOR);
    ASSERT_TRUE(RunUntil([&] { return p.Notebook() != nullptr; }));
    EXPECT_EQ(Tabs(p.Notebook()), (std::vector<wxString>{"Setup", "Preset", "Lock"}));
    auto* setup = FindPage<sonvia::LayoutPage>(p.Notebook());
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(RunUntil([&] { return p.devices->IsLive(kSatellite); }));
    // After the dash come the nickname, two bytes of page, the register and the value: device 1,
    // page 0, register 5, switched to 1. The list must hold exactly this line, so a second request
    // would fail too.
    EXPECT_EQ(Sent(p.daemon, mark, "SEND 0,0,38,0,0,-,1,0,0,"), (std::vector<std::string>{"SEND 0,0,38,0,0,-,1,0,0,5,1"}));

    // Supply, temperature and overload set at the device show within a second of arriving.
    ASSERT_TRUE(p.devices->SetMeasurement(kSatellite, 54, {StatusWord(12, 6, 1), 0}));
    // The program's data is awaited first and the labels afterwards, which separates a lost
    // measurement from a page that does not refresh.
    ASSERT_TRUE(RunUntil([&] {
        return data->Config.CfgSupply.value == 12 && data->Config.CfgAmpTemp.value == 6 &&
               data->Config.CfgOverload.value == 1;
    }));
    const sonvia::StatusReadings& readings = setup->GetStatus()->Readings();
    EXPECT_TRUE(RunUntil([&] {
        return readings.supply->GetLabel() == data->GetSupplyText(32) &&
               readings.temperature->GetLabel() == data->GetStatusText(32) && readings.overload->GetLabel() == "OVERLOAD";
    })) << readings.supply->GetLabel() << " " << readings.temperature->GetLabel() << " "
              << readings.overload->GetLabel();

    // A typed name reaches the device padded with blanks to 12.
    wxTextCtrl* name = setup->GetIdentity()->GetNameField();
    name->SetValue("Stage L");
    // Enter is sent to the field as an event, so the window needs no keyboard focus.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, name->GetId());
    enter.SetEventObject(name);
    name->ProcessWindowEvent(enter);
    // Reads the name from the device's side. "Stage L" has 7 characters, so 5 blanks are expected
    // after it.
    auto nameAtDevice = [&] {
        wxString text;
        p.devices->ChangeData(kSatellite, [&](CDeviceData& d) {
            if (auto* core = dynamic_cast<CCoreDeviceData*>(&d))
                text = core->Config.Name.GetName();
        });
        return text;
    };
    EXPECT_TRUE(RunUntil([&] { return nameAtDevice() == "Stage L     "; }))
        << "'" << nameAtDevice() << "'";

    // A group goes to this device alone, not to the peer of its old group.
    mark = p.daemon.LineCount();
    wxComboBox* groups = setup->GetIdentity()->GetGroupList();
    ASSERT_EQ(groups->GetString(3), "Group 3: ");
    // SetSelection on a combo box raises no event, so the one a user's choice would raise is built
    // by hand with the same index.
    groups->SetSelection(3);
    wxCommandEvent pick(wxEVT_COMBOBOX, groups->GetId());
    pick.SetEventObject(groups);
    pick.SetInt(3);
    groups->ProcessWindowEvent(pick);
    EXPECT_TRUE(RunUntil([&] {
        return p.DeviceValue(kSatellite, [](CCoreDeviceData& d) { return d.Config.CfgGroup.value; }) == 3;
    }));
    // One write of the value 3 to register 26 of device 1, and no line at all for device 3,
    // although it shares the old group 2 and the link is on.
    EXPECT_EQ(Sent(p.daemon, mark, "SEND 0,0,38,0,0,-,1,0,1,26,"), (std::vector<std::string>{"SEND 0,0,38,0,0,-,1,0,1,26,3"}));
    EXPECT_TRUE(Sent(p.daemon, mark, "SEND 0,0,38,0,0,-,3,").empty());
    EXPECT_EQ(p.DeviceValue(kPeer, [](CCoreDeviceData& d) { return d.Config.CfgGroup.value; }), 2);

    // LIVE mode: the "Info" tab asks for register 5's, then register 1's live data.
    ASSERT_TRUE(p.devices->SetMeasurement(kSatellite, 54, {}));
    mark = p.daemon.LineCount();
    p.Command(MainFrame::ID_LIVE_MODE);
    // Waits for the page itself and not just for a notebook, because the one from setup mode may
    // still be there.
    ASSERT_TRUE(RunUntil([&] { return FindPage<sonvia::MetersPage>(p.Notebook()) != nullptr; }));
    EXPECT_EQ(Tabs(p.Notebook()), (std::vector<wxString>{"Info"}));
    auto* meters = FindPage<sonvia::MetersPage>(p.Notebook());
    const auto liveOn = Sent(p.daemon, mark, "SEND 0,0,38,0,0,-,1,0,0,");
    const std::vector<std::string> on5then1{"SEND 0,0,38,0,0,-,1,0,0,5,1", "SEND 0,0,38,0,0,-,1,0,0,1,1"};
    // std::search wants the two requests directly after one another in this order; other requests
    // may come before or after them.
    EXPECT_TRUE(std::search(liveOn.begin(), liveOn.end(), on5then1.begin(), on5then1.end()) != liveOn.end())
        << ::testing::PrintToString(liveOn);

    // The marker readings light the input strip and the alarm bars.
    sonvia::AlarmStrip& alarm = *meters->GetAlarm();
    EXPECT_TRUE(RunUntil([&] {
        return meters->GetInputStrip()->GetLevelBar()->GetBar()->GetCurrentIndex() != 0 &&
               alarm.GetSupplyBar()->GetValue() != 0 && alarm.GetOverloadBar()->GetValue() != 0;
    }));

    // Silenced: once the node leaves state 5 every meter reads zero and every reading "---".
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kSatellite, silent);
    ASSERT_TRUE(p.TickUntil([&] { return node->GetState() != DEVNODE_COM_ACTIVE; }));
    std::vector<sonvia::VumMeter*> bars;
    // The casts give the list a single element type, which a braced list in a range loop needs.
    // Three strips with a level and a reduction bar each make six bars.
    for (sonvia::MeterStrip* strip : {static_cast<sonvia::MeterStrip*>(meters->GetInputStrip()),
                                      static_cast<sonvia::MeterStrip*>(meters->GetOutputStrip(0)),
                                      static_cast<sonvia::MeterStrip*>(meters->GetOutputStrip(1))}) {
        bars.push_back(strip->GetLevelBar());
        bars.push_back(strip->GetReductionBar());
    }
    // Checks the widget and the value behind it, so a bar that is dark over an old reading does
    // not pass. Everything has to be at rest in the same pass.
    EXPECT_TRUE(RunUntil([&] {
        for (sonvia::VumMeter* bar : bars)
            if (bar->GetBar()->GetCurrentIndex() != 0 || bar->GetBlock()->Reading.value != 0)
                return false;
        for (int n = 0; n < 3; ++n)
            if (alarm.GetReading(n)->GetLabel() != "---")
                return false;
        return alarm.GetSupplyBar()->GetValue() == 0 && alarm.GetTemperatureBar()->GetValue() == 0 &&
               alarm.GetOverloadBar()->GetValue() == 0 && alarm.GetIdentity(4)->GetLabel() == "---";
    }));
    // No message box may have appeared, not even when the device fell silent.
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
