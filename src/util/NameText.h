#pragma once

#include <wx/string.h>

// Texts of 12-character names as the panels show them; a blank is U+0020 only.
namespace sonvia {

// Removes every blank.
void StripBlanks(wxString& text);
// Removes the blanks at the end.
void TrimTrailingBlanks(wxString& text);
// The first 12 characters, blank padded to 12.
wxString PadName12(const wxString& text);

} // namespace sonvia
