/*
 * Brings the device network on line, keeps it there and takes it down again. Opening launches a
 * local daemon if one is selected, then StartScan clears the node state, starts the timer and
 * creates three controllers whose workers connect with m_working. SelectInterface must have filled
 * m_working by then, since the daemon's command line and the workers both read it. Each timer tick
 * checks the connection, reconnects in the background after a loss, and moves the scan through its
 * phases. Closing either waits for a running upload or, when the program is ending, finishes under
 * one deadline.
 */
#include "net/NetManager.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/log.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetClock.h"
#include "net/ProcessControl.h"
#include "net/vscp/TcpClientSocket.h"

wxIMPLEMENT_DYNAMIC_CLASS(NetManager, wxEvtHandler);

wxBEGIN_EVENT_TABLE(NetManager, wxEvtHandler)
    EVT_TIMER(wxID_ANY, NetManager::OnTimer)
wxEND_EVENT_TABLE()

namespace {

// Bulk-transfer requests while no dump controller exists go nowhere.
class NoDump : public sonvia::DumpServices {
public:
    void DownloadConfig(int, std::span<const uint8_t>) override {}
    void RequestConfigUpload(int) override {}
    void RequestPresetUpload(int, int) override {}
    void RequestNameListUpload(int, int) override {}
    void RequestFactoryNameListUpload(int) override {}
    void RequestUtilityUpload(int, int) override {}
};

// Holds no state, so one shared object serves for good and GetDump can hand out a reference even
// while off line.
NoDump gNoDump;

// The simulated devices of the local stand-in daemon: two loudspeakers.
const char* const kLocalSimDevices = "Brisa 12,Brisa 15";

// Local mode waits at most this long from the daemon's start for it to listen.
constexpr std::chrono::seconds kDaemonListenWait{10};

// One attempt to reach a lost daemon waits at most this long for it to take a connection.
constexpr std::chrono::seconds kProbeWait{2};

// Whether something takes connections on host ("address:port") within the wait.
bool TakesConnections(const std::string& host)
{
    const size_t colon = host.rfind(':');
    const std::string address = colon == std::string::npos ? host : host.substr(0, colon);
    const std::string port = colon == std::string::npos ? std::string() : host.substr(colon + 1);
    sonvia::TcpClientSocket probe;
    probe.Connect(address, port, static_cast<int>(std::chrono::milliseconds(kProbeWait).count()));
    return probe.IsConnected();
}

// Where the local daemon listens: the entry's host, else the daemon's own default.
std::string ListenHost(const wxString& host)
{
    return host.empty() ? std::string("127.0.0.1:9598") : std::string(host.utf8_str());
}

// The daemon of local mode: the one the environment names, else vscpd-sim beside the
// program.
std::string DaemonProgram()
{
    // A variable that is set but empty counts as not set.
    if (const char* named = std::getenv("SONVIAQZ_DAEMON"); named && *named)
        return named;
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return "vscpd-sim";
    return (self.parent_path() / "vscpd-sim").string();
}

// The daemon's login, in a file only the user can read: the command line of a process is
// visible to every user. Empty when it could not be written.
wxString WriteCredentials(const wxString& user, const wxString& password)
{
    // The file holds one line, user:password. A colon in the user name would move the split (user
    // "a:b" with password "c" reads as user "a"), and a line break would end the line early. A
    // colon in the password does no harm to the first split, so it is let through.
    if (user.empty() || user.Contains(":") || user.find_first_of("\r\n") != wxString::npos ||
        password.find_first_of("\r\n") != wxString::npos)
        return wxString();
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const wxString folder = runtime && *runtime ? wxString::FromUTF8(runtime) : wxFileName::GetTempDir();
    std::string path = std::string(wxFileName(folder, "sonviaqz-daemon-XXXXXX").GetFullPath().utf8_str());
    // mkstemp creates a new file and writes its real name over the X's in `path`, so the later
    // unlink and the returned text name that very file.
    const int fd = ::mkstemp(path.data());
    if (fd < 0)
        return wxString();
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const std::string line = std::string(user.utf8_str()) + ":" + std::string(password.utf8_str()) + "\n";
    // A short write counts as a failure too, so the daemon is never given a file with half a
    // login.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (!written) {
        ::unlink(path.c_str());
        return wxString();
    }
    return wxString::FromUTF8(path);
}

} // namespace

