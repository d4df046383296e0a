/*
 * Plots one total response curve per output: its crossover plus, as the check boxes say, the
 * output EQ, the output gain and the input EQ. Create binds the calculators to the device's blocks
 * through the family's traits and builds the controls; the Calc methods then fill one curve per
 * block, and SumCurves adds them up and hands the totals to the plot. A new range or a toggled box
 * just sums again, while edited block values need Recompute. The choices are read from the node
 * and written back to it, so a later panel on the same node starts with them.
 */
#include "panels/plot/OverallResponsePlot.h"

#include <algorithm>
#include <vector>

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/EditorColours.h"
#include "panels/common/PanelRows.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/zwxPalettes.h"
#include "widgets/response/ResponseEngine.h"

namespace sonvia {

namespace {

constexpr int kPolyline = 1;
constexpr int kCurvePen = 2;

// Input 1's static EQ and every output slot's level, static EQ and crossover.
template <class Data>
int BindOverall(CDeviceData* data, OverallBlocks& blocks)
{
    // A null pointer or another family's data fails the cast; the blocks stay as passed in and the
    // count is 0.
    auto* family = dynamic_cast<Data*>(data);
    if (!family)
        return 0;
    // These are addresses inside the device data, not copies.
    blocks.inputEq = &family->Inputs[0].StaticEq;
    // Limited by both arrays, the family's outputs and the slots of OverallBlocks.
    for (int k = 0; k < std::min<int>(Data::kMaxOutputs, OverallBlocks::kMaxOutputs); ++k) {
        auto& out = family->Outputs[static_cast<size_t>(k)];
        blocks.outputs[static_cast<size_t>(k)] = {&out.Level, &out.StaticEq, &out.Xover};
    }
    // The used outputs are counted separately from the binding above, which covers unused outputs
    // too, because some traits have all slots computed.
    return family->UsedOutputs();
}

constexpr const char* kSpeakerLegends[] = {"Output Low", "Output High"};
constexpr const char* kChannelLegends[] = {"Output Ch1", "Output Ch2", "Output Ch3",
                                           "Output Ch4", "Output Ch5", "Output Ch6"};

} // namespace

bool OverallResponsePlot::Create(wxWindow* parent, CDeviceNode* node, const OverallPlotTraits& traits)
{
    m_node = node;
    m_data = node ? node->GetLiveData() : nullptr;
    m_traits = traits;
    OverallBlocks blocks;
    // Limited to the family's slots, since the count later selects paths and legends.
    m_outputs = std::clamp(m_traits.bind(m_data, blocks), 0, m_traits.slots);
    if (node) {
        // A stored range other than 0 or 1 reads as the narrow one, in the buttons and axes alike.
        m_range = node->m_plotRange == 1 ? 1 : 0;
        m_includeInputEq = node->m_includeInputStaticEq;
        m_includeOutputEq = node->m_includeOutputEq;
        m_includeGains = node->m_includeOutputGains;
    }
    // Where bind found no block, the calculators are given null.
    for (int b = 0; b < kBands; ++b)
        m_inputEq[b].SetBlock(blocks.inputEq ? &blocks.inputEq->Bands[b] : nullptr);
    // ComputedOutputs depends on m_traits and m_outputs, so both have to be set before this loop.
    for (int o = 0; o < ComputedOutputs(); ++o) {
        const OverallBlocks::Output& out = blocks.outputs[o];
        OutputPath& path = m_paths[o];
        path.level.SetBlock(out.level);
        for (int b = 0; b < kBands; ++b)
            path.eq[b].SetBlock(out.eq ? &out.eq->Bands[b] : nullptr);
        for (int f = 0; f < kFilters; ++f)
            path.xover[f].SetBlock(out.xover ? &out.xover->Filters[f] : nullptr);
    }
    // The binding comes first because CreateControls already calculates the curves. On failure
    // neither the controls nor the plot exist.
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "panel"))
        return false;
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
    return true;
}

