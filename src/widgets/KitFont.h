#pragma once

#include <wx/font.h>

namespace sonvia {

// The program's one source of fonts. Liberation Sans (metric twin of the faces the layouts
// were measured with) when installed, else the default sans face.
wxString KitFaceName();
wxFont KitFont(int points, wxFontWeight weight = wxFONTWEIGHT_NORMAL);

} // namespace sonvia
