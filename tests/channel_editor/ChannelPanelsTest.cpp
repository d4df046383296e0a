/*
 * Checks the single panels inside the channel columns of both device families: class names and
 * window ids, typed levels and delays, the mute and polarity buttons, and the input strip's grid.
 * A test builds the page through ChannelPages, takes a strip or delay panel from its column, and
 * acts on it as a user would or changes the live data below it. The outcome is read from the
 * widgets and from the recorded writes. In a write the second number is the channel, the third the
 * block, the fourth the item and the fifth the value.
 */
#include <gtest/gtest.h>

#include <map>

#include <wx/gbsizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "widgets/ButtonLook.h"
#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"
#include "widgets/KitFont.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxVumBar.h"
#include "appstate/COptions.h"
#include "model/CLevel.h"

using channeltest::ChannelPages;
using panelstest::Write;

namespace {

// Setting the text is one step and confirming it another, and Enter does the confirming.
void Type(sonvia::ValueField& field, const wxString& text)
{
    field.Box()->SetValue(text);
    field.Enter();
}

} // namespace

TEST(ChannelPanels, ClassesByNameAndWindowIds)
{
    for (const char* name : {"RuvoInputLimiterpanel", "RuvoOutputLimiterpanel", "LmInputLimiterpanel",
                             "LmOutputLimiterpanel", "RuvoDelayCtrlpanel", "LmDelayCtrlpanel"}) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
        // The object is made with its default constructor and never gets a Create call, so the
        // class must survive being built and destroyed without a real window.
        std::unique_ptr<wxObject> object(info->CreateObject());
        EXPECT_NE(object, nullptr) << name;
    }

    struct Case {
        int type;
        const char* page;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {72, "Ruvo4LevelInpanel", {21025, 21026, 21027, 21028}},
        {72, "Ruvo4LevelOutpanel", {21030, 21031, 21032, 21033}},
        {72, "Ruvo4Delaypanel", {21003, 21004, 21005, 21006, 21007, 21008, 21009, 21010}},
        {65, "LmxDelaypanel", {22004, 22005, 22006, 22007, 22008, 22009, 22010, 22011}},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        sonvia::ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr);
        std::vector<int> ids;
        // Ids are collected in column order, so two swapped panels fail the comparison as well as
        // a wrong id does.
        for (int index = 0; index < page->ColumnCount(); ++index)
            ids.push_back(page->GetColumn(index)->panel->GetId());
        EXPECT_EQ(ids, c.ids) << c.page;
    }
}

TEST(ChannelPanels, AmplifierInputLevelTyped)
{
    ChannelPages t(72);
    sonvia::ColumnPage* page = t.Build("Ruvo4LevelInpanel");
    auto* strip = page->PanelOf<RuvoInputLimiterpanel>(2);
    ASSERT_NE(strip, nullptr);
    Type(strip->Level(), "3");
    // Column 2 is channel 3. The typed "3" becomes level index 165, and the field then replaces
    // the text with its own form, sign and unit included.
    EXPECT_EQ(t.Writes(), (std::vector<Write>{{5, 3, 0, 1, 165, 1}}));
    EXPECT_EQ(strip->Level().Box()->GetValue(), "+3.0 dB");
}

