/*
 * Builds the real main window and checks it from outside: its state and files after start-up, its
 * warning about an older options file, the log's path to disk and pane, and the pane's trimming
 * and scrolling. Tests that need the window make a temporary home first, then any dialog recorder,
 * then the window, because start-up already reads and writes files and may open boxes. Log text
 * enters through logMsg, and results that depend on events are awaited with RunUntil, which keeps
 * the event loop turning.
 */
#include "AppFixture.h"

#include "app/InfoTextCtrl.h"
#include "app/MainFrame.h"
#include "util/CharCell.h"

#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <functional>
#include <map>
#include <thread>

using namespace sonvia::test;

namespace {

// Builds the main window as start-up does and destroys it at the end of the scope.
struct Window {
    Window()
    {
        frame = new MainFrame;
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(900, 600));
        frame->Show();
    }
    // Destroy() on a top-level window only queues its deletion, so events run until none is
    // pending, while objects the test declared earlier, such as the temporary home, still exist.
    ~Window() { frame->Destroy(); RunUntil([] { return !wxTheApp->HasPendingEvents(); }); }
    MainFrame* frame;
};

// Answers every modal dialog with OK and records its message.
class BoxRecorder : public wxModalDialogHook {
public:
    // Registration starts here, so a recorder must be made before the window to catch boxes that
    // open during start-up.
    BoxRecorder() { Register(); }
    ~BoxRecorder() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        // Only message boxes leave a record, as "message|title"; other dialogs are answered
        // without one.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage() + "|" + box->GetTitle());
        // Any value but wxID_NONE keeps the dialog from opening and becomes the result of
        // ShowModal(), so no test hangs waiting for a click.
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
};

// The lines that the info pane's view shows at its top and foot, and the pane's last line
// of text (its text ends with a line feed).
struct PaneView {
    long top = -1;
    long foot = -1;
    long last = -1;
    bool ShowsLast() const { return top <= last && last <= foot; }
};

PaneView ViewOf(InfoTextCtrl& pane)
{
    // The lines are found by hit-testing a point just inside the top edge and one just above the
    // bottom edge. HitTest also gives a column, which is ignored.
    PaneView view;
    long column = 0;
    pane.HitTest(wxPoint(2, 2), &column, &view.top);
    pane.HitTest(wxPoint(2, pane.GetClientSize().y - 4), &column, &view.foot);
    // The final line feed makes the control count an empty line after the text, and numbering
    // starts at 0: 201 logged lines give a count of 202 and a last line of 200.
    view.last = pane.GetNumberOfLines() - 2;
    return view;
}

std::string Describe(const PaneView& view)
{
    return "lines " + std::to_string(view.top) + " to " + std::to_string(view.foot) + " in view, the last is " +
           std::to_string(view.last);
}

// Logs the numbers from `from` up to but not including `to`, at level 0, which the pane shows
// without advanced mode.
void LogLines(MainFrame& f, int from, int to)
{
    for (int i = from; i < to; ++i)
        f.logMsg(wxString::Format("line %d", i), 0, 0);
}

} // namespace

