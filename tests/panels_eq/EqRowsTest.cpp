/*
 * Tests a single EQ row first and then the section that holds five of them, mostly by comparing
 * the exact register writes that an action causes. A row turns typed text, steps, drags and button
 * clicks into clamped register values, shows the result and reports it as a text and a band number
 * to the log. The section reloads rows by register, keeps one row highlighted, and moves whole
 * presets through clipboard, menu and files. Taking the writes also empties the list, so a test
 * takes them once after setup and again after each action. Data and settings are put in place
 * before the row or section is built from them.
 */
#include <gtest/gtest.h>

#include <map>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/xml/xml.h>

#include "PanelKit.h"
#include "devices/scales/ValueScales.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/ColourButton.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/PresetExchange.h"
#include "panels/eq/StaticEqSection.h"
#include "support/DeepXml.h"
#include "widgets/plot/zwxGraphicPlot.h"

using namespace sonvia;
using paneltest::Select;
using paneltest::SpeakerFixture;
using paneltest::Type;
using paneltest::Write;
using paneltest::Click;

namespace {

constexpr int kNick = 5;
constexpr int kInEq = 0x0108;
constexpr int kOutLowEq = 0x1108;

// A register of band k of a static EQ page: Type 0, Gain 1, Band 2, Freq 3, Flat 4, Slope 5.
Write W(int page, int band, int offset, int value)
{
    return {kNick, page, 6 * band + offset, value, 1};
}

// Works on the second band, hence index 1 in the expected writes and notifications. The band
// starts flat because the type list can be used only in that state.
struct RowFixture : SpeakerFixture {
    RowFixture()
    {
        main.options.m_accessLevel = 3;
        band().Type.value = 0;
        band().Flat.value = 1;
    }
    CParEq& band() { return Data().Inputs[0].StaticEq.Bands[1]; }
    // The log is handed over as the row's parent, which is how the row's notifications come to be
    // recorded there.
    ParEqRow* MakeRow() { return new BrisaParEqpanel(log, &band(), node.get()); }
};

} // namespace

// Choosing a type also resets gain, shape and slope to values that suit it, written in that order
// after the type itself. The shape and slope fields are enabled only where the type uses them.
TEST(ParEqRow, TypeChangeSetsThatTypesValues)
{
    struct Case {
        int type;
        std::vector<Write> writes;
        const char* gainText;
        bool shapeOn, slopeOn;
    };
    // Type 1 is the notch: gain 0 is the special value shown as -inf, and its shape stays
    // adjustable. Types 2 and 6 get 0 dB and shape 52, with both fields locked; type 6 also gets
    // slope 12.
    const Case cases[] = {
        {1, {W(kInEq, 1, 0, 1), W(kInEq, 1, 1, 0), W(kInEq, 1, 2, 19), W(kInEq, 1, 5, 0)}, "-inf", true, false},
        {2, {W(kInEq, 1, 0, 2), W(kInEq, 1, 1, 76), W(kInEq, 1, 2, 52), W(kInEq, 1, 5, 0)}, "+0.0 dB", false, false},
        {6, {W(kInEq, 1, 0, 6), W(kInEq, 1, 1, 76), W(kInEq, 1, 2, 52), W(kInEq, 1, 5, 12)}, "+0.0 dB", false, false},
    };
    for (const Case& c : cases) {
        RowFixture f;
        ParEqRow* row = f.MakeRow();
        ASSERT_EQ(row->GetBandIndex(), 1);
        EXPECT_EQ(row->GetFlatButton()->GetLabel(), "EQ 2");
        f.TakeWrites();
        Select(row->GetTypeList(), c.type);
        EXPECT_EQ(f.TakeWrites(), c.writes) << c.type;
        EXPECT_EQ(row->GainField().Box()->GetValue(), c.gainText);
        EXPECT_EQ(row->BandField().Box()->IsEnabled(), c.shapeOn) << c.type;
        EXPECT_EQ(row->SlopeField().Box()->IsEnabled(), c.slopeOn) << c.type;
        EXPECT_EQ(f.log->texts.back(), "STATICEQ;TYPE");
        EXPECT_EQ(f.log->numbers.back(), 1);
    }
}

