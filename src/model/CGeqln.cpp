/*
 * Applies a register message to a single graphic equaliser band.
 */
#include "model/CGeqln.h"

wxIMPLEMENT_DYNAMIC_CLASS(CGeqln, wxObject);

namespace {
constexpr int kGainFirstRegister = 3;
constexpr int kGainLastRegister = 30;
} // namespace

void CGeqln::ApplyMessage(const sonvia::RegisterMessage& msg)
{
    const int reg = msg.Reg();
    // Any of the 28 gain registers sets this Gain, because a band does not know its index; CGeq28
    // picks the band first.
    if (reg >= kGainFirstRegister && reg <= kGainLastRegister)
        Gain.value = msg.Byte();
    else
        ApplyRegister(reg, msg);
}
