// The network configuration and driver test dialogs, on the main window, against the
// stand-in daemon and the test CANAL drivers.
#include "ShellFixture.h"

#include "dialogs/dlgLocalHostTest.h"
#include "dialogs/dlgNetworkConfig.h"
#include "dialogs/dlgSelectDaemonInterface.h"
#include "net/DaemonConfig.h"
#include "net/SimDaemon.h"

#include <dlfcn.h>

#include <algorithm>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/log.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

using namespace sonvia::test;

namespace {

// The configuration with the given numbers of entries, described "C0", "C1", ... and
// "D0", "D1", ...
void SetEntries(NetConfig& config, int canals, int daemons)
{
    // Clearing first makes the result depend on the two counts alone, so one configuration can
    // serve several cases. The vectors own their entries, so a pointer to an earlier entry is dead
    // after this call.
    config.canalIfs.clear();
    config.vscpIfs.clear();
    for (int i = 0; i < canals; ++i) {
        auto entry = std::make_unique<CanalIfEntry>();
        entry->description = wxString::Format("C%d", i);
        entry->path = wxString::Format("/drivers/c%d.so", i);
        entry->config = wxString::Format("cfg%d", i);
        // Each entry's texts and flags carry its index, so a value landing in the wrong entry
        // shows: C0 has flags 10, C1 has 11.
        entry->flags = static_cast<uint32_t>(10 + i);
        config.canalIfs.push_back(std::move(entry));
    }
    for (int i = 0; i < daemons; ++i) {
        auto entry = std::make_unique<VscpDaemonIfEntry>();
        entry->description = wxString::Format("D%d", i);
        entry->host = wxString::Format("10.0.0.%d:9598", i);
        entry->username = wxString::Format("user%d", i);
        entry->interfacename = wxString::Format("if%d", i);
        config.vscpIfs.push_back(std::move(entry));
    }
}

// FindWindow searches the whole tree below the dialog, so controls on pages that are not in front
// are found too. A missing id or another control type is reported with the id, but the test goes
// on with null; callers use the result at once, so the id must belong to a Control.
template <class Control>
Control* Find(wxWindow* dialog, int id)
{
    auto* control = dynamic_cast<Control*>(dialog->FindWindow(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

wxString TextOf(wxWindow* dialog, int id)
{
    return Find<wxTextCtrl>(dialog, id)->GetValue();
}

// ChangeValue sends no text event, unlike SetValue, so what a test sees later comes from the
// dialog reading its controls, not from a handler run while typing.
void SetText(wxWindow* dialog, int id, const wxString& text)
{
    Find<wxTextCtrl>(dialog, id)->ChangeValue(text);
}

// The remote page of the dialog pointed at a host with the given credentials.
void SetRemote(wxWindow* dialog, const wxString& host, const wxString& user, const wxString& password)
{
    // These lines change the controls alone. The record keeps its old values until the pages are
    // stored, and the description and interface name on the page stay as they were.
    SetText(dialog, dlgNetworkConfig::ID_RemoteServerURL, host);
    SetText(dialog, dlgNetworkConfig::ID_RemoteServerUsername, user);
    SetText(dialog, dlgNetworkConfig::ID_RemoteServerPassword, password);
}

// The rows are copied out, so a handler can keep them after its dialog has been destroyed.
std::vector<wxString> Rows(wxListBox* list)
{
    std::vector<wxString> rows;
    for (unsigned i = 0; i < list->GetCount(); ++i)
        rows.push_back(list->GetString(i));
    return rows;
}

// The texts of a window's static texts, one after the other.
wxString Labels(wxWindow* window)
{
    // Depth first: a child's own label comes before the labels inside it, with nothing put between
    // them. Button texts are left out, because a button is not a wxStaticText.
    wxString text;
    for (wxWindow* child : window->GetChildren()) {
        if (auto* label = dynamic_cast<wxStaticText*>(child))
            text += label->GetLabel();
        text += Labels(child);
    }
    return text;
}

// The calls a test CANAL driver received since it was last asked; the library stays
// loaded while this lives, so its record outlives the dialog's own load.
class DriverCalls {
public:
    // Loading a library that is already loaded gives the same instance with one more reference, so
    // this object and the dialog's own load share one record of calls.
    explicit DriverCalls(const char* path) : m_handle(dlopen(path, RTLD_NOW))
    {
        EXPECT_NE(m_handle, nullptr) << path;
        // m_take stays null when the load fails, and dlsym gives null when the driver has no such
        // function; Take() answers both with an empty list.
        if (m_handle != nullptr)
            m_take = reinterpret_cast<const char* (*)()>(dlsym(m_handle, "CanalStubCalls"));
        // Drops whatever an earlier user of the same loaded library left in the record, so the
        // first real Take() starts from nothing.
        Take();
    }
    ~DriverCalls()
    {
        if (m_handle != nullptr)
            dlclose(m_handle);
    }
    // The calls' names and results, without the handle numbers.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        if (m_take == nullptr)
            return calls;
        // The text is copied before it is parsed, because the buffer belongs to the driver.
        std::string text = m_take();
        // The record must end every call with a newline, since the next call is taken to start one
        // past it. For "a=0\nb=1\n" the loop starts at 0 and 4 and stops at 8, the size of the
        // text.
        for (size_t at = 0; at < text.size();) {
            const size_t end = text.find('\n', at);
            const std::string call = text.substr(at, end - at);
            at = end + 1;
            // "CanalGetStatus(3)=0" -> "CanalGetStatus=0"; the open keeps its arguments and
            // gives "handle" for any handle it opened.
            const size_t equals = call.find('=');
            // The first equals sign splits the call, so an open's configuration string must not
            // contain one.
            const std::string result = call.substr(equals + 1);
            // Handle numbers depend on what was opened before, so they can't be compared; zero is
            // kept because it is the failed open. "CanalOpen(bus;125,12)=3" becomes
            // "CanalOpen(bus;125,12)=handle", while "CanalOpen(fail,12)=0" stays as it is.
            if (call.rfind("CanalOpen", 0) == 0)
                calls.push_back(call.substr(0, equals + 1) + (result == "0" ? "0" : "handle"));
            else
                calls.push_back(call.substr(0, call.find('(')) + "=" + result);
        }
        return calls;
    }

private:
    void* m_handle;
    const char* (*m_take)() = nullptr;
};

} // namespace

TEST(NetworkConfigDialog, DefaultRecordFillsEveryPageAndSelectsTheStoredRow)
{
    // The order of these declarations matters: the home and the box recorder are in place before
    // the main window is built, and they are destroyed after it.
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();
    ASSERT_EQ(config.canalIfs.size(), 1u);
    ASSERT_EQ(config.vscpIfs.size(), 2u);
    // Set before the dialog is built, because the constructor picks the row. 2 stands for daemon
    // entry 1, which comes after one CANAL row and daemon entry 0, so row 2 is expected.
    config.SelectedInterface = 2;

    dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
    EXPECT_EQ(dialog.GetId(), 10089);
    EXPECT_EQ(Rows(dialog.GetInterfaceList()),
              (std::vector<wxString>{"CANAL: " + config.canalIfs[0]->description,
                                     "TCP/IP: " + config.vscpIfs[0]->description,
                                     "TCP/IP: " + config.vscpIfs[1]->description}));
    EXPECT_EQ(dialog.GetInterfaceList()->GetSelection(), 2);
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_CanalPathToDriver), config.canalIfs[0]->path);
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_CanalDriverFlags), "0");
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_LocalServerURL), config.vscpIfs[0]->host);
    // Of the two daemon pages, the local one shows its host without letting it be edited.
    EXPECT_FALSE(Find<wxTextCtrl>(&dialog, dlgNetworkConfig::ID_LocalServerURL)->IsEditable());
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteServerURL), config.vscpIfs[1]->host);
    EXPECT_TRUE(Find<wxTextCtrl>(&dialog, dlgNetworkConfig::ID_RemoteServerURL)->IsEditable());
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteInterfaceName), config.vscpIfs[1]->interfacename);
    EXPECT_EQ(Find<wxSpinCtrl>(&dialog, dlgNetworkConfig::ID_SpinCtrltotalTimeout)->GetValue(), 5000);

    // Fatal on a mismatch, because the loop below selects pages 0 to 4 and takes one file name for
    // each.
    ASSERT_EQ(dialog.GetBookCtrl()->GetPageCount(), 5u);
    const char* const shots[] = {"network-interface", "network-canal", "network-local", "network-remote",
                                 "network-general"};
    for (size_t page = 0; page < 5; ++page) {
        dlgNetworkConfig shown(&f, &f.m_netManager, "Network Interface Configuration");
        shown.GetBookCtrl()->SetSelection(page);
        SaveShot(&shown, shots[page], "i42-");
    }
}

