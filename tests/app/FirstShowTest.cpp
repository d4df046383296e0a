// The loudspeaker editor's pages with the desktop's theme animations on, as a user has them:
// the first showing of every page, the one an editor opens on too, draws its final picture at
// once (a greyed list or a checked box does not fade into its state), and a page with a graph,
// scrolled fully right, shows the graph frame whole.
#include "PaneShots.h"
#include "PointerWheel.h"

#include "ShellFixture.h"
#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"
#include "editor/CEditorPanel.h"
#include "editor/family/FamilyPage.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtk/gtk.h>
#include <wx/uiaction.h>

using namespace sonvia::test;

namespace {

// Made before the window and gone after it: the theme's animations on, as a user has them,
// and the window's timers on the test's time.
struct AnimationsOn {
    ThemeAnimations animations{true};
    PageTime time;
};

// The main window on a satellite and a subwoofer loudspeaker, with the theme's animations on.
struct Window : AnimationsOn, SpeakerPairWindow {
    explicit Window(wxSize size) : SpeakerPairWindow(size) {}
    // A fresh editor of the node in the mode, on its first page, once its picture has settled.
    void Open(int mode, CDeviceNode* node)
    {
        shell.Command(mode);
        const OldNotebook before(Notebook());
        chosen = node;
        f.m_editorPanel->SetRememberedTab(0);
        shell.Command(MainFrame::ID_OPEN_EDITOR);
        EXPECT_TRUE(RunUntil([&] { return before.ReplacedByShown(Notebook()); }));
        PassPageTimerPeriod();
        EXPECT_TRUE(WaitUntilStill(f, [this] { return f.GetScreenRect(); }));
        EXPECT_TRUE(WaitForRepaint(&f));
    }
};

const std::pair<int, const char*> kModes[] = {
    {MainFrame::ID_SETUP_MODE, "setup"}, {MainFrame::ID_EDIT_MODE, "edit"}, {MainFrame::ID_LIVE_MODE, "live"}};

} // namespace

