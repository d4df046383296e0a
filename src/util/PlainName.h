#pragma once

#include <wx/string.h>

// File and folder names read from or written into documents: one path component only.
namespace sonvia {

// True for a non-empty name without a path separator ("/" or "\"), "..", or a control
// character: a name that cannot leave the folder it is joined to.
bool IsPlainFileName(const wxString& name);
// The name as one portable path component: separators, "..", control characters and the
// characters file systems refuse become "_"; an empty result becomes `fallback`.
wxString MakePlainFileName(const wxString& name, const wxString& fallback);
// The folder with a path separator at its end (an empty folder stays empty).
wxString WithSeparator(const wxString& folder);

} // namespace sonvia
