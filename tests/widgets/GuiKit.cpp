/*
 * Starts the toolkit once for the whole test program and gives the widget tests their windows,
 * waits, focus changes and screenshots. An event loop is made active but never run; instead the
 * helpers let events through in short rounds, so a test keeps control between them. The waits rest
 * on the shared functions of support/Wait.h, and most of the other helpers end in a wait or in
 * Settle so that their effect is there when they return.
 */
#include "GuiKit.h"

#include "support/Wait.h"

#include <gtest/gtest.h>

#include <memory>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace testkit {

namespace {

// Googletest calls SetUp before the first test and TearDown after the last, so the tests share one
// application and one loop.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // A failed toolkit check is a test failure, not a dialog.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            // A non-fatal failure: the running test is marked as failed and goes on.
            ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
        });
        // The application has to be set before wxEntryStart, which would otherwise make one of its
        // own. The toolkit gets an empty command line.
        wxApp::SetInstance(new wxApp);
        int argc = 0;
        ASSERT_TRUE(wxEntryStart(argc, static_cast<wxChar**>(nullptr)));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // SaveShot needs the PNG handler to write its pictures, and a test needs it to read them
        // back.
        wxInitAllImageHandlers();
        // Log lines go to stderr; a GUI log target would open a message box at the end.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        wxLog::SetLogLevel(wxLOG_Warning);
        // The loop can only be made once the toolkit is started. It has to be active for events to
        // be dispatched through it.
        m_loop = std::make_unique<wxEventLoop>();
        wxEventLoopBase::SetActive(m_loop.get());
    }
    void TearDown() override
    {
        // Frames destroyed by the last test are deleted while events still run. Only then is the
        // loop deactivated and deleted, and the toolkit closed after it.
        Settle();
        wxEventLoopBase::SetActive(nullptr);
        m_loop.reset();
        wxEntryCleanup();
    }

private:
    std::unique_ptr<wxEventLoop> m_loop;
};

// Registered while the program's globals are set up, before any test runs. Googletest takes
// ownership of the environment and deletes it.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

void Pump()
{
    sonvia::test::PumpEvents();
}

} // namespace

bool WaitFor(const std::function<bool()>& cond, std::chrono::milliseconds limit)
{
    return sonvia::test::WaitFor(cond, limit);
}

bool WaitForPaint(wxWindow* window, std::chrono::milliseconds limit)
{
    struct Painted {
        void OnPaint(wxPaintEvent& event)
        {
            done = true;
            // Skip passes the event on, so the window's own paint handler still draws.
            event.Skip();
        }
        bool done = false;
    } painted;
    window->Bind(wxEVT_PAINT, &Painted::OnPaint, &painted);
    window->Refresh();
    const bool ok = WaitFor([&painted] { return painted.done; }, limit);
    // `painted` lives on the stack, so the handler has to go before the function returns, whether
    // or not a paint came.
    window->Unbind(wxEVT_PAINT, &Painted::OnPaint, &painted);
    // What the toolkit does after the paint handlers, before the picture is read.
    Settle();
    return ok;
}

bool WaitForPaintsToStop(const std::vector<wxWindow*>& windows, std::chrono::milliseconds quiet,
                         std::chrono::milliseconds limit)
{
    struct Painted {
        void OnPaint(wxPaintEvent& event)
        {
            ++count;
            event.Skip();
        }
        int count = 0;
    } painted;
    // One counter serves the whole list: a paint of any window in it starts the quiet time again.
    for (wxWindow* window : windows)
        window->Bind(wxEVT_PAINT, &Painted::OnPaint, &painted);
    using Clock = std::chrono::steady_clock;
    const auto end = Clock::now() + sonvia::test::DeadlineAtLeast(limit);
    auto lastPaint = Clock::now();
    int seen = painted.count;
    bool stopped = false;
    while (!stopped && Clock::now() < end) {
        Pump();
        wxMilliSleep(1);
        if (painted.count != seen) {
            seen = painted.count;
            lastPaint = Clock::now();
        }
        // With `quiet` at 300 ms and a paint seen after 250 ms, the wait ends at about 550 ms at
        // the earliest.
        stopped = Clock::now() - lastPaint >= quiet;
    }
    for (wxWindow* window : windows)
        window->Unbind(wxEVT_PAINT, &Painted::OnPaint, &painted);
    return stopped;
}

void Settle()
{
    // A few rounds: a handled event can queue the next (a repaint after a refresh).
    for (int i = 0; i < 5; ++i) {
        Pump();
        wxMilliSleep(2);
    }
}

TestFrame::TestFrame(const wxSize& size, const wxColour& back)
{
    // The size is that of the frame with its borders; the panel, as the only child, fills the
    // smaller area inside.
    frame = new wxFrame(nullptr, wxID_ANY, "test", wxPoint(0, 0), size);
    panel = new wxPanel(frame, wxID_ANY);
    panel->SetBackgroundColour(back);
    panel->SetForegroundColour(wxColour(230, 230, 230));
    frame->Show();
    frame->Raise();
    WaitFor([this] { return frame->IsShownOnScreen(); });
    Settle();
}

TestFrame::~TestFrame()
{
    // Controls go at once, with their timers, before the blocks a test bound them to;
    // the frame itself is destroyed only when idle.
    frame->DestroyChildren();
    frame->Destroy();
    Settle();
}

bool FocusOn(wxWindow* window)
{
    // The focus change can arrive later as an event, hence the wait for the toolkit to report it.
    window->SetFocus();
    return WaitFor([window] { return wxWindow::FindFocus() == window; });
}

Xpm::Xpm(int width, int height, const std::string& face, const std::string& edge)
{
    // An XPM starts with width, height, number of colours and characters per pixel: "36 18 2 1"
    // for a picture of 36 by 18.
    m_text.push_back(std::to_string(width) + " " + std::to_string(height) + " 2 1");
    m_text.push_back("e c " + edge);
    m_text.push_back(". c " + face);
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x)
            row += (x == 0 || y == 0 || x == width - 1 || y == height - 1) ? 'e' : '.';
        m_text.push_back(row);
    }
    // The pointers are taken only when m_text is complete, because a growing vector moves its
    // strings and would leave them dangling.
    for (const auto& line : m_text)
        m_rows.push_back(line.c_str());
}

std::string SaveShot(wxWindow* window, const std::string& name)
{
    window->Refresh();
    window->Update();
    Settle();
    const wxRect area = window->GetScreenRect();
    wxFileName dir(wxFileName::GetCwd(), "");
    dir.AppendDir("screenshots");
    dir.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const wxString path = wxFileName(dir.GetPath(), name + ".png").GetFullPath();
    // The toolkit's screen copy keeps returning the first picture it took in a process;
    // ImageMagick's "import", where installed, reads the display afresh each time.
    const wxString import = "/usr/bin/import";
    if (wxFileName::IsFileExecutable(import)) {
        const wxString command = wxString::Format("%s -window root -crop %dx%d+%d+%d +repage %s", import, area.width,
                                                  area.height, area.x, area.y, path);
        wxArrayString out, errors;
        // Any other exit code falls through to the toolkit's own copy below.
        if (wxExecute(command, out, errors, wxEXEC_SYNC) == 0)
            return path.ToStdString();
    }
    wxBitmap shot(area.width, area.height);
    {
        // The inner block ends the memory DC, which releases the bitmap before it is saved.
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
    }
    shot.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path.ToStdString();
}

} // namespace testkit
