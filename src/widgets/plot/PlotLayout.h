#pragma once

#include <vector>

#include <wx/gdicmn.h>

namespace sonvia {

// The plot rectangle of a drawing of `size`, from the largest label sizes: with axes the
// left labels' width on the left, half their height on top, the right labels' width on the
// right when the right axis shows and two x-label heights below; without axes a border of 2.
wxRect PlotRectangle(const wxSize& size, const wxSize& xLabel, const wxSize& leftLabel, const wxSize& rightLabel,
                     bool axesShown, bool rightAxis);

// A label's place on an axis: its left edge and its width.
struct LabelSpan {
    int left;
    int width;
};

// Which labels, from left to right, are drawn: one that would come nearer than `gap` to
// the last one drawn is left out.
std::vector<bool> SpacedLabels(const std::vector<LabelSpan>& labels, int gap);

} // namespace sonvia
