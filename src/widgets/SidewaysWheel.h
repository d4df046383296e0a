#pragma once
// On this desktop Shift turns the mouse wheel sideways; the toolkit's scrolled windows scroll
// up and down with it all the same.
#include <wx/scrolwin.h>

namespace sonvia {

// From now on the wheel turned with Shift held (and no other modifier) scrolls the window
// left and right, as far a notch as the toolkit scrolls it up or down, and nothing else
// scrolls with it. A window that does not scroll sideways keeps the toolkit's wheel.
void ScrollSidewaysOnShiftWheel(wxScrollHelper& scrolled);

} // namespace sonvia
