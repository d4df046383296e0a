/*
 * Turns a compressor block's settings into a static output-versus-input curve and paints it over a
 * labelled grid. Recalc is the path from block to screen: it lays out the plot area, computes the
 * curve points in dB and asks for a repaint, and OnPaint maps the stored points to pixels. The
 * range and grid setters redo the plot area and repaint but leave the points alone, so Recalc has
 * to follow a new range or an edited block.
 */
#include "panels/plot/LmGraphCompBigCurvepanel.h"

#include <algorithm>
#include <cmath>

#include <wx/dcbuffer.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "model/CCompbig.h"
#include "devices/CDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmGraphCompBigCurvepanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmGraphCompBigCurvepanel, wxPanel)
    EVT_PAINT(LmGraphCompBigCurvepanel::OnPaint)
    EVT_ERASE_BACKGROUND(LmGraphCompBigCurvepanel::OnEraseBackground)
wxEND_EVENT_TABLE()

namespace {

// b = 1 / ratio - 1 for the ratio indices 0 to 14, with eight decimals.
constexpr double kSlopes[] = {0.0,         -0.09090909, -0.23076923, -0.33333333, -0.41176471,
                              -0.5,        -0.6,        -0.66666667, -0.71428571, -0.75,
                              -0.8,        -0.83333333, -0.875,      -0.9,        -0.95};

const wxColour kGridColour(90, 90, 90);

// The knee in units of 20 dB: 0, 5 or 10 dB centred on the threshold.
double KneeWidth(int knee)
{
    switch (knee) {
    case 1: return 0.25;
    case 2: return 0.5;
    default: return 0.0;
    }
}

} // namespace

LmGraphCompBigCurvepanel::LmGraphCompBigCurvepanel(wxWindow* parent, CCompbig* block, CDeviceNode* node, int, int,
                                                   const wxSize& size, long)
    : m_block(block), m_node(node), m_deviceData(node ? node->GetLiveData() : nullptr)
{
    // wxAutoBufferedPaintDC requires this style. Together with the empty erase handler it leaves
    // the whole background to OnPaint, which avoids flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    wxPanel::Create(parent, kWindowId, wxDefaultPosition, size, wxBORDER_NONE, "panel");
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // The flag is read from the block here and not again by Recalc; later changes arrive through
    // SetBypassFlag.
    if (m_block)
        m_bypass = m_block->Flag8.value;
    Recalc();
    ApplyAccessState(sonvia::CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
    Centre();
}

bool LmGraphCompBigCurvepanel::RatioSlope(int ratio, double& slope)
{
    // On an index outside the table slope stays untouched, and CalcTransferCurve takes the false
    // result as its cue to draw a limiter. Index 5 gives -0.5, a 2:1 ratio: 10 dB above the
    // threshold come out as 5 dB.
    if (ratio < 0 || ratio >= static_cast<int>(std::size(kSlopes)))
        return false;
    slope = kSlopes[ratio];
    return true;
}

void LmGraphCompBigCurvepanel::SetInputRange(double from, double to)
{
    m_from = from;
    m_to = to;
    UpdatePlotArea();
    Refresh(false);
}

void LmGraphCompBigCurvepanel::SetGridValues(const std::vector<double>& values)
{
    m_gridValues = values;
    UpdatePlotArea();
    Refresh(false);
}

void LmGraphCompBigCurvepanel::SetGridLabels(const std::vector<wxString>& labels)
{
    m_gridLabels = labels;
    UpdatePlotArea();
    Refresh(false);
}

void LmGraphCompBigCurvepanel::Recalc()
{
    UpdatePlotArea();
    CalcTransferCurve();
    Refresh(false);
}

void LmGraphCompBigCurvepanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_block)
        return;
    sonvia::ApplyAccess(sonvia::AccessRule(options, m_block->GlobalInfo), {this});
}

wxColour LmGraphCompBigCurvepanel::CurveColour() const
{
    return m_bypass != 0 ? wxColour(0, 80, 0) : wxColour(0, 200, 0);
}

// One label cell is kept free on all four sides. With a 200 x 200 client area and a widest label
// of 24 x 13 the cell is 28 x 17 and the plot 144 x 166 at (28, 17). Without labels the margin is
// 4 pixels.
void LmGraphCompBigCurvepanel::UpdatePlotArea()
{
    const wxSize client = GetClientSize();
    wxSize cell(4, 4);
    if (!m_gridLabels.empty()) {
        wxClientDC dc(this);
        // The same font as in OnPaint, or the measured margins would not fit the painted labels.
        dc.SetFont(GetFont());
        wxSize widest(0, 0);
        for (const wxString& label : m_gridLabels) {
            const wxSize extent = dc.GetTextExtent(label);
            widest.x = std::max(widest.x, extent.x);
            widest.y = std::max(widest.y, extent.y);
        }
        cell = wxSize(widest.x + 4, widest.y + 4);
    }
    m_plot = wxRect(cell.x, cell.y, client.x - 2 * cell.x, client.y - 2 * cell.y);
}

