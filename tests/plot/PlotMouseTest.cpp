/*
 * Sends mouse events to a plot and checks which handle events its owner receives: a press selects,
 * a drag or release with a held handle reports frequency and gain, the wheel reports band shape.
 * The fixture fixes the geometry so that pixels convert to known values, and tests clear the
 * owner's event list before the step they examine. Further tests cover hover cursors, unusable
 * axis ranges, values outside the axes and creation of the plot classes by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "PlotTestKit.h"

using sonvia::test::PlotEvent;
using sonvia::test::PlotWindow;
using sonvia::test::PostMouse;

namespace {

zwxFilterDragControl Handle(int band, double frequency, double value, bool active = true)
{
    zwxFilterDragControl h;
    h.Set(band, 0, frequency, value, wxColour(255, 0, 0), false, active);
    return h;
}

// A 600 x 320 plot area without axes: 10 Hz to 32 kHz, -20 dB to +20 dB, zero row at 162.
class PlotMouse : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The area is the client size less 2 pixels on each side, so 604 x 324 leaves 600 x 320.
        // ResetPlot must follow the axis changes below to lay the plot out again.
        window = std::make_unique<PlotWindow>(wxSize(604, 324));
        plot = window->plot;
        plot->m_axesShown = false;
        plot->m_xAxis.min = 10.0;
        plot->m_xAxis.max = 32000.0;
        plot->m_magAxis.min = -20.0;
        plot->m_magAxis.max = 20.0;
        plot->ResetPlot();
        ASSERT_EQ(plot->GetPlotArea(), wxRect(2, 2, 600, 320));
        // The handles land near (173, 162) and (344, 114); the points used for misses are clear of
        // both.
        plot->SetDragControl(0, Handle(0, 100.0, 0.0));
        plot->SetDragControl(1, Handle(1, 1000.0, 6.0));
        events().clear();
    }

    std::vector<PlotEvent>& events() { return window->owner->events; }
    void Down(const wxPoint& p) { PostMouse(plot, wxEVT_LEFT_DOWN, p, true); }
    void Drag(const wxPoint& p) { PostMouse(plot, wxEVT_MOTION, p, true); }
    void Move(const wxPoint& p) { PostMouse(plot, wxEVT_MOTION, p, false); }
    void Up(const wxPoint& p) { PostMouse(plot, wxEVT_LEFT_UP, p, false); }
    // The wheel point is clear of both handles, so a wheel event acts on the held handle, not on
    // one under the pointer.
    void Wheel(int rotation) { PostMouse(plot, wxEVT_MOUSEWHEEL, wxPoint(300, 100), false, rotation); }

    std::unique_ptr<PlotWindow> window;
    zwxGraphicPlot* plot = nullptr;
};

void ExpectEvent(const PlotEvent& e, wxEventType type, const wxString& what, int index, long value)
{
    EXPECT_EQ(e.type, type);
    EXPECT_EQ(e.what, what);
    EXPECT_EQ(e.index, index);
    EXPECT_EQ(e.value, value);
}

} // namespace

TEST_F(PlotMouse, DragReportsTruncatedFrequencyAndGainOfTheHeldHandle)
{
    Down(plot->ValueToPixel(1000.0, 6.0));
    ASSERT_EQ(events().size(), 1u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_SELECT, "", 1, 0);
    EXPECT_TRUE(plot->IsDragging());

    // Middle of the axis: 10 x 3200^0.5 = 565.7 Hz; 20 rows below zero: -2.5 dB.
    events().clear();
    Drag(wxPoint(2 + 300, 162 + 20));
    ASSERT_EQ(events().size(), 2u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_CHANGE, "FREQ", 1, 565);
    // The fraction is dropped toward zero: -2.5 becomes -2, where rounding down would give -3.
    ExpectEvent(events()[1], EVT_PLOT_HANDLE_CHANGE, "GAIN", 1, -2);

    events().clear();
    // A quarter of the axis: 10 x 3200^0.25 = 75.2 Hz; 80 rows above zero at 8 rows per dB: +10
    // dB.
    Drag(wxPoint(2 + 150, 162 - 80));
    ASSERT_EQ(events().size(), 2u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_CHANGE, "FREQ", 1, 75);
    ExpectEvent(events()[1], EVT_PLOT_HANDLE_CHANGE, "GAIN", 1, 10);
}

TEST_F(PlotMouse, ReleaseOnAHandleReportsTheReleasePositionThenSelects)
{
    // Two pixels right and three up is still on the handle. The release reports this point, about
    // 102.5 Hz and 0.375 dB, sent as 102 and 0, and not the handle's own 100 Hz.
    const wxPoint p = plot->ValueToPixel(100.0, 0.0) + wxPoint(2, -3);
    Down(p);
    Up(p);
    double f = 0.0;
    double v = 0.0;
    plot->PixelToValue(p, f, v);
    ASSERT_EQ(events().size(), 4u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_SELECT, "", 0, 0);
    ExpectEvent(events()[1], EVT_PLOT_HANDLE_CHANGE, "FREQ", 0, static_cast<long>(f));
    ExpectEvent(events()[2], EVT_PLOT_HANDLE_CHANGE, "GAIN", 0, static_cast<long>(v));
    ExpectEvent(events()[3], EVT_PLOT_HANDLE_SELECT, "", 0, 0);
    EXPECT_FALSE(plot->IsDragging());
    EXPECT_EQ(plot->GetSelectedHandle(), 0);
}

TEST_F(PlotMouse, WheelChangesTheBandShapeOnlyWhileAHandleIsHeld)
{
    Wheel(-120);
    EXPECT_TRUE(events().empty());

    Down(plot->ValueToPixel(1000.0, 6.0));
    events().clear();
    // One notch is a rotation of 120, so -120 gives -1 and 240 gives 2.
    Wheel(-120);
    Wheel(240);
    ASSERT_EQ(events().size(), 2u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_CHANGE, "BANDSHAPE", 1, -1);
    ExpectEvent(events()[1], EVT_PLOT_HANDLE_CHANGE, "BANDSHAPE", 1, 2);

    Up(plot->ValueToPixel(1000.0, 6.0));
    events().clear();
    // The handle is still selected after the release, but no longer held, so the wheel is ignored.
    Wheel(120);
    EXPECT_TRUE(events().empty());
}

// The owners index their bands with the handle number; -1 must never reach them.
TEST_F(PlotMouse, PressBesideEveryHandleSelectsNoneAndSendsNoChange)
{
    // Selects handle 1 first, so the miss that follows has a selection to drop.
    Down(plot->ValueToPixel(1000.0, 6.0));
    Up(plot->ValueToPixel(1000.0, 6.0));
    events().clear();

    Down(wxPoint(20, 20));
    ASSERT_EQ(events().size(), 1u);
    ExpectEvent(events()[0], EVT_PLOT_HANDLE_SELECT, "", -1, 0);
    EXPECT_EQ(plot->GetSelectedHandle(), -1);
    EXPECT_FALSE(plot->IsDragging());

    Drag(wxPoint(300, 100));
    Wheel(-120);
    Up(wxPoint(300, 100));
    EXPECT_TRUE(window->owner->Changes().empty());
    // The press and the release each report a selection, both with -1.
    ASSERT_EQ(window->owner->Selects().size(), 2u);
    EXPECT_EQ(window->owner->Selects()[1].index, -1);
}

TEST_F(PlotMouse, OverlappingHandlesSelectTheLowerIndexAndKeepTheSelection)
{
    const wxPoint p = plot->ValueToPixel(1000.0, 6.0);
    double f = 0.0;
    double v = 0.0;
    // Handle 2 overlaps handle 1, three pixels right and two down. Handle 3 lies where the press
    // falls, but is inactive and must not win.
    plot->PixelToValue(p + wxPoint(3, 2), f, v);
    plot->SetDragControl(2, Handle(2, f, v));
    plot->PixelToValue(p + wxPoint(1, 1), f, v);
    plot->SetDragControl(3, Handle(3, f, v, false));
    // Converted back from the stored values; the check below makes sure that rounding did not put
    // both handles on one pixel.
    const wxPoint q = plot->ValueToPixel(plot->GetHandle(2).frequency, plot->GetHandle(2).value);
    ASSERT_NE(q, p);

    Down(p + wxPoint(1, 1));
    EXPECT_EQ(plot->GetSelectedHandle(), 1);
    Up(p + wxPoint(1, 1));

    // Only handle 2 lies here; once selected it stays selected where both overlap.
    Down(q + wxPoint(3, 3));
    EXPECT_EQ(plot->GetSelectedHandle(), 2);
    Up(q + wxPoint(3, 3));
    Down(p + wxPoint(1, 1));
    EXPECT_EQ(plot->GetSelectedHandle(), 2);
}

TEST_F(PlotMouse, InactiveHandlesCannotBeTaken)
{
    plot->SetDragControl(0, Handle(0, 100.0, 0.0, false));
    EXPECT_FALSE(plot->HitHandle(plot->ValueToPixel(100.0, 0.0), 0));
    Down(plot->ValueToPixel(100.0, 0.0));
    EXPECT_EQ(plot->GetSelectedHandle(), -1);
}

TEST_F(PlotMouse, SetDragControlReplacesBelowTheCountAndAppendsOtherwise)
{
    ASSERT_EQ(plot->GetHandleCount(), 2u);
    // An index equal to the count appends. The band number, 7 here, is independent of the index,
    // 2.
    plot->SetDragControl(2, Handle(7, 500.0, 1.0));
    EXPECT_EQ(plot->GetHandleCount(), 3u);
    EXPECT_EQ(plot->GetHandle(2).band, 7);
    EXPECT_EQ(plot->GetSelectedHandle(), 2);

    plot->SetDragControl(0, Handle(8, 50.0, -3.0));
    EXPECT_EQ(plot->GetHandleCount(), 3u);
    EXPECT_EQ(plot->GetHandle(0).band, 8);
    EXPECT_EQ(plot->GetHandle(0).frequency, 50.0);
    EXPECT_EQ(plot->GetSelectedHandle(), 0);

    // An index past the end appends and selects the handle where it landed.
    plot->SetDragControl(9, Handle(9, 50.0, -3.0));
    EXPECT_EQ(plot->GetHandleCount(), 4u);
    EXPECT_EQ(plot->GetSelectedHandle(), 3);
    // A negative index is ignored, not appended.
    plot->SetDragControl(-1, Handle(10, 50.0, -3.0));
    EXPECT_EQ(plot->GetHandleCount(), 4u);

    // ResetPlot drops the selection but keeps the handles.
    plot->ResetPlot();
    EXPECT_EQ(plot->GetSelectedHandle(), -1);
    EXPECT_EQ(plot->GetHandleCount(), 4u);
}

TEST_F(PlotMouse, HoverCursorOverHandles)
{
    Move(plot->ValueToPixel(1000.0, 6.0));
    EXPECT_TRUE(plot->GetCursor().IsOk());
    // IsSameAs compares shared data, so this shows that the cursor changed, not which one it is.
    EXPECT_FALSE(plot->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
    Move(wxPoint(20, 20));
    EXPECT_TRUE(plot->GetCursor().IsSameAs(*wxSTANDARD_CURSOR));
}

// An empty axis range or an empty plot area leaves nothing to map to: no events.
TEST_F(PlotMouse, UnusableGeometrySendsNothing)
{
    const struct {
        const char* what;
        double xMin, xMax, magMin, magMax, phaseMin, phaseMax;
        int phaseMode;
        wxSize size;
    } cases[] = {
        {"magnitude max = min", 10, 32000, 5, 5, -180, 180, 0, wxSize(604, 324)},
        {"x max = min", 1000, 1000, -20, 20, -180, 180, 0, wxSize(604, 324)},
        {"x min 0 on a log axis", 0, 32000, -20, 20, -180, 180, 0, wxSize(604, 324)},
        {"phase max = min", 10, 32000, -20, 20, 90, 90, 2, wxSize(604, 324)},
        {"no width", 10, 32000, -20, 20, -180, 180, 0, wxSize(4, 324)},
        {"no height", 10, 32000, -20, 20, -180, 180, 0, wxSize(604, 4)},
    };
    // One plot serves every row, so each row sets all these fields and inherits none from the row
    // before. The phase range is empty only in the row with phase mode 2. A client width of 4 less
    // two 2-pixel margins leaves 0.
    for (const auto& c : cases) {
        plot->m_xAxis.min = c.xMin;
        plot->m_xAxis.max = c.xMax;
        plot->m_magAxis.min = c.magMin;
        plot->m_magAxis.max = c.magMax;
        plot->m_phaseAxis.min = c.phaseMin;
        plot->m_phaseAxis.max = c.phaseMax;
        plot->m_phaseMode = c.phaseMode;
        plot->SetClientSize(c.size);
        plot->ResetPlot();
        EXPECT_FALSE(plot->HasUsableGeometry()) << c.what;
        // The press goes to the very pixel the handle maps to, so silence comes from the geometry
        // and not from a miss.
        plot->SetDragControl(0, Handle(0, 1000.0, 5.0));
        const wxPoint p = plot->ValueToPixel(1000.0, 5.0);
        events().clear();
        Down(p);
        Drag(p + wxPoint(5, 5));
        Wheel(-120);
        Up(p);
        EXPECT_TRUE(events().empty()) << c.what;
        EXPECT_TRUE(sonvia::test::Render(plot).IsOk()) << c.what;
    }
}

// Minus infinity (a zero response), NaN and far-off values map to defined pixels
// outside the plot area.
TEST_F(PlotMouse, ValuesOutsideTheAxesMapOutsideThePlotArea)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const wxRect a = plot->GetPlotArea();
    EXPECT_GT(plot->ValueToPixel(1000.0, -inf).y, a.GetBottom());
    EXPECT_EQ(plot->ValueToPixel(1000.0, nan).y, plot->ValueToPixel(1000.0, -inf).y);
    EXPECT_LT(plot->ValueToPixel(1000.0, inf).y, a.GetTop());
    // -1e300 is far beyond the range of an int, so the pixel must be limited before conversion.
    EXPECT_GT(plot->ValueToPixel(1000.0, -1e300).y, plot->ValueToPixel(1000.0, -20.0).y);
    EXPECT_GT(plot->PhaseToPixel(1000.0, -inf).y, a.GetBottom());
    EXPECT_LT(plot->ValueToPixel(0.0, 0.0).x, a.GetLeft());
    EXPECT_LT(plot->ValueToPixel(-5.0, 0.0).x, a.GetLeft());
    EXPECT_LT(plot->ValueToPixel(nan, 0.0).x, a.GetLeft());
    EXPECT_GT(plot->ValueToPixel(inf, 0.0).x, a.GetRight());

    // A curve through minus infinity reaches down through the bottom of the area.
    zwxGraphicDataArray points;
    // Steps of ln 2 / 20, a twentieth of an octave: 232 steps reach from 10.3 Hz to about 31970
    // Hz, within the axis. Point 116, near 574 Hz, is minus infinity and the next is NaN.
    for (int i = 0; i < 233; ++i)
        points.Emplace(10.3 * std::exp(i * 0.0346573), i == 116 ? -inf : (i == 117 ? nan : 0.0));
    plot->AddMagnitudeCurve(points, wxColour(0, 200, 0), 1, 1);
    const wxImage image = sonvia::test::Render(plot).ConvertToImage();
    int reached = 0;
    // The column where the line meets the bottom is not fixed, so the roughly 8 columns between
    // points 115 and 118 are searched for the curve's green.
    for (int x = plot->ValueToPixel(points[115].frequency, 0.0).x; x <= plot->ValueToPixel(points[118].frequency, 0.0).x;
         ++x) {
        if (image.GetRed(x, a.GetBottom() - 2) < 100 && image.GetGreen(x, a.GetBottom() - 2) > 150)
            ++reached;
    }
    EXPECT_GT(reached, 0);
}

TEST(PlotClasses, CreatedByName)
{
    const struct {
        const char* name;
        wxClassInfo* base;
    } classes[] = {
        {"zwxGraphicPlot", wxCLASSINFO(wxPanel)},
        {"zwxGraphicMouseControl", wxCLASSINFO(wxWindow)},
        {"zwxGraphicCurveData", wxCLASSINFO(wxObject)},
        {"zwxFilterDragControl", wxCLASSINFO(wxObject)},
    };
    for (const auto& c : classes) {
        // The lookup finds only classes registered with the toolkit's run-time type information;
        // CreateObject then uses the default constructor, and the test owns the result.
        wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_EQ(info->GetBaseClass1(), c.base) << c.name;
        std::unique_ptr<wxObject> object(info->CreateObject());
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_TRUE(object->IsKindOf(info)) << c.name;
    }
}
