/*
 * Drives the input, output, delay and state panels without a real device and checks what they do
 * to it. Tests put values straight into the node's live data, let the panel read them with
 * UpdateFromDevice, act on a control, then compare the text shown, the recorded writes and the
 * notes posted to the page. Both records pile up until ClearWrites and TakeNotes empty them, so
 * they are emptied before the action under test. A Write is expected as a whole, with its
 * register, block, member and value, and in the order sent.
 */
#include <gtest/gtest.h>

#include <functional>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ColourButton.h"
#include "panels/common/ValueField.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "panels/device/DelayPanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/LimiterSection.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxSpinButton.h"

using panelstest::Write;

namespace {

// Registers of the loudspeaker descriptors.
constexpr int kInput = 1;
// Second number of an expected Write: Outputs[0] is addressed by 17 where Inputs[0] has 1.
constexpr int kLow = 17;
// Third number of an expected Write. Input and output share block 0 for their level, so the
// register alone tells the two strips apart.
constexpr int kLevelBlock = 0;
constexpr int kDelayBlock = 2;
constexpr int kLimiterBlock = 6;

// Built as a local in the tests that need it, so values left by one test cannot reach the next.
// The panels get the addresses of the blocks inside the node's live data; a test that changes a
// block therefore changes what the panel reads at its next update.
struct Strips : panelstest::PanelsFixture {
    Strips()
    {
        // The fixture's node has to carry CCoreDeviceData, since the blocks are taken from the
        // result at once.
        data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
        auto& in = data->Inputs[0];
        auto& out = data->Outputs[0];
        input = new BrisaInputLimiterpanel(host, &in.Level, &in.Vum, &in.Comp, node.get());
        output = new BrisaOutputLimiterpanel(host, &out.Level, &out.Vum, &out.Comp, node.get());
        delay = new BrisaDelayCtrlpanel(host, &in.Delay, node.get());
        host->GetSizer()->Add(input);
        host->GetSizer()->Add(output);
        host->GetSizer()->Add(delay);
        // Gives the panels their sizes; the test that measures the delay box against its text
        // depends on this.
        host->Layout();
        // Comes last, so that a test starts with an empty record whatever the set-up above has
        // sent.
        ClearWrites();
    }

    // Types the text into the field and presses Enter.
    static void Type(sonvia::ValueField& field, const wxString& text)
    {
        // Setting the text alone is not the entry: Enter makes the field take it. Calling Enter
        // directly needs neither the keyboard focus nor an event loop.
        field.Box()->SetValue(text);
        field.Enter();
    }

    // Points into the node, which must outlive the panels built on its blocks.
    CCoreDeviceData* data = nullptr;
    // The three panels are children of host, which deletes them; the tests hold plain pointers and
    // must not.
    BrisaInputLimiterpanel* input = nullptr;
    BrisaOutputLimiterpanel* output = nullptr;
    BrisaDelayCtrlpanel* delay = nullptr;
};

// One row of the typing table. Empty writes mean that nothing may be sent, which is how refused
// text shows; notes are the messages the page must get, in order.
struct TypedCase {
    const char* field;
    const char* typed;
    const char* shown;
    std::vector<Write> writes;
    std::vector<wxString> notes;
};

// Maps a row's name to its box. Level and the limiter values come from the input strip, trim and
// gain from the output strip; a name not listed gives the delay box, so a misspelt one would type
// there.
sonvia::ValueField& Field(Strips& s, const std::string& name)
{
    if (name == "level")
        return s.input->Level();
    if (name == "threshold")
        return s.input->GetLimiter()->Threshold();
    if (name == "attack")
        return s.input->GetLimiter()->Attack();
    if (name == "release")
        return s.input->GetLimiter()->Release();
    if (name == "trim")
        return s.output->Trim();
    if (name == "gain")
        return s.output->Gain();
    return s.delay->Value();
}

} // namespace

