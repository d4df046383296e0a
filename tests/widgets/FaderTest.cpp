/*
 * Checks zwxFader's geometry, its value rules, and how it responds to keys, wheel, clicks and
 * drags. Each test builds its fader through the fixture's Make, which also records the integer
 * carried by every wxEVT_SLIDER, so a test can compare the fader's value with the events it sent.
 * Input comes in two forms: hand-built events processed at once by the fader's handler, and real
 * input from wxUIActionSimulator, which arrives through the event loop and has to be waited for.
 * Tests that expect input to work give the fader the focus first, because without it the fader
 * ignores keys and wheel.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <cmath>
#include <vector>

#include <wx/button.h>
#include <wx/uiaction.h>

#include "GuiKit.h"
#include "MouseDriver.h"
#include "widgets/KitFont.h"
#include "widgets/zwxFader.h"

namespace {

using namespace std::chrono_literals;
using testkit::FocusOn;
using testkit::Settle;
using testkit::TestFrame;
using testkit::WaitFor;
using testkit::Xpm;

// The level panels' fader: 30 x 150, 12 x 24 thumbs, labels on the left.
constexpr long kLevelStyle = 0x2001F0;

// The windows made here are children of t.panel, so wxWidgets deletes them with their parent and
// the raw pointers need no delete. Googletest builds a new fixture for each test, so events starts
// empty.
class FaderTest : public ::testing::Test {
protected:
    zwxFader* Make(bool throttled = false, long style = kLevelStyle, wxSize size = wxSize(30, 150))
    {
        auto* fader = new zwxFader(t.panel, 601, wxPoint(300, 300), size, style, "fader", readOnly.data(),
                                   highlighted.data(), normal.data(), throttled);
        // Replaces the constructor's position, which lies far from the button created below; tests
        // with real input read the fader's screen position afterwards instead of assuming it.
        fader->Move(40, 10);
        fader->SetRange(0, 100);
        fader->SetFont(sonvia::KitFont(6));
        // Stores the event's integer, so a value of 11.5 shows up as 11. Skip lets other handlers
        // see the event too.
        fader->Bind(wxEVT_SLIDER, [this](wxCommandEvent& e) {
            events.push_back(e.GetInt());
            e.Skip();
        });
        // A second focus stop: it takes the focus away from the fader and, being created right
        // after it, is where Tab goes next.
        other = new wxButton(t.panel, wxID_ANY, "other", wxPoint(150, 10));
        Settle();
        return fader;
    }

    // At the thumb's centre column, row y.
    static void Mouse(zwxFader* f, wxEventType type, int y, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        // Half of the 12 px thumb width gives the column. It is read from the current thumb
        // rectangle, so it stays right wherever the labels push the ruler.
        event.SetPosition(wxPoint(f->GetThumbRect().x + 6, y));
        // Tells a drag from bare motion: the fader moves on wxEVT_MOTION only while the left
        // button is reported as held.
        event.m_leftDown = leftHeld;
        event.SetEventObject(f);
        // Handled before this call returns, so a caller can read the value on the next line
        // without waiting.
        f->GetEventHandler()->ProcessEvent(event);
    }
    // The rotation may be a fraction of the 120 delta set below: 30 is a quarter of a step, and
    // four of them are needed for one.
    static void Wheel(zwxFader* f, int rotation)
    {
        wxMouseEvent event(wxEVT_MOUSEWHEEL);
        event.SetPosition(wxPoint(20, 50));
        event.m_wheelRotation = rotation;
        event.m_wheelDelta = 120;
        f->GetEventHandler()->ProcessEvent(event);
    }
    // Goes straight to the handler and bypasses the keyboard focus, so whether the key counts is
    // the fader's own decision.
    static void Key(zwxFader* f, int code)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        f->GetEventHandler()->ProcessEvent(event);
    }

    TestFrame t;
    Xpm readOnly{12, 24, "#707070"};
    Xpm highlighted{12, 24, "#f0f080"};
    Xpm normal{12, 24, "#d0d0d0"};
    wxButton* other = nullptr;
    std::vector<int> events;
};

TEST_F(FaderTest, LevelFaderGeometry)
{
    // The 150 px height leaves 16 px above and below a 118 px track. Its rows run from 16 to 16 +
    // 118 - 1 = 133, with the maximum at the top, and a value beyond the range such as 500 gets
    // the nearest end row.
    zwxFader* fader = Make();
    EXPECT_EQ(fader->GetSize(), wxSize(30, 150));
    EXPECT_EQ(fader->GetTrackLength(), 118);
    EXPECT_EQ(fader->GetTrackTop(), 16);
    EXPECT_EQ(fader->RowOf(100), 16);
    EXPECT_EQ(fader->RowOf(0), 133);
    EXPECT_EQ(fader->RowOf(500), 16);

    fader->SetValue(100);
    // The 24 px thumb is centred on the value's row, so its top edge is the row minus 12: 4 at the
    // maximum, 121 at the minimum.
    EXPECT_EQ(fader->GetThumbRect(), wxRect(fader->GetThumbRect().x, 16 - 12, 12, 24));
    fader->SetValue(0);
    EXPECT_EQ(fader->GetThumbRect().y, 133 - 12);
    // The thumb sits in the ruler, right of the labels: ruler x 13 + 14 / 2 - 12 / 2.
    EXPECT_GT(fader->GetThumbRect().x, 0);
    EXPECT_LE(fader->GetThumbRect().GetRight(), 29);
}

TEST_F(FaderTest, RangeAndValueFromCodeSendNothing)
{
    zwxFader* fader = Make();
    fader->SetValue(40);
    // Reversed bounds are put in order, giving 20 to 80, and 40 stays because it lies inside.
    fader->SetRange(80, 20);
    EXPECT_EQ(fader->GetMin(), 20);
    EXPECT_EQ(fader->GetMax(), 80);
    EXPECT_EQ(fader->GetValue(), 40);

    // The new range excludes 40, so the value moves up to the nearer end, 50, still without an
    // event.
    fader->SetRange(50, 60);
    EXPECT_EQ(fader->GetValue(), 50);
    fader->SetValue(75.5f);
    EXPECT_EQ(fader->GetValue(), 60);
    EXPECT_TRUE(events.empty());

    // ChangeValue, unlike SetValue, sends an event, but not when asked for the value the fader
    // already has.
    EXPECT_FALSE(fader->ChangeValue(60));
    EXPECT_TRUE(events.empty());
    // Outside the range: the value stays at the end, the event still goes out.
    EXPECT_TRUE(fader->ChangeValue(61));
    EXPECT_EQ(fader->GetValue(), 60);
    // The event carries the integer part, so 55.7 is reported as 55.
    EXPECT_TRUE(fader->ChangeValue(55.7f));
    EXPECT_EQ(events, (std::vector<int>{60, 55}));
}

TEST_F(FaderTest, EmptyRangePutsTheThumbAtTheTop)
{
    zwxFader* fader = Make();
    // With equal ends the span is zero, so a value's place cannot be found by dividing by it; the
    // row falls back to the track's top and a single tick label remains.
    fader->SetRange(7, 7);
    fader->SetValue(7);
    EXPECT_EQ(fader->RowOf(7), fader->GetTrackTop());
    EXPECT_EQ(fader->TickLabels().size(), 1u);
    // Update paints immediately, so drawing with the empty span is exercised here and not left to
    // a later turn of the event loop.
    fader->Refresh();
    fader->Update();
    ASSERT_TRUE(FocusOn(fader));
    Mouse(fader, wxEVT_LEFT_DOWN, fader->GetThumbRect().y + 5);
    Mouse(fader, wxEVT_MOTION, 60, true);
    EXPECT_EQ(fader->GetValue(), 7);
}

TEST_F(FaderTest, WheelStepsOncePerFullDelta)
{
    zwxFader* fader = Make();
    fader->SetValue(10.5f);
    ASSERT_TRUE(FocusOn(fader));
    std::vector<float> seen;
    // Quarter steps add up: the fourth and eighth turns complete a delta. The ninth leaves 30,
    // which the -30 cancels, so four more are needed and the last step comes on the fourteenth
    // turn, not the thirteenth.
    for (int rotation : {30, 30, 30, 30, 30, 30, 30, 30, 30, -30, 30, 30, 30, 30})
        Wheel(fader, rotation), seen.push_back(fader->GetValue());
    // A wheel step keeps the fraction, 10.5 to 11.5, unlike a key, which drops it.
    const std::vector<float> expected{10.5f, 10.5f, 10.5f, 11.5f, 11.5f, 11.5f, 11.5f,
                                      12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 12.5f, 13.5f};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(events, (std::vector<int>{11, 12, 13}));
}

TEST_F(FaderTest, KeysStepFromTheValueAndSnapToItsIntegerPart)
{
    zwxFader* fader = Make();
    ASSERT_TRUE(FocusOn(fader));
    fader->SetPageStep(5);
    fader->SetLineStep(2);
    struct Case {
        float start;
        int key;
        float expected;
    };
    // Steps are 2 per line and 5 per page. From 10.5, up gives 12 and page down gives 5; 99.5 plus
    // a page stops at 100 and 1.5 minus a page at 0. Even 'a', which does not step, cuts 10.5 to
    // 10 and sends that.
    const Case cases[] = {
        {10.5f, 'a', 10},        {10.5f, WXK_UP, 12},        {10.5f, WXK_RIGHT, 12},
        {10.5f, WXK_DOWN, 8},    {10.5f, WXK_LEFT, 8},       {10.5f, WXK_PAGEUP, 15},
        {10.5f, WXK_PAGEDOWN, 5}, {99.5f, WXK_PAGEUP, 100},   {1.5f, WXK_PAGEDOWN, 0},
    };
    for (const Case& c : cases) {
        fader->SetValue(c.start);
        events.clear();
        Key(fader, c.key);
        EXPECT_EQ(fader->GetValue(), c.expected) << "key " << c.key;
        EXPECT_EQ(events, std::vector<int>{static_cast<int>(c.expected)}) << "key " << c.key;
    }
    // An integer value and a key that does not step: no change, no event.
    fader->SetValue(30);
    events.clear();
    Key(fader, 'a');
    EXPECT_TRUE(events.empty());
}

// Real key presses: each step key steps once and the fader keeps the focus (on GTK a step
// key passed on moves the focus to a neighbour); Tab and Shift+Tab still move it.
TEST_F(FaderTest, StepKeysStepOnceEachAndKeepTheFocus)
{
    zwxFader* fader = Make();
    fader->SetValue(50);
    // Neighbours above and below, where a passed-on arrow key would take the focus.
    fader->Move(50, 70);
    new wxButton(t.panel, wxID_ANY, "above", wxPoint(40, 20));
    new wxButton(t.panel, wxID_ANY, "below", wxPoint(40, 230));
    Settle();
    ASSERT_TRUE(FocusOn(fader));
    wxUIActionSimulator sim;
    // Each key steps by the fader's own line or page step.
    const struct {
        int key;
        int sign;
        bool page;
        int expected;
    } presses[] = {{WXK_UP, 1, false, 51},    {WXK_UP, 1, false, 52},    {WXK_UP, 1, false, 53},
                   {WXK_PAGEUP, 1, true, 58}, {WXK_PAGEDOWN, -1, true, 53}, {WXK_DOWN, -1, false, 52},
                   {WXK_RIGHT, 1, false, 53}, {WXK_LEFT, -1, false, 52}};
    std::vector<int> expected;
    for (const auto& press : presses) {
        // The table's expected values assume a line step of 1 and a page step of 5, while wanted
        // is worked out from the fader's own settings, so a changed default shows up as a mismatch
        // between the two.
        const int step = press.page ? fader->GetPageStep() : fader->GetLineStep();
        const float wanted = fader->GetValue() + static_cast<float>(press.sign * step);
        expected.push_back(press.expected);
        sim.Char(press.key);
        // The simulated key arrives through the event loop, so the wait is for one more event than
        // before; comparing the whole list afterwards also catches a key that stepped twice.
        EXPECT_TRUE(WaitFor([&] { return events.size() >= expected.size(); }))
            << "key " << press.key << " after " << expected.size() - 1 << " steps; the focus is on "
            << (wxWindow::FindFocus() == fader ? "the fader" : "another window");
        EXPECT_EQ(events, expected) << "key " << press.key;
        EXPECT_EQ(fader->GetValue(), wanted) << "key " << press.key;
        // Ends the test at once, since the remaining keys would go to whichever window took the
        // focus.
        ASSERT_EQ(wxWindow::FindFocus(), fader) << "key " << press.key << " moved the focus away";
        ASSERT_TRUE(fader->IsHighlighted());
    }
    EXPECT_EQ(fader->GetValue(), 52);
    sim.Char(WXK_TAB);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == other; })) << "Tab does not move on";
    sim.Char(WXK_TAB, wxMOD_SHIFT);
    EXPECT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == fader; })) << "Shift+Tab does not come back";
    EXPECT_EQ(events, expected);
}

TEST_F(FaderTest, ReadOnlyOrUnarmedFaderIgnoresInput)
{
    zwxFader* fader = Make();
    // The fraction makes the check stricter: a key that was handled without stepping would still
    // cut 20.5 to 20.
    fader->SetValue(20.5f);
    Key(fader, WXK_UP);
    Wheel(fader, 120);
    EXPECT_EQ(fader->GetValue(), 20.5f);

    // With the focus in place, only the read-only state can be what stops the input below.
    ASSERT_TRUE(FocusOn(fader));
    fader->SetReadOnly(true);
    Key(fader, WXK_UP);
    Wheel(fader, 120);
    Mouse(fader, wxEVT_LEFT_DOWN, fader->GetThumbRect().y + 5);
    Mouse(fader, wxEVT_MOTION, 30, true);
    EXPECT_EQ(fader->GetValue(), 20.5f);
    EXPECT_TRUE(events.empty());
}

TEST_F(FaderTest, DragGivesIntegersFollowingThePointer)
{
    zwxFader* fader = Make();
    fader->SetValue(50);
    ASSERT_TRUE(FocusOn(fader));
    // Pressed 5 px below the thumb's top, not at its centre. The values expected below depend on
    // the pointer's row alone, so the drag keeps no offset from the point of the press.
    Mouse(fader, wxEVT_LEFT_DOWN, fader->GetThumbRect().y + 5);
    // Rows 149 and 0 lie outside the track's 16 to 133, so their values are held at the ends;
    // finishing on row 0 leaves the fader at 100.
    for (int row : {20, 33, 70, 77, 120, 133, 149, 0}) {
        Mouse(fader, wxEVT_MOTION, row, true);
        const float v = fader->GetValue();
        EXPECT_EQ(v, std::trunc(v)) << "row " << row;
        EXPECT_EQ(v, std::trunc(std::min(100.0f, std::max(0.0f, fader->ValueAt(row))))) << "row " << row;
    }
    EXPECT_EQ(fader->GetValue(), 100);
    // Motion without a held button moves nothing.
    Mouse(fader, wxEVT_MOTION, 120, false);
    EXPECT_EQ(fader->GetValue(), 100);
}

TEST_F(FaderTest, FirstClickOnAnUnfocusedFaderOnlyFocusesIt)
{
    zwxFader* fader = Make();
    fader->SetValue(50);
    ASSERT_TRUE(FocusOn(other));
    EXPECT_FALSE(fader->IsHighlighted());

    wxUIActionSimulator sim;
    const wxPoint origin = fader->GetScreenRect().GetPosition();
    // Row 30 is well above the thumb's position for 50, so a press that also set the value would
    // be noticed.
    ASSERT_TRUE(testkit::MouseDriver(fader).MoveTo(origin + wxPoint(fader->GetThumbRect().GetLeft() + 4, 30)));
    sim.MouseDown();
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == fader; }));
    EXPECT_EQ(fader->GetValue(), 50);
    EXPECT_TRUE(fader->IsHighlighted());
    EXPECT_TRUE(events.empty());

    // The button is still down from the focusing click, so the same press goes on as a drag and
    // now changes the value.
    sim.MouseMove(origin + wxPoint(fader->GetThumbRect().GetLeft() + 4, 40));
    ASSERT_TRUE(WaitFor([&] { return !events.empty(); }));
    sim.MouseUp();
    Settle();
    EXPECT_EQ(fader->GetValue(), std::trunc(fader->ValueAt(40)));
}

// Signed labels wider than the 30 px control lost their sign at the left edge; fitting
// widens the control so the widest label starts inside it, and leaves a roomy one alone.
TEST_F(FaderTest, FitLabelsKeepsTheWidestLabelInside)
{
    zwxFader* fader = Make();
    fader->SetFont(sonvia::KitFont(9));
    fader->divisionCount = 2;
    wxArrayString labels;
    for (const char* text : {"-40", "-15", "+6"})
        labels.push_back(text);
    fader->SetScaleLabels(labels);
    fader->FitLabels();
    int widest = 0;
    for (const auto& text : labels)
        widest = std::max(widest, fader->GetTextExtent(text).x);
    // The ruler (1.2 thumb widths) is centred on the thumb; labels end 2 px left of it.
    const wxRect thumb = fader->GetThumbRect();
    // In integers, a 12 px thumb gives a ruler of 12 * 12 / 10 = 14 px and half of it 7, so the
    // ruler starts at thumb.x + 6 - 7, one pixel left of the thumb.
    const int rulerX = thumb.x + thumb.width / 2 - thumb.width * 12 / 10 / 2;
    const int labelsLeft = rulerX - widest - 2;
    EXPECT_GE(labelsLeft, 0);
    EXPECT_GT(fader->GetSize().x, 30);
    // The minimum width grows along with the size, so a layout that respects it cannot squeeze the
    // labels again.
    EXPECT_EQ(fader->GetMinSize().x, fader->GetSize().x);

    zwxFader* wide = Make(false, kLevelStyle, wxSize(120, 150));
    wide->SetScaleLabels(labels);
    wide->FitLabels();
    EXPECT_EQ(wide->GetSize().x, 120);
}

TEST_F(FaderTest, CustomLabelsOnlyWithOneMoreThanTheDivisions)
{
    zwxFader* fader = Make();
    fader->SetRange(0, 225);
    fader->divisionCount = 5;
    const wxArrayString numbers = [] {
        wxArrayString texts;
        for (const char* text : {"0", "45", "90", "135", "180", "225"})
            texts.push_back(text);
        return texts;
    }();
    struct Case {
        int count;
        bool custom;
    };
    // Five divisions have six ticks, so only six labels are used; with five, seven or none the
    // ticks show the numbers, 225 / 5 = 45 apart.
    for (const Case c : {Case{6, true}, Case{5, false}, Case{7, false}, Case{0, false}}) {
        wxArrayString labels;
        for (int i = 0; i < c.count; ++i)
            labels.push_back(wxString::Format("L%d", i));
        fader->SetScaleLabels(labels);
        const wxArrayString drawn = fader->TickLabels();
        // Must hold before the loop indexes numbers. A tick reads labels only in the custom case,
        // so the shorter lists are never read past their end.
        ASSERT_EQ(drawn.size(), 6u);
        for (size_t i = 0; i < drawn.size(); ++i)
            EXPECT_EQ(drawn[i], c.custom ? labels[i] : numbers[i]) << c.count << " labels, tick " << i;
    }
}

TEST_F(FaderTest, ThrottledDragChangesAtMostOncePerWindow)
{
    zwxFader* fader = Make(true);
    fader->SetValue(50);
    ASSERT_TRUE(FocusOn(fader));
    Mouse(fader, wxEVT_LEFT_DOWN, fader->GetThumbRect().y + 5);

    // Two moves in one open window: the first is applied, the second waits for the gate.
    Mouse(fader, wxEVT_MOTION, 40, true);
    const float first = fader->GetValue();
    EXPECT_NE(first, 50);
    Mouse(fader, wxEVT_MOTION, 100, true);
    EXPECT_EQ(fader->GetValue(), first);
    // Row 100 is applied later with no further mouse event: the fader keeps the latest position
    // and takes it over when the gate opens.
    const float last = std::trunc(fader->ValueAt(100));
    ASSERT_TRUE(WaitFor([&] { return fader->GetValue() == last; }));

    // A steady drag: between two ticks of the drag timer at most one change.
    std::string trace;
    fader->Bind(wxEVT_SLIDER, [&](wxCommandEvent& e) {
        trace += 'C';
        e.Skip();
    });
    // Bound after the fader was built, so it notes the tick before handlers bound earlier run. A
    // change made while handling a tick thus follows its T, and Skip is what lets those handlers
    // run at all.
    fader->Bind(wxEVT_TIMER, [&](wxTimerEvent& e) {
        trace += 'T';
        e.Skip();
    });
    // The mouse moves on every turn of the event loop until six ticks have passed.
    int row = 20;
    ASSERT_TRUE(WaitFor([&] {
        Mouse(fader, wxEVT_MOTION, row, true);
        // Rows go 20, 23 and so on to 131, then back to 20, which stays inside the track so that
        // the value keeps changing.
        row = row >= 130 ? 20 : row + 3;
        return std::count(trace.begin(), trace.end(), 'T') >= 6 && std::count(trace.begin(), trace.end(), 'C') >= 3;
    })) << trace;
    EXPECT_GE(std::count(trace.begin(), trace.end(), 'C'), 3) << trace;
    EXPECT_GE(std::count(trace.begin(), trace.end(), 'T'), 6) << trace;
    // Two C in a row would mean two changes with no tick between them; TCTTC is fine.
    EXPECT_EQ(trace.find("CC"), std::string::npos) << trace;
}

} // namespace