TEST(MainFrameStartup, WindowStateAndStartupFiles)
{
    TempHome home;
    BoxRecorder boxes;
    Window w;
    MainFrame& f = *w.frame;
    EXPECT_EQ(f.GetId(), 10001);
    EXPECT_EQ(f.GetName(), "ID_MAINFRAME");
    EXPECT_EQ(f.GetTitle(), "SonviaQZ");
    EXPECT_EQ(f.GetSize(), wxSize(900, 600));
    EXPECT_FALSE(f.GetIcons().IsEmpty());
    EXPECT_TRUE(wxClassInfo::FindClass("MainFrame")->IsKindOf(wxClassInfo::FindClass("wxFrame")));
    EXPECT_EQ(f.GetMode(), 0);
    EXPECT_EQ(f.GetEditView(), 0);
    EXPECT_FALSE(f.IsOnline());
    EXPECT_FALSE(f.IsEditorOpen());
    // The cast turns the frame into the same base-class pointer that GetMainFrame() is compared
    // as.
    EXPECT_EQ(sonvia::GetMainFrame(), static_cast<sonvia::MainWindow*>(&f));
    EXPECT_TRUE(boxes.messages.empty());

    // The vendor file made by the build: edition 0 with the development passwords.
    EXPECT_EQ(f.m_vendorIndex, 0);
    // The stored text keeps its padding: this password and the one below are both compared at 12
    // characters, trailing spaces included.
    EXPECT_EQ(f.m_vendors.GetPassword(0), "service-dev ");
    EXPECT_EQ(f.m_options.m_accessLevel, 0);
    EXPECT_EQ(f.m_options.GetPassword(2), "full-dev    ");
    EXPECT_EQ(ReadBytes(home.File("SonviaQzapp.opt")).size(), 157u);
    EXPECT_EQ(ReadBytes(home.File("SonviaQzapp.set")).size(), 142u);
    EXPECT_EQ(f.m_settings.m_startOffline, 1);
    // No log file was in the home, and start-up makes none; the log test puts one there first and
    // then finds m_logToFile set.
    EXPECT_FALSE(std::filesystem::exists(home.File("sonvialog.log")));

    // The 33 registry rows at their codes; every other row empty.
    std::map<int, wxString> rows;
    // Keyed by code, so two registry rows sharing a code would collapse into one and the count of
    // 33 would fail.
    for (const DeviceTypeEntry& row : DeviceTypeRegistry())
        rows[row.code] = row.modelName;
    ASSERT_EQ(rows.size(), 33u);
    int empty = 0;
    for (int code = 0; code < DeviceTypeTable::kSize; ++code) {
        const DeviceTypeEntry& e = f.m_deviceTypes.Entry(code);
        if (rows.count(code)) {
            EXPECT_EQ(e.code, code);
            EXPECT_EQ(e.modelName, rows[code]);
        } else {
            EXPECT_TRUE(e.modelName.empty() && e.shapeClassName.empty() && !e.enabled) << code;
            ++empty;
        }
    }
    // 33 filled rows and 479 empty ones make up the table's 512.
    EXPECT_EQ(empty, 479);
    EXPECT_EQ(f.m_deviceTypes.GetTypeName(260), "Group Control");

    // What device data and nodes read of the window.
    sonvia::ShellServices& shell = f;
    EXPECT_FALSE(shell.IsOnline());
    EXPECT_EQ(shell.GetDeviceTypeTable(), &f.m_deviceTypes);
    EXPECT_EQ(shell.GetVendorIndex(), 0);
    // The option is changed after start-up to show that the interface reads the current value, not
    // one kept from the start.
    f.m_options.m_accessLevel = 2;
    EXPECT_EQ(shell.GetAccessLevel(), 2);
    EXPECT_EQ(shell.GetNetwork().FindNode(1), nullptr);
}

TEST(MainFrameStartup, EarlierReleaseOptionsFileIsWarnedAbout)
{
    TempHome home;
    {
        // The inner scope closes the stream, so the bytes are on disk before the window reads
        // them.
        std::ofstream out(home.File("SonviaQzapp.opt"), std::ios::binary);
        const uint8_t head[] = {0xF1, 0x03, 0, 0, 0xD7, 0x4F, 0x6B, 0x00, 0, 0, 0, 0, 0}; // 1009
        out.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    BoxRecorder boxes;
    Window w;
    EXPECT_TRUE(w.frame->m_previousReleasePresent);
    // Stops the test here if no box came up, since the next check indexes the first message.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "A previous release of SonviaQZ is still present on this computer!\n"
                                 "Check and remove all previous releases of SonviaQZ to avoid conflicts!|SonviaQZ");
}

