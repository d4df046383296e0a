#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "EditorKit.h"
#include "editor/CEditorPanel.h"
#include "editor/PanelMessageEvent.h"
#include "net/NetFakes.h"
#include "support/Wait.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

using namespace editortest;

namespace {

// Test notebooks under the registry names of the families that do not exist yet.
struct EditorFixture : ::testing::Test {
    void SetUp() override
    {
        brisa = std::make_unique<ScopedClassName>(wxT("CBrisaEditorNotebook"), wxCLASSINFO(TestNotebook));
        array = std::make_unique<ScopedClassName>(wxT("CArrayEditorNotebook"), wxCLASSINFO(TestNotebook));
        if (!brisa->IsOk() || !array->IsOk())
            GTEST_SKIP() << "the family notebooks exist: their own tests take over";
        TestNotebook::pageClasses = {"TestLockPage", "TestLevelPage", "TestPage", "NoSuchPage", "TestPlainPage",
                                     "wxPanel", "TestPage"};
        host = std::make_unique<PaneHost>();
        main.node = &speaker;
        shell.mainWindow = &main;
    }
    void TearDown() override { host.reset(); }

    TestNotebook* Notebook() const { return dynamic_cast<TestNotebook*>(host->panel->GetNotebook()); }

    sonvia::test::FakeNetShell shell;
    CDeviceNode speaker{32, 5, shell};
    CDeviceNode otherSpeaker{33, 6, shell};
    CDeviceNode processor{64, 7, shell};  // no editor class
    CDeviceNode amplifier{70, 8, shell};  // class name not registered (set in the test)
    FakeMainWindow main;
    std::unique_ptr<ScopedClassName> brisa;
    std::unique_ptr<ScopedClassName> array;
    std::unique_ptr<PaneHost> host;
};

} // namespace

TEST(EditorClasses, CreatedByName)
{
    for (const char* name : {"CEditorPanel", "CBaseEditorNotebook", "CBaseEditorPage"}) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<wxObject> object(info->CreateObject());
        ASSERT_NE(object, nullptr) << name;
    }
    EXPECT_TRUE(wxClassInfo::FindClass("CEditorPanel")->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
    EXPECT_TRUE(wxClassInfo::FindClass("CBaseEditorNotebook")->IsKindOf(wxCLASSINFO(wxAuiNotebook)));
    EXPECT_TRUE(wxClassInfo::FindClass("CBaseEditorPage")->IsKindOf(wxCLASSINFO(wxPanel)));
}

TEST_F(EditorFixture, PaneHostsTheNotebookOfTheSelection)
{
    CEditorPanel* panel = host->panel;
    EXPECT_EQ(panel->GetId(), 10148);
    EXPECT_EQ(panel->GetName(), "ID_PEditorPanel");
    EXPECT_EQ(panel->GetNotebook(), nullptr);

    main.settings.m_colourElements[1] = CElement_colour("Editor", wxColour(10, 20, 30), wxColour(200, 210, 220));
    main.mode = sonvia::kModeEdit;
    ASSERT_TRUE(panel->ShowDevice(main));
    TestNotebook* notebook = Notebook();
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetParent(), panel);
    EXPECT_TRUE(notebook->GetWindowStyleFlag() & wxAUI_NB_BOTTOM);
    EXPECT_EQ(notebook->GetEditedNode(), &speaker);
    EXPECT_EQ(notebook->GetEditedArray(), nullptr);
    EXPECT_EQ(panel->GetDeviceType(), 32);
    EXPECT_EQ(panel->GetLastSection(), sonvia::kModeEdit);

    // Only registered page classes become tabs.
    EXPECT_EQ(notebook->GetPageCount(), 5u);
    EXPECT_EQ(notebook->GetPageText(4), "P4");

    // The notebook fills the pane, but is at least 300 high and as wide as its tab row; the
    // pane scrolls only below that.
    const wxSize least = notebook->GetMinSize();
    EXPECT_EQ(least.y, 300);
    EXPECT_GT(least.x, 0);
    EXPECT_EQ(notebook->GetSize(), wxSize(std::max(panel->GetClientSize().x, least.x),
                                          std::max(panel->GetClientSize().y, least.y)));
    EXPECT_EQ(panel->GetVirtualSize(), notebook->GetSize());

    EXPECT_EQ(host->Caption(), "test notebook 1");
    EXPECT_EQ(panel->GetBackgroundColour(), wxColour(200, 210, 220));
    EXPECT_EQ(panel->GetForegroundColour(), wxColour(10, 20, 30));
    EXPECT_EQ(notebook->GetBackgroundColour(), wxColour(200, 210, 220));
    EXPECT_EQ(notebook->GetForegroundColour(), wxColour(10, 20, 30));
    testkit::SaveShot(host->frame, "editor_pane_test_notebook");
}

