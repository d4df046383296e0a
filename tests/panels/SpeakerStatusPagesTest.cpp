/*
 * Checks the setup, meters and info pages of the loudspeaker editor, and saves pictures of them. A
 * rig builds one page by class name in the fixture's frame and hands it back with notes and writes
 * emptied; tests then change the device data, call an update, access or timer method and read the
 * labels and bars. The same live data object feeds both the test and the page, so a changed value
 * shows only after something refreshes the page. The picture tests fill the data with one common
 * set of readings, and most open the page in the editor pane.
 */
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "appstate/COptions.h"
#include "appstate/MainWindow.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/loudspeaker/BrisaInfoPages.h"
#include "editor/loudspeaker/BrisaLayoutPages.h"
#include "editor/loudspeaker/BrisaMetersPages.h"
#include "panels/common/NodeReadings.h"
#include "panels/common/ValueField.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/level/MeterStrips.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxVumBar.h"

namespace {

// The degree sign is more than one byte in UTF-8, and a plain conversion from char would depend on
// the current locale.
wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// A loudspeaker page built by class name on a node of the panels' fixture, inside the
// fixture's frame (its notifications land in the fixture's notes, as they would reach the
// notebook).
struct PageRig : panelstest::PanelsFixture {
    explicit PageRig(int type = 32) : PanelsFixture(type)
    {
        // Points into the node's live data, which the node owns. The type given must be one with
        // core data, as the next line uses the pointer unchecked.
        data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        // Meter strips take new readings only while the data is unmodified, so the rig starts with
        // the mark cleared.
        data->SetModifiedAll(false);
    }
    // Returns a created page owned by the host window, or null after recording a failure, so
    // callers assert on the result before using it.
    template <class P>
    P* Make(const char* className)
    {
        // Creates the object by its registered name; an unknown name or a class that is not a P
        // ends as null here.
        auto* page = dynamic_cast<P*>(wxCreateDynamicObject(className));
        EXPECT_NE(page, nullptr) << className;
        if (!page)
            return nullptr;
        // The page builds its panels from the node inside Create, so the node has to be set first.
        page->m_node = node.get();
        EXPECT_TRUE(page->Create(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0)) << className;
        host->GetSizer()->Add(page, 0, wxALL, 2);
        host->Layout();
        // Drops what creation itself caused, so that later notes and writes belong to the test's
        // own steps.
        TakeNotes();
        ClearWrites();
        return page;
    }
    // Delivers the page's timer event at once. The rig does not stop the real timer, which may
    // still fire while a test waits.
    static void Tick(CBaseEditorPage& page)
    {
        wxTimerEvent tick(const_cast<sonvia::SharedTimer&>(page.GetPageTimer()));
        page.ProcessWindowEvent(tick);
    }
    CCoreDeviceData* data = nullptr;
};

// Setup pages

TEST(SetupPage, StatusPanelAndFramesByType)
{
    struct Case {
        const char* page;
        int type;
        bool status;
        size_t frames;
    };
    const Case cases[] = {
        {"BrisasatLayoutpanel", 32, true, 4},
        {"BrisasatLayoutpanel", 40, false, 3},
        {"BrisasubLayoutpanel", 33, true, 4},
        // The subwoofer frames its status box even when nothing is in it.
        {"BrisasubLayoutpanel", 40, false, 4},
    };
    for (const Case& c : cases) {
        // A new rig for each row, since the device type is fixed when the fixture is built.
        PageRig s(c.type);
        auto* page = s.Make<sonvia::LayoutPage>(c.page);
        ASSERT_NE(page, nullptr);
        const std::string name = std::string(c.page) + " " + std::to_string(c.type);
        EXPECT_EQ(page->GetStatus()->IsShown(), c.status) << name;
        EXPECT_EQ(page->IsStatusShown(), c.status) << name;
        // With the status hidden, the satellite goes from four frames to three; the subwoofer
        // stays at four.
        EXPECT_EQ(page->FrameRects().size(), c.frames) << name;
        EXPECT_TRUE(page->GetFirmware()->IsShown()) << name;
        if (page->Cabinet().subwoofer) {
            EXPECT_EQ(page->GetFrameColour(), wxColour(10, 255, 10)) << name;
        }
    }
}

TEST(SetupPage, LockEnablesIdentityAndTemperature)
{
    PageRig s(40);
    auto* page = s.Make<sonvia::LayoutPage>("BrisasatLayoutpanel");
    ASSERT_NE(page, nullptr);
    auto enabled = [page] {
        // First the identity panel, then the temperature panel: the two that the lock controls.
        return std::pair(page->GetIdentity()->IsThisEnabled(), page->GetEnvironment()->IsThisEnabled());
    };
    COptions options;
    for (int lock = 0; lock <= 3; ++lock) {
        page->ApplyAccessLevel(options, lock);
        // Lock 2, for example, gives false for both and lock 3 gives true for both. The page, its
        // status and its firmware stay enabled throughout.
        EXPECT_EQ(enabled(), std::pair(lock == 3, lock == 3)) << lock;
        EXPECT_TRUE(page->GetStatus()->IsThisEnabled()) << lock;
        EXPECT_TRUE(page->GetFirmware()->IsThisEnabled()) << lock;
        EXPECT_TRUE(page->IsThisEnabled()) << lock;
    }
    // The advanced flag leaves both as they are, whatever the lock; the status still
    // follows the type.
    options.m_advancedMode = 1;
    options.m_accessLevel = 3;
    // The loop ended with lock 3, so both panels are enabled here, and lock 0 would disable them
    // without the advanced flag.
    page->ApplyAccessLevel(options, 0);
    EXPECT_EQ(enabled(), std::pair(true, true));
    // Default options with lock 1 disable both panels, which makes the next call show that the
    // flag does not enable them either.
    page->ApplyAccessLevel(COptions(), 1);
    page->ApplyAccessLevel(options, 3);
    EXPECT_EQ(enabled(), std::pair(false, false));
    EXPECT_FALSE(page->GetStatus()->IsShown());
}

// The unit change relabels the status caption before the notification goes on.
TEST(SetupPage, UnitChangeRelabelsTheStatusThenPassesOn)
{
    PageRig s;
    // Set before the page is made, so its first labels are already in Celsius.
    s.data->Config.CfgAirTempUnit.value = 0;
    s.data->Config.CfgAmpTemp.value = 6;
    auto* page = s.Make<sonvia::LayoutPage>("BrisasatLayoutpanel");
    ASSERT_NE(page, nullptr);
    const sonvia::StatusReadings& readings = page->GetStatus()->Readings();
    EXPECT_EQ(readings.temperatureCaption->GetLabel(), Utf8("Amplifier Temperature (°C)  :"));
    const wxString celsius = readings.temperature->GetLabel();
    std::vector<wxString> captionsSeen;
    // Reads the caption at the moment the notification reaches the host: had the page passed it on
    // before relabelling, the list would hold the Celsius text. Skip lets the event go on to the
    // fixture's own handler, which records the note.
    s.host->Bind(EVT_PANEL_NOTIFY, [&](wxCommandEvent& event) {
        captionsSeen.push_back(readings.temperatureCaption->GetLabel());
        event.Skip();
    });
    page->GetEnvironment()->SelectUnit(1);
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"PAGE_LAYOUT;ENVIRONMENT;TEMP"}));
    EXPECT_EQ(captionsSeen, (std::vector<wxString>{Utf8("Amplifier Temperature (°F)  :")}));
    // The reading is converted along with its caption, though the raw value is still 6.
    EXPECT_NE(readings.temperature->GetLabel(), celsius);

    // Identity notifications pass on unchanged but for the token.
    page->GetIdentity()->PostConfigEvent("DEVNAME");
    // The page puts its token in front of the panel's own text, so the notebook can tell where the
    // event came from.
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"PAGE_LAYOUT;CONFIG;DEVNAME"}));
}

