#pragma once

#include <functional>
#include <initializer_list>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/string.h>

class wxDC;
class wxWindow;

namespace sonvia {

// Width in pixels of the widest of the texts in the window's font.
int WidestText(const wxWindow& window, const wxArrayString& texts);
int WidestText(const wxWindow& window, std::initializer_list<wxString> texts);

// `font` when `fits` holds for it; otherwise the same face made smaller, as large as `fits`
// allows, down to a smallest size that is still read on paper (returned even when it does
// not fit).
wxFont ShrinkFontUntil(const wxFont& font, const std::function<bool(const wxFont&)>& fits);

// The face, style and weight of `font` at the largest size whose line is at most `height`
// units high in `dc`.
wxFont FontForLineHeight(wxDC& dc, const wxFont& font, int height);

} // namespace sonvia
