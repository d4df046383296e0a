/*
 * Calculates and draws the response of five EQ bands and, when a crossover is given, two filters,
 * and passes handle events from the plot on to the editor rows. CreateGraph stores the model
 * blocks; the base class then makes the frame and calls BuildGraph, which binds the calculators,
 * sets the handles and does a full update. Later, UpdateCurves or RefreshCurve recalculates stored
 * curves from the model, sums them and hands the sum to the plot; the first replaces the
 * highlighted own curve, the second keeps it. Handle numbers run across bands and filters, so
 * filter numbers are shifted by five on the way in and out.
 */
#include "panels/plot/EqResponseGraph.h"

#include <vector>


#include "appstate/CSettings.h"
#include "devices/scales/ValueScales.h"
#include "model/CParEq.h"
#include "model/CStaticEq.h"
#include "model/CXovEq.h"
#include "model/CXover.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxFilterDragControl.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/zwxPalettes.h"
#include "widgets/response/ResponseEngine.h"

// The wx class info names wxPanel as the direct base. EqResponseGraph has none of its own, so
// reach it with dynamic_cast and not with wxDynamicCast.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaInEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoInEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmInEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaOutEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoOutEqGraphpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmOutEqGraphpanel, wxPanel);

namespace sonvia {

// Handle events are accepted from any id. The panel notification is posted to this window by the
// frame it contains, from GraphicPlotFrame::PostNotify.
wxBEGIN_EVENT_TABLE(EqResponseGraph, FramedGraph)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_HANDLE_CHANGE, EqResponseGraph::OnPlotHandleChange)
    EVT_COMMAND(wxID_ANY, EVT_PLOT_HANDLE_SELECT, EqResponseGraph::OnPlotHandleSelect)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, EqResponseGraph::OnPanelNotify)
wxEND_EVENT_TABLE()

namespace {

constexpr int kHandleCircle = 0;
constexpr int kHandleSquare = 2;

// Read from the settings at the time of the call, so a changed colour shows with the next own
// curve. SetupPlotAxes gives the same entry to the summed phase.
const wxColour& SelectedPhaseColour()
{
    return CurrentSettings().m_plotColours[9];
}

} // namespace

// The model holds scale indices, so both values are converted first. Type 0 puts the handle at
// full gain and types 2 to 7 at half: type 3 with -12 dB gives -6 dB. Any other type sits on 0 dB,
// whatever its gain.
void BandHandlePosition(const CParEq& band, double& frequency, double& value)
{
    frequency = FreqIndexToHz(band.Freq.value);
    const double db = GainIndexToDb(band.Gain.value);
    const int type = band.Type.value;
    if (type == 0)
        value = db;
    else if (type >= 2 && type <= 7)
        value = db / 2.0;
    else
        value = 0.0;
}

// Only the frequency comes from the filter; the handle stays on the 0 dB line.
void XoverHandlePosition(const CXovEq& filter, double& frequency, double& value)
{
    frequency = FreqIndexToHz(filter.Freq.value);
    value = 0.0;
}

EqResponseGraph::EqResponseGraph() = default;

EqResponseGraph::~EqResponseGraph() = default;

// Each output takes two neighbouring palette entries: output 3 uses 6 for filter 0 and 7 for
// filter 1.
wxColour EqResponseGraph::FilterColour(int filter, int output)
{
    return PaletteColour(Palette12, filter + 2 * output);
}

// The members must be set before CreateFramed, which calls BuildGraph and so reads them. The
// blocks are not owned and have to outlive the graph.
bool EqResponseGraph::CreateGraph(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node,
                                  int output, const EqGraphTraits& traits)
{
    m_staticEq = staticEq;
    m_xover = xover;
    m_output = output;
    return CreateFramed(parent, node, traits);
}

void EqResponseGraph::BuildGraph()
{
    // With no block the calculator is given null, so the graph can be built without a static EQ or
    // crossover.
    for (int k = 0; k < kBands; ++k)
        m_bandCalc[k].SetBlock(m_staticEq ? &m_staticEq->Bands[k] : nullptr);
    for (int k = 0; k < kFilters; ++k)
        m_filterCalc[k].SetBlock(m_xover ? &m_xover->Filters[k] : nullptr);
    InitHandles();
    UpdateCurves(kAll, kCurveBand);
    if (m_xover)
        UpdateCurves(kAll, kCurveFilter);
}

