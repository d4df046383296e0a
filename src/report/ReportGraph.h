#pragma once

#include <array>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include "widgets/plot/zwxGraphicCurveData.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicLevel.h"
#include "widgets/response/zwxGraphicXover.h"

class CDeviceData;
class CDeviceNode;
class CLevel;
class CStaticEq;
class CXover;
class wxDC;

// A plot drawn onto any context, no window: frame, grid, axes with labels and curves.
class ReportPlotArea {
public:
    struct Axis {
        double min = 0.0;
        double max = 0.0;
        std::vector<double> grid;
        std::vector<wxString> labels;
    };

    void SetXLabels(const std::vector<wxString>& labels) { x.labels = labels; }
    void SetYGridValues(const std::vector<double>& values) { left.grid = values; }
    void SetYLabels(const std::vector<wxString>& labels) { left.labels = labels; }
    void SetRightGridValues(const std::vector<double>& values) { right.grid = values; }
    void SetRightLabels(const std::vector<wxString>& labels) { right.labels = labels; }
    void SetFrameColour(const wxColour& c) { frameColour = c; }
    void SetXAxisColour(const wxColour& c) { xAxisColour = c; }
    void SetXLabelColour(const wxColour& c) { xLabelColour = c; }
    void SetYAxisColour(const wxColour& c) { yAxisColour = c; }
    void SetYLabelColour(const wxColour& c) { yLabelColour = c; }
    void SetRightAxisColour(const wxColour& c) { rightAxisColour = c; }
    void SetRightLabelColour(const wxColour& c) { rightLabelColour = c; }
    void SetFont(const wxFont& f) { font = f; }

    void AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    void AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    void ClearMagnitudeCurves() { m_magnitude.Clear(); }
    void ClearPhaseCurves() { m_phase.Clear(); }
    const zwxGraphicCurveDataArray& GetMagnitudeCurves() const { return m_magnitude; }

    void ComputeLayout(wxDC& dc);
    void DrawGrid(wxDC& dc);
    void DrawAxes(wxDC& dc);
    void DrawCurves(wxDC& dc);
    wxPoint MapLeft(double frequency, double value) const;
    wxPoint MapRight(double frequency, double value) const;

    // The plot rectangle and the rows of value 0 of the two axes, after ComputeLayout.
    const wxRect& GetPlotRect() const { return m_plot; }
    int GetLeftZeroRow() const { return m_zeroLeft; }

    int lineMode = 1;
    int xScale = 0;
    bool axesShown = true;
    int rightAxisMode = 0;
    Axis x;
    Axis left;
    Axis right;
    wxColour frameColour = *wxBLACK;
    wxColour xAxisColour = *wxBLACK;
    wxColour xLabelColour = *wxBLACK;
    wxColour yAxisColour = *wxBLACK;
    wxColour yLabelColour = *wxBLACK;
    wxColour rightAxisColour = *wxBLACK;
    wxColour rightLabelColour = *wxBLACK;
    wxColour textBackground;
    int basePenWidth = 1;
    wxFont font;

private:
    wxPoint Map(double frequency, double value, const Axis& axis, int zeroRow) const;

    zwxGraphicCurveDataArray m_magnitude;
    zwxGraphicCurveDataArray m_phase;
    wxSize m_size;
    wxSize m_xLabel, m_leftLabel, m_rightLabel;
    wxRect m_plot;
    int m_zeroLeft = 0;
    int m_zeroRight = 0;
};

// Computes the overall response of each output of a device from its data and hands the
// totals to its plot. One builder per drawing of a graph page; the family follows from the
// class of the device data (loudspeaker core, amplifier, processor).
class ReportGraphBuilder {
public:
    enum Family { kCore, kRuvo, kLm, kNone };
    static constexpr int kBandCount = 5;
    static constexpr int kMaxInputs = 4;
    static constexpr int kMaxOutputs = 6;

    // `detailed` matters to the amplifier only; `accessLevel` to the loudspeaker only.
    ReportGraphBuilder(CDeviceNode* node, CDeviceData* data, bool detailed = false, int accessLevel = 0);

    void SetupAxes();
    void CalcInputEqCurves();
    void CalcGainCurves();
    void CalcOutputEqCurves();
    void CalcXoverCurves();
    void SumCurves();
    // The loudspeaker's reduced graph: input 1's EQ alone.
    void SumInputEqCurves();
    // Every step and the drawing: the full graph, or the input-EQ graph.
    void Draw(wxDC& dc, bool fullGraph = true);

    ReportPlotArea& GetPlot() { return m_plot; }
    Family GetFamily() const { return m_family; }
    int GetOutputCount() const { return m_outputs; }
    const zwxGraphicDataArray& GetTotal(int output) const { return m_totalMag[static_cast<size_t>(output)]; }

private:
    struct Curve {
        zwxGraphicDataArray magnitude;
        zwxGraphicDataArray phase;
    };
    struct Output {
        CLevel* level = nullptr;
        CStaticEq* eq = nullptr;
        CXover* xover = nullptr;
    };
    void BindBlocks(CDeviceData* data);
    void Hand(int output, int penWidth, bool withPhase);

    ReportPlotArea m_plot;
    CDeviceNode* m_node;
    Family m_family = kNone;
    bool m_detailed;
    int m_accessLevel;
    int m_inputs = 0;
    int m_outputs = 0;
    // Outputs computed (the loudspeaker always computes two).
    int m_computed = 0;
    double m_sampleRate = 48000.0;
    int m_range = 0;
    bool m_includeInputEq = false;
    bool m_includeOutputEq = false;
    bool m_includeGains = false;
    std::array<CStaticEq*, kMaxInputs> m_inputEq{};
    std::array<Output, kMaxOutputs> m_outputBlocks{};
    std::array<std::array<Curve, kBandCount>, kMaxInputs> m_inCurves;
    std::array<std::array<Curve, kBandCount>, kMaxOutputs> m_eqCurves;
    std::array<Curve, kMaxOutputs> m_gainCurves;
    std::array<std::array<Curve, 2>, kMaxOutputs> m_xoverCurves;
    std::array<zwxGraphicDataArray, kMaxOutputs> m_totalMag;
    std::array<zwxGraphicDataArray, kMaxOutputs> m_totalPhase;
};
