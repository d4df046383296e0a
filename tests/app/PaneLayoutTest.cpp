#include "ShellFixture.h"
#include "PaneShots.h"

#include "app/MainFrame.h"
#include "app/StatusFields.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"
#include "editor/family/FamilyPage.h"

#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include "canvas/CArrayShape.h"
#include "devices/CDeviceData.h"
#include "canvas/DesktopShapeCanvas.h"
#include "panels/common/ColourButton.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "widgets/plot/zwxGraphicPlot.h"

#include <algorithm>
#include <functional>

#include <wx/eventfilter.h>
#include <wx/image.h>
#include <wx/weakref.h>

using namespace sonvia::test;

namespace {

// Lets the window system lay the main window out and draw it.
void Settle(wxWindow* frame)
{
    ASSERT_TRUE(WaitForRepaint(frame));
}

void Rects(wxWindow* window, std::vector<wxRect>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        out.push_back(child->GetRect());
        Rects(child, out);
    }
}

void LayOutAll(wxWindow* window)
{
    window->Layout();
    for (wxWindow* child : window->GetChildren())
        LayOutAll(child);
}

// Whether every window inside stands where laying it out again would put it.
bool IsLaidOut(wxWindow* window)
{
    std::vector<wxRect> before;
    std::vector<wxRect> after;
    Rects(window, before);
    LayOutAll(window);
    Rects(window, after);
    return before == after;
}

// Two loudspeakers on the workspace and the window's editor choosing among them.
struct TwoSpeakers {
    explicit TwoSpeakers(Shell& s) : frame(*s.frame)
    {
        first = frame.m_deviceManager.AddNode(32);
        second = frame.m_deviceManager.AddNode(33);
        frame.SetSelectionSource([this] { return MainFrame::Selection{{chosen, nullptr}}; });
        s.Command(MainFrame::ID_EDIT_MODE);
    }
    void Open(Shell& s, CDeviceNode* node)
    {
        chosen = node;
        s.Command(MainFrame::ID_OPEN_EDITOR);
        Settle(&frame);
    }
    CBaseEditorNotebook* Notebook() const { return frame.m_editorPanel->GetNotebook(); }

    MainFrame& frame;
    CDeviceNode* first = nullptr;
    CDeviceNode* second = nullptr;
    CDeviceNode* chosen = nullptr;
};

} // namespace

TEST(PaneLayout, StatusFieldsAreAsWideAsTheirLongestText)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    wxStatusBar& bar = *f.m_statusBar;
    ASSERT_EQ(bar.GetFieldsCount(), sonvia::kStatusFields);
    const auto fits = [&bar](int field) {
        wxRect rect;
        bar.GetFieldRect(field, rect);
        return rect.width >= bar.GetTextExtent(bar.GetStatusText(field)).x + 4;
    };

    // Every state the fields show, the longest words included.
    const struct {
        bool online;
        int sync;
        int link;
        int mode;
        int advanced;
        int progress;
    } states[] = {
        {false, 1, 0, 0, 0, 2},
        {true, 0, 1, 1, 1, 0},
        {false, 0, 0, 2, 0, 2},
    };
    for (const auto& state : states) {
        f.m_online = state.online;
        f.m_settings.m_syncMaster = state.sync;
        f.m_settings.m_groupLink = state.link;
        f.m_mode = state.mode;
        f.m_options.m_advancedMode = static_cast<uint8_t>(state.advanced);
        f.UpdateStatusBar();
        f.ShowSyncProgress(state.progress);
        for (int i = 0; i < sonvia::kStatusFields; ++i)
            EXPECT_TRUE(fits(i)) << i << " \"" << bar.GetStatusText(i) << "\"";
    }
    EXPECT_EQ(s.Field(5), "Group Link: Not Active ");
    EXPECT_EQ(s.Field(0), "Device Syncing...");
    // The gauge and the empty field keep their widths.
    wxRect gauge;
    bar.GetFieldRect(1, gauge);
    EXPECT_NEAR(gauge.width, 80, 4);
    // The fields still fit in the window's default width.
    wxRect last;
    bar.GetFieldRect(sonvia::kStatusFields - 1, last);
    EXPECT_LE(last.GetRight(), 900);
    SaveShot(&f, "status-fields", "gui-");
}

