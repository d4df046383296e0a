#include "devices/core/CCoreDeviceData.h"

#include <algorithm>
#include <cstring>

#include "devices/DeviceTypes.h"
#include "devices/DumpServices.h"
#include "devices/common/PresetText.h"
#include "devices/common/FamilyChannels.h"
#include "devices/common/StatusText.h"
#include "util/NameText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreDeviceData, CDeviceData);

namespace {

// Name of preset table entry n, empty for a number outside the table.
wxString EntryName(const CCoreprst& presets, int n)
{
    return CCoreprst::IsEntry(n) ? presets.Entries[n].GetName() : wxString();
}

} // namespace

CCoreDeviceData::CCoreDeviceData(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                                 const CBaseName& presetName, const CBaseData& presetModified,
                                 const CBaseData& presetKind, InputSpan inputs, OutputSpan outputs,
                                 const CPwrprotect& pwrProtect)
{
    Set(config, presets, inputCount, outputCount, presetName, presetModified, presetKind, inputs, outputs,
        pwrProtect);
}

void CCoreDeviceData::Set(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                          const CBaseName& presetName, const CBaseData& presetModified,
                          const CBaseData& presetKind, InputSpan inputs, OutputSpan outputs,
                          const CPwrprotect& pwrProtect)
{
    Modified = 1;
    Config.Copy(config);
    Presets.Copy(presets);
    InputCount = sonvia::UsedChannels<CCoreDeviceData>(inputCount);
    OutputCount = sonvia::UsedChannels<CCoreDeviceData>(outputCount);
    PresetName.Copy(presetName);
    PresetModified.Copy(presetModified);
    PresetKind.Copy(presetKind);
    for (int i = 0; i < InputCount; ++i)
        Inputs[i].Copy(inputs[i]);
    for (int j = 0; j < OutputCount; ++j)
        Outputs[j].Copy(outputs[j]);
    PwrProtect.Copy(pwrProtect);
}

void CCoreDeviceData::Copy(const CCoreDeviceData& other)
{
    if (&other == this)
        return;
    Set(other.Config, other.Presets, other.InputCount, other.OutputCount, other.PresetName, other.PresetModified,
        other.PresetKind, other.Inputs, other.Outputs, other.PwrProtect);
    Modified = other.Modified;
}

int CCoreDeviceData::UsedInputs() const
{
    return sonvia::UsedChannels<CCoreDeviceData>(InputCount);
}

int CCoreDeviceData::UsedOutputs() const
{
    return sonvia::UsedChannels<CCoreDeviceData>(OutputCount);
}

void CCoreDeviceData::CopyPart(const CDeviceData& source, sonvia::CopyScope scope)
{
    using sonvia::CopyScope;
    const auto* src = dynamic_cast<const CCoreDeviceData*>(&source);
    if (src == nullptr || src == this)
        return;
    switch (scope) {
    case CopyScope::Everything: Copy(*src); return;
    case CopyScope::ConfigValues: Config.CopyValues(src->Config); return;
    case CopyScope::PresetTable: Presets.Copy(src->Presets); return;
    case CopyScope::ConfigAndChannels: Config.CopyPart(src->Config, scope); break;
    case CopyScope::ChannelValues: break;
    default: return;
    }
    PresetName.CopyText(src->PresetName);
    PresetModified.value = src->PresetModified.value;
    PresetKind.value = src->PresetKind.value;
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].CopyValues(src->Inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].CopyValues(src->Outputs[j]);
    ApplyTemperature();
}

void CCoreDeviceData::Reset()
{
    sonvia::ResetChannelCounts(*this);
}

void CCoreDeviceData::SetConfigValue23(int deviceId)
{
    Config.CfgDeviceId.value = deviceId;
}

int CCoreDeviceData::GetConfigValue23() const
{
    return Config.CfgDeviceId.value;
}

void CCoreDeviceData::SetModifiedAll(bool flag)
{
    sonvia::SetModifiedChannels(*this, flag);
    PwrProtect.SetModified(flag ? 1 : 0);
}

bool CCoreDeviceData::ClampValues()
{
    bool changed = Config.ClampValues();
    const int64_t inUse = static_cast<int64_t>(Presets.FactoryCount) + Presets.UserCount;
    if (Presets.CurrentIndex > inUse || Presets.CurrentIndex < 0) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    changed = PresetModified.Clamp() || changed;
    changed = PresetKind.Clamp() || changed;
    changed = sonvia::ClampChannels(*this) || changed;
    changed = PwrProtect.ClampValues() || changed;
    return changed;
}

