#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/object.h>
#include <wx/string.h>

#include "model/BlockIo.h"
#include "model/CBaseName.h"
#include "model/CBasePwd.h"

class wxInputStream;
class wxOutputStream;

namespace sonvia {
class NodeServices;
class ShellServices;
} // namespace sonvia

// The data model of one device, whatever its family. Families override the operations in
// place; an operation a family does not provide keeps the default below. Buffers from
// outside (records, images, name lists, live words) come as spans: one shorter than the
// family's form is ignored.
class CDeviceData : public wxObject {
public:
    ~CDeviceData() override = default;

    virtual void CopyPart(const CDeviceData& source, int part);
    virtual void Reset() = 0;
    virtual void LoadFactoryDefaults(int type, bool modified, int accessLevel) = 0;
    virtual void SetConfigValue23(int deviceId) = 0;
    virtual void SetType(int type);
    virtual void SetConfigValue3(int group);
    virtual int GetConfigValue23() const = 0;
    virtual int GetType() const;
    virtual int GetConfigValue3() const;
    virtual int GetConfigValue4() const;
    virtual int GetConfigValue2() const;
    virtual int GetPresetModified() const = 0;
    virtual void SetPresetModified(int value) = 0;
    virtual bool IsModified() const;
    virtual void SetModifiedAll(bool flag) = 0;
    virtual bool IsDeviceLocked() const;
    virtual void SetDeviceLocked(int state);
    virtual int GetLockType() const;
    virtual void SetLockType(int level);
    virtual int GetPresetKind() const = 0;
    virtual void SetPresetKind(int kind) = 0;
    // The 12 password characters.
    virtual const uint8_t* GetPasswordChars() const;
    virtual void SetPasswordChars(const uint8_t* chars);
    virtual wxString GetPassword() const;
    virtual wxString GetDeviceName() const;
    virtual wxString GetCurrentPresetLabel() const = 0;
    virtual wxString GetPresetNameTrimmed() const = 0;
    virtual wxString GetName() const = 0;
    virtual void SetName(const wxString& name) = 0;
    virtual wxString GetOverloadText(int type, int unused) const = 0;
    virtual wxString GetStatusText(int type) const;
    virtual wxString GetSupplyText(int type) const;
    virtual void SavePreset(wxOutputStream& out) = 0;
    // Above 0: the stream could not be loaded.
    virtual int LoadPreset(wxInputStream& in, int magic, int unused) = 0;
    virtual int LoadPresetLegacy(wxInputStream& in, int magic, int unused);
    // Above 0: the loaded data is unusable (6: a value lay outside its limits).
    virtual int CheckLoaded(int part);
    virtual bool ClampValues() = 0;
    // An array edit (the eight bytes of a parameter message) for one member device.
    virtual void SendGroupMessage(const uint8_t* message, sonvia::NodeServices& node);
    virtual int GetCtrlWord() const = 0;
    virtual int GetSetupImageSize() const = 0;
    virtual int GetConfigRecordSize() const;
    virtual int GetUtilityImageSize() const;
    virtual void DownloadSetup(int nickname, sonvia::ShellServices& shell);
    virtual void DownloadConfig(int nickname, sonvia::ShellServices& shell);
    virtual void DownloadInputGanging(int nickname, sonvia::ShellServices& shell);
    virtual void DownloadOutputGanging(int nickname, sonvia::ShellServices& shell);
    virtual void RequestDump(int nickname, sonvia::ShellServices& shell);
    virtual void DecodeCtrlWord(std::span<const uint32_t> words) = 0;
    virtual void DecodeStatusWord(std::span<const uint32_t> words);
    virtual void DecodeMeters(std::span<const uint32_t> words) = 0;
    virtual void DecodeMeters2(std::span<const uint32_t> words);
    virtual void DecodeMeters3(std::span<const uint32_t> words) = 0;
    virtual void DecodeAnalyserMeters(std::span<const uint32_t> words);
    virtual void DecodeCtrlFlags(std::span<const uint32_t> words);
    virtual void DecodeSplMeter(std::span<const uint32_t> words);
    virtual void UnpackConfig(std::span<const uint8_t> record) = 0;
    virtual void UnpackSetupImage(std::span<const uint8_t> image) = 0;
    virtual void SetPresetIndex(int index);
    virtual void SetUserPresetNames(std::span<const uint8_t> records) = 0;
    virtual void SetFactoryPresetNames(std::span<const uint8_t> records);
    virtual void UnpackUtilityImage(std::span<const uint8_t> image);
    // Whether a read of the given request kind ends with this last completed step.
    virtual bool IsUploadComplete(int kind, int step) const = 0;
    virtual void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) = 0;
    virtual void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) = 0;
    virtual void StorePreset(int nickname, int index, const uint8_t* name) = 0;
    virtual void RecallPreset(int nickname, int index) = 0;
    virtual void UnpackStatus(std::span<const uint8_t> record) = 0;
    virtual void PackConfig(std::span<uint8_t> record) = 0;
    virtual void PackSetupImage(std::span<uint8_t> image) = 0;
    virtual void PackUtilityImage(std::span<uint8_t> image);
    virtual bool IsUnlocked() const;
    virtual void CopyGanging();

    // Upload steps a node records and request kinds it asks for.
    static constexpr int kStepConfig = 2;
    static constexpr int kStepSetupImage = 3;
    static constexpr int kStepUserNames = 4;
    static constexpr int kStepFactoryNames = 5;
    static constexpr int kStepUtilityImage = 6;
    static constexpr int kUploadFull = 1;

    static constexpr int kConfigRecordSize = 40;

protected:
    // The fields every family's configuration block keeps in the same places; the shared
    // accessors work on them.
    struct SharedFields {
        uint8_t* modified;
        CBaseName* name;
        CBasePwd* password;
        CBaseData* type;
        CBaseData* fwRelease;
        CBaseData* group;
        CBaseData* value4;
        CBaseData* lockState;
        CBaseData* lockLevel;
    };
    virtual SharedFields GetSharedFields() = 0;

private:
    SharedFields Shared() const { return const_cast<CDeviceData*>(this)->GetSharedFields(); }

    wxDECLARE_ABSTRACT_CLASS(CDeviceData);
};
