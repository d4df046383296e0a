#include <gtest/gtest.h>

#include <functional>

#include <wx/filename.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayPanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/LimiterSection.h"
#include "widgets/GuiKit.h"

namespace {

// The level tab of a loudspeaker at an access level, shown in the docked editor pane; the
// check looks at the shown page before its picture is saved.
void ShootLevelPage(int type, int level, int advanced, const std::string& name,
                    const std::function<void(CCoreDeviceData&)>& prepare,
                    const std::function<void(sonvia::LevelPage&)>& check)
{
    panelstest::PanelsFixture fixture(type);
    editortest::PaneHost pane;
    pane.frame->SetSize(1450, 560);
    pane.manager.GetPane("EditNotebook").Center();
    pane.manager.Update();
    auto* data = dynamic_cast<CCoreDeviceData*>(fixture.node->GetLiveData());
    data->Inputs[0].Vum.Reading.value = 11;
    data->Outputs[0].Vum.Reading.value = 9;
    data->Outputs[0].Comp.Vum.Reading.value = 3;
    prepare(*data);
    fixture.main.mode = 1;
    fixture.main.options.m_accessLevel = level;
    fixture.main.options.m_advancedMode = static_cast<uint8_t>(advanced);
    ASSERT_TRUE(pane.panel->ShowDevice(fixture.main));
    auto* notebook = dynamic_cast<CBrisaEditorNotebook*>(pane.panel->GetNotebook());
    ASSERT_NE(notebook, nullptr);
    auto* page = dynamic_cast<sonvia::LevelPage*>(notebook->GetSlotPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testkit::WaitFor([page] { return page->IsShownOnScreen(); }));
    EXPECT_TRUE(testkit::WaitForPaint(page));
    check(*page);
    const std::string path = testkit::SaveShot(pane.frame, name);
    EXPECT_FALSE(path.empty());
    // Kept beside the other helpers' pictures when that folder exists.
    const wxString shots = "/work/wt/shots";
    if (wxFileName::DirExists(shots))
        wxCopyFile(path, shots + "/" + name + ".png");
}

wxString Shown(sonvia::ValueField& field)
{
    return field.Box()->GetValue();
}

} // namespace

// One picture a test: run alone (a filter per test) for pictures of that page only.
TEST(LevelPageShots, Satellite)
{
    ShootLevelPage(
        32, 2, 1, "level-page-satellite", [](CCoreDeviceData& data) { data.Inputs[0].Level.Level.value = 165; },
        [](sonvia::LevelPage& page) {
            EXPECT_EQ(Shown(page.GetInputStrip()->Level()), "+3.0 dB");
            EXPECT_TRUE(page.GetOutputStrip(0)->IsShown());
            EXPECT_TRUE(page.GetOutputStrip(1)->IsShown());
            EXPECT_TRUE(page.GetOutputStrip(1)->IsEnabled());
        });
}

TEST(LevelPageShots, Subwoofer)
{
    ShootLevelPage(
        33, 2, 1, "level-page-subwoofer", [](CCoreDeviceData& data) { data.Outputs[0].Comp.Atk.value = 9; },
        [](sonvia::LevelPage& page) {
            EXPECT_EQ(Shown(page.GetOutputStrip(0)->GetLimiter()->Attack()), " 10 ms");
            EXPECT_TRUE(page.GetOutputStrip(0)->IsShown());
            EXPECT_TRUE(page.GetOutputStrip(1) == nullptr || !page.GetOutputStrip(1)->IsShown());
        });
}

TEST(LevelPageShots, RestrictedAtLevel1)
{
    ShootLevelPage(
        32, 1, 0, "level-page-level1-restricted",
        [](CCoreDeviceData& data) {
            data.Outputs[1].Level.GlobalInfo.editable = 0;
            data.Outputs[1].Delay.GlobalInfo.visible = 0;
            data.Inputs[0].Comp.MaxThresh.GlobalInfo.visible = 0;
            data.Inputs[0].Level.Mute.GlobalInfo.editable = 0;
            data.Inputs[0].Level.Mute.value = 1;
        },
        [](sonvia::LevelPage& page) {
            EXPECT_TRUE(page.GetOutputStrip(1)->IsShown());
            EXPECT_FALSE(page.GetOutputStrip(1)->IsEnabled());
            EXPECT_TRUE(page.GetOutputStrip(0)->IsEnabled());
            EXPECT_FALSE(page.GetDelay(2)->IsShown());
            EXPECT_FALSE(page.GetInputStrip()->GetLimiter()->Threshold().Box()->IsShown());
        });
}