// Pages are bound to rows 0, 1 and 2 by position and kind; the stored interface number
// is 0 for a CANAL row and 1 + i for daemon row i.
TEST(NetworkConfigDialog, PagesBindByRowAndTheSelectionStoresTheEntryNumber)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();

    // Two CANAL and two daemon entries: the local page stays as built.
    SetEntries(config, 2, 2);
    // 1 stands for daemon entry 0. Two CANAL rows precede it in the list, so the dialog must open
    // on row 2.
    config.SelectedInterface = 1;
    {
        dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
        EXPECT_EQ(Rows(dialog.GetInterfaceList()),
                  (std::vector<wxString>{"CANAL: C0", "CANAL: C1", "TCP/IP: D0", "TCP/IP: D1"}));
        EXPECT_EQ(dialog.GetInterfaceList()->GetSelection(), 2);
        // Row 0 is a CANAL entry and fills the CANAL page. Row 1 is one as well, so the local page
        // finds no daemon there and keeps its built-in texts. Row 2 is D0 and fills the remote
        // page, although D0 is the first daemon entry.
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_CanalDriverDescription), "C0");
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_LocalServerDescription), "");
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_LocalServerURL), "localhost:8080");
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteServerDescription), "D0");
        SetText(&dialog, dlgNetworkConfig::ID_CanalDriverDescription, "C0 new");
        // Typed into the page that no entry is bound to; the checks on the daemon entries below
        // show that it reaches neither of them.
        SetText(&dialog, dlgNetworkConfig::ID_LocalServerDescription, "never stored");
        SetText(&dialog, dlgNetworkConfig::ID_RemoteServerDescription, "D0 new");
        Find<wxCheckBox>(&dialog, dlgNetworkConfig::ID_RemotefullLevel2)->SetValue(true);
        dialog.StoreGeneralPage();
        dialog.StoreInterfacePages();
    }
    EXPECT_EQ(config.canalIfs[0]->description, "C0 new");
    EXPECT_EQ(config.vscpIfs[0]->description, "D0 new");
    EXPECT_TRUE(config.vscpIfs[0]->level2);
    EXPECT_EQ(config.vscpIfs[1]->description, "D1");
    // Row 2 less the two CANAL rows is daemon entry 0, stored as 1 + 0. The description beside it
    // is the edited one, so it is taken after the page's text has reached the entry.
    EXPECT_EQ(config.SelectedInterface, 1);
    EXPECT_EQ(config.SelectIfDescription, "D0 new");
    // The working interface is made from the record, so this shows that the stored number and the
    // new description lead to the same entry.
    f.m_netManager.SelectInterface();
    EXPECT_EQ(f.m_netManager.GetWorkingInterface().daemon.description, "D0 new");

    // Case one: stored 2 is daemon entry 1, and after two CANAL rows that is row 3; choosing row 1
    // stores 0 and "C1". Every CANAL row stores 0, so only the description tells which one was
    // chosen. Stored 7, stored 1 without daemons, stored 0 without CANAL entries and stored -1
    // name no entry, and the list opens on row 0.
    const struct {
        int canals, daemons, stored;
        int row;           // selected when opened
        int choose;        // chosen before OK
        int storedAfter;   // SelectedInterface after OK
        const char* description;
    } cases[] = {
        {2, 2, 2, 3, 1, 0, "C1"},
        {2, 2, 7, 0, 3, 2, "D1"},
        {3, 0, 1, 0, 2, 0, "C2"},
        {0, 2, 0, 0, 1, 2, "D1"},
        {1, 2, -1, 0, 0, 0, "C0"},
    };
    for (const auto& c : cases) {
        // The entries are built anew for each case, because storing the pages writes the controls
        // back into them.
        SetEntries(config, c.canals, c.daemons);
        config.SelectedInterface = c.stored;
        dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
        EXPECT_EQ(dialog.GetInterfaceList()->GetSelection(), c.row) << c.canals << c.daemons << c.stored;
        // Selecting a row from code sends no list event, so the dialog has to read the selection
        // when it stores.
        dialog.GetInterfaceList()->SetSelection(c.choose);
        dialog.StoreInterfacePages();
        EXPECT_EQ(config.SelectedInterface, c.storedAfter) << c.canals << c.daemons << c.stored;
        EXPECT_EQ(config.SelectIfDescription, c.description);
    }
    // Three CANAL entries and no daemon: only the CANAL page is filled.
    SetEntries(config, 3, 0);
    {
        // Row 2 is C2 here, not a daemon, so the remote page keeps its built-in host while row 0
        // still fills the CANAL page.
        dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_CanalDriverConfigurationString), "cfg0");
        EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteServerURL), "localhost:8080");
    }

    // No entries: an empty list, -1 stored and the description kept.
    SetEntries(config, 0, 0);
    // A known text set beforehand, so that a store which cleared or replaced it would show.
    config.SelectIfDescription = "kept";
    dlgNetworkConfig empty(&f, &f.m_netManager, "Network Interface Configuration");
    EXPECT_EQ(empty.GetInterfaceList()->GetCount(), 0u);
    EXPECT_EQ(TextOf(&empty, dlgNetworkConfig::ID_CanalDriverDescription), "");
    empty.StoreInterfacePages();
    EXPECT_EQ(config.SelectedInterface, -1);
    EXPECT_EQ(config.SelectIfDescription, "kept");
}

