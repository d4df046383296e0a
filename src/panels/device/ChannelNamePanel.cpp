/*
 * Edits channel names held in the device data, one table row per name. A subclass's Create binds
 * the node and calls SetRows before the panel is built, since CreateControls makes a caption and a
 * field for each row; from then on one index serves m_rows, m_captions and m_fields. An edit runs
 * through ApplyName: store the name, mark the preset, show the stored form, send the setup image.
 * Refreshes come in through UpdateFromDevice, and ApplyAccessState decides what is shown and
 * enabled.
 */
#include "panels/device/ChannelNamePanel.h"

#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "appstate/COptions.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/device/SetupLook.h"
#include "util/NameText.h"
#include "widgets/NameField.h"

namespace sonvia {

namespace {

// Looks up a name with bounds taken from the device class; a channel it lacks gives null, and any
// side other than 0 counts as outputs.
template <class Data>
CBaseName* NameIn(Data& data, int side, int channel)
{
    if (channel < 0)
        return nullptr;
    if (side == 0)
        return channel < Data::kMaxInputs ? &data.Inputs[channel].Name : nullptr;
    return channel < Data::kMaxOutputs ? &data.Outputs[channel].Name : nullptr;
}

bool IsFourChannelAmplifier(int type)
{
    return type == 71 || type == 72;
}

} // namespace

ChannelNamePanel::~ChannelNamePanel() = default;

// Call before the controls exist: a later change of the row count would leave the captions and
// fields out of step with m_rows.
void ChannelNamePanel::SetRows(std::vector<NameRow> rows, bool refreshAll, int border)
{
    m_rows = std::move(rows);
    m_refreshAll = refreshAll;
    m_border = border;
}

CBaseName* ChannelNamePanel::Name(int side, int channel) const
{
    if (auto* amp = dynamic_cast<CRuvoDeviceData*>(m_deviceData))
        return NameIn(*amp, side, channel);
    if (auto* processor = dynamic_cast<CLmDeviceData*>(m_deviceData))
        return NameIn(*processor, side, channel);
    return nullptr;
}

bool ChannelNamePanel::RowExists(const NameRow& row) const
{
    return !row.fourChannelsOnly || (m_deviceData && IsFourChannelAmplifier(m_deviceData->GetType()));
}

void ChannelNamePanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_title = MakeTitle(this, "Channel Name");
    top->Add(m_title, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, m_border);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 5));
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const NameRow& row = m_rows[i];
        auto* caption = new wxStaticText(this, wxID_STATIC, row.caption);
        grid->Add(caption, wxGBPosition(row.gridRow, 0), wxGBSpan(1, 1), wxALIGN_CENTER | wxALL, m_border);
        auto* field = new wxTextCtrl(this, row.id, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                                     wxDefaultValidator, "text");
        field->SetMaxLength(kNameLength);
        field->SetValidator(sonvia::NameFieldValidator());
        ApplyValueLook(*field);
        grid->Add(field, wxGBPosition(row.gridRow, 1), wxGBSpan(1, 1), wxEXPAND | wxALL,
                  m_border);
        field->Bind(wxEVT_TEXT_ENTER, [this, i](wxCommandEvent& event) {
            event.Skip();
            ApplyName(static_cast<int>(i));
        });
        field->Bind(wxEVT_KILL_FOCUS, [this, i, field](wxFocusEvent& event) {
            event.Skip();
            // After Enter, ShowName has cleared the modified flag, so leaving the field does not
            // send the same name twice.
            if (field->IsModified())
                ApplyName(static_cast<int>(i));
        });
        m_captions.push_back(caption);
        m_fields.push_back(field);
    }
    if (!m_showTitle)
        m_title->Hide();
    // 256 stands for all in the channel and block arguments, so every existing row is shown.
    UpdateFromDevice(256, 256, 256, 256);
    ApplyAccessState(CurrentAccessOptions());
}

wxString ChannelNamePanel::GetChannelName(int side, int index) const
{
    // Output indexes start at 128: index 130 on side 1 is output 130 - 128 = 2, counted from 0.
    const CBaseName* name = Name(side, side == 0 ? index : index - kOutputIndex);
    if (!name)
        return wxString();
    wxString text = name->GetName();
    TrimTrailingBlanks(text);
    return text;
}

void ChannelNamePanel::SetChannelName(int side, int index, const wxString& text)
{
    if (CBaseName* name = Name(side, side == 0 ? index : index - kOutputIndex))
        name->SetName(text);
}

void ChannelNamePanel::ShowName(size_t row)
{
    const NameRow& r = m_rows[row];
    m_fields[row]->ChangeValue(GetChannelName(r.side, r.side * kOutputIndex + r.channel));
    // A shown name is no edit: leaving the field then sends nothing.
    m_fields[row]->DiscardEdits();
}

