/*
 * Splits one heartbeat word into separate live flags and a small index.
 */
#include "devices/core/CCoreCtrlData.h"

#include "util/Bits.h"

wxIMPLEMENT_DYNAMIC_CLASS(CCoreCtrlData, wxObject);

void CCoreCtrlData::Decode(uint32_t word)
{
    for (int k = 0; k < kStatusFlags; ++k)
        StatusFlags[k] = static_cast<uint8_t>(sonvia::UnpackBits(word, 16 + k, 1));
    BootLoader = static_cast<uint8_t>(sonvia::UnpackBits(word, 8, 1));
    // The top three bits of byte 1, giving 0..7.
    VendorIndex = static_cast<int32_t>(sonvia::UnpackBits(word, 13, 3));
}
