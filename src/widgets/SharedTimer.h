#pragma once
// A repeating timer that ticks from one toolkit timer shared by every timer of its period,
// so that the pages', notebooks' and shapes' once-a-second ticks wake the event loop once
// a second together instead of once each.
#include <wx/timer.h>

namespace sonvia {

class SharedTimer : public wxTimer {
public:
    SharedTimer() = default;
    explicit SharedTimer(wxEvtHandler* owner, int id = wxID_ANY) : wxTimer(owner, id) {}
    ~SharedTimer() override;
    SharedTimer(const SharedTimer&) = delete;
    SharedTimer& operator=(const SharedTimer&) = delete;

    // A repeating start joins the period's shared clock: the first tick comes with the
    // clock's next one, within one period. A one-shot start runs a timer of its own.
    bool Start(int milliseconds = -1, bool oneShot = false) override;
    void Stop() override;
    // These two are not virtual in wxTimer: ask them of a SharedTimer, not of a wxTimer&.
    bool IsRunning() const;
    int GetInterval() const;
    // The toolkit timer the ticks come from: the period's shared one while repeating,
    // else this one.
    const wxTimer* Source() const;

private:
    // The period last started with; ticking from the shared clock while m_shared.
    int m_interval = 0;
    bool m_shared = false;
};

} // namespace sonvia
