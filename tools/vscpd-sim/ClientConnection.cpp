/*
 * Serves one client of the simulated daemon, from the greeting to the closed socket. Run calls
 * ReadLines, which cuts the byte stream into lines; TakeLine finds the command name, Respond
 * applies a planned fault or calls Execute, and Execute picks the handler from kCommands. Handlers
 * put their data lines into m_out and return the status line, which Respond adds last before
 * flushing. A failed flush sets m_lost, and Put and Flush then send nothing more; a false result
 * passes back up and ends Run. Queues, filters and faults are kept by the bus.
 */
#include "vscpd-sim/ClientConnection.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/vscp/OwnedEvent.h"
#include "util/CodePage.h"

namespace sonvia {

namespace {

const char kGreeting[] = "Welcome to vscpd-sim, the VSCP daemon stand-in.\r\n";
const char kSuccess[] = "+OK - Success.\r\n";
const char kVersion[] = "1,12,6\r\n";
// Events taken from the queue at a time while answering "RETR n".
constexpr size_t kRetrieveBatch = 16;

// Changes ASCII letters only, whatever the locale.
std::string Upper(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t begin = text.find_first_not_of(blanks);
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(blanks) - begin + 1);
}

// "priority,class,type,GUID" of SFLT and SMSK; the GUID text byte 0 first, as in event lines.
std::optional<FilterHalf> ReadFilterArgument(const std::string& arg)
{
    const std::vector<wxString> pieces = SplitPieces(FromCp1252(arg), ",");
    if (pieces.size() < 4)
        return std::nullopt;
    FilterHalf half;
    half.priority = static_cast<uint8_t>(ReadNumberText(pieces[0]));
    half.vscpClass = static_cast<uint16_t>(ReadNumberText(pieces[1]));
    half.vscpType = static_cast<uint16_t>(ReadNumberText(pieces[2]));
    ParseGuidTextToArray(half.guid.data(), pieces[3].Strip(wxString::both));
    return half;
}

// A frame of a device password download (class 0, type 40, transfer command 42) shows its
// three payload bytes as "**" each; the rest of the line stays as received.
std::string MaskedPasswordFrame(const std::string& line)
{
    // The event text runs from the second word to the last character that is not blank.
    const size_t space = line.find_first_of(" \t", line.find_first_not_of(" \t"));
    const size_t begin = line.find_first_not_of(" \t", space);
    const size_t end = line.find_last_not_of(" \t\r\n") + 1;
    if (space == std::string::npos || begin == std::string::npos || begin >= end)
        return line;
    OwnedEvent event;
    // Parsed as Send parses it, so the mask depends on the event's values and not on how its
    // numbers are written.
    if (ParseEventLine(std::string_view(line).substr(begin, end - begin), event) == EventLineForm::NotAnEvent)
        return line;
    const SimEvent frame = SimEvent::From(event);
    if (frame.vscpClass != 0 || frame.vscpType != 40 || frame.data.size() <= 5 || frame.data[1] != 42)
        return line;
    // Steps back one comma for each data byte from index 5 on, as these end the line. With eight
    // data bytes it takes three steps and stops at the comma before byte 5. The test for 0 keeps
    // cut - 1 from wrapping round.
    size_t cut = end;
    for (size_t k = 5; k < frame.data.size() && cut != std::string::npos; ++k)
        cut = cut == 0 ? std::string::npos : line.rfind(',', cut - 1);
    if (cut == std::string::npos)
        return line;
    std::string masked = line.substr(0, cut);
    for (size_t k = 5; k < frame.data.size(); ++k)
        masked += ",**";
    return masked + line.substr(end);
}

// The traffic log never shows a password: its characters, not its length, give way to a
// fixed mask; the blanks and line end around it stay as received.
std::string Masked(const std::string& name, const std::string& line)
{
    // Goes by the short command name, so TakeLine must replace a long name before it logs.
    if (name == "SEND")
        return MaskedPasswordFrame(line);
    if (name != "PASS")
        return line;
    // In "PASS abc" the argument begins at 5 and ends at 8, and the log shows "PASS ********". A
    // line with no argument is returned unchanged.
    const size_t word = line.find_first_of(" \t\r\n", line.find_first_not_of(" \t"));
    const size_t begin = line.find_first_not_of(" \t\r\n", word);
    if (begin == std::string::npos)
        return line;
    const size_t end = line.find_last_not_of(" \t\r\n") + 1;
    return line.substr(0, begin) + "********" + line.substr(end);
}

int MillisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    // Rounds up, so 0 means the deadline has come; rounding down would make the callers poll
    // without waiting during the last millisecond. A past deadline gives 0 too, since poll takes a
    // negative time as no limit.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<long long>(left.count(), 0, 1LL << 30));
}

} // namespace

