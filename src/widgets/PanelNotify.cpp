/*
 * Builds the notification as a command event and leaves sending it to the caller.
 */
#include "widgets/PanelNotify.h"

#include <wx/window.h>

wxDEFINE_EVENT(EVT_PANEL_NOTIFY, wxCommandEvent);

namespace sonvia {

wxCommandEvent MakePanelNotify(wxWindow* panel, const wxString& section, const wxString& param, int number)
{
    // Without a panel the id is wxID_ANY and the event object null.
    wxCommandEvent event(EVT_PANEL_NOTIFY, panel ? panel->GetId() : wxID_ANY);
    event.SetEventObject(panel);
    event.SetString(section + ";" + param);
    event.SetInt(number);
    return event;
}

} // namespace sonvia
