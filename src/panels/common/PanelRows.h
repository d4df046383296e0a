#pragma once

#include "devices/DeviceFamilies.h"

namespace sonvia {

struct CompactDelayRow;
struct CompactLevelTraits;
struct EqFamily;
struct EnvironmentRow;
struct EqGraphTraits;
struct FirmwareRow;
struct IdentityRow;
struct InfoRow;
struct MeterStripRow;
struct OverallPlotTraits;
struct PanelFamily;
struct PlotFrameIds;
struct PresetFamily;
struct StatusRow;

// One family's rows in the panel libraries; each row is defined beside the code that
// reads it (the file named after it).
template <class Family>
struct PanelRows;

template <>
struct PanelRows<family::Brisa> {
    static const PanelFamily look;                // common/PanelFamily.cpp
    static const EqFamily eq;                     // eq/EqFamily.cpp
    static const CompactLevelTraits compactLevel; // level/OutputLevelCompact.cpp
    static const PlotFrameIds plotFrame;          // plot/GraphicPlotFrame.cpp
    static const EqGraphTraits inGraph;           // plot/EqResponseGraph.cpp
    static const EqGraphTraits outGraph;
    static const EqGraphTraits dynGraph;          // plot/DynEqGraph.cpp
    static const OverallPlotTraits globalPlot;    // plot/OverallResponsePlot.cpp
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
    static const EqGraphTraits dynGraph;
    static const OverallPlotTraits globalPlot;
    static const IdentityRow identity;          // device/IdentityPanel.cpp
    static const EnvironmentRow environment;    // device/EnvironmentPanel.cpp
    static const FirmwareRow firmware;          // device/DeviceInfoPanels.cpp
    static const StatusRow status;
    static const InfoRow info;
    static const MeterStripRow inputMeter;      // level/MeterStrips.cpp
    static const MeterStripRow outputMeter;
    static const PresetFamily presets;          // preset/PresetFamily.cpp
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
    static const EqGraphTraits dynGraph;
    static const OverallPlotTraits globalPlot;
    static const IdentityRow identity;
    static const EnvironmentRow environment;
    static const FirmwareRow firmware;
    static const InfoRow info;
    static const MeterStripRow inputMeter;
    static const MeterStripRow outputMeter;
    static const PresetFamily presets;
};

template <class Family>
concept CompletePanelRows = requires {
    PanelRows<Family>::look;
    PanelRows<Family>::eq;
    PanelRows<Family>::compactLevel;
    PanelRows<Family>::plotFrame;
    PanelRows<Family>::inGraph;
    PanelRows<Family>::outGraph;
    PanelRows<Family>::dynGraph;
    PanelRows<Family>::globalPlot;
};
static_assert(CompletePanelRows<family::Brisa> && CompletePanelRows<family::Ruvo> && CompletePanelRows<family::Lm>,
              "every panel family lists every row");

} // namespace sonvia
