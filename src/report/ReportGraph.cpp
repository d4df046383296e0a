/*
 * Turns a device's EQ, crossover and level settings into response curves and draws them over a
 * logarithmic frequency axis. ReportGraphBuilder binds to the blocks of the device data when
 * constructed; its Draw sets up the axes, computes a curve per block, sums those that the family,
 * detail or access level and include flags select, and hands the totals to ReportPlotArea. The
 * plot area must compute its layout after the axes are set and before it draws, since its
 * coordinates depend on the plot rectangle and zero rows found there. The builder keeps plain
 * pointers into the device data, which has to outlive its use.
 */
#include "report/ReportGraph.h"

#include <algorithm>
#include <cmath>

#include <wx/dc.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "report/ReportObject.h"
#include "widgets/KitFont.h"
#include "widgets/plot/PlotLayout.h"
#include "widgets/response/ResponseEngine.h"

namespace {

// Width and height are maximised separately, so they may come from two different labels; 2 pixels
// are then added to both. Without any text the result is 2 x 2.
wxSize LargestLabel(wxDC& dc, const std::vector<wxString>& labels)
{
    wxSize largest(0, 0);
    for (const wxString& label : labels) {
        if (label.empty())
            continue;
        const wxSize extent = dc.GetTextExtent(label);
        largest.x = std::max(largest.x, extent.x);
        largest.y = std::max(largest.y, extent.y);
    }
    return {largest.x + 2, largest.y + 2};
}

// The bounds may come in either order; std::clamp needs the lower one first, so they are sorted
// here.
double Clamp(double v, double a, double b)
{
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

} // namespace

void ReportPlotArea::AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                       int drawMode)
{
    m_magnitude.Add(zwxGraphicCurveData(points, colour, penWidth, drawMode));
}

void ReportPlotArea::AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                   int drawMode)
{
    m_phase.Add(zwxGraphicCurveData(points, colour, penWidth, drawMode));
}

void ReportPlotArea::ComputeLayout(wxDC& dc)
{
    m_size = dc.GetSize();
    m_xLabel = LargestLabel(dc, x.labels);
    m_leftLabel = LargestLabel(dc, left.labels);
    m_rightLabel = LargestLabel(dc, right.labels);
    m_plot = sonvia::PlotRectangle(m_size, m_xLabel, m_leftLabel, m_rightLabel, axesShown, rightAxisMode != 0);
    // Pixel row of value 0, counted down from the top: with a height of 400 and a range of -60 to
    // 20 it lies 400 / 80 x 20 = 100 pixels below the top edge. An empty range puts it at the top
    // instead of dividing by zero.
    const auto zeroRow = [this](const Axis& axis) {
        const double span = axis.max - axis.min;
        return m_plot.y + (span != 0.0 ? static_cast<int>(std::floor(m_plot.height / span * axis.max)) : 0);
    };
    m_zeroLeft = zeroRow(left);
    m_zeroRight = zeroRow(right);
}

// Places the frequency by its logarithm and the value linearly from the zero row. With 10 to 10000
// Hz over 600 pixels, 100 Hz is one decade of three and lands 200 pixels from the left; with 400
// pixels for a span of 80, a value of -10 lands 50 pixels below the zero row. The frequency must
// be above 0, and nothing is clamped here, so callers limit the arguments where that matters.
wxPoint ReportPlotArea::Map(double frequency, double value, const Axis& axis, int zeroRow) const
{
    const double decades = std::log10(x.max / x.min);
    const double span = axis.max - axis.min;
    const int px = m_plot.x + static_cast<int>(std::trunc(std::log10(frequency / x.min) / decades * m_plot.width));
    const int py = zeroRow - static_cast<int>(std::trunc(m_plot.height / span * value));
    return {px, py};
}

wxPoint ReportPlotArea::MapLeft(double frequency, double value) const
{
    return Map(frequency, value, left, m_zeroLeft);
}

wxPoint ReportPlotArea::MapRight(double frequency, double value) const
{
    return Map(frequency, value, right, m_zeroRight);
}

