/*
 * Forms the main-thread side of the device controllers. A controller stores its interface settings
 * in the shared context before it starts its workers. Requests then travel to the workers through
 * the context's queue, and results come back as wxThreadEvents that the bound handlers turn into
 * changes of nodes, manager or editor. A blocking send waits until the context's count of
 * completed exchanges reaches the place its event got in the queue. Destruction goes in order: the
 * stop flag, a short pause, the join of the workers, and then the release of whatever is still
 * queued.
 */
#include "net/DaemonControllers.h"

#include <algorithm>
#include <chrono>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/FirmwareUpdate.h"
#include "net/NetClock.h"
#include "net/NetManager.h"
#include "net/NetServices.h"
#include "devices/CDeviceData.h"
#include "model/BlockIo.h"

namespace {

// Rebuilds the data bytes of an event from its text form. The parser's verdict goes to ok,
// separately from the bytes, so callers test both ok and the length before they index the result.
std::vector<uint8_t> ParseDataText(const wxString& text, bool& ok)
{
    VscpEvent e;
    ok = ParseEventDataText(&e, text);
    std::vector<uint8_t> bytes;
    if (e.pdata)
        bytes.assign(e.pdata, e.pdata + e.sizeData);
    // The bytes have been copied, so the parser's buffer is released here; with no data the
    // pointer is null and delete[] does nothing.
    delete[] e.pdata;
    return bytes;
}

} // namespace

namespace sonvia {

ControllerFrame::ControllerFrame(NetShellServices& shell, NetClock& clock) : m_shell(shell), m_clock(clock)
{
    m_context.owner = this;
    m_context.shell = &shell;
    m_context.clock = &clock;
}

// The derived controllers here join their workers in their own destructors, which run before this
// one, so their workers no longer use the queue when it is released.
ControllerFrame::~ControllerFrame()
{
    // Events still queued are released unsent; nothing posted to this handler is run.
    m_context.ReleaseQueue();
    DeletePendingEvents();
}

void ControllerFrame::SetInterface(int useDaemon, const VscpDaemonIfEntry& daemon, const CanalIfEntry& canal)
{
    m_context.useDaemon = useDaemon;
    m_context.daemon = daemon;
    m_context.canal = canal;
}

// The m_stopNow flag makes a later StopPause return at once, so the destructor goes straight from
// the stop request to the join.
void ControllerFrame::StopWorkersNow()
{
    m_stopNow = true;
    m_context.RequestStop();
}

void ControllerFrame::StopPause(int milliseconds)
{
    if (!m_stopNow && !m_shell.IsEnding())
        m_clock.Pause(milliseconds);
}

// The two mutexes are taken one after the other, not nested. An exchange that ends between the two
// reads only makes the answer false for now: with 5 queued and 4 read as completed, the caller has
// to ask again.
bool ControllerFrame::ExchangesDone()
{
    if (!WorkerRuns())
        return true;
    uint64_t completed = 0;
    {
        std::lock_guard<std::mutex> lock(m_context.completionMutex);
        completed = m_context.completed;
    }
    std::lock_guard<std::mutex> lock(m_context.queueMutex);
    return m_context.eventOutQueue.empty() && completed >= m_context.queued;
}

// The earlier of the two limits wins: with a bound of 10 seconds and a deadline 4 seconds after
// start, the wait ends after 4. A deadline already past leaves just the test of the condition,
// without sleeping.
std::chrono::steady_clock::time_point ControllerFrame::WaitEnd(std::chrono::steady_clock::time_point start,
                                                               int boundSeconds) const
{
    const auto end = start + std::chrono::seconds(boundSeconds);
    return m_waitDeadline && *m_waitDeadline < end ? *m_waitDeadline : end;
}

bool ControllerFrame::QueueEvent(const VscpEvent& event)
{
    if (!WorkerRuns())
        return false;
    m_context.Queue(event);
    return true;
}

bool ControllerFrame::QueueAndWait(const VscpEvent& event, int boundSeconds)
{
    if (!WorkerRuns())
        return false;
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m_context.completionMutex);
    // The place is the running count of queued events including this one. If it is 7, the exchange
    // has ended once completed reaches 7, which also covers the events queued before it.
    const uint64_t place = m_context.Queue(event);
    // The wait also ends when the worker stops, so the count is tested again afterwards: place 7
    // with completed at 6 and no running worker gives false. The condition is tested before the
    // first sleep, so an exchange that has already ended costs no wait.
    const bool done = m_context.completion.wait_until(lock, WaitEnd(start, boundSeconds), [&] {
        return m_context.completed >= place || !WorkerRuns();
    }) && m_context.completed >= place;
    lock.unlock();
    const int64_t waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Waits that timed out count here as well as successful ones.
    m_longestWaitMs = std::max(m_longestWaitMs, waited);
    return done;
}

