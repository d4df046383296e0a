#include <gtest/gtest.h>

#include <string>

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <wx/dir.h>

#include "NetFakes.h"
#include "SimDaemon.h"
#include "devices/CDeviceData.h"
#include "net/ProcessControl.h"
#include "net/vscp/VscpTcpIf.h"
#include "support/Deadline.h"

extern char** environ;

using namespace sonvia;
using namespace sonvia::test;

namespace {

constexpr int kBrisa8 = 32;

class OpenClose : public ::testing::Test, protected NetFixture {
protected:
    OpenClose() { manager.SetControllerFactory(&factory); }

    FakeFactory factory;
};

} // namespace

TEST_F(OpenClose, RemoteOpenCreatesTheControllersWithTheirPauses)
{
    const int64_t before = shell.clock.Milliseconds();
    ASSERT_TRUE(manager.OpenCommunication());
    EXPECT_EQ(shell.clock.Milliseconds() - before, 6900);
    EXPECT_EQ(factory.log.created, (std::vector<std::string>{"nodes", "dump", "rdwr"}));
    EXPECT_TRUE(manager.HasControllers());
    EXPECT_TRUE(manager.IsOpen());
    EXPECT_TRUE(manager.IsTimerRunning());
    EXPECT_EQ(manager.GetWorkingInterface().useDaemon, 1);

    EXPECT_TRUE(manager.CloseCommunication());
    EXPECT_TRUE(factory.log.alive.empty());
    EXPECT_FALSE(manager.IsOpen());
    EXPECT_FALSE(manager.IsTimerRunning());
}

TEST_F(OpenClose, FailedOpenLeavesNothingAndASecondOpenStartsClean)
{
    for (int failing : {1, 2, 3}) {
        SCOPED_TRACE(failing);
        factory.fail = failing;
        factory.log.created.clear();
        EXPECT_FALSE(manager.OpenCommunication());
        EXPECT_EQ(factory.log.created.size(), 3u);
        EXPECT_TRUE(factory.log.alive.empty());
        EXPECT_FALSE(manager.HasControllers());
        EXPECT_FALSE(manager.IsOpen());
        EXPECT_FALSE(manager.IsTimerRunning());
    }
    factory.fail = 0;
    EXPECT_TRUE(manager.OpenCommunication());
    EXPECT_EQ(factory.log.alive, (std::set<std::string>{"nodes", "dump", "rdwr"}));
    manager.CloseCommunication();
}

TEST_F(OpenClose, UpdateControllerSurvivesStopCommunication)
{
    factory.fail = 4;
    EXPECT_EQ(manager.StartUpdateThread(), 4);
    manager.DeleteUpdateThread();
    factory.fail = 0;
    EXPECT_EQ(manager.StartUpdateThread(), 0);
    ASSERT_TRUE(manager.OpenCommunication());
    manager.CloseCommunication();
    EXPECT_EQ(factory.log.alive, std::set<std::string>{"update"});
    manager.DeleteUpdateThread();
    EXPECT_TRUE(factory.log.alive.empty());

    // Without controllers to make, there is no update worker.
    NetManager bare;
    bare.SetMainFrame(&shell, &registry);
    EXPECT_EQ(bare.StartUpdateThread(), 4);
}

TEST_F(OpenClose, ClosingBoundsTheWaitForAnUploadThatNeverEnds)
{
    ASSERT_TRUE(manager.OpenCommunication());
    Heartbeats(5, kBrisa8, 4);
    shell.shapes.GiveShape(*registry.FindNode(5));
    manager.UpdateAllNodeStates();
    manager.StartNextDump();
    ASSERT_TRUE(manager.IsDumpRunning());
    // The node keeps being heard and the timer keeps ticking, but no reply ever comes.
    int ticks = 0;
    shell.onDispatch = [&] {
        Heartbeats(5, kBrisa8, 1);
        manager.Tick();
        ++ticks;
    };
    const int64_t before = shell.clock.Now();
    EXPECT_TRUE(manager.CloseCommunication());
    const int64_t took = shell.clock.Now() - before;
    EXPECT_GE(took, NetManager::kUploadWaitSeconds + 5 + 1);
    EXPECT_LE(took, NetManager::kUploadWaitSeconds + 5 + 1 + 2);
    EXPECT_GT(ticks, 0);
    EXPECT_TRUE(shell.Logged("Pending upload cancelled.", 2));
    EXPECT_FALSE(manager.IsDumpRunning());
    EXPECT_TRUE(factory.log.alive.empty());
    EXPECT_EQ(registry.FindNode(5)->GetState(), DEVNODE_COM_UNKNOWN);
    EXPECT_EQ(registry.FindNode(5)->GetDumpResult(), 0);
}

