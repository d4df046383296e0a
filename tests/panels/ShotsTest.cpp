/*
 * Opens the level page of a loudspeaker in the editor pane, checks a few of its controls and saves
 * a picture of it. Each test gives one helper a device type, an access level, a picture name and
 * two callbacks: one sets the device data, the other looks at the page.
 */
#include <gtest/gtest.h>

#include <functional>

#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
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
    panelstest::ShootEditorTab(
        {type, 1, level, advanced, wxSize(1450, 560)}, name,
        [&](CDeviceData& data) {
            // Casting to a reference throws std::bad_cast for any other data class, so the
            // settings below cannot land in the wrong object.
            auto& core = dynamic_cast<CCoreDeviceData&>(data);
            core.Inputs[0].Vum.Reading.value = 11;
            core.Outputs[0].Vum.Reading.value = 9;
            core.Outputs[0].Comp.Vum.Reading.value = 3;
            // Runs after the common meter readings, so a test can replace them as well as add its
            // own values.
            prepare(core);
        },
        [&](CBaseEditorPage& page) {
            auto* levelPage = dynamic_cast<sonvia::LevelPage*>(&page);
            // On failure this returns from the lambda alone: the test is marked failed and the
            // page check is skipped, while the caller carries on.
            ASSERT_NE(levelPage, nullptr);
            check(*levelPage);
        });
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
            // Raw attack 9 shows as 10 ms; the leading blank belongs to the field's text.
            EXPECT_EQ(Shown(page.GetOutputStrip(0)->GetLimiter()->Attack()), " 10 ms");
            EXPECT_TRUE(page.GetOutputStrip(0)->IsShown());
            // The null test comes first because a cabinet with one output may have no second strip
            // to ask.
            EXPECT_TRUE(page.GetOutputStrip(1) == nullptr || !page.GetOutputStrip(1)->IsShown());
        });
}

TEST(LevelPageShots, RestrictedAtLevel1)
{
    ShootLevelPage(
        32, 1, 0, "level-page-level1-restricted",
        [](CCoreDeviceData& data) {
            // An output that is not editable keeps its strip on show but disabled, while an
            // invisible delay is hidden. Delay numbers run one above the output index:
            // Outputs[1].Delay is GetDelay(2).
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
