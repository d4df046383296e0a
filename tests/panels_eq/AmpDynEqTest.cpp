/*
 * Checks the dynamic EQ controls of two device families by running a table of cases, each on a
 * fresh fixture and section. A case sets values in the device data, works the controls through
 * events sent straight to them, then compares the register writes and panel notes the fixture
 * collected. Taking writes or notes empties the collection, so cases clear it before the step they
 * measure. A separate test checks where the plot puts a band's handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "appstate/COptions.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "net/CDeviceNode.h"
#include "panels/common/ValueField.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/PresetExchange.h"
#include "panels/plot/DynEqGraph.h"
#include "widgets/PanelNotify.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxSpinButton.h"

using namespace sonvia;
using paneltest::Select;
using paneltest::SpeakerFixture;
using paneltest::Type;
using paneltest::Write;

// The dynamic EQ bands and sections of the amplifier (type 72, output 1) and the processor
// (type 65, input A): their check-button pairs, band tag and "On", focus loss, refresh and
// presets. What they share with the loudspeaker's is tested there.
namespace {

// The refresh case needs this to be the nickname of the fixture's node: a refresh for it must
// reload a band, one for the next nickname must not.
constexpr int kNick = 5;

// What differs between the families: the device type that selects the data class, the register
// page that writes go to, and the id of a control in band 2, from which 22 ids run on.
struct DeqFamily {
    int type;
    int page;
    int firstId;
};

const DeqFamily kAmp{72, 0x1109, 21064};
const DeqFamily kProc{65, 0x0109, 22069};

struct AmpDeqFixture : SpeakerFixture {
    // Level 3 applies to the fixture's own options. The case about level 1 passes separate options
    // and leaves these alone.
    explicit AmpDeqFixture(const DeqFamily& f) : SpeakerFixture(f.type), family(f)
    {
        main.options.m_accessLevel = 3;
    }
    bool Amp() const { return family.type == 72; }
    // The casts are to references, so a node whose data does not fit the family's type throws
    // instead of giving a null pointer.
    CDynamicEq& Deq()
    {
        if (Amp())
            return dynamic_cast<CRuvoDeviceData&>(*node->GetLiveData()).Outputs[0].DynamicEq;
        return dynamic_cast<CLmDeviceData&>(*node->GetLiveData()).Inputs[0].DynamicEq;
    }
    CDynEq& Band(int k) { return Deq().Bands[k]; }
    // The section is a child of the log window and keeps pointers to the fixture's band data and
    // node, so it must be gone before the fixture is.
    DynEqSection* Section()
    {
        if (Amp())
            return new RuvoDynamicEqpanel(log, &Deq(), node.get());
        return new LmDynamicEqpanel(log, &Deq(), node.get());
    }
    // Register r of band k.
    Write W(int band, int reg, int value) const { return paneltest::DynEqWrite(family.page, band, reg, value); }
    void Clear()
    {
        TakeWrites();
        TakeNotes();
    }

    // Held by reference, so the family must outlive the fixture; kAmp and kProc are constants that
    // do.
    const DeqFamily& family;
};

using Notes = std::vector<std::pair<wxString, int>>;

// A press as the user makes it: the button flips itself, then tells its click.
void Press(zwxCheckButton* button)
{
    // Presses the space bar by sending the key event to the button's handler, which works without
    // keyboard focus.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_SPACE;
    key.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(key);
}

void Focus(wxWindow* window, wxEventType type)
{
    // Tells the window it gained or lost focus without moving the real focus, so the two halves
    // can be tested one at a time.
    wxFocusEvent event(type, window->GetId());
    event.SetEventObject(window);
    window->GetEventHandler()->ProcessEvent(event);
}

// Band 2's 22 controls take the family's ids; its tag shows the band and its colour.
void IdsAndLooks(AmpDeqFixture& f, DynEqSection& s)
{
    // Bands count from 0, so GetBand(1) is the one labelled "DEQ 2". For the amplifier the ids run
    // from 21064 to 21085, both included.
    DynEqBand* band = s.GetBand(1);
    for (int id = f.family.firstId; id <= f.family.firstId + 21; ++id)
        EXPECT_NE(band->FindWindow(id), nullptr) << id;
    EXPECT_EQ(band->GetBandTag()->GetValue(), "DEQ 2");
    EXPECT_EQ(band->GetBandTag()->GetBackgroundColour(), wxColour(0, 255, 0));
    EXPECT_FALSE(band->GetBandTag()->IsEditable());
    EXPECT_EQ(band->FreqField().Box()->GetForegroundColour(), wxColour(0, 0, 140));
    EXPECT_EQ(band->GetShapeList()->GetBackgroundColour(), wxColour(211, 240, 254));
    EXPECT_TRUE(band->HasFlag(wxBORDER_SIMPLE));
    EXPECT_EQ(band->GetOnOffButton(), nullptr);
}

// One row of the table: which family to build, the text shown when it fails, and the steps to run.
struct Case {
    const DeqFamily* family;
    const char* what;
    std::function<void(AmpDeqFixture&, DynEqSection&)> run;
};

// Registers used with W, counted within a band: 0 shape, 1 gain, 2 bandwidth, 3 frequency, 4
// attack, 5 release, 6 threshold, 7 side, 8 above or below, 9 on or off. A band takes 17
// registers, so threshold of band 2 is register 2 * 17 + 6 = 40.
const Case kCases[] = {
    {&kAmp, "ids, tag and looks", IdsAndLooks},
    {&kProc, "ids, tag and looks", IdsAndLooks},
    {&kAmp, "\"Above\" pressed again stays pressed and still writes; \"Norm\" writes 0; \"On\" its new state",
     [](AmpDeqFixture& f, DynEqSection& s) {
         // Changing the data does not touch the controls; UpdateControls brings them in line, here
         // with "Above" pressed and "On" released.
         f.Band(0).Inv.value = 1;
         f.Band(0).Side.value = 1;
         f.Band(0).Byp.value = 0;
         DynEqBand* band = s.GetBand(0);
         band->UpdateControls();
         EXPECT_TRUE(band->GetAboveCheck()->IsChecked());
         EXPECT_FALSE(band->GetOnCheck()->IsChecked());
         f.Clear();

         // The button is already pressed, and the press flips it off by itself. The band has to
         // press it again, so that one button of the pair stays down, and it writes the value 1
         // all the same.
         Press(band->GetAboveCheck());
         EXPECT_TRUE(band->GetAboveCheck()->IsChecked());
         EXPECT_FALSE(band->GetBelowCheck()->IsChecked());
         Press(band->GetNormCheck());
         EXPECT_TRUE(band->GetNormCheck()->IsChecked());
         EXPECT_FALSE(band->GetSideCheck()->IsChecked());
         Press(band->GetOnCheck());
         Press(band->GetOnCheck());
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{f.W(0, 8, 1), f.W(0, 7, 0), f.W(0, 9, 1), f.W(0, 9, 0)}));
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;INV", 0}, {"DYNAMICEQ;SIDE", 0}, {"DYNAMICEQ;BYPASS", 0},
                                         {"DYNAMICEQ;BYPASS", 0}}));
         // The tag keeps its colour whether the band is on or off.
         EXPECT_EQ(band->GetBandTag()->GetBackgroundColour(), wxColour(255, 0, 0));
     }},
    {&kAmp, "\"1000 Hz\" typed and left applies it and keeps the band red",
     [](AmpDeqFixture& f, DynEqSection& s) {
         DynEqBand* band = s.GetBand(1);
         wxTextCtrl* box = band->FreqField().Box();
         Focus(box, wxEVT_SET_FOCUS);
         // Gaining focus sends a note of its own, so the collection is emptied after it.
         f.Clear();
         box->ChangeValue("1000 Hz");
         // ChangeValue leaves the box marked as unmodified and sends no event. Without MarkDirty
         // the text would look untouched, and leaving an untouched field writes nothing, as the
         // next case shows.
         box->MarkDirty();
         Focus(box, wxEVT_KILL_FOCUS);
         EXPECT_EQ(f.TakeWrites(), std::vector<Write>{f.W(1, 3, 120)});
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;FREQ", 1}}));
         EXPECT_EQ(box->GetValue(), FormatFreq(120));
         EXPECT_TRUE(band->IsHighlighted());
     }},
    {&kAmp, "the gain left untyped clears every band before the page hears 256",
     [](AmpDeqFixture& f, DynEqSection& s) {
         // With every band highlighted beforehand, the check proves that bands other than the one
         // being left are cleared too.
         for (int k = 0; k < DynEqSection::kBands; ++k)
             s.GetBand(k)->Highlight();
         DynEqBand* band = s.GetBand(1);
         Focus(band->GainField().Box(), wxEVT_SET_FOCUS);
         f.Clear();
         std::vector<bool> redWhenHeard;
         // Records the highlights at the moment the note arrives, which shows the order of the two
         // steps. Handlers bound later are tried first, so Skip is needed for the note to reach
         // the fixture's collection as well.
         f.log->Bind(EVT_PANEL_NOTIFY, [&](wxCommandEvent& e) {
             for (int k = 0; k < DynEqSection::kBands; ++k)
                 redWhenHeard.push_back(s.GetBand(k)->IsHighlighted());
             e.Skip();
         });
         Focus(band->GainField().Box(), wxEVT_KILL_FOCUS);
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;SETFOCUS", 256}}));
         // Three entries mean one note seen with three bands; a second note would have made six.
         EXPECT_EQ(redWhenHeard, std::vector<bool>(3, false));
         EXPECT_TRUE(f.TakeWrites().empty());
         EXPECT_EQ(band->GainField().Box()->GetForegroundColour(), wxColour(0, 0, 140));
         // A list or button left does the same.
         Focus(band->GetTimeList(), wxEVT_SET_FOCUS);
         Focus(band->GetTimeList(), wxEVT_KILL_FOCUS);
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;SETFOCUS", 1}, {"DYNAMICEQ;SETFOCUS", 256}}));
     }},
    {&kAmp, "a refresh of the section's node reloads the band of the register only",
     [](AmpDeqFixture& f, DynEqSection& s) {
         // Each pair is a register and the band it belongs to, found by dividing by 17: 20 / 17 is
         // band 1, 10 / 17 is band 0, and 51 / 17 is 3, past the last band, so nothing is
         // reloaded.
         const std::pair<int, int> regs[] = {{51, -1}, {20, 1}, {10, 0}};
         for (const auto& [reg, reloaded] : regs) {
             std::vector<int> expected;
             for (int k = 0; k < DynEqSection::kBands; ++k) {
                 // For register 20 the data of all bands becomes 30, but only band 1 may show it.
                 // The others must keep the value read here, before their data changes.
                 expected.push_back(k == reloaded ? 10 + reg : s.GetBand(k)->ThreshField().Current());
                 f.Band(k).Thr.value = 10 + reg;
             }
             // A refresh for another nickname, with 256 for the whole page, must leave the bands
             // alone.
             s.UpdateFromDevice(kNick + 1, f.family.page, 256, 0);
             s.UpdateFromDevice(kNick, f.family.page, reg, 0);
             for (int k = 0; k < DynEqSection::kBands; ++k)
                 EXPECT_EQ(s.GetBand(k)->ThreshField().Current(), expected[k]) << reg << " " << k;
         }
     }},
    {&kAmp, "a loudspeaker's \"*.deq\" loads clamped, each value once, SETDEFAULT once a band",
     [](AmpDeqFixture& f, DynEqSection& s) {
         CBrisaDeviceData speaker = paneltest::SatelliteData();
         CDynamicEq& from = speaker.Inputs[0].DynamicEq;
         for (CDynEq& b : from.Bands) {
             // Shape 3, frequency 221 and gain 151 are set in the file's source; the checks below
             // expect shape and frequency one step lower, at 2 and 220.
             b.Type.value = 3;
             b.Freq.value = 221;
             b.Gain.value = 151;
             b.Thr.value = 7;
         }
         const wxString path = wxFileName::CreateTempFileName("ampdeq") + ".deq";
         ASSERT_TRUE(from.SaveXmlFile(path));
         // Stands in for the file dialog. The answer refers to the local path, so it is reset
         // before this case ends.
         SetPresetFileAnswer([&](const wxString&) { return path; });
         f.Clear();
         EXPECT_TRUE(s.LoadFromFile());
         SetPresetFileAnswer({});
         wxRemoveFile(path);
         const std::vector<Write> writes = f.TakeWrites();
         // Three bands with ten values each. The set of registers having the same size shows that
         // no register was written twice.
         ASSERT_EQ(writes.size(), 30u);
         std::set<int> regs;
         for (const Write& w : writes) {
             EXPECT_EQ(w.page, f.family.page);
             regs.insert(w.reg);
             // Splits a register into band and place within the band: 37 / 17 gives band 2 and 37
             // % 17 gives 3, the frequency, expected as 220.
             const int k = w.reg / 17;
             // Shape 3 and frequency 221 clamped; the threshold as it was.
             const std::map<int, int> clamped = {{0, 2}, {3, 220}, {6, 7}};
             if (const auto it = clamped.find(w.reg % 17); it != clamped.end()) {
                 EXPECT_EQ(w.value, it->second) << k << " " << w.reg;
             }
         }
         EXPECT_EQ(regs.size(), 30u);
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;SETDEFAULT", 0}, {"DYNAMICEQ;SETDEFAULT", 1},
                                         {"DYNAMICEQ;SETDEFAULT", 2}}));
         EXPECT_EQ(s.GetBand(2)->GetShapeList()->GetSelection(), 2);
     }},
    {&kAmp, "at level 1 a pair is hidden or disabled as one; the tag stays",
     [](AmpDeqFixture& f, DynEqSection& s) {
         CDynEq& b = f.Band(0);
         // Everything is made visible and editable first, so the three flags taken away next are
         // the only cause of what the controls do.
         for (CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Atk, &b.Rel, &b.Thr, &b.Inv, &b.Side, &b.Byp})
             p->GlobalInfo.visible = p->GlobalInfo.editable = 1;
         // One flag rules both buttons of its pair: "Above" and "Below" vanish together, while
         // "Side" and "Norm" stay in view but are disabled.
         b.Inv.GlobalInfo.visible = 0;
         b.Side.GlobalInfo.editable = 0;
         b.Byp.GlobalInfo.editable = 0;
         COptions options;
         options.m_accessLevel = 1;
         DynEqBand* band = s.GetBand(0);
         band->ApplyAccessState(options);
         EXPECT_FALSE(band->GetAboveCheck()->IsShown());
         EXPECT_FALSE(band->GetBelowCheck()->IsShown());
         for (zwxCheckButton* shownOff : {band->GetSideCheck(), band->GetNormCheck(), band->GetOnCheck()}) {
             EXPECT_TRUE(shownOff->IsShown());
             EXPECT_FALSE(shownOff->IsButtonEnabled());
         }
         EXPECT_TRUE(band->GetBandTag()->IsShown());
         EXPECT_TRUE(band->GetBandTag()->IsEnabled());
         f.Clear();
         // A disabled button must ignore the key as well, not just look disabled.
         Press(band->GetNormCheck());
         EXPECT_TRUE(f.TakeWrites().empty());
     }},
    {&kProc, "the threshold typed \"-10 DB\" writes 65",
     [](AmpDeqFixture& f, DynEqSection& s) {
         f.Clear();
         // Upper case "DB" has to be understood as the unit.
         Type(s.GetBand(0)->ThreshField(), "-10 DB");
         EXPECT_EQ(f.TakeWrites(), std::vector<Write>{f.W(0, 6, 65)});
         EXPECT_EQ(f.TakeNotes(), (Notes{{"DYNAMICEQ;THRESH", 0}}));
     }},
    {&kProc, "\"Medium 1\" writes attack and release 7; attack 5 shows it",
     [](AmpDeqFixture& f, DynEqSection& s) {
         DynEqBand* band = s.GetBand(0);
         f.Clear();
         Select(band->GetTimeList(), 2);
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{f.W(0, 4, 7), f.W(0, 5, 7)}));
         // Moves the list off "Medium 1", so the last check cannot pass on the selection left from
         // before. Attack 5 is not the 7 that the choice writes, yet it must show the same entry.
         Select(band->GetTimeList(), 0);
         f.Band(0).Atk.value = 5;
         band->UpdateControls();
         EXPECT_EQ(band->GetTimeList()->GetStringSelection(), "Medium 1");
     }},
    {&kProc, "a shelf shows its bandwidth as Q, disabled; a shape choice resets gain and bandwidth",
     [](AmpDeqFixture& f, DynEqSection& s) {
         DynEqBand* band = s.GetBand(2);
         f.Band(2).Type.value = 1;
         f.Band(2).Band.value = 19;
         band->UpdateControls();
         EXPECT_EQ(band->BandField().Box()->GetValue(), "2.35 (Q)");
         EXPECT_FALSE(band->BandField().Box()->IsEnabled());
         EXPECT_FALSE(band->BandField().Up()->IsEnabled());
         // Gain and bandwidth are set away from 76 and 19, the values the shape choice is expected
         // to write, so the reset is a real change.
         f.Band(2).Gain.value = 120;
         f.Band(2).Band.value = 3;
         f.Clear();
         Select(band->GetShapeList(), 0);
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{f.W(2, 0, 0), f.W(2, 1, 76), f.W(2, 2, 19)}));
         EXPECT_TRUE(band->BandField().Box()->IsEnabled());
     }},
    {&kProc, "a device shape of 3 selects nothing and leaves the bandwidth disabled",
     [](AmpDeqFixture& f, DynEqSection& s) {
         DynEqBand* band = s.GetBand(1);
         f.Band(1).Type.value = 3;
         // 256 as nickname and as register means any device and the whole page, so the section
         // refreshes although its node has another nickname. Shape 3 has no entry in the list,
         // hence no selection.
         s.UpdateFromDevice(256, f.family.page, 256, 0);
         EXPECT_EQ(band->GetShapeList()->GetSelection(), wxNOT_FOUND);
         EXPECT_FALSE(band->BandField().Box()->IsEnabled());
         EXPECT_TRUE(band->BandField().Box()->GetValue().empty());
         EXPECT_TRUE(band->FreqField().Box()->IsEnabled());
     }},
};

} // namespace

TEST(AmpDynEq, BandsAndSectionsOfBothFamilies)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        // A new fixture for each case keeps one case's values out of the next. An ASSERT that
        // fails inside a case leaves just that case, and the loop goes on.
        AmpDeqFixture f(*c.family);
        DynEqSection* section = f.Section();
        ASSERT_NE(section->GetBand(2), nullptr);
        c.run(f, *section);
        // Destroyed here, while the fixture's data it points to still exists.
        section->Destroy();
        testkit::Settle();
    }
}

TEST(AmpDynEq, ShelfHandlesSitAtSevenTenthsOfTheirGain)
{
    CDynEq band;
    band.Gain.value = 126;
    // Pairs of shape and expected height in dB. A gain value of 126 stands at 10 dB for shape 0;
    // shapes 1 and 2 put the handle at 0.71 of that, 7.1 dB.
    const std::pair<int, double> cases[] = {{0, 10.0}, {1, 7.1}, {2, 7.1}};
    for (const auto& [shape, db] : cases) {
        band.Type.value = shape;
        double hz = 0;
        double value = 0;
        DynEqHandlePosition(band, hz, value);
        EXPECT_NEAR(value, db, 1e-9) << shape;
    }
}
