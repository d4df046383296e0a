/*
 * Tests or repairs single file names and joins folders with a separator.
 */
#include "util/PlainName.h"

#include <wx/filename.h>

namespace sonvia {

bool IsPlainFileName(const wxString& name)
{
    // Two dots are refused anywhere, even in "a..b".
    if (name.empty() || name == "." || name.Contains("..") || name.Contains("/") || name.Contains("\\"))
        return false;
    for (wxUniChar c : name)
        if (c.GetValue() < 0x20 || c.GetValue() == 0x7F)
            return false;
    return true;
}

wxString MakePlainFileName(const wxString& name, const wxString& fallback)
{
    wxString out;
    for (wxUniChar c : name) {
        const bool refused = c.GetValue() < 0x20 || c.GetValue() == 0x7F || wxString("/\\:*?\"<>|").Find(c) != wxNOT_FOUND;
        out += refused ? wxUniChar('_') : c;
    }
    out.Trim(true).Trim(false);
    // "..." becomes "_.", so no pair of dots remains.
    while (out.Replace("..", "_") > 0) {
    }
    // Reached, for example, by a name of blanks only.
    if (out.empty() || out == ".")
        out = fallback;
    return out;
}

wxString WithSeparator(const wxString& folder)
{
    // An empty folder stays empty; a separator would turn it into the root.
    if (folder.empty() || wxFileName::IsPathSeparator(folder.Last()))
        return folder;
    return folder + wxFileName::GetPathSeparator();
}

} // namespace sonvia
