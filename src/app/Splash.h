#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

namespace sonvia {

// The splash picture with "Release <release>" drawn in white, 20 pixels in from its left
// side and its bottom 20 pixels above the picture's bottom. An empty bitmap when the
// picture cannot be read.
wxBitmap MakeSplashBitmap(const wxString& path, const wxString& release);

} // namespace sonvia
