/*
 * Shows which network interface the manager works with and runs a test on it at the press of a
 * button. The constructor builds the controls and fills three labels once; the handlers then ask
 * the manager for its working interface again at each press, so a test uses the settings of that
 * moment. One flag, read through UsesDaemon, chooses between the daemon and the CANAL driver
 * throughout. Without a manager the labels stay blank and both test buttons do nothing.
 */
#include "dialogs/dlgLocalHostTest.h"

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "dialogs/ConnectionTests.h"
#include "net/NetManager.h"
#include "widgets/DefaultButton.h"

// The IDs here must be those given to the buttons in CreateControls. The two test buttons sit on
// the panel, and their command events climb to the dialog.
wxBEGIN_EVENT_TABLE(dlgLocalHostTest, wxDialog)
    EVT_BUTTON(dlgLocalHostTest::ID_BtnLocalHTestConnection, dlgLocalHostTest::OnTestConnection)
    EVT_BUTTON(dlgLocalHostTest::ID_BtnLocalHGetInterfaces, dlgLocalHostTest::OnGetInterfaces)
    EVT_BUTTON(wxID_CLOSE, dlgLocalHostTest::OnClose)
    EVT_CLOSE(dlgLocalHostTest::OnCloseWindow)
wxEND_EVENT_TABLE()

dlgLocalHostTest::dlgLocalHostTest(wxWindow* parent, NetManager* manager, const wxString& caption,
                                   const wxSize& size)
    : wxDialog(parent, kId, caption, wxDefaultPosition, size,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "ID_DLGLOCALHOSTTEST"),
      m_pNetManager(manager)
{
    // The order matters: GetSizer returns the sizer set in CreateControls, Fit measures the labels
    // already filled there, and Centre needs the final size.
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre();
}

void dlgLocalHostTest::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* panel = new wxPanel(this, ID_Panel, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxTAB_TRAVERSAL,
                              "server");
    top->Add(panel, 1, wxEXPAND | wxALL, 5);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(rows);
    auto* grid = new wxFlexGridSizer(2, 5, 5);
    grid->AddGrowableCol(1);
    // Adds a caption and an empty value label as one grid row and returns the value label, which
    // ShowInterface fills later.
    const auto row = [&](const wxString& label) {
        grid->Add(new wxStaticText(panel, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        auto* value = new wxStaticText(panel, wxID_STATIC, wxEmptyString);
        grid->Add(value, 1, wxEXPAND | wxALIGN_CENTER_VERTICAL);
        return value;
    };
    m_description = row(_("Description:"));
    m_server = row(_("Server URL:"));
    m_interface = row(_("Interface name:"));
    rows->Add(grid, 0, wxEXPAND | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_testButton = new wxButton(panel, ID_BtnLocalHTestConnection, _("Test connection"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "ID_BtnLocalHTestConnection");
    m_listButton = new wxButton(panel, ID_BtnLocalHGetInterfaces, _("Get interfaces"), wxDefaultPosition,
                                wxDefaultSize, 0, wxDefaultValidator, "ID_BtnLocalHGetInterfaces");
    buttons->Add(m_testButton, 0, wxRIGHT, 10);
    buttons->Add(m_listButton);
    rows->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 15);
    auto* close = new wxButton(this, wxID_CLOSE, _("&Close"));
    top->Add(close, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    sonvia::SetDefaultButton(*this, *close);
    // Escape presses a Cancel button by itself, not a Close one.
    SetEscapeId(wxID_CLOSE);
    // Comes last because it writes into the labels made above.
    ShowInterface();
}

// A null manager counts as a daemon, but the callers here return on null before they ask.
bool dlgLocalHostTest::UsesDaemon() const
{
    return m_pNetManager == nullptr || m_pNetManager->GetWorkingInterface().useDaemon != 0;
}

void dlgLocalHostTest::ShowInterface()
{
    if (m_pNetManager == nullptr)
        return;
    const sonvia::WorkingInterface& working = m_pNetManager->GetWorkingInterface();
    if (UsesDaemon()) {
        m_description->SetLabel(working.daemon.description);
        m_server->SetLabel(working.daemon.host);
        m_interface->SetLabel(working.daemon.interfacename);
    } else {
        // A CANAL driver has no server, so its path appears under "Server URL:" and its
        // configuration string under "Interface name:".
        m_description->SetLabel(working.canal.description);
        m_server->SetLabel(working.canal.path);
        m_interface->SetLabel(working.canal.config);
    }
}

void dlgLocalHostTest::OnTestConnection(wxCommandEvent&)
{
    if (m_pNetManager == nullptr)
        return;
    sonvia::ButtonDisabled running(m_testButton);
    // Scoped, so the cursor is restored on the early daemon return as well as at the end.
    wxBusyCursor busy;
    const sonvia::WorkingInterface& working = m_pNetManager->GetWorkingInterface();
    if (UsesDaemon()) {
        sonvia::TestDaemonConnection(this, working.daemon.host, working.daemon.username, working.daemon.password);
        return;
    }
    const wxString text = sonvia::TestCanalDriver(working.canal)
                              ? _("USB2CAN seems to work correctly!")
                              : _("No response received from USB2CAN interface. May not work correctly!");
    wxMessageBox(text, _("Message"), wxOK | wxCENTRE | wxICON_NONE, this);
}

void dlgLocalHostTest::OnGetInterfaces(wxCommandEvent&)
{
    if (m_pNetManager == nullptr)
        return;
    sonvia::ButtonDisabled running(m_listButton);
    wxBusyCursor busy;
    // Listing interfaces is a daemon request; a CANAL setup gets a message and nothing is
    // contacted.
    if (!UsesDaemon()) {
        wxMessageBox(_("This test is not available for USB2CAN network driver!"), _("Message"), wxOK | wxCENTRE | wxICON_NONE,
                     this);
        return;
    }
    // The list is shown only; the choice is not used.
    const sonvia::WorkingInterface& working = m_pNetManager->GetWorkingInterface();
    sonvia::ChooseDaemonInterface(this, working.daemon.host, working.daemon.username, working.daemon.password,
                                  nullptr);
}

// Also reached by Escape, through SetEscapeId. EndModal requires that the dialog was opened with
// ShowModal.
void dlgLocalHostTest::OnClose(wxCommandEvent&)
{
    EndModal(wxID_CLOSE);
}

void dlgLocalHostTest::OnCloseWindow(wxCloseEvent&)
{
    // Left alone, the close box would press the Escape button, "Close".
    if (IsModal()) {
        // The caller can tell the ways out apart: the close box gives wxID_CANCEL, the button
        // wxID_CLOSE.
        EndModal(wxID_CANCEL);
    } else {
        // A modeless dialog is hidden and not destroyed, so its owner can still use it and must
        // delete it.
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}
