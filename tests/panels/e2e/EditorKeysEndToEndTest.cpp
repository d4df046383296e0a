// The loudspeaker editor driven by the keyboard and the wheel as a user drives it, on line
// against a simulated satellite: RECALL and STORE reached by Tab, a value box stepped by
// keys and read back from the device, and the wheel over a fader that is not armed.
#include "panels/e2e/EditorProgram.h"

#include <string>
#include <vector>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/ShellFixture.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "editor/loudspeaker/BrisaPresetPages.h"
#include "panels/common/ValueField.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/preset/PresetPanels.h"
#include "widgets/FocusKit.h"
#include "widgets/PointerWheel.h"
#include "widgets/zwxFader.h"

using namespace editore2e;

namespace {

// A satellite on line and read up, the window at the size given, the keyboard in it.
struct KeysProgram : Program {
    explicit KeysProgram(wxSize size) : Program(size, {{kSatellite, 32}}) {}
    bool OpenEditor(int mode)
    {
        Command(MainFrame::ID_ONLINE);
        if (!TickUntil([&] { return ReadUp(kSatellite); }))
            return false;
        Command(mode);
        node = frame->m_deviceManager.FindNode(kSatellite);
        frame->SelectDevice(node);
        frame->OpenEditor(0);
        if (!RunUntil([&] { return Notebook() != nullptr; }))
            return false;
        KeyboardToTheWindow(*frame, input);
        return true;
    }
    // The page of the class in the notebook, selected and drawn.
    CBaseEditorPage* ShowPage(const wxString& className)
    {
        CBrisaEditorNotebook* notebook = Notebook();
        for (size_t i = 0; notebook != nullptr && i < notebook->GetPageCount(); ++i)
            if (notebook->GetPage(i)->GetClassInfo()->GetClassName() == className) {
                notebook->SetSelection(i);
                auto* page = dynamic_cast<CBaseEditorPage*>(notebook->GetPage(i));
                EXPECT_TRUE(RunUntil([page] { return page->IsShownOnScreen(); }));
                EXPECT_TRUE(WaitForRepaint(frame));
                return page;
            }
        return nullptr;
    }

    wxUIActionSimulator input;
    CDeviceNode* node = nullptr;
};

} // namespace

// Lock type 3 enables RECALL and STORE on a real device: Tab from the tab row reaches each
// one, Enter on RECALL opens the recall dialog and Space on STORE the store dialog.
TEST(PresetKeysEndToEnd, TabReachesRecallAndStoreAndTheirKeysOpenTheirDialogs)
{
    KeysProgram p(wxSize(1260, 960));
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->ChangeData(kSatellite, [](CDeviceData& d) { d.SetLockType(3); });
    ASSERT_TRUE(p.OpenEditor(MainFrame::ID_SETUP_MODE));
    ASSERT_EQ(p.node->GetDataState(), 0);
    ASSERT_EQ(p.node->GetLiveData()->GetLockType(), 3);
    auto* page = dynamic_cast<sonvia::PresetPage*>(p.ShowPage("BrisasatPresetpanel"));
    ASSERT_NE(page, nullptr);
    sonvia::PresetDevicePanel* presets = page->GetPresetPanel();
    wxButton* recall = presets->GetRecallButton();
    wxButton* store = presets->GetStoreButton();
    ASSERT_TRUE(recall->IsEnabled());
    ASSERT_TRUE(store->IsEnabled());

    std::vector<std::string> opened;
    p.boxes.act = [&opened](wxDialog* dialog) {
        if (dynamic_cast<sonvia::PresetRecallDialog*>(dialog))
            opened.push_back("recall");
        else if (dynamic_cast<sonvia::PresetStoreDialog*>(dialog))
            opened.push_back("store");
        return static_cast<int>(wxID_CANCEL);
    };
    ASSERT_TRUE(FocusOn(p.frame->GetEditorPane()->GetTabRow()));
    std::vector<std::string> stops;
    bool recallReached = false;
    bool storeReached = false;
    while (stops.size() < 40 && PressAndWaitForFocusMove(p.input, WXK_TAB)) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == nullptr || !page->IsDescendant(focus))
            break;
        stops.push_back(Named(focus));
        if (focus == recall && !recallReached) {
            recallReached = true;
            p.input.Char(WXK_RETURN);
            EXPECT_TRUE(RunUntil([&] { return opened.size() == 1; })) << "Enter on RECALL";
        } else if (focus == store && !storeReached) {
            storeReached = true;
            p.input.Char(' ');
            EXPECT_TRUE(RunUntil([&] { return opened.size() == 2; })) << "Space on STORE";
        }
    }
    std::string walked;
    for (const std::string& stop : stops)
        walked += "\n  " + stop;
    EXPECT_TRUE(recallReached) << "Tab does not reach RECALL; stops:" << walked;
    EXPECT_TRUE(storeReached) << "Tab does not reach STORE; stops:" << walked;
    EXPECT_EQ(opened, (std::vector<std::string>{"recall", "store"}));
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}

