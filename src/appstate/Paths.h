#pragma once

#include <functional>

#include <wx/string.h>

class wxOutputStream;

#include "util/DataFolder.h"

namespace sonvia {

// dir + name, with a separator between them when dir lacks one.
wxString JoinPath(const wxString& dir, const wxString& name);

// Folder of the running program; pictures, the vendor file and the manuals live beside it.
wxString ExecutableDir();
// ExecutableDir() / "Resources" / name; name may hold folders, separated by "/".
wxString ResourcePath(const wxString& name);

// Writes a file through a temporary one in the same folder and renames it into place, so
// a failed write never leaves a half file. `permissions` are those of the new file.
bool WriteFileReplacing(const wxString& path, const std::function<bool(wxOutputStream&)>& write,
                        int permissions = 0644);

} // namespace sonvia