// The same stored shape number reads as Q, octaves or degrees, depending on the type and the
// display setting, and typed text is converted back the same way.
TEST(ParEqRow, ShapeTextsFollowTheTypeAndTheSetting)
{
    struct Case {
        int type, option, stored;
        const char* shown;
        const char* typed;
        int written;
    };
    // Stored 19 is 1.41 as Q and 1.00 in octaves. Type 11 shows an angle instead, where 20 is -63
    // degrees and a typed -45 becomes 14. A written value of -1 marks text that must be refused: 0
    // is no valid Q, and type 2 has a fixed shape.
    const Case cases[] = {
        {0, 0, 19, "1.41 (Q)", "2.87", 9},
        {0, 1, 19, "1.00 oct", "1.00", 19},
        {8, 0, 52, "0.70 (Q)", "0.70 (Q)", 52},
        {11, 0, 20, "-63\xC2\xB0", "-45", 14},
        {0, 0, 19, "1.41 (Q)", "0", -1},
        {2, 0, 52, "0.70 (Q)", "1.0", -1},
    };
    for (const Case& c : cases) {
        RowFixture f;
        f.main.settings.m_shapeDisplay = c.option;
        f.band().Type.value = c.type;
        f.band().Band.value = c.stored;
        ParEqRow* row = f.MakeRow();
        // The degree sign is given as UTF-8 bytes, so the text has to be decoded before it is
        // compared.
        EXPECT_EQ(row->BandField().Box()->GetValue(), wxString::FromUTF8(c.shown)) << c.type;
        f.TakeWrites();
        Type(row->BandField(), c.typed);
        const std::vector<Write> expected =
            c.written < 0 ? std::vector<Write>{} : std::vector<Write>{W(kInEq, 1, 2, c.written)};
        EXPECT_EQ(f.TakeWrites(), expected) << c.typed;
        // A refused text shows the stored value again and still tells the section.
        if (c.written < 0) {
            EXPECT_EQ(row->BandField().Box()->GetValue(), wxString::FromUTF8(c.shown));
        }
        EXPECT_EQ(f.log->texts.back(), "STATICEQ;BAND");
    }
}

TEST(ParEqRow, FieldsStepsAndDragsClampTwice)
{
    RowFixture f;
    f.main.settings.m_frequencyDrag = 1;
    f.main.settings.m_gainDrag = 1;
    f.band().Flat.value = 0;
    f.band().Band.value = 19;
    ParEqRow* row = f.MakeRow();
    f.TakeWrites();

    // 10 Hz lies below the scale and becomes index 0. 30000 Hz is about 4.9 octaves above 1000 Hz,
    // so at 20 steps to the octave it is 120 + 98 = 218, just under the maximum of 220.
    Type(row->FreqField(), "10");
    Type(row->FreqField(), "30000");
    // Typed gain stops at 1, which is (1 - 76) * 0.2 = -15 dB, because 0 would mean -inf. +4 dB is
    // 76 + 20 = 96, and the unit may be typed along.
    Type(row->GainField(), "-20");
    Type(row->GainField(), "+4 dB");
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(kInEq, 1, 3, 0), W(kInEq, 1, 3, 218), W(kInEq, 1, 1, 1),
                                                  W(kInEq, 1, 1, 96)}));
    EXPECT_EQ(row->GainField().Box()->GetValue(), "+4.0 dB");

    // "+" at the maximum sends the maximum again.
    f.band().Freq.value = 220;
    // The row has to reload first, so that the step starts from the 220 just stored.
    row->UpdateFromDevice();
    row->FreqField().onStep(1);
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(kInEq, 1, 3, 220)}));
    EXPECT_EQ(row->FreqField().Box()->GetValue(), "32000 Hz");

    // Builds the event a plot handle sends: the text names the quantity, the long carries the
    // value and the int the band. It is processed at once, so the writes can be read without
    // settling.
    const auto drag = [&](const char* what, long value) {
        wxCommandEvent e(EVT_PLOT_HANDLE_CHANGE);
        e.SetString(what);
        e.SetExtraLong(value);
        e.SetInt(1);
        row->GetEventHandler()->ProcessEvent(e);
    };
    // Frequency arrives in Hz and gain in dB, so 1000 becomes index 120 and -40 is held at 1. The
    // shape arrives as a number of steps relative to the stored value: 19 + 3 = 22.
    drag("FREQ", 1000);
    drag("GAIN", -40);
    drag("BANDSHAPE", 3);
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(kInEq, 1, 3, 120), W(kInEq, 1, 1, 1), W(kInEq, 1, 2, 22)}));

    // A notch takes no dragged gain; a fixed shelf no wheel step; drags off: nothing.
    f.band().Type.value = 1;
    row->UpdateFromDevice();
    drag("GAIN", 3);
    f.band().Type.value = 2;
    row->UpdateFromDevice();
    drag("BANDSHAPE", 1);
    // Switched off after the row was built and still obeyed, so the setting must be looked up at
    // the time of the drag.
    f.main.settings.m_frequencyDrag = 0;
    drag("FREQ", 200);
    EXPECT_TRUE(f.TakeWrites().empty());
}