TEST(PanelClasses, CreatedByName)
{
    for (const char* name :
         {"BrisaInputLimiterpanel", "BrisaOutputLimiterpanel", "BrisaDelayCtrlpanel", "BrisaNodeStatepanel",
          "RuvoConfigCh12panel", "RuvoConfigCh34panel", "RuvoxChannelSelectionpanel", "RuvoChannelNamepanel",
          "LmChannelNamepanel", "LmDigitalInputTrimpanel", "LmInputRoutingpanel", "LmDisplayRoutingpanel",
          "LmOutputRoutingpanel", "LmRoutingOutMeterspanel", "LmEditGangingpanel", "LmInputGangingpanel",
          "LmOutputGangingpanel"}) {
        // Looks the class up in the wxWidgets run-time table, where it is found only if its
        // dynamic class macro is compiled and linked in.
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        // Stops the test here, because the lines below use the pointer.
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
        // CreateObject needs a default constructor and gives null without one. The object never
        // becomes a real window and has no parent, so the unique_ptr has to delete it.
        std::unique_ptr<wxObject> object(info->CreateObject());
        EXPECT_NE(object, nullptr) << name;
    }
}

// The state strip colours its button by the facts it reads from its node.
TEST(Strips, StateColourFollowsTheNode)
{
    panelstest::PanelsFixture f;
    auto* strip = new BrisaNodeStatepanel;
    // Two-step creation: the node is set before Create builds the window.
    strip->SetNode(f.node.get(), f.node->GetLiveData());
    ASSERT_TRUE(strip->Create(f.host));
    const wxColour white(255, 255, 255), blue(0, 0, 255), yellow(255, 255, 0), green(0, 255, 0), red(255, 0, 0);
    struct Case {
        int dataState;
        bool boot;
        int comState;
        bool corrupted;
        wxColour colour;
    };
    // The rows fix the order of precedence. Data state 2 gives white although boot loader and
    // corrupted are set too; boot loader gives blue at communication state 7; corrupted turns
    // state 5 from green to yellow; state 4 gives red.
    const Case cases[] = {
        {2, true, 7, true, white}, {0, true, 7, false, blue}, {0, false, 5, true, yellow},
        {0, false, 5, false, green}, {0, false, 4, false, red},
    };
    for (const Case& c : cases) {
        f.node->SetDataState(c.dataState);
        f.node->SetBootLoader(c.boot);
        f.node->SetState(c.comState);
        f.node->SetCorrupted(c.corrupted);
        strip->RefreshState();
        EXPECT_EQ(strip->GetStateButton()->GetBackgroundColour(), c.colour) << c.dataState << c.boot << c.comState;
    }
}

