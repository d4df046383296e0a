#include "widgets/SidewaysWheel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <wx/window.h>

namespace sonvia {

void ScrollSidewaysOnShiftWheel(wxScrollHelper& scrolled)
{
    wxWindow* window = scrolled.GetTargetWindow();
    if (window == nullptr)
        return;
    // The part of a notch not scrolled yet, in scroll units: touchpads turn the wheel in
    // fractions of one.
    auto rest = std::make_shared<double>(0.0);
    window->Bind(wxEVT_MOUSEWHEEL, [&scrolled, rest](wxMouseEvent& event) {
        int unitX = 0, unitY = 0;
        scrolled.GetScrollPixelsPerUnit(&unitX, &unitY);
        if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetModifiers() != wxMOD_SHIFT || unitX <= 0 ||
            event.GetWheelDelta() == 0) {
            event.Skip();
            return;
        }
        // The toolkit's step for a notch up or down: a scroll unit for each line of the action.
        const double step = std::max(1, event.GetLinesPerAction());
        // A notch away from the user scrolls left, as it scrolls up.
        *rest -= step * event.GetWheelRotation() / event.GetWheelDelta();
        const int units = static_cast<int>(std::trunc(*rest));
        *rest -= units;
        if (units != 0) {
            const wxPoint start = scrolled.GetViewStart();
            scrolled.Scroll(std::max(0, start.x + units), start.y);
        }
    });
}

} // namespace sonvia
