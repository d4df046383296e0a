#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <wx/combobox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "PanelsKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelaySmallPanels.h"
#include "panels/level/LmCompBigpanel.h"
#include "panels/plot/LmGraphCompBigCurvepanel.h"
#include "widgets/GuiKit.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxSpinButton.h"

using panelstest::Write;

namespace {

constexpr int kNick = 5;
constexpr int kCompBlock = 11;
constexpr int kDelayBlock = 2;

// A processor (type 65) on the recording network with panels on the shown frame; the host
// refreshes every compressor panel on EVT_COMPBIG_CHANGED, as the input level page does.
struct Lm65 : panelstest::PanelsFixture {
    Lm65() : PanelsFixture(65)
    {
        main.options.m_accessLevel = 3;
        host->Bind(EVT_COMPBIG_CHANGED, [this](wxCommandEvent&) {
            for (LmCompBigpanel* panel : comps)
                panel->UpdateFromDevice(256, 256, 256, 256);
        });
    }
    CLmDeviceData& Lm() { return dynamic_cast<CLmDeviceData&>(*node->GetLiveData()); }
    template <class P>
    P* Add(P* panel)
    {
        host->GetSizer()->Add(panel, 0, wxALL, 4);
        host->Layout();
        return panel;
    }
    // Both inputs' compressor panels.
    void AddComps()
    {
        for (int i = 0; i < 2; ++i)
            comps.push_back(Add(new LmCompBigpanel(host, &Lm().Inputs[i].Comp, node.get())));
        ClearWrites();
    }

    std::vector<LmCompBigpanel*> comps;
};

void Type(sonvia::ValueField& field, const wxString& text)
{
    field.Box()->SetValue(text);
    field.Enter();
}

wxString Shown(sonvia::ValueField& field)
{
    return field.Box()->GetValue();
}

// Whether the box lets one more typed character through.
bool TakesAnotherChar(wxTextCtrl* box)
{
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = '1';
    key.m_uniChar = '1';
    key.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(key);
    return key.GetSkipped();
}

} // namespace

