/*
 * Drives a zwxGraphicPlot in a real window, the way an equaliser panel would, and checks curves,
 * handles, dragging and painting. ResponseOwner holds the filter settings as integer indexes,
 * turns them into curves and handles in UpdateCurves, and changes them in OnChange when the plot
 * reports a drag. Each change therefore runs from mouse event to plot event to index and back to
 * redrawn curves. The test follows one band around that loop, then looks for its handle in an
 * off-screen drawing and in a copy of the screen.
 */
#include <gtest/gtest.h>

#include "support/Wait.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <initializer_list>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/sizer.h>

#include "PlotTestKit.h"
#include "model/CLevel.h"
#include "model/CParEq.h"
#include "model/CXovEq.h"
#include "widgets/plot/zwxPalettes.h"
#include "widgets/response/ResponseEngine.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicLevel.h"
#include "widgets/response/zwxGraphicXover.h"

using sonvia::test::PostMouse;

namespace {

constexpr double kRate = 96000.0;
constexpr int kBands = 5;
constexpr int kXovers = 2;

// Frequency of a scale index, with 20 steps to the octave from 15.625 Hz. Index 120 is six octaves
// up: 15.625 * 64 = 1000 Hz.
double ScaleFrequency(int n)
{
    return 15.625 * std::pow(2.0, n / 20.0);
}

// Inverse of ScaleFrequency, rounded to the nearest step: 2000 Hz is seven octaves up, so 20 * 7 =
// 140. The result stays within 0 to 220, where 220 is 32000 Hz.
int ScaleIndex(double hz)
{
    // Written as a negation so that NaN is caught along with zero and negative values, before the
    // logarithm.
    if (!(hz > 0))
        return 0;
    return std::clamp(static_cast<int>(std::lround(20.0 * std::log2(hz / 15.625))), 0, 220);
}

wxArrayString Labels(std::initializer_list<const char*> texts)
{
    wxArrayString a;
    for (const char* t : texts)
        a.Add(wxString::FromUTF8(t));
    return a;
}

const wxColour& XoverColour(int i)
{
    return OutputColours[i == 0 ? 1 : 7];
}

// What an output's EQ graph panel does with the plot: five EQ bands, two crossover
// filters and the level, each band's curve, their sum with its phase, and one handle
// per band and filter that moves the band when dragged.
class ResponseOwner : public wxPanel {
public:
    explicit ResponseOwner(wxWindow* parent) : wxPanel(parent)
    {
        plot = new zwxGraphicPlot(this, wxID_ANY, wxDefaultPosition, wxSize(760, 400));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(plot, 0, wxALL, 10);
        SetSizer(sizer);
        SetBackgroundColour(wxColour(24, 24, 28));
        plot->SetBackgroundColour(wxColour(24, 24, 28));
        plot->m_phaseMode = 2;
        plot->m_basePenWidth = 0;
        plot->m_xAxis.min = 10.0;
        plot->m_xAxis.max = 32000.0;
        plot->m_xAxis.grid = {20, 30, 40, 50, 100, 200, 300, 400, 500, 1000, 2000, 3000, 4000, 5000, 10000, 20000};
        plot->SetXLabels(Labels({"20", "", "", "50", "100", "200", "", "", "500", "1k", "2k", "", "", "5k", "10k", "20k"}));
        plot->m_magAxis.min = -24.0;
        plot->m_magAxis.max = 18.0;
        plot->SetMagnitudeGridValues({-18, -12, -6, 6, 12});
        plot->SetMagnitudeLabels(Labels({"-18 dB", "-12 dB", "-6 dB", "+6 dB", "+12 dB"}));
        plot->m_phaseAxis.min = -180.0;
        plot->m_phaseAxis.max = 180.0;
        plot->SetPhaseGridValues({-180, -90, 0, 90, 180});
        plot->SetPhaseLabels(Labels({"-180°", "-90°", "0°", "90°", "180°"}));
        plot->SetGridColour(wxColour(70, 70, 70));
        for (auto set : {&zwxGraphicPlot::SetXAxisColour, &zwxGraphicPlot::SetMagnitudeAxisColour})
            (plot->*set)(wxColour(180, 180, 180));
        plot->SetPhaseAxisColour(ColourDarkTeal);
        plot->SetXTextColour(wxColour(200, 200, 200));
        plot->SetMagnitudeTextColour(wxColour(200, 200, 200));
        plot->SetPhaseTextColour(ColourDarkTeal);
        plot->SetLabelFont(wxFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS)));