TEST(SetupPage, RefreshCodesReachOnlyTheirPanels)
{
    // An update code and which of four panels must take it; the temperature is checked apart, as
    // it has the same result in each case.
    struct Case {
        std::vector<int> code;
        bool readings, group, name, firmware;
    };
    // The temperature panel follows every refresh; the node is never examined.
    const Case cases[] = {
        {{9, 0, 1, 34}, true, false, false, false},
        {{9, 0, 1, 26}, false, true, false, false},
        {{5, 0, 1, 41}, false, false, false, false},
        {{256, 256, 256, 256}, true, true, true, true},
    };
    PageRig s;
    auto* page = s.Make<sonvia::LayoutPage>("BrisasatLayoutpanel");
    ASSERT_NE(page, nullptr);
    // The order matters: the checks below use indices 0 to 4 for supply, group, name, firmware and
    // temperature.
    auto shown = [page] {
        return std::vector<wxString>{page->GetStatus()->Readings().supply->GetLabel(),
                                     page->GetIdentity()->GetGroupList()->GetValue(),
                                     page->GetIdentity()->GetNameField()->GetValue(),
                                     page->GetFirmware()->GetValue()->GetLabel(),
                                     page->GetEnvironment()->Value().Box()->GetValue()};
    };
    // Each case takes groups of its own: a full refresh selects only a group other than the
    // one it last took.
    int group = 0;
    for (const Case& c : cases) {
        const std::string name = std::to_string(c.code[0]) + "," + std::to_string(c.code[1]) + "," +
                                 std::to_string(c.code[2]) + "," + std::to_string(c.code[3]);
        s.data->Config.CfgSupply.value = 0;
        // Case one uses groups 1 and 2, case two 3 and 4, up to 7 and 8 in the last, so no group
        // comes twice.
        s.data->Config.CfgGroup.value = ++group;
        s.data->Config.Name.SetName("Before");
        s.data->Config.CfgFwRelease.value = 10;
        s.data->Config.CfgAirTemp.value = 50;
        // A full refresh puts the first set of values on show, whatever the case before left
        // there.
        page->UpdatePage(256, 256, 256, 256);
        const auto before = shown();
        s.data->Config.CfgSupply.value = 12;
        s.data->Config.CfgGroup.value = ++group;
        s.data->Config.Name.SetName("After");
        s.data->Config.CfgFwRelease.value = 12;
        s.data->Config.CfgAirTemp.value = 55;
        page->UpdatePage(c.code[0], c.code[1], c.code[2], c.code[3]);
        const auto after = shown();
        EXPECT_EQ(after[0] != before[0], c.readings) << name;
        EXPECT_EQ(after[1] != before[1], c.group) << name;
        EXPECT_EQ(after[2] != before[2], c.name) << name;
        EXPECT_EQ(after[3] != before[3], c.firmware) << name;
        // Raw 55 shows as 25°C in each case, even for the code ending in 41, which reaches none of
        // the other four panels.
        EXPECT_EQ(after[4], Utf8("25°C")) << name;
    }
}