NetManager::NetManager() : m_timer(this), m_processes(&sonvia::SystemProcessControl())
{
    m_phaseStart = Now();
    SelectInterface();
}

NetManager::~NetManager()
{
    // The timer stops first so that no tick meets controllers being deleted. The configuration is
    // written back only if it was loaded and not marked unreadable, which keeps a file that could
    // not be read from being overwritten. The controllers go before the daemon, so their workers
    // end while it still runs.
    m_timer.Stop();
    if (m_configLoaded && !m_configUnreadable)
        SaveConfig();
    DeleteControllers();
    m_update.reset();
    EndDaemon();
}

void NetManager::SetMainFrame(sonvia::NetShellServices* shell, CDeviceManager* registry)
{
    m_shell = shell;
    m_registry = registry;
    // Taken again because Now() changes to the shell's clock here; a start time from the other
    // clock could not be compared with it.
    m_phaseStart = Now();
}

void NetManager::Log(const wxString& text, int nickname, int level)
{
    if (m_shell)
        m_shell->logMsg(text, nickname, level);
}

// Callers treat differences of this value as seconds, for instance 15 for discovery.
int64_t NetManager::Now() const
{
    return m_shell ? m_shell->GetClock().Now() : sonvia::RealNetClock().Now();
}

void NetManager::Pause(int milliseconds)
{
    // In short steps, so that a program told to end stops pausing at once.
    sonvia::NetClock& clock = m_shell ? m_shell->GetClock() : sonvia::RealNetClock();
    // A pause of 120 becomes steps of 50, 50 and 20, with Ending() asked before each. Once the
    // program is ending, the call returns without pausing at all, so a loop that must wait during
    // the end cannot rely on it.
    for (int left = milliseconds; left > 0 && !Ending();) {
        const int step = std::min(left, 50);
        clock.Pause(step);
        left -= step;
    }
}

bool NetManager::Ending() const
{
    return m_shell != nullptr && m_shell->IsEnding();
}

void NetManager::Dispatch()
{
    // A dispatched event may be a timer tick, and Tick dispatches as well. The flag turns such a
    // nested call into a no-op instead of a recursion.
    if (m_shell == nullptr || m_dispatching)
        return;
    m_dispatching = true;
    m_shell->DispatchPendingEvents();
    m_dispatching = false;
}

void NetManager::SelectInterface()
{
    m_working.useDaemon = m_config.SelectedInterface == NetConfig::kLocalDaemon ||
                                  m_config.SelectedInterface == NetConfig::kRemoteDaemon
                              ? 1
                              : 0;
    if (!m_config.canalIfs.empty())
        m_working.canal = *m_config.canalIfs.front();
    // A position counted from one: zero means that no daemon entry applies. In that case, or when
    // the list is too short, m_working.daemon keeps its earlier contents.
    size_t daemonEntry = 0;
    if (m_config.SelectedInterface == NetConfig::kLocalDaemon)
        daemonEntry = 1;
    else if (m_config.SelectedInterface == NetConfig::kRemoteDaemon)
        daemonEntry = 2;
    if (daemonEntry == 0 || m_config.vscpIfs.size() < daemonEntry)
        return;
    const VscpDaemonIfEntry& entry = *m_config.vscpIfs[daemonEntry - 1];
    m_working.daemon.description = entry.description;
    m_working.daemon.host = entry.host;
    m_working.daemon.username = entry.username;
    m_working.daemon.password = entry.password;
    m_working.daemon.interfacename = entry.interfacename;
    m_working.daemon.level2 = entry.level2;
    m_working.daemon.vscpfilter = VscpEventFilter{};
}

