/*
 * Supplies the surroundings that the panel tests share: a node on a recording network, a fake main
 * window and a real frame to put panels on. Panels reach the main window through the node's shell,
 * their writes end up in the shell's record, and their notifications are collected from the host
 * panel. Tests read both back through the fixture. The editor helper builds on the same fixture to
 * open a docked editor, check its first page and save a picture.
 */
#include "PanelsKit.h"

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/sizer.h>

#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"

#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

namespace panelstest {

void SetCurrentPreset(CCoreDeviceData& data, int number, int user, int status, const char* name)
{
    data.Config.CfgPresetNumber.value = number;
    data.Config.CfgUserPreset.value = user;
    data.PresetStatus.value = status;
    data.PresetName.SetName(name);
}

PanelsFixture::PanelsFixture(int type)
{
    // The 5 is the node's nickname and comes back as the first number of the recorded writes.
    node = std::make_unique<CDeviceNode>(type, 5, shell);
    node->SetDataState(CDeviceNode::kReal);
    node->SetState(DEVNODE_COM_ACTIVE);
    main.node = node.get();
    shell.mainWindow = &main;
    frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(1400, 700));
    host = new wxPanel(frame, wxID_ANY);
    host->SetSizer(new wxBoxSizer(wxHORIZONTAL));
    // The handler keeps a pointer to this fixture, so the fixture must stay where it was built
    // while the host lives.
    host->Bind(EVT_PANEL_NOTIFY, [this](wxCommandEvent& event) { notes.push_back(event.GetString()); });
    frame->Show();
    testkit::WaitFor([this] { return frame->IsShownOnScreen(); });
}

PanelsFixture::~PanelsFixture()
{
    // Destroy only schedules a frame's deletion. Settling here lets it go while the node, shell
    // and notes that its panels use still exist, as members are destroyed after this body.
    frame->Destroy();
    testkit::Settle();
}

std::vector<Write> PanelsFixture::Writes() const
{
    std::vector<Write> writes;
    for (const auto& record : shell.rec.Of("WriteParameter"))
        writes.push_back(record.args);
    return writes;
}

std::vector<std::vector<int>> PanelsFixture::RegisterWrites() const
{
    std::vector<std::vector<int>> writes;
    for (const auto& record : shell.rec.Of("WriteRegister"))
        writes.push_back(record.args);
    return writes;
}

std::vector<wxString> PanelsFixture::TakeNotes()
{
    // Posted notifications arrive only when events run, so this must come before the swap. The
    // swap also empties the list for the next call.
    testkit::Settle();
    std::vector<wxString> taken;
    taken.swap(notes);
    return taken;
}

void ShootEditorTab(const EditorShot& shot, const std::string& name, const std::function<void(CDeviceData&)>& prepare,
                    const std::function<void(CBaseEditorPage&)>& check)
{
    // Declared before the pane, so the pane and its pages are destroyed first, while the node is
    // still there.
    PanelsFixture fixture(shot.type);
    editortest::PaneHost pane;
    pane.frame->SetSize(shot.size);
    pane.manager.GetPane("EditNotebook").Center();
    pane.manager.Update();
    // The data, mode and access options must be in place before ShowDevice builds the pages from
    // them.
    prepare(*fixture.node->GetLiveData());
    fixture.main.mode = shot.mode;
    fixture.main.options.m_accessLevel = shot.level;
    fixture.main.options.m_advancedMode = static_cast<uint8_t>(shot.advanced);
    // A failed ASSERT leaves only this helper; the calling test goes on after it.
    ASSERT_TRUE(pane.panel->ShowDevice(fixture.main));
    CBaseEditorNotebook* notebook = pane.panel->GetNotebook();
    ASSERT_NE(notebook, nullptr);
    ASSERT_GT(notebook->GetPageCount(), 0u);
    auto* page = dynamic_cast<CBaseEditorPage*>(notebook->GetPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testkit::WaitFor([page] { return page->IsShownOnScreen(); }));
    EXPECT_TRUE(testkit::WaitForPaint(page));
    check(*page);
    const std::string path = testkit::SaveShot(pane.frame, name);
    EXPECT_FALSE(path.empty());
    const wxString shots = "/work/wt/shots";
    if (wxFileName::DirExists(shots))
        wxCopyFile(path, shots + "/" + name + ".png");
}

} // namespace panelstest