// Typed text, the value it gives, what the box then shows and the exact writes.
TEST(Strips, TypedValues)
{
    const std::vector<Write> none;
    // The values are indexes in steps of 0.2 dB. Level starts at -30 dB, so 3 dB is (3 + 30) / 0.2
    // = 165. Threshold 0 dB is 220, so -10 dB is 170. Trim 0 dB is 30: 1.5 dB falls on 37.5 and
    // becomes 38, shown as +1.6, while 0.1 dB falls on 30.5 and becomes 30. Attack is milliseconds
    // less one, release hundredths of a second less one.
    const TypedCase cases[] = {
        {"level", "3", "+3.0 dB", {{5, kInput, kLevelBlock, 1, 165, 1}}, {}},
        {"level", "-30.1", "-30.0 dB", {{5, kInput, kLevelBlock, 1, 0, 1}}, {}},
        {"level", "+10", "+6.0 dB", {{5, kInput, kLevelBlock, 1, 180, 1}}, {}},
        {"level", "1e9", "+6.0 dB", {{5, kInput, kLevelBlock, 1, 180, 1}}, {}},
        // An infinity is a number beyond the range: the nearer limit.
        {"level", "inf", "+6.0 dB", {{5, kInput, kLevelBlock, 1, 180, 1}}, {}},
        {"level", "-inf", "-30.0 dB", {{5, kInput, kLevelBlock, 1, 0, 1}}, {}},
        // Too small for a double: 0 dB; beyond its range: the nearer limit as well.
        {"level", "1e-999", "+0.0 dB", {{5, kInput, kLevelBlock, 1, 150, 1}}, {}},
        {"level", "1e999", "+6.0 dB", {{5, kInput, kLevelBlock, 1, 180, 1}}, {}},
        {"level", "-1E999 dB", "-30.0 dB", {{5, kInput, kLevelBlock, 1, 0, 1}}, {}},
        // Not a number at all: refused like letters.
        {"level", "nan", "-30.0 dB", none, {}},
        {"level", "abc", "-30.0 dB", none, {}},
        {"level", "", "-30.0 dB", none, {}},
        {"threshold", "-10DB", "-10.0 dB", {{5, kInput, kLimiterBlock, 4, 170, 1}}, {}},
        {"threshold", "-50", "-35.0 dB", {{5, kInput, kLimiterBlock, 4, 45, 1}}, {}},
        {"threshold", "1", "+0.0 dB", {{5, kInput, kLimiterBlock, 4, 220, 1}}, {}},
        {"attack", "150", "100 ms", {{5, kInput, kLimiterBlock, 0, 99, 1}, {5, kInput, kLimiterBlock, 1, 49, 1}}, {}},
        {"attack", "0", "  1 ms", {{5, kInput, kLimiterBlock, 0, 0, 1}}, {}},
        {"release", "2", "1.00 s", {{5, kInput, kLimiterBlock, 1, 99, 1}}, {}},
        {"release", "0.5s", "0.50 s", {{5, kInput, kLimiterBlock, 1, 49, 1}}, {}},
        {"trim", "1.5dB", "+1.6 dB", {{5, kLow, kLevelBlock, 1, 38, 1}}, {"OUTLEVEL;LEVEL"}},
        {"trim", "0.1", "+0.0 dB", {{5, kLow, kLevelBlock, 1, 30, 1}}, {"OUTLEVEL;LEVEL"}},
        {"trim", "9e99", "+3.0 dB", {{5, kLow, kLevelBlock, 1, 45, 1}}, {"OUTLEVEL;LEVEL"}},
        {"trim", "-9", "-3.0 dB", {{5, kLow, kLevelBlock, 1, 15, 1}}, {"OUTLEVEL;LEVEL"}},
        {"gain", "-1e999", "-30.0 dB", {{5, kLow, kLevelBlock, 0, 0, 1}}, {"OUTLEVEL;GAIN"}},
        {"gain", "20", "+15.0 dB", {{5, kLow, kLevelBlock, 0, 225, 1}}, {"OUTLEVEL;GAIN"}},
        // Refused text still tells the page.
        {"gain", "loud", "+15.0 dB", none, {"OUTLEVEL;GAIN"}},
        // 1.26 m snaps to 1.3 m: 363.51 samples at 96 kHz and 20 degrees.
        {"delay", "1.26", "   0 us", none, {}},
    };
    // One set of strips serves the whole table, so the order of rows matters: "nan" shows -30.0 dB
    // because the row before it left that value, and "loud" shows the +15.0 dB of the row above.
    Strips s;
    for (const TypedCase& c : cases) {
        if (std::string(c.field) == "delay")
            continue;
        // Empties both records, so that a row is judged by its own writes and notes.
        s.ClearWrites();
        s.TakeNotes();
        sonvia::ValueField& field = Field(s, c.field);
        Strips::Type(field, c.typed);
        EXPECT_EQ(field.Box()->GetValue(), wxString::FromUTF8(c.shown)) << c.field << " " << c.typed;
        // Compares whole lists: an extra, missing or reordered write fails the row.
        EXPECT_EQ(s.Writes(), c.writes) << c.field << " " << c.typed;
        EXPECT_EQ(s.TakeNotes(), c.notes) << c.field << " " << c.typed;
    }
}

