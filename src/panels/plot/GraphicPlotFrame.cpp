/*
 * Builds the plot frame shared by the response graphs, with its range buttons, axes and colours,
 * and the base panel that holds such a frame. CreateFramed makes the frame through the family's
 * factory and then calls the virtual BuildGraph, where the derived graph adds handles and curves.
 * The frame takes its first options from the settings; a click changes the frame's own copy, sets
 * up the axes again and posts a notification to the graph. Settings are reached through the device
 * node, so the node must be stored before any control is built.
 */
#include "panels/plot/GraphicPlotFrame.h"

#include <algorithm>

#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "net/CDeviceNode.h"
#include "panels/common/EditorColours.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"

wxIMPLEMENT_DYNAMIC_CLASS(BrisaGraphicPlotpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoGraphicPlotpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmGraphicPlotpanel, wxPanel);

namespace sonvia {

namespace {

struct GridLabel {
    double value;
    const char* label;
};

// Lines follow a logarithmic scale: steps of 10 up to 100, of 100 up to 1000, and so on. The first
// and last entries match the axis limits in SetupPlotAxes.
constexpr GridLabel kFrequencyGrid[] = {
    {10, ""},        {20, "20Hz"},    {30, ""},      {40, ""},      {50, "50Hz"},   {60, ""},     {70, ""},
    {80, ""},        {90, ""},        {100, "100Hz"}, {200, "200Hz"}, {300, ""},     {400, ""},    {500, "500Hz"},
    {600, ""},       {700, ""},       {800, ""},     {900, ""},     {1000, "1kHz"}, {2000, "2kHz"}, {3000, ""},
    {4000, ""},      {5000, "5kHz"},  {6000, ""},    {7000, ""},    {8000, ""},     {9000, ""},   {10000, "10kHz"},
    {20000, "20kHz"}, {30000, ""},    {32000, ""},
};

constexpr GridLabel kNarrowGrid[] = {
    {20, "+20dB"}, {15, "+15dB"}, {10, "+10dB"}, {5, "+ 5dB"},  {0, "  0dB"},
    {-5, "- 5dB"}, {-10, "-10dB"}, {-15, "-15dB"}, {-20, "-20dB"},
};

// Steps of 10 dB instead of 5 keep this at nine lines, like the narrow grid. The ends must match
// the limits passed to FillAxis.
constexpr GridLabel kWideGrid[] = {
    {20, "+20dB"}, {10, "+10dB"}, {0, "  0dB"},   {-10, "-10dB"}, {-20, "-20dB"},
    {-30, "-30dB"}, {-40, "-40dB"}, {-50, "-50dB"}, {-60, "-60dB"},
};

// Degree labels, right-aligned to five characters.
constexpr GridLabel kPhaseGrid[] = {
    {180, "+180"}, {135, "+135"}, {90, " +90"},   {45, " +45"},   {0, "   0"},
    {-45, " -45"}, {-90, " -90"}, {-135, "-135"}, {-180, "-180"},
};

// Empties the old grid and labels first, because a range change fills the same axis again. Values
// and labels are added in pairs, so the two lists stay equally long. The suffix goes on every
// label: " +90" becomes " +90°". It is separate because the table text is read as ASCII.
template <size_t N>
void FillAxis(PlotAxis& axis, double min, double max, const GridLabel (&grid)[N], const wxString& suffix = "")
{
    axis.min = min;
    axis.max = max;
    axis.grid.clear();
    axis.labels.Clear();
    for (const GridLabel& g : grid) {
        axis.grid.push_back(g.value);
        axis.labels.Add(wxString::FromAscii(g.label) + suffix);
    }
}

} // namespace

// Looked up at each call and not cached, so later calls see the current settings. m_node must be
// set before the first one.
const CSettings& GraphicPlotFrame::CurrentSettings() const
{
    return SettingsOf(MainWindowOf(m_node));
}

void SetupPlotAxes(zwxGraphicPlot& plot, int range, int phaseOption, const CSettings& settings)
{
    plot.m_connectPoints = 1;
    plot.m_xScaleMode = 0;
    plot.m_axesShown = true;
    // The plot numbers its modes the other way round: 1 the summed curve, 2 the curve list.
    plot.m_phaseMode = phaseOption == kPhaseSelectedCell ? 2 : phaseOption == kPhaseAllCells ? 1 : 0;

    FillAxis(plot.m_xAxis, 10.0, 32000.0, kFrequencyGrid);
    // Any range other than the wide one gets the narrow axis.
    if (range == kRangeWide)
        FillAxis(plot.m_magAxis, -60.0, 20.0, kWideGrid);
    else
        FillAxis(plot.m_magAxis, -20.0, 20.0, kNarrowGrid);
    FillAxis(plot.m_phaseAxis, -180.0, 180.0, kPhaseGrid, wxString::FromUTF8("\xC2\xB0"));

    // The position in the array fixes what a colour is for. Entry 1 serves both foreground and
    // grid, and entry 9 also colours the phase of a selected EQ curve.
    const auto& c = settings.m_plotColours;
    plot.SetBackgroundColour(c[0]);
    plot.SetForegroundColour(c[1]);
    plot.SetGridColour(c[1]);
    plot.SetXAxisColour(c[2]);
    plot.SetXTextColour(c[3]);
    plot.SetMagnitudeAxisColour(c[4]);
    plot.SetMagnitudeTextColour(c[5]);
    plot.SetPhaseAxisColour(c[6]);
    plot.SetPhaseTextColour(c[7]);
    plot.SetMagnitudeSeriesColour(c[8]);
    plot.SetPhaseSeriesColour(c[9]);

    plot.m_basePenWidth = 1;
    plot.m_magSeriesPenWidth = 2;
    plot.m_phaseSeriesPenWidth = 2;
    plot.SetLabelFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
    // Comes last, when axes, colours and font are in place. The reset drops the handle selection,
    // which is why the graph selects the first rows again after a range or phase change.
    plot.ResetPlot();
}

// Node, ids and options are stored first because CreateControls reads them. If the panel cannot be
// created, it returns false before any control exists. The size hints come last, since they are
// worked out from the finished contents.
bool GraphicPlotFrame::Create(wxWindow* parent, CDeviceNode* node, wxWindowID id, const PlotFrameIds& ids)
{
    m_node = node;
    m_ids = ids;
    const CSettings& settings = CurrentSettings();
    m_range = settings.m_magnitudeRange;
    m_phase = settings.m_phasePlot;
    if (!wxPanel::Create(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    return true;
}

void GraphicPlotFrame::CreateControls()
{
    ApplyEditorColours(*this, CurrentSettings());
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* options = new wxBoxSizer(wxHORIZONTAL);
    top->Add(options, 0, wxALIGN_CENTER_HORIZONTAL | wxFIXED_MINSIZE);
    const auto text = [this](const wxString& label) { return new wxStaticText(this, wxID_STATIC, label); };
    const int cell = wxALIGN_CENTER | wxALL;

    options->Add(text("Magnitude Range:"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* rangeGrid = new wxGridBagSizer(0, 0);
    options->Add(rangeGrid, 0, wxALIGN_CENTER_VERTICAL);
    // wxRB_GROUP starts a new group and the next button without it joins. The phase buttons start
    // their own below, so the two choices do not clear each other.
    m_narrow = new wxRadioButton(this, m_ids.narrowRange, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                 wxRB_GROUP);
    // Only a starting state; UpdateOptions sets the button for the stored range at the end.
    m_narrow->SetValue(true);
    rangeGrid->Add(m_narrow, wxGBPosition(0, 0), wxDefaultSpan, cell, 3);
    rangeGrid->Add(text("+20dB/-20dB"), wxGBPosition(0, 1), wxDefaultSpan, cell, 3);
    m_wide = new wxRadioButton(this, m_ids.wideRange, wxEmptyString);
    rangeGrid->Add(m_wide, wxGBPosition(0, 2), wxDefaultSpan, cell, 3);
    rangeGrid->Add(text("+20dB/-60dB"), wxGBPosition(0, 3), wxDefaultSpan, cell, 3);

    // The gap before the phase group goes with it.
    wxSizerItem* phaseGap = options->Add(30, 5, 0, wxALIGN_CENTER_VERTICAL);

    // The phase group is built but never shown: the phase option comes from the settings.
    wxStaticText* phaseLabel = text("Phase Plot:");
    options->Add(phaseLabel, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* phaseGrid = new wxGridBagSizer(0, 0);
    options->Add(phaseGrid, 0, wxALIGN_CENTER_VERTICAL);
    m_none = new wxRadioButton(this, m_ids.phaseNone, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_none->SetValue(true);
    m_selectedCell = new wxRadioButton(this, m_ids.phaseSelected, wxEmptyString);
    m_allCells = new wxRadioButton(this, m_ids.phaseAll, wxEmptyString);
    wxWindow* phaseItems[] = {phaseLabel, m_none,        text("None"),     m_selectedCell,
                              text("Selected Cell"), m_allCells, text("All Cells")};
    // Starts at 1 because the label, item 0, already sits in the outer sizer. Item 1 goes to
    // column 0 and item 6 to column 5.
    for (int i = 1; i < 7; ++i)
        phaseGrid->Add(phaseItems[i], wxGBPosition(0, i - 1), wxDefaultSpan, cell, 3);
    for (wxWindow* w : phaseItems)
        w->Hide();
    phaseGap->Show(false);

    m_plot = new zwxGraphicPlot(this, m_ids.plot, wxDefaultPosition, wxSize(kPlotWidth, kPlotHeight));
    top->Add(m_plot, 0, wxFIXED_MINSIZE);

    // The buttons are children of this panel and are destroyed with it, so the handlers can
    // capture this.
    m_narrow->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRange(kRangeNarrow); });
    m_wide->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRange(kRangeWide); });
    m_none->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetPhase(kPhaseNone); });
    m_selectedCell->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetPhase(kPhaseSelectedCell); });
    m_allCells->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetPhase(kPhaseAllCells); });

    // Both calls use m_plot and the buttons, so they must follow their creation. Nothing is posted
    // here, unlike in SetRange.
    UpdateOptions();
    SetupAxes();
}