// Meters pages

TEST(MetersPage, ColumnsAndStripsByCabinet)
{
    struct Case {
        const char* page;
        int type;
        std::vector<wxString> titles;
        // How many outputs the cabinet has; the titles number two more, for the input and the
        // device column.
        int ways;
    };
    const Case cases[] = {
        {"BrisasatMeterspanel", 32, {"Input", "Output Low", "Output High", "Device Info"}, 2},
        {"BrisasubMeterspanel", 33, {"Input", "Output Low", "Device Info"}, 1},
    };
    for (const Case& c : cases) {
        PageRig s(c.type);
        auto* page = s.Make<sonvia::MetersPage>(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->ColumnTitles(), c.titles) << c.page;
        EXPECT_EQ(page->FrameRects().size(), c.titles.size()) << c.page;
        // Comparing addresses shows that the bar reads the block in the live data itself, so a
        // later change there needs no new binding.
        EXPECT_EQ(page->GetInputStrip()->GetLevelBar()->GetBlock(), &s.data->Inputs[0].Vum) << c.page;
        for (int way = 0; way < 2; ++way) {
            BrisaOutputMeterpanel* strip = page->GetOutputStrip(way);
            // Passes when strip and expectation agree, so for the subwoofer's second way the strip
            // is rightly null and the test below is needed.
            ASSERT_EQ(strip != nullptr, way < c.ways) << c.page << " " << way;
            if (strip) {
                EXPECT_EQ(strip->GetLevelBar()->GetBlock(), &s.data->Outputs[way].Vum) << c.page << " " << way;
            }
        }
        // Column 0 is the input and the outputs follow: the satellite has columns 0 to 2, the
        // subwoofer 0 and 1.
        for (int column = 0; column <= c.ways; ++column) {
            ASSERT_NE(page->GetFromText(column), nullptr) << c.page << " " << column;
            EXPECT_EQ(page->GetFromText(column)->GetLabel(), "From A");
            EXPECT_FALSE(page->GetFromText(column)->IsShown()) << c.page << " " << column;
        }
        EXPECT_NE(page->GetAlarm(), nullptr);
        if (page->Cabinet().subwoofer) {
            EXPECT_EQ(page->GetFrameColour(), wxColour(10, 255, 10));
        }
    }
}

