#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include <wx/event.h>
#include <wx/thread.h>

#include "net/NetConfig.h"
#include "net/NetControllers.h"
#include "net/vscp/OwnedEvent.h"
#include "net/vscp/VscpTcpIf.h"

class CDeviceManager;
class NetManager;

namespace sonvia {
class NetClock;
class NetShellServices;
} // namespace sonvia

// The network's own event types: results that workers post to their controllers, as
// thread events (integer, extra long, string), whose copies carry their own string.
wxDECLARE_EVENT(EVT_NET_HEARTBEAT, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_MEASURE, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_CONTROL, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_DUMP, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_THREAD_ERROR, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_REG_WRITE, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_UPDATE, wxThreadEvent);
wxDECLARE_EVENT(EVT_NET_UPDATE_LOST, wxThreadEvent);

namespace sonvia {

// How long the main thread waits for one awaited exchange: above each channel's own
// give-up, so the channel's time-out comes first while its worker runs.
constexpr int kRegWriteWaitSeconds = 15;
constexpr int kDumpWaitSeconds = 10;
constexpr int kBootStepWaitSeconds = 25;
// How long a launcher waits for its worker's connect and filter result: the connect
// time-out plus one answer, with the client's pauses.
constexpr int kWorkerStartWaitMs = 14000;
// A worker whose daemon connection was lost opens it again at most this many times in a
// row, pausing between attempts.
constexpr int kReconnectAttempts = 3;
constexpr int kReconnectPauseMs = 500;
// The log line of one reconnect attempt of the named worker.
wxString ReconnectText(const char* worker, int attempt);

// How an awaited exchange ended.
enum ExchangeResult : int { kExchangeOk = 0, kExchangeError = 1, kExchangeTimeout = 2 };

} // namespace sonvia

// What a controller shares with its workers.
struct OutQueueContext {
    OutQueueContext();
    ~OutQueueContext();
    OutQueueContext(const OutQueueContext&) = delete;
    OutQueueContext& operator=(const OutQueueContext&) = delete;

    // Appends the event and wakes the worker; returns the event's place in the sequence of
    // exchanges (1 for the first).
    uint64_t Queue(const VscpEvent& event);
    // Takes the event at the head of the queue; false when it is empty.
    bool TakeHead(sonvia::OwnedEvent& event);
    // One exchange ended (worker side): counts it and wakes a waiting main thread.
    void SignalCompletion();
    // Releases every queued event unsent.
    void ReleaseQueue();
    // Sets the stop flag and wakes a queue worker that waits for its next event.
    void RequestStop();
    size_t QueuedCount();

    std::atomic<bool> stop{false};
    wxEvtHandler* owner = nullptr;
    std::atomic<int> errorCode{0};
    // Why the worker's open of the daemon failed.
    std::atomic<sonvia::OpenFailure> openFailure{sonvia::OpenFailure::None};
    std::deque<sonvia::OwnedEvent> eventOutQueue;
    std::mutex queueMutex;
    wxSemaphore wake{0, 0};
    std::mutex completionMutex;
    std::condition_variable completion;
    // Exchanges queued and ended; under the queue and completion mutex respectively.
    uint64_t queued = 0;
    uint64_t completed = 0;
    // How the last exchange that reports one ended (sonvia::ExchangeResult), set before its
    // completion is signalled.
    std::atomic<int> lastResult{0};
    int useDaemon = 0;
    CanalIfEntry canal;
    VscpDaemonIfEntry daemon;
    int eventId = -1;
    // Log lines, time and pauses; both callable from any thread.
    sonvia::NetShellServices* shell = nullptr;
    sonvia::NetClock* clock = nullptr;
};

// One worker: its own daemon connection and filter. Runs only Entry.
class NetWorkerThread : public wxThread {
public:
    enum State { kStarting, kRunning, kFailed, kEnded };

    struct Channel {
        VscpEventFilter filter;
        const char* connectText;
        const char* filterText;
        wxEventType failureEvent;
        // The worker's name in its reconnect log lines.
        const char* name;
    };

    NetWorkerThread(OutQueueContext* context, const Channel& channel);

    State GetState() const { return m_state.load(); }
    // Waits (at most timeoutMs) until the worker runs its loop or has failed.
    State WaitStarted(int timeoutMs);

protected:
    ExitCode Entry() override;
    // Runs until stopped (true) or until the daemon connection is lost for good (false).
    virtual bool Loop(VscpTcpIf& tcp) = 0;
    bool Stopping() { return m_context->stop.load() || TestDestroy(); }
    // Posts a copy of the event object to the owner.
    void Post(wxThreadEvent& event);
    void Log(const wxString& text);
    // After a command found the daemon connection lost: opens it again with the channel's
    // filter, at most kReconnectAttempts times, with a log line each time. False when it
    // stays lost or the worker is stopping.
    bool Reconnect(VscpTcpIf& tcp);

    OutQueueContext* m_context;

private:
    void SetState(State state);
    // Logs the text, posts the channel's failure event and ends the worker failed.
    void Fail(const char* text);

    Channel m_channel;
    std::atomic<State> m_state{kStarting};
    std::mutex m_stateMutex;
    std::condition_variable m_stateChanged;
};

