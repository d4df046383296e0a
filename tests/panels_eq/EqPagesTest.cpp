/*
 * Checks the input and output EQ pages as wholes: how a device refresh, a panel notification, an
 * access level or a mouse drag travels between the rows, the graph and the other controls of a
 * page. The tests change the device data directly and then call the page's update, so a control
 * still showing its old text proves that the refresh did not touch it. Notifications are posted,
 * which means that the event loop has to run before their effect can be read. The input page keeps
 * such a notification to itself, while the output page passes it on with its own prefix.
 */
#include <gtest/gtest.h>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "editor/loudspeaker/InEqPage.h"
#include "editor/loudspeaker/OutEqPage.h"
#include "net/CDeviceNode.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/MouseDriver.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"

using namespace sonvia;
using paneltest::SpeakerFixture;

namespace {

constexpr int kNick = 5;

struct PageFixture : SpeakerFixture {
    // Set before any page is made. At level 3 the tests can work the fields without setting
    // visibility or edit flags on the data.
    PageFixture() { main.options.m_accessLevel = 3; }

    template <class Page>
    Page* Make(const char* className)
    {
        return MakePage<Page>(className);
    }

    // Reads the summed curve in dB at a point index, not at a frequency. Point 132 is used where a
    // band at 1000 Hz has its peak.
    double SumAt(const EqResponseGraph& graph, int point) { return graph.GetTotalMagnitude().Item(point).value; }
};

// Returns what the row shows, which differs from the device data until that row is reloaded.
wxString FreqText(StaticEqSection* section, int row)
{
    return section->GetRow(row)->FreqField().Box()->GetValue();
}

} // namespace

TEST(InEqPage, RefreshReloadsTheRowAndRecomputesTheGraph)
{
    PageFixture f;
    auto* page = f.Make<InEqPage>("BrisasatIneqpanel");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetGraph(), nullptr);
    EXPECT_EQ(page->GetGraph()->GetBandRow(4), page->GetSection()->GetRow(4));

    CStaticEq& eq = f.Data().Inputs[0].StaticEq;
    // A flat band adds nothing to the curve, so the sum below comes from the second band alone.
    for (CParEq& band : eq.Bands)
        band.Flat.value = 1;
    eq.Bands[1].Type.value = 0;
    eq.Bands[1].Flat.value = 0;
    eq.Bands[1].Freq.value = 120;
    // Gain 106 is 30 steps of 0.2 dB above the zero point 76, which gives the +6 dB expected of
    // the curve.
    eq.Bands[1].Gain.value = 106;
    const wxString row1 = FreqText(page->GetSection(), 0);
    // Changed behind the row's back: a refresh that reloaded more than the addressed band would
    // show this value.
    eq.Bands[0].Freq.value = 50;

    // A refresh from another node number has to be ignored, so the curve stays at 0 dB although
    // the data already holds the +6 dB band.
    page->UpdatePage(kNick + 1, 1, 8, 7);
    EXPECT_NEAR(f.SumAt(*page->GetGraph(), 132), 0.0, 0.05);
    // Register 7 is 6 * 1 + 1, the gain of band index 1. The whole row is reloaded from it, which
    // is why the frequency text changes too.
    page->UpdatePage(kNick, 1, 8, 7);
    EXPECT_EQ(FreqText(page->GetSection(), 1), "1000 Hz");
    EXPECT_EQ(FreqText(page->GetSection(), 0), row1);
    EXPECT_NEAR(f.SumAt(*page->GetGraph(), 132), 6.0, 0.05);
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetSelectedHandle(), 0);

    // A band row's notification redraws its band and ends at the page.
    wxCommandEvent note = MakePanelNotify(page->GetSection()->GetRow(2), "STATICEQ", "GAIN", 2);
    wxPostEvent(page, note);
    testkit::Settle();
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetSelectedHandle(), 2);
    EXPECT_TRUE(f.log->texts.empty());
}

