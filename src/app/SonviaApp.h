#pragma once

#include <memory>

#include <wx/app.h>
#include <wx/snglinst.h>

#include "app/HelpController.h"

// The application object: one instance per user, the user data folder, the main window,
// the splash and the help.
class SonviaApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

private:
    // Held for the whole run of the first instance.
    wxSingleInstanceChecker* m_singleInstanceChecker = nullptr;
    HelpController* m_helpController = nullptr;

    wxDECLARE_CLASS(SonviaApp);
};

namespace sonvia {
inline const char* const kAlreadyRunning = "Another program instance is already running, aborting.";
// The folder of the single-instance lock: $SONVIAQZ_HOME when set, else $XDG_RUNTIME_DIR,
// else the user data folder.
wxString InstanceLockDir(const wxString& appName);
} // namespace sonvia
