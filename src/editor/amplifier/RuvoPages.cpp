#include "editor/amplifier/RuvoPages.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "panels/common/AccessRule.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"

namespace sonvia {

namespace {

// Channels 1 and 2 and channels 3 and 4 are pairs: a wider gap between them.
constexpr ColumnRow kLevelInputs[] = {
    {"1: Input1", 1, 21025, 5, true, true, false, 0},
    {"2: Input2", 2, 21026, 5, true, true, false, 20},
    {"3: Input3", 3, 21027, 5, true, true, false, 0},
    {"4: Input4", 4, 21028, 5, true, true, false, 0},
};

constexpr ColumnRow kLevelOutputs[] = {
    {"1: Output1", 17, 21030, 5, true, true, false, 0},
    {"2: Output2", 18, 21031, 5, true, true, false, 20},
    {"3: Output3", 19, 21032, 5, true, true, false, 0},
    {"4: Output4", 20, 21033, 5, true, true, false, 0},
};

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

constexpr int kChannels = CRuvoDeviceData::kMaxChannels;

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(RuvoPage, ColumnPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoLevelPage, RuvoPage);
wxIMPLEMENT_ABSTRACT_CLASS(RuvoDelayPage, RuvoPage);

CRuvoDeviceData* RuvoPage::RuvoData() const
{
    return dynamic_cast<CRuvoDeviceData*>(m_deviceData);
}

bool RuvoPage::IsTwoChannel() const
{
    return m_deviceData && m_deviceData->GetType() == kTwoChannelType;
}

void RuvoLevelPage::BuildBody()
{
    CRuvoDeviceData* data = RuvoData();
    if (!data)
        return;
    const bool outputs = Outputs();
    AddColumns(AddRow(), outputs ? std::span<const ColumnRow>(kLevelOutputs) : std::span<const ColumnRow>(kLevelInputs),
               [&](int index, const ColumnRow& spec) -> wxWindow* {
                   if (outputs) {
                       CRuvooutputch& out = data->Outputs[index];
                       return new RuvoOutputLimiterpanel(this, &out.Level, &out.Vum, &out.Comp, m_node, spec.windowId);
                   }
                   CRuvoinputch& in = data->Inputs[index];
                   return new RuvoInputLimiterpanel(this, &in.Level, &in.Vum, &in.Comp, m_node, spec.windowId);
               });
}

LevelStrip* RuvoLevelPage::GetStrip(int index) const
{
    return PanelOf<LevelStrip>(index);
}

void RuvoLevelPage::ReloadPanel(int index)
{
    if (auto* in = PanelOf<InputStrip>(index))
        in->UpdateFromDevice(256, 256, 256, 256);
    else if (auto* out = PanelOf<OutputStrip>(index))
        out->UpdateFromDevice(256, 256, 256, 256);
}

void RuvoLevelPage::UpdatePage(int node, int channel, int block, int)
{
    if (IsBuilt() && IsForMe(node) && ReloadFor(channel, block, {0, 6}))
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
}

void RuvoLevelPage::ApplyAccessLevel(const COptions& options, int)
{
    CRuvoDeviceData* data = RuvoData();
    if (!IsBuilt() || !data)
        return;
    if (Outputs()) {
        if (wxWindow* strip = GetStrip(1))
            strip->Show(!IsBridged(data->Ch12Mode.value));
        if (wxWindow* strip = GetStrip(3))
            strip->Show(!IsBridged(data->Ch34Mode.value));
    } else {
        for (int index = 0; index < kChannels; ++index)
            ApplySection(options, data->Inputs[index].Level.GlobalInfo, {GetStrip(index)}, {});
    }
    if (IsTwoChannel()) {
        ShowColumn(2, false);
        ShowColumn(3, false);
    }
    Layout();
}

void RuvoLevelPage::RefreshMeters()
{
    if (!IsBuilt() || m_deviceData->IsModified())
        return;
    ForEachPanel([this](int index) { GetStrip(index)->RefreshMeters(); });
}

void RuvoLevelPage::ClearMeters()
{
    ForEachPanel([this](int index) { GetStrip(index)->ClearMeters(); });
}

void RuvoDelayPage::BuildBody()
{
    CRuvoDeviceData* data = RuvoData();
    if (!data)
        return;
    auto makeDelay = [&](int index, const ColumnRow& spec) -> wxWindow* {
        CDelay& block = index < kChannels ? data->Inputs[index].Delay : data->Outputs[index - kChannels].Delay;
        return new RuvoDelayCtrlpanel(this, &block, m_node, spec.windowId);
    };
    AddColumns(AddRow(), kDelayInputs, makeDelay);
    AddColumns(AddRow(), kDelayOutputs, makeDelay);
}

void RuvoDelayPage::UpdatePage(int node, int channel, int block, int)
{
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
    for (int second : {3, 3 + kChannels})
        PanelOf<wxWindow>(second)->Show(!IsBridged(data->Ch34Mode.value));
    if (IsTwoChannel())
        for (int index : {2, 3, 2 + kChannels, 3 + kChannels})
            ShowColumn(index, false);
    Layout();
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4LevelInpanel, sonvia::RuvoLevelPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4LevelOutpanel, sonvia::RuvoLevelPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Delaypanel, sonvia::RuvoDelayPage);

SONVIA_CHANNEL_PAGE_ROW(Ruvo4LevelInpanel, sonvia::AmplifierFrameColour, "PAGE_LEVEL")
SONVIA_CHANNEL_PAGE_ROW(Ruvo4LevelOutpanel, sonvia::AmplifierFrameColour, "PAGE_LEVEL")
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Delaypanel, sonvia::AmplifierFrameColour, "DELAY")