TEST(ParEqRow, TypeListOnlyWhileFlatAndClearInItsOrder)
{
    RowFixture f;
    f.band().Flat.value = 0;
    f.band().Type.value = 0;
    f.band().Freq.value = 80;
    f.band().Gain.value = 100;
    ParEqRow* row = f.MakeRow();
    EXPECT_FALSE(row->GetTypeList()->IsEnabled());
    f.TakeWrites();

    // The flat button toggles. Setting the band flat unlocks the type list, and the second click
    // locks it again.
    row->GetFlatButton()->Click();
    EXPECT_TRUE(row->GetTypeList()->IsEnabled());
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(kInEq, 1, 4, 1)}));
    EXPECT_EQ(f.log->texts.back(), "STATICEQ;FLAT");
    row->GetFlatButton()->Click();
    EXPECT_FALSE(row->GetTypeList()->IsEnabled());
    f.TakeWrites();

    Click(row->GetClearButton());
    // The band is set flat first and switched back on last, so frequency, gain, shape and slope
    // change while it has no effect. The defaults are 1000 Hz, 0 dB, shape 19 and slope 0; the
    // type is left alone.
    EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(kInEq, 1, 4, 1), W(kInEq, 1, 3, 120), W(kInEq, 1, 1, 76),
                                                  W(kInEq, 1, 2, 19), W(kInEq, 1, 5, 0), W(kInEq, 1, 4, 0)}));
    EXPECT_EQ(f.log->texts.back(), "STATICEQ;SETDEFAULT");
    EXPECT_EQ(row->FreqField().Box()->GetValue(), "1000 Hz");
}

TEST(ParEqRow, AccessHidesAndDisablesGroupsAndTheClearButton)
{
    RowFixture f;
    ParEqRow* row = f.MakeRow();
    COptions options;
    // At level 4 the controls are hidden whatever the data's own flags say.
    options.m_accessLevel = 4;
    row->ApplyAccessState(options);
    EXPECT_FALSE(row->GetClearButton()->IsShown());
    EXPECT_FALSE(row->FreqField().Box()->IsShown());

    // Level 1: a gain that may not be edited keeps the clear button (which writes it) off.
    options.m_accessLevel = 1;
    // Not editable leaves a field shown but disabled, while not visible, further down, hides it.
    // The flags take effect only when the access state is applied again.
    f.band().Gain.GlobalInfo.editable = 0;
    row->ApplyAccessState(options);
    EXPECT_TRUE(row->GetClearButton()->IsShown());
    EXPECT_FALSE(row->GetClearButton()->IsEnabled());
    EXPECT_TRUE(row->GainField().Box()->IsShown());
    EXPECT_FALSE(row->GainField().Box()->IsEnabled());
    f.band().Freq.GlobalInfo.visible = 0;
    row->ApplyAccessState(options);
    EXPECT_FALSE(row->FreqField().Box()->IsShown());
}

