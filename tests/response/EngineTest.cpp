/*
 * Tests the layer beneath the calculators: the frequency grid, the evaluation of a biquad on it,
 * the arithmetic on curves and the class registration. A biquad evaluation appends one point per
 * grid frequency to a magnitude and a phase array, and the sum functions then combine such arrays
 * point by point. They rely on equal lengths and on phases kept within -180 to 180 degrees. The
 * expected values come from closed formulas or from small arrays written out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

#include <wx/object.h>

#include "widgets/response/ResponseEngine.h"

namespace {

// Frequencies count up from 10, so a test can tell whether a sum altered them; an empty list gives
// an empty array.
zwxGraphicDataArray Values(std::initializer_list<double> values)
{
    zwxGraphicDataArray a;
    double f = 10.0;
    for (double v : values)
        a.Emplace(f++, v);
    return a;
}

} // namespace

TEST(PlotGrid, FrequenciesOfTheGrid)
{
    const struct {
        int i;
        double hz;
    } cases[] = {{0, 10.3087}, {12, 15.6251}, {132, 1000.0043}, {232, 32000.14}};
    for (const auto& c : cases)
        EXPECT_NEAR(PlotFrequency(c.i), c.hz, 0.01) << c.i;
}

TEST(PlotGrid, PointTwelveAboveEachScaleIndexLiesOnIt)
{
    for (int n = 0; n <= 220; ++n) {
        const double f = 15.625 * std::pow(2.0, n / 20.0);
        // The grid is slightly off the scale, 1000.0043 Hz against 1000 Hz at point 132. The ratio
        // is checked because the absolute error grows with frequency.
        EXPECT_NEAR(PlotFrequency(n + 12) / f, 1.0, 5e-6) << n;
    }
}

TEST(BiquadResponse, IdentityAndNegatedIdentity)
{
    for (double rate : {96000.0, 48000.0}) {
        zwxGraphicDataArray mag, phase;
        CalcBiquadResponse(mag, phase, 1, 0, 0, 0, 0, rate);
        // A second call on the same arrays appends another 233 points, so a caller that wants one
        // curve has to clear them first.
        CalcBiquadResponse(mag, phase, -1, 0, 0, 0, 0, rate);
        ASSERT_EQ(mag.GetCount(), 466u);
        ASSERT_EQ(phase.GetCount(), 466u);
        for (int i = 0; i < 466; ++i) {
            EXPECT_DOUBLE_EQ(mag[i].frequency, PlotFrequency(i % 233));
            EXPECT_DOUBLE_EQ(phase[i].frequency, PlotFrequency(i % 233));
            EXPECT_EQ(mag[i].value, 0.0) << i;
            // A negated signal reports -180, not 180, at both rates.
            EXPECT_EQ(phase[i].value, i < 233 ? 0.0 : -180.0) << rate << " " << i;
        }
    }
}

// Against H(z) evaluated with std::complex at z = e^(jw): the phase is the phase of H.
TEST(BiquadResponse, MatchesTheTransferFunction)
{
    const double b[3] = {0.9, -1.6, 0.75};
    const double a[2] = {-1.7, 0.74};
    for (double rate : {96000.0, 48000.0, 44100.0}) {
        zwxGraphicDataArray mag, phase;
        CalcBiquadResponse(mag, phase, b[0], b[1], b[2], a[0], a[1], rate);
        ASSERT_EQ(mag.GetCount(), 233u);
        for (int i = 0; i < 233; ++i) {
            // This is 1/z. Nothing stops at half the rate: at 48 kHz the points above 24 kHz still
            // follow the formula, where the response mirrors the one below.
            const std::complex<double> zi = std::polar(1.0, -2 * M_PI * PlotFrequency(i) / rate);
            const std::complex<double> h = (b[0] + b[1] * zi + b[2] * zi * zi) / (1.0 + a[0] * zi + a[1] * zi * zi);
            EXPECT_NEAR(mag[i].value, 20 * std::log10(std::abs(h)), 1e-9) << i;
            const double d = std::remainder(phase[i].value - std::arg(h) * 180 / M_PI, 360.0);
            EXPECT_NEAR(d, 0.0, 1e-9) << i;
            EXPECT_LE(std::abs(phase[i].value), 180.0);
        }
    }
}

TEST(BiquadResponse, ZeroNumeratorIsMinusInfinity)
{
    zwxGraphicDataArray mag, phase;
    CalcBiquadResponse(mag, phase, 0, 0, 0, 0, 0, 96000);
    ASSERT_EQ(mag.GetCount(), 233u);
    // The logarithm of zero is kept as minus infinity instead of being limited to some floor.
    EXPECT_TRUE(std::isinf(mag[100].value) && mag[100].value < 0);
}

TEST(CurveSums, PhaseSumsWrapIntoHalfTurns)
{
    // 170 + 20 = 190 wraps to -170, while sums of exactly 180 or -180 keep their sign. The second
    // point, 0 + 5, shows that values in range pass unchanged.
    const struct {
        double source, target, sum;
    } cases[] = {
        {170, 20, -170}, {-170, -20, 170}, {90, 90, 180}, {-90, -90, -180}, {180, 0, 180},
        {-180, 0, -180}, {120, -30, 90},
        // Two inverted stages are in phase again, not half a turn out.
        {-180, -180, 0}, {180, 180, 0},
    };
    for (const auto& c : cases) {
        zwxGraphicDataArray source = Values({c.source, 0.0});
        zwxGraphicDataArray target = Values({c.target, 5.0});
        AddPhaseCurve(source, target);
        EXPECT_DOUBLE_EQ(target[0].value, c.sum) << c.source << " + " << c.target;
        EXPECT_DOUBLE_EQ(target[1].value, 5.0);
        EXPECT_DOUBLE_EQ(target[0].frequency, 10.0);
    }
}

TEST(CurveSums, AddsPointByPointOnlyForEqualNonEmptyArrays)
{
    zwxGraphicDataArray target = Values({1, 2, 3});
    AddCurve(Values({10, 20, 30}), target);
    EXPECT_EQ(target[0].value, 11);
    EXPECT_EQ(target[2].value, 33);

    // Both functions share the rule that a source of another length, shorter or longer, leaves the
    // target as it was.
    for (auto add : {&AddCurve, &AddPhaseCurve}) {
        zwxGraphicDataArray t = Values({1, 2, 3});
        add(Values({10, 20}), t);
        add(Values({10, 20, 30, 40}), t);
        EXPECT_EQ(t.GetCount(), 3u);
        EXPECT_EQ(t[0].value, 1);
        EXPECT_EQ(t[2].value, 3);
        zwxGraphicDataArray empty;
        add(Values({}), empty);
        EXPECT_TRUE(empty.IsEmpty());
    }
}

TEST(CurveSums, SumOfSeveralCurvesStartsFromTheFirstAndSkipsOtherLengths)
{
    const zwxGraphicDataArray a = Values({1, 2, 3}), b = Values({10, 20, 30}), shorter = Values({100, 200}),
                              phase = Values({170, 0, 0});
    // Old contents of a different length must vanish from the total rather than take part in it.
    zwxGraphicDataArray total = Values({7, 7, 7, 7});
    // The first curve sets the length, so the two-point one is skipped: 1 + 10 = 11, where
    // including it would give 111.
    const zwxGraphicDataArray* curves[] = {&a, &shorter, &b};
    SumCurves(curves, total, false);
    ASSERT_EQ(total.GetCount(), 3u);
    EXPECT_EQ(total[0].value, 11);
    EXPECT_EQ(total[2].value, 33);
    // Phases wrap; no curves give an empty total.
    const zwxGraphicDataArray* phases[] = {&phase, &phase};
    SumCurves(phases, total, true);
    // 170 + 170 = 340 wraps to -20.
    EXPECT_DOUBLE_EQ(total[0].value, -20);
    SumCurves({}, total, false);
    EXPECT_TRUE(total.IsEmpty());
}

TEST(CurveData, CopiesAreIndependentAndClearEmpties)
{
    zwxGraphicDataArray a = Values({1, 2});
    zwxGraphicDataArray b;
    b.AppendCopies(a);
    // Appending an array to itself must copy only the points present at the start, giving four and
    // not an endless growth.
    b.AppendCopies(b);
    ASSERT_EQ(b.GetCount(), 4u);
    b[0].value = 9;
    EXPECT_EQ(a[0].value, 1);
    EXPECT_EQ(b[3].value, 2);
    b.DeleteAll();
    EXPECT_EQ(b.GetCount(), 0u);
    EXPECT_THROW(b.Item(0), std::out_of_range);
}

TEST(Registration, ResponseClassesAreCreatedByName)
{
    for (const char* name :
         {"zwxGraphicData", "zwxGraphicEq", "zwxGraphicDynEq", "zwxGraphicLevel", "zwxGraphicXover", "zwxGraphicGeq28"}) {
        // The lookup by name succeeds only for classes registered with the wxWidgets runtime type
        // information.
        wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->GetBaseClass1(), wxCLASSINFO(wxObject)) << name;
        // CreateObject returns a new object that the caller owns, hence the unique_ptr.
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_TRUE(obj->IsKindOf(info)) << name;
    }
}