TEST(NetworkConfigDialog, FlagsAndLogLevelsAreStoredAsTheFileKnowsThem)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();

    // The rows build on each other: a text without leading digits keeps the flags of the row
    // before. "12ab" gives 12, and "ab" and the empty text leave it. 4294967296 is one more than
    // 32 bits hold and ends at 4294967295; " 7" leaves that, as its leading space is not skipped.
    // "0" is a real value and is stored.
    const struct {
        const char* text;
        uint32_t flags;
    } flags[] = {{"12ab", 12}, {"ab", 12}, {"", 12}, {"4294967295", 4294967295u}, {"4294967296", 4294967295u},
                 {" 7", 4294967295u}, {"0", 0}};
    // None of the expected values is 5, so the first row passes only if its 12 is really stored.
    config.canalIfs[0]->flags = 5;
    for (const auto& c : flags) {
        dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
        SetText(&dialog, dlgNetworkConfig::ID_CanalDriverFlags, c.text);
        dialog.StoreInterfacePages();
        EXPECT_EQ(config.canalIfs[0]->flags, c.flags) << c.text;
    }

    // Each of the 8 entries through the file: read back as DEBUG, INFO, WARNING or ERROR.
    const int readBack[] = {0, 1, 1, 3, 4, 4, 4, 4};
    // The file knows fewer levels than the list offers, so several entries come back as one: entry
    // 2 returns as 1, and entries 5, 6 and 7 return as 4. Entries 0, 1, 3 and 4 survive the round
    // trip.
    for (int entry = 0; entry < 8; ++entry) {
        {
            // The inner block ends this dialog before the configuration is saved and loaded again.
            dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
            Find<wxChoice>(&dialog, dlgNetworkConfig::ID_ComboLogLevel)->SetSelection(entry);
            dialog.StoreGeneralPage();
        }
        ASSERT_TRUE(f.m_netManager.SaveConfig());
        // 99 is no entry of the list, so the level checked below must have come from the file and
        // not from memory.
        config.level = 99;
        ASSERT_TRUE(f.m_netManager.LoadConfig());
        dlgNetworkConfig reopened(&f, &f.m_netManager, "Network Interface Configuration");
        EXPECT_EQ(Find<wxChoice>(&reopened, dlgNetworkConfig::ID_ComboLogLevel)->GetSelection(), readBack[entry])
            << entry;
    }
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(NetworkConfigDialog, CancelKeepsTheRecordAndOkWritesItAndGoesOnLineThere)
{
    TempHome home;
    Boxes boxes;
    SimDaemon daemon;
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    Shell s({}, false);
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();
    // A copy, since the entry itself is what the dialog may change.
    const wxString remoteHost = config.vscpIfs[1]->host;

    // Both runs make the same edits and differ in the answer alone, so any difference in the
    // record is due to Cancel or OK. The answer is captured by value because the handler runs
    // after this function has returned.
    const auto edit = [&](int answer) {
        boxes.act = When<dlgNetworkConfig>([&daemon, answer](dlgNetworkConfig& d) {
            SetRemote(&d, daemon.Host(), kUser, kPassword);
            d.GetInterfaceList()->SetSelection(2);
            return answer;
        });
    };
    edit(wxID_CANCEL);
    s.Command(MainFrame::ID_NET_CONFIG);
    ASSERT_EQ(boxes.dialogs.size(), 1u);
    EXPECT_EQ(boxes.dialogs[0], "Network Interface Configuration");
    EXPECT_EQ(config.vscpIfs[1]->host, remoteHost);

    const wxString file = NetManager::ConfigFilePath();
    // With the file removed, finding it again after OK proves that OK wrote it.
    wxRemoveFile(file);
    edit(wxID_OK);
    s.Command(MainFrame::ID_NET_CONFIG);
    EXPECT_EQ(config.vscpIfs[1]->host, daemon.Host());
    // Row 2 lies behind one CANAL row, so it is daemon entry 1 and is stored as 1 + 1.
    EXPECT_EQ(config.SelectedInterface, NetConfig::kRemoteDaemon);
    ASSERT_TRUE(wxFileExists(file));
    // The lines are joined so that the host is found wherever it stands; the check does not depend
    // on the file's layout.
    std::string text;
    for (const std::string& line : FileLines(file.ToStdString()))
        text += line;
    EXPECT_NE(text.find(daemon.Host().ToStdString()), std::string::npos);

    // Marks the daemon's record, so that the log-in searched for below belongs to going on line
    // and not to earlier traffic.
    const size_t mark = daemon.LineCount();
    s.Command(MainFrame::ID_ONLINE);
    f.EndProgress();
    ASSERT_TRUE(f.IsOnline());
    const std::vector<std::string> lines = daemon.LinesSince(mark);
    // The user name typed into the dialog arrives in the log-in command, so the connection uses
    // the record that OK stored.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string("USER ") + kUser + "\r\n"), lines.end());
    s.Command(MainFrame::ID_OFFLINE);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_TRUE(boxes.messages.empty());
}

