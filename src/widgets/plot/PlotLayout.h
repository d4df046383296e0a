#pragma once

#include <wx/gdicmn.h>

namespace sonvia {

// The plot rectangle of a drawing of `size`, from the largest label sizes: with axes the
// left labels' width on the left, half their height on top, the right labels' width on the
// right when the right axis shows and two x-label heights below; without axes a border of 2.
wxRect PlotRectangle(const wxSize& size, const wxSize& xLabel, const wxSize& leftLabel, const wxSize& rightLabel,
                     bool axesShown, bool rightAxis);

} // namespace sonvia
