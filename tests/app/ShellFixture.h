#pragma once
// The main window on fake network controllers, the dialog hook that answers its boxes and
// dialogs, and screenshots of it.
#include "AppFixture.h"

#include "app/InfoTextCtrl.h"
#include "app/MainFrame.h"
#include "net/NetFakes.h"
#include "support/Boxes.h"

#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

namespace sonvia::test {

// The first window of type W below window, depth first.
template <class W>
W* FindChild(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* found = dynamic_cast<W*>(child))
            return found;
        if (W* found = FindChild<W>(child))
            return found;
    }
    return nullptr;
}

// The height of the horizontal scroll bar that GTK draws over a scrolled window's foot
// while it scrolls sideways, full size when the pointer comes near; 0 while it does not
// scroll sideways or where the bar takes room of its own.
inline int OverlayBar(wxScrolledWindow& window)
{
    const bool sideways = window.GetVirtualSize().x > window.GetClientSize().x;
    return sideways && window.GetSize().y == window.GetClientSize().y
               ? wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, &window)
               : 0;
}

// A command event of the dialog's control `id`, sent from that control.
inline void Click(wxWindow* dialog, wxEventType type, int id, int value = 0)
{
    wxWindow* control = dialog->FindWindow(id);
    wxCommandEvent event(type, id);
    event.SetInt(value);
    event.SetEventObject(control);
    (control != nullptr ? control : dialog)->ProcessWindowEvent(event);
}

// An answer for Boxes::act that handles only dialogs of one class.
template <class Dialog, class Answer>
std::function<int(wxDialog*)> When(Answer answer)
{
    return [answer](wxDialog* dialog) {
        auto* wanted = dynamic_cast<Dialog*>(dialog);
        return wanted != nullptr ? static_cast<int>(answer(*wanted)) : static_cast<int>(wxID_NONE);
    };
}

// Only the tests tick the scan timer.
class TestClock : public ManualClock {
public:
    int TimerPeriod(int) override { return 3600 * 1000; }
};

// The main window on fake network controllers and a clock that only pauses move; remote
// mode, so no daemon process is started.
struct Shell {
    explicit Shell(std::function<void(MainFrame&)> before = {}, bool fakeControllers = true, wxSize size = wxSize(900, 600))
    {
        frame = new MainFrame;
        frame->SetNetClock(clock);
        if (fakeControllers)
            frame->m_netManager.SetControllerFactory(&factory);
        frame->m_netManager.GetConfig().SelectedInterface = NetConfig::kRemoteDaemon;
        frame->m_netManager.SelectInterface();
        if (before)
            before(*frame);
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, size);
        frame->Show();
        RunUntil([this] { return frame->IsShownOnScreen(); });
    }
    ~Shell()
    {
        // A test that closed the window for good has cleared the pointer.
        if (frame == nullptr)
            return;
        frame->EndProgress();
        frame->Destroy();
        // The clock and the controllers must outlive the window.
        RunUntil([this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    wxString Field(int i) const { return frame->m_statusBar->GetStatusText(i); }
    bool Checked(int id) const { return frame->GetMenuBar()->IsChecked(id); }
    bool HasItem(int id) const { return frame->GetMenuBar()->FindItem(id) != nullptr; }
    wxString PaneText() const { return frame->m_infoCtrl->GetValue(); }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    void ToggleView(int button)
    {
        wxToggleButton* b = frame->m_editViewButtons[static_cast<size_t>(button)];
        b->SetValue(!b->GetValue());
        wxCommandEvent event(wxEVT_TOGGLEBUTTON, b->GetId());
        event.SetEventObject(b);
        b->ProcessWindowEvent(event);
    }
    std::vector<wxString> ShownLabels() const
    {
        std::vector<wxString> labels;
        for (wxToggleButton* b : frame->m_editViewButtons)
            if (b->IsShown())
                labels.push_back(b->GetLabel());
        return labels;
    }

    TestClock clock;
    FakeFactory factory;
    MainFrame* frame = nullptr;
};

// What the display shows of the window now, without running events first, for the test
// output and the shared screenshot folder; the file's path.
inline wxString CaptureArea(const wxRect& area, const wxString& name, const wxString& prefix = "i21-")
{
    wxFileName::Mkdir("screenshots", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxFileName("screenshots", name + ".png").GetAbsolutePath();
    // The toolkit's screen copy can repeat an earlier picture under a virtual display; the
    // display's own capture does not. Without it, the toolkit's copy.
    const wxString crop = wxString::Format("%dx%d+%d+%d", area.width, area.height, area.x, area.y);
    wxArrayString out, err;
    if (wxExecute("import -window root -crop " + crop + " +repage " + path, out, err,
                  wxEXEC_SYNC | wxEXEC_NOEVENTS) != 0) {
        wxBitmap shot(area.width, area.height);
        {
            wxScreenDC screen;
            wxMemoryDC memory(shot);
            memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
        }
        shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    }
    if (wxFileName::DirExists("/work/wt/shots"))
        wxCopyFile(path, "/work/wt/shots/" + prefix + name + ".png");
    return path;
}

inline wxString CaptureShot(wxWindow* window, const wxString& name, const wxString& prefix = "i21-")
{
    return CaptureArea(window->GetScreenRect(), name, prefix);
}

// A picture of the window once it is drawn afresh.
inline void SaveShot(wxWindow* window, const wxString& name, const wxString& prefix = "i21-")
{
    // The display draws a window some time after it was asked to, and a window mapped where
    // an earlier one stood may keep its pixels: map it afresh and wait until it is drawn.
    window->Hide();
    RunUntil([] { return true; });
    window->Show();
    window->Raise();
    WaitForRepaint(window);
    CaptureShot(window, name, prefix);
}

// Without a window manager the window under the pointer has the keyboard: the pointer over
// the status bar, where it hovers over no control, and the window active and drawn.
inline void KeyboardToTheWindow(MainFrame& f, wxUIActionSimulator& input)
{
    EXPECT_TRUE(WaitForRepaint(&f));
    const wxRect bar = f.m_statusBar->GetScreenRect();
    input.MouseMove(bar.GetRight() - 20, bar.y + bar.height / 2);
    EXPECT_TRUE(RunUntil([&f] { return f.IsActive(); }));
    EXPECT_TRUE(WaitForRepaint(&f));
}

inline void KeyboardToTheWindow(MainFrame& f)
{
    wxUIActionSimulator input;
    KeyboardToTheWindow(f, input);
}

} // namespace sonvia::test
