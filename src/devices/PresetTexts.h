#pragma once

#include <cstdint>

#include <wx/string.h>

namespace sonvia {

// "%2d" of a preset number counted from 1; any stored number, however large, is shown.
wxString PresetNumberText(int32_t index);

// Letter of a preset kind in the titles: P, F, D, F for kinds 9 to 12, U otherwise.
const char* PresetKindLetter(int32_t kind);

} // namespace sonvia
