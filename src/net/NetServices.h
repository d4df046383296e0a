#pragma once

#include <cstdint>
#include <span>

#include <wx/string.h>

#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"

class CDeviceData;
class wxXmlNode;
class CDeviceNode;
class PrintOptions;
class wxDC;

namespace sonvia {

class DeviceCommands;
class MainWindow;
class NetClock;
class NodeShape;

// What device nodes use of the network manager beyond what device data use.
class NodeNetworkServices : public NetworkServices {
public:
    // One byte to a register of page 0; only to a writable node.
    virtual void WriteRegister(int nickname, int reg, uint8_t value) = 0;
    // The 12 password characters; only while on line and not to a boot-loader node.
    virtual void SendPassword(int nickname, std::span<const uint8_t, 12> password) = 0;
    // The 12 name characters; the same conditions as the password.
    virtual void SendDeviceName(int nickname, std::span<const uint8_t, 12> name) = 0;
    // Preset recall and store on the node (and, with group link on, its peers); true when
    // the transfer to this node completed.
    virtual bool RecallPreset(int nickname, int preset, int replySize) = 0;
    virtual bool StorePreset(int nickname, int preset, std::span<const uint8_t, 12> name) = 0;
    // Asks the device to take another nickname; false when nothing was queued.
    virtual bool SetNickname(int nickname, int newNickname) = 0;
};

// Feedback to the user: the progress of going on line, the synchronisation indicator,
// warning windows and message boxes.
class UserFeedback {
public:
    virtual ~UserFeedback() = default;

    // Pulses the open progress dialog of going on line; nothing when none is open.
    virtual void PulseProgress(const wxString& text) = 0;
    virtual void EndProgress() = 0;
    // 2: "Device Syncing..."; 1: pulse the gauge; otherwise clear both.
    virtual void ShowSyncProgress(int kind) = 0;
    // Decides itself (on line, device count, the settings' option) whether to show it.
    virtual void ShowLineArrayWarning() = 0;
    virtual void ShowCommErrorWarning() = 0;
    // The workers gave up on the daemon (true) while on line, or reach it again (false).
    virtual void ShowConnectionLost(bool lost) { (void)lost; }
    // Logs and shows that the node's upload held values out of range.
    virtual void WarnCorruptedData(CDeviceNode& node) = 0;
    // A modal message box (wxOK, wxICON_ERROR, ... styles); the button pressed.
    virtual int ShowMessage(const wxString& text, const wxString& caption, long style) = 0;
    // An application-modal progress dialog; Update pulses it, with a new message when one
    // is given.
    virtual void OpenModalProgress(const wxString& title, const wxString& message) = 0;
    virtual void UpdateModalProgress(const wxString& message = wxString()) = 0;
    virtual void CloseModalProgress() = 0;
    // The firmware update dialog, when one is open: one more block programmed; the end of
    // its update (0 success, 1 failure, with the reason of a failure).
    virtual void StepFirmwareUpdateProgress() {}
    virtual void NotifyFirmwareUpdateDialog(int code, const wxString& reason) { (void)code, (void)reason; }
    // A save file dialog (overwrite confirmed); the chosen path, empty when cancelled.
    virtual wxString AskSaveFile(const wxString& message, const wxString& proposedName, const wxString& wildcard)
    {
        (void)message, (void)proposedName, (void)wildcard;
        return wxString();
    }
};

// The open device editor.
class EditorView {
public:
    virtual ~EditorView() = default;

    virtual void CloseEditor() = 0;
    virtual void RefreshCaption() = 0;
    // 256 in any position means all.
    virtual void UpdatePages(int nickname, int channel, int block, int reg) = 0;
};

// The desktop canvas and its device shapes. A shape is the canvas's own object; the
// network only holds its address.
class ShapeServices {
public:
    virtual ~ShapeServices() = default;

    // Creates the shape of the node's type at a free position with its face; null when
    // none could be made.
    virtual NodeShape* AddDeviceShape(CDeviceNode& node) = 0;
    // Updates every shape of the diagram and repaints the canvas.
    virtual void UpdateShapes() = 0;
    virtual void AlignShapeToGrid(NodeShape* shape) = 0;
    // The shape takes input (active flag) and its face is enabled, or neither.
    virtual void EnableShape(NodeShape* shape, bool enable) = 0;
    virtual void RelayoutFace(NodeShape* shape) = 0;
    // Takes the shape out of the diagram (which deletes it) without repainting.
    virtual void RemoveShape(NodeShape* shape) = 0;
    virtual void SetShapeVisible(NodeShape* shape, bool visible) = 0;
    virtual bool IsInDiagram(NodeShape* shape) = 0;
    // Snapshots: a shape standing directly on the workspace (not in an array), and the
    // shape's own properties written into and read from its device element; reading only
    // the position when not `allProperties`.
    virtual bool IsOnWorkspace(NodeShape* shape)
    {
        (void)shape;
        return true;
    }
    virtual void SerializeShape(NodeShape* shape, wxXmlNode* element) { (void)shape, (void)element; }
    virtual void DeserializeShape(NodeShape* shape, const wxXmlNode* element, bool allProperties)
    {
        (void)shape, (void)element, (void)allProperties;
    }
};

// The report printer a node creates by class name.
class NodeReport {
public:
    virtual ~NodeReport() = default;

    // Clears the links; once, right after creation.
    virtual void Init() {}
    virtual void SetData(CDeviceNode* node, CDeviceData* data, PrintOptions* options) = 0;
    // The pages the device adds to a report under the current print options.
    virtual int GetPageCount() { return 0; }
    // Draws page `page` (0-based) of the device's report; nothing outside its pages.
    virtual void PrintPage(wxDC& dc, int page) { (void)dc, (void)page; }
};

// The settings of the overall response plot a new node starts with.
struct PlotDefaults {
    int range = 0;
    bool includeInputStaticEq = false;
    bool includeOutputEq = false;
    bool includeOutputGains = false;
};

// What the network reads of the main window beyond what device data read.
class NetShellServices : public ShellServices {
public:
    NodeNetworkServices& GetNetwork() override = 0;

    // One log line (level 0 to 3) for the node's nickname; callable from any thread.
    virtual void logMsg(const wxString& text, int nickname, int level) = 0;
    // The settings' sync option: Sync Down (true) or Read Up.
    virtual bool IsSyncDown() const = 0;
    virtual bool GetGroupLink() const = 0;
    virtual bool GetLineArrayWarning() const = 0;
    virtual PlotDefaults GetPlotDefaults() const = 0;
    // The node whose editor is open; null when none is.
    virtual NodeServices* GetEditedNode() const = 0;
    virtual PrintOptions* GetPrintOptions() = 0;
    // Runs the events waiting on the main thread (posted worker results, timer ticks).
    virtual void DispatchPendingEvents() = 0;
    // The program is ending on a signal: no pause for the display, no question.
    virtual bool IsEnding() const { return false; }

    virtual NetClock& GetClock() = 0;
    virtual UserFeedback& GetFeedback() = 0;
    virtual EditorView& GetEditorView() = 0;
    virtual ShapeServices& GetShapes() = 0;
    // The one send path of the windows over a node (panels, faces).
    virtual DeviceCommands& GetDeviceCommands() = 0;
    // The main window as the windows over a node see it (pages, panels, faces, reports);
    // the network only hands it on. Null without one.
    virtual MainWindow* GetMainWindow() = 0;
};

} // namespace sonvia
