/*
 * Draws the summed response of the dynamic equaliser bands, a drag handle for each band and, for a
 * chosen band, its own curve. BuildGraph ties one calculator to each band; UpdateCurves then
 * recalculates one band or all, sums the stored band curves and redraws. The block is held by
 * pointer, so whoever changes a band has to call UpdateCurves to make it visible. Handle events go
 * to the band rows registered with SetBandRow, and the graph itself changes no band value.
 */
#include "panels/plot/DynEqGraph.h"

#include <vector>


#include "appstate/CSettings.h"
#include "devices/scales/ValueScales.h"
#include "model/CDynamicEq.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxFilterDragControl.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/zwxPalettes.h"
#include "widgets/response/ResponseEngine.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaDynEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoDynEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmDynEqGraphpanel, wxPanel);

namespace sonvia {

wxBEGIN_EVENT_TABLE(DynEqResponseGraph, FramedGraph)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_HANDLE_CHANGE, DynEqResponseGraph::OnPlotHandleChange)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_HANDLE_SELECT, DynEqResponseGraph::OnPlotHandleSelect)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, DynEqResponseGraph::OnPanelNotify)
wxEND_EVENT_TABLE()

namespace {

constexpr int kHandleDynBand = 1;
constexpr double kShelfHandleShare = 0.71;

} // namespace

// Type 0 puts the handle at the full gain, types 1 and 2 at 0.71 of it, and any other type on the
// 0 dB line. A gain of 10 dB thus gives 10, 7.1 or 0.
void DynEqHandlePosition(const CDynEq& band, double& frequency, double& value)
{
    frequency = FreqIndexToHz(band.Freq.value);
    const double db = GainIndexToDb(band.Gain.value);
    switch (band.Type.value) {
    case 0: value = db; break;
    case 1:
    case 2: value = kShelfHandleShare * db; break;
    default: value = 0.0; break;
    }
}

// The block is stored before the frame is created because BuildGraph reads it. It may be null.
bool DynEqResponseGraph::Create(wxWindow* parent, CDynamicEq* block, CDeviceNode* node, const EqGraphTraits& traits)
{
    m_block = block;
    return CreateFramed(parent, node, traits);
}

// The calculators get their bands first, since UpdateCurves calculates with them. Without a block
// each one is given a null band.
void DynEqResponseGraph::BuildGraph()
{
    for (int k = 0; k < kBands; ++k)
        m_calc[k].SetBlock(m_block ? &m_block->Bands[k] : nullptr);
    InitHandles();
    UpdateCurves(kAll);
}

// Bands count from 0, and an index outside the range is ignored. Only the pointer is kept, so a
// row must not be destroyed while it is still registered.
void DynEqResponseGraph::SetBandRow(int band, wxWindow* row)
{
    if (band >= 0 && band < kBands)
        m_rows[band] = row;
}

wxWindow* DynEqResponseGraph::GetBandRow(int band) const
{
    return band >= 0 && band < kBands ? m_rows[band] : nullptr;
}

// `band` is not checked, so callers must keep it in range. Without a block the handle sits at
// frequency 0 and value 0.
zwxFilterDragControl DynEqResponseGraph::MakeHandle(int band) const
{
    double frequency = 0.0;
    double value = 0.0;
    if (m_block)
        DynEqHandlePosition(m_block->Bands[band], frequency, value);
    zwxFilterDragControl handle;
    handle.Set(band, kHandleDynBand, frequency, value, DynBandColours[band], true, true);
    return handle;
}

// The slot number equals the band, which lets OnPlotHandleChange use the event's number as an
// index into the rows.
void DynEqResponseGraph::InitHandles()
{
    zwxGraphicPlot* plot = GetPlot();
    for (int k = 0; k < kBands; ++k)
        plot->SetDragControl(k, MakeHandle(k));
    // The reset keeps the handles and drops the selection.
    plot->ResetPlot();
}

// The last argument leaves the calculation unforced, in contrast to AddOwnCurve. The handle is
// made anew as well, because frequency, gain or type may have moved it.
void DynEqResponseGraph::RecomputeBand(int band)
{
    m_calc[band].CalcResponse(m_bandMag[band], m_bandPhase[band], kSampleRate, false);
    m_frame->SetDragControl(band, MakeHandle(band));
}