TEST(PaneLayout, AnotherDeviceInTheEditorFillsThePaneAndIsLaidOut)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    ASSERT_NE(speakers.first, nullptr);
    ASSERT_NE(speakers.second, nullptr);

    speakers.Open(s, speakers.first);
    ASSERT_NE(speakers.Notebook(), nullptr);
    // The input EQ page, which the next device's notebook opens on.
    speakers.Notebook()->SetSelection(1);
    Settle(&f);
    speakers.Open(s, speakers.second);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetEditedNode(), speakers.second);
    EXPECT_EQ(notebook->GetSelection(), 1);
    EXPECT_TRUE(boxes.messages.empty());

    // The notebook fills the pane; the page fills the notebook but for the tab row.
    CEditorPanel* pane = f.m_editorPanel;
    EXPECT_EQ(notebook->GetSize(), pane->GetClientSize());
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    wxWindow* page = notebook->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsShownOnScreen());
    EXPECT_EQ(page->GetSize().x, notebook->GetClientSize().x - 2);
    EXPECT_EQ(page->GetSize().y, notebook->GetClientSize().y - notebook->GetTabCtrlHeight() - 2);
    EXPECT_TRUE(IsLaidOut(page));
    SaveShot(&f, "editor-second-device", "gui-");
}

TEST(PaneLayout, EditorAndInfoPaneLeaveTheWorkspaceUsable)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    wxWindow* workspace = f.GetCanvasWindow();

    s.Command(MainFrame::ID_VIEW_INFO);
    Settle(&f);
    EXPECT_EQ(f.m_infoCtrl->GetSize().y, 80);
    speakers.Open(s, speakers.first);
    ASSERT_TRUE(f.m_auiManager.GetPane("EditNotebook").IsShown());
    // The editor keeps its least height; the info pane gives up height for the workspace,
    // down to the least height GTK lays it out in, which leaves the workspace about 80.
    const int roomy = 72;
    EXPECT_GE(f.m_editorPanel->GetSize().y, CEditorPanel::kNotebookHeight);
    EXPECT_GE(workspace->GetSize().y, roomy);
    EXPECT_GE(f.m_infoCtrl->GetSize().y, std::max(40, f.m_infoCtrl->GetLeastHeight()));
    SaveShot(&f, "editor-and-info-900x600", "gui-");

    // The window cannot be made so small that the workspace has no room, once the editor
    // has given up the height it has above its least.
    const wxSize least = f.GetMinSize();
    const int slack = f.m_editorPanel->GetSize().y - CEditorPanel::kNotebookHeight;
    EXPECT_GE(least.y - (f.GetSize().y - workspace->GetSize().y) + slack, roomy);
    for (int height = 580; height >= 400; height -= 60) {
        f.SetSize(900, height);
        Settle(&f);
        EXPECT_GE(workspace->GetSize().y, roomy) << height;
    }
    f.SetSize(900, 600);
    Settle(&f);

    // With the editor closed the info pane gets its height back.
    s.Command(MainFrame::ID_CLOSE_EDITOR);
    Settle(&f);
    EXPECT_EQ(f.m_infoCtrl->GetSize().y, 80);
    EXPECT_GT(workspace->GetSize().y, 200);
}

namespace {

// The windows without children that are on screen: the controls a user sees.
void ShownControls(wxWindow* window, std::vector<wxWindow*>& out)
{
    for (wxWindow* child : window->GetChildren()) {
        if (!child->IsShownOnScreen())
            continue;
        if (child->GetChildren().empty())
            out.push_back(child);
        else
            ShownControls(child, out);
    }
}

} // namespace

