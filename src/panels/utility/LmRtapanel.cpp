/*
 * Shows the analyser's band plot with a microphone gain selector under it, and keeps the selector,
 * the mirrored gain and the block's gain value in step. Building sets up the plot's axes, grids
 * and colours, then takes the gain from the block. ShowGain carries the block's value to the
 * selector; a user's choice runs the other way, through the mirror to SendUnmarked. Without a
 * block the controls are still built, but no gain is read or sent.
 */
#include "panels/utility/LmRtapanel.h"

#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/CSettings.h"
#include "devices/CDeviceData.h"
#include "model/CRta.h"
#include "panels/common/AccessRule.h"
#include "panels/common/EditorColours.h"
#include "panels/common/PanelFamily.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/SendUnmarked.h"

using namespace sonvia;

wxIMPLEMENT_DYNAMIC_CLASS(LmRtapanel, wxPanel);

wxBEGIN_EVENT_TABLE(LmRtapanel, wxPanel)
    EVT_COMBOBOX(LmRtapanel::kGainId, LmRtapanel::OnGainChoice)
wxEND_EVENT_TABLE()

namespace {

// The position of a text is the gain value itself: 0 reads +12dB, 2 reads 0dB and 5 reads -20dB.
// Reordering the texts would change what a choice sends.
constexpr const char* kGainTexts[] = {"Gain +12dB", "Gain + 6dB", "Gain   0dB",
                                      "Gain - 6dB", "Gain -12dB", "Gain -20dB"};

} // namespace

LmRtapanel::LmRtapanel(wxWindow* parent, CRta* block, CDeviceNode* node) : m_block(block)
{
    BindNode(node);
    if (m_block) {
        m_gainMin = m_block->MicGain.GlobalInfo.min;
        m_gainMax = m_block->MicGain.GlobalInfo.max;
    }
    CreatePanel(parent, wxID_ANY, wxBORDER_NONE);
}

// Values without an item of their own fall to item 0, so -1 and 6 both give 0 while 5 stays 5, and
// the selector is given a valid item.
int LmRtapanel::RtaGainSelection(int gain)
{
    return gain >= 1 && gain <= 5 ? gain : 0;
}

void LmRtapanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    auto* column = new wxBoxSizer(wxVERTICAL);
    top->Add(column, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_plot = new LmGraphRtaPlotpanel(this, m_node, 0, 0, wxSize(kPlotWidth, kPlotHeight));
    column->Add(m_plot, 1, wxFIXED_MINSIZE | wxRIGHT, 2);
    auto* under = new wxBoxSizer(wxHORIZONTAL);
    column->Add(under, 0, wxALIGN_CENTER_HORIZONTAL);
    auto* gainRow = new wxBoxSizer(wxHORIZONTAL);
    under->Add(gainRow, 0, wxALIGN_CENTER_VERTICAL | wxBOTTOM, 5);
    m_label = new wxStaticText(this, wxID_STATIC, "RTA mic Gain:");
    SetColours(*m_label, GetBackgroundColour(), GetForegroundColour());
    gainRow->Add(m_label, 0, wxALIGN_CENTER_VERTICAL);
    gainRow->Add(5, 5, 0, wxALL, 5);
    wxArrayString texts;
    for (const char* text : kGainTexts)
        texts.Add(text);
    m_gain = new wxComboBox(this, kGainId, wxString(), wxDefaultPosition, wxDefaultSize, texts, wxCB_READONLY,
                            wxDefaultValidator, "comboBox");
    m_gain->SetFont(BoxedFont());
    m_gain->SetForegroundColour(kBoxedText);
    m_gain->SetBackgroundColour(kBoxedBack);
    m_gain->SetSelection(0);
    gainRow->Add(m_gain, 0, wxALIGN_CENTER_VERTICAL);

    ConfigurePlot();
    m_plot->Recalc();
    ShowGain();
    Refresh();
    ApplyAccessState(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void LmRtapanel::ConfigurePlot()
{
    m_plot->SetBandwidthMode(2);
    m_plot->SetAxesShown(true);
    m_plot->SetFrequencyRange(10, 24000);
    std::vector<double> grid;
    std::vector<wxString> labels;
    static const char* const kDecadeLabels[3][9] = {{"", "20Hz", "", "", "50Hz", "", "", "", ""},
                                                    {"100Hz", "200Hz", "", "", "500Hz", "", "", "", ""},
                                                    {"1kHz", "2kHz", "", "", "5kHz", "", "", "", ""}};
    double decade = 10;
    for (const auto& decadeLabels : kDecadeLabels) {
        // Nine lines per decade: 10 to 90, then 100 to 900, then 1000 to 9000. A label is pushed
        // with each line, even an empty one, so that both lists stay equally long: 27 entries here
        // and 4 below.
        for (int k = 1; k <= 9; ++k) {
            grid.push_back(decade * k);
            labels.emplace_back(decadeLabels[k - 1]);
        }
        decade *= 10;
    }
    for (const auto& [f, label] : {std::pair{10000.0, "10kHz"}, {20000.0, "20kHz"}, {30000.0, ""}, {32000.0, ""}}) {
        grid.push_back(f);
        labels.emplace_back(label);
    }
    m_plot->SetFrequencyGrid(grid, labels);
    m_plot->SetLevelRange(-32, 0);
    // The printed scale lies 14 above the plot's own levels: the line at -14 is labelled 0dB, -2
    // is +12dB and -26 is -12dB.
    m_plot->SetLevelGrid({0, -2, -6, -10, -14, -18, -22, -26, -30},
                         {"", " +12dB", "  +8dB", "  +4dB", "   0dB", "  -4dB", "  -8dB", " -12dB", "signal"});
    const auto& colours = CurrentSettings().m_plotColours;
    m_plot->SetBackgroundColour(colours[0]);
    m_plot->SetForegroundColour(colours[1]);
    for (int k = 1; k <= 5; ++k)
        m_plot->SetColour(k, colours[static_cast<size_t>(k)]);
    // Colour 6 skips settings entries 6 and 7, so the settings must hold at least nine colours.
    m_plot->SetColour(6, colours[8]);
    m_plot->SetPenWidths(1, 2);
    m_plot->SetLabelFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));
}

void LmRtapanel::ShowGain()
{
    if (!m_block)
        return;
    // The mirror keeps the block's value as it is; only the selector folds unlisted values to item
    // 0.
    m_micGain = m_block->MicGain.value;
    m_gain->SetSelection(RtaGainSelection(m_micGain));
    Refresh();
}

void LmRtapanel::SendMicGain(int gain)
{
    if (!m_block)
        return;
    SendUnmarked(*this, m_block->MicGain, gain);
}

void LmRtapanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_block)
        return;
    ApplyAccess(AccessRule(options, m_block->MicGain.GlobalInfo), {m_label, m_gain});
    Layout();
}

void LmRtapanel::OnGainChoice(wxCommandEvent&)
{
    // With nothing selected the list answers -1, which is stored and sent as 0.
    m_micGain = RtaGainSelection(m_gain->GetSelection());
    SendMicGain(m_micGain);
}
