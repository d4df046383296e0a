/*
 * Drives the loudspeaker editor inside a real pane and checks its tabs, captions and controls
 * together with the register writes it causes. The fixture stops the timers whenever the pane
 * opens, and the tests deliver timer events by hand, so nothing depends on the clock. Writes pile
 * up in the fixture until they are cleared, so a test clears them before a step whose writes it
 * wants to see alone. Some tests go through the pane's tabs; others build a notebook directly or
 * call a page's update and access methods.
 */
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "panels/common/ValueField.h"
#include "panels/common/ColourButton.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "panels/device/DelayPanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/LimiterSection.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

using editortest::PaneHost;
using RegisterWrite = std::vector<int>;

namespace {

// Joins the test framework's fixture to the panels' fixture, which supplies the node and the
// recorded writes. The default type lets TEST_F construct it without arguments; a derived fixture
// passes another type.
struct SpeakerEditor : ::testing::Test, panelstest::PanelsFixture {
    explicit SpeakerEditor(int type = 32) : PanelsFixture(type)
    {
        // The notebook's and the pages' one-second timers tick only when a test says so.
        pane.afterShow = [this] {
            // The cast gives null when the pane holds another kind of notebook, and then there are
            // no timers to stop.
            if (CBrisaEditorNotebook* notebook = Notebook()) {
                // The cast takes the const off the accessor's result, since stopping a timer
                // changes it.
                const_cast<sonvia::SharedTimer&>(notebook->GetNotebookTimer()).Stop();
                for (int slot = 0; slot < notebook->GetPageSlotCount(); ++slot)
                    if (CBaseEditorPage* page = notebook->GetSlotPage(slot))
                        const_cast<sonvia::SharedTimer&>(page->GetPageTimer()).Stop();
            }
        };
    }

    // A failed assertion leaves this helper but not the calling test, which runs on with whatever
    // the pane then holds.
    void Open(int mode, int level, int advanced) { ASSERT_TRUE(pane.Open(main, mode, level, advanced)); }
    // The pane's panel must exist, as it is dereferenced here; the result is null for a notebook
    // of another class.
    CBrisaEditorNotebook* Notebook() const { return dynamic_cast<CBrisaEditorNotebook*>(pane.panel->GetNotebook()); }
    std::vector<wxString> Titles() const { return pane.Titles(); }
    void Tick() const
    {
        // Built from the notebook's own timer, the event carries that timer's id and so reaches
        // the handler bound to it. ProcessWindowEvent runs the handler before it returns.
        wxTimerEvent tick(const_cast<sonvia::SharedTimer&>(Notebook()->GetNotebookTimer()));
        Notebook()->ProcessWindowEvent(tick);
        testkit::Settle();
    }
    // The cast result is dereferenced unchecked, so the fixture's type must be one whose live data
    // is a CCoreDeviceData.
    CCoreDeviceData& Data() const { return *dynamic_cast<CCoreDeviceData*>(node->GetLiveData()); }

    // As a member of the derived class, the pane is destroyed before the base fixture's node that
    // its pages show.
    PaneHost pane;
};

struct SubwooferEditor : SpeakerEditor {
    SubwooferEditor() : SpeakerEditor(33) {}
};

// A loudspeaker notebook with recording pages in every slot of the Editor section.
class RecordingNotebook : public CBrisaEditorNotebook {
public:
    // Gives the recording class to slots 0 to 6 whatever the other four arguments are, so the same
    // seven pages are there at any access level.
    wxString GetPageClassName(int, int, int slot, int, int) const override
    {
        return slot < 7 ? "TestPage" : "";
    }
};

} // namespace

TEST_F(SpeakerEditor, EveryTableClassIsCreatedByName)
{
    // These names are plain strings that the compiler cannot check against the classes: a misspelt
    // or unregistered one shows up only when it is looked up at run time.
    const char* names[] = {"CBrisaEditorNotebook", "BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel",
                           "BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatDyneqpanel", "BrisasatOutLowpanel",
                           "BrisasatOutHighpanel", "BrisasatGlobalpanel", "BrisasatMeterspanel", "BrisasatInfopanel",
                           "BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel", "BrisasubLevelpanel",
                           "BrisasubIneqpanel", "BrisasubDyneqpanel", "BrisasubOutLowpanel", "BrisasubGlobalpanel",
                           "BrisasubMeterspanel", "BrisasubInfopanel"};
    for (const char* name : names) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        // CreateObject runs just the default constructor; no window is made until Create is
        // called, so an ordinary delete by the unique_ptr is enough.
        std::unique_ptr<wxObject> object(info->CreateObject());
        EXPECT_NE(object, nullptr) << name;
    }
}