// Off line (state 4 or 2) every meter reads zero at the next page tick; on line (5 or 7)
// the tick leaves them.
TEST(MetersPage, TickClearsTheMetersOfAnOfflineDevice)
{
    struct Case {
        const char* page;
        int type;
        int state;
        bool cleared;
    };
    const Case cases[] = {
        {"BrisasatMeterspanel", 32, DEVNODE_COM_NOTACTIVE, true}, {"BrisasatMeterspanel", 32, DEVNODE_COM_UPLOADREQ, true},
        {"BrisasubMeterspanel", 33, DEVNODE_COM_NOTACTIVE, true}, {"BrisasubMeterspanel", 33, DEVNODE_COM_UPLOADREQ, true},
        {"BrisasatMeterspanel", 32, DEVNODE_COM_ACTIVE, false},   {"BrisasubMeterspanel", 33, BOOT_ACTIVE, false},
    };
    for (const Case& c : cases) {
        const std::string name = std::string(c.page) + " state " + std::to_string(c.state);
        PageRig s(c.type);
        s.data->Config.CfgSupply.value = 12;
        auto* page = s.Make<sonvia::MetersPage>(c.page);
        ASSERT_NE(page, nullptr);
        // Gathers the input strip and the outputs the cabinet has, so that both cabinets run
        // through the same loops.
        std::vector<sonvia::MeterStrip*> strips{page->GetInputStrip()};
        for (int way = 0; way < 2; ++way)
            if (page->GetOutputStrip(way))
                strips.push_back(page->GetOutputStrip(way));
        for (sonvia::MeterStrip* strip : strips) {
            // Values above zero to start from; otherwise a cleared meter could not be told from
            // one left alone.
            strip->GetLevelBar()->GetBlock()->Reading.value = 9;
            strip->GetReductionBar()->GetBlock()->Reading.value = 4;
        }
        // Brings the readings to the bars before the state changes. Without this the bars could be
        // dark already and the clearing would prove nothing.
        page->RefreshMeters();
        ASSERT_EQ(page->GetAlarm()->GetSupplyBar()->GetValue(), 12) << name;
        s.node->SetState(c.state);
        PageRig::Tick(*page);
        for (sonvia::MeterStrip* strip : strips)
            for (sonvia::VumMeter* bar : {strip->GetLevelBar(), strip->GetReductionBar()}) {
                // The reading in the data and the lit LEDs are checked separately, because
                // clearing one does not by itself show that the other followed.
                EXPECT_EQ(bar->GetBlock()->Reading.value == 0, c.cleared) << name;
                EXPECT_EQ(bar->GetBar()->LitLeds().empty(), c.cleared) << name;
            }
        EXPECT_EQ(page->GetAlarm()->GetSupplyBar()->GetValue() == 0, c.cleared) << name;
    }
}