TEST(Strips, SteppedValuesAndSwitches)
{
    Strips s;
    sonvia::LimiterSection& limiter = *s.input->GetLimiter();
    // Ratio up from 20.0:1 (index 14): ratio 14, then the limiter on.
    s.data->Inputs[0].Comp.Ratio.value = 14;
    s.data->Inputs[0].Comp.Limiter.value = 0;
    // The block was changed behind the panel's back, so the panel has to read it before the step.
    s.input->UpdateFromDevice(256, 256, 256, 256);
    s.ClearWrites();
    limiter.StepRatio(1);
    // Going up, the ratio is sent before the limiter switch; going down, further below, the switch
    // goes first. The comparison holds both orders fixed.
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kInput, kLimiterBlock, 2, 14, 1}, {5, kInput, kLimiterBlock, 3, 1, 1}}));
    EXPECT_EQ(limiter.Ratio().Box()->GetValue(), "limiter");
    // From the device's limiter one step down: limiter off, ratio 13.
    s.data->Inputs[0].Comp.Limiter.value = 1;
    s.input->UpdateFromDevice(256, 256, 256, 256);
    s.ClearWrites();
    limiter.StepRatio(-1);
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kInput, kLimiterBlock, 3, 0, 1}, {5, kInput, kLimiterBlock, 2, 13, 1}}));
    EXPECT_EQ(limiter.Ratio().Box()->GetValue(), "10.0:1");

    // Attack stepped to 99 over a release of 10 sends the release 49 after it.
    s.data->Inputs[0].Comp.Atk.value = 98;
    s.data->Inputs[0].Comp.Rel.value = 10;
    s.input->UpdateFromDevice(256, 256, 256, 256);
    s.ClearWrites();
    limiter.StepAttack(1);
    // Index 99 is 100 ms, and five times that is 0.50 s, index 49. The release of 10 stood for
    // 0.11 s, which is too short.
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kInput, kLimiterBlock, 0, 99, 1}, {5, kInput, kLimiterBlock, 1, 49, 1}}));
    EXPECT_EQ(limiter.Release().Box()->GetValue(), "0.50 s");
    // At equality the rule fires (single-precision release time).
    s.data->Inputs[0].Comp.Atk.value = 8;
    s.data->Inputs[0].Comp.Rel.value = 4;
    s.input->UpdateFromDevice(256, 256, 256, 256);
    s.ClearWrites();
    limiter.StepAttack(1);
    // Attack index 9 is 10 ms and release index 4 is 0.05 s, exactly five times as long. The
    // release is sent again although its value stays 4.
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kInput, kLimiterBlock, 0, 9, 1}, {5, kInput, kLimiterBlock, 1, 4, 1}}));
    // A refused attack or release text still runs the rule: the device's release 10 under
    // an attack of 100 ms becomes 49.
    for (sonvia::ValueField* field : {&limiter.Attack(), &limiter.Release()}) {
        // Set anew for both fields, because the first pass raises the release to 49 and would
        // leave the second nothing to correct.
        s.data->Inputs[0].Comp.Atk.value = 99;
        s.data->Inputs[0].Comp.Rel.value = 10;
        s.input->UpdateFromDevice(256, 256, 256, 256);
        s.ClearWrites();
        Strips::Type(*field, "fast");
        // The refused text writes no value of its own; the one write comes from the rule between
        // attack and release.
        EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kInput, kLimiterBlock, 1, 49, 1}}));
        EXPECT_EQ(limiter.Attack().Box()->GetValue(), "100 ms");
        EXPECT_EQ(limiter.Release().Box()->GetValue(), "0.50 s");
    }

    // Level step posts, fader move does not; mute posts, polarity does not.
    s.TakeNotes();
    s.input->StepLevel(1);
    s.input->GetMute().GetToggle()->Click();
    s.input->GetPolarity().GetToggle()->Click();
    // One reading covers the three actions above, so the missing polarity entry proves that the
    // input's polarity posts nothing. The output's polarity, clicked below, does post.
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"INLEVEL;LEVEL", "INLEVEL;MUTE"}));
    EXPECT_EQ(s.input->GetMute().GetToggle()->GetBackgroundColour(), wxColour(255, 0, 0));
    // The degree sign is two bytes in UTF-8; FromUTF8 reads them the same way whatever the locale.
    EXPECT_EQ(s.input->GetPolarity().GetToggle()->GetLabel(), wxString::FromUTF8("180\xC2\xB0"));
    s.output->GetPolarity().GetToggle()->Click();
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"OUTLEVEL;PHASE"}));

    // The output fader at a fractional position stores the truncated index and posts.
    s.ClearWrites();
    // 40.7 tells truncation from rounding: index 40 must be sent, not 41.
    s.output->GetFader()->SetValue(40.7f);
    wxCommandEvent slider(wxEVT_SLIDER, s.output->GetFader()->GetId());
    // Runs the handlers before it returns, so the write can be checked on the next line without an
    // event loop.
    s.output->GetFader()->ProcessWindowEvent(slider);
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{5, kLow, kLevelBlock, 1, 40, 1}}));
    EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"OUTLEVEL;LEVEL"}));
}

