#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include <wx/event.h>

#include "net/NetControllers.h"
#include "net/NetWorkers.h"

namespace sonvia {

// The frame every controller shares: its context and the hand-over to its workers.
class ControllerFrame : public wxEvtHandler {
public:
    ControllerFrame(NetShellServices& shell, NetClock& clock);
    ~ControllerFrame() override;

    void SetInterface(int useDaemon, const VscpDaemonIfEntry& daemon, const CanalIfEntry& canal);
    OutQueueContext& Context() { return m_context; }

    // Queue without waiting; false (nothing queued) when no worker runs.
    bool QueueEvent(const VscpEvent& event);
    // Queue and wait for the end of its exchange, at most boundSeconds. False at once when no
    // worker runs, or when the bound passed or the worker ended meanwhile: the caller's
    // time-out handling follows.
    bool QueueAndWait(const VscpEvent& event, int boundSeconds);
    // Queues all events under one hold of the queue and waits once, for the end of the last
    // one's exchange.
    bool QueueAllAndWait(std::span<const sonvia::OwnedEvent> events, int boundSeconds);
    // The longest a QueueAndWait of this controller has blocked, in milliseconds.
    int64_t LongestWaitMs() const { return m_longestWaitMs; }

protected:
    virtual bool WorkerRuns() const = 0;
    // Sets the stop flag; deleting the controller then joins the workers without pausing.
    void StopWorkersNow();
    // The pause an ordinary stop gives its workers: none after StopWorkersNow or while the
    // program ends.
    void StopPause(int milliseconds);
    // Nothing waits in the queue and every exchange taken has ended, or no worker runs.
    bool ExchangesDone();
    // When the main thread's waits end at the latest.
    std::chrono::steady_clock::time_point WaitEnd(std::chrono::steady_clock::time_point start, int boundSeconds) const;

    OutQueueContext m_context;
    NetShellServices& m_shell;
    NetClock& m_clock;
    int64_t m_longestWaitMs = 0;
    std::optional<std::chrono::steady_clock::time_point> m_waitDeadline;
    bool m_stopNow = false;
};

// A controller of one kind on the shared frame.
template <class Kind>
class Controller : public ControllerFrame, public Kind {
public:
    using ControllerFrame::ControllerFrame;

    void StopNow() override { StopWorkersNow(); }
    void LimitWaits(std::chrono::steady_clock::time_point deadline) override { m_waitDeadline = deadline; }
    bool IsIdle() override { return ExchangesDone(); }
    bool HasGivenUp() const override { return m_context.errorCode.load() != 0; }
    OpenFailure GetOpenFailure() const override { return m_context.openFailure.load(); }
};

} // namespace sonvia

// Heartbeat and measurement/control traffic.
class ctrlNodes : public sonvia::Controller<sonvia::NetController> {
public:
    ctrlNodes(CDeviceManager* registry, sonvia::NetShellServices& shell, NetManager* manager, sonvia::NetClock& clock);
    ~ctrlNodes() override;

    int StartWorkers(const sonvia::WorkingInterface& settings) override;
    void OnHeartbeatEvent(wxThreadEvent& event);
    void OnMeasureEvent(wxThreadEvent& event);
    void OnControlEvent(wxThreadEvent& event);

    ThreadHB& GetHB() { return m_hb; }
    ThreadCtrl& GetCtrl() { return m_ctrl; }

protected:
    bool WorkerRuns() const override { return m_hb.IsRunning() || m_ctrl.IsRunning(); }

private:
    ThreadHB m_hb{&m_context};
    ThreadCtrl m_ctrl{&m_context};
    CDeviceManager* m_registry;
    NetManager* m_manager;
    uint8_t m_lastHeartbeat[3] = {};
};

// Bulk transfers: the request builders of the dump channel and the handling of its results.
class ctrlDump : public sonvia::Controller<sonvia::DumpController> {
public:
    ctrlDump(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock);
    ~ctrlDump() override;

    int StartWorkers(const sonvia::WorkingInterface& settings) override;
    void DownloadConfig(int nickname, std::span<const uint8_t> record) override;
    void RequestConfigUpload(int nickname) override;
    void RequestPresetUpload(int nickname, int size) override;
    void RequestNameListUpload(int nickname, int size) override;
    void RequestFactoryNameListUpload(int nickname) override;
    void RequestUtilityUpload(int nickname, int size) override;
    bool RecallPreset(int nickname, int preset, int replySize) override;
    bool StorePreset(int nickname, int preset, std::span<const uint32_t, 3> nameWords) override;
    void DownloadCurrentPreset(int nickname, std::span<const uint8_t> image, int size) override;
    void WriteDeviceName(int nickname, std::span<const uint8_t, 12> name) override;
    void WritePassword(int nickname, std::span<const uint8_t, 12> password) override;
    void OnDumpEvent(wxThreadEvent& event);
    void OnThreadError(wxThreadEvent& event);

protected:
    bool WorkerRuns() const override { return m_dump.IsRunning(); }

private:
    void QueueUpload(const sonvia::OwnedEvent& request, const char* logText, int nickname);
    // Each frame awaited in turn; stops at the first that does not end "OK".
    bool WriteFramesOneByOne(int nickname, int command, std::span<const uint8_t> payload, bool shortLast,
                             const char* logText);
    void WriteFramesAtOnce(int nickname, int command, std::span<const uint8_t> payload, const char* logText);
    // The end of an exchange that never ran (no worker, or no end within the bound).
    void PostTimeout(int nickname, int command);
    // Seconds the main thread waits for frames queued now.
    int WaitBound(size_t frames);

    ThreadDump m_dump{&m_context};
    CDeviceManager* m_registry;
};

// Register writes.
class ctrlRdWr : public sonvia::Controller<sonvia::ReadWriteController> {
public:
    ctrlRdWr(CDeviceManager* registry, sonvia::NetShellServices& shell, sonvia::NetClock& clock);
    ~ctrlRdWr() override;

    int StartWorkers(const sonvia::WorkingInterface& settings) override;
    bool WriteRegisters(int nickname, int pageHigh, int pageLow, int reg, std::span<const uint8_t> bytes) override;
    void SetNickname(int nickname, int newNickname) override;
    void OnWriteRegEvent(wxThreadEvent& event);
    ThreadRdWr& GetRdWr() { return m_rdwr; }

protected:
    bool WorkerRuns() const override { return m_rdwr.IsRunning(); }

private:
    ThreadRdWr m_rdwr{&m_context};
    CDeviceManager* m_registry;
};

namespace sonvia {

// The controllers of the program: workers on daemon connections. The clock paces the
// workers (idle poll, own heartbeat) and must be callable from any thread.
class DaemonControllerFactory : public ControllerFactory {
public:
    explicit DaemonControllerFactory(NetClock& workerClock) : m_clock(workerClock) {}
    std::unique_ptr<NetController> CreateNodes(NetManager& manager) override;
    std::unique_ptr<DumpController> CreateDump(NetManager& manager) override;
    std::unique_ptr<ReadWriteController> CreateReadWrite(NetManager& manager) override;
    std::unique_ptr<UpdateController> CreateUpdate(NetManager& manager) override;

private:
    NetClock& m_clock;
};

// The little-endian 32-bit words of a measurement event's data; a last partial word is left
// out.
std::vector<uint32_t> MeasurementWords(std::span<const uint8_t> bytes);

} // namespace sonvia
