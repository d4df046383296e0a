/*
 * Offers four channels as radio buttons in two pair columns and words them after the amplifier's
 * current mode and ganging. A click goes to SelectChannel, which stores the index and calls
 * RefreshSelection; that method redraws buttons, labels and pair texts from m_selection and the
 * device data. Nothing is sent to the device from here, and a mode changed elsewhere shows up at
 * the next RefreshSelection.
 */
#include "panels/device/ChannelSelectionPanel.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "panels/device/ChannelPairPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(RuvoxChannelSelectionpanel, wxPanel);

namespace {

// What a pair shows: the one-channel label when bridged, the pair text.
struct PairLook {
    const char* bridgedLabel;
    const char* label;
    const char* notGanged;
};

constexpr PairLook kPairLooks[2] = {{"Ch1+2", "Ch1", "     "}, {"Ch3+4", "Ch3", "      "}};

} // namespace

RuvoxChannelSelectionpanel::RuvoxChannelSelectionpanel(wxWindow* parent, CDeviceNode* node, bool outputSide,
                                                       int pairCount, wxWindowID id)
{
    Init();
    Create(parent, node, outputSide, pairCount, id);
}

// Forgets the widget pointers without destroying the widgets; a null m_radio[0] makes
// RefreshSelection return early.
void RuvoxChannelSelectionpanel::Init()
{
    for (int k = 0; k < kChannels; ++k) {
        m_radio[k] = nullptr;
        m_label[k] = nullptr;
    }
    m_pairText[0] = m_pairText[1] = nullptr;
    m_selection = 0;
}

bool RuvoxChannelSelectionpanel::Create(wxWindow* parent, CDeviceNode* node, bool outputSide, int pairCount,
                                        wxWindowID id)
{
    BindNode(node);
    // Side and pair count have to be set before CreateControls runs, since it ends in
    // RefreshSelection, which reads both.
    m_outputSide = outputSide;
    m_pairCount = pairCount;
    return CreatePanel(parent, id, 0);
}

void RuvoxChannelSelectionpanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    for (int pair = 0; pair < 2; ++pair) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        for (int k = 2 * pair; k < 2 * pair + 2; ++k) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            // The group style on the first button alone puts all four into one exclusive group
            // across both columns.
            m_radio[k] = new wxRadioButton(this, kFirstRadioId + k, wxString(), wxDefaultPosition, wxDefaultSize,
                                           k == 0 ? wxRB_GROUP : 0);
            m_radio[k]->Bind(wxEVT_RADIOBUTTON, [this, k](wxCommandEvent& event) {
                event.Skip();
                SelectChannel(k);
            });
            m_label[k] = new wxStaticText(this, wxID_STATIC, wxString::Format("Ch%d", k + 1));
            row->Add(m_radio[k], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            row->Add(m_label[k], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
            column->Add(row);
        }
        m_pairText[pair] = new wxStaticText(this, wxID_STATIC, kPairLooks[pair].notGanged);
        column->Add(m_pairText[pair], 0, wxALL, 2);
        top->Add(column, 0, wxALL, 5);
    }
    RefreshSelection();
}

void RuvoxChannelSelectionpanel::SelectChannel(int channel)
{
    m_selection = channel;
    RefreshSelection();
}

void RuvoxChannelSelectionpanel::RefreshSelection()
{
    if (!m_radio[0])
        return;
    // A stored index outside 0 to 3 is shown as the first channel.
    const int selected = m_selection >= 0 && m_selection < kChannels ? m_selection : 0;
    for (int k = 0; k < kChannels; ++k)
        m_radio[k]->SetValue(k == selected);

    auto* data = dynamic_cast<CRuvoDeviceData*>(m_deviceData);
    const sonvia::ChannelPair* pairs[2] = {&sonvia::kPair12, &sonvia::kPair34};
    for (int pair = 0; pair < 2; ++pair) {
        const sonvia::ChannelPair& fields = *pairs[pair];
        const PairLook& look = kPairLooks[pair];
        const int first = 2 * pair;
        // Without amplifier data both flags are false and the pair reads as two separate channels.
        const bool bridged = data && (data->*fields.mode).value == sonvia::ChannelPairPanel::kBridge;
        const bool ganged = data && (data->*(m_outputSide ? fields.outputGang : fields.inputGang)).value == 1;
        // Bridge outranks ganging in the text. For pair 1 in BRIDGE, label 2 reads Ch3+4, button
        // and label 3 vanish and the pair text is Bridge.
        m_label[first]->SetLabel(bridged ? look.bridgedLabel : look.label);
        m_radio[first + 1]->Show(!bridged);
        m_label[first + 1]->Show(!bridged);
        m_pairText[pair]->SetLabel(bridged ? "Bridge" : (ganged ? "Ganged" : look.notGanged));
    }
    // Has to follow the loop above, whose Show calls would bring channels 3 and 4 back.
    if (m_pairCount == 1) {
        for (int k = 2; k < kChannels; ++k) {
            m_radio[k]->Hide();
            m_label[k]->Hide();
        }
    }
    for (wxStaticText* label : m_label)
        label->SetForegroundColour(GetForegroundColour());
    // Label texts and visibility have changed, so the layout is redone and the panel fitted to it.
    Layout();
    GetSizer()->SetSizeHints(this);
}
