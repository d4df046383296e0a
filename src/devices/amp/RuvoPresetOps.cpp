#include <cstring>

#include "devices/DeviceHelpers.h"
#include "devices/PresetTexts.h"
#include "devices/amp/CRuvoDeviceData.h"

// Preset titles, store and recall bookkeeping and the upload-completion test. An entry
// number outside the table gives an empty name and changes nothing.

namespace {

wxString EntryName(const CRuvoprst& presets, int n)
{
    return CRuvoprst::IsEntry(n) ? presets.Entries[n].GetName() : wxString();
}

} // namespace

wxString CRuvoDeviceData::GetCurrentPresetTitle() const
{
    wxString name = GetName();
    TrimTrailingBlanks(name);
    return sonvia::PresetNumberText(Config.CfgPresetNumber.value) + "-" + sonvia::PresetKindLetter(PresetKind.value) +
           (PresetStatus.value == 1 ? "*" : " ") + "-" + name;
}

wxString CRuvoDeviceData::GetPresetTitle(int n) const
{
    wxString name = EntryName(Presets, n);
    TrimTrailingBlanks(name);
    const int32_t kind = CRuvoprst::IsEntry(n) ? Presets.Entries[n].kind : 0;
    return sonvia::PresetNumberText(n) + "-" + sonvia::PresetKindLetter(kind) + "-" + name;
}

wxString CRuvoDeviceData::GetCurrentPresetLabel() const
{
    const int n = Config.CfgPresetNumber.value;
    wxString name = EntryName(Presets, n);
    StripBlanks(name);
    return sonvia::PresetNumberText(n) + "-" + name;
}

wxString CRuvoDeviceData::GetPresetNameTrimmed() const
{
    wxString name = EntryName(Presets, Config.CfgPresetNumber.value);
    TrimTrailingBlanks(name);
    return name;
}

void CRuvoDeviceData::MakeEntryCurrent(int n)
{
    Presets.CurrentIndex = n;
    Config.CfgPresetNumber.value = n;
    Config.CfgUserPreset.value = 0;
    SetNameChars(Presets.Entries[n].name);
}

void CRuvoDeviceData::StorePreset(int, int n, const uint8_t* name)
{
    if (!CRuvoprst::IsEntry(n) || name == nullptr)
        return;
    CSinglePrst& entry = Presets.Entries[n];
    std::memcpy(entry.name, name, sonvia::kNameLength);
    entry.status = 1;
    entry.kind = GetPresetKind();
    MakeEntryCurrent(n);
}

void CRuvoDeviceData::RecallPreset(int, int n)
{
    if (!CRuvoprst::IsEntry(n))
        return;
    MakeEntryCurrent(n);
    PresetStatus.value = Presets.Entries[n].status;
    SetPresetKind(Presets.Entries[n].kind);
}

bool CRuvoDeviceData::IsUploadComplete(int kind, int step) const
{
    switch (kind) {
    case 1: return step == kStepUserNames;
    case 2: return step == kStepConfig;
    case 3: return step == kStepSetupImage;
    case 4: return step == kStepUserNames;
    case 5: return step == kStepFactoryNames;
    case 6: return false;
    default: return true;
    }
}
