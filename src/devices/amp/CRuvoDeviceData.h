#pragma once

#include <array>
#include <span>

#include "devices/CDeviceData.h"
#include "devices/amp/CRuvoCtrlData.h"
#include "devices/amp/CRuvoconfig.h"
#include "devices/amp/CRuvoinputch.h"
#include "devices/amp/CRuvooutputch.h"
#include "devices/amp/CRuvoprst.h"

// The data model of a two- or four-channel amplifier (type codes 70, 71 and 72).
class CRuvoDeviceData : public CDeviceData {
public:
    static constexpr int kMaxChannels = 4;
    static constexpr int kSetupImageSize = 1396;
    // Part codes of CopyPart.
    static constexpr int kCopyEverything = 0;
    static constexpr int kCopyChannelValues = 1;
    static constexpr int kCopyConfigValues = 2;
    static constexpr int kCopyPresetTable = 3;
    static constexpr int kCopyConfigAndChannels = 4;

    CRuvoDeviceData() = default;
    CRuvoDeviceData(const CRuvoconfig& config, const CRuvoprst& presets, int inputCount, int outputCount,
                    const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                    std::span<const CRuvoinputch, kMaxChannels> inputs,
                    std::span<const CRuvooutputch, kMaxChannels> outputs, std::span<const CBaseData, 6> pairFields);
    CRuvoDeviceData(const CRuvoDeviceData& other) : CDeviceData() { Copy(other); }
    CRuvoDeviceData& operator=(const CRuvoDeviceData& other)
    {
        Copy(other);
        return *this;
    }

    // Copies the first inputCount inputs and outputCount outputs (each count taken
    // within 0..4); the pair fields in member order Ch12Mode .. Ch34OutGang.
    void Set(const CRuvoconfig& config, const CRuvoprst& presets, int inputCount, int outputCount,
             const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
             std::span<const CRuvoinputch, kMaxChannels> inputs, std::span<const CRuvooutputch, kMaxChannels> outputs,
             std::span<const CBaseData, 6> pairFields);
    // Everything but the control data, the received name words and the channels beyond
    // the other's counts.
    void Copy(const CRuvoDeviceData& other);

    // Copies `length` characters into the preset name (a length of 0 first becomes 12);
    // returns the count.
    int SetNameChars(const uint8_t* chars);

    // Setup image into a zero-filled buffer, and back.
    void BuildSetupImage(std::span<uint8_t, kSetupImageSize> image) const;
    void ReadSetupImage(std::span<const uint8_t, kSetupImageSize> image);
    // A message of channel 0, block 2: preset name words, status, kind, channel pairs.
    void ApplyRegisterMessage(const sonvia::RegisterMessage& msg);
    // Number, kind letter, "*" for status 1, and the current name or entry n's name.
    wxString GetCurrentPresetTitle() const;
    wxString GetPresetTitle(int n) const;
    // The configuration's air temperature and its unit into the delay of every used channel.
    void SyncDelayTemperature();

    // Channel counts within 0..4, as every loop over the channels uses them.
    int UsedInputs() const;
    int UsedOutputs() const;

    // What the preset stream carries: 1 the preset's name, status and kind, the used
    // channels' values and the channel pairs; 2 the streamed configuration values; 0 and
    // 4 both; 3 nothing.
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
    void SavePreset(wxOutputStream& out) override;
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    int GetSetupImageSize() const override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void DecodeCtrlFlags(std::span<const uint32_t> words) override;
    void DecodeStatusWord(std::span<const uint32_t> words) override;
    void DecodeMeters2(std::span<const uint32_t> words) override;
    void UnpackConfig(std::span<const uint8_t> record) override;
    void UnpackSetupImage(std::span<const uint8_t> image) override;
    void SetUserPresetNames(std::span<const uint8_t> records) override;
    bool IsUploadComplete(int kind, int step) const override;
    void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) override;
    void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) override;
    void StorePreset(int nickname, int index, const uint8_t* name) override;
    void RecallPreset(int nickname, int index) override;
    void UnpackStatus(std::span<const uint8_t> record) override;
    void PackConfig(std::span<uint8_t> record) override;
    void PackSetupImage(std::span<uint8_t> image) override;
    void DownloadSetup(int nickname, sonvia::ShellServices& shell) override;
    void RequestDump(int nickname, sonvia::ShellServices& shell) override;
    // Configuration parameter 2 is 0.
    bool IsUnlocked() const override;

    uint8_t Modified = 1;
    CRuvoconfig Config;
    CRuvoprst Presets;
    int32_t InputCount = kMaxChannels;
    int32_t OutputCount = kMaxChannels;
    CBaseName PresetName;
    CBaseData PresetStatus;
    CBaseData PresetKind;
    CRuvoinputch Inputs[kMaxChannels];
    CRuvooutputch Outputs[kMaxChannels];
    CRuvoCtrlData CtrlData;
    CBaseData Ch12Mode;
    CBaseData Ch12InGang;
    CBaseData Ch12OutGang;
    CBaseData Ch34Mode;
    CBaseData Ch34InGang;
    CBaseData Ch34OutGang;
    // The preset name as device-register messages deliver it (registers 0, 4, 8).
    uint32_t PresetNameWords[3] = {};

    // The six channel-pair fields in member order (registers 14 to 19).
    static const std::array<CBaseData CRuvoDeviceData::*, 6> kPairFields;

protected:
    SharedFields GetSharedFields() override;

private:
    // Entry n (within the table) becomes the current preset number and name.
    void MakeEntryCurrent(int n);

    wxDECLARE_DYNAMIC_CLASS(CRuvoDeviceData);
};
