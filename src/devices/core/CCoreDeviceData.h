#pragma once

#include <span>

#include "devices/CDeviceData.h"
#include "devices/core/CCoreCtrlData.h"
#include "devices/core/CCoreconfig.h"
#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "devices/core/CCoreprst.h"
#include "devices/core/CoreSetupImage.h"
#include "model/CPwrprotect.h"

class wxTextOutputStream;

// The data model of a self-powered loudspeaker of either line and of the demo device.
class CCoreDeviceData : public CDeviceData {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kSetupImageSize = static_cast<int>(CoreSetupImage::kSize);

    CCoreDeviceData() = default;
    CCoreDeviceData(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                    const CBaseName& presetName, const CBaseData& presetModified, const CBaseData& presetKind,
                    const CCoreinputch* inputs, const CCoreoutputch* outputs, const CPwrprotect& pwrProtect);
    CCoreDeviceData(const CCoreDeviceData& other) : CDeviceData() { Copy(other); }
    CCoreDeviceData& operator=(const CCoreDeviceData& other)
    {
        Copy(other);
        return *this;
    }

    // Copies the first inputCount inputs and outputCount outputs of the arrays (each
    // count taken within 0..2).
    void Set(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
             const CBaseName& presetName, const CBaseData& presetModified, const CBaseData& presetKind,
             const CCoreinputch* inputs, const CCoreoutputch* outputs, const CPwrprotect& pwrProtect);
    // Everything but the control data and the received name words.
    void Copy(const CCoreDeviceData& other);

    // Air temperature and its unit into the delay of every used channel.
    void ApplyTemperature();
    // Copies `length` characters into the preset name (a length of 0 first becomes 12).
    void SetNameChars(const uint8_t* chars);
    wxString GetCurrentPresetTitle() const;
    wxString GetPresetTitle(int n) const;

    // The setup image into a zero-filled buffer, and back.
    void BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const;
    void ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image);

    // Channel counts within 0..2, as every loop over the channels uses them.
    int UsedInputs() const;
    int UsedOutputs() const;

    void CopyPart(const CDeviceData& source, int part) override;
    void Reset() override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    void SetConfigValue23(int deviceId) override;
    int GetConfigValue23() const override;
    int GetPresetModified() const override;
    void SetPresetModified(int value) override;
    void SetModifiedAll(bool flag) override;
    int GetPresetKind() const override;
    void SetPresetKind(int kind) override;
    wxString GetCurrentPresetLabel() const override;
    wxString GetPresetNameTrimmed() const override;
    wxString GetName() const override;
    void SetName(const wxString& name) override;
    wxString GetOverloadText(int type, int unused) const override;
    wxString GetStatusText(int type) const override;
    wxString GetSupplyText(int type) const override;
    void SavePreset(wxOutputStream& out) override;
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    int CheckLoaded(int part) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    int GetSetupImageSize() const override;
    void DownloadSetup(int nickname, sonvia::ShellServices& shell) override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void UnpackConfig(std::span<const uint8_t> record) override;
    void UnpackSetupImage(std::span<const uint8_t> image) override;
    void SetUserPresetNames(std::span<const uint8_t> records) override;
    void SetFactoryPresetNames(std::span<const uint8_t> records) override;
    bool IsUploadComplete(int kind, int step) const override;
    void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) override;
    void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) override;
    // A message of channel 0, block 2 (device registers) or 3 (power protection).
    void ApplyRegisterMessage(const sonvia::RegisterMessage& msg);
    void SendGroupMessage(const uint8_t* message, sonvia::NodeServices& node) override;
    // One array edit applied to the node's live data and written to the device.
    void SendMemberMessage(const uint8_t* message, sonvia::NodeServices& node);
    void DecodeStatusWord(std::span<const uint32_t> words) override;
    int LoadPresetLegacy(wxInputStream& in, int magic, int unused) override;
    void DownloadConfig(int nickname, sonvia::ShellServices& shell) override;
    void RequestDump(int nickname, sonvia::ShellServices& shell) override;
    void StorePreset(int nickname, int index, const uint8_t* name) override;
    void RecallPreset(int nickname, int index) override;
    void SetPresetIndex(int index) override;
    void UnpackStatus(std::span<const uint8_t> record) override;
    void PackConfig(std::span<uint8_t> record) override;
    void PackSetupImage(std::span<uint8_t> image) override;
    // The whole device as one C initialiser of a factory preset table, named `name`.
    void ExportSource(wxTextOutputStream& out, const wxString& name) const;

    uint8_t Modified = 1;
    CCoreconfig Config;
    CCoreprst Presets;
    int32_t InputCount = kMaxChannels;
    int32_t OutputCount = kMaxChannels;
    CBaseName PresetName;
    CBaseData PresetModified;
    CBaseData PresetKind;
    CCoreinputch Inputs[kMaxChannels];
    CCoreoutputch Outputs[kMaxChannels];
    CPwrprotect PwrProtect;
    CCoreCtrlData CtrlData;
    // The preset name as device-register messages deliver it.
    uint32_t NameWords[3] = {};

protected:
    SharedFields GetSharedFields() override;

private:
    // Name and status of preset-table entry `index` become the current preset's.
    void TakeCurrentEntry(int index);

    wxDECLARE_DYNAMIC_CLASS(CCoreDeviceData);
};
