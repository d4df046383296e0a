/*
 * Checks the dynamic EQ from a single band up to the editor page that holds it. Values are placed
 * in the fixture's device data, a band, section or page is built over them, and edits, plot events
 * or refresh calls then drive it. What comes out is compared as register writes, as notes to the
 * parent and as the state of the controls. The section tests add preset files and the clipboard,
 * and the page tests add the response graph and the meter timer. Writes and notes pile up until
 * they are taken, so tests drain them before the step they measure.
 */
#include <gtest/gtest.h>

#include <map>

#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "editor/loudspeaker/DynEqPage.h"
#include "net/CDeviceNode.h"
#include "panels/common/ColourButton.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/PresetExchange.h"
#include "panels/plot/DynEqGraph.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

using namespace sonvia;
using paneltest::Select;
using paneltest::SpeakerFixture;
using paneltest::Type;
using paneltest::Write;

namespace {

// The tests pass this number to mean the fixture's own device and kNick + 1 to mean a foreign one.
constexpr int kNick = 5;
constexpr int kInDeq = 0x0109;

// Register r of band k of input 1's dynamic EQ.
Write W(int band, int reg, int value)
{
    return paneltest::DynEqWrite(kInDeq, band, reg, value);
}

struct DeqFixture : SpeakerFixture {
    // Level 3 allows every edit whatever the flags of the single values say; tests of those flags
    // choose another level.
    DeqFixture() { main.options.m_accessLevel = 3; }
    CDynamicEq& Deq() { return Data().Inputs[0].DynamicEq; }
    CDynEq& Band(int k) { return Deq().Bands[k]; }
    DynEqBand* MakeBand(int k) { return new BrisaDynEqpanel(log, &Band(k), node.get()); }
    // The data is a parameter so that a test can put a section over a detached copy and use it as
    // the source of a preset.
    DynEqSection* MakeSection(CDynamicEq& eq) { return new BrisaDynamicEqpanel(log, &eq, node.get()); }
    // The notifications since the last call; focus notices come and go with the window
    // system and are left out.
    std::vector<wxString> TakeTexts()
    {
        std::vector<wxString> t;
        // Taking the notes also empties the store, so each call reports just what happened since
        // the one before. The numbers sent with the notes are dropped.
        for (const auto& [text, number] : TakeNotes()) {
            if (text != "DYNAMICEQ;SETFOCUS")
                t.push_back(text);
        }
        return t;
    }
};

} // namespace

TEST(DynEqBand, ShapeChangeResetsGainAndBandwidthAndTellsOnlyTheShape)
{
    DeqFixture f;
    f.Band(0).Type.value = 0;
    f.Band(0).Gain.value = 100;
    f.Band(0).Band.value = 40;
    DynEqBand* band = f.MakeBand(0);
    ASSERT_EQ(band->GetShapeList()->GetCount(), 3u);
    f.TakeWrites();
    f.TakeTexts();

    Select(band->GetShapeList(), 1);
    // A new shape also puts the gain back to 76, which is 0 dB, and the bandwidth to 19. Three
    // registers change but one note goes out, so a listener must not expect GAIN or BAND here.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(0, 0, 1), W(0, 1, 76), W(0, 2, 19)}));
    EXPECT_EQ(f.TakeTexts(), std::vector<wxString>{"DYNAMICEQ;TYPE"});
    EXPECT_FALSE(band->BandField().Box()->IsEnabled());
    // The stored 19 reads 2.35 for this shape and 1.41 for the parametric one below: the text
    // depends on the shape as well as on the value.
    EXPECT_EQ(band->BandField().Box()->GetValue(), "2.35 (Q)");
    EXPECT_EQ(band->GainField().Box()->GetValue(), "+0.0 dB");

    // Back to parametric: the bandwidth may be edited again.
    Select(band->GetShapeList(), 0);
    EXPECT_TRUE(band->BandField().Box()->IsEnabled());
    EXPECT_EQ(band->BandField().Box()->GetValue(), "1.41 (Q)");
}

