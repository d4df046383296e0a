#include "ShellFixture.h"

#include "app/InfoTextCtrl.h"
#include "app/MainFrame.h"
#include "app/WarningWindows.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"
#include "net/NetFakes.h"
#include "widgets/IdleEvents.h"
#include "net/SimDaemon.h"
#include "net/DaemonConfig.h"
#include "net/DeviceSeconds.h"
#include "vscpd-sim/SimDevices.h"

#include <wx/aui/auibar.h>
#include <wx/checkbox.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/statbmp.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/tglbtn.h>
#include <wx/uiaction.h>

#include <iterator>
#include <set>

using namespace sonvia::test;
using sonvia::SimDevices;

namespace {

// A notebook with one plain tab, under a class name of the test's own.
class ShellTestNotebook : public CBaseEditorNotebook {
public:
    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override
    {
        if (!CBaseEditorNotebook::CreateEditor(parent, node, array, size))
            return false;
        auto* page = new wxPanel(this);
        new wxStaticText(page, wxID_ANY, "test notebook", wxPoint(20, 20));
        AddPage(page, "Tab");
        return true;
    }
    wxString GetCaption() override { return "test notebook caption"; }
    wxDECLARE_DYNAMIC_CLASS(ShellTestNotebook);
};
wxIMPLEMENT_DYNAMIC_CLASS(ShellTestNotebook, CBaseEditorNotebook);

// The class under a name of the type table for the life of the object.
class ScopedClassName {
public:
    ScopedClassName(const wxString& name, const wxClassInfo* cls) : m_name(name)
    {
        if (wxClassInfo::FindClass(m_name) == nullptr)
            m_info = new wxClassInfo(m_name.wc_str(), cls, nullptr, cls->GetSize(), cls->GetConstructor());
    }
    ~ScopedClassName() { delete m_info; }
    bool IsOk() const { return m_info != nullptr; }

private:
    wxString m_name;
    wxClassInfo* m_info = nullptr;
};

int Count(const wxString& text, const wxString& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

} // namespace

TEST(MainWindowLayout, StatusBarToolBarsPanesAndMenusAtStart)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;

    wxStatusBar* bar = f.m_statusBar;
    ASSERT_EQ(bar->GetFieldsCount(), 8);
    // The gauge field and the empty field keep their widths; the text fields are as wide as
    // their texts (PaneLayout tests).
    const int widths[3] = {0, 80, 40};
    for (int i = 1; i < 3; ++i) {
        wxRect field;
        ASSERT_TRUE(bar->GetFieldRect(i, field));
        // GTK draws a separator between the fields of the given widths.
        EXPECT_NEAR(field.width, widths[i], 4) << i;
    }
    EXPECT_EQ(bar->GetId(), 10172);
    EXPECT_EQ(bar->GetName(), "Status Bar");
    wxRect gaugeField;
    bar->GetFieldRect(1, gaugeField);
    const wxRect gauge = f.m_syncGauge->GetRect();
    EXPECT_EQ(f.m_syncGauge->GetName(), "ID_PSyncMeter");
    EXPECT_EQ(gauge.width, gaugeField.width);
    EXPECT_EQ(gauge.height, gaugeField.height / 2);
    EXPECT_EQ(gauge.x, gaugeField.x);
    EXPECT_EQ(gauge.y, gaugeField.y + (gaugeField.height - gauge.height) / 2);
    EXPECT_EQ(f.m_syncGauge->GetValue(), 1);

    // The defaults: start off line, sync down, no group link, user options.
    EXPECT_EQ(s.Field(0), " ");
    EXPECT_EQ(s.Field(3), "Connection: Offline ");
    EXPECT_EQ(s.Field(4), "Sync: SYNC-DOWN ");
    EXPECT_EQ(s.Field(5), "Group Link: Not Active ");
    EXPECT_EQ(s.Field(6), "Mode: SETUP ");
    EXPECT_EQ(s.Field(7), "Sonvia: USER ");
    EXPECT_TRUE(s.Checked(MainFrame::ID_OFFLINE));
    EXPECT_FALSE(s.Checked(MainFrame::ID_ONLINE));
    EXPECT_TRUE(s.Checked(MainFrame::ID_SETUP_MODE));
    EXPECT_TRUE(f.GetMenuBar()->IsEnabled(MainFrame::ID_ADD_DEMO));
    EXPECT_FALSE(f.GetMenuBar()->IsEnabled(MainFrame::ID_RESCAN));
    // Below full access in advanced mode the advanced items and menu are gone.
    EXPECT_FALSE(s.HasItem(MainFrame::ID_NET_CONFIG));
    EXPECT_FALSE(s.HasItem(MainFrame::ID_NET_DRIVER_TEST));
    EXPECT_EQ(f.GetMenuBar()->FindMenu("Reserved R&&D"), wxNOT_FOUND);
    EXPECT_EQ(f.m_reservedMenu, nullptr);