bool NetManager::OpenCommunication()
{
    m_openFailure = sonvia::OpenFailure::None;
    switch (m_config.SelectedInterface) {
    case NetConfig::kLocalDaemon: {
        // Taken before the launch, so the launch and the pause below count towards the ten
        // seconds: after the one-second pause at most nine are left for WaitListening.
        const auto started = std::chrono::steady_clock::now();
        const long pid = StartDaemon();
        if (pid == 0)
            return false;
        Pause(1000);
        // A loaded machine may take longer than the pause before the daemon listens; a
        // daemon that still does not listen by the deadline fails at the workers' connect.
        const bool listening =
            m_processes->WaitListening(pid, ListenHost(m_working.daemon.host), started + kDaemonListenWait);
        // The daemon has read its login once it takes connections: the secret goes at once.
        if (listening)
            RemoveCredentials();
        // Only a daemon that has ended fails here. One that runs but does not listen yet goes on
        // to StartScan. The pid is cleared so that nothing later addresses a process that is gone.
        if (!m_processes->IsRunning(pid)) {
            Log("The VSCP daemon ended at its start (is its port taken?).", 0, 2);
            m_daemonPid = 0;
            RemoveCredentials();
            return false;
        }
        return StartScan();
    }
    case NetConfig::kCanal:
        Pause(1000);
        return StartScan();
    default:
        return StartScan();
    }
}

bool NetManager::CloseCommunication()
{
    if (Ending())
        return EndCommunication();
    // The workers are stopped before the daemon is ended, so they do not lose their connection
    // while still at work.
    StopCommunication();
    Pause(1000);
    if (m_config.SelectedInterface == NetConfig::kLocalDaemon) {
        if (m_daemonPid != 0) {
            m_processes->End(m_daemonPid);
            RemoveCredentials();
        }
        Pause(1000);
    }
    DropProbe();
    return true;
}

