#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "model/CBaseData.h"
#include "editor/amplifier/RuvoPresetPages.h"
#include "editor/processor/LmxPresetPages.h"
#include "net/CDeviceManager.h"
#include "panels/preset/PresetPanels.h"
#include "support/Boxes.h"
#include "widgets/GuiKit.h"
#include "widgets/KitFont.h"
#include "widgets/PanelNotify.h"

using channeltest::ChannelPages;
using sonvia::ChannelPresetPage;

namespace {

struct PresetCase {
    int type;
    const char* page;
    int recallId;
    int storeId;
    int loadId;
    int saveId;
    // The panels' notifications travel on to the notebook (else they end at the page).
    bool passesOn;
};

constexpr PresetCase kPresetPages[] = {
    {72, "Ruvo4Presetpanel", 21185, 21186, 21188, 21189, true},
    {70, "Ruvo4Presetpanel", 21185, 21186, 21188, 21189, true},
    {65, "LmxPresetpanel", 22189, 22190, 22192, 22193, false},
};

CBaseName& CurrentName(ChannelPages& t)
{
    if (auto* amp = dynamic_cast<CRuvoDeviceData*>(t.node->GetLiveData()))
        return amp->PresetName;
    return t.Lm().PresetName;
}

CBaseData& OutputThreeLevel(ChannelPages& t)
{
    if (auto* amp = dynamic_cast<CRuvoDeviceData*>(t.node->GetLiveData()))
        return amp->Outputs[2].Level.Level;
    return t.Lm().Outputs[2].Level.Level;
}

void Click(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

} // namespace

// The two framed boxes with the family's panels; the caption follows every refresh, whatever
// its codes; a loaded file's notification refreshes it too and travels on from the
// amplifier's page only.
TEST(PresetPages, BoxesCaptionAndNotifications)
{
    for (const PresetCase& c : kPresetPages) {
        ChannelPages t(c.type);
        auto* page = dynamic_cast<ChannelPresetPage*>(t.Build(c.page));
        ASSERT_NE(page, nullptr) << c.page;
        sonvia::PresetDevicePanel* box = page->GetPresetPanel();
        sonvia::PresetFilePanel* file = page->GetFilePanel();
        ASSERT_TRUE(box && file) << c.page;
        EXPECT_EQ(box->GetRecallButton()->GetId(), c.recallId);
        EXPECT_EQ(box->GetStoreButton()->GetId(), c.storeId);
        EXPECT_EQ(file->GetLoadButton()->GetId(), c.loadId);
        EXPECT_EQ(file->GetSaveButton()->GetId(), c.saveId);
        // Advanced mode on a connected node: everything enabled.
        // The coloured buttons' bold 8 point comes from the kit's font.
        const wxFont kit = sonvia::KitFont(8, wxFONTWEIGHT_BOLD);
        for (const wxWindow* button : {box->GetRecallButton(), box->GetStoreButton(), file->GetLoadButton(),
                                       file->GetSaveButton()}) {
            EXPECT_TRUE(button->IsThisEnabled() && file->IsEnabled()) << c.page;
            EXPECT_EQ(button->GetFont().GetFaceName(), kit.GetFaceName()) << c.page;
            EXPECT_EQ(button->GetFont().GetPointSize(), 8) << c.page;
        }
        const std::vector<wxRect> frames = page->FrameRects();
        ASSERT_EQ(frames.size(), 2U) << c.page;
        EXPECT_TRUE(frames[0].Contains(box->GetRect().Inflate(5))) << c.page;
        EXPECT_TRUE(frames[1].Contains(file->GetRect().Inflate(5))) << c.page;
        EXPECT_FALSE(frames[0].Intersects(frames[1])) << c.page;

        CurrentName(t).SetName("Live");
        page->UpdatePage(99, 3, 7, 1);
        EXPECT_TRUE(box->GetCaption()->GetLabel().StartsWith("Preset ")) << c.page;
        EXPECT_TRUE(box->GetCaption()->GetLabel().Contains("-Live")) << box->GetCaption()->GetLabel();

        CurrentName(t).SetName("Loaded");
        file->PostNotify("CONFIG", "PRESET", 0);
        const std::vector<wxString> notes = t.TakeNotes();
        EXPECT_EQ(notes, c.passesOn ? std::vector<wxString>{"CONFIG;PRESET"} : std::vector<wxString>{}) << c.page;
        EXPECT_TRUE(box->GetCaption()->GetLabel().Contains("-Loaded")) << c.page;
        EXPECT_TRUE(t.Writes().empty());
    }

    // A demo node reads the demo caption, both buttons off.
    ChannelPages demo(65);
    demo.node->SetDataState(CDeviceNode::kDemo);
    auto* page = dynamic_cast<ChannelPresetPage*>(demo.Build("LmxPresetpanel"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPresetPanel()->GetCaption()->GetLabel(), "Preset not available for DEMO device!");
    EXPECT_FALSE(page->GetPresetPanel()->GetRecallButton()->IsEnabled());
    EXPECT_FALSE(page->GetPresetPanel()->GetStoreButton()->IsEnabled());
}

// Without the advanced flag the lock level governs RECALL, STORE and the file box, at
// building and at every later access step.
TEST(PresetPages, LockLevelGovernsTheButtonsAndTheFileBox)
{
    struct LockCase {
        int lock;
        bool recall;
        bool store;
        bool file;
    };
    const LockCase locks[] = {{0, false, false, false}, {1, true, false, false}, {2, false, false, false},
                              {3, true, true, true}};
    for (const PresetCase& c : kPresetPages) {
        for (const LockCase& l : locks) {
            ChannelPages t(c.type);
            t.main.options.m_advancedMode = 0;
            t.node->GetLiveData()->SetLockType(l.lock);
            auto* page = dynamic_cast<ChannelPresetPage*>(t.Build(c.page));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->GetPresetPanel()->GetRecallButton()->IsEnabled(), l.recall) << c.page << " " << l.lock;
            EXPECT_EQ(page->GetPresetPanel()->GetStoreButton()->IsEnabled(), l.store) << c.page << " " << l.lock;
            EXPECT_EQ(page->GetFilePanel()->IsEnabled(), l.file) << c.page << " " << l.lock;
            // Unlocked later: the page's access step opens everything.
            page->ApplyAccessLevel(t.main.options, 3);
            EXPECT_TRUE(page->GetPresetPanel()->GetStoreButton()->IsEnabled()) << c.page;
            EXPECT_TRUE(page->GetFilePanel()->IsEnabled()) << c.page;
        }
    }
}

// Data of the other family, or none, build nothing; the placeholder pages hold one empty
// panel of their id, framed by nothing, and build once.
TEST(PresetPages, FamilyDataAndPlaceholders)
{
    for (const auto& [type, name] : {std::pair{65, "Ruvo4Presetpanel"}, std::pair{72, "LmxPresetpanel"}}) {
        ChannelPages t(type);
        auto* page = dynamic_cast<ChannelPresetPage*>(t.Build(name));
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->GetPresetPanel(), nullptr) << name;
        EXPECT_TRUE(page->GetChildren().empty()) << name;
        page->UpdatePage(256, 256, 256, 256);
        page->ApplyAccessLevel(t.main.options, 0);
    }
    ChannelPages t(72);
    auto* bare = dynamic_cast<ChannelPresetPage*>(wxCreateDynamicObject("Ruvo4Presetpanel"));
    ASSERT_TRUE(bare->Create(t.host, wxID_ANY, wxDefaultPosition, wxSize(200, 100), 0));
    bare->BuildPage();
    EXPECT_TRUE(bare->GetChildren().empty());
    bare->Destroy();

