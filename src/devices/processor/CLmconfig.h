#pragma once

#include <cstdint>
#include <span>

#include <wx/string.h>

#include "devices/common/ConfigBlock.h"

// Configuration block of a processor: name, lock password and 21 values on page 1,
// numbered from 0 in member order.
class CLmconfig : public sonvia::ConfigBlock<CLmconfig> {
public:
    static constexpr int kParamCount = 21;
    // Head and the eight parameters the preset stream carries.
    static constexpr int kStreamSize = 411;

    CLmconfig() = default;
    CLmconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CBasePwd& password,
              std::span<const CBaseData, kParamCount> params)
    {
        SetFields(header, display, name, password, params);
    }
    CLmconfig(const CLmconfig& other) : ConfigBlock() { Copy(other); }
    CLmconfig& operator=(const CLmconfig& other)
    {
        Copy(other);
        return *this;
    }


    // Parameter n, counted from 0 (0..20).
    CBaseData& Param(int n);
    const CBaseData& Param(int n) const;

    // Lock mode and type, air temperature and its unit, and parameter 14 only.
    void UnpackStatus(sonvia::ConstConfigRecordBytes record);

    // Head, then parameters 0, 6, 7, 8, 9, 12, 13 and 14.
    void Save(wxOutputStream& out) const;
    // Takes the head and the values; descriptors, texts and the other parameters stay.
    void Load(wxInputStream& in);

    // The values in member order.
    static std::span<const Field> Fields();

    CBaseData CfgType;         // 0, register 24
    CBaseData CfgReadLock;     // 1: reads and writes allowed while 0; no message sets it
    CBaseData CfgGroup;        // 2
    CBaseData Cfg27;           // 3
    CBaseData CfgLockState;    // 4
    CBaseData CfgLockLevel;    // 5
    CBaseData Cfg49;           // 6
    CBaseData Cfg50;           // 7
    CBaseData CfgInputSource;  // 8: copied into every input's routing
    CBaseData Cfg33;           // 9
    CBaseData Cfg39;           // 10
    CBaseData Cfg40;           // 11
    CBaseData CfgAirTemp;      // 12, 0..90
    CBaseData CfgAirTempUnit;  // 13
    CBaseData Cfg43;           // 14
    CBaseData Cfg52;           // 15
    CBaseData Cfg44;           // 16
    CBaseData Cfg51;           // 17
    CBaseData CfgPresetNumber; // 18
    CBaseData CfgUserPreset;   // 19
    CBaseData CfgDeviceId;     // 20

private:
    wxDECLARE_DYNAMIC_CLASS(CLmconfig);
};