// The new value is stored first, as the buttons and axes are set from it. The notification is
// queued, so the graph handles it after the axes have changed. The choice stays in this frame; the
// settings are not written.
void GraphicPlotFrame::SetRange(int range)
{
    m_range = range;
    UpdateOptions();
    SetupAxes();
    PostNotify("GAIN");
}

// Same order as SetRange. The phase axis keeps its limits of -180 to 180; only the plot's phase
// mode depends on the option.
void GraphicPlotFrame::SetPhase(int phase)
{
    m_phase = phase;
    UpdateOptions();
    SetupAxes();
    PostNotify("PHASE");
}

// An unknown range falls back to narrow and an unknown phase option to none. SetValue sends no
// radio event, so this does not call SetRange or SetPhase again.
void GraphicPlotFrame::UpdateOptions()
{
    (m_range == kRangeWide ? m_wide : m_narrow)->SetValue(true);
    (m_phase == kPhaseSelectedCell ? m_selectedCell : m_phase == kPhaseAllCells ? m_allCells : m_none)
        ->SetValue(true);
    m_plot->ResetPlot();
}

void GraphicPlotFrame::SetupAxes()
{
    SetupPlotAxes(*m_plot, m_range, m_phase, CurrentSettings());
}

void GraphicPlotFrame::AddMagnitudeCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                         int drawMode)
{
    m_plot->AddMagnitudeCurve(points, colour, penWidth, drawMode);
}