// The delay in every unit, 96 samples at 96 kHz and 20 degrees; typed values per unit.
TEST(Strips, DelayUnits)
{
    Strips s;
    auto& block = s.data->Inputs[0].Delay;
    // Temperature matters to the distance units only. 96 samples at 96 kHz are 1 ms, in which
    // sound covers 343.3 mm at 20 degrees, or 13.52 in.
    block.Temp.value = 50;
    block.Dly.value = 96;
    const char* shown[] = {"1000.0 us", "1.000 ms", "343.3 mm", "0.34 m", "13.52 in", " 1.1 ft"};
    // The unit numbers 0 to 5 stand for us, ms, mm, m, in and ft, in the order of the texts above.
    for (int unit = 0; unit < 6; ++unit) {
        block.DUnit.value = unit;
        s.delay->UpdateFromDevice(256, 256, 256, 256);
        EXPECT_EQ(s.delay->Value().Box()->GetValue(), shown[unit]) << unit;
    }
    EXPECT_EQ(s.delay->GetSampleRate(), 96000.0);

    struct Typed {
        int unit;
        const char* text;
        std::vector<Write> writes;
        const char* shown;
    };
    // Typed values end on whole samples. 10.4 us is 0.998 samples, so 1 is sent, and 1 sample
    // reads 10.4 us again; 2 ms is exactly 192.
    const Typed cases[] = {
        {3, "1.26", {{5, kInput, kDelayBlock, 0, 364, 4}}, "1.30 m"},
        {0, "10.4", {{5, kInput, kDelayBlock, 0, 1, 4}}, "10.4 us"},
        // A typed unit other than the selected one is refused, not read in the selected unit.
        {3, "250 ms", {}, "0.00 m"},
        {5, "12 mm", {}, " 0.0 ft"},
        {1, "2 ms", {{5, kInput, kDelayBlock, 0, 192, 4}}, "2.000 ms"},
        {1, "x", {}, "2.000 ms"},
    };
    for (const Typed& c : cases) {
        block.DUnit.value = c.unit;
        // The rows in milliseconds keep the delay of the row before, so that the refused "x" can
        // be seen to leave 2.000 ms standing. The other rows start from zero.
        if (c.unit != 1)
            block.Dly.value = 0;
        s.delay->UpdateFromDevice(256, 256, 256, 256);
        s.ClearWrites();
        s.TakeNotes();
        Strips::Type(s.delay->Value(), c.text);
        EXPECT_EQ(s.Writes(), c.writes) << c.text;
        EXPECT_EQ(s.delay->Value().Box()->GetValue(), c.shown) << c.text;
        // The note is posted for refused text as well, even where no write goes out.
        EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"DELAY;DELAY"})) << c.text;
    }
    // Steps: metres by 28 samples, feet by 43, the maximum holds.
    block.Dly.value = 0;
    block.DUnit.value = 3;
    s.delay->UpdateFromDevice(256, 256, 256, 256);
    // GetStepSamples tells the size of a step without taking it. At 343.3 m/s, 0.1 m is 27.96
    // samples, hence 28; half a foot is 42.6, hence 43.
    EXPECT_EQ(s.delay->GetStepSamples(1), 28);
    block.DUnit.value = 5;
    s.delay->UpdateFromDevice(256, 256, 256, 256);
    EXPECT_EQ(s.delay->GetStepSamples(1), 43);
    block.DUnit.value = 0;
    block.Dly.value = block.Dly.GlobalInfo.max;
    s.delay->UpdateFromDevice(256, 256, 256, 256);
    // A step up from the maximum must neither pass it nor wrap round.
    s.delay->Step(1);
    EXPECT_EQ(s.delay->GetCurrentValue(), block.Dly.GlobalInfo.max);
}

TEST(Strips, DelayBoxHoldsTheLongestDelayOfEveryUnit)
{
    Strips s;
    auto& block = s.data->Inputs[0].Delay;
    // Sound goes farther in the same time when the air is warmer, so the temperature affects how
    // long the distance texts get.
    block.Temp.value = 90;
    block.Dly.value = block.Dly.GlobalInfo.max;
    wxTextCtrl* box = s.delay->Value().Box();
    for (int unit = 0; unit < 6; ++unit) {
        block.DUnit.value = unit;
        s.delay->UpdateFromDevice(256, 256, 256, 256);
        const wxString text = box->GetValue();
        // GetSizeFromTextSize adds the control's borders and margins to the text width, so the
        // comparison is with the full box and not just its inner area.
        EXPECT_LE(box->GetSizeFromTextSize(box->GetTextExtent(text).x).x, box->GetSize().x) << text;
    }
}