    for (const auto& [type, name, id] : {std::tuple{72, "Ruvo4Arraypanel", 21001}, std::tuple{65, "LmxArraypanel", 22001}}) {
        ChannelPages pages(type);
        auto* page = dynamic_cast<sonvia::ChannelArrayPage*>(pages.BuildPage(name));
        ASSERT_NE(page, nullptr) << name;
        page->BuildPage();
        ASSERT_EQ(page->GetChildren().size(), 1U) << name;
        const wxWindow* placeholder = page->GetChildren().front();
        EXPECT_EQ(placeholder, page->GetPlaceholder());
        EXPECT_EQ(placeholder->GetId(), id);
        EXPECT_EQ(placeholder->GetName(), "panel");
        EXPECT_TRUE(placeholder->GetChildren().empty());
        EXPECT_TRUE(page->FrameRects().empty()) << name;
    }
}

namespace {

// LOAD and SAVE work on the amplifiers and the processor as on the loudspeakers: SAVE writes
// the whole-device file, LOAD takes its channel values back and sends them down (the
// processor as its setup image, having no sync-down of its own).
void FileBoxSavesAndLoadsTheDevice(const PresetCase& c)
{
    ChannelPages t(c.type);
    CDeviceManager devices(t.shell);
    t.main.devices = &devices;
    sonvia::test::Boxes boxes;
    const wxString dir = wxFileName::CreateTempFileName("channelpreset");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    const wxString path = dir + "/saved.dvp";

    auto* page = dynamic_cast<ChannelPresetPage*>(t.Build(c.page));
    ASSERT_NE(page, nullptr);
    sonvia::PresetFilePanel* file = page->GetFilePanel();
    CurrentName(t).SetName("Saved");
    OutputThreeLevel(t).value = OutputThreeLevel(t).GlobalInfo.min;
    t.shell.feedback.savePath = path;
    Click(file->GetSaveButton());
    ASSERT_TRUE(wxFileName::FileExists(path)) << c.page;

    // Cancelling the file dialog changes nothing.
    CurrentName(t).SetName("Changed");
    OutputThreeLevel(t).value = OutputThreeLevel(t).GlobalInfo.max;
    boxes.answer = wxID_CANCEL;
    Click(file->GetLoadButton());
    EXPECT_EQ(boxes.dialogs.size(), 1U) << c.page;
    EXPECT_EQ(OutputThreeLevel(t).value, OutputThreeLevel(t).GlobalInfo.max);

    t.ClearWrites();
    t.TakeNotes();
    ASSERT_TRUE(file->LoadPresetFile(path)) << c.page;
    EXPECT_EQ(OutputThreeLevel(t).value, OutputThreeLevel(t).GlobalInfo.min) << c.page;
    const size_t images = t.shell.rec.Of("DownloadSetupImage").size();
    const size_t setups = t.shell.rec.Of("DownloadSingleSetup").size();
    EXPECT_EQ(images + setups, 1U) << c.page;
    EXPECT_EQ(images, c.type == 65 ? 1U : 0U) << c.page;
    EXPECT_EQ(t.TakeNotes().size(), c.passesOn ? 1U : 0U) << c.page;
    EXPECT_TRUE(page->GetPresetPanel()->GetCaption()->GetLabel().Contains("-Saved")) << c.page;
    EXPECT_TRUE(boxes.messages.empty()) << c.page;

    // A file of another type is refused and sends nothing.
    CDeviceNode other(c.type == 65 ? 72 : 65, 9, t.shell);
    other.SetDataState(CDeviceNode::kVirtual);
    const wxString foreign = dir + "/other.dvp";
    ASSERT_EQ(other.SavePresetFile(foreign), 0);
    t.ClearWrites();
    EXPECT_FALSE(file->LoadPresetFile(foreign)) << c.page;
    EXPECT_TRUE(t.shell.rec.Of("DownloadSetupImage").empty());
    EXPECT_TRUE(t.shell.rec.Of("DownloadSingleSetup").empty());
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

} // namespace

// One suite per family, so that they run side by side.
TEST(PresetPagesFileBoxRuvo4, SavesAndLoadsTheDevice)
{
    FileBoxSavesAndLoadsTheDevice(kPresetPages[0]);
}

TEST(PresetPagesFileBoxRuvo2, SavesAndLoadsTheDevice)
{
    FileBoxSavesAndLoadsTheDevice(kPresetPages[1]);
}

TEST(PresetPagesFileBoxLmx, SavesAndLoadsTheDevice)
{
    FileBoxSavesAndLoadsTheDevice(kPresetPages[2]);
}
