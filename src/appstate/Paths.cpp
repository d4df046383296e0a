/*
 * Builds paths relative to the running program and writes files by way of a temporary one.
 */
#include "appstate/Paths.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>
#include <wx/wfstream.h>

#include <sys/stat.h>

namespace sonvia {

namespace {

// An empty dir stays empty, so JoinPath("", "a") gives the relative "a" and not a path from the
// root.
wxString WithSeparator(wxString dir)
{
    if (!dir.empty() && !wxFileName::IsPathSeparator(dir.Last()))
        dir += wxFileName::GetPathSeparator();
    return dir;
}

} // namespace

wxString JoinPath(const wxString& dir, const wxString& name)
{
    return WithSeparator(dir) + name;
}

wxString ExecutableDir()
{
    return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep();
}

wxString ResourcePath(const wxString& name)
{
    wxFileName dir = wxFileName::DirName(ExecutableDir());
    dir.AppendDir("Resources");
    // Parsed as a Unix path, so "a/b" splits into folder "a" and name "b" before the Resources
    // folder is put in front.
    wxFileName path(name, wxPATH_UNIX);
    path.MakeAbsolute(dir.GetPath());
    return path.GetFullPath();
}

bool WriteFileReplacing(const wxString& path, const std::function<bool(wxOutputStream&)>& write, int permissions)
{
    wxLogNull quiet; // failures are the caller's to report
    const wxString temp = path + ".tmp";
    bool ok = false;
    {
        wxFile file;
        if (!file.Create(temp, true, permissions))
            return false;
        // Create() honours the umask; the file gets exactly the permissions asked for.
        ::chmod(temp.fn_str(), static_cast<mode_t>(permissions));
        // The stream borrows the wxFile without owning it, hence the separate file.Close() whose
        // result counts as well. The scope ends before the rename, so the file is closed by then.
        wxFileOutputStream out(file);
        ok = out.IsOk() && write(out) && out.IsOk() && out.Close() && file.Close();
    }
    if (ok)
        ok = wxRenameFile(temp, path, true);
    // Reached after a failed write or a failed rename; the temporary file goes in either case.
    if (!ok)
        wxRemoveFile(temp);
    return ok;
}

} // namespace sonvia