TEST(MainFrameLog, FileAndPaneFromEightThreads)
{
    TempHome home;
    {
        // The old line must not survive: the checks below expect the file to begin with "log
        // started".
        std::ofstream old(home.File("sonvialog.log"));
        old << "last run\n";
    }
    Window w;
    MainFrame& f = *w.frame;
    ASSERT_TRUE(f.m_logToFile);
    ASSERT_NE(f.m_infoCtrl, nullptr);

    // Level 3 reaches the pane only in advanced mode above level 0.
    f.logMsg("detail hidden", 4, 3);
    f.m_options.m_advancedMode = 1;
    f.m_options.m_accessLevel = 1;
    f.logMsg("detail shown", 4, 200);
    f.m_options.m_advancedMode = 0;
    // An empty message still takes a line of its own, so the pane holds two: this and "detail
    // shown".
    f.logMsg("", 0, 0);
    EXPECT_EQ(f.m_infoCtrl->GetLineCount(), 2);

    constexpr int kThreads = 8;
    constexpr int kLines = 100;
    std::vector<std::thread> threads;
    for (int t = 1; t <= kThreads; ++t)
        threads.emplace_back([&f, t] {
            // The levels cycle through 0, 1 and 2, all of which reach the pane with advanced mode
            // off.
            for (int i = 0; i < kLines; ++i)
                f.logMsg(wxString::Format("T%d #%d", t, i), static_cast<uint8_t>(t), static_cast<uint8_t>(i % 3));
        });
    const int expected = 2 + kThreads * kLines;
    // The event loop runs while the threads are still logging, until the pane holds 2 + 8 * 100 =
    // 802 lines.
    const bool all = RunUntil([&] { return f.m_infoCtrl->GetLineCount() >= expected; });
    // The threads are joined before the wait's result is asserted: a failed ASSERT leaves the test
    // at once, and destroying a joinable std::thread ends the program.
    for (std::thread& th : threads)
        th.join();
    ASSERT_TRUE(all) << f.m_infoCtrl->GetLineCount();

    // Lines of different threads may interleave, but each thread's own must come in sequence.
    // next[t] starts at 0, so T3 #0, T5 #0, T3 #1 passes, while T3 #0 followed by T3 #2 fails, as
    // 1 was due.
    auto checkOrder = [](const std::vector<std::string>& lines) {
        std::map<int, int> next;
        for (const std::string& line : lines) {
            const size_t at = line.find(" - T");
            if (at == std::string::npos)
                continue;
            int t = 0, i = 0;
            // A failed ASSERT in here leaves only the lambda; the test goes on.
            ASSERT_EQ(std::sscanf(line.c_str() + at, " - T%d #%d", &t, &i), 2);
            EXPECT_EQ(i, next[t]) << line;
            // The sender's ID must match the thread number in the text, which shows that the two
            // were not mixed between threads.
            EXPECT_NE(line.find(wxString::Format(" - ID%d - ", t).ToStdString()), std::string::npos) << line;
            next[t] = i + 1;
        }
        EXPECT_EQ(next.size(), size_t(kThreads));
    };
    std::vector<std::string> pane;
    // This count includes the empty line after the last line feed; checkOrder skips it, as it has
    // no " - T".
    for (int i = 0; i < f.m_infoCtrl->GetNumberOfLines(); ++i)
        pane.push_back(f.m_infoCtrl->GetLineText(i).ToStdString());
    checkOrder(pane);
    EXPECT_TRUE(pane[0].ends_with(" - ID4 - detail shown")) << pane[0];
    EXPECT_TRUE(pane[1].ends_with(" - ID0 - ")) << pane[1];

    const auto file = FileLines(home.File("sonvialog.log"));
    ASSERT_GE(file.size(), size_t(4 + kThreads * kLines));
    EXPECT_TRUE(file[0].ends_with("log started")) << file[0];
    EXPECT_TRUE(file[1].starts_with("ID0 ") && file[1].ends_with(":Hello world: welcome to the jungle!")) << file[1];
    // The message kept out of the pane still goes to the file.
    EXPECT_TRUE(file[2].ends_with(" - ID4 - detail hidden")) << file[2];
    checkOrder(file);
}

TEST(InfoPane, KeepsItsLastLines)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "pane");
    auto* pane = new InfoTextCtrl(frame, 5, "", wxDefaultPosition, wxSize(300, 80));
    EXPECT_EQ(pane->GetId(), InfoTextCtrl::kId);
    EXPECT_EQ(pane->GetName(), "InfoControl");
    // No style is passed above, so these flags come from the class itself.
    EXPECT_TRUE(pane->HasFlag(wxTE_READONLY) && pane->HasFlag(wxTE_MULTILINE));
    std::vector<wxString> lines;
    for (int i = 0; i < InfoTextCtrl::kMaxLines + 3; ++i)
        lines.push_back(wxString::Format("line %d", i));
    pane->AppendLines(lines);
    pane->AppendLine("last");
    EXPECT_EQ(pane->GetLineCount(), InfoTextCtrl::kMaxLines);
    EXPECT_EQ(pane->GetLineText(0), "line 4");
    EXPECT_EQ(pane->GetLineText(InfoTextCtrl::kMaxLines - 1), "last");
    EXPECT_TRUE(wxClassInfo::FindClass("InfoTextCtrl") != nullptr);
    frame->Destroy();
}