// The compact delay: the six unit texts of 480 samples at 48 kHz and 20 degrees, typed
// texts (another unit's word refused), and what it does differently from the full form.
TEST(CompactDelay, TextsTypingAndForm)
{
    Lm65 s;
    CDelay& block = s.Lm().Outputs[1].Delay;
    block.Temp.value = 50;
    auto* delay = s.Add(new LmDelaySmallPanel(s.host, &block, s.node.get()));
    EXPECT_EQ(delay->GetSampleRate(), 48000.0);

    struct Case {
        int unit;
        int temp;
        int samples; // in the block before typing
        const char* typed;
        std::vector<Write> writes;
        const char* shown;
    };
    const Case cases[] = {
        {0, 50, 480, nullptr, {}, "10000.0 us"},
        {1, 50, 480, nullptr, {}, "10.000 ms"},
        {2, 50, 480, nullptr, {}, "3433.2 mm"},
        {3, 50, 480, nullptr, {}, "3.43 m"},
        {4, 50, 480, nullptr, {}, "135.17 in"},
        {5, 50, 480, nullptr, {}, "11.3 ft"},
        {1, 50, 0, "10", {{kNick, 0x12, kDelayBlock, 0, 480, 4}}, "10.000 ms"},
        {3, 50, 0, "3.45m", {{kNick, 0x12, kDelayBlock, 0, 489, 4}}, "3.50 m"},
        {1, 50, 0, "1,5", {}, "0.000 ms"},
        // Another unit's word is refused, never read in the selected unit.
        {1, 50, 0, "5 m", {}, "0.000 ms"},
        {1, 50, 0, "12 MS", {{kNick, 0x12, kDelayBlock, 0, 576, 4}}, "12.000 ms"},
        {1, 50, 0, "700", {{kNick, 0x12, kDelayBlock, 0, 28800, 4}}, "600.000 ms"},
        // A temperature beyond the table reads at its end (60 degrees).
        {3, 200, 480, nullptr, {}, "3.66 m"},
    };
    for (const Case& c : cases) {
        block.DUnit.value = c.unit;
        block.Temp.value = c.temp;
        block.Dly.value = c.samples;
        delay->UpdateFromDevice(256, 256, 256, 256);
        s.ClearWrites();
        s.TakeNotes();
        if (c.typed) {
            Type(delay->Value(), c.typed);
            EXPECT_EQ(s.TakeNotes(), (std::vector<wxString>{"DELAY;DELAY"})) << c.typed;
        }
        EXPECT_EQ(s.Writes(), c.writes) << (c.typed ? c.typed : c.shown);
        EXPECT_EQ(Shown(delay->Value()), c.shown) << (c.typed ? c.typed : c.shown);
    }

    // Form: own ids, a caption over the value row, no unit label, no typing limit.
    EXPECT_EQ(delay->GetId(), 22048);
    EXPECT_EQ(delay->Value().Box()->GetId(), 22063);
    EXPECT_EQ(delay->GetUnitList()->GetId(), 22065);
    EXPECT_EQ(delay->GetUnitList()->GetCount(), 6u);
    ASSERT_NE(delay->GetCaption(), nullptr);
    EXPECT_LT(delay->GetCaption()->GetPosition().y, delay->Value().Box()->GetPosition().y);
    EXPECT_LT(delay->Value().Box()->GetPosition().y, delay->GetUnitList()->GetPosition().y);
    delay->Value().Box()->ChangeValue("12345");
    EXPECT_TRUE(TakesAnotherChar(delay->Value().Box()));

    auto* ruvo = s.Add(new RuvoDelaySmallPanel(s.host, &s.Lm().Outputs[0].Delay, s.node.get()));
    EXPECT_EQ(ruvo->GetId(), 21038);
    EXPECT_EQ(ruvo->Value().Box()->GetId(), 21058);
    for (const char* name : {"RuvoDelaySmallPanel", "LmDelaySmallPanel"}) {
        wxObject* made = wxCreateDynamicObject(name);
        EXPECT_NE(dynamic_cast<sonvia::DelayPanel*>(made), nullptr) << name;
        delete made;
    }
}

// The compact form takes the descriptor's maxima as they are: a maximum of 0 holds the
// value at 0 and leaves the unit list empty.
TEST(CompactDelay, ZeroMaximaStay)
{
    Lm65 s;
    CDelay& block = s.Lm().Outputs[0].Delay;
    block.Dly.GlobalInfo.max = 0;
    block.DUnit.GlobalInfo.max = 0;
    block.DUnit.value = 1;
    auto* delay = s.Add(new LmDelaySmallPanel(s.host, &block, s.node.get()));
    EXPECT_EQ(delay->GetUnitList()->GetCount(), 0u);
    s.ClearWrites();
    Type(delay->Value(), "10");
    EXPECT_EQ(s.Writes(), (std::vector<Write>{{kNick, 0x11, kDelayBlock, 0, 0, 4}}));
}

// Threshold typed on input 1's panel, with and without the input ganging. The own input
// is written first even when its mask lacks its own bit.
TEST(LmCompBig, ThresholdWithAndWithoutGanging)
{
    struct Case {
        const char* name;
        int active;
        int mask0;
        int mask1;
        const char* typed;
        std::vector<Write> writes;
        const char* shown0;
        const char* shown1;
    };
    const Write in1 = {kNick, 0x01, kCompBlock, 5, 45, 1};
    const Write in2 = {kNick, 0x02, kCompBlock, 5, 45, 1};
    const Case cases[] = {
        {"alone", 0, 3, 3, "-30", {in1}, "-14.0 dB", "+21.0 dB"},
        {"ganged", 1, 3, 3, "-30", {in1, in2}, "-14.0 dB", "-14.0 dB"},
        {"own bit missing", 1, 2, 2, "-30", {in1, in2}, "-14.0 dB", "-14.0 dB"},
        {"not ganged", 1, 1, 2, "-30", {in1}, "-14.0 dB", "+21.0 dB"},
        {"above the range", 0, 3, 3, "50", {{kNick, 0x01, kCompBlock, 5, 220, 1}}, "+21.0 dB", "+21.0 dB"},
        {"no number", 1, 3, 3, "abc", {}, "+21.0 dB", "+21.0 dB"},
    };
    for (const Case& c : cases) {
        Lm65 s;
        CLmDeviceData& lm = s.Lm();
        lm.InGang.GangActive.value = c.active;
        lm.InGang.SetGangMask(0, c.mask0);
        lm.InGang.SetGangMask(1, c.mask1);
        s.AddComps();
        Type(s.comps[0]->Field(LmCompBigpanel::kThreshold), c.typed);
        EXPECT_EQ(s.Writes(), c.writes) << c.name;
        EXPECT_EQ(Shown(s.comps[0]->Field(LmCompBigpanel::kThreshold)), c.shown0) << c.name;
        EXPECT_EQ(Shown(s.comps[1]->Field(LmCompBigpanel::kThreshold)), c.shown1) << c.name;
        // The compressor posts no notification.
        EXPECT_TRUE(s.TakeNotes().empty()) << c.name;
    }
}

