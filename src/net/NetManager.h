#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "net/NetConfig.h"
#include "net/NetControllers.h"
#include "net/NetServices.h"

class CDeviceManager;
class CDeviceNode;

namespace sonvia {
class ProcessControl;
}

// A nickname or type conflict seen by the heartbeat intake.
struct NodeConflictEntry {
    int knownType = 0;
    // 0 none, 1 type conflict, 2 ID conflict.
    int kind = 0;
    int count = 0;
    int reportedType = 0;
    // Already logged, shown and acted on.
    bool reported = false;
};

// The network manager: opens and closes the network (with the local daemon process in
// local mode), runs the one-second scan timer that discovers the nodes and reads them
// up one at a time, and keeps the conflict table. Main thread only.
class NetManager : public wxEvtHandler, public sonvia::NodeNetworkServices {
public:
    enum ScanPhase { kDiscovery = 0, kSettling = 1, kFirstSync = 2, kRunning = 3 };
    static constexpr int kConflictSlots = 254;

    NetManager();
    ~NetManager() override;
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    // Set by the main window right after constructing the manager.
    void SetMainFrame(sonvia::NetShellServices* shell, CDeviceManager* registry);
    // Where the controllers come from; none: opening creates no controller.
    void SetControllerFactory(sonvia::ControllerFactory* factory) { m_factory = factory; }
    void SetProcessControl(sonvia::ProcessControl& processes) { m_processes = &processes; }

    NetConfig& GetConfig() { return m_config; }
    // The configuration file "SonviaQzNet.conf" in the user's data folder. The main window
    // loads it once after SetMainFrame; a loaded configuration is saved again at shut-down
    // unless the file could not be read.
    bool LoadConfig();
    bool SaveConfig();
    static wxString ConfigFilePath();
    sonvia::NetShellServices* GetShell() const { return m_shell; }
    CDeviceManager* GetRegistry() const { return m_registry; }
    const sonvia::WorkingInterface& GetWorkingInterface() const { return m_working; }

    // Opening, closing and the scan timer.
    void SelectInterface();
    bool OpenCommunication();
    // Why the workers of the last failed open could not open the daemon; None when they
    // could or the open failed otherwise.
    sonvia::OpenFailure GetOpenFailure() const { return m_openFailure; }
    bool CloseCommunication();
    long StartDaemon();
    bool ScanForDaemonProcess(long& pid);
    bool StartScan();
    int CreateControllers();
    int StartUpdateThread();
    // The firmware update dialog is done with the update controller. Asked for while one of
    // the controller's handlers runs, the deletion waits until that handler has returned.
    void DeleteUpdateThread();
    // Hands both images to the update controller; only for a writable node or one in state
    // 7, and only while the controller exists.
    // False when the update did not start (no controller, node not eligible).
    bool StartFirmwareUpdate(int nickname, std::span<const uint8_t> image1, std::span<const uint8_t> image2);
    sonvia::UpdateController* GetUpdateController() const { return m_update.get(); }
    bool StopCommunication();
    // The close of a program ending on a signal: what is queued goes out within a short
    // bound, then the workers and the local daemon end at once, without the pauses of going
    // off line. CloseCommunication takes this way by itself while the program ends.
    bool EndCommunication();
    void ResetNodes();
    void OnTimer(wxTimerEvent& event);
    // One tick of the scan timer.
    void Tick();
    bool IsDumpRunning() const { return m_uploadRunning; }

    // Discovery and communication states.
    void OnNodeHeartbeat(int nickname, int8_t type, uint8_t flags, uint8_t status);
    void UpdateAllNodeStates();
    bool UpdateNodeState(CDeviceNode* node);
    void StartNextDump();
    void CheckDumpProgress();
    void CancelUploadRequests();
    void CheckScanErrors(int phase);
    bool HasConflicts() const;
    void RemoveConflictingNodes();
    void ReleaseRemoteControl();
    int CountNodesInState(int state) const;

    // What tests and the main window read.
    bool IsOpen() const { return m_open; }
    int GetScanPhase() const { return m_scanPhase; }
    int64_t GetPhaseStart() const { return m_phaseStart; }
    int GetUploadingNickname() const { return m_uploadingNickname; }
    int GetNextUploadPosition() const { return m_nextUpload; }
    long GetDaemonPid() const { return m_daemonPid; }
    const NodeConflictEntry& GetConflict(int nickname) const { return m_conflicts.at(static_cast<size_t>(nickname)); }
    bool IsTimerRunning() const { return m_timer.IsRunning(); }
    // The workers gave up on the daemon, or the local daemon ended, while open; the manager
    // tries again every retry interval and takes the devices back once the daemon answers.
    bool IsConnectionLost() const { return m_connectionLost; }
    void SetRetrySeconds(int seconds) { m_retrySeconds = seconds; }
    // An attempt to reach the lost daemon has not answered yet; the next tick then waits for
    // it instead of trying again.
    bool IsRetryUnderWay() const
    {
        return m_probe.valid() && m_probe.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }
    bool HasControllers() const { return m_nodes || m_dump || m_rdwr; }
    bool HasUpdateController() const { return m_update != nullptr; }

