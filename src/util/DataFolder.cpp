/*
 * Derives the data folder from the environment on each call, so a changed variable takes effect at
 * once.
 */
#include "util/DataFolder.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace sonvia {

namespace {

wxString EnvOrEmpty(const char* name)
{
    wxString value;
    if (!wxGetEnv(name, &value))
        value.clear();
    return value;
}

} // namespace

wxString UserDataDir(const wxString& appName)
{
    const wxString home = EnvOrEmpty("SONVIAQZ_HOME");
    // This folder is used as given, without "SONVIA" or appName; "/tmp/x" becomes "/tmp/x/".
    if (!home.empty())
        return wxFileName::IsPathSeparator(home.Last()) ? home : home + wxFileName::GetPathSeparator();
    wxString base = EnvOrEmpty("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored like an empty one, so the result does not depend on the
    // working directory.
    if (base.empty() || !wxFileName(base).IsAbsolute()) {
        wxFileName local = wxFileName::DirName(wxGetHomeDir());
        local.AppendDir(".local");
        local.AppendDir("share");
        base = local.GetPath();
    }
    wxFileName dir = wxFileName::DirName(base);
    dir.AppendDir("SONVIA");
    dir.AppendDir(appName);
    return dir.GetPathWithSep();
}

wxString ProgramName()
{
    // The console base of the application: this library links no GUI.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    const wxString name = app != nullptr ? app->GetAppName() : wxString();
    return name.empty() ? wxString("sonviaqz") : name;
}

wxString UserDataDir()
{
    return UserDataDir(ProgramName());
}

bool CreateUserDataDir(const wxString& appName)
{
    const wxString dir = UserDataDir(appName);
    // An existing folder counts as success and keeps its permissions; 0700 applies only to folders
    // made here.
    return wxFileName::DirExists(dir) || wxFileName::Mkdir(dir, 0700, wxPATH_MKDIR_FULL);
}

} // namespace sonvia
