/*
 * Runs the worker threads that talk to the VSCP daemon, each over a connection of its own, and the
 * launchers that start and join them. A worker opens the daemon, sets its filter and enters its
 * loop; listening workers poll and post what they fetch, while queue workers sleep on a semaphore
 * and take one event at a time from the shared context. Results reach the owner as cloned thread
 * events, and a counter under its own mutex tells a waiting thread how many exchanges have ended.
 * The context must outlive its workers and have its clock set before they start; a null owner or
 * shell merely drops events or log lines.
 */
#include "net/NetWorkers.h"

#include <chrono>

#include <wx/intl.h>

#include "net/FirmwareUpdate.h"
#include "net/NetClock.h"
#include "net/NetServices.h"

wxDEFINE_EVENT(EVT_NET_HEARTBEAT, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_MEASURE, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_CONTROL, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_DUMP, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_THREAD_ERROR, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_REG_WRITE, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_UPDATE, wxThreadEvent);
wxDEFINE_EVENT(EVT_NET_UPDATE_LOST, wxThreadEvent);

namespace {

// A zero mask bit leaves that bit of the class or type uncompared, so a mask of 0 lets every value
// through and 0xFFFF demands an exact match.
VscpEventFilter MakeFilter(uint16_t vscpClass, uint16_t classMask, uint16_t type, uint16_t typeMask)
{
    VscpEventFilter f;
    f.filter_class = vscpClass;
    f.mask_class = classMask;
    f.filter_type = type;
    f.mask_type = typeMask;
    return f;
}

} // namespace

// ---- context

OutQueueContext::OutQueueContext() = default;

OutQueueContext::~OutQueueContext()
{
    ReleaseQueue();
}

uint64_t OutQueueContext::Queue(const VscpEvent& event)
{
    uint64_t place = 0;
    {
        // Appending and counting under one lock keeps the returned place in step with the queue
        // order, even when several threads queue at once.
        std::lock_guard<std::mutex> lock(queueMutex);
        eventOutQueue.emplace_back(event);
        place = ++queued;
    }
    // Posted after the lock is released, so the woken worker does not run straight into a held
    // mutex. Each queued event gets one post.
    wake.Post();
    return place;
}

bool OutQueueContext::TakeHead(sonvia::OwnedEvent& event)
{
    std::lock_guard<std::mutex> lock(queueMutex);
    if (eventOutQueue.empty())
        return false;
    event = std::move(eventOutQueue.front());
    eventOutQueue.pop_front();
    return true;
}

void OutQueueContext::SignalCompletion()
{
    std::lock_guard<std::mutex> lock(completionMutex);
    ++completed;
    completion.notify_all();
}

void OutQueueContext::ReleaseQueue()
{
    // The semaphore keeps the posts of the dropped events; the worker wakes for them, finds the
    // queue empty in TakeHead and waits again.
    std::lock_guard<std::mutex> lock(queueMutex);
    eventOutQueue.clear();
}

void OutQueueContext::RequestStop()
{
    // Set before the post, so that a worker woken by it already sees the flag.
    stop = true;
    // One post more than the events queued: the worker finds the flag, not an event.
    wake.Post();
}

size_t OutQueueContext::QueuedCount()
{
    std::lock_guard<std::mutex> lock(queueMutex);
    return eventOutQueue.size();
}

// ---- workers

NetWorkerThread::NetWorkerThread(OutQueueContext* context, const Channel& channel)
    : wxThread(wxTHREAD_JOINABLE), m_context(context), m_channel(channel)
{
}

void NetWorkerThread::SetState(State state)
{
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_state = state;
    }
    m_stateChanged.notify_all();
    // The completion mutex is taken although nothing it guards changes: without it the notice
    // could fall between a waiter's check and its sleep and be lost. The state mutex is already
    // released here, so the two are never held together.
    if (state == kFailed || state == kEnded) {
        // A main thread waiting for an exchange of this worker learns that none will come.
        std::lock_guard<std::mutex> lock(m_context->completionMutex);
        m_context->completion.notify_all();
    }
}

NetWorkerThread::State NetWorkerThread::WaitStarted(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_stateMutex);
    // The predicate covers a state set before the wait began as well as spurious wake-ups. On a
    // time-out the result is still kStarting.
    m_stateChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_state != kStarting; });
    return m_state;
}

void NetWorkerThread::Log(const wxString& text)
{
    if (m_context->shell)
        m_context->shell->logMsg(wxGetTranslation(text), 0, 2);
}

