#include "widgets/SharedTimer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

#include <wx/app.h>

namespace sonvia {

namespace {

using Clock = std::chrono::steady_clock;

// The toolkit timer that ticks some shared timers of one period together. It is set anew
// for each tick, so that it never ticks before the time it was set for; each timer takes
// only ticks that come at least one period after its start.
class PeriodClock : public wxTimer {
public:
    explicit PeriodClock(int period) : m_period(std::chrono::milliseconds(period)) {}

    bool IsIdle() const { return m_members.empty(); }
    // Starts an idle clock: its first tick comes at `first`.
    void Begin(Clock::time_point first)
    {
        m_next = first;
        m_ticked = false;
        Arm();
    }
    // How late the first tick at or after `due` comes; negative when that cannot be told
    // (the next tick is overdue).
    Clock::duration Lateness(Clock::time_point due) const
    {
        if (m_next <= Clock::now())
            return Clock::duration(-1);
        const auto periods = m_next >= due ? 0 : (due - m_next + m_period - Clock::duration(1)) / m_period;
        return m_next + periods * m_period - due;
    }
    // A clock that has not ticked yet moves its first tick to the newest member's due time.
    void Add(SharedTimer* timer, Clock::time_point due)
    {
        m_members.push_back({timer, due});
        if (!m_ticked && due > m_next) {
            m_next = due;
            Arm();
        }
    }
    void Remove(SharedTimer* timer)
    {
        m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                       [timer](const Member& member) { return member.timer == timer; }),
                        m_members.end());
        if (m_members.empty())
            wxTimer::Stop();
    }
    void Notify() override
    {
        const Clock::time_point now = Clock::now();
        if (now < m_next) {
            Arm();
            return;
        }
        m_ticked = true;
        m_next += m_period;
        if (m_next <= now)
            m_next = now + m_period;
        Arm();
        // A tick may stop, start or destroy timers: the list is walked as it was, skipping
        // whatever left it meanwhile and whatever started less than a period ago.
        const std::vector<Member> members = m_members;
        for (const Member& member : members) {
            if (member.due > now)
                continue;
            const auto still = std::find_if(m_members.begin(), m_members.end(), [&member](const Member& m) {
                return m.timer == member.timer && m.due == member.due;
            });
            if (still != m_members.end())
                member.timer->Notify();
        }
    }

private:
    struct Member {
        SharedTimer* timer;
        Clock::time_point due;
    };

    void Arm()
    {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_next - Clock::now()).count();
        wxTimer::StartOnce(static_cast<int>(std::max<decltype(wait)>(wait, 1)));
    }

    const Clock::duration m_period;
    Clock::time_point m_next;
    bool m_ticked = false;
    std::vector<Member> m_members;
};

// The clocks of one period. Timers started in one go (before the event loop runs again)
// share the clock the first of them took.
struct Period {
    std::vector<PeriodClock*> clocks;
    PeriodClock* batch = nullptr;
    bool batchOpen = false;
};

Period& PeriodOf(int period)
{
    // Never destroyed: a timer may stop after the statics have gone.
    static auto* periods = new std::map<int, Period>;
    return (*periods)[period];
}

PeriodClock* Join(SharedTimer* timer, int period)
{
    Period& clocks = PeriodOf(period);
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(period);
    PeriodClock* clock = clocks.batch && !clocks.batch->IsIdle() ? clocks.batch : nullptr;
    if (!clock) {
        // A clock whose tick comes at most an eighth of a period after this timer's first.
        const Clock::duration slack = std::chrono::milliseconds(period) / 8;
        for (PeriodClock* running : clocks.clocks) {
            if (running->IsIdle())
                continue;
            const Clock::duration late = running->Lateness(due);
            if (late >= Clock::duration::zero() && late <= slack) {
                clock = running;
                break;
            }
        }
    }
    if (!clock) {
        const auto idle = std::find_if(clocks.clocks.begin(), clocks.clocks.end(),
                                       [](const PeriodClock* c) { return c->IsIdle(); });
        if (idle != clocks.clocks.end()) {
            clock = *idle;
        } else {
            clock = new PeriodClock(period);
            clocks.clocks.push_back(clock);
        }
        clock->Begin(due);
    }
    clock->Add(timer, due);
    if (wxTheApp) {
        clocks.batch = clock;
        if (!clocks.batchOpen) {
            clocks.batchOpen = true;
            wxTheApp->CallAfter([period] {
                Period& ended = PeriodOf(period);
                ended.batch = nullptr;
                ended.batchOpen = false;
            });
        }
    }
    return clock;
}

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
    m_clock = Join(this, period);
    return true;
}

void SharedTimer::Stop()
{
    if (m_clock) {
        static_cast<PeriodClock*>(m_clock)->Remove(this);
        m_clock = nullptr;
    }
    if (wxTimer::IsRunning())
        wxTimer::Stop();
}

bool SharedTimer::IsRunning() const
{
    return m_clock || wxTimer::IsRunning();
}

int SharedTimer::GetInterval() const
{
    return m_interval;
}

const wxTimer* SharedTimer::Source() const
{
    return m_clock ? m_clock : this;
}

} // namespace sonvia
