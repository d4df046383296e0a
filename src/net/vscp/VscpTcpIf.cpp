/*
 * Speaks a daemon's line protocol over one socket: a command goes out, then the calling thread
 * gathers bytes until "+OK" or "-OK" appears. Commands leave through SendBytes, which first drops
 * leftover input, and checkReturnValue then puts the raw answer in m_answer, to be parsed before
 * the next command overwrites it. A missing or oversized answer destroys the socket, and commands
 * return early until an open makes a new one. doCmdOpen stores the log-in and doCmdFilter the
 * filter, both of which Reconnect replays.
 */
#include "net/vscp/VscpTcpIf.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/socket.h>

#include "net/vscp/TcpClientSocket.h"
#include "util/CodePage.h"

using sonvia::kVscpFailed;
using sonvia::kVscpNoConnection;
using sonvia::kVscpOk;

namespace {

const int kConnectWaitMs = 10000;
const int kIoTimeoutMs = 2000;
const auto kOpenPause = std::chrono::milliseconds(500);

const wxString& Rule()
{
    // A function-local static is built at the first call, not during static initialisation.
    static const wxString rule(wxUniChar('-'), 54);
    return rule;
}

// Answers are UTF-8; a chunk that is not (or is cut inside a character) keeps its ASCII
// bytes, which is all the protocol needs.
wxString DecodeAnswer(const char* bytes, size_t size)
{
    // FromUTF8 returns an empty string for invalid input, so an empty result from a non-empty
    // chunk means that decoding failed.
    wxString text = wxString::FromUTF8(bytes, size);
    if (!text.empty() || size == 0)
        return text;
    for (size_t i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // Replacement goes byte by byte: a two-byte character in such a chunk becomes two U+FFFD.
        text += b < 0x80 ? wxUniChar(static_cast<unsigned>(b)) : wxUniChar(0xFFFD);
    }
    return text;
}

bool AllZero(const uint8_t* bytes, size_t size)
{
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0)
            return false;
    return true;
}

wxString FilterLine(const char* command, unsigned priority, unsigned vscpClass, unsigned vscpType,
                    const uint8_t* guid)
{
    // The GUID goes out byte 15 first.
    wxString line = wxString::Format("%s %d,%d,%d,", command, priority, vscpClass, vscpType);
    // Counting down puts a colon after each pair but the last: bytes 0 to 15 holding 00 to 0F give
    // "0F:0E:...:00". AppendEventFields writes its GUID the other way round.
    for (int i = 15; i >= 0; --i) {
        line += wxString::Format("%02X", guid[i]);
        if (i > 0)
            line += ":";
    }
    return line + "\r\n";
}

} // namespace

VscpTcpIf::VscpTcpIf() = default;

// Defined here, where TcpClientSocket is complete; the header only declares it, and unique_ptr
// needs the full type to delete it.
VscpTcpIf::~VscpTcpIf() = default;

void VscpTcpIf::SendLine(const wxString& line)
{
    SendBytes(sonvia::ToCp1252(line));
}

void VscpTcpIf::SendBytes(std::string_view line)
{
    DropStaleBytes();
    m_socket->Write(line.data(), line.size());
    // A write time-out is not yet a loss: the checkReturnValue that follows has its own deadline
    // and decides.
    if (m_socket->Error() && m_socket->LastError() != wxSOCKET_TIMEDOUT)
        Lose();
}

// Whatever is waiting before a command goes out belongs to an earlier one.
void VscpTcpIf::DropStaleBytes()
{
    if (!m_socket || !m_socket->IsConnected())
        return;
    char buffer[512];
    // Repeats until a read brings nothing, so a backlog longer than the buffer is dropped too.
    while (m_socket->Read(buffer, sizeof buffer, 0) > 0) {
    }
}

// Unlike Lose, this destroys the socket, so a late answer cannot reach a later command and the
// null checks in the commands take effect.
void VscpTcpIf::Abandon(const char* reason)
{
    wxLogDebug("CHECKRETURNVALUE: TCP/IP %s", reason);
    m_socket.reset();
    m_lost = true;
}

// Leaves the socket object in place, so a non-null m_socket does not prove a live connection;
// m_lost records the loss.
void VscpTcpIf::Lose()
{
    if (!m_lost)
        wxLogDebug("VSCP connection lost");
    m_lost = true;
}

