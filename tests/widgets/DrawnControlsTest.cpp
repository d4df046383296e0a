/*
 * Exercises the drop list, the check box and the value box as a user and as the program would, and
 * checks that the user's actions send events while the program's setters tested here stay silent.
 * Listeners sit on the parent panel, which the controls' events reach by travelling up the window
 * tree. Keys handed in directly are handled before the call returns; simulated mouse and keyboard
 * input passes through the display and has to be waited for. The value box has a second stage: it
 * holds its text itself until it is entered, and from then on a text control inside it does.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "GuiKit.h"
#include "MouseDriver.h"
#include "SpinLog.h"
#include "widgets/zwxCheckBox.h"
#include "widgets/zwxDropList.h"
#include "widgets/zwxValueBox.h"

namespace {

using testkit::Settle;
using testkit::TestFrame;
using testkit::WaitFor;

// Valid entries are 0 to 2, which makes 3 the first index outside the list. The last name is the
// widest and decides the best width.
wxArrayString Days()
{
    wxArrayString days;
    for (const char* day : {"Mon", "Tue", "Wednesday"})
        days.Add(day);
    return days;
}

// Runs the window's key handlers before returning, whether or not the window has the focus.
void Key(wxWindow* window, int key)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = key;
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Presses and lets go of the real mouse at a point of the window.
bool ClickAt(wxWindow* window, const wxPoint& at)
{
    testkit::MouseDriver mouse(window);
    // Each step runs only if the one before succeeded, so a failed move never presses the mouse at
    // a wrong place.
    return mouse.MoveTo(window->ClientToScreen(at)) && mouse.Down() && mouse.Up();
}

TEST(DrawnControls, DropListSendsOnlyTheUsersChanges)
{
    TestFrame t;
    auto* list = new zwxDropList(t.panel, 801, wxPoint(10, 10), wxSize(60, 20), Days());
    struct Sent {
        int id;
        int entry;
        wxString text;
    };
    std::vector<Sent> sent;
    t.panel->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { sent.push_back({e.GetId(), e.GetSelection(), e.GetString()}); });

    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list->GetValue(), "");
    // The program's choices send nothing; one outside the list chooses none.
    list->SetSelection(1);
    EXPECT_EQ(list->GetValue(), "Tue");
    list->SetSelection(3);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    // Below wxNOT_FOUND, which is -1, so this covers a negative index other than the usual mark
    // for no choice.
    list->SetSelection(-2);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_TRUE(sent.empty());

    // Up, Down, Home and End choose as the user would, and say so only on a change.
    struct Step {
        int key;
        int entry;
        bool sends;
    };
    // Each step starts from the entry the last one left, so their order matters. With nothing
    // chosen, Down takes entry 0, then 1; End goes to 2, where a further Down has nowhere to go
    // and sends nothing. Home returns to 0, where Up is silent too.
    const Step steps[] = {{WXK_DOWN, 0, true}, {WXK_DOWN, 1, true}, {WXK_END, 2, true}, {WXK_DOWN, 2, false},
                          {WXK_HOME, 0, true}, {WXK_UP, 0, false},  {WXK_UP, 0, false}};
    for (const Step& step : steps) {
        sent.clear();
        Key(list, step.key);
        EXPECT_EQ(list->GetSelection(), step.entry) << step.key;
        // Stops the test on a wrong count, since the first element is read next.
        ASSERT_EQ(sent.size(), step.sends ? 1u : 0u) << step.key;
        if (step.sends) {
            EXPECT_EQ(sent[0].id, 801);
            EXPECT_EQ(sent[0].entry, step.entry);
            EXPECT_EQ(sent[0].text, Days()[static_cast<size_t>(step.entry)]);
        }
    }

    // New entries choose none.
    list->Set(wxArrayString(1, "Number"));
    EXPECT_EQ(list->GetCount(), 1u);
    EXPECT_EQ(list->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(list->GetString(0), "Number");
    // An index past the end gives an empty text.
    EXPECT_EQ(list->GetString(5), "");

    // Room for the widest entry beside the drop button.
    list->Set(Days());
    const wxSize best = list->GetBestSize();
    // The height is added to the text width to leave room for a drop button as wide as the control
    // is high.
    EXPECT_GE(best.x, list->GetTextExtent("Wednesday").x + best.y);
    EXPECT_GE(best.y, 20);
}

TEST(DrawnControls, DropListClickOpensTheEntriesToChooseFrom)
{
    TestFrame t;
    auto* list = new zwxDropList(t.panel, 806, wxPoint(10, 10), wxSize(90, 20), Days());
    list->SetSelection(0);
    std::vector<int> sent;
    t.panel->Bind(wxEVT_COMBOBOX, [&](wxCommandEvent& e) { sent.push_back(e.GetSelection()); });
    Settle();
    // The entries open as a menu, which runs until the user chooses: the keys start once it is open.
    wxTimer keys;
    int presses = 0;
    // The first two ticks send Down and the third sends Return, which takes the highlighted entry
    // and closes the menu; the timer then stops itself.
    keys.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        wxUIActionSimulator sim;
        sim.Char(++presses < 3 ? WXK_DOWN : WXK_RETURN);
        if (presses == 3)
            keys.Stop();
    });
    int opened = 0;
    // Only the first opening starts the timer, while the count goes on, so a second menu would
    // show up in the check below.
    list->Bind(wxEVT_MENU_OPEN, [&](wxMenuEvent& e) {
        if (opened++ == 0)
            keys.Start(150);
        e.Skip();
    });
    testkit::MouseDriver mouse(list);
    ASSERT_TRUE(mouse.MoveTo(list->ClientToScreen(wxPoint(20, 10))));
    wxUIActionSimulator().MouseClick();
    ASSERT_TRUE(WaitFor([&] { return !sent.empty(); }));
    keys.Stop();
    EXPECT_EQ(opened, 1);
    // One event was sent, and it carries the entry the list now holds.
    EXPECT_EQ(sent, std::vector<int>{list->GetSelection()});
    // Which entry the keys reach is left open; it only has to differ from the one chosen at the
    // start.
    EXPECT_NE(list->GetSelection(), 0);
}

TEST(DrawnControls, CheckBoxTogglesOnClickAndSpace)
{
    TestFrame t;
    auto* box = new zwxCheckBox(t.panel, 802, wxPoint(10, 10), wxSize(20, 20));
    std::vector<int> sent;
    t.panel->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& e) {
        EXPECT_EQ(e.GetId(), 802);
        sent.push_back(e.GetInt());
    });
    Settle();
    box->SetValue(true);
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(sent.empty());

    // The box was set to true by the program, so the click turns it off and sends 0; the Space
    // after it turns it on and sends 1.
    ASSERT_TRUE(ClickAt(box, wxPoint(10, 10)));
    ASSERT_TRUE(WaitFor([&] { return !sent.empty(); }));
    EXPECT_FALSE(box->IsChecked());
    Key(box, WXK_SPACE);
    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(sent, (std::vector<int>{0, 1}));

    box->Disable();
    // The key is handed in past the toolkit, so the disabled box must ignore it by itself and stay
    // checked.
    Key(box, WXK_SPACE);
    EXPECT_TRUE(box->IsChecked());
}

TEST(DrawnControls, ValueBoxMakesItsEditorWhenEntered)
{
    TestFrame t(wxSize(400, 300), wxColour(200, 200, 200));
    auto* box = new zwxValueBox(t.panel, 803, "12", wxPoint(20, 20), wxSize(80, 22), wxTE_RIGHT | wxBORDER_SUNKEN, true);
    const wxFont font(wxFontInfo(9).Bold());
    box->SetFont(font);
    box->SetBackgroundColour(wxColour(211, 240, 254));
    box->SetForegroundColour(wxColour(0, 0, 140));
    // There is no editor yet, so the box must keep this text and hand it over when the editor is
    // made.
    box->ChangeValue("-3.0");
    Settle();
    EXPECT_FALSE(box->HasEditor());
    EXPECT_EQ(box->GetValue(), "-3.0");
    EXPECT_FALSE(box->IsModified());

    std::vector<wxTextCtrl*> prepared;
    // Registered before the editor exists, so the callback has to be kept until then. The list it
    // fills shows both that it ran once and which editor it was given.
    box->WhenEditorMade([&](wxTextCtrl& editor) { prepared.push_back(&editor); });
    {
        // The release goes to the editor the press made.
        testkit::MouseDriver mouse(box);
        // The middle of the 80 x 22 box, clear of the step faces at both ends: a press on a face
        // would spin and make no editor.
        ASSERT_TRUE(mouse.MoveTo(box->ClientToScreen(wxPoint(40, 11))));
        ASSERT_TRUE(mouse.Down());
        wxUIActionSimulator().MouseUp();
    }
    ASSERT_TRUE(box->HasEditor());
    wxTextCtrl* editor = box->Editor();
    EXPECT_EQ(prepared, std::vector<wxTextCtrl*>{editor});
    EXPECT_EQ(editor->GetParent(), box);
    EXPECT_EQ(editor->GetId(), 803);
    EXPECT_EQ(editor->GetValue(), "-3.0");
    EXPECT_TRUE(editor->HasFlag(wxTE_RIGHT));
    // This flag was not among the styles given to the box, so the box adds it for its editor.
    EXPECT_TRUE(editor->HasFlag(wxTE_PROCESS_ENTER));
    EXPECT_EQ(editor->GetFont(), font);
    EXPECT_EQ(editor->GetForegroundColour(), wxColour(0, 0, 140));
    EXPECT_EQ(editor->GetBackgroundColour(), wxColour(211, 240, 254));
    // Focus may arrive only after further events have been handled, hence the wait.
    EXPECT_TRUE(WaitFor([&] { return editor->HasFocus(); }));
    // Between the step faces and inside the frame.
    EXPECT_EQ(editor->GetRect(), wxRect(zwxValueBox::kStepWidth + 1, 1, 80 - 2 * zwxValueBox::kStepWidth - 2, 20));

    // From now on the editor holds the text.
    box->ChangeValue("+6.0");
    EXPECT_EQ(editor->GetValue(), "+6.0");
    EXPECT_FALSE(box->IsModified());
    // Puts the typed digit behind the text, so that "+6.0" becomes "+6.01".
    editor->SetInsertionPointEnd();
    wxUIActionSimulator().Char('1');
    // The key passes through the display before it reaches the editor. Typing marks the box as
    // modified, which ChangeValue above did not.
    ASSERT_TRUE(WaitFor([&] { return box->IsModified(); }));
    EXPECT_EQ(box->GetValue(), "+6.01");
    box->SetForegroundColour(wxColour(200, 200, 200));
    EXPECT_EQ(editor->GetForegroundColour(), wxColour(200, 200, 200));
    box->SetSize(100, 22);
    // The step faces and the frame keep their width, so the editor takes up all 20 pixels the box
    // gained.
    EXPECT_EQ(editor->GetSize().x, 100 - 2 * zwxValueBox::kStepWidth - 2);

    // Made once; a late preparation runs at once.
    int late = 0;
    // Adds 1 for the right editor and 100 for another, so a total of 1 means a single call with
    // the right one; a second call would give 2.
    box->WhenEditorMade([&](wxTextCtrl& made) { late += &made == editor ? 1 : 100; });
    EXPECT_EQ(late, 1);
    EXPECT_EQ(box->Editor(), editor);
}

TEST(DrawnControls, ValueBoxStepFacesSpinAndRepeatWhileHeld)
{
    TestFrame t;
    auto* box = new zwxValueBox(t.panel, 804, " 0", wxPoint(20, 20), wxSize(62, 20), wxTE_RIGHT, true);
    testkit::SpinLog log(t.panel);
    std::vector<testkit::SpinLog::Spin>& spins = log.spins;
    Settle();

    EXPECT_EQ(box->StepRect(-1), wxRect(0, 0, 16, 20));
    // The right face ends at the box's edge: 62 - 16 = 46.
    EXPECT_EQ(box->StepRect(1), wxRect(46, 0, 16, 20));
    for (int direction : {-1, 1}) {
        spins.clear();
        ASSERT_TRUE(ClickAt(box, box->StepRect(direction).GetPosition() + wxPoint(8, 10)));
        // A pressed step of 0 means the release has been handled, so the count read next is final
        // for this click.
        ASSERT_TRUE(WaitFor([&] { return box->PressedStep() == 0; }));
        // A short click steps once; the repeat is only for a face that stays held.
        ASSERT_EQ(spins.size(), 1u) << direction;
        EXPECT_EQ(spins[0].type, direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN);
        EXPECT_EQ(spins[0].id, 804);
    }
    // A step press makes no editor.
    EXPECT_FALSE(box->HasEditor());

    // Held, the face repeats until let go.
    spins.clear();
    wxUIActionSimulator sim;
    // The middle of the right face: 46 + 8 = 54.
    ASSERT_TRUE(testkit::MouseDriver(box).MoveTo(box->ClientToScreen(wxPoint(54, 10))));
    sim.MouseDown();
    // The first spin comes from the press, so three of them need at least two repeats.
    ASSERT_TRUE(WaitFor([&] { return spins.size() >= 3; }));
    EXPECT_EQ(box->PressedStep(), 1);
    sim.MouseUp();
    ASSERT_TRUE(WaitFor([&] { return box->PressedStep() == 0; }));
    // Counted only after the release has been handled, because a repeat may still come in between
    // the simulated release and its arrival.
    const size_t after = spins.size();
    // Past the time a held face would have stepped again.
    ASSERT_TRUE(sonvia::test::WaitTimerPeriod(std::chrono::milliseconds(600)));
    EXPECT_EQ(spins.size(), after);

    // Without steps the whole width is the box.
    auto* plain = new zwxValueBox(t.panel, 805, "1", wxPoint(20, 60), wxSize(40, 20));
    EXPECT_TRUE(plain->StepRect(1).IsEmpty());
    // For the same text width of 30 the two boxes differ by just the two step faces.
    EXPECT_EQ(plain->GetSizeFromTextSize(30).x, box->GetSizeFromTextSize(30).x - 2 * zwxValueBox::kStepWidth);
}

TEST(DrawnControls, TabMovesThroughDrawnControlsAndEditors)
{
    TestFrame t;
    // Tab follows the order in which the panel's children were created, so the order of these four
    // lines is part of the test.
    auto* check = new zwxCheckBox(t.panel, wxID_ANY, wxPoint(10, 10), wxSize(20, 20));
    auto* list = new zwxDropList(t.panel, wxID_ANY, wxPoint(40, 10), wxSize(70, 20), Days());
    auto* first = new zwxValueBox(t.panel, wxID_ANY, "1", wxPoint(120, 10), wxSize(62, 20), wxTE_RIGHT, true);
    auto* second = new zwxValueBox(t.panel, wxID_ANY, "2", wxPoint(190, 10), wxSize(62, 20), wxTE_RIGHT, true);
    Settle();
    ASSERT_TRUE(testkit::FocusOn(check));
    wxUIActionSimulator sim;
    const auto focused = [] { return wxWindow::FindFocus(); };
    sim.Char(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return focused() == list; }));
    sim.Char(WXK_TAB);
    // Tabbing into a value box makes its editor, and the focus ends on that editor, not on the
    // box. HasEditor is asked first, so Editor is called only once there is one.
    ASSERT_TRUE(WaitFor([&] { return first->HasEditor() && focused() == first->Editor(); }));
    sim.Char(WXK_TAB);
    ASSERT_TRUE(WaitFor([&] { return second->HasEditor() && focused() == second->Editor(); }));
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    ASSERT_TRUE(WaitFor([&] { return focused() == first->Editor(); }));
    // Going back from the editor must leave the value box altogether. If the focus stopped at the
    // box around the editor, it would not reach the list with this one key.
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return focused() == list; }));
}

} // namespace