// Output 2's delay control on both families' delay pages: 48 kHz, at 50 degrees.
TEST(ChannelPanels, DelayUnitsAndTypedDelays)
{
    struct Family {
        int type;
        const char* page;
        int column;
    };
    // Output 2 is column 4 + 1 = 5 on the amplifier, which has four input columns, and 2 + 1 = 3
    // on the processor. On both it is channel 18, so the same codes and writes serve the two
    // families.
    for (const Family& f : {Family{72, "Ruvo4Delaypanel", 5}, Family{65, "LmxDelaypanel", 3}}) {
        ChannelPages t(f.type);
        sonvia::ColumnPage* page = t.Build(f.page);
        auto* delay = page->PanelOf<sonvia::DelayPanel>(f.column);
        ASSERT_NE(delay, nullptr);
        CDelay& block = f.type == 65 ? t.Lm().Outputs[1].Delay : t.Ruvo().Outputs[1].Delay;
        EXPECT_EQ(delay->GetSampleRate(), 48000.0) << f.page;
        block.Temp.value = 50;
        block.Dly.value = 480;
        // The position in this list is the unit number. 480 samples at 48000 a second are 10 ms,
        // and the length units show the way sound travels in that time at about 343.3 m/s: 3433.2
        // mm, which divided by 25.4 is 135.17 in and divided by 304.8 is 11.3 ft.
        const char* shown[] = {"10000.0 us", "10.000 ms", "3433.2 mm", "3.43 m", "135.17 in", "11.3 ft"};
        for (int unit = 0; unit < 6; ++unit) {
            block.DUnit.value = unit;
            // Channel 18 with block 2 names the delay of output 2, so the field reads the changed
            // unit.
            page->UpdatePage(256, 18, 2, 256);
            EXPECT_EQ(delay->Value().Box()->GetValue(), shown[unit]) << f.page << " " << unit;
        }

        struct Typed {
            int unit;
            const char* text;
            std::vector<Write> writes;
        };
        // The typed number is taken in the unit that is set: 10 in unit 1 is 10 ms, or 480
        // samples. A refused text leaves no write at all.
        const Typed cases[] = {
            {1, "10", {{5, 18, 2, 0, 480, 4}}},
            {3, "3.45m", {{5, 18, 2, 0, 489, 4}}},
            // A decimal comma and a text naming another unit are refused.
            {1, "1,5", {}},
            {1, "5 m", {}},
        };
        for (const Typed& c : cases) {
            // Each entry starts from a delay of 0, so the result of one case can't carry over into
            // the next.
            block.Dly.value = 0;
            block.DUnit.value = c.unit;
            page->UpdatePage(256, 18, 2, 256);
            t.ClearWrites();
            Type(delay->Value(), c.text);
            EXPECT_EQ(t.Writes(), c.writes) << f.page << " " << c.text;
        }
    }
}

namespace {

// A press as the user makes it: the button flips itself, then tells its click.
void Press(zwxCheckButton* button)
{
    // The space character goes straight to the button's event handler. ProcessEvent returns after
    // the handlers have run, so the test needs neither keyboard focus nor an event loop, and the
    // result can be read at once.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_SPACE;
    key.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(key);
}

} // namespace