void OverallResponsePlot::CreateControls()
{
    ApplyEditorColours(*this, SettingsOf(MainWindowOf(m_node)));
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* rangeRow = new wxGridBagSizer(0, 0);
    top->Add(rangeRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    const int cell = wxALIGN_CENTER | wxALL;
    // wxRB_GROUP starts a group that the wide button joins by lacking the style, which makes the
    // two exclusive. Their texts are separate static controls.
    m_narrow = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // Provisional; UpdateOptions selects the range taken from the node.
    m_narrow->SetValue(true);
    rangeRow->Add(m_narrow, wxGBPosition(0, 0), wxDefaultSpan, cell, 3);
    rangeRow->Add(new wxStaticText(this, wxID_STATIC, "+20dB/-20dB"), wxGBPosition(0, 1), wxDefaultSpan, cell, 3);
    m_wide = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    rangeRow->Add(m_wide, wxGBPosition(0, 2), wxDefaultSpan, cell, 3);
    rangeRow->Add(new wxStaticText(this, wxID_STATIC, "+20dB/-60dB"), wxGBPosition(0, 3), wxDefaultSpan, cell, 3);

    auto* body = new wxBoxSizer(wxHORIZONTAL);
    top->Add(body, 0, wxALIGN_CENTER_HORIZONTAL);
    m_plot = new zwxGraphicPlot(this, wxID_ANY, wxDefaultPosition, wxSize(kPlotWidth, kPlotHeight));
    body->Add(m_plot, 0, wxEXPAND | wxFIXED_MINSIZE);
    auto* column = new wxBoxSizer(wxVERTICAL);
    body->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    const auto box = [&](const char* label) {
        auto* check = new wxCheckBox(this, wxID_ANY, label);
        column->Add(check, 0, wxALIGN_LEFT);
        column->Add(20, 5, 0);
        return check;
    };
    m_inputEqBox = box("Include Input Static EQ");
    m_gainsBox = box("Include Ouput Gains");
    m_outputEqBox = box("Include Output EQ");
    // Exactly as many legends as slots are made, and UpdateOptions loops over the same number.
    for (int k = 0; k < m_traits.slots; ++k) {
        if (k > 0)
            column->Add(50, m_traits.legendSpacerHeight, 0);
        m_legends[k] = new wxStaticText(this, wxID_STATIC, m_traits.legends[k]);
        column->Add(m_legends[k], 0, wxALIGN_CENTER_HORIZONTAL);
    }

    m_narrow->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRange(0); });
    m_wide->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { SetRange(1); });
    m_inputEqBox->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) {
        OnInclude(e, m_includeInputEq, &CDeviceNode::m_includeInputStaticEq);
    });
    m_gainsBox->Bind(wxEVT_CHECKBOX,
                     [this](wxCommandEvent& e) { OnInclude(e, m_includeGains, &CDeviceNode::m_includeOutputGains); });
    m_outputEqBox->Bind(wxEVT_CHECKBOX,
                        [this](wxCommandEvent& e) { OnInclude(e, m_includeOutputEq, &CDeviceNode::m_includeOutputEq); });

    // The order matters: the axes and options reset the plot, the curves must be calculated before
    // they can be summed, and SumCurves fills the plot last.
    SetupAxes();
    UpdateOptions();
    CalcAllCurves();
    SumCurves();
}

int OverallResponsePlot::ComputedOutputs() const
{
    // With computeAllSlots, as for Brisa, both slots are calculated even when one is in use; the
    // other families calculate the used outputs.
    return m_traits.computeAllSlots ? m_traits.slots : m_outputs;
}

int OverallResponsePlot::GetDrawnOutputs() const
{
    // At least one curve is drawn when all slots are computed: no used outputs still gives one for
    // Brisa but none for Ruvo or Lm. The result never exceeds ComputedOutputs, so no path is drawn
    // that was not calculated.
    return m_traits.computeAllSlots ? std::max(m_outputs, 1) : m_outputs;
}

void OverallResponsePlot::SetupAxes()
{
    SetupPlotAxes(*m_plot, m_range, kPhaseNone, SettingsOf(MainWindowOf(m_node)));
}

// Brings the controls in line with the members. In wxWidgets SetValue on radio buttons and check
// boxes sends no event, so this does not run the handlers again.
void OverallResponsePlot::UpdateOptions()
{
    (m_range == 1 ? m_wide : m_narrow)->SetValue(true);
    for (int k = 0; k < m_traits.slots; ++k) {
        m_legends[k]->SetForegroundColour(OutputColours[k]);
        m_legends[k]->Show(k < m_outputs);
    }
    m_inputEqBox->SetValue(m_includeInputEq);
    m_gainsBox->SetValue(m_includeGains);
    m_outputEqBox->SetValue(m_includeOutputEq);
    m_plot->ResetPlot();
}

void OverallResponsePlot::CalcInputEqCurves()
{
    // Calculated once for the panel, as all outputs share the input EQ; SumCurves adds the same
    // curves to each path.
    for (int b = 0; b < kBands; ++b)
        m_inputEq[b].CalcResponse(m_inputCurves[b].magnitude, m_inputCurves[b].phase, kSampleRate, false);
}

void OverallResponsePlot::CalcGainCurves()
{
    for (int o = 0; o < ComputedOutputs(); ++o) {
        OutputPath& path = m_paths[o];
        path.level.CalcResponse(path.levelCurve.magnitude, path.levelCurve.phase, kSampleRate);
    }
}

void OverallResponsePlot::CalcOutputEqCurves()
{
    for (int b = 0; b < kBands; ++b)
        for (int o = 0; o < ComputedOutputs(); ++o) {
            OutputPath& path = m_paths[o];
            path.eq[b].CalcResponse(path.eqCurves[b].magnitude, path.eqCurves[b].phase, kSampleRate, false);
        }
}

