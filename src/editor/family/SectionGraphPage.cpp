#include "editor/family/SectionGraphPage.h"

#include "panels/common/AccessRule.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/plot/EqResponseGraph.h"
#include "panels/plot/GraphicPlotFrame.h"

namespace sonvia {

void ApplySectionAccess(const COptions& options, const CGlobalInfo& flags, wxWindow* section, wxWindow* graph)
{
    const Access access = AccessRule(options, flags);
    ApplyAccess(access, {section});
    if (access == Access::Hidden)
        graph->Hide();
    else
        graph->Enable(access == Access::Enabled);
}

void LinkBandRows(StaticEqSection& section, EqResponseGraph& graph)
{
    for (int k = 0; k < StaticEqSection::kRows; ++k)
        graph.SetBandRow(k, section.GetRow(k));
}

void LinkBandRows(DynEqSection& section, DynEqResponseGraph& graph)
{
    for (int k = 0; k < DynEqSection::kBands; ++k)
        graph.SetBandRow(k, section.GetBand(k));
}

void LinkFilterRows(XoverSection& xover, EqResponseGraph& graph)
{
    for (int k = 0; k < EqResponseGraph::kFilters; ++k)
        graph.SetFilterRow(k, xover.GetRow(k));
}

void FitGraphToWidth(wxWindow& page, FramedGraph& graph, int width)
{
    wxSizer* sizer = page.GetSizer();
    if (!sizer || !graph.IsShown())
        return;
    // The frame drawn around the graph's box stands out of it.
    constexpr int kFrameRoom = 6;
    // Once the plot is narrower than the options above it, those set the graph's width:
    // the second pass finds the room that is left.
    for (int pass = 0; pass < 2; ++pass) {
        const int plot = graph.GetPlotWidth();
        const int spare = width - kFrameRoom - sizer->CalcMin().x;
        if (spare == 0)
            break;
        graph.SetPlotWidth(plot + spare);
        if (graph.GetPlotWidth() == plot)
            break;
    }
    page.Layout();
}

} // namespace sonvia