// The pane shows its last line after every append, however the user scrolled it, and when
// it is shown again or resized: shown after lines were logged while it was hidden, after a
// line logged while its view is scrolled up, after it was closed scrolled up and opened
// again, and after the window or the pane changed its size.
TEST(InfoPane, ShowsItsLastLineAfterEachAppendAndWhenShownOrResized)
{
    TempHome home;
    Window w;
    MainFrame& f = *w.frame;
    InfoTextCtrl& pane = *f.m_infoCtrl;
    const auto showPane = [&] {
        wxCommandEvent view(wxEVT_MENU, MainFrame::ID_VIEW_INFO);
        f.ProcessWindowEvent(view);
        return RunUntil([&] { return pane.IsShownOnScreen(); });
    };
    // Moves the last line out of view and waits until it is; without that, the checks that the
    // pane returns to its end would prove nothing.
    const auto scrollUp = [&] {
        pane.ScrollPages(-3);
        return RunUntil([&] { return !ViewOf(pane).ShowsLast(); });
    };
    ASSERT_FALSE(pane.IsShownOnScreen());
    LogLines(f, 0, 200);
    ASSERT_TRUE(showPane());
    EXPECT_TRUE(RunUntil([&] { return ViewOf(pane).ShowsLast(); })) << "shown: " << Describe(ViewOf(pane));

    ASSERT_TRUE(scrollUp()) << Describe(ViewOf(pane));
    LogLines(f, 200, 201);
    EXPECT_TRUE(RunUntil([&] { return ViewOf(pane).last == 200 && ViewOf(pane).ShowsLast(); }))
        << "logged while scrolled up: " << Describe(ViewOf(pane));

    ASSERT_TRUE(scrollUp()) << Describe(ViewOf(pane));
    f.m_auiManager.ClosePane(f.m_auiManager.GetPane("InfoControl"));
    // ClosePane() only marks the pane as hidden; Update() applies the layout.
    f.m_auiManager.Update();
    ASSERT_TRUE(RunUntil([&] { return !pane.IsShownOnScreen(); }));
    ASSERT_TRUE(showPane());
    EXPECT_TRUE(RunUntil([&] { return ViewOf(pane).ShowsLast(); }))
        << "closed scrolled up and shown again: " << Describe(ViewOf(pane));

    // The window wider, then the pane's dock higher and lower, as a drag of its sash makes it.
    const auto dockBy = [&](int change) {
        // `change` is captured by value, because this function runs after dockBy has returned.
        return [&f, change] {
            // wxAUI saves a dock's size under its direction, layer and row; direction 3 is the
            // bottom.
            const wxString key = "|dock_size(3,4,0)=";
            wxString layout = f.m_auiManager.SavePerspective();
            const int at = layout.Find(key);
            ASSERT_NE(at, wxNOT_FOUND) << layout;
            const size_t start = static_cast<size_t>(at) + key.length();
            // The size runs to the next bar: for a change of 60, "|dock_size(3,4,0)=120|" becomes
            // "|dock_size(3,4,0)=180|".
            const size_t end = layout.find('|', start);
            long size = 0;
            ASSERT_TRUE(layout.substr(start, end - start).ToLong(&size)) << layout;
            layout.replace(start, end - start, wxString::Format("%ld", size + change));
            ASSERT_TRUE(f.m_auiManager.LoadPerspective(layout, true));
        };
    };
    // The order matters: "pane lower" takes off the 60 pixels that "pane higher" added.
    const struct {
        const char* name;
        std::function<void()> resize;
    } resizes[] = {
        {"window wider", [&] { f.SetSize(wxSize(1000, 600)); }},
        {"pane higher", dockBy(60)},
        {"pane lower", dockBy(-60)},
    };
    for (const auto& r : resizes) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(scrollUp()) << Describe(ViewOf(pane));
        const wxSize before = pane.GetSize();
        r.resize();
        // Waits for the new size first, so that the check below judges the pane after its resize.
        ASSERT_TRUE(RunUntil([&] { return pane.GetSize() != before; }));
        EXPECT_TRUE(RunUntil([&] { return ViewOf(pane).ShowsLast(); }))
            << "resized to " << pane.GetSize().x << " x " << pane.GetSize().y << ": " << Describe(ViewOf(pane));
    }
}
