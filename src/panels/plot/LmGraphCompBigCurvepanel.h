#pragma once

#include <array>
#include <vector>

#include <wx/panel.h>

class CCompbig;
class CDeviceData;
class CDeviceNode;
class COptions;

// The static transfer curve of a processor input's compressor: output against input level
// in dB over a square grid, from the block's threshold, ratio, knee and limiter flag; bright
// green while the compressor is on, dark green while it is bypassed. Edits nothing.
class LmGraphCompBigCurvepanel : public wxPanel {
public:
    static constexpr int kWindowId = 22044;
    static constexpr int kPoints = 50;

    LmGraphCompBigCurvepanel() = default;
    LmGraphCompBigCurvepanel(wxWindow* parent, CCompbig* block, CDeviceNode* node, int unused1, int unused2,
                             const wxSize& size, long unused3 = 0);

    // The same range on both axes, in dB.
    void SetInputRange(double from, double to);
    // One grid line pair per value, labelled by the label of the same index; an empty
    // label drops the value's lines and labels.
    void SetGridValues(const std::vector<double>& values);
    void SetGridLabels(const std::vector<wxString>& labels);
    // The plot area and the curve from the block, then a repaint.
    void Recalc();
    void ApplyAccessState(const COptions& options, int lockType = 0);

    // The block's bypass value as last given by the owner (1: bypassed).
    void SetBypassFlag(int flag) { m_bypass = flag; }
    int GetBypassFlag() const { return m_bypass; }
    wxColour CurveColour() const;

    const std::array<double, kPoints>& GetInputs() const { return m_in; }
    const std::array<double, kPoints>& GetOutputs() const { return m_out; }
    const wxRect& GetPlotRect() const { return m_plot; }
    // A level in dB as a pixel column or row of the plot.
    int ToX(double db) const;
    int ToY(double db) const;

    // The change of output per dB of input above the threshold, minus one, for a ratio
    // index 0 to 14; there is no slope for other indices.
    static bool RatioSlope(int ratio, double& slope);

private:
    void UpdatePlotArea();
    void CalcTransferCurve();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}

    CCompbig* m_block = nullptr;
    CDeviceNode* m_node = nullptr;
    CDeviceData* m_deviceData = nullptr;
    double m_from = -20.0;
    double m_to = 20.0;
    std::vector<double> m_gridValues;
    std::vector<wxString> m_gridLabels;
    int m_bypass = 1;
    wxRect m_plot;
    std::array<double, kPoints> m_in{};
    std::array<double, kPoints> m_out{};

    wxDECLARE_DYNAMIC_CLASS(LmGraphCompBigCurvepanel);
    wxDECLARE_EVENT_TABLE();
};
