#include "EditorKit.h"

#include <wx/sizer.h>

#include "editor/CEditorPanel.h"
#include "panels/common/NotifyText.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

namespace editortest {

// Counts TestPage and the classes derived from it, but not TestPlainPage.
int TestPage::alive = 0;

wxIMPLEMENT_DYNAMIC_CLASS(TestPage, CBaseEditorPage);
wxIMPLEMENT_DYNAMIC_CLASS(TestLockPage, TestPage);
wxIMPLEMENT_DYNAMIC_CLASS(TestLevelPage, TestPage);
wxIMPLEMENT_DYNAMIC_CLASS(TestPlainPage, CBaseEditorPage);

wxBEGIN_EVENT_TABLE(TestPage, CBaseEditorPage)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, TestPage::OnPanelNotify)
wxEND_EVENT_TABLE()

TestPage::TestPage()
{
    ++alive;
}

TestPage::~TestPage()
{
    --alive;
}

void TestPage::OnTimer(wxTimerEvent&)
{
    ++ticks;
}

void TestPage::UpdatePage(int node, int channel, int block, int reg)
{
    updates.push_back({node, channel, block, reg});
}

void TestPage::OnPanelNotify(wxCommandEvent& event)
{
    // Without a token the skipped event climbs to the notebook by itself. With one it ends here
    // and goes on with the token in front: "DEVLOCK;DEVLOCK" arrives as
    // "PAGE_LOCK;DEVLOCK;DEVLOCK".
    if (!Token()) {
        event.Skip();
        return;
    }
    SetPageToken(event, Token());
    PostToNotebook(event);
}

std::vector<wxString> TestNotebook::pageClasses;
int TestNotebook::alive = 0;
int TestNotebook::stopCalls = 0;

wxIMPLEMENT_DYNAMIC_CLASS(TestNotebook, CBaseEditorNotebook);

wxBEGIN_EVENT_TABLE(TestNotebook, CBaseEditorNotebook)
    EVT_COMMAND(wxID_ANY, EVT_PANEL_NOTIFY, TestNotebook::OnPanelNotify)
wxEND_EVENT_TABLE()

TestNotebook::TestNotebook()
{
    ++alive;
}

TestNotebook::~TestNotebook()
{
    --alive;
}

bool TestNotebook::CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size)
{
    if (!CBaseEditorNotebook::CreateEditor(parent, node, array, size))
        return false;
    section = sonvia::GetMainFrame()->GetViewState().GetMode();
    caption = wxString::Format("test notebook %d", section);
    int slot = 0;
    for (const wxString& name : pageClasses) {
        // A name that yields no page uses up no slot, so the titles stay consecutive.
        if (CBaseEditorPage* page = CreatePageByName(name))
            AddPage(page, wxString::Format("P%d", slot++));
    }
    auto* pane = wxDynamicCast(parent, CEditorPanel);
    // Clamps the remembered tab to the existing ones: with 5 pages, 3 stays 3, 9 becomes 4 and -1
    // becomes 0. With no pages the unsigned count minus one would wrap.
    if (pane && GetPageCount() > 0)
        SetSelection(std::min<size_t>(std::max(pane->GetRememberedTab(), 0), GetPageCount() - 1));
    return true;
}

void TestNotebook::UpdatePages(int node, int channel, int block, int reg)
{
    for (size_t i = 0; i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<CBaseEditorPage*>(GetPage(i)))
            page->UpdatePage(node, channel, block, reg);
}

void TestNotebook::OnPanelNotify(wxCommandEvent& event)
{
    // Recorded before the filter, so tests also see what the pane never gets.
    notifications.push_back(event.GetString());
    const sonvia::NotifyTokens t = sonvia::SplitNotifyText(event.GetString());
    if ((t.page == "PAGE_LAYOUT" || t.page == "PAGE_PRESET" || t.page == "PAGE_LOCK") &&
        (t.section == "CONFIG" || t.section == "DEVLOCK"))
        wxPostEvent(GetParent(), event);
}

ScopedClassName::ScopedClassName(const wxChar* name, const wxClassInfo* cls)
{
    if (wxClassInfo::FindClass(name))
        return;
    // The class info keeps the name pointer, not a copy, so the text must outlive this object.
    m_info = new wxClassInfo(name, cls, nullptr, cls->GetSize(), cls->GetConstructor());
}

ScopedClassName::~ScopedClassName()
{
    delete m_info;
}

PaneHost::PaneHost()
{
    frame = new wxFrame(nullptr, wxID_ANY, "editor", wxPoint(0, 0), wxSize(900, 600));
    manager.SetManagedWindow(frame);
    panel = new CEditorPanel;
    panel->Create(frame);
    manager.AddPane(panel, wxAuiPaneInfo().Name("EditNotebook").Caption("Editor").Bottom().BestSize(900, 360));
    manager.Update();
    frame->Show();
    testkit::WaitFor([this] { return frame->IsShownOnScreen(); });
    testkit::Settle();
}

PaneHost::~PaneHost()
{
    // The manager must let go of the frame while it still exists.
    manager.UnInit();
    // Destroying a top-level window is put off until idle time; its children go at once.
    frame->DestroyChildren();
    frame->Destroy();
    testkit::Settle();
}

bool PaneHost::Open(FakeMainWindow& main, int mode, int level, int advanced)
{
    main.mode = mode;
    main.options.m_accessLevel = level;
    main.options.m_advancedMode = static_cast<uint8_t>(advanced);
    const bool shown = panel->ShowDevice(main);
    // Runs even when nothing was shown.
    if (afterShow)
        afterShow();
    testkit::Settle();
    return shown;
}

std::vector<wxString> PaneHost::Titles() const
{
    std::vector<wxString> titles;
    if (CBaseEditorNotebook* notebook = panel->GetNotebook())
        for (size_t i = 0; i < notebook->GetPageCount(); ++i)
            titles.push_back(notebook->GetPageText(i));
    return titles;
}

wxString PaneHost::Caption()
{
    return manager.GetPane("EditNotebook").caption;
}

} // namespace editortest
