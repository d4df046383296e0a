#include "editor/family/SectionGraphPage.h"

#include "panels/common/AccessRule.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/plot/EqResponseGraph.h"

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

} // namespace sonvia
