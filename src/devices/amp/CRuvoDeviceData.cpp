#include "devices/amp/CRuvoDeviceData.h"

#include <algorithm>
#include <array>

#include "devices/DeviceTypes.h"
#include "devices/amp/RuvoFactorySets.h"
#include "devices/common/FamilyChannels.h"
#include "devices/common/StatusText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoDeviceData, CDeviceData);

const std::array<CBaseData CRuvoDeviceData::*, 6> CRuvoDeviceData::kPairFields = {
    &CRuvoDeviceData::Ch12Mode, &CRuvoDeviceData::Ch12InGang, &CRuvoDeviceData::Ch12OutGang,
    &CRuvoDeviceData::Ch34Mode, &CRuvoDeviceData::Ch34InGang, &CRuvoDeviceData::Ch34OutGang};

CRuvoDeviceData::CRuvoDeviceData(const CRuvoconfig& config, const CRuvoprst& presets, int inputCount,
                                 int outputCount, const CBaseName& presetName, const CBaseData& presetStatus,
                                 const CBaseData& presetKind, std::span<const CRuvoinputch, kMaxChannels> inputs,
                                 std::span<const CRuvooutputch, kMaxChannels> outputs,
                                 std::span<const CBaseData, 6> pairFields)
{
    Set(config, presets, inputCount, outputCount, presetName, presetStatus, presetKind, inputs, outputs,
        pairFields);
}

void CRuvoDeviceData::Set(const CRuvoconfig& config, const CRuvoprst& presets, int inputCount, int outputCount,
                          const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                          std::span<const CRuvoinputch, kMaxChannels> inputs,
                          std::span<const CRuvooutputch, kMaxChannels> outputs,
                          std::span<const CBaseData, 6> pairFields)
{
    Modified = 1;
    Config.Copy(config);
    Presets.Copy(presets);
    InputCount = sonvia::UsedChannels<CRuvoDeviceData>(inputCount);
    OutputCount = sonvia::UsedChannels<CRuvoDeviceData>(outputCount);
    PresetName.Copy(presetName);
    PresetStatus.Copy(presetStatus);
    PresetKind.Copy(presetKind);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Copy(inputs[static_cast<size_t>(i)]);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Copy(outputs[static_cast<size_t>(j)]);
    for (size_t k = 0; k < 6; ++k)
        (this->*kPairFields[k]).Copy(pairFields[k]);
}

void CRuvoDeviceData::Copy(const CRuvoDeviceData& other)
{
    if (&other == this)
        return;
    Modified = other.Modified;
    Config.Copy(other.Config);
    Presets.Copy(other.Presets);
    InputCount = sonvia::UsedChannels<CRuvoDeviceData>(other.InputCount);
    OutputCount = sonvia::UsedChannels<CRuvoDeviceData>(other.OutputCount);
    PresetName.Copy(other.PresetName);
    PresetStatus.Copy(other.PresetStatus);
    PresetKind.Copy(other.PresetKind);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Copy(other.Inputs[i]);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Copy(other.Outputs[j]);
    for (auto field : kPairFields)
        (this->*field).Copy(other.*field);
}

int CRuvoDeviceData::UsedInputs() const
{
    return sonvia::UsedChannels<CRuvoDeviceData>(InputCount);
}

int CRuvoDeviceData::UsedOutputs() const
{
    return sonvia::UsedChannels<CRuvoDeviceData>(OutputCount);
}

void CRuvoDeviceData::Reset()
{
    sonvia::ResetChannelCounts(*this);
}

void CRuvoDeviceData::LoadFactoryDefaults(int type, bool modified, int accessLevel)
{
    sonvia::LoadRuvoFactorySet(*this, sonvia::RuvoSetFor(type, accessLevel), type, modified);
}

void CRuvoDeviceData::SetConfigValue23(int deviceId)
{
    Config.CfgDeviceId.value = deviceId;
}

int CRuvoDeviceData::GetConfigValue23() const
{
    return Config.CfgDeviceId.value;
}

void CRuvoDeviceData::SetModifiedAll(bool flag)
{
    sonvia::SetModifiedChannels(*this, flag);
}

bool CRuvoDeviceData::ClampValues()
{
    bool changed = PresetStatus.Clamp();
    changed = PresetKind.Clamp() || changed;
    changed = sonvia::ClampChannels(*this) || changed;
    // The current number must name an entry the table holds.
    const int32_t n = Presets.CurrentIndex;
    if (n < 0 || n > Presets.UserCount || !CRuvoprst::IsEntry(n)) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    changed = Config.ClampValues() || changed;
    return changed;
}

int CRuvoDeviceData::GetCtrlWord() const
{
    return CtrlData.CtrlWord;
}

int CRuvoDeviceData::GetSetupImageSize() const
{
    return kSetupImageSize;
}

void CRuvoDeviceData::SetUserPresetNames(std::span<const uint8_t> records)
{
    Presets.SetNames(records);
}

void CRuvoDeviceData::PackConfigRecord(sonvia::ConfigRecordBytes record) const
{
    Config.PackConfig(record);
}

void CRuvoDeviceData::UnpackConfigRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackConfig(record);
}

void CRuvoDeviceData::UnpackStatusRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackStatus(record);
}

int CRuvoDeviceData::GetUserNameListSize() const
{
    return static_cast<int>(CRuvoprst::kNameListSize);
}

wxString CRuvoDeviceData::GetStatusText(int) const
{
    return sonvia::TemperatureText(Config.CfgTemp.value, Config.CfgAirTempUnit.value != 0);
}

wxString CRuvoDeviceData::GetSupplyText(int type) const
{
    if (type < 70 || type > 72)
        return wxString();
    return sonvia::SupplyText(Config.CfgSupply.value, sonvia::GetSupplyUnit(type));
}

bool CRuvoDeviceData::IsUnlocked() const
{
    return Config.CfgReadLock.value == 0;
}

CDeviceData::SharedFields CRuvoDeviceData::GetSharedFields()
{
    return {&Modified,           &Config.Name,  &Config.Password,     &Config.CfgType, &Config.CfgReadLock,
            &Config.CfgGroup,    &Config.Cfg27, &Config.CfgLockState, &Config.CfgLockLevel};
}

// A store keeps the preset's status and gives the entry the current kind; store and
// recall set the user-preset flag to 0; a recall takes the entry's kind.
CDeviceData::PresetBook CRuvoDeviceData::GetPresetBook()
{
    constexpr PresetRules kRules{false, false, true, false, true};
    return {&PresetName,         &PresetStatus, &PresetKind, &Config.CfgPresetNumber, &Config.CfgUserPreset,
            Presets.Entries,     Presets.FactoryCount,       &Presets.CurrentIndex,   kRules};
}
