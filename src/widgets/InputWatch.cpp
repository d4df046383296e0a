/*
 * Records whether the latest input was the mouse's or a key's, through one event filter shared by
 * the living watches. The first watch installs the filter and the last one removes it. The answer
 * sits in a file-wide flag, which keeps its value after the filter has gone.
 */
#include "widgets/InputWatch.h"

#include <memory>

#include <wx/eventfilter.h>

namespace sonvia {

namespace {

bool g_lastWasMouse = false;

class Filter : public wxEventFilter {
public:
    Filter() { wxEvtHandler::AddFilter(this); }
    ~Filter() override { wxEvtHandler::RemoveFilter(this); }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK || type == wxEVT_MIDDLE_DOWN ||
            type == wxEVT_MIDDLE_DCLICK || type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK ||
            type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN || type == wxEVT_MOUSEWHEEL)
            g_lastWasMouse = true;
        else if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN)
            g_lastWasMouse = false;
        // Event_Skip lets the event go on to its usual handlers: the filter only looks at it.
        return Event_Skip;
    }
};

int g_watches = 0;
std::unique_ptr<Filter> g_filter;

} // namespace

InputWatch::InputWatch()
{
    if (g_watches++ == 0)
        g_filter = std::make_unique<Filter>();
}

InputWatch::~InputWatch()
{
    if (--g_watches == 0)
        g_filter.reset();
}

bool InputWatch::LastWasMouse()
{
    return g_lastWasMouse;
}

} // namespace sonvia