bool VscpTcpIf::checkReturnValue()
{
    // Cleared before the socket check, so that a call without a socket leaves no earlier answer or
    // refusal behind.
    m_reply.clear();
    m_answer.clear();
    m_refused = false;
    if (!m_socket)
        return false;
    using Clock = std::chrono::steady_clock;
    // One deadline covers the whole answer. Each read gets only the time left, so a daemon that
    // trickles bytes cannot extend the wait.
    const Clock::time_point deadline = Clock::now() + sonvia::kVscpResponseTimeout;
    std::string& answer = m_answer;
    bool sawOk = false;
    bool sawFail = false;
    char buffer[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            Abandon("Timeout");
            return false;
        }
        const size_t count = m_socket->Read(buffer, sizeof buffer - 1, static_cast<int>(left));
        if (m_socket->Error()) {
            wxLogDebug("CHECKRETURNVALUE: TCP/IP Communication error = %d", m_socket->LastError());
            // A read time-out goes round the loop again, where the deadline check ends the wait.
            if (m_socket->LastError() != wxSOCKET_TIMEDOUT) {
                Lose();
                return false;
            }
        }
        if (count == 0)
            continue;
        // Tested before appending, so m_answer never grows past the limit.
        if (answer.size() + count > sonvia::kVscpMaxAnswerBytes) {
            Abandon("answer too long");
            return false;
        }
        // A token can straddle two reads: look again at the last two old bytes only.
        const size_t from = answer.size() < 2 ? 0 : answer.size() - 2;
        // With ten old bytes ending in "+O" and a "K" arriving, from is 8 and the search sees
        // "+OK".
        answer.append(buffer, count);
        const std::string_view fresh = std::string_view(answer).substr(from);
        sawOk = sawOk || fresh.find("+OK") != std::string_view::npos;
        sawFail = sawFail || fresh.find("-OK") != std::string_view::npos;
        if (sawOk || sawFail) {
            // When both tokens are present, "+OK" wins; only "-OK" alone counts as a refusal.
            m_refused = !sawOk;
            return sawOk;
        }
    }
}

long VscpTcpIf::doCmdOpen(const wxString& host, const wxString& user, const wxString& password)
{
    m_host = host;
    m_user = user;
    m_password = password;
    m_filter.reset();
    m_lost = false;
    // Set up front, so every early return below reports NoAnswer unless loggedIn changes it to
    // LoginRefused.
    m_openFailure = sonvia::OpenFailure::NoAnswer;
    std::this_thread::sleep_for(kOpenPause);
    m_socket = std::make_unique<sonvia::TcpClientSocket>();
    m_socket->SetTimeout(kIoTimeoutMs);

    wxString address = host.BeforeFirst(':');
    // "daemon:1234" gives address "daemon" and port "1234"; without a colon the port text is
    // empty, and anything after a second colon is ignored.
    wxString port = host.Contains(":") ? host.AfterFirst(':').BeforeFirst(':') : wxString();
    address.Trim(true).Trim(false);
    port.Trim(true).Trim(false);

    wxLogDebug("%s", Rule());
    wxLogDebug("Connect in progress with server %s", address);
    const auto state = m_socket->Connect(std::string(address.utf8_str()), std::string(port.utf8_str()),
                                         kConnectWaitMs);
    if (state != sonvia::TcpClientSocket::ConnectState::Completed)
        return 0;

    wxLogDebug("Checking server respons");
    // The greeting comes before any command. It must be collected here, or a late one could pass
    // for the answer to USER.
    if (!checkReturnValue()) {
        wxLogDebug("No response from %s", address);
        wxLogDebug("%s", Rule());
        return 0;
    }
    wxLogDebug("Successfully connected to %s", address);

    // A "-OK" to the user name or the password is the daemon's refusal; silence is not.
    const auto loggedIn = [this] {
        if (checkReturnValue())
            return true;
        if (m_refused)
            m_openFailure = sonvia::OpenFailure::LoginRefused;
        return false;
    };
    // Trim changes the string it is called on, so it works on a copy.
    wxString name = user;
    SendLine("USER " + name.Trim(true).Trim(false) + "\r\n");
    if (!loggedIn())
        return 0;
    wxString secret = password;
    SendLine("PASS " + secret.Trim(true).Trim(false) + "\r\n");
    if (!loggedIn())
        return 0;
    m_openFailure = sonvia::OpenFailure::None;

    wxLogDebug("Successfull log in to VSCP server");
    wxLogDebug("%s", Rule());
    std::this_thread::sleep_for(kOpenPause);
    return sonvia::kVscpOpened;
}

bool VscpTcpIf::Reconnect()
{
    // Copied first because doCmdOpen resets m_filter.
    const std::optional<VscpEventFilter> filter = m_filter;
    m_socket.reset();
    // The steps stop at the first failure. The result of NOOP is discarded and only m_lost counts,
    // so a "-OK" to it still leaves the connection up.
    const bool up = doCmdOpen(m_host, m_user, m_password) == sonvia::kVscpOpened &&
                    (!filter || doCmdFilter(*filter) == kVscpOk) && (doCmdNoop(), !m_lost);
    // Restored after a failure too, so that the next attempt can set the filter again.
    m_filter = filter;
    // doCmdOpen clears m_lost at its start; a failed attempt must set it again for ConnectionLost
    // to stay true.
    m_lost = !up;
    return up;
}

int VscpTcpIf::doCmdClose()
{
    if (!m_socket)
        return kVscpFailed;
    SendLine("QUIT\r\n");
    const bool ok = checkReturnValue();
    // After a time-out checkReturnValue has already released the socket, and this reset does
    // nothing.
    m_socket.reset();
    // Closed by its owner, not lost.
    m_lost = false;
    return ok ? kVscpOk : kVscpFailed;
}

