#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/panel.h>

#include "editor/EditorKit.h"
#include "net/CDeviceNode.h"
#include "net/NetFakes.h"

class CCoreDeviceData;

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

} // namespace panelstest