        // Type, frequency index, bandwidth index, gain index.
        const int bands[kBands][4] = {{3, 50, 0, 96},  {0, 80, 15, 56}, {0, 120, 10, 111},
                                      {0, 150, 25, 46}, {6, 185, 0, 91}};
        for (int i = 0; i < kBands; ++i) {
            eq[i].Type.value = bands[i][0];
            eq[i].Freq.value = bands[i][1];
            eq[i].Band.value = bands[i][2];
            eq[i].Gain.value = bands[i][3];
            eqCalc[i].SetBlock(&eq[i]);
        }
        xover[0].Type.value = 21;  // high pass, Linkwitz-Riley 24 dB/oct
        xover[0].Freq.value = 34;
        xover[1].Type.value = 10;  // low pass, Butterworth 48 dB/oct
        xover[1].Freq.value = 200;
        for (int i = 0; i < kXovers; ++i)
            xoverCalc[i].SetBlock(&xover[i]);
        level.Gain.value = 140;
        level.Level.value = 30;
        levelCalc.SetBlock(&level);

        plot->ResetPlot();
        UpdateCurves();
        // Bound after the first UpdateCurves, so OnChange does not run while the plot is being set
        // up.
        Bind(EVT_PLOT_HANDLE_CHANGE, &ResponseOwner::OnChange, this);
    }

    // Rebuilds every curve and handle from the current indexes. The sums are members that outlive
    // the call, so each run has to start them afresh before the filters are added; otherwise
    // earlier responses would pile up.
    void UpdateCurves()
    {
        zwxGraphicDataArray mag, phase;
        // Starts both sums from the level's own response, which the crossovers and bands are then
        // added to.
        levelCalc.CalcResponse(sumMag, sumPhase, kRate);
        plot->ClearMagnitudeCurves();
        plot->ClearPhaseCurves();
        // Here sumMag still holds the level alone, drawn in grey. The same array goes in again at
        // the end, in white, once it holds the whole sum.
        plot->AddMagnitudeCurve(sumMag, wxColour(150, 150, 150), 1, 1);
        for (int i = 0; i < kXovers; ++i) {
            xoverCalc[i].CalcResponse(mag, phase, kRate);
            AddCurve(mag, sumMag);
            AddPhaseCurve(phase, sumPhase);
            plot->AddMagnitudeCurve(mag, XoverColour(i), 1, 1);
        }
        for (int i = 0; i < kBands; ++i) {
            eqCalc[i].CalcResponse(mag, phase, kRate, false);
            AddCurve(mag, sumMag);
            AddPhaseCurve(phase, sumPhase);
            plot->AddMagnitudeCurve(mag, BandColours[i], 1, 1);
        }
        plot->AddMagnitudeCurve(sumMag, wxColour(255, 255, 255), 2, 1);
        plot->AddPhaseCurve(sumPhase, ColourDarkTeal, 1, 1);

        const int selected = plot->GetSelectedHandle();
        zwxFilterDragControl h;
        for (int i = 0; i < kBands; ++i) {
            // Gain index 76 is 0 dB and each step is 0.2 dB, so index 111 puts the handle at 0.2 *
            // 35 = +7 dB.
            h.Set(i, 0, ScaleFrequency(eq[i].Freq.value), 0.2 * (eq[i].Gain.value - 76), BandColours[i], false, true);
            plot->SetDragControl(i, h);
        }
        for (int i = 0; i < kXovers; ++i) {
            // Crossover handles follow the bands, at 5 and 6, and sit at a fixed -6 dB because a
            // filter has no gain to show.
            h.Set(kBands + i, 2, ScaleFrequency(xover[i].Freq.value), -6.0, XoverColour(i), false, true);
            plot->SetDragControl(kBands + i, h);
        }
        // Moving the handles selects the last one set; give the selection back.
        if (selected >= 0)
            plot->SetDragControl(selected, plot->GetHandle(selected));
    }

    // Turns a plot event into a new index, then redraws everything from the indexes. The event's
    // number is the handle: 0 to 4 are bands, 5 and 6 are crossovers, of which only the frequency
    // can change. Other combinations leave the settings alone but still redraw.
    void OnChange(wxCommandEvent& e)
    {
        const int i = e.GetInt();
        ASSERT_GE(i, 0);
        ASSERT_LT(i, kBands + kXovers);
        if (e.GetString() == "FREQ") {
            (i < kBands ? eq[i].Freq : xover[i - kBands].Freq).value = ScaleIndex(e.GetExtraLong());
        } else if (e.GetString() == "GAIN" && i < kBands) {
            // The plot reports whole dB and 1 dB is five steps, so -3 gives 76 - 15 = 61. The
            // limits 1 and 151 are -15 and +15 dB.
            eq[i].Gain.value = std::clamp(76 + 5 * static_cast<int>(e.GetExtraLong()), 1, 151);
        } else if (e.GetString() == "BANDSHAPE" && i < kBands) {
            // The wheel value is subtracted: -1 takes bandwidth index 10 to 11.
            eq[i].Band.value = std::clamp(eq[i].Band.value - static_cast<int>(e.GetExtraLong()), 0, 59);
        }
        UpdateCurves();
    }

    zwxGraphicPlot* plot = nullptr;
    CParEq eq[kBands];
    CXovEq xover[kXovers];
    CLevel level;
    zwxGraphicEq eqCalc[kBands];
    zwxGraphicXover xoverCalc[kXovers];
    zwxGraphicLevel levelCalc;
    zwxGraphicDataArray sumMag, sumPhase;
};