TEST_F(SpeakerEditor, TabsAndLiveDataFollowTheTabs)
{
    Open(1, 2, 1);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Level", "InEQ", "Preset", "DEQ", "Out Low", "Out High", "Global"}));
    // In each write, 5 is the node's ID and the last number is 1 to start live data and 0 to stop
    // it. Level starts number 1.
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 1}}));
    ClearWrites();
    Notebook()->SetSelection(3);
    // Going from Level to DEQ stops number 1 before it starts number 4.
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 0}, {5, 4, 1}}));
    ClearWrites();
    Notebook()->SetSelection(6);
    Notebook()->SetSelection(2);
    // Two tab changes give a single write: leaving DEQ stops number 4, and neither Global nor
    // Preset starts anything.
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 4, 0}}));
    EXPECT_EQ(pane.panel->GetRememberedTab(), 2);
    ClearWrites();
    pane.panel->CloseEditor();
    // Closing stops numbers 1, 4 and 5 without regard to what is running: number 4 was already
    // stopped by the tab change above.
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 0}, {5, 4, 0}, {5, 5, 0}}));

    ClearWrites();
    Open(2, 0, 0);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Info"}));
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 5, 1}, {5, 1, 1}}));

    // A remembered tab beyond a short table gives the first tab.
    Open(1, 0, 1);
    pane.panel->SetRememberedTab(5);
    ClearWrites();
    Open(1, 0, 1);
    // Three tabs have indices 0 to 2, so the remembered 5 lies outside and the first tab is
    // selected.
    EXPECT_EQ(Titles().size(), 3u);
    EXPECT_EQ(Notebook()->GetSelection(), 0);
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 1}}));

    // No page at a level outside 0..3.
    Open(1, 4, 1);
    EXPECT_EQ(Notebook()->GetPageCount(), 0u);
}

TEST_F(SpeakerEditor, TimerEnablesAndRearmsAfterReconnection)
{
    Open(1, 1, 0);
    // This first tick lets the notebook take in the node's starting state, and the clear below
    // drops any write that comes of it.
    Tick();
    ClearWrites();
    node->SetState(DEVNODE_COM_UPLOADREQ);
    Tick();
    EXPECT_FALSE(Notebook()->IsEnabled());
    node->SetState(DEVNODE_COM_NOTACTIVE);
    Tick();
    EXPECT_TRUE(Notebook()->IsEnabled());
    // Coming out of the upload request enables the notebook again, but live data is not started
    // while the node is still inactive.
    EXPECT_TRUE(RegisterWrites().empty());
    node->SetState(DEVNODE_COM_ACTIVE);
    Tick();
    // The change to active starts the selected tab's live data again, with the same write that
    // opening the Level tab gives.
    EXPECT_EQ(RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 1}}));
    // A demo node keeps the notebook as it is.
    node->SetDataState(CDeviceNode::kDemo);
    node->SetState(DEVNODE_COM_UNKNOWN);
    Tick();
    EXPECT_TRUE(Notebook()->IsEnabled());
}

TEST_F(SpeakerEditor, CaptionsByLockType)
{
    Open(1, 1, 0);
    // The index is the lock type. Type 3 adds no text, so its caption must end right after the
    // group.
    const char* locks[] = {";  Device Lock: LOCKED", ";  Device Lock: PRESET LOCK", ";  Device Lock: PARTIAL LOCK", ""};
    for (int lock = 0; lock < 4; ++lock) {
        Data().SetLockType(lock);
        const wxString caption = Notebook()->GetCaption();
        EXPECT_TRUE(caption.StartsWith("---Editor---  " + main.types.GetTypeName(32) + "  ID:5;  Name: " + Data().GetDeviceName() + ";  Preset: "))
            << caption;
        EXPECT_TRUE(caption.EndsWith(";  Group: --" + wxString(locks[lock]))) << caption;
    }
    node->SetDataState(CDeviceNode::kDemo);
    // A demo node has DEMO (ID:5) where a real one has ID:5; the blanks around it are part of the
    // text.
    EXPECT_TRUE(Notebook()->GetCaption().Contains("  DEMO (ID:5);  Name: "));
}

