#include <wx/app.h>
#include <wx/frame.h>

#include "devices/core/CoreFactorySets.h"

// Application object; the main window grows with the shell.
class SonviaApp : public wxApp {
public:
    bool OnInit() override
    {
        // The factory sets are read by every thread later on; build them before any starts.
        sonvia::BuildCoreFactorySets();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "SonviaQZ", wxDefaultPosition, wxSize(900, 600));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(SonviaApp);
