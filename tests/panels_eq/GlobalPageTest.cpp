#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "PanelKit.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/loudspeaker/BrisaGlobalPages.h"
#include "net/CDeviceNode.h"
#include "panels/plot/OverallResponsePlot.h"
#include "widgets/plot/zwxGraphicPlot.h"

using namespace sonvia;
using paneltest::SpeakerFixture;

namespace {

constexpr int kKhz = 132; // grid point of 1 kHz

// A loudspeaker whose EQ bands are all flat and whose outputs have flat crossovers; output
// 1 then gets a 24 dB/oct Linkwitz-Riley low-pass at 1 kHz, +6 dB of EQ and +10 dB of gain
// at 1 kHz, and input 1 +3 dB.
struct GlobalFixture : SpeakerFixture {
    explicit GlobalFixture(int type = 32) : SpeakerFixture(type)
    {
        CCoreDeviceData& data = Data();
        for (CStaticEq* eq : {&data.Inputs[0].StaticEq, &data.Outputs[0].StaticEq, &data.Outputs[1].StaticEq})
            for (CParEq& band : eq->Bands)
                band.Flat.value = 1;
        for (CCoreoutputch& out : data.Outputs) {
            for (CXovEq& filter : out.Xover.Filters)
                filter.Type.value = 0;
            out.Level.Mute.value = 0;
            out.Level.Pol.value = 0;
        }
    }

    void ShapeOutput1()
    {
        CCoreDeviceData& data = Data();
        CCoreoutputch& out = data.Outputs[0];
        out.Xover.Filters[1].Type.value = 9;
        out.Xover.Filters[1].Freq.value = 120;
        Peak(out.StaticEq.Bands[0], 106);
        out.Level.Gain.value = 200;
        Peak(data.Inputs[0].StaticEq.Bands[2], 91);
    }

    static void Peak(CParEq& band, int gain)
    {
        band.Type.value = 0;
        band.Freq.value = 120;
        band.Band.value = 19;
        band.Gain.value = gain;
        band.Flat.value = 0;
    }
};

template <class Control>
std::vector<Control*> Controls(wxWindow* panel)
{
    std::vector<Control*> found;
    for (wxWindow* child : panel->GetChildren())
        if (auto* c = dynamic_cast<Control*>(child))
            found.push_back(c);
    return found;
}

void Click(wxCheckBox* box, bool on)
{
    box->SetValue(on);
    wxCommandEvent e(wxEVT_CHECKBOX, box->GetId());
    e.SetEventObject(box);
    e.SetInt(on ? 1 : 0);
    box->GetEventHandler()->ProcessEvent(e);
}

void Click(wxRadioButton* button)
{
    button->SetValue(true);
    wxCommandEvent e(wxEVT_RADIOBUTTON, button->GetId());
    e.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(e);
}

double DrawnAt(const OverallResponsePlot& plot, size_t curve, int point = kKhz)
{
    return plot.GetPlot()->GetMagnitudeCurve(curve).points.Item(point).value;
}

} // namespace