TEST(DynEqBand, TimePresetsWriteAttackThenReleaseAndShowByAttack)
{
    DeqFixture f;
    DynEqBand* band = f.MakeBand(0);
    f.TakeWrites();
    Select(band->GetTimeList(), 3);
    // One entry of the time list fills two registers, attack first and release second.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(0, 4, 19), W(0, 5, 19)}));
    EXPECT_EQ(f.TakeTexts(), std::vector<wxString>{"DYNAMICEQ;TIME"});

    const std::pair<int, const char*> shown[] = {{20, "Medium 3"}, {0, "Fast 1"}, {100, "Slow 2"}, {3, "Fast 2"}};
    for (const auto& [attack, label] : shown) {
        // Only the attack changes in this loop, so the label has to come from it and not from the
        // release.
        f.Band(0).Atk.value = attack;
        // The value was set directly in the data, so the band has to be told to read it again.
        band->UpdateControls();
        EXPECT_EQ(band->GetTimeList()->GetStringSelection(), label) << attack;
    }
}

TEST(DynEqBand, TypedValuesClampToTheirRangesOrRevert)
{
    struct Case {
        const char* field;
        int shape, option;
        const char* typed;
        int written; // -1: nothing written, the old text back
    };
    // Threshold codes are 5 * (dB + 23): +1.0 dB gives 120 and +21 gives 220, while +30 would give
    // 265 and is held at 220. Gain codes are 76 + 5 * dB, so +6 gives 106. Bandwidth codes fall as
    // Q rises: 0.4 gives 59, 1.41 gives 19 and 10 gives 2. Shapes 1 and 2 refuse any bandwidth,
    // even the text they show themselves.
    const Case cases[] = {
        {"THRESH", 0, 0, "+21", 220},   {"THRESH", 0, 0, "-23", 0},      {"THRESH", 0, 0, "+30", 220},
        {"THRESH", 0, 0, "+1.0 dB", 120}, {"THRESH", 0, 0, "nan", -1},   {"BAND", 0, 0, "1.41", 19},
        {"BAND", 0, 1, "1 oct", 19},    {"BAND", 0, 0, "0.4", 59},       {"BAND", 0, 0, "10", 2},
        {"BAND", 0, 0, "0", -1},        {"BAND", 0, 0, "-2", -1},        {"BAND", 0, 1, "nan", -1},
        {"BAND", 1, 0, "1.41", -1},     {"BAND", 2, 0, "2.35 (Q)", -1},  {"FREQ", 0, 0, "abc", -1},
        {"FREQ", 0, 0, "40000", 220},   {"GAIN", 0, 0, "+6", 106},
    };
    // Band 2: its registers are band 1's plus 17.
    const std::map<wxString, std::pair<int, ValueField& (DynEqBand::*)() const>> fields = {
        {"THRESH", {6, &DynEqBand::ThreshField}},
        {"BAND", {2, &DynEqBand::BandField}},
        {"FREQ", {3, &DynEqBand::FreqField}},
        {"GAIN", {1, &DynEqBand::GainField}},
    };
    for (const Case& c : cases) {
        // A fresh fixture for each row keeps an accepted value from becoming the starting point of
        // the next row.
        DeqFixture f;
        f.main.settings.m_shapeDisplay = c.option;
        f.Band(1).Type.value = c.shape;
        DynEqBand* band = f.MakeBand(1);
        const auto& [reg, get] = fields.at(c.field);
        ValueField& field = (band->*get)();
        // Read before typing, because a refused text must give way to exactly this one.
        const wxString before = field.Box()->GetValue();
        f.TakeWrites();
        f.TakeTexts();
        Type(field, c.typed);
        const std::vector<Write> expected =
            c.written < 0 ? std::vector<Write>{} : std::vector<Write>{W(1, reg, c.written)};
        EXPECT_EQ(f.TakeWrites(), expected) << c.field << " " << c.typed;
        if (c.written < 0) {
            EXPECT_EQ(field.Box()->GetValue(), before) << c.typed;
        }
        // The note goes out for refused texts too, so it says that the field was left and not that
        // a value changed.
        EXPECT_EQ(f.TakeTexts(), std::vector<wxString>{wxString("DYNAMICEQ;") + c.field}) << c.typed;
    }
}