TEST(EditorPanelSize, AtLeast1320Wide)
{
    EXPECT_EQ(CEditorPanel::NotebookSize(800), wxSize(1320, 300));
    EXPECT_EQ(CEditorPanel::NotebookSize(1320), wxSize(1320, 300));
    EXPECT_EQ(CEditorPanel::NotebookSize(1920), wxSize(1920, 300));
}

TEST_F(EditorFixture, UneditableSelectionKeepsTheShownEditor)
{
    CEditorPanel* panel = host->panel;
    ASSERT_TRUE(panel->ShowDevice(main));
    // Followed until deleted: a new notebook can stand where the shown one stood in memory.
    const wxWeakRef<CBaseEditorNotebook> shown(panel->GetNotebook());
    const wxString caption = host->Caption();

    // A registered class that is no notebook, under a name of its own that this test's
    // type table gives type 65.
    ScopedClassName notANotebook(wxT("EditorTestNotANotebook"), wxCLASSINFO(wxPanel));
    ASSERT_TRUE(notANotebook.IsOk());
    const_cast<DeviceTypeEntry&>(main.types.Entry(65)).editorClassName = "EditorTestNotANotebook";
    const_cast<DeviceTypeEntry&>(main.types.Entry(70)).editorClassName = "EditorTestNoSuchClass";
    CDeviceNode lmx{65, 9, shell};

    struct Case {
        const char* what;
        int kind;
        CDeviceNode* node;
    };
    for (const Case& c : {Case{"type without editor class", 0, &processor},
                          Case{"class name not registered", 0, &amplifier},
                          Case{"registered class that is no notebook", 0, &lmx},
                          Case{"device kind without a node", 0, nullptr},
                          Case{"array kind without an array", 1, nullptr}, Case{"unknown kind", 7, &speaker}}) {
        main.kind = c.kind;
        main.node = c.node;
        main.array = nullptr;
        EXPECT_FALSE(panel->ShowDevice(main)) << c.what;
        EXPECT_TRUE(shown.get() != nullptr && panel->GetNotebook() == shown.get()) << c.what;
        EXPECT_EQ(host->Caption(), caption) << c.what;
    }
    EXPECT_EQ(TestNotebook::alive, 1);
}

TEST_F(EditorFixture, ArraySelectionGetsTheArrayNotebook)
{
    alignas(16) static unsigned char storage[64];
    auto* arrayShape = reinterpret_cast<CArrayShape*>(storage);  // only passed on, never read
    main.kind = 1;
    main.array = arrayShape;
    ASSERT_TRUE(host->panel->ShowDevice(main));
    EXPECT_EQ(host->panel->GetDeviceType(), 260);
    EXPECT_EQ(Notebook()->GetEditedArray(), arrayShape);
    EXPECT_EQ(Notebook()->GetEditedNode(), nullptr);
}

