#pragma once

#include <wx/string.h>

// Stands in for the help viewer: remembers the manual in the program's "Help" folder; the
// Help command opens it with the desktop's viewer for its kind of file.
class HelpController {
public:
    // Never fails: a missing manual is reported when it is opened.
    bool Initialize(const wxString& manual);
    const wxString& GetManualPath() const { return m_manual; }

private:
    wxString m_manual;
};
