// One EQ paste on an array of 8 loudspeakers, in the main window on line against the
// stand-in daemon, the devices' frames paced at 1,000 a second (a 125 kbit/s CAN bus).
// The paste is 35 parameter changes fanned out to every member: 280 register writes of
// two frames each (the write and the device's echo), 0.56 s of bus time. Under a display
// (xvfb-run), beside the program.
#include "WindowBench.h"

#include <memory>

#include "app/MainFrame.h"
#include "array/ArrayEqPanels.h"
#include "array/CArrayEditorNotebook.h"
#include "canvas/CArrayShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "editor/CEditorPanel.h"
#include "net/DaemonConfig.h"
#include "net/DeviceSeconds.h"
#include "net/NetFakes.h"
#include "net/SimDaemon.h"
#include "vscpd-sim/SimDevices.h"

namespace {

using sonvia::bench::RunUntil;

constexpr int kMembers = 8;
// With 8 members this is 2 * 35 * 8 = 560 frames, or 0.56 s. The divisor must match
// options.framesPerSecond in OnLineArray, or the ratio counter compares against the wrong bus.
constexpr double kBusSeconds = 2.0 * 35 * kMembers / 1000.0;

class BenchClock : public sonvia::test::ManualClock {
public:
    // An hour in milliseconds, far longer than a run, so that network time moves by the explicit
    // Tick() calls in the constructor and not by timers firing in between.
    int TimerPeriod(int) override { return 3600 * 1000; }
};

// The program on line with the members read up and in one array.
struct OnLineArray {
    // Each early return leaves array or eq null. Ok() then reports false and the benchmark is
    // skipped instead of measuring a half-built setup.
    OnLineArray() : active(&loop)
    {
        sonvia::SimDevices::Options options;
        options.vendorIndex = 0;
        options.framesPerSecond = 1000;
        devices = std::make_unique<sonvia::SimDevices>(daemon.Bus(), seconds.Options(options));
        for (int n = 1; n <= kMembers; ++n)
            devices->Add(n, 32);
        frame = new MainFrame;
        frame->SetNetClock(clock);
        sonvia::test::UseDaemon(frame->m_netManager, daemon.Host());
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxDefaultPosition, wxSize(1100, 700));
        frame->Show();
        RunUntil(loop, [this] { return frame->IsShownOnScreen(); });
        Command(MainFrame::ID_ONLINE);
        // Each pass plays one step of the devices, lets the loop run, then advances the clock and
        // ticks the manager. It gives up after 120 passes or when Next reports false.
        for (int i = 0; i < 120 && !Connected(); ++i) {
            if (!seconds.Next(*devices, daemon.Bus(), frame->m_netManager, frame->m_deviceManager))
                break;
            RunUntil(loop, [] { return true; });
            clock.Advance(1);
            frame->m_netManager.Tick();
        }
        if (!Connected())
            return;
        Command(MainFrame::ID_CREATE_ARRAY);
        array = frame->m_arrayManager.FindArrayByName("ARRAY0");
        if (array == nullptr)
            return;
        ShapeList members;
        // Nodes and shapes are used without null checks because Connected() has just found both
        // for nicknames 1 to kMembers.
        for (int n = 1; n <= kMembers; ++n)
            members.push_back(DesktopShapeCanvas::ShapeOf(frame->m_deviceManager.FindNode(n)->GetShape()));
        frame->m_arrayManager.AssignToArray(members, array);
        Command(MainFrame::ID_EDIT_MODE);
        // The array's editor: the paste goes through its EQ section.
        frame->SelectArray(array);
        frame->OpenEditor();
        RunUntil(loop, [] { return true; });
        // Another kind of notebook or page turns the casts null, which ends as a null eq.
        auto* notebook = dynamic_cast<CArrayEditorNotebook*>(frame->GetEditorPane()->GetNotebook());
        auto* page = notebook ? dynamic_cast<ArrayMainpanel*>(notebook->GetSlotPage(0)) : nullptr;
        eq = page ? page->GetStaticEq() : nullptr;
    }
    ~OnLineArray()
    {
        frame->EndProgress();
        frame->Destroy();
        // Destroy() on a top-level window only schedules its deletion. The loop runs until the
        // frame has left the list, while the clock, daemon and devices declared below still exist.
        RunUntil(loop, [this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    void Command(int id)
    {
        // The event is handled synchronously, so the constructor can look up the new array right
        // after the command returns.
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    bool Connected()
    {
        for (int n = 1; n <= kMembers; ++n) {
            CDeviceNode* node = frame->m_deviceManager.FindNode(n);
            if (node == nullptr || node->GetState() != DEVNODE_COM_ACTIVE || node->GetShape() == nullptr)
                return false;
        }
        // An upload still under way counts as not connected, even when all members are active.
        return frame->m_netManager.GetUploadingNickname() == -1;
    }
    bool Ok() { return array != nullptr && array->GetChildrenList().size() == kMembers && eq != nullptr; }

    // Order matters here: the activator takes the loop's address and the devices use the daemon's
    // bus, and members are destroyed in reverse.
    wxEventLoop loop;
    wxEventLoopActivator active;
    sonvia::test::SimDaemon daemon;
    sonvia::test::DeviceSeconds seconds;
    std::unique_ptr<sonvia::SimDevices> devices;
    BenchClock clock;
    MainFrame* frame = nullptr;
    CArrayShape* array = nullptr;
    ArrayStaticEqpanel* eq = nullptr;
};

OnLineArray* gArray = nullptr;

void BM_EqPasteToEightMembers(benchmark::State& state)
{
    if (gArray == nullptr || !gArray->Ok()) {
        state.SkipWithError("members not on line in an array with its editor");
        return;
    }
    OnLineArray& a = *gArray;
    CStaticEqArray bank(a.array->m_data.m_eq);
    int round = 0;
    uint64_t writes = 0;
    double total = 0;
    for (auto _ : state) {
        // Every value differs from the last paste's.
        for (int k = 0; k < 5; ++k) {
            CParEqArray& band = bank.Bands[static_cast<size_t>(k)];
            // The parity of round flips each value: band 1 gets frequency 60 and gain 71 in one
            // paste, 61 and 72 in the next.
            band.Freq.value = 40 + 20 * k + round % 2;
            band.Gain.value = 70 + k + round % 2;
            band.Flat.value = 0;
        }
        ++round;
        // Leaves only this paste's frames in the log for the count below.
        a.daemon.Bus().ClearSent();
        const auto start = std::chrono::steady_clock::now();
        // The rows' 35 notifications are queued to the Edit page, which fans each out.
        a.eq->ApplyBands(bank);
        // Kept inside the timed span, since otherwise only the queueing would be measured and not
        // the fan-out to the members.
        wxTheApp->ProcessPendingEvents();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        total += seconds;
        // Other traffic is left out of the count. A paste that reaches every member adds 280.
        for (const auto& sent : a.daemon.Bus().Sent())
            writes += sent.event.vscpClass == 0 && sent.event.vscpType == 38;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["writes"] = static_cast<double>(writes) / iterations;
    state.counters["bus_s"] = kBusSeconds;
    state.counters["seconds"] = total / iterations;
    // Below 1 the program handles a paste faster than the bus can carry it: a mean of 0.28 s gives
    // 0.5.
    state.counters["ratio"] = total / iterations / kBusSeconds;
}
BENCHMARK(BM_EqPasteToEightMembers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    return sonvia::bench::RunWindowBenchmarks(
        argc, argv, [] { gArray = new OnLineArray; },
        [] {
            delete gArray;
            gArray = nullptr;
        });
}
