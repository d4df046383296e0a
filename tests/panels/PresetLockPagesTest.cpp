/*
 * Tests the preset and lock pages, first alone on the fixture's host and then together inside the
 * editor notebook. A page passes its panel's notifications on with its own prefix, and the tests
 * read them from the host. Node data are changed directly, so a page shows the change only after a
 * refresh or a suitable notification. The last test follows one lock and unlock from the button
 * through the network writes to the other pages and the pane's caption.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/BrisaLayoutPages.h"
#include "editor/loudspeaker/BrisaLockPages.h"
#include "editor/loudspeaker/BrisaPresetPages.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "panels/device/BrisaLockpanel.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/preset/PresetPanels.h"
#include "support/Boxes.h"
#include "widgets/GuiKit.h"

namespace {

// A loudspeaker's preset and lock pages built on the fixture's frame, whose panel collects
// what the pages pass on.
struct PageRig : panelstest::PanelsFixture {
    // Type 32 goes with the satellite pages and 33 with the subwoofer pages. Lock type 3 is the
    // starting point because it restricts nothing on a real node.
    explicit PageRig(int type = 32) : PanelsFixture(type)
    {
        // Borrowed from the node, which keeps ownership of its live data.
        data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        data->SetLockType(3);
    }
    template <class Page>
    Page* Make()
    {
        // The page is made in two steps: it gets its node first and its window in Create. From
        // then on the host owns it as its parent, so tests must not delete it.
        auto* page = new Page;
        page->m_node = node.get();
        EXPECT_TRUE(page->Create(host, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0));
        host->GetSizer()->Add(page, 0, wxALL, 4);
        host->Layout();
        return page;
    }
    void SetCurrent(int number, int user, int status, const char* name)
    {
        panelstest::SetCurrentPreset(*data, number, user, status, name);
    }

    // Points into the node's data, so a change made through it is what the pages read at their
    // next refresh.
    CCoreDeviceData* data = nullptr;
};

wxString Caption(const sonvia::PresetPage* page)
{
    return page->GetPresetPanel()->GetCaption()->GetLabel();
}

} // namespace

TEST(PresetPages, CaptionFollowsUpdatesAndConfigNotes)
{
    PageRig s;
    // The number counts from 0 and is shown from 1, so 5 reads as 6. The user flag 1 gives U, and
    // status 1 gives the star, where status 2 leaves a blank.
    s.SetCurrent(5, 1, 1, "ABC");
    auto* page = s.Make<BrisasatPresetpanel>();
    EXPECT_EQ(Caption(page), "Preset  6-U*-ABC");

    // Any codes refresh the caption.
    s.SetCurrent(7, 1, 2, "XYZ");
    page->UpdatePage(9, 17, 6, 3);
    EXPECT_EQ(Caption(page), "Preset  8-U -XYZ");

    // A "CONFIG" notification refreshes it before it goes on; another section goes on alone.
    s.SetCurrent(6, 1, 2, "NEW");
    // The data already hold "NEW" at this point, so the old caption afterwards proves that this
    // section triggers no refresh.
    page->GetPresetPanel()->PostNotify("OTHER", "X");
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"PAGE_PRESET;OTHER;X"}));
    EXPECT_EQ(Caption(page), "Preset  8-U -XYZ");
    page->GetPresetPanel()->PostConfigEvent("PRESET");
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"PAGE_PRESET;CONFIG;PRESET"}));
    EXPECT_EQ(Caption(page), "Preset  7-U -NEW");

    // For a demo node the caption is a fixed sentence, and neither an update nor a "CONFIG"
    // notification brings the preset's name back.
    s.node->SetDataState(CDeviceNode::kDemo);
    page->UpdatePage(256, 256, 256, 256);
    EXPECT_EQ(Caption(page), "Preset not available for DEMO device!");
    s.SetCurrent(1, 0, 0, "F");
    page->GetPresetPanel()->PostConfigEvent("PRESET");
    s.TakeNotes();
    EXPECT_EQ(Caption(page), "Preset not available for DEMO device!");
}

TEST(PresetPages, AccessByLockTypeAndAdvancedFlag)
{
    struct Case {
        int dataState;
        int advanced;
        int lock;
        bool recall, store, file;
    };
    // On a real node lock type 1 leaves only recall, 3 opens everything, and 0 and 2 open nothing.
    // On virtual and demo nodes recall and store are off and the file panel is on, even at lock
    // type 0.
    const Case cases[] = {
        {CDeviceNode::kReal, 0, 0, false, false, false},   {CDeviceNode::kReal, 0, 1, true, false, false},
        {CDeviceNode::kReal, 0, 2, false, false, false},   {CDeviceNode::kReal, 0, 3, true, true, true},
        {CDeviceNode::kVirtual, 0, 3, false, false, true}, {CDeviceNode::kDemo, 0, 3, false, false, true},
        {CDeviceNode::kDemo, 1, 3, false, false, true},    {CDeviceNode::kVirtual, 1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dataState << "/" << c.advanced << "/" << c.lock);
        PageRig s(33);
        // State, lock type and flag are set before the page is made, because the checks below rely
        // on the access worked out during its creation.
        s.node->SetDataState(c.dataState);
        s.data->SetLockType(c.lock);
        s.main.options.m_advancedMode = static_cast<uint8_t>(c.advanced);
        auto* page = s.Make<BrisasubPresetpanel>();
        EXPECT_EQ(page->GetPresetPanel()->GetRecallButton()->IsEnabled(), c.recall);
        EXPECT_EQ(page->GetPresetPanel()->GetStoreButton()->IsEnabled(), c.store);
        EXPECT_EQ(page->GetFilePanel()->IsEnabled(), c.file);
    }

    // With the advanced flag the page leaves everything as it is, whatever the lock type.
    PageRig s;
    // Building at lock type 1 without the flag gives a mixed state: recall on, store and file off.
    // Type 3 would then switch things on and type 0 would switch recall off, so a page that
    // ignored the flag would be caught either way.
    s.data->SetLockType(1);
    auto* page = s.Make<BrisasatPresetpanel>();
    s.main.options.m_advancedMode = 1;
    for (int lock : {3, 0}) {
        page->ApplyAccessLevel(s.main.options, lock);
        EXPECT_TRUE(page->GetPresetPanel()->GetRecallButton()->IsEnabled());
        EXPECT_FALSE(page->GetPresetPanel()->GetStoreButton()->IsEnabled());
        EXPECT_FALSE(page->GetFilePanel()->IsEnabled());
    }
}

TEST(PresetPages, FramesAndColours)
{
    PageRig satellite;
    auto* sat = satellite.Make<BrisasatPresetpanel>();
    // The frames are compared with the panels' final rectangles, so pending layout events have to
    // run first.
    testkit::Settle();
    const auto rects = sat->FrameRects();
    // The order of the rectangles matters: the preset panel's frame comes first and the file
    // panel's second, from left to right.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_TRUE(rects[0].Contains(sat->GetPresetPanel()->GetRect()));
    EXPECT_TRUE(rects[1].Contains(sat->GetFilePanel()->GetRect()));
    EXPECT_LT(rects[0].GetRight(), rects[1].GetLeft());
    PageRig subwoofer(33);
    EXPECT_EQ(subwoofer.Make<BrisasubPresetpanel>()->GetFrameColour(), wxColour(10, 255, 10));
}

TEST(LockPages, RowFrameAndPassOn)
{
    for (int type : {32, 33}) {
        SCOPED_TRACE(type);
        PageRig s(type);
        // The two arms of the conditional are unrelated pointer types, so one is cast to the
        // common base to give the expression a type.
        sonvia::LockPage* page = type == 32 ? static_cast<sonvia::LockPage*>(s.Make<BrisasatLockpanel>())
                                            : s.Make<BrisasubLockpanel>();
        testkit::Settle();
        // The row: border on every side on the satellite, above and left on the subwoofer.
        wxSizerItem* row = page->GetTopSizer()->GetItem(1);
        ASSERT_NE(row, nullptr);
        // Masking with wxALL keeps only the four side bits, so other sizer flags on the row do not
        // disturb the comparison.
        EXPECT_EQ(row->GetFlag() & wxALL, type == 32 ? wxALL : wxTOP | wxLEFT);
        EXPECT_EQ(row->GetBorder(), 2);
        // The subwoofer's state strip has its own window id; the satellite's any.
        EXPECT_EQ(page->GetStrip()->GetId() == 20120, type == 33);
        const auto rects = page->FrameRects();
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_TRUE(rects[0].Contains(page->GetLockPanel()->GetRect()));

        // The panel's own text is "section;detail", and the page puts its prefix in front. A lock
        // event uses its name for both parts, hence the doubled DEVLOCK.
        page->GetLockPanel()->PostNotify("CONFIG", "DEVNAME");
        page->GetLockPanel()->PostLockEvent("DEVLOCK");
        EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"PAGE_LOCK;CONFIG;DEVNAME", "PAGE_LOCK;DEVLOCK;DEVLOCK"}));

        // The page enables and disables nothing at any level or lock type.
        COptions options;
        // Level 0 with lock type 0 is the most restrictive pair tried in these tests, and the lock
        // button must stay usable there, or a locked device could not be unlocked from the page.
        options.m_accessLevel = 0;
        page->ApplyAccessLevel(options, 0);
        EXPECT_TRUE(page->IsEnabled());
        EXPECT_TRUE(page->GetLockPanel()->GetLockButton()->IsEnabled());
    }
}

// The lock texts follow the lock values on every refresh of the page's node.
TEST(LockPages, UpdateFollowsTheLockValues)
{
    PageRig s;
    auto* page = s.Make<BrisasatLockpanel>();
    wxStaticText* status = page->GetLockPanel()->GetStatusText();
    EXPECT_EQ(status->GetLabel(), "DEVICE UNLOCKED");
    s.data->SetDeviceLocked(1);
    s.data->SetLockType(0);
    // The first code is a nickname. The node has 5, so an update for 6 is ignored and the text
    // stays behind the data that were just changed.
    page->UpdatePage(6, 256, 256, 256);
    EXPECT_EQ(status->GetLabel(), "DEVICE UNLOCKED");
    // Nickname 5, page 0/1 and register 28 name the lock flag, in the same order as a recorded
    // write.
    page->UpdatePage(5, 0, 1, 28);
    EXPECT_EQ(status->GetLabel(), "  DEVICE LOCKED!  ");
    s.data->SetLockType(3);
    // 256 cannot be a byte value and stands for no particular code, so this update reaches the
    // page whatever its nickname. A locked device with lock type 3 reads as editable.
    page->UpdatePage(256, 256, 256, 256);
    EXPECT_EQ(status->GetLabel(), "DEVICE EDITABLE.");
}

// Locking on the lock page reaches the notebook: the other pages follow the new lock
// type and the pane's caption says it; a wrong password changes nothing.
TEST(LockPages, LockingThroughTheNotebook)
{
    // The fixture comes first so that it outlives the pane, whose pages use its node.
    panelstest::PanelsFixture s;
    editortest::PaneHost pane;
    sonvia::test::Boxes boxes;
    wxString typed;
    // The lambda holds a reference to the typed text, so assigning that variable later changes the
    // answer to the next password dialog without setting the hook again.
    boxes.act = [&typed](wxDialog* dialog) {
        auto* entry = dynamic_cast<wxTextEntryDialog*>(dialog);
        if (!entry)
            return static_cast<int>(wxID_NONE);
        entry->SetValue(typed);
        return static_cast<int>(wxID_OK);
    };
    auto* data = dynamic_cast<CCoreDeviceData*>(s.node->GetLiveData());
    data->SetLockType(3);
    ASSERT_TRUE(pane.Open(s.main, sonvia::kModeSetup, 1, 0));
    ASSERT_EQ(pane.Titles(), (std::vector<wxString>{"Setup", "Preset", "Lock"}));
    auto* notebook = dynamic_cast<CBrisaEditorNotebook*>(pane.panel->GetNotebook());
    auto* setup = dynamic_cast<sonvia::LayoutPage*>(notebook->GetSlotPage(0));
    ASSERT_NE(setup, nullptr);
    auto* preset = dynamic_cast<sonvia::PresetPage*>(notebook->GetSlotPage(1));
    auto* lock = dynamic_cast<sonvia::LockPage*>(notebook->GetSlotPage(2));
    ASSERT_NE(preset, nullptr);
    ASSERT_NE(lock, nullptr);
    wxButton* button = lock->GetLockPanel()->GetLockButton();
    // The handler runs inside ProcessWindowEvent, but the news for the notebook and the other
    // pages is posted. Without the Settle they would still show the old lock state.
    const auto click = [&] {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        testkit::Settle();
    };

    typed = "abc";
    click();
    // Locking writes 1 to register 28, the lock flag, and then 0 to register 29, the lock type,
    // one byte each on page 0/1 of nickname 5.
    EXPECT_EQ(s.Writes(), (std::vector<panelstest::Write>{{5, 0, 1, 28, 1, 1}, {5, 0, 1, 29, 0, 1}}));
    EXPECT_EQ(lock->GetLockPanel()->GetStatusText()->GetLabel(), "  DEVICE LOCKED!  ");
    // From here on the checks concern pages that were not clicked; they can only have changed
    // through the notebook.
    EXPECT_FALSE(preset->GetPresetPanel()->GetRecallButton()->IsEnabled());
    EXPECT_FALSE(preset->GetFilePanel()->IsEnabled());
    EXPECT_FALSE(setup->GetIdentity()->IsEnabled());
    EXPECT_FALSE(setup->GetEnvironment()->IsEnabled());
    EXPECT_TRUE(notebook->GetCaption().EndsWith(";  Device Lock: LOCKED")) << notebook->GetCaption();
    EXPECT_TRUE(pane.Caption().EndsWith(";  Device Lock: LOCKED")) << pane.Caption();

    // Drops the writes of the locking, so that an empty list below speaks for the wrong password
    // alone.
    s.ClearWrites();
    typed = "abd";
    click();
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Password incorrect!|Lock Mode"}));
    EXPECT_TRUE(s.Writes().empty());
    EXPECT_TRUE(pane.Caption().EndsWith(";  Device Lock: LOCKED"));

    typed = "abc";
    click();
    // Unlocking uses the same registers in the same order, with the flag back to 0 and the type to
    // 3.
    EXPECT_EQ(s.Writes(), (std::vector<panelstest::Write>{{5, 0, 1, 28, 0, 1}, {5, 0, 1, 29, 3, 1}}));
    EXPECT_EQ(lock->GetLockPanel()->GetStatusText()->GetLabel(), "DEVICE UNLOCKED");
    EXPECT_TRUE(preset->GetPresetPanel()->GetStoreButton()->IsEnabled());
    EXPECT_TRUE(preset->GetFilePanel()->IsEnabled());
    EXPECT_TRUE(setup->GetIdentity()->IsEnabled());
    EXPECT_FALSE(pane.Caption().Contains("Device Lock")) << pane.Caption();
}