TEST(MetersPage, ModifiedDataFreezesTheStripsButNotTheClearing)
{
    PageRig s;
    s.data->Config.CfgSupply.value = 12;
    auto* page = s.Make<sonvia::MetersPage>("BrisasatMeterspanel");
    ASSERT_NE(page, nullptr);
    s.data->Outputs[1].Vum.Reading.value = 5;
    page->RefreshMeters();
    // A copy taken while 5 is shown, to compare with after the data has moved on to 12.
    const std::vector<int> lit = page->GetOutputStrip(1)->GetLevelBar()->GetBar()->LitLeds();
    ASSERT_FALSE(lit.empty());
    s.data->SetModifiedAll(true);
    s.data->Outputs[1].Vum.Reading.value = 12;
    // With the data marked as modified, this refresh leaves the strip at its old LEDs, although
    // the reading is now 12.
    page->RefreshMeters();
    EXPECT_EQ(page->GetOutputStrip(1)->GetLevelBar()->GetBar()->LitLeds(), lit);
    page->ClearMeters();
    EXPECT_TRUE(page->GetOutputStrip(1)->GetLevelBar()->GetBar()->LitLeds().empty());
    EXPECT_EQ(s.data->Outputs[1].Vum.Reading.value, 0);
    // ClearMeters leaves the supply bar at 12; at a tick with the device off line, as tested
    // above, that bar falls to zero too.
    EXPECT_EQ(page->GetAlarm()->GetSupplyBar()->GetValue(), 12);
}

// Info pages

TEST(InfoPage, SatelliteRefreshesOnEveryUpdateSubwooferOnItsTimer)
{
    // The two pages refresh by different means, so the same steps must give different results
    // straight after the update.
    const std::pair<const char*, int> pages[] = {{"BrisasatInfopanel", 32}, {"BrisasubInfopanel", 33}};
    for (const auto& [className, type] : pages) {
        PageRig s(type);
        s.data->Config.Name.SetName("Before");
        auto* page = s.Make<sonvia::InfoPage>(className);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->GetInfo(), nullptr);
        EXPECT_EQ(page->GetInfo()->GetNameValue()->GetLabel(), "Before");
        EXPECT_EQ(page->FrameRects().size(), 1u);

        // Access and lock change nothing on either page.
        COptions options;
        page->ApplyAccessLevel(options, 0);
        EXPECT_TRUE(page->IsThisEnabled());
        EXPECT_TRUE(page->GetInfo()->IsThisEnabled());

        s.data->Config.Name.SetName("After");
        // The node number 77 is not the fixture's own, yet the satellite page refreshes: it does
        // not look at the code.
        page->UpdatePage(77, 17, 6, 3);
        const bool satellite = !page->Cabinet().subwoofer;
        EXPECT_EQ(page->GetInfo()->GetNameValue()->GetLabel(), satellite ? "After" : "Before") << className;
        // The satellite meets this at once. The subwoofer page gets there when its own running
        // timer fires, so the wait needs the event loop.
        EXPECT_TRUE(testkit::WaitFor([&] { return page->GetInfo()->GetNameValue()->GetLabel() == "After"; }))
            << className;
    }
}

// Pictures: one a test, run alone (a filter per test) for that page only.

