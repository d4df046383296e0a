#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include <wx/object.h>
#include <wx/string.h>

#include "devices/DeviceCodes.h"
#include "devices/common/ConfigBlock.h"
#include "devices/common/NameWords.h"
#include "model/BlockIo.h"
#include "model/CBaseName.h"
#include "model/CBasePwd.h"
#include "model/CSinglePrst.h"

class wxInputStream;
class wxOutputStream;

namespace sonvia {
class DumpServices;
class NodeServices;
class ShellServices;

// The eight bytes of an array edit: page high, page low, register, byte count n, then n
// value bytes.
using MemberMessage = std::span<const uint8_t, 8>;
} // namespace sonvia

// The data model of one device, whatever its family. What the families share is written
// here once, over a few hooks each family fills (its shared fields, its preset book, its
// record and image packers); an operation a family does not provide keeps the default
// below. Buffers from outside (records, images, name lists, live words) come as spans:
// one shorter than the family's form is ignored.
class CDeviceData : public wxObject {
public:
    ~CDeviceData() override = default;

    virtual void CopyPart(const CDeviceData& source, sonvia::CopyScope scope);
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
    virtual int GetPresetModified() const;
    virtual void SetPresetModified(int value);
    virtual bool IsModified() const;
    virtual void SetModifiedAll(bool flag) = 0;
    virtual bool IsDeviceLocked() const;
    virtual void SetDeviceLocked(int state);
    virtual int GetLockType() const;
    virtual void SetLockType(int level);
    virtual int GetPresetKind() const;
    virtual void SetPresetKind(int kind);
    // The 12 password characters.
    virtual std::span<const uint8_t, sonvia::kNameLength> GetPasswordChars() const;
    virtual void SetPasswordChars(sonvia::NameChars chars);
    virtual wxString GetPassword() const;
    virtual wxString GetDeviceName() const;
    // The device name of as many characters as its length, trailing blanks kept.
    wxString GetStoredDeviceName() const;
    // At most 12 characters, padded with blanks. The length stays: a shorter one would cut
    // every later name, from a rename or from the device, to the text taken here.
    void SetDeviceName(const wxString& name);
    // Whether the preset stream carries the device name (else loading one keeps the name).
    virtual bool PresetHoldsDeviceName() const;
    virtual wxString GetCurrentPresetLabel() const = 0;
    // The current preset name without trailing blanks.
    virtual wxString GetPresetNameTrimmed() const;
    // The current preset name, as many characters as its length says.
    virtual wxString GetName() const;
    virtual void SetName(const wxString& name);
    virtual wxString GetOverloadText(int type, int unused) const = 0;
    virtual wxString GetStatusText(int type) const;
    virtual wxString GetSupplyText(int type) const;
    virtual void SavePreset(wxOutputStream& out) = 0;
    // A sonvia::LoadResult: above 0 the stream could not be loaded.
    virtual int LoadPreset(wxInputStream& in, int magic, int unused) = 0;
    virtual int LoadPresetLegacy(wxInputStream& in, int magic, int unused);
    // A sonvia::LoadResult: above 0 the loaded data is unusable (a value had to be clamped
    // into its limits).
    virtual int CheckLoaded(int part);
    virtual bool ClampValues() = 0;
    // An array edit for one member device.
    virtual void SendGroupMessage(sonvia::MemberMessage message, sonvia::NodeServices& node);
    virtual int GetCtrlWord() const = 0;
    virtual int GetSetupImageSize() const = 0;
    virtual int GetConfigRecordSize() const;
    virtual int GetUtilityImageSize() const;
    // The configuration record (and two zero bytes) and the setup image (and one zero
    // byte) to the device; both buffers are sent whole in 3-byte frames.
    virtual void DownloadSetup(int nickname, sonvia::ShellServices& shell);
    // The configuration record alone, while on line and to a node not in boot-loader mode.
    virtual void DownloadConfig(int nickname, sonvia::ShellServices& shell);
    virtual void DownloadInputGanging(int nickname, sonvia::ShellServices& shell);
    virtual void DownloadOutputGanging(int nickname, sonvia::ShellServices& shell);
    // Asks for the configuration record, the setup image and the user name list, then
    // for what the family reads after them.
    virtual void RequestDump(int nickname, sonvia::ShellServices& shell);
    virtual void DecodeCtrlWord(std::span<const uint32_t> words) = 0;
    virtual void DecodeStatusWord(std::span<const uint32_t> words);
    virtual void DecodeMeters(std::span<const uint32_t> words) = 0;
    virtual void DecodeMeters2(std::span<const uint32_t> words);
    virtual void DecodeMeters3(std::span<const uint32_t> words) = 0;
    virtual void DecodeAnalyserMeters(std::span<const uint32_t> words);
    virtual void DecodeCtrlFlags(std::span<const uint32_t> words);
    virtual void DecodeSplMeter(std::span<const uint32_t> words);
    // A measurement event's words, by its type (50, 53-58), into the decoder for it; the
    // other types are dropped.
    void DecodeMeasurement(int measurementType, std::span<const uint32_t> words);
    virtual void UnpackConfig(std::span<const uint8_t> record);
    virtual void UnpackSetupImage(std::span<const uint8_t> image);
    // Makes entry `index` the current one in the table and the configuration.
    virtual void SetPresetIndex(int index);
    virtual void SetUserPresetNames(std::span<const uint8_t> records) = 0;
    virtual void SetFactoryPresetNames(std::span<const uint8_t> records);
    // The name lists as the device sends them, the records the two above read: record k of
    // the user list is entry k unless the family says otherwise; no factory list unless
    // the family has one. For simulated devices.
    virtual void PackUserPresetNames(std::span<uint8_t> records) const;
    virtual void PackFactoryPresetNames(std::span<uint8_t> records) const;
    virtual void UnpackUtilityImage(std::span<const uint8_t> image);
    // Whether a read of the given sonvia::UploadKind ends with this last completed step.
    virtual bool IsUploadComplete(int kind, int step) const = 0;
    virtual void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) = 0;
    virtual void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) = 0;
    // Bookkeeping of a store into, and a recall of, table entry `index`; an index outside
    // the table changes nothing.
    virtual void StorePreset(int nickname, int index, sonvia::NameChars name);
    virtual void RecallPreset(int nickname, int index);
    // After a preset file's current preset was copied from `loaded`: the number and
    // user-preset flag the file holds (`currentForm`: read from the current stream form),
    // or, when it holds none, the preset marked changed where the status's limits allow
    // the mark, as the setup now differs from the one stored at the current number.
    void TakeLoadedPresetNumber(const CDeviceData& loaded, bool currentForm);
    // Entries 0 up to this are the factory locations.
    int GetFactoryPresetCount() const { return Book().factoryCount; }
    virtual void UnpackStatus(std::span<const uint8_t> record);
    // Bits and bytes no field holds go out as 0, whatever the buffer held (the amplifier
    // keeps them in its record).
    virtual void PackConfig(std::span<uint8_t> record);
    virtual void PackSetupImage(std::span<uint8_t> image);
    virtual void PackUtilityImage(std::span<uint8_t> image);
    virtual bool IsUnlocked() const;
    virtual void CopyGanging();

    // One array edit applied to the node's live data and written to the device.
    void SendMemberMessage(sonvia::MemberMessage message, sonvia::NodeServices& node);

    // Copies `length` characters into the current preset name (a length of 0 first
    // becomes 12); the bytes go in unchanged.
    void SetNameChars(sonvia::NameChars chars);

    static constexpr int kConfigRecordSize = static_cast<int>(sonvia::ConfigRecord::kSize);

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

    // How a family books a store and a recall.
    struct PresetRules {
        // Storing into a factory entry leaves the table as it is.
        bool factoryEntriesFixed;
        // The user-preset flag becomes 1 for a user entry; without this rule it becomes 0.
        bool flagUserEntries;
        // A stored entry takes the current preset kind; without this rule kind 0.
        bool storeKeepsKind;
        // A store takes the entry's status as the preset status.
        bool storeTakesStatus;
        // A recall takes the entry's kind as the preset kind.
        bool recallTakesKind;
        // The current form of the preset stream carries the current preset number and
        // user-preset flag.
        bool streamHoldsNumber;
    };

    // The current preset and the preset table.
    struct PresetBook {
        CBaseName* name;
        CBaseData* status;
        CBaseData* kind;
        // The configuration's current preset number and user-preset flag (null: none).
        CBaseData* number;
        CBaseData* userPreset;
        std::span<CSinglePrst> entries;
        int32_t factoryCount;
        int32_t* currentIndex;
        PresetRules rules;
    };
    virtual PresetBook GetPresetBook() = 0;
    PresetBook Book() const { return const_cast<CDeviceData*>(this)->GetPresetBook(); }

    // The family's forms: a configuration record and a setup image of exactly
    // GetSetupImageSize() bytes. The packers write into zero-filled buffers.
    virtual void PackConfigRecord(sonvia::ConfigRecordBytes record) const = 0;
    virtual void UnpackConfigRecord(sonvia::ConstConfigRecordBytes record) = 0;
    virtual void UnpackStatusRecord(sonvia::ConstConfigRecordBytes record) = 0;
    virtual void PackImage(std::span<uint8_t> image) const = 0;
    virtual void UnpackImage(std::span<const uint8_t> image) = 0;
    // Bytes of the user name list the device sends.
    virtual int GetUserNameListSize() const = 0;
    // What the family asks for after the user name list (nothing by default).
    virtual void RequestLastUploads(int nickname, sonvia::DumpServices& dump);

private:
    SharedFields Shared() const { return const_cast<CDeviceData*>(this)->GetSharedFields(); }
    // Entry `index` made current in the table and the configuration; null outside the table.
    CSinglePrst* SelectPreset(const PresetBook& book, int index);

    wxDECLARE_ABSTRACT_CLASS(CDeviceData);
};
