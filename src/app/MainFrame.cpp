#include "app/MainFrame.h"

#include "app/InfoTextCtrl.h"
#include "app/state/Paths.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

wxIMPLEMENT_CLASS(MainFrame, wxFrame);

namespace {
// The frame's default style without child clipping.
constexpr long kFrameStyle = wxCAPTION | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX |
                             wxRESIZE_BORDER;
} // namespace

MainFrame::MainFrame()
{
    Init();
}

void MainFrame::Init()
{
    // Registered first, so that what start-up logs is kept for the info pane.
    sonvia::SetMainFrame(this);
    m_infoCtrl = nullptr;
    m_editorPanel = nullptr;
    m_canvas = nullptr;
    LoadStartupData();
    m_editorOpen = 0;
    m_editorKind = 0;
    m_editedNode = nullptr;
    m_editedArray = nullptr;
    m_logToFile = false;
    m_progressDialog = nullptr;
    m_lineArrayWarning = nullptr;
    m_mode = sonvia::kModeSetup;
    m_editView = 0;
    m_log.SetPaneWaker([this] { CallAfter(&MainFrame::DrainPaneLines); });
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
    wxFrame::Create(nullptr, kId, caption, wxDefaultPosition, size, kFrameStyle, "frame");
    SetName("ID_MAINFRAME");
    CreateControls();
    SetIcon(GetIconResource("Resources/sonvia.ico"));
    Centre(wxBOTH);
    return true;
}

void MainFrame::CreateControls()
{
    m_settings.LoadFile(m_dataDir);
    m_auiManager.SetManagedWindow(this);

    m_infoCtrl = new InfoTextCtrl;
    m_infoCtrl->Create(this, InfoTextCtrl::kId, wxEmptyString, wxDefaultPosition, wxSize(30, 80));
    m_infoCtrl->SetName("InfoControl");
    m_auiManager.AddPane(m_infoCtrl, wxAuiPaneInfo()
                                         .Name("InfoControl")
                                         .Caption(_("Info Panel"))
                                         .Bottom()
                                         .BestSize(wxSize(-1, 120))
                                         .CloseButton(false)
                                         .MinimizeButton(false));
    m_auiManager.Update();
    DrainPaneLines();

    CheckForLogErrorMsg();
    logErrorMsg(_("Hello world: welcome to the jungle!"));

    if (m_previousReleasePresent)
        ShowMessage(_("A previous release of SonviaQZ is still present on this computer!") + "\n" +
                        _("Check and remove all previous releases of SonviaQZ to avoid conflicts!"),
                    "SonviaQZ", wxOK | wxICON_ERROR);
}

MainFrame::~MainFrame()
{
    m_log.SetPaneWaker({});
    sonvia::SetMainFrame(nullptr);
    m_auiManager.UnInit();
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

wxIcon MainFrame::GetIconResource(const wxString& name) const
{
    wxFileName path(name, wxPATH_UNIX);
    path.MakeAbsolute(sonvia::ExecutableDir());
    wxIcon icon;
    if (path.FileExists()) {
        wxLogNull quiet;
        const wxBitmap bitmap(path.GetFullPath(), wxBITMAP_TYPE_PNG);
        if (bitmap.IsOk())
            icon.CopyFromBitmap(bitmap);
    }
    return icon;
}

void MainFrame::SelectDevice(CDeviceNode* node)
{
    m_editedNode = node;
    m_editedArray = nullptr;
    m_editorKind = 0;
}

void MainFrame::SelectArray(CArrayShape* array)
{
    m_editedArray = array;
    m_editedNode = nullptr;
    m_editorKind = 1;
}

void MainFrame::OpenEditor()
{
    // The editor pane arrives with the editor; until then nothing opens.
}

void MainFrame::CloseEditor()
{
    m_editorOpen = 0;
}

int MainFrame::ShowMessage(const wxString& text, const wxString& caption, long style)
{
    return wxMessageBox(text, caption, style, IsShown() ? this : nullptr);
}
