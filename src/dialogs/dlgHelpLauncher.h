#pragma once

#include <wx/dialog.h>

// Offers to open the manual: "&Open Manual" ends it with OK, "&Cancel" with Cancel.
class dlgHelpLauncher : public wxDialog {
public:
    static constexpr int kId = 10144;

    dlgHelpLauncher();
    dlgHelpLauncher(wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    wxDECLARE_DYNAMIC_CLASS(dlgHelpLauncher);
};
