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

#include "net/vscp/VscpTcpIf.h"
#include "util/CodePage.h"

namespace sonvia {

namespace {

const char kGreeting[] = "Welcome to vscpd-sim, the VSCP daemon stand-in.\r\n+OK - Success.\r\n";
const char kSuccess[] = "+OK - Success.\r\n";
const char kVersion[] = "1,12,6";

struct Reply {
    std::string text;
    bool close = false;
};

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

// Long forms to the short names that faults and the log use.
std::string ShortName(const std::string& word)
{
    static const std::pair<const char*, const char*> aliases[] = {
        {"CHKDATA", "CDTA"}, {"SETFILTER", "SFLT"}, {"SETMASK", "SMSK"}, {"CLRALL", "CLRA"}, {"VERSION", "VERS"},
    };
    for (const auto& [longName, shortName] : aliases)
        if (word == longName)
            return shortName;
    return word;
}

// The answer without its closing status line.
std::string BeforeStatusLine(const std::string& answer)
{
    if (answer.size() < 4)
        return {};
    const size_t cut = answer.rfind("\r\n", answer.size() - 3);
    return cut == std::string::npos ? std::string() : answer.substr(0, cut + 2);
}

// "priority,class,type,GUID" of SFLT and SMSK. The GUID text comes byte 15 first, as the
// daemon's clients write it, so that a filter byte meets the same event GUID byte.
bool ReadFilterArgument(const std::string& arg, uint8_t& priority, uint16_t& vscpClass, uint16_t& vscpType,
                        uint8_t* guid)
{
    const std::vector<wxString> pieces = SplitPieces(FromCp1252(arg), ",");
    if (pieces.size() < 4)
        return false;
    priority = static_cast<uint8_t>(ReadNumberText(pieces[0]));
    vscpClass = static_cast<uint16_t>(ReadNumberText(pieces[1]));
    vscpType = static_cast<uint16_t>(ReadNumberText(pieces[2]));
    std::memset(guid, 0, 16);
    ParseGuidTextToArray(guid, pieces[3].Strip(wxString::both));
    std::reverse(guid, guid + 16);
    return true;
}

// The traffic log never shows a password: its characters, not its length, give way to a
// fixed mask; the blanks and line end around it stay as received.
std::string Masked(const std::string& name, const std::string& line)
{
    if (name != "PASS")
        return line;
    const size_t word = line.find_first_of(" \t\r\n", line.find_first_not_of(" \t"));
    const size_t begin = line.find_first_not_of(" \t\r\n", word);
    if (begin == std::string::npos)
        return line;
    const size_t end = line.find_last_not_of(" \t\r\n") + 1;
    return line.substr(0, begin) + "********" + line.substr(end);
}

std::string ErrnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

} // namespace

struct VscpdSim::Session {
    int fd = -1;
    int id = 0;
    std::thread thread;
    std::atomic<bool> finished{false};
    std::string user;
    bool userGiven = false;
    bool loggedIn = false;
};

VscpdSim::VscpdSim(Options options) : m_options(std::move(options)) {}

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
    const std::string port = std::to_string(m_options.port);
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
    if (m_acceptor.joinable())
        m_acceptor.join();
    {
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
        if (fds[1].revents != 0)
            return;
        if ((fds[0].revents & POLLIN) == 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ReapFinished();

        std::lock_guard lock(m_sessionsMutex);
        if (m_sessions.size() >= kMaxClients) {
            const char busy[] = "-OK - Too many clients.\r\n";
            [[maybe_unused]] const ssize_t n = ::send(fd, busy, sizeof busy - 1, MSG_NOSIGNAL);
            ::close(fd);
            continue;
        }
        auto session = std::make_unique<Session>();
        session->fd = fd;
        session->id = m_bus.Attach();
        Session& started = *session;
        m_sessions.push_back(std::move(session));
        started.thread = std::thread([this, &started] { Serve(started); });
    }
}

void VscpdSim::Serve(Session& session)
{
    // Sends one answer in one write; false when the connection or the daemon is ending.
    const auto write = [&](const std::string& text) {
        if (text.empty())
            return true;
        Log(session.id, false, text);
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::send(session.fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
            if (n > 0) {
                done += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                pollfd fds[2] = {{session.fd, POLLOUT, 0}, {m_wakeRead, POLLIN, 0}};
                if (::poll(fds, 2, -1) < 0 && errno != EINTR)
                    return false;
                if (fds[1].revents != 0)
                    return false;
                continue;
            }
            return false;
        }
        return true;
    };
    // False when the daemon is stopping.
    const auto pause = [&](int milliseconds) {
        pollfd wake{m_wakeRead, POLLIN, 0};
        return ::poll(&wake, 1, milliseconds) == 0;
    };

    const auto execute = [&](const std::string& name, const std::string& arg) -> Reply {
        if (name == "USER") {
            session.user = FromCp1252(arg).utf8_string();
            session.userGiven = true;
            session.loggedIn = false;
            return {"+OK - User name accepted, now give the password.\r\n"};
        }
        if (name == "PASS") {
            if (!session.userGiven)
                return {"-OK - Need a user name before a password.\r\n"};
            const std::string password = FromCp1252(arg).utf8_string();
            for (const auto& [user, secret] : m_options.credentials)
                if (user == session.user && secret == password)
                    session.loggedIn = true;
            return {session.loggedIn ? kSuccess : "-OK - Invalid user name or password.\r\n"};
        }
        if (name == "NOOP")
            return {kSuccess};
        if (name == "QUIT")
            return {"+OK - Connection closed by client.\r\n", true};

        static const char* const knownCommands[] = {"SEND", "RETR", "CDTA", "SFLT", "SMSK", "CLRA", "VERS", "INTERFACE"};
        bool known = false;
        for (const char* command : knownCommands)
            known = known || name == command;
        if (!known)
            return {"-OK - Unknown command.\r\n"};
        if (!session.loggedIn)
            return {"-OK - Need to log in to perform this command.\r\n"};

        if (name == "SEND") {
            VscpEvent event;
            if (!ParseEventText(FromCp1252(arg), event))
                return {"-OK - Invalid event.\r\n"};
            SimEvent sent;
            sent.head = event.head;
            sent.vscpClass = event.vscp_class;
            sent.vscpType = event.vscp_type;
            sent.obid = static_cast<uint32_t>(session.id);
            sent.timestamp = event.timestamp;
            std::memcpy(sent.guid.data(), event.GUID, 16);
            sent.data.assign(event.pdata, event.pdata + event.sizeData);
            delete[] event.pdata;
            m_bus.Send(session.id, sent);
            return {kSuccess};
        }
        if (name == "RETR") {
            const uint32_t wanted = ReadDecimalText(FromCp1252(arg));
            const auto events = m_bus.Take(session.id, wanted == 0 ? 1 : wanted);
            if (events.empty())
                return {"-OK - No event(s) available.\r\n"};
            std::string text;
            for (const auto& event : events)
                text += event.Line() + "\r\n";
            return {text + kSuccess};
        }
        if (name == "CDTA")
            return {std::to_string(m_bus.Pending(session.id)) + "\r\n" + kSuccess};
        if (name == "SFLT" || name == "SMSK") {
            uint8_t priority = 0;
            uint16_t vscpClass = 0;
            uint16_t vscpType = 0;
            uint8_t guid[16];
            if (!ReadFilterArgument(arg, priority, vscpClass, vscpType, guid))
                return {"-OK - Invalid filter or mask.\r\n"};
            if (name == "SFLT")
                m_bus.SetFilter(session.id, priority, vscpClass, vscpType, guid);
            else
                m_bus.SetMask(session.id, priority, vscpClass, vscpType, guid);
            return {kSuccess};
        }
        if (name == "CLRA") {
            m_bus.ClearQueue(session.id);
            return {"+OK - All events cleared.\r\n"};
        }
        if (name == "VERS")
            return {std::string(kVersion) + "\r\n" + kSuccess};
        // INTERFACE
        const std::string sub = Upper(arg);
        if (!sub.empty() && sub != "LIST")
            return {"-OK - Unknown interface command.\r\n"};
        std::string text = "0,2,FF:FF:FF:FF:FF:FF:FF:FE:00:00:00:00:00:00:00:00,SimBus | Simulated CAN bus\r\n";
        for (const auto& [id, pending] : m_bus.QueueSizes()) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "%d,4,FF:FF:FF:FF:FF:FF:FF:FD:00:00:00:00:00:00:%02X:%02X,TcpClient%d | TCP/IP client\r\n",
                          id, (id >> 8) & 0xFF, id & 0xFF, id);
            text += line;
        }
        return {text + kSuccess};
    };

    // Answers one command, or the greeting, through the fault switches; false ends the session.
    const auto respond = [&](const std::string& name, const std::string& arg) {
        const std::optional<SimFault> fault = m_bus.TakeFault(name);
        if (fault) {
            switch (fault->kind) {
            case SimFaultKind::StaySilent:
                return true;
            case SimFaultKind::AnswerFail:
                return write("-OK - Simulated failure.\r\n");
            case SimFaultKind::RawAnswer:
                return write(fault->answer);
            case SimFaultKind::RefuseLogin:
                session.loggedIn = false;
                return write("-OK - Invalid user name or password.\r\n");
            case SimFaultKind::AnswerLate:
                if (!pause(fault->delayMs))
                    return false;
                break;
            case SimFaultKind::CloseConnection: {
                const Reply reply = name == "GREETING" ? Reply{kGreeting} : execute(name, arg);
                write(BeforeStatusLine(reply.text));
                ::shutdown(session.fd, SHUT_WR);
                return false;
            }
            }
        }
        const Reply reply = name == "GREETING" ? Reply{kGreeting} : execute(name, arg);
        return write(reply.text) && !reply.close;
    };

    bool open = respond("GREETING", "");
    std::string input;
    bool discarding = false;
    char buffer[4096];
    while (open) {
        pollfd fds[2] = {{session.fd, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[1].revents != 0)
            break;
        const ssize_t n = ::recv(session.fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK))
            continue;
        if (n <= 0)
            break;
        input.append(buffer, static_cast<size_t>(n));

        size_t end;
        while (open && (end = input.find('\n')) != std::string::npos) {
            const std::string line = input.substr(0, end + 1);
            input.erase(0, end + 1);
            if (discarding) {
                discarding = false;
                continue;
            }
            if (line.size() > kMaxLine) {
                open = write("-OK - Line too long.\r\n");
                continue;
            }
            const std::string text = Trim(line);
            const size_t space = text.find_first_of(" \t");
            const std::string name = ShortName(Upper(text.substr(0, space)));
            Log(session.id, true, Masked(name, line));
            if (text.empty())
                continue;
            const std::string arg = space == std::string::npos ? std::string() : Trim(text.substr(space));
            open = respond(name, arg);
        }
        if (open && input.size() > kMaxLine) {
            input.clear();
            discarding = true;
            open = write("-OK - Line too long.\r\n");
        }
    }
    ::close(session.fd);
    m_bus.Detach(session.id);
    session.finished = true;
}

} // namespace sonvia
