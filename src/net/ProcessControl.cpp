#include "net/ProcessControl.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>

#include "net/vscp/TcpClientSocket.h"

extern char** environ;

namespace sonvia {

bool ProcessControl::WaitListening(long, const std::string&, std::chrono::steady_clock::time_point)
{
    return true;
}

namespace {

class SystemProcesses : public ProcessControl {
public:
    long Start(const std::vector<std::string>& argv) override
    {
        if (argv.empty())
            return 0;
        std::vector<char*> args;
        for (const auto& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);

        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        // A group of its own, so that ending it reaches its children too.
        posix_spawnattr_setpgroup(&attr, 0);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        pid_t pid = 0;
        const int rc = ::posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
        posix_spawnattr_destroy(&attr);
        if (rc != 0 || pid <= 0)
            return 0;
        std::lock_guard lock(m_mutex);
        m_children.insert(pid);
        return pid;
    }

    bool IsRunning(long pid) override
    {
        std::lock_guard lock(m_mutex);
        if (m_children.count(static_cast<pid_t>(pid)) == 0)
            return false;
        int status = 0;
        const pid_t done = ::waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
        if (done == 0)
            return true;
        m_children.erase(static_cast<pid_t>(pid));
        return false;
    }

    void End(long pid) override
    {
        std::lock_guard lock(m_mutex);
        const auto child = static_cast<pid_t>(pid);
        if (m_children.count(child) == 0)
            return;
        ::kill(-child, SIGKILL);
        ::kill(child, SIGKILL);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        m_children.erase(child);
    }

    bool WaitListening(long pid, const std::string& host, std::chrono::steady_clock::time_point deadline) override
    {
        const size_t colon = host.rfind(':');
        const std::string address = colon == std::string::npos ? host : host.substr(0, colon);
        const std::string port = colon == std::string::npos ? std::string() : host.substr(colon + 1);
        while (IsRunning(pid)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            TcpClientSocket probe;
            const auto state = probe.Connect(address, port, static_cast<int>(std::min<int64_t>(left.count(), 500)));
            if (state == TcpClientSocket::ConnectState::FailedAtOnce)
                return false;
            if (probe.IsConnected())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    std::mutex m_mutex;
    std::set<pid_t> m_children;
};

} // namespace

ProcessControl& SystemProcessControl()
{
    static SystemProcesses processes;
    return processes;
}

} // namespace sonvia
