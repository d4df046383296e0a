/*
 * Draws levels as bars over a logarithmic frequency axis, with a grid and optional axes and
 * labels. The property setters just store values; UpdateLayout derives the label cells, plot
 * rectangle, zero row and band factors that ValueToPixel and BarRect rely on. After a change of
 * ranges, labels, font, bandwidth or axes Recalc therefore has to run, while new bars, colours or
 * pens need no more than a repaint. OnPaint hands a buffered context to Draw, which works on other
 * contexts as well.
 */
#include "panels/plot/LmGraphRtaPlotpanel.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>

#include "net/CDeviceNode.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmGraphRtaPlotpanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmGraphRtaPlotpanel, wxPanel)
    EVT_PAINT(LmGraphRtaPlotpanel::OnPaint)
    EVT_ERASE_BACKGROUND(LmGraphRtaPlotpanel::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

// The widest and the tallest of the labels, plus the cell's margins; each label's extent
// is kept for painting.
wxSize LabelCell(wxDC& dc, const std::vector<wxString>& labels, std::vector<wxSize>& extents)
{
    wxSize cell(0, 0);
    // Rebuilt in label order, so that an extent and its label share an index.
    extents.clear();
    for (const wxString& label : labels) {
        const wxSize extent = dc.GetTextExtent(label);
        extents.push_back(extent);
        cell.x = std::max(cell.x, extent.x);
        cell.y = std::max(cell.y, extent.y);
    }
    // An empty label list still yields 4 x 2, the cells' initial size.
    return wxSize(cell.x + 4, cell.y + 2);
}

// A label's kept extent, measured when the labels changed after the last layout.
wxSize Extent(const std::vector<wxSize>& extents, const std::vector<wxString>& labels, size_t i, wxDC& dc)
{
    return extents.size() == labels.size() ? extents[i] : dc.GetTextExtent(labels[i]);
}

} // namespace

LmGraphRtaPlotpanel::LmGraphRtaPlotpanel()
{
    Init();
}

LmGraphRtaPlotpanel::LmGraphRtaPlotpanel(wxWindow* parent, CDeviceNode* node, int, int, const wxSize& size, long)
{
    Init();
    m_node = node;
    m_deviceData = node ? node->GetLiveData() : nullptr;
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, size, wxBORDER_NONE, "panel");
    // The layout works from this size and not from the client size, so resizing the window leaves
    // the plot as it is.
    m_available = wxSize(size.x - 10, size.y);
    UpdateLayout();
    Centre();
}

void LmGraphRtaPlotpanel::Init()
{
    // In order: grid, frame and bar fill; frequency axis; frequency labels; level axis; level
    // labels; bar outline.
    m_colours = {*wxBLACK, *wxBLUE, *wxBLACK, *wxBLUE, *wxBLACK, *wxRED};
    m_font = wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
}

void LmGraphRtaPlotpanel::SetFrequencyRange(double low, double high)
{
    m_freqMin = low;
    m_freqMax = high;
}

void LmGraphRtaPlotpanel::SetFrequencyGrid(const std::vector<double>& values, const std::vector<wxString>& labels)
{
    m_freqGrid = values;
    m_freqLabels = labels;
    // Extent compares counts alone, so without this a new list of the same length would be painted
    // with the old list's sizes.
    m_freqExtents.clear();
}

void LmGraphRtaPlotpanel::SetLevelRange(double low, double high)
{
    m_levelMin = low;
    m_levelMax = high;
}

void LmGraphRtaPlotpanel::SetLevelGrid(const std::vector<double>& values, const std::vector<wxString>& labels)
{
    m_levelGrid = values;
    m_levelLabels = labels;
    m_levelExtents.clear();
}

void LmGraphRtaPlotpanel::SetLabelFont(const wxFont& font)
{
    m_font = font;
    m_freqExtents.clear();
    m_levelExtents.clear();
}

