#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/string.h>

#include "devices/common/ConfigBlock.h"

// Configuration block of an amplifier: name, lock password and 24 values on page 1.
class CRuvoconfig : public sonvia::ConfigBlock<CRuvoconfig> {
public:
    static constexpr int kParamCount = 24;
    // Head, display record, parameter 1 and parameters 7 to 21.
    static constexpr int kStreamSize = 787;

    CRuvoconfig() = default;
    // Header, display record, name, password, then parameters 1 to 24 in member order.
    CRuvoconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                const CBasePwd& password, std::span<const CBaseData, kParamCount> params);
    CRuvoconfig(const CRuvoconfig& other) : ConfigBlock() { Copy(other); }
    CRuvoconfig& operator=(const CRuvoconfig& other)
    {
        Copy(other);
        return *this;
    }

    // Values of parameter 1 and parameters 7 to 21, those the preset stream carries.
    void CopyStreamedValues(const CRuvoconfig& other);

    // Parameter n, counted from 1 (1..24).
    CBaseData& Param(int n);
    const CBaseData& Param(int n) const;

    // Parameters 5 to 21 only.
    void UnpackStatus(sonvia::ConstConfigRecordBytes record);

    void Save(wxOutputStream& out) const;
    // Takes the head and the values; descriptors, name, password and the parameters the
    // stream leaves out stay.
    void Load(wxInputStream& in);

    // The values in member order.
    static std::span<const Field> Fields();

    CBaseData CfgType;         // 1, register 24
    CBaseData CfgReadLock;     // 2, register 25: reads and writes allowed while 0
    CBaseData CfgGroup;        // 3
    CBaseData Cfg27;           // 4
    CBaseData CfgLockState;    // 5
    CBaseData CfgLockLevel;    // 6
    CBaseData Cfg30;           // 7
    CBaseData Cfg31;           // 8
    CBaseData Cfg32;           // 9
    CBaseData Cfg33;           // 10
    CBaseData Cfg37;           // 11: register 37 reaches parameter 14, not this one
    CBaseData CfgTemp;         // 12, temperature code
    CBaseData CfgOverloadA;    // 13
    CBaseData CfgOverloadB;    // 14
    CBaseData CfgSupply;       // 15, supply code
    CBaseData Cfg39;           // 16
    CBaseData Cfg40;           // 17
    CBaseData CfgAirTemp;      // 18
    CBaseData CfgAirTempUnit;  // 19
    CBaseData Cfg43;           // 20
    CBaseData Cfg44;           // 21
    CBaseData CfgPresetNumber; // 22
    CBaseData CfgUserPreset;   // 23
    CBaseData CfgDeviceId;     // 24

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoconfig);
};