    // Panes: info and editor hidden, the canvas in the centre.
    EXPECT_FALSE(f.m_auiManager.GetPane("InfoControl").IsShown());
    EXPECT_FALSE(f.m_auiManager.GetPane("EditNotebook").IsShown());
    EXPECT_TRUE(f.m_auiManager.GetPane("ShapeCanvas").IsShown());
    EXPECT_EQ(f.m_auiManager.GetPane("EditNotebook").window->GetId(), 10148);
    EXPECT_EQ(f.m_auiManager.GetPane("EditNotebook").window->GetName(), "ID_PEditorPanel");
    EXPECT_EQ(f.GetCanvasWindow()->GetName(), "ShapeCanvas");
    s.Command(MainFrame::ID_VIEW_INFO);
    EXPECT_TRUE(f.m_auiManager.GetPane("InfoControl").IsShown());

    // Tool bars by their window names and ids.
    EXPECT_EQ(f.m_modeToolBar->GetName(), "ModeToolbar");
    EXPECT_EQ(f.m_editToolBar->GetName(), "Edit Toolbar");
    EXPECT_EQ(f.m_actionToolBar->GetName(), "ActioToolbar");
    EXPECT_EQ(f.m_actionToolBar->GetToolShortHelp(MainFrame::ID_TOOL_ONLINE), "Go Online");
    EXPECT_EQ(f.m_syncModeIcon->GetName(), "wxID_STATIC");
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.m_editViewButtons[static_cast<size_t>(i)]->GetName(), wxString::Format("ID_PEditButton%d", i));
    EXPECT_TRUE(boxes.messages.empty());
    SaveShot(&f, "window-setup");
}

// No window of the program handles update-UI events: none gets one on each wake-up of the
// event loop, which would visit every window of the canvas and the editor.
TEST(MainWindowLayout, NoUpdateUiEventOnEveryWakeUp)
{
    TempHome home;
    Boxes boxes;
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL);
    Shell s;
    EXPECT_FALSE(wxUpdateUIEvent::CanUpdate(s.frame->GetCanvasWindow()));
    EXPECT_FALSE(wxUpdateUIEvent::CanUpdate(s.frame));
}

// Idle events go only to the windows that ask for them: a plain window gets none on a
// wake-up of the event loop, one that asks still does, and so do the tool bars and a
// floating pane's frame, which the docking library serves from their idle handlers.
TEST(MainWindowLayout, IdleEventsOnlyToWindowsThatAskForThem)
{
    TempHome home;
    Boxes boxes;
    wxIdleEvent::SetMode(wxIDLE_PROCESS_ALL);
    Shell s;
    MainFrame& f = *s.frame;
    EXPECT_EQ(wxIdleEvent::GetMode(), wxIDLE_PROCESS_SPECIFIED);
    for (wxWindow* bar : {static_cast<wxWindow*>(f.m_modeToolBar), static_cast<wxWindow*>(f.m_editToolBar),
                          static_cast<wxWindow*>(f.m_actionToolBar)})
        EXPECT_TRUE(bar->HasExtraStyle(wxWS_EX_PROCESS_IDLE)) << bar->GetName();
    wxAuiFloatingFrame* floating = f.m_auiManager.CreateFloatingFrame(&f, wxAuiPaneInfo().Name("idle test"));
    EXPECT_TRUE(floating->HasExtraStyle(wxWS_EX_PROCESS_IDLE));
    floating->Destroy();

    auto* plain = new wxPanel(&f);
    auto* asking = new wxPanel(&f);
    sonvia::WantIdleEvents(*asking);
    int plainIdles = 0;
    int askingIdles = 0;
    plain->Bind(wxEVT_IDLE, [&plainIdles](wxIdleEvent& e) { ++plainIdles; e.Skip(); });
    asking->Bind(wxEVT_IDLE, [&askingIdles](wxIdleEvent& e) { ++askingIdles; e.Skip(); });
    wxIdleEvent idle;
    f.SendIdleEvents(idle);
    EXPECT_EQ(plainIdles, 0);
    EXPECT_EQ(askingIdles, 1);
    plain->Destroy();
    asking->Destroy();
}

