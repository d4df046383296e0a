#include "app/MainFrame.h"

#include "app/InfoTextCtrl.h"
#include "app/SonviaApp.h"
#include "appstate/Paths.h"
#include "net/DaemonControllers.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/progdlg.h>

wxIMPLEMENT_CLASS(MainFrame, wxFrame);

namespace {
// The frame's default style without child clipping.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX |
                             wxRESIZE_BORDER;
} // namespace

MainFrame::MainFrame() : m_deviceManager(*this)
{
    m_startOnline.SetOwner(this);
    Bind(wxEVT_TIMER, &MainFrame::OnStartOnline, this, m_startOnline.GetId());
    BindWorkspaceCommands();
    Init();
}

void MainFrame::Init()
{
    // Registered first, so that what start-up logs is kept for the info pane.
    sonvia::SetMainFrame(this);
    m_fileMenu = m_networkMenu = m_workspaceMenu = m_deviceMenu = m_arrayMenu = m_viewMenu = m_helpMenu = nullptr;
    m_reservedMenu = nullptr;
    m_modeToolBar = m_editToolBar = m_actionToolBar = nullptr;
    m_editViewButtons.fill(nullptr);
    m_syncModeIcon = nullptr;
    m_statusBar = nullptr;
    m_syncGauge = nullptr;
    m_infoCtrl = nullptr;
    m_editorPanel = nullptr;
    m_canvas = nullptr;
    m_canvasWindow = nullptr;
    m_diagramManager.Clear();
    LoadStartupData();
    m_editorOpen = 0;
    m_editorKind = 0;
    m_editedNode = nullptr;
    m_editedArray = nullptr;
    m_logToFile = false;
    m_progressDialog = nullptr;
    m_lineArrayWarning = nullptr;
    m_log.SetPaneWaker([this] { CallAfter(&MainFrame::DrainPaneLines); });
    m_netManager.SetMainFrame(this, &m_deviceManager);
    // Worker threads take their time from the real clock; tests replace the main
    // thread's clock only.
    m_controllerFactory = std::make_unique<sonvia::DaemonControllerFactory>(sonvia::RealNetClock());
    m_netManager.SetControllerFactory(m_controllerFactory.get());
    m_netManager.LoadConfig();
    m_mode = sonvia::kModeSetup;
    m_editView = 0;
    BindCommands();
}

bool MainFrame::LoadStartupData()
{
    const wxString appName = wxTheApp != nullptr ? wxTheApp->GetAppName() : wxString("sonviaqz");
    sonvia::CreateUserDataDir(appName);
    m_dataDir = sonvia::UserDataDir(appName);
    m_vendors.LoadVendorFile(this);
    m_previousReleasePresent = IsPreviousReleasePresent(m_vendors, m_dataDir);
    m_options.Load(m_vendors, m_dataDir);
    m_online = false;
    m_mode = sonvia::kModeSetup;
    m_vendorIndex = m_vendors.m_vendorIndex;
    m_deviceTypes.LoadRegistry();
    m_settings.SetDefaults();
    return true;
}

bool MainFrame::Create(wxWindow*, wxWindowID, const wxString& caption, const wxPoint&, const wxSize& size, long)
{
    // No window of the program handles update-UI events: without this, every wake-up of the
    // event loop sends one to each of the thousands of windows of the canvas and the editor.
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    // Idle events likewise go only to the windows that ask for them (WantIdleEvents).
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxFrame::Create(nullptr, kId, caption, wxDefaultPosition, size, kFrameStyle, "frame");
    // Shown at once, not when the window manager has told the sizes of its decorations:
    // the toolkit port's deferred show lays the window out 2 pixels wide first, which
    // asks the menu bar for negative space (a GTK critical under every window manager).
    // The decorations then add to the window's outer size.
    m_deferShow = false;
    SetName("ID_MAINFRAME");
    CreateControls();
    SetIcon(GetIconResource("Resources/sonvia.ico"));
    Centre(wxBOTH);
    return true;
}

