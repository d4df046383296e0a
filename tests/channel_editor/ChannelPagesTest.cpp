/*
 * Checks the editor's column pages for the amplifier types 70 and 72 and the processor types 64
 * and 65. Most tests change the live device data behind a built page, call UpdatePage,
 * ApplyAccessLevel or a meter call, and then read the widgets to see which columns followed. The
 * codes given to UpdatePage select what reloads: the second is a channel, with inputs counted from
 * 1 and outputs from 17, and the third a block of that channel. Writes and notes are recorded by
 * the fixture, so they are cleared where a check must see one action alone.
 */
#include <gtest/gtest.h>

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/amplifier/RuvoPages.h"
#include "editor/processor/LmxPages.h"
#include "panels/common/ValueField.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/device/ChannelPairPanel.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/IdentityPanel.h"
#include "panels/level/ChannelLevelStrips.h"
#include "panels/level/LmCompBigpanel.h"
#include "panels/level/MeterStrips.h"
#include "widgets/GuiKit.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"
#include "net/CDeviceNode.h"

using channeltest::ChannelPages;
using sonvia::ColumnPage;

namespace {

// The level values every strip shows after a reload: level index 165 ("+3.0 dB").
constexpr int kMarkedLevel = 165;
// Input level index 165 and output trim index 45 both give this text, so one comparison serves
// input and output pages.
const wxString kMarkedText = "+3.0 dB";

// Asks for an input strip first and an output strip second. The fallback text can't equal the
// marked text, so a column without a strip counts as not reloaded.
wxString LevelText(const ColumnPage& page, int index)
{
    if (auto* in = page.PanelOf<sonvia::InputStrip>(index))
        return in->Level().Box()->GetValue();
    if (auto* out = page.PanelOf<sonvia::OutputStrip>(index))
        return out->Trim().Box()->GetValue();
    return "no strip";
}

// Which columns show the marked level.
std::vector<int> Reloaded(const ColumnPage& page)
{
    // Indices are gathered in rising order, so the expected lists in the cases must be sorted the
    // same way.
    std::vector<int> reloaded;
    for (int index = 0; index < page.ColumnCount(); ++index)
        if (LevelText(page, index) == kMarkedText)
            reloaded.push_back(index);
    return reloaded;
}

// A missing window counts as hidden, which lets the same check serve columns that have no such
// window.
bool Shown(const wxWindow* window)
{
    return window && window->IsShown();
}

// Whether the panel shows its "Channel Name" title line.
bool ShowsNameTitle(const wxWindow& panel)
{
    // The first child with this label decides. A panel without the line and a panel that hides it
    // both give false.
    for (const wxWindow* child : panel.GetChildren())
        if (auto* text = dynamic_cast<const wxStaticText*>(child); text && text->GetLabel() == "Channel Name")
            return text->IsShown();
    return false;
}

// Each framed rectangle holds the panel of its box and no other.
void ExpectOnePanelPerFrame(const ColumnPage& page, const std::vector<wxWindow*>& panels)
{
    // Frames and panels are paired by position, so the caller must list the panels in frame order.
    // The size check comes first because the loops compare every frame with every panel: frame 1
    // must contain panel 1 completely and must not contain panel 0 or 2.
    const std::vector<wxRect> frames = page.FrameRects();
    ASSERT_EQ(frames.size(), panels.size());
    for (size_t frame = 0; frame < frames.size(); ++frame)
        for (size_t index = 0; index < panels.size(); ++index)
            EXPECT_EQ(frames[frame].Contains(panels[index]->GetRect()), frame == index) << frame << " " << index;
}

} // namespace