// Puts the client number into bytes 12 and 13, high byte first: client 258 gives 1 and 2. The
// bytes not set here are zero.
std::array<uint8_t, 16> InterfaceGuid(int client)
{
    std::array<uint8_t, 16> guid{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFD};
    guid[12] = static_cast<uint8_t>((client >> 8) & 0xFF);
    guid[13] = static_cast<uint8_t>(client & 0xFF);
    return guid;
}

// Holds the short name, the long name, whether a login is needed, and the handler. The short name
// is the key for Execute, Masked and the planned faults.
const ClientConnection::Command ClientConnection::kCommands[] = {
    {"USER", "USER", false, &ClientConnection::User},
    {"PASS", "PASS", false, &ClientConnection::Pass},
    {"NOOP", "NOOP", false, &ClientConnection::Noop},
    {"QUIT", "QUIT", false, &ClientConnection::Quit},
    {"SEND", "SEND", true, &ClientConnection::Send},
    {"RETR", "RETR", true, &ClientConnection::Retrieve},
    {"CDTA", "CHKDATA", true, &ClientConnection::Count},
    {"SFLT", "SETFILTER", true, &ClientConnection::Filter},
    {"SMSK", "SETMASK", true, &ClientConnection::Mask},
    {"CLRA", "CLRALL", true, &ClientConnection::ClearAll},
    {"VERS", "VERSION", true, &ClientConnection::Version},
    {"INTERFACE", "INTERFACE", true, &ClientConnection::Interface},
};

ClientConnection::ClientConnection(ConnectionContext context, int fd, int id)
    : m_context(std::move(context)), m_fd(fd), m_id(id)
{
}

// Closes the socket of a connection that never ran; Run leaves -1 behind.
ClientConnection::~ClientConnection()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void ClientConnection::Run()
{
    m_opened = std::chrono::steady_clock::now();
    // The greeting passes through Respond so that a planned fault can delay, replace or silence it
    // as well.
    if (Respond("GREETING", "", true))
        ReadLines();
    {
        // Closing and resetting happen under the lock that Close takes; otherwise Close could shut
        // down a descriptor number already reused for something else.
        std::lock_guard lock(m_fdMutex);
        ::close(m_fd);
        m_fd = -1;
    }
    m_context.bus.Detach(m_id);
}

// Only shuts the socket down, which wakes the poll in ReadLines and lets Run end; closing the
// descriptor is left to Run.
void ClientConnection::Close()
{
    std::lock_guard lock(m_fdMutex);
    if (m_fd >= 0)
        ::shutdown(m_fd, SHUT_RDWR);
}