TEST_F(OpenClose, ClosingWaitsForAnUploadThatEnds)
{
    ASSERT_TRUE(manager.OpenCommunication());
    Heartbeats(5, kBrisa8, 4);
    shell.shapes.GiveShape(*registry.FindNode(5));
    manager.UpdateAllNodeStates();
    manager.StartNextDump();
    shell.onDispatch = [&] {
        CDeviceNode* node = registry.FindNode(5);
        if (node->GetDumpResult() == 0)
            node->OnDumpTimeout();
        manager.CheckDumpProgress();
    };
    const int64_t before = shell.clock.Now();
    manager.CloseCommunication();
    EXPECT_LT(shell.clock.Now() - before, NetManager::kUploadWaitSeconds);
    EXPECT_FALSE(shell.Logged("Pending upload cancelled.", 2));
}

// Local mode on processes that are not real: the open keeps the one-second pause after the
// start and adds no time of its own to the network clock.
TEST_F(OpenClose, LocalOpenWithoutRealProcessesGainsOnlyItsPauses)
{
    class Processes : public ProcessControl {
    public:
        long Start(const std::vector<std::string>&) override { return 4711; }
        bool IsRunning(long pid) override { return pid == 4711 && !ended; }
        void End(long) override { ended = true; }
        bool ended = false;
    } processes;
    manager.SetProcessControl(processes);
    manager.GetConfig().SelectedInterface = NetConfig::kLocalDaemon;
    manager.SelectInterface();
    const int64_t before = shell.clock.Milliseconds();
    ASSERT_TRUE(manager.OpenCommunication());
    EXPECT_EQ(shell.clock.Milliseconds() - before, 1000 + 3 * (300 + 2000));
    EXPECT_EQ(manager.GetDaemonPid(), 4711);
    manager.CloseCommunication();
    EXPECT_TRUE(processes.ended);
    manager.SetProcessControl(SystemProcessControl());
}

// A device's configuration goes out while on line, to a registered node outside the boot
// loader; the device data leave that decision to the network.
TEST_F(OpenClose, ConfigurationDownloadOnlyWhereItCanGo)
{
    ASSERT_TRUE(manager.OpenCommunication());
    registry.AddDeviceNode(5, kBrisa8);
    registry.AddDeviceNode(6, kBrisa8)->SetBootLoader(true);
    CDeviceData& data = *registry.FindNode(5)->GetLiveData();
    struct Case { int nickname; bool online; bool sent; };
    for (const Case c : {Case{5, true, true}, Case{5, false, false}, Case{6, true, false}, Case{7, true, false}}) {
        factory.log.configDownloads.clear();
        shell.online = c.online;
        data.DownloadConfig(c.nickname, shell);
        using Sent = std::vector<std::pair<int, size_t>>;
        const Sent want = c.sent ? Sent{{c.nickname, 42}} : Sent{};
        EXPECT_EQ(factory.log.configDownloads, want) << c.nickname << " " << c.online;
    }
    shell.online = true;
    manager.CloseCommunication();
}

// Going off line clears the on-line flag before closing; remote control is released all
// the same.
TEST_F(OpenClose, RemoteControlIsReleasedWhenGoingOffLine)
{
    ASSERT_TRUE(manager.OpenCommunication());
    struct Node { int nickname, type, state; bool boot; };
    for (const Node n : {Node{5, 64, DEVNODE_COM_ACTIVE, false}, Node{6, 71, DEVNODE_COM_ACTIVE, false},
                         Node{7, 64, DEVNODE_COM_NOTACTIVE, false}, Node{8, 70, DEVNODE_COM_ACTIVE, true},
                         Node{9, kBrisa8, DEVNODE_COM_ACTIVE, false}}) {
        CDeviceNode* node = registry.AddDeviceNode(n.nickname, n.type);
        node->SetState(n.state);
        node->SetBootLoader(n.boot);
        node->SetDataState(CDeviceNode::kReal);
        shell.shapes.GiveShape(*node);
    }
    shell.online = false;
    manager.CloseCommunication();
    EXPECT_EQ(factory.log.registerWrites, (std::vector<std::vector<int>>{{5, 0, 0, 9, 0}, {6, 0, 0, 9, 0}}));
}

