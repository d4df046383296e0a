#include "widgets/SharedTimer.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace sonvia {

namespace {

using Clock = TimerSource::Clock;

class ToolkitSource : public TimerSource {
public:
    Clock::time_point Now() override { return Clock::now(); }
    void Set(wxTimer& timer, int milliseconds) override { timer.StartOnce(milliseconds); }
    void Cancel(wxTimer& timer) override
    {
        if (timer.IsRunning())
            timer.Stop();
    }
};

TimerSource* ToolkitTimers()
{
    // Never destroyed: a timer may stop after the statics have gone.
    static TimerSource* const toolkit = new ToolkitSource;
    return toolkit;
}

TimerSource*& CurrentSource()
{
    static TimerSource* current = ToolkitTimers();
    return current;
}

// The toolkit timer that ticks some shared timers of one period together. Its ticks are
// fixed when it begins: one period apart, set anew for each tick so that none comes before
// the time it was set for. A timer joins it only when one of those ticks comes no sooner
// than its own first is due and at most one toolkit tick later, and each timer takes only
// the ticks that come at least one period after its start.
class PeriodClock : public wxTimer {
public:
    explicit PeriodClock(int period) : m_period(std::chrono::milliseconds(period)) {}

    bool IsIdle() const { return m_members.empty(); }
    bool RunsOn(const TimerSource* source) const { return m_source == source; }
    // Starts an idle clock for a timer whose first tick is due at `due`. The tick comes one
    // toolkit tick after that, so that the timers started within that tick share it.
    void Begin(TimerSource& source, Clock::time_point due)
    {
        m_source = &source;
        m_next = due + TimerSource::kTick;
        Arm();
    }
    // Whether one of the coming ticks is no sooner than `due` and at most one toolkit tick
    // later. An overdue tick says nothing: when it comes is up to the toolkit.
    bool Serves(Clock::time_point now, Clock::time_point due) const
    {
        if (m_next <= now)
            return false;
        Clock::time_point tick = m_next;
        if (tick < due)
            tick += (due - tick + m_period - Clock::duration(1)) / m_period * m_period;
        return tick - due <= TimerSource::kTick;
    }
    void Add(SharedTimer* timer, Clock::time_point due) { m_members.push_back({timer, due}); }
    void Remove(SharedTimer* timer)
    {
        m_members.erase(std::remove_if(m_members.begin(), m_members.end(),
                                       [timer](const Member& member) { return member.timer == timer; }),
                        m_members.end());
        if (m_members.empty() && m_source)
            m_source->Cancel(*this);
    }
    void Notify() override
    {
        const Clock::time_point now = m_source->Now();
        if (now < m_next) {
            Arm();
            return;
        }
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
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(m_next - m_source->Now()).count();
        m_source->Set(*this, static_cast<int>(std::max<decltype(wait)>(wait, 1)));
    }

    const Clock::duration m_period;
    TimerSource* m_source = nullptr;
    Clock::time_point m_next;
    std::vector<Member> m_members;
};

std::vector<PeriodClock*>& ClocksOf(int period)
{
    // Never destroyed: a timer may stop after the statics have gone.
    static auto* periods = new std::map<int, std::vector<PeriodClock*>>;
    return (*periods)[period];
}

PeriodClock* Join(SharedTimer* timer, int period)
{
    TimerSource& source = *CurrentSource();
    std::vector<PeriodClock*>& clocks = ClocksOf(period);
    const Clock::time_point now = source.Now();
    const Clock::time_point due = now + std::chrono::milliseconds(period);
    PeriodClock* clock = nullptr;
    for (PeriodClock* running : clocks) {
        if (!running->IsIdle() && running->RunsOn(&source) && running->Serves(now, due)) {
            clock = running;
            break;
        }
    }
    if (!clock) {
        const auto idle = std::find_if(clocks.begin(), clocks.end(), [](const PeriodClock* c) { return c->IsIdle(); });
        if (idle != clocks.end()) {
            clock = *idle;
        } else {
            clock = new PeriodClock(period);
            clocks.push_back(clock);
        }
        clock->Begin(source, due);
    }
    clock->Add(timer, due);
    return clock;
}

} // namespace

TimerSource* UseTimerSource(TimerSource* source)
{
    TimerSource*& current = CurrentSource();
    TimerSource* const was = current;
    current = source ? source : ToolkitTimers();
    return was;
}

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
