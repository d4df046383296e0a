/*
 * Checks the notebooks that hold the channel editor's pages, and the column pages themselves, for
 * both device families. Notebooks are opened through a pane, where register writes and escaping
 * notifications are recorded; pages are built alone on a test host and judged by their frames,
 * sizers and notes. A page needs node and device data of its own family before BuildPage makes
 * anything. Live-data registers are switched by tab events in the live section and cleared when
 * the editor closes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/amplifier/CRuvoEditorNotebooks.h"
#include "editor/amplifier/RuvoPages.h"
#include "editor/processor/CLmxEditorNotebook.h"
#include "editor/processor/LmxPages.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

using channeltest::ChannelPages;
using RegisterWrite = std::vector<int>;
using sonvia::ColumnPage;

namespace {

// Adds an editor pane to the page fixture and keeps the text of each notification that gets past
// the notebook to the pane's panel. The handler holds a pointer to this object, so the fixture
// must stay where it was constructed.
struct ChannelNotebook : ChannelPages {
    explicit ChannelNotebook(int type) : ChannelPages(type)
    {
        pane.panel->Bind(EVT_PANEL_NOTIFY, [this](wxCommandEvent& event) { paneNotes.push_back(event.GetString()); });
    }
    // Null both when no editor is open and when the notebook is of another kind, since a
    // dynamic_cast of null is null.
    sonvia::FamilyNotebook* Notebook() const { return dynamic_cast<sonvia::FamilyNotebook*>(pane.panel->GetNotebook()); }

    editortest::PaneHost pane;
    std::vector<wxString> paneNotes;
};

// Sends the tab event at once and leaves the selection alone. The event carries no page index, so
// what the notebook does with it can depend only on the tab selected beforehand.
void RaiseTabEvent(wxAuiNotebook* notebook, wxEventType type)
{
    wxAuiNotebookEvent event(type, notebook->GetId());
    event.SetEventObject(notebook);
    notebook->ProcessWindowEvent(event);
}

} // namespace

TEST(ChannelNotebooks, EachTypeOpensItsEmptyNotebook)
{
    struct Case {
        int type;
        const wxClassInfo* cls;
    };
    // Types 71 and 72 share one notebook class. The class info is compared by pointer below, so a
    // class merely derived from the expected one would fail.
    for (const Case& c : {Case{70, wxCLASSINFO(CRuvo2EditorNotebook)}, Case{71, wxCLASSINFO(CRuvo4EditorNotebook)},
                          Case{72, wxCLASSINFO(CRuvo4EditorNotebook)}, Case{65, wxCLASSINFO(CLmxEditorNotebook)}}) {
        for (int mode : {sonvia::kModeSetup, sonvia::kModeEdit, sonvia::kModeLive}) {
            ChannelNotebook t(c.type);
            ASSERT_TRUE(t.pane.Open(t.main, mode, 3, 1)) << c.type;
            sonvia::FamilyNotebook* notebook = t.Notebook();
            ASSERT_NE(notebook, nullptr) << c.type;
            EXPECT_EQ(notebook->GetClassInfo(), c.cls) << c.type;
            EXPECT_EQ(notebook->GetPageCount(), 0u) << c.type;
            EXPECT_EQ(notebook->GetSection(), mode) << c.type;
            EXPECT_EQ(t.pane.Caption(), "") << c.type;
            EXPECT_FALSE(notebook->GetNotebookTimer().IsRunning()) << c.type;
            EXPECT_TRUE(t.RegisterWrites().empty()) << c.type;

            // Refresh codes reach no page; closing clears the three live-data registers.
            notebook->UpdatePages(256, 256, 256, 256);
            notebook->UpdatePages(5, 19, 0, 1);
            t.pane.panel->CloseEditor();
            // The list was empty before the two refreshes, so the exact match also proves that
            // they wrote nothing. Each entry ends in the value written, here 0 for registers 1, 4
            // and 5.
            EXPECT_EQ(t.RegisterWrites(), (std::vector<RegisterWrite>{{5, 1, 0}, {5, 4, 0}, {5, 5, 0}})) << c.type;
        }
    }
    // The processor with two outputs has no editor.
    ChannelNotebook lm24(64);
    EXPECT_FALSE(lm24.pane.Open(lm24.main, sonvia::kModeEdit, 3, 1));
    EXPECT_EQ(lm24.pane.panel->GetNotebook(), nullptr);
}

TEST(ChannelNotebooks, NotificationsEndAtTheNotebook)
{
    ChannelNotebook t(72);
    ASSERT_TRUE(t.pane.Open(t.main, sonvia::kModeEdit, 3, 1));
    for (const char* text : {"PAGE_LEVEL;OUTLEVEL;GAIN", "PAGE_LEVEL;XOVER;TYPE", "PAGE_OUTEQ;OUTLEVEL;GAIN",
                             "PAGE_LAYOUT;CONFIG;NAME", "PAGE_LOCK;DEVLOCK;LOCK"}) {
        // Command events climb from child to parent until a handler takes them without Skip. A
        // note sent to the notebook would therefore reach the recorder on the pane's panel if the
        // notebook let it through.
        wxCommandEvent note(EVT_PANEL_NOTIFY);
        note.SetString(text);
        t.Notebook()->ProcessWindowEvent(note);
    }
    testkit::Settle();
    EXPECT_TRUE(t.paneNotes.empty());
    EXPECT_EQ(t.pane.Caption(), "");
    EXPECT_TRUE(t.RegisterWrites().empty());
}

TEST(ChannelNotebooks, LiveDataFollowTheTabsInTheLiveSection)
{
    // The register writes expected when a tab has been selected and when it is about to be left.
    // In the live section tab 0 sets register 5 to 1 and back to 0, tab 1 does the same with
    // register 1, and tab 2 has none. In the other sections the same tabs write nothing.
    struct Case {
        int mode;
        int tab;
        std::vector<RegisterWrite> changed;
        std::vector<RegisterWrite> changing;
    };
    const Case cases[] = {
        {sonvia::kModeLive, 0, {{5, 5, 1}}, {{5, 5, 0}}},
        {sonvia::kModeLive, 1, {{5, 1, 1}}, {{5, 1, 0}}},
        {sonvia::kModeLive, 2, {}, {}},
        {sonvia::kModeSetup, 0, {}, {}},
        {sonvia::kModeEdit, 1, {}, {}},
    };
    for (const Case& c : cases) {
        ChannelNotebook t(65);
        ASSERT_TRUE(t.pane.Open(t.main, c.mode, 3, 1));
        sonvia::FamilyNotebook* notebook = t.Notebook();
        // The notebooks make no tabs; the test gives it three to select.
        for (int tab = 0; tab < 3; ++tab)
            notebook->AddPage(new wxPanel(notebook), wxString::Format("T%d", tab), false);
        // ChangeSelection sends no page events, unlike SetSelection. The writes are cleared
        // afterwards all the same, so that adding the tabs cannot leave anything in the list
        // compared below.
        notebook->ChangeSelection(static_cast<size_t>(c.tab));
        testkit::Settle();
        t.ClearWrites();
        RaiseTabEvent(notebook, wxEVT_AUINOTEBOOK_PAGE_CHANGED);
        EXPECT_EQ(t.RegisterWrites(), c.changed) << c.mode << " " << c.tab;
        t.ClearWrites();
        RaiseTabEvent(notebook, wxEVT_AUINOTEBOOK_PAGE_CHANGING);
        EXPECT_EQ(t.RegisterWrites(), c.changing) << c.mode << " " << c.tab;
    }
}

TEST(ChannelPageFrame, CreatedWithoutDataBuildsNothing)
{
    ChannelPages t(72);
    for (const char* name : {"Ruvo4LevelInpanel", "Ruvo4LevelOutpanel", "Ruvo4Delaypanel", "LmxLevelInpanel",
                             "LmxLevelOutpanel", "LmxDelaypanel"}) {
        // Made by class name through wxWidgets' run-time class information, then finished with
        // Create. This is the two-step way, which leaves room to call the page's methods before it
        // has any data.
        auto* page = dynamic_cast<ColumnPage*>(wxClassInfo::FindClass(name)->CreateObject());
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->Create(t.host, wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0)) << name;
        // No name is passed to Create, so the page must come out with the default name of a
        // wxPanel.
        EXPECT_EQ(page->GetName(), "panel");
        EXPECT_TRUE(page->GetPageTimer().IsRunning()) << name;
        EXPECT_TRUE(page->GetChildren().empty()) << name;
        // Runs the timer handler by hand instead of waiting for the interval. The event wants a
        // non-const timer while the page hands out a const one, hence the cast.
        wxTimerEvent tick(const_cast<sonvia::SharedTimer&>(page->GetPageTimer()));
        page->ProcessWindowEvent(tick);
        // Neither BuildPage nor a refresh makes anything without node and device data.
        page->BuildPage();
        page->UpdatePage(256, 256, 256, 256);
        page->RefreshMeters();
        page->ClearMeters();
        EXPECT_FALSE(page->IsBuilt()) << name;
        EXPECT_TRUE(page->GetChildren().empty()) << name;
        EXPECT_EQ(page->GetSizer(), nullptr) << name;
        // Device data of the other family: nothing either.
        page->SetPageData(t.node.get(), t.node->GetLiveData());
        page->BuildPage();
        const bool amplifier = wxString(name).StartsWith("Ruvo");
        // The node is a type 72 amplifier, so the three Ruvo pages do build from here on and the
        // three Lmx pages stay empty. IsBuilt must tell the two apart.
        EXPECT_EQ(page->IsBuilt(), amplifier) << name;
        // A second build adds nothing.
        const size_t children = page->GetChildren().size();
        page->BuildPage();
        EXPECT_EQ(page->GetChildren().size(), children) << name;
        page->Destroy();
    }
    testkit::Settle();
    EXPECT_TRUE(t.Writes().empty());
    EXPECT_TRUE(t.RegisterWrites().empty());
}

TEST(ChannelPageFrame, FramesFollowTheLayoutInTheFamilyColour)
{
    struct Case {
        int type;
        const char* page;
        size_t frames;
        wxColour colour;
    };
    // The amplifier's frame count follows the device: its level output page has 4 frames for type
    // 72 and 2 for type 70, its delay page 8 and 4. The processor's level output page has 6 for
    // both of its types.
    const Case cases[] = {
        {72, "Ruvo4LevelOutpanel", 4, wxColour(250, 0, 0)},
        {70, "Ruvo4LevelOutpanel", 2, wxColour(250, 0, 0)},
        {70, "Ruvo4Delaypanel", 4, wxColour(250, 0, 0)},
        {72, "Ruvo4Delaypanel", 8, wxColour(250, 0, 0)},
        {65, "LmxLevelOutpanel", 6, wxColour(0, 0, 180)},
        {64, "LmxLevelOutpanel", 6, wxColour(0, 0, 180)},
        {65, "LmxLevelInpanel", 4, wxColour(0, 0, 180)},
        {65, "LmxDelaypanel", 8, wxColour(0, 0, 180)},
        // The processor's meters page is framed red like the amplifier's pages.
        {65, "LmxMeterspanel", 8, wxColour(250, 0, 0)},
        {72, "Ruvo4Meterspanel", 8, wxColour(250, 0, 0)},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        const std::vector<wxRect> rects = page->FrameRects();
        ASSERT_EQ(rects.size(), c.frames) << c.page << " " << c.type;
        EXPECT_EQ(page->GetFrameColour(), c.colour) << c.page;

        // A frame line on the top edge of each, the background inside, over the whole
        // scrolled area.
        wxBitmap bitmap(page->GetVirtualSize());
        // The bitmap has the virtual size, so columns beyond the visible part of a scrolled page
        // are drawn and checked too.
        wxMemoryDC dc(bitmap);
        page->DrawFrames(dc);
        // A bitmap has to be released from its memory DC before its pixels are read.
        dc.SelectObject(wxNullBitmap);
        const wxImage image = bitmap.ConvertToImage();
        for (const wxRect& rect : rects) {
            // A frame may start above the page's top edge. Its y is then negative, and reading the
            // image there would be out of range, so row 0 is read instead. The middle of the width
            // keeps clear of the vertical sides.
            const wxPoint edge(rect.x + rect.width / 2, std::max(rect.y, 0));
            const wxPoint inside(rect.x + rect.width / 2, rect.y + 3);
            EXPECT_EQ(wxColour(image.GetRed(edge.x, edge.y), image.GetGreen(edge.x, edge.y), image.GetBlue(edge.x, edge.y)),
                      c.colour)
                << c.page;
            EXPECT_EQ(wxColour(image.GetRed(inside.x, inside.y), image.GetGreen(inside.x, inside.y),
                               image.GetBlue(inside.x, inside.y)),
                      page->GetBackgroundColour())
                << c.page;
        }
    }
}

// The meters pages' output titles have their 2-pixel border on the left and right too: the
// processor's outputs 3 to 6, the amplifier's four outputs.
TEST(ChannelPageFrame, MeterTitlesOfOutputsHaveSideBorders)
{
    struct Case {
        int type;
        const char* page;
        std::vector<bool> sides;
    };
    // The processor's eight columns are its two inputs followed by six outputs, so index 4 is
    // output 3. Its outputs 1 and 2, at index 2 and 3, have no side borders. The amplifier has
    // four inputs first, which puts the change at the same index.
    const Case cases[] = {
        {65, "LmxMeterspanel", {false, false, false, false, true, true, true, true}},
        {72, "Ruvo4Meterspanel", {false, false, false, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        std::vector<bool> sides;
        for (int index = 0; index < page->ColumnCount(); ++index) {
            wxStaticText* title = page->GetColumn(index)->title;
            // The border belongs to the sizer item, not to the window, so the item is looked up
            // through the sizer that holds the title.
            const wxSizerItem* item = title->GetContainingSizer()->GetItem(title);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetBorder(), 2);
            EXPECT_TRUE(item->GetFlag() & wxTOP);
            // Both flags have to be set: a border on one side alone counts as false.
            sides.push_back((item->GetFlag() & (wxLEFT | wxRIGHT)) == (wxLEFT | wxRIGHT));
        }
        EXPECT_EQ(sides, c.sides) << c.page;
    }
}

TEST(ChannelPageFrame, FramesFollowANewLayout)
{
    ChannelPages t(72);
    ColumnPage* page = t.Build("Ruvo4LevelOutpanel");
    ASSERT_NE(page, nullptr);
    const std::vector<wxRect> before = page->FrameRects();
    // Bridging pair 1-2 hides output strip 2: the columns after it move left.
    t.Ruvo().Ch12Mode.value = 2;
    // The mode was changed in the data alone; applying the access level makes the page act on it.
    // The new size and the explicit Layout then move the columns before the frames are read again.
    page->ApplyAccessLevel(t.main.options, 3);
    page->SetSize(page->GetSize() + wxSize(40, 20));
    page->Layout();
    const std::vector<wxRect> after = page->FrameRects();
    // Hiding the strip does not lower the number of frames. Index 2 therefore means the third
    // column in both lists, and its x positions can be compared.
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after, t.ShownColumnRects(*page));
    EXPECT_LT(after[2].x, before[2].x);
    EXPECT_EQ(after[0], before[0]);
}

TEST(ChannelPageFrame, NotificationsByPage)
{
    struct Case {
        int type;
        const char* page;
        std::vector<wxString> atParent;
    };
    // One note, INLEVEL;LEVEL, is sent from inside each page, and the list gives what its parent
    // receives. A page may put its own token in front, pass the text on as it is, or end it, which
    // is the empty list. The level output pages get an input's note as well and still forward it,
    // so the section named in it is not checked.
    const Case cases[] = {
        {72, "Ruvo4LevelInpanel", {"PAGE_LEVEL;INLEVEL;LEVEL"}},
        {72, "Ruvo4LevelOutpanel", {"PAGE_LEVEL;INLEVEL;LEVEL"}},
        {65, "LmxLevelOutpanel", {"PAGE_LEVEL;INLEVEL;LEVEL"}},
        {65, "LmxLevelInpanel", {"PAGE_LEVEL;INLEVEL;LEVEL"}},
        {72, "Ruvo4Delaypanel", {"DELAY;INLEVEL;LEVEL"}},
        // The processor's delay page ends its controls' notifications.
        {65, "LmxDelaypanel", {}},
        {72, "Ruvo4Meterspanel", {"INLEVEL;LEVEL"}},
        {65, "LmxMeterspanel", {"INLEVEL;LEVEL"}},
        {72, "Ruvo4Infopanel", {"INLEVEL;LEVEL"}},
        {65, "LmxInfopanel", {}},
        {70, "Ruvo2Layoutpanel", {}},
        {72, "Ruvo4Layoutpanel", {}},
        {65, "LmxLayoutpanel", {}},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        t.TakeNotes();
        wxCommandEvent note(EVT_PANEL_NOTIFY);
        note.SetString("INLEVEL;LEVEL");
        // Pages without columns send from the first window in their first box. The index is
        // written as size_t because a plain 0 could also mean a null window or sizer pointer,
        // which makes the GetItem call ambiguous.
        wxWindow* panel = page->ColumnCount() > 0 ? page->GetColumn(0)->panel : page->GetBoxes().front()->GetItem(size_t{0})->GetWindow();
        panel->ProcessWindowEvent(note);
        EXPECT_EQ(t.TakeNotes(), c.atParent) << c.page;
    }
}