// In every mode, for both loudspeakers, each page of a fresh editor but the one it opens on,
// as its tab is first clicked, draws at the first repaint what it shows once every fade of the
// theme has ended.
TEST(FirstShowWithAnimations, EveryPageDrawsItsFinalPictureAtItsFirstShowing)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(1280, 900));
    for (const auto& [mode, label] : kModes) {
        for (CDeviceNode* node : {w.satellite, w.subwoofer}) {
            w.Open(mode, node);
            ClickEveryTabFinal(w.f, wxString::Format("first-%s-%s", label,
                                                     node == w.satellite ? "satellite" : "subwoofer"));
        }
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// In every mode, for both loudspeakers, "Open Editor" with the editor closed and with it open
// on the other loudspeaker: the first repaint after it shows the page the editor opens on as it
// is once every fade of the theme has ended.
TEST(FirstShowWithAnimations, TheOpeningPageDrawsItsFinalPictureAtTheOpening)
{
    TempHome home;
    Boxes boxes;
    Window w(wxSize(1280, 900));
    const auto open = [&w](CDeviceNode* node, const wxString& name) {
        const OldNotebook before(w.Notebook());
        ExpectFirstRepaintFinal(
            w.f, name,
            [&] {
                w.chosen = node;
                w.f.m_editorPanel->SetRememberedTab(0);
                w.shell.Command(MainFrame::ID_OPEN_EDITOR);
            },
            [&] { return before.ReplacedByShown(w.Notebook()); });
    };
    for (const auto& [mode, label] : kModes) {
        for (CDeviceNode* node : {w.satellite, w.subwoofer}) {
            CDeviceNode* other = node == w.satellite ? w.subwoofer : w.satellite;
            const wxString name =
                wxString::Format("open-%s-%s", label, node == w.satellite ? "satellite" : "subwoofer");
            w.shell.Command(MainFrame::ID_CLOSE_EDITOR);
            ASSERT_TRUE(RunUntil([&] { return !w.f.m_editorPanel->IsShownOnScreen(); })) << name;
            w.shell.Command(mode);
            ASSERT_TRUE(WaitForRepaint(&w.f)) << name;
            open(node, name);
            open(other, name + "-then-other");
        }
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

namespace {

// How many pixels of the column at `x` of the picture, between `top` and `bottom`, show the
// colour.
int ColumnPixels(const wxImage& shot, int x, int top, int bottom, const wxColour& colour)
{
    if (x < 0 || x >= shot.GetWidth())
        return 0;
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, shot.GetHeight()); ++y)
        if (shot.GetRed(x, y) == colour.Red() && shot.GetGreen(x, y) == colour.Green() &&
            shot.GetBlue(x, y) == colour.Blue())
            ++count;
    return count;
}

} // namespace

// The pages with a response graph at 1280 x 900 and in a window narrow enough for them to
// scroll sideways, scrolled with the wheel as far right as they go: the scrolled area holds the
// graph frame with its pen, and the display shows the frame's right border.
TEST(FirstShowWithAnimations, TheGraphFrameShowsWholeScrolledFullyRight)
{
    TempHome home;
    Boxes boxes;
    for (const wxSize size : {wxSize(1280, 900), wxSize(1150, 900)}) {
        Window w(size);
        for (CDeviceNode* node : {w.satellite, w.subwoofer}) {
            w.Open(MainFrame::ID_EDIT_MODE, node);
            CBaseEditorNotebook* notebook = w.Notebook();
            ASSERT_NE(notebook, nullptr);
            for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
                const wxString title = notebook->GetPageText(i);
                if (title != "InEQ" && !title.StartsWith("Out "))
                    continue;
                const wxString page = wxString::Format("%dx%d %s %s", size.x, size.y,
                                                       node == w.satellite ? "satellite" : "subwoofer", title);
                notebook->SetSelection(i);
                auto* shown = dynamic_cast<sonvia::FamilyPage*>(notebook->GetPage(i));
                ASSERT_NE(shown, nullptr) << page;
                ASSERT_TRUE(RunUntil([&] { return shown->IsShownOnScreen(); })) << page;
                ASSERT_TRUE(WaitForRepaint(&w.f)) << page;
                const int wanted = std::max(shown->GetVirtualSize().x - shown->GetClientSize().x, 0);
                WheelUntil(*shown, kWheelRight, 60, [&] { return shown->CalcUnscrolledPosition(wxPoint(0, 0)).x >= wanted; });
                ASSERT_TRUE(WaitForRepaint(&w.f)) << page;
                // The frame farthest right is the graph's; its 2-pixel pen lies inside its rectangle.
                const std::vector<wxRect> frames = shown->FrameRects();
                ASSERT_FALSE(frames.empty()) << page;
                const wxRect frame = *std::max_element(
                    frames.begin(), frames.end(), [](const wxRect& a, const wxRect& b) { return a.GetRight() < b.GetRight(); });
                const int frameEnd = shown->CalcUnscrolledPosition(frame.GetTopRight()).x + 1;
                EXPECT_GE(shown->GetVirtualSize().x, frameEnd)
                    << page << ": the scrolled area ends at " << shown->GetVirtualSize().x << ", the frame at "
                    << frameEnd;
                const wxImage shot = Grab(wxRect(shown->ClientToScreen(wxPoint(0, 0)), shown->GetClientSize()));
                ASSERT_TRUE(shot.IsOk()) << page;
                EXPECT_GE(ColumnPixels(shot, frame.GetRight(), frame.y, frame.GetBottom(), shown->GetFrameColour()),
                          frame.height / 2)
                    << page << ": the frame's right border at x " << frame.GetRight() << " is not in the view, "
                    << shot.GetWidth() << " wide, scrolled to " << shown->CalcUnscrolledPosition(wxPoint(0, 0)).x
                    << " of " << shown->GetVirtualSize().x;
                if (::testing::Test::HasFailure()) {
                    wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
                    wxString file = "frame-" + page;
                    file.Replace(" ", "-");
                    shot.SaveFile("screenshots/" + file + ".png", wxBITMAP_TYPE_PNG);
                }
            }
        }
    }
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