TEST(DynEqBand, PlotDragsFollowTheDragOptionsAndTheShape)
{
    DeqFixture f;
    f.main.settings.m_frequencyDrag = 1;
    f.main.settings.m_gainDrag = 1;
    f.Band(0).Type.value = 0;
    f.Band(0).Band.value = 19;
    DynEqBand* band = f.MakeBand(0);
    f.TakeWrites();
    f.TakeTexts();
    const auto drag = [&](const char* what, long value) {
        // The event carries the kind of drag as text and its amount as the extra long. It is sent
        // straight to the band, so no plot is needed.
        wxCommandEvent e(EVT_PLOT_HANDLE_CHANGE);
        e.SetString(what);
        e.SetExtraLong(value);
        e.SetInt(0);
        band->GetEventHandler()->ProcessEvent(e);
    };
    drag("FREQ", 1000);
    drag("GAIN", -40);
    drag("BANDSHAPE", 3);
    // Frequency and gain arrive as absolute values: 1000 Hz is code 120, and -40 dB would be 76 -
    // 200 = -124, held at 1. The wheel is relative: three steps from 19 give 22.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(0, 3, 120), W(0, 1, 1), W(0, 2, 22)}));
    EXPECT_EQ(f.TakeTexts(), (std::vector<wxString>{"DYNAMICEQ;FREQ", "DYNAMICEQ;GAIN", "DYNAMICEQ;BAND"}));

    // A shelf takes no wheel step; with the options off nothing is taken.
    f.Band(0).Type.value = 1;
    band->UpdateControls();
    // The drag options are still on here, so it is the shelf alone that refuses the step. The
    // options are switched off just afterwards for the other two drags.
    drag("BANDSHAPE", 1);
    f.main.settings.m_frequencyDrag = 0;
    f.main.settings.m_gainDrag = 0;
    drag("FREQ", 200);
    drag("GAIN", 3);
    EXPECT_TRUE(f.TakeWrites().empty());
}

TEST(DynEqBand, SwitchesShowTheDeviceValuesAndFlipFromThem)
{
    DeqFixture f;
    f.Band(0).Byp.value = 0;
    // Stored values outside 0 and 1 are set on purpose. For Inv a 2 reads as not above, while for
    // Side it reads as on, so the two switches do not share one rule.
    f.Band(0).Inv.value = 2;
    f.Band(0).Side.value = 2;
    DynEqBand* band = f.MakeBand(0);
    ColourButton* onOff = band->GetOnOffButton();
    EXPECT_EQ(onOff->GetLabel(), "DEQ1");
    EXPECT_EQ(band->GetAboveButton()->GetLabel(), "Below");
    EXPECT_FALSE(band->GetAboveButton()->GetValue());
    EXPECT_EQ(band->GetSideButton()->GetLabel(), "Side");
    EXPECT_TRUE(band->GetSideButton()->GetValue());
    f.TakeWrites();

    struct Step {
        Write write;
        wxColour face, text;
    };
    // Register 9 holds 1 while the band is in use, in spite of the name Byp: 1 gives the bright
    // face with black text, 0 the dark face with white text.
    const Step steps[] = {{W(0, 9, 1), {255, 0, 0}, *wxBLACK}, {W(0, 9, 0), {100, 0, 0}, *wxWHITE}};
    for (const Step& s : steps) {
        onOff->Click();
        EXPECT_EQ(f.TakeWrites(), std::vector<Write>{s.write});
        EXPECT_EQ(onOff->GetBackgroundColour(), s.face);
        EXPECT_EQ(onOff->GetForegroundColour(), s.text);
        EXPECT_EQ(onOff->GetLabel(), "DEQ1");
    }
    // A stored 2 is "off" and "below": a press turns them on and above; side 2 turns off.
    f.Band(0).Byp.value = 2;
    band->UpdateControls();
    EXPECT_EQ(onOff->GetBackgroundColour(), wxColour(100, 0, 0));
    band->GetAboveButton()->Click();
    band->GetSideButton()->Click();
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(0, 8, 1), W(0, 7, 0)}));
    EXPECT_EQ(band->GetAboveButton()->GetLabel(), "Above");
    EXPECT_EQ(band->GetSideButton()->GetLabel(), "Normal");
    // The notes were not taken during the test, so this list covers all four presses in order,
    // with two for the on and off button.
    EXPECT_EQ(f.TakeTexts(), (std::vector<wxString>{"DYNAMICEQ;BYPASS", "DYNAMICEQ;BYPASS", "DYNAMICEQ;INV",
                                                    "DYNAMICEQ;SIDE"}));
}