// The amplifier's and the processor's strips switch mute and polarity with 36 x 18 check
// buttons: pressed while on, the face colour kept, released-looking while disabled.
TEST(ChannelPanels, MuteAndPolarityAreCheckButtons)
{
    struct Case {
        int type;
        const char* page;
        int column;
        int channel;
        int muteId;
        int polarityId;
        const char* word;
    };
    // Channels are column + 1 for inputs and column + 17 for outputs: column 2 is channel 3, and
    // output column 1 is channel 18.
    const Case cases[] = {
        {72, "Ruvo4LevelInpanel", 2, 3, 21118, 21119, "PAGE_LEVEL;INLEVEL"},
        {72, "Ruvo4LevelOutpanel", 1, 18, 21146, 21147, "PAGE_LEVEL;OUTLEVEL"},
        {65, "LmxLevelInpanel", 1, 2, 22120, 22121, "PAGE_LEVEL;INLEVEL"},
        {65, "LmxLevelOutpanel", 0, 17, 22150, 22151, "PAGE_LEVEL;OUTLEVEL"},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        sonvia::ColumnPage* page = t.Build(c.page);
        auto* strip = page->PanelOf<sonvia::LevelStrip>(c.column);
        ASSERT_NE(strip, nullptr) << c.page;
        zwxCheckButton* mute = strip->GetMute().GetCheck();
        zwxCheckButton* polarity = strip->GetPolarity().GetCheck();
        ASSERT_TRUE(mute && polarity) << c.page;
        EXPECT_EQ(strip->GetMute().GetToggle(), nullptr) << c.page;
        EXPECT_EQ(mute->GetId(), c.muteId) << c.page;
        EXPECT_EQ(polarity->GetId(), c.polarityId) << c.page;
        EXPECT_EQ(mute->GetSize(), wxSize(36, 18)) << c.page;
        EXPECT_EQ(mute->GetLabel(), "MUTE") << c.page;
        EXPECT_EQ(polarity->GetLabel(), wxString::FromUTF8("0\xC2\xB0")) << c.page;
        EXPECT_FALSE(mute->IsChecked()) << c.page;
        // Kept from before the press, to show afterwards that switching on doesn't recolour the
        // button.
        const wxColour face = mute->GetBackgroundColour();

        // Building the page and reading the labels may not count, so writes and notes start empty
        // before the two presses.
        t.ClearWrites();
        t.TakeNotes();
        Press(mute);
        Press(polarity);
        // Item 2 of the level block is the mute and item 3 the polarity. Value 1 switches on, and
        // the order follows the two presses.
        EXPECT_EQ(t.Writes(), (std::vector<Write>{{5, c.channel, 0, 2, 1, 1}, {5, c.channel, 0, 3, 1, 1}})) << c.page;
        EXPECT_TRUE(mute->IsChecked()) << c.page;
        EXPECT_EQ(mute->GetState(), zwxButton::kPressed) << c.page;
        EXPECT_EQ(mute->GetBackgroundColour(), face) << c.page;
        EXPECT_TRUE(polarity->IsChecked()) << c.page;
        EXPECT_EQ(polarity->GetLabel(), wxString::FromUTF8("180\xC2\xB0")) << c.page;
        const wxString word = c.word;
        // The polarity press writes to the device on both kinds of strip, but just the output
        // strips announce it with a PHASE note.
        const std::vector<wxString> notes = word.EndsWith("OUTLEVEL")
                                                ? std::vector<wxString>{word + ";MUTE", word + ";PHASE"}
                                                : std::vector<wxString>{word + ";MUTE"};
        EXPECT_EQ(t.TakeNotes(), notes) << c.page;
        t.ClearWrites();
        Press(mute);
        // The second press writes 0 to the same item, which shows that the button toggles and
        // doesn't just send "on".
        EXPECT_EQ(t.Writes(), (std::vector<Write>{{5, c.channel, 0, 2, 0, 1}})) << c.page;
        EXPECT_FALSE(mute->IsChecked()) << c.page;

        // From the device: pressed; not editable: disabled, drawn from the released picture.
        CLevel& level = c.type == 65 ? (c.channel < 17 ? t.Lm().Inputs[c.channel - 1].Level
                                                       : t.Lm().Outputs[c.channel - 17].Level)
                                     : (c.channel < 17 ? t.Ruvo().Inputs[c.channel - 1].Level
                                                       : t.Ruvo().Outputs[c.channel - 17].Level);
        // Both values are set to on, visible and not editable. The two flags take effect in the
        // access step further down.
        level.Mute.value = 1;
        level.Mute.GlobalInfo.visible = 1;
        level.Mute.GlobalInfo.editable = 0;
        level.Pol.value = 1;
        level.Pol.GlobalInfo.visible = 1;
        level.Pol.GlobalInfo.editable = 0;
        // The strip is reached here as a LevelStrip, so the cast finds out whether it is an input
        // or an output before the refresh and the access step.
        if (auto* input = dynamic_cast<sonvia::InputStrip*>(strip)) {
            input->UpdateFromDevice(256, 256, 256, 256);
        } else {
            dynamic_cast<sonvia::OutputStrip*>(strip)->UpdateFromDevice(256, 256, 256, 256);
        }
        EXPECT_TRUE(mute->IsChecked()) << c.page;
        COptions options;
        // At level 1 the flags count. At the fixture's own level 3 the buttons would stay enabled
        // despite editable being 0.
        options.m_accessLevel = 1;
        if (auto* input = dynamic_cast<sonvia::InputStrip*>(strip))
            input->ApplyAccessState(options);
        else
            dynamic_cast<sonvia::OutputStrip*>(strip)->ApplyAccessState(options);
        EXPECT_TRUE(mute->IsShown()) << c.page;
        EXPECT_FALSE(mute->IsButtonEnabled()) << c.page;
        // Disabled, both are drawn released though on; enabled again, pressed.
        for (zwxCheckButton* button : {mute, polarity}) {
            // The checked state must outlive the disabling, since the look alone changes. Enabling
            // the button brings the pressed look back without a new load from the device.
            EXPECT_TRUE(button->IsChecked()) << c.page;
            EXPECT_FALSE(button->IsButtonEnabled()) << c.page;
            EXPECT_TRUE(testkit::ButtonLook::Raised(*button)) << c.page;
            button->Enable();
            EXPECT_FALSE(testkit::ButtonLook::Raised(*button)) << c.page;
        }
    }
}