bool ControllerFrame::QueueAllAndWait(std::span<const OwnedEvent> events, int boundSeconds)
{
    if (!WorkerRuns())
        return false;
    // An empty list succeeds without waiting, but only while a worker runs, because that test
    // comes first.
    if (events.empty())
        return true;
    const auto start = std::chrono::steady_clock::now();
    std::unique_lock<std::mutex> lock(m_context.completionMutex);
    uint64_t place = 0;
    {
        // One hold of the queue mutex keeps the events adjacent and raises the count in one step:
        // with 10 queued before and 3 events added, place becomes 13. The completion mutex is
        // already held here, so code that needs both must take them in this order.
        std::lock_guard<std::mutex> queueLock(m_context.queueMutex);
        for (const OwnedEvent& event : events)
            m_context.eventOutQueue.emplace_back(event);
        m_context.queued += events.size();
        place = m_context.queued;
    }
    // The wake signal is posted once per event, after the queue mutex is released, so a woken
    // worker does not block on it at once.
    for (size_t i = 0; i < events.size(); ++i)
        m_context.wake.Post();
    const bool done = m_context.completion.wait_until(lock, WaitEnd(start, boundSeconds), [&] {
        return m_context.completed >= place || !WorkerRuns();
    }) && m_context.completed >= place;
    lock.unlock();
    const int64_t waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    m_longestWaitMs = std::max(m_longestWaitMs, waited);
    return done;
}

} // namespace sonvia

ctrlNodes::ctrlNodes(CDeviceManager* registry, sonvia::NetShellServices& shell, NetManager* manager,
                     sonvia::NetClock& clock)
    : Controller(shell, clock), m_registry(registry), m_manager(manager)
{
    Bind(EVT_NET_HEARTBEAT, &ctrlNodes::OnHeartbeatEvent, this);
    Bind(EVT_NET_MEASURE, &ctrlNodes::OnMeasureEvent, this);
    Bind(EVT_NET_CONTROL, &ctrlNodes::OnControlEvent, this);
    // A handler that does not call Skip ends the processing of the event, so thread errors stop
    // here without effect.
    Bind(EVT_NET_THREAD_ERROR, [](wxThreadEvent&) {});
}

ctrlNodes::~ctrlNodes()
{
    // Both workers stop on the one flag; the control worker is joined after the heartbeat
    // worker.
    m_context.RequestStop();
    StopPause(300);
    m_hb.Join();
    m_context.RequestStop();
    StopPause(300);
    m_ctrl.Join();
}

// Both workers are started even if the first one fails, and the first non-zero result is returned:
// 0 and 3 give 3, while 2 and 3 give 2.
int ctrlNodes::StartWorkers(const sonvia::WorkingInterface& settings)
{
    SetInterface(settings.useDaemon, settings.daemon, settings.canal);
    const int hb = m_hb.StartWorker();
    const int ctrl = m_ctrl.StartWorker();
    return hb != 0 ? hb : ctrl;
}

