/*
 * Checks the level meter widgets against expected LEDs, labels, colours, layout, timing and
 * repainting. A test writes a reading into a CVum block that the meter was given by pointer when
 * it was made, then either calls RefreshValue itself or lets timer ticks do the work, and reads
 * the outcome back from the bar. Make and the MeterKind factories let one test body run over
 * several meter classes; tests that need a particular style, a null block or a set modified flag
 * construct the meter directly. A block has to outlive a meter that may still refresh, so loops
 * that refresh or tick destroy the meter before the block goes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include <wx/dcclient.h>

#include "GuiKit.h"
#include "ManualTimers.h"
#include "model/CVum.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"

namespace {

using testkit::Settle;
using testkit::TestFrame;
using testkit::WaitFor;
using Leds = std::vector<int>;
using MeterFactory = std::function<sonvia::VumMeter*(wxWindow*, CVum*)>;

// Both ends are included: Span(1, 3) is {1, 2, 3}. A `from` above `to` gives an empty list.
Leds Span(int from, int to)
{
    Leds leds;
    for (int n = from; n <= to; ++n)
        leds.push_back(n);
    return leds;
}

// Appends without sorting or removing duplicates. The comparison with LitLeds goes by position, so
// the lower LEDs must come first, as in Join(Span(1, 13), {16}).
Leds Join(Leds a, const Leds& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The style is captured by value, so the factory stays valid after this call returns. The parent
// window owns the meter it makes; callers end it early with Destroy, not delete.
template <class Meter>
MeterFactory Factory(long style = 0x205210)
{
    return [style](wxWindow* parent, CVum* block) -> sonvia::VumMeter* {
        return new Meter(parent, 900, block, wxDefaultPosition, wxSize(30, 150), style, "");
    };
}

// The case tables keep pointers to the constants of this type below, so those must stay at
// namespace scope. The name serves only to tell failures apart in loops over several classes.
struct MeterKind {
    const char* name;
    MeterFactory make;
};

const MeterKind kIn{"zwxInVumBar16", Factory<zwxInVumBar16>()};
const MeterKind kOut{"zwxOutVumBar16", Factory<zwxOutVumBar16>()};
const MeterKind kLevel{"zwxLevelVumdBuBar16", Factory<zwxLevelVumdBuBar16>()};
const MeterKind kReduct{"zwxVumReduct16", Factory<zwxVumReduct16>()};
const MeterKind kDGain{"zwxDGainVumBar16", Factory<zwxDGainVumBar16>()};

class MeterTest : public ::testing::Test {
protected:
    // The flag has to be cleared before construction, not after: a zwxOutVumBar16 made on a block
    // marked modified does not start its timer.
    sonvia::VumMeter* Make(const MeterKind& kind, CVum& block)
    {
        block.Reading.GlobalInfo.modified = 0;
        return kind.make(t.panel, &block);
    }

    // The fixture is built anew for each test, so meters left undestroyed go with this frame and
    // don't reach the next test.
    TestFrame t{wxSize(700, 300)};
};

// On the input meter 17 lights LED 16 alone and 30 adds LEDs 1 to 13 (30 - 17), while 31 lights
// the full bar. On the output meter LED 16 comes in one step earlier: 16 lights it alone and 20
// adds 1 to 4 (20 - 16). The gain meter grows from its middle: 1 lights 8 down to 1, and 16 lights
// 9 up to 16.
TEST_F(MeterTest, ReadingsLightTheLedsOfEachRule)
{
    struct Case {
        const MeterKind* kind;
        // Applied in order to one meter, with the LEDs checked only after the last. The earlier
        // ones set up what a later reading must replace or leave alone: the level meter given 6
        // and then 99 still shows 1 to 6.
        std::vector<int> readings;
        Leds lit;
    };
    const Case cases[] = {
        {&kIn, {0}, {}},
        {&kIn, {1}, {1}},
        {&kIn, {16}, Span(1, 16)},
        {&kIn, {17}, {16}},
        {&kIn, {30}, Join(Span(1, 13), {16})},
        {&kIn, {31}, Span(1, 16)},
        {&kIn, {20, 5}, Span(1, 5)},
        {&kIn, {16, 30}, Join(Span(1, 13), {16})},
        {&kIn, {30, 31}, Span(1, 16)},
        // A negative reading only switches LED 16 off; above 31 counts as 31.
        {&kIn, {9, -5}, Span(1, 9)},
        {&kIn, {30, -1}, Span(1, 13)},
        {&kIn, {250}, Span(1, 16)},
        {&kOut, {15}, Span(1, 15)},
        {&kOut, {16}, {16}},
        {&kOut, {20}, Join(Span(1, 4), {16})},
        {&kOut, {31}, Span(1, 16)},
        {&kOut, {31, 16}, {16}},
        {&kOut, {30, 15}, Span(1, 15)},
        {&kOut, {20, -3}, Span(1, 4)},
        {&kLevel, {16}, Span(1, 16)},
        {&kLevel, {16, 17}, Span(1, 16)},
        {&kLevel, {16, 31}, Span(1, 16)},
        {&kLevel, {6, 3}, Span(1, 3)},
        {&kLevel, {6, 99}, Span(1, 6)},
        {&kLevel, {6, -1}, Span(1, 6)},
        {&kReduct, {3}, Span(1, 3)},
        {&kReduct, {3, 20}, Span(1, 3)},
        {&kReduct, {3, -2}, Span(1, 3)},
        {&kDGain, {8}, {8}},
        {&kDGain, {9}, {9}},
        {&kDGain, {1}, Span(1, 8)},
        {&kDGain, {16}, Span(9, 16)},
        {&kDGain, {16, 0}, {}},
        {&kDGain, {12, 17}, Span(9, 12)},
        {&kDGain, {12, -4}, Span(9, 12)},
    };
    for (const Case& c : cases) {
        CVum block;
        sonvia::VumMeter* meter = Make(*c.kind, block);
        for (int reading : c.readings) {
            // Refreshing by hand keeps the event loop out, so no timer tick can come between the
            // readings of a case.
            block.Reading.value = reading;
            meter->RefreshValue();
        }
        EXPECT_EQ(meter->GetBar()->LitLeds(), c.lit) << c.kind->name << " last reading " << c.readings.back();
        meter->Destroy();
    }
}

// Pins the fixed look of each class: the label texts by row, the LED colours, the direction of the
// bar and its size.
TEST_F(MeterTest, BarsAndLabelsOfEachClass)
{
    struct Case {
        const MeterKind* kind;
        int orientation;
        const char* rows[5]; // rows 1, 2, 7, 12 and 16
        Leds colours;        // LED 1 first
    };
    const Case cases[] = {
        {&kIn, zwxBARLED_BOTTOM_UP, {"Clip", "- 4", "-14", "-24", "sig"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 4}},
        {&kOut, zwxBARLED_BOTTOM_UP, {"limit", "- 2", "-12", "-22", "-30"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 3}},
        {&kLevel, zwxBARLED_BOTTOM_UP, {"Clip", "+16", "+ 6", "- 4", "sig"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 4}},
        {&kReduct, zwxBARLED_TOP_DOWN, {"- 1", "", "-12", "-22", "-30"},
         {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}},
        {&kDGain, zwxBARLED_BOTTOM_UP, {"+14", "+12", "+ 2", "- 6", "-14"},
         {4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2}},
    };
    // Must stay in ascending order and in step with Case::rows, because the loop below walks both
    // with the single index k.
    const int labelledRows[] = {1, 2, 7, 12, 16};
    for (const Case& c : cases) {
        CVum block;
        sonvia::VumMeter* meter = Make(*c.kind, block);
        const wxArrayString& labels = meter->GetLabels();
        // Fatal, because the loop below indexes up to labels[15].
        ASSERT_EQ(labels.size(), 16u) << c.kind->name;
        // k moves on only when its row is reached: at row 7, k is 2, so labels[6] is compared with
        // rows[2]. Rows not listed must have no text.
        for (int row = 1, k = 0; row <= 16; ++row) {
            const bool labelled = k < 5 && labelledRows[k] == row;
            EXPECT_EQ(labels[row - 1], labelled ? wxString(c.rows[k]) : wxString()) << c.kind->name << " row " << row;
            k += labelled ? 1 : 0;
        }
        zwxBarLed* bar = meter->GetBar();
        EXPECT_EQ(bar->GetOrientation(), c.orientation) << c.kind->name;
        EXPECT_EQ(bar->GetSize(), wxSize(8, 128)) << c.kind->name;
        Leds colours;
        for (const auto& led : bar->leds)
            colours.push_back(led.colour);
        EXPECT_EQ(colours, c.colours) << c.kind->name;
        // The bar and its labels sit inside the meter.
        EXPECT_TRUE(wxRect(meter->GetClientSize()).Contains(meter->GetBarRect())) << c.kind->name;
    }

    // The top-down reduction bar puts row r beside LED r; bottom-up bars beside LED 17 - r.
    CVum block;
    auto* reduct = Make(kReduct, block);
    auto* in = Make(kIn, block);
    // y = 0 is the top of the bar, so these two checks tell the directions apart: LED 1 is
    // uppermost on the top-down bar and LED 16 on the bottom-up one.
    EXPECT_EQ(reduct->GetBar()->LedOrigin(1).y, 0);
    EXPECT_EQ(in->GetBar()->LedOrigin(16).y, 0);
}

// Built directly because kIn's factory is tied to a single style.
TEST_F(MeterTest, InputMeterStylesBothGiveABottomUpBar)
{
    for (long style : {0x205210L, 0x205230L}) {
        CVum block;
        block.Reading.value = 3;
        auto* meter = new zwxInVumBar16(t.panel, wxID_ANY, &block, wxDefaultPosition, wxSize(30, 150), style, "");
        meter->RefreshValue();
        EXPECT_EQ(meter->GetBar()->GetOrientation(), zwxBARLED_BOTTOM_UP) << style;
        EXPECT_EQ(meter->GetBar()->LitLeds(), Span(1, 3)) << style;
        meter->Destroy();
    }
}

// A high reading comes first, then 12, which is in range for all five classes: the gain meter
// ignores 30 but shows 12 as LEDs 9 to 12.
TEST_F(MeterTest, ClearingDarkensTheMeterAndZeroesItsBlock)
{
    for (const MeterKind* kind : {&kIn, &kOut, &kLevel, &kReduct, &kDGain}) {
        CVum block;
        sonvia::VumMeter* meter = Make(*kind, block);
        block.Reading.value = 30;
        meter->RefreshValue();
        block.Reading.value = 12;
        meter->RefreshValue();
        // Without this the darkness check after ClearValue would also pass on a meter that had
        // never lit.
        ASSERT_FALSE(meter->GetBar()->LitLeds().empty()) << kind->name;
        meter->ClearValue();
        EXPECT_EQ(block.Reading.value, 0) << kind->name;
        EXPECT_TRUE(meter->GetBar()->LitLeds().empty()) << kind->name;
        meter->Destroy();
    }
}

// A null block is a permitted argument: refreshing and clearing must both cope with it and light
// nothing.
TEST_F(MeterTest, UnboundMeterStaysDark)
{
    auto* meter = new zwxVumReduct16(t.panel, wxID_ANY, nullptr, wxDefaultPosition, wxSize(30, 150), 0, "");
    meter->RefreshValue();
    meter->ClearValue();
    EXPECT_TRUE(meter->GetBar()->LitLeds().empty());
    Settle();
}

TEST_F(MeterTest, MeterFollowsItsBlockWithinTwoTicks)
{
    for (const MeterKind* kind : {&kIn, &kOut, &kLevel, &kReduct, &kDGain}) {
        CVum block;
        sonvia::VumMeter* meter = Make(*kind, block);
        ASSERT_TRUE(meter->IsTimerRunning()) << kind->name;
        int ticks = 0;
        // A handler bound later is tried first, so this one counts the tick before the meter's own
        // handling. Skip passes the event on; without it the meter would never refresh.
        meter->Bind(wxEVT_TIMER, [&](wxTimerEvent& e) {
            ++ticks;
            e.Skip();
        });
        block.Reading.value = 5;
        const int start = ticks;
        // The wait ends on lit LEDs or on the second tick, whichever comes first. The check below
        // then tells success from a meter that ticked twice and stayed dark.
        ASSERT_TRUE(WaitFor([&] { return !meter->GetBar()->LitLeds().empty() || ticks - start >= 2; }))
            << kind->name;
        EXPECT_FALSE(meter->GetBar()->LitLeds().empty()) << kind->name << " after " << ticks - start << " ticks";
        // The bound handler refers to `ticks`, a local of this pass, so the meter must be gone
        // before the pass ends.
        meter->Destroy();
        Settle();
    }
}

// A page of meters made together wakes the event loop once a period: every meter's tick
// comes from one timer, which goes on for the others when one is destroyed.
TEST_F(MeterTest, MetersTickOnOneTimer)
{
    // The meters are made within one toolkit tick of the timers' time.
    testkit::ManualTimers time;
    // Held by pointer so that a block keeps its address when the vector grows; the meters go on
    // reading through that address.
    std::vector<std::unique_ptr<CVum>> blocks;
    std::vector<sonvia::VumMeter*> meters;
    // Sized in advance because the handlers index into it.
    std::vector<std::vector<const wxTimer*>> timers(5);
    const MeterKind* kinds[] = {&kIn, &kOut, &kLevel, &kReduct, &kDGain};
    for (size_t i = 0; i < 5; ++i) {
        blocks.push_back(std::make_unique<CVum>());
        meters.push_back(Make(*kinds[i], *blocks.back()));
        meters.back()->Bind(wxEVT_TIMER, [&timers, i](wxTimerEvent& e) {
            // Records which toolkit timer stands behind the meter's shared one. The addresses are
            // only compared, never followed.
            timers[i].push_back(static_cast<const sonvia::SharedTimer&>(e.GetTimer()).Source());
            e.Skip();
        });
    }
    // Taken out of `meters` as well, so that the closing loop does not destroy it a second time.
    // Its block stays in `blocks`.
    meters[4]->Destroy();
    meters.pop_back();
    Settle();
    timers[4].clear();
    // Manual time stands still while the meters are made, so they all start at one instant. Three
    // periods leave room for the two ticks wanted from each of the remaining four.
    ASSERT_TRUE(time.RunUntil(
        [&] { return std::all_of(timers.begin(), timers.begin() + 4, [](const auto& got) { return got.size() >= 2; }); },
        time.Now() + std::chrono::milliseconds(3 * sonvia::VumMeter::kPeriodMs)));
    // Four separate timers would need eight rings to give each meter two ticks; one shared timer
    // needs two.
    EXPECT_EQ(time.Rings(), 2);
    for (size_t i = 0; i < 4; ++i)
        for (const wxTimer* timer : timers[i])
            EXPECT_EQ(timer, timers[0][0]) << kinds[i]->name;
    for (sonvia::VumMeter* meter : meters)
        meter->Destroy();
    Settle();
}

// Made without Make, which would clear the flag under test. The reading of 7 is in place
// beforehand, so a dark bar after the wait shows that neither construction nor a tick picked it
// up; a refresh by hand still does.
TEST_F(MeterTest, OutputMeterMarkedModifiedWaitsForItsPanel)
{
    CVum block;
    block.Reading.GlobalInfo.modified = 1;
    block.Reading.value = 7;
    auto* meter = new zwxOutVumBar16(t.panel, wxID_ANY, &block, wxDefaultPosition, wxSize(30, 150), 0, "");
    EXPECT_FALSE(meter->IsTimerRunning());
    // Past a few periods of a running meter's poll.
    ASSERT_TRUE(sonvia::test::WaitTimerPeriod(std::chrono::milliseconds(250)));
    EXPECT_TRUE(meter->GetBar()->LitLeds().empty());
    meter->RefreshValue();
    EXPECT_EQ(meter->GetBar()->LitLeds(), Span(1, 7));
}

// A ticking meter repaints its LED bar alone: the page beneath is drawn only where the bar
// of the meter whose reading changes stands, and not at all while the readings stay, whether
// the meters were made on a shown page or, as editor pages are built, on a page whose frame is
// shown afterwards.
TEST_F(MeterTest, TickingMetersRepaintThePageOnlyUnderTheirBars)
{
    for (const bool madeBeforeShown : {false, true}) {
        SCOPED_TRACE(madeBeforeShown ? "made before its frame is shown" : "made on a shown page");
        using Later = std::unique_ptr<wxFrame, decltype([](wxFrame* frame) { frame->Destroy(); })>;
        // The deleter calls Destroy, as a top-level window requires, and also runs when a failed
        // ASSERT leaves the test early.
        Later later(madeBeforeShown ? new wxFrame(nullptr, wxID_ANY, "later", wxPoint(0, 0), wxSize(700, 300)) : nullptr);
        wxWindow* parent = later ? static_cast<wxWindow*>(later.get()) : t.panel;
        auto* page = new wxPanel(parent, wxID_ANY, wxPoint(0, 0), wxSize(680, 280));
        std::vector<wxWindow*> bars;
        bool ticking = false;
        int outside = 0;
        wxRect firstOutside;
        // The paint DC is created even when nothing is recorded: on Windows an update region that
        // no paint DC validates brings the paint event back again and again.
        page->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
            wxPaintDC dc(page);
            if (!ticking)
                return;
            // Takes the first bar's rectangle away from each piece of the update region; whatever
            // remains was drawn outside it. The bar is a child of the meter, not of the page, so
            // its position goes through screen coordinates to reach the page's own.
            for (wxRegionIterator part(page->GetUpdateRegion()); part; ++part) {
                wxRegion left(part.GetRect());
                wxWindow* bar = bars.front();
                left.Subtract(wxRect(page->ScreenToClient(bar->GetScreenPosition()), bar->GetSize()));
                if (!left.IsEmpty() && outside++ == 0)
                    firstOutside = left.GetBox();
            }
        });
        std::vector<std::unique_ptr<CVum>> blocks;
        std::vector<int> barPaints(32, 0);
        for (int i = 0; i < 32; ++i) {
            blocks.push_back(std::make_unique<CVum>());
            // These meters bypass Make, so the flag is cleared here, again before construction.
            blocks.back()->Reading.GlobalInfo.modified = 0;
            const MeterKind* kinds[] = {&kIn, &kOut, &kLevel, &kReduct, &kDGain};
            sonvia::VumMeter* meter = kinds[i % 5]->make(page, blocks.back().get());
            // Two rows of sixteen: meter 17 stands at (40, 140).
            meter->Move((i % 16) * 40, (i / 16) * 140);
            bars.push_back(meter->GetBar());
            // Skip lets the bar go on to paint itself after it has been counted.
            meter->GetBar()->Bind(wxEVT_PAINT, [&barPaints, i](wxPaintEvent& e) {
                ++barPaints[i];
                e.Skip();
            });
        }
        if (later) {
            later->Show();
            ASSERT_TRUE(WaitFor([&] { return later->IsShownOnScreen(); }));
        }
        // A loaded machine draws 32 meters slowly: the deadlines are generous.
        ASSERT_TRUE(WaitFor([&] { return *std::min_element(barPaints.begin(), barPaints.end()) >= 1; }));
        ASSERT_TRUE(testkit::WaitForPaintsToStop({page}));
        // Recording starts only once the first full paints have died down; they cover the whole
        // page and would count as drawing outside the bars.
        ticking = true;
        for (int& paints : barPaints)
            paints = 0;
        int reading = 0;
        // Only the first meter's reading changes.
        ASSERT_TRUE(WaitFor([&] {
            // Each poll writes a new reading, cycling through 0 to 31, so the first meter keeps
            // having something to repaint until three paints are seen. The other blocks stay
            // untouched.
            blocks.front()->Reading.value = reading % 32;
            ++reading;
            return barPaints.front() >= 3;
        }));
        // Switched off before the teardown, whose paints may cover any part of the page.
        ticking = false;
        EXPECT_EQ(outside, 0) << "the page was drawn outside the bars, first at " << firstOutside.x << ","
                              << firstOutside.y << " " << firstOutside.width << "x" << firstOutside.height;
        // The paint handlers refer to locals of this pass, and a frame's Destroy is completed
        // later by the event loop, so the pass settles before those locals go.
        if (later)
            later.reset();
        else
            page->Destroy();
        Settle();
    }
}

// The size goes from 30x150 to 80x300. Both the rectangle the meter reports and the bar window's
// real one are compared, since either could move without the other.
TEST_F(MeterTest, ALaterResizeKeepsTheLayout)
{
    CVum block;
    sonvia::VumMeter* meter = Make(kIn, block);
    const wxRect bar = meter->GetBarRect();
    const wxPoint labels = meter->GetLabelOrigin();
    meter->SetSize(80, 300);
    Settle();
    EXPECT_EQ(meter->GetBarRect(), bar);
    EXPECT_EQ(meter->GetBar()->GetRect(), bar);
    EXPECT_EQ(meter->GetLabelOrigin(), labels);
}

} // namespace
