#pragma once

#include <cstdint>

#include <wx/string.h>

class CArrayManager;
class CArrayShape;
class CDeviceManager;
class CDeviceNode;
class COptions;
class CSettings;
class DeviceTypeTable;

namespace sonvia {

// The main window as the canvas, editor, panels and dialogs see it: a few small
// interfaces that MainFrame implements and tests fake. Nothing below src/app includes
// MainFrame.

// Modes of the workspace.
enum Mode { kModeSetup = 0, kModeEdit = 1, kModeLive = 2 };

class ViewState {
public:
    virtual ~ViewState() = default;
    virtual int GetMode() const = 0;
    virtual int GetEditView() const = 0;
    virtual bool IsOnline() const = 0;
    virtual CSettings& GetSettings() = 0;
    virtual COptions& GetOptions() = 0;
    virtual const DeviceTypeTable& GetDeviceTypes() const = 0;
};

// What the editor pane shows and how to open or close it.
class EditorSelection {
public:
    virtual ~EditorSelection() = default;
    virtual bool IsEditorOpen() const = 0;
    // 0 a device editor, 1 an array editor.
    virtual int GetEditorKind() const = 0;
    virtual CDeviceNode* GetEditedNode() const = 0;
    virtual CArrayShape* GetEditedArray() const = 0;
    virtual void SelectDevice(CDeviceNode* node) = 0;
    virtual void SelectArray(CArrayShape* array) = 0;
    virtual void OpenEditor() = 0;
    virtual void CloseEditor() = 0;
};

// The program's log: callable from any thread; never waits for the main thread.
class AppLog {
public:
    virtual ~AppLog() = default;
    // level 0 routine, 1 notable, 2 failure, 3 detail; nickname 0 when no device.
    virtual void logMsg(const wxString& text, uint8_t nickname, uint8_t level) = 0;
};

// Message boxes, so that code without windows can tell the user something.
class UserMessages {
public:
    virtual ~UserMessages() = default;
    // style: wxOK, wxYES_NO, wxICON_* flags; returns the button pressed (wxOK, wxYES, ...).
    virtual int ShowMessage(const wxString& text, const wxString& caption, long style) = 0;
};

class MainWindow {
public:
    virtual ~MainWindow() = default;
    virtual ViewState& GetViewState() = 0;
    virtual EditorSelection& GetEditorSelection() = 0;
    virtual AppLog& GetLog() = 0;
    virtual UserMessages& GetMessages() = 0;
    // The node registry, for shapes that remove or create nodes; null without one.
    virtual CDeviceManager* GetDeviceManager() { return nullptr; }
    // The workspace's arrays as a whole, for the array editor; null without them.
    virtual CArrayManager* GetArrayManager() { return nullptr; }
};

// The main window's settings and access options; the defaults without a main window.
const CSettings& SettingsOf(MainWindow* main);
const COptions& AccessOptionsOf(MainWindow* main);

// The program's main window, or null before it exists and after it is gone. The main
// window (or a test) registers itself; the registration is read from any thread.
MainWindow* GetMainFrame();
void SetMainFrame(MainWindow* window);

// Logs through the main window when there is one; otherwise the line is dropped.
void AppLogMessage(const wxString& text, uint8_t nickname, uint8_t level);

} // namespace sonvia