void ctrlNodes::OnHeartbeatEvent(wxThreadEvent& event)
{
    bool ok = false;
    const std::vector<uint8_t> bytes = ParseDataText(event.GetString(), ok);
    // A heartbeat whose bytes cannot be rebuilt is dropped: the last heartbeat's bytes
    // belong to another node.
    if (!ok || bytes.size() < 3)
        return;
    std::copy(bytes.begin(), bytes.begin() + 3, m_lastHeartbeat);
    // The first byte is passed on as a signed value, so 0xFF reaches the manager as -1; the other
    // two stay unsigned. The event's integer is the node's nickname.
    if (m_manager)
        m_manager->OnNodeHeartbeat(event.GetInt(), static_cast<int8_t>(bytes[0]), bytes[1], bytes[2]);
}

void ctrlNodes::OnMeasureEvent(wxThreadEvent& event)
{
    // The node is looked up at the time of handling, since it may have left the registry after the
    // event was posted; such events are ignored before their text is parsed.
    CDeviceNode* node = m_registry ? m_registry->FindNode(event.GetInt()) : nullptr;
    if (!node || !node->GetLiveData())
        return;
    bool ok = false;
    const std::vector<uint8_t> bytes = ParseDataText(event.GetString(), ok);
    // Every decoder reads two words; a shorter event is dropped.
    if (!ok || bytes.size() < 8)
        return;
    // Eight bytes give exactly the two words the decoders need; the event's extra long tells the
    // decoder which measurement it is.
    const std::vector<uint32_t> words = sonvia::MeasurementWords(bytes);
    node->GetLiveData()->DecodeMeasurement(static_cast<int>(event.GetExtraLong()), words);
}

void ctrlNodes::OnControlEvent(wxThreadEvent& event)
{
    CDeviceNode* node = m_registry ? m_registry->FindNode(event.GetInt()) : nullptr;
    // Of the control events only those whose extra long is 25 are handled; others are ignored.
    if (!node || !node->GetLiveData() || event.GetExtraLong() != 25)
        return;
    bool ok = false;
    const std::vector<uint8_t> bytes = ParseDataText(event.GetString(), ok);
    // Page, register and at least one value byte, or the event is dropped.
    if (!ok || bytes.size() < 5)
        return;
    const auto message = sonvia::RegisterMessage::From(bytes);
    node->GetLiveData()->DispatchMessage(message, event.GetInt(), m_shell);
    // The editor follows after the live data has taken the message, so that its pages are updated
    // from the new values, and only if it shows this very node.
    if (m_shell.GetEditedNode() == node) {
        m_shell.GetEditorView().RefreshCaption();
        m_shell.GetEditorView().UpdatePages(event.GetInt(), bytes[1], bytes[2], bytes[3]);
    }
}

ctrlDump::ctrlDump(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock)
    : Controller(shell, clock), m_registry(registry)
{
    Bind(EVT_NET_DUMP, &ctrlDump::OnDumpEvent, this);
    Bind(EVT_NET_THREAD_ERROR, &ctrlDump::OnThreadError, this);
}

ctrlDump::~ctrlDump()
{
    m_context.RequestStop();
    StopPause(1000);
    m_dump.Join();
}

int ctrlDump::StartWorkers(const sonvia::WorkingInterface& settings)
{
    SetInterface(settings.useDaemon, settings.daemon, settings.canal);
    return m_dump.StartWorker();
}

// A dump error concerns one node, named by the event's integer; if that node is gone, nothing
// happens.
void ctrlDump::OnThreadError(wxThreadEvent& event)
{
    if (CDeviceNode* node = m_registry ? m_registry->FindNode(event.GetInt()) : nullptr)
        node->OnDumpTimeout();
}

ctrlRdWr::ctrlRdWr(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock)
    : Controller(shell, clock), m_registry(registry)
{
    Bind(EVT_NET_THREAD_ERROR, [](wxThreadEvent&) {});
    Bind(EVT_NET_REG_WRITE, &ctrlRdWr::OnWriteRegEvent, this);
}

