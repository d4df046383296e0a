/*
 * Edits the network configuration on five pages. The constructor builds the pages, lists the
 * interfaces in m_rows and the list box, and copies the configuration into the controls; edits
 * then stay in the controls until StoreGeneralPage and StoreInterfacePages copy them back. The
 * list has CANAL entries first and daemons after them, and both the page binding and the stored
 * interface number depend on that order. The rows point into the configuration, so its entries
 * must not be removed while the dialog lives. Without a manager the pages keep their initial
 * values and storing does nothing.
 */
#include "dialogs/dlgNetworkConfig.h"

#include <algorithm>
#include <utility>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "dialogs/ConnectionTests.h"
#include "dialogs/dlgSelectDaemonInterface.h"
#include "net/NetConfig.h"
#include "net/NetManager.h"
#include "widgets/DefaultButton.h"

// The daemon page buttons get their IDs by counting from the page ID in CreateDaemonPage, and must
// land on the constants used here.
wxBEGIN_EVENT_TABLE(dlgNetworkConfig, wxPropertySheetDialog)
    EVT_BUTTON(dlgNetworkConfig::ID_BUTTON_VSCP_DRIVER_SET_PATH, dlgNetworkConfig::OnChooseCanalDriver)
    EVT_BUTTON(dlgNetworkConfig::ID_BtnLocalTestConnection, dlgNetworkConfig::OnTestLocalConnection)
    EVT_BUTTON(dlgNetworkConfig::ID_BtnLocalGetInterfaces, dlgNetworkConfig::OnGetLocalInterfaces)
    EVT_BUTTON(dlgNetworkConfig::ID_BtnRemoteTestConnection, dlgNetworkConfig::OnTestRemoteConnection)
    EVT_BUTTON(dlgNetworkConfig::ID_BtnRemoteGetInterfaces, dlgNetworkConfig::OnGetRemoteInterfaces)
wxEND_EVENT_TABLE()

namespace {

// The position in this array is the selection index that LogLevelEntry and LogLevelValue work
// with, so adding or moving an entry means changing both.
constexpr const char* kLogLevels[] = {"DEBUG - Highest", "INFO",  "NOTICE", "WARNING",
                                      "ERROR",           "CRITICAL", "ALERT", "EMERGENCY - Lowest"};
// Levels of the configuration file.
enum : uint8_t { kInfo = 0, kWarning = 1, kError = 2, kDebug = 3 };

// A right-aligned label before its control in a two-column grid.
void Row(wxWindow* parent, wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(parent, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
}

// The width is in pixels; a height of -1 leaves the height to the toolkit.
wxTextCtrl* Text(wxWindow* parent, int id, const char* name, int width, long style = 0,
                 const wxString& value = wxEmptyString)
{
    return new wxTextCtrl(parent, id, value, wxDefaultPosition, wxSize(width, -1), style, wxDefaultValidator, name);
}

// The limits given here also keep the casts in StoreGeneralPage within range.
wxSpinCtrl* Spin(wxWindow* parent, int id, const char* name, int low, int high, int initial)
{
    return new wxSpinCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, low, high,
                          initial, name);
}

} // namespace

dlgNetworkConfig::dlgNetworkConfig(wxWindow* parent, NetManager* manager, const wxString& caption,
                                   const wxSize& size)
    : m_pNetManager(manager)
{
    // Two-step creation: the base starts empty and Create makes the book control that
    // CreateControls later fetches. If it fails, no buttons or pages are built.
    if (!Create(parent, kId, caption, wxDefaultPosition, size,
                wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "ID_DLGNETWORKCONFIG"))
        return;
    CreateButtons(wxOK | wxCANCEL | wxHELP);
    // The OK button is made by CreateButtons, so it has to be looked up by its ID; if none is
    // found, the default button is left as it is.
    if (auto* ok = dynamic_cast<wxButton*>(FindWindow(wxID_OK)))
        sonvia::SetDefaultButton(*this, *ok);
    CreateControls();
    // Sizes the sheet around its pages, so it has to follow CreateControls.
    LayoutDialog();
    Centre();
}

// Frees the row records but not the entries they point to; the controls are child windows, which
// wxWidgets deletes with the dialog.
dlgNetworkConfig::~dlgNetworkConfig() = default;

