#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/cursor.h>
#include <wx/event.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "widgets/plot/zwxFilterDragControl.h"
#include "widgets/plot/zwxGraphicCurveData.h"

class wxDC;

// Sent to the plot's parent while a handle is dragged: string "FREQ" (whole Hz), "GAIN"
// (whole dB) or "BANDSHAPE" (wheel steps, +1 a notch away from the user), int the handle
// index, extra long the value.
wxDECLARE_EVENT(EVT_PLOT_HANDLE_CHANGE, wxCommandEvent);
// Sent to the plot's parent when the selection is made: int the handle index, -1 for none.
wxDECLARE_EVENT(EVT_PLOT_HANDLE_SELECT, wxCommandEvent);

namespace sonvia {

// One axis of the plot: range, grid values and the labels that pair with them by index.
struct PlotAxis {
    double min = 0.0;
    double max = 0.0;
    std::vector<double> grid;
    wxArrayString labels;

    bool operator==(const PlotAxis& other) const
    {
        return min == other.min && max == other.max && grid == other.grid && labels == other.labels;
    }
};

} // namespace sonvia

// Frequency-response plot: a logarithmic frequency axis, magnitude on the left, phase on
// the right, any number of curves and the drag handles of the filter bands. The plot
// reports handle drags to its parent and never moves a handle or a curve itself.
class zwxGraphicPlot : public wxPanel {
public:
    enum Colour {
        GridColour,
        XAxisColour,
        XTextColour,
        MagnitudeAxisColour,
        MagnitudeTextColour,
        PhaseAxisColour,
        PhaseTextColour,
        MagnitudeSeriesColour,
        PhaseSeriesColour,
        ColourCount
    };

    zwxGraphicPlot();
    // The position and style are not used; the panel takes `size` as its client size and
    // centres itself in the parent.
    zwxGraphicPlot(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(400, 250), long style = 0);

    void SetXLabels(const wxArrayString& labels) { m_xAxis.labels = labels; }
    void SetMagnitudeGridValues(const std::vector<double>& values) { m_magAxis.grid = values; }
    void SetMagnitudeLabels(const wxArrayString& labels) { m_magAxis.labels = labels; }
    void SetPhaseGridValues(const std::vector<double>& values) { m_phaseAxis.grid = values; }
    void SetPhaseLabels(const wxArrayString& labels) { m_phaseAxis.labels = labels; }
    void SetGridColour(const wxColour& c) { m_colours[GridColour] = c; }
    void SetXAxisColour(const wxColour& c) { m_colours[XAxisColour] = c; }
    void SetXTextColour(const wxColour& c) { m_colours[XTextColour] = c; }
    void SetMagnitudeAxisColour(const wxColour& c) { m_colours[MagnitudeAxisColour] = c; }
    void SetMagnitudeTextColour(const wxColour& c) { m_colours[MagnitudeTextColour] = c; }
    void SetPhaseAxisColour(const wxColour& c) { m_colours[PhaseAxisColour] = c; }
    void SetPhaseTextColour(const wxColour& c) { m_colours[PhaseTextColour] = c; }
    void SetMagnitudeSeriesColour(const wxColour& c) { m_colours[MagnitudeSeriesColour] = c; }
    void SetPhaseSeriesColour(const wxColour& c) { m_colours[PhaseSeriesColour] = c; }
    void SetLabelFont(const wxFont& font) { m_labelFont = font; }
    void SetTitle(const wxString& title) { m_title = title; }
    const wxString& GetTitle() const { return m_title; }

