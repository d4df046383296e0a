/*
 * Tests the overall response pages of both families and the processor's graphic EQ page. These
 * pages reload on a refresh whatever node, channel or block it names, so the tests change device
 * data, send a refresh with foreign codes and read the plot or the strips. The number of curves
 * follows the device's outputs, while the number of legends follows the page. Pages given no data,
 * or data of the other family, stay empty and must still accept refreshes and access changes.
 */
#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/family/GlobalPlotPages.h"
#include "editor/processor/LmxGeqPages.h"
#include "model/CGeq28.h"
#include "model/CParEq.h"
#include "panels/eq/GraphicEq.h"
#include "panels/plot/OverallResponsePlot.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/zwxPalettes.h"

using channeltest::ChannelPages;
using sonvia::ChannelGlobalPage;

namespace {

constexpr int k1kHz = 132; // grid point of 1 kHz

ChannelGlobalPage* BuildGlobal(ChannelPages& t, const char* name)
{
    return dynamic_cast<ChannelGlobalPage*>(t.BuildPage(name));
}

// Input 0 is A and 1 is B. The index is set in the callback because the page takes its graphic EQ
// block from that input while it is built.
LmxGeqpanel* BuildGeq(ChannelPages& t, int input)
{
    return dynamic_cast<LmxGeqpanel*>(
        t.BuildPage("LmxGeqpanel", [input](sonvia::FamilyPage& page) { dynamic_cast<LmxGeqpanel&>(page).SetChannelIndex(input); }));
}

// A notification posted by `panel`; what reaches the page's parent.
std::vector<wxString> NotifyFrom(ChannelPages& t, wxWindow* panel)
{
    // The text becomes SECTION;PARAM, with 3 as the number that goes along. It is handled before
    // ProcessEvent returns, so the parent's notes can be taken straight away.
    wxCommandEvent note = sonvia::MakePanelNotify(panel, "SECTION", "PARAM", 3);
    panel->GetEventHandler()->ProcessEvent(note);
    return t.TakeNotes();
}

} // namespace

TEST(ChannelGlobalPages, OneCurveAndLegendPerOutputOfTheDevice)
{
    struct Case {
        int type;
        const char* page;
        const char* plotClass;
        int outputs;
        wxColour frame;
    };
    // Both page classes are run on a device with their full number of outputs and on one with
    // fewer, to see curves and legends part ways.
    const Case cases[] = {
        {72, "Ruvo4Globalpanel", "RuvoGlobalGraphicPlotpanel", 4, wxColour(250, 0, 0)},
        {70, "Ruvo4Globalpanel", "RuvoGlobalGraphicPlotpanel", 2, wxColour(250, 0, 0)},
        {65, "LmxGlobalpanel", "LmGlobalGraphicPlotpanel", 6, wxColour(0, 0, 180)},
        {64, "LmxGlobalpanel", "LmGlobalGraphicPlotpanel", 4, wxColour(0, 0, 180)},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        ChannelGlobalPage* page = BuildGlobal(t, c.page);
        ASSERT_NE(page, nullptr) << c.page;
        sonvia::OverallResponsePlot* plot = page->GetPlot();
        ASSERT_NE(plot, nullptr) << c.page;
        EXPECT_EQ(plot->GetClassInfo()->GetClassName(), wxString(c.plotClass));
        EXPECT_EQ(plot->GetPlot()->GetMagnitudeCurveCount(), static_cast<size_t>(c.outputs)) << c.type;
        // Legends are made for the page's largest device, not for the one connected: type 64 gets
        // six on the processor page and shows four. Comparing with a std::string compares the text
        // and not the pointers.
        const int slots = c.page == std::string("LmxGlobalpanel") ? 6 : 4;
        for (int k = 0; k < slots; ++k) {
            wxStaticText* legend = plot->GetLegend(k);
            ASSERT_NE(legend, nullptr) << c.type << " " << k;
            EXPECT_EQ(legend->GetLabel(), wxString::Format("Output Ch%d", k + 1));
            EXPECT_EQ(legend->GetForegroundColour(), OutputColours[k]) << c.type << " " << k;
            EXPECT_EQ(legend->IsShown(), k < c.outputs) << c.type << " " << k;
            if (k < c.outputs) {
                EXPECT_EQ(plot->GetPlot()->GetMagnitudeCurve(static_cast<size_t>(k)).colour, OutputColours[k]);
            }
        }
        // The index just after the last legend must give null. It is asked for only while it is
        // still below the plot's highest number of outputs.
        if (slots < sonvia::OverallBlocks::kMaxOutputs) {
            EXPECT_EQ(plot->GetLegend(slots), nullptr);
        }
        EXPECT_EQ(page->GetFrameColour(), c.frame);
        ASSERT_EQ(page->FrameRects().size(), 1u);
        EXPECT_TRUE(page->FrameRects()[0].Contains(plot->GetRect())) << c.page;
    }
}

