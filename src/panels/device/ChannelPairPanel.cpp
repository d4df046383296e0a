/*
 * Shows and edits the mode and the ganging of one amplifier channel pair. A constant row of member
 * pointers says which fields belong to the pair, so one class serves channels 1-2 and 3-4. A click
 * runs through OnModeSelected or OnGanging and a Yes/No question to ApplyMode or ApplyGanging,
 * which change the device data. Reshow then reloads the controls from that data whether the answer
 * was yes or no, so the data and not the widget decides what is seen.
 */
#include "panels/device/ChannelPairPanel.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/DeviceTypes.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/device/SetupLook.h"

namespace sonvia {

const ChannelPair kPair12{&CRuvoDeviceData::Ch12Mode,
                          &CRuvoDeviceData::Ch12InGang,
                          &CRuvoDeviceData::Ch12OutGang,
                          0,
                          "Config Ch. 1-2",
                          21001,
                          21002,
                          21003,
                          true};
// Unlike kPair12, this row leaves modeRoutesChannels false, so choosing a mode here touches
// neither routing nor channel contents.
const ChannelPair kPair34{&CRuvoDeviceData::Ch34Mode,
                          &CRuvoDeviceData::Ch34InGang,
                          &CRuvoDeviceData::Ch34OutGang,
                          2,
                          "Config Ch. 3-4",
                          21048,
                          21049,
                          21050,
                          false};

void ChannelPairPanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    CreatePanel(parent, id, 0);
}

// Gives null when no data is bound or when it belongs to another device type, so callers have to
// test the result.
CRuvoDeviceData* ChannelPairPanel::Data() const
{
    return dynamic_cast<CRuvoDeviceData*>(m_deviceData);
}

void ChannelPairPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    top->Add(MakeTitle(this, m_pair->title), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    auto* grid = new wxGridBagSizer(0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    modeRow->Add(new wxStaticText(this, wxID_STATIC, "Mode:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The list order is the device's mode value: the index goes into ApplyMode and comes back
    // through SetSelection unchanged, and BRIDGE has to stay at index 2 to match kBridge.
    const wxString modes[] = {"STEREO   ", "PARALLEL ", "BRIDGE   "};
    m_mode = new wxComboBox(this, m_pair->modeId, modes[0], wxDefaultPosition, wxSize(100, -1), 3, modes,
                            wxCB_READONLY);
    m_mode->SetSelection(0);
    WidenToEntries(*m_mode, 100);
    modeRow->Add(m_mode, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(modeRow, wxGBPosition(0, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, 5);

    m_inputGang = new wxCheckBox(this, m_pair->inputId, "   Input Ganging ");
    auto* inputRow = new wxBoxSizer(wxHORIZONTAL);
    inputRow->Add(m_inputGang, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(inputRow, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND);
    m_outputGang = new wxCheckBox(this, m_pair->outputId, "   Output Ganging");
    auto* outputRow = new wxBoxSizer(wxHORIZONTAL);
    outputRow->Add(m_outputGang, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(outputRow, wxGBPosition(2, 0), wxGBSpan(1, 1), wxEXPAND | wxBOTTOM, 5);

    m_mode->Bind(wxEVT_COMBOBOX, &ChannelPairPanel::OnModeSelected, this);
    m_inputGang->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnGanging(event, false); });
    m_outputGang->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { OnGanging(event, true); });

    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void ChannelPairPanel::UpdateFromDevice(int, int, int, int)
{
    CRuvoDeviceData* data = Data();
    // m_mode is null until CreateControls has run, and it stands for the two check boxes as well,
    // which are made in the same call.
    if (!data || !m_mode)
        return;
    m_mode->SetSelection((data->*m_pair->mode).value);
    m_inputGang->SetValue((data->*m_pair->inputGang).value != 0);
    m_outputGang->SetValue((data->*m_pair->outputGang).value != 0);
}

void ChannelPairPanel::ApplyAccessState(const COptions& options, int)
{
    CRuvoDeviceData* data = Data();
    if (!data || !m_mode)
        return;
    const bool kindAllowed = IsEditablePresetKind(data->GetPresetKind());
    auto apply = [&](wxWindow* control, const CBaseData& param) {
        Access access = AccessRule(options, param.GlobalInfo);
        // The preset kind can only take editing away: Enabled becomes Disabled, while another
        // access result stays as the rule gave it.
        if (access == Access::Enabled && !kindAllowed)
            access = Access::Disabled;
        ApplyAccess(access, {control});
    };
    apply(m_mode, data->*m_pair->mode);
    apply(m_inputGang, data->*m_pair->inputGang);
    apply(m_outputGang, data->*m_pair->outputGang);
    // Placed after the access rule so that BRIDGE hides the boxes whatever the rule decided.
    if ((data->*m_pair->mode).value == kBridge) {
        m_inputGang->Hide();
        m_outputGang->Hide();
    }
    Layout();
}

void ChannelPairPanel::ApplyMode(int mode)
{
    CRuvoDeviceData* data = Data();
    if (!data)
        return;
    SendValue(data->*m_pair->mode, mode);
    if (m_pair->modeRoutesChannels) {
        CBaseData& first = data->Inputs[m_pair->first].Routing.Routing;
        CBaseData& second = data->Inputs[m_pair->first + 1].Routing.Routing;
        // STEREO gives the two inputs routing 0 and 1; PARALLEL and BRIDGE give both of them 2.
        first.value = mode == 0 ? 0 : 2;
        second.value = mode == 0 ? 1 : 2;
    }
    // The other modes leave the ganging flags alone, so a pair that was bridged stays ganged until
    // its boxes are cleared.
    if (mode != kBridge)
        return;
    // With routing, ApplyGanging sets both flags and copies the first channel; without it just the
    // flags are sent.
    if (m_pair->modeRoutesChannels) {
        ApplyGanging(false, true);
        ApplyGanging(true, true);
        return;
    }
    SendValue(data->*m_pair->inputGang, 1);
    SendValue(data->*m_pair->outputGang, 1);
}

void ChannelPairPanel::ApplyGanging(bool output, bool on)
{
    CRuvoDeviceData* data = Data();
    if (!data)
        return;
    SendValue(data->*(output ? m_pair->outputGang : m_pair->inputGang), on ? 1 : 0);
    if (!on)
        return;
    const int a = m_pair->first;
    if (output)
        data->Outputs[a + 1].CopyValues(data->Outputs[a]);
    else
        data->Inputs[a + 1].CopyValues(data->Inputs[a]);
}

bool ChannelPairPanel::Confirm()
{
    return wxMessageBox("This option will change many datas on channels.\n\nDo you CONFIRM to proceed?", "Exit Sonvia",
                        wxYES_NO | wxNO_DEFAULT | wxICON_INFORMATION, this) == wxYES;
}

void ChannelPairPanel::Reshow()
{
    // Setting a selection or a check mark from code raises no wx command event, so this does not
    // lead back into the handlers.
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions(), m_deviceData ? m_deviceData->GetLockType() : 0);
}

void ChannelPairPanel::OnModeSelected(wxCommandEvent& event)
{
    event.Skip();
    if (Confirm())
        ApplyMode(m_mode->GetSelection());
    Reshow();
}

void ChannelPairPanel::OnGanging(wxCommandEvent& event, bool output)
{
    event.Skip();
    // The box already shows the new state when the event arrives, so GetValue is the wanted
    // setting; after a No, Reshow puts the old one back.
    if (Confirm())
        ApplyGanging(output, (output ? m_outputGang : m_inputGang)->GetValue());
    Reshow();
}

} // namespace sonvia

// wx creates these classes by name through their default constructors, which bind no node and
// build no controls.
wxIMPLEMENT_DYNAMIC_CLASS(RuvoConfigCh12panel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoConfigCh34panel, wxPanel);

RuvoConfigCh12panel::RuvoConfigCh12panel() : ChannelPairPanel(sonvia::kPair12) {}

RuvoConfigCh12panel::RuvoConfigCh12panel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : ChannelPairPanel(sonvia::kPair12)
{
    Construct(parent, node, id);
}

RuvoConfigCh34panel::RuvoConfigCh34panel() : ChannelPairPanel(sonvia::kPair34) {}

RuvoConfigCh34panel::RuvoConfigCh34panel(wxWindow* parent, CDeviceNode* node) : ChannelPairPanel(sonvia::kPair34)
{
    Construct(parent, node, kWindowId);
}
