#pragma once
// A source for the shared timers whose time moves only when the test moves it: a toolkit
// timer set on it rings exactly at the time it was set for. Timers started while it is in
// place run on it; stop them before it goes.
#include <chrono>
#include <cstdint>
#include <vector>

#include <wx/timer.h>

#include "widgets/SharedTimer.h"

namespace testkit {

class ManualTimers : public sonvia::TimerSource {
public:
    // An odd start, off any whole millisecond, so that nothing leans on where time began.
    ManualTimers() : m_now(Clock::time_point() + std::chrono::hours(1) + std::chrono::nanoseconds(371'093))
    {
        m_was = sonvia::UseTimerSource(this);
    }
    ~ManualTimers() override { sonvia::UseTimerSource(m_was); }
    ManualTimers(const ManualTimers&) = delete;
    ManualTimers& operator=(const ManualTimers&) = delete;

    Clock::time_point Now() override { return m_now; }
    void Set(wxTimer& timer, int milliseconds) override
    {
        Cancel(timer);
        m_set.push_back({&timer, m_now + std::chrono::milliseconds(milliseconds), m_order++});
    }
    void Cancel(wxTimer& timer) override
    {
        std::erase_if(m_set, [&timer](const Setting& s) { return s.timer == &timer; });
    }

    // Moves time to `to`, ringing each toolkit timer due on the way at its own time, the
    // earliest first (those due together in the order they were set).
    void RunTo(Clock::time_point to)
    {
        RunUntil([] { return false; }, to);
    }
    // Rings as RunTo does, but stops at the first ring after which `done` holds, with the time
    // left at that ring; returns done().
    template <class Done>
    bool RunUntil(const Done& done, Clock::time_point limit)
    {
        while (!done()) {
            auto next = m_set.end();
            for (auto s = m_set.begin(); s != m_set.end(); ++s)
                if (s->due <= limit && (next == m_set.end() || s->due < next->due ||
                                        (s->due == next->due && s->order < next->order)))
                    next = s;
            if (next == m_set.end()) {
                m_now = limit;
                return done();
            }
            wxTimer* const timer = next->timer;
            m_now = next->due;
            m_set.erase(next);
            ++m_rings;
            timer->Notify();
        }
        return true;
    }
    void RunFor(Clock::duration span) { RunTo(m_now + span); }

    // Toolkit timers set and not yet rung, and how often one has rung: the event loop's wake-ups.
    size_t Pending() const { return m_set.size(); }
    int Rings() const { return m_rings; }

private:
    struct Setting {
        wxTimer* timer;
        Clock::time_point due;
        uint64_t order;
    };

    sonvia::TimerSource* m_was = nullptr;
    Clock::time_point m_now;
    std::vector<Setting> m_set;
    uint64_t m_order = 0;
    int m_rings = 0;
};

} // namespace testkit
