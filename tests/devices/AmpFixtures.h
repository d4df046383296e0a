#pragma once

#include <cstdint>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/amp/RuvoFactorySets.h"
#include "model/BlockIo.h"

namespace sonvia::test {

// A register write: channel, block, register, then the value bytes.
inline RegisterMessage AmpMsg(uint8_t channel, uint8_t block, uint8_t reg, uint8_t b4, uint8_t b5 = 0,
                              uint8_t b6 = 0, uint8_t b7 = 0)
{
    const uint8_t d[8] = {9, channel, block, reg, b4, b5, b6, b7};
    return RegisterMessage::From(d, 8);
}

// The factory set of a type at an access level, as a device node would load it.
inline CRuvoDeviceData AmpFactory(int type, int level = 0)
{
    CRuvoDeviceData d;
    d.LoadFactoryDefaults(type, false, level);
    return d;
}

// The configuration block every factory set has.
inline const CRuvoconfig& AmpFactoryConfig()
{
    return RuvoFactorySet(RuvoSet::Set1).Config;
}

} // namespace sonvia::test