// The processor's input strip has its own small grid and meter style; the amplifier's and
// the processor's captions are in the kit's 8 point font.
TEST(ChannelPanels, ProcessorInputStripGridAndCaptions)
{
    ChannelPages t(65);
    auto* strip = t.Build("LmxLevelInpanel")->PanelOf<LmInputLimiterpanel>(0);
    ASSERT_NE(strip, nullptr);
    wxGridBagSizer* grid = strip->GetGrid();
    struct Placed {
        wxWindow* window;
        wxGBPosition at;
        wxGBSpan span;
    };
    // Positions are row and column, spans are rows and columns. The fader covers rows 1 to 4 in
    // columns 0 and 1, the meter the same rows in column 2, and the two buttons sit beside them in
    // column 3.
    const Placed placed[] = {
        {strip->GetFader(), {1, 0}, {4, 2}},
        {strip->GetInputMeter(), {1, 2}, {4, 1}},
        {strip->GetMute().GetWindow(), {2, 3}, {1, 2}},
        {strip->GetPolarity().GetWindow(), {3, 3}, {1, 2}},
    };
    for (const Placed& p : placed) {
        wxGBSizerItem* item = grid->FindItem(p.window);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPos(), p.at);
        EXPECT_EQ(item->GetSpan(), p.span);
    }
    // The level row is a sizer nested in the grid and not a window, so it has to be looked up by
    // its sizer.
    wxGBSizerItem* levelRow = grid->FindItem(strip->Level().GetSizer());
    ASSERT_NE(levelRow, nullptr);
    EXPECT_EQ(levelRow->GetPos(), wxGBPosition(6, 0));
    EXPECT_EQ(levelRow->GetSpan(), wxGBSpan(1, 4));
    // The lower 16 bits hold the styles of the control's own class. The mask drops the general
    // window styles above them, such as borders.
    EXPECT_EQ(strip->GetInputMeter()->GetWindowStyleFlag() & 0xFFFF, 0x5230);
    // Captions are keyed by their text, so two with the same label would fall together and fail
    // the count of three. That count also comes before the lookups because captions[...] adds a
    // null entry for a label it doesn't know.
    std::map<wxString, wxGBSizerItem*> captions;
    for (wxSizerItem* item : grid->GetChildren())
        if (auto* text = dynamic_cast<wxStaticText*>(item->GetWindow()))
            captions[text->GetLabel()] = static_cast<wxGBSizerItem*>(item);
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions["Level"]->GetPos(), wxGBPosition(0, 0));
    EXPECT_EQ(captions["Meter"]->GetPos(), wxGBPosition(0, 2));
    EXPECT_EQ(captions["Meter"]->GetSpan(), wxGBSpan(1, 1));
    EXPECT_EQ(captions["In Level"]->GetPos(), wxGBPosition(5, 1));
    EXPECT_EQ(captions["In Level"]->GetSpan(), wxGBSpan(1, 2));

    // The expected face name is taken from the kit and not written out, so the check holds on
    // platforms with a different font.
    const wxFont kit = sonvia::KitFont(8);
    for (const auto& [label, item] : captions) {
        EXPECT_EQ(item->GetWindow()->GetFont().GetPointSize(), 8) << label;
        EXPECT_EQ(item->GetWindow()->GetFont().GetFaceName(), kit.GetFaceName()) << label;
    }
    ChannelPages amp(72);
    auto* ruvo = amp.Build("Ruvo4LevelOutpanel")->PanelOf<RuvoOutputLimiterpanel>(0);
    ASSERT_NE(ruvo, nullptr);
    // Hidden captions are passed over. The count keeps the test from succeeding when the loop
    // finds no visible caption to check.
    int shownCaptions = 0;
    for (wxWindow* child : ruvo->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->IsShown()) {
            EXPECT_EQ(text->GetFont().GetPointSize(), 8) << text->GetLabel();
            ++shownCaptions;
        }
    }
    EXPECT_GE(shownCaptions, 8);
}
