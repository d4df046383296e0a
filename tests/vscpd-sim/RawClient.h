#pragma once

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace sonvia::test {

// A line client of the daemon protocol that reads whole answers: everything up to and
// including the first line that begins with "+OK" or "-OK".
class RawClient {
public:
    // A receive buffer size other than 0 is set before connecting (a client slow to read).
    explicit RawClient(uint16_t port, int receiveBuffer = 0)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (receiveBuffer > 0)
            ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        m_connected = ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    ~RawClient() { ::close(m_fd); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool Connected() const { return m_connected; }

    void Send(const std::string& line) { SendRaw(line + "\r\n"); }

    // The bytes as they are, all of them unless the connection fails.
    void SendRaw(const std::string& bytes)
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }

    // False when the bytes do not go out at once, whole.
    bool TrySend(const std::string& bytes)
    {
        return ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
               static_cast<ssize_t>(bytes.size());
    }

    // The next answer, or what came before the time-out or the end of the connection.
    std::string Answer(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            const size_t end = AnswerEnd();
            if (end != std::string::npos) {
                std::string answer = m_pending.substr(0, end);
                m_pending.erase(0, end);
                return answer;
            }
            if (!Fill(deadline)) {
                std::string rest;
                rest.swap(m_pending);
                return rest;
            }
        }
    }

    std::string Command(const std::string& line)
    {
        Send(line);
        return Answer();
    }

    bool Login(const std::string& user, const std::string& password)
    {
        Answer(); // greeting
        Command("USER " + user);
        return Command("PASS " + password).rfind("+OK", 0) == 0;
    }

    // True when the daemon closes the connection before the time-out.
    bool WaitClosed(std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (Fill(deadline))
            ;
        return m_closed;
    }

private:
    size_t AnswerEnd() const
    {
        size_t start = 0;
        while (start < m_pending.size()) {
            const size_t end = m_pending.find("\r\n", start);
            if (end == std::string::npos)
                return std::string::npos;
            if (m_pending.compare(start, 3, "+OK") == 0 || m_pending.compare(start, 3, "-OK") == 0)
                return end + 2;
            start = end + 2;
        }
        return std::string::npos;
    }

    bool Fill(std::chrono::steady_clock::time_point deadline)
    {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_closed)
            return false;
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            m_closed = true;
            return false;
        }
        m_pending.append(buffer, static_cast<size_t>(n));
        return true;
    }

    int m_fd = -1;
    bool m_connected = false;
    bool m_closed = false;
    std::string m_pending;
};

} // namespace sonvia::test
