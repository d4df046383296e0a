/*
 * Runs the SPL-manager and analyser pages against a simulated type-65 processor, with the whole
 * editor program in between. Values are first set on the device, then the program goes on line and
 * reads them into the node's data, over which both pages are built. User actions are sent to the
 * widgets as events, and AtDevice looks into the device's own data to see the writes arrive. The
 * traffic needs turns of the event loop, so device results are waited for with RunUntil.
 */
#include "panels/e2e/EditorProgram.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include "PageOnFrame.h"
#include "app/ShellFixture.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/processor/LmxUtilityPages.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"
#include "widgets/zwxButton.h"

using namespace editore2e;

namespace {

constexpr int kProcessor = 3;

// The device clock word of 17 December 2026, 18:48: hour, minute, day, month from 0, years
// since 1900.
constexpr uint32_t kClockWord = 18u | 48u << 5 | 17u << 11 | 11u << 17 | 126u << 21;

// A value of the simulated processor's utility part.
int AtDevice(Program& p, const std::function<int(CLmUtility&)>& read)
{
    // Stays -1 when the device's data is of another type, which matches none of the values awaited
    // below. The lambda writes it by reference, so ChangeData must have run it before returning.
    int value = -1;
    p.devices->ChangeData(kProcessor, [&](CDeviceData& data) {
        if (auto* lm = dynamic_cast<CLmDeviceData*>(&data))
            value = read(lm->Utility);
    });
    return value;
}

void Select(wxComboBox* list, int item)
{
    // wxWidgets sends no event for a selection made from code, so the choice is announced by hand,
    // with the id, source and index a user's choice would carry.
    list->SetSelection(item);
    wxCommandEvent choice(wxEVT_COMBOBOX, list->GetId());
    choice.SetEventObject(list);
    choice.SetInt(item);
    list->GetEventHandler()->ProcessEvent(choice);
}

} // namespace

// A type-65 processor read up on line, its registry row enabled for this process only: its
// utility image comes with the read-up and its clock with its live data; the SPL-manager page
// over the node's data shows them, and its ON switch and program choice, like the analyser
// page's gain, reach the device and are echoed.
TEST(UtilityPagesEndToEnd, SplManagerAndAnalyserAgainstASimulatedProcessor)
{
    sonvia::EnabledTypeRows rows{65};
    Program p(wxSize(1500, 900), {{kProcessor, 65}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    // Set before going on line, so the values come with the read-up. The manager is off and
    // program 1 active, which leaves both later actions something to change.
    p.devices->ChangeData(kProcessor, [](CDeviceData& data) {
        CLmUtility& u = dynamic_cast<CLmDeviceData&>(data).Utility;
        u.Ase.AseActive.value = 0;
        u.Ase.AseSceneActive.value = 1;
        u.Ase.Scenes[0].Name.SetName("Sunday");
        u.Ase.Scenes[1].Name.SetName("Weekday");
        u.Ase.Scenes[0].Events[1].TimeHH.value = 17;
        u.Rta.MicGain.value = 3;
    });
    ASSERT_TRUE(p.devices->SetMeasurement(kProcessor, 58, {kClockWord, 0}));
    p.frame->GetOptions().m_accessLevel = 3;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kProcessor); }));
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kProcessor);
    ASSERT_NE(node, nullptr);
    auto* data = dynamic_cast<CLmDeviceData*>(node->GetLiveData());
    ASSERT_NE(data, nullptr);
    const CAse& ase = data->Utility.Ase;
    // Names are padded with spaces to 12 characters: 7 letters and 5 spaces here.
    EXPECT_EQ(ase.Scenes[1].GetName(), "Weekday     ");
    EXPECT_EQ(ase.Scenes[0].Events[1].TimeHH.value, 17);
    EXPECT_EQ(data->Utility.Rta.MicGain.value, 3);
    // Register 5 turns live data on just until the clock arrives, then off again before the pages
    // are built.
    p.frame->m_netManager.WriteRegister(kProcessor, 5, 1);
    ASSERT_TRUE(RunUntil([&] { return ase.ClockDay.value == 17; }));
    p.frame->m_netManager.WriteRegister(kProcessor, 5, 0);
    ASSERT_TRUE(RunUntil([&] { return !p.devices->IsLive(kProcessor); }));

    auto* aseFrame = new wxFrame(nullptr, wxID_ANY, "SPL manager", wxPoint(0, 0), wxSize(1300, 500));
    LmAsepanel* manager = BuildOnFrame<LmxAsepanel>(aseFrame, "LmxAsepanel", node)->GetAsePanel();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetDateText()->GetLabel(), "Thu, 17-12-2026   18:48");
    wxComboBox* programs = manager->GetProgramList();
    ASSERT_EQ(programs->GetCount(), 4u);
    // Entries are labelled from 1 but counted from 0: entry 0 reads "1 - ", and active program 1
    // selects Weekday.
    EXPECT_EQ(programs->GetString(0), "1 - Sunday      ");
    EXPECT_EQ(programs->GetSelection(), 1);
    EXPECT_FALSE(manager->GetActiveButton()->IsChecked());
    sonvia::test::SaveShot(aseFrame, "lmxasepanel-e2e", "i40-");

    wxCommandEvent click(wxEVT_BUTTON, LmAsepanel::kActiveId);
    click.SetEventObject(manager->GetActiveButton());
    manager->GetActiveButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(manager->GetActiveButton()->IsChecked());
    EXPECT_TRUE(RunUntil([&] { return AtDevice(p, [](CLmUtility& u) { return u.Ase.AseActive.value; }) == 1; }));
    Select(programs, 2);
    EXPECT_TRUE(RunUntil([&] { return AtDevice(p, [](CLmUtility& u) { return u.Ase.AseSceneActive.value; }) == 2; }));
    aseFrame->Destroy();

    auto* rtaFrame = new wxFrame(nullptr, wxID_ANY, "Analyser", wxPoint(0, 0), wxSize(1300, 500));
    LmRtapanel* analyser = BuildOnFrame<LmxRtapanel>(rtaFrame, "LmxRtapanel", node)->GetRtaPanel();
    ASSERT_NE(analyser, nullptr);
    // The list follows MicGain 3 from the device; choosing entry 1 below writes the index 1 back.
    EXPECT_EQ(analyser->GetGainList()->GetValue(), "Gain - 6dB");
    Select(analyser->GetGainList(), 1);
    EXPECT_TRUE(RunUntil([&] { return AtDevice(p, [](CLmUtility& u) { return u.Rta.MicGain.value; }) == 1; }));
    // A gain change does not mark the preset as modified.
    EXPECT_EQ(data->GetPresetModified(), 0);
    LmGraphRtaPlotpanel* plot = analyser->GetPlot();
    // Third-octave bars for the picture: band 0 at 20 Hz, band 3 at 40 Hz, band 30 at 20480 Hz,
    // with levels spread from -28 to 0.
    for (int band = 0; band < 31; ++band)
        plot->Bars().Add(zwxGraphicData(20.0 * std::pow(2.0, band / 3.0), -28 + (band * 5) % 29));
    sonvia::test::SaveShot(rtaFrame, "lmxrtapanel-e2e", "i40-");
    rtaFrame->Destroy();

    // Every write was echoed: the node stays connected.
    RunUntil([] { return true; });
    EXPECT_EQ(node->GetState(), DEVNODE_COM_ACTIVE);
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
