/*
 * Converts characters to 32-bit cells and back; one generator behind a lock supplies the upper
 * bits.
 */
#include "util/CharCell.h"

#include "util/LeStream.h"

#include <mutex>
#include <random>

namespace sonvia {

namespace {
std::mutex g_randomLock;
// Callers hold g_randomLock while using the returned engine, which has no locking of its own.
std::mt19937& Random()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}
} // namespace

void SeedCellRandom(uint32_t seed)
{
    std::lock_guard lock(g_randomLock);
    Random().seed(seed);
}

uint32_t ScrambleCell(uint8_t ch)
{
    uint32_t noise;
    {
        std::lock_guard lock(g_randomLock);
        noise = static_cast<uint32_t>(Random()());
    }
    // The cast wraps the sum: 0xE0 + 0x3B is 0x11B, stored as 0x1B.
    return (noise & 0xFFFFFF00u) | static_cast<uint8_t>(ch + kScrambleOffset);
}

uint8_t UnscrambleCell(uint32_t cell)
{
    return static_cast<uint8_t>((cell & 0xFFu) - kScrambleOffset);
}

void WriteCell(LeWriter& out, uint8_t ch)
{
    out.U32(ScrambleCell(ch));
}

uint8_t ReadCell(LeReader& in)
{
    return UnscrambleCell(in.U32());
}

} // namespace sonvia
