#include "devices/DumpServices.h"
#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/amp/CRuvoprst.h"
#include "devices/amp/RuvoSetupImage.h"

namespace {

enum Channel { kDevice = 0, kFirstInput = 1, kFirstOutput = 17, kRecallCommand = 37, kStoreCommand = 38 };
enum DeviceBlock { kConfigBlock = 1, kRegisterBlock = 2 };

constexpr uint8_t kNameWordRegisters[3] = {0, 4, 8};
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
    for (int i = 0; i < 3; ++i) {
        if (reg != kNameWordRegisters[i])
            continue;
        PresetNameWords[i] = static_cast<uint32_t>(msg.Word());
        if (i == 2) {
            uint8_t chars[sonvia::kNameLength];
            for (int c = 0; c < sonvia::kNameLength; ++c)
                chars[c] = static_cast<uint8_t>(PresetNameWords[c / 4] >> (8 * (c % 4)));
            SetNameChars(chars);
        }
        return;
    }
    if (reg == kStatusRegister)
        PresetStatus.value = msg.Byte();
    else if (reg == kKindRegister)
        SetPresetKind(msg.Byte());
    else if (reg >= kFirstPairRegister && reg < kFirstPairRegister + 6)
        (this->*kPairFields[reg - kFirstPairRegister]).value = msg.Byte();
}

void CRuvoDeviceData::RequestDump(int nickname, sonvia::ShellServices& shell)
{
    sonvia::DumpServices& dump = shell.GetNetwork().GetDump();
    dump.RequestConfigUpload(nickname);
    dump.RequestPresetUpload(nickname, static_cast<int>(RuvoSetupImage::kSize));
    dump.RequestNameListUpload(nickname, static_cast<int>(CRuvoprst::kNameListSize));
}