TEST_F(EditorFixture, RememberedTabSurvivesOnlyTheSameMode)
{
    CEditorPanel* panel = host->panel;
    main.mode = sonvia::kModeEdit;
    ASSERT_TRUE(panel->ShowDevice(main));
    panel->SetRememberedTab(3);  // what a family notebook writes when the user enters tab 3

    // Another device, same mode: tab 3 again.
    main.node = &otherSpeaker;
    ASSERT_TRUE(panel->ShowDevice(main));
    EXPECT_EQ(Notebook()->GetSelection(), 3);

    // Closing resets it.
    panel->CloseEditor();
    EXPECT_EQ(panel->GetNotebook(), nullptr);
    EXPECT_EQ(panel->GetRememberedTab(), 0);
    EXPECT_EQ(panel->GetLastSection(), 0);
    ASSERT_TRUE(panel->ShowDevice(main));
    EXPECT_EQ(Notebook()->GetSelection(), 0);

    // A mode change resets it.
    panel->SetRememberedTab(2);
    main.mode = sonvia::kModeLive;
    ASSERT_TRUE(panel->ShowDevice(main));
    EXPECT_EQ(Notebook()->GetSelection(), 0);
    EXPECT_EQ(Notebook()->section, sonvia::kModeLive);
    EXPECT_EQ(host->Caption(), "test notebook 2");
}

TEST_F(EditorFixture, OnlyClosingStopsLiveData)
{
    CEditorPanel* panel = host->panel;
    TestNotebook::stopCalls = 0;
    ASSERT_TRUE(panel->ShowDevice(main));
    // Straight to another device: the first one's live data stay as they were.
    main.node = &otherSpeaker;
    ASSERT_TRUE(panel->ShowDevice(main));
    EXPECT_EQ(TestNotebook::stopCalls, 0);
    EXPECT_EQ(TestNotebook::alive, 1);

    panel->CloseEditor();
    EXPECT_EQ(TestNotebook::stopCalls, 1);
    EXPECT_EQ(TestNotebook::alive, 0);
    // Closing again with nothing open is harmless.
    panel->CloseEditor();
    EXPECT_EQ(TestNotebook::stopCalls, 1);
}

TEST_F(EditorFixture, DeletingTheNotebookDeletesItsPagesAndTimers)
{
    CEditorPanel* panel = host->panel;
    ASSERT_TRUE(panel->ShowDevice(main));
    auto* lock = dynamic_cast<TestPage*>(Notebook()->GetPage(0));
    ASSERT_NE(lock, nullptr);
    EXPECT_TRUE(lock->GetPageTimer().IsRunning());
    EXPECT_EQ(lock->GetPageTimer().GetInterval(), 1000);
    EXPECT_TRUE(testkit::WaitFor([lock] { return lock->ticks > 0; }));
    EXPECT_EQ(TestPage::alive, 4);

    panel->CloseEditor();
    EXPECT_EQ(TestPage::alive, 0);
}

// Each wake-up of the event loop visits the shown page's windows only; a hidden page is
// visited again once it is shown.
TEST_F(EditorFixture, IdleTimeVisitsTheShownPageOnly)
{
    ASSERT_TRUE(host->panel->ShowDevice(main));
    TestNotebook* notebook = Notebook();
    notebook->SetSelection(0);
    wxWindow* pages[] = {notebook->GetPage(0), notebook->GetPage(1)};
    wxWindow* children[] = {new wxPanel(pages[0]), new wxPanel(pages[1])};
    int idles[2] = {0, 0};
    for (int i : {0, 1})
        children[i]->Bind(wxEVT_IDLE, [&idles, i](wxIdleEvent& e) {
            ++idles[i];
            e.Skip();
        });
    EXPECT_TRUE(testkit::WaitFor([&] {
        wxWakeUpIdle();
        return idles[0] >= 3;
    }));
    EXPECT_EQ(idles[1], 0);
    notebook->SetSelection(1);
    EXPECT_TRUE(testkit::WaitFor([&] {
        wxWakeUpIdle();
        return idles[1] >= 3;
    }));
}