TEST(DynEqBand, AccessEnablesAListOnlyWhenAllItWritesMayBeEdited)
{
    DeqFixture f;
    DynEqBand* band = f.MakeBand(0);
    COptions options;
    options.m_accessLevel = 4;
    band->ApplyAccessState(options);
    // The list type is spelled out because the controls have different classes and the compiler
    // could not settle on a common pointer by itself.
    for (wxWindow* w : std::initializer_list<wxWindow*>{band->FreqField().Box(), band->GainField().Up(),
                                                        band->BandField().Down(), band->ThreshField().Box(),
                                                        band->GetShapeList(), band->GetTimeList(),
                                                        band->GetAboveButton(), band->GetSideButton(),
                                                        band->GetOnOffButton()})
        EXPECT_FALSE(w->IsShown()) << w->GetId();
    // The meters write nothing to the device and stay visible at a level that hides all the
    // controls.
    EXPECT_TRUE(band->GetLevelMeter()->IsShown());
    EXPECT_TRUE(band->GetGainMeter()->IsShown());

    // Level 1, everything visible and editable but the gain and the release: the shape list
    // (which writes the gain) and the time list (which writes the release) stay off.
    options.m_accessLevel = 1;
    CDynEq& b = f.Band(0);
    for (CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Atk, &b.Rel, &b.Thr, &b.Inv, &b.Side, &b.Byp})
        p->GlobalInfo.visible = p->GlobalInfo.editable = 1;
    b.Gain.GlobalInfo.editable = 0;
    b.Rel.GlobalInfo.editable = 0;
    band->ApplyAccessState(options);
    EXPECT_TRUE(band->GetShapeList()->IsShown());
    EXPECT_FALSE(band->GetShapeList()->IsEnabled());
    EXPECT_FALSE(band->GetTimeList()->IsEnabled());
    EXPECT_FALSE(band->GainField().Box()->IsEnabled());
    EXPECT_TRUE(band->FreqField().Box()->IsEnabled());
    // Giving back both flags brings both lists back, which shows that nothing else was holding
    // them off.
    b.Gain.GlobalInfo.editable = 1;
    b.Rel.GlobalInfo.editable = 1;
    band->ApplyAccessState(options);
    EXPECT_TRUE(band->GetShapeList()->IsEnabled());
    EXPECT_TRUE(band->GetTimeList()->IsEnabled());
}

TEST(DynEqBand, UnknownShapeAndBandNumberStaySafe)
{
    DeqFixture f;
    // The list has three entries, 0 to 2, so a stored 3 is the first shape without one. Index 5
    // likewise lies past the three bands of the section.
    f.Band(2).Type.value = 3;
    f.Band(2).GraphInfo.index = 5;
    DynEqBand* band = f.MakeBand(2);
    EXPECT_EQ(band->GetShapeList()->GetSelection(), wxNOT_FOUND);
    // The list must stay usable, since choosing an entry is the way out of the unknown shape.
    EXPECT_TRUE(band->GetShapeList()->IsEnabled());
    EXPECT_FALSE(band->BandField().Box()->IsEnabled());
    EXPECT_TRUE(band->BandField().Box()->GetValue().empty());
    f.TakeWrites();
    Type(band->BandField(), "1.41");
    EXPECT_TRUE(f.TakeWrites().empty());
    const wxColour face = band->GetOnOffButton()->GetBackgroundColour();
    // These are bright and dark faces the buttons use for known bands; the unknown number must not
    // borrow one of them and pass for another band.
    for (const wxColour& c : {wxColour(255, 0, 0), wxColour(0, 255, 0), wxColour(0, 210, 210), wxColour(100, 0, 0),
                              wxColour(0, 100, 0), wxColour(0, 90, 90)})
        EXPECT_NE(face, c);
    // The list still picks a shape.
    Select(band->GetShapeList(), 2);
    // Just the first write is compared, because a change of shape sends gain and bandwidth after
    // it.
    EXPECT_EQ(f.TakeWrites().front(), W(2, 0, 2));
}