// Local mode: the daemon is the vscpd-sim program, started as this program's child.
namespace {

uint16_t FreePort()
{
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

bool Alive(long pid)
{
    return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// The process's state letter ('Z' for a zombie); 0 once it is gone from the process table.
char ProcessState(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("State:", 0) == 0) {
            const size_t letter = line.find_first_not_of(" \t", 6);
            return letter == std::string::npos ? '?' : line[letter];
        }
    return 0;
}

template <typename Pred>
bool WaitFor(Pred pred)
{
    const auto end = std::chrono::steady_clock::now() + Deadline();
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string CommandLine(long pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/cmdline");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Logs in to the daemon within a deadline (it may still be starting).
bool CanLogIn(const wxString& host, const wxString& user, const wxString& password)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        VscpTcpIf client;
        if (client.doCmdOpen(host, user, password) == kVscpOpened) {
            client.doCmdClose();
            return true;
        }
    }
    return false;
}

class LocalMode : public OpenClose {
protected:
    void UseLocalDaemon(uint16_t port)
    {
        host = wxString::Format("127.0.0.1:%u", static_cast<unsigned>(port));
        auto& config = manager.GetConfig();
        config.vscpIfs.clear();
        auto entry = std::make_unique<VscpDaemonIfEntry>();
        entry->description = "This machine";
        entry->host = host;
        entry->username = "admin";
        entry->password = "s3cr3t-pw";
        config.vscpIfs.push_back(std::move(entry));
        config.SelectedInterface = NetConfig::kLocalDaemon;
        manager.SelectInterface();
        manager.SetControllerFactory(nullptr);
    }
    // The pause after the start really waits, so that a daemon that cannot listen has ended.
    bool Open()
    {
        shell.clock.realPauses = true;
        const bool opened = manager.OpenCommunication();
        shell.clock.realPauses = false;
        return opened;
    }
    void SetUp() override
    {
        const char* daemon = std::getenv("SONVIAQZ_DAEMON");
        if (daemon == nullptr || ::access(daemon, X_OK) != 0)
            GTEST_SKIP() << "SONVIAQZ_DAEMON does not name the stand-in daemon";
        program = daemon;
    }

    std::string program;
    wxString host;
};

} // namespace

TEST_F(LocalMode, StartsTheDaemonAsItsOwnChildAndEndsOnlyThat)
{
    // A process of the same name that this test started.
    const std::string otherPort = std::to_string(FreePort());
    std::vector<std::string> args{program, "--port", otherPort, "--user", "x", "--password", "y"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t other = 0;
    ASSERT_EQ(::posix_spawn(&other, program.c_str(), nullptr, nullptr, argv.data(), environ), 0);

    UseLocalDaemon(FreePort());
    ASSERT_TRUE(Open());
    const long first = manager.GetDaemonPid();
    ASSERT_TRUE(Alive(first));
    EXPECT_TRUE(shell.Logged("Open Daemon.", 0));
    EXPECT_EQ(::getpgid(static_cast<pid_t>(first)), static_cast<pid_t>(first));
    // The login is handed over in a file, never on the command line.
    EXPECT_EQ(CommandLine(first).find("s3cr3t-pw"), std::string::npos);
    EXPECT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));

    // A second open ends the first daemon (and only it) before starting a new one.
    UseLocalDaemon(FreePort());
    ASSERT_TRUE(Open());
    const long second = manager.GetDaemonPid();
    EXPECT_NE(second, first);
    EXPECT_FALSE(Alive(first));
    EXPECT_TRUE(Alive(second));
    EXPECT_TRUE(Alive(other));
    EXPECT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));

    manager.CloseCommunication();
    EXPECT_FALSE(Alive(second));
    EXPECT_TRUE(Alive(other));

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
}

TEST_F(LocalMode, DaemonThatEndsAtOnceFailsTheOpen)
{
    // A daemon that ends at once, as one whose port is taken does; the stand-in itself can
    // take longer than the pause to get that far on a loaded machine.
    const std::string standIn = std::getenv("SONVIAQZ_DAEMON");
    ::setenv("SONVIAQZ_DAEMON", "/bin/false", 1);
    UseLocalDaemon(FreePort());
    EXPECT_FALSE(Open());
    ::setenv("SONVIAQZ_DAEMON", standIn.c_str(), 1);
    EXPECT_TRUE(shell.Logged("The VSCP daemon ended at its start (is its port taken?).", 2));
    EXPECT_EQ(manager.GetDaemonPid(), 0);
    EXPECT_FALSE(manager.IsTimerRunning());
    EXPECT_FALSE(manager.IsOpen());
}

TEST_F(LocalMode, FailedScanEndsTheDaemonItStarted)
{
    UseLocalDaemon(FreePort());
    manager.SetControllerFactory(&factory);
    factory.fail = 3;
    EXPECT_FALSE(manager.OpenCommunication());
    const long pid = manager.GetDaemonPid();
    EXPECT_FALSE(Alive(pid));
    EXPECT_TRUE(factory.log.alive.empty());

    factory.fail = 0;
    ASSERT_TRUE(manager.OpenCommunication());
    EXPECT_TRUE(Alive(manager.GetDaemonPid()));
    EXPECT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));
    manager.CloseCommunication();
    EXPECT_FALSE(Alive(manager.GetDaemonPid()));
}