TEST(ParEqRow, StoredTypeOutsideTheListShowsNoSelection)
{
    RowFixture f;
    // The list holds types 0 to 12, so 13 is the first number past its end. The row must take it
    // without selecting a wrong entry.
    f.band().Type.value = 13;
    ParEqRow* row = f.MakeRow();
    EXPECT_EQ(row->GetTypeList()->GetCount(), 13u);
    EXPECT_EQ(row->GetTypeList()->GetSelection(), wxNOT_FOUND);
}

namespace {

// Gives sections on the input and on the first output, so that copies can go from one page to
// another and the target shows in the page number of the writes.
struct SectionFixture : SpeakerFixture {
    SectionFixture() { main.options.m_accessLevel = 3; }
    CStaticEq& InEq() { return Data().Inputs[0].StaticEq; }
    CStaticEq& OutEq() { return Data().Outputs[0].StaticEq; }
    StaticEqSection* Make(CStaticEq& eq) { return new BrisaStaticEqpanel(log, &eq, node.get()); }
    // Counts equal notifications, for actions that report once for each band.
    size_t Count(const wxString& text)
    {
        return static_cast<size_t>(std::count(log->texts.begin(), log->texts.end(), text));
    }
};

} // namespace

TEST(StaticEqSection, RefreshReloadsTheRowOfTheRegister)
{
    SectionFixture f;
    StaticEqSection* section = f.Make(f.InEq());
    for (int k = 0; k < 5; ++k)
        f.InEq().Bands[k].Freq.value = 100 + k;
    const auto shown = [&] {
        std::vector<wxString> t;
        for (int k = 0; k < 5; ++k)
            t.push_back(section->GetRow(k)->FreqField().Box()->GetValue());
        return t;
    };
    // Taken after the data was changed but before any refresh, so these are still the old texts.
    const std::vector<wxString> before = shown();
    // Neither call may reload a row: the first comes from another node, and register 30 is 6 * 5,
    // the start of a sixth band for which the section has no row.
    section->UpdateFromDevice(kNick + 1, 8, 256, 0);
    section->UpdateFromDevice(256, 8, 30, 0);
    EXPECT_EQ(shown(), before);
    // Register 14 is 6 * 2 + 2, the shape of the third band. The row is reloaded as a whole, so
    // its frequency text changes although another register was named.
    section->UpdateFromDevice(256, 8, 14, 0);
    std::vector<wxString> after = before;
    after[2] = FormatFreq(102);
    EXPECT_EQ(shown(), after);
    // Register 256 means all of them, so the last row catches up as well.
    section->UpdateFromDevice(kNick, 8, 256, 0);
    EXPECT_EQ(shown()[4], FormatFreq(104));
}

TEST(StaticEqSection, HeadsShowTheirWholeTextOverTheirColumns)
{
    SectionFixture f;
    StaticEqSection* section = f.Make(f.InEq());
    // The section is laid out before the row, because the row's size comes from the section and
    // the positions of its controls from the row.
    section->Layout();
    ParEqRow* row = section->GetRow(0);
    row->Layout();
    std::map<wxString, wxRect> heads;
    for (wxWindow* child : section->GetChildren()) {
        if (auto* head = dynamic_cast<wxStaticText*>(child))
            heads[head->GetLabel()] = head->GetRect();
    }
    ASSERT_EQ(heads.size(), 7u);
    for (const auto& [label, rect] : heads)
        EXPECT_GE(rect.width, section->GetTextExtent(label).x) << label;
    // The narrow columns stand under their heads.
    const auto under = [&](const wxString& label, wxWindow* control) {
        const wxRect head = heads[label];
        // A control's position is relative to its row and a head's to the section, so the row's
        // position is added before the two are compared.
        const wxRect box(row->GetPosition() + control->GetPosition(), control->GetSize());
        EXPECT_GE(box.x, head.x) << label;
        EXPECT_LE(box.GetRight(), head.GetRight()) << label;
    };
    under("On/Off", row->GetFlatButton());
    under("Clear", row->GetClearButton());
    under("Type", row->GetTypeList());
    under("Freq.", row->FreqField().Box());
}

