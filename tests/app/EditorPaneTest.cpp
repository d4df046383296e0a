// The editor pane as a user sees it: what each step draws first is what stays, the tab row is
// in view at every window size and mode, the keyboard reaches every control of every page and
// sees it whole, and a page larger than the pane scrolls inside itself.
#include "FocusKit.h"
#include "PaneShots.h"
#include "PointerWheel.h"

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

struct Speakers {
    explicit Speakers(Shell& s) : frame(*s.frame)
    {
        satellite = frame.m_deviceManager.AddNode(32);
        subwoofer = frame.m_deviceManager.AddNode(33);
        frame.SetSelectionSource([this] { return MainFrame::Selection{{chosen, nullptr}}; });
    }
    void Choose(CDeviceNode* node) { chosen = node; }
    CBaseEditorNotebook* Notebook() const { return frame.m_editorPanel->GetNotebook(); }

    MainFrame& frame;
    CDeviceNode* satellite = nullptr;
    CDeviceNode* subwoofer = nullptr;
    CDeviceNode* chosen = nullptr;
};

// The main window with every page and section, on two loudspeakers.
struct Window {
    explicit Window(wxSize size, bool info = false)
        : shell(
              [](MainFrame& frame) {
                  frame.m_options.m_accessLevel = 3;
                  frame.m_options.m_advancedMode = 1;
              },
              true, size),
          f(*shell.frame), speakers(shell)
    {
        if (info)
            shell.Command(MainFrame::ID_VIEW_INFO);
        // The toolkit draws a window without the keyboard in other colours.
        KeyboardToTheWindow(f, input);
    }
    // A notebook other than `before`, with its page on the screen: `before` is gone, or there
    // was none. The new one can stand where the old one stood in memory.
    bool NewNotebookShown(const OldNotebook& before) const { return before.ReplacedByShown(speakers.Notebook()); }
    // Opens the editor of the node: the first repaint after it is the final one.
    void Open(CDeviceNode* node, const wxString& name)
    {
        const OldNotebook before(speakers.Notebook());
        speakers.Choose(node);
        // Nothing of the window, its meters neither, is drawn while the editor is made and
        // laid out: the display shows what it showed before.
        const wxRect window = f.GetScreenRect();
        const ScreenPixels shown = ScreenPixels::Read(window);
        ExpectFirstRepaintFinal(
            f, name,
            [&] {
                shell.Command(MainFrame::ID_OPEN_EDITOR);
                const ScreenPixels now = ScreenPixels::Read(window);
                EXPECT_EQ(shown.SameBytes(now) ? "" : FirstDifference(shown.Picture(window), now.Picture(window)), "")
                    << name << ": the display changed while the editor was made";
            },
            [this, &before] { return NewNotebookShown(before); });
        ExpectPageAtItsOrigin(name);
    }
    // A notebook opens on its page's top left corner, wherever the focus went while it opened.
    void ExpectPageAtItsOrigin(const wxString& name)
    {
        CBaseEditorNotebook* notebook = speakers.Notebook();
        const auto* page = notebook ? dynamic_cast<CBaseEditorPage*>(notebook->GetCurrentPage()) : nullptr;
        ASSERT_NE(page, nullptr) << name;
        const wxPoint start = page->GetViewStart();
        EXPECT_TRUE(start == wxPoint(0, 0))
            << name << ": the page opens scrolled to " << start.x << "," << start.y << " (scroll units)";
    }
    void ClickEveryTab(const wxString& name) { ClickEveryTabFinal(f, name); }

    NoThemeAnimations noAnimations;
    // The keyboard and the pointer: one connection to the display, whose key map is read
    // once, for every key and move of the test.
    wxUIActionSimulator input;
    // Made before the window, whose timers run on it, and gone after it.
    PageTime time;
    Shell shell;
    MainFrame& f;
    Speakers speakers;
};

