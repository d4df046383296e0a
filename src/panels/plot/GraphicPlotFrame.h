#pragma once

#include <wx/panel.h>

#include "panels/common/PanelRows.h"

class CDeviceNode;
class CSettings;
class wxRadioButton;
class zwxFilterDragControl;
class zwxGraphicDataArray;
class zwxGraphicPlot;

namespace sonvia {

// Window ids of one family's plot frame.
struct PlotFrameIds {
    int narrowRange;
    int wideRange;
    int phaseNone;
    int phaseSelected;
    int phaseAll;
    int plot;
};

// The families' rows: PanelRows<family>::plotFrame.

// Magnitude ranges and phase options of a response plot.
enum PlotRange { kRangeNarrow = 0, kRangeWide = 1 };
enum PlotPhase { kPhaseNone = 0, kPhaseSelectedCell = 1, kPhaseAllCells = 2 };

// Axes, grids, labels, colours, pens and font of a response plot for a magnitude range and
// a phase option; ends with a reset of the plot. The overall response plot uses it on a
// plot of its own.
void SetupPlotAxes(zwxGraphicPlot& plot, int range, int phaseOption, const CSettings& settings);

// The panel around an EQ response plot: the magnitude-range choice above a 550 x 200 plot.
// The phase choice is built hidden; the phase option comes from the settings. A change of
// either posts "GRAPHPLOT;GAIN" or "GRAPHPLOT;PHASE" to the parent graph. The options start
// from the settings and are never written back.
class GraphicPlotFrame : public wxPanel {
public:
    static constexpr int kPlotWidth = 550;
    static constexpr int kPlotHeight = 200;
    // Below this the frequency labels run into each other.
    static constexpr int kNarrowestPlotWidth = 380;

    GraphicPlotFrame() = default;

    bool Create(wxWindow* parent, CDeviceNode* node, wxWindowID id, const PlotFrameIds& ids);

    void UpdateOptions();
    void SetupAxes();
    void AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    void AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    // Replaces the plot's handle at that index (or appends it) and selects it.
    void SetDragControl(int index, const zwxFilterDragControl& handle);
    void PostNotify(const wxString& param);
    // The plot's width, kept between the narrowest and the full width; the frame fits it.
    void SetPlotWidth(int width);

    zwxGraphicPlot* GetPlot() const { return m_plot; }
    CDeviceNode* GetNode() const { return m_node; }
    int GetRange() const { return m_range; }
    int GetPhaseOption() const { return m_phase; }
    const PlotFrameIds& GetIds() const { return m_ids; }
    // The settings of the node's main window, or the defaults without one.
    const CSettings& CurrentSettings() const;

private:
    void CreateControls();
    void SetRange(int range);
    void SetPhase(int phase);

    CDeviceNode* m_node = nullptr;
    PlotFrameIds m_ids{};
    int m_range = kRangeNarrow;
    int m_phase = kPhaseNone;
    wxRadioButton* m_narrow = nullptr;
    wxRadioButton* m_wide = nullptr;
    wxRadioButton* m_none = nullptr;
    wxRadioButton* m_selectedCell = nullptr;
    wxRadioButton* m_allCells = nullptr;
    zwxGraphicPlot* m_plot = nullptr;
};

// The graphs' rows make their family's frame with it: new Frame(parent, node, id).
template <class Frame>
GraphicPlotFrame* MakePlotFrame(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    return new Frame(parent, node, id);
}

// What the families' graphs differ in.
struct EqGraphTraits {
    // Creates the family's plot frame on the graph.
    GraphicPlotFrame* (*makeFrame)(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    wxWindowID frameId;
    // A full update runs from the last filter and band down to band 1 (so band 1's handle
    // stays selected); otherwise from band 1 up, then filter 1, filter 2.
    bool descending;
};

// Base of the EQ graphs: a panel holding the family's plot frame, the curves' sum shown as
// the plot's summed curves, and the rows the handle events are posted to.
class FramedGraph : public wxPanel {
public:
    GraphicPlotFrame* GetFrame() const { return m_frame; }
    zwxGraphicPlot* GetPlot() const;
    int GetPlotWidth() const;
    // A narrower or wider plot, for the room the graph has; the graph fits it.
    void SetPlotWidth(int width);

protected:
    // The panel (any id, tab traversal, no border) with the frame in a vertical sizer; then
    // BuildGraph; fitted to the sizer and centred on the parent.
    bool CreateFramed(wxWindow* parent, CDeviceNode* node, const EqGraphTraits& traits);
    // Binds the calculators, builds the handles and draws the first curves.
    virtual void BuildGraph() = 0;
    // The plot's summed curves become copies of these; the plot repaints.
    void ShowSum(const zwxGraphicDataArray& magnitude, const zwxGraphicDataArray& phase);
    // A queued copy to a row; none while the page has not set it.
    static void PostTo(wxWindow* row, const wxCommandEvent& event);

    CDeviceNode* m_node = nullptr;
    EqGraphTraits m_traits{};
    GraphicPlotFrame* m_frame = nullptr;
};

} // namespace sonvia

// The three families' frames differ in their window ids only.
class BrisaGraphicPlotpanel : public sonvia::GraphicPlotFrame {
public:
    BrisaGraphicPlotpanel() = default;
    BrisaGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaGraphicPlotpanel);
};

class RuvoGraphicPlotpanel : public sonvia::GraphicPlotFrame {
public:
    RuvoGraphicPlotpanel() = default;
    RuvoGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoGraphicPlotpanel);
};

class LmGraphicPlotpanel : public sonvia::GraphicPlotFrame {
public:
    LmGraphicPlotpanel() = default;
    LmGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(LmGraphicPlotpanel);
};
