#include "devices/core/CCoreDeviceData.h"

#include <algorithm>
#include <cstring>

#include "devices/DeviceHelpers.h"
#include "util/CodePage.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreDeviceData, CDeviceData);

namespace {

int ChannelCount(int32_t count)
{
    return std::clamp<int32_t>(count, 0, CCoreDeviceData::kMaxChannels);
}

// Rows of the status and supply texts, indexed by a reading of 0..15.
struct StatusRow {
    const wchar_t* celsius;
    const wchar_t* fahrenheit;
    const wchar_t* percent;
    const wchar_t* volt;
};

constexpr StatusRow kStatusRows[16] = {
    {L"<20", L"68", L"<43", L"\u226465"},  {L"24", L"75", L"50", L"75"},
    {L"28", L"82", L"54", L"87"},          {L"32", L"90", L"60", L"100"},
    {L"36", L"97", L"65", L"115"},         {L"40", L"104", L"70", L"132"},
    {L"45", L"113", L"76", L"150"},        {L"50", L"122", L"82", L"167"},
    {L"55", L"131", L"87", L"185"},        {L"60", L"140", L"93", L"205"},
    {L"70", L"158", L"100", L"225"},       {L"80", L"176", L"103", L"240"},
    {L"90", L"194", L"110", L"260"},       {L"100", L"212", L"115", L"280"},
    {L"110", L"230", L"120", L"295"},      {L">120", L"248", L">125", L"\u2265310"},
};

const StatusRow& RowOf(int32_t reading)
{
    return kStatusRows[std::clamp<int32_t>(reading, 0, 15)];
}

// "%2d" of a preset number counted from 1; any stored number, however large, is shown.
wxString PresetNumberText(int32_t n)
{
    return wxString::Format("%2lld", static_cast<long long>(n) + 1);
}

// Name of preset table entry n, empty for a number outside the table.
wxString EntryName(const CCoreprst& presets, int n)
{
    return CCoreprst::IsEntry(n) ? presets.Entries[n].GetName() : wxString();
}

} // namespace

CCoreDeviceData::CCoreDeviceData(const CCoreconfig& config, const CCoreprst& presets, int inputCount,
                                 int outputCount, const CBaseName& presetName, const CBaseData& presetModified,
                                 const CBaseData& presetKind, const CCoreinputch* inputs,
                                 const CCoreoutputch* outputs, const CPwrprotect& pwrProtect)
{
    Set(config, presets, inputCount, outputCount, presetName, presetModified, presetKind, inputs, outputs,
        pwrProtect);
}

void CCoreDeviceData::Set(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                          const CBaseName& presetName, const CBaseData& presetModified,
                          const CBaseData& presetKind, const CCoreinputch* inputs, const CCoreoutputch* outputs,
                          const CPwrprotect& pwrProtect)
{
    Modified = 1;
    Config.Copy(config);
    Presets.Copy(presets);
    InputCount = ChannelCount(inputCount);
    OutputCount = ChannelCount(outputCount);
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
    return ChannelCount(InputCount);
}

int CCoreDeviceData::UsedOutputs() const
{
    return ChannelCount(OutputCount);
}

void CCoreDeviceData::CopyPart(const CDeviceData& source, int part)
{
    const auto* src = dynamic_cast<const CCoreDeviceData*>(&source);
    if (src == nullptr || src == this)
        return;
    switch (part) {
    case 0: Copy(*src); return;
    case 2: Config.CopyValues(src->Config); return;
    case 3: Presets.Copy(src->Presets); return;
    case 4: Config.CopyPart(src->Config, 4); break;
    case 1: break;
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
    Modified = 1;
    InputCount = kMaxChannels;
    OutputCount = kMaxChannels;
}

void CCoreDeviceData::SetConfigValue23(int deviceId)
{
    Config.CfgDeviceId.value = deviceId;
}

int CCoreDeviceData::GetConfigValue23() const
{
    return Config.CfgDeviceId.value;
}

int CCoreDeviceData::GetPresetModified() const
{
    return PresetModified.value;
}

void CCoreDeviceData::SetPresetModified(int value)
{
    PresetModified.value = value;
}

int CCoreDeviceData::GetPresetKind() const
{
    return PresetKind.value;
}

void CCoreDeviceData::SetPresetKind(int kind)
{
    PresetKind.value = kind;
}

void CCoreDeviceData::SetModifiedAll(bool flag)
{
    const uint8_t f = flag ? 1 : 0;
    Modified = f;
    Config.SetModified(f);
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].SetModified(f);
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].SetModified(f);
    PwrProtect.SetModified(f);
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
    for (int i = 0; i < UsedInputs(); ++i)
        changed = Inputs[i].ClampValues() || changed;
    for (int j = 0; j < UsedOutputs(); ++j)
        changed = Outputs[j].ClampValues() || changed;
    changed = PwrProtect.ClampValues() || changed;
    return changed;
}