// One window size: in each mode both loudspeakers opened one after the other and every tab
// clicked, then the window resized and back; each step's first repaint is its final picture.
void WalkOneSize(wxSize size, bool info)
{
    TempHome home;
    Boxes boxes;
    Window w(size, info);
    const wxString at = wxString::Format("%dx%d%s", size.x, size.y, info ? "-info" : "");
    const std::pair<int, const char*> modes[] = {
        {MainFrame::ID_SETUP_MODE, "setup"}, {MainFrame::ID_EDIT_MODE, "edit"}, {MainFrame::ID_LIVE_MODE, "live"}};
    for (const auto& [mode, label] : modes) {
        const wxString name = at + "-" + label;
        // With the editor open, the mode opens it again.
        const OldNotebook before(w.speakers.Notebook());
        w.shell.Command(mode);
        if (before.had) {
            EXPECT_TRUE(RunUntil([&] { return w.NewNotebookShown(before); }))
                << name << ": the mode does not open the editor again";
            w.ExpectPageAtItsOrigin(name + "-mode");
        }
        w.Open(w.speakers.satellite, name + "-open");
        w.ClickEveryTab(name);
        w.Open(w.speakers.subwoofer, name + "-another");
    }
    for (const wxSize other : {size + wxSize(120, 90), size}) {
        // The window keeps its workspace: it may not go back quite as low.
        wxSize reached = other;
        reached.IncTo(w.f.GetMinSize());
        ExpectFirstRepaintFinal(
            w.f, wxString::Format("%s-resized-%dx%d", at, other.x, other.y), [&] { w.f.SetSize(other); },
            [&] { return w.f.GetSize() == reached; });
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

} // namespace

// One suite for each size, so that they run side by side.
TEST(EditorPaneShots700x500, EveryStepDrawsItsFinalPictureFirst)
{
    WalkOneSize(wxSize(700, 500), false);
}

TEST(EditorPaneShots900x600, EveryStepDrawsItsFinalPictureFirst)
{
    WalkOneSize(wxSize(900, 600), true);
}

TEST(EditorPaneShots1280x900, EveryStepDrawsItsFinalPictureFirst)
{
    WalkOneSize(wxSize(1280, 900), false);
}

TEST(EditorPaneShots1600x1000, EveryStepDrawsItsFinalPictureFirst)
{
    WalkOneSize(wxSize(1600, 1000), false);
}

// A window made smaller with the editor open (as a maximized window restored) takes the size
// asked: the editor and the info pane give up height, and take it back when it grows again.
TEST(EditorPaneShots1600x1000, MadeSmallItTakesTheSizeAsked)
{
    Window w(wxSize(1600, 1000), true);
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    w.Open(w.speakers.satellite, "1600x1000-info-edit-open");
    const int tall = w.f.m_editorPanel->GetSize().y;
    ASSERT_GT(tall, CEditorPanel::kNotebookHeight);
    ExpectFirstRepaintFinal(
        w.f, "1600x1000-info-edit-to-900x600", [&] { w.f.SetSize(900, 600); },
        [&] { return w.f.GetSize() == wxSize(900, 600); });
    ASSERT_EQ(w.f.GetSize(), wxSize(900, 600)) << "the window's least size is above the size asked";
    EXPECT_GE(w.f.m_editorPanel->GetSize().y, CEditorPanel::kNotebookHeight);
    EXPECT_GE(w.f.GetCanvasWindow()->GetSize().y, 72);
    w.ClickEveryTab("900x600-info-edit-shrunk");
    ExpectFirstRepaintFinal(
        w.f, "900x600-info-edit-to-1600x1000", [&] { w.f.SetSize(1600, 1000); },
        [&] { return w.f.GetSize() == wxSize(1600, 1000); });
    EXPECT_EQ(w.f.m_editorPanel->GetSize().y, tall);
    EXPECT_EQ(w.f.m_infoCtrl->GetSize().y, 80);
}

namespace {

// At 900 x 600 with the info pane, in the mode: from the tab row, Tab goes through every
// control of every page, each shown whole, covered by nothing and marked, and leaves the
// notebook after the page's last one. The four page keys change the page from inside it.
void WalkThePagesWithTheKeys(int mode)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(900, 600), true);
    CEditorPanel* pane = w.f.m_editorPanel;
    w.shell.Command(mode);
    w.speakers.Choose(w.speakers.satellite);
    w.shell.Command(MainFrame::ID_OPEN_EDITOR);
    CBaseEditorNotebook* notebook = w.speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_TRUE(WaitForFrame(w.f));
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        notebook->SetSelection(i);
        wxAuiTabCtrl* tabs = pane->GetTabRow();
        ASSERT_NE(tabs, nullptr);
        ASSERT_TRUE(FocusOn(tabs));
        ASSERT_TRUE(WaitForFrame(w.f));
        const wxString page = wxString::Format("mode %d %s", mode, notebook->GetPageText(i));
        // Every stop of the page, until the focus leaves it: the page scrolls a control into
        // view when the keyboard reaches it, and the toolkit has placed its windows by the end
        // of the window's next frame.
        const std::vector<wxWindow*> stops = FocusWalker(w.input, *w.f.m_infoCtrl).Walk(notebook->GetPage(i), page);
        EXPECT_FALSE(IsInside(Focused(), notebook))
            << page << ": Tab stays in the notebook, on " << Named(Focused());
        EXPECT_FALSE(stops.empty()) << page << ": Tab reaches nothing on the page";
    }
    if (notebook->GetPageCount() < 2)
        return;
    // From a control inside the page, each page key moves one page on or back, and the
    // keyboard stays on the tab row.
    notebook->SetSelection(0);
    ASSERT_TRUE(FocusOn(pane->GetTabRow()));
    ASSERT_TRUE(PressAndWaitForFocusMove(w.input, WXK_TAB));
    ASSERT_TRUE(IsInside(wxWindow::FindFocus(), notebook->GetPage(0)));
    const struct {
        int key;
        int modifiers;
        int step;
    } keys[] = {{WXK_PAGEDOWN, wxMOD_CONTROL, 1},
                {WXK_PAGEUP, wxMOD_CONTROL, -1},
                {WXK_TAB, wxMOD_CONTROL, 1},
                {WXK_TAB, wxMOD_CONTROL | wxMOD_SHIFT, -1}};
    const int count = static_cast<int>(notebook->GetPageCount());
    for (const auto& k : keys) {
        const int before = notebook->GetSelection();
        const int wanted = (before + k.step + count) % count;
        w.input.Char(k.key, k.modifiers);
        EXPECT_TRUE(RunUntil([&] { return notebook->GetSelection() == wanted; }))
            << "mode " << mode << " key " << k.key << " with " << k.modifiers << ": page " << notebook->GetSelection()
            << ", not " << wanted;
        EXPECT_EQ(wxWindow::FindFocus(), pane->GetTabRow()) << "mode " << mode << " key " << k.key;
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

} // namespace

