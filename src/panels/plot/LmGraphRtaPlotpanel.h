#pragma once

#include <array>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "widgets/response/zwxGraphicData.h"

class CDeviceData;
class CDeviceNode;

// The analyser's bar plot: a grid, axes and labels over a logarithmic frequency axis and
// one bar per point of its bar list, one band wide, rising from the bottom of the level
// range to the point's level.
class LmGraphRtaPlotpanel : public wxPanel {
public:
    LmGraphRtaPlotpanel();
    LmGraphRtaPlotpanel(wxWindow* parent, CDeviceNode* node, int unused1, int unused2, const wxSize& size,
                        long unused3 = 0);

    // Label cells, plot rectangle, zero line and band factors from the properties.
    void UpdateLayout();
    void Recalc();
    wxPoint ValueToPixel(double frequency, double level) const;
    // The rectangle of a bar: left and top at (frequency x lower factor, level), right and
    // bottom at (frequency x upper factor, level minimum).
    wxRect BarRect(const zwxGraphicData& point) const;

    // Properties; the grids and labels are copied.
    void SetBandwidthMode(int mode) { m_bandwidthMode = mode; }
    void SetAxesShown(bool shown) { m_axesShown = shown; }
    void SetFrequencyRange(double low, double high);
    void SetFrequencyGrid(const std::vector<double>& values, const std::vector<wxString>& labels);
    void SetLevelRange(double low, double high);
    void SetLevelGrid(const std::vector<double>& values, const std::vector<wxString>& labels);
    // Colour 1 to 6.
    void SetColour(int which, const wxColour& colour);
    void SetPenWidths(int base, int bar);
    void SetLabelFont(const wxFont& font);

    zwxGraphicDataArray& Bars() { return m_bars; }
    const wxRect& GetPlotRect() const { return m_plot; }
    int GetZeroY() const { return m_zeroY; }
    double GetLowerFactor() const { return m_lower; }
    double GetUpperFactor() const { return m_upper; }
    wxSize GetAvailableSize() const { return m_available; }
    const wxColour& GetColour(int which) const;

    // Draws everything onto a device context of the available size.
    void Draw(wxDC& dc);

private:
    void Init();
    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent&) {}
    double ClampFrequency(double f) const;
    double ClampLevel(double v) const;

    CDeviceNode* m_node = nullptr;
    CDeviceData* m_deviceData = nullptr;
    wxSize m_available;
    int m_bandwidthMode = 2;
    bool m_axesShown = false;
    double m_freqMin = 10.0;
    double m_freqMax = 20000.0;
    std::vector<double> m_freqGrid;
    std::vector<wxString> m_freqLabels;
    double m_levelMin = 0.000001;
    double m_levelMax = 1.0;
    std::vector<double> m_levelGrid;
    std::vector<wxString> m_levelLabels;
    std::vector<wxSize> m_freqExtents;
    std::vector<wxSize> m_levelExtents;
    std::array<wxColour, 6> m_colours;
    int m_basePen = 1;
    int m_barPen = 2;
    wxFont m_font;
    wxRect m_plot;
    wxSize m_freqCell{4, 2};
    wxSize m_levelCell{4, 2};
    int m_zeroY = 0;
    double m_lower = 1.0;
    double m_upper = 1.0;
    zwxGraphicDataArray m_bars;

    wxDECLARE_DYNAMIC_CLASS(LmGraphRtaPlotpanel);
    wxDECLARE_EVENT_TABLE();
};
