#include <gtest/gtest.h>

#include <wx/filename.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "widgets/GuiKit.h"

namespace {

// The level tab of a loudspeaker at an access level, shown in the docked editor pane.
std::string ShootLevelPage(int type, int level, int advanced, const std::string& name,
                           void (*prepare)(CCoreDeviceData&) = nullptr)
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
    if (prepare)
        prepare(*data);
    fixture.main.mode = 1;
    fixture.main.options.m_accessLevel = level;
    fixture.main.options.m_advancedMode = static_cast<uint8_t>(advanced);
    if (!pane.panel->ShowDevice(fixture.main))
        return std::string();
    testkit::WaitFor([] { return false; }, std::chrono::milliseconds(300));
    const std::string path = testkit::SaveShot(pane.frame, name);
    // Kept beside the other helpers' pictures when that folder exists.
    const wxString shots = "/work/wt/shots";
    if (wxFileName::DirExists(shots))
        wxCopyFile(path, shots + "/" + name + ".png");
    return path;
}

} // namespace

// One picture a test: run alone (a filter per test) for pictures of that page only.
TEST(LevelPageShots, Satellite)
{
    EXPECT_FALSE(ShootLevelPage(32, 2, 1, "level-page-satellite").empty());
}

TEST(LevelPageShots, Subwoofer)
{
    EXPECT_FALSE(ShootLevelPage(33, 2, 1, "level-page-subwoofer").empty());
}

TEST(LevelPageShots, RestrictedAtLevel1)
{
    EXPECT_FALSE(ShootLevelPage(32, 1, 0, "level-page-level1-restricted", [](CCoreDeviceData& data) {
                     data.Outputs[1].Level.GlobalInfo.editable = 0;
                     data.Outputs[1].Delay.GlobalInfo.visible = 0;
                     data.Inputs[0].Comp.MaxThresh.GlobalInfo.visible = 0;
                     data.Inputs[0].Level.Mute.GlobalInfo.editable = 0;
                     data.Inputs[0].Level.Mute.value = 1;
                 }).empty());
}