TEST(MainWindowLayout, AdvancedMenusOnlyForFullAccessInAdvancedMode)
{
    TempHome home;
    Shell s([](MainFrame& f) {
        f.m_options.m_advancedMode = 1;
        f.m_options.m_accessLevel = 3;
    });
    EXPECT_TRUE(s.HasItem(MainFrame::ID_NET_CONFIG));
    EXPECT_TRUE(s.HasItem(MainFrame::ID_NET_DRIVER_TEST));
    EXPECT_NE(s.frame->GetMenuBar()->FindMenu("Reserved R&&D"), wxNOT_FOUND);
    EXPECT_EQ(s.Field(7), "Sonvia: FACTORY ");

    // Every title and item has a mnemonic of its own within its bar or menu, and the
    // titles show their texts, "&" included.
    wxMenuBar* bar = s.frame->GetMenuBar();
    const char* const titles[] = {"File", "Network", "Workspace", "Device", "Array", "View", "Help", "Reserved R&D"};
    ASSERT_EQ(bar->GetMenuCount(), std::size(titles));
    const auto mnemonic = [](const wxString& label) {
        for (size_t i = 0; i + 1 < label.length(); ++i) {
            if (label[i] == '&' && label[i + 1] == '&')
                ++i;
            else if (label[i] == '&')
                return wxString(label[i + 1]).Lower();
        }
        return wxString();
    };
    std::set<wxString> titleKeys;
    for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
        EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);
        const wxString key = mnemonic(bar->GetMenuLabel(i));
        EXPECT_FALSE(key.empty()) << titles[i];
        EXPECT_TRUE(titleKeys.insert(key).second) << titles[i];
        std::vector<wxMenu*> menus{bar->GetMenu(i)};
        for (size_t m = 0; m < menus.size(); ++m) {
            std::set<wxString> itemKeys;
            for (wxMenuItem* item : menus[m]->GetMenuItems()) {
                if (item->IsSeparator())
                    continue;
                if (item->IsSubMenu())
                    menus.push_back(item->GetSubMenu());
                const wxString itemKey = mnemonic(item->GetItemLabel());
                EXPECT_FALSE(itemKey.empty()) << item->GetItemLabel();
                EXPECT_TRUE(itemKeys.insert(itemKey).second) << item->GetItemLabel();
            }
        }
    }
    EXPECT_EQ(bar->GetLabel(MainFrame::ID_EXIT), "E&xit");
    // Off line: configuration offered, the driver test not.
    EXPECT_TRUE(s.frame->GetMenuBar()->IsEnabled(MainFrame::ID_NET_CONFIG));
    EXPECT_FALSE(s.frame->GetMenuBar()->IsEnabled(MainFrame::ID_NET_DRIVER_TEST));

    // Once removed for a lower level, they stay removed when the level rises again.
    s.frame->m_options.m_accessLevel = 2;
    s.frame->UpdateMenus();
    EXPECT_FALSE(s.HasItem(MainFrame::ID_NET_CONFIG));
    EXPECT_EQ(s.frame->m_reservedMenu, nullptr);
    s.frame->m_options.m_accessLevel = 3;
    s.frame->UpdateMenus();
    EXPECT_FALSE(s.HasItem(MainFrame::ID_NET_CONFIG));
}

