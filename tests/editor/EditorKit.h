#pragma once

#include <functional>
#include <string>
#include <vector>

#include <wx/aui/framemanager.h>
#include <wx/frame.h>

#include "app/FakeMainBase.h"
#include "editor/CBaseEditorNotebook.h"
#include "editor/CBaseEditorPage.h"

class CEditorPanel;

namespace editortest {

// The main window as the editor sees it.
class FakeMainWindow : public sonvia::test::FakeMainBase {
public:
    int GetMode() const override { return mode; }
    int GetEditView() const override { return 0; }
    bool IsOnline() const override { return false; }

    int GetEditorKind() const override { return kind; }
    CDeviceNode* GetEditedNode() const override { return node; }
    CArrayShape* GetEditedArray() const override { return array; }
    void SelectDevice(CDeviceNode* n) override { kind = 0, node = n; }
    void SelectArray(CArrayShape* a) override { kind = 1, array = a; }

    int ShowMessage(const wxString&, const wxString&, long) override { return 0; }
    CDeviceManager* GetDeviceManager() override { return devices; }

    int mode = sonvia::kModeSetup;
    CDeviceManager* devices = nullptr;
    int kind = 0;
    CDeviceNode* node = nullptr;
    CArrayShape* array = nullptr;
};

// A page that counts its ticks and records its refresh codes; with a token it passes
// notifications on like a family page.
class TestPage : public CBaseEditorPage {
public:
    TestPage();
    ~TestPage() override;
    void OnTimer(wxTimerEvent& event) override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    virtual const char* Token() const { return nullptr; }

    int ticks = 0;
    std::vector<std::vector<int>> updates;
    static int alive;

private:
    void OnPanelNotify(wxCommandEvent& event);
    wxDECLARE_DYNAMIC_CLASS(TestPage);
    wxDECLARE_EVENT_TABLE();
};

class TestLockPage : public TestPage {
public:
    const char* Token() const override { return "PAGE_LOCK"; }
    wxDECLARE_DYNAMIC_CLASS(TestLockPage);
};

class TestLevelPage : public TestPage {
public:
    const char* Token() const override { return "PAGE_LEVEL"; }
    wxDECLARE_DYNAMIC_CLASS(TestLevelPage);
};

// A page class that leaves the base's timer and refresh alone.
class TestPlainPage : public CBaseEditorPage {
    wxDECLARE_DYNAMIC_CLASS(TestPlainPage);
};

// A notebook built from a list of page class names, like the family notebooks: it
// restores the pane's remembered tab, records the notifications it takes and passes
// configuration and lock changes on to the pane.
class TestNotebook : public CBaseEditorNotebook {
public:
    TestNotebook();
    ~TestNotebook() override;

    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override;
    void StopLiveData() override { ++stopCalls; }
    void UpdatePages(int node, int channel, int block, int reg) override;
    wxString GetCaption() override { return caption; }

    // Page classes of the next notebook; titles are "P0", "P1", ...
    static std::vector<wxString> pageClasses;
    static int alive;

    static int stopCalls;

    int section = 0;
    wxString caption;
    std::vector<wxString> notifications;

private:
    void OnPanelNotify(wxCommandEvent& event);
    wxDECLARE_DYNAMIC_CLASS(TestNotebook);
    wxDECLARE_EVENT_TABLE();
};

// Registers a class under another name for the life of the object (a registry name whose
// family notebook does not exist yet). Refuses names already registered.
class ScopedClassName {
public:
    ScopedClassName(const wxChar* name, const wxClassInfo* cls);
    ~ScopedClassName();
    ScopedClassName(const ScopedClassName&) = delete;
    ScopedClassName& operator=(const ScopedClassName&) = delete;
    bool IsOk() const { return m_info != nullptr; }

private:
    wxClassInfo* m_info = nullptr;
};

// A frame with a docking manager and the editor pane docked as "EditNotebook".
struct PaneHost {
    PaneHost();
    ~PaneHost();
    wxString Caption();
    // Opens the editor of the main window's node in a mode, access level and advanced flag.
    bool Open(FakeMainWindow& main, int mode, int level, int advanced);
    // The titles of the open notebook's tabs.
    std::vector<wxString> Titles() const;

    // Runs in Open once the editor is built, before any event: a test that ticks the
    // notebook's and pages' timers itself stops them here.
    std::function<void()> afterShow;

    wxFrame* frame = nullptr;
    wxAuiManager manager;
    CEditorPanel* panel = nullptr;
};

} // namespace editortest
