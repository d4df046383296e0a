/*
 * Tests the processor's analyser and SPL manager pages: when the analyser is shown, what a refresh
 * displays, how the manager's rows fit or scroll, how the frame is drawn, and that a page without
 * processor data stays empty. Each test makes a ChannelPages for a device type, sets options or
 * model values, builds the page by name and then reads its widgets. Values that the build itself
 * must respect are set before it; later changes reach the page through UpdatePage or
 * ApplyAccessLevel.
 */
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include "ChannelKit.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/processor/LmxUtilityPages.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"
#include "panels/utility/LmScenepanel.h"
#include "panels/utility/LmSingleScenepanel.h"
#include "widgets/zwxDropList.h"
#include "widgets/GuiKit.h"

using channeltest::ChannelPages;

namespace {

// Gives null when the built page is not an LmxRtapanel, so callers assert the result before using
// it.
LmxRtapanel* BuildRta(ChannelPages& t)
{
    return dynamic_cast<LmxRtapanel*>(t.BuildPage("LmxRtapanel"));
}

} // namespace

TEST(UtilityPages, AnalyserShownByAccessLevelAndVisibleFlag)
{
    struct Case {
        int level;
        int advanced;
        int visible;
        bool shown;
    };
    // The visible flag is enough at levels 0 to 2, and level 3 needs no flag. Advanced mode helps
    // at level 2 but not at level 1, and level 4 stays hidden even with both flags set.
    const Case cases[] = {
        {1, 0, 0, false}, {1, 1, 0, false}, {1, 0, 1, true},  {0, 0, 1, true},  {3, 0, 0, true},
        {2, 1, 0, true},  {2, 0, 0, false}, {2, 0, 1, true},  {4, 1, 1, false},
    };
    for (const Case& c : cases) {
        ChannelPages t(65);
        // Set before the build, because the first check expects the build alone to apply them.
        t.main.options.m_accessLevel = c.level;
        t.main.options.m_advancedMode = static_cast<uint8_t>(c.advanced);
        t.Lm().Utility.Rta.GlobalInfo.visible = static_cast<uint8_t>(c.visible);
        LmxRtapanel* page = BuildRta(t);
        ASSERT_NE(page, nullptr);
        // After the build, and again on its own with the opposite state first.
        EXPECT_EQ(page->GetRtaPanel()->IsShown(), c.shown) << c.level << c.advanced << c.visible;
        // Starting from the opposite state proves that the access step sets visibility itself: for
        // level 2 with advanced mode the panel goes shown, hidden, shown.
        page->GetRtaPanel()->Show(!c.shown);
        // The second argument is 3 in every case while the expected result varies, so the outcome
        // has to come from the options and the visible flag.
        page->ApplyAccessLevel(t.main.options, 3);
        EXPECT_EQ(page->GetRtaPanel()->IsShown(), c.shown) << c.level << c.advanced << c.visible;
        // Shown or hidden only, never disabled.
        EXPECT_TRUE(page->GetRtaPanel()->IsEnabled());
    }
}

TEST(UtilityPages, AnalyserRefreshShowsTheGainWhateverTheCodes)
{
    ChannelPages t(65);
    LmxRtapanel* page = BuildRta(t);
    ASSERT_NE(page, nullptr);
    LmRtapanel* panel = page->GetRtaPanel();
    // Gains 6 and 7 display the same text as 0. The final 1 shows that the list still follows a
    // normal value after them.
    const std::pair<int, const char*> cases[] = {
        {3, "Gain - 6dB"}, {5, "Gain -20dB"}, {0, "Gain +12dB"}, {6, "Gain +12dB"}, {7, "Gain +12dB"}, {1, "Gain + 6dB"},
    };
    for (const auto& [gain, text] : cases) {
        t.Lm().Utility.Rta.MicGain.value = gain;
        // Another node's code and unrelated channel and block codes.
        page->UpdatePage(t.node->GetNickname() + 1, 3, 9, 4);
        // The panel keeps the raw gain even where the list falls back: with 7 it returns 7 while
        // the text reads +12dB.
        EXPECT_EQ(panel->GetMicGain(), gain);
        EXPECT_EQ(panel->GetGainList()->GetStringSelection(), text) << gain;
    }
    // A refresh sends nothing.
    testkit::Settle();
    // Checked after settling, so that a write put off until event handling would be counted too.
    EXPECT_TRUE(t.Writes().empty());
}

TEST(UtilityPages, SplManagerOffersTheDevicesOutputs)
{
    // Indexed by type minus 64, so type 64 fills slot 0 and type 65 slot 1.
    size_t channels[2] = {};
    for (int type : {64, 65}) {
        ChannelPages t(type);
        auto* page = dynamic_cast<LmxAsepanel*>(t.BuildPage("LmxAsepanel"));
        ASSERT_NE(page, nullptr) << type;
        LmAsepanel* panel = page->GetAsePanel();
        ASSERT_NE(panel, nullptr);
        // Compares addresses: the panel must work on the device's own block, not on a copy.
        EXPECT_EQ(panel->GetBlock(), &t.Lm().Utility.Ase);
        channels[type - 64] = panel->GetProgramPanel()->GetRow(0)->GetChannelList()->GetCount();
        // No frame on this page.
        EXPECT_TRUE(page->FrameRects().empty());
    }
    EXPECT_EQ(channels[0], 9u);
    EXPECT_EQ(channels[1], 11u);
}

