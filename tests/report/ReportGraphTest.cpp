/*
 * Checks the frequency response graph of the report in two ways. One test draws it onto a bitmap
 * and looks at axis labels, pen widths and pixels. The other runs the builder's calculation steps
 * without drawing and compares each output's total with one put together here from the response
 * engine's filters and EQ bands. The node's switches, the detail flag and the access level decide
 * which curves go in.
 */
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "report/ReportGraph.h"
#include "report/ReportKit.h"
#include "widgets/response/ResponseEngine.h"

using namespace reporttest;

namespace {

// Makes the band active with a fixed type, gain and width, so that test bands differ in frequency
// alone.
void Peak(CParEq& band, int freq)
{
    band.Type.value = 0;
    band.Flat.value = 0;
    band.Freq.value = freq;
    band.Gain.value = 120;
    band.Band.value = 19;
}

// The expected total: the first crossover filter of the output, plus the given EQ bands.
zwxGraphicDataArray Expected(CXover& xover, bool both, CStaticEq* eq)
{
    zwxGraphicDataArray total, phase, mag;
    // The first filter's response goes straight into total as the starting curve; later ones are
    // calculated into mag and added point by point.
    zwxGraphicXover(&xover.Filters[0]).CalcResponse(total, phase, 48000);
    if (both) {
        zwxGraphicXover(&xover.Filters[1]).CalcResponse(mag, phase, 48000);
        AddCurve(mag, total);
    }
    // A null eq leaves the crossover response alone, which is the case without EQ.
    for (int b = 0; eq && b < 5; ++b) {
        zwxGraphicEq(&eq->Bands[static_cast<size_t>(b)]).CalcResponse(mag, phase, 48000, false);
        AddCurve(mag, total);
    }
    return total;
}

// A failed assertion leaves only this helper, not the calling test. The counts are compared first
// so that the loop cannot index past the shorter array.
void ExpectSame(const zwxGraphicDataArray& got, const zwxGraphicDataArray& expected)
{
    ASSERT_EQ(got.GetCount(), expected.GetCount());
    for (size_t i = 0; i < got.GetCount(); ++i)
        ASSERT_NEAR(got[i].value, expected[i].value, 1e-9) << i;
}

} // namespace

TEST(ReportGraph, AxesAndCurvesOnTheGraphBitmap)
{
    ReportFixture f;
    CDeviceNode* node = f.AddSpeaker(32);
    node->m_plotRange = 1;
    wxBitmap bitmap(750, 400, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    ReportGraphBuilder builder(node, node->GetLiveData(), false, 2);
    builder.Draw(dc, true);
    const ReportPlotArea& plot = builder.GetPlot();
    const wxRect r = plot.GetPlotRect();
    // The left axis runs from +20 to -60 dB, 80 dB in all, so 0 dB lies 20/80, a quarter, of the
    // way down.
    EXPECT_EQ(plot.GetLeftZeroRow(), r.y + r.height / 4);
    // Grid lines without a caption have empty labels, so only the named ones are collected.
    std::vector<wxString> named;
    for (const wxString& label : plot.x.labels)
        if (!label.empty())
            named.push_back(label);
    EXPECT_EQ(named.front(), "20Hz");
    EXPECT_EQ(named.back(), "20kHz");
    EXPECT_EQ(named.size(), 10u);
    EXPECT_EQ(plot.left.labels.front(), "+20dB");
    EXPECT_EQ(plot.left.labels.back(), "-60dB");
    // Curve k is k pixels wide.
    ASSERT_EQ(plot.GetMagnitudeCurves().GetCount(), 2u);
    EXPECT_EQ(plot.GetMagnitudeCurves()[0].penWidth, 1);
    EXPECT_EQ(plot.GetMagnitudeCurves()[1].penWidth, 2);
    // The bitmap has to be released from the device context before it is converted.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    EXPECT_TRUE(IsDark(image, r.x + r.width / 3, plot.GetLeftZeroRow()));
    EXPECT_EQ(r.GetRight(), 749) << "no right axis";

    // Below access level 2: one total, two pixels wide; the input-EQ graph alike.
    for (bool full : {true, false}) {
        ReportGraphBuilder reduced(node, node->GetLiveData(), false, 0);
        wxBitmap other(750, 400, 24);
        wxMemoryDC otherDc(other);
        // This bitmap is not cleared first, since only the curve list is examined and no pixels
        // are read.
        reduced.Draw(otherDc, full);
        ASSERT_EQ(reduced.GetPlot().GetMagnitudeCurves().GetCount(), 1u) << full;
        EXPECT_EQ(reduced.GetPlot().GetMagnitudeCurves()[0].penWidth, 2);
    }
}

TEST(ReportGraph, AmplifierTotalsFollowDetailAndSwitches)
{
    sonvia::test::FakeNetShell shell;
    CDeviceNode node(70, 5, shell);
    auto& data = dynamic_cast<CRuvoDeviceData&>(*node.GetLiveData());
    ASSERT_EQ(data.UsedOutputs(), 2);
    // The two inputs get different bands and frequencies, so an output summed with the wrong
    // input's EQ would not match.
    Peak(data.Inputs[0].StaticEq.Bands[0], 100);
    Peak(data.Inputs[1].StaticEq.Bands[2], 160);
    // This output band and the gain on the next line are set and switched on, yet the totals
    // expected without detail contain neither.
    Peak(data.Outputs[0].StaticEq.Bands[1], 140);
    data.Outputs[1].Level.Gain.value = 10;
    node.m_includeInputStaticEq = true;
    node.m_includeOutputEq = true;
    node.m_includeOutputGains = true;
    // Builds a new graph on each call, so changes made to the node or data in between take effect.
    // The axes come first and the sum last, after the steps whose curves it adds up.
    const auto sums = [&](bool detailed) {
        auto builder = std::make_unique<ReportGraphBuilder>(&node, &data, detailed);
        builder->SetupAxes();
        builder->CalcInputEqCurves();
        builder->CalcGainCurves();
        builder->CalcOutputEqCurves();
        builder->CalcXoverCurves();
        builder->SumCurves();
        return builder;
    };

    // Not detailed: each output's first crossover filter plus its own input's EQ.
    auto plain = sums(false);
    for (int k = 0; k < 2; ++k)
        ExpectSame(plain->GetTotal(k), Expected(data.Outputs[k].Xover, false, &data.Inputs[k].StaticEq));
    EXPECT_EQ(plain->GetPlot().GetMagnitudeCurves().GetCount(), 2u);

    // Detailed with every switch off: the two crossover filters.
    node.m_includeInputStaticEq = node.m_includeOutputEq = node.m_includeOutputGains = false;
    // The EQ bands and the gain still hold their values here, so a total of just the two crossover
    // filters shows that the switches keep them out.
    auto detailed = sums(true);
    for (int k = 0; k < 2; ++k)
        ExpectSame(detailed->GetTotal(k), Expected(data.Outputs[k].Xover, true, nullptr));

    // A flat band adds nothing.
    node.m_includeInputStaticEq = true;
    // This was the one peak set on input 0, so with it flat the total must fall back to the
    // output's first crossover filter.
    data.Inputs[0].StaticEq.Bands[0].Flat.value = 1;
    ExpectSame(sums(false)->GetTotal(0), Expected(data.Outputs[0].Xover, false, nullptr));
}
