// What staying on line costs: the main window on line against the stand-in daemon
// (tools/vscpd-sim, its own process) with seven simulated loudspeakers, every one read up,
// the editor open on the level page of the first, whose measurements flow while the page is
// shown. The event loop runs as the program's does, with every timer real, for a minute
// (--seconds=N for another time); the figure is this process's CPU time over that time, in
// percent of one core, the GUI thread's and the other threads' shares apart, and how often
// the GUI thread woke (its voluntary context switches a second). The daemon's own CPU time
// is not counted. Under a display (xvfb-run), beside the program.
#include "WindowBench.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/stdpaths.h>
#include <wx/timer.h>

#include "app/MainFrame.h"
#include "editor/CEditorPanel.h"
#include "editor/family/FamilyNotebook.h"
#include "net/NetConfig.h"
#include "net/NetWorkers.h"

namespace {

constexpr int kDevices = 7;
// Satellites and subwoofers; the editor opens on nickname 1, a satellite.
const char kDeviceList[] = "32x4,38x3";
const char kUser[] = "bench";
const char kPassword[] = "bench";
int gSeconds = 60;

double Seconds(const timeval& t)
{
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

double ProcessCpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
}

// The GUI thread's CPU time (utime and stime of its task, in clock ticks).
double MainThreadCpuSeconds()
{
    std::ifstream in("/proc/self/task/" + std::to_string(::getpid()) + "/stat");
    std::string line;
    std::getline(in, line);
    // Fields after the command's closing parenthesis: state is field 3, utime 14, stime 15.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return 0;
    std::vector<std::string> fields;
    size_t at = close + 2;
    while (at < line.size()) {
        const size_t space = line.find(' ', at);
        fields.push_back(line.substr(at, space == std::string::npos ? std::string::npos : space - at));
        if (space == std::string::npos)
            break;
        at = space + 1;
    }
    if (fields.size() < 13)
        return 0;
    const double ticks = static_cast<double>(::sysconf(_SC_CLK_TCK));
    return (std::stod(fields[11]) + std::stod(fields[12])) / ticks;
}

// How often the GUI thread has gone to sleep and been woken: its voluntary context switches.
double MainThreadWakeUps()
{
    std::ifstream in("/proc/self/task/" + std::to_string(::getpid()) + "/status");
    const std::string key = "voluntary_ctxt_switches:";
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size()));
    return 0;
}

// vscpd-sim beside this program, on a free port, with the devices; its port, 0 when it did
// not start.
struct Daemon {
    Daemon()
    {
        const wxString path =
            wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPathWithSep() + "vscpd-sim";
        const std::string program = path.ToStdString();
        int out[2];
        if (::pipe(out) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 2);
            ::close(out[0]);
            ::close(out[1]);
            ::execl(program.c_str(), program.c_str(), "--port", "0", "--user", kUser, "--password", kPassword,
                    "--devices", kDeviceList, "--vendor", "0", "--frame-rate", "1000", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        // "vscpd-sim listening on 127.0.0.1:PORT"
        std::string text;
        char c = 0;
        while (text.find('\n') == std::string::npos && ::read(out[0], &c, 1) == 1)
            text += c;
        ::close(out[0]);
        const size_t colon = text.rfind(':');
        if (text.rfind("vscpd-sim listening on", 0) == 0 && colon != std::string::npos)
            port = std::atoi(text.c_str() + colon + 1);
    }
    ~Daemon()
    {
        if (pid > 0) {
            ::kill(pid, SIGTERM);
            ::waitpid(pid, nullptr, 0);
        }
    }
    pid_t pid = -1;
    int port = 0;
};

// Counts the measurement events that reach the GUI thread.
class MeasureCounter : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == EVT_NET_MEASURE)
            ++count;
        return Event_Skip;
    }
    uint64_t count = 0;
};