TEST(MainWindowModes, ModesRelabelTheViewButtonsAndResetTheView)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;
    using Labels = std::vector<wxString>;
    EXPECT_EQ(s.ShownLabels(), (Labels{"Find", "Name", "Preset"}));

    s.ToggleView(2);
    EXPECT_EQ(f.GetEditView(), 2);
    EXPECT_TRUE(f.m_editViewButtons[2]->GetValue());
    EXPECT_FALSE(f.m_editViewButtons[0]->GetValue());
    EXPECT_EQ(f.m_editViewButtons[2]->GetBackgroundColour(), wxColour(16, 20, 120));
    EXPECT_EQ(f.m_editViewButtons[2]->GetForegroundColour(), *wxWHITE);
    EXPECT_EQ(f.m_editViewButtons[0]->GetBackgroundColour(), wxColour(192, 192, 192));
    // Clicking the pressed button keeps it pressed and the view as it is.
    s.ToggleView(2);
    EXPECT_EQ(f.GetEditView(), 2);
    EXPECT_TRUE(f.m_editViewButtons[2]->GetValue());

    // The mode already set, from the menu or the tool bar, changes nothing.
    s.Command(MainFrame::ID_SETUP_MODE);
    s.Command(MainFrame::ID_TOOL_SETUP);
    EXPECT_EQ(f.GetEditView(), 2);

    const struct {
        int command;
        int mode;
        const char* field;
        Labels labels;
        bool deviceCommands;
    } cases[] = {
        {MainFrame::ID_EDIT_MODE, 1, "Mode: EDIT ", {"Find", "Name", "Preset", "Signal"}, false},
        {MainFrame::ID_TOOL_LIVE, 2, "Mode: LIVE ", {"Signal"}, false},
        {MainFrame::ID_TOOL_EDIT, 1, "Mode: EDIT ", {"Find", "Name", "Preset", "Signal"}, false},
        {MainFrame::ID_SETUP_MODE, 0, "Mode: SETUP ", {"Find", "Name", "Preset"}, true},
        {MainFrame::ID_LIVE_MODE, 2, "Mode: LIVE ", {"Signal"}, false},
    };
    for (const auto& c : cases) {
        s.ToggleView(static_cast<int>(c.labels.size()) - 1);
        s.Command(c.command);
        EXPECT_EQ(f.GetMode(), c.mode) << c.command;
        EXPECT_EQ(f.GetEditView(), 0) << c.command;
        EXPECT_EQ(s.Field(6), c.field);
        EXPECT_EQ(s.ShownLabels(), c.labels) << c.command;
        EXPECT_TRUE(f.m_editViewButtons[0]->GetValue());
        EXPECT_TRUE(s.Checked(MainFrame::ID_SETUP_MODE + c.mode));
        EXPECT_TRUE(f.m_modeToolBar->GetToolToggled(MainFrame::ID_TOOL_SETUP + c.mode));
        EXPECT_FALSE(f.m_modeToolBar->GetToolToggled(MainFrame::ID_TOOL_SETUP + (c.mode + 1) % 3));
        for (int id : {MainFrame::ID_ADD_DEMO, MainFrame::ID_REMOVE_DEVICE, MainFrame::ID_REMOVE_ALL})
            EXPECT_EQ(f.GetMenuBar()->IsEnabled(id), c.deviceCommands) << id;
        if (c.mode == 1)
            SaveShot(&f, "window-edit");
        if (c.mode == 2)
            SaveShot(&f, "window-live");
    }

    // The group link switch flips the field and the tool's tip, and writes no file.
    const auto settingsBefore = ReadBytes(home.File("SonviaQzapp.set"));
    s.Command(MainFrame::ID_TOOL_LINK);
    EXPECT_EQ(s.Field(5), "Group Link: Active ");
    EXPECT_EQ(f.m_actionToolBar->GetToolShortHelp(MainFrame::ID_TOOL_LINK), "Disable Group Link");
    s.Command(MainFrame::ID_TOOL_LINK);
    EXPECT_EQ(s.Field(5), "Group Link: Not Active ");
    EXPECT_EQ(f.m_actionToolBar->GetToolShortHelp(MainFrame::ID_TOOL_LINK), "Enable Group Link");
    EXPECT_EQ(ReadBytes(home.File("SonviaQzapp.set")), settingsBefore);

    f.m_settings.m_syncMaster = 0;
    f.UpdateStatusBar();
    EXPECT_EQ(s.Field(4), "Sync: READ-UP ");
    f.ShowSyncProgress(2);
    EXPECT_EQ(s.Field(0), "Device Syncing...");
    f.ShowSyncProgress(0);
    EXPECT_EQ(s.Field(0), " ");
    EXPECT_EQ(f.m_syncGauge->GetValue(), 1);
}