TEST(ChannelGlobalPages, AnyRefreshRecomputesTheWholePlot)
{
    ChannelPages t(65);
    CLmDeviceData& data = t.Lm();
    // Flat at 1 takes a band out of the response, so input 1 starts with no EQ, and with no output
    // muted the baseline is the same kind of curve for each output.
    for (CParEq& band : data.Inputs[0].StaticEq.Bands)
        band.Flat.value = 1;
    for (CLmoutputch& out : data.Outputs)
        out.Level.Mute.value = 0;
    // Output gains and the input EQ have to be included on the node, or neither the mute nor the
    // input band below would show in the plot.
    t.node->m_includeOutputGains = true;
    t.node->m_includeInputStaticEq = true;
    ChannelGlobalPage* page = BuildGlobal(t, "LmxGlobalpanel");
    ASSERT_NE(page, nullptr);
    sonvia::OverallResponsePlot* plot = page->GetPlot();
    // Changes are measured against this baseline, so the test does not depend on the levels the
    // fixture starts with.
    double before[6];
    for (int o = 0; o < 6; ++o)
        before[o] = plot->GetTotalMagnitude(o).Item(k1kHz).value;

    // Input 1 +3 dB at 1 kHz and output 2 muted, then a refresh naming another node, channel
    // and block: every output takes the input EQ, output 2 also drops by 100 dB.
    CParEq& band = data.Inputs[0].StaticEq.Bands[2];
    // The gain of 91 is (91 - 76) / 5 = +3 dB at 1 kHz, and Flat at 0 puts just this band back
    // into the response.
    band.Type.value = 0;
    band.Freq.value = 120;
    band.Band.value = 19;
    band.Gain.value = 91;
    band.Flat.value = 0;
    data.Outputs[1].Level.Mute.value = 1;
    page->UpdatePage(t.node->GetNickname() + 1, 3, 2, 7);
    // Output 2, index 1, gains the 3 dB like the rest and loses 100 dB by its mute, so its
    // difference is -97. The others differ by +3.
    for (int o = 0; o < 6; ++o)
        EXPECT_NEAR(plot->GetTotalMagnitude(o).Item(k1kHz).value - before[o], o == 1 ? 3.0 - 100.0 : 3.0, 0.02)
            << o;
    EXPECT_EQ(plot->GetPlot()->GetMagnitudeCurveCount(), 6u);
    EXPECT_TRUE(t.Writes().empty());
}

TEST(ChannelGlobalPages, WithoutDataOfTheFamilyNothingIsBuilt)
{
    struct Case {
        int type;
        const char* page;
        bool data;
    };
    // The first three cases take the data away from a page of the right family; the last three
    // leave it in place but pair it with the other family's page.
    const Case cases[] = {
        {72, "Ruvo4Globalpanel", false}, {65, "LmxGlobalpanel", false}, {65, "LmxGeqpanel", false},
        {65, "Ruvo4Globalpanel", true},  {72, "LmxGlobalpanel", true},  {72, "LmxGeqpanel", true},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        // The callback runs before the build, so clearing the data here leaves BuildPage with
        // nothing to work on.
        sonvia::FamilyPage* page = t.BuildPage(c.page, [&c](sonvia::FamilyPage& built) {
            if (!c.data)
                built.SetPageData(nullptr, nullptr);
        });
        ASSERT_NE(page, nullptr) << c.page;
        EXPECT_TRUE(page->GetChildren().empty()) << c.page << " " << c.type;
        EXPECT_TRUE(page->FrameRects().empty()) << c.page;
        // Neither call has a result to compare: the test is that both return on a page without
        // children.
        page->UpdatePage(256, 256, 256, 256);
        page->ApplyAccessLevel(t.main.options, 3);
    }
}

TEST(ChannelGlobalPages, NotificationsEndAtTheProcessorPagesOnly)
{
    ChannelPages ruvo(72);
    ChannelGlobalPage* amp = BuildGlobal(ruvo, "Ruvo4Globalpanel");
    ASSERT_NE(amp, nullptr);
    // The amplifier page passes the text on without a page token, unlike the output EQ page with
    // its PAGE_OUTEQ.
    EXPECT_EQ(NotifyFrom(ruvo, amp->GetPlot()), std::vector<wxString>{"SECTION;PARAM"});

    ChannelPages lm(65);
    ChannelGlobalPage* global = BuildGlobal(lm, "LmxGlobalpanel");
    ASSERT_NE(global, nullptr);
    EXPECT_TRUE(NotifyFrom(lm, global->GetPlot()).empty());
    LmxGeqpanel* geq = BuildGeq(lm, 0);
    ASSERT_NE(geq, nullptr);
    // Sent from a single strip, so the note has to climb through the graphic EQ to the page before
    // it ends there.
    EXPECT_TRUE(NotifyFrom(lm, geq->GetGeq()->GetStrip(4)).empty());
}

