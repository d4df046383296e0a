#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/string.h>

#include "model/BlockIo.h"
#include "model/CBaseName.h"
#include "model/CBasePwd.h"

// The 40-byte configuration record: name at 0, password at 12, then the configuration
// values as bit fields of the little-endian words at 24, 28, 32 and 36.
struct ConfigRecord {
    static constexpr size_t kSize = 40;
    static constexpr size_t kNameOffset = 0;
    static constexpr size_t kPasswordOffset = 12;
};

// Configuration block of a loudspeaker-core device: name, lock password and 23 values.
class CCoreconfig : public wxObject {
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
    CCoreconfig(const CCoreconfig& other) : wxObject() { Copy(other); }
    CCoreconfig& operator=(const CCoreconfig& other)
    {
        Copy(other);
        return *this;
    }

    void Set(const CGlobalInfo& header, const CGraphInfo& display, const CBaseName& name, const CBasePwd& password,
             const CBaseData& type, const CBaseData& fwRelease, const CBaseData& group, const CBaseData& cfg27,
             const CBaseData& lockState, const CBaseData& lockLevel, const CBaseData& cfg30,
             const CBaseData& cfg31, const CBaseData& cfg32, const CBaseData& cfg33, const CBaseData& pwrProt,
             const CBaseData& ampTemp, const CBaseData& overload, const CBaseData& supply, const CBaseData& cfg39,
             const CBaseData& cfg40, const CBaseData& airTemp, const CBaseData& airTempUnit,
             const CBaseData& cfg43, const CBaseData& cfg44, const CBaseData& presetNumber,
             const CBaseData& userPreset, const CBaseData& deviceId);
    void Copy(const CCoreconfig& other);
    // Values of members 3 to 10 and 15 to 20 only.
    void CopyValues(const CCoreconfig& other);
    // Part 4: name, password and the values of CopyValues; any other part does nothing.
    void CopyPart(const CCoreconfig& other, int part);
    void SetModified(uint8_t flag);
    bool ClampValues();

    wxString GetName() const;
    wxString GetPassword() const;
    // Copies `length` characters (a length of 0 first becomes 12).
    void SetName(const uint8_t* chars);
    void SetPassword(const uint8_t* chars);

    void PackConfig(std::span<uint8_t, ConfigRecord::kSize> record) const;
    void UnpackConfig(std::span<const uint8_t, ConfigRecord::kSize> record);
    // Members 5 to 20 only.
    void UnpackStatus(std::span<const uint8_t, ConfigRecord::kSize> record);

    void ApplyMessage(const sonvia::RegisterMessage& msg);

    // Preset-stream section: head, name, password and every value but Cfg27.
    void Save(wxOutputStream& out) const;
    void Load(wxInputStream& in);
    // Older section: head, then CfgType and members 7 to 20.
    void LoadLegacy(wxInputStream& in);

    CGlobalInfo GlobalInfo;
    CGraphInfo GraphInfo;
    CBaseName Name;
    CBasePwd Password;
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

    // Name words (0-2) and password words (3-5) as configuration messages deliver them.
    uint32_t MsgWords[6] = {};

    static constexpr int kStreamSize = 1259;
    static constexpr int kLegacyStreamSize = 740;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreconfig);
};
