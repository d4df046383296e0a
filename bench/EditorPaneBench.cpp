// The editor pane of the main window, off line, under a display (xvfb-run): Edit mode at
// access level 3 with the advanced flag (a satellite's seven tabs), three demo loudspeakers
// (two satellites, type 32, and a subwoofer), at 900 x 600 with the info pane shown and at
// 1280 x 900.
//  - TabClick: the next tab selected as a click selects it (the notebook's page change with
//    its changing and changed events), every tab in turn, to the new page painted and
//    nothing left to do.
//  - FirstTabClick: the same on a notebook just opened, each tab's first click.
//  - OpenOther: the open-editor command for the other satellite, to its notebook's page
//    painted and nothing left to do.
// Each figure is the median of many iterations after a warm-up:
//  - work_ms: the wall time our process worked, the span less the time it waited with
//    nothing to do (for the display's frame clock or the X server); the time Google
//    Benchmark reports is its mean;
//  - work_p90_ms: its 90th percentile;
//  - span_ms: the whole span from the click or the command;
//  - cpu_ms: the CPU time of the GUI thread in the work (the X server's drawing is not in it);
//  - frame_% (tab clicks): work_ms in percent of a 16.7 ms frame; limit_% (OpenOther): in
//    percent of the 100 ms asked;
//  - worst_tab_ms: the median work of the slowest tab; load1: the machine's load average.
#include "WindowBench.h"

#include "app/MainFrame.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CEditorPanel.h"
#include "support/Boxes.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

#include <wx/eventfilter.h>

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;
constexpr double kOpenLimitMs = 100.0;
constexpr int kTabRounds = 10;
constexpr int kOpens = 30;
constexpr int kFirstClickOpens = 8;

double ThreadCpuMs()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Ms(std::chrono::steady_clock::duration span)
{
    return std::chrono::duration<double, std::milli>(span).count();
}

double LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    double load = -1.0;
    file >> load;
    return load;
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double Percentile90(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 9 / 10)];
}

// Sees the first paint of the window that `target` names, or of a window inside it.
class PaintWatch : public wxEventFilter {
public:
    explicit PaintWatch(std::function<wxWindow*()> target) : m_target(std::move(target))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (painted || event.GetEventType() != wxEVT_PAINT)
            return Event_Skip;
        wxWindow* target = m_target();
        for (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject()); window && target;
             window = window->GetParent())
            if (window == target) {
                painted = true;
                break;
            }
        return Event_Skip;
    }
    bool painted = false;

private:
    std::function<wxWindow*()> m_target;
};

struct Span {
    double work = 0.0;
    double span = 0.0;
    double cpu = 0.0;
    bool painted = false;
    bool quiet = false;
};

