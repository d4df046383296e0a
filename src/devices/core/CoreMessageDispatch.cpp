/*
 * Brings what a loudspeaker-core device reports into the device data. Register messages are routed
 * by channel and then by block to the part that owns the register, while polled status and meter
 * words are unpacked from fixed bit positions. Reports too short for their layout are dropped
 * whole, so old values stay in place.
 */
#include "devices/core/CCoreDeviceData.h"

#include "devices/NodeServices.h"
#include "util/Bits.h"

using sonvia::RegisterMessage;
using sonvia::UnpackBits;

namespace {

// Channels of the parameter message (register page, high byte).
constexpr int kDeviceChannel = 0;
constexpr int kInputChannel = 1;
constexpr int kFirstOutputChannel = 17;
constexpr int kSecondOutputChannel = 18;
constexpr int kPresetRecalled = 37;
constexpr int kPresetStored = 38;

// Blocks of channel 0.
constexpr int kConfigBlock = 1;
constexpr int kDeviceRegisterBlock = 2;
constexpr int kPowerBlock = 3;

// Five bits limit a reading to 0 to 31, which is why the fields in the meter words are five apart.
void SetReading(CVum& meter, uint32_t word, int pos)
{
    meter.Reading.value = static_cast<int32_t>(UnpackBits(word, pos, 5));
}

} // namespace

void CCoreDeviceData::DispatchMessage(const RegisterMessage& msg, int nickname, sonvia::ShellServices& shell)
{
    switch (msg.Channel()) {
    case kDeviceChannel:
        // Messages for other blocks of channel 0 are ignored.
        if (msg.Block() == kConfigBlock)
            Config.ApplyMessage(msg);
        else if (msg.Block() == kDeviceRegisterBlock || msg.Block() == kPowerBlock)
            ApplyRegisterMessage(msg);
        break;
    case kInputChannel: Inputs[0].ApplyMessage(msg); break;
    case kFirstOutputChannel: Outputs[0].ApplyMessage(msg); break;
    case kSecondOutputChannel: Outputs[1].ApplyMessage(msg); break;
    // Both events lead to a fresh dump of the device instead of a change to single values.
    case kPresetRecalled:
    case kPresetStored: RequestDump(nickname, shell); break;
    default: break;
    }
}

void CCoreDeviceData::ApplyRegisterMessage(const RegisterMessage& msg)
{
    if (msg.Block() == kPowerBlock) {
        // Param gives null for a register it does not know, and the message is then dropped.
        if (CBaseData* p = PwrProtect.Param(msg.Reg()))
            p->value = msg.Byte();
        return;
    }
    if (msg.Block() == kDeviceRegisterBlock)
        ApplyPresetRegister(msg);
}

void CCoreDeviceData::SendGroupMessage(sonvia::MemberMessage message, sonvia::NodeServices& node)
{
    // The first byte is the channel; messages for outputs or the device itself are not passed on
    // to the group.
    if (message[0] == kInputChannel)
        SendMemberMessage(message, node);
}

void CCoreDeviceData::DecodeStatusWord(std::span<const uint32_t> words)
{
    if (words.empty())
        return;
    const uint32_t w = words[0];
    Config.CfgSupply.value = static_cast<int32_t>(UnpackBits(w, 0, 4));
    Config.CfgAmpTemp.value = static_cast<int32_t>(UnpackBits(w, 4, 4));
    Config.CfgOverload.value = static_cast<int32_t>(UnpackBits(w, 8, 1));
    Config.CfgPwrProt.value = static_cast<int32_t>(UnpackBits(w, 9, 2));
}

void CCoreDeviceData::DecodeMeters(std::span<const uint32_t> words)
{
    // Both words are required before any is used, so inputs and outputs are never updated from
    // different reports.
    if (words.size() < 2)
        return;
    const uint32_t w0 = words[0];
    const uint32_t w1 = words[1];
    SetReading(Inputs[0].Vum, w0, 0);
    SetReading(Inputs[1].Vum, w0, 5);
    SetReading(Outputs[0].Vum, w0, 10);
    SetReading(Outputs[1].Vum, w0, 15);
    SetReading(Inputs[0].Comp.Vum, w0, 20);
    SetReading(Inputs[1].Comp.Vum, w0, 25);
    SetReading(Outputs[0].Comp.Vum, w1, 0);
    SetReading(Outputs[1].Comp.Vum, w1, 5);
    // One 8-bit gain, bits 10 to 17 of the second word, serves both inputs.
    const auto gain = static_cast<int32_t>(UnpackBits(w1, 10, 8));
    Inputs[0].Level.Gain.value = gain;
    Inputs[1].Level.Gain.value = gain;
}

void CCoreDeviceData::DecodeMeters3(std::span<const uint32_t> words)
{
    // There is one word per input, so a shorter report would be read past its end.
    if (words.size() < kMaxChannels)
        return;
    for (int i = 0; i < kMaxChannels; ++i) {
        auto& bands = Inputs[i].DynamicEq.Bands;
        for (size_t b = 0; b < bands.size(); ++b) {
            // Each band takes ten bits, input reading first: band 2 uses bits 20 to 24 and 25 to
            // 29.
            SetReading(bands[b].InputVum, words[i], static_cast<int>(10 * b));
            SetReading(bands[b].GainVum, words[i], static_cast<int>(10 * b + 5));
        }
    }
}