void OverallResponsePlot::CalcXoverCurves()
{
    for (int f = 0; f < kFilters; ++f)
        for (int o = 0; o < ComputedOutputs(); ++o) {
            OutputPath& path = m_paths[o];
            path.xover[f].CalcResponse(path.xoverCurves[f].magnitude, path.xoverCurves[f].phase, kSampleRate);
        }
}

// Ignores the check boxes, so every part is ready when a box is ticked later and OnInclude need
// not calculate.
void OverallResponsePlot::CalcAllCurves()
{
    CalcInputEqCurves();
    CalcGainCurves();
    CalcOutputEqCurves();
    CalcXoverCurves();
}

// For changed block values. The number of used outputs is not read again here, so it stays as
// Create found it.
void OverallResponsePlot::Recompute()
{
    UpdateOptions();
    CalcAllCurves();
    SumCurves();
}

void OverallResponsePlot::SumCurves()
{
    // Cleared first, or each new sum would be added on top of the curves already in the plot.
    m_plot->ClearMagnitudeCurves();
    m_plot->ClearPhaseCurves();
    for (int o = 0; o < GetDrawnOutputs(); ++o) {
        OutputPath& path = m_paths[o];
        // The crossover always; the rest as the boxes say.
        std::vector<const Curve*> parts{&path.xoverCurves[0], &path.xoverCurves[1]};
        if (m_includeOutputEq)
            for (const Curve& c : path.eqCurves)
                parts.push_back(&c);
        if (m_includeGains)
            parts.push_back(&path.levelCurve);
        if (m_includeInputEq)
            for (const Curve& c : m_inputCurves)
                parts.push_back(&c);
        // Both lists come from the same parts, so magnitude and phase cover the same blocks. The
        // parts are pointers to member curves, which stay put during the loop. The leading ::
        // below picks the free function over this method of the same name.
        std::vector<const zwxGraphicDataArray*> magnitudes, phases;
        for (const Curve* c : parts) {
            magnitudes.push_back(&c->magnitude);
            phases.push_back(&c->phase);
        }
        ::SumCurves(magnitudes, path.total.magnitude, false);
        ::SumCurves(phases, path.total.phase, true);
        m_plot->AddMagnitudeCurve(path.total.magnitude, OutputColours[o], kCurvePen, kPolyline);
        m_plot->AddPhaseCurve(path.total.phase, OutputColours[o], kCurvePen, kPolyline);
    }
    m_plot->Refresh();
}

void OverallResponsePlot::SetRange(int range)
{
    m_range = range;
    if (m_node)
        m_node->m_plotRange = range;
    // The block curves don't depend on the range, so nothing is recalculated; but the axes and
    // options reset the plot, and SumCurves has to fill it afterwards.
    SetupAxes();
    UpdateOptions();
    SumCurves();
}

// Shared by the three boxes: flag is the panel's own copy, which also serves without a node, and
// nodeFlag names the node's member that remembers it.
void OverallResponsePlot::OnInclude(wxCommandEvent& event, bool& flag, bool CDeviceNode::*nodeFlag)
{
    flag = event.IsChecked();
    if (m_node)
        m_node->*nodeFlag = flag;
    SumCurves();
    // Lets the event go on to further handlers.
    event.Skip();
}

// A legend list needs at least as many names as there are slots: Brisa uses both speaker names,
// Ruvo the first four channel names and Lm all six.
const OverallPlotTraits PanelRows<family::Brisa>::globalPlot{&BindOverall<CCoreDeviceData>, 2, true, kSpeakerLegends,
                                                             5};
const OverallPlotTraits PanelRows<family::Ruvo>::globalPlot{&BindOverall<CRuvoDeviceData>, 4, false, kChannelLegends,
                                                            5};
const OverallPlotTraits PanelRows<family::Lm>::globalPlot{&BindOverall<CLmDeviceData>, 6, false, kChannelLegends, 0};

} // namespace sonvia

// Used outside the namespace because the panel classes are global. The constructors just call
// Create with their family's row, so what differs between the families belongs in the rows above.
#define SONVIA_OVERALL_PLOT_IMPL(Name, Family)                                                         \
    wxIMPLEMENT_DYNAMIC_CLASS(Name, wxPanel);                                                          \
    Name::Name(wxWindow* parent, CDeviceNode* node)                                                    \
    {                                                                                                  \
        Create(parent, node, sonvia::PanelRows<sonvia::family::Family>::globalPlot);                   \
    }

SONVIA_OVERALL_PLOT_IMPL(BrisaGlobalGraphicPlotpanel, Brisa)
SONVIA_OVERALL_PLOT_IMPL(RuvoGlobalGraphicPlotpanel, Ruvo)
SONVIA_OVERALL_PLOT_IMPL(LmGlobalGraphicPlotpanel, Lm)
