#include "devices/amp/CRuvoDeviceData.h"
#include "devices/common/PresetText.h"
#include "util/NameText.h"

// Preset titles and the upload-completion test. An entry number outside the table gives
// an empty name.

namespace {

wxString EntryName(const CRuvoprst& presets, int n)
{
    return CRuvoprst::IsEntry(n) ? presets.Entries[n].GetName() : wxString();
}

} // namespace

wxString CRuvoDeviceData::GetCurrentPresetTitle() const
{
    wxString name = GetName();
    sonvia::TrimTrailingBlanks(name);
    return sonvia::PresetNumberText(Config.CfgPresetNumber.value) + "-" + sonvia::PresetKindLetter(PresetKind.value) +
           (PresetStatus.value == 1 ? "*" : " ") + "-" + name;
}

wxString CRuvoDeviceData::GetPresetTitle(int n) const
{
    wxString name = EntryName(Presets, n);
    sonvia::TrimTrailingBlanks(name);
    const int32_t kind = CRuvoprst::IsEntry(n) ? Presets.Entries[n].kind : 0;
    return sonvia::PresetNumberText(n) + "-" + sonvia::PresetKindLetter(kind) + "-" + name;
}

wxString CRuvoDeviceData::GetCurrentPresetLabel() const
{
    const int n = Config.CfgPresetNumber.value;
    wxString name = EntryName(Presets, n);
    sonvia::StripBlanks(name);
    return sonvia::PresetNumberText(n) + "-" + name;
}

wxString CRuvoDeviceData::GetPresetNameTrimmed() const
{
    wxString name = EntryName(Presets, Config.CfgPresetNumber.value);
    sonvia::TrimTrailingBlanks(name);
    return name;
}

bool CRuvoDeviceData::IsUploadComplete(int kind, int step) const
{
    switch (kind) {
    case sonvia::kUploadFull: return step == sonvia::kStepUserNames;
    case sonvia::kUploadConfig: return step == sonvia::kStepConfig;
    case sonvia::kUploadSetupImage: return step == sonvia::kStepSetupImage;
    case sonvia::kUploadUserNames: return step == sonvia::kStepUserNames;
    case sonvia::kUploadFactoryNames: return step == sonvia::kStepFactoryNames;
    case sonvia::kUploadUtilityImage: return false;  // the amplifier has no utility image
    default: return true;
    }
}