TEST(NetworkConfigDialog, TestsAndInterfaceFetchesAgainstTheStandIn)
{
    TempHome home;
    Boxes boxes;
    // The second field is the type, the third the name and the fourth a free text. The second
    // entry has no fourth field, which the list and the interface name must both cope with.
    SimDaemon daemon(std::vector<std::string>{"1,2,can0,bus1 rear", "7,3,eth0"});
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    // It accepts log-ins but has no interfaces to list, which must be told apart from a failed
    // connection.
    SimDaemon silent(std::vector<std::string>{});
    ASSERT_TRUE(silent.Started()) << silent.Error();
    Shell s;
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();
    const wxString storedPassword = config.vscpIfs[1]->password;
    dlgNetworkConfig dialog(&f, &f.m_netManager, "Network Interface Configuration");
    const auto testButton = [&dialog] { Click(&dialog, wxEVT_BUTTON, dlgNetworkConfig::ID_BtnRemoteTestConnection); };
    const auto fetchButton = [&dialog] { Click(&dialog, wxEVT_BUTTON, dlgNetworkConfig::ID_BtnRemoteGetInterfaces); };

    // Started and stopped again, so its host and port are well formed but nothing answers there.
    SimDaemon gone;
    ASSERT_TRUE(gone.Started()) << gone.Error();
    gone.Stop();
    SetRemote(&dialog, daemon.Host(), kUser, kPassword);
    testButton();
    SetRemote(&dialog, daemon.Host(), kUser, "wrong");
    testButton();
    SetRemote(&dialog, gone.Host(), kUser, kPassword);
    testButton();
    // A refused log-in and a daemon that does not answer are told apart below the failure.
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0], "Successful connect to server.|Connection Test");
    // The style also carries the button bits; the mask leaves the icon.
    EXPECT_EQ(boxes.styles[0] & wxICON_MASK, wxICON_INFORMATION);
    EXPECT_EQ(boxes.messages[1], "Failed to connect to server.\nThe daemon refused the log-in: check the user name "
                                 "and password.|Connection Test");
    EXPECT_EQ(boxes.styles[1] & wxICON_MASK, wxICON_ERROR);
    EXPECT_EQ(boxes.messages[2], "Failed to connect to server.\nThe daemon did not answer: check its host and port, "
                                 "and that it runs.|Connection Test");
    EXPECT_TRUE(Find<wxButton>(&dialog, dlgNetworkConfig::ID_BtnRemoteTestConnection)->IsEnabled());

    // A user without a password is asked for it; the answer serves the test only.
    std::vector<wxString> prompts;
    const auto answerPrompt = When<wxPasswordEntryDialog>([&prompts](wxPasswordEntryDialog& entry) {
        // The prompt's wording and its title are joined in one string, because the test and the
        // fetch ask the same question under different titles.
        prompts.push_back(Labels(&entry) + "|" + entry.GetTitle());
        entry.SetValue(kPassword);
        return wxID_OK;
    });
    boxes.act = answerPrompt;
    SetRemote(&dialog, daemon.Host(), kUser, "");
    testButton();
    EXPECT_EQ(prompts, std::vector<wxString>{"Please enter password|Connection Test"});
    EXPECT_EQ(boxes.messages.back(), "Successful connect to server.|Connection Test");
    // The answer is not put into the page's field, so the field is still empty and the fetch below
    // has to ask again.
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteServerPassword), "");

    // The fetched list; OK on a row fills the interface name from its fourth field.
    std::vector<wxString> rows;
    // The handler holds this by reference, so changing it later picks another row without
    // installing a new handler.
    int choose = 0;
    const auto chooser = When<dlgSelectDaemonInterface>([&rows, &choose](dlgSelectDaemonInterface& select) {
        rows = Rows(select.GetList());
        select.GetList()->SetSelection(choose);
        return wxID_OK;
    });
    // Fetching opens two dialogs in turn, the password prompt and then the list, but there is one
    // handler. When() gives wxID_NONE for a dialog of another type, and that passes it on to the
    // chooser.
    boxes.act = [&](wxDialog* d) {
        const int answer = answerPrompt(d);
        return answer != wxID_NONE ? answer : chooser(d);
    };
    fetchButton();
    EXPECT_EQ(prompts.back(), "Please enter password|Password is needed");
    EXPECT_EQ(rows, (std::vector<wxString>{"can0  Type = 2 - bus1 rear", "eth0  Type = 3 - "}));
    // The fourth field is "bus1 rear", and the name taken from it ends at the space.
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteInterfaceName), "bus1");
    choose = 1;
    fetchButton();
    // The eth0 row has no fourth field, so choosing it empties the name instead of leaving "bus1"
    // from the fetch before.
    EXPECT_EQ(TextOf(&dialog, dlgNetworkConfig::ID_RemoteInterfaceName), "");
    // Neither the typed password nor any test reached the record or the program's log.
    EXPECT_EQ(config.vscpIfs[1]->password, storedPassword);
    EXPECT_EQ(s.PaneText().Find(kPassword), wxNOT_FOUND);

    SetRemote(&dialog, silent.Host(), kUser, kPassword);
    fetchButton();
    EXPECT_EQ(boxes.messages.back(), "No interfaces found!|Message");
    // An empty list is a plain message without an icon; the refused log-in that follows gets its
    // reason and another title.
    EXPECT_EQ(boxes.styles.back() & wxICON_MASK, wxICON_NONE);
    SetRemote(&dialog, silent.Host(), kUser, "wrong");
    fetchButton();
    EXPECT_EQ(boxes.messages.back(), "Failed to connect to server.\nThe daemon refused the log-in: check the user "
                                     "name and password.|Get daemon interfaces");
}

