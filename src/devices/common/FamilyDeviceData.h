#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include <wx/string.h>

#include "devices/CDeviceData.h"
#include "devices/common/ChannelLayout.h"
#include "devices/common/FamilyDispatch.h"
#include "devices/common/NameWords.h"
#include "devices/common/PresetText.h"
#include "util/NameText.h"

namespace sonvia {

// The blocks a family's device data is made of and its channel counts.
template <class ConfigT, class PresetsT, class InputT, int Inputs, class OutputT, int Outputs, class CtrlT>
struct FamilyParts {
    using Config = ConfigT;
    using Presets = PresetsT;
    using Input = InputT;
    using Output = OutputT;
    using Ctrl = CtrlT;
    static constexpr int kMaxInputs = Inputs;
    static constexpr int kMaxOutputs = Outputs;
};

// What the device data of every family holds and does alike: a configuration block, a
// preset table, the current preset's name, status and kind, input and output channels and
// the control data. `Derived` names its setup image size (`kSetupImageSize`), how it books
// a store and a recall (`kPresetRules`) and the configuration field configuration value 2
// reads (`kConfigValue2`); what it holds beyond these it adds to the steps it overrides.
template <class Derived, class Parts>
class FamilyDeviceData : public CDeviceData {
public:
    using ConfigType = typename Parts::Config;
    using PresetsType = typename Parts::Presets;
    using InputType = typename Parts::Input;
    using OutputType = typename Parts::Output;
    static constexpr int kMaxInputs = Parts::kMaxInputs;
    static constexpr int kMaxOutputs = Parts::kMaxOutputs;
    using InputSpan = std::span<const InputType, kMaxInputs>;
    using OutputSpan = std::span<const OutputType, kMaxOutputs>;

    // Channel counts within the family's, as every loop over the channels uses them.
    int UsedInputs() const { return std::clamp<int32_t>(InputCount, 0, kMaxInputs); }
    int UsedOutputs() const { return std::clamp<int32_t>(OutputCount, 0, kMaxOutputs); }

    void Reset() override
    {
        Modified = 1;
        InputCount = kMaxInputs;
        OutputCount = kMaxOutputs;
    }
    void SetConfigValue23(int deviceId) override { Config.CfgDeviceId.value = deviceId; }
    int GetConfigValue23() const override { return Config.CfgDeviceId.value; }
    // The configuration and the channels in use.
    void SetModifiedAll(bool flag) override
    {
        const uint8_t f = flag ? 1 : 0;
        Modified = f;
        Config.SetModified(f);
        for (int i = 0; i < UsedInputs(); ++i)
            Inputs[i].SetModified(f);
        for (int j = 0; j < UsedOutputs(); ++j)
            Outputs[j].SetModified(f);
    }
    int GetSetupImageSize() const override { return Derived::kSetupImageSize; }
    void SetUserPresetNames(std::span<const uint8_t> records) override { Presets.SetUserNames(records); }
    // Inputs from channel 1, outputs from channel 17, the device's blocks to the
    // configuration and to `Derived::ApplyRegisterMessage`.
    void DispatchMessage(const RegisterMessage& msg, int nickname, ShellServices& shell) override
    {
        DispatchFamilyMessage(static_cast<Derived&>(*this), msg, nickname, shell);
    }
    // A preset stream loaded whole marks the preset modified and takes the air temperature.
    void ImportPreset(wxInputStream& in, int, int magic, int release) override
    {
        if (LoadPreset(in, magic, release) > kLoadOk)
            return;
        SetPresetModified(1);
        SyncDelayTemperature();
    }
    // The configuration's air temperature and its unit into the delay of every used channel.
    virtual void SyncDelayTemperature()
    {
        const int32_t temp = Config.CfgAirTemp.value;
        const int32_t unit = Config.CfgAirTempUnit.value;
        for (int i = 0; i < UsedInputs(); ++i) {
            Inputs[i].Delay.Temp.value = temp;
            Inputs[i].Delay.TUnit.value = unit;
        }
        for (int j = 0; j < UsedOutputs(); ++j) {
            Outputs[j].Delay.Temp.value = temp;
            Outputs[j].Delay.TUnit.value = unit;
        }
    }

