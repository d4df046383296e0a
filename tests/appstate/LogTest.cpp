/*
 * Exercises the log from its text format up to concurrent use: the two line formats, the rule for
 * what the pane shows, the file target and the hand-over of pane lines. A sink writes to a file
 * that already exists, and it holds pane lines until TakePaneLines collects them. The file tests
 * create the file first, switch the sink on, log, and read the file back once the sink is
 * destroyed. Passing a clock to the sink makes the time stamps predictable.
 */
#include "StateFixture.h"

#include "appstate/LogSink.h"

#include <wx/log.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

using namespace sonvia::test;

namespace {

constexpr time_t kMarch21 = 1458569109; // 2016-03-21 14:05:09 in the tests' time zone (UTC)

// A file that can't be opened gives an empty vector, and line ends are stripped.
std::vector<std::string> FileLines(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST(LogLine, ExactForm)
{
    EXPECT_EQ(sonvia::FormatLogLine(kMarch21, 12, "ReadUp device data"), "2016-03-21 14:05:09 - ID12 - ReadUp device data");
    EXPECT_EQ(sonvia::FormatLogLine(kMarch21, 255, "x"), "2016-03-21 14:05:09 - ID255 - x");
    EXPECT_EQ(sonvia::FormatLogLine(kMarch21, 0, ""), "2016-03-21 14:05:09 - ID0 - ");
    EXPECT_EQ(sonvia::FormatStartLine(kMarch21 - 7, "Start"), "ID0 2016-03-21 14:05:02:Start");
}

TEST(LogLine, PaneRuleOverAdvancedModeAndLevel)
{
    struct Case {
        uint8_t level;
        uint8_t advanced;
        int32_t access;
        bool shown;
    };
    // Levels 0 to 2 show whatever the other two values are. From 3 up a line needs advanced mode
    // and an access level of at least 1, so {3, 1, 0} stays hidden and {3, 1, 1} shows.
    const Case cases[] = {
        {0, 0, 0, true},  {1, 0, 0, true},  {2, 0, 0, true},  {3, 0, 0, false}, {3, 0, 3, false},
        {3, 1, 0, false}, {3, 1, 1, true},  {3, 1, 2, true},  {3, 1, 3, true},  {200, 0, 0, false},
        {200, 1, 2, true}, {2, 1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sonvia::ShowsInPane(c.level, c.advanced, c.access), c.shown)
            << int(c.level) << " " << int(c.advanced) << " " << c.access;
}

TEST(LogFile, NotCreatedWhenMissing)
{
    TempDir dir;
    const auto path = dir.File("sonvialog.log");
    {
        sonvia::LogSink sink([] { return kMarch21; });
        EXPECT_FALSE(sink.SwitchOnIfFileExists(wxString::FromUTF8(path.string())));
        sink.InstallFrameworkTarget();
        sink.LogStart("Hello");
        sink.Log("line", 1, true);
        // The start line must not reach the pane, so the one line logged with true is the whole
        // result.
        EXPECT_EQ(sink.TakePaneLines(), std::vector<wxString>{"2016-03-21 14:05:09 - ID1 - line"});
    }
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(LogFile, ExistingFileIsEmptiedAndGetsEveryLineExactly)
{
    TempDir dir;
    const auto path = dir.File("sonvialog.log");
    WriteBytes(path, {'o', 'l', 'd', '\n'});
    // Remembered to prove that destroying the sink puts the earlier framework target back.
    wxLog* before = wxLog::GetActiveTarget();
    {
        sonvia::LogSink sink([] { return kMarch21; });
        ASSERT_TRUE(sink.SwitchOnIfFileExists(wxString::FromUTF8(path.string())));
        EXPECT_TRUE(sink.IsLoggingToFile());
        sink.InstallFrameworkTarget();
        wxLogStatus("log started");
        // Flushed here so that the framework's record comes before the sink's own lines, which are
        // checked by index below.
        wxLog::FlushActive();
        sink.LogStart("Hello world: welcome to the jungle!");
        sink.Log("ReadUp device data", 12, false);
        sink.Log("hidden detail", 255, false);
        EXPECT_TRUE(sink.TakePaneLines().empty());
    }
    EXPECT_EQ(wxLog::GetActiveTarget(), before);
    const auto lines = FileLines(path);
    // Four lines mean that "old" is gone and that lines logged with false for the pane still reach
    // the file.
    ASSERT_EQ(lines.size(), 4u);
    // The framework's record carries its own time-stamp prefix; ours carry none.
    EXPECT_TRUE(lines[0].ends_with(": log started") || lines[0].ends_with(" log started")) << lines[0];
    EXPECT_EQ(lines[1], "ID0 2016-03-21 14:05:09:Hello world: welcome to the jungle!");
    EXPECT_EQ(lines[2], "2016-03-21 14:05:09 - ID12 - ReadUp device data");
    EXPECT_EQ(lines[3], "2016-03-21 14:05:09 - ID255 - hidden detail");
}

// Eight threads log at once. The pane side plays the main thread: the waker only raises a
// flag, and the lines are taken on this thread. Each thread's lines keep their order in
// the file and in the pane, and no thread but this one ever takes pane lines.
TEST(LogThreads, EightThreadsKeepTheirOrderAndNeverTouchThePane)
{
    TempDir dir;
    const auto path = dir.File("sonvialog.log");
    WriteBytes(path, {});
    constexpr int kThreads = 8;
    constexpr int kLines = 200;

    std::mutex m;
    std::condition_variable cv;
    bool woken = false;
    std::atomic<int> wakesFromMain{0};
    const auto mainId = std::this_thread::get_id();
    std::vector<wxString> pane;
    {
        // The sink lives in an inner scope, so it is gone before the mutex, condition variable and
        // flag that its waker captures by reference.
        sonvia::LogSink sink;
        ASSERT_TRUE(sink.SwitchOnIfFileExists(wxString::FromUTF8(path.string())));
        sink.SetPaneWaker([&] {
            if (std::this_thread::get_id() == mainId)
                ++wakesFromMain;
            std::lock_guard lock(m);
            woken = true;
            cv.notify_one();
        });
        std::vector<std::thread> threads;
        for (int t = 1; t <= kThreads; ++t)
            threads.emplace_back([&sink, t] {
                // Even numbers go to the pane as well: 100 of each thread's 200 lines, 800 in
                // total.
                for (int i = 0; i < kLines; ++i)
                    sink.Log(wxString::Format("T%d #%d", t, i), static_cast<unsigned>(t), i % 2 == 0);
            });
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The flag is cleared before the lines are taken, so a line logged during the drain raises
        // it again and isn't missed. Unlocking first lets a logging thread finish its waker
        // meanwhile. If the deadline passes, the loop ends and the size check below reports the
        // shortfall instead of hanging here.
        while (pane.size() < size_t(kThreads * kLines / 2) && std::chrono::steady_clock::now() < deadline) {
            std::unique_lock lock(m);
            cv.wait_until(lock, deadline, [&] { return woken; });
            woken = false;
            lock.unlock();
            for (wxString& line : sink.TakePaneLines())
                pane.push_back(line);
        }
        // The threads use the sink by reference and must end before it does. An ASSERT between
        // start and join would return with joinable threads and terminate the process.
        for (std::thread& th : threads)
            th.join();
        // Picks up what arrived after the loop gave up at its deadline.
        for (wxString& line : sink.TakePaneLines())
            pane.push_back(line);
    }
    EXPECT_EQ(wakesFromMain.load(), 0);
    ASSERT_EQ(pane.size(), size_t(kThreads * kLines / 2));

    // Each thread's expected number starts at 0, the map's default. With step 2 the pane must show
    // 0, 2, 4 and so on; after a mismatch the count resumes from the number found, so one gap is
    // reported once.
    auto checkOrder = [](const std::vector<std::string>& lines, int step) {
        std::map<int, int> next;
        for (const std::string& line : lines) {
            int t = 0, i = 0;
            // The " - ID" part before the message doesn't match this pattern, so the search lands
            // on the message itself.
            const size_t at = line.find(" - T");
            ASSERT_NE(at, std::string::npos) << line;
            ASSERT_EQ(std::sscanf(line.c_str() + at, " - T%d #%d", &t, &i), 2) << line;
            EXPECT_EQ(i, next[t]) << line;
            next[t] = i + step;
        }
        EXPECT_EQ(next.size(), size_t(kThreads));
    };
    std::vector<std::string> paneText;
    for (const wxString& line : pane)
        paneText.push_back(line.ToStdString());
    checkOrder(paneText, 2);
    const auto fileLines = FileLines(path);
    EXPECT_EQ(fileLines.size(), size_t(kThreads * kLines));
    checkOrder(fileLines, 1);
}