    void AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    void ClearMagnitudeCurves();
    void AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth, int drawMode);
    void ClearPhaseCurves();
    // Drops every curve, takes the current client size, lays out again, deselects and
    // repaints. Owners call it after changing the axes.
    void ResetPlot();
    // Takes the size and lays the plot out for it; curves, handles and selection stay.
    void Resize(const wxSize& size);
    // Copies the handle over the one at `index`, or appends it when the index is not
    // below the count; the index becomes the selected handle. Does not repaint.
    void SetDragControl(int index, const zwxFilterDragControl& handle);
    // Copies the handle over the one at `index` (or appends it) and keeps the selection.
    void ReplaceHandle(int index, const zwxFilterDragControl& handle);
    void RecalcLayout();

    // Pixel of a point on the magnitude or phase axis. Infinite, NaN and far-off values
    // map to a row well outside the plot area, never to an undefined one.
    wxPoint ValueToPixel(double frequency, double value) const;
    wxPoint PhaseToPixel(double frequency, double value) const;
    void PixelToValue(const wxPoint& pixel, double& frequency, double& value) const;
    bool HitHandle(const wxPoint& pixel, int index) const;

    // Paints the whole plot on `dc` (the paint handler's buffered context, or a bitmap), with
    // the focus mark while the plot has the keyboard focus.
    void Draw(wxDC& dc);

    // False while an axis range is empty or the plot area has no width or height: the
    // plot then paints its background and frame only and sends no events.
    bool HasUsableGeometry() const;
    const wxRect& GetPlotArea() const { return m_plotArea; }
    int GetSelectedHandle() const { return m_selected; }
    bool IsDragging() const { return m_dragging; }
    size_t GetHandleCount() const { return m_handles.GetCount(); }
    const zwxFilterDragControl& GetHandle(size_t i) const { return m_handles.Item(i); }
    size_t GetMagnitudeCurveCount() const { return m_magCurves.GetCount(); }
    size_t GetPhaseCurveCount() const { return m_phaseCurves.GetCount(); }
    const zwxGraphicCurveData& GetMagnitudeCurve(size_t i) const { return m_magCurves.Item(i); }
    const zwxGraphicCurveData& GetPhaseCurve(size_t i) const { return m_phaseCurves.Item(i); }

    // Settings the owning panel sets directly; it calls ResetPlot after changing axes.
    int m_connectPoints = 1;
    int m_xScaleMode = 0;  // 0: logarithmic, the only scale
    bool m_axesShown = true;
    int m_phaseMode = 0;   // 0 none, 1 the phase series, 2 the phase curves
    sonvia::PlotAxis m_xAxis{10.0, 32000.0, {}, {}};
    sonvia::PlotAxis m_magAxis{-20.0, 20.0, {}, {}};
    sonvia::PlotAxis m_phaseAxis{-180.0, 180.0, {}, {}};
    int m_basePenWidth = 0;
    int m_magSeriesPenWidth = 1;
    int m_phaseSeriesPenWidth = 1;
    zwxGraphicDataArray m_magSeries;
    zwxGraphicDataArray m_phaseSeries;

private:
    void Init();
    void MakeCursors();
    void Repaint();
    int FrequencyToX(double frequency) const;
    int ValueToY(double value, const sonvia::PlotAxis& axis, int zeroRow) const;
    int FindHandleAt(const wxPoint& pixel) const;
    void SendChange(const wxString& what, double value);
    void PostHandleChange(const wxString& what, long value);
    void PostHandleSelect();
    void DrawGrid(wxDC& dc);
    void DrawAxes(wxDC& dc);
    // Background, grid and axes, drawn again only when what they show changed.
    const wxBitmap& AxesLayer();
    void DrawCurves(wxDC& dc);
    void DrawHandles(wxDC& dc);
    void DrawHandle(wxDC& dc, const zwxFilterDragControl& handle, bool selected);

    void OnPaint(wxPaintEvent& event);
    void OnEraseBackground(wxEraseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);

    wxColour m_colours[ColourCount];
    wxFont m_labelFont;
    wxString m_title;

    wxRect m_plotArea;
    wxSize m_clientSize;
    wxSize m_xLabelExtent, m_magLabelExtent, m_phaseLabelExtent;
    // What the axes layer was drawn from.
    struct AxesKey {
        wxSize client;
        double scale = 1.0;
        wxRect area;
        wxColour background;
        std::array<wxColour, MagnitudeSeriesColour> colours;
        wxFont font;
        bool shown = false;
        bool phase = false;
        int penWidth = 0;
        int magZeroRow = 0;
        int phaseZeroRow = 0;
        int xOrigin = 0;
        sonvia::PlotAxis x, magnitude, phaseAxis;
        bool operator==(const AxesKey& other) const;
    };
    AxesKey m_axesKey;
    wxBitmap m_axesLayer;
    int m_xOrigin = 0;
    int m_magZeroRow = 0;
    int m_phaseZeroRow = 0;
    wxColour m_background;
    int m_selected = -1;
    bool m_dragging = false;
    zwxFilterDragControlArray m_handles;
    wxCursor m_hoverCursor;
    wxCursor m_grabCursor;
    zwxGraphicCurveDataArray m_magCurves;
    zwxGraphicCurveDataArray m_phaseCurves;

    wxDECLARE_DYNAMIC_CLASS(zwxGraphicPlot);
    wxDECLARE_EVENT_TABLE();
};
