#pragma once

#include <wx/event.h>

class wxWindow;

// Sent by a panel after it changed a value: text "SECTION;PARAM" (a page puts its own token
// in front), integer the band or filter number where one applies. Handled in static tables
// with EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, Class::Handler).
wxDECLARE_EVENT(EVT_PANEL_NOTIFY, wxCommandEvent);

namespace sonvia {

// The notification a panel sends: its id, itself as event object, "section;param".
wxCommandEvent MakePanelNotify(wxWindow* panel, const wxString& section, const wxString& param, int number = 0);

} // namespace sonvia
