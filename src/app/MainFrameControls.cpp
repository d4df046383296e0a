#include "app/InfoTextCtrl.h"
#include "app/MainFrame.h"
#include "app/StatusFields.h"
#include "widgets/HeldDrawing.h"
#include "widgets/IdleEvents.h"
#include "widgets/TextFit.h"

#include <algorithm>
#include <vector>

#include <wx/accel.h>
#include <wx/evtloop.h>
#include <wx/aui/auibar.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statbmp.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>

// clang-format off
wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_CHAR(MainFrame::OnChar)
    EVT_MENU(ID_EXIT, MainFrame::OnExit)
    EVT_MENU(ID_ONLINE, MainFrame::OnOnline)
    EVT_MENU(ID_OFFLINE, MainFrame::OnOffline)
    EVT_MENU(ID_RESCAN, MainFrame::OnRescan)
    EVT_MENU(ID_NET_CONFIG, MainFrame::OnNetworkConfig)
    EVT_MENU(ID_NET_DRIVER_TEST, MainFrame::OnNetworkDriverTest)
    EVT_MENU_RANGE(ID_SETUP_MODE, ID_LIVE_MODE, MainFrame::OnModeMenu)
    EVT_MENU(ID_OPEN_EDITOR, MainFrame::OnOpenEditor)
    EVT_MENU(ID_TOOL_OPEN_EDITOR, MainFrame::OnOpenEditor)
    EVT_MENU(ID_CLOSE_EDITOR, MainFrame::OnCloseEditor)
    EVT_MENU(ID_TOOL_CLOSE_EDITOR, MainFrame::OnCloseEditor)
    EVT_MENU(ID_DOCK_EDITOR, MainFrame::OnDockEditor)
    EVT_MENU(ID_VIEW_INFO, MainFrame::OnViewInfo)
    EVT_MENU_RANGE(ID_RD2, ID_RD4, MainFrame::OnNoAction)
    EVT_MENU_RANGE(ID_TOOL_SETUP, ID_TOOL_LIVE, MainFrame::OnModeTool)
    EVT_MENU(ID_TOOL_ONLINE, MainFrame::OnOnlineTool)
    EVT_MENU(ID_TOOL_LINK, MainFrame::OnGroupLink)
    EVT_MENU(ID_RESET_HOTKEY, MainFrame::OnResetKey)
    EVT_TOGGLEBUTTON(wxID_ANY, MainFrame::OnEditView)
    EVT_AUI_PANE_CLOSE(MainFrame::OnPaneClose)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

const wxColour kToolBarGrey(192, 192, 192);
// Pixels a status field keeps free beside its widest text.
constexpr int kStatusTextRoom = 4;
// Pane heights: the info pane as made, the least it gives up for the workspace, the
// workspace height it gives way for, and the smallest workspace that can be drawn.
constexpr int kInfoHeight = 80;
constexpr int kSmallestInfoHeight = 40;
constexpr int kUsableWorkspaceHeight = 120;
// The editor pane's least height, its notebook's; above it, the height of its tallest page
// when there is room.
constexpr int kLeastEditorHeight = CEditorPanel::kNotebookHeight;
const wxSize kSmallestWorkspace(120, 80);

// The look every pane starts from: the docking library's default pane.
wxAuiPaneInfo ToolBarPane()
{
    return wxAuiPaneInfo().ToolbarPane().Gripper(true);
}

// A tool bar as the desktop has them: its tools answer the mouse and it is no stop of Tab
// (it draws no focus). The keyboard reaches the modes and the actions through the menus, all
// but "Link"; the VIEW bar's four views only the mouse reaches.
wxAuiToolBar* NewToolBar(wxWindow* parent, int id, long style)
{
    auto* bar = new wxAuiToolBar(parent, id, wxDefaultPosition, wxDefaultSize, style);
    bar->DisableFocusFromKeyboard();
    return bar;
}