TEST(DriverTestDialog, DaemonInterfaceIsTestedAndListedWithoutAPrompt)
{
    TempHome home;
    Boxes boxes;
    SimDaemon daemon(std::vector<std::string>{"1,2,can0,bus1 rear"});
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    Shell s;
    MainFrame& f = *s.frame;
    // Done before the dialog is built, because its label shows the host of the interface selected
    // at that time.
    UseDaemon(f.m_netManager, daemon.Host());

    std::vector<wxString> rows;
    boxes.act = When<dlgSelectDaemonInterface>([&rows](dlgSelectDaemonInterface& select) {
        rows = Rows(select.GetList());
        return wxID_CANCEL;
    });
    dlgLocalHostTest dialog(&f, &f.m_netManager, "Localhost Test");
    EXPECT_EQ(dialog.GetServer()->GetLabel(), daemon.Host());
    Click(&dialog, wxEVT_BUTTON, dlgLocalHostTest::ID_BtnLocalHTestConnection);
    Click(&dialog, wxEVT_BUTTON, dlgLocalHostTest::ID_BtnLocalHGetInterfaces);
    EXPECT_EQ(rows, std::vector<wxString>{"can0  Type = 2 - bus1 rear"});
    SaveShot(&dialog, "driver-test-daemon", "i42-");

    // An empty stored password is sent empty: no prompt, no connection.
    f.m_netManager.GetConfig().vscpIfs[1]->password.clear();
    // The password was cleared in the record alone; selecting again brings the change into the
    // working interface before the next dialog is built.
    f.m_netManager.SelectInterface();
    dlgLocalHostTest empty(&f, &f.m_netManager, "Localhost Test");
    Click(&empty, wxEVT_BUTTON, dlgLocalHostTest::ID_BtnLocalHTestConnection);
    // The single entry is the interface list opened by the first dialog. A password prompt would
    // have added a second one.
    EXPECT_EQ(boxes.dialogs, std::vector<wxString>{"Active Interfaces on Daemon"});
    EXPECT_EQ(boxes.messages,
              (std::vector<wxString>{"Successful connect to server.|Connection Test",
                                     "Failed to connect to server.\nThe daemon refused the log-in: check the user name "
                                     "and password.|Connection Test"}));

    // The command shows it modally.
    boxes.act = {};
    // The handler is gone, so this fixed answer is what ends the modal dialog.
    boxes.answer = wxID_CLOSE;
    s.Command(MainFrame::ID_NET_DRIVER_TEST);
    EXPECT_EQ(boxes.dialogs.back(), "Localhost Test");
}