void NetWorkerThread::Post(wxThreadEvent& event)
{
    // wxQueueEvent takes ownership of what it is given, so it gets a clone; the workers can then
    // fill and post the same member event again and again.
    if (m_context->owner)
        wxQueueEvent(m_context->owner, event.Clone());
}

void NetWorkerThread::Fail(const char* text)
{
    Log(text);
    // The error code is set before the event is posted, so its handler finds it. The state changes
    // last: whoever sees kFailed can rely on both.
    m_context->errorCode = -1;
    wxThreadEvent lost(m_channel.failureEvent, m_context->eventId);
    lost.SetInt(0);
    Post(lost);
    SetState(kFailed);
}

bool NetWorkerThread::Reconnect(VscpTcpIf& tcp)
{
    const int attempts = sonvia::kReconnectAttempts;
    for (int attempt = 1; attempt <= attempts && !Stopping(); ++attempt) {
        // Goes to the shell directly, not through Log, because ReconnectText is already
        // translated.
        if (m_context->shell)
            m_context->shell->logMsg(sonvia::ReconnectText(m_channel.name, attempt), 0, 2);
        if (tcp.Reconnect())
            return true;
        // No pause follows the last attempt: three failures cost two pauses of 500 ms.
        if (attempt < attempts)
            m_context->clock->Pause(sonvia::kReconnectPauseMs);
    }
    return false;
}

wxThread::ExitCode NetWorkerThread::Entry()
{
    VscpTcpIf tcp;
    // 0 means failure here, unlike the filter call below. The reason is stored before Fail, so it
    // can be read once the failure event arrives.
    if (tcp.doCmdOpen(m_context->daemon.host, m_context->daemon.username, m_context->daemon.password) == 0) {
        m_context->openFailure = tcp.LastOpenFailure();
        Fail(m_channel.connectText);
        return nullptr;
    }
    if (tcp.doCmdFilter(m_channel.filter) != sonvia::kVscpOk) {
        Fail(m_channel.filterText);
        return nullptr;
    }
    // Releases the launcher waiting in WaitStarted; only a worker with both connection and filter
    // gets this far.
    SetState(kRunning);
    tcp.doCmdNoop();
    if (!Loop(tcp)) {
        Fail(m_channel.connectText);
        return nullptr;
    }
    tcp.doCmdClose();
    SetState(kEnded);
    return nullptr;
}

bool ListeningWorker::Loop(VscpTcpIf& tcp)
{
    while (!m_context->stop.load()) {
        const int waiting = tcp.doCmdDataAvailable();
        int fetched = 0;
        // A count of 0 can mean an idle daemon or a lost connection, hence the second question.
        if (waiting == 0) {
            if (tcp.ConnectionLost() && !Reconnect(tcp))
                return Stopping();
        } else {
            // Every event the daemon holds, without asking for the count between them.
            for (; fetched < waiting && !m_context->stop.load(); ++fetched) {
                sonvia::OwnedEvent event;
                // A failed receive ends the pass. With 3 waiting and the second failing, fetched
                // is 1 and the count is asked again at once; had the first failed, the worker
                // would pause before retrying.
                if (tcp.doCmdReceive(&event) != sonvia::kVscpOk)
                    break;
                Handle(tcp, event);
            }
            AfterFetch(tcp);
        }
        if (TestDestroy() || m_context->stop.load())
            break;
        // After a fetch the count is asked again at once: a burst goes on arriving while it
        // is taken.
        if (fetched == 0)
            m_context->clock->Pause(kIdlePauseMs);
    }
    return true;
}

HBWorkerThread::HBWorkerThread(OutQueueContext* context)
    : ListeningWorker(context, MakeChannel()), m_heartbeat(EVT_NET_HEARTBEAT, context->eventId)
{
}

NetWorkerThread::Channel HBWorkerThread::MakeChannel()
{
    return {MakeFilter(20, 0xFFFF, 0, 0), "VSCP HeartBeat thread - Unable to connect to server.",
            "VSCP HeartBeat thread - Unable to set filters.", EVT_NET_THREAD_ERROR, "HeartBeat"};
}

void HBWorkerThread::Handle(VscpTcpIf&, const VscpEvent& event)
{
    // The filter passes every type of class 20, so the type is selected here.
    if (event.vscp_class != 20 || event.vscp_type != 9)
        return;
    wxString text;
    FormatEventDataText(event, text);
    m_heartbeat.SetInt(event.GUID[15]);
    m_heartbeat.SetString(text);
    Post(m_heartbeat);
}

