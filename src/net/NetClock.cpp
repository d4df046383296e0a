/*
 * Implements the clock on system time and thread sleep, as one shared object built on first use.
 */
#include "net/NetClock.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace sonvia {

namespace {

class RealClock : public NetClock {
public:
    int64_t Now() override { return static_cast<int64_t>(std::time(nullptr)); }
    void Pause(int milliseconds) override
    {
        // Zero or negative pauses return at once.
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
};

} // namespace

NetClock& RealNetClock()
{
    static RealClock clock;
    return clock;
}

} // namespace sonvia