    // Titles and labels of a table whose entries carry their kind: number, kind letter,
    // "*" for status 1, and the current name or entry n's name (empty outside the table).
    virtual wxString GetCurrentPresetTitle() const
    {
        return CurrentPresetTitleText(Config.CfgPresetNumber.value, PresetKind.value, PresetStatus.value, GetName());
    }
    virtual wxString GetPresetTitle(int n) const
    {
        const int32_t kind = PresetsType::IsEntry(n) ? Presets.Entries[n].kind : 0;
        return PresetTitleText(n, kind, EntryName(n));
    }
    wxString GetCurrentPresetLabel() const override
    {
        const int n = Config.CfgPresetNumber.value;
        return PresetLabelText(n, EntryName(n));
    }
    // The current entry's name without trailing blanks.
    wxString GetPresetNameTrimmed() const override
    {
        wxString name = EntryName(Config.CfgPresetNumber.value);
        TrimTrailingBlanks(name);
        return name;
    }

    uint8_t Modified = 1;
    ConfigType Config;
    PresetsType Presets;
    int32_t InputCount = kMaxInputs;
    int32_t OutputCount = kMaxOutputs;
    CBaseName PresetName;
    CBaseData PresetStatus;
    CBaseData PresetKind;
    InputType Inputs[kMaxInputs];
    OutputType Outputs[kMaxOutputs];
    typename Parts::Ctrl CtrlData;
    // The preset name as device-register messages deliver it (registers 0, 4, 8).
    NameWordSet PresetNameWords{};

protected:
    // Name of table entry n, empty for a number outside the table.
    wxString EntryName(int n) const { return PresetsType::IsEntry(n) ? Presets.Entries[n].GetName() : wxString(); }