TEST(Strips, AccessStates)
{
    Strips s;
    COptions options;
    options.m_accessLevel = 1;
    auto& in = s.data->Inputs[0];
    auto& out = s.data->Outputs[0];
    // The input level follows its editable flag (read-only fader, box and buttons off).
    in.Level.Level.GlobalInfo.editable = 0;
    in.Comp.MaxThresh.GlobalInfo.visible = 0;
    in.Level.Mute.GlobalInfo.editable = 0;
    in.Level.Mute.value = 1;
    s.input->UpdateFromDevice(256, 256, 256, 256);
    // Visible and editable flags take effect here, together with the access level in options;
    // changing a flag alone leaves the controls as they were.
    s.input->ApplyAccessState(options);
    EXPECT_TRUE(s.input->GetFader()->IsReadOnly());
    EXPECT_FALSE(s.input->Level().Box()->IsEnabled());
    EXPECT_FALSE(s.input->Level().Up()->IsEnabled());
    EXPECT_FALSE(s.input->GetLimiter()->Threshold().Box()->IsShown());
    // A disabled mute still shows that it is on.
    EXPECT_FALSE(s.input->GetMute().GetToggle()->IsEnabled());
    EXPECT_TRUE(s.input->GetMute().GetToggle()->GetValue());
    EXPECT_EQ(s.input->GetMute().GetToggle()->GetBackgroundColour(), wxColour(255, 0, 0));

    out.Level.Level.GlobalInfo.editable = 0;
    out.Level.Gain.GlobalInfo.visible = 0;
    s.output->ApplyAccessState(options);
    EXPECT_TRUE(s.output->GetFader()->IsReadOnly());
    EXPECT_FALSE(s.output->Trim().Box()->IsEnabled());
    // The output's step button disappears when the level is not editable, whereas the input's
    // stays in view and is disabled.
    EXPECT_FALSE(s.output->Trim().Up()->IsShown());
    // IsShown reports the control's own flag and not whether its parents are on screen, so the
    // check does not depend on a visible window.
    EXPECT_FALSE(s.output->Gain().Box()->IsShown());
    EXPECT_FALSE(s.output->GetGainCaption()->IsShown());

    // The flags cleared above stay cleared: level 2 with the advanced mode overrides them, which
    // frees the fader and brings the threshold back.
    options.m_accessLevel = 2;
    options.m_advancedMode = 1;
    s.input->ApplyAccessState(options);
    EXPECT_FALSE(s.input->GetFader()->IsReadOnly());
    EXPECT_TRUE(s.input->GetLimiter()->Threshold().Box()->IsShown());
    EXPECT_FALSE(s.input->GetAnalogGainCaption()->IsShown());

    // Level 4 hides although the three flags are true, and level 3 enables although they are
    // false. At 2 and 0, with the flags given here, the results are disabled and hidden.
    EXPECT_EQ(sonvia::AccessRule(4, true, true, true), sonvia::Access::Hidden);
    EXPECT_EQ(sonvia::AccessRule(3, false, false, false), sonvia::Access::Enabled);
    EXPECT_EQ(sonvia::AccessRule(2, false, true, false), sonvia::Access::Disabled);
    EXPECT_EQ(sonvia::AccessRule(0, true, false, true), sonvia::Access::Hidden);
}

TEST(Strips, TypedCharactersAreCounted)
{
    Strips s;
    wxTextCtrl* box = s.delay->Value().Box();
    // A longer text the program shows stays whole.
    s.data->Inputs[0].Delay.DUnit.value = 0;
    s.data->Inputs[0].Delay.Dly.value = 96;
    s.delay->UpdateFromDevice(256, 256, 256, 256);
    EXPECT_EQ(box->GetValue(), "1000.0 us");
    box->SetValue("1234");
    box->SetInsertionPointEnd();
    wxKeyEvent key(wxEVT_CHAR);
    // A real character event carries both codes, so both are filled in.
    key.m_keyCode = '5';
    key.m_uniChar = '5';
    // Handled (swallowed) only when the typed character would make more than five.
    EXPECT_FALSE(box->ProcessWindowEvent(key));
    box->SetValue("12345");
    box->SetInsertionPointEnd();
    EXPECT_TRUE(box->ProcessWindowEvent(key));
    box->SelectAll();
    // The selected text would be replaced, leaving one character, so the key passes although the
    // box holds five.
    EXPECT_FALSE(box->ProcessWindowEvent(key));
}
