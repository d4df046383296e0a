/*
 * Takes the program on and off the network and shows the user how that stands. The command
 * handlers close the editor, call GoOnline or GoOffline and then update the menus and bars, since
 * those two do not do so themselves. Both record the outcome in m_online, which also gates the
 * warnings further down: off line, they return without showing anything. One shared progress box,
 * m_progressDialog, is opened by StartProgress, fed by PulseProgress and deleted by EndProgress.
 */
#include "app/MainFrame.h"
#include "app/WarningWindows.h"
#include "dialogs/dlgLocalHostTest.h"
#include "dialogs/dlgNetworkConfig.h"

#include <wx/msgdlg.h>
#include <wx/progdlg.h>

namespace {

const char* const kSeparator = "----------------------------";

wxProgressDialog* NewProgress(const wxString& title, const wxString& message, wxWindow* parent)
{
    // The range is 100, but the callers here use Pulse, which shows activity without a known end.
    return new wxProgressDialog(title, message, 100, parent, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
}

} // namespace

// On success the progress box is left open; only a failed open ends it here. A later GoOffline
// ends it too, if it is still up.
bool MainFrame::GoOnline()
{
    // No daemon is started for a program that is ending.
    if (IsEnding())
        return false;
    // A line array warning still open belongs to the former session, so it goes before a new scan
    // starts.
    if (wxWindow* warning = FindLineArrayWarning())
        warning->Close();
    StartProgress(_("Network Scan."), _("Start communication..."));
    logMsg(kSeparator, 0, 0);
    logMsg("OPEN COMMUNICATION.", 0, 0);
    logMsg(kSeparator, 0, 0);
    const bool ok = m_netManager.OpenCommunication();
    m_connectionLost = false;
    if (!ok) {
        // The modal progress box must go before the error box opens, or the two would compete for
        // the user's input.
        EndProgress();
        // Whether the daemon refused the log-in or did not answer, where its answers tell.
        const wxString reason = sonvia::OpenFailureText(m_netManager.GetOpenFailure());
        const wxString text = _("Error: cannot open the Communication!");
        // An open cut short by the end of the program asks nothing.
        if (!IsEnding())
            ShowMessage(reason.empty() ? text : text + "\n" + reason, _("Communication mode"), wxOK | wxICON_ERROR);
        logMsg("Error: cannot open the Communication!", 0, 2);
        if (!reason.empty())
            logMsg(reason, 0, 2);
    }
    // A failed open has cleaned up after itself: the program stays off line.
    m_online = ok;
    return ok;
}

// Returns true even when the close fails: the program counts as off line either way.
bool MainFrame::GoOffline()
{
    // Cleared before the close, so that ShowCommErrorWarning and ShowConnectionLost do nothing if
    // they are called while it runs.
    m_online = false;
    m_connectionLost = false;
    EndProgress();
    if (wxWindow* warning = FindLineArrayWarning())
        warning->Close();
    if (IsEnding()) {
        // Ending on a signal: no progress to show, the close is as short as it can be.
        m_netManager.CloseCommunication();
        logMsg("COMMUNICATION CLOSED!", 0, 0);
        return true;
    }
    const wxString message = _("Wait for clearing any pending operation and closing the network communication...");
    // Local to this call and apart from m_progressDialog; it is deleted on return, whether the
    // close worked or not.
    std::unique_ptr<wxProgressDialog> progress(NewProgress(_("Network communication close."), message, this));
    progress->Pulse(message);
    const bool ok = m_netManager.CloseCommunication();
    if (ok) {
        progress->Pulse(_("Done!..."));
        logMsg(kSeparator, 0, 0);
        logMsg("COMMUNICATION CLOSED!", 0, 0);
        logMsg(kSeparator, 0, 0);
    } else {
        ShowMessage(_("Error: cannot close the Communication!"), _("Communication mode"), wxOK | wxICON_ERROR);
        logMsg("Error: cannot close the Communication!", 0, 2);
        progress->Close();
    }
    return true;
}

void MainFrame::RefreshNetworkState()
{
    UpdateMenus();
    UpdateToolbars();
    UpdateStatusBar();
}

void MainFrame::OnOnline(wxCommandEvent&)
{
    if (m_online)
        return;
    CloseEditor();
    if (GoOnline())
        RefreshNetworkState();
    else
        // The radio item moved with the click; it goes back to what holds.
        UpdateMenus();
}

void MainFrame::OnOffline(wxCommandEvent&)
{
    if (!m_online)
        return;
    CloseEditor();
    GoOffline();
    RefreshNetworkState();
}

void MainFrame::OnRescan(wxCommandEvent&)
{
    CloseEditor();
    GoOffline();
    // Shows the off line state before GoOnline starts, which may take a while and may fail.
    RefreshNetworkState();
    GoOnline();
    RefreshNetworkState();
}

void MainFrame::OnOnlineTool(wxCommandEvent&)
{
    CloseEditor();
    if (m_online)
        GoOffline();
    else
        GoOnline();
    RefreshNetworkState();
}

void MainFrame::OnNetworkConfig(wxCommandEvent&)
{
    dlgNetworkConfig dialog(this, &m_netManager, _("Network Interface Configuration"));
    if (dialog.ShowModal() != wxID_OK)
        return;
    // Reached only on OK, and in this order: both kinds of page are stored first, then the
    // interface is selected, and the configuration is saved last.
    dialog.StoreGeneralPage();
    dialog.StoreInterfacePages();
    m_netManager.SelectInterface();
    m_netManager.SaveConfig();
}

void MainFrame::OnNetworkDriverTest(wxCommandEvent&)
{
    dlgLocalHostTest dialog(this, &m_netManager, _("Localhost Test"));
    dialog.ShowModal();
}

void MainFrame::StartProgress(const wxString& title, const wxString& message)
{
    // A second start keeps the box that is already up, with its old title and message.
    if (m_progressDialog != nullptr)
        return;
    m_progressDialog = NewProgress(title, message, this);
    m_progressDialog->Show();
}

void MainFrame::PulseProgress(const wxString& text)
{
    if (m_progressDialog != nullptr)
        m_progressDialog->Pulse(text);
}

void MainFrame::EndProgress()
{
    if (m_progressDialog == nullptr)
        return;
    delete m_progressDialog;
    // Reset so that later pulses are ignored and the next StartProgress makes a new box.
    m_progressDialog = nullptr;
}

void MainFrame::ShowCommErrorWarning()
{
    wxWindow* window = wxWindow::FindWindowById(ID_COMM_ERROR_WARNING);
    if (!m_online)
        return;
    // A window found by its id is shown again, so repeated errors do not pile up windows.
    if (window == nullptr)
        window = new CommErrorWarning(this, _("WARNING!"), wxDefaultPosition, wxSize(400, 400));
    if (auto* warning = dynamic_cast<ModelessWarning*>(window))
        warning->ShowPlaced();
}

void MainFrame::ShowConnectionLost(bool lost)
{
    // Acts on a change only: reports of lost, lost, found update the bars twice, not three times.
    if (!m_online || lost == m_connectionLost)
        return;
    m_connectionLost = lost;
    UpdateToolbars();
    UpdateStatusBar();
}

void MainFrame::WarnCorruptedData(CDeviceNode& node)
{
    const wxString head = wxString::Format(_("Corrupted data on device ID:%d ("), node.GetNickname());
    logMsg(head + node.GetTypeName() + _(") detected."), node.GetNickname(), 2);
    wxMessageDialog box(this,
                        head + node.GetTypeName() +
                            _(") detected.\n *** GO OFFLINE! ***\n and check the correct ID assignment!"),
                        _("Device control"), wxOK | wxICON_ERROR | wxSTAY_ON_TOP);
    FocusReturn focus;
    box.ShowModal();
}

wxWindow* MainFrame::FindLineArrayWarning() const
{
    return wxWindow::FindWindowById(ID_LINE_ARRAY_WARNING);
}

void MainFrame::ShowLineArrayWarning()
{
    // A single device cannot form an array, so the warning needs at least two nodes.
    if (!m_online || m_deviceManager.GetNodeCount() < 2)
        return;
    m_lineArrayWarning = FindLineArrayWarning();
    if (m_settings.m_warnMultipleDevices != 1)
        return;
    auto* window = dynamic_cast<ModelessWarning*>(m_lineArrayWarning.get());
    // The cast gives null both when no window was found and when it is of another type; a new one
    // is made in either case.
    if (window == nullptr) {
        window = new LineArrayWarning(this, _("WARNING!"), wxDefaultPosition, wxSize(400, 300));
        m_lineArrayWarning = window;
    }
    window->ShowPlaced();
}
