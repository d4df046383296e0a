/*
 * Describes the 21 parameters in one table and reaches them through it. The row index is the
 * parameter number, so the rows must stay in member order. A row also places the value in the
 * record: CfgAirTemp takes bits 21 to 29 of the word at offset 28.
 */
#include "devices/processor/CLmconfig.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmconfig, wxObject);

using sonvia::FieldRule;
using sonvia::kNoRegister;

namespace {

using Field = CLmconfig::Field;

// Parameters 0 to 20: member, message register, record word offset, bit position, width.
constexpr Field kFields[CLmconfig::kParamCount] = {
    {&CLmconfig::CfgType, 24, 24, 0, 8},
    {&CLmconfig::CfgReadLock, kNoRegister, 24, 8, 8},
    {&CLmconfig::CfgGroup, 26, 24, 16, 6, FieldRule::Group},
    {&CLmconfig::Cfg27, 27, 24, 22, 6},
    {&CLmconfig::CfgLockState, 28, 24, 28, 1},
    {&CLmconfig::CfgLockLevel, 29, 28, 0, 4},
    {&CLmconfig::Cfg49, 49, 28, 4, 2},
    {&CLmconfig::Cfg50, 50, 28, 6, 2},
    {&CLmconfig::CfgInputSource, 32, 28, 8, 3},
    {&CLmconfig::Cfg33, 33, 28, 11, 2},
    {&CLmconfig::Cfg39, 39, 28, 13, 4},
    {&CLmconfig::Cfg40, 40, 28, 17, 4},
    {&CLmconfig::CfgAirTemp, 41, 28, 21, 9},
    {&CLmconfig::CfgAirTempUnit, 42, 28, 30, 2},
    {&CLmconfig::Cfg43, 43, 32, 0, 4},
    {&CLmconfig::Cfg52, 52, 32, 4, 2},
    {&CLmconfig::Cfg44, 44, 32, 6, 2},
    {&CLmconfig::Cfg51, 51, 32, 8, 6},
    {&CLmconfig::CfgPresetNumber, 45, 32, 14, 10, FieldRule::PresetNumber},
    {&CLmconfig::CfgUserPreset, 47, 32, 24, 2},
    {&CLmconfig::CfgDeviceId, 48, 36, 0, 8},
};

// The parameters the preset stream carries, in stream order (positions counted from 1).
constexpr int kStreamed[] = {1, 7, 8, 9, 10, 13, 14, 15};
// The parameters a status record gives.
constexpr int kStatus[] = {4, 5, 12, 13, 14};

} // namespace

std::span<const Field> CLmconfig::Fields()
{
    return kFields;
}

CBaseData& CLmconfig::Param(int n)
{
    // The index is not checked, so n must be within 0..20; Param(8) gives CfgInputSource.
    return Value(kFields[n]);
}

const CBaseData& CLmconfig::Param(int n) const
{
    return this->*kFields[n].member;
}

void CLmconfig::UnpackStatus(sonvia::ConstConfigRecordBytes record)
{
    // kStatus counts from 0 but UnpackMembers from 1, so entry 4 becomes the range 5 to 5, which
    // is CfgLockState alone.
    for (int n : kStatus)
        UnpackMembers(record, n + 1, n + 1);
}

void CLmconfig::Save(wxOutputStream& out) const
{
    // Load uses the same list, so changing kStreamed changes the stream format for both.
    SaveValues(out, kStreamed);
}

void CLmconfig::Load(wxInputStream& in)
{
    LoadValues(in, kStreamed);
}
