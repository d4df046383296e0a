#pragma once

#include <functional>

#include <wx/string.h>

namespace sonvia {

// Moves a file or folder to a new name; false when it could not.
using RenameFunction = std::function<bool(const wxString& from, const wxString& to)>;
bool RenamePath(const wxString& from, const wxString& to);

// The new data folder and document, written under temporary names, take the place of the
// old ones; on any failure the old ones stay as they were. The temporary names are left
// to the caller to remove.
bool ReplaceSnapshot(const wxString& newFolder, const wxString& newDocument, const wxString& folder,
                     const wxString& document, const RenameFunction& rename = RenamePath);

} // namespace sonvia
