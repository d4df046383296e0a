#pragma once

#include <cstdint>

#include <wx/string.h>

#include "util/NameText.h"

// What the preset titles and labels of every family share.
namespace sonvia {

// "%2d" of a preset number counted from 1; any stored number, however large, is shown.
inline wxString PresetNumberText(int32_t n)
{
    return wxString::Format("%2lld", static_cast<long long>(n) + 1);
}

// Letters of a preset's place in the titles.
inline constexpr const char* kFactoryLetter = "F";
inline constexpr const char* kUserLetter = "U";

// The letter of a preset kind as the device reports it.
inline const char* PresetKindLetter(int32_t kind)
{
    switch (kind) {
    case 9: return "P";
    case 10:
    case 12: return kFactoryLetter;
    case 11: return "D";
    default: return kUserLetter;
    }
}

// Number, "-", then the name with every blank removed: the label of the current preset.
inline wxString PresetLabelText(int32_t n, wxString name)
{
    StripBlanks(name);
    return PresetNumberText(n) + "-" + name;
}

// Number, "-", kind letter, "*" for status 1 (a blank otherwise), "-", then the name
// without trailing blanks.
inline wxString CurrentPresetTitleText(int32_t n, int32_t kind, int32_t status, wxString name)
{
    TrimTrailingBlanks(name);
    return PresetNumberText(n) + "-" + PresetKindLetter(kind) + (status == 1 ? "*" : " ") + "-" + name;
}

// Number, "-", kind letter, "-", then the name without trailing blanks.
inline wxString PresetTitleText(int32_t n, int32_t kind, wxString name)
{
    TrimTrailingBlanks(name);
    return PresetNumberText(n) + "-" + PresetKindLetter(kind) + "-" + name;
}

} // namespace sonvia
