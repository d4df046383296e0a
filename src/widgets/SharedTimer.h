#pragma once
// A repeating timer that ticks from a toolkit timer shared with other timers of its period,
// so that the pages', notebooks' and shapes' once-a-second ticks wake the event loop a few
// times a second together instead of once each.
#include <wx/timer.h>

namespace sonvia {

class SharedTimer : public wxTimer {
public:
    SharedTimer() = default;
    explicit SharedTimer(wxEvtHandler* owner, int id = wxID_ANY) : wxTimer(owner, id) {}
    ~SharedTimer() override;
    SharedTimer(const SharedTimer&) = delete;
    SharedTimer& operator=(const SharedTimer&) = delete;

    // A repeating start ticks first one period after the start, or up to an eighth of a
    // period later to share a clock of its period already running; timers started in one
    // go, before the event loop runs again, share one clock. A one-shot start runs a timer
    // of its own.
    bool Start(int milliseconds = -1, bool oneShot = false) override;
    void Stop() override;
    // These two are not virtual in wxTimer: ask them of a SharedTimer, not of a wxTimer&.
    bool IsRunning() const;
    int GetInterval() const;
    // The toolkit timer the ticks come from: the period's shared one while repeating,
    // else this one.
    const wxTimer* Source() const;

private:
    // The period last started with; the shared clock it ticks from while repeating.
    int m_interval = 0;
    wxTimer* m_clock = nullptr;
};

} // namespace sonvia
