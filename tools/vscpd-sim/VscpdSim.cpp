/*
 * Runs a TCP server that gives each admitted client a thread of its own. Starting opens a wake
 * pipe and a listening socket, then launches the accepting thread, which builds a session with a
 * connection on the shared bus for a new client. Stopping writes one byte to the pipe; the
 * accepting thread does not read it back, so the read end, which the connections are given too,
 * stays ready after waking it. A mutex guards the session list, and ended sessions stay listed
 * until the next accept or the stop.
 */
#include "vscpd-sim/VscpdSim.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "vscpd-sim/ClientConnection.h"

namespace sonvia {

namespace {

std::string ErrnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

VscpdSim::VscpdSim(Options options) : m_options(std::move(options)), m_bus(m_options.limits) {}

VscpdSim::~VscpdSim()
{
    Stop();
}

bool VscpdSim::Start(std::string* error)
{
    if (m_listenFd >= 0) {
        if (error)
            *error = "already running";
        return false;
    }
    // Undoes a half-finished start: Stop closes what is open so far, so Start can be called again.
    // The reason is built before that, while errno still holds the failure.
    const auto fail = [&](const std::string& reason) {
        if (error)
            *error = reason;
        Stop();
        return false;
    };
    if (m_options.credentials.empty())
        return fail("no credentials given");

    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return fail(ErrnoText("pipe"));
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];

    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    // Port 0 leaves the choice to the system on the first start; a later start reuses the number
    // found then.
    const std::string port = std::to_string(m_options.port != 0 ? m_options.port : m_port);
    if (::getaddrinfo(m_options.address.c_str(), port.c_str(), &hints, &found) != 0 || !found)
        return fail("unknown listen address " + m_options.address);
    sockaddr_in address{};
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);

    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_listenFd < 0)
        return fail(ErrnoText("socket"));
    const int one = 1;
    ::setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(m_listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return fail(ErrnoText("bind"));
    if (::listen(m_listenFd, 64) != 0)
        return fail(ErrnoText("listen"));
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);

    m_acceptor = std::thread([this] { AcceptLoop(); });
    return true;
}

void VscpdSim::Stop()
{
    if (m_wakeWrite >= 0) {
        const char byte = 'x';
        [[maybe_unused]] const ssize_t n = ::write(m_wakeWrite, &byte, 1);
    }
    // The acceptor ends first, so no session can be added while the others are joined; the
    // descriptors are closed last because the threads use them.
    if (m_acceptor.joinable())
        m_acceptor.join();
    {
        // The lock is held while the session threads are joined, so code running on them must not
        // take this mutex.
        std::lock_guard lock(m_sessionsMutex);
        for (auto& session : m_sessions)
            if (session->thread.joinable())
                session->thread.join();
        m_sessions.clear();
    }
    for (int* fd : {&m_listenFd, &m_wakeRead, &m_wakeWrite}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool VscpdSim::CloseClient(int client)
{
    std::lock_guard lock(m_sessionsMutex);
    for (const auto& session : m_sessions) {
        if (!session->finished && session->connection->Id() == client) {
            // The session stays listed; its own thread marks it finished, and a later reap removes
            // it.
            session->connection->Close();
            return true;
        }
    }
    return false;
}

size_t VscpdSim::ClientCount() const
{
    std::lock_guard lock(m_sessionsMutex);
    size_t count = 0;
    for (const auto& session : m_sessions)
        count += session->finished ? 0 : 1;
    return count;
}

void VscpdSim::ReapFinished()
{
    std::lock_guard lock(m_sessionsMutex);
    for (auto it = m_sessions.begin(); it != m_sessions.end();) {
        if ((*it)->finished) {
            (*it)->thread.join();
            it = m_sessions.erase(it);
        } else {
            ++it;
        }
    }
}

void VscpdSim::Log(int client, bool incoming, const std::string& text)
{
    if (!m_options.log)
        return;
    std::lock_guard lock(m_logMutex);
    m_options.log(client, incoming, text);
}

void VscpdSim::AcceptLoop()
{
    for (;;) {
        pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Checked before the listener, so a stop wins over a waiting client.
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // Frees the places of clients that have gone before they are counted. It takes the
        // sessions mutex itself, so it must run before the lock below.
        ReapFinished();

        std::lock_guard lock(m_sessionsMutex);
        if (m_sessions.size() >= kMaxClients) {
            const char busy[] = "-OK - Too many clients.\r\n";
            [[maybe_unused]] const ssize_t n = ::send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        auto session = std::make_unique<Session>();
        ConnectionContext context{m_bus, m_options, m_wakeRead,
                                  [this](int client, bool incoming, const std::string& text) {
                                      Log(client, incoming, text);
                                  }};
        session->connection = std::make_unique<ClientConnection>(std::move(context), fd, m_bus.Attach());
        Session& started = *session;
        // Listed before its thread starts, all under the lock, so no other thread finds a session
        // whose thread is still being assigned. The list holds pointers, so the reference outlives
        // the move.
        m_sessions.push_back(std::move(session));
        started.thread = std::thread([&started] {
            started.connection->Run();
            started.finished = true;
        });
    }
}

} // namespace sonvia