void dlgNetworkConfig::CreateControls()
{
    wxBookCtrlBase* book = GetBookCtrl();
    book->AddPage(CreateInterfacePage(book), _("Select Interface"), true);
    book->AddPage(CreateCanalPage(book), _("CANAL Driver Settings"));
    book->AddPage(CreateDaemonPage(book, ID_LocalPage, false, m_local), _("Local Daemon Settings"));
    book->AddPage(CreateDaemonPage(book, ID_RemotePage, true, m_remote), _("Remote Server Settings"));
    book->AddPage(CreateGeneralPage(book), _("General"));
    // Checked after all pages exist, so the dialog can still be shown; the fill steps below would
    // dereference the manager.
    if (m_pNetManager == nullptr) {
        wxLogDebug("dlgNetworkConfig: no m_pNetManager");
        return;
    }
    // Must run before FillInterfacePages and RowOfSelectedInterface, since both read m_rows.
    FillInterfaceList();
    FillGeneralPage();
    FillInterfacePages();
    if (!m_rows.empty()) {
        // Replaces the first-row selection made by FillInterfaceList. A stored number that matches
        // no row, such as -1 for no selection, falls back to row 0.
        const int row = RowOfSelectedInterface(m_pNetManager->GetConfig().SelectedInterface);
        m_list->SetSelection(row >= 0 ? row : 0);
    }
}

wxWindow* dlgNetworkConfig::CreateInterfacePage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_PInterfaceNetConfigPage, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxTAB_TRAVERSAL, "ID_PInterfaceNetConfigPage");
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, page, _("Select Interface"));
    top->Add(box, 1, wxEXPAND | wxALL, 5);
    const wxString intro = _("Select the SONVIA interface for the network connection:") + "\n" +
                           _("- CANAL: direct access to USB2CAN driver.") + "\n" +
                           _("- LocalHost: network access by the local daemon vscpd.exe (Most common Mode).") +
                           "\n" + _("- Remote host: network access by a remote daemon vscpd.exe.") + "\n";
    // The controls of a static box sizer are made children of the box itself, not of the page.
    box->Add(new wxTextCtrl(box->GetStaticBox(), ID_RICHTEXTCTRL, intro, wxDefaultPosition, wxSize(-1, 90),
                            wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH2 | wxBORDER_NONE, wxDefaultValidator,
                            "ID_RICHTEXTCTRL"),
             0, wxEXPAND | wxALL, 5);
    // No handler listens to this list: choosing a row does not refill the other pages, and the
    // selection is read when the settings are stored.
    m_list = new wxListBox(box->GetStaticBox(), ID_CtrlListInterfaces, wxDefaultPosition, wxSize(300, 120), 0,
                           nullptr, wxLB_SINGLE | wxBORDER_SIMPLE, wxDefaultValidator, "ID_CtrlListInterfaces");
    box->Add(m_list, 1, wxEXPAND | wxALL, 5);
    return page;
}

wxWindow* dlgNetworkConfig::CreateCanalPage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_canal, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL,
                             "canal");
    const wxString help = _("For a CANAL driver enter or edit the description below and press OK");
    page->SetHelpText(help);
    page->SetToolTip(help);
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    m_canalDescription = Text(page, ID_CanalDriverDescription, "ID_CanalDriverDescription", 300);
    Row(page, grid, _("Description :"), m_canalDescription);
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    m_canalPath = Text(page, ID_CanalPathToDriver, "ID_CanalPathToDriver", 300);
    pathRow->Add(m_canalPath, 0, wxALIGN_CENTER_VERTICAL);
    auto* choose = new wxButton(page, ID_BUTTON_VSCP_DRIVER_SET_PATH, "...", wxDefaultPosition, wxDefaultSize,
                                wxBU_EXACTFIT, wxDefaultValidator, "ID_BUTTON_VSCP_DRIVER_SET_PATH");
    // 30 wide, unless the toolkit's button needs more.
    choose->SetMinSize(wxSize(std::max(30, choose->GetBestSize().x), -1));
    pathRow->Add(choose, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    // Added by hand because Row takes a single window, while this cell holds a sizer with the path
    // field and its button.
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Path to driver :")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 3);
    grid->Add(pathRow, 0, wxALL, 3);
    m_canalConfig = Text(page, ID_CanalDriverConfigurationString, "ID_CanalDriverConfigurationString", 300);
    Row(page, grid, _("Device configuration string :"), m_canalConfig);
    m_canalFlags = Text(page, ID_CanalDriverFlags, "ID_CanalDriverFlags", 50);
    Row(page, grid, _("Flags :"), m_canalFlags);
    top->Add(grid, 0, wxALIGN_RIGHT | wxALL, 10);
    return page;
}

