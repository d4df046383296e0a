#pragma once

#include <cstdint>

namespace sonvia {

// Mask of the low `width` bits (width 0..32).
constexpr uint32_t LowMask(int width)
{
    return width >= 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
}

// Word with bits pos..pos+width-1 replaced by the low bits of value; other bits kept.
constexpr uint32_t PackBits(uint32_t word, int pos, int width, uint32_t value)
{
    const uint32_t mask = LowMask(width) << pos;
    return (word & ~mask) | ((value & LowMask(width)) << pos);
}

// Unsigned value of bits pos..pos+width-1 of word.
constexpr uint32_t UnpackBits(uint32_t word, int pos, int width)
{
    return (word >> pos) & LowMask(width);
}

// In-place form for the packers of records and images.
inline void PackInto(uint32_t& word, int pos, int width, int32_t value)
{
    word = PackBits(word, pos, width, static_cast<uint32_t>(value));
}

} // namespace sonvia