void HBWorkerThread::AfterFetch(VscpTcpIf& tcp)
{
    const int64_t now = m_context->clock->Now();
    // Reached only after a pass with events waiting, so a silent bus triggers no own heartbeat.
    // With the last one at second 100, a pass at 104 sends nothing and one at 105 sends.
    if (now - m_lastHeartbeat.load() < 5)
        return;
    sonvia::OwnedEvent own;
    own.head = 96;
    own.vscp_class = 20;
    own.vscp_type = 9;
    const uint8_t data[3] = {0, 255, 255};
    own.SetData(data);
    tcp.doCmdSend(own);
    m_lastHeartbeat = now;
}

CtrlWorkerThread::CtrlWorkerThread(OutQueueContext* context)
    : ListeningWorker(context, MakeChannel()), m_measure(EVT_NET_MEASURE, context->eventId),
      m_control(EVT_NET_CONTROL, context->eventId)
{
}

NetWorkerThread::Channel CtrlWorkerThread::MakeChannel()
{
    // Mask 0xFFEB ignores bits 2 and 4 (values 4 and 16), so filter 30 admits classes 10, 14, 26
    // and 30 over one connection. Handle drops 14 and 26.
    return {MakeFilter(30, 0xFFEB, 0, 0), "VSCP Measure/Ctrl thread - Unable to connect to server.",
            "VSCP Measure/Ctrl thread - Unable to set filters.", EVT_NET_THREAD_ERROR, "Measure/Ctrl"};
}

void CtrlWorkerThread::Handle(VscpTcpIf&, const VscpEvent& event)
{
    wxThreadEvent* out = nullptr;
    if (event.vscp_class == 10 && event.vscp_type >= 50 && event.vscp_type <= 58)
        out = &m_measure;
    else if (event.vscp_class == 30 && event.vscp_type == 25)
        out = &m_control;
    if (!out)
        return;
    wxString text;
    FormatEventDataText(event, text);
    out->SetInt(event.GUID[15]);
    // The type travels along because nine measurement types, 50 to 58, share one event.
    out->SetExtraLong(event.vscp_type);
    out->SetString(text);
    Post(*out);
}

QueueWorker::QueueWorker(OutQueueContext* context, const Channel& channel, int periodMs)
    : NetWorkerThread(context, channel), m_periodMs(periodMs)
{
}

bool QueueWorker::Loop(VscpTcpIf& tcp)
{
    while (!Stopping()) {
        BeforeWait();
        const wxSemaError woken = m_periodMs > 0
                                      ? m_context->wake.WaitTimeout(static_cast<unsigned long>(m_periodMs))
                                      : m_context->wake.Wait();
        // A time-out of a periodic worker lands here too and goes round to BeforeWait. Stopping is
        // checked before the queue, so events still queued at a stop are not sent.
        if (woken != wxSEMA_NO_ERROR || Stopping())
            continue;
        sonvia::OwnedEvent event;
        if (!m_context->TakeHead(event))
            continue;
        m_reconnected = false;
        BeforeSend(tcp, event);
        // A connection the daemon closed while the worker was idle is found here.
        tcp.doCmdSend(event);
        if (tcp.ConnectionLost())
            SendAgain(tcp, event);
        // Runs even when the resend failed, and its end is counted either way, so a thread waiting
        // for this exchange is not left hanging. A lost connection does not end the loop; the next
        // exchange may reconnect again.
        Exchange(tcp, event);
        m_context->SignalCompletion();
    }
    return true;
}

bool QueueWorker::SendAgain(VscpTcpIf& tcp, const VscpEvent& request)
{
    // The flag is cleared once per event in Loop. If the connection drops again after a resend,
    // the next call returns false at once instead of starting another round of attempts.
    if (m_reconnected)
        return false;
    m_reconnected = true;
    if (!Reconnect(tcp))
        return false;
    tcp.doCmdSend(request);
    return !tcp.ConnectionLost();
}

// The dump and read/write workers have nothing to do between exchanges: they sleep until
// woken.
DUMPWorkerThread::DUMPWorkerThread(OutQueueContext* context) : QueueWorker(context, MakeChannel(), 0) {}