int LmGraphCompBigCurvepanel::ToX(double db) const
{
    // An empty range would divide by zero, so every level falls on the left edge, and in ToY on
    // the bottom one.
    if (m_to == m_from)
        return m_plot.x;
    return m_plot.x + static_cast<int>(std::trunc((db - m_from) * m_plot.width / (m_to - m_from)));
}

int LmGraphCompBigCurvepanel::ToY(double db) const
{
    const int bottom = m_plot.y + m_plot.height;
    if (m_to == m_from)
        return bottom;
    // Subtracted from the bottom because pixel rows grow downwards while levels grow upwards.
    return bottom - static_cast<int>(std::trunc((db - m_from) * m_plot.height / (m_to - m_from)));
}

void LmGraphCompBigCurvepanel::CalcTransferCurve()
{
    if (!m_block)
        return;
    // Steps of 0.2 dB from -23 dB: a stored 115 is a threshold of 0 dB.
    const double threshold = 0.2 * m_block->Threshold.value - 23.0;
    double slope = 0;
    // A ratio without a slope (the ratio list's "limiter") draws as the limiter.
    const bool limiter = m_block->Limiter.value == 1 || !RatioSlope(m_block->Ratio.value, slope);
    const double k = KneeWidth(m_block->Knee.value);
    // The points start at m_from and the last one lies a step before m_to: -20 to 20 dB gives
    // steps of 0.8 dB and a last point at 19.2 dB.
    const double step = (m_to - m_from) / kPoints;
    const double m = threshold / 20.0;
    // The knee begins half its width below the threshold. For a 0 dB threshold and a 10 dB knee it
    // runs from -5 to 5 dB; with slope -0.5 an input of 5 dB gives 2.5 dB by the knee formula and
    // by the straight line above it, so the pieces join.
    const double o = m - k / 2;
    for (int i = 0; i < kPoints; ++i) {
        const double x = m_from + i * step;
        m_in[i] = x;
        if (limiter) {
            m_out[i] = std::min(x, threshold);
            continue;
        }
        const double l = x / 20.0;
        // Without a knee o equals m, so the middle branch, which divides by k, is not reached.
        if (l <= o)
            m_out[i] = x;
        else if (l <= m + k / 2)
            m_out[i] = x + 20.0 * slope * (l - o) * (l - o) / (2 * k);
        else
            m_out[i] = x + 20.0 * slope * (l - m);
    }
}

void LmGraphCompBigCurvepanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour back = GetBackgroundColour();
    const wxColour fore = GetForegroundColour();
    dc.SetBackground(wxBrush(GetParent() ? GetParent()->GetBackgroundColour() : back));
    dc.Clear();
    dc.SetBrush(wxBrush(back));
    dc.SetPen(wxPen(fore, 1));
    dc.DrawRoundedRectangle(0, 0, client.x, client.y, 3);

    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.SetTextBackground(back);
    dc.SetTextForeground(kGridColour);
    dc.SetPen(wxPen(kGridColour, 1));
    const int left = m_plot.x;
    const int top = m_plot.y;
    const int right = m_plot.x + m_plot.width;
    const int bottom = m_plot.y + m_plot.height;
    // std::clamp needs ordered limits, and this keeps a reversed range usable.
    const double low = std::min(m_from, m_to);
    const double high = std::max(m_from, m_to);
    for (size_t i = 0; i < m_gridValues.size(); ++i) {
        const wxString label = i < m_gridLabels.size() ? m_gridLabels[i] : wxString();
        // A skipped value does not switch the pen either, so the first labelled value gets the
        // solid lines.
        if (label.empty())
            continue;
        const double value = std::clamp(m_gridValues[i], low, high);
        const int x = ToX(value);
        const int y = ToY(value);
        const wxSize extent = dc.GetTextExtent(label);
        dc.DrawText(label, x - extent.x / 2, bottom + 2);
        dc.DrawText(label, left - 1 - extent.x, y - extent.y / 2);
        dc.DrawLine(x, top, x, bottom);
        dc.DrawLine(left, y, right, y);
        // The later lines and the 1:1 diagonal dotted.
        dc.SetPen(wxPen(kGridColour, 1, wxPENSTYLE_DOT));
        dc.DrawLine(left, bottom, right, top);
    }
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);

    if (!m_block)
        return;
    // Keeps the two-pixel pen inside the plot where clamped points run along its border.
    dc.SetClippingRegion(m_plot);
    dc.SetPen(wxPen(CurveColour(), 2));
    wxPoint points[kPoints];
    for (int i = 0; i < kPoints; ++i)
        points[i] = wxPoint(ToX(std::clamp(m_in[i], low, high)), ToY(std::clamp(m_out[i], low, high)));
    dc.DrawLines(kPoints, points);
    dc.DestroyClippingRegion();
}
