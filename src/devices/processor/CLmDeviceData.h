#pragma once

#include <span>

#include "devices/common/FamilyDeviceData.h"
#include "devices/processor/CLmCtrlData.h"
#include "devices/processor/CLmUtility.h"
#include "devices/processor/CLmconfig.h"
#include "devices/processor/CLminputch.h"
#include "devices/processor/CLmoutputch.h"
#include "devices/processor/CLmprst.h"

// The data model of a loudspeaker processor (type codes 64 and 65): two inputs and four
// or six outputs, a utility part and three ganging tables.
class CLmDeviceData
    : public sonvia::FamilyDeviceData<CLmDeviceData, sonvia::FamilyParts<CLmconfig, CLmprst, CLminputch, 2,
                                                                         CLmoutputch, 6, CLmCtrlData>> {
public:
    static constexpr int kSetupImageSize = 1600;
    // A store keeps the preset's status and gives the entry the current kind; store and
    // recall set the preset field to 0; a recall takes the entry's kind.
    static constexpr PresetRules kPresetRules{.factoryEntriesFixed = false,
                                              .flagUserEntries = false,
                                              .storeKeepsKind = true,
                                              .storeTakesStatus = false,
                                              .recallTakesKind = true,
                                              .streamHoldsNumber = false};
    static constexpr CBaseData CLmconfig::*kConfigValue2 = &CLmconfig::CfgReadLock;
    static constexpr int kUtilityImageSize = static_cast<int>(CLmUtility::kImageSize);

    CLmDeviceData() = default;
    CLmDeviceData(const CLmconfig& config, const CLmprst& presets, const CLmUtility& utility, int outputCount,
                  const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                  std::span<const CLminputch, kMaxInputs> inputs, std::span<const CLmoutputch, kMaxOutputs> outputs,
                  const CGanging& inGang, const CGanging& outGang, const CGanging& outGangCopy);
    CLmDeviceData(const CLmDeviceData& other) : FamilyDeviceData() { Copy(other); }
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
    // The input source setting into every input's routing, the air temperature and its
    // unit into every used channel's delay.
    void SyncDelayTemperature() override;
    // With the table's switch on, each gang's first channel gives its values to the others.
    void ApplyInputGanging();
    void ApplyOutputGanging();

    // Channel values, everything and configuration-and-channels: what the preset stream
    // loads (the preset's name, status and kind, the used channels' values and the three
    // gangings); configuration values and the preset table: nothing.
    void CopyPart(const CDeviceData& source, sonvia::CopyScope scope) override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    void SetModifiedAll(bool flag) override;
    wxString GetOverloadText(int type, int unused) const override;
    void SavePreset(wxOutputStream& out) override;
    // Reads the whole stream first; bad counts, bad bank counts or an early end apply nothing.
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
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
    void UnpackUtilityImage(std::span<const uint8_t> image) override;
    void PackUtilityImage(std::span<uint8_t> image) override;
    bool IsUploadComplete(int kind, int step) const override;
    // Configuration parameter 1 is 0.
    bool IsUnlocked() const override;
    void CopyGanging() override;

    CLmUtility Utility;
    CGanging InGang;
    CGanging OutGang;
    CGanging OutGangCopy;

protected:
    void PackImage(std::span<uint8_t> image) const override;
    void UnpackImage(std::span<const uint8_t> image) override;
    // The utility image after the name list.
    void RequestLastUploads(int nickname, sonvia::DumpServices& dump) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CLmDeviceData);
};
