#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <wx/aui/aui.h>
#include <wx/frame.h>
#include <wx/icon.h>
#include <wx/thread.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "app/CanvasShapes.h"
#include "app/NoShapes.h"
#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/CVendors.h"
#include "appstate/LogSink.h"
#include "appstate/MainWindow.h"
#include "array/CArrayManager.h"
#include "canvas/kit/DiagramManager.h"
#include "devices/DeviceTypeRegistry.h"
#include "editor/CEditorPanel.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetClock.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "net/NodeEditorRefresh.h"
#include "app/NetDeviceCommands.h"
#include "report/PrintOptions.h"
#include "widgets/HeldDrawing.h"

class CArrayShape;
class DesktopShapeCanvas;
class InfoTextCtrl;
class dlgFwrUpdate;
class wxAuiToolBar;
class wxCloseEvent;
class wxGauge;
class wxProgressDialog;
class wxStaticBitmap;
class wxToggleButton;

// A floating pane docks again from its frame's idle handler once the mouse is let go.
class IdleAuiManager : public wxAuiManager {
public:
    wxAuiFloatingFrame* CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane) override;
};

// The program's only top-level window and the owner of its state.
class MainFrame : public wxFrame,
                  public sonvia::MainWindow,
                  public sonvia::ViewState,
                  public sonvia::EditorSelection,
                  public sonvia::AppLog,
                  public sonvia::UserMessages,
                  public sonvia::NetShellServices,
                  public sonvia::UserFeedback,
                  public sonvia::EditorView {
public:
    static constexpr int kId = 10001;

    // Window and command identifiers.
    enum : int {
        ID_LOAD_SNAPSHOT = 10010,
        ID_SAVE_SNAPSHOT = 10011,
        ID_SETTINGS = 10012,
        ID_TOOLS = 10013,
        ID_FIRMWARE_UPDATE = 10014,
        ID_REMOTE_ID_CHANGE = 10015,
        ID_PRINT = 10016,
        ID_PRINT_PREVIEW = 10017,
        ID_PRINT_SETUP = 10018,
        ID_EXIT = 10019,
        ID_ONLINE = 10020,
        ID_OFFLINE = 10021,
        ID_RESCAN = 10022,
        ID_NET_CONFIG = 10023,
        ID_NET_DRIVER_TEST = 10024,
        ID_CLEAR_WORKSPACE = 10025,
        ID_SETUP_MODE = 10026,
        ID_EDIT_MODE = 10027,
        ID_LIVE_MODE = 10028,
        ID_ADD_DEMO = 10030,
        ID_REMOVE_DEVICE = 10031,
        ID_REMOVE_ALL = 10032,
        ID_LOAD_PRESET = 10033,
        ID_SAVE_PRESET = 10034,
        ID_GROUP_ASSIGN = 10035,
        ID_ASSIGN_ARRAY = 10036,
        ID_REMOVE_FROM_ARRAY = 10037,
        ID_CREATE_ARRAY = 10038,
        ID_REMOVE_ARRAY = 10039,
        ID_OPEN_EDITOR = 10040,
        ID_CLOSE_EDITOR = 10041,
        ID_DOCK_EDITOR = 10042,
        ID_VIEW_INFO = 10043,
        ID_ABOUT = 10044,
        ID_HELP = 10045,
        ID_QZS_PRESET_DATA = 10048,
        ID_RD2 = 10049,
        ID_RD3 = 10050,
        ID_RD4 = 10051,
        ID_MODE_TOOLBAR = 10052,
        ID_TOOL_SETUP = 10053,
        ID_TOOL_EDIT = 10054,
        ID_TOOL_LIVE = 10055,
        ID_EDIT_TOOLBAR = 10056,
        ID_EDIT_BUTTON0 = 10057,
        ID_EDIT_BUTTON3 = 10060,
        ID_ACTION_TOOLBAR = 10061,
        ID_TOOL_ONLINE = 10062,
        ID_TOOL_OPEN_EDITOR = 10063,
        ID_TOOL_CLOSE_EDITOR = 10064,
        ID_TOOL_GROUP_ASSIGN = 10065,
        ID_COMM_ERROR_WARNING = 10067,
        ID_TOOL_CREATE_ARRAY = 10087,
        ID_TOOL_ARRAY_ASSIGN = 10147,
        ID_TOOL_LOAD_SNAPSHOT = 10148,
        ID_LINE_ARRAY_WARNING = 10153,
        ID_TOOL_SAVE_SNAPSHOT = 10154,
        ID_TOOL_LINK = 10155,
        ID_TOOL_SETTINGS = 10160,
        ID_STATUS_BAR = 10172,
        ID_SYNC_GAUGE = 10173,
        ID_SYNC_PICTURE = 5105,
        ID_FIRMWARE_DIALOG = 10003,
        ID_RESET_HOTKEY = 10190,
    };

    MainFrame();
    ~MainFrame() override;

    // Creates the window; only the caption and the size are taken from the arguments.
    bool Create(wxWindow* parent, wxWindowID id = kId, const wxString& caption = "SonviaQZ",
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(900, 600),
                long style = wxDEFAULT_FRAME_STYLE);

    void Init();
    bool LoadStartupData();
    void CreateControls();
    void InitStatusBar();

    // Logging: callable from any thread.
    void logMsg(const wxString& text, uint8_t nickname, uint8_t level) override;
    void logMsg(const wxString& text, int nickname, int level) override;
    // A line to the log file only; main thread, nothing while file logging is off.
    void logErrorMsg(const wxString& text);
    void CheckForLogErrorMsg();

    wxIcon GetIconResource(const wxString& name) const;
    wxBitmap GetBitmapResource(const wxString& name) const;
    const wxString& GetDataDir() const { return m_dataDir; }

    // Modes and the state of menus, tool bars and status bar.
    void ApplyMode();
    void UpdateMenus();
    void UpdateToolbars();
    void UpdateModeToolbar();
    void RelabelEditToolbar();
    void UpdateEditToolbar();
    void UpdateStatusBar();
    void ShowSyncProgress(int kind) override;
    // The label of edit-view button 0 to 3 in mode 0 to 2; empty: the button is hidden.
    static wxString EditViewLabel(int button, int mode);

    // Going on and off line.
    bool GoOnline();
    bool GoOffline();
    void StartProgress(const wxString& title, const wxString& message);
    void PulseProgress(const wxString& text) override;
    void EndProgress() override;
    void ShowCommErrorWarning() override;
    void ShowConnectionLost(bool lost) override;
    bool IsConnectionLost() const { return m_connectionLost; }
    void WarnCorruptedData(CDeviceNode& node) override;
    void ShowLineArrayWarning() override;
    // The line-array warning window while it is open.
    wxWindow* FindLineArrayWarning() const;

    // The editor pane.
    void OnOpenEditorCommand();
    void OpenEditor(int kind);
    bool DockEditor();
    // A shape of the workspace selection: a device shape (its node) or an array shape.
    struct SelectedShape {
        CDeviceNode* node = nullptr;
        CArrayShape* array = nullptr;
    };
    using Selection = std::vector<SelectedShape>;
    Selection GetSelection() const { return m_selectionSource ? m_selectionSource() : Selection(); }
    void SetSelectionSource(std::function<Selection()> source) { m_selectionSource = std::move(source); }
    bool IsSelectionInList(const Selection& list) const;
    void SetBlinkingDevice(CDeviceNode* node);
    void SetBlinkingArray(CArrayShape* array);
    CEditorPanel* GetEditorPane() const { return m_editorPanel; }
    wxWindow* GetCanvasWindow() const { return m_canvasWindow; }

    // The reset hot key.
    void OnResetHotKey();

    // Arrays, removals and snapshots (MainFrameArrays.cpp, MainFrameSnapshot.cpp).
    // The selected shapes of the workspace as kit shapes, in selection order.
    ShapeList GetSelectedShapes() const;
    void RemoveSelectedDevices();
    void RemoveAllDevices();
    void ClearWorkspace();
    void RemoveObjects();
    void EraseDevice(const ShapeList& shapes);
    void EraseAllDevices();
    void RemoveAllArrays();
    void CreateArray();
    void RemoveArray();
    void AssignToArray();
    void RemoveFromArray();
    void SaveSnapshot();
    void LoadSnapshot();
    void ReadSnapshotFile(bool sync, const wxString& chosen, const wxXmlDocument& doc);
    // Asks for a file; empty when cancelled. Tests answer instead of the file dialog.
    using FileChooser = std::function<wxString(const wxString& message, const wxString& defaultFile,
                                               const wxString& wildcard, long style)>;
    void SetFileChooser(FileChooser chooser) { m_fileChooser = std::move(chooser); }
    wxString ChooseFile(const wxString& message, const wxString& defaultFile, const wxString& wildcard, long style);
    CDeviceManager* GetDeviceManager() override { return &m_deviceManager; }
    CArrayManager* GetArrayManager() override { return &m_arrayManager; }
    CArrayManager m_arrayManager;

    // Tests: the clock and controllers the network uses; the canvas's shape services.
    void SetNetClock(sonvia::NetClock& clock) { m_clock = &clock; }
    void SetShapeServices(sonvia::WorkspaceShapes& shapes) { m_shapes = &shapes; }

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

    // sonvia::EditorSelection; the network reads the edited node too (null while an array
    // is chosen, and for a node no longer in the registry).
    bool IsEditorOpen() const override { return m_editorOpen != 0; }
    int GetEditorKind() const override { return m_editorKind; }
    CDeviceNode* GetEditedNode() const override;
    CArrayShape* GetEditedArray() const override { return m_editedArray; }
    void SelectDevice(CDeviceNode* node) override;
    void SelectArray(CArrayShape* array) override;
    void OpenEditor() override { OpenEditor(m_editorKind); }
    void CloseEditor() override;

    // sonvia::NetShellServices
    int GetAccessLevel() const override { return m_options.m_accessLevel; }
    int GetVendorIndex() const override { return m_vendorIndex; }
    const DeviceTypeTable* GetDeviceTypeTable() const override { return &m_deviceTypes; }
    NetManager& GetNetwork() override { return m_netManager; }
    sonvia::EditorServices& GetEditor() override { return m_editorRefresh; }
    bool IsSyncDown() const override { return m_settings.m_syncMaster != 0; }
    bool GetGroupLink() const override { return m_settings.m_groupLink != 0; }
    bool GetLineArrayWarning() const override { return m_settings.m_warnMultipleDevices == 1; }
    sonvia::PlotDefaults GetPlotDefaults() const override;
    PrintOptions* GetPrintOptions() override { return &m_printOptions; }
    void DispatchPendingEvents() override;
    bool IsEnding() const override;
    sonvia::NetClock& GetClock() override { return *m_clock; }
    sonvia::UserFeedback& GetFeedback() override { return *this; }
    sonvia::EditorView& GetEditorView() override { return *this; }
    sonvia::WorkspaceShapes& GetShapes() override { return *m_shapes; }

    // sonvia::UserFeedback and sonvia::UserMessages
    int ShowMessage(const wxString& text, const wxString& caption, long style) override;
    void OpenModalProgress(const wxString& title, const wxString& message) override;
    void UpdateModalProgress(const wxString& message = wxString()) override;
    void CloseModalProgress() override;
    wxString AskSaveFile(const wxString& message, const wxString& proposedName, const wxString& wildcard) override;
    // Reach the open firmware update dialog by its id; nothing when none is open.
    void StepFirmwareUpdateProgress() override;
    void NotifyFirmwareUpdateDialog(int code, const wxString& reason) override;
    dlgFwrUpdate* FindFirmwareDialog() const;

    // sonvia::EditorView
    void RefreshCaption() override;
    void UpdatePages(int nickname, int channel, int block, int reg) override;

    // Device, group and application commands (MainFrameCommands.cpp, MainFrameApp.cpp).
    void BindCommands();
    void AddDemoDevices();
    void OnLoadPresetCommand();
    void LoadPresetFile(const Selection& selection);
    void OnSavePresetCommand();
    void SavePresetFile(const Selection& selection);
    void OnGroupAssign();
    void AssignGroup(const Selection& selection);
    void OpenFirmwareUpdate();
    void OpenIdChange();
    // After the ID change dialog sent the new ID: the node goes and comes back under it.
    void CompleteIdChange(CDeviceNode& node);
    void ConfirmDeviceReset(CDeviceNode& node);
    void OnQzsPresetDataCommand();
    void ExportQzsPresetData(CDeviceNode& node);
    void OpenSettingsDialog();
    void ShowAbout();
    void ShowHelp();
    // Opens the manual of that file name in the "Help" folder with the desktop's viewer
    // for its extension; false, with a box, when there is none.
    bool OpenManual(const wxString& manual);
    // kind 0 print, 1 preview.
    void PrintDevices(int kind);
    void PrintSetup();
    void OnCloseWindow(wxCloseEvent& event);
    void PrepareExit();
    sonvia::DeviceCommands& GetDeviceCommands() override { return m_deviceCommands; }
    sonvia::MainWindow* GetMainWindow() override { return this; }
    PrintOptions m_printOptions;

    // Members in the order of their construction; other parts of the program read them.
    IdleAuiManager m_auiManager;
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
    // On line, but the network manager cannot reach the daemon and is trying again.
    bool m_connectionLost = false;
    int m_vendorIndex = 0;
    wxSFDiagramManager m_diagramManager;
    DesktopShapeCanvas* m_canvas = nullptr;
    CSettings m_settings;
    int m_mode = sonvia::kModeSetup;
    int m_editView = 0;
    int m_editorOpen = 0;
    CDeviceNode* m_editedNode = nullptr;
    CArrayShape* m_editedArray = nullptr;
    int m_editorKind = 0;
    DeviceTypeTable m_deviceTypes;
    CDeviceManager m_deviceManager;
    bool m_logToFile = false;
    wxProgressDialog* m_progressDialog = nullptr;
    // Kept weakly: the user may close the window at any time.
    wxWeakRef<wxWindow> m_lineArrayWarning;
    NetManager m_netManager;

private:
    void BuildMenuBar();
    void BuildModeToolBar();
    void BuildEditToolBar();
    void BuildActionToolBar();
    void AddPanes();
    void ChooseMode(int mode);
    void RefreshNetworkState();
    // Forgets an edited node that the registry no longer holds.
    void ForgetStaleSelection();
    void StopDeviceBlink();
    void StopArrayBlink();
    void ShowEditorPane(bool show);
    // Applies the docking layout after a pane came or went. In a small window the info pane
    // gives up height so that the workspace stays usable, and takes it back when there is
    // room; the window keeps a size in which the workspace can be drawn.
    void FitPanes();
    // The editor's and the info pane's heights for the window's height, in one update of the
    // layout; true when it updated. `beforeLayout`: the window has a new size that the panes
    // are not laid out for yet.
    bool FitDocks(bool beforeLayout = false);
    // Sets the window's least size to hold the panes shown at their least; `grow` makes a
    // window that is lower than that as high.
    void KeepWorkspaceOpen(bool grow);
    // The heights of the editor's and the info pane's windows, and the client rows beside
    // them and the workspace's smallest height (tool bars, captions, sashes).
    struct PaneRows {
        bool editor = false;
        bool info = false;
        int editorHeight = 0;
        int infoHeight = 0;
        int fixed = 0;
    };
    PaneRows MeasurePaneRows(bool beforeLayout = false);
    // The frame's client height the panes were last fitted to.
    int m_fittedHeight = 0;

    // Event handlers.
    void OnModeMenu(wxCommandEvent& event);
    void OnModeTool(wxCommandEvent& event);
    void OnEditView(wxCommandEvent& event);
    void OnGroupLink(wxCommandEvent& event);
    void OnOnline(wxCommandEvent& event);
    void OnOffline(wxCommandEvent& event);
    void OnRescan(wxCommandEvent& event);
    void OnOnlineTool(wxCommandEvent& event);
    void OnNetworkConfig(wxCommandEvent& event);
    void OnNetworkDriverTest(wxCommandEvent& event);
    void OnOpenEditor(wxCommandEvent& event);
    void OnCloseEditor(wxCommandEvent& event);
    void OnDockEditor(wxCommandEvent& event);
    void OnViewInfo(wxCommandEvent& event);
    void OnExit(wxCommandEvent& event);
    void OnNoAction(wxCommandEvent& event);
    void OnResetKey(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnStartOnline(wxTimerEvent& event);
    // Binds the array, removal and snapshot commands and the Delete key.
    void BindWorkspaceCommands();
    void OnWorkspaceKey(wxKeyEvent& event);
    // Forgets an edited or blinking array no longer in the diagram.
    void ForgetRemovedArray();
    FileChooser m_fileChooser;

    // Appends the queued pane lines; main thread only.
    void DrainPaneLines();

    wxString m_dataDir;
    sonvia::NetClock* m_clock = &sonvia::RealNetClock();
    sonvia::NoShapes m_noShapes;
    sonvia::WorkspaceShapes* m_shapes = &m_noShapes;
    std::unique_ptr<sonvia::CanvasShapes> m_canvasShapes;
    std::unique_ptr<sonvia::DrawnAfterSizing> m_drawnAfterSizing;
    // Ahead of the docking manager's own handler of the window's size events.
    std::unique_ptr<wxEvtHandler> m_fitBeforeLayout;
    sonvia::NodeEditorRefresh m_editorRefresh{*this};
    std::unique_ptr<sonvia::ControllerFactory> m_controllerFactory;
    // The canvas, or its placeholder until there is one.
    wxWindow* m_canvasWindow = nullptr;
    std::function<Selection()> m_selectionSource;
    // The node whose shape blinks for the editor; the array manager keeps the array's.
    CDeviceNode* m_blinkingNode = nullptr;
    // The application-modal progress dialog of the network's own operations.
    wxProgressDialog* m_modalProgress = nullptr;
    // Opens the network at start once the event loop runs.
    wxTimer m_startOnline;
    // Serialises logMsg: builds the line, writes the file record, queues the pane line.
    sonvia::LogSink m_log;
    sonvia::NetDeviceCommands m_deviceCommands{m_netManager};

    wxDECLARE_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};
