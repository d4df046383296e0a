/*
 * Renders plots to images and checks single pixels or counts of coloured pixels in chosen places,
 * so that parts of the drawing are told apart by colour. The expected places come mostly from the
 * plot's own area and value-to-pixel functions, not from fixed coordinates. Tests start from one
 * known set-up, change it, render again and compare. The last test compares whole pictures, to
 * show that axes kept between repaints are redrawn after a change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>

#include "PlotTestKit.h"

using sonvia::test::PlotWindow;

namespace {

// The closest two of these, magnitude axis and magnitude text, differ by 70 in Near's sum, more
// than the tolerances of 40 and 60 used with them, so one is not taken for the other.
const wxColour kBackground(255, 255, 255);
const wxColour kGrid(0, 0, 255);
const wxColour kXAxis(255, 0, 0);
const wxColour kXText(160, 0, 0);
const wxColour kMagAxis(0, 160, 0);
const wxColour kMagText(0, 90, 0);
const wxColour kPhaseAxis(200, 0, 200);
const wxColour kPhaseText(90, 0, 90);

wxArrayString Labels(std::initializer_list<const char*> texts)
{
    wxArrayString a;
    for (const char* t : texts)
        a.Add(t);
    return a;
}

bool Near(const wxImage& image, int x, int y, const wxColour& c, int tolerance = 40)
{
    // A point outside the image is never near, so it fails a check for a colour but passes a check
    // for its absence.
    if (x < 0 || y < 0 || x >= image.GetWidth() || y >= image.GetHeight())
        return false;
    // Sum of the three channel differences: (0, 130, 0) is 30 from the magnitude axis colour and
    // matches.
    return std::abs(image.GetRed(x, y) - c.Red()) + std::abs(image.GetGreen(x, y) - c.Green()) +
               std::abs(image.GetBlue(x, y) - c.Blue()) <=
           tolerance;
}

int CountIn(const wxImage& image, const wxRect& r, const wxColour& c)
{
    int n = 0;
    for (int y = r.GetTop(); y <= r.GetBottom(); ++y)
        for (int x = r.GetLeft(); x <= r.GetRight(); ++x)
            n += Near(image, x, y, c, 60) ? 1 : 0;
    return n;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Sizes are compared first, because the walk takes its length from the first image and could
    // run past the end of the second.
    return a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

wxFont LabelFont()
{
    return wxFont(wxFontInfo(9).Family(wxFONTFAMILY_SWISS));
}

// An EQ-style plot without curves or handles: 10 Hz to 32 kHz, -20..+20 dB, phase
// -180..+180 degrees, every element in its own colour on white.
class PlotPaint : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<PlotWindow>(wxSize(640, 360));
        plot = window->plot;
        Configure(plot);
    }

    // Static, so the repaint test can set up further plots exactly like the fixture's. ResetPlot
    // comes last, as the layout depends on the labels, font and phase mode set before it.
    static void Configure(zwxGraphicPlot* plot)
    {
        plot->SetBackgroundColour(kBackground);
        plot->m_xAxis.min = 10.0;
        plot->m_xAxis.max = 32000.0;
        plot->m_xAxis.grid = {100.0, 1000.0, 10000.0};
        plot->SetXLabels(Labels({"100", "1k", "10k"}));
        plot->m_magAxis.min = -20.0;
        plot->m_magAxis.max = 20.0;
        plot->SetMagnitudeGridValues({-10.0, 10.0});
        plot->SetMagnitudeLabels(Labels({"-10", "+10"}));
        plot->m_phaseAxis.min = -180.0;
        plot->m_phaseAxis.max = 180.0;
        plot->SetPhaseGridValues({-90.0, 90.0});
        plot->SetPhaseLabels(Labels({"-90", "90"}));
        plot->m_phaseMode = 2;
        plot->SetLabelFont(LabelFont());
        plot->SetGridColour(kGrid);
        plot->SetXAxisColour(kXAxis);
        plot->SetXTextColour(kXText);
        plot->SetMagnitudeAxisColour(kMagAxis);
        plot->SetMagnitudeTextColour(kMagText);
        plot->SetPhaseAxisColour(kPhaseAxis);
        plot->SetPhaseTextColour(kPhaseText);
        plot->ResetPlot();
    }

    std::unique_ptr<PlotWindow> window;
    zwxGraphicPlot* plot = nullptr;
};

} // namespace

TEST_F(PlotPaint, EmptyPlotPaintsGridZeroLineFrameAndAxes)
{
    const wxImage image = sonvia::test::Render(plot).ConvertToImage();
    sonvia::test::SaveShot(image, "i17-plot-empty.png");
    const wxRect a = plot->GetPlotArea();
    ASSERT_GT(a.width, 0);
    const int zero = plot->ValueToPixel(10.0, 0.0).y;
    const int x1k = plot->ValueToPixel(1000.0, 0.0).x;
    const int row10 = plot->ValueToPixel(10.0, 10.0).y;
    const int free = a.x + a.width / 2;  // away from every vertical grid line

    EXPECT_EQ(zero, a.y + a.height / 2);
    EXPECT_TRUE(Near(image, free, zero, kGrid)) << "zero line";
    // A third of the way down is about +6.7 dB, between the +10 dB and zero lines, so only a
    // vertical line can colour this pixel.
    EXPECT_TRUE(Near(image, x1k, a.y + a.height / 3, kGrid)) << "1 kHz grid line";
    EXPECT_TRUE(Near(image, a.x + 10, row10, kGrid)) << "+10 dB grid line";
    EXPECT_TRUE(Near(image, free, a.y, kGrid)) << "frame top";
    EXPECT_TRUE(Near(image, free, a.y + a.height / 3, kBackground)) << "inside the plot";
    EXPECT_TRUE(Near(image, free, a.y + a.height, kXAxis)) << "x axis";
    // Ticks reach into the plot, so they are looked for 3 pixels inside the axis.
    EXPECT_TRUE(Near(image, x1k, a.y + a.height - 3, kXAxis)) << "x tick";
    EXPECT_TRUE(Near(image, a.x, a.y + a.height / 3, kMagAxis)) << "magnitude axis";
    EXPECT_TRUE(Near(image, a.x + 3, row10, kMagAxis)) << "magnitude tick";
    EXPECT_TRUE(Near(image, a.x + a.width - 1, a.y + a.height / 3, kPhaseAxis)) << "phase axis";

    const int labelTop = a.y + a.height + 2;
    EXPECT_GT(CountIn(image, wxRect(x1k - 15, labelTop, 30, 20), kXText), 3) << "x label";
    EXPECT_GT(CountIn(image, wxRect(0, row10 - 8, a.x - 1, 16), kMagText), 3) << "magnitude label";
    const int row90 = plot->PhaseToPixel(10.0, 90.0).y;
    // The strip runs to the right edge of the 640-pixel picture: it starts at GetRight() + 3, so
    // its width is 640 less that.
    EXPECT_GT(CountIn(image, wxRect(a.x + a.width + 2, row90 - 8, 640 - a.GetRight() - 3, 16), kPhaseText), 3)
        << "phase label";
}

TEST_F(PlotPaint, WithoutPhaseTheRightAxisGoesAndThePlotWidens)
{
    const int withPhase = plot->GetPlotArea().width;
    plot->m_phaseMode = 0;
    plot->ResetPlot();
    const wxRect a = plot->GetPlotArea();
    int labelWidth = 0;
    for (const char* label : {"-90", "90"})
    {
        int w = 0;
        int h = 0;
        const wxFont font = LabelFont();
        // Measured with the font the plot uses: the expected gain in width is the widest phase
        // label and a 2-pixel gap, give or take one pixel.
        plot->GetTextExtent(label, &w, &h, nullptr, nullptr, &font);
        labelWidth = std::max(labelWidth, w);
    }
    EXPECT_GT(a.width, withPhase);
    EXPECT_LE(std::abs(a.width - withPhase - (labelWidth + 2)), 1);

    const wxImage image = sonvia::test::Render(plot).ConvertToImage();
    EXPECT_EQ(CountIn(image, wxRect(0, 0, 640, 360), kPhaseAxis), 0);
    EXPECT_EQ(CountIn(image, wxRect(0, 0, 640, 360), kPhaseText), 0);
    EXPECT_TRUE(Near(image, a.x + a.width - 1, a.y + a.height / 3, kGrid)) << "frame at the right";
}

TEST_F(PlotPaint, GridValuesOutsideTheRangeSitAtItsEnd)
{
    const wxRect a = plot->GetPlotArea();
    const wxImage without = sonvia::test::Render(plot).ConvertToImage();
    // 50 kHz is above the 32 kHz end and is drawn at the end, not left out. The same column is
    // free in the first picture, so the line found there is this one.
    plot->m_xAxis.grid = {50000.0};
    const wxImage with = sonvia::test::Render(plot).ConvertToImage();
    EXPECT_FALSE(Near(without, a.x + a.width, a.y + a.height / 3, kGrid));
    EXPECT_TRUE(Near(with, a.x + a.width, a.y + a.height / 3, kGrid)) << "x grid at 32 kHz";
}

// Drawing modes of the magnitude curves: lines, bars down to the zero row, points.
TEST_F(PlotPaint, CurvesDrawAsLinesOrBars)
{
    zwxGraphicDataArray points;
    points.Emplace(100.0, 10.0);
    points.Emplace(1000.0, 10.0);
    // The last argument picks the mode: 2 for bars here, 1 for lines below.
    plot->AddMagnitudeCurve(points, wxColour(255, 128, 0), 1, 2);
    const wxImage bars = sonvia::test::Render(plot).ConvertToImage();
    const wxPoint p100 = plot->ValueToPixel(100.0, 10.0);
    const wxPoint p1k = plot->ValueToPixel(1000.0, 10.0);
    const int zero = plot->ValueToPixel(10.0, 0.0).y;
    EXPECT_TRUE(Near(bars, (p100.x + p1k.x) / 2, p100.y, wxColour(255, 128, 0))) << "bar top";
    // A line would also pass the check above; the vertical side, halfway down to zero, is what
    // shows a bar. It must cover the 100 Hz grid line in the same column.
    EXPECT_TRUE(Near(bars, p100.x, (p100.y + zero) / 2, wxColour(255, 128, 0))) << "bar side";

    plot->ClearMagnitudeCurves();
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
    // From +10 to -10 dB the line crosses zero halfway between the points, on top of the zero
    // line. The wider tolerance of 120 allows for smoothed edges.
    points[1].value = -10.0;
    plot->AddMagnitudeCurve(points, wxColour(255, 128, 0), 1, 1);
    const wxImage line = sonvia::test::Render(plot).ConvertToImage();
    EXPECT_TRUE(Near(line, (p100.x + p1k.x) / 2, zero, wxColour(255, 128, 0), 120)) << "line through zero";
    EXPECT_FALSE(Near(line, p100.x, (p100.y + zero) / 2 + 20, wxColour(255, 128, 0), 120)) << "no bar";
}

// The axes are drawn once and kept between repaints: a change to anything they show is in
// the next picture, the same as on a plot that had it from the start.
TEST_F(PlotPaint, ARepaintShowsChangedAxes)
{
    struct Change {
        const char* name;
        std::function<void(zwxGraphicPlot*)> apply;
    };
    // Pen width and the shown flag are written as plain fields with no call after them, so the
    // plot has to notice them when it paints.
    const Change changes[] = {
        {"background", [](zwxGraphicPlot* p) { p->SetBackgroundColour(wxColour(230, 230, 200)); }},
        {"grid colour", [](zwxGraphicPlot* p) { p->SetGridColour(wxColour(250, 150, 0)); }},
        {"label colour", [](zwxGraphicPlot* p) { p->SetXTextColour(wxColour(0, 200, 200)); }},
        {"magnitude grid", [](zwxGraphicPlot* p) { p->SetMagnitudeGridValues({-15.0, 5.0}); }},
        {"x labels", [](zwxGraphicPlot* p) { p->SetXLabels(Labels({"0.1k", "1k", "10k"})); }},
        {"label font", [](zwxGraphicPlot* p) { p->SetLabelFont(wxFont(wxFontInfo(14).Family(wxFONTFAMILY_SWISS))); }},
        {"pen width", [](zwxGraphicPlot* p) { p->m_basePenWidth = 2; }},
        {"axes hidden", [](zwxGraphicPlot* p) { p->m_axesShown = false; }},
        {"range and layout",
         [](zwxGraphicPlot* p) {
             p->m_magAxis.min = -40.0;
             p->ResetPlot();
         }},
        {"no phase",
         [](zwxGraphicPlot* p) {
             p->m_phaseMode = 0;
             p->ResetPlot();
         }},
    };
    const wxImage before = sonvia::test::Render(plot).ConvertToImage();
    for (const Change& change : changes) {
        PlotWindow drawn(wxSize(640, 360));
        Configure(drawn.plot);
        // Equal set-ups must give equal pictures, or the later comparisons would mean nothing.
        // This render also makes the plot draw and keep its axes before the change.
        EXPECT_TRUE(SamePixels(sonvia::test::Render(drawn.plot).ConvertToImage(), before)) << change.name;
        change.apply(drawn.plot);
        // This plot gets the change before its first paint, so it has no older axes to show.
        PlotWindow fresh(wxSize(640, 360));
        Configure(fresh.plot);
        change.apply(fresh.plot);
        const wxImage expected = sonvia::test::Render(fresh.plot).ConvertToImage();
        // Guards against a change that shows nothing, for which the next check would pass even
        // with stale axes.
        EXPECT_FALSE(SamePixels(expected, before)) << change.name;
        EXPECT_TRUE(SamePixels(sonvia::test::Render(drawn.plot).ConvertToImage(), expected)) << change.name;
    }
}