TEST_F(SpeakerEditor, NotificationsRefreshSiblingPages)
{
    main.mode = 1;
    // Created on the heap because wxWidgets windows delete themselves through Destroy, which the
    // end of the test calls.
    auto* notebook = new RecordingNotebook;
    ASSERT_TRUE(notebook->CreateEditor(pane.panel, node.get(), nullptr, wxSize(800, 300)));
    auto page = [&](int slot) { return dynamic_cast<editortest::TestPage*>(notebook->GetSlotPage(slot)); };
    auto clear = [&] {
        for (int slot = 0; slot < 7; ++slot)
            page(slot)->updates.clear();
    };
    // Sends a notification as a panel would. The handlers have run by the time this returns, so
    // the recorded updates can be read at once.
    auto post = [&](const char* text) {
        wxCommandEvent event(EVT_PANEL_NOTIFY);
        event.SetString(text);
        notebook->ProcessWindowEvent(event);
    };
    using Updates = std::vector<std::vector<int>>;
    clear();
    // An output gain changed on the level page refreshes the three slots 4, 5 and 6 once each. The
    // 256 entries stand for no particular value, and the 0 narrows the refresh to one section.
    post("PAGE_LEVEL;OUTLEVEL;GAIN");
    for (int slot : {4, 5, 6})
        EXPECT_EQ(page(slot)->updates, (Updates{{256, 256, 0, 256}})) << slot;
    EXPECT_TRUE(page(0)->updates.empty());
    clear();
    post("PAGE_LEVEL;XOVER;FREQ");
    EXPECT_EQ(page(6)->updates, (Updates{{256, 256, 256, 256}}));
    clear();
    post("PAGE_OUTEQ;OUTLEVEL;GAIN");
    // In the other direction the level page gets two updates, for 17 and for 18. The section test
    // below shows 17 reaching the controls of Outputs[0].
    EXPECT_EQ(page(0)->updates, (Updates{{256, 17, 0, 256}, {256, 18, 0, 256}}));
    EXPECT_TRUE(page(4)->updates.empty());
    clear();
    post("PAGE_LOCK;CONFIG;DEVNAME");
    // A new device name concerns the whole notebook, so each of the seven slots gets one full
    // refresh.
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_EQ(page(slot)->updates, (Updates{{256, 256, 256, 256}})) << slot;
    clear();
    // Neither a text without its page token nor one with an unknown topic may refresh a page.
    post("OUTLEVEL;GAIN");
    post("PAGE_LEVEL;MUTE;X");
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_TRUE(page(slot)->updates.empty()) << slot;
    // Destroyed by hand while the node it was created with still exists.
    notebook->Destroy();
    testkit::Settle();
}

TEST_F(SpeakerEditor, LevelPageRefreshesOnlyTheCodedSection)
{
    Open(1, 1, 0);
    auto* page = dynamic_cast<sonvia::LevelPage*>(Notebook()->GetSlotPage(0));
    ASSERT_NE(page, nullptr);
    wxTextCtrl* lowThreshold = page->GetOutputStrip(0)->GetLimiter()->Threshold().Box();
    wxTextCtrl* lowDelay = page->GetDelay(1)->Value().Box();
    wxTextCtrl* inputLevel = page->GetInputStrip()->Level().Box();
    // One update code and, for each of the three watched fields, whether its text must change.
    struct Case {
        std::vector<int> code;
        bool threshold, delay, level;
    };
    // Node 5 with 17, 6, 3 reaches the threshold alone, and the same code for node 6 reaches
    // nothing. With 256 for both of the first two numbers the whole page is refreshed, whatever
    // the last two are: here 9 and 9.
    const Case cases[] = {
        {{5, 17, 6, 3}, true, false, false},  {{5, 17, 2, 0}, false, true, false},
        {{5, 17, 7, 0}, false, false, false}, {{256, 1, 256, 256}, false, false, false},
        {{6, 17, 6, 3}, false, false, false}, {{5, 1, 0, 1}, false, false, true},
        {{256, 256, 9, 9}, true, true, true},
    };
    for (const Case& c : cases) {
        // The data changes without the page being told, so a field's text can differ afterwards
        // only if the update below reaches it.
        Data().Outputs[0].Comp.MaxThresh.value = 100;
        Data().Outputs[0].Delay.Dly.value = 960;
        Data().Inputs[0].Level.Level.value = 165;
        const wxString before[] = {lowThreshold->GetValue(), lowDelay->GetValue(), inputLevel->GetValue()};
        page->UpdatePage(c.code[0], c.code[1], c.code[2], c.code[3]);
        EXPECT_EQ(lowThreshold->GetValue() != before[0], c.threshold) << c.code[0] << "," << c.code[1];
        EXPECT_EQ(lowDelay->GetValue() != before[1], c.delay) << c.code[1] << "," << c.code[2];
        EXPECT_EQ(inputLevel->GetValue() != before[2], c.level) << c.code[1] << "," << c.code[2];
        // Puts other values back and refreshes the whole page, so the next case starts from texts
        // that differ from the ones it will set.
        Data().Outputs[0].Comp.MaxThresh.value = 220;
        Data().Outputs[0].Delay.Dly.value = 0;
        Data().Inputs[0].Level.Level.value = 150;
        page->UpdatePage(256, 256, 256, 256);
    }
    EXPECT_FALSE(page->GetFromText(0)->IsShown());
}

