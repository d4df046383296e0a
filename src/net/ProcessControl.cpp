#include "net/ProcessControl.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <set>
#include <condition_variable>
#include <deque>
#include <fcntl.h>
#include <functional>
#include <map>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "net/vscp/TcpClientSocket.h"

namespace sonvia {

bool ProcessControl::WaitListening(long, const std::string&, std::chrono::steady_clock::time_point)
{
    return true;
}

namespace {

// Starts argv as a child in a process group of its own that is killed when the calling
// thread ends; the process id, or 0 when it could not be started.
pid_t Spawn(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child reports a failed exec through the pipe; a successful one closes it.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return 0;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here to the exec.
        ::close(report[0]);
        ::setpgid(0, 0);
        // A daemon must not outlive the program, even one killed without a chance to clean up.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(127);
        sigset_t none;
        sigemptyset(&none);
        ::sigprocmask(SIG_SETMASK, &none, nullptr);
        for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP})
            ::signal(sig, SIG_DFL);
        ::execvp(args[0], args.data());
        const int error = errno;
        [[maybe_unused]] const ssize_t written = ::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        return 0;
    }
    // Also here, so that the group exists whichever of the two runs first.
    ::setpgid(pid, pid);
    int error = 0;
    ssize_t got = 0;
    while ((got = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (got > 0) {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        return 0;
    }
    return pid;
}

// The parent-death signal goes with the thread that forked, not with the process: children
// are forked by one thread that lives as long as the program.
class Launcher {
public:
    Launcher() : m_thread([this] { Serve(); }) {}
    ~Launcher()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    pid_t Run(std::function<pid_t()> job)
    {
        std::unique_lock lock(m_mutex);
        const uint64_t ticket = ++m_posted;
        m_jobs.emplace_back(ticket, std::move(job));
        m_wake.notify_all();
        m_wake.wait(lock, [&] { return m_results.count(ticket) != 0; });
        const pid_t pid = m_results[ticket];
        m_results.erase(ticket);
        return pid;
    }

private:
    void Serve()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
            if (m_jobs.empty())
                return;
            auto [ticket, job] = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            const pid_t pid = job();
            lock.lock();
            m_results[ticket] = pid;
            m_wake.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::pair<uint64_t, std::function<pid_t()>>> m_jobs;
    std::map<uint64_t, pid_t> m_results;
    uint64_t m_posted = 0;
    bool m_stop = false;
    std::thread m_thread;
};

class SystemProcesses : public ProcessControl {
public:
    long Start(const std::vector<std::string>& argv) override
    {
        if (argv.empty())
            return 0;
        const pid_t pid = m_launcher.Run([&argv] { return Spawn(argv); });
        if (pid <= 0)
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
    Launcher m_launcher;
};

} // namespace

ProcessControl& SystemProcessControl()
{
    static SystemProcesses processes;
    return processes;
}

} // namespace sonvia