TEST_F(EditorFixture, RefreshCodesReachEveryPage)
{
    CEditorPanel* panel = host->panel;
    panel->UpdatePages(256, 256, 256, 256);  // nothing open: nothing happens
    ASSERT_TRUE(panel->ShowDevice(main));
    panel->UpdatePages(5, 17, 0, 3);
    for (size_t i : {0u, 1u, 2u}) {
        auto* page = dynamic_cast<TestPage*>(Notebook()->GetPage(i));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->updates.size(), 1u);
        EXPECT_EQ(page->updates[0], (std::vector<int>{5, 17, 0, 3}));
    }
}

TEST_F(EditorFixture, PaneRecaptionsOnConfigurationAndLockChanges)
{
    CEditorPanel* panel = host->panel;
    ASSERT_TRUE(panel->ShowDevice(main));
    struct Case {
        const char* text;
        bool recaption;
    };
    int n = 0;
    for (const Case& c : {Case{"PAGE_PRESET;CONFIG;PRESET", true}, Case{"PAGE_LEVEL;CONFIG;DEVNAME", false},
                          Case{"PAGE_LOCK;DEVLOCK", true}, Case{"PAGE_LAYOUT;CONFIG;GROUP", true},
                          Case{"ARRAY_SETUP;CONFIG;COLOUR", true}, Case{"ARRAY_EDIT;DEVLOCK;DEVLOCK", true},
                          Case{"PAGE_LOCK;OUTLEVEL;GAIN", false}, Case{"CONFIG;DEVNAME", false}}) {
        const wxString before = host->Caption();
        Notebook()->caption = wxString::Format("caption %d", ++n);
        wxCommandEvent event(EVT_PANEL_NOTIFY);
        event.SetString(c.text);
        wxPostEvent(panel, event);
        testkit::Settle();
        EXPECT_EQ(host->Caption(), c.recaption ? Notebook()->caption : before) << c.text;
    }
}

TEST_F(EditorFixture, NotificationsTravelFromPanelThroughPageAndNotebook)
{
    CEditorPanel* panel = host->panel;
    ASSERT_TRUE(panel->ShowDevice(main));
    TestNotebook* notebook = Notebook();
    auto* lockPage = notebook->GetPage(0);
    auto* levelPage = notebook->GetPage(1);
    auto* plainPage = notebook->GetPage(3);
    auto* lockPanel = new wxPanel(lockPage, 20001);
    auto* levelPanel = new wxPanel(levelPage, 20002);
    auto* plainPanel = new wxPanel(plainPage, 20003);

    notebook->caption = "locked";
    wxPostEvent(lockPanel, sonvia::MakePanelNotify(lockPanel, "DEVLOCK", "DEVLOCK"));
    wxPostEvent(levelPanel, sonvia::MakePanelNotify(levelPanel, "CONFIG", "DEVNAME"));
    wxPostEvent(plainPanel, sonvia::MakePanelNotify(plainPanel, "OUTLEVEL", "GAIN"));
    ASSERT_TRUE(testkit::WaitFor([notebook] { return notebook->notifications.size() == 3; }));
    testkit::Settle();
    // Pages with a token post a copy on; the plain page lets the event travel on at once.
    std::vector<std::string> seen;
    for (const wxString& text : notebook->notifications)
        seen.push_back(text.ToStdString());
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"OUTLEVEL;GAIN", "PAGE_LEVEL;CONFIG;DEVNAME", "PAGE_LOCK;DEVLOCK;DEVLOCK"}));
    // Only the lock change reached the pane.
    EXPECT_EQ(host->Caption(), "locked");
}

