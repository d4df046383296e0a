#pragma once

#include <cstdint>

namespace sonvia {

class LeWriter;
class LeReader;

// Names and passwords are stored one character per 32-bit cell: the character code plus
// this offset (mod 256) in the low byte, pseudo-random bits above.
inline constexpr uint8_t kScrambleOffset = 0x3B;

uint32_t ScrambleCell(uint8_t ch);
uint8_t UnscrambleCell(uint32_t cell);

void WriteCell(LeWriter& out, uint8_t ch);
uint8_t ReadCell(LeReader& in);

// The random source of the cells' upper bits; tests seed it for reproducible streams.
void SeedCellRandom(uint32_t seed);

} // namespace sonvia