// Counts the pixels of r whose red, green and blue differences from c add up to less than 60. The
// tolerance lets softened edges count, and r is clipped to the image, so a rectangle over the
// border is allowed.
int CountNear(const wxImage& image, const wxRect& r, const wxColour& c)
{
    int n = 0;
    for (int y = std::max(r.GetTop(), 0); y <= std::min(r.GetBottom(), image.GetHeight() - 1); ++y) {
        for (int x = std::max(r.GetLeft(), 0); x <= std::min(r.GetRight(), image.GetWidth() - 1); ++x) {
            const int d = std::abs(image.GetRed(x, y) - c.Red()) + std::abs(image.GetGreen(x, y) - c.Green()) +
                          std::abs(image.GetBlue(x, y) - c.Blue());
            n += d < 60 ? 1 : 0;
        }
    }
    return n;
}

using sonvia::test::WaitFor;

} // namespace

TEST(PlotWindow, EqCrossoverAndLevelCurvesWithHandlesThatDrag)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "Response", wxDefaultPosition, wxSize(800, 440));
    ResponseOwner* owner = new ResponseOwner(frame);
    frame->SetClientSize(owner->GetBestSize());
    zwxGraphicPlot* plot = owner->plot;
    int paints = 0;
    plot->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& e) {
        ++paints;
        // Skip passes the event on to the plot's own paint handler; without it the plot would be
        // counted but not drawn.
        e.Skip();
    });
    frame->Show();

    // One level curve, two crossovers, five bands and the white sum make nine; the phase has its
    // sum only.
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 9u);
    EXPECT_EQ(plot->GetPhaseCurveCount(), 1u);
    ASSERT_EQ(plot->GetHandleCount(), 7u);

    const wxImage before = sonvia::test::Render(plot).ConvertToImage();
    sonvia::test::SaveShot(before, "i17-plot-eq-xover.png");
    for (int i = 0; i < kBands; ++i) {
        const zwxFilterDragControl& h = plot->GetHandle(i);
        const wxPoint p = plot->ValueToPixel(h.frequency, h.value);
        EXPECT_GT(CountNear(before, wxRect(p.x - 5, p.y - 5, 11, 11), BandColours[i]), 4) << "handle " << i;
    }

    // The real paint path under the display.
    ASSERT_TRUE(WaitFor([&] { return paints > 0; })) << "the plot was never painted";

    // Drag band 2 (1 kHz, +7 dB) to 2 kHz, -3.3 dB (whole dB: -3) and widen it with one
    // wheel notch.
    const wxPoint from = plot->ValueToPixel(1000.0, 7.0);
    const wxPoint to = plot->ValueToPixel(2000.0, -3.3);
    // The button must go down on the handle to select it. It stays down through both moves and the
    // wheel turn, and the release comes after the handle has been checked.
    PostMouse(plot, wxEVT_LEFT_DOWN, from, true);
    ASSERT_EQ(plot->GetSelectedHandle(), 2);
    PostMouse(plot, wxEVT_MOTION, (from + to) / 2, true);
    PostMouse(plot, wxEVT_MOTION, to, true);
    PostMouse(plot, wxEVT_MOUSEWHEEL, to, true, -120);
    EXPECT_EQ(plot->GetSelectedHandle(), 2);
    EXPECT_EQ(plot->GetHandle(2).band, 2);
    EXPECT_NEAR(plot->GetHandle(2).frequency, 2000.0, 30.0);
    PostMouse(plot, wxEVT_LEFT_UP, to, false);

    // 2000 Hz is index 140, -3 dB is gain index 61, and one notch took bandwidth from 10 to 11.
    // Band 1 must keep its frequency, which shows that only the dragged band moved.
    EXPECT_EQ(owner->eq[2].Freq.value, 140);
    EXPECT_EQ(owner->eq[2].Gain.value, 61);
    EXPECT_EQ(owner->eq[2].Band.value, 11);
    EXPECT_EQ(plot->GetSelectedHandle(), 2);
    EXPECT_EQ(owner->eq[1].Freq.value, 80);

    // Band 2's own curve now dips at 2 kHz (grid point 152).
    zwxGraphicDataArray mag, phase;
    owner->eqCalc[2].CalcResponse(mag, phase, kRate, false);
    const auto deepest = std::min_element(mag.begin(), mag.end(), [](auto& a, auto& b) { return a.value < b.value; });
    EXPECT_EQ(deepest - mag.begin(), 152);
    EXPECT_NEAR(deepest->value, -3.0, 0.01);

    const wxImage after = sonvia::test::Render(plot).ConvertToImage();
    sonvia::test::SaveShot(after, "i17-plot-after-drag.png");
    const wxPoint moved = plot->ValueToPixel(plot->GetHandle(2).frequency, plot->GetHandle(2).value);
    // The selected handle should be filled, so more matching pixels are asked for than the 4 that
    // the first drawing had to exceed.
    EXPECT_GT(CountNear(after, wxRect(moved.x - 5, moved.y - 5, 11, 11), BandColours[2]), 10) << "filled handle";

    // What the screen shows after the drag's repaint.
    const int painted = paints;
    // Refresh only asks for a repaint, so the count has to pass the value taken just before.
    plot->Refresh();
    ASSERT_TRUE(WaitFor([&] { return paints > painted; }));
    const wxRect onScreen(plot->GetScreenPosition(), plot->GetClientSize());
    wxBitmap screen(onScreen.GetSize());
    {
        // The inner scope ends the memory DC, and with it its hold on the bitmap, before the
        // bitmap is saved and converted.
        wxMemoryDC mem(screen);
        wxScreenDC dc;
        mem.Blit(0, 0, onScreen.width, onScreen.height, &dc, onScreen.x, onScreen.y);
    }
    sonvia::test::SaveShot(screen, "i17-plot-screen.png");
    const wxImage shown = screen.ConvertToImage();
    EXPECT_GT(CountNear(shown, wxRect(moved.x - 5, moved.y - 5, 11, 11), BandColours[2]), 10) << "handle on screen";

    delete frame;
}
