#pragma once

#include <cstdint>

#include <wx/string.h>

#include "devices/DeviceTypes.h"

// Texts of the 4-bit temperature and supply readings that devices report, from the shared
// label lists.
namespace sonvia {

// The temperature of reading 0..15 (others are taken within), in Celsius or Fahrenheit.
wxString TemperatureText(int32_t reading, bool fahrenheit);
// The supply of reading 0..15 in the unit the type reports, "---" for none.
wxString SupplyText(int32_t reading, SupplyUnit unit);

} // namespace sonvia
