#pragma once

#include <optional>

#include "devices/core/CoreFactoryTables.h"

class CCoreDeviceData;

namespace sonvia {

// The factory set as a complete device-data object (class CBrisaDeviceData for the
// line-1 sets and the core demo set, CMizoDeviceData for the line-2 sets). Built on
// first use and only read afterwards.
const CCoreDeviceData& CoreFactorySet(CoreSet set);

// Builds every set; the program calls it at start-up, before its threads run.
void BuildCoreFactorySets();

// The set's object, or null for none.
const CCoreDeviceData* CoreFactorySetOrNone(std::optional<CoreSet> set);

// The set that each loudspeaker line gives a type code; none for codes it has no set for.
std::optional<CoreSet> BrisaSetForType(int type);
std::optional<CoreSet> MizoSetForType(int type);

} // namespace sonvia
