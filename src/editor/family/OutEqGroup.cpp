/*
 * Keeps the level, crossover and static EQ panels of an output page in step with their shared
 * graph. Refresh codes from the device are routed by block to a panel and, for the two filter
 * sections, on to the curve concerned. Notifications from rows go straight to the graph, and the
 * other section's highlights are cleared. The four pointers are used unchecked, so they must be
 * set before a call.
 */
#include "editor/family/OutEqGroup.h"

#include <wx/event.h>

#include "editor/family/SectionGraphPage.h"
#include "model/CParEq.h"
#include "model/CStaticEq.h"
#include "model/CXovEq.h"
#include "model/CXover.h"
#include "panels/common/AccessRule.h"
#include "panels/common/NotifyText.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"

namespace sonvia {

namespace {

constexpr int kAll = 256;
constexpr int kLevelBlock = 0;
constexpr int kXoverBlock = 7;
constexpr int kStaticEqBlock = 8;

} // namespace

// A register divided by the registers per row gives the curve's index: with n registers per row, n
// to 2n-1 give 1. 256 is passed on undivided, as the division would turn "all" into a single
// index. A block without a case is ignored.
void OutEqGroup::Update(int node, int channel, int block, int reg) const
{
    switch (block) {
    case kLevelBlock:
        level->UpdateFromDevice(node, channel, reg, 0);
        break;
    case kXoverBlock:
        // The rows and the curve of the filter follow a change made at the device.
        xover->UpdateFromDevice(node, block, reg, 0);
        graph->RefreshCurve(reg == kAll ? kAll : reg / CXovEq::kRegisters, kCurveFilter);
        break;
    case kStaticEqBlock:
        section->UpdateFromDevice(node, block, reg, 0);
        graph->RefreshCurve(reg == kAll ? kAll : reg / CParEq::kRegisters, kCurveBand);
        break;
    case kAll:
        level->UpdateFromDevice(node, channel, reg, 0);
        section->UpdateFromDevice(node, block, kAll, 0);
        xover->UpdateFromDevice(node, block, kAll, 0);
        graph->UpdateCurves(kAll, kCurveBand);
        xover->ClearHighlights();
        graph->UpdateCurves(kAll, kCurveFilter);
        section->ClearHighlights();
        break;
    default:
        break;
    }
}

// Both section calls act on the same graph: either section being hidden hides it, and a crossover
// that is not hidden, coming last, decides whether it is enabled.
void OutEqGroup::Apply(const COptions& options, const CGlobalInfo& levelFlags) const
{
    ApplySectionAccess(options, section->GetBlock()->GlobalInfo, section, graph);
    ApplySectionAccess(options, xover->GetBlock()->GlobalInfo, xover, graph);
    ApplyAccess(AccessRule(options, levelFlags), {level});
}

void OutEqGroup::Notify(const wxCommandEvent& event) const
{
    const NotifyTokens tokens = SplitNotifyText(event.GetString());
    if (tokens.page == "STATICEQ") {
        graph->UpdateCurves(event.GetInt(), kCurveBand);
        xover->ClearHighlights();
    } else if (tokens.page == "XOVER") {
        graph->UpdateCurves(event.GetInt(), kCurveFilter);
        section->ClearHighlights();
    }
}

} // namespace sonvia
