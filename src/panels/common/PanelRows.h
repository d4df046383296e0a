/*
 * Maps a device family, given as a template argument, to its constant rows at compile time. The
 * primary template is declared without a body, so a family with no specialization here fails to
 * compile when its rows are used. The check at the end confirms that the listed families declare
 * the rows they have in common.
 */
#pragma once

#include "devices/DeviceFamilies.h"

namespace sonvia {

// Declarations are enough here, because a static member may be declared with an incomplete type.
// Code that defines or reads a row needs the full type.
struct CompactDelayRow;
struct CompactLevelTraits;
struct EqFamily;
struct EqGraphTraits;
struct PanelFamily;
struct PlotFrameIds;

// One family's rows in the panel libraries; each row is defined beside the code that
// reads it (the file named after it).
template <class Family>
struct PanelRows;

// This family declares no compactDelay, so code that names that row for it does not compile.
template <>
struct PanelRows<family::Brisa> {
    static const PanelFamily look;                // common/PanelFamily.cpp
    static const EqFamily eq;                     // eq/EqFamily.cpp
    static const CompactLevelTraits compactLevel; // level/OutputLevelCompact.cpp
    static const PlotFrameIds plotFrame;          // plot/GraphicPlotFrame.cpp
    static const EqGraphTraits inGraph;           // plot/EqResponseGraph.cpp
    static const EqGraphTraits outGraph;
};

template <>
struct PanelRows<family::Ruvo> {
    static const PanelFamily look;
    static const EqFamily eq;
    static const CompactLevelTraits compactLevel;
    static const CompactDelayRow compactDelay;  // device/DelaySmallPanels.cpp
    static const PlotFrameIds plotFrame;
    static const EqGraphTraits inGraph;
    static const EqGraphTraits outGraph;
};

template <>
struct PanelRows<family::Lm> {
    static const PanelFamily look;
    static const EqFamily eq;
    static const CompactLevelTraits compactLevel;
    static const CompactDelayRow compactDelay;
    static const PlotFrameIds plotFrame;
    static const EqGraphTraits inGraph;
    static const EqGraphTraits outGraph;
};

// compactDelay is left out because Brisa lacks it. The concept checks declarations alone: a row
// declared but never defined passes here and shows up at link time when used.
template <class Family>
concept CompletePanelRows = requires {
    PanelRows<Family>::look;
    PanelRows<Family>::eq;
    PanelRows<Family>::compactLevel;
    PanelRows<Family>::plotFrame;
    PanelRows<Family>::inGraph;
    PanelRows<Family>::outGraph;
};
// The families are listed by hand, so a new one is checked once it is added to this condition.
static_assert(CompletePanelRows<family::Brisa> && CompletePanelRows<family::Ruvo> && CompletePanelRows<family::Lm>,
              "every panel family lists every row");

} // namespace sonvia
