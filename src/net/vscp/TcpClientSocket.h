#pragma once

#include <cstddef>
#include <string>

namespace sonvia {

// A blocking IPv4 TCP client socket with an I/O time-out, usable from any thread (one
// thread per object). Errors are reported with the numbers of wxSocketError, so that the
// daemon client's messages read as with a wxSocketClient.
class TcpClientSocket {
public:
    enum class ConnectState {
        FailedAtOnce, // address or port unusable, or no socket could be made
        Completed,    // connected, or refused by the peer
        NotCompleted, // still pending after the wait
    };

    TcpClientSocket() = default;
    ~TcpClientSocket();
    TcpClientSocket(const TcpClientSocket&) = delete;
    TcpClientSocket& operator=(const TcpClientSocket&) = delete;

    void SetTimeout(int milliseconds) { m_timeoutMs = milliseconds; }

    // Resolves address (host name or dotted IPv4) and port (number or TCP service name),
    // starts the connect and waits up to waitMs for it to complete.
    ConnectState Connect(const std::string& address, const std::string& port, int waitMs);
    bool IsConnected() const { return m_connected; }

    // Writes every byte unless the time-out or an error comes first.
    void Write(const char* data, size_t size);
    // Returns as soon as some bytes are there, or after the time-out with 0.
    size_t Read(char* buffer, size_t size) { return Read(buffer, size, m_timeoutMs); }
    // The same with its own time-out; 0 ms only takes what has arrived already.
    size_t Read(char* buffer, size_t size, int timeoutMs);

    bool Error() const { return m_lastError != 0; }
    int LastError() const { return m_lastError; }

    void Close();

private:
    int m_fd = -1;
    bool m_connected = false;
    int m_timeoutMs = 2000;
    int m_lastError = 0;
};

} // namespace sonvia
