/*
 * Tests the crossover section and the compact output level control of a satellite speaker by
 * typing, choosing, stepping and sending plot events. Every action is checked along two paths:
 * register writes taken from the fake main window, and notifications that reach the log panel once
 * the event queue has run. TakeWrites empties the record, so a call before the first action drops
 * what building the panel sent. Crossover registers are 0 and 1 for the type and frequency of
 * filter 0, and 3 and 4 for filter 1.
 */
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "panels/common/ColourButton.h"
#include "panels/eq/PresetExchange.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxSpinButton.h"

using namespace sonvia;
using paneltest::SpeakerFixture;
using paneltest::Write;
using paneltest::Select;
using paneltest::Type;

namespace {

constexpr int kNick = 5;
// Both pages belong to output 0, which the fixture calls Low; output 1 serves only as the source
// of a saved file.
constexpr int kXoverLow = 0x1107;
constexpr int kLevelLow = 0x1100;

struct XoverFixture : SpeakerFixture {
    XoverFixture() { main.options.m_accessLevel = 3; }
    CXover& Low() { return Data().Outputs[0].Xover; }
    CXover& High() { return Data().Outputs[1].Xover; }
    XoverSection* Make(CXover& xover) { return new BrisaXoverpanel(log, &xover, node.get()); }
};

} // namespace

TEST(XoverSection, ListPositionStoresTheRowsKind)
{
    XoverFixture f;
    XoverSection* section = f.Make(f.Low());
    XovRow* high = section->GetRow(0);
    XovRow* low = section->GetRow(1);
    EXPECT_EQ(high->GetSideLabel()->GetValue(), "HP");
    EXPECT_EQ(low->GetSideLabel()->GetValue(), "LP");
    EXPECT_EQ(high->GetSideLabel()->GetBackgroundColour(), wxColour(254, 192, 50));
    EXPECT_EQ(low->GetSideLabel()->GetBackgroundColour(), wxColour(76, 186, 41));
    f.TakeWrites();
    // The same position gives different codes: the low-pass row stores 5 as it is, the high-pass
    // row adds 12 and stores 17. Position 0 is flat and stores 0 on the high-pass row too.
    Select(low->GetTypeList(), 5);
    Select(high->GetTypeList(), 5);
    Select(high->GetTypeList(), 0);
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kXoverLow, 3, 5, 1}, {kNick, kXoverLow, 0, 17, 1},
                                                  {kNick, kXoverLow, 0, 0, 1}}));

    // A high-pass code shown on the low-pass row selects its kind; 25 shows as flat.
    f.Low().Filters[1].Type.value = 19;
    f.Low().Filters[0].Type.value = 25;
    section->UpdateFromDevice(256, 7, 256, 0);
    // 19 - 12 = 7, so the row shows the matching position even though the code belongs to the
    // other kind.
    EXPECT_EQ(low->GetTypeList()->GetSelection(), 7);
    EXPECT_EQ(high->GetTypeList()->GetSelection(), 0);
}

TEST(XoverSection, FrequencyEntryStepsAndDrags)
{
    XoverFixture f;
    f.main.settings.m_frequencyDrag = 1;
    // The limits are codes, not Hz, and are set before the section is built.
    f.Low().Filters[1].Freq.GlobalInfo.min = 18;
    f.Low().Filters[1].Freq.GlobalInfo.max = 120;
    f.Low().Filters[1].Freq.value = 18;
    XoverSection* section = f.Make(f.Low());
    XovRow* low = section->GetRow(1);
    f.TakeWrites();
    // 50 Hz falls between two codes, so the field shows the value of code 34, 50.8 Hz. 10000 is
    // held at code 120, shown as 1000 Hz, and "abc" puts the old text back without a write.
    Type(low->FreqField(), "50");
    EXPECT_EQ(low->FreqField().Box()->GetValue(), "50.8 Hz");
    Type(low->FreqField(), "10000");
    EXPECT_EQ(low->FreqField().Box()->GetValue(), "1000 Hz");
    Type(low->FreqField(), "abc");
    EXPECT_EQ(low->FreqField().Box()->GetValue(), "1000 Hz");
    low->FreqField().onStep(-1);
    wxCommandEvent drag(EVT_PLOT_HANDLE_CHANGE);
    drag.SetInt(1);
    // The GAIN drag must be ignored, as a crossover row has only a frequency to drag; it adds no
    // write. The FREQ drag to 200 is stored as code 74.
    drag.SetString("GAIN");
    drag.SetExtraLong(6);
    low->GetEventHandler()->ProcessEvent(drag);
    drag.SetString("FREQ");
    drag.SetExtraLong(200);
    low->GetEventHandler()->ProcessEvent(drag);
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kXoverLow, 4, 34, 1}, {kNick, kXoverLow, 4, 120, 1},
                                                  {kNick, kXoverLow, 4, 119, 1}, {kNick, kXoverLow, 4, 74, 1}}));
    testkit::Settle();
    int freqNotes = 0;
    for (size_t i = 0; i < f.log->texts.size(); ++i)
        freqNotes += f.log->texts[i] == "XOVER;FREQ" && f.log->numbers[i] == 1;
    // Three typed entries, one step and one FREQ drag make five notes against four writes: an
    // entry that changes nothing still notifies.
    EXPECT_EQ(freqNotes, 5);
}