void GraphicPlotFrame::AddPhaseCurve(const zwxGraphicDataArray& points, const wxColour& colour, int penWidth,
                                     int drawMode)
{
    m_plot->AddPhaseCurve(points, colour, penWidth, drawMode);
}

void GraphicPlotFrame::SetDragControl(int index, const zwxFilterDragControl& handle)
{
    m_plot->SetDragControl(index, handle);
}

// The width is held between the narrowest and the full plot width; the height is fixed. It returns
// early only if both the actual and the minimum width already match, which saves a new layout.
void GraphicPlotFrame::SetPlotWidth(int width)
{
    width = std::clamp(width, kNarrowestPlotWidth, kPlotWidth);
    if (width == m_plot->GetSize().x && width == m_plot->GetMinSize().x)
        return;
    m_plot->Resize(wxSize(width, kPlotHeight));
    // Drops the minimum left by the earlier SetSizeHints, so that the next one starts from the
    // resized plot.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
}

// One set of control ids per family, filled in by position, so the order must follow the members
// of PlotFrameIds.
const PlotFrameIds PanelRows<family::Brisa>::plotFrame{20192, 20193, 20194, 20195, 20198, 20201};
const PlotFrameIds PanelRows<family::Ruvo>::plotFrame{21106, 21107, 21108, 21109, 21110, 21111};
const PlotFrameIds PanelRows<family::Lm>::plotFrame{22110, 22111, 22112, 22113, 22114, 22115};