// Changes the level of all channels in the data, sends one refresh, and lists the columns that
// show the new value. A column missing from the list kept its old text, which proves that the
// refresh left it alone.
TEST(ChannelPages, LevelRefreshesReloadTheirChannelOnly)
{
    struct Case {
        int type;
        const char* page;
        std::vector<int> codes;
        std::vector<int> reloaded;
    };
    // Channel 2 is input column 1, and channel 19 is output column 19 - 17 = 2. Blocks 0 and 6
    // reload a level, block 2 doesn't. With 256 as first and second code the amplifier's four
    // inputs reload although the third code is 3. Channel 3 on an output page is an input, and 23
    // lies one past the processor's last output, 22, so neither reloads anything.
    const Case cases[] = {
        {72, "Ruvo4LevelInpanel", {5, 2, 0, 9}, {1}},
        {72, "Ruvo4LevelInpanel", {5, 2, 6, 9}, {1}},
        {72, "Ruvo4LevelInpanel", {5, 2, 2, 9}, {}},
        {72, "Ruvo4LevelInpanel", {6, 2, 0, 9}, {}},
        {72, "Ruvo4LevelInpanel", {256, 256, 3, 3}, {0, 1, 2, 3}},
        {72, "Ruvo4LevelOutpanel", {5, 19, 6, 0}, {2}},
        {72, "Ruvo4LevelOutpanel", {5, 19, 2, 0}, {}},
        {72, "Ruvo4LevelOutpanel", {5, 3, 0, 0}, {}},
        {65, "LmxLevelOutpanel", {5, 19, 6, 0}, {2}},
        {65, "LmxLevelOutpanel", {5, 23, 0, 0}, {}},
        {65, "LmxLevelOutpanel", {6, 19, 0, 0}, {}},
        // The input page reloads both inputs together, whatever the node.
        {65, "LmxLevelInpanel", {6, 2, 0, 0}, {0, 1}},
        {65, "LmxLevelInpanel", {5, 1, 11, 0}, {}},
    };
    // Each case gets its own fixture, so a level marked for one case can't show up in the next.
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        // The data accessor must match the type: Lm for the processor, Ruvo for the amplifier.
        if (c.type == 65) {
            for (auto& in : t.Lm().Inputs)
                in.Level.Level.value = kMarkedLevel;
            for (auto& out : t.Lm().Outputs)
                out.Level.Level.value = 45;
        } else {
            // The data are set after Build, so the strips still show their earlier levels until
            // UpdatePage runs.
            for (auto& in : t.Ruvo().Inputs)
                in.Level.Level.value = kMarkedLevel;
            for (auto& out : t.Ruvo().Outputs)
                out.Level.Level.value = 45;
        }
        page->UpdatePage(c.codes[0], c.codes[1], c.codes[2], c.codes[3]);
        // The output trim at 45 reads "+3.0 dB" as well.
        EXPECT_EQ(Reloaded(*page), c.reloaded) << c.page << " " << c.codes[0] << "," << c.codes[1] << "," << c.codes[2];
        // Loading a value into a strip must not send it back to the device, so a refresh leaves no
        // write behind.
        EXPECT_TRUE(t.Writes().empty()) << c.page;
    }
}

