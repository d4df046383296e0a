#include "ShellFixture.h"
#include "PaneShots.h"
#include "WindowManager.h"

#include "app/InfoTextCtrl.h"
#include "app/MainFrame.h"
#include "app/WarningWindows.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"
#include "net/DaemonConfig.h"
#include "net/DeviceSeconds.h"
#include "net/SimDaemon.h"
#include "vscpd-sim/SimDevices.h"
#include "widgets/MouseDriver.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <memory>

#include <gtk/gtk.h>

#include <wx/aui/auibook.h>
#include <wx/modalhook.h>
#include <wx/process.h>
#include <wx/uiaction.h>

using namespace sonvia::test;
using sonvia::SimDevices;

namespace {

wxString Describe(const wxRect& r)
{
    return wxString::Format("%d,%d %dx%d", r.x, r.y, r.width, r.height);
}

// The current page of the editor, scrolled inside itself.
CBaseEditorPage* CurrentPage(CEditorPanel& pane)
{
    CBaseEditorNotebook* notebook = pane.GetNotebook();
    return notebook != nullptr ? dynamic_cast<CBaseEditorPage*>(notebook->GetCurrentPage()) : nullptr;
}

// What is wrong with the panes as they stand: the info pane lower than its control can be
// laid out in, the editor's tab row out of the editor pane's view or under the info pane, a
// page whose content fits its view not shown from its left edge, the workspace too low for
// the shape at its top. Empty when all is well.
wxString PaneFaults(MainFrame& f, const wxRect& shape)
{
    wxString faults;
    const wxRect info = f.m_infoCtrl->GetScreenRect();
    if (info.height < f.m_infoCtrl->GetLeastHeight())
        faults << "info pane " << Describe(info) << " below its least height " << f.m_infoCtrl->GetLeastHeight() << "; ";
    CEditorPanel* pane = f.m_editorPanel;
    const wxRect visible(pane->GetScreenPosition(), pane->GetClientSize());
    if (visible.Intersects(info))
        faults << "editor " << Describe(visible) << " under the info pane " << Describe(info) << "; ";
    if (wxAuiTabCtrl* tabs = pane->GetTabRow(); tabs == nullptr)
        faults << "no tab row; ";
    else if (const wxRect row = tabs->GetScreenRect(); !visible.Contains(row))
        faults << "tab row " << Describe(row) << " outside the editor's view " << Describe(visible) << "; ";
    if (CBaseEditorPage* page = CurrentPage(*pane);
        page != nullptr && page->GetVirtualSize().x <= page->GetClientSize().x && page->GetViewStart().x != 0)
        faults << "page scrolled to " << page->GetViewStart().x << " though it fits its view; ";
    auto* canvas = dynamic_cast<DesktopShapeCanvas*>(f.GetCanvasWindow());
    const wxRect shown(canvas->LP2DP(shape.GetTopLeft()), canvas->LP2DP(shape.GetBottomRight()));
    if (!canvas->GetClientRect().Contains(shown))
        faults << "workspace " << Describe(canvas->GetScreenRect()) << " cuts the shape " << Describe(shown) << "; ";
    return faults;
}

} // namespace

