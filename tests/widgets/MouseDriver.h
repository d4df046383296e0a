#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "support/Deadline.h"

namespace testkit {

// Drives the simulated mouse over one window and waits after each step until the window
// has got it (within the suite's deadline), so that a loaded machine loses no step of a drag.
class MouseDriver {
public:
    explicit MouseDriver(wxWindow* window) : m_window(window), m_deadline(sonvia::test::Deadline())
    {
        for (const auto& type : Types())
            m_window->Bind(type, &MouseDriver::OnMouse, this);
        m_window->Bind(wxEVT_DESTROY, &MouseDriver::OnDestroy, this);
    }
    ~MouseDriver()
    {
        if (!m_window)
            return;
        for (const auto& type : Types())
            m_window->Unbind(type, &MouseDriver::OnMouse, this);
        m_window->Unbind(wxEVT_DESTROY, &MouseDriver::OnDestroy, this);
    }
    MouseDriver(const MouseDriver&) = delete;
    MouseDriver& operator=(const MouseDriver&) = delete;

    // Each returns false when the window did not get the step in time.
    bool MoveTo(const wxPoint& screen)
    {
        // Already there: no motion to come.
        if (wxGetMousePosition() == screen)
            return true;
        m_seen.clear();
        m_sim.MouseMove(screen);
        return Await(wxEVT_MOTION, &screen);
    }
    bool Down()
    {
        m_seen.clear();
        m_sim.MouseDown();
        return Await(wxEVT_LEFT_DOWN);
    }
    bool Up()
    {
        m_seen.clear();
        m_sim.MouseUp();
        return Await(wxEVT_LEFT_UP);
    }
    bool DoubleClick()
    {
        m_seen.clear();
        m_sim.MouseDblClick();
        // Its second release ends it.
        return Await(wxEVT_LEFT_UP, nullptr, 2);
    }

    // Presses at `from`, moves to `to` in equal steps and lets go.
    bool Drag(const wxPoint& from, const wxPoint& to, int steps)
    {
        if (!MoveTo(from) || !Down())
            return false;
        for (int step = 1; step <= steps; ++step)
            if (!MoveTo(from + (to - from) * step / steps))
                return false;
        return Up();
    }

private:
    static std::vector<wxEventTypeTag<wxMouseEvent>> Types()
    {
        return {wxEVT_MOTION, wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK};
    }

    void OnMouse(wxMouseEvent& event)
    {
        m_seen.push_back(event.GetEventType());
        if (event.GetEventType() == wxEVT_MOTION)
            m_movedTo = m_window->ClientToScreen(event.GetPosition());
        event.Skip();
    }
    bool Seen(wxEventType type, const wxPoint* at, long times) const
    {
        return std::count(m_seen.begin(), m_seen.end(), type) >= times && (!at || m_movedTo == *at);
    }
    void OnDestroy(wxWindowDestroyEvent& event)
    {
        if (event.GetEventObject() == m_window)
            m_window = nullptr;
        event.Skip();
    }
    // Runs the events until the window got the event (at the point, when given) so many times.
    bool Await(wxEventType type, const wxPoint* at = nullptr, long times = 1)
    {
        const auto end = std::chrono::steady_clock::now() + m_deadline;
        while (m_window && !Seen(type, at, times)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
                loop->YieldFor(wxEVT_CATEGORY_ALL);
            else
                wxTheApp->Yield(true);
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(1);
        }
        return m_window != nullptr;
    }

    wxWindow* m_window;
    const std::chrono::milliseconds m_deadline;
    wxUIActionSimulator m_sim;
    std::vector<wxEventType> m_seen;
    wxPoint m_movedTo;
};

} // namespace testkit