TEST(OverallPlot, SumsTheCrossoverAndWhatTheBoxesInclude)
{
    GlobalFixture f;
    f.ShapeOutput1();
    auto* plot = new BrisaGlobalGraphicPlotpanel(f.log, f.node.get());
    const std::vector<wxCheckBox*> boxes = Controls<wxCheckBox>(plot);
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0]->GetLabel(), "Include Input Static EQ");
    EXPECT_EQ(boxes[1]->GetLabel(), "Include Ouput Gains");
    EXPECT_EQ(boxes[2]->GetLabel(), "Include Output EQ");

    struct Case {
        bool input, gains, outputEq;
        double at1k;
    };
    const Case cases[] = {
        {false, false, false, -6.02}, {false, true, false, 3.98}, {false, false, true, -0.02},
        {true, false, false, -3.02},  {true, true, true, 12.98},  {false, false, false, -6.02},
    };
    for (const Case& c : cases) {
        Click(boxes[0], c.input);
        Click(boxes[1], c.gains);
        Click(boxes[2], c.outputEq);
        EXPECT_NEAR(DrawnAt(*plot, 0), c.at1k, 0.01) << c.input << c.gains << c.outputEq;
        EXPECT_EQ(f.node->m_includeInputStaticEq, c.input);
        EXPECT_EQ(f.node->m_includeOutputGains, c.gains);
        EXPECT_EQ(f.node->m_includeOutputEq, c.outputEq);
    }
    // Output 2 has its flat crossover only.
    EXPECT_NEAR(DrawnAt(*plot, 1), 0.0, 0.01);

    // A mute shows on the next refresh only; the boxes re-sum the curves of the last one.
    Click(boxes[1], true);
    f.Data().Outputs[0].Level.Mute.value = 1;
    Click(boxes[2], false);
    EXPECT_NEAR(DrawnAt(*plot, 0), 3.98, 0.01);
    plot->CalcAllCurves();
    plot->SumCurves();
    EXPECT_NEAR(DrawnAt(*plot, 0), 3.98 - 100.0, 0.01);
    EXPECT_TRUE(f.TakeWrites().empty());
}

TEST(OverallPlot, OneCurveAndLegendPerOutput)
{
    struct Case {
        int type;
        size_t curves;
    };
    for (const Case c : {Case{32, 2}, Case{38, 1}}) {
        GlobalFixture f(c.type);
        auto* plot = new BrisaGlobalGraphicPlotpanel(f.log, f.node.get());
        zwxGraphicPlot* p = plot->GetPlot();
        EXPECT_EQ(p->GetClientSize(), wxSize(570, 200));
        // The axes are laid out for the plot's own size, not for the panel's before it fitted.
        EXPECT_GT(p->GetPlotArea().width, 450) << c.type;
        EXPECT_GT(p->GetPlotArea().height, 150);
        EXPECT_EQ(p->m_phaseMode, 0);
        ASSERT_EQ(p->GetMagnitudeCurveCount(), c.curves) << c.type;
        ASSERT_EQ(p->GetPhaseCurveCount(), c.curves);
        EXPECT_EQ(plot->GetLegend(0)->GetLabel(), "Output Low");
        EXPECT_EQ(plot->GetLegend(1)->GetLabel(), "Output High");
        EXPECT_EQ(plot->GetLegend(1)->IsShown(), c.curves == 2);
        const wxColour colours[] = {{152, 0, 4}, {152, 136, 0}};
        for (size_t k = 0; k < c.curves; ++k) {
            EXPECT_EQ(p->GetMagnitudeCurve(k).colour, colours[k]);
            EXPECT_EQ(p->GetMagnitudeCurve(k).penWidth, 2);
            EXPECT_EQ(plot->GetLegend(static_cast<int>(k))->GetForegroundColour(), colours[k]);
        }
    }
}

TEST(OverallPlot, RangeLivesInTheNode)
{
    GlobalFixture f;
    auto* plot = new BrisaGlobalGraphicPlotpanel(f.log, f.node.get());
    std::vector<wxRadioButton*> range = Controls<wxRadioButton>(plot);
    ASSERT_EQ(range.size(), 2u);
    EXPECT_TRUE(range[0]->GetValue());
    EXPECT_EQ(plot->GetPlot()->m_magAxis.min, -20.0);
    Click(range[1]);
    EXPECT_EQ(f.node->m_plotRange, 1);
    EXPECT_EQ(plot->GetPlot()->m_magAxis.min, -60.0);
    EXPECT_EQ(plot->GetPlot()->GetMagnitudeCurveCount(), 2u);

    // The editor reopened for the node keeps the wide range.
    plot->Destroy();
    plot = new BrisaGlobalGraphicPlotpanel(f.log, f.node.get());
    range = Controls<wxRadioButton>(plot);
    EXPECT_TRUE(range[1]->GetValue());
    EXPECT_EQ(plot->GetPlot()->m_magAxis.min, -60.0);

    // A stored range beyond 0 and 1 reads as the narrow one everywhere.
    f.node->m_plotRange = 7;
    plot = new BrisaGlobalGraphicPlotpanel(f.log, f.node.get());
    range = Controls<wxRadioButton>(plot);
    EXPECT_TRUE(range[0]->GetValue());
    EXPECT_FALSE(range[1]->GetValue());
    EXPECT_EQ(plot->GetRange(), 0);
    EXPECT_EQ(plot->GetPlot()->m_magAxis.min, -20.0);
}