namespace {

// The client area of `window` on the screen.
wxRect ScreenClientRect(wxWindow* window)
{
    return wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
}

// The controls and frames of the page that the pane does not show whole, with where they
// are: each must lie in the pane's visible area, in the page's view and in the client area of
// every window around it up to the page, which clip it.
std::vector<wxString> CutControls(CEditorPanel* pane, wxWindow* page)
{
    wxRect visible(pane->GetScreenPosition(), pane->GetClientSize());
    visible.Intersect(ScreenClientRect(page));
    std::vector<wxString> cut;
    const auto check = [&](const wxString& what, const wxRect& rect, wxWindow* parent) {
        wxRect shown = visible;
        for (wxWindow* around = parent; around != nullptr; around = around->GetParent()) {
            shown.Intersect(ScreenClientRect(around));
            if (around == page)
                break;
        }
        if (!shown.Contains(rect))
            cut.push_back(wxString::Format("%s %d,%d %dx%d outside %d,%d %dx%d", what, rect.x, rect.y, rect.width,
                                           rect.height, shown.x, shown.y, shown.width, shown.height));
    };
    std::vector<wxWindow*> controls;
    ShownControls(page, controls);
    for (wxWindow* control : controls)
        check(wxString::Format("%s \"%s\"", control->GetClassInfo()->GetClassName(), control->GetLabel()),
              control->GetScreenRect(), control->GetParent());
    // A frame's 2-pixel pen reaches one pixel beyond its rectangle.
    if (auto* framed = dynamic_cast<sonvia::FamilyPage*>(page))
        for (const wxRect& frame : framed->FrameRects())
            check("frame", wxRect(page->ClientToScreen(frame.GetPosition()), frame.GetSize()).Inflate(1), page);
    return cut;
}

// Every page of the notebook selected in turn: each control on screen lies in the pane's
// visible area and the page's view, which starts at the page's top left, with no scroll bar.
// Stops at the first page that stays cut.
void ExpectEveryPageWhole(MainFrame& f, CBaseEditorNotebook* notebook, const wxString& what)
{
    CEditorPanel* pane = f.m_editorPanel;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
        notebook->SetSelection(i);
        Settle(&f);
        wxString page = what + " " + notebook->GetPageText(i);
        wxWindow* window = notebook->GetPage(i);
        std::vector<wxWindow*> controls;
        ShownControls(window, controls);
        EXPECT_FALSE(controls.empty()) << page;
        const bool whole = RunUntil([&] { return CutControls(pane, window).empty(); });
        EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0)) << page;
        auto* scrolled = dynamic_cast<CBaseEditorPage*>(window);
        ASSERT_NE(scrolled, nullptr) << page;
        EXPECT_EQ(scrolled->GetViewStart(), wxPoint(0, 0)) << page;
        EXPECT_EQ(scrolled->GetVirtualSize(), scrolled->GetClientSize()) << page << ": the page scrolls";
        for (const wxString& cut : CutControls(pane, window))
            ADD_FAILURE() << page << ": " << cut;
        page.Replace(" ", "-");
        SaveShot(&f, "editor-" + page, "gui-");
        ASSERT_TRUE(whole) << page;
    }
}

enum class Walk { Satellite, Subwoofer, Array };

// Every page of one loudspeaker type, or of an array, in one mode at 1280 x 900.
void ExpectEveryPageWholeAt1280x900(Walk which, int mode)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) {
        // Every page and section the loudspeakers have.
        f.m_options.m_accessLevel = 3;
        f.m_options.m_advancedMode = 1;
    }, true, wxSize(1280, 900));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    Settle(&f);
    s.Command(mode);
    if (which != Walk::Array) {
        CDeviceNode* node = which == Walk::Satellite ? speakers.first : speakers.second;
        speakers.Open(s, node);
        CBaseEditorNotebook* notebook = speakers.Notebook();
        ASSERT_NE(notebook, nullptr);
        ExpectEveryPageWhole(f, notebook, wxString::Format("%d", node->GetTypeCode()));
        return;
    }

    CArrayShape* array = f.m_canvas->AddArrayShape();
    ASSERT_NE(array, nullptr);
    f.SetSelectionSource([array] { return MainFrame::Selection{{nullptr, array}}; });
    s.Command(MainFrame::ID_OPEN_EDITOR);
    Settle(&f);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    ExpectEveryPageWhole(f, notebook, "array");
}

} // namespace

// One suite for each walk and mode, so that they run side by side.
TEST(PaneLayoutSatelliteSetupPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Satellite, MainFrame::ID_SETUP_MODE);
}

TEST(PaneLayoutSatelliteEditPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Satellite, MainFrame::ID_EDIT_MODE);
}

TEST(PaneLayoutSatelliteLivePages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Satellite, MainFrame::ID_LIVE_MODE);
}

TEST(PaneLayoutSubwooferSetupPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Subwoofer, MainFrame::ID_SETUP_MODE);
}

TEST(PaneLayoutSubwooferEditPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Subwoofer, MainFrame::ID_EDIT_MODE);
}

TEST(PaneLayoutSubwooferLivePages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Subwoofer, MainFrame::ID_LIVE_MODE);
}

TEST(PaneLayoutArraySetupPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Array, MainFrame::ID_SETUP_MODE);
}

TEST(PaneLayoutArrayEditPages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Array, MainFrame::ID_EDIT_MODE);
}

TEST(PaneLayoutArrayLivePages, EveryPageShowsWholeAt1280x900)
{
    ExpectEveryPageWholeAt1280x900(Walk::Array, MainFrame::ID_LIVE_MODE);
}

TEST(PaneLayoutDrag, DraggingAnEqHandleScrollsNothingSideways)
{
    TempHome home;
    Boxes boxes;
    Shell s({}, true, wxSize(1290, 860));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    speakers.Open(s, speakers.first);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    // The input EQ page.
    notebook->SetSelection(1);
    Settle(&f);
    auto* plot = FindChild<zwxGraphicPlot>(notebook->GetPage(1));
    ASSERT_NE(plot, nullptr);
    ASSERT_GT(plot->GetHandleCount(), 0u);
    CEditorPanel* pane = f.m_editorPanel;
    ASSERT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    auto* page = dynamic_cast<CBaseEditorPage*>(notebook->GetPage(1));
    ASSERT_NE(page, nullptr);
    const wxPoint view = page->GetViewStart();

    const zwxFilterDragControl& handle = plot->GetHandle(0);
    const wxPoint from = plot->ClientToScreen(plot->ValueToPixel(handle.frequency, handle.value));
    wxUIActionSimulator mouse;
    mouse.MouseMove(from);
    WaitTimerPeriod(std::chrono::milliseconds(100));
    mouse.MouseDown();
    WaitTimerPeriod(std::chrono::milliseconds(100));
    for (int step = 1; step <= 5; ++step) {
        mouse.MouseMove(from + wxPoint(8 * step, -4 * step));
        WaitTimerPeriod(std::chrono::milliseconds(50));
    }
    mouse.MouseUp();
    Settle(&f);
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    EXPECT_EQ(page->GetViewStart(), view);
    SaveShot(&f, "editor-after-eq-drag", "gui-");
}

TEST(PaneLayoutStrip, NodeStateStripIsReadableOnALockedDevice)
{
    TempHome home;
    Boxes boxes;
    Shell s({}, true, wxSize(1280, 900));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    speakers.first->GetLiveData()->SetDeviceLocked(1);
    speakers.first->GetLiveData()->SetLockType(0);
    speakers.Open(s, speakers.first);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    wxWindow* page = notebook->GetCurrentPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->IsEnabled());
    auto* strip = FindChild<BrisaNodeStatepanel>(page);
    ASSERT_NE(strip, nullptr);
    auto* state = FindChild<sonvia::ColourButton>(strip);
    ASSERT_NE(state, nullptr);

    // The word is drawn in black on the state colour, not in the disabled grey.
    const wxImage shot(CaptureShot(state, "locked-node-state"));
    ASSERT_TRUE(shot.IsOk());
    int dark = 0;
    for (int y = 0; y < shot.GetHeight(); ++y)
        for (int x = 0; x < shot.GetWidth(); ++x)
            if (shot.GetRed(x, y) < 60 && shot.GetGreen(x, y) < 60 && shot.GetBlue(x, y) < 60)
                ++dark;
    EXPECT_GT(dark, 20);
    SaveShot(&f, "locked-device-editor", "gui-");
}

