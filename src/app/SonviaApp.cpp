#include "app/SonviaApp.h"

#include "app/MainFrame.h"
#include "app/Splash.h"
#include "appstate/Edition.h"
#include "appstate/Paths.h"
#include "devices/DataFileVersion.h"
#include "devices/core/CoreFactorySets.h"
#include "net/NetConfigFile.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/socket.h>
#include <wx/splash.h>
#include <wx/utils.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <algorithm>
#include <array>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <vector>

wxIMPLEMENT_CLASS(SonviaApp, wxApp);

// The modal dialogs being shown, so that an end by signal can end them first. Registered
// before any other hook, it sees a dialog only when no later hook answered it.
class SonviaApp::OpenDialogs : public wxModalDialogHook {
public:
    OpenDialogs() { Register(); }
    ~OpenDialogs() override { Unregister(); }

    int Enter(wxDialog* dialog) override
    {
        // No new question while the program ends.
        if (m_ending)
            return wxID_CANCEL;
        m_shown.push_back(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { std::erase(m_shown, dialog); }
    bool AnyOpen() const { return !m_shown.empty(); }
    bool IsEnding() const { return m_ending; }
    // Tells each open dialog to end, the innermost first, and refuses new ones.
    void EndAll()
    {
        m_ending = true;
        for (auto it = m_shown.rbegin(); it != m_shown.rend(); ++it)
            End(**it);
    }

private:
    static void End(wxDialog& dialog)
    {
        if (dialog.IsModal()) {
            dialog.EndModal(wxID_CANCEL);
            return;
        }
#ifdef __WXGTK__
        // A native message box runs the toolkit's own loop: answer it as its close box does.
        if (dynamic_cast<wxMessageDialogBase*>(&dialog) != nullptr && dialog.GetHandle())
            gtk_dialog_response(GTK_DIALOG(dialog.GetHandle()), GTK_RESPONSE_CANCEL);
#endif
    }

    std::vector<wxDialog*> m_shown;
    bool m_ending = false;
};

namespace {

std::atomic<bool> gEndRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
// The toolkit's own handler of each end signal, which wakes the main loop.
std::array<void (*)(int), NSIG> gToolkitHandlers{};

void NoteEndSignal(int signal)
{
    gEndRequested.store(true);
    if (signal > 0 && signal < NSIG && gToolkitHandlers[static_cast<size_t>(signal)] != nullptr)
        gToolkitHandlers[static_cast<size_t>(signal)](signal);
}

// Notes the signal at once, then lets the toolkit's handler run.
void NoteBeforeToolkit(int signal)
{
    struct sigaction current = {};
    if (::sigaction(signal, nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO) != 0 ||
        current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN)
        return;
    gToolkitHandlers[static_cast<size_t>(signal)] = current.sa_handler;
    current.sa_handler = &NoteEndSignal;
    ::sigaction(signal, &current, nullptr);
}

} // namespace

namespace sonvia {

bool EndRequested()
{
    return gEndRequested.load();
}

wxString InstanceLockDir(const wxString& appName)
{
    wxString dir;
    if (wxGetEnv("SONVIAQZ_HOME", &dir) && !dir.empty())
        return dir;
    if (wxGetEnv("XDG_RUNTIME_DIR", &dir) && !dir.empty() && wxFileName::DirExists(dir))
        return dir;
    return UserDataDir(appName);
}

} // namespace sonvia

SonviaApp::SonviaApp() = default;
SonviaApp::~SonviaApp() = default;

void SonviaApp::OnEndSignal(int)
{
    if (auto* app = dynamic_cast<SonviaApp*>(wxTheApp))
        app->EndProgram();
}

void SonviaApp::EndProgram()
{
    if (!m_openDialogs || m_openDialogs->IsEnding())
        return;
    m_openDialogs->EndAll();
    m_endTimer.StartOnce(kEndRetryMs);
}

void SonviaApp::OnEndTimer(wxTimerEvent&)
{
    // The windows close from the main loop itself, never from a start-up yield, a dialog's
    // loop or an event dispatched by a network wait.
    wxEventLoopBase* const main = GetMainLoop();
    if (!IsMainLoopRunning() || main == nullptr || wxEventLoopBase::GetActive() != main || main->IsYielding() ||
        m_openDialogs->AnyOpen()) {
        m_endTimer.StartOnce(kEndRetryMs);
        return;
    }
    // Windows of the main window go with it; closing it may delete some of them at once, so
    // it closes last.
    MainFrame* frame = nullptr;
    std::vector<wxWindow*> splashes;
    for (auto node = wxTopLevelWindows.GetFirst(); node != nullptr; node = node->GetNext()) {
        if (auto* found = dynamic_cast<MainFrame*>(node->GetData()))
            frame = found;
        else if (dynamic_cast<wxSplashScreen*>(node->GetData()) != nullptr)
            splashes.push_back(node->GetData());
    }
    for (wxWindow* splash : splashes)
        splash->Destroy();
    if (frame != nullptr)
        frame->Close(true);
}

bool SonviaApp::OnInit()
{
    wxSocketBase::Initialize();

    // One instance per user: the lock carries the user's name.
    const wxString lockDir = sonvia::InstanceLockDir(GetAppName());
    if (!wxFileName::DirExists(lockDir))
        wxFileName::Mkdir(lockDir, 0700, wxPATH_MKDIR_FULL);
    m_singleInstanceChecker = new wxSingleInstanceChecker;
    bool created = false;
    {
        wxLogNull quiet;
        created = m_singleInstanceChecker->Create("SonviaQZMutex-" + wxGetUserId(), lockDir);
    }
    if (created && m_singleInstanceChecker->IsAnotherRunning()) {
        // A box would wait for a click; the refusal goes to standard error only.
        wxLog* previous = wxLog::SetActiveTarget(new wxLogStderr);
        wxLogError(sonvia::kAlreadyRunning);
        wxLog::FlushActive();
        delete wxLog::SetActiveTarget(previous);
        delete m_singleInstanceChecker;
        m_singleInstanceChecker = nullptr;
        return false;
    }

    // From here on the program ends cleanly on a signal.
    m_openDialogs = std::make_unique<OpenDialogs>();
    m_endTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &SonviaApp::OnEndTimer, this, m_endTimer.GetId());
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SetSignalHandler(signal, &SonviaApp::OnEndSignal);
        NoteBeforeToolkit(signal);
    }

