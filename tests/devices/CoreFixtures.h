#pragma once

#include <cstring>

#include "devices/core/CCoreconfig.h"
#include "devices/core/CCoreprst.h"

namespace sonvia::test {

inline CBaseData ConfigParam(int reg, int max, int value, int size = 1)
{
    return CBaseData(CVscpInfo(0x0001, reg, size), CGlobalInfo(1, 1, 1, 2, max, 0), value);
}

// A configuration with the loudspeakers' factory registers, limits and defaults.
inline CCoreconfig FactoryConfig()
{
    const CBaseName name(CVscpInfo(0x0001, 0, 4), CGlobalInfo(1, 1, 1, 2, 0, 0), "Speaker     ");
    const CBasePwd pwd(CVscpInfo(0x0001, 12, 4), CGlobalInfo(1, 1, 1, 2, 0, 0));
    return CCoreconfig(CGlobalInfo(), CGraphInfo(0, 256, 0, 0), name, pwd, ConfigParam(24, 255, 0),
                       ConfigParam(25, 99, 0), ConfigParam(26, 32, 0), ConfigParam(27, 0, 0), ConfigParam(28, 1, 0),
                       ConfigParam(29, 16, 3), ConfigParam(30, 0, 0), ConfigParam(31, 0, 0), ConfigParam(32, 1, 0),
                       ConfigParam(33, 0, 0), ConfigParam(37, 1, 0), ConfigParam(35, 16, 0), ConfigParam(36, 1, 0),
                       ConfigParam(34, 16, 0), ConfigParam(39, 6, 0), ConfigParam(40, 6, 0), ConfigParam(41, 90, 50),
                       ConfigParam(42, 1, 0), ConfigParam(43, 0, 0), ConfigParam(44, 2, 0),
                       ConfigParam(45, 32, 0, 2), ConfigParam(47, 1, 0), ConfigParam(48, 255, 0));
}

// The loudspeakers' factory preset table: 3 factory and 16 user entries named with dashes.
inline CCoreprst FactoryPresets()
{
    CSinglePrst entries[CCoreprst::kEntryCount];
    for (int i = 0; i < CCoreprst::kEntryCount; ++i)
        entries[i] = CSinglePrst("------------", 0, i < 3 ? 3 : 0);
    return CCoreprst(0, 0, 0, entries);
}

// A 16-byte name record.
inline void PutNameRecord(uint8_t* at, const char* twelve, uint8_t nibbles)
{
    std::memcpy(at, twelve, 12);
    at[12] = nibbles;
}

} // namespace sonvia::test