// Steps, the release rule, limiter mode and the On switch, each on fresh factory values
// (limiter flag 1, ratio 14, bypass 1, attack and release 7).
TEST(LmCompBig, RowsAndSwitch)
{
    using Panel = LmCompBigpanel;
    struct Case {
        const char* name;
        std::function<void(CCompbig&)> prepare;
        std::function<void(Panel&)> act;
        std::vector<Write> writes;
        Panel::Row row;
        const char* shown;
    };
    auto reg = [](int r, int v) { return Write{kNick, 0x01, kCompBlock, r, v, 1}; };
    auto limiterOff = [](CCompbig& b) { b.Limiter.value = 0; };
    const Case cases[] = {
        {"attack 100 ms raises the release", [](CCompbig& b) { b.Rel.value = 10; },
         [](Panel& p) { Type(p.Field(Panel::kAttack), "100"); }, {reg(0, 99), reg(1, 49)}, Panel::kRelease, "0.50 s"},
        {"release step down undone", [](CCompbig& b) { b.Atk.value = 99; b.Rel.value = 49; },
         [](Panel& p) { p.Step(Panel::kRelease, -1); }, {reg(1, 48), reg(1, 49)}, Panel::kRelease, "0.50 s"},
        {"ratio up to 15 is written as is",
         [](CCompbig& b) { b.Limiter.value = 0; b.Ratio.value = 14; }, [](Panel& p) { p.Step(Panel::kRatio, 1); },
         {reg(2, 15)}, Panel::kRatio, "limiter"},
        {"ratio stays at 15", [](CCompbig& b) { b.Limiter.value = 0; b.Ratio.value = 15; },
         [](Panel& p) { p.Step(Panel::kRatio, 1); }, {reg(2, 15)}, Panel::kRatio, "limiter"},
        {"limiter mode shows limiter while the ratio steps", [](CCompbig& b) { b.Ratio.value = 3; },
         [](Panel& p) { p.Step(Panel::kRatio, -1); }, {reg(2, 13)}, Panel::kRatio, "limiter"},
        {"ratio text without limiter", limiterOff, [](Panel& p) { p.Step(Panel::kRatio, -1); }, {reg(2, 13)},
         Panel::kRatio, "10.0:1"},
        {"knee stays within 0..2", [](CCompbig& b) { b.Limiter.value = 0; b.Knee.value = 2; },
         [](Panel& p) { p.Step(Panel::kKnee, 1); }, {reg(3, 2)}, Panel::kKnee, "Soft2"},
        {"make-up typed", limiterOff, [](Panel& p) { Type(p.Field(Panel::kMakeup), "+2"); }, {reg(7, 40)},
         Panel::kMakeup, "+2.0 dB"},
        {"On switch", nullptr, [](Panel& p) { p.ToggleBypass(); }, {reg(8, 0)}, Panel::kThreshold, "+21.0 dB"},
        {"focus lost without a change", nullptr,
         [](Panel& p) {
             wxFocusEvent lost(wxEVT_KILL_FOCUS);
             p.Field(Panel::kThreshold).Box()->GetEventHandler()->ProcessEvent(lost);
         },
         {}, Panel::kThreshold, "+21.0 dB"},
    };
    for (const Case& c : cases) {
        Lm65 s;
        if (c.prepare)
            c.prepare(s.Lm().Inputs[0].Comp);
        s.AddComps();
        c.act(*s.comps[0]);
        EXPECT_EQ(s.Writes(), c.writes) << c.name;
        EXPECT_EQ(Shown(s.comps[0]->Field(c.row)), c.shown) << c.name;
    }
}