TEST(MainWindowNetwork, OnAndOffLineThroughTheMenuAndTheTool)
{
    TempHome home;
    Boxes boxes;
    Shell s([](MainFrame& f) { f.m_options.m_advancedMode = 1, f.m_options.m_accessLevel = 3; });
    MainFrame& f = *s.frame;

    s.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(f.IsOnline());
    EXPECT_TRUE(f.m_netManager.IsOpen());
    ASSERT_NE(f.m_progressDialog, nullptr);
    EXPECT_EQ(s.Field(3), "Connection: Online ");
    EXPECT_TRUE(s.Checked(MainFrame::ID_ONLINE));
    EXPECT_TRUE(f.GetMenuBar()->IsEnabled(MainFrame::ID_RESCAN));
    EXPECT_FALSE(f.GetMenuBar()->IsEnabled(MainFrame::ID_NET_CONFIG));
    EXPECT_TRUE(f.GetMenuBar()->IsEnabled(MainFrame::ID_NET_DRIVER_TEST));
    EXPECT_FALSE(f.GetMenuBar()->IsEnabled(MainFrame::ID_ADD_DEMO));
    EXPECT_EQ(f.m_actionToolBar->GetToolShortHelp(MainFrame::ID_TOOL_ONLINE), "Go Offline");
    const wxString sep = "----------------------------";
    EXPECT_NE(s.PaneText().find(sep + "\n") , wxString::npos);
    EXPECT_NE(s.PaneText().find("OPEN COMMUNICATION.\n"), wxString::npos);
    EXPECT_NE(s.PaneText().find("Start comm: Search for connected devices."), wxString::npos);

    // The progress dialog: a second start keeps the first; pulse and end.
    wxProgressDialog* progress = f.m_progressDialog;
    f.StartProgress("other", "other");
    EXPECT_EQ(f.m_progressDialog, progress);
    EXPECT_EQ(progress->GetTitle(), "Network Scan.");
    f.EndProgress();
    EXPECT_EQ(f.m_progressDialog, nullptr);
    f.PulseProgress("nothing open");
    f.EndProgress();

    // "Online" again does not open a second time.
    const size_t created = s.factory.log.created.size();
    s.Command(MainFrame::ID_ONLINE);
    EXPECT_EQ(s.factory.log.created.size(), created);

    // Rescan: the closing lines come before the opening lines.
    f.m_infoCtrl->Clear();
    s.Command(MainFrame::ID_RESCAN);
    f.EndProgress();
    const wxString pane = s.PaneText();
    const size_t closed = pane.find("COMMUNICATION CLOSED!");
    const size_t opened = pane.find("OPEN COMMUNICATION.");
    ASSERT_NE(closed, wxString::npos);
    ASSERT_NE(opened, wxString::npos);
    EXPECT_LT(closed, opened);
    EXPECT_EQ(Count(pane, sep), 4);
    EXPECT_TRUE(f.IsOnline());

    s.Command(MainFrame::ID_OFFLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_FALSE(f.m_netManager.IsOpen());
    EXPECT_TRUE(s.factory.log.alive.empty());
    EXPECT_EQ(s.Field(3), "Connection: Offline ");
    EXPECT_TRUE(s.Checked(MainFrame::ID_OFFLINE));

    // The tool switches both ways.
    s.Command(MainFrame::ID_TOOL_ONLINE);
    EXPECT_TRUE(f.IsOnline());
    f.EndProgress();
    s.Command(MainFrame::ID_TOOL_ONLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(MainWindowNetwork, FailedOpenLeavesTheProgramOffLine)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    s.factory.fail = 1;

    s.Command(MainFrame::ID_ONLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_FALSE(f.m_netManager.IsOpen());
    EXPECT_EQ(f.m_progressDialog, nullptr);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Error: cannot open the Communication!|Communication mode");
    EXPECT_EQ(Count(s.PaneText(), "Error: cannot open the Communication!"), 1);
    EXPECT_EQ(s.Field(3), "Connection: Offline ");
    EXPECT_TRUE(s.Checked(MainFrame::ID_OFFLINE));

    // The next try opens normally.
    s.factory.fail = 0;
    s.Command(MainFrame::ID_ONLINE);
    EXPECT_TRUE(f.IsOnline());
}

TEST(MainWindowNetwork, StartsOnLineWhenTheSettingsSaySo)
{
    TempHome home;
    {
        CSettings settings;
        settings.SetDefaults();
        settings.m_startOffline = 0;
        ASSERT_TRUE(settings.SaveFile(home.File("").string()));
    }
    Boxes boxes;
    // Before the event loop runs the network waits for it.
    wxEventLoop loop;
    std::unique_ptr<wxEventLoopActivator> running;
    Shell s;
    EXPECT_FALSE(s.frame->m_netManager.IsOpen());
    running = std::make_unique<wxEventLoopActivator>(&loop);
    EXPECT_TRUE(RunUntil([&s] { return s.frame->m_netManager.IsOpen(); }));
    EXPECT_TRUE(s.frame->IsOnline());
    EXPECT_TRUE(s.Checked(MainFrame::ID_ONLINE));
    EXPECT_EQ(s.Field(3), "Connection: Online ");
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(MainWindowNetwork, WarningsAndTheCorruptedDataMessage)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    f.m_settings.m_warnMultipleDevices = 1;
    const auto addNodes = [&f] {
        f.m_deviceManager.AddDeviceNode(12, 38);
        f.m_deviceManager.AddDeviceNode(13, 38);
    };
    addNodes();

    // Off line: neither warning shows.
    f.ShowCommErrorWarning();
    f.ShowLineArrayWarning();
    EXPECT_EQ(wxWindow::FindWindowById(10067), nullptr);
    EXPECT_EQ(wxWindow::FindWindowById(10153), nullptr);

    // Going on line removes demo nodes.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    addNodes();
    f.ShowCommErrorWarning();
    f.ShowCommErrorWarning();
    int commWindows = 0;
    for (wxWindow* w : wxTopLevelWindows)
        commWindows += w->GetId() == 10067;
    EXPECT_EQ(commWindows, 1);

    f.ShowLineArrayWarning();
    wxWindow* warning = wxWindow::FindWindowById(10153);
    ASSERT_NE(warning, nullptr);
    EXPECT_TRUE(warning->IsShown());
    // The user closes it: hidden, and the next warning shows the same window.
    warning->Close();
    EXPECT_FALSE(warning->IsShown());
    f.ShowLineArrayWarning();
    EXPECT_EQ(wxWindow::FindWindowById(10153), warning);
    EXPECT_TRUE(warning->IsShown());
    s.Command(MainFrame::ID_OFFLINE);
    warning->Close();

    // Its check box is the option: cleared, the warning stays hidden with two devices on line.
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    addNodes();
    auto* again = wxDynamicCast(warning->FindWindow(LineArrayWarning::ID_CheckWarningOpeningSettings), wxCheckBox);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->GetValue());
    again->SetValue(false);
    Click(warning, wxEVT_CHECKBOX, LineArrayWarning::ID_CheckWarningOpeningSettings, 0);
    EXPECT_EQ(f.m_settings.m_warnMultipleDevices, 0);
    f.ShowLineArrayWarning();
    EXPECT_FALSE(warning->IsShown());
    again->SetValue(true);
    Click(warning, wxEVT_CHECKBOX, LineArrayWarning::ID_CheckWarningOpeningSettings, 1);
    EXPECT_EQ(f.m_settings.m_warnMultipleDevices, 1);
    f.m_settings.m_warnMultipleDevices = 0;

    CDeviceNode* node = f.m_deviceManager.FindNode(12);
    ASSERT_NE(node, nullptr);
    boxes.messages.clear();
    f.WarnCorruptedData(*node);
    const wxString type = node->GetTypeName();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Corrupted data on device ID:12 (" + type +
                                     ") detected.\n *** GO OFFLINE! ***\n and check the correct ID assignment!|"
                                     "Device control");
    EXPECT_NE(s.PaneText().find("ID12 - Corrupted data on device ID:12 (" + type + ") detected.\n"), wxString::npos);

    // The ID-conflict warning: closed it hides, a second conflict shows the same window, and
    // "OFFLINE" takes the program off line with the editor closed and the window gone.
    wxWindow* conflict = wxWindow::FindWindowById(CommErrorWarning::kId);
    ASSERT_NE(conflict, nullptr);
    conflict->Close();
    EXPECT_FALSE(conflict->IsShown());
    f.ShowCommErrorWarning();
    EXPECT_EQ(wxWindow::FindWindowById(CommErrorWarning::kId), conflict);
    EXPECT_TRUE(conflict->IsShown());
    f.SelectDevice(node);
    ASSERT_EQ(f.m_editedNode, node);
    Click(conflict, wxEVT_BUTTON, CommErrorWarning::ID_RemoveDeviceConflict);
    RunUntil([&f] { return !f.IsOnline(); });
    EXPECT_FALSE(f.IsOnline());
    EXPECT_EQ(f.m_editedNode, nullptr);
    RunUntil([] { return wxWindow::FindWindowById(CommErrorWarning::kId) == nullptr; });
    EXPECT_EQ(wxWindow::FindWindowById(CommErrorWarning::kId), nullptr);
}

TEST(MainWindowEditor, EditorCommandsAndAStaleSelection)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;

    s.Command(MainFrame::ID_OPEN_EDITOR);
    s.Command(MainFrame::ID_DOCK_EDITOR);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0], "No device to open! Select a device first.|Editor");
    EXPECT_EQ(boxes.messages[1], "No editor panel opened!|Editor");

    // The two-output processor has no editor class.
    CDeviceNode* node = f.m_deviceManager.AddDeviceNode(5, 64);
    CDeviceNode* boot = f.m_deviceManager.AddDeviceNode(6, 70);
    boot->SetBootLoader(true);
    MainFrame::Selection selection;
    f.SetSelectionSource([&selection] { return selection; });

    boxes.messages.clear();
    selection = {{boot, nullptr}};
    s.Command(MainFrame::ID_TOOL_OPEN_EDITOR);
    selection = {{node, nullptr}};
    s.Command(MainFrame::ID_OPEN_EDITOR);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[0], "Device in BOOT mode, not editable.|Device check.");
    EXPECT_EQ(boxes.messages[1], "Device not editable.|Device check.");
    EXPECT_EQ(f.GetEditedNode(), node);
    EXPECT_FALSE(f.IsEditorOpen());
    EXPECT_FALSE(f.m_auiManager.GetPane("EditNotebook").IsShown());

    // The pane's close button closes the editor.
    f.m_auiManager.GetPane("EditNotebook").Show();
    f.m_auiManager.Update();
    wxAuiManagerEvent close(wxEVT_AUI_PANE_CLOSE);
    close.SetManager(&f.m_auiManager);
    close.SetPane(&f.m_auiManager.GetPane("EditNotebook"));
    f.ProcessWindowEvent(close);
    EXPECT_EQ(f.m_editedNode, nullptr);
    EXPECT_FALSE(f.m_auiManager.GetPane("EditNotebook").IsShown());

    // Choose a device, then an array; delete the device; change the mode: the deleted node
    // is never read again.
    auto* array = reinterpret_cast<CArrayShape*>(&selection);
    f.SelectDevice(node);
    f.SelectArray(array);
    EXPECT_EQ(f.m_editedNode, nullptr);
    EXPECT_EQ(f.GetEditedNode(), nullptr);
    f.SelectDevice(node);
    EXPECT_EQ(f.m_editedArray, nullptr);
    ASSERT_TRUE(f.m_deviceManager.DeleteNode(5, true));
    boxes.messages.clear();
    s.Command(MainFrame::ID_EDIT_MODE);
    EXPECT_EQ(f.m_editedNode, nullptr);
    EXPECT_TRUE(boxes.messages.empty());
    s.Command(MainFrame::ID_DOCK_EDITOR);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "No editor panel opened!|Editor");
    SaveShot(&f, "editor-not-editable");
}

