#include "net/vscp/TcpClientSocket.h"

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

#include <wx/socket.h>

namespace sonvia {

namespace {

// Waits for the events on fd; true when one came, false on time-out. EINTR restarts the
// wait with the full time, which only lengthens it.
bool WaitFor(int fd, short events, int timeoutMs, short& revents)
{
    pollfd p{fd, events, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs);
        if (n < 0 && errno == EINTR)
            continue;
        revents = n > 0 ? p.revents : 0;
        return n > 0;
    }
}

} // namespace

TcpClientSocket::~TcpClientSocket()
{
    Close();
}

void TcpClientSocket::Close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_connected = false;
}

TcpClientSocket::ConnectState TcpClientSocket::Connect(const std::string& address, const std::string& port,
                                                       int waitMs)
{
    Close();
    m_lastError = wxSOCKET_NOERROR;
    if (address.empty() || port.empty()) {
        m_lastError = address.empty() ? wxSOCKET_NOHOST : wxSOCKET_INVPORT;
        return ConnectState::FailedAtOnce;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(address.c_str(), port.c_str(), &hints, &found) != 0 || !found) {
        m_lastError = wxSOCKET_NOHOST;
        return ConnectState::FailedAtOnce;
    }
    sockaddr_in target{};
    std::memcpy(&target, found->ai_addr, sizeof target);
    ::freeaddrinfo(found);

    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_fd < 0) {
        m_lastError = wxSOCKET_IOERR;
        return ConnectState::FailedAtOnce;
    }
    // A command line and its answer must never wait for a delayed acknowledgement.
    const int one = 1;
    ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

    if (::connect(m_fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        m_connected = true;
        return ConnectState::Completed;
    }
    if (errno == ECONNREFUSED) {
        m_lastError = wxSOCKET_IOERR;
        return ConnectState::Completed;
    }
    if (errno != EINPROGRESS) {
        m_lastError = wxSOCKET_IOERR;
        return ConnectState::FailedAtOnce;
    }
    short revents = 0;
    if (!WaitFor(m_fd, POLLOUT, waitMs, revents)) {
        m_lastError = wxSOCKET_TIMEDOUT;
        return ConnectState::NotCompleted;
    }
    int error = 0;
    socklen_t length = sizeof error;
    ::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &length);
    m_connected = error == 0;
    if (!m_connected)
        m_lastError = wxSOCKET_IOERR;
    return ConnectState::Completed;
}

void TcpClientSocket::Write(const char* data, size_t size)
{
    m_lastError = wxSOCKET_NOERROR;
    if (!m_connected) {
        m_lastError = wxSOCKET_INVSOCK;
        return;
    }
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::send(m_fd, data + done, size - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            short revents = 0;
            if (WaitFor(m_fd, POLLOUT, m_timeoutMs, revents))
                continue;
            m_lastError = wxSOCKET_TIMEDOUT;
            return;
        }
        m_lastError = wxSOCKET_IOERR;
        return;
    }
}

size_t TcpClientSocket::Read(char* buffer, size_t size, int timeoutMs)
{
    m_lastError = wxSOCKET_NOERROR;
    if (!m_connected) {
        m_lastError = wxSOCKET_INVSOCK;
        return 0;
    }
    for (;;) {
        const ssize_t n = ::recv(m_fd, buffer, size, 0);
        if (n > 0)
            return static_cast<size_t>(n);
        if (n == 0) {
            // The peer has closed the connection.
            m_lastError = wxSOCKET_IOERR;
            return 0;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            m_lastError = wxSOCKET_IOERR;
            return 0;
        }
        short revents = 0;
        if (!WaitFor(m_fd, POLLIN, timeoutMs, revents)) {
            m_lastError = wxSOCKET_TIMEDOUT;
            return 0;
        }
    }
}

} // namespace sonvia