// The path of a user at the default window size: the info pane opened, on line with two
// loudspeakers, the line-array warning closed, the editor opened by a double click on a
// shape and scrolled sideways, the window maximized and restored, then Edit mode with every
// tab clicked, at this size and at 1280 x 900. Each layout leaves the panes usable, and no
// pane is made lower than GTK can lay it out in (a GTK critical fails the test).
TEST(WindowManagerPanes, InfoPaneAndEditorThroughMaximizeAndRestore)
{
    TempHome home;
    Boxes boxes;
    NoThemeAnimations noAnimations;
    const std::filesystem::path folder(wxGetenv("SONVIAQZ_HOME"));
    WindowManager wm(folder);
    ASSERT_TRUE(wm.Manages()) << "openbox does not manage the display (scripts/setup.sh installs it)";

    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    SimDevices::Options options;
    options.vendorIndex = 0;
    DeviceSeconds seconds;
    SimDevices devices(daemon.Bus(), seconds.Options(options));
    ASSERT_TRUE(devices.Add(1, 32));
    ASSERT_TRUE(devices.Add(2, 38));

    Shell s([&daemon](MainFrame& f) { UseDaemon(f.m_netManager, daemon.Host()); }, false);
    MainFrame& f = *s.frame;
    ASSERT_TRUE(WaitForRepaint(&f));
    const wxSize restored = f.GetSize();

    s.Command(MainFrame::ID_VIEW_INFO);
    s.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(f.IsOnline());
    // One second of the devices, taken in by the workers, then one of the scan timer.
    const auto tickUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 60 && !done(); ++i) {
            EXPECT_TRUE(seconds.Next(devices, daemon.Bus(), f.m_netManager, f.m_deviceManager));
            RunUntil([] { return true; });
            s.clock.Advance(1);
            f.m_netManager.Tick();
        }
        return done();
    };
    const auto shaped = [&f](int nickname) {
        CDeviceNode* node = f.m_deviceManager.FindNode(nickname);
        return node != nullptr && node->IsConnected() && node->GetShape() != nullptr &&
               f.GetShapes().IsInDiagram(node->GetShape());
    };
    const auto warning = [] { return wxWindow::FindWindowById(LineArrayWarning::kId); };
    ASSERT_TRUE(tickUntil([&] { return shaped(1) && shaped(2) && warning() != nullptr; }));
    Click(warning(), wxEVT_BUTTON, wxID_CANCEL);
    ASSERT_TRUE(RunUntil([&] { return warning() == nullptr || !warning()->IsShown(); }));

    // A double click on a point of the first shape that no face control covers.
    auto* canvas = dynamic_cast<DesktopShapeCanvas*>(f.GetCanvasWindow());
    ASSERT_NE(canvas, nullptr);
    auto* shape = dynamic_cast<CSonviaShape*>(f.m_deviceManager.FindNode(1)->GetShape());
    ASSERT_NE(shape, nullptr);
    const wxRect box = shape->GetBoundingBox();
    wxPoint at = canvas->ClientToScreen(canvas->LP2DP(wxPoint(box.x + 2, box.y + 2)));
    for (int y = box.y + 1; y < box.GetBottom() && wxFindWindowAtPoint(at) != canvas; y += 2)
        for (int x = box.x + 1; x < box.GetRight(); x += 4) {
            at = canvas->ClientToScreen(canvas->LP2DP(wxPoint(x, y)));
            if (wxFindWindowAtPoint(at) == canvas)
                break;
        }
    {
        testkit::MouseDriver mouse(canvas);
        ASSERT_TRUE(mouse.MoveTo(at));
        ASSERT_TRUE(mouse.DoubleClick());
    }
    ASSERT_TRUE(RunUntil([&] { return f.m_editorPanel->GetNotebook() != nullptr; }));
    ASSERT_TRUE(WaitForRepaint(&f));
    EXPECT_TRUE(RunUntil([&] { return PaneFaults(f, box).empty(); })) << "opened: " << PaneFaults(f, box);
    CaptureShot(&f, "wm-editor-and-info-opened", "gui-");

    // The page scrolled sideways to its end while the window is small.
    CEditorPanel* pane = f.m_editorPanel;
    CBaseEditorPage* page = CurrentPage(*pane);
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetVirtualSize().x, page->GetClientSize().x);
    page->Scroll(page->GetVirtualSize().x, -1);
    ASSERT_TRUE(RunUntil([&] { return page->GetViewStart().x > 0; }));

    f.Maximize(true);
    ASSERT_TRUE(RunUntil([&] { return f.IsMaximized() && f.GetSize().y > restored.y; }));
    ASSERT_TRUE(WaitForRepaint(&f));
    EXPECT_LE(page->GetVirtualSize().x, page->GetClientSize().x)
        << "the page is wider than the maximized pane: its scroll is not checked";
    EXPECT_TRUE(RunUntil([&] { return PaneFaults(f, box).empty(); })) << "maximized: " << PaneFaults(f, box);
    CaptureShot(&f, "wm-editor-and-info-maximized", "gui-");

    f.Maximize(false);
    ASSERT_TRUE(RunUntil([&] { return !f.IsMaximized() && f.GetSize().y < restored.y + 40; }));
    ASSERT_TRUE(WaitForRepaint(&f));
    EXPECT_TRUE(RunUntil([&] { return PaneFaults(f, box).empty(); })) << "restored: " << PaneFaults(f, box);
    CaptureShot(&f, "wm-editor-and-info-restored", "gui-");

    // Edit mode, where the level page is higher than the pane can be at this size: every
    // tab clicked, here and at 1280 x 900.
    s.Command(MainFrame::ID_EDIT_MODE);
    ASSERT_TRUE(RunUntil([&] { return pane->GetNotebook() != nullptr && pane->GetLastSection() == 1; }));
    ASSERT_TRUE(WaitForRepaint(&f));
    EXPECT_TRUE(RunUntil([&] { return PaneFaults(f, box).empty(); })) << "edit mode: " << PaneFaults(f, box);
    ClickEveryTabFinal(f, "wm-900x600");
    f.SetSize(1280, 900);
    ASSERT_TRUE(RunUntil([&] { return f.GetSize().y > restored.y + 200; }));
    ASSERT_TRUE(WaitForRepaint(&f));
    EXPECT_TRUE(RunUntil([&] { return PaneFaults(f, box).empty(); })) << "1280 x 900: " << PaneFaults(f, box);
    ClickEveryTabFinal(f, "wm-1280x900");

    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
    s.Command(MainFrame::ID_OFFLINE);
}