TEST(MainWindowHotKey, CtrlShiftRReachesTheResetCommand)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* a = f.m_deviceManager.AddDeviceNode(7, 38);
    CDeviceNode* b = f.m_deviceManager.AddDeviceNode(8, 38);
    f.SetSelectionSource([a, b] { return MainFrame::Selection{{a, nullptr}, {b, nullptr}}; });

    f.Raise();
    f.SetFocus();
    f.GetCanvasWindow()->SetFocus();
    RunUntil([&f] { return f.IsActive() || wxWindow::FindFocus() != nullptr; });
    wxUIActionSimulator sim;
    sim.Char('R', wxMOD_CONTROL | wxMOD_SHIFT);
    ASSERT_TRUE(RunUntil([&boxes] { return !boxes.messages.empty(); }));
    EXPECT_EQ(boxes.messages[0], "Please select only one device!|Device reset.");

    // One device: the question; No sends nothing.
    f.SetSelectionSource([a] { return MainFrame::Selection{{a, nullptr}}; });
    boxes.messages.clear();
    boxes.answer = wxID_NO;
    f.OnResetHotKey();
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].EndsWith("|Device Reset"));
}

TEST(MainWindowKeys, AltFOpensTheFileMenu)
{
    TempHome home;
    Shell s;
    MainFrame& f = *s.frame;
    bool opened = false;
    bool closed = false;
    f.Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& event) {
        opened = opened || event.GetMenu() == f.m_fileMenu;
        event.Skip();
    });
    f.Bind(wxEVT_MENU_CLOSE, [&](wxMenuEvent& event) {
        closed = closed || (opened && event.GetMenu() == f.m_fileMenu);
        event.Skip();
    });
    f.Raise();
    f.GetCanvasWindow()->SetFocus();
    ASSERT_TRUE(RunUntil([&f] { return wxWindow::FindFocus() == f.GetCanvasWindow(); }));
    wxUIActionSimulator sim;
    sim.Char('f', wxMOD_ALT);
    EXPECT_TRUE(RunUntil([&opened] { return opened; }));
    sim.Char(WXK_ESCAPE);
    EXPECT_TRUE(RunUntil([&closed] { return closed; }));
}

