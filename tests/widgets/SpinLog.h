#pragma once

#include <vector>

#include <wx/spinbutt.h>
#include <wx/window.h>

namespace testkit {

// The spin events that reach a window (they travel up like the platform's spin events).
struct SpinLog {
    struct Spin {
        wxEventType type;
        int id;
    };

    explicit SpinLog(wxWindow* window)
    {
        const auto record = [this](wxSpinEvent& event) { spins.push_back({event.GetEventType(), event.GetId()}); };
        window->Bind(wxEVT_SPIN_UP, record);
        window->Bind(wxEVT_SPIN_DOWN, record);
    }

    std::vector<Spin> spins;
};

} // namespace testkit