// Builds the local or the remote page and leaves its controls in p. Control IDs are firstId plus 1
// to 8, so the enum must keep each block consecutive: 10107 + 7 gives 10114,
// ID_BtnLocalTestConnection, and 10116 + 8 gives 10124, ID_BtnRemoteGetInterfaces. A gap would
// send a button's events to the wrong handler or to none.
wxWindow* dlgNetworkConfig::CreateDaemonPage(wxWindow* book, int firstId, bool editableHost, DaemonPage& p)
{
    // Picks the window names; whether the host can be edited is decided separately by
    // editableHost.
    const bool local = firstId == ID_LocalPage;
    const auto name = [local](const char* localName, const char* remoteName) { return local ? localName : remoteName; };
    auto* page = new wxPanel(book, firstId, wxDefaultPosition, wxDefaultSize, wxBORDER_SUNKEN | wxTAB_TRAVERSAL,
                             "server");
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    p.description = Text(page, firstId + 1, name("ID_LocalServerDescription", "ID_RemoteServerDescription"), 400);
    Row(page, grid, _("Description:"), p.description);
    // Read-only stops typing, not ChangeValue, so the local page still shows the configured host.
    // The text given here stays when no entry is bound to the page.
    p.host = Text(page, firstId + 2, name("ID_LocalServerURL", "ID_RemoteServerURL"), 400,
                  editableHost ? 0 : wxTE_READONLY, "localhost:8080");
    Row(page, grid, _("Server URL:"), p.host);
    p.user = Text(page, firstId + 3, name("ID_LocalServerUsername", "ID_RemoteServerUsername"), 200);
    Row(page, grid, _("Username:"), p.user);
    p.password = Text(page, firstId + 4, name("ID_LocalServerPassword", "ID_RemoteServerPassword"), 200,
                      wxTE_PASSWORD);
    Row(page, grid, _("Password:"), p.password);
    p.level2 = new wxCheckBox(page, firstId + 5, _("Full Level II"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, name("ID_LocalfullLevel2", "ID_RemotefullLevel2"));
    // Fills the label column, so that the check box lands in the second column under the text
    // fields.
    grid->AddSpacer(0);
    grid->Add(p.level2, 0, wxALL, 3);
    top->Add(grid, 0, wxALIGN_RIGHT | wxALL, 10);
    auto* note = new wxStaticText(page, wxID_STATIC,
                                  _("Interface to use on server (leave blank to send events on all interfaces)"));
    note->SetFont(wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    top->Add(note, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT, 10);
    auto* nameGrid = new wxFlexGridSizer(2, 0, 0);
    p.interfaceName = Text(page, firstId + 6, name("ID_LocalInterfaceName", "ID_RemoteInterfaceName"), 200);
    Row(page, nameGrid, _("Interface name:"), p.interfaceName);
    top->Add(nameGrid, 0, wxALIGN_RIGHT | wxALL, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    p.test = new wxButton(page, firstId + 7, _("Test connection"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name("ID_BtnLocalTestConnection", "ID_BtnRemoteTestConnection"));
    p.list = new wxButton(page, firstId + 8, _("Get interfaces"), wxDefaultPosition, wxDefaultSize, 0,
                          wxDefaultValidator, name("ID_BtnLocalGetInterfaces", "ID_BtnRemoteGetInterfaces"));
    buttons->Add(p.test, 0, wxRIGHT, 10);
    buttons->Add(p.list);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 15);
    return page;
}

wxWindow* dlgNetworkConfig::CreateGeneralPage(wxWindow* book)
{
    auto* page = new wxPanel(book, ID_PGeneraNetConfigPage, wxDefaultPosition, wxDefaultSize,
                             wxBORDER_NONE | wxTAB_TRAVERSAL, "ID_PGeneraNetConfigPage");
    auto* top = new wxBoxSizer(wxVERTICAL);
    page->SetSizer(top);
    // Makes a titled box with a two-column grid and returns both: the box as parent for the new
    // controls, the grid to place them in.
    const auto box = [&](const wxString& title) {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, page, title);
        top->Add(sizer, 0, wxEXPAND | wxALL, 5);
        auto* grid = new wxFlexGridSizer(2, 0, 0);
        sizer->Add(grid, 0, wxALL, 3);
        return std::make_pair(sizer->GetStaticBox(), grid);
    };

    auto [logBox, logGrid] = box(_("Log file"));
    m_logFile = new wxStaticText(logBox, wxID_STATIC, "---");
    Row(logBox, logGrid, _("Logfile :"), m_logFile);
    m_enableLogging = new wxCheckBox(logBox, ID_CheckEnableLogging, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     0, wxDefaultValidator, "ID_CheckEnableLogging");
    Row(logBox, logGrid, _("Enable logging :"), m_enableLogging);
    wxArrayString levels;
    for (const char* level : kLogLevels)
        levels.Add(wxGetTranslation(level));
    // Starts without a selection; FillGeneralPage sets one from the configured level.
    m_logLevel = new wxChoice(logBox, ID_ComboLogLevel, wxDefaultPosition, wxDefaultSize, levels, 0,
                              wxDefaultValidator, "ID_ComboLogLevel");
    Row(logBox, logGrid, _("Log Level :"), m_logLevel);

    const wxString retries = _("Max number of register read/write retries :");
    const wxString resend = _("Read/write timeout in milliseconds before resend :");
    const wxString total = _("Total register read/write timeout in milliseconds :");
    auto [canalBox, canalGrid] = box(_("Level I (CANAL Driver)"));
    // The last three numbers are the lowest, highest and initial value. The initial one is
    // replaced by FillGeneralPage when there is a manager.
    m_canalRetries = Spin(canalBox, ID_SpinCtrlmaxRetries, "ID_SpinCtrlmaxRetries", 1, 10, 1);
    Row(canalBox, canalGrid, retries, m_canalRetries);
    m_canalResend = Spin(canalBox, ID_SpinCtrlreadTimeout, "ID_SpinCtrlreadTimeout", 100, 10000, 1000);
    Row(canalBox, canalGrid, resend, m_canalResend);
    m_canalTotal = Spin(canalBox, ID_SpinCtrltotalTimeout, "ID_SpinCtrltotalTimeout", 1000, 20000, 1000);
    Row(canalBox, canalGrid, total, m_canalTotal);

    auto [tcpBox, tcpGrid] = box(_("Level II (TCP/IP Daemon)"));
    m_tcpResponse = Spin(tcpBox, ID_SpinCtrlResponseTimeout, "ID_SpinCtrlResponseTimeout", 1000, 60000, 3000);
    Row(tcpBox, tcpGrid, _("Command respons timout in milliseconds :"), m_tcpResponse);
    m_tcpSleep = Spin(tcpBox, ID_SpinCtrlsleepAfterCommand, "ID_SpinCtrlsleepAfterCommand", 0, 2000, 200);
    Row(tcpBox, tcpGrid, _("Sleep after command (milliseconds) :"), m_tcpSleep);
    m_tcpRetries = Spin(tcpBox, ID_SpinCtrlmaxTCPIPRetries, "ID_SpinCtrlmaxTCPIPRetries", 1, 10, 3);
    Row(tcpBox, tcpGrid, retries, m_tcpRetries);
    m_tcpResend = Spin(tcpBox, ID_SpinCtrltcpipReadTimeout, "ID_SpinCtrltcpipReadTimeout", 100, 10000, 10000);
    Row(tcpBox, tcpGrid, resend, m_tcpResend);
    m_tcpTotal = Spin(tcpBox, ID_SpinCtrltcpipTotalTimeout, "ID_SpinCtrltcpipTotalTimeout", 1000, 20000, 3000);
    Row(tcpBox, tcpGrid, total, m_tcpTotal);
    return page;
}

// Keeps the list box and m_rows in step: list index i always describes m_rows[i]. The list box is
// unsorted for that reason, and both are cleared together.
void dlgNetworkConfig::FillInterfaceList()
{
    m_list->Clear();
    m_rows.clear();
    NetConfig& config = m_pNetManager->GetConfig();
    for (const auto& entry : config.canalIfs) {
        // Each row holds a plain pointer to the configuration's own entry, so storing through the
        // row changes the configuration directly.
        m_rows.push_back(std::make_unique<InterfaceRowData>(InterfaceRowData{0, entry.get(), nullptr}));
        m_list->Append("CANAL: " + entry->description);
    }
    // Daemons must follow all CANAL entries: StoreInterfacePages subtracts the number of CANAL
    // entries to get a daemon's index.
    for (const auto& entry : config.vscpIfs) {
        m_rows.push_back(std::make_unique<InterfaceRowData>(InterfaceRowData{1, nullptr, entry.get()}));
        m_list->Append("TCP/IP: " + entry->description);
    }
    if (!m_rows.empty())
        m_list->SetSelection(0);
}

void dlgNetworkConfig::FillGeneralPage()
{
    const NetConfig& config = m_pNetManager->GetConfig();
    // SetLabelText shows an ampersand in the path literally, where SetLabel would take it as a
    // mnemonic mark.
    m_logFile->SetLabelText(config.path2logfile);
    m_enableLogging->SetValue(config.enable);
    m_logLevel->SetSelection(LogLevelEntry(config.level));
    m_canalRetries->SetValue(config.CANALReadMaxRetries);
    m_canalResend->SetValue(static_cast<int>(config.CANALReadResendTimeout));
    m_canalTotal->SetValue(static_cast<int>(config.CANALReadErrorTimeout));
    m_tcpResponse->SetValue(static_cast<int>(config.TCPIPResponseTimeout));
    m_tcpSleep->SetValue(static_cast<int>(config.TCPIPSleepAfterCommand));
    m_tcpRetries->SetValue(config.TCPIPReadMaxRetries);
    m_tcpResend->SetValue(static_cast<int>(config.TCPIPReadResendTimeout));
    m_tcpTotal->SetValue(static_cast<int>(config.TCPIPReadErrorTimeout));
}

// The size is tested before the row is read, so a short list gives null. With one CANAL entry and
// one daemon, row 2 does not exist: the remote page is then neither filled nor stored.
const InterfaceRowData* dlgNetworkConfig::BoundRow(size_t row, int32_t kind) const
{
    return row < m_rows.size() && m_rows[row]->kind == kind ? m_rows[row].get() : nullptr;
}

// ChangeValue sets the text without sending a text event, as SetValue would.
void dlgNetworkConfig::FillDaemonPage(DaemonPage& page, const VscpDaemonIfEntry& entry)
{
    page.description->ChangeValue(entry.description);
    page.host->ChangeValue(entry.host);
    page.user->ChangeValue(entry.username);
    page.password->ChangeValue(entry.password);
    page.level2->SetValue(entry.level2);
    page.interfaceName->ChangeValue(entry.interfacename);
}

// The reverse of FillDaemonPage. A field added to one has to be added to the other, or edits to it
// are lost or overwritten with the control's initial value.
void dlgNetworkConfig::StoreDaemonPage(const DaemonPage& page, VscpDaemonIfEntry& entry)
{
    entry.description = page.description->GetValue();
    entry.host = page.host->GetValue();
    entry.username = page.user->GetValue();
    entry.password = page.password->GetValue();
    entry.interfacename = page.interfaceName->GetValue();
    entry.level2 = page.level2->GetValue();
}

// The pages are bound to fixed rows, not to the row selected in the list: row 0 to CANAL, row 1 to
// the local daemon, row 2 to the remote one.
void dlgNetworkConfig::FillInterfacePages()
{
    if (const InterfaceRowData* row = BoundRow(0, 0)) {
        m_canalDescription->ChangeValue(row->canal->description);
        m_canalPath->ChangeValue(row->canal->path);
        m_canalConfig->ChangeValue(row->canal->config);
        // Written in decimal, the form ParseFlags reads back.
        m_canalFlags->ChangeValue(wxString::Format("%u", static_cast<unsigned>(row->canal->flags)));
    }
    if (const InterfaceRowData* row = BoundRow(1, 1))
        FillDaemonPage(m_local, *row->daemon);
    if (const InterfaceRowData* row = BoundRow(2, 1))
        FillDaemonPage(m_remote, *row->daemon);
}

int dlgNetworkConfig::RowOfSelectedInterface(int32_t selected) const
{
    // 0 is the first CANAL entry, 1 + i the daemon entry i.
    const auto first = [this](int32_t kind) {
        for (size_t i = 0; i < m_rows.size(); ++i)
            if (m_rows[i]->kind == kind)
                return static_cast<int>(i);
        return -1;
    };
    if (selected == NetConfig::kCanal)
        return first(0);
    const int daemons = first(1);
    // Rejecting numbers below 1 here keeps selected - 1 from turning into a huge unsigned value
    // below.
    if (selected < 1 || daemons < 0)
        return -1;
    // With one CANAL entry and two daemons the daemons start at row 1, so number 2 gives 1 + 1 =
    // row 2, while number 3 gives row 3, which is past the end and returns -1.
    const size_t row = static_cast<size_t>(daemons) + static_cast<size_t>(selected - 1);
    return row < m_rows.size() ? static_cast<int>(row) : -1;
}

void dlgNetworkConfig::StoreGeneralPage()
{
    if (m_pNetManager == nullptr)
        return;
    NetConfig& config = m_pNetManager->GetConfig();
    config.enable = m_enableLogging->GetValue();
    // The list has eight entries but the configuration four levels, so the choice can come back
    // changed: NOTICE is stored as info and next shown as INFO.
    config.level = LogLevelValue(m_logLevel->GetSelection());
    // The path is only displayed in this dialog; the label is refreshed, and nothing is read from
    // it.
    m_logFile->SetLabelText(config.path2logfile);
    // The retry spins stop at 10, so the value fits a byte; the lower limits of the others are 0
    // or more, so no negative number is cast to unsigned.
    config.CANALReadMaxRetries = static_cast<uint8_t>(m_canalRetries->GetValue());
    config.CANALReadResendTimeout = static_cast<uint32_t>(m_canalResend->GetValue());
    config.CANALReadErrorTimeout = static_cast<uint32_t>(m_canalTotal->GetValue());
    config.TCPIPResponseTimeout = static_cast<uint32_t>(m_tcpResponse->GetValue());
    config.TCPIPSleepAfterCommand = static_cast<uint32_t>(m_tcpSleep->GetValue());
    config.TCPIPReadMaxRetries = static_cast<uint8_t>(m_tcpRetries->GetValue());
    config.TCPIPReadResendTimeout = static_cast<uint32_t>(m_tcpResend->GetValue());
    config.TCPIPReadErrorTimeout = static_cast<uint32_t>(m_tcpTotal->GetValue());
}

// Writes the three bound pages first and the selection after them, because the selection also
// copies the description of the chosen entry, which a page may just have changed.
void dlgNetworkConfig::StoreInterfacePages()
{
    if (m_pNetManager == nullptr)
        return;
    NetConfig& config = m_pNetManager->GetConfig();
    if (const InterfaceRowData* row = BoundRow(0, 0)) {
        row->canal->description = m_canalDescription->GetValue();
        row->canal->path = m_canalPath->GetValue();
        row->canal->config = m_canalConfig->GetValue();
        // The result is ignored on purpose of the contract: ParseFlags leaves its target alone on
        // failure, so unusable text keeps the previous flags.
        ParseFlags(m_canalFlags->GetValue(), &row->canal->flags);
    }
    if (const InterfaceRowData* row = BoundRow(1, 1))
        StoreDaemonPage(m_local, *row->daemon);
    if (const InterfaceRowData* row = BoundRow(2, 1))
        StoreDaemonPage(m_remote, *row->daemon);

    // The list index is also the index into m_rows; it is checked against the size before use.
    const int selected = m_list->GetSelection();
    if (selected == wxNOT_FOUND || static_cast<size_t>(selected) >= m_rows.size()) {
        // Records that nothing is selected; SelectIfDescription keeps its earlier text.
        config.SelectedInterface = -1;
        return;
    }
    // The network manager takes 0 as the first CANAL entry and 1 + i as the daemon entry i.
    const InterfaceRowData& row = *m_rows[static_cast<size_t>(selected)];
    if (row.kind == 0) {
        config.SelectedInterface = NetConfig::kCanal;
        config.SelectIfDescription = row.canal->description;
    } else {
        // Turns the list row into a daemon number, the reverse of RowOfSelectedInterface: with one
        // CANAL entry, row 2 gives 1 + 2 - 1 = 2. This holds while the configuration has as many
        // CANAL entries as when the list was filled.
        const auto daemonsStart = static_cast<int>(config.canalIfs.size());
        config.SelectedInterface = 1 + selected - daemonsStart;
        config.SelectIfDescription = row.daemon->description;
    }
}

// Returns an index into kLogLevels. Info and unknown levels both give 1, "INFO".
int dlgNetworkConfig::LogLevelEntry(uint8_t level)
{
    switch (level) {
    case kDebug: return 0;
    case kWarning: return 3;
    case kError: return 4;
    default: return 1;
    }
}

// Folds the eight entries into four levels: 4 to 7 all become error, while 1, 2 and a missing
// selection (-1) become info.
uint8_t dlgNetworkConfig::LogLevelValue(int entry)
{
    if (entry == 0)
        return kDebug;
    if (entry == 3)
        return kWarning;
    if (entry >= 4)
        return kError;
    return kInfo;
}

// Reads decimal digits up to the first other character, so "12abc" gives 12. On false, *flags is
// not touched.
bool dlgNetworkConfig::ParseFlags(const wxString& text, uint32_t* flags)
{
    // Empty text, a sign or a leading space is refused here, before any digit is read.
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return false;
    uint64_t value = 0;
    for (wxUniChar c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + static_cast<uint64_t>(c.GetValue() - '0');
        // Tested after every digit, so value is at most 32 bits wide before the next
        // multiplication and the 64-bit sum cannot overflow. "4294967295" passes; "4294967296" is
        // refused.
        if (value > UINT32_MAX)
            return false;
    }
    *flags = static_cast<uint32_t>(value);
    return true;
}

void dlgNetworkConfig::OnChooseCanalDriver(wxCommandEvent&)
{
    // "*": the toolkit hides files without a dot under "*.*".
    wxFileDialog chooser(nullptr, _("Choose a CANAL driver"), wxEmptyString, wxEmptyString, "*", wxFD_OPEN);
    // Cancelling leaves the path as it was; a chosen path goes into the field and reaches the
    // configuration when the pages are stored.
    if (chooser.ShowModal() == wxID_OK)
        m_canalPath->SetValue(chooser.GetPath());
}

// Tests what the page shows now, not the stored entry, so new settings can be tried before OK.
void dlgNetworkConfig::TestConnection(DaemonPage& page)
{
    sonvia::ButtonDisabled running(page.test);
    const wxString password =
        sonvia::TestPassword(page.password->GetValue(), page.user->GetValue(), _("Connection Test"));
    // Starts after the password has been obtained, so the busy cursor covers the connection and
    // not the TestPassword call.
    wxBusyCursor busy;
    sonvia::TestDaemonConnection(this, page.host->GetValue(), page.user->GetValue(), password);
}

void dlgNetworkConfig::GetInterfaces(DaemonPage& page)
{
    sonvia::ButtonDisabled running(page.list);
    const wxString password =
        sonvia::TestPassword(page.password->GetValue(), page.user->GetValue(), _("Password is needed"));
    wxBusyCursor busy;
    wxString line;
    // The chosen line is cut down to the interface name before it goes into the field. On false
    // the field keeps its text.
    if (sonvia::ChooseDaemonInterface(this, page.host->GetValue(), page.user->GetValue(), password, &line))
        page.interfaceName->ChangeValue(dlgSelectDaemonInterface::InterfaceName(line));
}

// This handler and the three after it differ in the page they pass on; the work is shared in
// TestConnection and GetInterfaces.
void dlgNetworkConfig::OnTestLocalConnection(wxCommandEvent&)
{
    TestConnection(m_local);
}

void dlgNetworkConfig::OnGetLocalInterfaces(wxCommandEvent&)
{
    GetInterfaces(m_local);
}

void dlgNetworkConfig::OnTestRemoteConnection(wxCommandEvent&)
{
    TestConnection(m_remote);
}

void dlgNetworkConfig::OnGetRemoteInterfaces(wxCommandEvent&)
{
    GetInterfaces(m_remote);
}