// The On switch and the curve follow the block: pressed and bright green while the
// compressor is on; an edit redraws the curve at once.
TEST(LmCompBig, SwitchAndCurveFollowTheBlock)
{
    Lm65 s;
    CCompbig& comp = s.Lm().Inputs[0].Comp;
    s.AddComps();
    LmCompBigpanel& panel = *s.comps[0];
    EXPECT_FALSE(panel.GetOnSwitch()->IsChecked());
    EXPECT_EQ(panel.GetCurve()->CurveColour(), wxColour(0, 80, 0));
    panel.ToggleBypass();
    EXPECT_EQ(comp.Flag8.value, 0);
    EXPECT_TRUE(panel.GetOnSwitch()->IsChecked());
    EXPECT_EQ(panel.GetCurve()->CurveColour(), wxColour(0, 200, 0));
    // Limiter at +21 dB: the diagonal; at -14 dB flat from there.
    Type(panel.Field(LmCompBigpanel::kThreshold), "-14");
    EXPECT_DOUBLE_EQ(panel.GetCurve()->GetOutputs()[49], -14.0);
}

// At a restricted level the rows follow their parameters' flags; a disabled On switch
// shows released; the compact delay's unit list follows DUnit.
TEST(LmCompBig, AccessFlags)
{
    Lm65 s;
    s.main.options.m_accessLevel = 1;
    CCompbig& comp = s.Lm().Inputs[0].Comp;
    comp.Threshold.GlobalInfo.visible = 0;
    comp.Knee.GlobalInfo.editable = 0;
    comp.Flag8.GlobalInfo.editable = 0;
    comp.Flag8.value = 0;
    s.Lm().Outputs[0].Delay.DUnit.GlobalInfo.visible = 0;
    s.AddComps();
    LmCompBigpanel& panel = *s.comps[0];
    EXPECT_FALSE(panel.GetCaption(LmCompBigpanel::kThreshold)->IsShown());
    EXPECT_FALSE(panel.Field(LmCompBigpanel::kThreshold).Box()->IsShown());
    EXPECT_TRUE(panel.Field(LmCompBigpanel::kKnee).Box()->IsShown());
    EXPECT_FALSE(panel.Field(LmCompBigpanel::kKnee).Up()->IsEnabled());
    EXPECT_TRUE(panel.Field(LmCompBigpanel::kRatio).Up()->IsEnabled());
    EXPECT_FALSE(panel.GetOnSwitch()->IsEnabled());
    EXPECT_FALSE(panel.GetOnSwitch()->IsChecked());
    auto* delay = s.Add(new LmDelaySmallPanel(s.host, &s.Lm().Outputs[0].Delay, s.node.get()));
    EXPECT_FALSE(delay->GetUnitList()->IsShown());
    EXPECT_TRUE(delay->Value().Box()->IsShown());
    EXPECT_TRUE(delay->GetCaption()->IsShown());
}