// One suite for each mode, so that the walks run side by side.
TEST(EditorPaneKeysSetup, TabReachesEveryControlWholeAndMarkedAndThePageKeysChangeThePage)
{
    WalkThePagesWithTheKeys(MainFrame::ID_SETUP_MODE);
}

TEST(EditorPaneKeysEdit, TabReachesEveryControlWholeAndMarkedAndThePageKeysChangeThePage)
{
    WalkThePagesWithTheKeys(MainFrame::ID_EDIT_MODE);
}

TEST(EditorPaneKeysLive, TabReachesEveryControlWholeAndMarkedAndThePageKeysChangeThePage)
{
    WalkThePagesWithTheKeys(MainFrame::ID_LIVE_MODE);
}

// At 700 x 500 the level page is larger than the pane both ways: the wheel scrolls it down
// and sideways to its far corner, the tab row stays where it stood, and the last value box
// there takes a typed value.
TEST(EditorPaneLargePage, TheWheelScrollsItBothWaysToItsFarControls)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(700, 500));
    w.shell.Command(MainFrame::ID_EDIT_MODE);
    w.speakers.Choose(w.speakers.satellite);
    w.shell.Command(MainFrame::ID_OPEN_EDITOR);
    CBaseEditorNotebook* notebook = w.speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetSelection(), 0);
    ASSERT_TRUE(WaitForRepaint(&w.f));
    auto* page = dynamic_cast<CBaseEditorPage*>(notebook->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetVirtualSize().x, page->GetClientSize().x) << "the page fits the pane's width";
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y) << "the page fits the pane's height";
    CEditorPanel* pane = w.f.m_editorPanel;
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    const std::string tabRow = TextOf(pane->GetTabRow()->GetScreenRect());

    // Scrolled as far as it goes: the view's far edge at the scrolled area's.
    const auto farEnough = [&](bool sideways) {
        const wxPoint end = page->CalcUnscrolledPosition(wxPoint(page->GetClientSize().x, page->GetClientSize().y));
        return sideways ? end.x >= page->GetVirtualSize().x : end.y >= page->GetVirtualSize().y;
    };
    EXPECT_TRUE(WheelUntil(*page, kWheelDown, 40, [&] { return farEnough(false); }))
        << "the wheel scrolled the page down to " << page->GetViewStart().y;
    EXPECT_TRUE(WheelUntil(*page, kWheelRight, 80, [&] { return farEnough(true); }))
        << "the wheel scrolled the page sideways to " << page->GetViewStart().x;
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0)) << "the pane scrolled, not the page";
    EXPECT_EQ(TextOf(pane->GetTabRow()->GetScreenRect()), tabRow) << "the tab row moved with the page";
    ASSERT_TRUE(WaitForRepaint(&w.f));
    const wxRect area = EditorArea(w.f);
    EXPECT_GE(ActiveTabGrey(Grab(area), area, *pane), kActiveTabGreyShown) << "the tab row is out of view";
    CaptureShot(&w.f, "editor-large-page-far-corner", "gui-");

    // The value box farthest right and down, now in view, takes a typed value.
    std::vector<wxTextCtrl*> boxesOnPage;
    const std::function<void(wxWindow&)> collect = [&](wxWindow& window) {
        for (wxWindow* child : window.GetChildren()) {
            if (auto* box = dynamic_cast<wxTextCtrl*>(child); box && box->IsShownOnScreen() && box->IsEditable())
                boxesOnPage.push_back(box);
            collect(*child);
        }
    };
    collect(*page);
    ASSERT_FALSE(boxesOnPage.empty());
    wxTextCtrl* farBox = *std::max_element(boxesOnPage.begin(), boxesOnPage.end(), [](wxTextCtrl* a, wxTextCtrl* b) {
        const wxRect ra = a->GetScreenRect();
        const wxRect rb = b->GetScreenRect();
        return ra.GetRight() + ra.GetBottom() < rb.GetRight() + rb.GetBottom();
    });
    const wxRect farRect = farBox->GetScreenRect();
    const wxRect view(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    ASSERT_TRUE(view.Contains(farRect)) << "the far box " << TextOf(farRect) << " is not in the view " << TextOf(view);
    {
        testkit::MouseDriver mouse(farBox);
        const wxPoint at(farRect.x + farRect.width / 2, farRect.y + farRect.height / 2);
        ASSERT_TRUE(mouse.MoveTo(at));
        ASSERT_TRUE(mouse.Down());
        ASSERT_TRUE(mouse.Up());
    }
    ASSERT_TRUE(RunUntil([&] { return wxWindow::FindFocus() == farBox; }));
    const wxString before = farBox->GetValue();
    farBox->SelectAll();
    w.input.Text("25");
    w.input.Char(WXK_RETURN);
    // The box shows the value the page took, in its own form.
    EXPECT_TRUE(RunUntil([&] { return farBox->GetValue() != before && farBox->GetValue() != "25"; }))
        << "the far box shows \"" << farBox->GetValue() << "\"";
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
