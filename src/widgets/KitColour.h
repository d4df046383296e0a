#pragma once

#include <wx/colour.h>

namespace sonvia {

// A colour of the wxWidgets colour database by name ("MEDIUM GREY", "DIM GREY", ...).
wxColour NamedColour(const char* name);

} // namespace sonvia
