/*
 * Turns raw readings into display text by clamping them first, so that the label lists are indexed
 * only within the range of a 4-bit reading, and then adding the unit.
 */
#include "devices/common/StatusText.h"

#include <algorithm>

#include "devices/LabelLists.h"

namespace sonvia {

namespace {

// Raw readings are 4 bits; anything else the device sends is taken within 0..15.
int ClampReading(int32_t reading)
{
    return std::clamp<int32_t>(reading, 0, 15);
}

} // namespace

wxString TemperatureText(int32_t reading, bool fahrenheit)
{
    const int r = ClampReading(reading);
    // The list alternates Celsius and Fahrenheit: reading 5 takes label 10 here and label 11
    // below.
    if (!fahrenheit)
        return LabelText(TemperatureLabels, 2 * r) + LabelText(TemperatureUnitLabels, 0);
    return LabelText(TemperatureLabels, 2 * r + 1) + LabelText(TemperatureUnitLabels, 1);
}

wxString SupplyText(int32_t reading, SupplyUnit unit)
{
    const int s = ClampReading(reading);
    switch (unit) {
    case SupplyUnit::Percent: return LabelText(SupplyPercentLabels, s) + "%";
    case SupplyUnit::Volt: return LabelText(SupplyVoltLabels, s) + "V";
    default: return "---";
    }
}

} // namespace sonvia