TEST_F(SpeakerEditor, LevelPageAccessAndMeters)
{
    Open(1, 1, 0);
    auto* page = dynamic_cast<sonvia::LevelPage*>(Notebook()->GetSlotPage(0));
    ASSERT_NE(page, nullptr);
    COptions options;
    options.m_accessLevel = 1;
    Data().Outputs[1].Level.GlobalInfo.editable = 0;
    Data().Outputs[1].Delay.GlobalInfo.visible = 0;
    // Lock 3 leaves the page itself enabled, so the differences checked next come from the two
    // flags set in the data.
    page->ApplyAccessLevel(options, 3);
    EXPECT_TRUE(page->GetOutputStrip(1)->IsShown());
    EXPECT_FALSE(page->GetOutputStrip(1)->IsEnabled());
    EXPECT_FALSE(page->GetDelay(2)->IsShown());
    EXPECT_FALSE(page->GetDelayTitle(2)->IsShown());
    EXPECT_TRUE(page->IsEnabled());
    // Locked without the advanced flag: the whole page off; with it: left as it is.
    page->ApplyAccessLevel(options, 1);
    EXPECT_FALSE(page->IsEnabled());
    options.m_advancedMode = 1;
    page->ApplyAccessLevel(options, 0);
    EXPECT_FALSE(page->IsEnabled());

    // Off line: every meter of the page falls to zero at the next tick but the input's
    // limiter reduction meter, which keeps its last reading.
    Data().Inputs[0].Vum.Reading.value = 9;
    Data().Inputs[0].Comp.Vum.Reading.value = 7;
    Data().Outputs[0].Vum.Reading.value = 9;
    Data().Outputs[1].Comp.Vum.Reading.value = 5;
    node->SetState(DEVNODE_COM_NOTACTIVE);
    // The page has a timer apart from the notebook's, and its handler is the one that clears the
    // meters.
    wxTimerEvent tick(const_cast<sonvia::SharedTimer&>(page->GetPageTimer()));
    page->ProcessWindowEvent(tick);
    EXPECT_EQ(Data().Inputs[0].Vum.Reading.value, 0);
    EXPECT_EQ(Data().Inputs[0].Comp.Vum.Reading.value, 7);
    EXPECT_EQ(Data().Outputs[0].Vum.Reading.value, 0);
    EXPECT_EQ(Data().Outputs[1].Comp.Vum.Reading.value, 0);
    // The state button is narrow and upright: its label has a line break after each letter but the
    // last.
    EXPECT_EQ(page->GetStrip()->GetStateButton()->GetLabel(), "O\nF\nF\nL\nI\nN\nE");
}

TEST_F(SubwooferEditor, SubwooferLevelPage)
{
    Open(1, 1, 1);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Level", "InEQ", "Preset", "DEQ", "Out Low", "Global"}));
    auto* page = dynamic_cast<sonvia::LevelPage*>(Notebook()->GetSlotPage(0));
    ASSERT_NE(page, nullptr);
    // The missing output has no strip at all, not a hidden one, so callers must test for null.
    EXPECT_EQ(page->GetOutputStrip(1), nullptr);
    EXPECT_EQ(page->GetFrameColour(), wxColour(10, 255, 10));
    COptions options;
    options.m_accessLevel = 1;
    options.m_advancedMode = 0;
    Data().Inputs[0].Level.GlobalInfo.visible = 0;
    page->ApplyAccessLevel(options, 3);
    // Hiding the input level leaves the strip that holds it shown and enabled.
    EXPECT_TRUE(page->GetInputStrip()->IsShown());
    EXPECT_TRUE(page->GetInputStrip()->IsEnabled());
    Data().Inputs[0].Comp.GlobalInfo.editable = 0;
    // The same call as before: with one flag changed in between, the disabled strip can come only
    // from the compressor's editable flag.
    page->ApplyAccessLevel(options, 3);
    EXPECT_FALSE(page->GetInputStrip()->IsEnabled());
}

// A page whose window cannot be made (here: no node to build on) is deleted and leaves its
// slot empty; the notebook stands without tabs.
TEST_F(SpeakerEditor, PageThatCannotBeCreatedLeavesItsSlotEmpty)
{
    main.mode = 1;
    // These settings give seven tabs when a node of type 32 is present, as an earlier test shows,
    // so the zero below is due to the null node.
    main.options.m_accessLevel = 2;
    main.options.m_advancedMode = 1;
    auto* notebook = new CBrisaEditorNotebook;
    ASSERT_TRUE(notebook->CreateEditor(pane.panel, nullptr, nullptr, wxSize(800, 300)));
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    for (int slot = 0; slot < 16; ++slot)
        EXPECT_EQ(notebook->GetSlotPage(slot), nullptr) << slot;
    // Stopping live data must also work with no node and no pages.
    notebook->StopLiveData();
    notebook->Destroy();
    testkit::Settle();
}
