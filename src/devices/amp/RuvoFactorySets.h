#pragma once

#include <optional>

#include "devices/amp/RuvoFactoryTables.h"

class CRuvoDeviceData;

namespace sonvia {

// The set as a complete device-data object, built on first use and only read afterwards.
const CRuvoDeviceData& RuvoFactorySet(RuvoSet set);

// Builds every set; the program calls it at start-up, before its threads run.
void BuildRuvoFactorySets();

// The set of a type code at an access level (0, or any other); none for other codes.
std::optional<RuvoSet> RuvoSetFor(int type, int accessLevel);

// The set's device data, or null for none.
const CRuvoDeviceData* RuvoFactorySetOrNone(std::optional<RuvoSet> set);

} // namespace sonvia
