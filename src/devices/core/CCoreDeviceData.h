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
    using InputSpan = std::span<const CCoreinputch, kMaxChannels>;
    using OutputSpan = std::span<const CCoreoutputch, kMaxChannels>;

    CCoreDeviceData() = default;
    CCoreDeviceData(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                    const CBaseName& presetName, const CBaseData& presetModified, const CBaseData& presetKind,
                    InputSpan inputs, OutputSpan outputs, const CPwrprotect& pwrProtect);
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
             InputSpan inputs, OutputSpan outputs, const CPwrprotect& pwrProtect);
    // Everything but the control data and the received name words.
    void Copy(const CCoreDeviceData& other);

    // Air temperature and its unit into the delay of every used channel.
    void ApplyTemperature();
    wxString GetCurrentPresetTitle() const;
    wxString GetPresetTitle(int n) const;

    // The setup image into a zero-filled buffer, and back.
    void BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const;
    void ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image);

    // Channel counts within 0..2, as every loop over the channels uses them.
    int UsedInputs() const;
    int UsedOutputs() const;

    void CopyPart(const CDeviceData& source, sonvia::CopyScope scope) override;
    void Reset() override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    void SetConfigValue23(int deviceId) override;
    int GetConfigValue23() const override;
    void SetModifiedAll(bool flag) override;
    wxString GetCurrentPresetLabel() const override;
    wxString GetOverloadText(int type, int unused) const override;
    wxString GetStatusText(int type) const override;
    wxString GetSupplyText(int type) const override;
    void SavePreset(wxOutputStream& out) override;
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    int GetSetupImageSize() const override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void SetUserPresetNames(std::span<const uint8_t> records) override;
    void SetFactoryPresetNames(std::span<const uint8_t> records) override;
    bool IsUploadComplete(int kind, int step) const override;
    void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) override;
    void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) override;
    // A message of channel 0, block 2 (device registers) or 3 (power protection).
    void ApplyRegisterMessage(const sonvia::RegisterMessage& msg);
    void SendGroupMessage(sonvia::MemberMessage message, sonvia::NodeServices& node) override;
    void DecodeStatusWord(std::span<const uint32_t> words) override;
    int LoadPresetLegacy(wxInputStream& in, int magic, int unused) override;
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
    sonvia::NameWordSet NameWords{};

protected:
    SharedFields GetSharedFields() override;
    PresetBook GetPresetBook() override;
    void PackConfigRecord(sonvia::ConfigRecordBytes record) const override;
    void UnpackConfigRecord(sonvia::ConstConfigRecordBytes record) override;
    void UnpackStatusRecord(sonvia::ConstConfigRecordBytes record) override;
    void PackImage(std::span<uint8_t> image) const override;
    void UnpackImage(std::span<const uint8_t> image) override;
    int GetUserNameListSize() const override;
    void RequestLastUploads(int nickname, sonvia::DumpServices& dump) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreDeviceData);
};