// A daemon that takes longer than the pause before it listens: the open waits for its port,
// in real time, and succeeds.
TEST_F(LocalMode, OpenWaitsForADaemonThatListensLate)
{
    char pattern[] = "/tmp/sonvia-slowd-XXXXXX";
    const std::string folder = ::mkdtemp(pattern);
    const std::string wrapper = folder + "/vscpd-sim";
    {
        std::ofstream out(wrapper);
        out << "#!/bin/sh\nsleep 2\nexec '" << program << "' \"$@\"\n";
    }
    ASSERT_EQ(::chmod(wrapper.c_str(), 0700), 0);
    ::setenv("SONVIAQZ_DAEMON", wrapper.c_str(), 1);
    UseLocalDaemon(FreePort());
    const auto start = std::chrono::steady_clock::now();
    const bool opened = manager.OpenCommunication();
    ::setenv("SONVIAQZ_DAEMON", program.c_str(), 1);
    EXPECT_TRUE(opened);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_TRUE(manager.IsOpen());
    manager.CloseCommunication();
    EXPECT_FALSE(Alive(manager.GetDaemonPid()));
    std::remove(wrapper.c_str());
    ::rmdir(folder.c_str());
}

// The login file is gone as soon as the daemon takes connections, and a daemon started from
// a thread that ends at once lives on: the parent-death signal must follow the program, not
// the starting thread.
TEST_F(LocalMode, CredentialsGoOnceTheDaemonListensAndTheDaemonOutlivesTheStartingThread)
{
    char pattern[] = "/tmp/sonvia-runtime-XXXXXX";
    const std::string runtime = ::mkdtemp(pattern);
    const char* before = std::getenv("XDG_RUNTIME_DIR");
    const std::string previous = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    const auto loginFiles = [&runtime] {
        wxArrayString found;
        wxDir::GetAllFiles(runtime, &found, "sonviaqz-daemon-*");
        return found.size();
    };

    UseLocalDaemon(FreePort());
    bool opened = false;
    std::thread([&] { opened = Open(); }).join();
    ASSERT_TRUE(opened);
    EXPECT_EQ(loginFiles(), 0u);
    const long pid = manager.GetDaemonPid();
    // Ending the starting thread kills nothing: the daemon still answers.
    EXPECT_TRUE(Alive(pid));
    EXPECT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));
    EXPECT_TRUE(SystemProcessControl().IsRunning(pid));
    manager.CloseCommunication();
    EXPECT_FALSE(Alive(pid));
    EXPECT_EQ(loginFiles(), 0u);

    if (before)
        ::setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    ::rmdir(runtime.c_str());
}

// A daemon that dies while on line is reaped at the next second of the scan, so that no
// zombie stays, the connection shows as lost, and a new daemon is started that takes the
// login; the devices' connections follow it.
TEST_F(LocalMode, DaemonThatDiesIsReapedAndStartedAgain)
{
    UseLocalDaemon(FreePort());
    ASSERT_TRUE(Open());
    manager.SetRetrySeconds(1);
    const long first = manager.GetDaemonPid();
    ASSERT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));
    ASSERT_EQ(::kill(static_cast<pid_t>(first), SIGKILL), 0);
    // Until the program asks, the dead child stays a zombie.
    ASSERT_TRUE(WaitFor([&] {
        siginfo_t info{};
        return ::waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == static_cast<pid_t>(first);
    }));
    EXPECT_EQ(ProcessState(first), 'Z');

    shell.clock.Advance(1);
    manager.Tick();
    EXPECT_EQ(ProcessState(first), 0);
    EXPECT_TRUE(manager.IsConnectionLost());
    EXPECT_EQ(shell.feedback.connectionLost, std::vector<bool>{true});

    ASSERT_TRUE(WaitFor([&] {
        shell.clock.Advance(1);
        manager.Tick();
        return !manager.IsConnectionLost();
    }));
    const long second = manager.GetDaemonPid();
    EXPECT_NE(second, first);
    EXPECT_TRUE(Alive(second));
    EXPECT_TRUE(CanLogIn(host, "admin", "s3cr3t-pw"));
    EXPECT_EQ(shell.feedback.connectionLost, (std::vector<bool>{true, false}));
    EXPECT_TRUE(manager.IsOpen());

    manager.CloseCommunication();
    EXPECT_FALSE(Alive(second));
}
