#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/snglinst.h>
#include <wx/timer.h>

#include "app/HelpController.h"

// The application object: one instance per user, the user data folder, the main window,
// the splash and the help.
class SonviaApp : public wxApp {
public:
    SonviaApp();
    ~SonviaApp() override;
    bool OnInit() override;
    int OnExit() override;

    // SIGTERM, SIGINT and SIGHUP (a session logout, Ctrl+C, a closed terminal): the close
    // that cannot be vetoed. Runs on the main thread, after the signal has been noted.
    static void OnEndSignal(int signal);

private:
    class OpenDialogs;
    static constexpr int kEndRetryMs = 50;
    // Ends the open dialogs, then, once the main loop runs on its own, closes the main
    // window, which prepares the exit.
    void EndProgram();
    void OnEndTimer(wxTimerEvent& event);

    std::unique_ptr<OpenDialogs> m_openDialogs;
    wxTimer m_endTimer;
    // Held for the whole run of the first instance.
    wxSingleInstanceChecker* m_singleInstanceChecker = nullptr;
    HelpController* m_helpController = nullptr;

    wxDECLARE_CLASS(SonviaApp);
};

namespace sonvia {
inline const char* const kAlreadyRunning = "Another program instance is already running, aborting.";
// A signal has told the program to end; set in the signal handler itself, so that waits
// and pauses of the main thread learn of it before the main loop does.
bool EndRequested();
// The folder of the single-instance lock: $SONVIAQZ_HOME when set, else $XDG_RUNTIME_DIR,
// else the user data folder.
wxString InstanceLockDir(const wxString& appName);
} // namespace sonvia
