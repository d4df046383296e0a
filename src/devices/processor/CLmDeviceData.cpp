#include "devices/processor/CLmDeviceData.h"

#include <algorithm>

#include "devices/DumpServices.h"
#include "devices/common/FamilyChannels.h"
#include "devices/processor/LmFactorySets.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmDeviceData, CDeviceData);

CLmDeviceData::CLmDeviceData(const CLmconfig& config, const CLmprst& presets, const CLmUtility& utility,
                             int outputCount, const CBaseName& presetName, const CBaseData& presetStatus,
                             const CBaseData& presetKind, std::span<const CLminputch, kMaxInputs> inputs,
                             std::span<const CLmoutputch, kMaxOutputs> outputs, const CGanging& inGang,
                             const CGanging& outGang, const CGanging& outGangCopy)
{
    Set(config, presets, utility, outputCount, presetName, presetStatus, presetKind, inputs, outputs, inGang, outGang,
        outGangCopy);
}

void CLmDeviceData::Set(const CLmconfig& config, const CLmprst& presets, const CLmUtility& utility, int outputCount,
                        const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                        std::span<const CLminputch, kMaxInputs> inputs,
                        std::span<const CLmoutputch, kMaxOutputs> outputs, const CGanging& inGang,
                        const CGanging& outGang, const CGanging& outGangCopy)
{
    Modified = 1;
    Config.Copy(config);
    Presets.Copy(presets);
    Utility.Copy(utility);
    InputCount = kMaxInputs;
    OutputCount = sonvia::UsedOutputChannels<CLmDeviceData>(outputCount);
    PresetName.Copy(presetName);
    PresetStatus.Copy(presetStatus);
    PresetKind.Copy(presetKind);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Copy(inputs[static_cast<size_t>(i)]);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Copy(outputs[static_cast<size_t>(j)]);
    InGang.Copy(inGang);
    OutGang.Copy(outGang);
    OutGangCopy.Copy(outGangCopy);
}

void CLmDeviceData::Copy(const CLmDeviceData& other)
{
    if (&other == this)
        return;
    Modified = other.Modified;
    Config.Copy(other.Config);
    Presets.Copy(other.Presets);
    Utility.Copy(other.Utility);
    InputCount = sonvia::UsedInputChannels<CLmDeviceData>(other.InputCount);
    OutputCount = sonvia::UsedOutputChannels<CLmDeviceData>(other.OutputCount);
    PresetName.Copy(other.PresetName);
    PresetStatus.Copy(other.PresetStatus);
    PresetKind.Copy(other.PresetKind);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Copy(other.Inputs[i]);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Copy(other.Outputs[j]);
    InGang.Copy(other.InGang);
    OutGang.Copy(other.OutGang);
    OutGangCopy.Copy(other.OutGangCopy);
}

int CLmDeviceData::UsedInputs() const
{
    return sonvia::UsedInputChannels<CLmDeviceData>(InputCount);
}

int CLmDeviceData::UsedOutputs() const
{
    return sonvia::UsedOutputChannels<CLmDeviceData>(OutputCount);
}

void CLmDeviceData::Reset()
{
    sonvia::ResetChannelCounts(*this);
}

void CLmDeviceData::LoadFactoryDefaults(int type, bool modified, int accessLevel)
{
    sonvia::LoadFactoryCopy(*this, sonvia::LmFactorySetFor(type, accessLevel), type, modified);
}

void CLmDeviceData::SetConfigValue23(int deviceId)
{
    Config.CfgDeviceId.value = deviceId;
}

int CLmDeviceData::GetConfigValue23() const
{
    return Config.CfgDeviceId.value;
}

void CLmDeviceData::SetModifiedAll(bool flag)
{
    sonvia::SetModifiedChannels(*this, flag);
    const uint8_t f = flag ? 1 : 0;
    Utility.SetModified(f);
    InGang.SetModified(f);
    OutGang.SetModified(f);
    OutGangCopy.SetModified(f);
}

bool CLmDeviceData::ClampValues()
{
    bool changed = PresetStatus.Clamp();
    changed = PresetKind.Clamp() || changed;
    changed = sonvia::ClampChannels(*this) || changed;
    if (!CLmprst::IsEntry(Presets.CurrentIndex)) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    changed = Config.ClampValues() || changed;
    changed = Utility.Rta.ClampValues() || changed;
    return changed;
}

wxString CLmDeviceData::GetOverloadText(int, int) const
{
    return wxString();
}

int CLmDeviceData::GetCtrlWord() const
{
    return CtrlData.CtrlWord;
}

int CLmDeviceData::GetSetupImageSize() const
{
    return kSetupImageSize;
}

int CLmDeviceData::GetUtilityImageSize() const
{
    return kUtilityImageSize;
}

void CLmDeviceData::DownloadSetup(int, sonvia::ShellServices&) {}
void CLmDeviceData::DownloadConfig(int, sonvia::ShellServices&) {}
void CLmDeviceData::SetPresetIndex(int) {}

void CLmDeviceData::SetUserPresetNames(std::span<const uint8_t> records)
{
    Presets.SetNames(records);
}

void CLmDeviceData::PackConfigRecord(sonvia::ConfigRecordBytes record) const
{
    Config.PackConfig(record);
}

void CLmDeviceData::UnpackConfigRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackConfig(record);
}

void CLmDeviceData::UnpackStatusRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackStatus(record);
}

int CLmDeviceData::GetUserNameListSize() const
{
    return static_cast<int>(CLmprst::kNameListSize);
}

void CLmDeviceData::RequestLastUploads(int nickname, sonvia::DumpServices& dump)
{
    dump.RequestUtilityUpload(nickname, kUtilityImageSize);
}

bool CLmDeviceData::IsUnlocked() const
{
    return Config.CfgReadLock.value == 0;
}

void CLmDeviceData::CopyGanging()
{
    OutGangCopy.Copy(OutGang);
}

CDeviceData::SharedFields CLmDeviceData::GetSharedFields()
{
    return {&Modified,        &Config.Name,  &Config.Password,     &Config.CfgType, &Config.CfgReadLock,
            &Config.CfgGroup, &Config.Cfg27, &Config.CfgLockState, &Config.CfgLockLevel};
}

// A store keeps the preset's status and gives the entry the current kind; store and
// recall set the preset field to 0; a recall takes the entry's kind.
CDeviceData::PresetBook CLmDeviceData::GetPresetBook()
{
    constexpr PresetRules kRules{false, false, true, false, true};
    return {&PresetName,     &PresetStatus, &PresetKind, &Config.CfgPresetNumber, &Config.CfgUserPreset,
            Presets.Entries, Presets.FactoryCount,       &Presets.CurrentIndex,   kRules};
}
