#include "devices/amp/CRuvoDeviceData.h"
#include "devices/common/FamilyDispatch.h"

namespace {

constexpr uint8_t kRegisterBlock = 2;

constexpr sonvia::NameWordReceiver kNameWords{0};
constexpr uint8_t kStatusRegister = 12;
constexpr uint8_t kKindRegister = 13;
constexpr uint8_t kFirstPairRegister = 14;

} // namespace

void CRuvoDeviceData::DispatchMessage(const sonvia::RegisterMessage& msg, int nickname, sonvia::ShellServices& shell)
{
    sonvia::DispatchFamilyMessage(*this, msg, nickname, shell);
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
