/*
 * Drives the push and check buttons and compares what they send, hold and report. The fixture
 * builds a button on the panel of a test frame and records the button events that reach the panel
 * in a list, which the tests then read. Input takes two routes: the simulated mouse goes through
 * the display, so its results must be waited for, while hand-made events run their handlers before
 * the call returns and can be checked at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/dcclient.h>
#include <wx/uiaction.h>

#include "GuiKit.h"
#include "MouseDriver.h"
#include "widgets/zwxButton.h"

namespace {

using testkit::Settle;
using testkit::TestFrame;
using testkit::WaitFor;
using testkit::Xpm;

// The fields are copied out because the event itself lasts only as long as its handler runs.
struct Click {
    int id;
    int value;
    wxObject* object;
};

// The four 36 x 18 pictures the panels give their buttons.
struct Pictures {
    Xpm normal{36, 18, "#909090"};
    Xpm hover{36, 18, "#b0b0b0"};
    Xpm pressed{36, 18, "#50c050"};
    Xpm disabled{36, 18, "#404040"};
};

class ButtonTest : public ::testing::Test {
protected:
    // A template, so that push and check buttons get the same set-up. A second call in one test
    // binds a second handler to the panel, yet an event is still recorded once: the handler does
    // not call Skip, so the search for handlers ends there.
    template <class Button>
    Button* Make(wxWindowID id = 501)
    {
        // The panel is the parent and deletes the button with itself, so the tests keep plain
        // pointers.
        auto* button = new Button(t.panel, id, wxPoint(80, 90), pics.normal.data(), pics.hover.data(),
                                  pics.pressed.data(), pics.disabled.data());
        button->Move(20, 20);
        t.panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { clicks.push_back({e.GetId(), e.GetInt(), e.GetEventObject()}); });
        Settle();
        return button;
    }

    // Despite the name nothing is queued: ProcessEvent runs the handlers before it returns. The
    // point is relative to the window and the real pointer stays where it is, so a test can name
    // places outside the button.
    static void Post(wxWindow* w, wxEventType type, int x = 5, int y = 5)
    {
        wxMouseEvent event(type);
        event.SetPosition(wxPoint(x, y));
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }
    // Hands the key straight to the window, so the button needs no keyboard focus.
    static void Key(wxWindow* w, int code)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.SetEventObject(w);
        w->GetEventHandler()->ProcessEvent(event);
    }
    static void ClickAt(wxWindow* w, bool twice = false)
    {
        wxUIActionSimulator sim;
        // The point (10, 8) from the corner lies well inside 36 x 18. A failed move is reported
        // but does not stop the click that follows.
        EXPECT_TRUE(testkit::MouseDriver(w).MoveTo(w->GetScreenRect().GetPosition() + wxPoint(10, 8)));
        if (twice)
            sim.MouseDblClick();
        else
            sim.MouseClick();
    }

    TestFrame t;
    Pictures pics;
    std::vector<Click> clicks;
};

TEST_F(ButtonTest, SizeComesFromTheNormalPictureElse46By20)
{
    auto* sized = Make<zwxButton>();
    EXPECT_EQ(sized->GetSize(), wxSize(36, 18));

    const char* const broken[] = {"not an xpm"};
    // Null pictures and unreadable picture data must both lead to the fallback size.
    auto* fallback = new zwxButton(t.panel, wxID_ANY, wxPoint(70, 70), nullptr, nullptr, nullptr, nullptr);
    auto* invalid = new zwxButton(t.panel, wxID_ANY, wxPoint(70, 70), broken, nullptr, nullptr, nullptr);
    EXPECT_EQ(fallback->GetSize(), wxSize(46, 20));
    EXPECT_EQ(invalid->GetSize(), wxSize(46, 20));
    // The constructor's position is not used; owners place buttons with sizers.
    EXPECT_EQ(fallback->GetPosition(), wxPoint(0, 0));
}

TEST_F(ButtonTest, MouseClicksSendOneEventEachAndADoubleClickTwo)
{
    auto* push = Make<zwxButton>(501);
    ClickAt(push);
    ASSERT_TRUE(WaitFor([&] { return clicks.size() == 1; }));
    EXPECT_EQ(clicks[0].id, 501);
    EXPECT_EQ(clicks[0].value, 0);
    EXPECT_EQ(clicks[0].object, t.panel);

    // A double click counts as two clicks, so the total goes from 1 to 3.
    ClickAt(push, true);
    ASSERT_TRUE(WaitFor([&] { return clicks.size() == 3; }));
    // The wait above ends as soon as there are three; running the loop once more would bring a
    // surplus fourth event to light.
    Settle();
    EXPECT_EQ(clicks.size(), 3u);
}

TEST_F(ButtonTest, CheckButtonEventCarriesTheNewState)
{
    auto* toggle = Make<zwxCheckButton>(502);
    ClickAt(toggle);
    ASSERT_TRUE(WaitFor([&] { return clicks.size() == 1; }));
    EXPECT_EQ(clicks[0].value, 1);
    EXPECT_TRUE(toggle->IsChecked());
    EXPECT_EQ(toggle->GetState(), zwxButton::kPressed);

    ClickAt(toggle);
    ASSERT_TRUE(WaitFor([&] { return clicks.size() == 2; }));
    EXPECT_EQ(clicks[1].value, 0);
    EXPECT_FALSE(toggle->IsChecked());

    // The two mouse clicks left the button unchecked, so Space turns it on (1) and Return turns it
    // off again (0). No wait is needed, as Key returns after the handlers have run.
    Key(toggle, WXK_SPACE);
    Key(toggle, WXK_RETURN);
    ASSERT_EQ(clicks.size(), 4u);
    EXPECT_EQ(clicks[2].value, 1);
    EXPECT_EQ(clicks[3].value, 0);
}

TEST_F(ButtonTest, SetCheckedSendsNothing)
{
    auto* toggle = Make<zwxCheckButton>();
    struct Step {
        bool checked;
        bool expectChecked;
        int expectState;
    };
    // Each value is set twice in a row, so both a change and a repeat of the same value are
    // covered.
    const Step steps[] = {
        {true, true, zwxButton::kPressed},
        {true, true, zwxButton::kPressed},
        {false, false, zwxButton::kNormal},
        {false, false, zwxButton::kNormal},
    };
    for (const auto& step : steps) {
        toggle->SetChecked(step.checked);
        EXPECT_EQ(toggle->IsChecked(), step.expectChecked);
        EXPECT_EQ(toggle->GetState(), step.expectState);
    }
    // Lets an event that was only queued arrive before the list is found empty.
    Settle();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, SetCheckedWhileHeldKeepsTheToggleForTheRelease)
{
    auto* toggle = Make<zwxCheckButton>();
    Post(toggle, wxEVT_LEFT_DOWN);
    // The button is held down here, so the call must not change the checked state. Had it taken
    // effect, the release would toggle true back to false and send 0 in place of 1.
    toggle->SetChecked(true);
    EXPECT_FALSE(toggle->IsChecked());
    Post(toggle, wxEVT_LEFT_UP);
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].value, 1);
    EXPECT_TRUE(toggle->IsChecked());
}

TEST_F(ButtonTest, ReleaseOutsideOrDisabledSendsNothing)
{
    auto* push = Make<zwxButton>();
    struct Case {
        int x, y;
    };
    // Right of, below, left of and above the 36 x 18 button.
    for (const Case c : {Case{36, 5}, Case{5, 18}, Case{-3, 5}, Case{5, -2}}) {
        Post(push, wxEVT_LEFT_DOWN);
        Post(push, wxEVT_LEFT_UP, c.x, c.y);
    }
    EXPECT_TRUE(clicks.empty());

    push->Enable(false);
    // Events handed in directly bypass the toolkit, which would keep input from a disabled window,
    // so the button itself has to refuse them.
    Post(push, wxEVT_LEFT_DOWN);
    Post(push, wxEVT_LEFT_UP);
    Key(push, WXK_RETURN);
    EXPECT_TRUE(clicks.empty());
    EXPECT_FALSE(push->IsButtonEnabled());

    push->Enable(true);
    Key(push, WXK_RETURN);
    Key(push, 'a');
    // Return sends the one event; the letter adds none.
    EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, PressedTextColourShowsOnlyInThePressedState)
{
    auto* push = Make<zwxButton>();
    auto* toggle = Make<zwxCheckButton>();
    const wxColour normal(10, 20, 30);
    const wxColour pressed(200, 0, 0);
    push->SetColours(normal, pressed);
    toggle->SetColours(normal, pressed);

    EXPECT_EQ(push->CurrentTextColour(), normal);
    Post(push, wxEVT_LEFT_DOWN);
    EXPECT_EQ(push->CurrentTextColour(), pressed);
    Post(push, wxEVT_LEFT_UP);
    EXPECT_EQ(push->CurrentTextColour(), normal);

    // A checked button stays in the pressed state without being held, and so keeps the pressed
    // colour.
    toggle->SetChecked(true);
    EXPECT_EQ(toggle->CurrentTextColour(), pressed);
    // Disabled, the button ignores both colours set above: black while checked, grey while not.
    toggle->Enable(false);
    EXPECT_EQ(toggle->CurrentTextColour(), wxColour(0, 0, 0));
    toggle->SetChecked(false);
    EXPECT_EQ(toggle->CurrentTextColour(), wxColour(130, 130, 130));
}

TEST_F(ButtonTest, ALabelLargerThanTheButtonStartsAtItsCorner)
{
    auto* push = Make<zwxButton>();
    push->SetLabel("A label far wider than thirty-six pixels");
    push->SetLabelFont(wxFont(wxFontInfo(30)));
    wxClientDC dc(push);
    // Centring alone would give a negative start: a label 236 pixels wide in a button of 36 would
    // begin at -100. The origin stops at 0, so the beginning of the text stays visible.
    EXPECT_EQ(push->LabelOrigin(dc), wxPoint(0, 0));
}

} // namespace