// A window too low for the page: the page scrolls down to its foot inside the pane, and the
// tab row stays at the pane's foot. Made higher, the window gives the pane the page's height
// before the workspace gets any.
TEST(PaneLayoutHeight, LowWindowScrollsThePageAndAHigherOneShowsItWhole)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) {
        f.m_options.m_accessLevel = 3;
        f.m_options.m_advancedMode = 1;
    }, true, wxSize(1280, 540));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    speakers.Open(s, speakers.first);
    CBaseEditorNotebook* notebook = speakers.Notebook();
    ASSERT_NE(notebook, nullptr);
    // The tallest page.
    size_t tallest = 0;
    for (size_t i = 0; i < notebook->GetPageCount(); ++i)
        if (dynamic_cast<CBaseEditorPage*>(notebook->GetPage(i))->ContentSize().y >
            dynamic_cast<CBaseEditorPage*>(notebook->GetPage(tallest))->ContentSize().y)
            tallest = i;
    notebook->SetSelection(tallest);
    Settle(&f);
    CEditorPanel* pane = f.m_editorPanel;
    const int wanted = pane->WantedHeight();
    ASSERT_GT(wanted, pane->GetClientSize().y);
    EXPECT_EQ(notebook->GetSize(), pane->GetClientSize());
    EXPECT_GE(f.GetCanvasWindow()->GetSize().y, 60);
    auto* page = dynamic_cast<CBaseEditorPage*>(notebook->GetPage(tallest));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y);
    page->Scroll(0, page->GetVirtualSize().y);
    Settle(&f);
    EXPECT_GT(page->GetViewStart().y, 0);
    EXPECT_EQ(pane->GetViewStart(), wxPoint(0, 0));
    // Scrolled to its foot, the page shows its lowest control above the tab row, which stayed
    // at the pane's foot.
    std::vector<wxWindow*> controls;
    ShownControls(page, controls);
    int lowest = 0;
    for (wxWindow* control : controls)
        lowest = std::max(lowest, control->GetScreenRect().GetBottom());
    const wxRect row = pane->GetTabRow()->GetScreenRect();
    EXPECT_LT(lowest, row.y);
    EXPECT_TRUE(wxRect(pane->GetScreenPosition(), pane->GetClientSize()).Contains(row)) << TextOf(row);
    SaveShot(&f, "editor-low-window-scrolled", "gui-");

    f.SetSize(1280, 900);
    ASSERT_TRUE(RunUntil([&] { return f.GetSize() == wxSize(1280, 900); }));
    Settle(&f);
    EXPECT_GE(f.GetCanvasWindow()->GetSize().y, 80);
    // The window has room for every page of either loudspeaker now, opened afresh on its
    // first page: none scrolls down, and the tallest fills the page's height, the rest going
    // to the workspace.
    for (CDeviceNode* node : {speakers.second, speakers.first}) {
        s.Command(MainFrame::ID_CLOSE_EDITOR);
        speakers.Open(s, node);
        CBaseEditorNotebook* shown = speakers.Notebook();
        ASSERT_NE(shown, nullptr);
        int tallestShown = 0;
        for (size_t i = 0; i < shown->GetPageCount(); ++i) {
            shown->SetSelection(i);
            Settle(&f);
            auto* each = dynamic_cast<CBaseEditorPage*>(shown->GetPage(i));
            ASSERT_NE(each, nullptr);
            EXPECT_LE(each->GetVirtualSize().y, each->GetClientSize().y)
                << node->GetTypeCode() << " " << shown->GetPageText(i) << ": the page scrolls down in "
                << ::testing::PrintToString(each->GetClientSize()) << ", the editor "
                << ::testing::PrintToString(pane->GetSize()) << ", the workspace "
                << ::testing::PrintToString(f.GetCanvasWindow()->GetSize());
            tallestShown = std::max(tallestShown, each->ContentSize().y);
        }
        auto* current = dynamic_cast<CBaseEditorPage*>(shown->GetCurrentPage());
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->GetClientSize().y, tallestShown)
            << node->GetTypeCode() << ": the pages' height beside their tallest content, the editor "
            << ::testing::PrintToString(pane->GetSize()) << ", the workspace "
            << ::testing::PrintToString(f.GetCanvasWindow()->GetSize());
    }
}

namespace {

// The window that got the first press of the left button in the frame from now on.
class FirstPress : public wxEventFilter {
public:
    explicit FirstPress(wxWindow& top) : m_top(top) { wxEvtHandler::AddFilter(this); }
    ~FirstPress() override { wxEvtHandler::RemoveFilter(this); }
    FirstPress(const FirstPress&) = delete;
    FirstPress& operator=(const FirstPress&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_LEFT_DOWN && !m_got)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window != nullptr && wxGetTopLevelParent(window) == &m_top) {
                m_got = true;
                m_window = window;
            }
        return Event_Skip;
    }
    bool Got() const { return m_got; }
    wxWindow* Window() const { return m_window.get(); }

private:
    wxWindow& m_top;
    bool m_got = false;
    wxWeakRef<wxWindow> m_window;
};

