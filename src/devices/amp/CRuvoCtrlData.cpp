/*
 * Unpacks a flag word by shifting: channel index 2 reads input bits 4 and 5, output bits 12 and
 * 13.
 */
#include "devices/amp/CRuvoCtrlData.h"

wxIMPLEMENT_DYNAMIC_CLASS(CRuvoCtrlData, wxObject);

void CRuvoCtrlData::DecodeFlags(uint32_t word)
{
    for (int ch = 0; ch < kChannels; ++ch) {
        InputFlag1[ch] = (word >> (2 * ch)) & 1;
        InputFlag2[ch] = (word >> (2 * ch + 1)) & 1;
        OutputFlag1[ch] = (word >> (8 + 2 * ch)) & 1;
        OutputFlag2[ch] = (word >> (8 + 2 * ch + 1)) & 1;
    }
}