namespace {

// The top-level window of the window with the keyboard focus; null when none of ours has it.
wxWindow* FocusedWindow()
{
    wxWindow* focus = wxWindow::FindFocus();
    return focus != nullptr ? wxGetTopLevelParent(focus) : nullptr;
}

// Whether `window` has the focus and is the active window, the one the keys typed go to:
// the toolkit's focus can come before the window manager has activated the window.
bool TakesKeys(wxWindow* window)
{
    return FocusedWindow() == window && window->GetHandle() != nullptr &&
           gtk_window_is_active(GTK_WINDOW(window->GetHandle())) != 0;
}

// Types Enter into the next message box once the window manager has made it the active
// window; past the deadline it types anyway, so that the box ends.
class BoxEnter : public wxTimer, public wxModalDialogHook {
public:
    BoxEnter()
    {
        Register();
        Start(100);
    }
    ~BoxEnter() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        m_box = dialog;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_box = nullptr; }
    void Notify() override
    {
        // The toolkit's own box: no window of ours has the focus while it does.
        const bool active = m_box != nullptr && m_box->GetHandle() != nullptr &&
                            gtk_window_is_active(GTK_WINDOW(m_box->GetHandle())) != 0;
        late = std::chrono::steady_clock::now() >= m_end;
        if (!active && !late)
            return;
        Stop();
        wxUIActionSimulator().Char(WXK_RETURN);
    }
    bool late = false;

private:
    wxDialog* m_box = nullptr;
    std::chrono::steady_clock::time_point m_end = std::chrono::steady_clock::now() + Deadline();
};

} // namespace

// The several-devices warning is open when a device's data turn out corrupted: the
// "Device control" box comes over it and Enter closes the box; the warning has the focus
// again, and Enter closes it too. A warning that opens after the box takes Enter as well.
TEST(WindowManagerFocus, AWarningTakesEnterAgainAfterTheDeviceControlBox)
{
    TempHome home;
    const std::filesystem::path folder(wxGetenv("SONVIAQZ_HOME"));
    WindowManager wm(folder);
    ASSERT_TRUE(wm.Manages()) << "openbox does not manage the display (scripts/setup.sh installs it)";
    Shell s;
    MainFrame& f = *s.frame;
    ASSERT_TRUE(WaitForRepaint(&f));
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    CDeviceNode* node = f.m_deviceManager.AddNode(38);
    ASSERT_NE(f.m_deviceManager.AddNode(38), nullptr);
    f.m_settings.m_warnMultipleDevices = 1;

    f.ShowLineArrayWarning();
    wxWindow* warning = f.FindLineArrayWarning();
    ASSERT_NE(warning, nullptr);
    ASSERT_TRUE(RunUntil([&] { return FocusedWindow() == warning; })) << "the warning opened without the focus";

    {
        BoxEnter enter;
        f.WarnCorruptedData(*node);
        EXPECT_FALSE(enter.late) << "the box did not become the active window";
    }
    EXPECT_TRUE(warning->IsShown());
    ASSERT_TRUE(RunUntil([&] { return TakesKeys(warning); }))
        << "after the box the focus is on " << (FocusedWindow() != nullptr ? FocusedWindow()->GetName() : "no window of ours");
    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(RunUntil([&] { return !warning->IsShown(); }));

    // A warning that opens after the box takes Enter as well: the ID-conflict one goes off line.
    {
        BoxEnter enter;
        f.WarnCorruptedData(*node);
    }
    f.ShowCommErrorWarning();
    wxWindow* conflict = wxWindow::FindWindowById(CommErrorWarning::kId);
    ASSERT_NE(conflict, nullptr);
    ASSERT_TRUE(RunUntil([&] { return TakesKeys(conflict); }))
        << "the conflict warning has no focus but " << (FocusedWindow() != nullptr ? FocusedWindow()->GetName() : "none");
    wxUIActionSimulator().Char(WXK_RETURN);
    EXPECT_TRUE(RunUntil([&f] { return !f.IsOnline(); }));
    if (f.IsOnline())
        s.Command(MainFrame::ID_OFFLINE);
}