// Made by name, or without a block, the compressor and its curve build nothing and take
// refreshes and edits without effect.
TEST(LmCompBig, WithoutBlock)
{
    Lm65 s;
    for (const char* name : {"LmCompBigpanel", "LmGraphCompBigCurvepanel"}) {
        wxObject* made = wxCreateDynamicObject(name);
        EXPECT_NE(dynamic_cast<wxPanel*>(made), nullptr) << name;
        delete made;
    }
    auto* panel = s.Add(new LmCompBigpanel(s.host, nullptr, s.node.get()));
    EXPECT_TRUE(panel->GetChildren().empty());
    panel->UpdateFromDevice(256, 256, 256, 256);
    panel->ApplyAccessState(s.main.options);
    panel->SetThreshold(45);
    panel->ToggleBypass();
    panel->Step(LmCompBigpanel::kAttack, 1);
    auto* curve = s.Add(new LmGraphCompBigCurvepanel(s.host, nullptr, nullptr, 0, 0, wxSize(150, 150)));
    curve->Recalc();
    EXPECT_TRUE(testkit::WaitForPaint(curve));
    EXPECT_TRUE(s.Writes().empty());
}

// Transfer curve points over -20..+20 dB.
TEST(LmCompBigCurve, Points)
{
    struct Case {
        const char* name;
        int limiter;
        int ratio;
        int knee;
        int threshold;
        int point;
        double in;
        double out;
    };
    const Case cases[] = {
        {"2:1 hard", 0, 5, 0, 115, 49, 19.2, 9.6},
        {"2:1 hard below", 0, 5, 0, 115, 20, -4.0, -4.0},
        {"2:1 softer knee", 0, 5, 2, 115, 31, 4.8, 2.399},
        {"2:1 softer knee end", 0, 5, 2, 115, 32, 5.6, 2.8},
        {"limiter at -3 dB", 1, 5, 0, 100, 49, 19.2, -3.0},
        {"ratio 15 limits", 0, 15, 0, 100, 40, 12.0, -3.0},
        {"ratio 15 below the threshold", 0, 15, 0, 100, 10, -12.0, -12.0},
        {"threshold above the range", 0, 14, 0, 220, 49, 19.2, 19.2},
    };
    Lm65 s;
    CCompbig& block = s.Lm().Inputs[0].Comp;
    auto* curve = s.Add(new LmGraphCompBigCurvepanel(s.host, &block, s.node.get(), 0, 0, wxSize(150, 150)));
    EXPECT_EQ(curve->GetId(), 22044);
    curve->SetInputRange(-20, 20);
    for (const Case& c : cases) {
        block.Limiter.value = c.limiter;
        block.Ratio.value = c.ratio;
        block.Knee.value = c.knee;
        block.Threshold.value = c.threshold;
        curve->Recalc();
        EXPECT_NEAR(curve->GetInputs()[c.point], c.in, 1e-9) << c.name;
        EXPECT_NEAR(curve->GetOutputs()[c.point], c.out, 1e-9) << c.name;
    }
}

// The compact delays and the compressor with its curve on a test frame.
TEST(ProcessorShots, CompactDelayAndCompressor)
{
    Lm65 s;
    CLmDeviceData& lm = s.Lm();
    lm.Outputs[1].Delay.Dly.value = 480;
    lm.Outputs[1].Delay.DUnit.value = 1;
    lm.Outputs[0].Delay.Dly.value = 480;
    lm.Outputs[0].Delay.DUnit.value = 3;
    CCompbig& comp = lm.Inputs[0].Comp;
    comp.Limiter.value = 0;
    comp.Ratio.value = 5;
    comp.Knee.value = 2;
    comp.Threshold.value = 115;
    comp.Flag8.value = 0;
    comp.Vum.Reading.value = 6;
    s.Add(new LmDelaySmallPanel(s.host, &lm.Outputs[1].Delay, s.node.get()));
    s.Add(new RuvoDelaySmallPanel(s.host, &lm.Outputs[0].Delay, s.node.get()));
    auto* panel = s.Add(new LmCompBigpanel(s.host, &comp, s.node.get()));
    s.frame->SetClientSize(s.host->GetBestSize() + wxSize(8, 8));
    s.host->Layout();
    EXPECT_TRUE(testkit::WaitForPaint(panel->GetCurve()));
    const wxRect curve = panel->GetCurve()->GetScreenRect();
    EXPECT_TRUE(panel->GetScreenRect().Contains(curve));
    EXPECT_FALSE(testkit::SaveShot(s.frame, "processor_compressor_and_compact_delays").empty());
}
