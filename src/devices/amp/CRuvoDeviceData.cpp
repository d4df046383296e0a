/*
 * Supplies the amplifier's own share of a device data model whose common parts the
 * FamilyDeviceData base handles. Set and Copy pass the shared parts to the base, then move the six
 * channel-pair values through one table of member pointers. ClampValues likewise adds its own
 * check to the base's result. The text methods read configuration values and leave the wording to
 * shared functions.
 */
#include "devices/amp/CRuvoDeviceData.h"

#include <algorithm>
#include <array>

#include "devices/DeviceTypes.h"
#include "devices/amp/RuvoFactorySets.h"
#include "devices/common/StatusText.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoDeviceData, CDeviceData);

// Set pairs this table with its pairFields argument by index, so reordering it would put values
// into the wrong fields; index 3, Ch34Mode, belongs to register 17.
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
    SetParts(config, presets, inputCount, outputCount, presetName, presetStatus, presetKind, inputs, outputs);
    for (size_t k = 0; k < kPairFields.size(); ++k)
        (this->*kPairFields[k]).Copy(pairFields[k]);
}

void CRuvoDeviceData::Copy(const CRuvoDeviceData& other)
{
    if (&other == this)
        return;
    CopyParts(other);
    for (auto field : kPairFields)
        (this->*field).Copy(other.*field);
}

void CRuvoDeviceData::LoadFactoryDefaults(int type, bool modified, int accessLevel)
{
    // Type and access level together pick the set, so the same type can get different defaults at
    // another level.
    LoadFactoryCopy(sonvia::RuvoFactorySetOrNone(sonvia::RuvoSetFor(type, accessLevel)), type, modified);
}

bool CRuvoDeviceData::ClampValues()
{
    // The base's clamping runs first and its result is kept, so a valid preset number below does
    // not hide a change made there.
    bool changed = ClampParts();
    // The current number must name an entry the table holds.
    const int32_t n = Presets.CurrentIndex;
    // UserCount itself is in range: with a count of 5, number 5 goes on to IsEntry while 6 falls
    // back to 0. IsEntry runs last and sees only numbers that passed the range tests.
    if (n < 0 || n > Presets.UserCount || !CRuvoprst::IsEntry(n)) {
        Presets.CurrentIndex = 0;
        changed = true;
    }
    return changed;
}

int CRuvoDeviceData::GetCtrlWord() const
{
    return CtrlData.CtrlWord;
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

void CRuvoDeviceData::PackConfig(std::span<uint8_t> record)
{
    // A record that is too short is left untouched, since first needs at least kSize bytes; in a
    // longer one only the leading kSize bytes are handed on.
    if (record.size() >= sonvia::ConfigRecord::kSize)
        PackConfigRecord(record.first<sonvia::ConfigRecord::kSize>());
}

bool CRuvoDeviceData::IsUnlocked() const
{
    return Config.CfgReadLock.value == 0;
}

// Each upload kind is finished by one particular step. A full upload ends with the user names, the
// same step that ends a names-only upload, so the step means nothing without the kind. An unknown
// kind counts as complete at once.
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
