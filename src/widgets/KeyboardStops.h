#pragma once

#include <wx/window.h>

namespace sonvia {

// Whether Tab can stop on one of the window's children: a window that is no stop itself
// still lets the keyboard reach its enabled controls.
inline bool HasKeyboardStop(const wxWindow& window)
{
    for (const wxWindow* child : window.GetChildren())
        if (!child->IsTopLevel() && child->CanAcceptFocusFromKeyboard())
            return true;
    return false;
}

} // namespace sonvia
