#pragma once

#include "devices/processor/LmFactoryTables.h"

class CLmDeviceData;

namespace sonvia {

// The set as a complete device-data object, built on first use and only read afterwards.
const CLmDeviceData& LmFactorySet(LmSet set);

// Builds every set; the program may call it at start-up, before its threads run.
void BuildLmFactorySets();

// The set of a type code at an access level (0, or any other); null for other codes.
const CLmDeviceData* LmFactorySetFor(int type, int accessLevel);

// The names of the factory presets, entries 1 to 28.
inline constexpr int kLmFactoryPresetNames = 28;
extern const char* const kLmFactoryPresetName[kLmFactoryPresetNames];

} // namespace sonvia
