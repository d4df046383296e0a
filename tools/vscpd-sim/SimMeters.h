#pragma once

#include <cstdint>
#include <vector>

class CDeviceData;

namespace sonvia {

// The moment a simulated device sends its meters.
struct MeterMoment {
    // The device's clock, in milliseconds.
    int64_t ms = 0;
    // Measurement rounds the device sent before this one: measurements of more channels than
    // two words hold take their pages in turn.
    uint32_t round = 0;
    // The levels swing over the clip and limit marks, the reductions deeper.
    bool overdriven = false;
};

// The words of a meter measurement of the device at that moment (50 meters, 53 dynamic-EQ
// meters, 55 output meters, 56 the analyser, 57 the channel flags), in the layout its family
// decodes; empty for any other measurement. Each reading swings smoothly within the bounds
// of its kind, with a period of four to eight seconds and a phase of its own per device and
// meter, the same at the same moment; a channel the device does not have reads 0. Fields
// that mirror a setting carry the device's own: a loudspeaker's input gain, word 1 bits
// 10-17 of its meters.
std::vector<uint32_t> MeterWords(const CDeviceData& data, int nickname, int measurementType, const MeterMoment& at);

} // namespace sonvia
