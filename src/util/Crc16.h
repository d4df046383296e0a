#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace sonvia {

// CRC-16/CCITT-FALSE: polynomial 0x1021, initial value 0xFFFF, most significant bit first,
// no reflection, no final XOR.
class Crc16Table {
public:
    // Builds the 256 entries.
    void Build();
    bool IsBuilt() const { return m_built; }
    // The CRC of the bytes, by the table once it is built, bit by bit before.
    uint16_t Compute(std::span<const uint8_t> bytes) const;

private:
    std::array<uint16_t, 256> m_table{};
    bool m_built = false;
};

uint16_t Crc16CcittFalse(std::span<const uint8_t> bytes);

} // namespace sonvia
