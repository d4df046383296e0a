/*
 * Packs one parameter change into eight bytes, keeping only the low n bytes of the value.
 */
#include "net/Msg4Vscp.h"

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(Msg4Vscp, wxObject);

ParameterMessage ParameterMessage::Make(int page, int reg, int count, int32_t value)
{
    const int n = std::clamp(count, 1, 4);
    ParameterMessage m;
    m.bytes[0] = static_cast<uint8_t>((page >> 8) & 0xFF);
    m.bytes[1] = static_cast<uint8_t>(page & 0xFF);
    m.bytes[2] = static_cast<uint8_t>(reg);
    m.bytes[3] = static_cast<uint8_t>(n);
    // For n = 2 and 0x1234, shifts 8 and 0 give 0x12, then 0x34.
    for (int i = 0; i < n; ++i)
        m.bytes[static_cast<size_t>(4 + i)] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * (n - 1 - i)));
    return m;
}
