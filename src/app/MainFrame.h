#pragma once

#include <array>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/thread.h>

#include "app/OfflineNetwork.h"
#include "app/state/COptions.h"
#include "app/state/CSettings.h"
#include "app/state/CVendors.h"
#include "app/state/LogSink.h"
#include "app/state/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/EditorServices.h"
#include "devices/ShellServices.h"

class CArrayShape;
class CDeviceNode;
class CEditorPanel;
class DesktopShapeCanvas;
class InfoTextCtrl;
class dlgLineArrayWarning;
class wxAuiToolBar;
class wxGauge;
class wxProgressDialog;
class wxStaticBitmap;
class wxToggleButton;

// The program's only top-level window and the owner of its state.
class MainFrame : public wxFrame,
                  public sonvia::MainWindow,
                  public sonvia::ViewState,
                  public sonvia::EditorSelection,
                  public sonvia::AppLog,
                  public sonvia::UserMessages,
                  public sonvia::ShellServices,
                  public sonvia::EditorServices {
public:
    static constexpr int kId = 10001;

    MainFrame();
    ~MainFrame() override;

    // Creates the window; only the caption and the size are taken from the arguments.
    bool Create(wxWindow* parent, wxWindowID id = kId, const wxString& caption = "SonviaQZ",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600),
                long style = wxDEFAULT_FRAME_STYLE);

    void Init();
    bool LoadStartupData();
    void CreateControls();

    // Logging: callable from any thread.
    void logMsg(const wxString& text, uint8_t nickname, uint8_t level) override;
    // A line to the log file only; main thread, nothing while file logging is off.
    void logErrorMsg(const wxString& text);
    void CheckForLogErrorMsg();

    wxIcon GetIconResource(const wxString& name) const;
    const wxString& GetDataDir() const { return m_dataDir; }

    // sonvia::MainWindow
    sonvia::ViewState& GetViewState() override { return *this; }
    sonvia::EditorSelection& GetEditorSelection() override { return *this; }
    sonvia::AppLog& GetLog() override { return *this; }
    sonvia::UserMessages& GetMessages() override { return *this; }

    // sonvia::ViewState
    int GetMode() const override { return m_mode; }
    int GetEditView() const override { return m_editView; }
    bool IsOnline() const override { return m_online; }
    CSettings& GetSettings() override { return m_settings; }
    COptions& GetOptions() override { return m_options; }
    const DeviceTypeTable& GetDeviceTypes() const override { return m_deviceTypes; }

    // sonvia::EditorSelection
    bool IsEditorOpen() const override { return m_editorOpen != 0; }
    int GetEditorKind() const override { return m_editorKind; }
    CDeviceNode* GetEditedNode() const override { return m_editedNode; }
    CArrayShape* GetEditedArray() const override { return m_editedArray; }
    void SelectDevice(CDeviceNode* node) override;
    void SelectArray(CArrayShape* array) override;
    void OpenEditor() override;
    void CloseEditor() override;

    // sonvia::ShellServices (IsOnline above serves both)
    int GetAccessLevel() const override { return m_options.m_accessLevel; }
    int GetVendorIndex() const override { return m_vendorIndex; }
    const DeviceTypeTable* GetDeviceTypeTable() const override { return &m_deviceTypes; }
    sonvia::NetworkServices& GetNetwork() override { return m_network; }
    sonvia::EditorServices& GetEditor() override { return *this; }

    // sonvia::EditorServices: no device editor exists yet, so there is nothing to refresh.
    void RefreshEditorIfShown(int, int, int, int, int) override {}

    // sonvia::UserMessages
    int ShowMessage(const wxString& text, const wxString& caption, long style) override;

    // Members in the order of their construction; other parts of the program read them.
    wxAuiManager m_auiManager;
    wxMenu* m_fileMenu = nullptr;
    wxMenu* m_networkMenu = nullptr;
    wxMenu* m_workspaceMenu = nullptr;
    wxMenu* m_deviceMenu = nullptr;
    wxMenu* m_arrayMenu = nullptr;
    wxMenu* m_viewMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxMenu* m_reservedMenu = nullptr;
    wxAuiToolBar* m_modeToolBar = nullptr;
    wxAuiToolBar* m_editToolBar = nullptr;
    std::array<wxToggleButton*, 4> m_editViewButtons{};
    wxAuiToolBar* m_actionToolBar = nullptr;
    wxStaticBitmap* m_syncModeIcon = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxGauge* m_syncGauge = nullptr;
    InfoTextCtrl* m_infoCtrl = nullptr;
    CEditorPanel* m_editorPanel = nullptr;
    CVendors m_vendors;
    COptions m_options;
    bool m_previousReleasePresent = false;
    bool m_online = false;
    int m_vendorIndex = 0;
    DesktopShapeCanvas* m_canvas = nullptr;
    CSettings m_settings;
    int m_mode = sonvia::kModeSetup;
    int m_editView = 0;
    int m_editorOpen = 0;
    CDeviceNode* m_editedNode = nullptr;
    CArrayShape* m_editedArray = nullptr;
    int m_editorKind = 0;
    DeviceTypeTable m_deviceTypes;
    bool m_logToFile = false;
    wxProgressDialog* m_progressDialog = nullptr;
    dlgLineArrayWarning* m_lineArrayWarning = nullptr;

private:
    // Appends the queued pane lines; main thread only.
    void DrainPaneLines();

    wxString m_dataDir;
    // Stands in for the network manager until the program can go on line.
    sonvia::OfflineNetwork m_network;
    // Serialises logMsg: builds the line, writes the file record, queues the pane line.
    sonvia::LogSink m_log;

    wxDECLARE_CLASS(MainFrame);
};