// Runs `act`, then every event until the target has painted and nothing is pending. The
// time spent waiting with nothing pending is left out of the work and its CPU figure.
Span Measure(wxEventLoop& loop, std::function<wxWindow*()> target, const std::function<void()>& act)
{
    PaintWatch watch(std::move(target));
    Span result;
    double waited = 0.0;
    double waitCpu = 0.0;
    const auto start = std::chrono::steady_clock::now();
    const double startCpu = ThreadCpuMs();
    const auto deadline = start + std::chrono::seconds(30);
    act();
    while (std::chrono::steady_clock::now() < deadline) {
        if (loop.Pending()) {
            loop.Dispatch();
            continue;
        }
        if (wxTheApp->HasPendingEvents()) {
            wxTheApp->ProcessPendingEvents();
            continue;
        }
        if (watch.painted) {
            result.quiet = true;
            break;
        }
        // Dispatching with a time-out would count the handling of what arrives as waiting:
        // look again a little later instead.
        const auto idleFrom = std::chrono::steady_clock::now();
        const double idleCpu = ThreadCpuMs();
        while (!loop.Pending() && !wxTheApp->HasPendingEvents() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        waited += Ms(std::chrono::steady_clock::now() - idleFrom);
        waitCpu += ThreadCpuMs() - idleCpu;
    }
    result.span = Ms(std::chrono::steady_clock::now() - start);
    result.work = result.span - waited;
    result.cpu = ThreadCpuMs() - startCpu - waitCpu;
    result.painted = watch.painted;
    return result;
}

struct Figures {
    std::vector<double> work, span, cpu;
    void Add(const Span& s)
    {
        work.push_back(s.work);
        span.push_back(s.span);
        cpu.push_back(s.cpu);
    }
    void Report(benchmark::State& state, double limitMs, const char* ratioName) const
    {
        const double median = Median(work);
        state.counters["work_ms"] = median;
        state.counters["work_p90_ms"] = Percentile90(work);
        state.counters["span_ms"] = Median(span);
        state.counters["cpu_ms"] = Median(cpu);
        state.counters[ratioName] = 100.0 * median / limitMs;
        state.counters["load1"] = LoadAverage();
    }
};

struct Config {
    wxSize size;
    bool infoPane;
};

// The main window in Edit mode with every tab of a satellite and its editor open on the
// first one.
struct EditorWindow {
    explicit EditorWindow(const Config& config) : active(&loop), infoPane(config.infoPane)
    {
        frame = new MainFrame;
        frame->m_options.m_accessLevel = 3;
        frame->m_options.m_advancedMode = 1;
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, config.size);
        frame->Show();
        sonvia::bench::RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
        speakers[0] = frame->m_deviceManager.AddNode(32);
        speakers[1] = frame->m_deviceManager.AddNode(32);
        frame->m_deviceManager.AddNode(33);
        frame->SetSelectionSource([this] { return MainFrame::Selection{{chosen, nullptr}}; });
        Command(MainFrame::ID_EDIT_MODE);
        if (config.infoPane)
            Command(MainFrame::ID_VIEW_INFO);
        Settle();
        Open(speakers[0]);
    }
    ~EditorWindow()
    {
        frame->Destroy();
        sonvia::bench::RunUntil(loop, [this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    CBaseEditorNotebook* Notebook() const { return frame->GetEditorPane()->GetNotebook(); }
    // The page the pane shows of `node`'s notebook; null while another notebook is shown.
    wxWindow* ShownPageOf(CDeviceNode* node) const
    {
        CBaseEditorNotebook* notebook = Notebook();
        return notebook && notebook->GetEditedNode() == node ? notebook->GetCurrentPage() : nullptr;
    }
    Span Open(CDeviceNode* node)
    {
        return Measure(loop, [this, node] { return ShownPageOf(node); }, [this, node] {
            chosen = node;
            Command(MainFrame::ID_OPEN_EDITOR);
        });
    }
    Span Select(size_t tab)
    {
        CBaseEditorNotebook* notebook = Notebook();
        return Measure(loop, [notebook, tab]() -> wxWindow* {
            return notebook->GetSelection() == static_cast<int>(tab) ? notebook->GetPage(tab) : nullptr;
        }, [notebook, tab] { notebook->SetSelection(tab); });
    }
    void Settle()
    {
        Measure(loop, [this]() -> wxWindow* { return frame; }, [] {});
    }
    // Empty when the editor is open on a satellite with its seven tabs; else what is wrong.
    std::string Fault() const
    {
        if (!boxes.messages.empty())
            return "a box: " + std::string(boxes.messages.front().utf8_str());
        CBaseEditorNotebook* notebook = Notebook();
        if (!notebook)
            return "no editor";
        if (notebook->GetPageCount() != 7)
            return "not seven tabs but " + std::to_string(notebook->GetPageCount());
        if (infoPane && !frame->m_auiManager.GetPane("InfoControl").IsShown())
            return "the info pane is hidden";
        return "";
    }

    sonvia::test::Boxes boxes;
    wxEventLoop loop;
    wxEventLoopActivator active;
    MainFrame* frame = nullptr;
    CDeviceNode* speakers[2] = {nullptr, nullptr};
    CDeviceNode* chosen = nullptr;
    bool infoPane = false;
};

bool Failed(benchmark::State& state, const Span& span, const std::string& what)
{
    if (span.painted && span.quiet)
        return false;
    state.SkipWithError((what + (span.painted ? ": never quiet" : ": no paint")).c_str());
    return true;
}

// The median work of each tab, printed, and the slowest of them as a counter.
void ReportTabs(benchmark::State& state, const Config& config, CBaseEditorNotebook& notebook,
                const std::vector<std::vector<double>>& byTab)
{
    double worst = 0.0;
    for (size_t tab = 0; tab < byTab.size(); ++tab) {
        if (byTab[tab].empty())
            continue;
        const double median = Median(byTab[tab]);
        worst = std::max(worst, median);
        std::printf("  %dx%d tab %zu \"%s\": work %.2f ms (median of %zu)\n", config.size.x, config.size.y, tab,
                    static_cast<const char*>(notebook.GetPageText(tab).utf8_str()), median, byTab[tab].size());
    }
    state.counters["worst_tab_ms"] = worst;
}

// Tabs clicked in turn on a notebook whose pages have all been shown and drawn.
void BM_TabClick(benchmark::State& state, Config config)
{
    EditorWindow window(config);
    if (const std::string fault = window.Fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    CBaseEditorNotebook* notebook = window.Notebook();
    const size_t count = notebook->GetPageCount();
    // Every page shown and drawn once, twice round.
    for (size_t n = 1; n <= 2 * count; ++n)
        if (Failed(state, window.Select(n % count), "warm-up"))
            return;
    Figures all;
    std::vector<std::vector<double>> byTab(count);
    size_t n = 0;
    for (auto _ : state) {
        const size_t tab = ++n % count;
        const Span span = window.Select(tab);
        if (Failed(state, span, "tab " + std::to_string(tab)))
            return;
        state.SetIterationTime(span.work / 1e3);
        all.Add(span);
        byTab[tab].push_back(span.work);
    }
    all.Report(state, kFrameMs, "frame_%");
    ReportTabs(state, config, *notebook, byTab);
    if (const std::string fault = window.Fault(); !fault.empty())
        state.SkipWithError(fault.c_str());
}

// The first click on each tab of a notebook just opened: the other satellite opened on its
// first tab (not timed), then tabs 2 to 7 clicked once each.
void BM_FirstTabClick(benchmark::State& state, Config config)
{
    EditorWindow window(config);
    if (const std::string fault = window.Fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    const size_t count = window.Notebook()->GetPageCount();
    size_t opens = 0;
    // A notebook opens on the tab last entered: the first one, entered before it opens.
    const auto reopen = [&] {
        if (window.Notebook()->GetSelection() != 0 && Failed(state, window.Select(0), "first tab"))
            return false;
        CDeviceNode* node = window.speakers[++opens % 2];
        if (Failed(state, window.Open(node), "open"))
            return false;
        if (window.Notebook()->GetEditedNode() != node || window.Notebook()->GetSelection() != 0) {
            state.SkipWithError("the other satellite's first tab is not shown");
            return false;
        }
        return true;
    };
    // One notebook opened and walked before the figures count.
    if (!reopen())
        return;
    for (size_t tab = 1; tab < count; ++tab)
        if (Failed(state, window.Select(tab), "warm-up"))
            return;
    Figures all;
    std::vector<std::vector<double>> byTab(count);
    size_t tab = count;
    for (auto _ : state) {
        if (tab == count) {
            // Not timed: only the clicks set an iteration's time.
            if (!reopen())
                return;
            tab = 1;
        }
        const Span span = window.Select(tab);
        if (Failed(state, span, "tab " + std::to_string(tab)))
            return;
        state.SetIterationTime(span.work / 1e3);
        all.Add(span);
        byTab[tab].push_back(span.work);
        ++tab;
    }
    all.Report(state, kFrameMs, "frame_%");
    ReportTabs(state, config, *window.Notebook(), byTab);
    if (const std::string fault = window.Fault(); !fault.empty())
        state.SkipWithError(fault.c_str());
}

void BM_OpenOther(benchmark::State& state, Config config)
{
    EditorWindow window(config);
    if (const std::string fault = window.Fault(); !fault.empty()) {
        state.SkipWithError(fault.c_str());
        return;
    }
    // Each notebook opens on the first tab.
    if (window.Notebook()->GetSelection() != 0 && Failed(state, window.Select(0), "first tab"))
        return;
    size_t n = 0;
    const auto next = [&window, &n] { return window.speakers[++n % 2]; };
    for (int i = 0; i < 4; ++i)
        if (Failed(state, window.Open(next()), "warm-up"))
            return;
    Figures all;
    for (auto _ : state) {
        CDeviceNode* node = next();
        const Span span = window.Open(node);
        if (Failed(state, span, "open"))
            return;
        if (window.Notebook()->GetEditedNode() != node || window.Notebook()->GetSelection() != 0) {
            state.SkipWithError("the other satellite's first tab is not shown");
            return;
        }
        state.SetIterationTime(span.work / 1e3);
        all.Add(span);
    }
    all.Report(state, kOpenLimitMs, "limit_%");
    if (const std::string fault = window.Fault(); !fault.empty())
        state.SkipWithError(fault.c_str());
}

const Config kSmallWithInfo{wxSize(900, 600), true};
const Config kLarge{wxSize(1280, 900), false};

BENCHMARK_CAPTURE(BM_TabClick, 900x600_info, kSmallWithInfo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7 * kTabRounds);
BENCHMARK_CAPTURE(BM_TabClick, 1280x900, kLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(7 * kTabRounds);
BENCHMARK_CAPTURE(BM_FirstTabClick, 900x600_info, kSmallWithInfo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6 * kFirstClickOpens);
BENCHMARK_CAPTURE(BM_FirstTabClick, 1280x900, kLarge)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(6 * kFirstClickOpens);
BENCHMARK_CAPTURE(BM_OpenOther, 900x600_info, kSmallWithInfo)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(kOpens);
BENCHMARK_CAPTURE(BM_OpenOther, 1280x900, kLarge)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kOpens);

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(argc, argv, [] {
        benchmark::AddCustomContext("load_average_at_start", std::to_string(LoadAverage()));
    });
}