TEST(GlobalPage, ShowsTheResponseFromCreationAndRecomputesOnAnyRefresh)
{
    GlobalFixture f;
    f.main.options.m_accessLevel = 0;
    CCoreoutputch& out = f.Data().Outputs[0];
    out.Xover.Filters[1].Type.value = 9;
    out.Xover.Filters[1].Freq.value = 120;
    auto* page = f.MakePage<GlobalPage>("BrisasatGlobalpanel");
    ASSERT_NE(page, nullptr);
    OverallResponsePlot* plot = page->GetPlotPanel();
    ASSERT_NE(plot, nullptr);
    EXPECT_NEAR(DrawnAt(*plot, 0), -6.02, 0.01);

    // Any codes, another node's too, recompute the whole plot.
    out.Xover.Filters[1].Type.value = 0;
    page->UpdatePage(99, 1, 2, 3);
    EXPECT_NEAR(DrawnAt(*plot, 0), 0.0, 0.01);

    // Nothing on the page is locked.
    COptions options;
    options.m_accessLevel = 0;
    for (int lock : {0, 1, 3}) {
        page->ApplyAccessLevel(options, lock);
        EXPECT_TRUE(plot->IsShown());
        EXPECT_TRUE(plot->IsEnabled());
    }
}

TEST(GlobalPage, SubwooferFrameIsLargerThanItsBox)
{
    for (const auto& [type, name, grow] : {std::tuple{32, "BrisasatGlobalpanel", 0}, {38, "BrisasubGlobalpanel", 1}}) {
        GlobalFixture f(type);
        auto* page = f.MakePage<GlobalPage>(name);
        ASSERT_NE(page, nullptr);
        page->Layout();
        const std::vector<wxRect> frames = page->FrameRects();
        ASSERT_EQ(frames.size(), 1u);
        const wxRect plot = page->GetPlotPanel()->GetRect();
        // The box holds the plot panel with a 5-pixel border.
        EXPECT_EQ(frames[0].width, plot.width + 10 + 4 * grow) << name;
        EXPECT_EQ(frames[0].height, plot.height + 10 + 8 * grow) << name;
    }
}

namespace {

// The page alone in a frame, saved as a picture; `everything` picks the wide range and
// checks every box first.
void ShootGlobal(int type, const char* className, const char* shot, bool everything)
{
    GlobalFixture f(type);
    f.ShapeOutput1();
    CCoreDeviceData& data = f.Data();
    data.Outputs[1].Xover.Filters[0].Type.value = 21;
    data.Outputs[1].Xover.Filters[0].Freq.value = 120;
    data.Outputs[1].Level.Gain.value = 150;
    auto* page = f.MakePage<GlobalPage>(className, wxSize(1000, 360));
    ASSERT_NE(page, nullptr);
    OverallResponsePlot* plot = page->GetPlotPanel();
    if (everything) {
        Click(Controls<wxRadioButton>(plot)[1]);
        for (wxCheckBox* box : Controls<wxCheckBox>(plot))
            Click(box, true);
    }
    page->Layout();
    ASSERT_TRUE(testkit::WaitFor([page] { return page->IsShownOnScreen(); }));
    EXPECT_TRUE(testkit::WaitForPaint(plot->GetPlot()));
    EXPECT_FALSE(testkit::SaveShot(page, shot).empty());
}

} // namespace

TEST(GlobalShots, SatelliteWideWithEverything)
{
    ShootGlobal(32, "BrisasatGlobalpanel", "global-satellite-wide", true);
}

TEST(GlobalShots, Subwoofer)
{
    ShootGlobal(38, "BrisasubGlobalpanel", "global-subwoofer", false);
}
