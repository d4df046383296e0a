/*
 * Checks the analyser panel and its plot against a device block held by a test fixture. A test
 * first fills the block and the access options, then builds the panel, because the state right
 * after construction is part of what is checked. User actions are then sent to the controls and
 * read back as recorded writes, block values and the preset mark. The plot is checked by its
 * coordinate functions and by the colours of single pixels in an image it draws off screen.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>

#include "UtilityEvents.h"
#include "UtilityKit.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"

using namespace utiltest;
using paneltest::Write;

namespace {

struct RtaFixture : LmFixture {
    CRta& Rta() { return Data().Utility.Rta; }
    LmRtapanel* Make() { return new LmRtapanel(frame->panel, &Rta(), node.get()); }
};

// What the plot draws, as an image of its available size.
wxImage Drawn(LmGraphRtaPlotpanel& plot)
{
    wxBitmap bitmap(plot.GetAvailableSize());
    {
        // The inner block ends the DC before the bitmap is converted: a bitmap still selected into
        // a memory DC must not be read.
        wxMemoryDC dc(bitmap);
        plot.Draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour Pixel(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

} // namespace

TEST(Analyser, GainSelectionFollowsTheBlockAndAChoiceIsWritten)
{
    struct Case {
        int gain;
        const char* shown;
    };
    // Values 7 and -1 show the same text as 0, while GetMicGain still returns the raw number: the
    // fallback concerns the display only.
    for (const Case& c : {Case{3, "Gain - 6dB"}, Case{7, "Gain +12dB"}, Case{0, "Gain +12dB"}, Case{5, "Gain -20dB"},
                          Case{-1, "Gain +12dB"}}) {
        RtaFixture f;
        f.Rta().MicGain.value = c.gain;
        LmRtapanel* panel = f.Make();
        EXPECT_EQ(panel->GetGainList()->GetValue(), c.shown) << c.gain;
        EXPECT_EQ(panel->GetMicGain(), c.gain);
    }
    RtaFixture f;
    f.Rta().MicGain.value = 2;
    f.Data().SetPresetModified(1);
    LmRtapanel* panel = f.Make();
    // Drops what was recorded while the panel was built, so the comparison below sees the write of
    // the choice alone.
    f.TakeWrites();
    Select(panel->GetGainList(), 5);
    const CBaseData& gain = f.Rta().MicGain;
    EXPECT_EQ(f.TakeWrites(), std::vector<Write>({{5, gain.VscpInfo.page, gain.VscpInfo.reg, 5, gain.VscpInfo.size}}));
    EXPECT_EQ(gain.value, 5);
    EXPECT_EQ(panel->GetMicGain(), 5);
    EXPECT_EQ(f.Data().GetPresetModified(), 0);
}

TEST(Analyser, AccessShowsAndEnablesTheGainOnly)
{
    struct Case {
        int level;
        bool advanced;
        int visible, editable;
        bool shown, enabled;
    };
    // Level 3, and level 2 in advanced mode, ignore both flags. Level 2 without it and levels 1
    // and 0 follow them, and level 4 hides the gain although both flags are 1.
    const Case cases[] = {
        {3, false, 0, 0, true, true}, {2, true, 0, 0, true, true},  {2, false, 1, 0, true, false},
        {1, false, 0, 1, false, false}, {0, false, 1, 1, true, true}, {4, false, 1, 1, false, false},
    };
    for (const Case& c : cases) {
        RtaFixture f;
        f.main.options.m_accessLevel = c.level;
        f.main.options.m_advancedMode = c.advanced ? 1 : 0;
        f.Rta().MicGain.GlobalInfo.visible = static_cast<uint8_t>(c.visible);
        f.Rta().MicGain.GlobalInfo.editable = static_cast<uint8_t>(c.editable);
        LmRtapanel* panel = f.Make();
        EXPECT_EQ(panel->GetGainList()->IsShown(), c.shown) << c.level;
        EXPECT_EQ(panel->GetGainLabel()->IsShown(), c.shown) << c.level;
        if (c.shown) {
            EXPECT_EQ(panel->GetGainList()->IsEnabled(), c.enabled) << c.level;
        }
        EXPECT_TRUE(panel->GetPlot()->IsShown());
    }
}

TEST(Analyser, PlotLayoutTicksAndBars)
{
    RtaFixture f;
    LmRtapanel* panel = f.Make();
    LmGraphRtaPlotpanel& plot = *panel->GetPlot();
    ASSERT_EQ(plot.GetAvailableSize(), wxSize(790, 230));
    const wxRect r = plot.GetPlotRect();
    EXPECT_EQ(r.x + r.width, 790);
    // The axis is logarithmic from 10 Hz to 24000 Hz, so 20 Hz lies at log10(20/10) /
    // log10(24000/10), about 0.089 of the width, cut to a whole pixel.
    EXPECT_EQ(plot.ValueToPixel(20, 0).x,
              r.x + static_cast<int>(std::trunc(std::log10(2.0) / std::log10(2400.0) * r.width)));
    EXPECT_EQ(plot.ValueToPixel(24000, 0).x, r.x + r.width);
    EXPECT_EQ(plot.ValueToPixel(1000, 0).y, r.y);
    EXPECT_EQ(plot.ValueToPixel(1000, -32).y, r.y + r.height);

    // A panel built from device data shows its empty grid.
    EXPECT_EQ(plot.Bars().GetCount(), 0u);
    const wxColour back = plot.GetBackgroundColour();
    const wxColour fill = plot.GetColour(1);
    ASSERT_NE(back, fill);
    const int x1k = plot.ValueToPixel(1000, 0).x;
    const int yZero = plot.ValueToPixel(1000, -14).y;
    // Halfway between the -14 line and the lower edge, so inside a bar that reaches -14. The
    // probes at x1k + 4 step off the 1 kHz grid line, which has the bar's colour.
    const int yMiddle = (yZero + r.y + r.height) / 2;
    wxImage empty = Drawn(plot);
    EXPECT_EQ(Pixel(empty, x1k + 4, yMiddle), back);
    EXPECT_EQ(Pixel(empty, x1k, yMiddle), fill);  // the 1 kHz grid line

    // A third-octave bar at 1 kHz up to the 0 dB line.
    plot.Bars().Add(zwxGraphicData(1000, -14));
    // The band edges lie a twentieth of a decade to each side: 1000 * 10^-0.05 is about 891.3 and
    // 1000 * 10^0.05 about 1122.0.
    EXPECT_NEAR(1000 * plot.GetLowerFactor(), 891, 0.5);
    EXPECT_NEAR(1000 * plot.GetUpperFactor(), 1122, 0.5);
    const wxRect bar = plot.BarRect(plot.Bars()[0]);
    EXPECT_EQ(bar.x, plot.ValueToPixel(1000 * plot.GetLowerFactor(), 0).x);
    EXPECT_EQ(bar.x + bar.width, plot.ValueToPixel(1000 * plot.GetUpperFactor(), 0).x);
    EXPECT_EQ(bar.y, yZero);
    EXPECT_EQ(bar.y + bar.height, r.y + r.height);
    wxImage drawn = Drawn(plot);
    EXPECT_EQ(Pixel(drawn, x1k + 4, yMiddle), fill);
    EXPECT_EQ(Pixel(drawn, x1k + 4, yZero - 8), back);
    EXPECT_EQ(Pixel(drawn, bar.x + bar.width + 4, yMiddle), back);

    // Bandwidth mode 5 has no band: zero-width bars.
    plot.SetBandwidthMode(5);
    plot.UpdateLayout();
    EXPECT_EQ(plot.BarRect(plot.Bars()[0]).width, 0);
    EXPECT_TRUE(testkit::WaitForPaint(&plot));
}