ctrlRdWr::~ctrlRdWr()
{
    m_context.RequestStop();
    StopPause(300);
    m_rdwr.Join();
}

int ctrlRdWr::StartWorkers(const sonvia::WorkingInterface& settings)
{
    SetInterface(settings.useDaemon, settings.daemon, settings.canal);
    return m_rdwr.StartWorker();
}

// Sends one register write and blocks until it ends. The frame is the nickname, the page's two
// bytes, the register and then the values: nickname 5, page bytes 1 and 2, register 6 and value
// 255 give 05 01 02 06 FF. True means that the exchange ended within the bound and with
// kExchangeOk.
bool ctrlRdWr::WriteRegisters(int nickname, int pageHigh, int pageLow, int reg, std::span<const uint8_t> bytes)
{
    std::vector<uint8_t> data{static_cast<uint8_t>(nickname), static_cast<uint8_t>(pageHigh),
                              static_cast<uint8_t>(pageLow), static_cast<uint8_t>(reg)};
    data.insert(data.end(), bytes.begin(), bytes.end());
    sonvia::OwnedEvent request;
    request.vscp_class = 0;
    request.vscp_type = 38;
    request.SetData(data);
    // Only this thread queues writes: the result the worker left is this exchange's.
    if (QueueAndWait(request, sonvia::kRegWriteWaitSeconds))
        return m_context.lastResult.load() == sonvia::kExchangeOk;
    // No worker, or no end of the exchange within the bound: the write timed out.
    wxThreadEvent timeout(EVT_NET_REG_WRITE, m_context.eventId);
    // The time-out is posted as an event rather than handled here, so OnWriteRegEvent sees it from
    // the event loop, after this call has returned false. The queue takes ownership of the clone.
    timeout.SetInt(2);
    timeout.SetExtraLong(nickname);
    wxQueueEvent(this, timeout.Clone());
    return false;
}

// Queued without a wait, so the caller gets no result; the current nickname goes first and the new
// one second.
void ctrlRdWr::SetNickname(int nickname, int newNickname)
{
    sonvia::OwnedEvent request;
    request.vscp_type = 6;
    const uint8_t data[2] = {static_cast<uint8_t>(nickname), static_cast<uint8_t>(newNickname)};
    request.SetData(data);
    QueueEvent(request);
}

namespace sonvia {

// The manager must already have its shell, since the pointer is dereferenced here. The node
// controller also gets the manager itself, because it reports heartbeats to it.
std::unique_ptr<NetController> DaemonControllerFactory::CreateNodes(NetManager& manager)
{
    return std::make_unique<ctrlNodes>(manager.GetRegistry(), *manager.GetShell(), &manager, m_clock);
}

std::unique_ptr<DumpController> DaemonControllerFactory::CreateDump(NetManager& manager)
{
    return std::make_unique<ctrlDump>(manager.GetRegistry(), *manager.GetShell(), m_clock);
}

std::unique_ptr<ReadWriteController> DaemonControllerFactory::CreateReadWrite(NetManager& manager)
{
    return std::make_unique<ctrlRdWr>(manager.GetRegistry(), *manager.GetShell(), m_clock);
}

std::unique_ptr<UpdateController> DaemonControllerFactory::CreateUpdate(NetManager& manager)
{
    return std::make_unique<ctrlUpdate>(manager.GetRegistry(), *manager.GetShell(), m_clock);
}

// The bytes 78 56 34 12 become 0x12345678, and ten bytes give two words. Each byte is widened to
// unsigned before the shift, so a top byte of 0x80 or more does not shift into a sign bit.
std::vector<uint32_t> MeasurementWords(std::span<const uint8_t> bytes)
{
    std::vector<uint32_t> words(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i)
        words[i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                   static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    return words;
}

} // namespace sonvia
