/*
 * Applies a block 2 register message to a channel-pair field, unless ApplyPresetRegister has
 * already taken it.
 */
#include "devices/amp/CRuvoDeviceData.h"

namespace {

constexpr uint8_t kRegisterBlock = 2;

constexpr uint8_t kFirstPairRegister = 14;

} // namespace

void CRuvoDeviceData::ApplyRegisterMessage(const sonvia::RegisterMessage& msg)
{
    if (msg.Block() != kRegisterBlock || ApplyPresetRegister(msg))
        return;
    const uint8_t reg = msg.Reg();
    // Registers 14 to 19 map to fields 0 to 5.
    if (reg >= kFirstPairRegister && reg < kFirstPairRegister + kPairFields.size())
        (this->*kPairFields[reg - kFirstPairRegister]).value = msg.Byte();
}
