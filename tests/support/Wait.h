#pragma once
// The wait that runs the event loop until an event has happened, with the tests' one
// deadline (support/Deadline.h).
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "support/Deadline.h"

namespace sonvia::test {

// Lets queued events, timers and repaints through once.
inline void PumpEvents()
{
    if (!wxTheApp)
        return;
    if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
        loop->YieldFor(wxEVT_CATEGORY_ALL);
    else
        wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
}

// Runs the event loop until `done` holds or the deadline passes; returns done(). A limit
// shorter than the deadline is raised to it: a wait is for an event, never a window.
inline bool WaitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds::zero())
{
    const auto end = std::chrono::steady_clock::now() + DeadlineAtLeast(limit);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end)
            return done();
        PumpEvents();
        wxMilliSleep(1);
    }
    return true;
}

// Runs the event loop until a one-shot timer started now with this period has fired: a
// positive marker for checks that something did not happen, since every timer due before
// it has fired by then however late the loop runs.
inline bool WaitTimerPeriod(std::chrono::milliseconds period)
{
    struct Marker : wxTimer {
        void Notify() override { fired = true; }
        bool fired = false;
    } marker;
    marker.StartOnce(static_cast<int>(period.count()));
    return WaitFor([&marker] { return marker.fired; });
}

// Refreshes the window (only `area` of it, in its client coordinates, with the children
// there, when given) and runs the event loop until it or one of its children has been
// painted again: by then the display has also laid out what was asked of it before. The
// paints are seen through an event filter: binding and unbinding a handler on every window
// would leave holes in their handler tables, which the toolkit asserts on when it tidies
// them up inside a nested event loop.
inline bool WaitForRepaint(wxWindow* window, const wxRect* area = nullptr)
{
    struct PaintCounter : wxEventFilter {
        std::vector<wxWindow*> windows;
        int paints = 0;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_PAINT &&
                std::find(windows.begin(), windows.end(), event.GetEventObject()) != windows.end())
                ++paints;
            return Event_Skip;
        }
    } counter;
    counter.windows.push_back(window);
    for (size_t i = 0; i < counter.windows.size(); ++i)
        for (wxWindow* child : counter.windows[i]->GetChildren())
            if (!child->IsTopLevel())
                counter.windows.push_back(child);
    wxEvtHandler::AddFilter(&counter);
    window->Refresh(true, area);
    const bool painted = WaitFor([&counter] { return counter.paints > 0; });
    wxEvtHandler::RemoveFilter(&counter);
    // What the toolkit does after the paint handlers.
    for (int i = 0; i < 3; ++i)
        PumpEvents();
    return painted;
}

} // namespace sonvia::test