    // Writes to devices; each sends only to a node in the condition it needs and returns when
    // the controller's worker is done. With group link on, parameters, recalls and stores
    // also reach the node's group-link peers.
    void SendParameter(int nickname, int page, int reg, int32_t value, int bytes, bool propagate);
    void SendCommand6(int nickname);
    // True when the write went out and the device answered it.
    bool SendResetCommand(int nickname);
    // True when the transfer to this node completed (the peers' results are not counted).
    bool RecallPreset(int nickname, int preset, int replySize) override;
    bool StorePreset(int nickname, int preset, std::span<const uint8_t, 12> name) override;
    void SendDeviceName(int nickname, std::span<const uint8_t, 12> name) override;

    // NodeNetworkServices
    void WriteParameter(int nickname, int pageHigh, int pageLow, int reg, int32_t value, int bytes) override;
    void DownloadSingleSetup(int nickname, std::span<const uint8_t> record, std::span<const uint8_t> image,
                             int imageSize) override;
    void DownloadSetupImage(int nickname, std::span<const uint8_t> image, int imageSize) override;
    void DownloadConfig(int nickname, std::span<const uint8_t> record) override;
    sonvia::NodeServices* FindNode(int nickname) override;
    sonvia::DumpServices& GetDump() override;
    void WriteRegister(int nickname, int reg, uint8_t value) override;
    void SendPassword(int nickname, std::span<const uint8_t, 12> password) override;
    bool SetNickname(int nickname, int newNickname) override;

    // The longest closing waits for a running upload before it cancels it.
    static constexpr int kUploadWaitSeconds = 10;
    // Between two attempts to reach a lost daemon.
    static constexpr int kRetrySeconds = 5;
    // At most one log line of these attempts per this many seconds.
    static constexpr int kRetryLogSeconds = 60;
    // How long an end by signal gives what is queued to go out.
    static constexpr int kEndSendMs = 2000;

private:
    void Log(const wxString& text, int nickname, int level);
    int64_t Now() const;
    void Pause(int milliseconds);
    void Dispatch();
    bool Ending() const;
    // The one guard of every exchange with a device: on line and the node out of its boot loader.
    bool IsReachable(const CDeviceNode* node) const;
    // Reachable, real (not virtual or demo) and connected: parameter, register and name writes.
    bool IsWritable(int nickname) const;
    // Reachable with the dump controller there: bulk transfers.
    bool CanTransfer(int nickname) const;
    // The group-link peers of the node, in registry order; none while group link is off.
    std::vector<CDeviceNode*> GroupLinkPeers(int nickname) const;
    void RunNodeMachinery();
    void UploadError(CDeviceNode* node, int code);
    void ReleaseUpload();
    // 0 when all started; with the pauses of opening, or none for a quiet retry.
    int StartControllers(bool pauses);
    std::array<sonvia::NetController*, 3> Controllers() const;
    // Tells their workers to end without the pauses of an ordinary stop.
    void StopControllersNow();
    void DeleteControllers();
    // Sees whether the daemon still answers and, while it does not, tries again.
    void CheckConnection();
    void TryReconnect();
    // Drops a running attempt to reach the daemon (waits for its bounded end).
    void DropProbe();
    void DeleteRetiredUpdates();
    void EndDaemon();
    // Starts the local daemon; a restart after the daemon ended does not log.
    long LaunchDaemon(bool announce);
    void RemoveCredentials();
    void RecordConflict(int nickname, int knownType, int reportedType, int kind);

    sonvia::NetShellServices* m_shell = nullptr;
    CDeviceManager* m_registry = nullptr;
    std::unique_ptr<sonvia::NetController> m_nodes;
    std::unique_ptr<sonvia::DumpController> m_dump;
    std::unique_ptr<sonvia::ReadWriteController> m_rdwr;
    std::unique_ptr<sonvia::UpdateController> m_update;
    // Update controllers whose deletion waits for their handler to return.
    std::vector<std::unique_ptr<sonvia::UpdateController>> m_retiredUpdates;
    bool m_open = false;
    sonvia::OpenFailure m_openFailure = sonvia::OpenFailure::None;
    wxTimer m_timer;
    int m_scanPhase = kDiscovery;
    int64_t m_phaseStart = 0;
    bool m_uploadRunning = false;
    int m_uploadingNickname = -1;
    int m_nextUpload = 0;
    std::chrono::steady_clock::time_point m_uploadStarted;
    long m_daemonPid = 0;
    wxString m_credentialsFile;
    NetConfig m_config;
    bool m_configLoaded = false;
    bool m_configUnreadable = false;
    sonvia::WorkingInterface m_working;
    std::array<NodeConflictEntry, kConflictSlots> m_conflicts{};
    sonvia::ControllerFactory* m_factory = nullptr;
    sonvia::ProcessControl* m_processes = nullptr;
    bool m_dispatching = false;
    bool m_connectionLost = false;
    int m_retrySeconds = kRetrySeconds;
    int64_t m_nextRetry = 0;
    int64_t m_lastRetryLog = 0;
    // Whether the daemon takes connections again; runs off the main thread.
    std::future<bool> m_probe;

    wxDECLARE_DYNAMIC_CLASS(NetManager);
    wxDECLARE_EVENT_TABLE();
};