TEST_F(EditorFixture, MessageTravelsWithTheNotificationByValue)
{
    ASSERT_TRUE(host->panel->ShowDevice(main));
    TestNotebook* notebook = Notebook();
    auto* levelPage = notebook->GetPage(1);
    auto* levelPanel = new wxPanel(levelPage, 20004);

    sonvia::PanelMessage sent;
    sent.bytes = {0x11, 0x00, 0x08, 0x05, 0x00, 0x00, 0x7F, 0xFE};
    sonvia::PanelMessage received;
    bool gotMessage = false;
    notebook->Bind(EVT_PANEL_NOTIFY, [&](wxCommandEvent& event) {
        if (const sonvia::PanelMessage* message = sonvia::FindPanelMessage(event)) {
            received = *message;
            gotMessage = true;
        }
        event.Skip();
    });
    {
        sonvia::PanelMessageEvent event = sonvia::MakePanelNotify(levelPanel, "STATICEQ", "GAIN", sent, 2);
        wxPostEvent(levelPanel, event);
        sent.bytes[0] = 0;  // the posted copy holds its own bytes
    }
    ASSERT_TRUE(testkit::WaitFor([&] { return gotMessage; }));
    EXPECT_EQ(received.bytes, (std::array<uint8_t, 8>{0x11, 0x00, 0x08, 0x05, 0x00, 0x00, 0x7F, 0xFE}));
    ASSERT_FALSE(notebook->notifications.empty());
    EXPECT_EQ(notebook->notifications.back(), "PAGE_LEVEL;STATICEQ;GAIN");

    wxCommandEvent plain(EVT_PANEL_NOTIFY);
    EXPECT_EQ(sonvia::FindPanelMessage(plain), nullptr);
}

namespace {

// A page whose only focus stop stands below the view the page has while its notebook opens,
// inside the view it has once the pane is laid out, with more of the page below it.
class FarStopPage : public CBaseEditorPage {
public:
    static constexpr int kStopTop = CEditorPanel::kNotebookHeight;

    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style) override
    {
        if (!CBaseEditorPage::Create(parent, id, pos, size, style))
            return false;
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->AddSpacer(kStopTop);
        stop = new wxTextCtrl(this, wxID_ANY, "stop");
        sizer->Add(stop);
        sizer->AddSpacer(3 * kStopTop);
        SetSizer(sizer);
        Bind(wxEVT_CHILD_FOCUS, [this](wxChildFocusEvent& event) {
            event.Skip();
            if (event.GetWindow() == stop && viewWhenFocused < 0)
                viewWhenFocused = GetClientSize().y;
        });
        return true;
    }

    wxTextCtrl* stop = nullptr;
    int viewWhenFocused = -1;
    wxDECLARE_DYNAMIC_CLASS(FarStopPage);
};

wxIMPLEMENT_DYNAMIC_CLASS(FarStopPage, CBaseEditorPage);

// A notebook of two far-stop pages that ends on its first, as a family notebook selects its
// remembered tab: the toolkit puts the focus into the page it selects.
class FarStopNotebook : public CBaseEditorNotebook {
public:
    bool CreateEditor(wxWindow* parent, CDeviceNode* node, CArrayShape* array, const wxSize& size) override
    {
        if (!CBaseEditorNotebook::CreateEditor(parent, node, array, size))
            return false;
        for (const char* title : {"P0", "P1"})
            if (CBaseEditorPage* page = CreatePageByName("FarStopPage"))
                AddPage(page, title);
        if (GetPageCount() == 2) {
            SetSelection(1);
            SetSelection(0);
        }
        return true;
    }
    wxDECLARE_DYNAMIC_CLASS(FarStopNotebook);
};

wxIMPLEMENT_DYNAMIC_CLASS(FarStopNotebook, CBaseEditorNotebook);

// A page that counts the widths it is fitted to.
class RefitPage : public CBaseEditorPage {
public:
    void FitToWidth(int width) override { widths.push_back(width); }
    std::vector<int> widths;
    wxDECLARE_DYNAMIC_CLASS(RefitPage);
};

wxIMPLEMENT_DYNAMIC_CLASS(RefitPage, CBaseEditorPage);

} // namespace

