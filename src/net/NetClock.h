#pragma once

#include <cstdint>

namespace sonvia {

// The one clock of the network layer: wall-clock whole seconds for every time-out, the
// pauses of opening and closing, and the scan timer's period. The program uses real time;
// tests use a manual clock.
class NetClock {
public:
    virtual ~NetClock() = default;

    // The wall clock in whole seconds.
    virtual int64_t Now() = 0;
    // Blocks the calling thread for the given time.
    virtual void Pause(int milliseconds) = 0;
    // The period a timer runs with when it nominally runs every `milliseconds`.
    virtual int TimerPeriod(int milliseconds) { return milliseconds; }
};

// Real time.
NetClock& RealNetClock();

} // namespace sonvia
