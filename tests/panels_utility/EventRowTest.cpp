/*
 * Checks one event row, the controls that edit a single scene event, on devices with four and with
 * six outputs. Input reaches the row in two ways: typed, selected, spun or ticked through helpers,
 * or as a whole event through ApplyEvent. In both the result is read from the event in the block
 * and from the text the row shows. The channel and parameter decide how the value is scaled and
 * limited, so tests choose these two before they type a value. The last test uses real mouse and
 * keyboard input instead of the helpers.
 */
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "UtilityEvents.h"
#include "UtilityKit.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/utility/LmSingleScenepanel.h"
#include "widgets/MouseDriver.h"
#include "widgets/zwxCheckBox.h"
#include "widgets/zwxDropList.h"
#include "widgets/zwxValueBox.h"

using namespace utiltest;

namespace {

// Positions in the channel list. With six outputs a position equals the stored channel number;
// with four outputs the last position, 8, stores 10.
constexpr int kEntryInA = 1;
constexpr int kEntryInB = 2;
constexpr int kEntryOut1 = 4;

struct RowFixture : LmFixture {
    explicit RowFixture(int type = 65) : LmFixture(type) {}
    // Event 2 of scene 0, the same pair of indexes MakeRow hands to the row. The row's number
    // label counts from one and so reads 3.
    CSingleScene& Event() { return Data().Utility.Ase.Scenes[0].Events[2]; }
    LmSingleScenepanel* MakeRow()
    {
        // The output count follows the node's type code, so the row's channel list fits the device
        // the fixture was made for.
        const int outputs = node->GetTypeCode() == 64 ? 4 : 6;
        return new LmSingleScenepanel(frame->panel, &Event(), node.get(), 0, 2, outputs);
    }
};

} // namespace

TEST(EventRow, TypedValuesStoreAndShowByTheirKind)
{
    struct Case {
        int channelEntry, parameterEntry;
        const char* typed;
        int stored;
        const char* shown;
    };
    // Levels are stored in steps of 0.2 dB from -30 dB: +6 dB gives (6 + 30) * 5 = 180, the limit
    // of an input, and +15 dB gives 225, the limit of an output. A threshold is stored as (dB +
    // 23) * 5, so its lowest value, -14 dB, is 45. Preset numbers are stored one lower than shown.
    const Case cases[] = {
        {kEntryInA, 1, "+6 dB", 180, "+6.0 dB"},
        {kEntryInA, 1, "+9", 180, "+6.0 dB"},
        {kEntryOut1, 1, "+15", 225, "+15.0 dB"},
        {kEntryInA, 2, "-20", 45, "-14.0 dB"},
        {kEntryInA, 0, "on", 1, "On"},
        {kEntryInA, 0, "On", 1, "On"},
        {kEntryInA, 0, "ON", 1, "On"},
        {kEntryInA, 0, "1", 0, "Off"},  // refused: the shown value returns
        {10, -1, "80", 79, "80"},
        {10, -1, "0", 0, " 1"},
    };
    for (const Case& c : cases) {
        RowFixture f;
        LmSingleScenepanel* row = f.MakeRow();
        Select(row->GetChannelList(), c.channelEntry);
        // An entry of -1 leaves the parameter as the channel choice set it: on channel 10 the row
        // picks the parameter itself.
        if (c.parameterEntry >= 0)
            Select(row->GetParameterList(), c.parameterEntry);
        Type(row->ValueBox(), c.typed);
        EXPECT_EQ(f.Event().Val.value, c.stored) << c.typed;
        EXPECT_EQ(row->ValueBox().Box()->GetValue(), c.shown) << c.typed;
        // The row edits its block only.
        EXPECT_TRUE(f.TakeWrites().empty());
    }
}

TEST(EventRow, ChannelAndParameterChoicesResetTheValue)
{
    RowFixture f;
    LmSingleScenepanel* row = f.MakeRow();
    Select(row->GetChannelList(), kEntryInA);
    Select(row->GetParameterList(), 1);
    Type(row->ValueBox(), "+6");
    ASSERT_EQ(f.Event().Val.value, 180);
    // A new channel keeps the parameter but not the value: 180 falls back to 0, the level default,
    // shown as -30.0 dB.
    Select(row->GetChannelList(), kEntryInB);
    EXPECT_EQ(f.Event().Chan.value, 2);
    EXPECT_EQ(f.Event().Par.value, 1);
    EXPECT_EQ(f.Event().Val.value, 0);
    EXPECT_EQ(row->ValueBox().Box()->GetValue(), "-30.0 dB");

    // The default of this parameter is its lowest value, 45, and not 0, which would lie outside
    // its range.
    Select(row->GetParameterList(), 2);
    EXPECT_EQ(f.Event().Val.value, 45);

    // The preset channel allows one parameter only, so the row stores 3 and locks the list.
    Select(row->GetChannelList(), 10);
    EXPECT_EQ(f.Event().Chan.value, 10);
    EXPECT_EQ(f.Event().Par.value, 3);
    EXPECT_EQ(f.Event().Val.value, 0);
    EXPECT_EQ(row->GetParameterList()->GetValue(), "Number");
    EXPECT_FALSE(row->GetParameterList()->IsEnabled());
    EXPECT_EQ(row->ValueBox().Box()->GetValue(), " 1");

    // On the way back from the preset channel parameter 3 does not exist any more: the row goes to
    // 0, the mute, and the list has its three entries again.
    Select(row->GetChannelList(), kEntryOut1);
    EXPECT_EQ(f.Event().Chan.value, 4);
    EXPECT_EQ(f.Event().Par.value, 0);
    EXPECT_EQ(row->ValueBox().Box()->GetValue(), "Off");
    EXPECT_TRUE(row->GetParameterList()->IsEnabled());
    EXPECT_EQ(row->GetParameterList()->GetCount(), 3u);
}

