#pragma once

#include <cstdint>

#include <wx/string.h>

namespace sonvia {

// Whether a whole-device preset file with this header may be read.
bool IsValidDataFileVersion(int32_t version, int32_t magic);

// The program's release as "major.minor.tenths".
wxString GetReleaseText();

} // namespace sonvia