// The highest control of the page that takes the keyboard and stands whole in the pane's view.
wxWindow* HighestControl(CEditorPanel& pane, wxWindow& page)
{
    wxRect view(pane.GetScreenPosition(), pane.GetClientSize());
    view.Intersect(ScreenClientRect(&page));
    std::vector<wxWindow*> controls;
    ShownControls(&page, controls);
    wxWindow* highest = nullptr;
    for (wxWindow* control : controls)
        if (control->AcceptsFocus() && view.Contains(control->GetScreenRect()) &&
            (highest == nullptr || control->GetScreenPosition().y < highest->GetScreenPosition().y))
            highest = control;
    return highest;
}

} // namespace

// A 700 x 500 window with the info pane, shown before the editor opens or after: the
// workspace keeps its height above the editor, the window grows for the two where it must,
// the picture where the page stands is the page's, and a press on a page control reaches it.
TEST(PaneLayoutSmallWindow, TheEditorBesideTheInfoPaneIsDrawnAndTakesThePress)
{
    for (const bool infoFirst : {true, false}) {
        const std::string order = infoFirst ? "info pane, then editor" : "editor, then info pane";
        TempHome home;
        Boxes boxes;
        Shell s([](MainFrame& f) {
            f.m_options.m_accessLevel = 3;
            f.m_options.m_advancedMode = 1;
        }, true, wxSize(700, 500));
        TwoSpeakers speakers(s);
        MainFrame& f = *s.frame;
        Settle(&f);
        if (infoFirst) {
            s.Command(MainFrame::ID_VIEW_INFO);
            Settle(&f);
        }
        speakers.Open(s, speakers.second);
        if (!infoFirst) {
            s.Command(MainFrame::ID_VIEW_INFO);
            Settle(&f);
        }
        ASSERT_TRUE(RunUntil([&] { return f.GetSize().y >= f.GetMinSize().y; })) << order;
        Settle(&f);
        CEditorPanel* pane = f.m_editorPanel;
        CBaseEditorNotebook* notebook = speakers.Notebook();
        ASSERT_NE(notebook, nullptr) << order;
        wxWindow* page = notebook->GetCurrentPage();
        ASSERT_NE(page, nullptr) << order;
        wxWindow* workspace = f.GetCanvasWindow();
        const wxRect client(f.ClientToScreen(wxPoint(0, 0)), f.GetClientSize());
        EXPECT_GE(workspace->GetSize().y, 80) << order;
        EXPECT_LE(workspace->GetScreenRect().GetBottom(), pane->GetScreenPosition().y) << order;
        EXPECT_TRUE(client.Contains(EditorArea(f))) << order << ": the editor " << TextOf(EditorArea(f))
                                                    << " is outside the window " << TextOf(client);
        EXPECT_TRUE(client.Contains(f.m_infoCtrl->GetScreenRect())) << order;

        // Most of the page shows the background of the page or of the panel there, as a page
        // does between its controls and texts, not the workspace or a picture left from before.
        const wxRect inside(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
        const wxImage seen = ScreenPixels::Read(inside).Picture(inside);
        ASSERT_TRUE(seen.IsOk()) << order;
        std::vector<std::pair<wxRect, wxColour>> windows{{inside, page->GetBackgroundColour()}};
        const std::function<void(wxWindow*)> collect = [&](wxWindow* window) {
            for (wxWindow* child : window->GetChildren())
                if (child->IsShownOnScreen()) {
                    windows.emplace_back(child->GetScreenRect(), child->GetBackgroundColour());
                    collect(child);
                }
        };
        collect(page);
        int own = 0;
        int sampled = 0;
        for (int y = 0; y < seen.GetHeight(); y += 2)
            for (int x = 0; x < seen.GetWidth(); x += 2, ++sampled) {
                // The innermost window there: children come after their parents.
                const wxPoint at = inside.GetPosition() + wxPoint(x, y);
                const auto under = std::find_if(windows.rbegin(), windows.rend(),
                                                [&](const auto& w) { return w.first.Contains(at); });
                if (under != windows.rend() &&
                    wxColour(seen.GetRed(x, y), seen.GetGreen(x, y), seen.GetBlue(x, y)) == under->second)
                    ++own;
            }
        EXPECT_GE(own * 2, sampled) << order << ": " << own << " of " << sampled << " pixels of the page "
                                    << TextOf(inside) << " show the background of the window there";

        // What the display shows of the page is what the page draws afresh.
        const wxRect place(page->GetScreenPosition(), page->GetSize());
        const ScreenPixels shown = ScreenPixels::Read(place);
        page->Refresh();
        ASSERT_TRUE(WaitForRepaint(page)) << order;
        const ScreenPixels drawn = ScreenPixels::Read(place);
        EXPECT_EQ(shown.SameBytes(drawn) ? "" : FirstDifference(shown.Picture(place), drawn.Picture(place)), "")
            << order << ": the page's place showed another picture than the page";

        wxWindow* control = HighestControl(*pane, *page);
        ASSERT_NE(control, nullptr) << order << ": no control of the page is in view";
        const wxRect at = control->GetScreenRect();
        const wxPoint middle(at.x + at.width / 2, at.y + at.height / 2);
        FirstPress press(f);
        wxUIActionSimulator mouse;
        mouse.MouseMove(middle);
        mouse.MouseDown();
        ASSERT_TRUE(RunUntil([&] { return press.Got(); })) << order;
        mouse.MouseUp();
        Settle(&f);
        EXPECT_EQ(press.Window(), control)
            << order << ": the press at " << middle.x << "," << middle.y << " on a "
            << control->GetClassInfo()->GetClassName() << " reached a "
            << (press.Window() != nullptr ? wxString(press.Window()->GetClassInfo()->GetClassName()) : wxString("window gone"));
        SaveShot(&f, infoFirst ? "editor-after-info-700x500" : "info-after-editor-700x500", "gui-");
        for (const wxString& m : boxes.messages)
            ADD_FAILURE() << order << ": " << m;
    }
}

// The editor of one loudspeaker stands where it stood whatever was opened before it, with the
// info pane shown too: its height follows the window and its pages only.
TEST(PaneLayoutHeight, OneDevicesEditorStandsInOnePlaceWhateverWasOpenedBefore)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) {
        f.m_options.m_accessLevel = 3;
        f.m_options.m_advancedMode = 1;
    }, true, wxSize(900, 600));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    s.Command(MainFrame::ID_VIEW_INFO);
    Settle(&f);
    speakers.Open(s, speakers.second);
    const std::string fresh = TextOf(EditorArea(f));
    const std::string workspace = TextOf(f.GetCanvasWindow()->GetScreenRect());
    const std::string info = TextOf(f.m_infoCtrl->GetScreenRect());
    for (const char* before : {"after the other loudspeaker", "opened again"}) {
        if (std::string(before) == "opened again")
            s.Command(MainFrame::ID_CLOSE_EDITOR);
        else
            speakers.Open(s, speakers.first);
        speakers.Open(s, speakers.second);
        EXPECT_EQ(TextOf(EditorArea(f)), fresh) << before;
        EXPECT_EQ(TextOf(f.GetCanvasWindow()->GetScreenRect()), workspace) << before;
        EXPECT_EQ(TextOf(f.m_infoCtrl->GetScreenRect()), info) << before;
    }
}

