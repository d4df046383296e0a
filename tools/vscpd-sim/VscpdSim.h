#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "vscpd-sim/SimBus.h"

namespace sonvia {

class ClientConnection;

// A stand-in for the VSCP daemon: the client side of its TCP/IP text protocol over a
// simulated bus. One thread accepts, one thread serves each client (ClientConnection).
class VscpdSim {
public:
    struct Options {
        std::string address = "127.0.0.1";
        // 0 lets the system choose; Port() tells which.
        uint16_t port = 9598;
        // User name and password pairs accepted by USER and PASS.
        std::vector<std::pair<std::string, std::string>> credentials;
        // Every line in (incoming, as received, CR LF included, the argument of PASS masked)
        // and every write out, with the client id. Calls are serialised.
        std::function<void(int client, bool incoming, const std::string& text)> log;
        // A connection that has not logged in within this log-in grace time is closed, so
        // that strangers do not hold the client places for good. A logged-in client may stay
        // idle as long as it likes, as with the real daemon.
        std::chrono::milliseconds loginGrace{120000};
        // A client that does not take a write within this time is closed.
        std::chrono::milliseconds writeTimeout{120000};
        SimBus::Limits limits;
    };

    static constexpr size_t kMaxClients = 64;
    static constexpr size_t kMaxLine = 16384;
    // Longest write of an answer: "RETR n" answers in pieces of at most this size.
    static constexpr size_t kAnswerPiece = 16384;

    explicit VscpdSim(Options options);
    ~VscpdSim();
    VscpdSim(const VscpdSim&) = delete;
    VscpdSim& operator=(const VscpdSim&) = delete;

    // Binds, listens and starts accepting; false with a reason when it cannot. Started again
    // after Stop, it listens on the port it had.
    bool Start(std::string* error = nullptr);
    // Closes every connection and joins every thread.
    void Stop();
    // Closes one client's connection from the daemon's side; false when there is no such
    // client.
    bool CloseClient(int client);

    uint16_t Port() const { return m_port; }
    SimBus& Bus() { return m_bus; }
    size_t ClientCount() const;

private:
    struct Session {
        std::unique_ptr<ClientConnection> connection;
        std::thread thread;
        std::atomic<bool> finished{false};
    };

    void AcceptLoop();
    void ReapFinished();
    void Log(int client, bool incoming, const std::string& text);

    Options m_options;
    SimBus m_bus;
    int m_listenFd = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;
    uint16_t m_port = 0;
    std::thread m_acceptor;
    mutable std::mutex m_sessionsMutex;
    std::list<std::unique_ptr<Session>> m_sessions;
    std::mutex m_logMutex;
};

} // namespace sonvia