TEST(StaticEqSection, PresetAppliesBandsOneToFiveOnly)
{
    SectionFixture f;
    StaticEqSection* section = f.Make(f.InEq());
    CStaticEq preset(f.InEq());
    // Out of range on purpose: 300 has to arrive as 220 and gain 0 as 1, so presets pass through
    // the same limits as typed values.
    preset.Bands[0].Freq.value = 300;
    preset.Bands[0].Gain.value = 0;
    // A sixth band exists in the data but has no row here; its value must not be sent.
    preset.Bands[5].Gain.value = 99;
    f.TakeWrites();
    section->ApplyPreset(preset);
    const std::vector<Write> writes = f.TakeWrites();
    // Seven writes for each of five bands. Each band begins by being set flat.
    ASSERT_EQ(writes.size(), 35u);
    EXPECT_EQ(writes[0], W(kInEq, 0, 4, 1));
    EXPECT_EQ(writes[1], W(kInEq, 0, 3, 220));
    EXPECT_EQ(writes[2], W(kInEq, 0, 1, 1));
    // The registers of five bands end at 29.
    for (const Write& w : writes)
        EXPECT_LT(w.reg, 30);
    // The rows' notifications are posted, so they are counted only after the event loop has run.
    testkit::Settle();
    EXPECT_EQ(f.Count("STATICEQ;SETDEFAULT"), 5u);
}

TEST(StaticEqSection, ClipboardPastesOnlyItsOwnFamilysFormat)
{
    SectionFixture f;
    StaticEqSection* source = f.Make(f.InEq());
    StaticEqSection* target = f.Make(f.OutEq());
    f.InEq().Bands[2].Gain.value = 90;
    source->CopyToClipboard();
    f.TakeWrites();
    target->PasteFromClipboard();
    std::vector<Write> writes = f.TakeWrites();
    ASSERT_EQ(writes.size(), 35u);
    // With seven writes to a band, the third band starts at 14 and its gain is the third write. 90
    // is 14 steps of 0.2 dB above 76, shown as +2.8 dB.
    EXPECT_EQ(writes[14 + 2], W(kOutLowEq, 2, 1, 90));
    EXPECT_EQ(target->GetRow(2)->GainField().Box()->GetValue(), "+2.8 dB");

    // An amplifier section's copy carries its own marker: nothing pasted, nothing shown.
    CopyPresetText("zwx_processor_ruvopeq", "<processor/>");
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    EXPECT_TRUE(f.main.messages.empty());

    // This family's marker on a crossover document: refused with the paste error.
    CopyPresetText("zwx_processor_brisapeq",
                   "<?xml version=\"1.0\"?><processor><proctype>xov</proctype></processor>");
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
    ASSERT_EQ(f.main.messages.size(), 1u);
    EXPECT_EQ(f.main.messages[0].first, "Paste Eq. Preset");
    EXPECT_EQ(f.main.messages[0].second, "Error! Can't paste processor Preset ");

    // A document nested far too deep is refused before it is parsed: nothing pasted.
    CopyPresetText("zwx_processor_brisapeq", "<processor>" + sonvia::test::NestedElements() + "</processor>");
    target->PasteFromClipboard();
    EXPECT_TRUE(f.TakeWrites().empty());
}

// The menu offers a paste only for a text of the section's own format: an array EQ on the
// clipboard leaves it disabled, the section's own copy enables it and pastes.
TEST(StaticEqSection, PasteIsOfferedOnlyForItsOwnFormat)
{
    SectionFixture f;
    StaticEqSection* source = f.Make(f.InEq());
    StaticEqSection* target = f.Make(f.OutEq());
    std::vector<bool> offered;
    // Takes the place of the popup: it notes whether paste was enabled and then picks it
    // regardless, so the test also shows that a disabled paste does nothing when chosen.
    SetPresetMenuAnswer([&offered](const wxMenu& menu) {
        offered.push_back(menu.IsEnabled(kMenuPaste));
        return kMenuPaste;
    });
    const auto rightClick = [target] {
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, target->GetId());
        event.SetEventObject(target);
        target->ProcessWindowEvent(event);
    };
    wxXmlDocument array;
    // The document is a real static EQ, so only its marker can be the reason for the refusal.
    CStaticEq::ToXml(array, f.InEq());
    CopyPresetText("zwx_processor_arraypeq", PresetDocumentText(array));
    f.TakeWrites();
    rightClick();
    EXPECT_TRUE(f.TakeWrites().empty());
    source->CopyToClipboard();
    rightClick();
    // The answer holds a reference to a local vector and must be removed before the test ends.
    SetPresetMenuAnswer({});
    EXPECT_EQ(offered, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.TakeWrites().size(), 35u);
}