// The notebook puts the focus on the page's first stop while the page has its first size,
// below what that size shows: the notebook still opens on the page's top left, with the stop
// in view.
TEST_F(EditorFixture, ANotebookOpensAtItsPageTopLeftWhereverTheFocusWent)
{
    brisa.reset();
    brisa = std::make_unique<ScopedClassName>(wxT("CBrisaEditorNotebook"), wxCLASSINFO(FarStopNotebook));
    ASSERT_TRUE(brisa->IsOk());
    host->frame->SetSize(900, 800);
    host->manager.GetPane("EditNotebook").MinSize(wxSize(-1, 560));
    host->manager.Update();
    // Without a window manager the window under the pointer has the keyboard.
    const wxRect frame = host->frame->GetScreenRect();
    wxUIActionSimulator().MouseMove(frame.x + frame.width / 2, frame.y + 10);
    ASSERT_TRUE(testkit::WaitFor([&] { return host->frame->IsActive(); }));
    testkit::Settle();
    ASSERT_TRUE(host->Open(main, sonvia::kModeEdit, 3, 1));
    auto* page = dynamic_cast<FarStopPage*>(host->panel->GetNotebook()->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(testkit::WaitFor([&] { return wxWindow::FindFocus() == page->stop; }));
    ASSERT_GE(page->viewWhenFocused, 0);
    ASSERT_GT(FarStopPage::kStopTop + page->stop->GetSize().y, page->viewWhenFocused)
        << "the stop was in the page's first view";
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y) << "the page does not scroll";
    EXPECT_EQ(page->GetViewStart(), wxPoint(0, 0));
    const wxRect view(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize());
    EXPECT_TRUE(view.Contains(page->stop->GetScreenRect())) << "the focused stop is out of view";
}

// A page fits its content to its width when the width changes, and only then.
TEST(EditorPageRefits, OnlyAWidthChangeRefitsThePage)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "refits", wxPoint(0, 0), wxSize(800, 600));
    auto* page = new RefitPage;
    ASSERT_TRUE(page->Create(frame, wxID_ANY, wxPoint(0, 0), wxSize(300, 200), 0));
    frame->Show();
    ASSERT_TRUE(testkit::WaitFor([&] { return frame->IsShownOnScreen(); }));
    testkit::Settle();
    const struct {
        wxSize size;
        size_t refits;
    } cases[] = {{wxSize(400, 200), 1}, {wxSize(400, 320), 0}, {wxSize(400, 150), 0}, {wxSize(360, 150), 1}};
    for (const auto& c : cases) {
        page->widths.clear();
        page->SetSize(c.size);
        ASSERT_TRUE(testkit::WaitFor([&] { return page->GetSize() == c.size; }));
        // A later event: the size events of the change have been handled by then.
        ASSERT_TRUE(sonvia::test::WaitForRepaint(frame)) << ::testing::PrintToString(c.size);
        EXPECT_EQ(page->widths.size(), c.refits) << ::testing::PrintToString(c.size);
        if (c.refits > 0 && !page->widths.empty()) {
            EXPECT_EQ(page->widths.back(), page->GetClientSize().x) << ::testing::PrintToString(c.size);
        }
    }
    frame->Destroy();
    testkit::Settle();
}

// A page change that a handler vetoes leaves the window drawing.
TEST_F(EditorFixture, AVetoedPageChangeLeavesTheWindowDrawing)
{
    ASSERT_TRUE(host->panel->ShowDevice(main));
    CBaseEditorNotebook* notebook = host->panel->GetNotebook();
    ASSERT_GT(notebook->GetPageCount(), 1u);
    notebook->SetSelection(0);
    ASSERT_TRUE(sonvia::test::WaitForRepaint(host->frame));
    notebook->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGING, [](wxAuiNotebookEvent& event) {
        event.Veto();
        event.Skip();
    });
    notebook->SetSelection(1);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(sonvia::test::WaitForRepaint(host->frame)) << "the window draws nothing after the vetoed change";
}