struct OnLine {
    OnLine() : active(&loop)
    {
        if (daemon.port == 0)
            return;
        wxEvtHandler::AddFilter(&measures);
        frame = new MainFrame;
        NetConfig& config = frame->m_netManager.GetConfig();
        config.vscpIfs.clear();
        for (int i = 0; i < 2; ++i) {
            auto entry = std::make_unique<VscpDaemonIfEntry>();
            entry->host = wxString::Format("127.0.0.1:%d", daemon.port);
            entry->username = kUser;
            entry->password = kPassword;
            config.vscpIfs.push_back(std::move(entry));
        }
        config.SelectedInterface = NetConfig::kRemoteDaemon;
        frame->m_netManager.SelectInterface();
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(1280, 900));
        frame->Show();
        RunFor([this] { return frame->IsShownOnScreen(); }, 30);
        Command(MainFrame::ID_ONLINE);
        // The scan's own pace: 15 s of discovery, then one read-up every 2 s.
        RunFor([this] { return Connected(); }, 120);
        if (!Connected())
            return;
        for (wxWindow* window : wxTopLevelWindows)
            if (window != frame)
                window->Hide();
        Command(MainFrame::ID_EDIT_MODE);
        frame->SelectDevice(frame->m_deviceManager.FindNode(1));
        frame->OpenEditor();
        notebook = dynamic_cast<sonvia::FamilyNotebook*>(frame->GetEditorPane()->GetNotebook());
        // The level page switches the device's measurements on.
        const uint64_t before = measures.count;
        RunFor([this, before] { return measures.count > before + 20; }, 30);
        live = measures.count > before + 20;
    }
    ~OnLine()
    {
        if (frame != nullptr) {
            frame->EndProgress();
            frame->Destroy();
            RunFor([this] { return wxTopLevelWindows.Find(frame) == nullptr; }, 30);
        }
        wxEvtHandler::RemoveFilter(&measures);
    }
    void RunFor(const std::function<bool()>& done, int seconds)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!done() && std::chrono::steady_clock::now() < end)
            loop.DispatchTimeout(10);
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    bool Connected()
    {
        for (int n = 1; n <= kDevices; ++n) {
            CDeviceNode* node = frame->m_deviceManager.FindNode(n);
            if (node == nullptr || node->GetState() != DEVNODE_COM_ACTIVE || node->GetShape() == nullptr)
                return false;
        }
        return frame->m_netManager.GetUploadingNickname() == -1;
    }
    bool Ok() const { return notebook != nullptr && notebook->GetSelection() == 0 && live; }

    wxEventLoop loop;
    wxEventLoopActivator active;
    Daemon daemon;
    MeasureCounter measures;
    MainFrame* frame = nullptr;
    sonvia::FamilyNotebook* notebook = nullptr;
    bool live = false;
};

OnLine* gOnLine = nullptr;

class EndTimer : public wxTimer {
public:
    explicit EndTimer(wxEventLoop& loop) : m_loop(loop) {}
    void Notify() override { m_loop.Exit(); }

private:
    wxEventLoop& m_loop;
};

void BM_StayOnLine(benchmark::State& state)
{
    if (gOnLine == nullptr || !gOnLine->Ok()) {
        state.SkipWithError("not every device on line with the level page open and measuring");
        return;
    }
    OnLine& o = *gOnLine;
    double wall = 0, cpu = 0, gui = 0, wakeUps = 0;
    uint64_t measures = 0;
    for (auto _ : state) {
        // The loop sleeps in the toolkit until an event or a timer is due, as the program's.
        EndTimer end(o.loop);
        const uint64_t measuresBefore = o.measures.count;
        const double cpuBefore = ProcessCpuSeconds();
        const double guiBefore = MainThreadCpuSeconds();
        const double wakeUpsBefore = MainThreadWakeUps();
        const auto start = std::chrono::steady_clock::now();
        end.StartOnce(gSeconds * 1000);
        o.loop.Run();
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += ProcessCpuSeconds() - cpuBefore;
        gui += MainThreadCpuSeconds() - guiBefore;
        wakeUps += MainThreadWakeUps() - wakeUpsBefore;
        measures += o.measures.count - measuresBefore;
    }
    state.SetIterationTime(wall);
    state.counters["core_percent"] = 100.0 * cpu / wall;
    state.counters["gui_thread_percent"] = 100.0 * gui / wall;
    state.counters["other_threads_percent"] = 100.0 * (cpu - gui) / wall;
    state.counters["gui_wakeups_per_s"] = wakeUps / wall;
    state.counters["measures_per_s"] = static_cast<double>(measures) / wall;
    state.counters["seconds"] = wall;
}
BENCHMARK(BM_StayOnLine)->Unit(benchmark::kSecond)->UseManualTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // --seconds=N: a shorter (or longer) run than the minute.
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            gSeconds = std::max(1, std::atoi(argv[i] + 10));
        else
            rest.push_back(argv[i]);
    }
    int restCount = static_cast<int>(rest.size());
    return sonvia::bench::RunWindowBenchmarks(
        restCount, rest.data(), [] { gOnLine = new OnLine; },
        [] {
            delete gOnLine;
            gOnLine = nullptr;
        });
}
