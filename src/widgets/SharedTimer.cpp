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
        m_putOff = Clock::duration::zero();
        Arm();
    }
    // Whether a timer whose first tick is due at `due` can tick from this clock, late by at
    // most `slack`: the clock's next tick comes no earlier, or it skips the next tick and
    // the one after comes within `slack`, or the next tick can be put off to `due` (by at
    // most `slack` in all between two ticks, which makes the others' tick that much late).
    bool Takes(Clock::time_point due, Clock::duration slack)
    {
        if (m_next <= Clock::now())
            return false;
        if (m_next >= due)
            return m_next - due <= slack;
        if (m_next + m_period - due <= slack)
            return true;
        if (m_putOff + (due - m_next) > slack)
            return false;
        m_putOff += due - m_next;
        m_next = due;
        Arm();
        return true;
    }
    // Timers started in one go: a clock that has not ticked yet puts its first tick off to
    // the newest one's due time.
    void WaitFor(Clock::time_point due)
    {
        if (!m_ticked && due > m_next) {
            m_next = due;
            Arm();
        }
    }
    void Add(SharedTimer* timer, Clock::time_point due) { m_members.push_back({timer, due}); }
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
        m_putOff = Clock::duration::zero();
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
    // How far the next tick was put off for timers that joined since the last one.
    Clock::duration m_putOff{};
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
    if (clock) {
        clock->WaitFor(due);
    } else {
        // A running clock that gives this timer its first tick at most an eighth of a period
        // late.
        const Clock::duration slack = std::chrono::milliseconds(period) / 8;
        for (PeriodClock* running : clocks.clocks) {
            if (!running->IsIdle() && running->Takes(due, slack)) {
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