// A number out of range is ignored. Null is allowed and detaches the row, since PostTo skips empty
// entries.
void EqResponseGraph::SetBandRow(int band, wxWindow* row)
{
    if (band >= 0 && band < kBands)
        m_bandRows[band] = row;
}

void EqResponseGraph::SetFilterRow(int filter, wxWindow* row)
{
    if (filter >= 0 && filter < kFilters)
        m_filterRows[filter] = row;
}

// Null means either a number out of range or a row that was not handed over.
wxWindow* EqResponseGraph::GetBandRow(int band) const
{
    return band >= 0 && band < kBands ? m_bandRows[band] : nullptr;
}

wxWindow* EqResponseGraph::GetFilterRow(int filter) const
{
    return filter >= 0 && filter < kFilters ? m_filterRows[filter] : nullptr;
}

// Builds a fresh handle from the present model values; it does not touch the plot. An index of 5
// or more needs a crossover, because m_xover is used unchecked; callers keep to this by bounding
// the index with GetFilterCount.
zwxFilterDragControl EqResponseGraph::MakeHandle(int index) const
{
    zwxFilterDragControl handle;
    double frequency = 0.0;
    double value = 0.0;
    if (index < kBands) {
        if (m_staticEq)
            BandHandlePosition(m_staticEq->Bands[index], frequency, value);
        handle.Set(index, kHandleCircle, frequency, value, BandColours[index], true, true);
    } else {
        const int filter = index - kFirstFilterHandle;
        XoverHandlePosition(m_xover->Filters[filter], frequency, value);
        handle.Set(index, kHandleSquare, frequency, value, FilterColour(filter, m_output), true, true);
    }
    return handle;
}

// Uses the plot without a null check, so it may run only once the frame exists, as in BuildGraph.
void EqResponseGraph::InitHandles()
{
    zwxGraphicPlot* plot = GetPlot();
    const int count = kBands + GetFilterCount();
    for (int i = 0; i < count; ++i)
        plot->SetDragControl(i, MakeHandle(i));
    // Built once, none selected; the reset keeps the handles and drops the selection.
    plot->ResetPlot();
}

// Takes the plot's handle number, not the filter number: RecomputeFilter(1) passes 6. An index
// that does not belong to the kind changes nothing.
void EqResponseGraph::UpdateHandle(int index, int kind)
{
    if (kind == kCurveBand && index >= 0 && index < kBands)
        m_frame->SetDragControl(index, MakeHandle(index));
    else if (kind == kCurveFilter && index >= kFirstFilterHandle && index < kFirstFilterHandle + GetFilterCount())
        m_frame->SetDragControl(index, MakeHandle(index));
}

// Fills the stored arrays that SumCurves reads and resets the handle, so curve and handle show the
// same model values. It does not redraw the sum; the caller does that after its last
// recalculation.
void EqResponseGraph::RecomputeBand(int band)
{
    m_bandCalc[band].CalcResponse(m_bandMag[band], m_bandPhase[band], kSampleRate, false);
    UpdateHandle(band, kCurveBand);
}

void EqResponseGraph::RecomputeFilter(int filter)
{
    m_filterCalc[filter].CalcResponse(m_filterMag[filter], m_filterPhase[filter], kSampleRate);
    UpdateHandle(kFirstFilterHandle + filter, kCurveFilter);
}

// Recalculates what changed, redraws the sum from all stored curves, then replaces the own curve.
// UpdateCurves(1, kCurveFilter) recalculates filter 1, resets handle 6 and reuses the other six
// curves. An invalid number recalculates nothing and leaves no own curve.
void EqResponseGraph::UpdateCurves(int number, int kind)
{
    zwxGraphicPlot* plot = GetPlot();
    if (!plot)
        return;
    const int filters = GetFilterCount();
    if (number == kAll) {
        // The family chooses the order. Both orders fill the same arrays before the sum is taken;
        // what differs is the sequence in which the handles are set.
        if (m_traits.descending) {
            for (int f = filters - 1; f >= 0; --f)
                RecomputeFilter(f);
            for (int b = kBands - 1; b >= 0; --b)
                RecomputeBand(b);
        } else {
            for (int b = 0; b < kBands; ++b)
                RecomputeBand(b);
            for (int f = 0; f < filters; ++f)
                RecomputeFilter(f);
        }
    } else if (kind == kCurveBand && number >= 0 && number < kBands) {
        RecomputeBand(number);
    } else if (kind == kCurveFilter && number >= 0 && number < filters) {
        RecomputeFilter(number);
    }

    ShowSum();
    plot->ClearMagnitudeCurves();
    plot->ClearPhaseCurves();
    // After a full update no own curve is shown, and -1 keeps RefreshCurve from bringing back the
    // one just cleared.
    m_ownNumber = -1;
    if (number != kAll)
        AddOwnCurve(number, kind);
}

