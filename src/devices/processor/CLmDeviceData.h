#pragma once

#include <span>

#include "devices/CDeviceData.h"
#include "devices/processor/CLmCtrlData.h"
#include "devices/processor/CLmUtility.h"
#include "devices/processor/CLmconfig.h"
#include "devices/processor/CLminputch.h"
#include "devices/processor/CLmoutputch.h"
#include "devices/processor/CLmprst.h"

// The data model of a loudspeaker processor (type codes 64 and 65): two inputs and four
// or six outputs, a utility part and three ganging tables.
class CLmDeviceData : public CDeviceData {
public:
    static constexpr int kMaxInputs = 2;
    static constexpr int kMaxOutputs = 6;
    static constexpr int kSetupImageSize = 1600;
    static constexpr int kUtilityImageSize = static_cast<int>(CLmUtility::kImageSize);

    CLmDeviceData() = default;
    CLmDeviceData(const CLmconfig& config, const CLmprst& presets, const CLmUtility& utility, int outputCount,
                  const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                  std::span<const CLminputch, kMaxInputs> inputs, std::span<const CLmoutputch, kMaxOutputs> outputs,
                  const CGanging& inGang, const CGanging& outGang, const CGanging& outGangCopy);
    CLmDeviceData(const CLmDeviceData& other) : CDeviceData() { Copy(other); }
    CLmDeviceData& operator=(const CLmDeviceData& other)
    {
        Copy(other);
        return *this;
    }

    // Two inputs and the first outputCount outputs (taken within 0..6).
    void Set(const CLmconfig& config, const CLmprst& presets, const CLmUtility& utility, int outputCount,
             const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
             std::span<const CLminputch, kMaxInputs> inputs, std::span<const CLmoutputch, kMaxOutputs> outputs,
             const CGanging& inGang, const CGanging& outGang, const CGanging& outGangCopy);
    // Everything but the control data, the received name words and the channels beyond
    // the other's counts.
    void Copy(const CLmDeviceData& other);

    // A message of channel 0, block 2: preset name words, status and kind.
    void ApplyRegisterMessage(const sonvia::RegisterMessage& msg);
    wxString GetCurrentPresetTitle() const;
    // Entry n's number, kind letter and name; an empty name outside the table.
    wxString GetPresetTitle(int n) const;
    // The input source setting into every input's routing, the air temperature and its
    // unit into every used channel's delay.
    void SyncDelayTemperature();
    // With the table's switch on, each gang's first channel gives its values to the others.
    void ApplyInputGanging();
    void ApplyOutputGanging();

    int UsedInputs() const;
    int UsedOutputs() const;

    // Channel values, everything and configuration-and-channels: what the preset stream
    // loads (the preset's name, status and kind, the used channels' values and the three
    // gangings); configuration values and the preset table: nothing.
    void CopyPart(const CDeviceData& source, sonvia::CopyScope scope) override;
    void Reset() override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    void SetConfigValue23(int deviceId) override;
    int GetConfigValue23() const override;
    void SetModifiedAll(bool flag) override;
    wxString GetCurrentPresetLabel() const override;
    wxString GetPresetNameTrimmed() const override;
    wxString GetOverloadText(int type, int unused) const override;
    void SavePreset(wxOutputStream& out) override;
    // Reads the whole stream first; bad counts, bad bank counts or an early end apply nothing.
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    int GetSetupImageSize() const override;
    int GetUtilityImageSize() const override;
    // The processor's setup is never downloaded.
    void DownloadSetup(int nickname, sonvia::ShellServices& shell) override;
    void DownloadConfig(int nickname, sonvia::ShellServices& shell) override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters2(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void DecodeAnalyserMeters(std::span<const uint32_t> words) override;
    void DecodeCtrlFlags(std::span<const uint32_t> words) override;
    void DecodeSplMeter(std::span<const uint32_t> words) override;
    void SetPresetIndex(int index) override;
    void SetUserPresetNames(std::span<const uint8_t> records) override;
    void UnpackUtilityImage(std::span<const uint8_t> image) override;
    void PackUtilityImage(std::span<uint8_t> image) override;
    bool IsUploadComplete(int kind, int step) const override;
    void ImportPreset(wxInputStream& in, int unused1, int unused2, int unused3) override;
    void DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell) override;
    // Configuration parameter 1 is 0.
    bool IsUnlocked() const override;
    void CopyGanging() override;

    uint8_t Modified = 1;
    CLmconfig Config;
    CLmprst Presets;
    CLmUtility Utility;
    int32_t InputCount = kMaxInputs;
    int32_t OutputCount = kMaxOutputs;
    CBaseName PresetName;
    CBaseData PresetStatus;
    CBaseData PresetKind;
    CLminputch Inputs[kMaxInputs];
    CLmoutputch Outputs[kMaxOutputs];
    CLmCtrlData CtrlData;
    CGanging InGang;
    CGanging OutGang;
    CGanging OutGangCopy;
    // The preset name as device-register messages deliver it (registers 0, 4, 8).
    sonvia::NameWordSet PresetNameWords{};

protected:
    SharedFields GetSharedFields() override;
    PresetBook GetPresetBook() override;
    void PackConfigRecord(sonvia::ConfigRecordBytes record) const override;
    void UnpackConfigRecord(sonvia::ConstConfigRecordBytes record) override;
    void UnpackStatusRecord(sonvia::ConstConfigRecordBytes record) override;
    void PackImage(std::span<uint8_t> image) const override;
    void UnpackImage(std::span<const uint8_t> image) override;
    int GetUserNameListSize() const override;
    // The utility image after the name list.
    void RequestLastUploads(int nickname, sonvia::DumpServices& dump) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmDeviceData);
};
