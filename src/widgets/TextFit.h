#pragma once

#include <initializer_list>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxWindow;

namespace sonvia {

// Width in pixels of the widest of the texts in the window's font.
int WidestText(const wxWindow& window, const wxArrayString& texts);
int WidestText(const wxWindow& window, std::initializer_list<wxString> texts);

} // namespace sonvia
