#pragma once

#include <array>

namespace sonvia {

// Speed of sound in m/s for the air temperatures -30 to +60 degrees Celsius, index =
// temperature + 30 (the delay blocks' temperature index).
constexpr int kSpeedOfSoundEntries = 91;
extern const std::array<double, kSpeedOfSoundEntries> SpeedOfSoundTable;

// The entry of a temperature index, the nearest end's entry outside 0 to 90.
double SpeedOfSound(int temperatureIndex);

} // namespace sonvia
