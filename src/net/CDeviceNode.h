#pragma once

class wxXmlNode;

#include <cstdint>
#include <memory>
#include <span>

#include <wx/object.h>
#include <wx/string.h>

#include "devices/NodeServices.h"

class CDeviceData;

namespace sonvia {
class DeviceCommands;
class MainWindow;
class NetShellServices;
class NodeShape;
} // namespace sonvia

// The communication state of a node; 3 is not used.
enum DevNodeComState : int {
    DEVNODE_COM_UNKNOWN = 0,
    DEVNODE_COM_SCAN = 1,
    DEVNODE_COM_UPLOADREQ = 2,
    DEVNODE_COM_NOTACTIVE = 4,
    DEVNODE_COM_ACTIVE = 5,
    BOOT_SCAN = 6,
    BOOT_ACTIVE = 7,
    BOOT_NOTACTIVE = 8,
};

// One device of the workspace: heard on the bus, or a demo or file device. Owns the live
// device data, a second object of the same class that uploads and files are read into,
// and the report printer; knows its desktop shape. Main thread only.
class CDeviceNode : public wxObject, public sonvia::NodeServices {
public:
    // Data states.
    static constexpr int kReal = 0;
    static constexpr int kVirtual = 1;
    static constexpr int kDemo = 2;

    // Dump results beyond the upload steps of the device data.
    static constexpr int kDumpAllReceived = 7;
    static constexpr int kDumpReadUpDone = 8;
    static constexpr int kDumpFailed = 9;

    // Read-up results.
    static constexpr int kReadUpTaken = 0;
    static constexpr int kReadUpRefused = 2;
    static constexpr int kReadUpCorrupted = 3;
    // Values out of range for the first time in this upload: the device is read once more
    // before it is flagged, since upload replies carry no index and a late answer to an
    // earlier request garbles a transfer as wrong data would.
    static constexpr int kReadUpReadAgain = 4;

    // A node with the defaults only: no device data, no shell.
    CDeviceNode();
    CDeviceNode(int type, int nickname, sonvia::NetShellServices& shell);
    ~CDeviceNode() override;
    CDeviceNode(const CDeviceNode&) = delete;
    CDeviceNode& operator=(const CDeviceNode&) = delete;

    void SetNickName(int nickname);
    void SetShape(sonvia::NodeShape* shape);
    sonvia::NodeShape* GetShape() const { return m_shape; }
    // The shape was taken out of the diagram.
    void ForgetShape() { m_shape = nullptr; }

    // NodeServices
    int GetNickname() const override { return m_nickname; }
    int GetTypeCode() const override { return m_type; }
    bool IsBootLoader() const override { return m_boot; }
    void SetGroup(int group) override { m_group = group; }
    CDeviceData* GetLiveData() override { return m_pDeviceData.get(); }
    sonvia::ShellServices& GetShell() override;

    // After a change from outside the open editor (origin 1, 2 or 3): refreshes the editor
    // when it shows this node.
    void RefreshEditorIfShown(int nickname, int channel, int block, int reg, int origin);
    // The one send path of the windows over this node (panels, faces): its shell's; null
    // for a node made by name, which has no shell.
    sonvia::DeviceCommands* GetDeviceCommands() const;
    // The main window of its shell, for the windows over this node; null for a node made
    // by name.
    sonvia::MainWindow* GetMainWindow() const;

    CDeviceData* GetUploadedData() { return m_uploaded.get(); }
    wxObject* GetReportPrinter() { return m_report.get(); }

    // Communication bookkeeping.
    bool IsConnected() const { return m_state == DEVNODE_COM_ACTIVE || m_state == BOOT_ACTIVE; }
    void SetConnected();
    void SetDisconnected();
    void ResetState();
    void OnHeartbeat();
    bool HeardWithin(int seconds) const;
    void StartDump();
    void SendDumpRequest();
    void OnDumpTimeout();
    void OnConfigUploaded(std::span<const uint8_t> bytes);
    void OnSetupImageUploaded(std::span<const uint8_t> bytes);
    void OnPresetNamesUploaded(std::span<const uint8_t> bytes);
    void OnFactoryNamesUploaded(std::span<const uint8_t> bytes);
    void OnUtilityImageUploaded(std::span<const uint8_t> bytes);
    void OnPresetRecalled(std::span<const uint8_t> bytes, int preset);
    int CompleteReadUp();
    // Copies the whole source into the destination with its family's copy; sources of any
    // other class copy nothing.
    static void ApplyUploadedData(const CDeviceData* source, CDeviceData* destination);
    void DownloadToDevice();
    // The whole-device preset file: 0 written, 1 not written.
    int SavePresetFile(const wxString& path);
    // 0 loaded; 1 cannot open, 2 cannot load, 3 other type, 4 release refused, 6 data
    // corrupted or corrected, 7 the file ends early; or another result of the device data
    // reader. Live data change only on 0.
    int LoadPresetFile(const wxString& path, int part);
    // Its "DeviceNode" element of a snapshot under `parent`, and its preset file in
    // `folder` (which ends in a separator); false when the file was not written.
    bool WriteXml(wxXmlNode* parent, const wxString& folder);

