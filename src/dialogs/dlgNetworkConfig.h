#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <wx/propdlg.h>

class NetManager;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListBox;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;
struct CanalIfEntry;
struct VscpDaemonIfEntry;

// What a row of the interface list stands for; the entries belong to the configuration.
struct InterfaceRowData {
    int32_t kind = 0; // 0 a CANAL driver, 1 a VSCP daemon
    CanalIfEntry* canal = nullptr;
    VscpDaemonIfEntry* daemon = nullptr;
};

// The network interface configuration: which interface reaches the bus, the settings of
// each, and the log and timing values. The configuration changes only in the two store
// operations, which the main window calls after OK.
class dlgNetworkConfig : public wxPropertySheetDialog {
public:
    static constexpr int kId = 10089;
    enum : int {
        ID_PInterfaceNetConfigPage = 10094,
        ID_RICHTEXTCTRL = 10095,
        ID_CtrlListInterfaces = 10096,
        ID_canal = 10097,
        ID_CanalDriverDescription = 10098,
        ID_CanalPathToDriver = 10099,
        ID_BUTTON_VSCP_DRIVER_SET_PATH = 10100,
        ID_CanalDriverConfigurationString = 10101,
        ID_CanalDriverFlags = 10106,
        ID_LocalPage = 10107,
        ID_LocalServerDescription = 10108,
        ID_LocalServerURL = 10109,
        ID_LocalServerUsername = 10110,
        ID_LocalServerPassword = 10111,
        ID_LocalfullLevel2 = 10112,
        ID_LocalInterfaceName = 10113,
        ID_BtnLocalTestConnection = 10114,
        ID_BtnLocalGetInterfaces = 10115,
        ID_RemotePage = 10116,
        ID_RemoteServerDescription = 10117,
        ID_RemoteServerURL = 10118,
        ID_RemoteServerUsername = 10119,
        ID_RemoteServerPassword = 10120,
        ID_RemotefullLevel2 = 10121,
        ID_RemoteInterfaceName = 10122,
        ID_BtnRemoteTestConnection = 10123,
        ID_BtnRemoteGetInterfaces = 10124,
        ID_PGeneraNetConfigPage = 10125,
        ID_CheckEnableLogging = 10126,
        ID_ComboLogLevel = 10127,
        ID_SpinCtrlmaxRetries = 10128,
        ID_SpinCtrlreadTimeout = 10129,
        ID_SpinCtrltotalTimeout = 10130,
        ID_SpinCtrlResponseTimeout = 10132,
        ID_SpinCtrlsleepAfterCommand = 10133,
        ID_SpinCtrlmaxTCPIPRetries = 10134,
        ID_SpinCtrltcpipReadTimeout = 10135,
        ID_SpinCtrltcpipTotalTimeout = 10136,
    };

    dlgNetworkConfig(wxWindow* parent, NetManager* manager, const wxString& caption,
                     const wxSize& size = wxDefaultSize);
    ~dlgNetworkConfig() override;

    void StoreGeneralPage();
    void StoreInterfacePages();

    // The "Log Level :" entry shown for a configuration level, and the level stored for an
    // entry: the file knows info (0), warning (1), error (2) and debug (3).
    static int LogLevelEntry(uint8_t level);
    static uint8_t LogLevelValue(int entry);
    // The flags read from the start of the text; false when it does not begin with a
    // number or the number does not fit 32 bits.
    static bool ParseFlags(const wxString& text, uint32_t* flags);

    wxListBox* GetInterfaceList() const { return m_list; }
    const std::vector<std::unique_ptr<InterfaceRowData>>& GetRows() const { return m_rows; }

private:
    // The controls of a daemon page.
    struct DaemonPage {
        wxTextCtrl* description = nullptr;
        wxTextCtrl* host = nullptr;
        wxTextCtrl* user = nullptr;
        wxTextCtrl* password = nullptr;
        wxCheckBox* level2 = nullptr;
        wxTextCtrl* interfaceName = nullptr;
        wxButton* test = nullptr;
        wxButton* list = nullptr;
    };

    void CreateControls();
    wxWindow* CreateInterfacePage(wxWindow* book);
    wxWindow* CreateCanalPage(wxWindow* book);
    wxWindow* CreateDaemonPage(wxWindow* book, int firstId, bool editableHost, DaemonPage& page);
    wxWindow* CreateGeneralPage(wxWindow* book);
    void FillInterfaceList();
    void FillGeneralPage();
    void FillInterfacePages();
    // The row of an entry by the stored interface number, or -1.
    int RowOfSelectedInterface(int32_t selected) const;
    // The entries bound to the pages: row 0, 1 and 2 when of the page's kind.
    const InterfaceRowData* BoundRow(size_t row, int32_t kind) const;
    static void FillDaemonPage(DaemonPage& page, const VscpDaemonIfEntry& entry);
    static void StoreDaemonPage(const DaemonPage& page, VscpDaemonIfEntry& entry);

    void OnChooseCanalDriver(wxCommandEvent& event);
    void OnTestLocalConnection(wxCommandEvent& event);
    void OnGetLocalInterfaces(wxCommandEvent& event);
    void OnTestRemoteConnection(wxCommandEvent& event);
    void OnGetRemoteInterfaces(wxCommandEvent& event);
    void TestConnection(DaemonPage& page);
    void GetInterfaces(DaemonPage& page);

    NetManager* m_pNetManager = nullptr;
    std::vector<std::unique_ptr<InterfaceRowData>> m_rows;
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_canalDescription = nullptr;
    wxTextCtrl* m_canalPath = nullptr;
    wxTextCtrl* m_canalConfig = nullptr;
    wxTextCtrl* m_canalFlags = nullptr;
    DaemonPage m_local;
    DaemonPage m_remote;
    wxStaticText* m_logFile = nullptr;
    wxCheckBox* m_enableLogging = nullptr;
    wxChoice* m_logLevel = nullptr;
    wxSpinCtrl* m_canalRetries = nullptr;
    wxSpinCtrl* m_canalResend = nullptr;
    wxSpinCtrl* m_canalTotal = nullptr;
    wxSpinCtrl* m_tcpResponse = nullptr;
    wxSpinCtrl* m_tcpSleep = nullptr;
    wxSpinCtrl* m_tcpRetries = nullptr;
    wxSpinCtrl* m_tcpResend = nullptr;
    wxSpinCtrl* m_tcpTotal = nullptr;

    wxDECLARE_EVENT_TABLE();
};