void ClientConnection::ReadLines()
{
    std::string input;
    // Inside a line that was too long: everything up to its end goes unread.
    bool discarding = false;
    char buffer[4096];
    for (;;) {
        // What has come in is read before the log-in grace time is checked; a logged-in
        // client waits as long as it likes.
        const int graceLeft = m_loggedIn ? -1 : MillisecondsUntil(m_opened + m_context.options.loginGrace);
        // Watching stopFd as well lets a stop end the wait of a logged-in client, whose timeout of
        // -1 has no limit.
        pollfd fds[2] = {{m_fd, POLLIN, 0}, {m_context.stopFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, graceLeft);
        if (ready < 0 && errno != EINTR)
            return;
        if (ready == 0 && graceLeft == 0)
            return;
        // An interrupted or timed-out wait goes round again and works out the remaining time
        // afresh.
        if (ready <= 0)
            continue;
        if (fds[1].revents != 0)
            return;
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        // Zero means the client has closed its side; a last line without its line end is not
        // served.
        if (n <= 0)
            return;
        std::string_view chunk(buffer, static_cast<size_t>(n));
        // Drops the rest of an overlong line up to its line end; what follows in the same chunk
        // begins a new line.
        if (discarding) {
            const size_t end = chunk.find('\n');
            if (end == std::string_view::npos)
                continue;
            discarding = false;
            chunk.remove_prefix(end + 1);
        }
        input.append(chunk);

        size_t end;
        // One chunk may bring several lines or part of one. Complete lines are served in order,
        // and the remainder waits for the next chunk.
        while ((end = input.find('\n')) != std::string::npos) {
            const std::string line = input.substr(0, end + 1);
            input.erase(0, end + 1);
            if (!TakeLine(line))
                return;
        }
        // Only an unfinished line is left here. Clearing it bounds the memory used, and discarding
        // gives the client one answer for the whole line. TakeLine tests the length again for a
        // line that came in complete.
        if (input.size() > VscpdSim::kMaxLine) {
            input.clear();
            discarding = true;
            if (!Write("-OK - Line too long.\r\n"))
                return;
        }
    }
}

// Returns false when the connection is to end. A blank line is logged but gets no answer.
bool ClientConnection::TakeLine(const std::string& line)
{
    bool open = true;
    if (line.size() > VscpdSim::kMaxLine) {
        open = Write("-OK - Line too long.\r\n");
    } else {
        const std::string text = Trim(line);
        const size_t space = text.find_first_of(" \t");
        std::string name = Upper(text.substr(0, space));
        for (const Command& command : kCommands)
            if (name == command.longName)
                name = command.name;
        Log(true, Masked(name, line));
        if (!text.empty())
            open = Respond(name, space == std::string::npos ? std::string() : Trim(text.substr(space)));
    }
    return open;
}

bool ClientConnection::Respond(const std::string& name, const std::string& arg, bool greeting)
{
    // Asked before the command runs. Only a late answer and a closed connection still execute it,
    // so a silenced SEND puts no event on the bus.
    const std::optional<SimFault> fault = m_context.bus.TakeFault(name);
    if (fault) {
        switch (fault->kind) {
        case SimFaultKind::StaySilent:
            return true;
        case SimFaultKind::AnswerFail:
            return Write("-OK - Simulated failure.\r\n");
        case SimFaultKind::RawAnswer:
            return Write(fault->answer);
        case SimFaultKind::RefuseLogin:
            m_loggedIn = false;
            return Write("-OK - Invalid user name or password.\r\n");
        case SimFaultKind::AnswerLate:
            // False when the stop came during the wait; otherwise the command runs as usual below.
            if (!Pause(fault->delayMs))
                return false;
            break;
        case SimFaultKind::CloseConnection:
            // The returned status is not sent: the client gets the data lines and then the end of
            // the stream.
            Execute(name, arg, greeting);
            Flush();
            ::shutdown(m_fd, SHUT_WR);
            return false;
        }
    }
    Put(Execute(name, arg, greeting));
    // Flushes first, so that QUIT gets its answer before the connection ends.
    return Flush() && !m_quit;
}

std::string ClientConnection::Execute(const std::string& name, const std::string& arg, bool greeting)
{
    // Decided by the flag and not by the name, so a client that sends GREETING gets the answer for
    // an unknown command.
    if (greeting) {
        Put(kGreeting);
        return kSuccess;
    }
    for (const Command& command : kCommands) {
        if (name != command.name)
            continue;
        if (command.needsLogin && !m_loggedIn)
            return "-OK - Need to log in to perform this command.\r\n";
        return (this->*command.handler)(arg);
    }
    return "-OK - Unknown command.\r\n";
}

std::string ClientConnection::User(const std::string& arg)
{
    // Received bytes are in code page 1252; name and password are both turned into UTF-8 for the
    // comparison with the credentials.
    m_user = FromCp1252(arg).utf8_string();
    m_userGiven = true;
    // A new user name ends an earlier login, so the password must be given again.
    m_loggedIn = false;
    return "+OK - User name accepted, now give the password.\r\n";
}

std::string ClientConnection::Pass(const std::string& arg)
{
    if (!m_userGiven)
        return "-OK - Need a user name before a password.\r\n";
    const std::string password = FromCp1252(arg).utf8_string();
    for (const auto& [user, secret] : m_context.options.credentials)
        if (user == m_user && secret == password)
            m_loggedIn = true;
    return m_loggedIn ? kSuccess : "-OK - Invalid user name or password.\r\n";
}

std::string ClientConnection::Noop(const std::string&)
{
    return kSuccess;
}

std::string ClientConnection::Quit(const std::string&)
{
    m_quit = true;
    return "+OK - Connection closed by client.\r\n";
}

std::string ClientConnection::Send(const std::string& arg)
{
    OwnedEvent event;
    if (ParseEventLine(std::string_view(arg), event) == EventLineForm::NotAnEvent)
        return "-OK - Invalid event.\r\n";
    SimEvent sent = SimEvent::From(event);
    // The origin is set to this connection, whatever the client sent. A GUID of all zeros asks for
    // the interface's own, which is filled in here.
    sent.obid = static_cast<uint32_t>(m_id);
    if (std::all_of(sent.guid.begin(), sent.guid.end(), [](uint8_t b) { return b == 0; }))
        sent.guid = InterfaceGuid(m_id);
    m_context.bus.Send(m_id, sent);
    return kSuccess;
}

std::string ClientConnection::Retrieve(const std::string& arg)
{
    // A count of 0 is raised to 1.
    const uint32_t wanted = std::max<uint32_t>(ReadDecimalText(FromCp1252(arg)), 1);
    uint32_t given = 0;
    // Takes the events in batches: a request for 40 asks for 16, 16 and 8. It ends early on an
    // empty queue, and once the connection is lost no further events are taken.
    while (given < wanted && !m_lost) {
        const auto events = m_context.bus.Take(m_id, std::min<size_t>(wanted - given, kRetrieveBatch));
        if (events.empty())
            break;
        for (const auto& event : events)
            Put(event.Line() + "\r\n");
        given += static_cast<uint32_t>(events.size());
    }
    return given == 0 ? "-OK - No event(s) available.\r\n" : kSuccess;
}

std::string ClientConnection::Count(const std::string&)
{
    Put(std::to_string(m_context.bus.Pending(m_id)) + "\r\n");
    return kSuccess;
}

std::string ClientConnection::Filter(const std::string& arg)
{
    return SetFilterHalf(arg, &SimBus::SetFilter);
}

std::string ClientConnection::Mask(const std::string& arg)
{
    return SetFilterHalf(arg, &SimBus::SetMask);
}

// The member pointer lets both commands share the parsing; an invalid argument leaves the bus as
// it was.
std::string ClientConnection::SetFilterHalf(const std::string& arg, void (SimBus::*set)(int, const FilterHalf&))
{
    const std::optional<FilterHalf> half = ReadFilterArgument(arg);
    if (!half)
        return "-OK - Invalid filter or mask.\r\n";
    (m_context.bus.*set)(m_id, *half);
    return kSuccess;
}

std::string ClientConnection::ClearAll(const std::string&)
{
    m_context.bus.ClearQueue(m_id);
    return "+OK - All events cleared.\r\n";
}

std::string ClientConnection::Version(const std::string&)
{
    Put(kVersion);
    return kSuccess;
}

std::string ClientConnection::Interface(const std::string& arg)
{
    const std::string sub = Upper(arg);
    if (!sub.empty() && sub != "LIST")
        return "-OK - Unknown interface command.\r\n";
    // Lines given in the options replace the whole generated list.
    if (m_context.options.interfaceLines) {
        for (const std::string& line : *m_context.options.interfaceLines)
            Put(line + "\r\n");
        return kSuccess;
    }
    Put("0,2,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00,SimBus | Simulated CAN bus\r\n");
    for (const auto& [id, pending] : m_context.bus.QueueSizes())
        Put(std::to_string(id) + ",4," + GuidText(InterfaceGuid(id)) + ",TcpClient" + std::to_string(id) +
            " | TCP/IP client\r\n");
    return kSuccess;
}

void ClientConnection::Put(std::string_view text)
{
    if (m_lost)
        return;
    // Sends what is waiting before the new text would push it past the piece size. A text is not
    // split here, so one that is longer than the limit still goes out whole.
    if (!m_out.empty() && m_out.size() + text.size() > VscpdSim::kAnswerPiece)
        Flush();
    m_out.append(text);
}

bool ClientConnection::Flush()
{
    std::string text;
    // The swap empties m_out before writing, so no text is sent a second time after a failure.
    text.swap(m_out);
    if (!m_lost && !Write(text))
        m_lost = true;
    return !m_lost;
}

bool ClientConnection::Write(const std::string& text)
{
    if (text.empty())
        return true;
    Log(false, text);
    // One deadline covers the whole text, so a client that reads slowly cannot stretch it with
    // each part it accepts.
    const auto deadline = std::chrono::steady_clock::now() + m_context.options.writeTimeout;
    size_t done = 0;
    while (done < text.size()) {
        // May accept only part of the text, so done marks where the next call goes on.
        // MSG_NOSIGNAL turns a closed peer into an error instead of a signal that would end the
        // process.
        const ssize_t n = ::send(m_fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The socket's buffer is full: wait for room, for the deadline or for the stop, and then
        // try again.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            const int left = MillisecondsUntil(deadline);
            if (left == 0)
                return false;
            pollfd fds[2] = {{m_fd, POLLOUT, 0}, {m_context.stopFd, POLLIN, 0}};
            if (::poll(fds, 2, left) < 0 && errno != EINTR)
                return false;
            if (fds[1].revents != 0)
                return false;
            continue;
        }
        return false;
    }
    return true;
}

bool ClientConnection::Pause(int milliseconds)
{
    // Sleeps in a way the stop can cut short: poll returns 0 only when the full time has passed.
    pollfd wake{m_context.stopFd, POLLIN, 0};
    return ::poll(&wake, 1, milliseconds) == 0;
}

void ClientConnection::Log(bool incoming, const std::string& text)
{
    if (m_context.log)
        m_context.log(m_id, incoming, text);
}

} // namespace sonvia