void ReportPlotArea::DrawGrid(wxDC& dc)
{
    x.min = std::min(x.min, x.max);
    left.min = std::min(left.min, left.max);
    // The zero line is one pixel thicker than the rest of the grid, so the pen is set back right
    // after it.
    dc.SetPen(wxPen(frameColour, basePenWidth + 1, wxPENSTYLE_SOLID));
    const wxPoint zero = MapLeft(x.min, 0.0);
    dc.DrawLine(zero, wxPoint(zero.x + m_plot.width, zero.y));
    dc.SetPen(wxPen(frameColour, basePenWidth, wxPENSTYLE_SOLID));
    const int bottom = m_plot.y + m_plot.height - 1;
    // Grid values outside the range are drawn on the nearest edge rather than skipped: with a
    // maximum of 24000 Hz, the lines for 30000 and 32000 Hz both fall on the right border.
    for (double f : x.grid) {
        const int px = MapLeft(Clamp(f, x.min, x.max), 0.0).x;
        dc.DrawLine(px, bottom, px, m_plot.y);
    }
    for (double v : left.grid) {
        const int py = MapLeft(x.min, Clamp(v, left.min, left.max)).y;
        dc.DrawLine(m_plot.x, py, m_plot.x + m_plot.width - 1, py);
    }
}