TEST(XoverSection, SelectionFromTheGraphHighlightsOneRow)
{
    XoverFixture f;
    XoverSection* section = f.Make(f.Low());
    // Row 1 starts highlighted, so the test also shows that it lets go when row 0 is selected.
    section->GetRow(1)->Highlight();
    for (int row : {0, 1}) {
        wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
        // Both rows get the same event with index 0, and each has to decide whether it is meant.
        select.SetInt(0);
        section->GetRow(row)->GetEventHandler()->ProcessEvent(select);
    }
    testkit::Settle();
    EXPECT_TRUE(section->GetRow(0)->IsHighlighted());
    EXPECT_FALSE(section->GetRow(1)->IsHighlighted());
    ASSERT_FALSE(f.log->texts.empty());
    EXPECT_EQ(f.log->texts.back(), "XOVER;SETFOCUS");
    EXPECT_EQ(f.log->numbers.back(), 0);
}

TEST(XoverSection, LoadedFileWritesBothFiltersInOrder)
{
    XoverFixture f;
    XoverSection* high = f.Make(f.High());
    f.High().Filters[0].Type.value = 16;
    f.High().Filters[0].Freq.value = 130;
    f.High().Filters[1].Type.value = 9;
    f.High().Filters[1].Freq.value = 90;
    f.High().Filters[0].Byp.value = 1;
    f.Low().Filters[0].Byp.value = 0;
    for (CXovEq& filter : f.Low().Filters) {
        filter.Freq.GlobalInfo.min = 0;
        filter.Freq.GlobalInfo.max = 220;
        filter.Type.GlobalInfo.min = 0;
        filter.Type.GlobalInfo.max = 25;
    }
    // The file holds 90 for this filter, so loading must cut it to 80 while the other values pass
    // unchanged.
    f.Low().Filters[1].Freq.GlobalInfo.max = 80;
    XoverSection* low = f.Make(f.Low());
    const wxString path = wxFileName::CreateTempFileName("xov");
    // CreateTempFileName creates the file as well; only its unique name is wanted here.
    wxRemoveFile(path);
    // Saved under a bare name, which gets the extension; loaded by its full name.
    SetPresetFileAnswer([&](const wxString& caption) { return caption.StartsWith("Store") ? path : path + ".xov"; });
    ASSERT_TRUE(high->SaveToFile());
    f.TakeWrites();
    f.log->texts.clear();
    ASSERT_TRUE(low->LoadFromFile());
    // Each filter sends its frequency before its type. The saved bypass of 1 is not taken over:
    // there is no write for it, and the value stays 0.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kXoverLow, 1, 130, 1}, {kNick, kXoverLow, 0, 16, 1},
                                                  {kNick, kXoverLow, 4, 80, 1}, {kNick, kXoverLow, 3, 9, 1}}));
    EXPECT_EQ(f.Low().Filters[0].Byp.value, 0);
    testkit::Settle();
    EXPECT_EQ(f.log->texts, (std::vector<wxString>{"XOVER;SETDEFAULT", "XOVER;SETDEFAULT"}));
    EXPECT_EQ(f.log->numbers, (std::vector<int>{0, 1}));
    // High-pass code 16 sits at position 16 - 12 = 4.
    EXPECT_EQ(low->GetRow(0)->GetTypeList()->GetSelection(), 4);

    // A static EQ's clipboard lacks the crossover's format: nothing, silently.
    CopyPresetText("zwx_processor_brisapeq", "<processor/>");
    low->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    EXPECT_TRUE(f.main.messages.empty());
    // The answer refers to the local path, so it is removed before the test ends.
    SetPresetFileAnswer({});
    wxRemoveFile(path + ".xov");
}