TEST(OutEqPage, RefreshesDispatchByBlock)
{
    PageFixture f;
    auto* page = f.Make<OutEqPage>("BrisasatOutLowpanel");
    ASSERT_NE(page, nullptr);
    CCoreoutputch& out = f.Data().Outputs[0];
    EXPECT_EQ(page->GetGraph()->GetOutputIndex(), 0);
    EXPECT_EQ(page->GetGraph()->GetFilterRow(1), page->GetXover()->GetRow(1));

    for (CParEq& band : out.StaticEq.Bands)
        band.Flat.value = 1;
    // 256 stands for any value in each of the four places, so this reloads the complete page.
    page->UpdatePage(256, 256, 256, 256);
    // The crossover filters are part of an output's sum, so the flat state need not be 0 dB and
    // later checks use the difference from it.
    const double flatSum = f.SumAt(*page->GetGraph(), 132);
    const wxString level = page->GetLevel()->GainField().Box()->GetValue();

    // Band 3 at the device: its row and its curve follow, the selection stays.
    const int selected = page->GetGraph()->GetPlot()->GetSelectedHandle();
    out.StaticEq.Bands[2].Type.value = 0;
    out.StaticEq.Bands[2].Flat.value = 0;
    out.StaticEq.Bands[2].Freq.value = 120;
    out.StaticEq.Bands[2].Gain.value = 96;
    // Changed together with the band, to show that a refresh of the EQ block leaves the level text
    // as it was.
    out.Level.Gain.value = 200;
    // Here 17 and 8 are the two bytes of the page 0x1108, and register 13 is 6 * 2 + 1, the gain
    // of the third band. Gain 96 is 20 steps above 76, so the sum rises by 4 dB.
    page->UpdatePage(kNick, 17, 8, 13);
    EXPECT_EQ(FreqText(page->GetSection(), 2), "1000 Hz");
    EXPECT_NEAR(f.SumAt(*page->GetGraph(), 132) - flatSum, 4.0, 0.05);
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetSelectedHandle(), selected);
    EXPECT_EQ(page->GetLevel()->GainField().Box()->GetValue(), level);

    // The level page's code reaches the level control only.
    out.StaticEq.Bands[0].Freq.value = 60;
    const wxString row0 = FreqText(page->GetSection(), 0);
    // Block 0 with wildcards elsewhere: the level text now catches up with the 200 stored earlier,
    // while the first EQ row keeps its old frequency.
    page->UpdatePage(256, 256, 0, 256);
    EXPECT_EQ(page->GetLevel()->GainField().Box()->GetValue(), "+10.0 dB");
    EXPECT_EQ(FreqText(page->GetSection(), 0), row0);

    // A crossover type at the device: row and curve.
    out.Xover.Filters[1].Type.value = 7;
    out.Xover.Filters[1].Freq.value = 100;
    // Block 7 is the crossover. Register 3 reloads the second filter's row, and the type list
    // selects the stored type number directly.
    page->UpdatePage(kNick, 17, 7, 3);
    EXPECT_EQ(page->GetXover()->GetRow(1)->GetTypeList()->GetSelection(), 7);
    EXPECT_LT(f.SumAt(*page->GetGraph(), 172), -40.0);
}

TEST(OutEqPage, BandNotificationRedrawsClearsFiltersAndGoesOn)
{
    PageFixture f;
    auto* page = f.Make<OutEqPage>("BrisasatOutHighpanel");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetGraph()->GetOutputIndex(), 1);
    // Handles 0 to 4 belong to the EQ bands, so handle 5 is the first crossover filter.
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetHandle(5).colour, wxColour(230, 121, 51));
    // Highlighted beforehand so that the band's notification has something to clear.
    page->GetXover()->GetRow(0)->Highlight();
    wxCommandEvent note = MakePanelNotify(page->GetSection()->GetRow(4), "STATICEQ", "GAIN", 4);
    wxPostEvent(page, note);
    testkit::Settle();
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetSelectedHandle(), 4);
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetMagnitudeCurveCount(), 1u);
    EXPECT_FALSE(page->GetXover()->GetRow(0)->IsHighlighted());
    ASSERT_FALSE(f.log->texts.empty());
    // The page puts its own name in front of the row's text before passing it on.
    EXPECT_EQ(f.log->texts.back(), "PAGE_OUTEQ;STATICEQ;GAIN");

    page->GetSection()->GetRow(1)->HighlightBand();
    wxCommandEvent xover = MakePanelNotify(page->GetXover()->GetRow(1), "XOVER", "FREQ", 1);
    wxPostEvent(page, xover);
    testkit::Settle();
    // Filter index 1 comes after the five bands, so its handle is 5 + 1 = 6.
    EXPECT_EQ(page->GetGraph()->GetPlot()->GetSelectedHandle(), 6);
    EXPECT_FALSE(page->GetSection()->GetRow(1)->IsHighlighted());
    EXPECT_EQ(f.log->texts.back(), "PAGE_OUTEQ;XOVER;FREQ");
}

