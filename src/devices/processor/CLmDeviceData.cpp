/*
 * Sets, copies, marks and clamps the whole data set of a processor. Set, Copy and SetModifiedAll
 * first hand configuration, presets and channels to the base class, then treat Utility and the
 * three ganging tables themselves. A new member of this class therefore has to be added to each of
 * those methods. Factory defaults come from the shared sets in LmFactorySets.
 */
#include "devices/processor/CLmDeviceData.h"

#include <algorithm>

#include "devices/DumpServices.h"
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
    SetParts(config, presets, kMaxInputs, outputCount, presetName, presetStatus, presetKind, inputs, outputs);
    Utility.Copy(utility);
    InGang.Copy(inGang);
    OutGang.Copy(outGang);
    OutGangCopy.Copy(outGangCopy);
}

void CLmDeviceData::Copy(const CLmDeviceData& other)
{
    // Copying an object onto itself ends here, before any part is touched.
    if (&other == this)
        return;
    CopyParts(other);
    Utility.Copy(other.Utility);
    InGang.Copy(other.InGang);
    OutGang.Copy(other.OutGang);
    OutGangCopy.Copy(other.OutGangCopy);
}

void CLmDeviceData::LoadFactoryDefaults(int type, bool modified, int accessLevel)
{
    // For a type other than 64 or 65 the lookup gives a null pointer, which is passed on as it is.
    LoadFactoryCopy(sonvia::LmFactorySetFor(type, accessLevel), type, modified);
}

void CLmDeviceData::SetModifiedAll(bool flag)
{
    FamilyDeviceData::SetModifiedAll(flag);
    const uint8_t f = flag ? 1 : 0;
    Utility.SetModified(f);
    // Utility has gangings of its own and marks them itself; these three are separate objects.
    InGang.SetModified(f);
    OutGang.SetModified(f);
    OutGangCopy.SetModified(f);
}

bool CLmDeviceData::ClampValues()
{
    bool changed = ClampParts();
    // An index outside the table falls back to entry 0 and counts as a change.
    if (!CLmprst::IsEntry(Presets.CurrentIndex)) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    // The call stands left of ||, so the analyser is clamped even when something has already
    // changed.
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

int CLmDeviceData::GetUtilityImageSize() const
{
    return kUtilityImageSize;
}

void CLmDeviceData::DownloadSetup(int, sonvia::ShellServices&) {}
void CLmDeviceData::DownloadConfig(int, sonvia::ShellServices&) {}
void CLmDeviceData::SetPresetIndex(int) {}

void CLmDeviceData::RequestLastUploads(int nickname, sonvia::DumpServices& dump)
{
    // Asks for 860 bytes, the same size that GetUtilityImageSize reports.
    dump.RequestUtilityUpload(nickname, kUtilityImageSize);
}

bool CLmDeviceData::IsUnlocked() const
{
    // A nonzero value of any kind counts as locked.
    return Config.CfgReadLock.value == 0;
}

void CLmDeviceData::CopyGanging()
{
    OutGangCopy.Copy(OutGang);
}
