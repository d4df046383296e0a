#pragma once

#include <type_traits>

#include "devices/ShellServices.h"
#include "model/BlockIo.h"

namespace sonvia {

// Parameter-message routing shared by the amplifier and the processor: channel 0 is the
// device (block 1 its configuration, block 2 its preset registers), the inputs start at
// channel 1 and the outputs at 17; a recall or store at the device asks for its data again.
// Every channel object exists, whatever the channel counts.
template <typename Data>
void DispatchFamilyMessage(Data& data, const RegisterMessage& msg, int nickname, ShellServices& shell)
{
    enum Channel { kDevice = 0, kFirstInput = 1, kFirstOutput = 17, kRecallCommand = 37, kStoreCommand = 38 };
    enum DeviceBlock { kConfigBlock = 1, kRegisterBlock = 2 };
    constexpr int kInputs = static_cast<int>(std::extent_v<decltype(Data::Inputs)>);
    constexpr int kOutputs = static_cast<int>(std::extent_v<decltype(Data::Outputs)>);

    const int channel = msg.Channel();
    if (channel == kDevice) {
        if (msg.Block() == kConfigBlock)
            data.Config.ApplyMessage(msg);
        else if (msg.Block() == kRegisterBlock)
            data.ApplyRegisterMessage(msg);
    } else if (channel >= kFirstInput && channel < kFirstInput + kInputs) {
        data.Inputs[channel - kFirstInput].ApplyMessage(msg);
    } else if (channel >= kFirstOutput && channel < kFirstOutput + kOutputs) {
        data.Outputs[channel - kFirstOutput].ApplyMessage(msg);
    } else if (channel == kRecallCommand || channel == kStoreCommand) {
        data.RequestDump(nickname, shell);
    }
}

} // namespace sonvia