    // Device commands and texts.
    void SendLockSettings();
    // The device data's name to the device.
    void SendDeviceName();
    // Recall and store of a device preset (and, with group link on, on the group-link
    // peers); true when the transfer to this node completed.
    bool SendPresetRecall(int preset);
    bool SendPresetStore(int preset, std::span<const uint8_t, 12> name);
    // False when the network queued nothing.
    bool SendNicknameChange(int newNickname);
    wxString GetShapeLabel(const wxString& text) const;
    wxString GetTypeName() const;
    wxString GetDeviceName() const;
    wxString GetPresetName() const;
    wxString GetGroupText() const;
    wxString GetIdLabel() const;
    void SetShapeEnabled(bool enable);
    void RefreshShape();

    // Fields the state machine reads and writes.
    int GetDataState() const { return m_dataState; }
    void SetDataState(int state) { m_dataState = state; }
    void SetBootLoader(bool boot) { m_boot = boot; }
    int GetGroup() const { return m_group; }
    bool IsEnabled() const { return m_enabled; }
    int GetHeartbeatCount() const { return m_heartbeats; }
    void SetHeartbeatCount(int count) { m_heartbeats = count; }
    int GetMissedHeartbeats() const { return m_missedHeartbeats; }
    void SetMissedHeartbeats(int count) { m_missedHeartbeats = count; }
    int64_t GetLastHeard() const { return m_lastHeard; }
    bool IsFirstUpload() const { return m_firstUpload; }
    void SetFirstUpload(bool first) { m_firstUpload = first; }
    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    int GetPrevState() const { return m_prevState; }
    void SetPrevState(int state) { m_prevState = state; }
    int GetUploadStep() const { return m_uploadStep; }
    void SetUploadStep(int step) { m_uploadStep = step; }
    int GetUploadKind() const { return m_uploadKind; }
    void SetUploadKind(int kind) { m_uploadKind = kind; }
    int GetDumpResult() const { return m_dumpResult; }
    void SetDumpResult(int result) { m_dumpResult = result; }
    bool IsCorrupted() const { return m_corrupted; }
    void SetCorrupted(bool corrupted) { m_corrupted = corrupted; }

    // The overall response plot's options, kept per node.
    int m_plotRange = 0;
    bool m_includeInputStaticEq = false;
    bool m_includeOutputEq = false;
    bool m_includeOutputGains = false;

private:
    void Init();
    void CreateDeviceData();
    void CountReply();
    void TakeUpload(void (CDeviceData::*take)(std::span<const uint8_t>), std::span<const uint8_t> bytes, int step);
    sonvia::NetShellServices* Shell() const { return m_shell; }

    int m_type = 0;
    int m_dataState = kDemo;
    bool m_boot = false;
    int m_group = 0;
    bool m_enabled = true;
    int m_nickname = 255;
    int m_heartbeats = 0;
    int m_missedHeartbeats = 0;
    int64_t m_lastHeard = 0;
    bool m_firstUpload = false;
    int m_state = DEVNODE_COM_UNKNOWN;
    int m_prevState = DEVNODE_COM_UNKNOWN;
    int m_uploadStep = 0;
    int m_uploadKind = 0;
    int m_dumpResult = 0;
    bool m_corrupted = false;
    // The read-up of this upload found values out of range once.
    bool m_outOfRange = false;
    std::unique_ptr<CDeviceData> m_pDeviceData;
    std::unique_ptr<CDeviceData> m_uploaded;
    sonvia::NodeShape* m_shape = nullptr;
    sonvia::NetShellServices* m_shell = nullptr;
    std::unique_ptr<wxObject> m_report;

    wxDECLARE_DYNAMIC_CLASS(CDeviceNode);
};

namespace sonvia {
// The main window over a node that may be null.
inline MainWindow* MainWindowOf(const CDeviceNode* node)
{
    return node ? node->GetMainWindow() : nullptr;
}
} // namespace sonvia
