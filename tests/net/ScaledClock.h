#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>

#include "net/NetClock.h"

namespace sonvia::test {

// Time that runs `scale` times faster than the wall clock; callable from any thread.
class ScaledClock : public NetClock {
public:
    using Clock = std::chrono::steady_clock;

    explicit ScaledClock(int scale) : m_scale(scale) {}
    int64_t Now() override { return Ms() / 1000; }
    void Pause(int milliseconds) override
    {
        std::this_thread::sleep_for(std::chrono::microseconds(int64_t{milliseconds} * 1000 / m_scale));
    }
    int64_t Ms() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - m_start).count() * m_scale +
               1'000'000'000;
    }
    // Scaled seconds between two wall-clock moments.
    double Seconds(Clock::time_point from, Clock::time_point to) const
    {
        return std::chrono::duration<double>(to - from).count() * m_scale;
    }

private:
    const int m_scale;
    const Clock::time_point m_start = Clock::now();
};

// Milliseconds from now on, `scale` times faster than the wall clock: the simulated devices'
// time in the whole-program tests.
inline std::function<int64_t()> ScaledMilliseconds(int scale)
{
    const auto start = std::chrono::steady_clock::now();
    return [start, scale] {
        return scale *
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
}

} // namespace sonvia::test
