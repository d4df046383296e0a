/*
 * Builds the texts for the current or a numbered preset and decides whether an upload has reached
 * its last step. The name lookups go through EntryName, so a number outside the table never
 * indexes Entries.
 */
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
    return sonvia::CurrentPresetTitleText(Config.CfgPresetNumber.value, PresetKind.value, PresetStatus.value,
                                          GetName());
}

wxString CRuvoDeviceData::GetPresetTitle(int n) const
{
    // The kind needs its own range test, since EntryName guards just the name; outside the table
    // it counts as 0.
    const int32_t kind = CRuvoprst::IsEntry(n) ? Presets.Entries[n].kind : 0;
    return sonvia::PresetTitleText(n, kind, EntryName(Presets, n));
}

wxString CRuvoDeviceData::GetCurrentPresetLabel() const
{
    const int n = Config.CfgPresetNumber.value;
    return sonvia::PresetLabelText(n, EntryName(Presets, n));
}

// Trims a copy, so the entry in the table keeps its trailing blanks.
wxString CRuvoDeviceData::GetPresetNameTrimmed() const
{
    wxString name = EntryName(Presets, Config.CfgPresetNumber.value);
    sonvia::TrimTrailingBlanks(name);
    return name;
}

bool CRuvoDeviceData::IsUploadComplete(int kind, int step) const
{
    // A full upload ends on the same step as one of the user names alone. The step is compared for
    // equality, so a later step does not count as complete.
    switch (kind) {
    case sonvia::kUploadFull: return step == sonvia::kStepUserNames;
    case sonvia::kUploadConfig: return step == sonvia::kStepConfig;
    case sonvia::kUploadSetupImage: return step == sonvia::kStepSetupImage;
    case sonvia::kUploadUserNames: return step == sonvia::kStepUserNames;
    case sonvia::kUploadFactoryNames: return step == sonvia::kStepFactoryNames;
    case sonvia::kUploadUtilityImage: return false;  // the amplifier has no utility image
    // An unknown kind is reported complete at any step.
    default: return true;
    }
}