// This name hides the base class version, so that one needs the qualified call. The plot must
// exist.
void EqResponseGraph::ShowSum()
{
    SumCurves();
    FramedGraph::ShowSum(m_totalMag, m_totalPhase);
}

// Turns the number into a range: 256 with bands gives 0 to 4, filter 1 gives 1 to 1. If there are
// no items of the kind, a single number returns early, while 256 skips the loop and just redraws
// the sum.
void EqResponseGraph::RefreshCurve(int number, int kind)
{
    zwxGraphicPlot* plot = GetPlot();
    if (!plot)
        return;
    const int count = kind == kCurveBand ? kBands : kind == kCurveFilter ? GetFilterCount() : 0;
    const int first = number == kAll ? 0 : number;
    const int last = number == kAll ? count - 1 : number;
    if (first < 0 || last >= count)
        return;
    for (int k = first; k <= last; ++k) {
        if (kind == kCurveBand)
            m_bandCalc[k].CalcResponse(m_bandMag[k], m_bandPhase[k], kSampleRate, false);
        else
            m_filterCalc[k].CalcResponse(m_filterMag[k], m_filterPhase[k], kSampleRate);
        const int handle = kind == kCurveBand ? k : kFirstFilterHandle + k;
        // Uses ReplaceHandle where UpdateHandle uses SetDragControl, because the user's selection
        // has to survive a change from the device.
        plot->ReplaceHandle(handle, MakeHandle(handle));
    }
    ShowSum();
    // The kind is compared too, since band 1 and filter 1 share the number 1. The lists are
    // emptied first because AddOwnCurve adds to them.
    if (m_ownNumber >= first && m_ownNumber <= last && m_ownKind == kind) {
        plot->ClearMagnitudeCurves();
        plot->ClearPhaseCurves();
        AddOwnCurve(m_ownNumber, kind);
    }
}

// Gathers pointers to the stored arrays, so these must be up to date before the call. The leading
// :: picks the free function instead of this method.
void EqResponseGraph::SumCurves()
{
    std::vector<const zwxGraphicDataArray*> magnitudes, phases;
    for (int b = 0; b < kBands; ++b) {
        magnitudes.push_back(&m_bandMag[b]);
        phases.push_back(&m_bandPhase[b]);
    }
    for (int f = 0; f < GetFilterCount(); ++f) {
        magnitudes.push_back(&m_filterMag[f]);
        phases.push_back(&m_filterPhase[f]);
    }
    ::SumCurves(magnitudes, m_totalMag, false);
    ::SumCurves(phases, m_totalPhase, true);
}

// A band's own curve is calculated anew with the last argument true, where the stored curves use
// false, so it can differ from the band's share of the sum. A result of 1 selects the dark and
// grey colours. A filter shows its stored curve, which must therefore be recalculated beforehand.
void EqResponseGraph::AddOwnCurve(int number, int kind)
{
    m_ownNumber = number;
    m_ownKind = kind;
    if (kind == kCurveBand && number >= 0 && number < kBands) {
        const bool flat = m_bandCalc[number].CalcResponse(m_ownMag, m_ownPhase, kSampleRate, true) == 1;
        m_frame->AddMagnitudeCurve(m_ownMag, flat ? BandColoursDark[number] : BandColours[number], 1, 1);
        m_frame->AddPhaseCurve(m_ownPhase, flat ? ColourCurveGrey : SelectedPhaseColour(), 1, 1);
    } else if (kind == kCurveFilter && number >= 0 && number < GetFilterCount()) {
        m_frame->AddMagnitudeCurve(m_filterMag[number], FilterColour(number, m_output), 1, 1);
        m_frame->AddPhaseCurve(m_filterPhase[number], SelectedPhaseColour(), 1, 1);
    } else {
        m_ownNumber = -1;
    }
}

// Only the row that owns the handle is told. Filter rows count from 0, so handle 6 reaches row 1
// as number 1, in a copy that keeps the event's other fields.
void EqResponseGraph::OnPlotHandleChange(wxCommandEvent& event)
{
    const int index = event.GetInt();
    if (index < 0)
        return;
    if (index < kBands) {
        PostTo(m_bandRows[index], event);
    } else if (index < kFirstFilterHandle + GetFilterCount()) {
        wxCommandEvent copy(event);
        copy.SetInt(index - kFirstFilterHandle);
        PostTo(m_filterRows[index - kFirstFilterHandle], copy);
    }
}

