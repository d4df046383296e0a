#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/string.h>

#include "devices/DeviceCodes.h"
#include "devices/common/ConfigBlock.h"

// Configuration block of a loudspeaker-core device: name, lock password and 23 values.
class CCoreconfig : public sonvia::ConfigBlock<CCoreconfig> {
public:
    static constexpr int kParamCount = 23;

    CCoreconfig() = default;
    CCoreconfig(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name,
                const CBasePwd& password, const CBaseData& type, const CBaseData& fwRelease, const CBaseData& group,
                const CBaseData& cfg27, const CBaseData& lockState, const CBaseData& lockLevel,
                const CBaseData& cfg30, const CBaseData& cfg31, const CBaseData& cfg32, const CBaseData& cfg33,
                const CBaseData& pwrProt, const CBaseData& ampTemp, const CBaseData& overload,
                const CBaseData& supply, const CBaseData& cfg39, const CBaseData& cfg40, const CBaseData& airTemp,
                const CBaseData& airTempUnit, const CBaseData& cfg43, const CBaseData& cfg44,
                const CBaseData& presetNumber, const CBaseData& userPreset, const CBaseData& deviceId);
    CCoreconfig(const CCoreconfig& other) : ConfigBlock() { Copy(other); }
    CCoreconfig& operator=(const CCoreconfig& other)
    {
        Copy(other);
        return *this;
    }

    // Values of members 3 to 10 and 15 to 20 only.
    void CopyValues(const CCoreconfig& other);
    // With CopyScope::ConfigAndChannels: name, password and the values of CopyValues; any
    // other scope does nothing.
    void CopyPart(const CCoreconfig& other, sonvia::CopyScope scope);

    // Members 5 to 20 only.
    void UnpackStatus(sonvia::ConstConfigRecordBytes record);

    // Preset-stream section: head, name, password and every value but Cfg27.
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Older section: head, then CfgType and members 7 to 20.
    void LoadLegacy(wxInputStream& in);

    // The values in member order.
    static std::span<const Field> Fields();

    CBaseData CfgType;
    CBaseData CfgFwRelease;
    CBaseData CfgGroup;
    CBaseData Cfg27;
    CBaseData CfgLockState;
    CBaseData CfgLockLevel;
    CBaseData Cfg30;
    CBaseData Cfg31;
    CBaseData Cfg32;
    CBaseData Cfg33;
    CBaseData CfgPwrProt;
    CBaseData CfgAmpTemp;
    CBaseData CfgOverload;
    CBaseData CfgSupply;
    CBaseData Cfg39;
    CBaseData Cfg40;
    CBaseData CfgAirTemp;
    CBaseData CfgAirTempUnit;
    CBaseData Cfg43;
    CBaseData Cfg44;
    CBaseData CfgPresetNumber;
    CBaseData CfgUserPreset;
    CBaseData CfgDeviceId;

    static constexpr int kStreamSize = 1259;
    static constexpr int kLegacyStreamSize = 740;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreconfig);
};