void ChannelNamePanel::ApplyName(int row)
{
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    const auto i = static_cast<size_t>(row);
    const NameRow& r = m_rows[i];
    SetChannelName(r.side, r.side * kOutputIndex + r.channel, m_fields[i]->GetValue());
    if (m_deviceData && !(m_node && m_node->IsCorrupted()))
        m_deviceData->SetPresetModified(1);
    // Shows what was stored, so a name that was cut or trimmed is seen at once.
    ShowName(i);
    // The names have no register: the device takes them with the setup image.
    SendSetupImage();
}

void ChannelNamePanel::UpdateFromDevice(int, int channel, int block, int)
{
    // Without m_refreshAll, blocks other than 1 and 256 change nothing here.
    if (!m_refreshAll && block != 1 && block != 256)
        return;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const NameRow& r = m_rows[i];
        // Inputs are channels 1.., outputs 17.. in the refresh codes.
        const int code = r.side == 0 ? r.channel + 1 : r.channel + 17;
        // A row for output channel 2 answers to code 2 + 17 = 19, one for input channel 0 to 0 + 1
        // = 1.
        if (RowExists(r) && (m_refreshAll || channel == 256 || channel == code))
            ShowName(i);
    }
}

void ChannelNamePanel::ApplyAccessState(const COptions& options, int)
{
    const bool boot = m_node && m_node->IsBootLoader();
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const NameRow& r = m_rows[i];
        wxStaticText* caption = m_captions[i];
        wxTextCtrl* field = m_fields[i];
        // The flags may belong to another channel than the name: the amplifier's input names
        // follow the outputs' flags. A device without that channel gives null, which hides the
        // field.
        const CBaseName* flags = Name(r.flagsSide, r.flagsChannel);
        const Access access = !RowExists(r) || !flags ? Access::Hidden : AccessRule(options, flags->GlobalInfo);
        if (access == Access::Hidden) {
            field->Hide();
            // A row the device lacks loses its caption too, even if captionStaysHidden is set.
            caption->Show(RowExists(r) && r.captionStaysHidden);
            continue;
        }
        field->Show();
        // Boot mode disables a field that is not hidden, and takes its caption away unless the row
        // keeps it.
        field->Enable(access == Access::Enabled && !boot);
        caption->Show(!boot || r.captionStaysInBoot);
    }
    Layout();
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(RuvoChannelNamepanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmChannelNamepanel, wxPanel);

RuvoChannelNamepanel::RuvoChannelNamepanel(wxWindow* parent, CDeviceNode* node, int side, bool showTitle,
                                           wxWindowID id)
{
    Init();
    Create(parent, node, side, showTitle, id);
}

void RuvoChannelNamepanel::Init()
{
    m_side = 0;
}

bool RuvoChannelNamepanel::Create(wxWindow* parent, CDeviceNode* node, int side, bool showTitle, wxWindowID id)
{
    BindNode(node);
    // The side is forced to 0 or 1 because it is multiplied by kOutputIndex: a side of 2 would
    // turn channel 0 into index 2 * 128 = 256 and so into output 256 - 128 = 128.
    m_side = side == 0 ? 0 : 1;
    m_showTitle = showTitle;
    static const char* const captions[] = {"Ch 1", "Ch 2", "Ch 3", "Ch 4"};
    std::vector<sonvia::NameRow> rows;
    // Ids run from 21043 to 21046. The flags come from side 1 for inputs and outputs alike, and
    // rows 2 and 3 exist on the four-channel types alone.
    for (int k = 0; k < 4; ++k)
        rows.push_back({captions[k], 21043 + k, k, m_side, k, 1, k, false, k >= 2, k >= 2});
    // No refresh-all here: a refresh for one channel rewrites one field, so text being typed in
    // another is kept.
    SetRows(std::move(rows), false, 5);
    return CreatePanel(parent, id, 0);
}

namespace {

// Caption, id, grid row, channel, caption stays when hidden, caption stays in boot mode.
const sonvia::NameRow kLmRows[] = {
    {"In A", 22054, 0, 0, 0, 0, 0, true, true, false},      {"In B", 22055, 1, 0, 1, 0, 1, true, true, false},
    {"Out 1", 22056, 3, 1, 0, 1, 0, false, false, false},   {"Out 2", 22057, 4, 1, 1, 1, 1, false, false, false},
    {"Out 3", 22125, 5, 1, 2, 1, 2, false, false, false},   {"Out 4", 22126, 6, 1, 3, 1, 3, false, false, false},
    {"Out 5", 22127, 7, 1, 4, 1, 4, false, true, false},    {"Out 6", 22128, 8, 1, 5, 1, 5, false, true, false},
};

} // namespace

LmChannelNamepanel::LmChannelNamepanel(wxWindow* parent, CDeviceNode* node)
{
    Init();
    Create(parent, node);
}

void LmChannelNamepanel::Init() {}

bool LmChannelNamepanel::Create(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    // With refresh-all, each UpdateFromDevice call rewrites all eight fields, whatever its codes.
    SetRows({std::begin(kLmRows), std::end(kLmRows)}, true, 2);
    return CreatePanel(parent, kWindowId, 0);
}
