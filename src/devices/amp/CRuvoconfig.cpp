/*
 * Ties the 24 configuration values of an amplifier to message registers and to bit fields of the
 * setup record through one table, and leaves the packing and streaming to the shared ConfigBlock
 * code. Parameters are picked by a number counted from 1, so the row order of the table decides
 * which value a number means. Save and Load share one list of numbers, so that both sides of the
 * stream agree.
 */
#include "devices/amp/CRuvoconfig.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoconfig, wxObject);

using sonvia::FieldRule;
using sonvia::kNoRegister;

namespace {

using Field = CRuvoconfig::Field;

// Parameters 1 to 24: member, message register, record word offset, bit position, width.
constexpr Field kFields[CRuvoconfig::kParamCount] = {
    {&CRuvoconfig::CfgType, 24, 24, 0, 8},
    {&CRuvoconfig::CfgReadLock, kNoRegister, 24, 8, 8},
    {&CRuvoconfig::CfgGroup, 26, 24, 16, 6, FieldRule::Group},
    {&CRuvoconfig::Cfg27, 27, 24, 22, 6},
    {&CRuvoconfig::CfgLockState, 28, 24, 28, 1},
    {&CRuvoconfig::CfgLockLevel, 29, 28, 0, 4},
    {&CRuvoconfig::Cfg30, 30, 28, 4, 2},
    {&CRuvoconfig::Cfg31, 31, 28, 6, 3},
    {&CRuvoconfig::Cfg32, 32, 28, 9, 3},
    {&CRuvoconfig::Cfg33, 33, 28, 12, 2},
    {&CRuvoconfig::Cfg37, kNoRegister, 28, 14, 4},
    {&CRuvoconfig::CfgTemp, 35, 28, 18, 4},
    {&CRuvoconfig::CfgOverloadA, 36, 28, 22, 1},
    {&CRuvoconfig::CfgOverloadB, 37, 28, 23, 1},
    {&CRuvoconfig::CfgSupply, 34, 28, 24, 2},
    {&CRuvoconfig::Cfg39, 39, 32, 0, 4},
    {&CRuvoconfig::Cfg40, 40, 32, 4, 4},
    {&CRuvoconfig::CfgAirTemp, 41, 32, 8, 9},
    {&CRuvoconfig::CfgAirTempUnit, 42, 32, 17, 2},
    {&CRuvoconfig::Cfg43, 43, 32, 19, 6},
    {&CRuvoconfig::Cfg44, 44, 32, 25, 2},
    {&CRuvoconfig::CfgPresetNumber, 45, 36, 0, 10, FieldRule::PresetNumber},
    {&CRuvoconfig::CfgUserPreset, 47, 36, 10, 2},
    {&CRuvoconfig::CfgDeviceId, 48, 36, 12, 8},
};

// The preset stream carries parameter 1 and parameters 7 to 21.
constexpr int kStreamed[] = {1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
// The range runs from CfgLockState to Cfg44, so a status unpack leaves type, read lock, group,
// preset number, user preset and device id as they were.
constexpr int kStatusFirst = 5;
constexpr int kStatusLast = 21;

} // namespace

std::span<const Field> CRuvoconfig::Fields()
{
    return kFields;
}

CRuvoconfig::CRuvoconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                         const CBasePwd& password, std::span<const CBaseData, kParamCount> params)
{
    SetFields(header, display, name, password, params);
}

CBaseData& CRuvoconfig::Param(int n)
{
    return Value(kFields[n - 1]);
}

// n must be 1 to 24, since n - 1 indexes the table directly: Param(5) is row 4, CfgLockState.
const CBaseData& CRuvoconfig::Param(int n) const
{
    return this->*kFields[n - 1].member;
}

void CRuvoconfig::CopyStreamedValues(const CRuvoconfig& other)
{
    // Each number goes in as a range of one, because a single range from 1 to 21 would also copy
    // parameters 2 to 6.
    for (int n : kStreamed)
        CopyMembers(other, n, n);
}

void CRuvoconfig::UnpackStatus(sonvia::ConstConfigRecordBytes record)
{
    UnpackMembers(record, kStatusFirst, kStatusLast);
}

void CRuvoconfig::Save(wxOutputStream& out) const
{
    SaveValues(out, kStreamed);
}

void CRuvoconfig::Load(wxInputStream& in)
{
    LoadValues(in, kStreamed);
}