TEST(DynEqBand, MetersFollowTheirBlocksAndClearToZero)
{
    DeqFixture f;
    DynEqBand* band = f.MakeBand(0);
    f.Band(0).InputVum.Reading.value = 12;
    f.Band(0).GainVum.Reading.value = 4;
    band->RefreshMeters();
    // The level meter lights one LED for each unit of the reading, so 12 lights twelve. For the
    // gain meter it is enough that something is lit.
    EXPECT_EQ(band->GetLevelMeter()->GetBar()->LitLeds().size(), 12u);
    EXPECT_FALSE(band->GetGainMeter()->GetBar()->LitLeds().empty());
    band->ClearMeters();
    // Clearing sets the readings in the device data to zero as well as darkening the bars, so a
    // later RefreshMeters does not bring the old values back.
    EXPECT_EQ(f.Band(0).InputVum.Reading.value, 0);
    EXPECT_EQ(f.Band(0).GainVum.Reading.value, 0);
    EXPECT_TRUE(band->GetLevelMeter()->GetBar()->LitLeds().empty());
    EXPECT_TRUE(band->GetGainMeter()->GetBar()->LitLeds().empty());
}

TEST(DynEqSection, RefreshReloadsTheBandOfTheRegister)
{
    DeqFixture f;
    DynEqSection* section = f.MakeSection(f.Deq());
    for (int k = 0; k < 3; ++k)
        f.Band(k).Thr.value = 100 + k;
    const auto shown = [&] {
        std::vector<wxString> t;
        for (int k = 0; k < 3; ++k)
            t.push_back(section->GetBand(k)->ThreshField().Box()->GetValue());
        return t;
    };
    const std::vector<wxString> before = shown();
    section->UpdateFromDevice(kNick + 1, 9, 256, 0);
    // Three bands of 17 registers end at 50, so 60 belongs to none of them. The first argument 256
    // fits any device, which leaves the register as the reason nothing reloads.
    section->UpdateFromDevice(256, 9, 60, 0);
    EXPECT_EQ(shown(), before);
    f.Band(1).Type.value = 1;
    // Register 20 lies in band 20 / 17 = 1 counted from zero. That band reloads as a whole: its
    // threshold text and its new shape both show, although one register was named.
    section->UpdateFromDevice(kNick, 9, 20, 0);
    EXPECT_FALSE(section->GetBand(1)->BandField().Box()->IsEnabled());
    std::vector<wxString> after = before;
    // The threshold scale is code / 5 - 23, so 101 gives -2.8 dB and the neighbours 100 and 102
    // give -3.0 and -2.6.
    after[1] = "-2.8 dB";
    EXPECT_EQ(shown(), after);
    // Register 256 means the whole block, so the bands passed over before now catch up.
    section->UpdateFromDevice(256, 9, 256, 0);
    EXPECT_EQ(shown()[2], "-2.6 dB");
    EXPECT_EQ(shown()[0], "-3.0 dB");
}

TEST(DynEqSection, ABandsFocusClearsTheOthersAndReachesThePage)
{
    DeqFixture f;
    DynEqSection* section = f.MakeSection(f.Deq());
    section->GetBand(0)->Highlight();
    section->GetBand(2)->Highlight();
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
    select.SetInt(1);
    section->GetBand(1)->GetEventHandler()->ProcessEvent(select);
    testkit::Settle();
    EXPECT_TRUE(section->GetBand(1)->IsHighlighted());
    EXPECT_FALSE(section->GetBand(0)->IsHighlighted());
    EXPECT_FALSE(section->GetBand(2)->IsHighlighted());
    // The raw log is read here because TakeTexts leaves out this very note. One entry shows that
    // clearing the other two bands sends no notes of its own.
    EXPECT_EQ(f.log->texts, std::vector<wxString>{"DYNAMICEQ;SETFOCUS"});
    EXPECT_EQ(f.log->numbers, std::vector<int>{1});
}

