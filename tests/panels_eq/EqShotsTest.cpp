#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CBaseEditorPage.h"
#include "editor/loudspeaker/InEqPage.h"
#include "editor/loudspeaker/OutEqPage.h"
#include "panels/common/ValueField.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/plot/zwxGraphicPlot.h"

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
        "BrisasatOutHighpanel", "BrisasubOutLowpanel", "BrisaDynEqGraphpanel", "BrisaGlobalGraphicPlotpanel",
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
    f.frame->frame->SetSize(1400, 560);
    auto* page = dynamic_cast<CBaseEditorPage*>(wxCreateDynamicObject(className));
    ASSERT_NE(page, nullptr);
    page->m_node = f.node.get();
    // The page alone in the frame, filling it.
    f.frame->panel->Hide();
    ASSERT_TRUE(page->Create(f.frame->frame, wxID_ANY, wxDefaultPosition, wxSize(1400, 560), wxBORDER_NONE));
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