NetWorkerThread::Channel DUMPWorkerThread::MakeChannel()
{
    return {MakeFilter(0, 0xFFFF, 42, 0xFFFF), "VSCP dump thread - Unable to connect to server.",
            "VSCP dump thread - Unable to set filters.", EVT_NET_THREAD_ERROR, "dump"};
}

RDWRWorkerThread::RDWRWorkerThread(OutQueueContext* context) : QueueWorker(context, MakeChannel(), 0) {}

NetWorkerThread::Channel RDWRWorkerThread::MakeChannel()
{
    return {MakeFilter(0, 0xFFFF, 37, 0xFFFF), "VSCP TX thread - Unable to connect to server.",
            "VSCP dump thread - Unable to set filters.", EVT_NET_THREAD_ERROR, "TX"};
}

// ---- launchers

WorkerLauncher::WorkerLauncher(OutQueueContext* context, const char* createText, const char* runText)
    : m_context(context), m_createText(createText), m_runText(runText)
{
}

WorkerLauncher::~WorkerLauncher()
{
    Join();
}

int WorkerLauncher::StartWorker(std::unique_ptr<NetWorkerThread> worker)
{
    // A previous worker is joined first, so a launcher never owns two.
    Join();
    int result = 0;
    m_worker = std::move(worker);
    const auto log = [this](const char* text) {
        if (m_context->shell)
            m_context->shell->logMsg(wxGetTranslation(text), 0, 2);
    };
    if (m_worker->Create() != wxTHREAD_NO_ERROR) {
        log(m_createText);
        m_worker.reset();
        result = 2;
    } else {
        m_worker->SetPriority(50);
        if (m_worker->Run() != wxTHREAD_NO_ERROR) {
            log(m_runText);
            result = 1;
        } else {
            // Set as soon as the thread runs, even if it then fails to connect: it must still be
            // waited for before it is deleted.
            m_started = true;
            // A worker that cannot reach the daemon fails the start; so does a program told
            // to end, which waits for no connection.
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(sonvia::kWorkerStartWaitMs);
            NetWorkerThread::State state = NetWorkerThread::kStarting;
            // Waits in slices of 50 ms so that a program that is ending is noticed quickly. On a
            // time-out the result is 1, but the worker stays owned and may still be connecting
            // until it is joined.
            while ((state = m_worker->WaitStarted(50)) == NetWorkerThread::kStarting &&
                   std::chrono::steady_clock::now() < end && !(m_context->shell && m_context->shell->IsEnding())) {
            }
            if (state != NetWorkerThread::kRunning)
                result = 1;
        }
    }
    return result;
}

// Does not ask the worker to stop: RequestStop must come first, or Wait blocks for as long as the
// loop runs. A thread that was created but never ran is deleted without waiting.
void WorkerLauncher::Join()
{
    if (!m_worker)
        return;
    if (m_started)
        m_worker->Wait();
    m_worker.reset();
    m_started = false;
}

int ThreadHB::StartWorker()
{
    auto worker = std::make_unique<HBWorkerThread>(Context());
    // Set before the thread starts; left at 0, the first pass with events would send a heartbeat
    // immediately instead of after 5 seconds.
    worker->m_lastHeartbeat = Context()->clock->Now();
    return WorkerLauncher::StartWorker(std::move(worker));
}

int ThreadCtrl::StartWorker()
{
    return WorkerLauncher::StartWorker(std::make_unique<CtrlWorkerThread>(Context()));
}

int ThreadDump::StartWorker()
{
    return WorkerLauncher::StartWorker(std::make_unique<DUMPWorkerThread>(Context()));
}

int ThreadRdWr::StartWorker()
{
    // Without the daemon no worker is created, yet 0 is returned as for a successful start;
    // GetWorker may then be null.
    if (Context()->useDaemon != 1)
        return 0;
    return WorkerLauncher::StartWorker(std::make_unique<RDWRWorkerThread>(Context()));
}

int ThreadUpdate::StartWorker()
{
    if (Context()->useDaemon != 1)
        return 0;
    return WorkerLauncher::StartWorker(std::make_unique<UPDATEWorkerThread>(Context()));
}

namespace sonvia {

wxString ReconnectText(const char* worker, int attempt)
{
    // The format is translated before the values go in, so one catalogue entry serves all workers;
    // worker "TX" at attempt 2 ends in "(2 of 3)".
    return wxString::Format(wxGetTranslation("VSCP %s thread - Connection to server lost, reconnecting (%d of %d)."),
                            worker, attempt, kReconnectAttempts);
}

} // namespace sonvia