namespace {

// Owns a temporary directory for preset files and removes it, with its contents, at the end of the
// test.
struct PresetDir {
    PresetDir()
    {
        path = wxFileName::CreateTempFileName("deq");
        // CreateTempFileName creates a file to reserve the name; it has to go before a directory
        // can take its place.
        wxRemoveFile(path);
        wxFileName::Mkdir(path);
    }
    ~PresetDir()
    {
        // The answer installed by a test refers to that test's local variables, so it is replaced
        // here and cannot be called after they are gone.
        SetPresetFileAnswer({});
        wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString Write(const wxString& name, const std::string& text) const
    {
        const wxString file = path + "/" + name;
        // The wxFile is a temporary that closes at the end of the statement, so the text is on
        // disk before the path is returned.
        wxFile(file, wxFile::write).Write(text.data(), text.size());
        return file;
    }
    wxString path;
};

} // namespace

TEST(DynEqSection, FilesLoadBandByBandAndRefuseOtherDocuments)
{
    DeqFixture f;
    PresetDir dir;
    // The source works on a copy, so the edits below do not touch the live data and a match in the
    // target must have come through the file.
    CDynamicEq out(f.Deq());
    DynEqSection* source = f.MakeSection(out);
    DynEqSection* target = f.MakeSection(f.Deq());
    for (int k = 0; k < 3; ++k)
        out.Bands[k].Freq.value = 60 + k;
    out.Bands[1].Gain.value = 200;
    out.Bands[0].Type.value = 2;
    wxString asked;
    SetPresetFileAnswer([&](const wxString& caption) {
        asked = caption;
        return dir.path + "/bands.deq";
    });
    EXPECT_TRUE(source->SaveToFile());
    EXPECT_EQ(asked, "Store Dynamic Eq. Preset");
    f.TakeWrites();
    f.TakeTexts();

    EXPECT_TRUE(target->LoadFromFile());
    EXPECT_EQ(asked, "Load Dynamic Eq. Preset");
    const std::vector<Write> writes = f.TakeWrites();
    // Three bands with ten values each, all written even where a value did not change.
    ASSERT_EQ(writes.size(), 30u);
    // Each band in the order freq, gain, band, thresh, type, atk, rel, inv, side, bypass.
    const int order[] = {3, 1, 2, 6, 0, 4, 5, 8, 7, 9};
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(writes[10 * k + i].reg, 17 * k + order[i]) << k << " " << i;
        EXPECT_EQ(writes[10 * k].value, 60 + k);
    }
    // Index 11 is the second write of the second band, its gain: the 200 put into the copy arrives
    // as 151.
    EXPECT_EQ(writes[11].value, 151);
    // A load sends one note for each band instead of one for each of the thirty values.
    EXPECT_EQ(f.TakeTexts(), std::vector<wxString>(3, "DYNAMICEQ;SETDEFAULT"));
    EXPECT_EQ(target->GetBand(1)->GainField().Box()->GetValue(), "+15.0 dB");
    // The loaded shelf leaves band 1 without a bandwidth to edit.
    EXPECT_FALSE(target->GetBand(0)->BandField().Box()->IsEnabled());