TEST(EventRow, FourOutputDeviceOffersNineChannels)
{
    RowFixture f(64);
    // Channel 9 has no entry of its own on a four-output device, so the row shows it as the last
    // entry, the preset.
    f.Event().Chan.value = 9;
    LmSingleScenepanel* row = f.MakeRow();
    ASSERT_EQ(row->GetChannelList()->GetCount(), 9u);
    EXPECT_EQ(row->GetChannelList()->GetValue(), "Preset");
    // Moves to another channel first, so that the stored 10 and parameter 3 below come from
    // choosing entry 8 and not from the initial state.
    Select(row->GetChannelList(), kEntryInA);
    Select(row->GetChannelList(), 8);
    EXPECT_EQ(f.Event().Chan.value, 10);
    EXPECT_EQ(f.Event().Par.value, 3);
}

TEST(EventRow, HourAndMinuteStayInTheirRanges)
{
    RowFixture f;
    LmSingleScenepanel* row = f.MakeRow();
    // Spinning stops at the ends and does not wrap: 23 plus one stays 23, and minute 0 less one
    // stays 0.
    Type(row->HourField(), "23");
    Spin(row->HourField(), 1);
    EXPECT_EQ(f.Event().TimeHH.value, 23);
    EXPECT_EQ(row->HourField().Box()->GetValue(), "23");
    Type(row->MinuteField(), "0");
    Spin(row->MinuteField(), -1);
    EXPECT_EQ(f.Event().TimeMM.value, 0);
    Spin(row->MinuteField(), 1);
    EXPECT_EQ(f.Event().TimeMM.value, 1);
    EXPECT_EQ(row->MinuteField().Box()->GetValue(), " 1");
    // Typed times lose their decimals, so 7.9 gives 7, and inner blanks, so "1 2" gives 12. Too
    // large a number is clamped, 99 to 23, while a text that is no number leaves the stored hour
    // and its display alone.
    Type(row->HourField(), "7.9");
    EXPECT_EQ(f.Event().TimeHH.value, 7);
    Type(row->HourField(), "1 2");
    EXPECT_EQ(f.Event().TimeHH.value, 12);
    Type(row->HourField(), "99");
    EXPECT_EQ(f.Event().TimeHH.value, 23);
    Type(row->HourField(), "noon");
    EXPECT_EQ(f.Event().TimeHH.value, 23);
    EXPECT_EQ(row->HourField().Box()->GetValue(), "23");
    Select(row->GetDayList(), 7);
    EXPECT_EQ(f.Event().Day.value, 7);
    EXPECT_EQ(row->GetNumber()->GetLabel(), "3");
}

TEST(EventRow, EnableGreysTheSixValueControls)
{
    RowFixture f;
    f.Event().En.value = 1;
    LmSingleScenepanel* row = f.MakeRow();
    // The six controls whose text colour shows whether the event is on: blue for on, light grey
    // for off. The stored values are not touched by the tick.
    const auto controls = [row] {
        return std::vector<wxWindow*>{row->GetDayList(),      row->HourField().Box(),      row->MinuteField().Box(),
                                      row->GetChannelList(), row->GetParameterList(), row->ValueBox().Box()};
    };
    EXPECT_TRUE(row->GetEnableBox()->GetValue());
    for (wxWindow* w : controls())
        EXPECT_EQ(w->GetForegroundColour(), wxColour(0, 0, 140));
    Tick(row->GetEnableBox(), false);
    EXPECT_EQ(f.Event().En.value, 0);
    for (wxWindow* w : controls())
        EXPECT_EQ(w->GetForegroundColour(), wxColour(200, 200, 200));
    Tick(row->GetEnableBox(), true);
    EXPECT_EQ(f.Event().En.value, 1);
    for (wxWindow* w : controls())
        EXPECT_EQ(w->GetForegroundColour(), wxColour(0, 0, 140));
}

