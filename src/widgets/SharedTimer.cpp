#include "widgets/SharedTimer.h"

#include <algorithm>
#include <map>
#include <vector>

namespace sonvia {

namespace {

// The toolkit timer of one period; stopped while no shared timer of that period runs.
class PeriodClock : public wxTimer {
public:
    static PeriodClock& Of(int period)
    {
        // Never destroyed: a timer may stop after the statics have gone.
        static auto* clocks = new std::map<int, PeriodClock*>;
        PeriodClock*& clock = (*clocks)[period];
        if (!clock)
            clock = new PeriodClock(period);
        return *clock;
    }
    void Join(SharedTimer* timer)
    {
        if (std::find(m_timers.begin(), m_timers.end(), timer) == m_timers.end())
            m_timers.push_back(timer);
        if (!wxTimer::IsRunning())
            wxTimer::Start(m_period);
    }
    void Leave(SharedTimer* timer)
    {
        m_timers.erase(std::remove(m_timers.begin(), m_timers.end(), timer), m_timers.end());
        if (m_timers.empty())
            wxTimer::Stop();
    }
    void Notify() override
    {
        // A tick may stop, start or destroy timers: the list is walked as it was, skipping
        // whatever left it meanwhile.
        const std::vector<SharedTimer*> timers = m_timers;
        for (SharedTimer* timer : timers)
            if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end())
                timer->Notify();
    }

private:
    explicit PeriodClock(int period) : m_period(period) {}

    int m_period;
    std::vector<SharedTimer*> m_timers;
};

} // namespace

SharedTimer::~SharedTimer()
{
    Stop();
}

bool SharedTimer::Start(int milliseconds, bool oneShot)
{
    const int period = milliseconds > 0 ? milliseconds : m_interval;
    Stop();
    if (period <= 0)
        return false;
    m_interval = period;
    if (oneShot)
        return wxTimer::Start(period, true);
    m_shared = true;
    PeriodClock::Of(period).Join(this);
    return true;
}

void SharedTimer::Stop()
{
    if (m_shared) {
        PeriodClock::Of(m_interval).Leave(this);
        m_shared = false;
    }
    if (wxTimer::IsRunning())
        wxTimer::Stop();
}

bool SharedTimer::IsRunning() const
{
    return m_shared || wxTimer::IsRunning();
}

int SharedTimer::GetInterval() const
{
    return m_interval;
}

const wxTimer* SharedTimer::Source() const
{
    if (m_shared)
        return &PeriodClock::Of(m_interval);
    return this;
}

} // namespace sonvia