TEST(OutputLevelCompact, TypedStepAndToggles)
{
    SpeakerFixture f;
    f.main.options.m_accessLevel = 3;
    CLevel& level = f.Data().Outputs[0].Level;
    // Gain codes have five steps per dB with 150 as 0 dB, so the limits 0 and 225 are -30 and +15
    // dB.
    level.Gain.value = 150;
    level.Gain.GlobalInfo.min = 0;
    level.Gain.GlobalInfo.max = 225;
    // A mute value of 2 shows as not pressed; pressing it later writes 1.
    level.Mute.value = 2;
    auto* control = new BrisaOutputLevelLittleCtrlpanel(f.log, &level, f.node.get());
    EXPECT_FALSE(control->GetMuteButton().GetToggle()->GetValue());
    EXPECT_EQ(control->GainField().Box()->GetValue(), "+0.0 dB");
    f.TakeWrites();

    struct Case {
        const char* typed;
        const char* shown;
        int written;
    };
    // "20" would be 150 + 100 = 250 and is held at 225; "-40" would be -50 and is held at 0. A
    // unit after the number is accepted. A written value of -1 marks text that must send nothing.
    const Case cases[] = {{"10", "+10.0 dB", 200}, {"20", "+15.0 dB", 225}, {"-40", "-30.0 dB", 0},
                          {"-6DB", "-6.0 dB", 120}, {"abc", "-6.0 dB", -1}, {"", "-6.0 dB", -1}};
    for (const Case& c : cases) {
        Type(control->GainField(), c.typed);
        EXPECT_EQ(control->GainField().Box()->GetValue(), c.shown) << c.typed;
        const std::vector<Write> expected =
            c.written < 0 ? std::vector<Write>{} : std::vector<Write>{{kNick, kLevelLow, 0, c.written, 1}};
        EXPECT_EQ(f.TakeWrites(), expected) << c.typed;
    }
    testkit::Settle();
    // All six entries notify, the two rejected ones included.
    EXPECT_EQ(std::count(f.log->texts.begin(), f.log->texts.end(), "OUTLEVEL;GAIN"), 6);

    level.Gain.value = 225;
    // The value was changed behind the control's back, so it is refreshed before the step.
    control->UpdateFromDevice(256, 17, 0, 0);
    control->GainField().onStep(1);
    control->GetMuteButton().GetToggle()->Click();
    control->GetPolarityButton().GetToggle()->Click();
    // The step up from the maximum is held at 225 but still sent.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kLevelLow, 0, 225, 1}, {kNick, kLevelLow, 2, 1, 1},
                                                  {kNick, kLevelLow, 3, 1, 1}}));
    EXPECT_EQ(control->GetPolarityButton().GetToggle()->GetLabel(), wxString::FromUTF8("180\xC2\xB0"));
    EXPECT_EQ(control->GetMuteButton().GetToggle()->GetBackgroundColour(), wxColour(255, 0, 0));
    testkit::Settle();
    EXPECT_EQ(f.log->texts.back(), "OUTLEVEL;PHASE");

    // Level 1, gain shown but not editable: the gain group is disabled, the caption stays.
    COptions options;
    options.m_accessLevel = 1;
    level.Gain.GlobalInfo.visible = 1;
    level.Gain.GlobalInfo.editable = 0;
    control->ApplyAccessState(options);
    EXPECT_TRUE(control->GainField().Box()->IsShown());
    EXPECT_FALSE(control->GainField().Box()->IsEnabled());
    EXPECT_FALSE(control->GainField().Up()->IsEnabled());
}