    // A cell beyond the third band, or another proctype: the load message, nothing written.
    const std::string bad[] = {
        "<?xml version=\"1.0\"?><processor><proctype>deq</proctype><cell number=\"3\"><freq>9</freq></cell>"
        "</processor>",
        "<?xml version=\"1.0\"?><processor><proctype>peq</proctype><cell number=\"0\"><freq>9</freq></cell>"
        "</processor>",
    };
    for (const std::string& text : bad) {
        const wxString file = dir.Write("bad.deq", text);
        SetPresetFileAnswer([&](const wxString&) { return file; });
        f.main.messages.clear();
        EXPECT_FALSE(target->LoadFromFile());
        EXPECT_TRUE(f.TakeWrites().empty());
        ASSERT_EQ(f.main.messages.size(), 1u);
        EXPECT_EQ(f.main.messages[0].first, "Load Dynamic Eq. Preset");
        EXPECT_EQ(f.main.messages[0].second, "Error! Can't load the processor Preset ");
        // The 60 is left from the successful load above; a refused file must not disturb it.
        EXPECT_EQ(f.Band(0).Freq.value, 60);
    }
}

TEST(DynEqSection, PastesOnlyItsOwnClipboardAndOnlyWhenAllMayBeEdited)
{
    DeqFixture f;
    CDynamicEq other(f.Deq());
    DynEqSection* source = f.MakeSection(other);
    DynEqSection* target = f.MakeSection(f.Deq());
    other.Bands[2].Thr.value = 10;
    // Text of another kind of preset is ignored without a message, unlike a bad file, which
    // reports an error.
    CopyPresetText("zwx_processor_brisapeq",
                   "<?xml version=\"1.0\"?><processor><proctype>peq</proctype></processor>");
    f.TakeWrites();
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    EXPECT_TRUE(f.main.messages.empty());

    source->CopyToClipboard();
    // A reference to the options of the main window, so each change below is seen by the paste as
    // well.
    COptions& options = f.main.options;
    options.m_accessLevel = 1;
    f.Band(1).Rel.GlobalInfo.editable = 0;
    EXPECT_FALSE(target->CanApplyPresets(options));
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    // The release is still locked, but at level 3 the flag no longer counts and the same clipboard
    // text is accepted.
    options.m_accessLevel = 3;
    target->PasteFromClipboard();
    const std::vector<Write> writes = f.TakeWrites();
    ASSERT_EQ(writes.size(), 30u);
    // Band 3 starts at write 20 and its threshold is the fourth value, which makes index 23. Its
    // register is 2 * 17 + 6 = 40.
    EXPECT_EQ(writes[23], W(2, 6, 10));
}

namespace {

struct DeqPageFixture : DeqFixture {
    template <class Page = DynEqPage>
    Page* Make(const char* className)
    {
        // Pages are made by class name through the wxWidgets class registry. An unknown name or a
        // class of another kind gives null, which the callers check for.
        auto* page = dynamic_cast<Page*>(wxCreateDynamicObject(className));
        if (!page)
            return nullptr;
        // The node is set before Create runs, so the page already has its device while it is being
        // built.
        page->m_node = node.get();
        if (!page->Create(log, wxID_ANY, wxDefaultPosition, wxSize(1100, 400), wxBORDER_NONE)) {
            // A page that failed to be created is deleted by hand; one that succeeded belongs to
            // its parent window, log.
            delete page;
            return nullptr;
        }
        return page;
    }
};

} // namespace

