/*
 * Describes the configuration as a table with one row per member, giving its register and its
 * place in the packed record. Fields hands this table to the inherited helpers, which set, copy
 * and unpack members by their position in it. Saving and loading walk the same table, so its order
 * also fixes the order of values in a stream. Inserting or moving a row therefore affects the
 * numeric ranges below as well as streams already saved.
 */
#include "devices/core/CCoreconfig.h"

#include "devices/DeviceCodes.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreconfig, wxObject);

using sonvia::FieldRule;
using sonvia::kNoRegister;

namespace {

using Field = CCoreconfig::Field;

// Member order; positions counted from 1 in the comments.
constexpr Field kFields[CCoreconfig::kParamCount] = {
    {&CCoreconfig::CfgType, 24, 24, 0, 8},              // 1
    {&CCoreconfig::CfgFwRelease, kNoRegister, 24, 8, 8}, // 2: set only by the record
    {&CCoreconfig::CfgGroup, 26, 24, 16, 6, FieldRule::Group}, // 3
    {&CCoreconfig::Cfg27, 27, 24, 22, 6},               // 4
    {&CCoreconfig::CfgLockState, 28, 24, 28, 1},        // 5
    {&CCoreconfig::CfgLockLevel, 29, 28, 0, 4},         // 6
    {&CCoreconfig::Cfg30, 30, 28, 4, 2},                // 7
    {&CCoreconfig::Cfg31, 31, 28, 6, 3},                // 8
    {&CCoreconfig::Cfg32, 32, 28, 9, 3},                // 9
    {&CCoreconfig::Cfg33, 33, 28, 12, 2},               // 10
    {&CCoreconfig::CfgPwrProt, 37, 28, 23, 2},          // 11
    {&CCoreconfig::CfgAmpTemp, 35, 28, 18, 4},          // 12
    {&CCoreconfig::CfgOverload, 36, 28, 22, 1},         // 13
    {&CCoreconfig::CfgSupply, 34, 28, 14, 4},           // 14
    {&CCoreconfig::Cfg39, 39, 32, 0, 4},                // 15
    {&CCoreconfig::Cfg40, 40, 32, 4, 4},                // 16
    {&CCoreconfig::CfgAirTemp, 41, 32, 8, 9},           // 17
    {&CCoreconfig::CfgAirTempUnit, 42, 32, 17, 2},      // 18
    {&CCoreconfig::Cfg43, 43, 32, 19, 6},               // 19
    {&CCoreconfig::Cfg44, 44, 32, 25, 2},               // 20
    {&CCoreconfig::CfgPresetNumber, 45, 36, 0, 10, FieldRule::PresetNumber}, // 21: two bytes
    {&CCoreconfig::CfgUserPreset, 47, 36, 10, 2},       // 22
    {&CCoreconfig::CfgDeviceId, 48, 36, 12, 8},         // 23
};

// Position counted from 1, as in the table's comments; it must move with the row.
constexpr int kCfg27 = 4;

// Every member but Cfg27, which the preset stream leaves out.
template <typename F>
void ForStreamed(F&& f)
{
    // Visits 22 of the 23 members in table order; the row index is one less than the position.
    for (int m = 1; m <= CCoreconfig::kParamCount; ++m)
        if (m != kCfg27)
            f(kFields[m - 1]);
}

} // namespace

std::span<const Field> CCoreconfig::Fields()
{
    return kFields;
}

CCoreconfig::CCoreconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                         const CBasePwd& password, const CBaseData& type, const CBaseData& fwRelease,
                         const CBaseData& group, const CBaseData& cfg27, const CBaseData& lockState,
                         const CBaseData& lockLevel, const CBaseData& cfg30, const CBaseData& cfg31,
                         const CBaseData& cfg32, const CBaseData& cfg33, const CBaseData& pwrProt,
                         const CBaseData& ampTemp, const CBaseData& overload, const CBaseData& supply,
                         const CBaseData& cfg39, const CBaseData& cfg40, const CBaseData& airTemp,
                         const CBaseData& airTempUnit, const CBaseData& cfg43, const CBaseData& cfg44,
                         const CBaseData& presetNumber, const CBaseData& userPreset, const CBaseData& deviceId)
{
    // Must list the values in the order of kFields, since they are matched by position: supply,
    // for example, comes after overload although its register number is lower.
    const CBaseData* params[kParamCount] = {&type,     &fwRelease,    &group,       &cfg27,   &lockState,
                                            &lockLevel, &cfg30,       &cfg31,       &cfg32,   &cfg33,
                                            &pwrProt,   &ampTemp,     &overload,    &supply,  &cfg39,
                                            &cfg40,     &airTemp,     &airTempUnit, &cfg43,   &cfg44,
                                            &presetNumber, &userPreset, &deviceId};
    SetFields(header, display, name, password, std::span(params));
}

// Takes the group through Cfg33 and Cfg39 through Cfg44. The type, firmware release, preset
// number, user flag and device id stay this device's own, as do positions 11 to 14: protection,
// amplifier temperature, overload and supply.
void CCoreconfig::CopyValues(const CCoreconfig& other)
{
    CopyMembers(other, 3, 10);
    CopyMembers(other, 15, 20);
}

// Acts on one scope only and adds the texts to the plain values; for values alone the device data
// calls CopyValues directly.
void CCoreconfig::CopyPart(const CCoreconfig& other, sonvia::CopyScope scope)
{
    if (scope != sonvia::CopyScope::ConfigAndChannels)
        return;
    CopyTexts(other);
    CopyValues(other);
}

// Reads the lock state through Cfg44 from a complete record. Type, release, group and Cfg27 before
// that range, and the preset number, user flag and device id after it, keep their values.
void CCoreconfig::UnpackStatus(sonvia::ConstConfigRecordBytes record)
{
    UnpackMembers(record, 5, 20);
}

void CCoreconfig::Save(wxOutputStream& out) const
{
    SaveHeadAndTexts(out);
    // Load uses the same walk, so both sides skip Cfg27 and agree on the order.
    ForStreamed([&](const Field& f) { (this->*f.member).Save(out); });
}

void CCoreconfig::Load(wxInputStream& in)
{
    LoadHeadAndTexts(in);
    // Cfg27 is not in the stream and keeps the value it had before loading.
    ForStreamed([&](const Field& f) { Value(f).Load(in); });
}

// The legacy stream holds the head, the type and then the 14 values from Cfg30 to Cfg44. The texts
// and the other members are not read and keep what they had, so a caller that needs defaults there
// must set them first.
void CCoreconfig::LoadLegacy(wxInputStream& in)
{
    sonvia::LoadHead(in, GlobalInfo, GraphInfo);
    CfgType.Load(in);
    ForMembers(7, 20, [&](const Field& f) { Value(f).Load(in); });
}