// Delay page columns 0 and 1 are the processor's inputs and columns 2 to 7 its outputs, so column
// 3 belongs to Outputs[1], which is channel 18.
TEST(ChannelPages, DelayRefreshesAndTitles)
{
    ChannelPages t(65);
    auto& lm = t.Lm();
    // Names are padded with blanks to twelve characters. The page strips the trailing blanks, so
    // an all-blank name leaves just "3:" as the title.
    lm.Outputs[2].Name.SetName("            ");
    lm.Outputs[1].Name.SetName("Sub L       ");
    auto* page = dynamic_cast<LmxDelaypanel*>(t.Build("LmxDelaypanel"));
    ASSERT_NE(page, nullptr);
    auto title = [&](int index) { return page->GetColumn(index)->title->GetLabel(); };
    EXPECT_EQ(title(0), "A: Input A");
    EXPECT_EQ(title(3), "2: Sub L");
    EXPECT_EQ(title(4), "3:");
    EXPECT_EQ(title(2), "1: " + lm.Outputs[0].Name.GetName().Strip(wxString::trailing));

    // A title changes on the output's name block only; a delay on the delay block only.
    lm.Outputs[1].Name.SetName("Front       ");
    // Block 0 of channel 18 isn't the name block, so the title must keep the old name although the
    // data already hold the new one. Block 1 in the next call brings it in.
    page->UpdatePage(256, 18, 0, 256);
    EXPECT_EQ(title(3), "2: Sub L");
    page->UpdatePage(256, 18, 1, 256);
    EXPECT_EQ(title(3), "2: Front");
    page->UpdatePage(256, 1, 1, 256);
    EXPECT_EQ(title(0), "A: Input A");

    auto delayText = [&](int index) { return page->PanelOf<sonvia::DelayPanel>(index)->Value().Box()->GetValue(); };
    // The text is remembered before the data change, so the check doesn't depend on the delay the
    // fixture starts with.
    const wxString before = delayText(2);
    lm.Outputs[0].Delay.Dly.value = 480;
    lm.Outputs[0].Delay.DUnit.value = 1;
    // Each code set misses output 1's delay in one way: block 0 instead of 2, the channel of an
    // input, and a first code of 6.
    for (const std::vector<int>& codes : {std::vector<int>{256, 17, 0, 256}, {256, 1, 256, 256}, {6, 17, 2, 0}})
        page->UpdatePage(codes[0], codes[1], codes[2], codes[3]);
    EXPECT_EQ(delayText(2), before);
    page->UpdatePage(256, 17, 2, 256);
    // 480 samples at 48 kHz last 480 / 48000 s, which is 10 ms, and unit 1 shows milliseconds.
    EXPECT_EQ(delayText(2), "10.000 ms");

    // The level page keeps the blank after the colon.
    auto* levels = t.Build("LmxLevelOutpanel");
    // Here the same blank name gives "3: ", so the two pages' title rules can't be merged without
    // changing one of them.
    EXPECT_EQ(levels->GetColumn(2)->title->GetLabel(), "3: ");
}

