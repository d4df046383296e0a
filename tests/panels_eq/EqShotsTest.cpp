#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CBaseEditorPage.h"
#include "editor/loudspeaker/DynEqPage.h"
#include "editor/loudspeaker/InEqPage.h"
#include "editor/loudspeaker/OutEqPage.h"
#include "panels/common/ValueField.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"

using namespace sonvia;
using paneltest::SpeakerFixture;

TEST(EqClasses, EveryPanelAndPageIsCreatedByName)
{
    const char* names[] = {
        "BrisaParEqpanel",  "RuvoParEqpanel",   "LmParEqpanel",   "BrisaStaticEqpanel",
        "RuvoStaticEqpanel", "LmStaticEqpanel", "BrisaXovEqpanel", "RuvoXovEqpanel",
        "LmXovEqpanel",     "BrisaXoverpanel",  "RuvoXoverpanel", "LmXoverpanel",
        "BrisaGraphicPlotpanel", "RuvoGraphicPlotpanel", "LmGraphicPlotpanel", "BrisaInEqGraphpanel",
        "RuvoInEqGraphpanel", "LmInEqGraphpanel", "BrisaOutEqGraphpanel", "RuvoOutEqGraphpanel",
        "LmOutEqGraphpanel", "BrisaOutputLevelLittleCtrlpanel", "RuvoOutputLevelLittleCtrlpanel",
        "LmOutputLevelLittleCtrlpanel", "BrisasatIneqpanel", "BrisasubIneqpanel", "BrisasatOutLowpanel",
        "BrisasatOutHighpanel", "BrisasubOutLowpanel", "BrisaDynEqpanel", "BrisaDynamicEqpanel",
        "BrisasatDyneqpanel", "BrisasubDyneqpanel", "BrisaDynEqGraphpanel", "BrisaGlobalGraphicPlotpanel",
        "BrisasatGlobalpanel", "BrisasubGlobalpanel",
    };
    for (const char* name : names) {
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel))) << name;
        std::unique_ptr<wxObject> made(info->CreateObject());
        EXPECT_NE(made, nullptr) << name;
    }
}

namespace {

// The page of that class on the fixture's node, alone in the 1400 x 560 frame; null when it
// is not made.
CBaseEditorPage* ShotPage(SpeakerFixture& f, const char* className)
{
    f.frame->frame->SetSize(1400, 560);
    auto* page = dynamic_cast<CBaseEditorPage*>(wxCreateDynamicObject(className));
    if (!page)
        return nullptr;
    page->m_node = f.node.get();
    f.frame->panel->Hide();
    if (!page->Create(f.frame->frame, wxID_ANY, wxDefaultPosition, wxSize(1400, 560), wxBORDER_NONE)) {
        delete page;
        return nullptr;
    }
    // The page's one-second tick clears the meters of an off-line node: it does not run.
    const_cast<sonvia::SharedTimer&>(page->GetPageTimer()).Stop();
    return page;
}

// A page of a satellite or subwoofer with two bands and a crossover at work, band 2
// selected on the plot, saved as a picture.
void Shoot(int type, const char* className, const char* shot)
{
    SpeakerFixture f(type);
    f.main.options.m_accessLevel = 3;
    f.main.settings.m_phasePlot = 1;
    CCoreDeviceData& data = f.Data();
    for (CStaticEq* eq : {&data.Inputs[0].StaticEq, &data.Outputs[0].StaticEq, &data.Outputs[1].StaticEq}) {
        eq->Bands[1].Type.value = 0;
        eq->Bands[1].Flat.value = 0;
        eq->Bands[1].Freq.value = 100;
        eq->Bands[1].Gain.value = 106;
        eq->Bands[1].Band.value = 19;
        eq->Bands[3].Type.value = 5;
        eq->Bands[3].Flat.value = 0;
        eq->Bands[3].Freq.value = 160;
        eq->Bands[3].Gain.value = 56;
    }
    CBaseEditorPage* page = ShotPage(f, className);
    ASSERT_NE(page, nullptr);
    f.frame->frame->SendSizeEvent();
    page->UpdatePage(256, 256, 256, 256);
    EqResponseGraph* graph = nullptr;
    StaticEqSection* section = nullptr;
    if (auto* in = dynamic_cast<InEqPage*>(page)) {
        graph = in->GetGraph();
        section = in->GetSection();
    } else if (auto* out = dynamic_cast<OutEqPage*>(page)) {
        graph = out->GetGraph();
        section = out->GetSection();
    }
    ASSERT_NE(graph, nullptr);
    ASSERT_NE(section, nullptr);
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
    select.SetInt(1);
    graph->GetPlot()->GetEventHandler()->ProcessEvent(select);
    testkit::Settle();
    graph->UpdateCurves(1);
    page->Layout();
    ASSERT_TRUE(testkit::WaitFor([page] { return page->IsShownOnScreen(); }));
    EXPECT_TRUE(testkit::WaitForPaint(graph->GetPlot()));

    // What the picture shows: band 2 selected at +6 dB with its own curve, its row's values.
    zwxGraphicPlot* plot = graph->GetPlot();
    EXPECT_EQ(plot->GetSelectedHandle(), 1);
    EXPECT_NEAR(plot->GetHandle(1).value, 6.0, 1e-9);
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_TRUE(section->GetRow(1)->IsShownOnScreen());
    EXPECT_EQ(section->GetRow(1)->GainField().Box()->GetValue(), "+6.0 dB");
    // No row is cut at its foot: once shown, each is as tall as its measured fields need.
    std::vector<wxWindow*> rows;
    for (int k = 0; k < StaticEqSection::kRows; ++k)
        rows.push_back(section->GetRow(k));
    if (auto* out = dynamic_cast<OutEqPage*>(page))
        rows.insert(rows.end(), {out->GetXover()->GetRow(0), out->GetXover()->GetRow(1)});
    EXPECT_TRUE(testkit::WaitFor([&rows] {
        for (wxWindow* row : rows) {
            row->InvalidateBestSize();
            if (row->GetSize().y < row->GetBestSize().y)
                return false;
        }
        return true;
    })) << shot;
    EXPECT_FALSE(testkit::SaveShot(page, shot).empty());
}

} // namespace