// Made lower with the editor and the info pane open, the window is laid out once for its new
// height with the panes already fitted to it: at no layout does the workspace get less than
// its smallest height, below which its scroll bars would be given negative room.
TEST(PaneLayoutHeight, ALowerWindowNeverSqueezesTheWorkspace)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) {
        f.m_options.m_accessLevel = 3;
        f.m_options.m_advancedMode = 1;
    }, true, wxSize(1000, 666));
    TwoSpeakers speakers(s);
    MainFrame& f = *s.frame;
    s.Command(MainFrame::ID_EDIT_MODE);
    s.Command(MainFrame::ID_VIEW_INFO);
    Settle(&f);
    speakers.Open(s, speakers.first);
    Settle(&f);
    wxWindow* workspace = f.GetCanvasWindow();
    std::vector<int> heights;
    const auto record = [&](wxSizeEvent& event) {
        event.Skip();
        heights.push_back(event.GetSize().y);
    };
    workspace->Bind(wxEVT_SIZE, record);
    for (const wxSize size : {wxSize(900, 600), wxSize(1000, 666), wxSize(900, 600), wxSize(1200, 800), wxSize(900, 600)}) {
        f.SetSize(size);
        ASSERT_TRUE(RunUntil([&] { return f.GetSize() == size; })) << TextOf(wxRect(size));
        Settle(&f);
    }
    workspace->Unbind(wxEVT_SIZE, record);
    ASSERT_FALSE(heights.empty()) << "the workspace was never laid out again";
    for (const int height : heights)
        EXPECT_GE(height, 80) << "the workspace was laid out " << height << " high";
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
