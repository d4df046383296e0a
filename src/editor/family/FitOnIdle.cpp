/*
 * Settles panel sizes once the page is on screen: an idle handler fits nested panels from the
 * innermost outwards, then lays the page out again if a minimum size changed.
 */
#include "editor/family/FitOnIdle.h"
#include "editor/CBaseEditorPage.h"
#include "widgets/IdleEvents.h"

#include <wx/window.h>

namespace sonvia {

bool FitToHeld(wxWindow* panel)
{
    bool fitted = false;
    // The recursive call stands left of `||`, so a child is still fitted after an earlier one has
    // changed.
    for (wxWindow* child : panel->GetChildren())
        if (child->GetSizer() && !child->IsTopLevel())
            fitted = FitToHeld(child) || fitted;
    panel->InvalidateBestSize();
    const wxSize best = panel->GetBestSize();
    if (panel->GetMinSize() != best) {
        panel->SetMinSize(best);
        fitted = true;
    }
    return fitted;
}

void FitOnIdle(wxWindow& page, std::function<std::vector<wxWindow*>()> panels)
{
    constexpr int kSettledPasses = 3;
    WantIdleEvents(page);
    page.Bind(wxEVT_IDLE, [&page, panels = std::move(panels), quiet = 0](wxIdleEvent& event) mutable {
        event.Skip();
        if (quiet >= kSettledPasses || !page.IsShownOnScreen())
            return;
        bool fitted = false;
        for (wxWindow* panel : panels())
            fitted = FitToHeld(panel) || fitted;
        // One change restarts the count: after same, same, changed, three more quiet passes are
        // needed. Passes while hidden count for nothing.
        quiet = fitted ? 0 : quiet + 1;
        if (fitted) {
            page.Layout();
            page.Refresh();
            NotifyContentResized(page);
        }
    });
}

} // namespace sonvia
