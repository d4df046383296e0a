#pragma once
// A repeating timer that ticks from a toolkit timer shared with the other timers of its
// period whose ticks come at the same moments, so that timers started together, within one
// tick of the toolkit's timer (a page's meters, panels and page timer), wake the event loop
// once a period together instead of once each.
#include <chrono>

#include <wx/timer.h>

namespace sonvia {

// What the shared clocks run on: the time and one-shot toolkit timers. The program runs on
// the toolkit's; tests put in a source of their own to drive time.
class TimerSource {
public:
    using Clock = std::chrono::steady_clock;
    // The toolkit's timers are set in whole milliseconds: the finest step of a tick.
    static constexpr std::chrono::milliseconds kTick{1};

    virtual ~TimerSource() = default;
    virtual Clock::time_point Now() = 0;
    // Has `timer`'s Notify called once, `milliseconds` after Now(), in place of any earlier
    // setting.
    virtual void Set(wxTimer& timer, int milliseconds) = 0;
    virtual void Cancel(wxTimer& timer) = 0;
};

// Timers started from now on run on `source` (nullptr: the toolkit's); returns the source
// it replaces. Stop the timers started on a source before taking it out.
TimerSource* UseTimerSource(TimerSource* source);

class SharedTimer : public wxTimer {
public:
    SharedTimer() = default;
    explicit SharedTimer(wxEvtHandler* owner, int id = wxID_ANY) : wxTimer(owner, id) {}
    ~SharedTimer() override;
    SharedTimer(const SharedTimer&) = delete;
    SharedTimer& operator=(const SharedTimer&) = delete;

    // A repeating start ticks first one period after the start, at most one toolkit tick
    // later, then once a period. It shares a clock of its period only when one of that
    // clock's ticks comes then anyway: starting a timer never moves another timer's ticks.
    // A one-shot start runs a timer of its own.
    bool Start(int milliseconds = -1, bool oneShot = false) override;
    void Stop() override;
    // These two are not virtual in wxTimer: ask them of a SharedTimer, not of a wxTimer&.
    bool IsRunning() const;
    int GetInterval() const;
    // The toolkit timer the ticks come from: the shared one while repeating, else this one.
    const wxTimer* Source() const;

private:
    // The period last started with; the shared clock it ticks from while repeating.
    int m_interval = 0;
    wxTimer* m_clock = nullptr;
};

} // namespace sonvia
