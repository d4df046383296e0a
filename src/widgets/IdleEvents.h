#pragma once

#include <wx/window.h>

namespace sonvia {

// The program sends idle events only to the windows that ask for them: every window that
// handles wxEVT_IDLE calls this, the rest are left out of each wake-up of the event loop.
inline void WantIdleEvents(wxWindow& window)
{
    window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
}

} // namespace sonvia