void ReportPlotArea::DrawAxes(wxDC& dc)
{
    dc.SetPen(wxPen(frameColour, basePenWidth + 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(m_plot);
    dc.SetTextBackground(textBackground);
    dc.SetFont(font);
    // The frame, text background and font above apply even when the axes are hidden; only ticks
    // and labels are left out.
    if (!axesShown)
        return;
    const int axisWidth = basePenWidth + 2;
    const int bottom = m_plot.y + m_plot.height;
    const int rightSide = m_plot.x + m_plot.width - 1;

    dc.SetPen(wxPen(xAxisColour, axisWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(m_plot.x, bottom, rightSide, bottom);
    dc.SetTextForeground(xLabelColour);
    // Labels belong to grid values by index. A grid value with an empty or absent label still gets
    // its tick, so the label list may be shorter than the grid.
    for (size_t i = 0; i < x.grid.size(); ++i) {
        const int px = MapLeft(Clamp(x.grid[i], x.min, x.max), 0.0).x;
        dc.DrawLine(px, bottom - 1, px, bottom - 5);
        if (i < x.labels.size() && !x.labels[i].empty())
            dc.DrawText(x.labels[i], px - dc.GetTextExtent(x.labels[i]).x / 2, bottom + 2);
    }

    dc.SetPen(wxPen(yAxisColour, axisWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(m_plot.x, bottom - 1, m_plot.x, m_plot.y);
    dc.SetTextForeground(yLabelColour);
    for (size_t i = 0; i < left.grid.size(); ++i) {
        const int py = MapLeft(x.min, Clamp(left.grid[i], left.min, left.max)).y;
        dc.DrawLine(m_plot.x, py, m_plot.x + 4, py);
        if (i < left.labels.size()) {
            // The text's own width is subtracted so that left labels are right-aligned, ending 2
            // pixels before the plot.
            const wxSize extent = dc.GetTextExtent(left.labels[i]);
            dc.DrawText(left.labels[i], m_plot.x - 2 - extent.x, py - extent.y / 2);
        }
    }

    if (rightAxisMode == 0)
        return;
    dc.SetPen(wxPen(rightAxisColour, axisWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(rightSide, bottom - 1, rightSide, m_plot.y);
    dc.SetTextForeground(rightLabelColour);
    for (size_t i = 0; i < right.grid.size(); ++i) {
        // The right axis has its own range and zero row, so its ticks need MapRight; MapLeft would
        // place them on the left scale.
        const int py = MapRight(x.min, Clamp(right.grid[i], right.min, right.max)).y;
        dc.DrawLine(rightSide, py, rightSide - 4, py);
        if (i < right.labels.size())
            dc.DrawText(right.labels[i], m_plot.x + m_plot.width + 3, py - dc.GetTextExtent(right.labels[i]).y / 2);
    }
}

void ReportPlotArea::DrawCurves(wxDC& dc)
{
    // Magnitude values are mapped without clamping, so it is this clip to the plot rectangle that
    // holds back a curve leaving the range.
    ReportClip clip(dc, m_plot);
    // Phase curves are drawn in mode 2 only, and first, so that the magnitude curves lie on top of
    // them.
    if (rightAxisMode == 2) {
        for (const zwxGraphicCurveData& curve : m_phase) {
            dc.SetPen(wxPen(curve.colour, curve.penWidth, wxPENSTYLE_SOLID));
            bool first = true;
            wxPoint previous;
            for (const zwxGraphicData& point : curve.points) {
                const wxPoint p = MapRight(Clamp(point.frequency, x.min, x.max),
                                           Clamp(point.value, right.min, right.max));
                if (lineMode == 1 && !first)
                    dc.DrawLine(previous, p);
                else
                    dc.DrawPoint(p);
                previous = p;
                first = false;
            }
        }
    }
    for (const zwxGraphicCurveData& curve : m_magnitude) {
        dc.SetPen(wxPen(curve.colour, curve.penWidth, wxPENSTYLE_SOLID));
        bool first = true;
        wxPoint previous;
        for (const zwxGraphicData& point : curve.points) {
            const wxPoint p = MapLeft(point.frequency, point.value);
            // The first point serves as its own predecessor; otherwise its line would start from
            // the default position of a wxPoint.
            if (first)
                previous = p;
            dc.DrawPoint(p);
            if (curve.drawMode == 1)
                dc.DrawLine(previous, p);
            else if (curve.drawMode == 2)
                dc.DrawRectangle(previous.x, previous.y, p.x - previous.x, m_zeroLeft - p.y);
            previous = p;
            first = false;
        }
    }
}

ReportGraphBuilder::ReportGraphBuilder(CDeviceNode* node, CDeviceData* data, bool detailed, int accessLevel)
    : m_node(node), m_detailed(detailed), m_accessLevel(accessLevel)
{
    BindBlocks(data);
}

void ReportGraphBuilder::BindBlocks(CDeviceData* data)
{
    // Reads m_inputs and m_computed, so each family branch below has to set them, where they
    // differ from their initial values, before calling it.
    const auto take = [this](auto& family) {
        for (int i = 0; i < m_inputs; ++i)
            m_inputEq[static_cast<size_t>(i)] = &family.Inputs[static_cast<size_t>(i)].StaticEq;
        for (int k = 0; k < m_computed; ++k) {
            auto& out = family.Outputs[static_cast<size_t>(k)];
            m_outputBlocks[static_cast<size_t>(k)] = {&out.Level, &out.StaticEq, &out.Xover};
        }
    };
    if (auto* core = dynamic_cast<CCoreDeviceData*>(data)) {
        m_family = kCore;
        m_sampleRate = 96000.0;
        // This family uses one input at most, while both outputs are computed however many are in
        // use; SumCurves later decides how many are drawn.
        m_inputs = std::min(1, core->UsedInputs());
        m_outputs = core->UsedOutputs();
        m_computed = 2;
        take(*core);
    } else if (auto* ruvo = dynamic_cast<CRuvoDeviceData*>(data)) {
        m_family = kRuvo;
        m_inputs = ruvo->UsedInputs();
        m_outputs = ruvo->UsedOutputs();
        m_computed = m_outputs;
        take(*ruvo);
    } else if (auto* lm = dynamic_cast<CLmDeviceData*>(data)) {
        m_family = kLm;
        m_outputs = lm->UsedOutputs();
        m_computed = m_outputs;
        take(*lm);
    }
    // Without a node the range and the include flags keep their initial values.
    if (m_node != nullptr) {
        m_range = m_node->m_plotRange;
        m_includeInputEq = m_node->m_includeInputStaticEq;
        m_includeOutputEq = m_node->m_includeOutputEq;
        m_includeGains = m_node->m_includeOutputGains;
    }
}

void ReportGraphBuilder::SetupAxes()
{
    ReportPlotArea& p = m_plot;
    p.lineMode = 1;
    p.xScale = 0;
    p.axesShown = true;
    p.rightAxisMode = 0;
    p.x.min = 10.0;
    // The grid below serves both maxima, since the plot area clamps the values that lie beyond the
    // chosen one.
    p.x.max = m_family == kCore ? 32000.0 : 24000.0;
    p.x.grid = {10,   20,   30,   40,   50,   60,   70,   80,    90,    100,   200,   300,   400,   500,   600,  700,
                800,  900,  1000, 2000, 3000, 4000, 5000, 6000,  7000,  8000,  9000,  10000, 20000, 30000, 32000};
    std::vector<wxString> xLabels(p.x.grid.size());
    const std::pair<double, const char*> named[] = {{20, "20Hz"},    {50, "50Hz"},   {100, "100Hz"}, {200, "200Hz"},
                                                    {500, "500Hz"},  {1000, "1kHz"}, {2000, "2kHz"}, {5000, "5kHz"},
                                                    {10000, "10kHz"}, {20000, "20kHz"}};
    // Labels are placed by finding their frequency in the grid, leaving the other entries empty.
    // The comparison is exact, so a named frequency must also stand in the grid: a missing one
    // would give an index past the end of xLabels.
    for (const auto& [f, label] : named)
        xLabels[static_cast<size_t>(std::find(p.x.grid.begin(), p.x.grid.end(), f) - p.x.grid.begin())] = label;
    p.SetXLabels(xLabels);
    // Range 1 shows -60 to +20 dB in steps of 10, any other value -20 to +20 dB in steps of 5.
    // Grid values and labels are matched by position and have to be changed together.
    if (m_range == 1) {
        p.left.min = -60.0;
        p.left.max = 20.0;
        p.SetYGridValues({20, 10, 0, -10, -20, -30, -40, -50, -60});
        p.SetYLabels({"+20dB", "+10dB", "  0dB", "-10dB", "-20dB", "-30dB", "-40dB", "-50dB", "-60dB"});
    } else {
        p.left.min = -20.0;
        p.left.max = 20.0;
        p.SetYGridValues({20, 15, 10, 5, 0, -5, -10, -15, -20});
        p.SetYLabels({"+20dB", "+15dB", "+10dB", "+ 5dB", "  0dB", "- 5dB", "-10dB", "-15dB", "-20dB"});
    }
    p.right.min = -180.0;
    p.right.max = 180.0;
    p.SetRightGridValues({180, 135, 90, 45, 0, -45, -90, -135, -180});
    p.SetRightLabels({"+180", "+135", " +90", " +45", "   0", " -45", " -90", "-135", "-180"});
    for (auto set : {&ReportPlotArea::SetFrameColour, &ReportPlotArea::SetXAxisColour, &ReportPlotArea::SetXLabelColour,
                     &ReportPlotArea::SetYAxisColour, &ReportPlotArea::SetYLabelColour,
                     &ReportPlotArea::SetRightAxisColour, &ReportPlotArea::SetRightLabelColour})
        (p.*set)(*wxBLACK);
    p.basePenWidth = 1;
    p.SetFont(sonvia::KitFont(8));
}

// Keeps a separate curve for each band, so that the sums can take in or leave out an input's EQ
// without computing it again. The short graph needs these curves too, which is why Draw calls this
// in both cases.
void ReportGraphBuilder::CalcInputEqCurves()
{
    for (int i = 0; i < m_inputs; ++i)
        for (int b = 0; b < kBandCount; ++b) {
            zwxGraphicEq calc(m_inputEq[static_cast<size_t>(i)] ? &m_inputEq[static_cast<size_t>(i)]->Bands[static_cast<size_t>(b)]
                                                               : nullptr);
            Curve& c = m_inCurves[static_cast<size_t>(i)][static_cast<size_t>(b)];
            calc.CalcResponse(c.magnitude, c.phase, m_sampleRate, false);
        }
}

// Computes the gains whether or not they are to be included; the flag is applied only when the
// curves are summed. The same holds for the output EQ below.
void ReportGraphBuilder::CalcGainCurves()
{
    for (int k = 0; k < m_computed; ++k) {
        zwxGraphicLevel calc(m_outputBlocks[static_cast<size_t>(k)].level);
        Curve& c = m_gainCurves[static_cast<size_t>(k)];
        calc.CalcResponse(c.magnitude, c.phase, m_sampleRate);
    }
}

void ReportGraphBuilder::CalcOutputEqCurves()
{
    for (int k = 0; k < m_computed; ++k) {
        CStaticEq* eq = m_outputBlocks[static_cast<size_t>(k)].eq;
        for (int b = 0; b < kBandCount; ++b) {
            zwxGraphicEq calc(eq ? &eq->Bands[static_cast<size_t>(b)] : nullptr);
            Curve& c = m_eqCurves[static_cast<size_t>(k)][static_cast<size_t>(b)];
            calc.CalcResponse(c.magnitude, c.phase, m_sampleRate, false);
        }
    }
}

void ReportGraphBuilder::CalcXoverCurves()
{
    for (int k = 0; k < m_computed; ++k) {
        CXover* xover = m_outputBlocks[static_cast<size_t>(k)].xover;
        for (int f = 0; f < 2; ++f) {
            zwxGraphicXover calc(xover ? &xover->Filters[static_cast<size_t>(f)] : nullptr);
            Curve& c = m_xoverCurves[static_cast<size_t>(k)][static_cast<size_t>(f)];
            calc.CalcResponse(c.magnitude, c.phase, m_sampleRate);
        }
    }
}

void ReportGraphBuilder::SumCurves()
{
    // Adds up the chosen parts into the totals of output k, magnitude and phase separately. The
    // leading :: is needed because this method has the same name as the free function and hides
    // it.
    const auto sum = [this](size_t k, const std::vector<const Curve*>& parts) {
        std::vector<const zwxGraphicDataArray*> mags, phases;
        for (const Curve* c : parts) {
            mags.push_back(&c->magnitude);
            phases.push_back(&c->phase);
        }
        ::SumCurves(mags, m_totalMag[k], false);
        ::SumCurves(phases, m_totalPhase[k], true);
    };
    const auto bands = [](std::vector<const Curve*>& parts, const std::array<Curve, kBandCount>& curves) {
        for (const Curve& c : curves)
            parts.push_back(&c);
    };
    // At an access level below 2 this family gets a single curve, that of output 0, without output
    // EQ, gains or phase.
    const bool reduced = m_family == kCore && m_accessLevel < 2;
    for (size_t k = 0; k < static_cast<size_t>(m_computed); ++k) {
        std::vector<const Curve*> parts{&m_xoverCurves[k][0]};
        if (m_family == kRuvo) {
            // Inputs and outputs are paired by index here, so an output numbered beyond the inputs
            // gets no input EQ. The second crossover filter, the output EQ and the gains join the
            // sum only in a detailed report.
            if (m_includeInputEq && k < static_cast<size_t>(m_inputs))
                bands(parts, m_inCurves[k]);
            if (m_detailed) {
                parts.push_back(&m_xoverCurves[k][1]);
                if (m_includeOutputEq)
                    bands(parts, m_eqCurves[k]);
                if (m_includeGains)
                    parts.push_back(&m_gainCurves[k]);
            }
        } else if (reduced) {
            if (k > 0)
                break;
            // The second crossover filter counts only when there is no further output. The input
            // EQ is then added whatever m_includeInputEq says.
            if (m_outputs <= 1)
                parts.push_back(&m_xoverCurves[0][1]);
            bands(parts, m_inCurves[0]);
        } else {
            parts.push_back(&m_xoverCurves[k][1]);
            if (m_includeOutputEq)
                bands(parts, m_eqCurves[k]);
            if (m_includeGains)
                parts.push_back(&m_gainCurves[k]);
            // The one input feeds both sums, so its EQ bands are added to output 0 and output 1
            // alike.
            if (m_family == kCore && m_includeInputEq)
                bands(parts, m_inCurves[0]);
        }
        sum(k, parts);
    }
    // Curves handed over by an earlier Draw are dropped first, or a second call would pile new
    // ones on top of them.
    m_plot.ClearMagnitudeCurves();
    m_plot.ClearPhaseCurves();
    if (reduced) {
        Hand(0, 2, false);
        return;
    }
    // Limited to 1 to 2 curves for kCore, matching the two outputs computed for it: 0 used outputs
    // still draw one, 4 would draw two. As all curves are black, the pen width tells the outputs
    // apart: 1 pixel for output 0, 2 for output 1.
    const int drawn = m_family == kCore ? std::min(2, std::max(1, m_outputs)) : m_outputs;
    for (int k = 0; k < drawn; ++k)
        Hand(k, k + 1, true);
}

// Short form of SumCurves: adds the EQ bands of input 0 alone and keeps the result in the first
// total. No phase is summed, so none is handed over.
void ReportGraphBuilder::SumInputEqCurves()
{
    std::vector<const zwxGraphicDataArray*> mags;
    for (const Curve& c : m_inCurves[0])
        mags.push_back(&c.magnitude);
    ::SumCurves(mags, m_totalMag[0], false);
    m_plot.ClearMagnitudeCurves();
    m_plot.ClearPhaseCurves();
    Hand(0, 2, false);
}

// Passes the totals of one output to the plot. Draw mode 1 makes DrawCurves join the points with
// lines; penWidth affects the magnitude only, as phase curves have a fixed width of 2.
void ReportGraphBuilder::Hand(int output, int penWidth, bool withPhase)
{
    m_plot.AddMagnitudeCurve(m_totalMag[static_cast<size_t>(output)], *wxBLACK, penWidth, 1);
    if (withPhase)
        m_plot.AddPhaseCurve(m_totalPhase[static_cast<size_t>(output)], *wxBLACK, 2, 1);
}

void ReportGraphBuilder::Draw(wxDC& dc, bool fullGraph)
{
    SetupAxes();
    CalcInputEqCurves();
    if (fullGraph) {
        CalcGainCurves();
        CalcOutputEqCurves();
        CalcXoverCurves();
        SumCurves();
    } else {
        SumInputEqCurves();
    }
    // The layout measures the labels that SetupAxes chose, and the grid comes before the curves so
    // that it stays beneath them.
    m_plot.ComputeLayout(dc);
    m_plot.DrawGrid(dc);
    m_plot.DrawAxes(dc);
    m_plot.DrawCurves(dc);
}
