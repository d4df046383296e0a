/*
 * Opens a notebook editor built from small constant tables and checks which tabs appear, which
 * register writes go out as tabs change or the editor closes, and which pages are updated after a
 * panel's notification. The pages only record their UpdatePage calls, so a refresh shows up as a
 * list of four-number entries. The fixture puts the test notebook under a registered class name,
 * opens it through the pane host and reads the writes gathered by PanelsFixture. Writes and
 * updates pile up, so a check that wants only the effect of the next step clears them first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/app.h>
#include <wx/sizer.h>

#include "devices/CDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/family/FamilyNotebook.h"
#include "editor/family/FamilyPage.h"
#include "panels/PanelsKit.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

using namespace sonvia;
using Updates = std::vector<std::vector<int>>;

namespace {

// A family of two pages: "Alpha" with a state strip and a token, "Beta" without either;
// the short tables (level 0) show Alpha alone.
class FamilyTestPage : public FamilyPage {
public:
    // Stores the arguments in call order, which lets a test tell a full refresh, {256, 256, 256,
    // 256}, from one aimed at a single place.
    void UpdatePage(int node, int channel, int block, int reg) override
    {
        updates.push_back({node, channel, block, reg});
    }
    Updates updates;
};

wxColour RedFrame(int)
{
    return *wxRED;
}

wxColour BlueFrame(int)
{
    return *wxBLUE;
}

class FamilyTestAlphapage : public FamilyTestPage {
public:
    // The row is static, so the returned reference outlives the call and is shared by all pages of
    // this class.
    const PageRow& Row() const override
    {
        static constexpr PageRow row{true, wxHORIZONTAL, &RedFrame, "PAGE_A", PageTimer::Strip};
        return row;
    }
    wxDECLARE_DYNAMIC_CLASS(FamilyTestAlphapage);
};

class FamilyTestBetapage : public FamilyTestPage {
public:
    const PageRow& Row() const override
    {
        static constexpr PageRow row{false, wxVERTICAL, &BlueFrame, nullptr, PageTimer::Strip};
        return row;
    }
    wxDECLARE_DYNAMIC_CLASS(FamilyTestBetapage);
};

// Registers the classes with wxWidgets' run-time class information, which lets them be created by
// name. The strings in kShort and kFull therefore have to match these class names.
wxIMPLEMENT_DYNAMIC_CLASS(FamilyTestAlphapage, FamilyPage);
wxIMPLEMENT_DYNAMIC_CLASS(FamilyTestBetapage, FamilyPage);

// The lists are picked by mode, setup first and edit second, and a page's position in its list is
// its slot number.
constexpr PageNames kShort = {{{"FamilyTestAlphapage"}, {"FamilyTestAlphapage"}, {}}};
constexpr PageNames kFull = {{{"FamilyTestAlphapage"}, {"FamilyTestAlphapage", "FamilyTestBetapage"}, {}}};
// Titles go with classes by position, so one title table serves both class tables: "Beta" is not
// reached when the short list ends after slot 0.
constexpr PageNames kTitles = {{{"Alpha"}, {"Alpha", "Beta"}, {}}};
// Both rows accept any type, so the detail rule alone decides. With the last Open argument at 1,
// the tests get two tabs at level 2 and one at level 0.
constexpr PageClassRow kClassRows[] = {{TypeRule::Any, DetailRule::Full, &kFull},
                                       {TypeRule::Any, DetailRule::Short, &kShort}};
constexpr PageTitleRow kTitleRows[] = {{TypeRule::Any, &kTitles}};
const FamilyPageTables kTables{kClassRows, kTitleRows};

// Live registers by mode and slot: edit slot 0 uses register 1, edit slot 1 uses 4 and 5, and -1
// fills an unused second place.
constexpr LiveTabRow kLiveTabs[] = {
    {kModeEdit, 0, TypeRule::Any, {1, -1}, false},
    {kModeEdit, 1, TypeRule::Any, {4, 5}, true},
    // Satellite types only: the test node is a satellite.
    {kModeSetup, 0, TypeRule::Subwoofer, {5, -1}, false},
};
// Written with 0 when live data stops. The list covers every register named in the rows above, so
// a register added there belongs here too.
constexpr int kStop[] = {1, 4, 5};
// A row matches on the page token and the section that follows it. The first row then updates slot
// 1 with 17 and 0 in the channel and block places.
constexpr SiblingRow kSiblings[] = {
    {"PAGE_A", "GAIN", SiblingAction::RefreshSlot, 1, 17, 0, TypeRule::Any},
    {"PAGE_A", "CONFIG", SiblingAction::RefreshAll, 0, 0, 0, TypeRule::Any},
};
// The last number is 1000 here and 0 in the quiet family; the tests expect the notebook timer to
// run with the first and stay stopped with the second.
const NotebookFamily kTestFamily{&kTables, kLiveTabs, kStop, kSiblings, CaptionRule::Device, 1000};
const NotebookFamily kQuietFamily{nullptr, {}, kStop, {}, CaptionRule::None, 0};

class FamilyTestNotebook : public FamilyNotebook {
public:
    FamilyTestNotebook() : FamilyNotebook(kTestFamily) {}
    wxDECLARE_DYNAMIC_CLASS(FamilyTestNotebook);
};

class QuietTestNotebook : public FamilyNotebook {
public:
    QuietTestNotebook() : FamilyNotebook(kQuietFamily) {}
    wxDECLARE_DYNAMIC_CLASS(QuietTestNotebook);
};

wxIMPLEMENT_DYNAMIC_CLASS(FamilyTestNotebook, FamilyNotebook);
wxIMPLEMENT_DYNAMIC_CLASS(QuietTestNotebook, FamilyNotebook);

// The test family stands under the loudspeakers' registry name.
struct FamilyEditor : ::testing::Test, panelstest::PanelsFixture {
    // The name must be taken before Open creates the notebook, and it is held in a member so that
    // it lasts through the test body.
    void SetUp() override
    {
        name = std::make_unique<editortest::ScopedClassName>(wxT("CBrisaEditorNotebook"), wxCLASSINFO(FamilyTestNotebook));
        ASSERT_TRUE(name->IsOk());
    }
    void Open(int mode, int level, int advanced) { ASSERT_TRUE(pane.Open(main, mode, level, advanced)); }
    FamilyNotebook* Notebook() const { return dynamic_cast<FamilyNotebook*>(pane.panel->GetNotebook()); }
    FamilyTestPage* Page(int slot) const { return dynamic_cast<FamilyTestPage*>(Notebook()->GetSlotPage(slot)); }
    std::vector<wxString> Titles() const { return pane.Titles(); }

    std::unique_ptr<editortest::ScopedClassName> name;
    // Declared after name, so it is destroyed first, while the substituted class name is still in
    // place.
    editortest::PaneHost pane;
};

} // namespace

TEST_F(FamilyEditor, TabsFromRowsAndLiveRegistersWithTheTabs)
{
    Open(kModeEdit, 2, 1);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Alpha", "Beta"}));
    // Each entry holds the device ID, the register and the value.
    EXPECT_EQ(RegisterWrites(), (std::vector<std::vector<int>>{{5, 1, 1}}));
    ClearWrites();
    Page(1)->updates.clear();
    Notebook()->SetSelection(1);
    // The old tab's register is switched off before the new tab's pair is switched on.
    EXPECT_EQ(RegisterWrites(), (std::vector<std::vector<int>>{{5, 1, 0}, {5, 4, 1}, {5, 5, 1}}));
    EXPECT_EQ(Page(1)->updates, (Updates{{256, 256, 256, 256}}));
    EXPECT_EQ(pane.panel->GetRememberedTab(), 1);
    ClearWrites();
    pane.panel->CloseEditor();
    // Closing writes the whole stop list in its own order, including register 1, which the tab
    // change had already set to 0.
    EXPECT_EQ(RegisterWrites(), (std::vector<std::vector<int>>{{5, 1, 0}, {5, 4, 0}, {5, 5, 0}}));

    // The short tables; a row of another cabinet writes nothing.
    ClearWrites();
    Open(kModeEdit, 0, 1);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Alpha"}));
    Open(kModeSetup, 3, 1);
    EXPECT_EQ(Titles(), (std::vector<wxString>{"Alpha"}));
    // The one entry comes from the edit opening. It also shows that opening again without
    // CloseEditor writes no stop values.
    EXPECT_EQ(RegisterWrites(), (std::vector<std::vector<int>>{{5, 1, 1}}));
    EXPECT_TRUE(Notebook()->GetNotebookTimer().IsRunning());
}

TEST_F(FamilyEditor, PanelChangeRefreshesTheSiblingPage)
{
    Open(kModeEdit, 2, 1);
    FamilyTestPage* alpha = Page(0);
    FamilyTestPage* beta = Page(1);
    alpha->updates.clear();
    beta->updates.clear();
    // A panel on Alpha: the page puts its token in front and posts it on to the notebook.
    wxCommandEvent gain(EVT_PANEL_NOTIFY);
    gain.SetString("GAIN;TRIM");
    alpha->ProcessWindowEvent(gain);
    // The note is still in the event queue at this point, so the queue has to run before the
    // updates are compared.
    testkit::Settle();
    // The text became "PAGE_A;GAIN;TRIM" and matched the RefreshSlot row; 256 fills the places
    // that the row does not set.
    EXPECT_EQ(beta->updates, (Updates{{256, 17, 0, 256}}));
    EXPECT_TRUE(alpha->updates.empty());

    // Beta has no token: its panels' notes reach the notebook as they are.
    beta->updates.clear();
    wxCommandEvent plain(EVT_PANEL_NOTIFY);
    plain.SetString("GAIN;TRIM");
    beta->ProcessWindowEvent(plain);
    testkit::Settle();
    // GAIN now stands where the page token is expected and TRIM where the section is, so no
    // sibling row matches.
    EXPECT_TRUE(beta->updates.empty());

    wxCommandEvent config(EVT_PANEL_NOTIFY);
    config.SetString("CONFIG;NAME");
    alpha->ProcessWindowEvent(config);
    testkit::Settle();
    // RefreshAll includes the page that sent the note.
    EXPECT_EQ(alpha->updates, (Updates{{256, 256, 256, 256}}));
    EXPECT_EQ(beta->updates, (Updates{{256, 256, 256, 256}}));
}

TEST_F(FamilyEditor, CaptionAndPageFrames)
{
    Open(kModeEdit, 2, 1);
    const wxString caption = Notebook()->GetCaption();
    EXPECT_TRUE(caption.StartsWith("---Editor---  " + main.types.GetTypeName(32) + "  ID:5;  Name: ")) << caption;
    EXPECT_TRUE(caption.Contains(";  Group: ")) << caption;
    EXPECT_EQ(pane.Caption(), caption);

    auto* alpha = dynamic_cast<FamilyPage*>(Page(0));
    auto* beta = dynamic_cast<FamilyPage*>(Page(1));
    ASSERT_NE(alpha->GetStrip(), nullptr);
    EXPECT_EQ(alpha->GetTopSizer()->GetOrientation(), wxHORIZONTAL);
    EXPECT_EQ(alpha->GetFrameColour(), *wxRED);
    EXPECT_EQ(alpha->GetPageDeviceData(), node->GetLiveData());
    EXPECT_EQ(beta->GetStrip(), nullptr);
    EXPECT_EQ(beta->GetTopSizer()->GetOrientation(), wxVERTICAL);
    EXPECT_EQ(beta->GetFrameColour(), *wxBLUE);

    // A family without tables opens without tabs, timer or caption.
    auto* quiet = new QuietTestNotebook;
    ASSERT_TRUE(quiet->CreateEditor(pane.panel, node.get(), nullptr, wxSize(600, 300)));
    EXPECT_EQ(quiet->GetPageCount(), 0u);
    EXPECT_FALSE(quiet->GetNotebookTimer().IsRunning());
    EXPECT_EQ(quiet->GetCaption(), "");
    ClearWrites();
    quiet->StopLiveData();
    // The stop list is written even though this family has no live rows and never started a
    // register.
    EXPECT_EQ(RegisterWrites(), (std::vector<std::vector<int>>{{5, 1, 0}, {5, 4, 0}, {5, 5, 0}}));
    quiet->Destroy();
    testkit::Settle();
}
