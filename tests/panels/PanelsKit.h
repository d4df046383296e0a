#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "editor/EditorKit.h"
#include "net/CDeviceNode.h"
#include "net/NetFakes.h"

class CCoreDeviceData;
class CDeviceData;

namespace panelstest {

// The loudspeaker's current preset: number, user flag, status and name.
void SetCurrentPreset(CCoreDeviceData& data, int number, int user, int status, const char* name);

// One write of the recording network: nickname, page high, page low, register, value,
// byte count.
using Write = std::vector<int>;

// A loudspeaker node on the recording network, the fake main window, and a shown frame
// whose panel collects the notifications its children post.
struct PanelsFixture {
    explicit PanelsFixture(int type = 32);
    ~PanelsFixture();

    std::vector<Write> Writes() const;
    std::vector<std::vector<int>> RegisterWrites() const;
    void ClearWrites() { shell.rec.Clear(); }
    // Runs the queued events and returns the notification texts seen since the last call.
    std::vector<wxString> TakeNotes();

    sonvia::test::FakeNetShell shell;
    std::unique_ptr<CDeviceNode> node;
    editortest::FakeMainWindow main;
    wxFrame* frame = nullptr;
    wxPanel* host = nullptr;
    std::vector<wxString> notes;
};

// What an editor picture shows: a loudspeaker of the type in a mode, at an access level,
// in a main window of the size.
struct EditorShot {
    int type;
    int mode;
    int level;
    int advanced;
    wxSize size;
};

// The loudspeaker's editor open in the docked pane; `check` looks at the first tab's page
// once shown, before its picture is saved (copied beside the other helpers' pictures when
// /work/wt/shots exists).
void ShootEditorTab(const EditorShot& shot, const std::string& name, const std::function<void(CDeviceData&)>& prepare,
                    const std::function<void(CBaseEditorPage&)>& check);

} // namespace panelstest