TEST(OutEqPage, AccessHidesTheGraphWithEitherSection)
{
    PageFixture f;
    auto* page = f.Make<OutEqPage>("BrisasatOutHighpanel");
    ASSERT_NE(page, nullptr);
    CCoreoutputch& out = f.Data().Outputs[1];
    COptions options;
    // At level 1 the visible and editable flags in the data decide what is shown.
    options.m_accessLevel = 1;
    out.StaticEq.GlobalInfo.visible = 1;
    out.StaticEq.GlobalInfo.editable = 1;
    out.Level.GlobalInfo.visible = 1;
    out.Xover.GlobalInfo.visible = 0;
    page->ApplyAccessLevel(options, 0);
    EXPECT_FALSE(page->GetXover()->IsShown());
    // The graph draws bands and filters together, so it goes away with the crossover although the
    // EQ section stays.
    EXPECT_FALSE(page->GetGraph()->IsShown());
    EXPECT_TRUE(page->GetSection()->IsShown());
    EXPECT_TRUE(page->GetLevel()->IsShown());
    // No lock rule on the output pages.
    EXPECT_TRUE(page->IsEnabled());
}

TEST(InEqPage, TypedGainAndDraggedHandleReachTheDeviceAndTheCurve)
{
    PageFixture f;
    // Both drag settings are switched on before the page is made, as the handle is moved with the
    // mouse later.
    f.main.settings.m_frequencyDrag = 1;
    f.main.settings.m_gainDrag = 1;
    CStaticEq& eq = f.Data().Inputs[0].StaticEq;
    for (CParEq& band : eq.Bands)
        band.Flat.value = 1;
    eq.Bands[1].Type.value = 0;
    eq.Bands[1].Flat.value = 0;
    eq.Bands[1].Freq.value = 120;
    eq.Bands[1].Gain.value = 76;
    // The plot needs a real size before values can be turned into pixels for the drag, hence the
    // wide frame, the resized page and the settling.
    f.frame->frame->SetSize(1400, 420);
    auto* page = f.Make<InEqPage>("BrisasatIneqpanel");
    ASSERT_NE(page, nullptr);
    page->SetSize(f.frame->panel->GetClientSize());
    testkit::Settle();
    // Drops whatever was written during setup, so that the next list holds the typed gain alone.
    f.TakeWrites();

    ValueField& gain = page->GetSection()->GetRow(1)->GainField();
    gain.Box()->ChangeValue("+6");
    gain.Enter();
    EXPECT_EQ(f.TakeWrites(), (std::vector<paneltest::Write>{{kNick, 0x0108, 7, 106, 1}}));
    testkit::Settle();
    EXPECT_NEAR(f.SumAt(*page->GetGraph(), 132), 6.0, 0.05);

    // Band 2's handle taken with the mouse and moved an octave and a half up.
    zwxGraphicPlot* plot = page->GetGraph()->GetPlot();
    // A copy, so the start frequency and value stay fixed while the plot's own handle moves.
    const zwxFilterDragControl handle = plot->GetHandle(1);
    const wxPoint from = plot->ClientToScreen(plot->ValueToPixel(handle.frequency, handle.value));
    // 2.83 is about 2 to the power 1.5. With 20 index steps to the octave this is 30 steps, from
    // 120 to about 150; the wait below accepts 145 and up to leave room for pixel rounding.
    const wxPoint to = plot->ClientToScreen(plot->ValueToPixel(handle.frequency * 2.83, handle.value));
    ASSERT_TRUE(testkit::MouseDriver(plot).Drag(from, to, 4));
    ASSERT_TRUE(testkit::WaitFor([&] { return eq.Bands[1].Freq.value >= 145; }));
    bool sentFreq = false;
    // A drag may send several frequencies on its way, so it is enough that one write to register
    // 9, which is 6 * 1 + 3, carries the value the device ended with.
    for (const paneltest::Write& w : f.TakeWrites())
        sentFreq = sentFreq || (w.page == 0x0108 && w.reg == 9 && w.value == eq.Bands[1].Freq.value);
    EXPECT_TRUE(sentFreq);
    testkit::Settle();
    // The handle has to rest on the frequency of the stored index, not on the raw mouse position.
    EXPECT_NEAR(plot->GetHandle(1).frequency, FreqIndexToHz(eq.Bands[1].Freq.value), 0.01);
    EXPECT_EQ(plot->GetSelectedHandle(), 1);
}