int CCoreDeviceData::CheckLoaded(int)
{
    return ClampValues() ? 6 : 0;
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

wxString CCoreDeviceData::GetName() const
{
    return sonvia::FromCp1252(reinterpret_cast<const char*>(PresetName.text),
                              static_cast<size_t>(sonvia::ClampNameLength(PresetName.length)));
}

void CCoreDeviceData::SetName(const wxString& name)
{
    PresetName.SetName(name);
}

void CCoreDeviceData::SetNameChars(const uint8_t* chars)
{
    if (PresetName.length == 0)
        PresetName.length = sonvia::kNameLength;
    std::memcpy(PresetName.text, chars, static_cast<size_t>(sonvia::ClampNameLength(PresetName.length)));
}

wxString CCoreDeviceData::GetPresetNameTrimmed() const
{
    wxString name = GetName();
    TrimTrailingBlanks(name);
    return name;
}

wxString CCoreDeviceData::GetCurrentPresetLabel() const
{
    const int n = Config.CfgPresetNumber.value;
    wxString name = EntryName(Presets, n);
    StripBlanks(name);
    return PresetNumberText(n) + " - " + name;
}

wxString CCoreDeviceData::GetCurrentPresetTitle() const
{
    return PresetNumberText(Config.CfgPresetNumber.value) + "-" +
           (Config.CfgUserPreset.value != 0 ? "U" : "F") + (PresetModified.value == 1 ? "*" : " ") + "-" +
           GetPresetNameTrimmed();
}

wxString CCoreDeviceData::GetPresetTitle(int n) const
{
    wxString name = EntryName(Presets, n);
    TrimTrailingBlanks(name);
    return PresetNumberText(n) + "-" + (n < Presets.FactoryCount ? "F" : "U") + "-" + name;
}

wxString CCoreDeviceData::GetOverloadText(int, int) const
{
    return Config.CfgOverload.value != 0 ? "OVERLOAD" : "Normal";
}

wxString CCoreDeviceData::GetStatusText(int) const
{
    const StatusRow& row = RowOf(Config.CfgAmpTemp.value);
    if (Config.CfgAirTempUnit.value == 0)
        return wxString(row.celsius) + L"\u00B0C";
    return wxString(row.fahrenheit) + L"\u00B0F";
}

wxString CCoreDeviceData::GetSupplyText(int type) const
{
    const StatusRow& row = RowOf(Config.CfgSupply.value);
    switch (GetThresholdUnitKind(type)) {
    case 1: return wxString(row.percent) + "%";
    case 2: return wxString(row.volt) + "V";
    default: return "---";
    }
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

void CCoreDeviceData::UnpackConfig(std::span<const uint8_t> record)
{
    if (record.size() >= ConfigRecord::kSize)
        Config.UnpackConfig(record.first<ConfigRecord::kSize>());
}

void CCoreDeviceData::UnpackStatus(std::span<const uint8_t> record)
{
    if (record.size() >= ConfigRecord::kSize)
        Config.UnpackStatus(record.first<ConfigRecord::kSize>());
}

void CCoreDeviceData::PackConfig(std::span<uint8_t> record)
{
    if (record.size() < ConfigRecord::kSize)
        return;
    // Bits no field holds go out as 0, whatever the caller's buffer held.
    const auto out = record.first<ConfigRecord::kSize>();
    std::fill(out.begin(), out.end(), uint8_t{0});
    Config.PackConfig(out);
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
    switch (kind) {
    case 1:
    case 5: return step == kStepFactoryNames;
    case 2: return step == kStepConfig;
    case 3: return step == kStepSetupImage;
    case 4: return step == kStepUserNames;
    case 6: return false;
    default: return true;
    }
}

CDeviceData::SharedFields CCoreDeviceData::GetSharedFields()
{
    return {&Modified,           &Config.Name,  &Config.Password,     &Config.CfgType, &Config.CfgFwRelease,
            &Config.CfgGroup,    &Config.Cfg27, &Config.CfgLockState, &Config.CfgLockLevel};
}