// The program's network on the stand-in daemon with four simulated devices: the devices
// are found, the program goes off line and on line again and finds them again.
TEST(MainWindowEndToEnd, FourSimulatedDevicesOnAndOffLine)
{
    TempHome home;
    Boxes boxes;
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    SimDevices::Options options;
    options.vendorIndex = 0;
    sonvia::test::DeviceSeconds seconds;
    SimDevices devices(daemon.Bus(), seconds.Options(options));
    const int types[] = {38, 32, 10, 45};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(devices.Add(i + 1, types[i]));

    Shell s(
        [&daemon](MainFrame& f) {
            sonvia::test::UseDaemon(f.m_netManager, daemon.Host());
        },
        false);
    MainFrame& f = *s.frame;
    // One second of the devices, taken in by the workers, then one of the scan timer.
    const auto tickUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 60 && !done(); ++i) {
            EXPECT_TRUE(seconds.Next(devices, daemon.Bus(), f.m_netManager, f.m_deviceManager));
            RunUntil([] { return true; });
            s.clock.Advance(1);
            f.m_netManager.Tick();
        }
        return done();
    };
    const auto found = [&f, &types] {
        int n = 0;
        for (int nickname = 1; nickname <= 4; ++nickname)
            if (CDeviceNode* node = f.m_deviceManager.FindNode(nickname); node && node->GetTypeCode() == types[nickname - 1])
                ++n;
        return n;
    };

    for (int round = 0; round < 2; ++round) {
        s.Command(MainFrame::ID_ONLINE);
        ASSERT_TRUE(f.IsOnline()) << round;
        EXPECT_EQ(s.Field(3), "Connection: Online ");
        EXPECT_TRUE(tickUntil([&] { return f.m_netManager.GetScanPhase() >= NetManager::kSettling; })) << round;
        EXPECT_EQ(f.m_deviceManager.GetNodeCount(), 4);
        EXPECT_EQ(found(), 4) << round;
        // The first upload has begun: the status bar shows it.
        EXPECT_TRUE(tickUntil([&] { return f.m_netManager.GetUploadingNickname() != -1; })) << round;
        EXPECT_EQ(s.Field(0), "Device Syncing...");
        // Read up, each device stands on the workspace as a shape.
        EXPECT_TRUE(tickUntil([&] {
            int shaped = 0;
            for (int nickname = 1; nickname <= 4; ++nickname)
                if (CDeviceNode* node = f.m_deviceManager.FindNode(nickname);
                    node && node->GetShape() != nullptr && f.GetShapes().IsInDiagram(node->GetShape()))
                    ++shaped;
            return shaped == 4;
        })) << round;
        if (round == 0)
            SaveShot(&f, "online-four-devices");
        s.Command(MainFrame::ID_OFFLINE);
        EXPECT_FALSE(f.IsOnline());
        EXPECT_FALSE(f.m_netManager.HasControllers());
    }
    EXPECT_EQ(Count(s.PaneText(), "4 Devices connected found!"), 2) << s.PaneText();
    EXPECT_EQ(Count(s.PaneText(), "COMMUNICATION CLOSED!"), 2);
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}

