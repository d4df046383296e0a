#include "widgets/plot/PlotLayout.h"

namespace sonvia {

wxRect PlotRectangle(const wxSize& size, const wxSize& xLabel, const wxSize& leftLabel, const wxSize& rightLabel,
                     bool axesShown, bool rightAxis)
{
    if (!axesShown)
        return {2, 2, size.x - 4, size.y - 4};
    return {leftLabel.x, leftLabel.y / 2, size.x - leftLabel.x - (rightAxis ? rightLabel.x : 0),
            size.y - 2 * xLabel.y};
}

} // namespace sonvia