// With room the SPL manager shows the header and all 16 rows; on a smaller page the rows
// scroll and the panel stays whole; with room again they all show.
TEST(UtilityPages, SplManagerShowsEveryRowOrScrollsThem)
{
    ChannelPages t(65);
    auto* page = dynamic_cast<LmxAsepanel*>(t.BuildPage("LmxAsepanel"));
    ASSERT_NE(page, nullptr);
    const LmAsepanel* panel = page->GetAsePanel();
    const wxScrolledWindow* area = panel->GetProgramPanel()->GetScrollArea();
    auto height = [&t](int client) {
        t.frame->SetClientSize(wxSize(1300, client));
        t.host->Layout();
        testkit::Settle();
    };
    // The second 1000 checks that the scrolling ends once the room is back, not only that it
    // starts at 400.
    for (int client : {1000, 400, 1000}) {
        height(client);
        const bool room = client == 1000;
        // The rows fit when the visible height reaches the virtual height; at 400 this must be
        // false, which means there is something to scroll.
        EXPECT_EQ(area->GetClientSize().y >= area->GetVirtualSize().y, room) << client;
        EXPECT_LE(panel->GetRect().GetBottom(), page->GetClientSize().y) << client;
    }
}

TEST(UtilityPages, AnalyserFramesItsBoxInDarkBlue)
{
    ChannelPages t(65);
    LmxRtapanel* page = BuildRta(t);
    ASSERT_NE(page, nullptr);
    const std::vector<wxRect> rects = page->FrameRects();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0], wxRect(page->GetBox()->GetPosition(), page->GetBox()->GetSize()));
    // The frames are drawn into a bitmap of the page's size, so their colour can be read without a
    // screen capture.
    wxBitmap bitmap(page->GetClientSize());
    wxMemoryDC dc(bitmap);
    page->DrawFrames(dc);
    // The bitmap is released from the memory DC before conversion, since wxWidgets expects it not
    // to be selected while it is read.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    // Samples the middle of the top edge: x 10 with width 300 gives 160. A frame starting above
    // the page, such as y -1, is read at row 0 to stay inside the image.
    const wxPoint edge(rects[0].x + rects[0].width / 2, std::max(rects[0].y, 0));
    EXPECT_EQ(wxColour(image.GetRed(edge.x, edge.y), image.GetGreen(edge.x, edge.y), image.GetBlue(edge.x, edge.y)),
              wxColour(0, 0, 180));
    // The panel takes the page's colours.
    EXPECT_EQ(page->GetRtaPanel()->GetBackgroundColour(), page->GetBackgroundColour());
}

TEST(UtilityPages, CreatedWithoutProcessorDataBuildsNothing)
{
    for (const char* name : {"LmxAsepanel", "LmxRtapanel"}) {
        ChannelPages t(72);
        // Created by class name and then Create, without SetPageData, so build, refresh and access
        // step all run with no node or data.
        auto* page = dynamic_cast<sonvia::LmxUtilityPage*>(wxClassInfo::FindClass(name)->CreateObject());
        ASSERT_NE(page, nullptr) << name;
        ASSERT_TRUE(page->Create(t.host, wxID_ANY, wxDefaultPosition, wxSize(300, 200), 0)) << name;
        page->BuildPage();
        page->UpdatePage(256, 256, 256, 256);
        page->ApplyAccessLevel(t.main.options, 0);
        EXPECT_FALSE(page->IsBuilt()) << name;
        EXPECT_TRUE(page->GetChildren().empty()) << name;
        // Amplifier data: nothing either.
        page->SetPageData(t.node.get(), t.node->GetLiveData());
        page->BuildPage();
        EXPECT_FALSE(page->IsBuilt()) << name;
        EXPECT_TRUE(page->GetChildren().empty()) << name;
        page->Destroy();
    }
    for (const char* name : {"LmxAsepanel", "LmxRtapanel"}) {
        ChannelPages t(65);
        auto* page = dynamic_cast<sonvia::LmxUtilityPage*>(t.BuildPage(name));
        ASSERT_NE(page, nullptr) << name;
        // A second build adds nothing and keeps the panel in the box.
        const size_t children = page->GetChildren().size();
        page->BuildPage();
        EXPECT_EQ(page->GetChildren().size(), children) << name;
        EXPECT_EQ(page->GetBox()->GetItemCount(), 1u) << name;
    }
}

// Both pages on the test frame: the manager over factory data, the analyser with bars
// set directly.
TEST(UtilityPages, Shots)
{
    for (const char* name : {"LmxAsepanel", "LmxRtapanel"}) {
        ChannelPages t(65);
        auto* page = dynamic_cast<sonvia::LmxUtilityPage*>(t.BuildPage(name));
        ASSERT_NE(page, nullptr) << name;
        if (auto* rta = dynamic_cast<LmxRtapanel*>(page)) {
            LmGraphRtaPlotpanel* plot = rta->GetRtaPanel()->GetPlot();
            const double bands[] = {25, 50, 100, 200, 400, 1000, 2000, 4000, 8000, 16000};
            // Rises by 2.5 per band, from -28 at 25 to -5.5 at 16000, so the ten bars differ in
            // height.
            double level = -28;
            for (double f : bands) {
                plot->Bars().Add(zwxGraphicData(f, level));
                level += 2.5;
            }
            plot->Refresh();
        }
        // Room first: the manager's rows take it, so the page's least size shows them all.
        t.frame->SetClientSize(wxSize(1300, 1000));
        t.host->Layout();
        testkit::Settle();
        // Measured only after the large layout has settled, then used to shrink the frame to the
        // page plus 8 pixels each way.
        t.frame->SetClientSize(page->ContentSize() + wxSize(8, 8));
        t.host->Layout();
        testkit::Settle();
        EXPECT_TRUE(testkit::WaitForPaint(page)) << name;
        // The shot is named after the page in lower case, for example lmxasepanel.
        EXPECT_FALSE(testkit::SaveShot(t.frame, wxString(name).Lower().ToStdString()).empty()) << name;
    }
}