    // The shared parts with the first inputCount inputs and outputCount outputs (each
    // count taken within the family's); the modified flag becomes 1.
    void SetParts(const ConfigType& config, const PresetsType& presets, int inputCount, int outputCount,
                  const CBaseName& presetName, const CBaseData& presetStatus, const CBaseData& presetKind,
                  InputSpan inputs, OutputSpan outputs)
    {
        Modified = 1;
        Config.Copy(config);
        Presets.Copy(presets);
        InputCount = std::clamp(inputCount, 0, kMaxInputs);
        OutputCount = std::clamp(outputCount, 0, kMaxOutputs);
        PresetName.Copy(presetName);
        PresetStatus.Copy(presetStatus);
        PresetKind.Copy(presetKind);
        for (int i = 0; i < InputCount; ++i)
            Inputs[i].Copy(inputs[static_cast<size_t>(i)]);
        for (int j = 0; j < OutputCount; ++j)
            Outputs[j].Copy(outputs[static_cast<size_t>(j)]);
    }
    // The shared parts of `other` and its modified flag; the channels beyond its counts
    // stay as they are.
    void CopyParts(const FamilyDeviceData& other)
    {
        SetParts(other.Config, other.Presets, other.InputCount, other.OutputCount, other.PresetName,
                 other.PresetStatus, other.PresetKind, other.Inputs, other.Outputs);
        Modified = other.Modified;
    }
    // The factory-defaults step: the set (when there is one) copied over the device, then
    // the modified flags and the type code, the latter also when no set was copied.
    void LoadFactoryCopy(const Derived* set, int type, bool modified)
    {
        if (set != nullptr)
            static_cast<Derived&>(*this).Copy(*set);
        else
            // Every set bounds what the configuration record carries by its field; data
            // without a set take the same bounds, so that the type code and the device ID
            // stamped into them lie within their limits.
            Config.BoundByRecordFields();
        SetModifiedAll(modified);
        SetType(type);
    }
    // The setup image's head as `Image` lays it out: name, preset byte (status and kind)
    // and the records of the channels in use.
    template <class Image>
    void PackImageHead(typename Image::Bytes image) const
    {
        std::ranges::copy(PresetName.text, image.template subspan<Image::kNameOffset, kNameLength>().begin());
        image[Image::kPresetByte] = static_cast<uint8_t>((PresetStatus.value & 0x0F) | ((PresetKind.value & 0x0F) << 4));
        for (int i = 0; i < UsedInputs(); ++i)
            Inputs[i].PackSetup(Image::InputRecord(image, i));
        for (int j = 0; j < UsedOutputs(); ++j)
            Outputs[j].PackSetup(Image::OutputRecord(image, j));
    }
    // The name is taken as it stands, or with RecordName::CharsFillLength as SetNameChars
    // takes it.
    template <class Image>
    void UnpackImageHead(typename Image::ConstBytes image, RecordName nameRule)
    {
        const auto name = image.template subspan<Image::kNameOffset, kNameLength>();
        if (nameRule == RecordName::CharsFillLength)
            SetNameChars(name);
        else
            std::ranges::copy(name, PresetName.text);
        PresetStatus.value = image[Image::kPresetByte] & 0x0F;
        PresetKind.value = image[Image::kPresetByte] >> 4;
        for (int i = 0; i < UsedInputs(); ++i)
            Inputs[i].UnpackSetup(Image::InputRecord(image, i));
        for (int j = 0; j < UsedOutputs(); ++j)
            Outputs[j].UnpackSetup(Image::OutputRecord(image, j));
    }
    // The preset's status and kind, then the channels in use, in their stream form.
    void SaveStatusAndChannels(wxOutputStream& out) const
    {
        PresetStatus.Save(out);
        PresetKind.Save(out);
        for (int i = 0; i < UsedInputs(); ++i)
            Inputs[i].Save(out);
        for (int j = 0; j < UsedOutputs(); ++j)
            Outputs[j].Save(out);
    }
    // A copy with every channel, used or not, to read a stream into and apply only when
    // the result is sound.
    Derived WholeCopy() const
    {
        Derived copy(static_cast<const Derived&>(*this));
        for (int i = 0; i < kMaxInputs; ++i)
            copy.Inputs[i].Copy(Inputs[i]);
        for (int j = 0; j < kMaxOutputs; ++j)
            copy.Outputs[j].Copy(Outputs[j]);
        return copy;
    }
    // Takes the counts (checked by the caller), then reads what SaveStatusAndChannels wrote.
    void LoadStatusAndChannels(wxInputStream& in, int inputs, int outputs)
    {
        InputCount = inputs;
        OutputCount = outputs;
        PresetStatus.Load(in);
        PresetKind.Load(in);
        for (int i = 0; i < inputs; ++i)
            Inputs[i].Load(in);
        for (int j = 0; j < outputs; ++j)
            Outputs[j].Load(in);
    }
    // Clamps the configuration, the preset's status and kind and the channels in use;
    // true when a value changed.
    bool ClampParts()
    {
        bool changed = Config.ClampValues();
        changed = PresetStatus.Clamp() || changed;
        changed = PresetKind.Clamp() || changed;
        for (int i = 0; i < UsedInputs(); ++i)
            changed = Inputs[i].ClampValues() || changed;
        for (int j = 0; j < UsedOutputs(); ++j)
            changed = Outputs[j].ClampValues() || changed;
        return changed;
    }
    // The preset registers of the device: name words at 0, 4 and 8 (the name is taken
    // when the last arrives), status at 12 and kind at 13. False for any other register.
    bool ApplyPresetRegister(const RegisterMessage& msg)
    {
        enum PresetRegister { kStatusRegister = 12, kKindRegister = 13 };
        constexpr NameWordReceiver kNameWords{0};
        const uint8_t reg = msg.Reg();
        if (kNameWords.Takes(reg)) {
            if (kNameWords.Store(PresetNameWords, reg, msg.Word()))
                SetNameChars(NameWordChars(PresetNameWords));
        } else if (reg == kStatusRegister) {
            PresetStatus.value = msg.Byte();
        } else if (reg == kKindRegister) {
            SetPresetKind(msg.Byte());
        } else {
            return false;
        }
        return true;
    }

    SharedFields GetSharedFields() override
    {
        return {&Modified,        &Config.Name,  &Config.Password,     &Config.CfgType, &(Config.*Derived::kConfigValue2),
                &Config.CfgGroup, &Config.Cfg27, &Config.CfgLockState, &Config.CfgLockLevel};
    }
    PresetBook GetPresetBook() override
    {
        return {&PresetName,          &PresetStatus,   &PresetKind,          &Config.CfgPresetNumber,
                &Config.CfgUserPreset, Presets.Entries, Presets.FactoryCount, &Presets.CurrentIndex,
                Derived::kPresetRules};
    }
    void PackConfigRecord(ConfigRecordBytes record) const override { Config.PackConfig(record); }
    void UnpackConfigRecord(ConstConfigRecordBytes record) override { Config.UnpackConfig(record); }
    void UnpackStatusRecord(ConstConfigRecordBytes record) override { Config.UnpackStatus(record); }
    int GetUserNameListSize() const override { return static_cast<int>(PresetsType::kNameListSize); }
};

} // namespace sonvia
