#pragma once

#include <wx/string.h>

namespace sonvia {

// The one data folder of the program: settings, options, log, network configuration and
// its key. $SONVIAQZ_HOME when set, else $XDG_DATA_HOME (default ~/.local/share) /
// "SONVIA" / appName. Ends in a separator.
wxString UserDataDir(const wxString& appName);
// The running program's application name; "sonviaqz" without one.
wxString ProgramName();
// UserDataDir(ProgramName()).
wxString UserDataDir();
// Creates the folder (and "SONVIA" above it) owner-only when missing; false on failure.
bool CreateUserDataDir(const wxString& appName);

} // namespace sonvia
