#pragma once

#include <wx/string.h>

struct CanalIfEntry;
class wxButton;
class wxWindow;

// The connection tests that the network dialogs share; each opens and closes a connection
// of its own, on the main thread, and tells the user the result in a message box.
namespace sonvia {

// Keeps the clicked button disabled while its test runs.
class ButtonDisabled {
public:
    explicit ButtonDisabled(wxButton* button);
    ~ButtonDisabled();
    ButtonDisabled(const ButtonDisabled&) = delete;
    ButtonDisabled& operator=(const ButtonDisabled&) = delete;

private:
    wxButton* m_button;
};

// Logs in to the daemon and out again; "Connection Test" tells how it went.
bool TestDaemonConnection(wxWindow* parent, const wxString& host, const wxString& user, const wxString& password);

// Fetches the daemon's interface lines and shows them in the selection dialog. True with
// the chosen line when the user ended it with OK on a row.
bool ChooseDaemonInterface(wxWindow* parent, const wxString& host, const wxString& user, const wxString& password,
                           wxString* chosen);

// Loads the driver, opens a channel with the entry's configuration string and flags, asks
// for its status and closes it again; true only for an open channel whose status is 0.
bool TestCanalDriver(const CanalIfEntry& entry);

// The password of a daemon test: the field's text, or, when that is empty and a user is
// given, what the user types for this test only (empty when cancelled).
wxString TestPassword(const wxString& field, const wxString& user, const wxString& caption);

} // namespace sonvia