TEST(ChannelGlobalPages, GraphicEqPageReloadsOnAnyRefreshAndFollowsItsBlock)
{
    ChannelPages t(65);
    LmxGeqpanel* page = BuildGeq(t, 1);
    ASSERT_NE(page, nullptr);
    CGeq28& block = t.Lm().Inputs[1].Geq;
    LmGeqpanel* geq = page->GetGeq();
    ASSERT_EQ(geq->GetBlock(), &block);
    ASSERT_EQ(page->FrameRects().size(), 1u);
    EXPECT_TRUE(page->FrameRects()[0].Contains(geq->GetRect()));

    // A refresh naming another node still reloads the strips.
    block.Bands[9].Gain.value = 100;
    page->UpdatePage(t.node->GetNickname() + 1, 1, 10, 12);
    // The scale is that of the parametric gains: (100 - 76) / 5 = 4.8 dB. The label has neither
    // sign nor unit.
    EXPECT_EQ(geq->GetStrip(9)->GetValueText()->GetLabel(), "4.8");
    EXPECT_TRUE(t.Writes().empty());

    // The access rule on input B's graphic-EQ block.
    struct Case {
        int level;
        int advanced;
        uint8_t visible;
        uint8_t editable;
        bool shown;
        bool enabled;
    };
    // Levels 0 and 1 follow the block's flags: visible shows it, editable enables it. Level 3, and
    // level 2 with advanced mode on, show and enable it with both flags at 0. Level 4 hides it
    // with both flags at 1.
    const Case cases[] = {
        {1, 0, 0, 1, false, false}, {3, 0, 0, 0, true, true},  {0, 0, 1, 0, true, false},
        {2, 1, 0, 0, true, true},   {4, 1, 1, 1, false, false}, {1, 0, 1, 1, true, true},
    };
    for (const Case& c : cases) {
        t.main.options.m_accessLevel = c.level;
        t.main.options.m_advancedMode = c.advanced;
        block.GlobalInfo.visible = c.visible;
        block.GlobalInfo.editable = c.editable;
        page->ApplyAccessLevel(t.main.options, 3);
        EXPECT_EQ(geq->IsShown(), c.shown) << c.level << " " << int(c.visible);
        // The enabled state is compared for shown controls alone; for a hidden one the test leaves
        // it open.
        if (c.shown) {
            EXPECT_EQ(geq->IsEnabled(), c.enabled) << c.level << " " << int(c.editable);
        }
    }
}

// The graphic EQ of input A and the overall response pages on the test frame.
TEST(ChannelGlobalPages, Shots)
{
    struct Case {
        int type;
        const char* page;
        const char* shot;
    };
    const Case cases[] = {
        {65, "LmxGeqpanel", "lmx_geq_a"},
        {72, "Ruvo4Globalpanel", "ruvo4d_global"},
        {65, "LmxGlobalpanel", "lmx_global"},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        sonvia::FamilyPage* page = t.BuildPage(c.page);
        ASSERT_NE(page, nullptr) << c.page;
        if (std::string(c.page) == "LmxGeqpanel") {
            // A few raised and lowered bands.
            CGeq28& block = t.Lm().Inputs[0].Geq;
            // Steps of 3 alternate between even and odd, so raised and lowered bands take turns:
            // band 0 gets 116, which is +8 dB, band 3 gets 46, which is -6 dB, band 6 gets 116
            // again.
            for (int n = 0; n < CGeq28::kBands; n += 3)
                block.Bands[n].Gain.value = 76 + ((n % 2) ? -30 : 40);
        } else {
            // Each output a low-pass a little higher than the last.
            const auto shape = [](CXover& xover, int k) {
                xover.Filters[1].Type.value = 9;
                xover.Filters[1].Freq.value = 60 + 20 * k;
            };
            // The frequency codes run from 60 to 160 over the processor's six outputs. For the
            // amplifier, k of 4 and 5 is skipped because its data is shaped for four outputs,
            // ending at 120.
            for (int k = 0; k < 6; ++k) {
                if (c.type == 65)
                    shape(t.Lm().Outputs[k].Xover, k);
                else if (k < 4)
                    shape(t.Ruvo().Outputs[k].Xover, k);
            }
        }
        // The data was changed after the build, so without this refresh the picture would show the
        // page as it was first built.
        page->UpdatePage(256, 256, 256, 256);
        t.frame->SetClientSize(page->ContentSize() + wxSize(8, 8));
        t.host->Layout();
        testkit::Settle();
        EXPECT_TRUE(testkit::WaitForPaint(page)) << c.page;
        EXPECT_FALSE(testkit::SaveShot(t.frame, c.shot).empty()) << c.page;
    }
}