TEST(EqShots, SatelliteInputEq)
{
    Shoot(32, "BrisasatIneqpanel", "eq-satellite-ineq");
}

TEST(EqShots, SatelliteOutLow)
{
    Shoot(32, "BrisasatOutLowpanel", "eq-satellite-out-low");
}

TEST(EqShots, SatelliteOutHigh)
{
    Shoot(32, "BrisasatOutHighpanel", "eq-satellite-out-high");
}

TEST(EqShots, SubwooferInputEq)
{
    Shoot(38, "BrisasubIneqpanel", "eq-subwoofer-ineq");
}

TEST(EqShots, SubwooferOutLow)
{
    Shoot(38, "BrisasubOutLowpanel", "eq-subwoofer-out-low");
}

namespace {

// A dynamic EQ page with a boosting parametric band, a cutting shelf and a band that is
// off, band 2 selected on the plot and the six meters lit.
void ShootDynEq(int type, const char* className, const char* shot)
{
    SpeakerFixture f(type);
    f.main.options.m_accessLevel = 3;
    f.main.settings.m_phasePlot = 1;
    CDynamicEq& deq = f.Data().Inputs[0].DynamicEq;
    const int values[3][5] = {{0, 90, 106, 19, 1}, {1, 60, 56, 19, 1}, {2, 170, 96, 19, 0}};
    for (int k = 0; k < 3; ++k) {
        CDynEq& b = deq.Bands[k];
        b.Type.value = values[k][0];
        b.Freq.value = values[k][1];
        b.Gain.value = values[k][2];
        b.Band.value = values[k][3];
        b.Byp.value = values[k][4];
        b.Thr.value = 100 + 10 * k;
        b.InputVum.Reading.value = 6 + 3 * k;
        b.GainVum.Reading.value = 12 - 2 * k;
    }
    auto* page = dynamic_cast<DynEqPage*>(ShotPage(f, className));
    ASSERT_NE(page, nullptr);
    // The page as large as its controls are once they are shown.
    testkit::Settle();
    page->Fit();
    DynEqResponseGraph* graph = page->GetGraph();
    ASSERT_NE(graph, nullptr);
    wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
    select.SetInt(1);
    graph->GetPlot()->GetEventHandler()->ProcessEvent(select);
    testkit::Settle();
    graph->UpdateCurves(1);
    page->RefreshMeters();
    page->Layout();
    ASSERT_TRUE(testkit::WaitFor([page] { return page->IsShownOnScreen(); }));
    EXPECT_TRUE(testkit::WaitForPaint(graph->GetPlot()));

    // What the picture shows: band 2 selected with its own curve, the meters lit.
    EXPECT_EQ(graph->GetPlot()->GetSelectedHandle(), 1);
    EXPECT_TRUE(page->GetSection()->GetBand(1)->IsHighlighted());
    EXPECT_EQ(graph->GetPlot()->GetMagnitudeCurveCount(), 1u);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(page->GetSection()->GetBand(k)->GetLevelMeter()->GetBar()->LitLeds().empty()) << k;
    EXPECT_FALSE(testkit::SaveShot(page, shot).empty());
}

} // namespace

TEST(EqShots, SatelliteDynamicEq)
{
    ShootDynEq(32, "BrisasatDyneqpanel", "eq-satellite-deq");
}

TEST(EqShots, SubwooferDynamicEq)
{
    ShootDynEq(38, "BrisasubDyneqpanel", "eq-subwoofer-deq");
}
