#include "app/SonviaApp.h"

#include "app/MainFrame.h"
#include "app/Splash.h"
#include "app/state/Edition.h"
#include "app/state/Paths.h"
#include "devices/DataFileVersion.h"
#include "devices/core/CoreFactorySets.h"

#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/splash.h>
#include <wx/utils.h>

#include <cstdio>

wxIMPLEMENT_CLASS(SonviaApp, wxApp);

namespace sonvia {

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

    SetVendorDisplayName(_("SONVIA"));
    SetVendorName(_("SONVIA"));
    sonvia::CreateUserDataDir(GetAppName());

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
    delete m_singleInstanceChecker;
    m_singleInstanceChecker = nullptr;
    delete m_helpController;
    m_helpController = nullptr;
    wxApp::OnExit();
    return 0;
}