void CCoreDeviceData::ApplyTemperature()
{
    const int32_t temp = Config.CfgAirTemp.value;
    const int32_t unit = Config.CfgAirTempUnit.value;
    for (int i = 0; i < UsedInputs(); ++i) {
        Inputs[i].Delay.Temp.value = temp;
        Inputs[i].Delay.TUnit.value = unit;
    }
    for (int j = 0; j < UsedOutputs(); ++j) {
        Outputs[j].Delay.Temp.value = temp;
        Outputs[j].Delay.TUnit.value = unit;
    }
}

wxString CCoreDeviceData::GetCurrentPresetLabel() const
{
    const int n = Config.CfgPresetNumber.value;
    wxString name = EntryName(Presets, n);
    sonvia::StripBlanks(name);
    return sonvia::PresetNumberText(n) + " - " + name;
}

wxString CCoreDeviceData::GetCurrentPresetTitle() const
{
    return sonvia::PresetNumberText(Config.CfgPresetNumber.value) + "-" +
           (Config.CfgUserPreset.value != 0 ? sonvia::kUserLetter : sonvia::kFactoryLetter) +
           (PresetModified.value == 1 ? "*" : " ") + "-" + GetPresetNameTrimmed();
}

wxString CCoreDeviceData::GetPresetTitle(int n) const
{
    wxString name = EntryName(Presets, n);
    sonvia::TrimTrailingBlanks(name);
    return sonvia::PresetNumberText(n) + "-" +
           (n < Presets.FactoryCount ? sonvia::kFactoryLetter : sonvia::kUserLetter) + "-" + name;
}

wxString CCoreDeviceData::GetOverloadText(int, int) const
{
    return Config.CfgOverload.value != 0 ? "OVERLOAD" : "Normal";
}

wxString CCoreDeviceData::GetStatusText(int) const
{
    return sonvia::TemperatureText(Config.CfgAmpTemp.value, Config.CfgAirTempUnit.value != 0);
}

wxString CCoreDeviceData::GetSupplyText(int type) const
{
    return sonvia::SupplyText(Config.CfgSupply.value, sonvia::GetSupplyUnit(type));
}

int CCoreDeviceData::GetCtrlWord() const
{
    return CtrlData.VendorIndex;
}

int CCoreDeviceData::GetSetupImageSize() const
{
    return kSetupImageSize;
}

void CCoreDeviceData::DecodeCtrlWord(std::span<const uint32_t> words)
{
    if (!words.empty())
        CtrlData.Decode(words[0]);
}

void CCoreDeviceData::PackConfigRecord(sonvia::ConfigRecordBytes record) const
{
    Config.PackConfig(record);
}

void CCoreDeviceData::UnpackConfigRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackConfig(record);
}

void CCoreDeviceData::UnpackStatusRecord(sonvia::ConstConfigRecordBytes record)
{
    Config.UnpackStatus(record);
}

void CCoreDeviceData::SetUserPresetNames(std::span<const uint8_t> records)
{
    Presets.SetUserNames(records);
}

void CCoreDeviceData::SetFactoryPresetNames(std::span<const uint8_t> records)
{
    Presets.SetFactoryNames(records);
}

bool CCoreDeviceData::IsUploadComplete(int kind, int step) const
{
    using namespace sonvia;
    switch (kind) {
    case kUploadFull:
    case kUploadFactoryNames: return step == kStepFactoryNames;
    case kUploadConfig: return step == kStepConfig;
    case kUploadSetupImage: return step == kStepSetupImage;
    case kUploadUserNames: return step == kStepUserNames;
    case kUploadUtilityImage: return false;
    default: return true;
    }
}

CDeviceData::SharedFields CCoreDeviceData::GetSharedFields()
{
    return {&Modified,           &Config.Name,  &Config.Password,     &Config.CfgType, &Config.CfgFwRelease,
            &Config.CfgGroup,    &Config.Cfg27, &Config.CfgLockState, &Config.CfgLockLevel};
}

CDeviceData::PresetBook CCoreDeviceData::GetPresetBook()
{
    // A store into a factory entry only selects it; a user entry gets the name, status 1
    // and kind 0. Both take the entry's name and status as the current preset's.
    constexpr PresetRules kRules{.factoryEntriesFixed = true,
                                 .flagUserEntries = true,
                                 .storeKeepsKind = false,
                                 .storeTakesStatus = true,
                                 .recallTakesKind = false};
    return {&PresetName,          &PresetModified,        &PresetKind, &Config.CfgPresetNumber,
            &Config.CfgUserPreset, std::span(Presets.Entries), Presets.FactoryCount, &Presets.CurrentIndex,
            kRules};
}

int CCoreDeviceData::GetUserNameListSize() const
{
    return CCoreprst::kUserEntries * static_cast<int>(sonvia::PresetNameRecord::kSize);
}

void CCoreDeviceData::RequestLastUploads(int nickname, sonvia::DumpServices& dump)
{
    dump.RequestFactoryNameListUpload(nickname);
}
