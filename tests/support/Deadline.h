#pragma once
// The one deadline of every wait in the tests. A wait ends as soon as what it waits for has
// happened, so the deadline only matters when a test fails: it is generous, for machines
// where every core is busy.
#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace sonvia::test {

// 60 s, times the factor in SONVIA_TEST_DEADLINE_SCALE (a positive number, default 1).
inline std::chrono::milliseconds Deadline()
{
    double scale = 1.0;
    if (const char* text = std::getenv("SONVIA_TEST_DEADLINE_SCALE")) {
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        if (end != text && value > 0.0)
            scale = value;
    }
    return std::chrono::milliseconds(static_cast<long long>(60'000 * scale));
}

// The time a wait given `limit` may take: never less than the deadline.
inline std::chrono::milliseconds DeadlineAtLeast(std::chrono::milliseconds limit)
{
    return std::max(limit, Deadline());
}

} // namespace sonvia::test
