/*
 * Checks the small indicator controls: LED bars, alarm meter bars and spin buttons. The bar tests
 * set values and read back the lit LEDs, their positions or the pixels of the drawn picture, often
 * from a table of cases. The spin button tests drive the real pointer and wait for each change of
 * state before the next input. Each test gets its own frame from the fixture, whose panel owns the
 * controls made on it.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/spinbutt.h>
#include <wx/uiaction.h>

#include "GuiKit.h"
#include "MouseDriver.h"
#include "SpinLog.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxSpinButton.h"

namespace {

using testkit::Settle;
using testkit::TestFrame;
using testkit::WaitFor;
using Leds = std::vector<int>;

// Both ends are included and LEDs count from 1; when `from` is above `to` the list is empty.
Leds Span(int from, int to)
{
    Leds leds;
    for (int n = from; n <= to; ++n)
        leds.push_back(n);
    return leds;
}

class IndicatorTest : public ::testing::Test {
protected:
    zwxBarLed* Bar(long orientation = zwxBARLED_BOTTOM_UP, int mode = 2)
    {
        // The bar has 16 LEDs. The id 77 is there to be ignored: the layout test expects
        // zwxBarLed::kWindowId instead.
        auto* bar = new zwxBarLed(t.panel, 77, wxPoint(5, 5), 16, wxBORDER_NONE | orientation);
        bar->mode = mode;
        return bar;
    }

    TestFrame t;
};

TEST_F(IndicatorTest, BarLayoutByOrientation)
{
    struct Case {
        long orientation;
        wxSize size;
        wxPoint led1;
        wxPoint led2;
    };
    // A LED takes 8 pixels, so 16 make 128. Bottom-up, LED 1 therefore starts at 128 - 8 = 120 and
    // LED 2 at 112; top-down they start at 0 and 8.
    const Case cases[] = {
        {zwxBARLED_BOTTOM_UP, {8, 128}, {0, 120}, {0, 112}},
        {zwxBARLED_TOP_DOWN, {8, 128}, {0, 0}, {0, 8}},
        {zwxBARLED_LEFT_RIGHT, {128, 8}, {0, 0}, {8, 0}},
        {zwxBARLED_RIGHT_LEFT, {128, 8}, {120, 0}, {112, 0}},
        // The first orientation bit wins.
        {zwxBARLED_BOTTOM_UP | zwxBARLED_TOP_DOWN, {8, 128}, {0, 120}, {0, 112}},
    };
    for (const Case& c : cases) {
        zwxBarLed* bar = Bar(c.orientation);
        EXPECT_EQ(bar->GetSize(), c.size) << c.orientation;
        EXPECT_EQ(bar->LedOrigin(1), c.led1) << c.orientation;
        EXPECT_EQ(bar->LedOrigin(2), c.led2) << c.orientation;
        EXPECT_EQ(bar->GetId(), zwxBarLed::kWindowId);
    }
}

TEST_F(IndicatorTest, BarValueSequences)
{
    struct Case {
        int mode;
        std::vector<int> values;
        Leds lit;
    };
    // Modes 1, 2 and 3 light the LEDs from 1 up to the value, while mode 0 lights the one LED
    // alone. Zero clears the bar. Values outside 0 to 16 change nothing, so 5 followed by -1 or 17
    // still shows 1 to 5.
    const Case cases[] = {
        {2, {5}, Span(1, 5)},
        {2, {5, 3}, Span(1, 3)},
        {2, {5, 16}, Span(1, 16)},
        {2, {5, 0}, {}},
        {2, {5, -1}, Span(1, 5)},
        {2, {5, 17}, Span(1, 5)},
        {1, {4, 9}, Span(1, 9)},
        {0, {4, 6}, {6}},
        {0, {4, 6, 0}, {}},
        {3, {16, 1}, {1}},
    };
    for (const Case& c : cases) {
        zwxBarLed* bar = Bar(zwxBARLED_BOTTOM_UP, c.mode);
        for (int v : c.values)
            bar->SetValue(v);
        EXPECT_EQ(bar->LitLeds(), c.lit) << "mode " << c.mode << ", last value " << c.values.back();
    }

    // The same index again lights a LED that an owner switched off directly.
    zwxBarLed* bar = Bar();
    bar->SetValue(3);
    // The array counts from 0, so leds[2] is LED 3. The second SetValue(3) must light it again,
    // which it would not if an unchanged value were skipped.
    bar->leds[2].state = 0;
    bar->SetValue(3);
    EXPECT_EQ(bar->LitLeds(), Span(1, 3));
}

TEST_F(IndicatorTest, CentredValuesLightFromTheMiddle)
{
    struct Case {
        int value;
        Leds lit;
    };
    // The middle lies between LEDs 8 and 9. A value up to 8 lights from itself to 8, a higher one
    // from 9 to itself: 5 gives 5 to 8, and 12 gives 9 to 12.
    const Case cases[] = {
        {8, {8}}, {9, {9}}, {1, Span(1, 8)}, {16, Span(9, 16)}, {5, Span(5, 8)}, {12, Span(9, 12)}, {0, {}},
    };
    zwxBarLed* bar = Bar();
    for (const Case& c : cases) {
        bar->SetCentredValue(c.value);
        EXPECT_EQ(bar->LitLeds(), c.lit) << c.value;
    }
    // 17 and -1 are out of range and leave the 4 to 8 of the first call lit.
    bar->SetCentredValue(4);
    bar->SetCentredValue(17);
    bar->SetCentredValue(-1);
    EXPECT_EQ(bar->LitLeds(), Span(4, 8));

    // In mode 0 a centred value lights nothing.
    zwxBarLed* dots = Bar(zwxBARLED_BOTTOM_UP, 0);
    dots->SetCentredValue(12);
    EXPECT_TRUE(dots->LitLeds().empty());
}

// A repaint shows the LEDs as they are: a pattern drawn before comes back from the bar's
// cache, and a LED's colour, the background or the size make a new picture.
TEST_F(IndicatorTest, BarPictureFollowsTheLeds)
{
    zwxBarLed* bar = Bar();
    // Two pixels wider and higher than the LEDs' 8 by 128, so that a strip of background is left
    // to test.
    const wxSize wide(10, 130);
    // Asks for the picture anew on each call, so it sees what the bar would draw at that moment.
    auto pixel = [bar, &wide](const wxPoint& at) {
        const wxImage image = bar->Picture(wide).ConvertToImage();
        return wxColour(image.GetRed(at.x, at.y), image.GetGreen(at.x, at.y), image.GetBlue(at.x, at.y));
    };
    // A LED's own origin falls on its outline; 4 pixels right and down is inside its fill. x = 9
    // lies beyond the 8 pixels of the LEDs, on the background.
    const wxPoint fill = bar->LedOrigin(1) + wxPoint(4, 4);
    const wxPoint outline = bar->LedOrigin(1);
    const wxPoint beside(9, 0);
    bar->SetBackgroundColour(wxColour(60, 60, 60));
    bar->leds[0].colour = 1;

    struct Step {
        int value;
        int colour;
        wxColour fill;
        wxColour outline;
    };
    // The third step returns to the first pattern after another one was drawn. The fourth changes
    // only the colour, so a cache that looked at the lit state alone would give back the wrong
    // picture.
    const Step steps[] = {
        {1, 1, zwxBarLed::FillColour(1, 1), zwxBarLed::OutlineColour(1, 1)},
        {0, 1, zwxBarLed::FillColour(0, 1), zwxBarLed::OutlineColour(0, 1)},
        {1, 1, zwxBarLed::FillColour(1, 1), zwxBarLed::OutlineColour(1, 1)},
        {1, 4, zwxBarLed::FillColour(1, 4), zwxBarLed::OutlineColour(1, 4)},
        {0, 4, zwxBarLed::FillColour(0, 4), zwxBarLed::OutlineColour(0, 4)},
    };
    for (const Step& step : steps) {
        bar->leds[0].colour = step.colour;
        bar->SetValue(step.value);
        EXPECT_EQ(pixel(fill), step.fill) << step.value << " " << step.colour;
        EXPECT_EQ(pixel(outline), step.outline) << step.value << " " << step.colour;
    }
    EXPECT_EQ(pixel(beside), wxColour(60, 60, 60));
    bar->SetBackgroundColour(wxColour(200, 10, 10));
    EXPECT_EQ(pixel(beside), wxColour(200, 10, 10));
    EXPECT_EQ(bar->Picture(wxSize(8, 128)).GetSize(), wxSize(8, 128));
    EXPECT_EQ(bar->Picture(wide).GetSize(), wide);
}

TEST_F(IndicatorTest, MeterBarKeepsItsValueAboveTheMaximumButRepaints)
{
    auto* bar = new zwxMeterBar(t.panel, wxID_ANY, 15, 15, wxColour(0, 255, 0), wxColour(255, 0, 0), wxPoint(9, 9),
                                wxSize(20, 80), 0x205010, "");
    int paints = 0;
    bar->Bind(wxEVT_PAINT, [&](wxPaintEvent& e) {
        ++paints;
        // Without Skip the bar's own paint handler would not run.
        e.Skip();
    });
    Settle();
    EXPECT_EQ(bar->GetBarRect().GetSize(), wxSize(10, 64));

    bar->SetValue(7);
    EXPECT_EQ(bar->GetValue(), 7);
    // Whole-number division: 64 * 7 / 15 = 448 / 15 = 29 pixels.
    EXPECT_EQ(bar->FilledHeight(), 64 * 7 / 15);
    paints = 0;
    bar->SetValue(16);
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    EXPECT_EQ(bar->GetValue(), 7);
    // A negative value is refused too, so the 7 remains.
    bar->SetValue(-1);
    EXPECT_EQ(bar->GetValue(), 7);
    bar->SetValue(15);
    EXPECT_EQ(bar->FilledHeight(), 64);
}

TEST_F(IndicatorTest, MeterBarWithoutFullScaleDrawsEmpty)
{
    // With a maximum of zero or less there is no scale to divide by, and the filled height has to
    // be 0.
    for (int maximum : {0, -4}) {
        auto* bar = new zwxMeterBar(t.panel, wxID_ANY, maximum, 1, *wxGREEN, *wxRED, wxDefaultPosition,
                                    wxSize(20, 80), 0x205010, "");
        bar->SetValue(0);
        EXPECT_EQ(bar->FilledHeight(), 0);
        bar->Refresh();
        // Update paints at once, so the drawing code runs with this maximum inside the test.
        bar->Update();
    }
}

TEST_F(IndicatorTest, SpinButtonsStepInTheirOneDirection)
{
    auto* minus = new zwxSpinButton(t.panel, 701, wxDefaultPosition, wxSize(16, 20), false);
    auto* plus = new zwxSpinButton(t.panel, 702, wxDefaultPosition, wxSize(16, 20), true);
    // 16 pixels wide at x = 20, the first button ends where the second begins, at 36, so they
    // touch without overlapping.
    minus->Move(20, 20);
    plus->Move(36, 20);
    // Handled on the parent: the events travel up like the platform's spin events.
    testkit::SpinLog log(t.panel);
    std::vector<testkit::SpinLog::Spin>& spins = log.spins;
    Settle();
    EXPECT_EQ(plus->GetSize(), wxSize(16, 20));

    wxUIActionSimulator sim;
    for (zwxSpinButton* button : {plus, minus}) {
        // Upper and lower half alike.
        for (int y : {4, 16}) {
            // Cleared for each click, so that the count of one below belongs to this click alone.
            spins.clear();
            ASSERT_TRUE(testkit::MouseDriver(button).MoveTo(button->GetScreenRect().GetPosition() + wxPoint(8, y)));
            sim.MouseDown();
            // The simulated press reaches the button through the event loop. Waiting for it here,
            // and for the release below, keeps the two apart.
            ASSERT_TRUE(WaitFor([&] { return button->IsPressed(); }));
            sim.MouseUp();
            ASSERT_TRUE(WaitFor([&] { return !button->IsPressed(); }));
            ASSERT_EQ(spins.size(), 1u);
            EXPECT_EQ(spins[0].type, button->IsUp() ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN);
            EXPECT_EQ(spins[0].id, button->GetId());
        }
    }

    spins.clear();
    // The keys go to the minus button, and both give a step down: the button's direction decides,
    // not the arrow.
    for (int key : {WXK_UP, WXK_DOWN}) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = key;
        minus->GetEventHandler()->ProcessEvent(event);
    }
    ASSERT_EQ(spins.size(), 2u);
    EXPECT_EQ(spins[0].type, wxEVT_SPIN_DOWN);
    EXPECT_EQ(spins[1].type, wxEVT_SPIN_DOWN);
}

TEST_F(IndicatorTest, HeldSpinButtonRepeatsUntilReleased)
{
    auto* plus = new zwxSpinButton(t.panel, 703, wxDefaultPosition, wxSize(16, 20), true);
    int ups = 0;
    t.panel->Bind(wxEVT_SPIN_UP, [&](wxSpinEvent&) { ++ups; });
    Settle();
    wxUIActionSimulator sim;
    ASSERT_TRUE(testkit::MouseDriver(plus).MoveTo(plus->GetScreenRect().GetPosition() + wxPoint(8, 10)));
    sim.MouseDown();
    // A single click gives one step, as the test above shows, so three steps without a release
    // prove the repeat.
    ASSERT_TRUE(WaitFor([&] { return ups >= 3; }));
    sim.MouseUp();
    ASSERT_TRUE(WaitFor([&] { return !plus->IsPressed(); }));
    // Counted only after the release has been seen, so steps made while the button was still held
    // are included.
    const int after = ups;
    // Past the time a held button would have stepped again.
    ASSERT_TRUE(sonvia::test::WaitTimerPeriod(std::chrono::milliseconds(600)));
    EXPECT_EQ(ups, after);
}

} // namespace
