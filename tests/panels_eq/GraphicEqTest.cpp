/*
 * Drives the graphic EQ panel of a type 65 processor with hand-built wx events and compares the
 * recorded register writes, the live data block and what the strips show. The Geq fixture owns the
 * setup: Make builds the panel on the host and then drops the writes made so far, so only later
 * actions count. Gains are codes at five steps per dB with 76 as 0 dB, so 16 is -12.0 and 136 is
 * +12.0. Tests that change a gain in the block after Make call UpdateFromDevice before they look
 * at the widgets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/processor/CLmDeviceData.h"
#include "model/CGeq28.h"
#include "panels/PanelsKit.h"
#include "panels/eq/GraphicEq.h"
#include "panels/eq/PresetExchange.h"
#include "support/Boxes.h"
#include "widgets/GuiKit.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxFader.h"

using panelstest::Write;

namespace {

constexpr int kNick = 5;
// 10 is 0x0A, the low byte of page 0x010A; W passes the high byte 0x01 as a field of its own.
constexpr int kGeqBlock = 10;

// Input A's graphic EQ register write (page 0x010A).
Write W(int reg, int value)
{
    // Registers used below: 0 is the curve type, 1 the bypass, 2 flattens the whole block and 3 +
    // n is the gain of band n, so band 9 is register 12.
    return {kNick, 0x01, kGeqBlock, reg, value, 1};
}

// A processor (type 65) on the recording network with input A's graphic EQ on the frame.
struct Geq : panelstest::PanelsFixture {
    // Level 3 opens the controls whatever their flags say; the access test passes 1 so that the
    // flags count. The level has to be set before Make, since tests look at the panel right after
    // it is built.
    explicit Geq(int level = 3) : PanelsFixture(65) { main.options.m_accessLevel = level; }
    // The cast is to a reference, so live data of another type throws std::bad_cast instead of
    // giving a null to trip over later.
    CLmDeviceData& Lm() { return dynamic_cast<CLmDeviceData&>(*node->GetLiveData()); }
    // This refers into the node's live data: a value set through it is what the panel reads on its
    // next refresh.
    CGeq28& Block(int input = 0) { return Lm().Inputs[input].Geq; }
    // The panel is a child of host, which deletes it, so tests keep a plain pointer and must not
    // use it after the fixture is gone.
    LmGeqpanel* Make(int input = 0)
    {
        auto* panel = new LmGeqpanel(host, &Block(input), node.get());
        host->GetSizer()->Add(panel, 0, wxALL, 2);
        host->Layout();
        // This comes last so that nothing sent during building or layout shows up in a test's
        // first comparison. With two panels, the second Make also drops what the first one wrote.
        ClearWrites();
        return panel;
    }
    std::vector<wxString> Shown(LmGeqpanel& panel)
    {
        std::vector<wxString> texts;
        for (int n = 0; n < CGeq28::kBands; ++n)
            texts.push_back(panel.GetStrip(n)->GetValueText()->GetLabel());
        return texts;
    }
};

// ProcessEvent runs the handlers before it returns, so writes can be compared straight after the
// click. A hand-built event has no sender, hence SetEventObject.
void Click(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(click);
}

void Drag(LmGeqlnCtrlpanel& strip, float to)
{
    zwxFader* fader = strip.GetFader();
    // The fader keeps the fraction while the event carries a truncated int: for 100.9 the fader
    // stands at 100.9 and the event says 100. The value is set first, as in a real drag, so a
    // handler that reads the fader finds the new place.
    fader->SetValue(to);
    wxCommandEvent moved(wxEVT_SLIDER, fader->GetId());
    moved.SetEventObject(fader);
    moved.SetInt(static_cast<int>(to));
    fader->GetEventHandler()->ProcessEvent(moved);
}

} // namespace

// What the user does on input A's graphic EQ and what reaches the device and the strips.
TEST(GraphicEq, EditsOnInputA)
{
    // The writes must match in number and order, so an extra or repeated write fails the case. An
    // empty check is skipped.
    struct Case {
        const char* name;
        std::function<void(Geq&, LmGeqpanel&)> act;
        std::vector<Write> writes;
        std::function<void(Geq&, LmGeqpanel&)> check;
    };
    // The lambdas in the table hold boxes, flat and file by reference, so these must be declared
    // before it and outlive the loop.
    sonvia::test::Boxes boxes;
    const std::vector<wxString> flat(CGeq28::kBands, "0.0");
    const wxString file = wxFileName::CreateTempFileName("geq") + ".geq";
    const Case cases[] = {
        {"Type 2",
         [](Geq&, LmGeqpanel& p) {
             // SetSelection sends no event, so one is built by hand. It carries no int, which
             // means the 2 in the expected write has to come from the list itself.
             p.GetCurveList()->SetSelection(2);
             wxCommandEvent chosen(wxEVT_COMBOBOX, LmGeqpanel::kCurveId);
             chosen.SetEventObject(p.GetCurveList());
             p.GetCurveList()->GetEventHandler()->ProcessEvent(chosen);
         },
         {W(0, 2)},
         [](Geq& g, LmGeqpanel&) {
             // One write covers the block on the device, but the local data keeps the type in each
             // band as well, and these copies must follow.
             EXPECT_EQ(g.Block().Type.value, 2);
             for (const CGeqln& band : g.Block().Bands)
                 EXPECT_EQ(band.Type.value, 2);
         }},
        {"On pressed in circuit, then again",
         [](Geq& g, LmGeqpanel& p) {
             // The button means "in circuit", the reverse of the stored bypass: 0 shows it
             // checked. The first click therefore writes 1 and the second writes 0.
             g.Block().Bypass.value = 0;
             p.UpdateFromDevice();
             EXPECT_TRUE(p.GetBypassButton()->IsChecked());
             Click(p.GetBypassButton());
             EXPECT_FALSE(p.GetBypassButton()->IsChecked());
             EXPECT_EQ(g.Block().Bypass.value, 1);
             Click(p.GetBypassButton());
         },
         {W(1, 1), W(1, 0)},
         [](Geq&, LmGeqpanel& p) { EXPECT_TRUE(p.GetBypassButton()->IsChecked()); }},
        {"Flat answered No",
         [&boxes](Geq& g, LmGeqpanel& p) {
             // Code 100 is (100 - 76) / 5 = 4.8 dB, the text that must still stand after No.
             g.Block().Bands[3].Gain.value = 100;
             p.UpdateFromDevice();
             boxes.answer = wxID_NO;
             Click(p.GetFlatButton());
         },
         {},
         [&boxes](Geq& g, LmGeqpanel& p) {
             // No icon, and No is the default: a stray Enter flattens nothing.
             EXPECT_EQ(boxes.messages, (std::vector<wxString>{"Would you really flat all GEQ bands?|Confirm"}));
             // This is an ASSERT because the next lines index styles[0]. It leaves only this
             // lambda; the loop goes on with the next case.
             ASSERT_EQ(boxes.styles.size(), 1u);
             EXPECT_TRUE(boxes.styles[0] & wxNO_DEFAULT);
             EXPECT_FALSE(boxes.styles[0] & (wxICON_QUESTION | wxICON_INFORMATION | wxICON_WARNING));
             EXPECT_EQ(g.Block().Bands[3].Gain.value, 100);
             EXPECT_EQ(p.GetStrip(3)->GetValueText()->GetLabel(), "4.8");
         }},
        {"Flat answered Yes",
         [&boxes](Geq& g, LmGeqpanel& p) {
             // 120 is +8.8 dB, so each band has to move to pass. Flat is one write of 76 to
             // register 2, not 28 gain writes.
             for (CGeqln& band : g.Block().Bands)
                 band.Gain.value = 120;
             p.UpdateFromDevice();
             g.Lm().SetPresetModified(0);
             boxes.answer = wxID_YES;
             Click(p.GetFlatButton());
         },
         {W(2, 76)},
         [&flat](Geq& g, LmGeqpanel& p) {
             EXPECT_EQ(g.Shown(p), flat);
             for (const CGeqln& band : g.Block().Bands)
                 EXPECT_EQ(band.Gain.value, 76);
         }},
        {"File with band 5 at 150",
         [&file](Geq& g, LmGeqpanel& p) {
             // The preset is a copy, so the live block keeps its own values until LoadPreset reads
             // the file.
             CGeq28 preset(g.Block());
             // 150 lies above the top code 136, so loading has to clamp it: the write and the
             // strip show 136, which is 12.0 dB.
             preset.Bands[5].Gain.value = 150;
             preset.Type.value = 1;
             preset.Bypass.value = 1;
             ASSERT_TRUE(preset.SaveXmlFile(file));
             sonvia::SetPresetFileAnswer([&file](const wxString&) { return file; });
             EXPECT_TRUE(p.LoadPreset());
             // The answer is global and refers to a local of this test, so it is emptied before
             // anything else can ask for a file.
             sonvia::SetPresetFileAnswer({});
         },
         [] {
             // Loading sends the 28 gains in band order, then the curve type, then the bypass: 30
             // writes, of which only band 5 differs from flat.
             std::vector<Write> writes;
             for (int n = 0; n < CGeq28::kBands; ++n)
                 writes.push_back(W(3 + n, n == 5 ? 136 : 76));
             writes.push_back(W(0, 1));
             writes.push_back(W(1, 1));
             return writes;
         }(),
         [](Geq& g, LmGeqpanel& p) {
             EXPECT_EQ(p.GetStrip(5)->GetValueText()->GetLabel(), "12.0");
             EXPECT_EQ(p.GetCurveList()->GetSelection(), 1);
             EXPECT_FALSE(p.GetBypassButton()->IsChecked());
             EXPECT_EQ(g.Block().Bands[27].Type.value, 1);
         }},
        {"Fader dragged to 100.9 on band 9",
         [](Geq&, LmGeqpanel& p) { Drag(*p.GetStrip(9), 100.9f); },
         {W(12, 100)},
         [](Geq& g, LmGeqpanel& p) {
             // The fader ends at 100.0, not 100.9: after the edit it is put on the whole code that
             // was written. Register 12 is 3 + 9, and the edit marks the preset as modified.
             EXPECT_EQ(p.GetStrip(9)->GetValueText()->GetLabel(), "4.8");
             EXPECT_EQ(p.GetStrip(9)->GetFader()->GetValue(), 100.0f);
             EXPECT_EQ(g.Block().Bands[9].Gain.value, 100);
             EXPECT_EQ(g.Lm().GetPresetModified(), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps one edit from reaching the next. The boxes are shared,
        // so their records are cleared by hand.
        Geq g;
        LmGeqpanel* panel = g.Make();
        boxes.messages.clear();
        boxes.styles.clear();
        c.act(g, *panel);
        EXPECT_EQ(g.Writes(), c.writes);
        if (c.check)
            c.check(g, *panel);
        EXPECT_TRUE(g.TakeNotes().empty());
    }
    wxRemoveFile(file);
}

// A strip shows its block: gain texts, the fader's place, the frequency label; a gain or
// frequency outside its range shows "---". The first strip alone carries the dB scale.
TEST(GraphicEq, StripsShowTheirBands)
{
    Geq g;
    LmGeqpanel* panel = g.Make();
    struct Case {
        int gain;
        int freq;
        const char* text;
        float fader;
        const char* label;
    };
    // Gain 0 is under the lowest code 16: the text turns to dashes and the fader rests at 16. Code
    // 75 is (75 - 76) / 5 = -0.2 dB. Frequency indexes run from 0 to 30, so 31 and -1 have no
    // label.
    const Case cases[] = {
        {76, 2, "0.0", 76.0f, "31.5"}, {16, 0, "-12.0", 16.0f, "20"},   {136, 30, "12.0", 136.0f, "20k0"},
        {0, 29, "---", 16.0f, "16k0"}, {101, 31, "5.0", 101.0f, "---"}, {75, -1, "-0.2", 75.0f, "---"},
    };
    LmGeqlnCtrlpanel* strip = panel->GetStrip(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gain);
        g.Block().Bands[4].Gain.value = c.gain;
        g.Block().Bands[4].Freq.value = c.freq;
        // The first argument differs from the device's own nickname, and the strips must refresh
        // all the same.
        panel->UpdateFromDevice(kNick + 1, 0, 0, 0);
        EXPECT_EQ(strip->GetValueText()->GetLabel(), c.text);
        EXPECT_EQ(strip->GetFader()->GetValue(), c.fader);
        EXPECT_EQ(strip->GetFreqText()->GetLabel(), c.label);
    }
    EXPECT_TRUE(g.Writes().empty());

    // Factory bands read "31.5" to "16k0".
    EXPECT_EQ(panel->GetStrip(0)->GetFreqText()->GetLabel(), "31.5");
    // With index 2 as "31.5" and 29 as "16k0", the 28 bands leave out both ends of the frequency
    // table.
    EXPECT_EQ(panel->GetStrip(27)->GetFreqText()->GetLabel(), "16k0");

    // Nine labels put 0 dB at index 4, the middle. The labels need room, so this fader is at least
    // 58 wide against 24 for the others.
    const wxArrayString scale = panel->GetStrip(0)->GetFader()->TickLabels();
    ASSERT_EQ(scale.size(), 9u);
    EXPECT_EQ(scale.front(), "-12dB");
    EXPECT_EQ(scale[4], "  0dB");
    EXPECT_EQ(scale.back(), "+12dB");
    EXPECT_GE(panel->GetStrip(0)->GetFader()->GetSize().x, 58);
    for (int n = 1; n < CGeq28::kBands; ++n) {
        EXPECT_EQ(panel->GetStrip(n)->GetFader()->GetSize().x, 24) << n;
        EXPECT_FALSE(panel->GetStrip(n)->GetFader()->GetWindowStyle() & zwxFADER_LABELS) << n;
    }
    EXPECT_EQ(panel->GetStrip(0)->GetFader()->GetId(), LmGeqlnCtrlpanel::kFaderId);
}

// Clamping: the strip's range first (above it the parameter's maximum), then the
// parameter's own limits.
TEST(GraphicEq, GainClamping)
{
    Geq g;
    // Limits tighter than the strip's 16 to 136 let the cases tell the two clamping stages apart.
    g.Block().Bands[2].Gain.GlobalInfo.min = 20;
    g.Block().Bands[2].Gain.GlobalInfo.max = 130;
    LmGeqpanel* panel = g.Make();
    LmGeqlnCtrlpanel* strip = panel->GetStrip(2);
    // 17 is inside the strip's range but under the parameter's minimum, so it becomes 20; 10 and
    // -5 fail both and end there too.
    const std::pair<int, int> cases[] = {{200, 130}, {131, 130}, {10, 20}, {17, 20}, {76, 76}, {-5, 20}};
    for (const auto& [raw, clamped] : cases)
        EXPECT_EQ(strip->ClampGain(raw), clamped) << raw;
    // The event carries 135, which the strip would allow, but the parameter stops it at 130: (130
    // - 76) / 5 = 10.8 dB. Band 2 is register 3 + 2 = 5.
    Drag(*strip, 135.5f);
    EXPECT_EQ(g.Writes(), (std::vector<Write>{W(5, 130)}));
    EXPECT_EQ(strip->GetValueText()->GetLabel(), "10.8");
    // Flat stays within the limits too, and writes nothing.
    g.Block().Bands[2].Gain.GlobalInfo.max = 70;
    // A second strip on the same band, now limited to 20 to 70, so the flat code 76 becomes 70.
    // Being declared after g, it is destroyed first and leaves the panel's list of children before
    // the panel deletes them.
    LmGeqlnCtrlpanel other(panel, 2, &g.Block().Bands[2], g.node.get());
    g.ClearWrites();
    other.ResetToFlat();
    EXPECT_EQ(g.Block().Bands[2].Gain.value, 70);
    EXPECT_TRUE(g.Writes().empty());
}

// Below level 2 with the advanced flag, each part follows its own flags: the strip its
// band, the fader its gain, the curve list the type, "Flat" and "On" the bypass. A preset
// is taken only when everything it writes may be edited.
TEST(GraphicEq, AccessFollowsTheFlags)
{
    Geq g(1);
    CGeq28& block = g.Block();
    // Each flag is changed on a different band, so every effect can be seen alone; band 0 stays
    // untouched for comparison.
    block.Bands[1].Gain.GlobalInfo.editable = 0;
    block.Bands[2].Gain.GlobalInfo.visible = 0;
    block.Bands[3].GlobalInfo.visible = 0;
    block.Type.GlobalInfo.editable = 0;
    block.Bypass.GlobalInfo.visible = 0;
    LmGeqpanel* panel = g.Make();

    LmGeqlnCtrlpanel* readOnly = panel->GetStrip(1);
    EXPECT_TRUE(readOnly->GetFader()->IsShown());
    EXPECT_TRUE(readOnly->GetFader()->IsReadOnly());
    EXPECT_FALSE(readOnly->GetValueText()->IsEnabled());
    EXPECT_FALSE(panel->GetStrip(0)->GetFader()->IsReadOnly());
    EXPECT_TRUE(panel->GetStrip(0)->GetValueText()->IsEnabled());

    LmGeqlnCtrlpanel* labelOnly = panel->GetStrip(2);
    EXPECT_TRUE(labelOnly->IsShown());
    EXPECT_TRUE(labelOnly->GetFreqText()->IsShown());
    EXPECT_FALSE(labelOnly->GetFader()->IsShown());
    EXPECT_FALSE(labelOnly->GetValueText()->IsShown());

    EXPECT_FALSE(panel->GetStrip(3)->IsShown());
    EXPECT_TRUE(panel->GetCurveList()->IsShown());
    EXPECT_FALSE(panel->GetCurveList()->IsEnabled());
    EXPECT_FALSE(panel->GetFlatButton()->IsShown());
    EXPECT_FALSE(panel->GetBypassButton()->IsShown());

    // Neither paste nor load asks for anything or writes.
    EXPECT_FALSE(panel->CanApplyPresets(g.main.options));
    // The counter shows that LoadPreset refuses before it asks for a file, not after reading one.
    int asked = 0;
    sonvia::SetPresetFileAnswer([&asked](const wxString&) {
        ++asked;
        return wxString("/nonexistent.geq");
    });
    EXPECT_FALSE(panel->LoadPreset());
    sonvia::SetPresetFileAnswer({});
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(g.Writes().empty());

    // Level 3 opens everything.
    g.main.options.m_accessLevel = 3;
    // The same windows are opened again in place, so the pointers taken above stay valid.
    panel->ApplyAccessState(g.main.options);
    EXPECT_TRUE(panel->CanApplyPresets(g.main.options));
    EXPECT_FALSE(readOnly->GetFader()->IsReadOnly());
    EXPECT_TRUE(labelOnly->GetFader()->IsShown());
    EXPECT_TRUE(panel->GetStrip(3)->IsShown());
    EXPECT_TRUE(panel->GetCurveList()->IsEnabled());
    EXPECT_TRUE(panel->GetBypassButton()->IsShown());
}

// Copy on input B, paste on input A: every gain, the curve type and the bypass reach the
// device, and the strips show them. A clipboard document of another kind writes nothing.
TEST(GraphicEq, CopyAndPasteBetweenInputs)
{
    Geq g;
    CGeq28& source = g.Block(1);
    // The gains run from 16 to 124, all inside the range, so nothing is clamped and each band has
    // its own value. Band 27 is (124 - 76) / 5 = 9.6 dB.
    for (int n = 0; n < CGeq28::kBands; ++n)
        source.Bands[n].Gain.value = 16 + 4 * n;
    source.Type.value = 2;
    source.Bypass.value = 1;
    LmGeqpanel* from = g.Make(1);
    LmGeqpanel* to = g.Make(0);
    from->CopyToClipboard();
    to->PasteFromClipboard();
    std::vector<Write> expected;
    for (int n = 0; n < CGeq28::kBands; ++n)
        expected.push_back(W(3 + n, 16 + 4 * n));
    expected.push_back(W(0, 2));
    expected.push_back(W(1, 1));
    EXPECT_EQ(g.Writes(), expected);
    EXPECT_EQ(to->GetStrip(27)->GetValueText()->GetLabel(), "9.6");
    EXPECT_EQ(to->GetCurveList()->GetSelection(), 2);
    EXPECT_FALSE(to->GetBypassButton()->IsChecked());

    g.ClearWrites();
    // The text has the root element "other", so it must be turned down by its content.
    sonvia::CopyPresetText("zwx_processor_geq", "<?xml version=\"1.0\"?><other/>");
    to->PasteFromClipboard();
    EXPECT_TRUE(g.Writes().empty());
}

// A refresh with every gain changed repaints the faders and the gain texts alone: the
// strips and the page beneath them are not drawn again.
TEST(GraphicEq, RefreshLeavesStripsUnpainted)
{
    Geq g;
    LmGeqpanel* panel = g.Make();
    ASSERT_TRUE(testkit::WaitForPaint(panel));
    testkit::Settle();
    std::vector<wxWindow*> watched{panel};
    for (int n = 0; n < CGeq28::kBands; ++n)
        watched.push_back(panel->GetStrip(n));
    // Late first paints would be counted as repaints, so the counters are bound only once the
    // panel and strips are quiet.
    ASSERT_TRUE(testkit::WaitForPaintsToStop(watched));
    int beneath = 0;
    std::vector<int> faders(CGeq28::kBands, 0);
    std::vector<int> texts(CGeq28::kBands, 0);
    // Skip lets the control's own paint handler run. The handlers keep references into the
    // vectors, which therefore must not be resized.
    const auto count = [](int& paints) {
        return [&paints](wxPaintEvent& event) {
            ++paints;
            event.Skip();
        };
    };
    // Paint events do not travel up to parents, so a fader's repaint is not counted here.
    panel->Bind(wxEVT_PAINT, count(beneath));
    for (int n = 0; n < CGeq28::kBands; ++n) {
        LmGeqlnCtrlpanel* strip = panel->GetStrip(n);
        strip->Bind(wxEVT_PAINT, count(beneath));
        strip->GetFader()->Bind(wxEVT_PAINT, count(faders[n]));
        strip->GetValueText()->Bind(wxEVT_PAINT, count(texts[n]));
        g.Block().Bands[n].Gain.value = 100 + n;
    }
    panel->UpdateFromDevice();
    ASSERT_TRUE(testkit::WaitFor([&] {
        return *std::min_element(faders.begin(), faders.end()) >= 1 &&
               *std::min_element(texts.begin(), texts.end()) >= 1;
    }));
    // Paints of the strips may come after those of the faders, so the zero is checked only once
    // the queue has run.
    testkit::Settle();
    EXPECT_EQ(beneath, 0);
}

// Input A's graphic EQ on the frame, bands set to a wave, band 6 out of circuit ("---").
TEST(GraphicEq, Picture)
{
    Geq g;
    CGeq28& block = g.Block();
    // The remainder runs from 0 to 60, so codes stay between 46 and 106, or -6.0 to +6.0 dB; band
    // 0 gets 46.
    for (int n = 0; n < CGeq28::kBands; ++n)
        block.Bands[n].Gain.value = 76 + ((n * 13) % 61) - 30;
    block.Bands[6].Gain.value = 0;
    block.Type.value = 1;
    LmGeqpanel* panel = g.Make();
    g.frame->SetClientSize(panel->GetSize() + wxSize(8, 8));
    ASSERT_TRUE(testkit::WaitForPaint(panel));
    const std::string shot = testkit::SaveShot(panel, "graphic_eq_input_a");
    ASSERT_FALSE(shot.empty());
    // The faders show on the screen: a fader's corner has the page's colour, not black.
    const wxImage picture(shot);
    ASSERT_TRUE(picture.IsOk());
    const std::string page = panel->GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
    for (int n : {0, 1, 27}) {
        // The picture is of the panel, so the fader's screen place is turned into panel
        // coordinates, then moved one pixel inside its corner.
        const wxPoint corner = panel->ScreenToClient(panel->GetStrip(n)->GetFader()->GetScreenPosition()) + wxPoint(1, 1);
        SCOPED_TRACE(n);
        const wxColour shown(picture.GetRed(corner.x, corner.y), picture.GetGreen(corner.x, corner.y),
                             picture.GetBlue(corner.x, corner.y));
        EXPECT_EQ(shown.GetAsString(wxC2S_HTML_SYNTAX).ToStdString(), page);
    }
}
