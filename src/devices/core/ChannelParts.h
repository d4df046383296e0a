#pragma once

#include <cstdint>

#include "model/CDelay.h"
#include "model/CLevel.h"
#include "util/LeStream.h"

// Pieces the core's input and output channels share: value copies of the blocks that
// have no CopyValues of their own, and access to the little-endian words of a record.
namespace sonvia::core {

inline void CopyLevelValues(CLevel& to, const CLevel& from)
{
    to.Gain.value = from.Gain.value;
    to.Level.value = from.Level.value;
    to.Mute.value = from.Mute.value;
    to.Pol.value = from.Pol.value;
}

inline void CopyDelayValues(CDelay& to, const CDelay& from)
{
    to.Dly.value = from.Dly.value;
    to.DUnit.value = from.DUnit.value;
    to.Temp.value = from.Temp.value;
    to.TUnit.value = from.TUnit.value;
    to.Hum.value = from.Hum.value;
    to.MaxDly.value = from.MaxDly.value;
}

// Packs into the word at `at`, keeping the bits the packer does not own.
template <typename F>
void PackWordAt(uint8_t* at, F&& pack)
{
    uint32_t word = GetLe32(at);
    pack(word);
    PutLe32(at, word);
}

inline void PackDelayAt(const CDelay& delay, uint8_t* at)
{
    uint32_t w[3] = {GetLe32(at), GetLe32(at + 4), GetLe32(at + 8)};
    delay.PackWords(w[0], w[1], w[2]);
    for (int i = 0; i < 3; ++i)
        PutLe32(at + 4 * i, w[i]);
}

inline void UnpackDelayAt(CDelay& delay, const uint8_t* at)
{
    delay.UnpackWords(GetLe32(at), GetLe32(at + 4), GetLe32(at + 8));
}

} // namespace sonvia::core