// Heartbeat and measurement/control workers: poll the daemon and take what waits.
class ListeningWorker : public NetWorkerThread {
public:
    using NetWorkerThread::NetWorkerThread;

protected:
    bool Loop(VscpTcpIf& tcp) override;
    virtual void Handle(VscpTcpIf& tcp, const VscpEvent& event) = 0;
    // After every pass on which events were waiting, fetched or not.
    virtual void AfterFetch(VscpTcpIf&) {}
    // The pause after a pass that fetched nothing: the longest an event that arrives at an
    // idle worker waits at the daemon.
    static constexpr int kIdlePauseMs = 50;
};

class HBWorkerThread : public ListeningWorker {
public:
    explicit HBWorkerThread(OutQueueContext* context);
    static Channel MakeChannel();
    // The time the last own heartbeat was sent (whole seconds).
    std::atomic<int64_t> m_lastHeartbeat{0};

protected:
    void Handle(VscpTcpIf& tcp, const VscpEvent& event) override;
    void AfterFetch(VscpTcpIf& tcp) override;

private:
    wxThreadEvent m_heartbeat;
};

class CtrlWorkerThread : public ListeningWorker {
public:
    explicit CtrlWorkerThread(OutQueueContext* context);
    static Channel MakeChannel();

protected:
    void Handle(VscpTcpIf& tcp, const VscpEvent& event) override;

private:
    wxThreadEvent m_measure;
    wxThreadEvent m_control;
};

// Dump, read/write and update workers: send what the controller queues, one exchange at a
// time.
class QueueWorker : public NetWorkerThread {
public:
    // A period of 0: the worker sleeps until an event is queued or it is told to stop;
    // otherwise it also wakes once a period for BeforeWait.
    QueueWorker(OutQueueContext* context, const Channel& channel, int periodMs);

protected:
    bool Loop(VscpTcpIf& tcp) override;
    // Within an exchange whose connection was lost: reconnects (once per exchange) and sends
    // the request again. False when that fails: the exchange ends at once with its failure.
    bool SendAgain(VscpTcpIf& tcp, const VscpEvent& request);
    // Before the event goes out: replies of ended exchanges still waiting can be dropped.
    virtual void BeforeSend(VscpTcpIf&, const VscpEvent&) {}
    // Before every wait for the next queued event.
    virtual void BeforeWait() {}
    // The exchange of one sent event; the frame counts it ended afterwards.
    virtual void Exchange(VscpTcpIf&, const VscpEvent&) {}

private:
    int m_periodMs;
    bool m_reconnected = false;
};

class DUMPWorkerThread : public QueueWorker {
public:
    explicit DUMPWorkerThread(OutQueueContext* context);
    static Channel MakeChannel();

protected:
    void BeforeSend(VscpTcpIf& tcp, const VscpEvent& event) override;
    void Exchange(VscpTcpIf& tcp, const VscpEvent& event) override;

private:
    void PostResult(const VscpEvent& request, const char* result, std::vector<uint8_t> payload);
};

class RDWRWorkerThread : public QueueWorker {
public:
    explicit RDWRWorkerThread(OutQueueContext* context);
    static Channel MakeChannel();

protected:
    void BeforeSend(VscpTcpIf& tcp, const VscpEvent& event) override;
    void Exchange(VscpTcpIf& tcp, const VscpEvent& event) override;
};

// Starts one worker and owns it.
class WorkerLauncher : public wxEvtHandler {
public:
    WorkerLauncher(OutQueueContext* context, const char* createText, const char* runText);
    ~WorkerLauncher() override;

    // 0 the worker runs; 2 the thread could not be created; 1 it did not run, or could not
    // reach the daemon or set its filter.
    int StartWorker(std::unique_ptr<NetWorkerThread> worker);
    // Joins and deletes the worker; nothing when none was created.
    void Join();
    NetWorkerThread* GetWorker() const { return m_worker.get(); }
    bool IsRunning() const { return m_worker && m_worker->GetState() == NetWorkerThread::kRunning; }

protected:
    OutQueueContext* Context() const { return m_context; }

private:
    OutQueueContext* m_context;
    const char* m_createText;
    const char* m_runText;
    std::unique_ptr<NetWorkerThread> m_worker;
    bool m_started = false;
};

class ThreadHB : public WorkerLauncher {
public:
    explicit ThreadHB(OutQueueContext* c) : WorkerLauncher(c, "Unable to create HB thread.", "Unable to run HB thread.") {}
    int StartWorker();
};
class ThreadCtrl : public WorkerLauncher {
public:
    explicit ThreadCtrl(OutQueueContext* c)
        : WorkerLauncher(c, "Unable to create ctrl thread.", "Unable to run ctrl thread.") {}
    int StartWorker();
};
class ThreadDump : public WorkerLauncher {
public:
    explicit ThreadDump(OutQueueContext* c)
        : WorkerLauncher(c, "Unable to create DUMP device thread.", "Unable to run DUMP device thread.") {}
    int StartWorker();
};
class ThreadRdWr : public WorkerLauncher {
public:
    explicit ThreadRdWr(OutQueueContext* c)
        : WorkerLauncher(c, "Unable to create RD/WR device thread.", "Unable to run RD/WR device thread.") {}
    int StartWorker();
};
class ThreadUpdate : public WorkerLauncher {
public:
    explicit ThreadUpdate(OutQueueContext* c)
        : WorkerLauncher(c, "Unable to create UPDATE device thread.", "Unable to run UPDATE device thread.") {}
    int StartWorker();
};
