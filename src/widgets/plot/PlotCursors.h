#pragma once

#include <wx/cursor.h>

namespace sonvia {

// The plot's cursors: a thin four-way arrow over a handle (13 x 13, hot spot 5, 5) and a
// filled one while a handle is held (23 x 23, hot spot 12, 12).
wxCursor MakeHandleHoverCursor();
wxCursor MakeHandleGrabCursor();

} // namespace sonvia