void LmGraphRtaPlotpanel::SetColour(int which, const wxColour& colour)
{
    // Colours are numbered from 1; other numbers are ignored here, whereas GetColour clamps them,
    // so 0 reads colour 1 and 9 reads colour 6.
    if (which >= 1 && which <= static_cast<int>(m_colours.size()))
        m_colours[static_cast<size_t>(which - 1)] = colour;
}

const wxColour& LmGraphRtaPlotpanel::GetColour(int which) const
{
    return m_colours[static_cast<size_t>(std::clamp(which, 1, 6) - 1)];
}

void LmGraphRtaPlotpanel::SetPenWidths(int base, int bar)
{
    m_basePen = base;
    m_barPen = bar;
}

void LmGraphRtaPlotpanel::UpdateLayout()
{
    // Text can't be measured before the native window exists; the cells then keep their previous
    // sizes.
    if (GetHandle()) {
        wxClientDC dc(this);
        dc.SetFont(m_font);
        m_freqCell = LabelCell(dc, m_freqLabels, m_freqExtents);
        m_levelCell = LabelCell(dc, m_levelLabels, m_levelExtents);
    }
    // With axes, the level labels take room on the left and the frequency labels below. For 300 x
    // 200 with a level cell of 30 x 14 and a frequency cell of 34 x 15 the plot is 268 x 170 at
    // (32, 7); the half cell on top leaves room for a label centred on the highest line.
    const int w = m_available.x;
    const int h = m_available.y;
    if (m_axesShown)
        m_plot = wxRect(m_levelCell.x + 2, m_levelCell.y / 2, w - m_levelCell.x - 2, h - 2 * m_freqCell.y);
    else
        m_plot = wxRect(2, 2, w - 6, h - 4);
    const double span = m_levelMax - m_levelMin;
    // The row of level 0, from which ValueToPixel counts. For -60 to 20 over 160 pixels it lies 40
    // pixels below the top; for a range wholly below 0 it lies above the plot.
    m_zeroY = m_plot.y + (span != 0 ? static_cast<int>(std::floor(m_plot.height / span * m_levelMax)) : 0);
    // Band widths in octaves, split evenly around the centre on the logarithmic axis. Mode 2 is a
    // third of an octave, with factors of about 0.891 and 1.122, so a 1000 Hz bar spans roughly
    // 891 to 1122 Hz. An unknown mode gives factors of 1 and bars without width.
    static constexpr double kOctaves[] = {1.0, 2.0 / 3.0, 1.0 / 3.0, 1.0 / 6.0, 0.05};
    const double g = m_bandwidthMode >= 0 && m_bandwidthMode < 5 ? kOctaves[m_bandwidthMode] : 0.0;
    m_upper = std::pow(2.0, g / 2.0);
    m_lower = 1.0 / m_upper;
}

void LmGraphRtaPlotpanel::Recalc()
{
    UpdateLayout();
    Refresh();
}

wxPoint LmGraphRtaPlotpanel::ValueToPixel(double frequency, double level) const
{
    const double decades = std::log10(m_freqMax / m_freqMin);
    const double span = m_levelMax - m_levelMin;
    // Equal ratios take equal distances: from 10 to 20000 Hz is about 3.3 decades, so 100 Hz sits
    // some 30 % from the left. A frequency of zero or less has no logarithm and goes to the left
    // edge.
    double x = frequency > 0 && decades > 0 ? std::log10(frequency / m_freqMin) / decades * m_plot.width : 0.0;
    double y = span != 0 ? m_plot.height / span * level : 0.0;
    // Far outside the range the drawing stays within what a coordinate holds.
    x = std::clamp(x, -1e6, 1e6);
    y = std::clamp(y, -1e6, 1e6);
    return wxPoint(m_plot.x + static_cast<int>(std::trunc(x)), m_zeroY - static_cast<int>(std::trunc(y)));
}

wxRect LmGraphRtaPlotpanel::BarRect(const zwxGraphicData& point) const
{
    // Nothing is clamped to the ranges here, and a level below the minimum gives a negative
    // height; Draw's clipping region bounds what shows.
    const wxPoint top = ValueToPixel(point.frequency * m_lower, point.value);
    const wxPoint base = ValueToPixel(point.frequency * m_upper, m_levelMin);
    return wxRect(top.x, top.y, base.x - top.x, base.y - top.y);
}