TEST(DriverTestDialog, CanalDriverIsOpenedAskedAndClosed)
{
    TempHome home;
    Boxes boxes;
    Shell s;
    MainFrame& f = *s.frame;
    NetConfig& config = f.m_netManager.GetConfig();
    // Both recorders live through all the cases, so the drivers stay loaded and their calls can be
    // read after each dialog has let go of its own load.
    DriverCalls full(CANAL_FULL);
    DriverCalls novendor(CANAL_NOVENDOR);
    const wxString works = "USB2CAN seems to work correctly!|Message";
    const wxString silent = "No response received from USB2CAN interface. May not work correctly!|Message";
    using Calls = std::vector<std::string>;

    // The success message needs both a handle and a status of 0. A failed open is followed by no
    // further call. A handle whose status is -1 is still closed, even though the close gives -1
    // too. A library that can't be loaded, and the one in CANAL_NOVENDOR, get as far as no call at
    // all.
    const struct {
        const char* path;
        const char* configuration;
        wxString message;
        Calls full;
    } cases[] = {
        {CANAL_FULL, "bus;125", works,
         {"CanalOpen(bus;125,12)=handle", "CanalGetStatus=0", "CanalClose=0"}},
        {CANAL_FULL, "fail", silent, {"CanalOpen(fail,12)=0"}},
        {CANAL_FULL, "unlisted", silent, {"CanalOpen(unlisted,12)=handle", "CanalGetStatus=-1", "CanalClose=-1"}},
        {"/nonexistent/libusb2can.so", "bus", silent, {}},
        {CANAL_NOVENDOR, "bus", silent, {}},
    };
    for (const auto& c : cases) {
        config.canalIfs[0]->path = c.path;
        config.canalIfs[0]->config = c.configuration;
        config.canalIfs[0]->flags = 12;
        config.SelectedInterface = NetConfig::kCanal;
        // The record is changed first, then selected, then the dialog is built; in another order
        // the dialog would show and test the driver of the case before.
        f.m_netManager.SelectInterface();
        dlgLocalHostTest dialog(&f, &f.m_netManager, "Localhost Test");
        EXPECT_EQ(dialog.GetServer()->GetLabel(), c.path);
        EXPECT_EQ(dialog.GetInterfaceName()->GetLabel(), c.configuration);
        Click(&dialog, wxEVT_BUTTON, dlgLocalHostTest::ID_BtnLocalHTestConnection);
        EXPECT_EQ(boxes.messages.back(), c.message) << c.configuration;
        EXPECT_EQ(boxes.styles.back() & wxICON_MASK, wxICON_NONE);
        // Taking the calls also empties the record, so it must be done in every case, or the next
        // one would see these calls as well.
        EXPECT_EQ(full.Take(), c.full) << c.configuration;
        // Empty in its own case too: that driver is turned down before it is opened.
        EXPECT_TRUE(novendor.Take().empty());
        if (c.message == works)
            SaveShot(&dialog, "driver-test-canal", "i42-");
    }

    // No list for a driver, and no connection tried.
    dlgLocalHostTest dialog(&f, &f.m_netManager, "Localhost Test");
    Click(&dialog, wxEVT_BUTTON, dlgLocalHostTest::ID_BtnLocalHGetInterfaces);
    EXPECT_EQ(boxes.messages.back(), "This test is not available for USB2CAN network driver!|Message");
    EXPECT_TRUE(boxes.dialogs.empty());
    // Messages logged during the cases can wait in the log until it is flushed. Flushing here
    // brings them up inside the test, and every box beyond the count taken before is reported as a
    // failure with its text.
    const size_t shown = boxes.messages.size();
    wxLog::FlushActive();
    for (size_t i = shown; i < boxes.messages.size(); ++i)
        ADD_FAILURE() << boxes.messages[i];
}