// Going on line fails the same way for a refused log-in and a daemon that does not answer;
// the box and the info pane tell them apart below the failure line.
TEST(MainWindowEndToEnd, FailedOpenSaysWhetherTheDaemonRefusedTheLogIn)
{
    TempHome home;
    Boxes boxes;
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    Shell s(
        [&daemon](MainFrame& f) {
            UseDaemon(f.m_netManager, daemon.Host());
            for (auto& entry : f.m_netManager.GetConfig().vscpIfs)
                entry->password = "wrong";
            f.m_netManager.SelectInterface();
        },
        false);
    MainFrame& f = *s.frame;
    const wxString failed = "Error: cannot open the Communication!";
    const wxString refused = "The daemon refused the log-in: check the user name and password.";
    const wxString silent = "The daemon did not answer: check its host and port, and that it runs.";

    s.Command(MainFrame::ID_ONLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_EQ(boxes.messages, std::vector<wxString>{failed + "\n" + refused + "|Communication mode"});
    EXPECT_EQ(Count(s.PaneText(), failed), 1);
    EXPECT_EQ(Count(s.PaneText(), refused), 1);

    // The right password on a daemon that has gone: nobody answers.
    UseDaemon(f.m_netManager, daemon.Host());
    daemon.Stop();
    boxes.messages.clear();
    s.Command(MainFrame::ID_ONLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_EQ(boxes.messages, std::vector<wxString>{failed + "\n" + silent + "|Communication mode"});
    EXPECT_EQ(Count(s.PaneText(), silent), 1);
}

TEST(MainWindowEditor, OpensAndClosesANotebookAndFollowsTheMode)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    CDeviceNode* node = f.m_deviceManager.AddDeviceNode(3, 70);
    ASSERT_NE(node, nullptr);
    // Type 70 names a test class of its own in this window's type table.
    const wxString className = "ShellTestTypeNotebook";
    const_cast<DeviceTypeEntry&>(f.m_deviceTypes.Entry(70)).editorClassName = className;
    ScopedClassName name(className, CLASSINFO(ShellTestNotebook));
    ASSERT_TRUE(name.IsOk());
    f.SetSelectionSource([node] { return MainFrame::Selection{{node, nullptr}}; });

    s.Command(MainFrame::ID_OPEN_EDITOR);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(f.IsEditorOpen());
    EXPECT_TRUE(f.m_auiManager.GetPane("EditNotebook").IsShown());
    ASSERT_NE(f.m_editorPanel->GetNotebook(), nullptr);
    // The notebook fills the pane, at least 300 high.
    CEditorPanel* pane = f.m_editorPanel;
    EXPECT_EQ(pane->GetNotebook()->GetSize(),
              wxSize(pane->GetClientSize().x, std::max(pane->GetClientSize().y, 300)));
    SaveShot(&f, "editor-open");

    // A mode change shows the device again, in the new mode.
    s.Command(MainFrame::ID_LIVE_MODE);
    EXPECT_TRUE(f.IsEditorOpen());
    EXPECT_NE(f.m_editorPanel->GetNotebook(), nullptr);
    EXPECT_TRUE(boxes.messages.empty());

    s.Command(MainFrame::ID_TOOL_CLOSE_EDITOR);
    EXPECT_FALSE(f.IsEditorOpen());
    EXPECT_EQ(f.m_editorPanel->GetNotebook(), nullptr);
    EXPECT_FALSE(f.m_auiManager.GetPane("EditNotebook").IsShown());

    // "Dock Editor Panel" with nothing chosen any more says so.
    s.Command(MainFrame::ID_DOCK_EDITOR);
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "No editor panel opened!|Editor");
}
