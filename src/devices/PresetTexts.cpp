/*
 * Turns preset indexes and kinds into title text; widening the index before adding one keeps the
 * largest from overflowing.
 */
#include "devices/PresetTexts.h"

namespace sonvia {

wxString PresetNumberText(int32_t index)
{
    return wxString::Format("%2lld", static_cast<long long>(index) + 1);
}

const char* PresetKindLetter(int32_t kind)
{
    switch (kind) {
    case 9: return "P";
    case 10:
    case 12: return "F";
    case 11: return "D";
    default: return "U";
    }
}

} // namespace sonvia