TEST(StaticEqSection, FilesSaveWithTheExtensionAndLoadWhenAllowed)
{
    SectionFixture f;
    StaticEqSection* source = f.Make(f.InEq());
    StaticEqSection* target = f.Make(f.OutEq());
    // Creating the temporary file yields a unique name; the file is then replaced by a directory
    // of that name.
    const wxString dir = wxFileName::CreateTempFileName("peq");
    wxRemoveFile(dir);
    wxFileName::Mkdir(dir);
    // Given without an extension, which storing has to add.
    const wxString bare = dir + "/bright";
    wxString asked;
    SetPresetFileAnswer([&](const wxString& caption) {
        asked = caption;
        return bare;
    });
    f.InEq().Bands[4].Freq.value = 60;
    source->StorePreset();
    EXPECT_EQ(asked, "Store Eq. Preset");
    ASSERT_TRUE(wxFileExists(bare + ".peq"));

    SetPresetFileAnswer([&](const wxString&) { return bare + ".peq"; });
    COptions& options = f.main.options;
    options.m_accessLevel = 1;
    // At level 1 loading depends on the flags, so every parameter of the five bands is first made
    // visible and editable.
    for (int k = 0; k < 5; ++k) {
        CParEq& b = f.OutEq().Bands[k];
        for (CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Flat, &b.Slope})
            p->GlobalInfo.visible = p->GlobalInfo.editable = 1;
    }
    // One locked parameter in one band is enough to refuse the whole preset, so it can never be
    // applied in part.
    f.OutEq().Bands[3].Slope.GlobalInfo.editable = 0;
    EXPECT_FALSE(target->CanApplyPresets(options));
    f.TakeWrites();
    target->LoadPreset();
    EXPECT_TRUE(f.TakeWrites().empty());
    f.OutEq().Bands[3].Slope.GlobalInfo.editable = 1;
    EXPECT_TRUE(target->CanApplyPresets(options));
    target->LoadPreset();
    const std::vector<Write> writes = f.TakeWrites();
    ASSERT_EQ(writes.size(), 35u);
    // The fifth band starts at write 28 and its frequency is the second write, carrying the 60
    // stored above.
    EXPECT_EQ(writes[28 + 1], W(kOutLowEq, 4, 3, 60));

    SetPresetFileAnswer([&](const wxString&) { return dir + "/missing.peq"; });
    target->LoadPreset();
    // One message in total: the load refused for access stayed silent, and only the missing file
    // is reported.
    ASSERT_EQ(f.main.messages.size(), 1u);
    EXPECT_EQ(f.main.messages[0].first, "Load Eq. Preset");
    EXPECT_EQ(f.main.messages[0].second, "Error! Can't load the processor Preset ");
    // The answer refers to locals of this test, so it is cleared before they go out of scope.
    SetPresetFileAnswer({});
    wxFileName::Rmdir(dir, wxPATH_RMDIR_RECURSIVE);
}

TEST(StaticEqSection, RowNotificationsClearTheOtherRowsAndReachThePage)
{
    SectionFixture f;
    StaticEqSection* section = f.Make(f.InEq());
    section->GetRow(0)->HighlightBand();
    // Stands for a click on a handle in the plot, with the band index in the int.
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
    select.SetInt(3);
    section->GetRow(3)->GetEventHandler()->ProcessEvent(select);
    // The highlights change while the event is processed, whereas the notification to the parent
    // is posted and needs settling first.
    EXPECT_TRUE(section->GetRow(3)->IsHighlighted());
    EXPECT_FALSE(section->GetRow(0)->IsHighlighted());
    testkit::Settle();
    ASSERT_FALSE(f.log->texts.empty());
    EXPECT_EQ(f.log->texts.back(), "STATICEQ;SETFOCUS");
    EXPECT_EQ(f.log->numbers.back(), 3);
}
