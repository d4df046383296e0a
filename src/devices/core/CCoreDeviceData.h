#pragma once

#include <span>

#include "devices/common/FamilyDeviceData.h"
#include "devices/core/CCoreCtrlData.h"
#include "devices/core/CCoreconfig.h"
#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "devices/core/CCoreprst.h"
#include "devices/core/CoreSetupImage.h"
#include "model/CPwrprotect.h"

class wxTextOutputStream;

// The data model of a self-powered loudspeaker of either line and of the demo device.
class CCoreDeviceData
    : public sonvia::FamilyDeviceData<CCoreDeviceData, sonvia::FamilyParts<CCoreconfig, CCoreprst, CCoreinputch, 2,
                                                                           CCoreoutputch, 2, CCoreCtrlData>> {
public:
    static constexpr int kMaxChannels = 2;
    static constexpr int kSetupImageSize = static_cast<int>(CoreSetupImage::kSize);
    // A store into a factory entry only selects it; a user entry gets the name, status 1
    // and kind 0. Both take the entry's name and status as the current preset's.
    static constexpr PresetRules kPresetRules{.factoryEntriesFixed = true,
                                              .flagUserEntries = true,
                                              .storeKeepsKind = false,
                                              .storeTakesStatus = true,
                                              .recallTakesKind = false,
                                              .streamHoldsNumber = true};
    static constexpr CBaseData CCoreconfig::*kConfigValue2 = &CCoreconfig::CfgFwRelease;

    CCoreDeviceData() = default;
    CCoreDeviceData(const CCoreconfig& config, const CCoreprst& presets, int inputCount, int outputCount,
                    const CBaseName& presetName, const CBaseData& presetModified, const CBaseData& presetKind,
                    InputSpan inputs, OutputSpan outputs, const CPwrprotect& pwrProtect);
    CCoreDeviceData(const CCoreDeviceData& other) : FamilyDeviceData() { Copy(other); }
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

    // Number, "U" or "F" by the user-preset flag, "*" for status 1, and the current name.
    wxString GetCurrentPresetTitle() const override;
    // Number, "F" for a factory entry or "U", and entry n's name.
    wxString GetPresetTitle(int n) const override;

    // The setup image into a zero-filled buffer, and back.
    void BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const;
    void ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image);

    void CopyPart(const CDeviceData& source, sonvia::CopyScope scope) override;
    void LoadFactoryDefaults(int type, bool modified, int accessLevel) override;
    void SetModifiedAll(bool flag) override;
    wxString GetCurrentPresetLabel() const override;
    // The current preset's own name without trailing blanks.
    wxString GetPresetNameTrimmed() const override;
    bool PresetHoldsDeviceName() const override { return true; }
    wxString GetOverloadText(int type, int unused) const override;
    wxString GetStatusText(int type) const override;
    wxString GetSupplyText(int type) const override;
    void SavePreset(wxOutputStream& out) override;
    int LoadPreset(wxInputStream& in, int magic, int unused) override;
    bool ClampValues() override;
    int GetCtrlWord() const override;
    void DecodeCtrlWord(std::span<const uint32_t> words) override;
    void DecodeMeters(std::span<const uint32_t> words) override;
    void DecodeMeters3(std::span<const uint32_t> words) override;
    void SetFactoryPresetNames(std::span<const uint8_t> records) override;
    void PackUserPresetNames(std::span<uint8_t> records) const override;
    void PackFactoryPresetNames(std::span<uint8_t> records) const override;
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

    CPwrprotect PwrProtect;

protected:
    void PackImage(std::span<uint8_t> image) const override;
    void UnpackImage(std::span<const uint8_t> image) override;
    void RequestLastUploads(int nickname, sonvia::DumpServices& dump) override;

private:
    wxDECLARE_DYNAMIC_CLASS(CCoreDeviceData);
};
