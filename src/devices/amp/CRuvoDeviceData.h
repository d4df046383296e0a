#pragma once

#include <array>
#include <span>

#include "devices/amp/CRuvoCtrlData.h"
#include "devices/amp/CRuvoconfig.h"
#include "devices/amp/CRuvoinputch.h"
#include "devices/amp/CRuvooutputch.h"
#include "devices/amp/CRuvoprst.h"
#include "devices/common/FamilyDeviceData.h"

// The data model of a two- or four-channel amplifier (type codes 70, 71 and 72).
class CRuvoDeviceData
    : public sonvia::FamilyDeviceData<CRuvoDeviceData, sonvia::FamilyParts<CRuvoconfig, CRuvoprst, CRuvoinputch, 4,
                                                                           CRuvooutputch, 4, CRuvoCtrlData>> {
public:
    static constexpr int kMaxChannels = 4;
    static constexpr int kSetupImageSize = 1396;
    // A store keeps the preset's status and gives the entry the current kind; store and
    // recall set the user-preset flag to 0; a recall takes the entry's kind.
    static constexpr PresetRules kPresetRules{.factoryEntriesFixed = false,
                                              .flagUserEntries = false,
                                              .storeKeepsKind = true,
                                              .storeTakesStatus = false,
                                              .recallTakesKind = true,
                                              .streamHoldsNumber = false};
    static constexpr CBaseData CRuvoconfig::*kConfigValue2 = &CRuvoconfig::CfgReadLock;

    CRuvoDeviceData() = default;
    CRuvoDeviceData(const CRuvoconfig& config, const CRuvoprst& presets, int inputCount, int outputCount,
                    const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                    std::span<const CRuvoinputch, kMaxChannels> inputs,
                    std::span<const CRuvooutputch, kMaxChannels> outputs, std::span<const CBaseData, 6> pairFields);
    CRuvoDeviceData(const CRuvoDeviceData& other) : FamilyDeviceData() { Copy(other); }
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

    // A message of channel 0, block 2: preset name words, status, kind, channel pairs.
    void ApplyRegisterMessage(const sonvia::RegisterMessage& msg);

    // What the preset stream carries: channel values are the preset's name, status and
    // kind, the used channels' values and the channel pairs; configuration values are those
    // the stream holds; everything and configuration-and-channels take both; the preset
    // table nothing.
    void CopyPart(const CDeviceData& source, sonvia::CopyScope scope) override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    wxString GetOverloadText(int type, int unused) const override;
    wxString GetStatusText(int type) const override;
    // Volts for type 70, per cent for 71 and 72, empty for any other type.
    wxString GetSupplyText(int type) const override;
    void SavePreset(wxOutputStream& out) override;
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void DecodeCtrlFlags(std::span<const uint32_t> words) override;
    void DecodeStatusWord(std::span<const uint32_t> words) override;
    void DecodeMeters2(std::span<const uint32_t> words) override;
    bool IsUploadComplete(int kind, int step) const override;
    // Bits no field holds keep what the caller's record held; a download packs into zeros.
    void PackConfig(std::span<uint8_t> record) override;
    // Configuration parameter 2 is 0.
    bool IsUnlocked() const override;

    CBaseData Ch12Mode;
    CBaseData Ch12InGang;
    CBaseData Ch12OutGang;
    CBaseData Ch34Mode;
    CBaseData Ch34InGang;
    CBaseData Ch34OutGang;

    // The six channel-pair fields in member order (registers 14 to 19).
    static const std::array<CBaseData CRuvoDeviceData::*, 6> kPairFields;

protected:
    void PackImage(std::span<uint8_t> image) const override;
    void UnpackImage(std::span<const uint8_t> image) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CRuvoDeviceData);
};
