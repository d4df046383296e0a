/*
 * Keeps the state of a loudspeaker-core device and turns it into copies, titles and status texts.
 * The inherited base handles the parts shared with other families, and the methods here add power
 * protection when the device is set, copied, clamped or marked as modified. Texts are built from
 * the configuration and the preset table at each call. Heartbeat words go to CtrlData instead,
 * which a copy of the device leaves alone.
 */
#include "devices/core/CCoreDeviceData.h"

#include <algorithm>
#include <cstring>

#include "devices/DeviceTypes.h"
#include "devices/DumpServices.h"
#include "devices/common/PresetText.h"
#include "devices/common/StatusText.h"
#include "util/NameText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreDeviceData, CDeviceData);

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
    SetParts(config, presets, inputCount, outputCount, presetName, presetModified, presetKind, inputs, outputs);
    PwrProtect.Copy(pwrProtect);
}

void CCoreDeviceData::Copy(const CCoreDeviceData& other)
{
    if (&other == this)
        return;
    CopyParts(other);
    PwrProtect.Copy(other.PwrProtect);
}

// ConfigAndChannels and ChannelValues leave the switch by break and share the code below it, which
// copies the current preset's name, status and kind and the channel values; the other scopes
// return from inside the switch.
void CCoreDeviceData::CopyPart(const CDeviceData& source, sonvia::CopyScope scope)
{
    using sonvia::CopyScope;
    // A source of another family casts to null, and the call then changes nothing.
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
    PresetStatus.value = src->PresetStatus.value;
    PresetKind.value = src->PresetKind.value;
    // The counts are this device's own, not the source's, so a device using one input takes one
    // even from a source using two.
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].CopyValues(src->Inputs[i]);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].CopyValues(src->Outputs[j]);
    // Runs last so that it sees the new configuration and channel values together.
    SyncDelayTemperature();
}

void CCoreDeviceData::SetModifiedAll(bool flag)
{
    FamilyDeviceData::SetModifiedAll(flag);
    PwrProtect.SetModified(flag ? 1 : 0);
}

bool CCoreDeviceData::ClampValues()
{
    bool changed = ClampParts();
    // Added in 64 bits, because the sum of two large 32-bit counts could overflow.
    const int64_t inUse = static_cast<int64_t>(Presets.FactoryCount) + Presets.UserCount;
    if (Presets.CurrentIndex > inUse || Presets.CurrentIndex < 0) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    // The call stands left of the || on purpose: with changed first, an earlier correction would
    // short-circuit it and leave power protection unclamped.
    changed = PwrProtect.ClampValues() || changed;
    return changed;
}

wxString CCoreDeviceData::GetCurrentPresetLabel() const
{
    // The number comes from the configuration, not from Presets.CurrentIndex. It counts from 0, so
    // a stored 0 is shown as 1.
    const int n = Config.CfgPresetNumber.value;
    wxString name = EntryName(n);
    sonvia::StripBlanks(name);
    return sonvia::PresetNumberText(n) + " - " + name;
}

// The letter follows the user-preset flag and the name is the current preset's own, so the title
// can differ from GetPresetTitle for the same number, which reads the table.
wxString CCoreDeviceData::GetCurrentPresetTitle() const
{
    return sonvia::PresetNumberText(Config.CfgPresetNumber.value) + "-" +
           (Config.CfgUserPreset.value != 0 ? sonvia::kUserLetter : sonvia::kFactoryLetter) +
           (PresetStatus.value == 1 ? "*" : " ") + "-" + GetPresetNameTrimmed();
}

wxString CCoreDeviceData::GetPresetTitle(int n) const
{
    wxString name = EntryName(n);
    sonvia::TrimTrailingBlanks(name);
    // With 10 factory entries, n = 9 gets the factory letter and n = 10, the first user entry, the
    // user letter.
    return sonvia::PresetNumberText(n) + "-" +
           (n < Presets.FactoryCount ? sonvia::kFactoryLetter : sonvia::kUserLetter) + "-" + name;
}

wxString CCoreDeviceData::GetPresetNameTrimmed() const
{
    return CDeviceData::GetPresetNameTrimmed();
}

wxString CCoreDeviceData::GetOverloadText(int, int) const
{
    return Config.CfgOverload.value != 0 ? "OVERLOAD" : "Normal";
}

wxString CCoreDeviceData::GetStatusText(int) const
{
    // The air temperature's unit setting also decides the unit of the amplifier temperature.
    return sonvia::TemperatureText(Config.CfgAmpTemp.value, Config.CfgAirTempUnit.value != 0);
}

wxString CCoreDeviceData::GetSupplyText(int type) const
{
    return sonvia::SupplyText(Config.CfgSupply.value, sonvia::GetSupplyUnit(type));
}

// Gives only the vendor index from the last decoded word, not the word itself.
int CCoreDeviceData::GetCtrlWord() const
{
    return CtrlData.VendorIndex;
}

void CCoreDeviceData::DecodeCtrlWord(std::span<const uint32_t> words)
{
    // Without a word the flags of the previous heartbeat stay in place.
    if (!words.empty())
        CtrlData.Decode(words[0]);
}

void CCoreDeviceData::SetFactoryPresetNames(std::span<const uint8_t> records)
{
    Presets.SetFactoryNames(records);
}

void CCoreDeviceData::PackUserPresetNames(std::span<uint8_t> records) const
{
    Presets.PackUserNames(records);
}

void CCoreDeviceData::PackFactoryPresetNames(std::span<uint8_t> records) const
{
    Presets.PackFactoryNames(records);
}

// A full upload counts as done at the factory names because RequestLastUploads asks for that list
// last; change the two together. No step completes a utility image here, while an unknown kind
// counts as complete at once.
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

void CCoreDeviceData::RequestLastUploads(int nickname, sonvia::DumpServices& dump)
{
    dump.RequestFactoryNameListUpload(nickname);
}
