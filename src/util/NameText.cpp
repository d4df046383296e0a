/*
 * Handles blanks in names, either editing the caller's string or returning a padded copy.
 */
#include "util/NameText.h"

namespace sonvia {

void StripBlanks(wxString& text)
{
    text.Replace(" ", "");
}

void TrimTrailingBlanks(wxString& text)
{
    size_t end = text.length();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    text.Truncate(end);
}

wxString PadName12(const wxString& text)
{
    wxString out = text.Left(12);
    // Left caps the length at 12, so this count cannot wrap.
    out.Pad(12 - out.length(), ' ');
    return out;
}

} // namespace sonvia