int VscpTcpIf::doCmdNoop()
{
    if (!m_socket)
        return kVscpNoConnection;
    SendBytes("NOOP\r\n");
    return checkReturnValue() ? kVscpOk : kVscpFailed;
}

int VscpTcpIf::doCmdSend(const VscpEvent& event)
{
    if (!m_socket)
        return kVscpNoConnection;
    // Refused before anything is sent, since AppendEventFields would silently leave the data out.
    if (event.sizeData != 0 && !event.pdata)
        return kVscpFailed;
    m_line.clear();
    m_line += "SEND ";
    sonvia::AppendEventFields(m_line, event);
    m_line += "\r\n";
    SendBytes(m_line);
    return checkReturnValue() ? kVscpOk : kVscpFailed;
}

uint16_t VscpTcpIf::doCmdDataAvailable()
{
    if (!m_socket)
        return 0;
    SendBytes("CDTA\r\n");
    if (!checkReturnValue())
        return 0;
    // The count stands before the first CR: "3\r\n+OK\r\n" gives 3.
    return sonvia::ReadEventCount(std::string_view(m_answer));
}

int VscpTcpIf::doCmdReceive(VscpEvent* event)
{
    if (!m_socket)
        return kVscpNoConnection;
    if (!event)
        return kVscpFailed;
    SendBytes("RETR\r\n");
    if (!checkReturnValue())
        return kVscpFailed;
    std::string_view line(m_answer);
    // The event is the first line of the answer. Without a CR, find returns npos and substr keeps
    // the whole text.
    line = line.substr(0, line.find('\r'));
    if (line.empty())
        return kVscpFailed;
    return sonvia::ParseEventLine(line, *event) != sonvia::EventLineForm::NotAnEvent ? kVscpOk : kVscpNoConnection;
}

int VscpTcpIf::doCmdFilter(const VscpEventFilter& filter)
{
    if (!m_socket)
        return kVscpNoConnection;
    SendLine(FilterLine("SFLT", filter.filter_priority, filter.filter_class, filter.filter_type,
                        filter.filter_GUID));
    if (!checkReturnValue())
        return kVscpFailed;
    SendLine(FilterLine("SMSK", filter.mask_priority, filter.mask_class, filter.mask_type, filter.mask_GUID));
    if (!checkReturnValue())
        return kVscpFailed;
    // Recorded only after both lines were accepted, so Reconnect does not replay a pair that the
    // daemon refused.
    m_filter = filter;
    return kVscpOk;
}

int VscpTcpIf::doCmdInterfaceList(wxArrayString& list)
{
    if (!m_socket)
        return kVscpNoConnection;
    SendLine("INTERFACE LIST\r\n");
    if (!checkReturnValue())
        return kVscpFailed;
    m_reply = DecodeAnswer(m_answer.data(), m_answer.size());
    // CR and LF each split, so "a\r\nb" gives "a", an empty piece and "b"; the empty pieces and
    // the "+OK" line are skipped.
    for (const wxString& piece : sonvia::SplitPieces(m_reply, "\r\n"))
        if (!piece.empty() && !piece.Contains("+OK"))
            list.Add(piece);
    return kVscpOk;
}

bool ParseEventText(const wxString& line, VscpEvent& event)
{
    return sonvia::ParseEventLine(line, event) != sonvia::EventLineForm::NotAnEvent;
}

namespace sonvia {

wxString OpenFailureText(OpenFailure failure)
{
    switch (failure) {
    case OpenFailure::LoginRefused: return _("The daemon refused the log-in: check the user name and password.");
    case OpenFailure::NoAnswer: return _("The daemon did not answer: check its host and port, and that it runs.");
    default: return wxString();
    }
}

void AppendEventFields(std::string& out, const VscpEvent& event)
{
    // The widest field has 32 bits, at most ten digits. to_chars writes no terminator, so the
    // returned end pointer sets the length.
    char number[16];
    const auto append = [&out, &number](unsigned long value) {
        const auto end = std::to_chars(number, number + sizeof number, value).ptr;
        out.append(number, end);
    };
    append(event.head);
    out += ',';
    append(event.vscp_class);
    out += ',';
    append(event.vscp_type);
    out += ',';
    append(event.obid);
    out += ',';
    append(event.timestamp);
    out += ',';
    if (AllZero(event.GUID, sizeof event.GUID)) {
        out += '-';
    } else {
        static const char kHex[] = "0123456789ABCDEF";
        for (int i = 0; i < 16; ++i) {
            if (i > 0)
                out += ':';
            // High half first: 0x3A gives 3 and 10, written "3A".
            out += kHex[event.GUID[i] >> 4];
            out += kHex[event.GUID[i] & 15];
        }
    }
    // Written even when no data follows: an event with all fields zero gives "0,0,0,0,0,-,".
    out += ',';
    for (int i = 0; i < event.sizeData && event.pdata; ++i) {
        if (i > 0)
            out += ',';
        append(event.pdata[i]);
    }
}

} // namespace sonvia