double LmGraphRtaPlotpanel::ClampFrequency(double f) const
{
    // The low limit must not exceed the high one, as std::clamp requires; ClampLevel orders its
    // limits itself.
    return std::clamp(f, m_freqMin, m_freqMax);
}

double LmGraphRtaPlotpanel::ClampLevel(double v) const
{
    return std::clamp(v, std::min(m_levelMin, m_levelMax), std::max(m_levelMin, m_levelMax));
}

void LmGraphRtaPlotpanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    Draw(dc);
}

void LmGraphRtaPlotpanel::Draw(wxDC& dc)
{
    const wxColour back = GetBackgroundColour();
    dc.SetBackground(wxBrush(back));
    dc.Clear();
    const wxRect& r = m_plot;
    const int right = r.x + r.width;
    const int bottom = r.y + r.height;

    // Grid.
    dc.SetPen(wxPen(m_colours[0], m_basePen + 1));
    const int zero = ValueToPixel(m_freqMin, 0).y;
    dc.DrawLine(r.x, zero, right, zero);
    dc.SetPen(wxPen(m_colours[0], m_basePen));
    // Grid values outside the range land on the nearest edge, and the ticks and labels below clamp
    // the same way to stay on their lines.
    for (double f : m_freqGrid) {
        const int x = ValueToPixel(ClampFrequency(f), 0).x;
        dc.DrawLine(x, r.y, x, bottom);
    }
    for (double v : m_levelGrid) {
        const int y = ValueToPixel(m_freqMin, ClampLevel(v)).y;
        dc.DrawLine(r.x, y, right, y);
    }

    // Frame and axes.
    dc.SetPen(wxPen(m_colours[0], m_basePen + 1));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(r);
    dc.SetTextBackground(back);
    dc.SetFont(m_font);
    if (m_axesShown) {
        dc.SetPen(wxPen(m_colours[1], m_basePen + 2));
        dc.DrawLine(r.x, bottom, right, bottom);
        dc.SetTextForeground(m_colours[2]);
        for (size_t i = 0; i < m_freqGrid.size(); ++i) {
            const int x = ValueToPixel(ClampFrequency(m_freqGrid[i]), 0).x;
            dc.DrawLine(x, bottom, x, bottom - 4);
            // The label list may be shorter than the grid; the remaining values get a tick without
            // text.
            if (i < m_freqLabels.size() && !m_freqLabels[i].empty()) {
                const wxSize extent = Extent(m_freqExtents, m_freqLabels, i, dc);
                dc.DrawText(m_freqLabels[i], x - extent.x / 2, bottom + 2);
            }
        }
        dc.SetPen(wxPen(m_colours[3], m_basePen + 2));
        dc.DrawLine(r.x, r.y, r.x, bottom);
        dc.SetTextForeground(m_colours[4]);
        for (size_t i = 0; i < m_levelGrid.size(); ++i) {
            const int y = ValueToPixel(m_freqMin, ClampLevel(m_levelGrid[i])).y;
            dc.DrawLine(r.x, y, r.x + 4, y);
            if (i < m_levelLabels.size() && !m_levelLabels[i].empty()) {
                const wxSize extent = Extent(m_levelExtents, m_levelLabels, i, dc);
                dc.DrawText(m_levelLabels[i], r.x - 2 - extent.x, y - extent.y / 2);
            }
        }
    }

    // Bars, one band wide, from the bottom of the range to their level.
    dc.SetClippingRegion(r);
    dc.SetBrush(wxBrush(m_colours[0]));
    dc.SetPen(wxPen(m_colours[5], m_barPen));
    for (size_t i = 0; i < m_bars.GetCount(); ++i) {
        const wxRect bar = BarRect(m_bars[i]);
        dc.DrawRectangle(bar.x, bar.y, bar.width, bar.height);
    }
    // The context belongs to the caller, so the clipping is lifted again.
    dc.DestroyClippingRegion();
}
