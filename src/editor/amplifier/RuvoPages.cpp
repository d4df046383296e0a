/*
 * Builds the amplifier's level, delay, meter, setup and info pages as panels over the node's
 * device data. On the column pages BuildBody binds a panel to a channel by its column index, so
 * the tables, the kChannels offset and the code that hides columns share one numbering: on the
 * delay and meter pages inputs take 0 to 3 and outputs 4 to 7. Updates do nothing until a page is
 * built, and the level and delay pages then work out again which channels are visible. The
 * concrete pages at the end add window ids, the side shown and their page rows.
 */
#include "editor/amplifier/RuvoPages.h"

#include "devices/amp/CRuvoDeviceData.h"
#include <wx/sizer.h>

#include "panels/common/AccessRule.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/device/ChannelPairPanel.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"
#include "panels/level/MeterStrips.h"

namespace sonvia {

namespace {

// Channels 1 and 2 and channels 3 and 4 are pairs: a wider gap between them.
constexpr ColumnRow kLevelInputs[] = {
    {"1: Input1", 1, 21025, 5, true, true, false, 0},
    {"2: Input2", 2, 21026, 5, true, true, false, 20},
    {"3: Input3", 3, 21027, 5, true, true, false, 0},
    {"4: Input4", 4, 21028, 5, true, true, false, 0},
};

// Row order must match data->Outputs, because the row's position is the channel index: row 2 is
// Output3 and binds to Outputs[2]. Outputs are numbered from 17 where inputs start at 1.
constexpr ColumnRow kLevelOutputs[] = {
    {"1: Output1", 17, 21030, 5, true, true, false, 0},
    {"2: Output2", 18, 21031, 5, true, true, false, 20},
    {"3: Output3", 19, 21032, 5, true, true, false, 0},
    {"4: Output4", 20, 21033, 5, true, true, false, 0},
};

// The inputs form the upper row and so take page columns 0 to 3; the last row ends with 0 because
// no column follows it.
constexpr ColumnRow kDelayInputs[] = {
    {"1: Input1", 1, 21003, 5, true, true, false, 5},
    {"2: Input2", 2, 21004, 5, true, true, false, 5},
    {"3: Input3", 3, 21005, 5, true, true, false, 5},
    {"4: Input4", 4, 21006, 5, true, true, false, 0},
};

// Output 3 has no "From A" text.
constexpr ColumnRow kDelayOutputs[] = {
    {"1: Output1", 17, 21007, 5, true, true, false, 5},
    {"2: Output2", 18, 21008, 5, true, true, false, 5},
    {"3: Output3", 19, 21009, 5, true, false, false, 5},
    {"4: Output4", 20, 21010, 5, true, true, false, 0},
};

// One row holds both sides, inputs first. The builder tells them apart by position alone, so
// moving an entry would bind its strip to another channel.
constexpr ColumnRow kMeters[] = {
    {"Input1", 1, 21210, 5, true, true, false, 5},   {"Input2", 2, 21211, 5, true, true, false, 5},
    {"Input3", 3, 21212, 5, true, true, false, 5},   {"Input4", 4, 21213, 5, true, true, false, 5},
    {"Output1", 17, 21214, 5, true, true, false, 5, true}, {"Output2", 18, 21215, 5, true, true, false, 5, true},
    {"Output3", 19, 21216, 5, true, true, false, 5, true}, {"Output4", 20, 21217, 5, true, true, false, 0, true},
};

// Also the distance from an input's column to the output column of the same channel, so it has to
// agree with the four rows per side in the tables above.
constexpr int kChannels = CRuvoDeviceData::kMaxChannels;

} // namespace

// The abstract form registers a class for run-time type checks without a way to create it; the
// second argument must name the direct wxWidgets base so that the chain stays whole.
wxIMPLEMENT_ABSTRACT_CLASS(RuvoPage, ColumnPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoLevelPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoDelayPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoMetersPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoSetupPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoInfoPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoLockPage, RuvoPage);

// Casts anew on each call, so nothing is cached when the device data change. Missing device data
// also give null, and callers then leave the page as it is.
CRuvoDeviceData* RuvoPage::RuvoData() const
{
    return dynamic_cast<CRuvoDeviceData*>(m_deviceData);
}

// Without device data the answer is false, so such a page counts as four-channel and no columns
// are hidden.
bool RuvoPage::IsTwoChannel() const
{
    return m_deviceData && m_deviceData->GetType() == kTwoChannelType;
}

void RuvoLevelPage::BuildBody()
{
    CRuvoDeviceData* data = RuvoData();
    // Returning before AddRow leaves the page without any columns.
    if (!data)
        return;
    const bool outputs = Outputs();
    AddColumns(AddRow(), outputs ? std::span<const ColumnRow>(kLevelOutputs) : std::span<const ColumnRow>(kLevelInputs),
               [&](int index, const ColumnRow& row) -> wxWindow* {
                   // Strips get the addresses of their channel's blocks inside the device data,
                   // not copies. Column 1 on the output page, for example, works on the blocks of
                   // Outputs[1], which is Output2.
                   if (outputs) {
                       CRuvooutputch& out = data->Outputs[index];
                       return new RuvoOutputLimiterpanel(this, &out.Level, &out.Vum, &out.Comp, m_node, row.windowId);
                   }
                   CRuvoinputch& in = data->Inputs[index];
                   return new RuvoInputLimiterpanel(this, &in.Level, &in.Vum, &in.Comp, m_node, row.windowId);
               });
}

LevelStrip* RuvoLevelPage::GetStrip(int index) const
{
    return PanelOf<LevelStrip>(index);
}

void RuvoLevelPage::ReloadPanel(int index)
{
    // One index serves both kinds of page: the column is tried as an input strip first and then as
    // an output strip, and a column that is neither is left alone.
    if (auto* in = PanelOf<InputStrip>(index))
        in->UpdateFromDevice(256, 256, 256, 256);
    else if (auto* out = PanelOf<OutputStrip>(index))
        out->UpdateFromDevice(256, 256, 256, 256);
}

void RuvoLevelPage::UpdatePage(int node, int channel, int block, int)
{
    // The tests run left to right, so ReloadFor is not reached on an unbuilt page or for another
    // node, and the access pass follows only when it returns true.
    if (IsBuilt() && IsForMe(node) && ReloadFor(channel, block, {0, 6}))
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void RuvoLevelPage::ApplyAccessLevel(const COptions& options, int)
{
    CRuvoDeviceData* data = RuvoData();
    if (!IsBuilt() || !data)
        return;
    // The output page looks only at bridging: with Ch12Mode at 2, Output2 disappears and Output1
    // stays. The input page keeps its bridged channels and applies the access rules to each strip
    // from that input's own GlobalInfo instead.
    if (Outputs()) {
        if (wxWindow* strip = GetStrip(1))
            strip->Show(!IsBridged(data->Ch12Mode.value));
        if (wxWindow* strip = GetStrip(3))
            strip->Show(!IsBridged(data->Ch34Mode.value));
    } else {
        for (int index = 0; index < kChannels; ++index)
            ApplySection(options, data->Inputs[index].Level.GlobalInfo, {GetStrip(index)}, {});
    }
    // Comes after the code above, which may show strip 3 again, so that channels 3 and 4 end up
    // hidden on the two-channel type whatever their pair mode.
    if (IsTwoChannel()) {
        ShowColumn(2, false);
        ShowColumn(3, false);
    }
    // Changing visibility does not move the neighbours; the layout pass does that.
    Layout();
}

void RuvoLevelPage::RefreshMeters()
{
    // IsBuilt is tested first because the device data are used without a null test. While they are
    // modified the meters keep their last reading.
    if (!IsBuilt() || m_deviceData->IsModified())
        return;
    ForEachPanel([this](int index) { GetStrip(index)->RefreshMeters(); });
}

void RuvoLevelPage::ClearMeters()
{
    // Unlike refreshing, clearing does not wait for the modified flag.
    ForEachPanel([this](int index) { GetStrip(index)->ClearMeters(); });
}

void RuvoDelayPage::BuildBody()
{
    CRuvoDeviceData* data = RuvoData();
    if (!data)
        return;
    // Shared by both rows, since the index runs on from the first AddColumns call to the second: 2
    // is Inputs[2], and 6 is Outputs[6 - 4], that is Output3.
    auto makeDelay = [&](int index, const ColumnRow& row) -> wxWindow* {
        CDelay& block = index < kChannels ? data->Inputs[index].Delay : data->Outputs[index - kChannels].Delay;
        return new RuvoDelayCtrlpanel(this, &block, m_node, row.windowId);
    };
    // The inputs must be added first; the lambda and the hiding code both count on their having
    // the lower indexes.
    AddColumns(AddRow(), kDelayInputs, makeDelay);
    AddColumns(AddRow(), kDelayOutputs, makeDelay);
}

void RuvoDelayPage::UpdatePage(int node, int channel, int block, int)
{
    // As on the level page, visibility is worked out again only after ReloadFor has returned true.
    if (IsBuilt() && IsForMe(node) && ReloadFor(channel, block, {2}))
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void RuvoDelayPage::ApplyAccessLevel(const COptions&, int)
{
    CRuvoDeviceData* data = RuvoData();
    if (!IsBuilt() || !data)
        return;
    // Inputs are columns 0 to 3, outputs 4 to 7.
    for (int second : {1, 1 + kChannels})
        PanelOf<wxWindow>(second)->Show(!IsBridged(data->Ch12Mode.value));
    // Bridging channels 3 and 4 hides columns 3 and 7, so Input4 and Output4 go together, where
    // the level pages hide just the output.
    for (int second : {3, 3 + kChannels})
        PanelOf<wxWindow>(second)->Show(!IsBridged(data->Ch34Mode.value));
    // Runs after the bridging code, which could otherwise bring columns 3 and 7 back on the
    // two-channel type. The columns hidden are 2, 3, 6 and 7.
    if (IsTwoChannel())
        for (int index : {2, 3, 2 + kChannels, 3 + kChannels})
            ShowColumn(index, false);
    Layout();
}

// Columns 0 to 3 the inputs, 4 to 7 the outputs, each on its own channel's blocks.
void RuvoMetersPage::BuildBody()
{
    CRuvoDeviceData* data = RuvoData();
    if (!data)
        return;
    // Column 5, for example, is past the inputs and becomes Outputs[5 - 4], the meter of Output2.
    AddColumns(AddRow(), kMeters, [&](int index, const ColumnRow& row) -> wxWindow* {
        if (index < kChannels) {
            CRuvoinputch& in = data->Inputs[index];
            return new RuvoInputMeterpanel(this, &in.Level, &in.Vum, &in.Comp, m_node, row.windowId);
        }
        CRuvooutputch& out = data->Outputs[index - kChannels];
        return new RuvoOutputMeterpanel(this, &out.Level, &out.Vum, &out.Comp, m_node, row.windowId);
    });
}

void RuvoMetersPage::ApplyAccessLevel(const COptions&, int)
{
    if (!IsBuilt() || !IsTwoChannel())
        return;
    // Columns 2, 3, 6 and 7: inputs and outputs 3 and 4. Bridging plays no part on this page.
    for (int index : {2, 3, 2 + kChannels, 3 + kChannels})
        ShowColumn(index, false);
    Layout();
}

void RuvoMetersPage::RefreshMeters()
{
    if (!IsBuilt() || m_deviceData->IsModified())
        return;
    ForEachPanel([this](int index) { PanelOf<MeterStrip>(index)->RefreshMeters(); });
}

void RuvoMetersPage::ClearMeters()
{
    ForEachPanel([this](int index) { PanelOf<MeterStrip>(index)->ClearMeters(); });
}

void RuvoSetupPage::ResetPageControls()
{
    // The pointers below double as the signs that the page is built, so each must be null again
    // before a rebuild; one left over would let an update reach an old panel.
    RuvoPage::ResetPageControls();
    m_identity = nullptr;
    m_environment = nullptr;
    m_status = nullptr;
    m_firmware = nullptr;
    m_names[0] = m_names[1] = nullptr;
    m_pairs[0] = m_pairs[1] = nullptr;
}

void RuvoSetupPage::BuildBody()
{
    if (!RuvoData())
        return;
    const RuvoSetupRow& setup = Setup();
    // On the two-channel page every box uses 2 for both spacing values; only the four-channel page
    // mixes 2 and 5.
    const int border = setup.fourChannel ? 5 : 2;
    const int kFill = wxEXPAND | wxALL;
    wxBoxSizer* row = AddRow();
    auto addColumn = [row](int flags) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        row->Add(column, 0, flags, 0);
        return column;
    };

    wxBoxSizer* first = addColumn(kFill);
    m_identity = new RuvoGeneralpropertiesApanel(this, m_node, setup.identityId);
    // Passes the two spacing values in the opposite order to the boxes that follow.
    AddBox(*first, m_identity, border, kFill, 2);
    if (setup.fourChannel)
        first->Add(1, 1, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    m_environment = new RuvoEnvironmentalpanel(this, m_node, setup.environmentId);
    AddBox(*first, m_environment, 2, kFill, border);

    wxBoxSizer* second = addColumn(wxALL);
    m_status = new RuvoGeneralpropertiesBpanel(this, m_node, setup.statusId);
    AddBox(*second, m_status, 2, kFill, border);
    m_firmware = new RuvoFirmwareReleasepanel(this, m_node, setup.firmwareId);
    AddBox(*second, m_firmware, 2, kFill, border);

    wxBoxSizer* third = addColumn(kFill);
    m_names[0] = new RuvoChannelNamepanel(this, m_node, 0, true, setup.inputNamesId);
    // AddBox hands back the sizer inside the frame, and the output names are added to it, so both
    // name panels share one frame.
    wxBoxSizer* names = AddBox(*third, m_names[0], 2, kFill, border);
    m_names[1] = new RuvoChannelNamepanel(this, m_node, 1, setup.fourChannel, setup.outputNamesId);
    names->Add(m_names[1], 0, kFill, border);

    // The two-channel page puts its only pair box below the names; the four-channel page opens a
    // fourth column for both pairs.
    wxBoxSizer* pairs = setup.fourChannel ? addColumn(kFill) : third;
    m_pairs[0] = new RuvoConfigCh12panel(this, m_node, setup.pair12Id);
    AddBox(*pairs, m_pairs[0], 2, kFill, border);
    // Otherwise m_pairs[1] stays null, which is why UpdatePage tests each pair.
    if (setup.fourChannel) {
        m_pairs[1] = new RuvoConfigCh34panel(this, m_node);
        AddBox(*pairs, m_pairs[1], 2, kFill, border);
    }
}

// The node code is not looked at; temperature and channel pairs always refresh.
void RuvoSetupPage::UpdatePage(int node, int channel, int block, int reg)
{
    // The identity panel stands for all the others: BuildBody creates them in one run, with no
    // return after it, so only the second pair can still be null.
    if (!m_identity)
        return;
    m_identity->UpdateFromDevice(node, channel, block, reg);
    m_status->UpdateFromDevice(node, channel, block, reg);
    m_environment->UpdateFromDevice();
    m_firmware->UpdateFromDevice(node, channel, block, reg);
    for (RuvoChannelNamepanel* names : m_names)
        names->UpdateFromDevice(node, channel, block, reg);
    for (ChannelPairPanel* pair : m_pairs)
        if (pair)
            pair->UpdateFromDevice();
}

// Whatever the notification, the temperature line follows the unit; nothing travels on.
void RuvoSetupPage::HandlePanelNotify(wxCommandEvent&)
{
    // A notification that comes before the panels exist is dropped without further action.
    if (!m_status)
        return;
    m_status->ShowTemperatureUnit();
    m_status->RefreshStatus();
}

void RuvoInfoPage::ResetPageControls()
{
    RuvoPage::ResetPageControls();
    m_info = nullptr;
}

void RuvoInfoPage::BuildBody()
{
    if (!RuvoData())
        return;
    m_info = new RuvoInfopanel(this, m_node);
    // The box goes straight into the top sizer, as a single box needs no row of columns.
    AddBox(*m_topSizer, m_info, 2, wxALL, 5);
}

void RuvoInfoPage::UpdatePage(int, int, int, int)
{
    if (!m_info)
        return;
    m_info->RefreshIdentity();
    m_info->RefreshStatus();
}

} // namespace sonvia

// These are the classes that can be created by name, so each needs a default constructor and an
// override for every pure virtual method.
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4LevelInpanel, sonvia::RuvoLevelPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4LevelOutpanel, sonvia::RuvoLevelPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Delaypanel, sonvia::RuvoDelayPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Meterspanel, sonvia::RuvoMetersPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo2Layoutpanel, sonvia::RuvoSetupPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Infopanel, sonvia::RuvoInfoPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Lockpanel, sonvia::RuvoLockPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Layoutpanel, sonvia::RuvoSetupPage);

const sonvia::RuvoSetupRow& Ruvo2Layoutpanel::Setup() const
{
    // The values are positional and must follow the order of RuvoSetupRow: 21218 is the input
    // names' id and 21220 that of pair 1-2. The row is static because a reference to it is
    // returned.
    static constexpr sonvia::RuvoSetupRow row{21206, 21207, 21208, 21209, 21218, 21219, 21220, false};
    return row;
}

const sonvia::RuvoSetupRow& Ruvo4Layoutpanel::Setup() const
{
    // The true at the end gives this page the wider borders and the fourth column. The row has no
    // id for pair 3-4, whose panel is made without one.
    static constexpr sonvia::RuvoSetupRow row{21016, 21017, 21018, 21019, 21020, 21021, 21022, true};
    return row;
}

// Both level pages use the same section name; which side they show comes from Outputs(), not from
// the row.
SONVIA_CHANNEL_PAGE_ROW(Ruvo4LevelInpanel, sonvia::AmplifierFrameColour, "PAGE_LEVEL")
SONVIA_CHANNEL_PAGE_ROW(Ruvo4LevelOutpanel, sonvia::AmplifierFrameColour, "PAGE_LEVEL")
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Delaypanel, sonvia::AmplifierFrameColour, "DELAY")
// No handler of its own: the strips' notifications travel on unchanged.
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Meterspanel, sonvia::AmplifierFrameColour, nullptr)
// The setup pages end their panels' notifications themselves.
SONVIA_CHANNEL_PAGE_ROW(Ruvo2Layoutpanel, sonvia::AmplifierFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Layoutpanel, sonvia::AmplifierFrameColour, nullptr)
// The info panel's notifications travel on unchanged.
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Infopanel, sonvia::AmplifierFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Lockpanel, sonvia::AmplifierFrameColour, nullptr)