// With a single band only that one is recalculated; the others enter the sum with their stored
// curves. A number that is neither kAll nor a band recalculates nothing and leaves just the sum on
// show.
void DynEqResponseGraph::UpdateCurves(int band)
{
    zwxGraphicPlot* plot = GetPlot();
    if (!plot)
        return;
    if (band == kAll) {
        // In descending order i = 0 stands for band kBands - 1, so the last band is calculated and
        // its handle set first.
        for (int i = 0; i < kBands; ++i)
            RecomputeBand(m_traits.descending ? kBands - 1 - i : i);
    } else if (band >= 0 && band < kBands) {
        RecomputeBand(band);
    }

    SumCurves();
    ShowSum(m_totalMag, m_totalPhase);
    // Removes the own curve of the previously chosen band; without this the curves would pile up
    // with each update.
    plot->ClearMagnitudeCurves();
    plot->ClearPhaseCurves();
    if (band >= 0 && band < kBands)
        AddOwnCurve(band);
}

// Works on pointers to the stored curves, so nothing is copied. The leading :: is needed because
// this method hides the free function of the same name.
void DynEqResponseGraph::SumCurves()
{
    std::vector<const zwxGraphicDataArray*> magnitudes, phases;
    for (int k = 0; k < kBands; ++k) {
        magnitudes.push_back(&m_bandMag[k]);
        phases.push_back(&m_bandPhase[k]);
    }
    ::SumCurves(magnitudes, m_totalMag, false);
    ::SumCurves(phases, m_totalPhase, true);
}

// The forced result goes into separate arrays. Written into the band's stored curves, it would
// make a switched-off band count in the next sum.
void DynEqResponseGraph::AddOwnCurve(int band)
{
    // Forced: a band that is off still shows the curve it would apply, darkened.
    const bool on = m_calc[band].CalcResponse(m_ownMag, m_ownPhase, kSampleRate, true) != 0;
    m_frame->AddMagnitudeCurve(m_ownMag, on ? DynBandColours[band] : DynBandColoursDark[band], 1, 1);
    m_frame->AddPhaseCurve(m_ownPhase, on ? m_frame->CurrentSettings().m_plotColours[9] : ColourCurveGrey, 1, 1);
}

void DynEqResponseGraph::PostToRows(const wxCommandEvent& event)
{
    for (wxWindow* row : m_rows)
        PostTo(row, event);
}

// A change goes only to the row of its own band, while a selection goes to all rows. Neither event
// is skipped, so it does not travel on from here.
void DynEqResponseGraph::OnPlotHandleChange(wxCommandEvent& event)
{
    const int index = event.GetInt();
    if (index >= 0 && index < kBands)
        PostTo(m_rows[index], event);
}

void DynEqResponseGraph::OnPlotHandleSelect(wxCommandEvent& event)
{
    PostToRows(event);
}

void DynEqResponseGraph::OnPanelNotify(wxCommandEvent&)
{
    // The frame's range or phase change: band 1 takes the selection again; the
    // notification ends here.
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT, wxID_ANY);
    // Numbers count from 0, so this is band 1.
    select.SetInt(0);
    PostToRows(select);
}

const EqGraphTraits PanelRows<family::Brisa>::dynGraph{&MakePlotFrame<BrisaGraphicPlotpanel>, wxID_ANY, true};
const EqGraphTraits PanelRows<family::Ruvo>::dynGraph{&MakePlotFrame<RuvoGraphicPlotpanel>, wxID_ANY, false};
const EqGraphTraits PanelRows<family::Lm>::dynGraph{&MakePlotFrame<LmGraphicPlotpanel>, wxID_ANY, false};

} // namespace sonvia

// Created in the constructor body, when the DynEqResponseGraph part is complete and a virtual call
// reaches its BuildGraph.
BrisaDynEqGraphpanel::BrisaDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    Create(parent, block, node, sonvia::PanelRows<sonvia::family::Brisa>::dynGraph);
}

RuvoDynEqGraphpanel::RuvoDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    Create(parent, block, node, sonvia::PanelRows<sonvia::family::Ruvo>::dynGraph);
}

LmDynEqGraphpanel::LmDynEqGraphpanel(wxWindow* parent, CDynamicEq* block, CDeviceNode* node)
{
    Create(parent, block, node, sonvia::PanelRows<sonvia::family::Lm>::dynGraph);
}
