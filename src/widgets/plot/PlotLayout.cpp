/*
 * Integer geometry for the plot, worked out from sizes the caller has measured, so it needs
 * neither a window nor a device context.
 */
#include "widgets/plot/PlotLayout.h"

#include <limits>

namespace sonvia {

wxRect PlotRectangle(const wxSize& size, const wxSize& xLabel, const wxSize& leftLabel, const wxSize& rightLabel,
                     bool axesShown, bool rightAxis)
{
    if (!axesShown)
        return {2, 2, size.x - 4, size.y - 4};
    return {leftLabel.x, leftLabel.y / 2, size.x - leftLabel.x - (rightAxis ? rightLabel.x : 0),
            size.y - 2 * xLabel.y};
}

std::vector<bool> SpacedLabels(const std::vector<LabelSpan>& labels, int gap)
{
    std::vector<bool> drawn;
    drawn.reserve(labels.size());
    // Half the lowest int, so that adding the gap does not overflow and the first label is kept.
    int end = std::numeric_limits<int>::min() / 2;
    for (const LabelSpan& label : labels) {
        // With a gap of 3, a label at 10 of width 20 ends at 30, so the next needs a left edge of
        // 33 or more.
        const bool fits = label.left >= end + gap;
        drawn.push_back(fits);
        if (fits)
            end = label.left + label.width;
    }
    return drawn;
}

} // namespace sonvia