    SetVendorDisplayName(_("SONVIA"));
    SetVendorName(_("SONVIA"));
    sonvia::CreateUserDataDir(GetAppName());
    sonvia::TakeOverFormerConfig(sonvia::FormerConfigDirectory(), sonvia::UserDataDir(GetAppName()));

    wxImage::AddHandler(new wxXPMHandler);
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxImage::AddHandler(new wxGIFHandler);

    // The factory sets are read by every thread later on; build them before any starts.
    sonvia::BuildCoreFactorySets();

    auto* frame = new MainFrame;
    frame->Create(nullptr, MainFrame::kId, _("SonviaQZ"), wxDefaultPosition, wxSize(900, 600));

    const wxBitmap picture = sonvia::MakeSplashBitmap(sonvia::ResourcePath(sonvia::kEditions[0].splash), sonvia::GetReleaseText());
    wxSplashScreen* splash = nullptr;
    if (picture.IsOk()) {
        splash = new wxSplashScreen(picture, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 5000, nullptr, wxID_ANY,
                                    wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxSTAY_ON_TOP);
        wxYield();
    }

    frame->Show();
    // Without a window manager "stay on top" means nothing: keep the splash above the window.
    if (splash != nullptr)
        splash->Raise();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);

    m_helpController = new HelpController;
    if (!m_helpController->Initialize(sonvia::kEditions[0].manual))
        frame->logMsg("Cannot initialize the help system, aborting.", 0, 2);
    return true;
}

int SonviaApp::OnExit()
{
    m_endTimer.Stop();
    m_openDialogs.reset();
    delete m_singleInstanceChecker;
    m_singleInstanceChecker = nullptr;
    delete m_helpController;
    m_helpController = nullptr;
    wxApp::OnExit();
    return 0;
}
