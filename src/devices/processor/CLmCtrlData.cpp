/*
 * Splits the low 16 bits of a control word into one-byte flags; word 0x8000 sets just
 * OutSecond[5], so the call returns 1.
 */
#include "devices/processor/CLmCtrlData.h"

wxIMPLEMENT_DYNAMIC_CLASS(CLmCtrlData, wxObject);

uint8_t CLmCtrlData::DecodeFlags(uint32_t word)
{
    auto bit = [word](int k) { return static_cast<uint8_t>((word >> k) & 1U); };
    for (int i = 0; i < 2; ++i) {
        InFirst[i] = bit(2 * i);
        InSecond[i] = bit(2 * i + 1);
    }
    for (int j = 0; j < 6; ++j) {
        OutFirst[j] = bit(4 + 2 * j);
        OutSecond[j] = bit(5 + 2 * j);
    }
    return OutSecond[5];
}