// The mode and view tool bars: grey, vertical, fixed at the left one above the other.
wxAuiToolBar* NewSideToolBar(wxWindow* parent, int id, long style, const char* name)
{
    wxAuiToolBar* bar = NewToolBar(parent, id, wxAUI_TB_TEXT | wxAUI_TB_VERTICAL | style);
    bar->SetName(name);
    bar->SetBackgroundColour(kToolBarGrey);
    // The docking library turns a tool bar to its dock on idle.
    sonvia::WantIdleEvents(*bar);
    return bar;
}

wxAuiPaneInfo SidePane(const char* name, const wxString& caption, int position)
{
    return ToolBarPane()
        .Name(name)
        .Caption(caption)
        .Left()
        .Layer(15)
        .Position(position)
        .RightDockable(false)
        .TopDockable(false)
        .BottomDockable(false)
        .CloseButton(false)
        .DestroyOnClose(false)
        .Resizable(false)
        .Floatable(false)
        .Movable(false)
        .PaneBorder(false)
        .Gripper(false);
}

} // namespace

void MainFrame::CreateControls()
{
    m_settings.LoadFile(m_dataDir);
    m_online = m_settings.m_startOffline == 0;
    m_auiManager.SetManagedWindow(this);
    // A lower window takes the height from the editor and the info pane before the docking
    // manager lays it out: with the docks at their old heights it would give the workspace
    // less than its scroll bars need.
    m_fitBeforeLayout = std::make_unique<wxEvtHandler>();
    m_fitBeforeLayout->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (event.GetEventObject() == this && m_fittedHeight != 0 && GetClientSize().y < m_fittedHeight)
            FitDocks(true);
    });
    PushEventHandler(m_fitBeforeLayout.get());
    // Ahead of the docking manager, which draws parts of the window at once as it lays it out.
    m_drawnAfterSizing = std::make_unique<sonvia::DrawnAfterSizing>(*this);
    PushEventHandler(m_drawnAfterSizing.get());

    BuildMenuBar();
    BuildModeToolBar();
    BuildEditToolBar();
    BuildActionToolBar();

    m_statusBar = new wxStatusBar(this, ID_STATUS_BAR, wxBORDER_NONE, "statusBar");
    m_statusBar->SetHelpText(_("Status Bar"));
    m_statusBar->SetToolTip(_("Status Bar"));
    m_statusBar->SetName("Status Bar");
    m_statusBar->SetFieldsCount(2);
    SetStatusBar(m_statusBar);

    m_syncGauge = new wxGauge(m_statusBar, ID_SYNC_GAUGE, 100, wxDefaultPosition, wxDefaultSize,
                              wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_syncGauge->SetValue(1);
    m_syncGauge->SetName("ID_PSyncMeter");

    m_infoCtrl = new InfoTextCtrl;
    m_infoCtrl->Create(this, InfoTextCtrl::kId, wxEmptyString, wxDefaultPosition, wxSize(30, kInfoHeight));
    m_infoCtrl->SetName("InfoControl");
    m_auiManager.AddPane(m_infoCtrl, wxAuiPaneInfo()
                                         .Name("InfoControl")
                                         .Caption(_("Info Panel"))
                                         .Bottom()
                                         .Layer(4)
                                         .DestroyOnClose(false)
                                         .Resizable(true)
                                         .Hide()
                                         .PinButton(true));

    m_editorPanel = new CEditorPanel;
    m_editorPanel->Create(this);
    m_editorPanel->SetName("ID_PEditorPanel");
    m_auiManager.AddPane(m_editorPanel, wxAuiPaneInfo()
                                            .Name("EditNotebook")
                                            .Caption(_("Editor"))
                                            .Bottom()
                                            .Layer(2)
                                            .Row(3)
                                            .Position(2)
                                            .MinSize(wxSize(-1, kLeastEditorHeight))
                                            .BestSize(wxSize(-1, 340))
                                            .FloatingSize(wxSize(1200, 350))
                                            .DestroyOnClose(false)
                                            .Resizable(true)
                                            .Hide()
                                            .PinButton(true));
    m_auiManager.Update();
    // The editor's opening holds the drawing while the docks are fitted.
    m_editorPanel->onHeightWanted = [this] { return FitDocks(); };
    DrainPaneLines();

    m_diagramManager.Clear();
    m_canvas = new DesktopShapeCanvas(&m_diagramManager, this, *this);
    m_canvas->SetName("ShapeCanvas");
    m_canvasWindow = m_canvas;
    m_canvasShapes = std::make_unique<sonvia::CanvasShapes>(*m_canvas);
    m_arrayManager.Init(&m_diagramManager, m_canvas);
    SetShapeServices(*m_canvasShapes);

    if (auto* art = m_auiManager.GetArtProvider())
        art->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_VERTICAL);
    m_auiManager.SetFlags(wxAUI_MGR_ALLOW_FLOATING | wxAUI_MGR_TRANSPARENT_DRAG | wxAUI_MGR_TRANSPARENT_HINT |
                          wxAUI_MGR_HINT_FADE | wxAUI_MGR_NO_VENETIAN_BLINDS_FADE);
    m_auiManager.AddPane(m_canvasWindow, wxAuiPaneInfo()
                                             .Name("ShapeCanvas")
                                             .Caption(_("Workspace"))
                                             .Centre()
                                             .Layer(0)
                                             .MinSize(wxSize(700, 600))
                                             .BestSize(wxSize(1000, 900))
                                             .CaptionVisible(true)
                                             .CloseButton(false)
                                             .MaximizeButton(false)
                                             .DestroyOnClose(false)
                                             .Resizable(true)
                                             .Floatable(false)
                                             .Movable(true)
                                             .PaneBorder(false));
    m_auiManager.Update();
    m_canvasWindow->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        KeepWorkspaceOpen(false);
    });
    // A higher window gives the editor the height its pages want first, a lower one takes it
    // from the editor and the info pane down to their least; the docking manager has laid the
    // panes out for the new size by now. Only another height changes that.
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (event.GetEventObject() != this || GetClientSize().y == m_fittedHeight)
            return;
        FitPanes();
    });

    InitStatusBar();
    for (int i = 0; i < 4; ++i)
        m_editViewButtons[static_cast<size_t>(i)] = wxDynamicCast(FindWindow(ID_EDIT_BUTTON0 + i), wxToggleButton);
    for (const char* name : {"ModeToolBar", "EditToolbar"}) {
        wxAuiPaneInfo& pane = m_auiManager.GetPane(name);
        if (pane.IsOk())
            pane.CaptionVisible(true).TopDockable(false).Gripper(false).GripperTop(false);
    }
    ApplyMode();

    CheckForLogErrorMsg();
    logErrorMsg(_("Hello world: welcome to the jungle!"));

    if (m_online) {
        // A progress dialog made before the event loop runs cannot outlive its start: at
        // program start the network opens once the loop runs and the window is up.
        if (wxEventLoopBase::GetActive() != nullptr)
            GoOnline();
        else
            m_startOnline.StartOnce(100);
    }
    UpdateMenus();
    UpdateStatusBar();
    UpdateToolbars();

    // GTK has no system-wide hot keys: the reset key works while the program has focus.
    wxAcceleratorEntry keys[1];
    keys[0].Set(wxACCEL_CTRL | wxACCEL_SHIFT, 'R', ID_RESET_HOTKEY);
    SetAcceleratorTable(wxAcceleratorTable(1, keys));

    if (m_previousReleasePresent)
        ShowMessage(_("A previous release of SonviaQZ is still present on this computer!") + "\n" +
                        _("Check and remove all previous releases of SonviaQZ to avoid conflicts!"),
                    "SonviaQZ", wxOK | wxICON_ERROR);
}