// A selection goes to both groups, so rows that lose it hear of it too. Handle 6 sends 1 to the
// filter rows and -1 to the band rows; handle 3 sends 3 to the bands and -1 to the filters. The
// group owning the handle is posted to first.
void EqResponseGraph::OnPlotHandleSelect(wxCommandEvent& event)
{
    const int index = event.GetInt();
    wxCommandEvent toBands(event);
    wxCommandEvent toFilters(event);
    toFilters.SetInt(-1);
    if (m_xover && index >= kFirstFilterHandle) {
        if (index >= kFirstFilterHandle + kFilters)
            return;
        toFilters.SetInt(index - kFirstFilterHandle);
        toBands.SetInt(-1);
        for (wxWindow* row : m_filterRows)
            PostTo(row, toFilters);
        for (wxWindow* row : m_bandRows)
            PostTo(row, toBands);
        return;
    }
    for (wxWindow* row : m_bandRows)
        PostTo(row, toBands);
    if (m_xover) {
        for (wxWindow* row : m_filterRows)
            PostTo(row, toFilters);
    }
}

// The event's content is not read, so range and phase changes are treated alike. Without a call to
// Skip the notification stops here.
void EqResponseGraph::OnPanelNotify(wxCommandEvent&)
{
    // The frame's range or phase change: band 1 (and filter 1) take the selection again.
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT, wxID_ANY);
    select.SetInt(0);
    for (wxWindow* row : m_bandRows)
        PostTo(row, select);
    if (m_xover) {
        for (wxWindow* row : m_filterRows)
            PostTo(row, select);
    }
}

// A row holds the frame factory, the frame's window id and whether a full update runs in
// descending order.
const EqGraphTraits PanelRows<family::Brisa>::inGraph{&MakePlotFrame<BrisaGraphicPlotpanel>, 20197, true};
const EqGraphTraits PanelRows<family::Ruvo>::inGraph{&MakePlotFrame<RuvoGraphicPlotpanel>, 21113, false};
const EqGraphTraits PanelRows<family::Lm>::inGraph{&MakePlotFrame<LmGraphicPlotpanel>, 22117, false};
const EqGraphTraits PanelRows<family::Brisa>::outGraph{&MakePlotFrame<BrisaGraphicPlotpanel>, wxID_ANY, true};
const EqGraphTraits PanelRows<family::Ruvo>::outGraph{&MakePlotFrame<RuvoGraphicPlotpanel>, wxID_ANY, false};
const EqGraphTraits PanelRows<family::Lm>::outGraph{&MakePlotFrame<LmGraphicPlotpanel>, wxID_ANY, false};

} // namespace sonvia

// Create runs in the constructor body, when the EqResponseGraph part is complete, so the virtual
// call to BuildGraph reaches its override.
BrisaInEqGraphpanel::BrisaInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node)
{
    Create(parent, staticEq, node, sonvia::PanelRows<sonvia::family::Brisa>::inGraph);
}

RuvoInEqGraphpanel::RuvoInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node)
{
    Create(parent, staticEq, node, sonvia::PanelRows<sonvia::family::Ruvo>::inGraph);
}

LmInEqGraphpanel::LmInEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CDeviceNode* node)
{
    Create(parent, staticEq, node, sonvia::PanelRows<sonvia::family::Lm>::inGraph);
}

// The output number only picks filter colours and answers GetOutputIndex; the caller must pass the
// blocks that belong to that output.
BrisaOutEqGraphpanel::BrisaOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node,
                                           int output)
{
    Create(parent, staticEq, xover, node, output, sonvia::PanelRows<sonvia::family::Brisa>::outGraph);
}

RuvoOutEqGraphpanel::RuvoOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node,
                                         int output)
{
    Create(parent, staticEq, xover, node, output, sonvia::PanelRows<sonvia::family::Ruvo>::outGraph);
}

LmOutEqGraphpanel::LmOutEqGraphpanel(wxWindow* parent, CStaticEq* staticEq, CXover* xover, CDeviceNode* node,
                                     int output)
{
    Create(parent, staticEq, xover, node, output, sonvia::PanelRows<sonvia::family::Lm>::outGraph);
}
