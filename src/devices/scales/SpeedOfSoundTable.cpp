/*
 * Turns a temperature index into a speed of sound by a table lookup, with the index clamped to the
 * table first.
 */
#include "devices/scales/SpeedOfSoundTable.h"

namespace sonvia {

// 331.4 x sqrt(1 + T / 273) m/s to two decimals, T = index - 30.
const std::array<double, kSpeedOfSoundEntries> SpeedOfSoundTable = {
    312.66, 313.30, 313.95, 314.59, 315.22, 315.86, 316.50, 317.13,
    317.77, 318.40, 319.03, 319.66, 320.29, 320.92, 321.54, 322.17,
    322.79, 323.41, 324.03, 324.65, 325.27, 325.89, 326.51, 327.12,
    327.74, 328.35, 328.96, 329.57, 330.18, 330.79, 331.40, 332.01,
    332.61, 333.22, 333.82, 334.42, 335.02, 335.62, 336.22, 336.82,
    337.42, 338.01, 338.61, 339.20, 339.79, 340.38, 340.97, 341.56,
    342.15, 342.74, 343.32, 343.91, 344.49, 345.08, 345.66, 346.24,
    346.82, 347.40, 347.98, 348.56, 349.13, 349.71, 350.28, 350.86,
    351.43, 352.00, 352.57, 353.14, 353.71, 354.28, 354.85, 355.42,
    355.98, 356.55, 357.11, 357.67, 358.23, 358.79, 359.36, 359.91,
    360.47, 361.03, 361.59, 362.14, 362.70, 363.25, 363.81, 364.36,
    364.91, 365.46, 366.01,
};

double SpeedOfSound(int temperatureIndex)
{
    // Clamping comes before the cast, because a negative index would become a huge size_t. Index
    // -5 reads entry 0, 312.66, and 95 reads entry 90, 366.01; index 50, which is 20 degrees,
    // gives 343.32.
    if (temperatureIndex < 0)
        temperatureIndex = 0;
    if (temperatureIndex >= kSpeedOfSoundEntries)
        temperatureIndex = kSpeedOfSoundEntries - 1;
    return SpeedOfSoundTable[static_cast<size_t>(temperatureIndex)];
}

} // namespace sonvia
