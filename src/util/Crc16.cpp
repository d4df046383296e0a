/*
 * Computes the CRC a byte at a time by table, or by eight shifts per byte.
 */
#include "util/Crc16.h"

namespace sonvia {

namespace {

uint16_t Shift(uint16_t crc, uint8_t byte)
{
    unsigned c = crc ^ (unsigned{byte} << 8);
    for (int bit = 0; bit < 8; ++bit)
        c = (c & 0x8000) ? (c << 1) ^ 0x1021 : c << 1;
    return static_cast<uint16_t>(c);
}

} // namespace

void Crc16Table::Build()
{
    for (unsigned i = 0; i < 256; ++i)
        m_table[i] = Shift(0, static_cast<uint8_t>(i));
    m_built = true;
}

uint16_t Crc16Table::Compute(std::span<const uint8_t> bytes) const
{
    // Empty input returns this initial value.
    uint16_t crc = 0xFFFF;
    if (!m_built) {
        for (uint8_t b : bytes)
            crc = Shift(crc, b);
        return crc;
    }
    // One entry stands for eight shifts of the top byte, so both paths give the same result.
    for (uint8_t b : bytes)
        crc = static_cast<uint16_t>((crc << 8) ^ m_table[((crc >> 8) ^ b) & 0xFF]);
    return crc;
}

uint16_t Crc16CcittFalse(std::span<const uint8_t> bytes)
{
    // Built on the first call; initialisation of a local static is thread-safe.
    static const Crc16Table table = [] {
        Crc16Table t;
        t.Build();
        return t;
    }();
    return table.Compute(bytes);
}

} // namespace sonvia
