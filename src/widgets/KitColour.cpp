/*
 * Looks up a colour by name; an unknown one gives an invalid wxColour.
 */
#include "widgets/KitColour.h"

#include <wx/gdicmn.h>

namespace sonvia {

wxColour NamedColour(const char* name)
{
    return wxTheColourDatabase->Find(name);
}

} // namespace sonvia