void Readings(CDeviceData& data)
{
    auto& core = dynamic_cast<CCoreDeviceData&>(data);
    // The meters poll only unmodified data.
    core.SetModifiedAll(false);
    core.Config.CfgSupply.value = 12;
    core.Config.CfgAmpTemp.value = 6;
    core.Config.CfgOverload.value = 1;
    core.Config.CfgFwRelease.value = 12;
    core.Config.CfgGroup.value = 3;
    core.Config.Name.SetName("Stage L");
    core.Inputs[0].Vum.Reading.value = 12;
    core.Inputs[0].Comp.Vum.Reading.value = 4;
    core.Outputs[0].Vum.Reading.value = 14;
    core.Outputs[0].Comp.Vum.Reading.value = 3;
    core.Outputs[1].Vum.Reading.value = 10;
    core.Outputs[1].Comp.Vum.Reading.value = 6;
}

void ShootSetup(int type, const std::string& name, bool status)
{
    panelstest::ShootEditorTab({type, sonvia::kModeSetup, 0, 0, wxSize(1100, 520)}, name, Readings,
                               [status](CBaseEditorPage& page) {
                                   auto* setup = dynamic_cast<sonvia::LayoutPage*>(&page);
                                   ASSERT_NE(setup, nullptr);
                                   EXPECT_EQ(setup->GetStatus()->IsShown(), status);
                                   // Checked for both types: the overload label is filled in even
                                   // where the status panel is hidden.
                                   EXPECT_EQ(setup->GetStatus()->Readings().overload->GetLabel(), "OVERLOAD");
                                   EXPECT_EQ(setup->GetIdentity()->GetGroupList()->GetValue(), "Group 3: ");
                               });
}

void ShootMeters(int type, const std::string& name)
{
    panelstest::ShootEditorTab({type, sonvia::kModeLive, 0, 0, wxSize(1100, 560)}, name, Readings,
                               [](CBaseEditorPage& page) {
                                   auto* meters = dynamic_cast<sonvia::MetersPage*>(&page);
                                   ASSERT_NE(meters, nullptr);
                                   // The strips take their readings from a timer, so the LEDs may
                                   // not be lit yet when the page is first shown.
                                   EXPECT_TRUE(testkit::WaitFor([meters] {
                                       return meters->GetOutputStrip(0)->GetLevelBar()->GetBar()->LitLeds().size() == 14;
                                   }));
                                   EXPECT_EQ(meters->GetAlarm()->GetOverloadBar()->GetValue(), 2);
                               });
}

TEST(SpeakerStatusShots, SetupSatellite)
{
    ShootSetup(32, "setup-page-satellite", true);
}

// The same page class as for a satellite can serve a type without a status panel, which leaves a
// gap in the picture's frames.
TEST(SpeakerStatusShots, SetupType40)
{
    ShootSetup(40, "setup-page-type40", false);
}

TEST(SpeakerStatusShots, MetersSatellite)
{
    ShootMeters(32, "meters-page-satellite");
}

TEST(SpeakerStatusShots, MetersSubwoofer)
{
    ShootMeters(33, "meters-page-subwoofer");
}

TEST(SpeakerStatusShots, InfoPage)
{
    PageRig s;
    // Filled in before the page is made, so its labels show these values from the start.
    Readings(*s.data);
    auto* page = s.Make<sonvia::InfoPage>("BrisasatInfopanel");
    ASSERT_NE(page, nullptr);
    s.frame->SetSize(700, 320);
    s.host->Layout();
    // The info page shows the bare number, where the setup page's list has "Group 3: ".
    EXPECT_EQ(page->GetInfo()->GetGroup()->GetLabel(), "3");
    // The picture is taken from the window, so the page has to be painted first.
    EXPECT_TRUE(testkit::WaitForPaint(page));
    testkit::Settle();
    const std::string path = testkit::SaveShot(s.frame, "info-page-satellite");
    EXPECT_FALSE(path.empty());
}

} // namespace
