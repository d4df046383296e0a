#include "devices/amp/CRuvoDeviceData.h"

namespace {

enum Channel { kDevice = 0, kFirstInput = 1, kFirstOutput = 17, kRecallCommand = 37, kStoreCommand = 38 };
enum DeviceBlock { kConfigBlock = 1, kRegisterBlock = 2 };

constexpr sonvia::NameWordReceiver kNameWords{0};
constexpr uint8_t kStatusRegister = 12;
constexpr uint8_t kKindRegister = 13;
constexpr uint8_t kFirstPairRegister = 14;

} // namespace

void CRuvoDeviceData::DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell)
{
    const int channel = msg.Channel();
    if (channel == kDevice) {
        if (msg.Block() == kConfigBlock)
            Config.ApplyMessage(msg);
        else if (msg.Block() == kRegisterBlock)
            ApplyRegisterMessage(msg);
    } else if (channel >= kFirstInput && channel < kFirstInput + kMaxChannels) {
        // All four channel objects exist, whatever the counts.
        Inputs[channel - kFirstInput].ApplyMessage(msg);
    } else if (channel >= kFirstOutput && channel < kFirstOutput + kMaxChannels) {
        Outputs[channel - kFirstOutput].ApplyMessage(msg);
    } else if (channel == kRecallCommand || channel == kStoreCommand) {
        RequestDump(nickname, shell);
    }
}

void CRuvoDeviceData::ApplyRegisterMessage(const sonvia::RegisterMessage& msg)
{
    if (msg.Block() != kRegisterBlock)
        return;
    const uint8_t reg = msg.Reg();
    if (kNameWords.Store(PresetNameWords, reg, msg.Word())) {
        SetNameChars(sonvia::NameWordChars(PresetNameWords));
        return;
    }
    if (kNameWords.Takes(reg))
        return;
    if (reg == kStatusRegister)
        PresetStatus.value = msg.Byte();
    else if (reg == kKindRegister)
        SetPresetKind(msg.Byte());
    else if (reg >= kFirstPairRegister && reg < kFirstPairRegister + 6)
        (this->*kPairFields[reg - kFirstPairRegister]).value = msg.Byte();
}