// Null until the frame has been made; UpdateCurves and RefreshCurve rely on this to do nothing
// that early.
zwxGraphicPlot* FramedGraph::GetPlot() const
{
    return m_frame ? m_frame->GetPlot() : nullptr;
}

// Returns false before making a frame if the panel itself cannot be created.
bool FramedGraph::CreateFramed(wxWindow* parent, CDeviceNode* node, const EqGraphTraits& traits)
{
    m_node = node;
    m_traits = traits;
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxBORDER_NONE,
                         "panel"))
        return false;
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_frame = m_traits.makeFrame(this, m_node, m_traits.frameId);
    top->Add(m_frame, 0, wxFIXED_MINSIZE);
    // The frame must be complete by now, because the override uses the plot at once. It also reads
    // members of the derived class, which have to be set before CreateFramed is called.
    BuildGraph();
    top->SetSizeHints(this);
    CentreOnParent();
    return true;
}

int FramedGraph::GetPlotWidth() const
{
    zwxGraphicPlot* plot = GetPlot();
    return plot ? plot->GetSize().x : 0;
}

// The frame is resized first, because this panel's sizer then measures it to find its own new
// size. Without a frame nothing happens.
void FramedGraph::SetPlotWidth(int width)
{
    if (!m_frame)
        return;
    m_frame->SetPlotWidth(width);
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
}

// The old series are emptied first because the new points are appended. Callers must make sure
// that the plot exists. Refresh only requests a repaint, which follows later.
void FramedGraph::ShowSum(const zwxGraphicDataArray& magnitude, const zwxGraphicDataArray& phase)
{
    zwxGraphicPlot* plot = GetPlot();
    plot->m_magSeries.Clear();
    plot->m_magSeries.AppendCopies(magnitude);
    plot->m_phaseSeries.Clear();
    plot->m_phaseSeries.AppendCopies(phase);
    plot->Refresh();
}

// wxPostEvent queues a clone, so the caller may reuse or change its event afterwards, and the row
// handles it only after the current handler has returned. A null row is skipped.
void FramedGraph::PostTo(wxWindow* row, const wxCommandEvent& event)
{
    if (row)
        wxPostEvent(row->GetEventHandler(), event);
}

// The parent is the graph panel that made the frame; without a parent the change stays local.
void GraphicPlotFrame::PostNotify(const wxString& param)
{
    if (wxWindow* parent = GetParent())
        wxPostEvent(parent, MakePanelNotify(this, "GRAPHPLOT", param, 0));
}

} // namespace sonvia

// The family classes share the whole construction and supply only their own control ids.
BrisaGraphicPlotpanel::BrisaGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    Create(parent, node, id, sonvia::PanelRows<sonvia::family::Brisa>::plotFrame);
}

RuvoGraphicPlotpanel::RuvoGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    Create(parent, node, id, sonvia::PanelRows<sonvia::family::Ruvo>::plotFrame);
}

LmGraphicPlotpanel::LmGraphicPlotpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    Create(parent, node, id, sonvia::PanelRows<sonvia::family::Lm>::plotFrame);
}