// Covers two reasons for a hidden panel. The two-channel type hides title and panel of channels 3
// and 4, while a bridged pair hides the panel of its second channel and, on the level page, leaves
// the title in place.
TEST(ChannelPages, TwoChannelAmplifierAndBridgedPairs)
{
    ChannelPages two(70);
    for (const char* name : {"Ruvo4LevelInpanel", "Ruvo4LevelOutpanel", "Ruvo4Delaypanel"}) {
        ColumnPage* page = two.Build(name);
        ASSERT_NE(page, nullptr) << name;
        const int perRow = 4;
        for (int index = 0; index < page->ColumnCount(); ++index) {
            // Columns come in groups of four. On the eight-column delay page this shows 0, 1, 4
            // and 5, the first two inputs and the first two outputs.
            const bool shown = index % perRow < 2;
            EXPECT_EQ(Shown(page->GetColumn(index)->title), shown) << name << " " << index;
            EXPECT_EQ(Shown(page->GetColumn(index)->panel), shown) << name << " " << index;
            EXPECT_FALSE(Shown(page->GetColumn(index)->fromText)) << name << " " << index;
        }
    }

    ChannelPages four(72);
    // Both pages are built on one fixture and so read the same pair modes.
    ColumnPage* levels = four.Build("Ruvo4LevelOutpanel");
    ColumnPage* delays = four.Build("Ruvo4Delaypanel");
    struct Case {
        int pair12;
        int pair34;
        std::vector<bool> strips;
        std::vector<bool> delays;
    };
    // Mode 2 hides the second panel of its pair, while modes 0 and 1 hide nothing: {0, 2} hides
    // column 3, and {2, 1} hides column 1. The delay page repeats the pattern for its outputs, so
    // column 3 goes together with 7. The last case, {0, 0}, checks that panels hidden earlier come
    // back.
    const Case cases[] = {
        {0, 2, {true, true, true, false}, {true, true, true, false, true, true, true, false}},
        {2, 1, {true, false, true, true}, {true, false, true, true, true, false, true, true}},
        {0, 0, {true, true, true, true}, {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        four.Ruvo().Ch12Mode.value = c.pair12;
        four.Ruvo().Ch34Mode.value = c.pair34;
        // The level page takes the new mode from an access step and the delay page from a refresh,
        // so both routes have to look at the pair modes.
        levels->ApplyAccessLevel(four.main.options, 3);
        delays->UpdatePage(256, 256, 256, 256);
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(Shown(levels->GetColumn(index)->panel), c.strips[index]) << c.pair12 << c.pair34 << index;
            EXPECT_TRUE(Shown(levels->GetColumn(index)->title)) << index;
        }
        for (int index = 0; index < 8; ++index)
            EXPECT_EQ(Shown(delays->GetColumn(index)->panel), c.delays[index]) << c.pair12 << c.pair34 << index;
    }
}

// At access level 1 the data's visible and editable flags decide about a strip. Level 3 shows and
// enables it whatever the flags say, and level 4 hides the strips but keeps the column titles.
TEST(ChannelPages, InputStripsFollowTheAccessRule)
{
    ChannelPages t(72);
    ColumnPage* page = t.Build("Ruvo4LevelInpanel");
    ASSERT_NE(page, nullptr);
    CGlobalInfo& flags = t.Ruvo().Inputs[2].Level.GlobalInfo;
    wxWindow* strip = page->GetColumn(2)->panel;
    // A copy, so the steps below leave the fixture's own options at full access.
    COptions options = t.main.options;

    options.m_accessLevel = 1;
    options.m_advancedMode = 0;
    flags.visible = 1;
    flags.editable = 0;
    page->ApplyAccessLevel(options, 3);
    EXPECT_TRUE(strip->IsShown());
    EXPECT_FALSE(strip->IsEnabled());
    flags.visible = 0;
    page->ApplyAccessLevel(options, 3);
    EXPECT_FALSE(strip->IsShown());
    // The visible flag is still 0 here, so it is the access level alone that brings the strip
    // back.
    options.m_accessLevel = 3;
    page->ApplyAccessLevel(options, 3);
    EXPECT_TRUE(strip->IsShown());
    EXPECT_TRUE(strip->IsEnabled());
    options.m_accessLevel = 4;
    page->ApplyAccessLevel(options, 3);
    for (int index = 0; index < 4; ++index) {
        EXPECT_FALSE(page->GetColumn(index)->panel->IsShown()) << index;
        EXPECT_TRUE(page->GetColumn(index)->title->IsShown()) << index;
    }
}

TEST(ChannelPages, ProcessorInputCompressors)
{
    ChannelPages t(65);
    CLmDeviceData& lm = t.Lm();
    // The gang is set up before the page is built. Mask 3 has bits 0 and 1 set and goes to both
    // entries, which ties the two inputs together.
    lm.InGang.GangActive.value = 1;
    lm.InGang.SetGangMask(0, 3);
    lm.InGang.SetGangMask(1, 3);
    ColumnPage* page = t.Build("LmxLevelInpanel");
    ASSERT_NE(page, nullptr);
    auto* a = page->PanelOf<LmCompBigpanel>(LmxLevelInpanel::kFirstCompressor);
    auto* b = page->PanelOf<LmCompBigpanel>(LmxLevelInpanel::kFirstCompressor + 1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    auto shown = [](LmCompBigpanel* panel) { return panel->Field(LmCompBigpanel::kThreshold).Box()->GetValue(); };

    // A ganged edit in one compressor shows in both through the page.
    a->Field(LmCompBigpanel::kThreshold).Box()->SetValue("-30");
    a->Field(LmCompBigpanel::kThreshold).Enter();
    // One edit gives two writes, input 1 first and then input 2, both to block 11 with the same
    // value 45.
    EXPECT_EQ(t.Writes(), (std::vector<panelstest::Write>{{5, 1, 11, 5, 45, 1}, {5, 2, 11, 5, 45, 1}}));
    // The typed -30 ends at index 45, shown as -14.0 dB. Index 220 below shows +21.0 dB: 175 steps
    // of 0.2 dB are 35 dB more.
    EXPECT_EQ(shown(a), "-14.0 dB");
    EXPECT_EQ(shown(b), "-14.0 dB");

    // The compressor blocks reload on blocks 6 and 11 of either input, both together.
    lm.Inputs[0].Comp.Threshold.value = 220;
    lm.Inputs[1].Comp.Threshold.value = 220;
    // Block 0 belongs to the level, so the compressors must keep their text although the data have
    // changed.
    page->UpdatePage(256, 1, 0, 256);
    EXPECT_EQ(shown(a), "-14.0 dB");
    // The code names input 2, yet the panel of input 1 reloads too. The first code, 9, doesn't
    // stop it.
    page->UpdatePage(9, 2, 11, 256);
    EXPECT_EQ(shown(a), "+21.0 dB");
    EXPECT_EQ(shown(b), "+21.0 dB");
}

// Sets a reading the bars would show, then checks that RefreshMeters skips it while Modified is
// set and shows it once the flag is cleared. Bar index 0 stands for a meter at rest.
TEST(ChannelPages, AmplifierMetersHoldWhileTheDataAreModified)
{
    ChannelPages t(72);
    ColumnPage* page = t.Build("Ruvo4LevelOutpanel");
    ASSERT_NE(page, nullptr);
    auto meter = [&](int index) { return page->PanelOf<sonvia::OutputStrip>(index)->GetOutputMeter(); };
    for (auto& out : t.Ruvo().Outputs)
        out.Vum.Reading.value = 9;
    t.Ruvo().Modified = 1;
    page->RefreshMeters();
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(meter(index)->GetBar()->GetCurrentIndex(), 0) << index;
    t.Ruvo().Modified = 0;
    page->RefreshMeters();
    for (int index = 0; index < 4; ++index)
        EXPECT_NE(meter(index)->GetBar()->GetCurrentIndex(), 0) << index;
    page->ClearMeters();
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(meter(index)->GetBar()->GetCurrentIndex(), 0) << index;
}

// Each strip on its own channel's meter block, with its window id; the two-channel type
// hides the columns of channels 3 and 4, the processor always shows eight.
TEST(ChannelPages, MetersColumns)
{
    struct Case {
        int type;
        const char* page;
        std::vector<int> ids;
        std::vector<bool> shown;
    };
    // The expected ids are written out because the processor's aren't consecutive: 22036 is left
    // out between the inputs and the outputs.
    const Case cases[] = {
        {70, "Ruvo4Meterspanel", {21210, 21211, 21212, 21213, 21214, 21215, 21216, 21217},
         {true, true, false, false, true, true, false, false}},
        {72, "Ruvo4Meterspanel", {21210, 21211, 21212, 21213, 21214, 21215, 21216, 21217},
         {true, true, true, true, true, true, true, true}},
        {64, "LmxMeterspanel", {22034, 22035, 22037, 22038, 22039, 22040, 22041, 22042},
         {true, true, true, true, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ColumnPage* page = t.Build(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        ASSERT_EQ(page->ColumnCount(), 8);
        const bool amp = c.type >= 70;
        for (int index = 0; index < 8; ++index) {
            auto* strip = page->PanelOf<sonvia::MeterStrip>(index);
            ASSERT_NE(strip, nullptr) << c.type << " " << index;
            EXPECT_EQ(strip->GetId(), c.ids[index]) << c.type << " " << index;
            // The amplifier has four inputs before its outputs and the processor two, so column 5
            // is Outputs[1] on the amplifier and Outputs[3] on the processor. Comparing addresses
            // proves that the bar reads the live data and not a copy.
            const CVum* block = index < (amp ? 4 : 2)
                ? (amp ? &t.Ruvo().Inputs[index].Vum : &t.Lm().Inputs[index].Vum)
                : (amp ? &t.Ruvo().Outputs[index - 4].Vum : &t.Lm().Outputs[index - 2].Vum);
            EXPECT_EQ(strip->GetLevelBar()->GetBlock(), block) << c.type << " " << index;
            EXPECT_EQ(Shown(strip), c.shown[index]) << c.type << " " << index;
            EXPECT_EQ(Shown(page->GetColumn(index)->title), c.shown[index]) << c.type << " " << index;
            EXPECT_FALSE(Shown(page->GetColumn(index)->fromText)) << c.type << " " << index;
        }
        // The frames follow the shown columns.
        EXPECT_EQ(page->FrameRects().size(), amp && c.type == 70 ? 4U : 8U) << c.type;
        // A later access step on another type brings nothing back.
        if (c.type == 70) {
            // Columns 2 and 6 are the third input and the third output. They must stay hidden even
            // when the data now claim the four-channel type.
            t.Ruvo().SetType(72);
            page->ApplyAccessLevel(t.main.options, 3);
            EXPECT_FALSE(Shown(page->GetColumn(2)->title));
            EXPECT_FALSE(Shown(page->GetColumn(6)->panel));
        }
    }
}

// RefreshMeters leaves modified data alone; ClearMeters always clears.
TEST(ChannelPages, MetersRefreshAndClear)
{
    for (int type : {72, 65}) {
        ChannelPages t(type);
        ColumnPage* page = t.Build(type == 72 ? "Ruvo4Meterspanel" : "LmxMeterspanel");
        ASSERT_NE(page, nullptr) << type;
        // The conditional yields a reference to the chosen flag, and just the matching accessor is
        // called. Both Modified members must have the same type for the assignment to work.
        auto setModified = [&](uint8_t flag) { (type == 72 ? t.Ruvo().Modified : t.Lm().Modified) = flag; };
        auto lit = [&](int index) {
            return page->PanelOf<sonvia::MeterStrip>(index)->GetLevelBar()->GetBar()->GetCurrentIndex();
        };
        // The bar hands out its block as const, but the block lies in the live data, which may be
        // changed. Going through the bar spares a separate mapping of columns to channels for each
        // family.
        for (int index = 0; index < 8; ++index)
            const_cast<CVum*>(page->PanelOf<sonvia::MeterStrip>(index)->GetLevelBar()->GetBlock())->Reading.value = 9;
        setModified(1);
        page->RefreshMeters();
        for (int index = 0; index < 8; ++index)
            EXPECT_EQ(lit(index), 0) << type << " " << index;
        setModified(0);
        page->RefreshMeters();
        for (int index = 0; index < 8; ++index)
            EXPECT_NE(lit(index), 0) << type << " " << index;
        // The flag is set again first, so the test shows that ClearMeters isn't held back by it as
        // RefreshMeters is.
        setModified(1);
        page->ClearMeters();
        for (int index = 0; index < 8; ++index)
            EXPECT_EQ(lit(index), 0) << type << " " << index;
    }
}

TEST(ChannelPages, AmplifierSetupPanelsAndFrames)
{
    struct Case {
        int type;
        const char* page;
        std::vector<int> ids;
        bool outputTitle;
    };
    const Case cases[] = {
        {70, "Ruvo2Layoutpanel", {21206, 21207, 21208, 21209, 21218, 21219, 21220}, false},
        {72, "Ruvo4Layoutpanel", {21016, 21017, 21018, 21019, 21020, 21021, 21022, 21023}, true},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        auto* page = dynamic_cast<sonvia::RuvoSetupPage*>(t.Build(c.page));
        ASSERT_NE(page, nullptr) << c.page;
        // The order must match the id lists above and, once the second name panel is taken out,
        // the order of the page's frames.
        std::vector<wxWindow*> panels{page->GetIdentity(), page->GetEnvironment(), page->GetStatus(),
                                      page->GetFirmware(), page->GetNames(0),      page->GetNames(1),
                                      page->GetPair(0)};
        // The two-channel page has no second pair panel, which gives it seven panels against
        // eight.
        if (page->GetPair(1))
            panels.push_back(page->GetPair(1));
        ASSERT_EQ(panels.size(), c.ids.size()) << c.page;
        for (size_t index = 0; index < panels.size(); ++index)
            EXPECT_EQ(panels[index]->GetId(), c.ids[index]) << c.page << " " << index;
        EXPECT_TRUE(ShowsNameTitle(*page->GetNames(0))) << c.page;
        EXPECT_EQ(ShowsNameTitle(*page->GetNames(1)), c.outputTitle) << c.page;
        // The two name panels share one frame.
        panels.erase(panels.begin() + 5);
        // Entry 5 was the second name panel. Without it six panels remain for the two-channel page
        // and seven for the four-channel page, one for each frame.
        ExpectOnePanelPerFrame(*page, panels);
    }
}

// A status refresh touches the status values only; a unit change re-captions the
// temperature line and ends at the page.
TEST(ChannelPages, AmplifierSetupRefreshAndUnit)
{
    ChannelPages t(72);
    CRuvoDeviceData& amp = t.Ruvo();
    // The firmware label shows this value in tenths, so 123 reads "12.3".
    amp.Config.CfgReadLock.value = 123;
    amp.Config.CfgAirTempUnit.value = 0;
    amp.Config.CfgAirTemp.value = 50;
    auto* page = dynamic_cast<sonvia::RuvoSetupPage*>(t.Build("Ruvo4Layoutpanel"));
    ASSERT_NE(page, nullptr);
    const sonvia::StatusReadings& readings = page->GetStatus()->Readings();
    const wxString celsius = wxString::FromUTF8("Amplifier Temperature (°C)  :");
    const wxString fahrenheit = wxString::FromUTF8("Amplifier Temperature (°F)  :");
    const wxString temperature = page->GetEnvironment()->Value().Box()->GetValue();
    ASSERT_EQ(page->GetFirmware()->GetValue()->GetLabel(), "12.3");
    // The supply must show a reading at first, otherwise the "---" expected later would prove
    // nothing.
    ASSERT_NE(readings.supply->GetLabel(), "---");

    // Firmware number, unit and temperature change together, so the checks after the refresh tell
    // which of them the page took over.
    amp.Config.CfgReadLock.value = 7;
    amp.Config.CfgAirTempUnit.value = 1;
    amp.Config.CfgAirTemp.value = 60;
    const int state = t.node->GetState();
    t.node->SetState(4);
    // With these codes the status readings and the environment value follow the data, while the
    // temperature caption and the firmware label keep their old text.
    page->UpdatePage(256, 0, 1, 34);
    EXPECT_EQ(readings.supply->GetLabel(), "---");
    EXPECT_EQ(readings.temperatureCaption->GetLabel(), celsius);
    EXPECT_EQ(page->GetFirmware()->GetValue()->GetLabel(), "12.3");
    EXPECT_NE(page->GetEnvironment()->Value().Box()->GetValue(), temperature);

    // State and unit go back to their first values, and a refresh with 256 in all four codes sets
    // the Celsius caption as the starting point for the unit change.
    t.node->SetState(state);
    amp.Config.CfgAirTempUnit.value = 0;
    page->UpdatePage(256, 256, 256, 256);
    ASSERT_EQ(readings.temperatureCaption->GetLabel(), celsius);
    // Empties the recorded notes, so the next check sees just those of SelectUnit.
    t.TakeNotes();
    page->GetEnvironment()->SelectUnit(1);
    EXPECT_TRUE(t.TakeNotes().empty());
    EXPECT_EQ(readings.temperatureCaption->GetLabel(), fahrenheit);
    page->GetEnvironment()->SelectUnit(0);
    t.TakeNotes();
    EXPECT_EQ(readings.temperatureCaption->GetLabel(), celsius);
}

// The same eleven boxes on both processor types, each framing its panel; notifications end
// at the page, refreshes and access steps change nothing.
TEST(ChannelPages, ProcessorSetupPage)
{
    const std::vector<int> ids{22018, 22019, 22020, 22021, 22022, 22023, 22027, 22028, 22029, 22030, 22032};
    for (int type : {64, 65}) {
        ChannelPages t(type);
        auto* page = dynamic_cast<sonvia::LmxSetupPage*>(t.Build("LmxLayoutpanel"));
        ASSERT_NE(page, nullptr) << type;
        std::vector<wxWindow*> panels;
        for (int index = 0; index < sonvia::LmxSetupPage::kPanels; ++index) {
            panels.push_back(page->GetPanel(index));
            EXPECT_EQ(panels.back()->GetId(), ids[static_cast<size_t>(index)]) << type << " " << index;
        }
        ExpectOnePanelPerFrame(*page, panels);
        // Panel 6 has a fixed size of its own, checked after the layout has run.
        EXPECT_EQ(panels[6]->GetSize(), wxSize(100, 100));

        auto* env = dynamic_cast<sonvia::EnvironmentPanel*>(panels[1]);
        ASSERT_NE(env, nullptr);
        const wxString shown = env->Value().Box()->GetValue();
        // The temperature changes behind the page, and then the widest refresh and an access step
        // at level 0 follow. The text must stay, unlike on the amplifier's setup page, where the
        // environment value follows a refresh.
        t.Lm().Config.CfgAirTemp.value = 70;
        page->UpdatePage(256, 256, 256, 256);
        page->ApplyAccessLevel(t.main.options, 0);
        EXPECT_EQ(env->Value().Box()->GetValue(), shown);
        t.TakeNotes();
        env->SelectUnit(1);
        EXPECT_TRUE(t.TakeNotes().empty()) << type;
    }
}

// The info page frames its panel and refreshes it whatever the codes; the lock page is empty.
TEST(ChannelPages, InfoAndLockPages)
{
    for (int type : {72, 65}) {
        ChannelPages t(type);
        ColumnPage* info = t.Build(type == 72 ? "Ruvo4Infopanel" : "LmxInfopanel");
        ASSERT_NE(info, nullptr) << type;
        ASSERT_EQ(info->GetBoxes().size(), 1U);
        // The panel is reached through its box, as the first item in it. The size check above must
        // pass before front() may be called.
        wxWindow* panel = info->GetBoxes().front()->GetItem(size_t{0})->GetWindow();
        ExpectOnePanelPerFrame(*info, {panel});
        // Growing the panel's rectangle by 5 on each side and still finding it inside the frame
        // demands a margin of at least 5 pixels all round.
        EXPECT_TRUE(info->FrameRects().front().Contains(panel->GetRect().Inflate(5)));

        ColumnPage* lock = t.Build(type == 72 ? "Ruvo4Lockpanel" : "LmxLockpanel");
        ASSERT_NE(lock, nullptr) << type;
        EXPECT_TRUE(lock->GetChildren().empty());
        EXPECT_TRUE(lock->FrameRects().empty());
    }

    ChannelPages t(72);
    auto* page = dynamic_cast<sonvia::RuvoInfoPage*>(t.Build("Ruvo4Infopanel"));
    ASSERT_NE(page, nullptr);
    const sonvia::StatusReadings& readings = page->GetInfo()->Readings();
    ASSERT_NE(readings.supply->GetLabel(), "---");
    t.node->SetState(4);
    // Channel 17 and block 0 name an output's level, not the status, and the info panel must still
    // refresh.
    page->UpdatePage(256, 17, 0, 256);
    EXPECT_EQ(readings.supply->GetLabel(), "---");
}