TEST(EventRow, AppliedEventsAreClampedToTheListsBeforeTheyAreStored)
{
    struct Case {
        int type;
        int day, hour, minute, channel, parameter, value, enable;
        int wantDay, wantHour, wantMinute, wantChannel, wantParameter, wantValue, wantEnable;
        const char* shownValue;
    };
    const Case cases[] = {
        // As it comes: a preset number event onto a row that held a mute event.
        {65, 2, 10, 30, 10, 3, 50, 1, 2, 10, 30, 10, 3, 50, 1, "51"},
        // Out of every list: day, channel, parameter and enable clamped, then the value.
        {65, 9, 40, 70, 12, 7, 300, 3, 7, 23, 59, 10, 3, 79, 1, "80"},
        {65, -1, -2, -3, -4, -5, -6, -7, 0, 0, 0, 0, 0, 0, 0, "Off"},
        // Parameter 3 is the preset's only: on an input it becomes Thresh.
        {65, 0, 0, 0, 1, 3, 100, 0, 0, 0, 0, 1, 2, 100, 0, "-3.0 dB"},
        // Outputs 5 and 6 on a four-output device are shown as the preset: stored so.
        {64, 0, 0, 0, 9, 1, 200, 1, 0, 0, 0, 10, 1, 79, 1, "80"},
    };
    for (const Case& c : cases) {
        RowFixture f(c.type);
        LmSingleScenepanel* row = f.MakeRow();
        // Starts as a copy of the row's own event, so that only the seven values set below differ
        // from it.
        CSingleScene source(f.Event());
        source.Day.value = c.day;
        source.TimeHH.value = c.hour;
        source.TimeMM.value = c.minute;
        source.Chan.value = c.channel;
        source.Par.value = c.parameter;
        source.Val.value = c.value;
        source.En.value = c.enable;
        row->ApplyEvent(source);
        // The block is compared before UpdateFromDevice runs, so the clamped values are the work
        // of ApplyEvent alone. The value has to be clamped after channel and parameter, as they
        // set its range: in the last case channel 9 becomes 10, and 200, valid as a level on an
        // output, becomes 79.
        const CSingleScene& e = f.Event();
        EXPECT_EQ(std::vector<int>({e.Day.value, e.TimeHH.value, e.TimeMM.value, e.Chan.value, e.Par.value,
                                    e.Val.value, e.En.value}),
                  std::vector<int>({c.wantDay, c.wantHour, c.wantMinute, c.wantChannel, c.wantParameter,
                                    c.wantValue, c.wantEnable}))
            << c.day << "/" << c.channel;
        row->UpdateFromDevice();
        EXPECT_EQ(row->ValueBox().Box()->GetValue(), c.shownValue);
        EXPECT_EQ(row->GetParameterList()->IsEnabled(), c.wantChannel != 10);
    }
}

TEST(EventRow, BlockValuesOutsideTheListsSelectNothing)
{
    RowFixture f;
    CSingleScene& e = f.Event();
    // Each number lies past the end of its list, for example day 8 where the last entry is 7. With
    // no valid channel and parameter there is no scale for the value 17 either, so its box stays
    // empty.
    e.Day.value = 8;
    e.Chan.value = 44;
    e.Par.value = 9;
    e.Val.value = 17;
    LmSingleScenepanel* row = f.MakeRow();
    EXPECT_EQ(row->GetDayList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(row->GetChannelList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(row->GetParameterList()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(row->ValueBox().Box()->GetValue(), "");
    // The block keeps what it holds until the user chooses.
    EXPECT_EQ(e.Val.value, 17);
}

// As the user does it: a click in the drawn hour box, typed digits, Tab to leave.
TEST(EventRow, TypingIntoTheDrawnBoxAndLeavingWithTabStores)
{
    RowFixture f;
    LmSingleScenepanel* row = f.MakeRow();
    // The click position below is computed from the box's size on screen, so the row is sized and
    // the pending events are handled first.
    row->SetSize(row->GetBestSize());
    testkit::Settle();
    zwxValueBox* hour = row->HourField().Drawn();
    ASSERT_NE(hour, nullptr);
    // The box draws its own text and creates an editor only once it is clicked.
    EXPECT_FALSE(hour->HasEditor());

    testkit::MouseDriver mouse(hour);
    ASSERT_TRUE(mouse.MoveTo(hour->ClientToScreen(wxPoint(hour->GetClientSize().x / 2, 10))));
    ASSERT_TRUE(mouse.Down());
    wxUIActionSimulator sim;
    sim.MouseUp();
    ASSERT_TRUE(hour->HasEditor());
    // Simulated keys go to whichever window has the focus, so typing must wait until the editor
    // has it.
    ASSERT_TRUE(testkit::WaitFor([&] { return wxWindow::FindFocus() == hour->Editor(); }));
    // With the old text selected the digits replace it instead of being added to it.
    hour->Editor()->SelectAll();
    sim.Text("15");
    ASSERT_TRUE(testkit::WaitFor([&] { return hour->GetValue() == "15"; }));
    // Typing changes only the text in the box. The hour reaches the block when the focus leaves,
    // which the Tab below brings about.
    EXPECT_EQ(f.Event().TimeHH.value, 0);
    sim.Char(WXK_TAB);
    ASSERT_TRUE(testkit::WaitFor([&] { return f.Event().TimeHH.value == 15; }));
    EXPECT_EQ(hour->GetValue(), "15");
    // On to the minute box, which makes its own editor.
    EXPECT_TRUE(testkit::WaitFor([&] { return row->MinuteField().Drawn()->HasEditor(); }));
}