MainFrame::~MainFrame()
{
    m_startOnline.Stop();
    if (m_online)
        m_netManager.CloseCommunication();
    m_online = false;
    if (wxWindow* warning = FindLineArrayWarning())
        warning->Close(true);
    if (m_editorPanel != nullptr)
        m_editorPanel->CloseEditor();
    m_editedNode = nullptr;
    m_editedArray = nullptr;
    m_blinkingNode = nullptr;
    m_arrayManager.m_blinkingArray = nullptr;
    delete m_modalProgress;
    m_modalProgress = nullptr;
    delete m_progressDialog;
    m_progressDialog = nullptr;
    if (m_drawnAfterSizing)
        RemoveEventHandler(m_drawnAfterSizing.get());
    if (m_fitBeforeLayout)
        RemoveEventHandler(m_fitBeforeLayout.get());
    m_auiManager.UnInit();
    // The nodes go while their shapes and the log still exist, then every window while
    // the members they read still exist.
    m_deviceManager.ReleaseShapes();
    m_deviceManager.RemoveAllNodes();
    m_shapes = &m_noShapes;
    DestroyChildren();
    m_canvas = nullptr;
    m_canvasWindow = nullptr;
    m_netManager.SetControllerFactory(nullptr);
    m_netManager.SetMainFrame(nullptr, nullptr);
    m_log.SetPaneWaker({});
    sonvia::SetMainFrame(nullptr);
}

void MainFrame::logMsg(const wxString& text, uint8_t nickname, uint8_t level)
{
    // The options change only on the main thread, in the settings dialog; a line logged at
    // that moment may follow the old rule.
    const bool toPane = sonvia::ShowsInPane(level, m_options.m_advancedMode, m_options.m_accessLevel);
    m_log.Log(text, nickname, toPane);
    if (toPane && wxThread::IsMain())
        DrainPaneLines();
}

void MainFrame::logMsg(const wxString& text, int nickname, int level)
{
    logMsg(text, static_cast<uint8_t>(nickname < 0 || nickname > 255 ? 255 : nickname),
           static_cast<uint8_t>(level < 0 || level > 3 ? 3 : level));
}

void MainFrame::logErrorMsg(const wxString& text)
{
    if (m_logToFile)
        m_log.LogStart(text);
}

void MainFrame::CheckForLogErrorMsg()
{
    if (!m_log.SwitchOnIfFileExists(sonvia::JoinPath(m_dataDir, sonvia::kLogFileName)))
        return;
    m_logToFile = true;
    m_log.InstallFrameworkTarget();
    wxLogStatus("log started");
}

void MainFrame::DrainPaneLines()
{
    if (m_infoCtrl != nullptr)
        m_infoCtrl->AppendLines(m_log.TakePaneLines());
}

wxBitmap MainFrame::GetBitmapResource(const wxString& name) const
{
    wxFileName path(name, wxPATH_UNIX);
    path.MakeAbsolute(sonvia::ExecutableDir());
    if (!path.FileExists())
        return wxNullBitmap;
    wxLogNull quiet;
    wxBitmap bitmap(path.GetFullPath(), wxBITMAP_TYPE_ANY);
    return bitmap.IsOk() ? bitmap : wxNullBitmap;
}

wxIcon MainFrame::GetIconResource(const wxString& name) const
{
    wxIcon icon;
    const wxBitmap bitmap = GetBitmapResource(name);
    if (bitmap.IsOk())
        icon.CopyFromBitmap(bitmap);
    return icon;
}

sonvia::PlotDefaults MainFrame::GetPlotDefaults() const
{
    sonvia::PlotDefaults plot;
    plot.range = m_settings.m_magnitudeRange;
    plot.includeInputStaticEq = m_settings.m_includeInputEq != 0;
    plot.includeOutputEq = m_settings.m_includeOutputEq != 0;
    plot.includeOutputGains = m_settings.m_includeOutputGains != 0;
    return plot;
}

void MainFrame::DispatchPendingEvents()
{
    if (wxTheApp != nullptr)
        wxTheApp->ProcessPendingEvents();
}

bool MainFrame::IsEnding() const
{
    return sonvia::EndRequested();
}

int MainFrame::ShowMessage(const wxString& text, const wxString& caption, long style)
{
    return wxMessageBox(text, caption, style, IsShown() ? this : nullptr);
}

void MainFrame::OpenModalProgress(const wxString& title, const wxString& message)
{
    delete m_modalProgress;
    m_modalProgress = new wxProgressDialog(title, message, 100, this, wxPD_APP_MODAL | wxPD_AUTO_HIDE);
}

void MainFrame::UpdateModalProgress(const wxString& message)
{
    if (m_modalProgress != nullptr)
        m_modalProgress->Pulse(message);
}

void MainFrame::CloseModalProgress()
{
    delete m_modalProgress;
    m_modalProgress = nullptr;
}
