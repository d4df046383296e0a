/*
 * Turns an access level and a few flags into hidden, disabled or enabled, and applies such results
 * to windows.
 */
#include "panels/common/AccessRule.h"

#include <wx/window.h>

#include "appstate/COptions.h"
#include "model/CGlobalInfo.h"

namespace sonvia {

Access AccessRule(int level, bool advanced, bool visible, bool editable)
{
    if (level < 0 || level > 3)
        return Access::Hidden;
    // Decided before the flags are read: level 2 in advanced mode is enabled even when not
    // visible.
    if (level == 3 || (level == 2 && advanced))
        return Access::Enabled;
    if (!visible)
        return Access::Hidden;
    return editable ? Access::Enabled : Access::Disabled;
}

Access AccessRule(const COptions& options, const CGlobalInfo& flags)
{
    return AccessRule(options.m_accessLevel, options.m_advancedMode != 0, flags.visible != 0, flags.editable != 0);
}

void ApplyAccess(Access access, std::initializer_list<wxWindow*> windows)
{
    for (wxWindow* window : windows) {
        if (!window)
            continue;
        window->Show(access != Access::Hidden);
        // A hidden window keeps its enabled state.
        if (access != Access::Hidden)
            window->Enable(access == Access::Enabled);
    }
}

void ApplyLockRule(wxWindow& page, const COptions& options, int lockType)
{
    // In advanced mode the page is left as it is, not enabled.
    if (options.m_advancedMode == 0)
        page.Enable(lockType >= 3);
}

} // namespace sonvia