// Out Low page, "Out Level" box: Up three times and Down twice, as fast as the keys come,
// then Page Up, Page Down, Tab and Shift+Tab. The device holds what the box shows, the page
// key stepped nothing and left the page where it was, and the editor opened again shows it.
TEST(ValueBoxKeysEndToEnd, KeysStepTheDeviceAsTheBoxShowsAndPageKeysLeaveThePage)
{
    KeysProgram p(wxSize(700, 500));
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    const auto deviceGain = [&p] {
        return p.DeviceValue(kSatellite, [](CCoreDeviceData& d) { return d.Outputs[0].Level.Gain.value; });
    };
    // -30.0 dB, the lowest level.
    constexpr int kStart = 0;
    p.devices->ChangeData(kSatellite, [](CDeviceData& d) {
        dynamic_cast<CCoreDeviceData&>(d).Outputs[0].Level.Gain.value = kStart;
    });
    // The Out pages are shown with the advanced flag.
    p.frame->m_options.m_accessLevel = 3;
    p.frame->m_options.m_advancedMode = 1;
    ASSERT_TRUE(p.OpenEditor(MainFrame::ID_EDIT_MODE));
    CBaseEditorPage* page = p.ShowPage("BrisasatOutLowpanel");
    ASSERT_NE(page, nullptr);
    auto* level = FindChild<sonvia::OutputLevelCompact>(page);
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->GetGain(), kStart);
    wxTextCtrl* box = level->GainField().Box();
    ASSERT_TRUE(FocusOn(box));
    // Where the page shows its panels: nothing scrolls them, the page or the pane.
    const wxPoint shownAt = level->GetScreenPosition();
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y) << "the page fits the pane's height";

    int expected = kStart;
    for (const auto& [key, direction] : {std::pair{WXK_UP, 1}, {WXK_UP, 1}, {WXK_UP, 1}, {WXK_DOWN, -1}, {WXK_DOWN, -1}})
        p.input.Char(key), expected += direction;
    ASSERT_TRUE(RunUntil([&] { return level->GetGain() == expected; })) << level->GetGain();
    const wxString shown = box->GetValue();
    for (const int key : {WXK_PAGEUP, WXK_PAGEDOWN})
        p.input.Char(key);
    ASSERT_TRUE(PressAndWaitForFocusMove(p.input, WXK_TAB));
    ASSERT_TRUE(PressAndWaitForFocusMove(p.input, WXK_TAB, wxMOD_SHIFT));
    EXPECT_EQ(wxWindow::FindFocus(), box) << Named(wxWindow::FindFocus());
    EXPECT_EQ(level->GetGain(), expected) << "the page keys stepped the box";
    EXPECT_EQ(box->GetValue(), shown);
    EXPECT_EQ(level->GetScreenPosition(), shownAt) << "the page keys scrolled the page";
    EXPECT_TRUE(RunUntil([&] { return deviceGain() == expected; })) << "the device holds " << deviceGain()
                                                                     << ", the box shows " << expected;
    EXPECT_EQ(p.node->GetLiveData() != nullptr ? dynamic_cast<CCoreDeviceData*>(p.node->GetLiveData())->Outputs[0].Level.Gain.value : -1,
              expected);

    p.Command(MainFrame::ID_CLOSE_EDITOR);
    ASSERT_TRUE(RunUntil([&] { return p.Notebook() == nullptr; }));
    p.frame->SelectDevice(p.node);
    p.frame->OpenEditor(0);
    ASSERT_TRUE(RunUntil([&] { return p.Notebook() != nullptr; }));
    page = p.ShowPage("BrisasatOutLowpanel");
    ASSERT_NE(page, nullptr);
    level = FindChild<sonvia::OutputLevelCompact>(page);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->GetGain(), expected);
    EXPECT_EQ(level->GainField().Box()->GetValue(), shown);
    EXPECT_EQ(deviceGain(), expected);
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}

// The level page is taller and wider than the pane at 700 x 500: the wheel over the input
// fader, which is not armed, scrolls the page down, Shift with it sideways, and the fader
// keeps its value.
TEST(FaderWheelEndToEnd, TheWheelOverAFaderNotArmedScrollsThePage)
{
    KeysProgram p(wxSize(700, 500));
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.frame->m_options.m_accessLevel = 3;
    ASSERT_TRUE(p.OpenEditor(MainFrame::ID_EDIT_MODE));
    auto* page = dynamic_cast<sonvia::LevelPage*>(p.ShowPage("BrisasatLevelpanel"));
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->GetVirtualSize().y, page->GetClientSize().y) << "the page fits the pane's height";
    ASSERT_GT(page->GetVirtualSize().x, page->GetClientSize().x) << "the page fits the pane's width";
    zwxFader* fader = page->GetInputStrip()->GetFader();
    ASSERT_TRUE(FocusOn(p.frame->GetEditorPane()->GetTabRow()));
    const float value = fader->GetValue();
    // The middle of the fader's slot where the page shows it.
    const wxRect shown = wxRect(page->ClientToScreen(wxPoint(0, 0)), page->GetClientSize())
                             .Intersect(fader->GetScreenRect());
    ASSERT_FALSE(shown.IsEmpty());
    const wxPoint over(shown.x + shown.width / 2, shown.y + std::min(shown.height / 2, 20));
    ASSERT_EQ(wxFindWindowAtPoint(over), fader);

    ASSERT_TRUE(Wheel(over, kWheelDown, 3));
    EXPECT_TRUE(RunUntil([&] { return page->GetViewStart().y > 0; })) << "the wheel does not scroll the page";
    page->Scroll(0, 0);
    ASSERT_TRUE(RunUntil([&] { return wxFindWindowAtPoint(over) == fader; }));
    ASSERT_TRUE(Wheel(over, kWheelDown, 3, true));
    EXPECT_TRUE(RunUntil([&] { return page->GetViewStart().x > 0; })) << "Shift+wheel does not scroll the page";
    EXPECT_EQ(fader->GetValue(), value);
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