bool NetManager::EndCommunication()
{
    m_open = false;
    m_timer.Stop();
    // One moment shared by everything that follows: what the controllers' exchanges use up is no
    // longer there for the idle loop. It is handed out before ReleaseRemoteControl, so that any
    // exchange this causes is already bounded.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndSendMs);
    // Unlike Controllers(), this list includes the update controller. It is limited and stopped
    // here, but DeleteControllers does not delete it.
    const std::array<sonvia::NetController*, 4> controllers{m_nodes.get(), m_dump.get(), m_rdwr.get(), m_update.get()};
    for (sonvia::NetController* controller : controllers)
        if (controller)
            controller->LimitWaits(deadline);
    ReleaseRemoteControl();
    CancelUploadRequests();
    // What the workers hold goes out, within the bound: uploads are only reads.
    const auto idle = [&controllers] {
        return std::all_of(controllers.begin(), controllers.end(),
                           [](sonvia::NetController* c) { return c == nullptr || c->IsIdle(); });
    };
    // Sleeps directly because Pause returns at once while the program is ending, which would turn
    // this into a busy loop.
    while (!idle() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Every worker is told at once; a send under way ends with the daemon's answer before
    // its worker is joined, so nothing the daemon took is lost with it.
    for (sonvia::NetController* controller : controllers)
        if (controller)
            controller->StopNow();
    DeleteControllers();
    if (m_config.SelectedInterface == NetConfig::kLocalDaemon && m_daemonPid != 0) {
        m_processes->End(m_daemonPid);
        RemoveCredentials();
    }
    DropProbe();
    ReleaseUpload();
    m_nextUpload = 0;
    m_scanPhase = kDiscovery;
    m_connectionLost = false;
    ResetNodes();
    return true;
}

// Waits for a running attempt, which lasts about kProbeWait, because its thread still uses the
// process control object. The empty future then makes valid() false, so TryReconnect knows that no
// attempt is under way.
void NetManager::DropProbe()
{
    if (m_probe.valid())
        m_probe.wait();
    m_probe = std::future<bool>();
}

bool NetManager::ScanForDaemonProcess(long& pid)
{
    // Only the daemon this manager started counts; no process is looked for by name.
    if (m_daemonPid == 0 || !m_processes->IsRunning(m_daemonPid))
        return false;
    pid = m_daemonPid;
    return true;
}

long NetManager::StartDaemon()
{
    return LaunchDaemon(true);
}

long NetManager::LaunchDaemon(bool announce)
{
    // A daemon left from an earlier start would still hold the port, so it is ended first. Its
    // login file is removed before m_credentialsFile gets a new path, or the old file could no
    // longer be found.
    long running = 0;
    if (ScanForDaemonProcess(running))
        m_processes->End(running);
    RemoveCredentials();
    if (announce)
        Log("Open Daemon.", 0, 0);

    std::vector<std::string> argv{DaemonProgram()};
    if (!m_working.daemon.host.empty()) {
        argv.push_back("--listen");
        argv.push_back(std::string(m_working.daemon.host.utf8_str()));
    }
    m_credentialsFile = WriteCredentials(m_working.daemon.username, m_working.daemon.password);
    if (!m_credentialsFile.empty()) {
        argv.push_back("--credentials");
        argv.push_back(std::string(m_credentialsFile.utf8_str()));
    }
    // The stand-in daemon comes with two simulated loudspeakers, so the program goes on line
    // without hardware.
    if (std::filesystem::path(argv[0]).filename() == "vscpd-sim") {
        // The test looks at the file name alone. A program named by SONVIAQZ_DAEMON gets these
        // options as well if it is called vscpd-sim; a daemon of another name is started without
        // them.
        argv.push_back("--devices");
        argv.push_back(kLocalSimDevices);
        // Heartbeats of another vendor are not taken: the devices carry the program's own.
        if (m_shell) {
            argv.push_back("--vendor");
            argv.push_back(std::to_string(m_shell->GetVendorIndex()));
        }
    }
    m_daemonPid = m_processes->Start(argv);
    if (m_daemonPid == 0)
        RemoveCredentials();
    return m_daemonPid;
}

void NetManager::EndDaemon()
{
    if (m_daemonPid != 0 && m_processes->IsRunning(m_daemonPid))
        m_processes->End(m_daemonPid);
    RemoveCredentials();
}

void NetManager::RemoveCredentials()
{
    if (!m_credentialsFile.empty())
        ::unlink(m_credentialsFile.utf8_str());
    m_credentialsFile.clear();
}

bool NetManager::StartScan()
{
    DropProbe();
    m_connectionLost = false;
    m_open = true;
    m_uploadRunning = false;
    m_uploadingNickname = -1;
    m_nextUpload = 0;
    m_scanPhase = kDiscovery;
    m_timer.Stop();
    // Discovery is timed from here, before any controller exists. The settling pauses in
    // StartControllers, 2.3 seconds for each of three controllers and so 6.9 in all, are part of
    // its 15 seconds.
    m_phaseStart = Now();

    if (m_registry) {
        // The loop runs over a copy because DeleteNode changes the registry. Contains is asked
        // before each pointer is used, so a node that has left the registry since the copy was
        // made is not touched.
        for (CDeviceNode* node : m_registry->Snapshot())
            if (m_registry->Contains(node) && node->GetDataState() == CDeviceNode::kDemo)
                m_registry->DeleteNode(node->GetNickname(), false);
        for (CDeviceNode* node : m_registry->Snapshot())
            if (m_registry->Contains(node) && node->IsCorrupted())
                m_registry->DeleteNode(node->GetNickname(), false);
    }
    ResetNodes();
    m_conflicts.fill(NodeConflictEntry{});
    m_timer.Start(m_shell ? m_shell->GetClock().TimerPeriod(1000) : 1000, wxTIMER_CONTINUOUS);
    if (m_shell)
        m_shell->GetFeedback().PulseProgress("...Search for connected devices...");
    Log("Start comm: Search for connected devices.", 0, 0);

    // When it fails, the reasons must be read before DeleteControllers, since the controllers hold
    // them. LoginRefused stays once found; otherwise the last controller with a reason decides.
    if (CreateControllers() == 0)
        return true;
    // A refused log-in says more than silence.
    for (const sonvia::NetController* controller : Controllers())
        if (controller && controller->GetOpenFailure() != sonvia::OpenFailure::None &&
            m_openFailure != sonvia::OpenFailure::LoginRefused)
            m_openFailure = controller->GetOpenFailure();
    // Nothing of a failed open stays behind: a second open starts clean.
    m_open = false;
    m_timer.Stop();
    DeleteControllers();
    EndDaemon();
    return false;
}

int NetManager::CreateControllers()
{
    return StartControllers(true);
}

int NetManager::StartControllers(bool pauses)
{
    // Without a shell, registry or factory there is nothing to start, and this counts as success:
    // StartScan then goes on without workers.
    if (m_shell == nullptr || m_registry == nullptr || m_factory == nullptr)
        return 0;
    // An ordinary open gives each controller 2.3 seconds. A reconnect runs inside a timer tick and
    // skips this, or the tick would hold the main thread for 6.9 seconds.
    const auto settle = [this, pauses] {
        if (!pauses)
            return;
        Pause(300);
        Pause(2000);
    };
    // A failed controller does not keep the next from being started. The result is the number of
    // the last one that failed: if the second and third fail, it is 3. When the program is ending,
    // 1 or 2 comes back even if the workers started, so that the caller deletes them.
    int nodes = 0, dump = 0, rdwr = 0;
    m_nodes = m_factory->CreateNodes(*this);
    nodes = m_nodes ? m_nodes->StartWorkers(m_working) : 1;
    settle();
    // A program told to end starts no further worker.
    if (Ending())
        return 1;
    m_dump = m_factory->CreateDump(*this);
    dump = m_dump ? m_dump->StartWorkers(m_working) : 1;
    settle();
    if (Ending())
        return 2;
    m_rdwr = m_factory->CreateReadWrite(*this);
    rdwr = m_rdwr ? m_rdwr->StartWorkers(m_working) : 1;
    settle();
    if (rdwr != 0)
        return 3;
    if (dump != 0)
        return 2;
    return nodes != 0 ? 1 : 0;
}

int NetManager::StartUpdateThread()
{
    // Here missing parts are a failure, unlike in StartControllers. The value 4 stays apart from
    // its 1 to 3.
    if (m_shell == nullptr || m_registry == nullptr || m_factory == nullptr)
        return 4;
    m_update = m_factory->CreateUpdate(*this);
    const int started = m_update ? m_update->StartWorkers(m_working) : 1;
    Pause(300);
    Pause(2000);
    return started != 0 ? 4 : 0;
}

// The update controller is left out, so a lost connection and the reconnect after it leave that
// controller alone.
std::array<sonvia::NetController*, 3> NetManager::Controllers() const
{
    return {m_nodes.get(), m_dump.get(), m_rdwr.get()};
}

void NetManager::StopControllersNow()
{
    for (sonvia::NetController* controller : Controllers())
        if (controller)
            controller->StopNow();
}

void NetManager::DeleteControllers()
{
    // Each reset joins its workers in turn; telling all of them beforehand lets them end side by
    // side. After EndCommunication this is the second StopNow for the same controllers, so an
    // implementation must bear being called twice.
    if (Ending())
        StopControllersNow();
    m_nodes.reset();
    m_dump.reset();
    m_rdwr.reset();
}

bool NetManager::StopCommunication()
{
    m_open = false;
    m_phaseStart = Now();
    ReleaseRemoteControl();

    // An upload that never ends must not hold the close: after the bound it is cancelled.
    const int64_t waitStart = Now();
    // Nothing in the loop clears m_uploadRunning itself, so pending events have to be dispatched
    // for the upload to end. Reaching the bound only leaves the loop; the cancelling is done by
    // the call after it.
    while (m_uploadRunning && !Ending()) {
        if (Now() - waitStart >= kUploadWaitSeconds) {
            Log("Pending upload cancelled.", m_uploadingNickname, 2);
            break;
        }
        Dispatch();
        Pause(100);
    }
    CancelUploadRequests();
    DeleteControllers();

    // Five seconds of dispatching with the controllers gone let events still queued be handled
    // before ResetNodes erases nodes.
    m_phaseStart = Now();
    while (Now() - m_phaseStart < 5 && !Ending()) {
        Dispatch();
        Pause(10);
    }
    m_uploadRunning = false;
    m_uploadingNickname = -1;
    m_nextUpload = 0;
    m_scanPhase = kDiscovery;
    m_timer.Stop();
    m_connectionLost = false;
    ResetNodes();
    return true;
}

void NetManager::ResetNodes()
{
    if (m_registry == nullptr)
        return;
    for (CDeviceNode* node : m_registry->Snapshot()) {
        if (!m_registry->Contains(node))
            continue;
        node->ResetState();
        // A node with a shape stays registered with its state reset; one without is dropped.
        if (node->GetShape() == nullptr)
            m_registry->EraseNode(node);
    }
}

void NetManager::OnTimer(wxTimerEvent&)
{
    Tick();
}

void NetManager::Tick()
{
    Pause(10);
    Dispatch();
    Pause(10);
    CheckConnection();
    sonvia::UserFeedback* feedback = m_shell ? &m_shell->GetFeedback() : nullptr;
    const auto pulse = [feedback](const wxString& text) {
        if (feedback)
            feedback->PulseProgress(text);
    };
    // Measured after the pauses and CheckConnection, so the time they took counts. Each phase
    // restarts m_phaseStart as it ends: 15 seconds of discovery, 2 of settling and, only if
    // uploads were requested, 4 of first synchronisation. Normal running thus begins after 17 or
    // 21 seconds at the earliest.
    const int64_t elapsed = Now() - m_phaseStart;
    switch (m_scanPhase) {
    case kDiscovery:
        if (elapsed < 15) {
            pulse(wxString());
            return;
        }
        if (const int connected = CountNodesInState(DEVNODE_COM_SCAN); connected > 0) {
            const wxString text = wxString::Format("%d Devices connected found!", connected);
            pulse(text);
            Log(text, 0, 0);
        } else {
            const int boot = CountNodesInState(BOOT_SCAN);
            if (boot == 0)
                pulse("No Devices connected found!");
            const wxString text = wxString::Format("%d Devices found!", boot);
            pulse(text);
            Log(text, 0, 0);
        }
        CheckScanErrors(kDiscovery);
        RunNodeMachinery();
        m_phaseStart = Now();
        m_scanPhase = kSettling;
        return;
    case kSettling: {
        if (elapsed < 2) {
            pulse(wxString());
            return;
        }
        // Counted before RunNodeMachinery, which updates the node states and could change the
        // number.
        const int waiting = CountNodesInState(DEVNODE_COM_UPLOADREQ);
        m_phaseStart = Now();
        if (waiting > 0) {
            pulse(wxString::Format("Start data syncronization with connected devices. Wait for %d syncronizations...",
                                   waiting));
            RunNodeMachinery();
            m_scanPhase = kFirstSync;
        } else {
            RunNodeMachinery();
            if (feedback)
                feedback->EndProgress();
            m_scanPhase = kRunning;
        }
        return;
    }
    case kFirstSync:
        if (elapsed < 4) {
            pulse(wxString());
            return;
        }
        m_phaseStart = Now();
        RunNodeMachinery();
        if (feedback) {
            feedback->EndProgress();
            feedback->ShowLineArrayWarning();
        }
        m_scanPhase = kRunning;
        return;
    default:
        RunNodeMachinery();
        CheckScanErrors(kRunning);
        return;
    }
}

void NetManager::CheckConnection()
{
    if (!m_open)
        return;
    bool lost = false;
    // Asking reaps a local daemon that has ended: it stays no zombie until going off line.
    if (m_config.SelectedInterface == NetConfig::kLocalDaemon && m_daemonPid != 0 &&
        !m_processes->IsRunning(m_daemonPid)) {
        // A pid of zero is also what tells TryReconnect to launch the daemon again.
        m_daemonPid = 0;
        RemoveCredentials();
        lost = true;
    }
    for (sonvia::NetController* controller : Controllers())
        if (controller && controller->HasGivenUp())
            lost = true;
    // The loss is handled once; later ticks find the flag set and only retry. StopControllersNow
    // is called explicitly because DeleteControllers does so only when the program is ending, and
    // an ordinary stop has pauses. m_nextRetry is set to now, so the first attempt starts in this
    // same tick.
    if (lost && !m_connectionLost) {
        m_connectionLost = true;
        StopControllersNow();
        DeleteControllers();
        CancelUploadRequests();
        ReleaseUpload();
        const int64_t now = Now();
        Log("Connection to the VSCP daemon lost: trying again.", 0, 2);
        m_lastRetryLog = now;
        m_nextRetry = now;
        if (m_shell)
            m_shell->GetFeedback().ShowConnectionLost(true);
    }
    if (m_connectionLost)
        TryReconnect();
}

void NetManager::TryReconnect()
{
    const bool local = m_config.SelectedInterface == NetConfig::kLocalDaemon;
    // An attempt spans several ticks: one starts the probe on another thread, a later one collects
    // its result, and the main thread never waits for it here. get() empties the future, which
    // clears the way for the next attempt.
    if (m_probe.valid()) {
        if (m_probe.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        const bool answers = m_probe.get();
        if (!answers)
            return;
        if (local)
            RemoveCredentials();
        // If the workers do not start, m_connectionLost stays set and the next due tick probes
        // again.
        if (StartControllers(false) != 0) {
            StopControllersNow();
            DeleteControllers();
            return;
        }
        m_connectionLost = false;
        Log("Connection to the VSCP daemon restored.", 0, 2);
        if (m_shell)
            m_shell->GetFeedback().ShowConnectionLost(false);
        return;
    }
    const int64_t now = Now();
    if (now < m_nextRetry)
        return;
    // Counted from the start of an attempt, not from its end.
    m_nextRetry = now + m_retrySeconds;
    if (now - m_lastRetryLog >= kRetryLogSeconds) {
        Log("Trying to reach the VSCP daemon again.", 0, 2);
        m_lastRetryLog = now;
    }
    const std::string host = ListenHost(m_working.daemon.host);
    if (local) {
        // A local daemon that ended is started again.
        if (m_daemonPid == 0 && LaunchDaemon(false) == 0)
            return;
        // A daemon that still runs but does not answer is only probed, not restarted. The lambda
        // captures copies instead of `this`, so the thread reads no member that the main thread
        // may be changing.
        const long pid = m_daemonPid;
        sonvia::ProcessControl* processes = m_processes;
        m_probe = std::async(std::launch::async, [processes, pid, host] {
            return processes->WaitListening(pid, host, std::chrono::steady_clock::now() + kProbeWait);
        });
        return;
    }
    m_probe = std::async(std::launch::async, [host] { return TakesConnections(host); });
}

// States are updated first and running transfers checked second, so StartNextDump decides on what
// this same tick has found.
void NetManager::RunNodeMachinery()
{
    UpdateAllNodeStates();
    CheckDumpProgress();
    StartNextDump();
}

bool NetManager::IsReachable(const CDeviceNode* node) const
{
    return node && !node->IsBootLoader() && m_shell && m_shell->IsOnline();
}

bool NetManager::IsWritable(int nickname) const
{
    const CDeviceNode* node = m_registry ? m_registry->FindNode(nickname) : nullptr;
    // IsReachable comes first because it also rejects a null node, which the calls after it would
    // dereference. Demo nodes fail the kReal test, so nothing is written for them.
    return IsReachable(node) && node->GetDataState() == CDeviceNode::kReal && node->IsConnected();
}

bool NetManager::SetNickname(int nickname, int newNickname)
{
    if (!m_rdwr || !IsWritable(nickname))
        return false;
    // True says only that the request was handed to the controller, not that the device has taken
    // the new nickname.
    m_rdwr->SetNickname(nickname, newNickname);
    return true;
}

sonvia::NodeServices* NetManager::FindNode(int nickname)
{
    return m_registry ? m_registry->FindNode(nickname) : nullptr;
}

sonvia::DumpServices& NetManager::GetDump()
{
    // The reference lasts only until DeleteControllers, which a lost connection also triggers, so
    // callers should ask anew each time instead of keeping it.
    if (m_dump)
        return *m_dump;
    return gNoDump;
}
