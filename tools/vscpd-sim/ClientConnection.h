#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "vscpd-sim/SimBus.h"
#include "vscpd-sim/VscpdSim.h"

namespace sonvia {

// What a client connection needs of its daemon.
struct ConnectionContext {
    SimBus& bus;
    const VscpdSim::Options& options;
    // Readable once the daemon stops.
    int stopFd = -1;
    // Serialised by the daemon.
    std::function<void(int client, bool incoming, const std::string& text)> log;
};

// The GUID of a client's interface: it stands in for a "-" GUID of the client's SEND. The
// nickname bytes (14 and 15) stay 0, so such an event never looks like a node's.
std::array<uint8_t, 16> InterfaceGuid(int client);

// One client of the stand-in daemon: reads its command lines, answers each through the
// command table and the bus's fault switches, and ends on QUIT, on a fault that closes,
// when the daemon stops or closes it, or when the client has not logged in within the
// log-in grace time.
class ClientConnection {
public:
    ClientConnection(ConnectionContext context, int fd, int id);
    ~ClientConnection();
    ClientConnection(const ClientConnection&) = delete;
    ClientConnection& operator=(const ClientConnection&) = delete;

    // Serves the client until the connection ends, then closes it and leaves the bus.
    void Run();
    // Ends the connection from another thread: the client sees it closed.
    void Close();
    int Id() const { return m_id; }

private:
    // A handler writes the body of its answer with Put and returns the status line.
    using Handler = std::string (ClientConnection::*)(const std::string& arg);
    struct Command {
        const char* name; // as faults and the log know it
        const char* longName;
        bool needsLogin;
        Handler handler;
    };
    static const Command kCommands[];

    void ReadLines();
    bool TakeLine(const std::string& line);
    // The greeting goes through the fault switches as the command "GREETING".
    bool Respond(const std::string& name, const std::string& arg, bool greeting = false);
    std::string Execute(const std::string& name, const std::string& arg, bool greeting);

    std::string User(const std::string& arg);
    std::string Pass(const std::string& arg);
    std::string Noop(const std::string& arg);
    std::string Quit(const std::string& arg);
    std::string Send(const std::string& arg);
    std::string Retrieve(const std::string& arg);
    std::string Count(const std::string& arg);
    std::string Filter(const std::string& arg);
    std::string Mask(const std::string& arg);
    std::string SetFilterHalf(const std::string& arg, void (SimBus::*set)(int, const FilterHalf&));
    std::string ClearAll(const std::string& arg);
    std::string Version(const std::string& arg);
    std::string Interface(const std::string& arg);

    // Adds to the answer, writing out a full piece first.
    void Put(std::string_view text);
    // Writes what Put gathered; false when the connection is lost.
    bool Flush();
    // One write, done within the write time-out; false when the connection or the daemon ends.
    bool Write(const std::string& text);
    // False when the daemon is stopping.
    bool Pause(int milliseconds);
    void Log(bool incoming, const std::string& text);

    ConnectionContext m_context;
    int m_fd;
    // Guards closing m_fd against Close from another thread.
    std::mutex m_fdMutex;
    const int m_id;
    std::string m_user;
    bool m_userGiven = false;
    bool m_loggedIn = false;
    bool m_quit = false;
    bool m_lost = false;
    std::string m_out;
    std::chrono::steady_clock::time_point m_opened;
};

} // namespace sonvia