void MainFrame::BuildMenuBar()
{
    auto* bar = new wxMenuBar;

    m_fileMenu = new wxMenu;
    m_fileMenu->Append(ID_LOAD_SNAPSHOT, _("&Load Snapshot"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(ID_SAVE_SNAPSHOT, _("&Save Snapshot"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(ID_SETTINGS, _("S&ettings"), wxEmptyString, wxITEM_NORMAL);
    auto* tools = new wxMenu;
    tools->Append(ID_FIRMWARE_UPDATE, _("&Firmware Update"), wxEmptyString, wxITEM_NORMAL);
    tools->Append(ID_REMOTE_ID_CHANGE, _("Remote &ID Change"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(ID_TOOLS, _("&Tools"), tools);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(ID_PRINT, _("&Print"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(ID_PRINT_PREVIEW, _("Print Pre&view"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->Append(ID_PRINT_SETUP, _("Print Set&up"), wxEmptyString, wxITEM_NORMAL);
    m_fileMenu->AppendSeparator();
    m_fileMenu->Append(ID_EXIT, _("E&xit"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_fileMenu, _("&File"));

    m_networkMenu = new wxMenu;
    m_networkMenu->Append(ID_ONLINE, _("&Online"), wxEmptyString, wxITEM_RADIO);
    m_networkMenu->Check(ID_ONLINE, true);
    m_networkMenu->Append(ID_OFFLINE, _("O&ffline"), wxEmptyString, wxITEM_RADIO);
    m_networkMenu->AppendSeparator();
    m_networkMenu->Append(ID_RESCAN, _("Network &Rescan"), wxEmptyString, wxITEM_NORMAL);
    m_networkMenu->AppendSeparator();
    m_networkMenu->Append(ID_NET_CONFIG, _("Network &Configuration"), wxEmptyString, wxITEM_NORMAL);
    m_networkMenu->Append(ID_NET_DRIVER_TEST, _("Network &Driver Test"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_networkMenu, _("&Network"));

    m_workspaceMenu = new wxMenu;
    m_workspaceMenu->Append(ID_CLEAR_WORKSPACE, _("&Clear Workspace"), wxEmptyString, wxITEM_NORMAL);
    m_workspaceMenu->AppendSeparator();
    m_workspaceMenu->Append(ID_SETUP_MODE, _("&Setup Mode"), wxEmptyString, wxITEM_RADIO);
    m_workspaceMenu->Check(ID_SETUP_MODE, true);
    m_workspaceMenu->Append(ID_EDIT_MODE, _("&Edit Mode"), wxEmptyString, wxITEM_RADIO);
    m_workspaceMenu->Append(ID_LIVE_MODE, _("&Live Mode"), wxEmptyString, wxITEM_RADIO);
    bar->Append(m_workspaceMenu, _("&Workspace"));

    m_deviceMenu = new wxMenu;
    m_deviceMenu->Append(ID_ADD_DEMO, _("&Add Demo Device"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->Append(ID_REMOVE_DEVICE, _("&Remove Device"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->Append(ID_REMOVE_ALL, _("Remove A&ll Devices"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->AppendSeparator();
    m_deviceMenu->Append(ID_LOAD_PRESET, _("Load &Preset File"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->Append(ID_SAVE_PRESET, _("Sa&ve Preset File"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->AppendSeparator();
    m_deviceMenu->Append(ID_GROUP_ASSIGN, _("&Group Assign"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->AppendSeparator();
    m_deviceMenu->Append(ID_ASSIGN_ARRAY, _("Assign &to Array"), wxEmptyString, wxITEM_NORMAL);
    m_deviceMenu->Append(ID_REMOVE_FROM_ARRAY, _("Remove &from Array"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_deviceMenu, _("&Device"));

    m_arrayMenu = new wxMenu;
    m_arrayMenu->Append(ID_CREATE_ARRAY, _("&Create Array"), wxEmptyString, wxITEM_NORMAL);
    m_arrayMenu->Append(ID_REMOVE_ARRAY, _("&Remove Array"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_arrayMenu, _("&Array"));

    m_viewMenu = new wxMenu;
    m_viewMenu->Append(ID_OPEN_EDITOR, _("&Open Editor"), wxEmptyString, wxITEM_NORMAL);
    m_viewMenu->Append(ID_CLOSE_EDITOR, _("&Close Editor"), wxEmptyString, wxITEM_NORMAL);
    m_viewMenu->Append(ID_DOCK_EDITOR, _("&Dock Editor Panel"), wxEmptyString, wxITEM_NORMAL);
    m_viewMenu->AppendSeparator();
    m_viewMenu->Append(ID_VIEW_INFO, _("View &Info Panel"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_viewMenu, _("&View"));

    m_helpMenu = new wxMenu;
    m_helpMenu->Append(ID_ABOUT, _("&About"), wxEmptyString, wxITEM_NORMAL);
    m_helpMenu->Append(ID_HELP, _("&Help"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_helpMenu, _("&Help"));

    m_reservedMenu = new wxMenu;
    m_reservedMenu->Append(ID_QZS_PRESET_DATA, _("&Get QZS Preset Data"), wxEmptyString, wxITEM_NORMAL);
    m_reservedMenu->Append(ID_RD2, _("MenuRD-&2"), wxEmptyString, wxITEM_NORMAL);
    m_reservedMenu->Append(ID_RD3, _("MenuRD-&3"), wxEmptyString, wxITEM_NORMAL);
    m_reservedMenu->Append(ID_RD4, _("MenuRD-&4"), wxEmptyString, wxITEM_NORMAL);
    bar->Append(m_reservedMenu, _("&Reserved R&&D"));

    SetMenuBar(bar);
}

void MainFrame::BuildModeToolBar()
{
    m_modeToolBar = NewSideToolBar(this, ID_MODE_TOOLBAR, 0, "ModeToolbar");
    const struct {
        int id;
        const char* label;
        const char* bitmap;
        const char* tip;
    } tools[] = {
        {ID_TOOL_SETUP, "Setup", "Resources/Icn/im001.001", "Setup Mode"},
        {ID_TOOL_EDIT, "Edit", "Resources/Icn/im002.001", "Edit Mode"},
        {ID_TOOL_LIVE, "Live", "Resources/Icn/im003.001", "Check Mode"},
    };
    for (const auto& t : tools)
        m_modeToolBar->AddTool(t.id, wxGetTranslation(t.label), GetBitmapResource(t.bitmap), wxNullBitmap,
                               wxITEM_RADIO, wxGetTranslation(t.tip), wxGetTranslation(t.tip), nullptr);
    m_modeToolBar->Realize();
    m_auiManager.AddPane(m_modeToolBar, SidePane("ModeToolBar", _("MODE"), 0));
}

void MainFrame::BuildEditToolBar()
{
    m_editToolBar = NewSideToolBar(this, ID_EDIT_TOOLBAR, wxAUI_TB_GRIPPER, "Edit Toolbar");
    for (int i = 0; i < 4; ++i) {
        auto* button = new wxToggleButton(m_editToolBar, ID_EDIT_BUTTON0 + i, wxEmptyString, wxDefaultPosition,
                                          wxSize(50, 32), 0, wxDefaultValidator, "check");
        button->SetName(wxString::Format("ID_PEditButton%d", i));
        button->SetValue(i == 0);
        m_editToolBar->AddControl(button, wxEmptyString);
    }
    m_editToolBar->Realize();
    m_auiManager.AddPane(m_editToolBar, SidePane("EditToolbar", _("VIEW"), 1));
}

wxAuiFloatingFrame* IdleAuiManager::CreateFloatingFrame(wxWindow* parent, const wxAuiPaneInfo& pane)
{
    wxAuiFloatingFrame* frame = wxAuiManager::CreateFloatingFrame(parent, pane);
    sonvia::WantIdleEvents(*frame);
    return frame;
}

void MainFrame::BuildActionToolBar()
{
    m_actionToolBar =
        NewToolBar(this, ID_ACTION_TOOLBAR, static_cast<long>(wxAUI_TB_GRIPPER) | static_cast<long>(wxBORDER_NONE));
    m_actionToolBar->SetName("ActioToolbar");
    sonvia::WantIdleEvents(*m_actionToolBar);
    const auto tool = [this](int id, const char* label, const char* bitmap, const char* disabled = nullptr) {
        const wxString text = wxGetTranslation(label);
        m_actionToolBar->AddTool(id, text, GetBitmapResource(bitmap),
                                 disabled != nullptr ? GetBitmapResource(disabled) : wxNullBitmap, wxITEM_NORMAL, text,
                                 wxEmptyString, nullptr);
    };
    tool(ID_TOOL_ONLINE, "Online", "Resources/Icn/it001.001", "Resources/Icn/it001b.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_OPEN_EDITOR, "Open Editor", "Resources/Icn/it002.001");
    tool(ID_TOOL_CLOSE_EDITOR, "Close Editor", "Resources/Icn/it003.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_GROUP_ASSIGN, "Group Assign", "Resources/Icn/it004.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_CREATE_ARRAY, "Create Array", "Resources/Icn/it005.001");
    tool(ID_TOOL_ARRAY_ASSIGN, "Array Assign", "Resources/Icn/it006.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_LOAD_SNAPSHOT, "Load Snapshot", "Resources/Icn/it007.001");
    tool(ID_TOOL_SAVE_SNAPSHOT, "Save Snapshot", "Resources/Icn/it008.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_LINK, "Link", "Resources/Icn/it009.001", "Resources/Icn/it009b.001");
    m_actionToolBar->AddSeparator();
    tool(ID_TOOL_SETTINGS, "Settings", "Resources/Icn/it012.001");
    m_actionToolBar->AddSeparator();
    m_actionToolBar->AddSpacer(3);
    m_actionToolBar->AddSeparator();
    m_syncModeIcon = new wxStaticBitmap(m_actionToolBar, ID_SYNC_PICTURE, GetBitmapResource("Resources/Icn/it013.001"),
                                        wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "staticBitmap");
    m_syncModeIcon->SetName("wxID_STATIC");
    m_syncModeIcon->SetToolTip(_("Sync mode: open Settings to change"));
    m_actionToolBar->AddControl(m_syncModeIcon, wxEmptyString);
    m_actionToolBar->Realize();
    m_auiManager.AddPane(m_actionToolBar, ToolBarPane()
                                              .Name("ActionToolbar")
                                              .Caption(_("ActionToolbar"))
                                              .Top()
                                              .Layer(15)
                                              .LeftDockable(false)
                                              .RightDockable(false)
                                              .CaptionVisible(false)
                                              .DestroyOnClose(false)
                                              .Resizable(false)
                                              .Floatable(false)
                                              .Gripper(true));
}

void MainFrame::InitStatusBar()
{
    // A text field is as wide as its widest text, with room for the field's borders.
    int widths[sonvia::kStatusFields];
    for (int i = 0; i < sonvia::kStatusFields; ++i) {
        const int fixed = sonvia::kStatusFixedWidths[static_cast<size_t>(i)];
        widths[i] = fixed > 0 ? fixed
                              : sonvia::WidestText(*m_statusBar, sonvia::StatusTexts(i)) +
                                    2 * m_statusBar->GetBorderX() + kStatusTextRoom;
    }
    m_statusBar->SetFieldsCount(sonvia::kStatusFields, widths);
    m_statusBar->SetStatusText(sonvia::StatusText(0, 0), 0);
    wxRect field;
    if (m_statusBar->GetFieldRect(1, field)) {
        const wxSize size(field.width, field.height / 2);
        m_syncGauge->SetSize(size);
        m_syncGauge->SetForegroundColour(wxColour(0, 0, 180));
        m_syncGauge->Move(field.x, field.y + (field.height - size.y) / 2);
    }
    for (int i = 3; i < sonvia::kStatusFields; ++i)
        m_statusBar->SetStatusText(sonvia::StatusText(i, sonvia::kLabelOnly), i);
}

void MainFrame::OnStartOnline(wxTimerEvent&)
{
    // A yield during start-up runs timers too; the loop itself must run.
    if (wxEventLoopBase::GetActive() == nullptr || !m_online) {
        if (m_online)
            m_startOnline.StartOnce(100);
        return;
    }
    GoOnline();
    UpdateMenus();
    UpdateStatusBar();
    UpdateToolbars();
}

void MainFrame::OnViewInfo(wxCommandEvent&)
{
    m_auiManager.GetPane("InfoControl").Show();
    FitPanes();
}

namespace {

// The info pane gives up height down to this.
int LeastInfoHeight(const InfoTextCtrl& info)
{
    return std::max(kSmallestInfoHeight, info.GetLeastHeight());
}

// Makes the docked pane of the window that high at the next update, with the dock it is in,
// which otherwise keeps its height once made; false when it is that high already or not
// docked. The docking manager's saved layout is the one place that gives a dock its size.
bool SetDockedHeight(wxAuiManager& manager, wxWindow* window, int height)
{
    const wxAuiPaneInfo& pane = manager.GetPane(window);
    if (!pane.IsOk() || !pane.IsShown() || !pane.IsDocked() || window->GetSize().y == height)
        return false;
    // The manager reads a ";" in a caption as the caption's end: the layout goes without
    // captions, and they are put back.
    wxAuiPaneInfoArray& panes = manager.GetAllPanes();
    std::vector<wxString> captions;
    for (size_t i = 0; i < panes.GetCount(); ++i) {
        captions.push_back(panes.Item(i).caption);
        panes.Item(i).caption.clear();
    }
    const auto putBack = [&] {
        for (size_t i = 0; i < panes.GetCount() && i < captions.size(); ++i)
            panes.Item(i).caption = captions[i];
    };
    wxString layout = manager.SavePerspective();
    putBack();
    const wxString key =
        wxString::Format("|dock_size(%d,%d,%d)=", pane.dock_direction, pane.dock_layer, pane.dock_row);
    const int at = layout.Find(key);
    if (at == wxNOT_FOUND)
        return false;
    const size_t start = static_cast<size_t>(at) + key.length();
    const size_t end = layout.find('|', start);
    long size = 0;
    if (end == wxString::npos || !layout.substr(start, end - start).ToLong(&size))
        return false;
    // The dock's height holds the pane's caption and border beside its window.
    const long wanted = std::max(0L, size + height - window->GetSize().y);
    layout.replace(start, end - start, wxString::Format("%ld", wanted));
    const bool loaded = manager.LoadPerspective(layout, false);
    putBack();
    return loaded;
}

} // namespace

void MainFrame::FitPanes()
{
    // The panes are drawn once they stand where they stay.
    sonvia::HeldDrawing held(this);
    m_auiManager.Update();
    FitDocks();
    m_fittedHeight = GetClientSize().y;
    KeepWorkspaceOpen(true);
}

namespace {

bool ShownDocked(wxAuiManager& manager, const char* name)
{
    const wxAuiPaneInfo& pane = manager.GetPane(name);
    return pane.IsOk() && pane.IsShown() && pane.IsDocked();
}

} // namespace

MainFrame::PaneRows MainFrame::MeasurePaneRows(bool beforeLayout)
{
    PaneRows rows;
    rows.editor = m_editorPanel != nullptr && ShownDocked(m_auiManager, "EditNotebook");
    rows.info = m_infoCtrl != nullptr && ShownDocked(m_auiManager, "InfoControl");
    rows.editorHeight = rows.editor ? m_editorPanel->GetSize().y : 0;
    rows.infoHeight = rows.info ? m_infoCtrl->GetSize().y : 0;
    const int workspace = m_canvasWindow->GetSize().y;
    // Before the layout of a new size the windows still have the old one's heights: only the
    // docking manager's sizer tells the rows then.
    rows.fixed = beforeLayout ? 0 : GetClientSize().y - workspace - rows.editorHeight - rows.infoHeight;
    // A window too low for the panes gives the workspace no height at all, and the rows
    // around it are more than the window shows: the docking manager lays the window out by
    // its sizer, whose least height holds the docks at their sizes and the workspace pane at
    // its least size.
    const wxAuiPaneInfo& centre = m_auiManager.GetPane(m_canvasWindow);
    if (wxSizer* sizer = GetSizer(); sizer != nullptr && centre.IsOk() && centre.min_size.y > 0)
        rows.fixed = std::max(rows.fixed,
                              sizer->CalcMin().y - centre.min_size.y - rows.editorHeight - rows.infoHeight);
    return rows;
}

bool MainFrame::FitDocks(bool beforeLayout)
{
    if (m_canvasWindow == nullptr)
        return false;
    const PaneRows rows = MeasurePaneRows(beforeLayout);
    if (beforeLayout && rows.fixed <= 0)
        return false;
    const bool editor = rows.editor && m_editorPanel->GetNotebook() != nullptr;
    if (!editor && !rows.info)
        return false;
    // The height the three windows share, and the least each takes: the editor gets the
    // height its pages want first, then the workspace what it needs to be usable beside the
    // info pane's height, then the info pane; each gives way down to its least. Only the
    // window's height and what the panes want count, not the heights they had before.
    const int room = GetClientSize().y - rows.fixed;
    const int leastInfo = rows.info ? LeastInfoHeight(*m_infoCtrl) : 0;
    bool changed = false;
    int editorHeight = 0;
    if (editor) {
        editorHeight = std::max(kLeastEditorHeight,
                                std::min(m_editorPanel->WantedHeight(), room - kSmallestWorkspace.y - leastInfo));
        changed = SetDockedHeight(m_auiManager, m_editorPanel, editorHeight) || changed;
    }
    if (rows.info) {
        // A user who made the info pane higher keeps that height while there is room.
        const int kept = std::max(kInfoHeight, rows.infoHeight);
        const int info = std::max(leastInfo, std::min(kept, room - editorHeight - kUsableWorkspaceHeight));
        changed = SetDockedHeight(m_auiManager, m_infoCtrl, info) || changed;
    }
    if (changed)
        m_auiManager.Update();
    return changed;
}

void MainFrame::KeepWorkspaceOpen(bool grow)
{
    if (m_canvasWindow == nullptr)
        return;
    // The docks keep their sizes when the window shrinks, but for the editor and the info pane,
    // which give up height down to their least (FitPanes); the workspace gives way, and below
    // its smallest size its scroll bars cannot be laid out. A window that has become too low
    // for the panes shown (the editor opened or the info pane shown in it) is made as high as
    // they need: otherwise the workspace is given no height and stays drawn over the editor.
    const PaneRows rows = MeasurePaneRows();
    const wxSize frame = GetSize();
    const wxSize client = GetClientSize();
    int least = rows.fixed + kSmallestWorkspace.y;
    if (rows.editor && m_editorPanel->GetNotebook() != nullptr)
        least += std::min(rows.editorHeight, kLeastEditorHeight);
    else
        least += rows.editorHeight;
    if (rows.info)
        least += std::min(rows.infoHeight, LeastInfoHeight(*m_infoCtrl));
    const int height = frame.y - client.y + least;
    const int width = frame.x - m_canvasWindow->GetSize().x + kSmallestWorkspace.x;
    SetMinSize(wxSize(std::min(frame.x, width), grow ? height : std::min(frame.y, height)));
    if (grow && frame.y < height)
        SetSize(frame.x, height);
}

void MainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    if (event.GetPane() != nullptr && event.GetPane()->name == "EditNotebook")
        CloseEditor();
}

void MainFrame::OnChar(wxKeyEvent& event)
{
    // The Delete key is bound with the workspace commands.
    event.Skip();
}

void MainFrame::OnExit(wxCommandEvent&)
{
    Destroy();
}

void MainFrame::OnNoAction(wxCommandEvent&) {}

void MainFrame::OnResetKey(wxCommandEvent&)
{
    OnResetHotKey();
}
