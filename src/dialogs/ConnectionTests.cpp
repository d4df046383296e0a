/*
 * Tries out daemon and driver connections with the settings a dialog holds. The daemon functions
 * use a local VscpTcpIf client and close it on every path, the driver test a local CDllWrapper.
 * Success is signalled differently by the calls used: doCmdOpen returns non-zero, initialize
 * returns 0, CanalOpen returns a handle above 0 and CanalGetStatus returns 0.
 */
#include "dialogs/ConnectionTests.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/textdlg.h>

#include "dialogs/dlgSelectDaemonInterface.h"
#include "net/NetConfig.h"
#include "net/vscp/CDllWrapper.h"
#include "net/vscp/VscpTcpIf.h"

namespace sonvia {

namespace {

// The failure line, and below it whether the daemon refused the log-in or did not answer.
wxString FailedToConnect(const VscpTcpIf& client)
{
    const wxString text = _("Failed to connect to server.");
    const wxString reason = OpenFailureText(client.LastOpenFailure());
    return reason.empty() ? text : text + "\n" + reason;
}

} // namespace

// Disables in the constructor and enables in the destructor, so an early return from the test also
// gives the button back. The button must outlive this object.
ButtonDisabled::ButtonDisabled(wxButton* button) : m_button(button)
{
    m_button->Disable();
}

ButtonDisabled::~ButtonDisabled()
{
    m_button->Enable();
}

bool TestDaemonConnection(wxWindow* parent, const wxString& host, const wxString& user, const wxString& password)
{
    VscpTcpIf client;
    if (client.doCmdOpen(host, user, password) != 0) {
        client.doCmdClose();
        wxMessageBox(_("Successful connect to server."), _("Connection Test"), wxOK | wxICON_INFORMATION, parent);
        return true;
    }
    // The message is built from this client's last open failure, so it is shown before the client
    // is closed.
    wxMessageBox(FailedToConnect(client), _("Connection Test"), wxOK | wxICON_ERROR, parent);
    client.doCmdClose();
    return false;
}

bool ChooseDaemonInterface(wxWindow* parent, const wxString& host, const wxString& user, const wxString& password,
                           wxString* chosen)
{
    VscpTcpIf client;
    if (client.doCmdOpen(host, user, password) == 0) {
        wxMessageBox(FailedToConnect(client), _("Get daemon interfaces"), wxOK | wxICON_ERROR, parent);
        client.doCmdClose();
        return false;
    }
    wxArrayString lines;
    client.doCmdInterfaceList(lines);
    // The lines are already held locally, so the connection need not stay open while the user
    // chooses.
    client.doCmdClose();
    if (lines.empty()) {
        wxMessageBox(_("No interfaces found!"), _("Message"), wxOK | wxCENTRE | wxICON_NONE, parent);
        return false;
    }
    dlgSelectDaemonInterface select(parent, _("Active Interfaces on Daemon"));
    select.AddLines(lines);
    if (select.ShowModal() != wxID_OK)
        return false;
    const int row = select.GetList()->GetSelection();
    // OK can be pressed with no row selected; that counts as no choice and leaves chosen
    // unwritten.
    if (row == wxNOT_FOUND || static_cast<size_t>(row) >= lines.size())
        return false;
    // A caller that only wants to know whether a row was picked may pass null.
    if (chosen != nullptr)
        *chosen = lines[static_cast<size_t>(row)];
    return true;
}

bool TestCanalDriver(const CanalIfEntry& entry)
{
    CDllWrapper driver;
    if (driver.initialize(entry.path) != 0 || !driver.m_bInit)
        return false;
    const long handle = driver.m_proc_CanalOpen(entry.config.utf8_str(), entry.flags);
    if (handle <= 0)
        return false;
    // The wrapper carries the handle while the channel is open and is set back to 0 once it is
    // closed.
    driver.m_devid = static_cast<int32_t>(handle);
    CanalStatus status{};
    const bool ok = driver.m_proc_CanalGetStatus(handle, &status) == 0;
    driver.m_proc_CanalClose(handle);
    driver.m_devid = 0;
    return ok;
}

wxString TestPassword(const wxString& field, const wxString& user, const wxString& caption)
{
    // Without a user name there is nothing to ask for, so the empty field is returned without a
    // prompt.
    if (!field.empty() || user.empty())
        return field;
    return wxGetPasswordFromUser(_("Please enter password"), caption, wxEmptyString, nullptr, wxDefaultCoord,
                                 wxDefaultCoord, true);
}

} // namespace sonvia
