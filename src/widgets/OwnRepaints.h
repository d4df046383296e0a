#pragma once

class wxWindow;

namespace sonvia {

// On GTK 3 a child window without a native window of its own is drawn from its parent's
// window, so each repaint of a small control repaints the page beneath it. A native window
// keeps the control's repaints to itself once the control has been drawn with the rest of
// its window. Elsewhere nothing changes.
void KeepRepaintsOwn(wxWindow* window);

} // namespace sonvia
