#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "net/vscp/VscpEvent.h"

namespace sonvia {

class TcpClientSocket;

// Results of the daemon commands.
constexpr int kVscpOk = 0;
constexpr int kVscpFailed = 12;
constexpr int kVscpNoConnection = 34;
// Result of an open that connected and logged in.
constexpr long kVscpOpened = 1922;
// The longest answer taken; a daemon that sends more without ending it has broken the
// connection.
constexpr size_t kVscpMaxAnswerBytes = size_t{1} << 20;
// How long one command waits for its whole answer: the protocol's 2-s time-out counted in
// whole seconds after a first 2-s read gives a silent daemon up 4 to 6 s after the command;
// one deadline at the shortest of those. A shorter one gives up on answers that a loaded
// machine delivers late, and the frame sent again is answered twice.
inline constexpr std::chrono::milliseconds kVscpResponseTimeout{4000};

// Why an open failed, as far as the daemon's answers tell it.
enum class OpenFailure {
    None,
    // No connection, no greeting, or no answer to the user name or password.
    NoAnswer,
    // The daemon answered "-OK" to the user name or the password.
    LoginRefused,
};

// A line for the user on why the daemon could not be opened; empty for None.
wxString OpenFailureText(OpenFailure failure);

} // namespace sonvia

// Client of the VSCP daemon's TCP/IP text protocol: one object, one connection, one
// thread. Commands block until the daemon answers "+OK" or "-OK", the response time-out
// passes or the socket fails; no window events are dispatched meanwhile.
// An answer never pairs with the wrong command: bytes still waiting when a command is
// sent are dropped, and a command whose answer does not come within the response time-out
// (or grows past kVscpMaxAnswerBytes) closes the connection, so every later command
// reports no connection and the owner opens a new one.
// A connection closed or reset by the daemon, or closed after a missing answer, is lost
// (ConnectionLost); Reconnect opens a new one as the last open did.
class VscpTcpIf {
public:
    VscpTcpIf();
    virtual ~VscpTcpIf();
    VscpTcpIf(const VscpTcpIf&) = delete;
    VscpTcpIf& operator=(const VscpTcpIf&) = delete;

    // host is address and port joined by ":". 1922 when connected and logged in, else 0.
    long doCmdOpen(const wxString& host, const wxString& user, const wxString& password);
    // Why the last open failed; None after one that worked.
    sonvia::OpenFailure LastOpenFailure() const { return m_openFailure; }
    // Sends "QUIT" and releases the socket in every case.
    int doCmdClose();
    int doCmdNoop();
    int doCmdSend(const VscpEvent& event);
    // Number of events waiting at the daemon; 0 also when it cannot be read.
    uint16_t doCmdDataAvailable();
    // Fills an event given without data array; on 0 the caller owns the new data array.
    int doCmdReceive(VscpEvent* event);
    int doCmdFilter(const VscpEventFilter& filter);
    // Appends the daemon's interface lines to the list.
    int doCmdInterfaceList(wxArrayString& list);

    // Collects the answer to the last command line; true when it holds "+OK".
    bool checkReturnValue();

    // True when the connection of the last open went: the daemon closed or reset it, or it
    // was closed after a missing answer. Only a new open clears it.
    bool ConnectionLost() const { return m_lost; }
    // Opens a new connection with the host, user name and password of the last open, sets
    // the last filter set again and sends "NOOP"; true when the connection is up again.
    bool Reconnect();

private:
    void SendLine(const wxString& line);
    void SendBytes(std::string_view line);
    void DropStaleBytes();
    void Abandon(const char* reason);
    // The socket reported that the connection is gone.
    void Lose();

    std::unique_ptr<sonvia::TcpClientSocket> m_socket;
    wxString m_reply;
    // The bytes of the last answer and the last event line sent; kept to reuse their room.
    std::string m_answer;
    std::string m_line;
    bool m_lost = false;
    // The last answer was "-OK" (and not "+OK").
    bool m_refused = false;
    sonvia::OpenFailure m_openFailure = sonvia::OpenFailure::None;
    // What the last open and the last filter set used, for Reconnect.
    wxString m_host;
    wxString m_user;
    wxString m_password;
    std::optional<VscpEventFilter> m_filter;
};

// Reads an event line of either form (sonvia::ParseEventLine) into the event; false when it
// is no event line. Allocates a new data array (also of length 0) only when it returns true.
bool ParseEventText(const wxString& line, VscpEvent& event);

namespace sonvia {
// Appends "head,class,type,obid,timestamp,GUID,data..." of a SEND: decimal numbers, "-" for
// an all-zero GUID.
void AppendEventFields(std::string& out, const VscpEvent& event);
} // namespace sonvia