TEST(DynEqPage, RefreshReloadsTheBandAndRecomputesTheCurves)
{
    DeqPageFixture f;
    for (const char* name : {"BrisasatDyneqpanel", "BrisasubDyneqpanel"}) {
        // Both page classes share one fixture, so the values that the first pass leaves behind are
        // reset before the next page is built. With the bands out of use and at 0 dB the sum
        // starts flat.
        for (CDynEq& b : f.Deq().Bands) {
            b.Byp.value = 0;
            b.Gain.value = 76;
        }
        DynEqPage* page = f.Make(name);
        ASSERT_NE(page, nullptr) << name;
        BrisaDynamicEqpanel* section = page->GetSection();
        DynEqResponseGraph* graph = page->GetGraph();
        ASSERT_TRUE(section && graph);
        EXPECT_EQ(graph->GetBandRow(2), section->GetBand(2));
        EXPECT_EQ(page->FrameRects().size(), 2u);
        const auto sumAt1k = [graph] { return graph->GetTotalMagnitude().Item(132).value; };
        EXPECT_NEAR(sumAt1k(), 0.0, 0.05);

        // Band 2 switched on at +6 dB and 1 kHz at the device.
        CDynEq& b2 = f.Band(1);
        b2.Type.value = 0;
        b2.Freq.value = 120;
        b2.Gain.value = 106;
        b2.Band.value = 19;
        b2.Byp.value = 1;
        // Changed in the data but not named in the refresh below, so band 1 must keep its old
        // text. This shows that one band reloads and not the whole section.
        f.Band(0).Freq.value += 10;
        const wxString band1 = section->GetBand(0)->FreqField().Box()->GetValue();
        // The arguments 1 and 9 are the two bytes of kInDeq, and register 20 belongs to band 2. A
        // foreign device must change neither the rows nor the curve.
        page->UpdatePage(kNick + 1, 1, 9, 20);
        EXPECT_NEAR(sumAt1k(), 0.0, 0.05);
        EXPECT_NE(section->GetBand(1)->GainField().Box()->GetValue(), "+6.0 dB");
        page->UpdatePage(kNick, 1, 9, 20);
        EXPECT_EQ(section->GetBand(1)->GainField().Box()->GetValue(), "+6.0 dB");
        EXPECT_EQ(section->GetBand(0)->FreqField().Box()->GetValue(), band1);
        // Code 106 is (106 - 76) / 5 = +6 dB at 1 kHz. Band 2 is the one band in use, so the sum
        // equals its own gain.
        EXPECT_NEAR(sumAt1k(), 6.0, 0.05);

        // A band 1 edit draws band 1's own curve and ends at the page.
        f.TakeTexts();
        Type(section->GetBand(0)->GainField(), "+3");
        // The page takes the note itself and does not pass it on, so the log behind it hears
        // nothing.
        EXPECT_TRUE(f.TakeTexts().empty()) << name;
        EXPECT_EQ(graph->GetPlot()->GetMagnitudeCurveCount(), 1u);
        // Band 1 is out of use, so its new gain gets a curve of its own and leaves the sum as it
        // was.
        EXPECT_NEAR(sumAt1k(), 6.0, 0.05);
        page->Destroy();
        // Lets the destroyed page go before the next pass builds another over the same data.
        testkit::Settle();
    }
}

TEST(DynEqPage, StaysEnabledOnALockedDeviceAndClearsMetersOffLine)
{
    DeqPageFixture f;
    COptions options;
    options.m_accessLevel = 2;
    f.Deq().GlobalInfo.visible = 1;
    f.Deq().GlobalInfo.editable = 1;
    f.Data().Inputs[0].StaticEq.GlobalInfo.visible = 1;
    auto* deq = f.Make("BrisasatDyneqpanel");
    auto* ineq = f.Make<CBaseEditorPage>("BrisasatIneqpanel");
    auto* level = f.Make<CBaseEditorPage>("BrisasatLevelpanel");
    ASSERT_TRUE(deq && ineq && level);
    // The cast on the first pointer gives the list one element type, because deq has a derived
    // class while the other two are already base pointers.
    for (CBaseEditorPage* page : {static_cast<CBaseEditorPage*>(deq), ineq, level})
        page->ApplyAccessLevel(options, 1);
    EXPECT_TRUE(deq->IsEnabled());
    EXPECT_TRUE(deq->GetSection()->IsShown());
    EXPECT_FALSE(ineq->IsEnabled());
    EXPECT_FALSE(level->IsEnabled());

    // Off line, the page timer darkens the six band meters.
    for (CDynEq& b : f.Deq().Bands)
        b.InputVum.Reading.value = b.GainVum.Reading.value = 9;
    // The timer getter returns a const reference but wxTimerEvent wants a mutable timer. Calling
    // OnTimer directly also spares the test a wait for a real tick.
    wxTimerEvent tick(const_cast<sonvia::SharedTimer&>(deq->GetPageTimer()));
    deq->OnTimer(tick);
    for (const CDynEq& b : f.Deq().Bands) {
        EXPECT_EQ(b.InputVum.Reading.value, 0);
        EXPECT_EQ(b.GainVum.Reading.value, 0);
    }
}
