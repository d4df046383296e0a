#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/vscp/VscpEvent.h"

namespace sonvia {

// An event on the simulated bus or in a client's queue.
struct SimEvent {
    uint16_t head = 0;
    uint16_t vscpClass = 0;
    uint16_t vscpType = 0;
    uint32_t obid = 0;
    uint32_t timestamp = 0;
    std::array<uint8_t, 16> guid{};
    std::vector<uint8_t> data;

    uint8_t Priority() const { return static_cast<uint8_t>((head >> 5) & 7); }
    // The daemon's event line: "head,class,type,obid,timestamp,GUID[,data...]".
    std::string Line() const;
    // What the event holds in a client's queue, counted against its byte limit.
    size_t QueuedBytes() const { return sizeof(SimEvent) + data.size(); }

    static SimEvent From(const VscpEvent& event);
};

// Sixteen "%02X" groups joined by ":", byte 0 first.
std::string GuidText(const std::array<uint8_t, 16>& guid);

// A SEND from a client, as the bus saw it.
struct SentEvent {
    SimEvent event;
    int client = 0;
    std::chrono::steady_clock::time_point time;
};

// The filter or the mask of a client, as SFLT and SMSK give it.
struct FilterHalf {
    uint8_t priority = 0;
    uint16_t vscpClass = 0;
    uint16_t vscpType = 0;
    std::array<uint8_t, 16> guid{};
};

// (event XOR filter) AND mask is zero for priority, class, type and every GUID byte.
bool FilterPasses(const VscpEventFilter& filter, const SimEvent& event);

enum class SimFaultKind {
    AnswerLate,      // answer after delayMs
    AnswerFail,      // answer "-OK" and do nothing
    StaySilent,      // swallow the command, answer nothing
    CloseConnection, // send the answer up to its status line, then close
    RefuseLogin,     // answer "PASS" with "-OK" whatever the credentials
    RawAnswer,       // send answer instead of the real one and do nothing
};

struct SimFault {
    SimFaultKind kind = SimFaultKind::AnswerFail;
    // Short command name in upper case ("RETR", "CDTA", "SFLT", "INTERFACE", ...) or
    // "GREETING"; empty hits every command and the greeting.
    std::string command;
    int delayMs = 0;
    std::string answer;
    // Number of commands the fault hits; 0 or less: until ClearFaults.
    int times = -1;
};

// The simulated bus of the stand-in daemon, shared by its client sessions and by
// in-process users (tests, simulated devices). Thread-safe.
class SimBus {
public:
    using SendListener = std::function<void(const SentEvent&)>;

    struct Limits {
        // Each client's queue; an event that would pass either limit is dropped for it.
        size_t queueEvents = 65536;
        size_t queueBytes = 2 * 1024 * 1024;
        // The latest SENDs kept for Sent(); 0 keeps none.
        size_t sentRecord = 4096;
    };

    SimBus() = default;
    explicit SimBus(const Limits& limits) : m_limits(limits) {}

    // As if a device sent it: queued for every client whose filter passes it.
    void Inject(const SimEvent& event);

    // The latest SENDs in order, at most Limits::sentRecord of them.
    std::vector<SentEvent> Sent() const;
    // Waits until count SENDs came since the start or the last ClearSent, kept or not.
    bool WaitForSent(size_t count, std::chrono::milliseconds timeout) const;
    void ClearSent();
    // Called on the sending client's thread after the event was recorded and fanned out,
    // before the client gets its answer. A listener may Inject.
    void AddSendListener(SendListener listener);

    void SetFault(const SimFault& fault);
    void ClearFaults();

    // Empties every client's queue.
    void ClearQueues();
    // Number of events waiting for each connected client, by client id.
    std::map<int, size_t> QueueSizes() const;
    // Number of events of the class waiting in all clients' queues together.
    size_t Waiting(uint16_t vscpClass) const;

    // Used by the daemon's client sessions.
    int Attach();
    void Detach(int client);
    void SetFilter(int client, const FilterHalf& filter);
    void SetMask(int client, const FilterHalf& mask);
    void Send(int client, const SimEvent& event);
    size_t Pending(int client) const;
    std::vector<SimEvent> Take(int client, size_t count);
    void ClearQueue(int client);
    std::optional<SimFault> TakeFault(const std::string& command);

private:
    struct Client {
        VscpEventFilter filter;
        std::deque<SimEvent> queue;
        size_t bytes = 0;
    };

    void Deliver(const SimEvent& event, int except);

    const Limits m_limits;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_sentChanged;
    std::map<int, Client> m_clients;
    int m_nextClient = 1;
    std::deque<SentEvent> m_sent;
    size_t m_sentCount = 0;
    std::vector<SendListener> m_listeners;
    std::vector<SimFault> m_faults;
};

} // namespace sonvia
