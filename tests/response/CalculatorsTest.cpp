/*
 * Checks the curves that the EQ, dynamic EQ, level and crossover calculators draw over a 233-point
 * frequency grid. Small builders fill a parameter block with table indices, bind a calculator to
 * it and return the magnitude in dB and the phase in degrees as a Curve. The tests then compare
 * points with analog theory, with the coefficient tables or with another calculator's curve. Scale
 * index n lies at grid point n + 12, so index 120 (1 kHz) is read at point 132. Where the grid is
 * too coarse, a test evaluates the biquad at the exact frequency instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>

#include "model/CDynEq.h"
#include "model/CLevel.h"
#include "model/CParEq.h"
#include "model/CXovEq.h"
#include "widgets/response/EqDesign.h"
#include "widgets/response/ResponseEngine.h"
#include "widgets/response/ResponseTables.h"
#include "widgets/response/zwxGraphicDynEq.h"
#include "widgets/response/zwxGraphicEq.h"
#include "widgets/response/zwxGraphicLevel.h"
#include "widgets/response/zwxGraphicXover.h"

namespace {

constexpr double k96 = 96000.0;
constexpr double k48 = 48000.0;

// Both arrays start empty and are filled by one CalcResponse call; magnitudes are in dB, phases in
// degrees.
struct Curve {
    zwxGraphicDataArray mag, phase;
};

// Twenty indices make an octave: index 100 gives 15.625 * 2^5 = 500 Hz, index 120 gives 1000 Hz
// and index 220 gives 32 kHz.
double ScaleFrequency(int n)
{
    return 15.625 * std::pow(2.0, n / 20.0);
}

// All arguments are table indices, not physical units. Gain steps by 0.2 dB around 76, so 151 is
// +15 dB, 86 is +2 dB and 1 is -15 dB.
CParEq Band(int type, int freq, int band, int gain, int flat = 0, int slope = 0)
{
    CParEq b;
    b.Type.value = type;
    b.Freq.value = freq;
    b.Band.value = band;
    b.Gain.value = gain;
    b.Flat.value = flat;
    b.Slope.value = slope;
    return b;
}

// The band is taken by value, so the calculator's pointer refers to a local copy that outlives the
// calculation. The return value of CalcResponse is stored only if the caller passes a pointer for
// it.
Curve Eq(CParEq band, double rate = k96, bool force = false, int* result = nullptr)
{
    Curve c;
    zwxGraphicEq calc(&band);
    const int r = calc.CalcResponse(c.mag, c.phase, rate, force);
    if (result)
        *result = r;
    return c;
}

// Works as Eq does, but at 96 kHz only. Byp counts the other way round from Flat: 1 makes the band
// draw its curve, 0 leaves it flat.
Curve DynEq(int type, int freq, int band, int gain, int byp, bool force = false, int* result = nullptr)
{
    CDynEq b;
    b.Type.value = type;
    b.Freq.value = freq;
    b.Band.value = band;
    b.Gain.value = gain;
    b.Byp.value = byp;
    Curve c;
    zwxGraphicDynEq calc(&b);
    const int r = calc.CalcResponse(c.mag, c.phase, k96, force);
    if (result)
        *result = r;
    return c;
}

Curve Level(int gain, int level, int mute, int pol, double rate = k96)
{
    CLevel b;
    b.Gain.value = gain;
    b.Level.value = level;
    b.Mute.value = mute;
    b.Pol.value = pol;
    Curve c;
    zwxGraphicLevel(&b).CalcResponse(c.mag, c.phase, rate);
    return c;
}

Curve Xover(int type, int freq, double rate = k96)
{
    CXovEq b;
    b.Type.value = type;
    b.Freq.value = freq;
    Curve c;
    zwxGraphicXover(&b).CalcResponse(c.mag, c.phase, rate);
    return c;
}

// The count assertions come first because the loop indexes all 233 points. A failed ASSERT returns
// from this helper only, so the calling test carries on.
void ExpectFlat(const Curve& c, const char* what)
{
    ASSERT_EQ(c.mag.GetCount(), 233u) << what;
    ASSERT_EQ(c.phase.GetCount(), 233u) << what;
    for (int i = 0; i < 233; ++i) {
        EXPECT_NEAR(c.mag[i].value, 0.0, 1e-9) << what << " point " << i;
        EXPECT_NEAR(c.phase[i].value, 0.0, 1e-9) << what << " point " << i;
    }
}

void ExpectSameCurve(const Curve& a, const Curve& b, double tol, const char* what)
{
    ASSERT_EQ(a.mag.GetCount(), 233u) << what;
    ASSERT_EQ(b.mag.GetCount(), 233u) << what;
    for (int i = 0; i < 233; ++i) {
        EXPECT_NEAR(a.mag[i].value, b.mag[i].value, tol) << what << " point " << i;
        // Phases are compared modulo a full turn: -180 and 180 degrees differ by 360, whose
        // remainder is 0, so they count as equal.
        EXPECT_NEAR(std::remainder(a.phase[i].value - b.phase[i].value, 360.0), 0.0, tol) << what << " point " << i;
    }
}

// Adds dB and degrees, which is the response of two filters in series. The copies must be made
// before the additions, because adding to an array of another length changes nothing.
Curve Sum(const Curve& a, const Curve& b)
{
    Curve s;
    s.mag.AppendCopies(a.mag);
    s.phase.AppendCopies(a.phase);
    AddCurve(b.mag, s.mag);
    AddPhaseCurve(b.phase, s.phase);
    return s;
}

// Curve as complex values, for sums of filters in parallel.
std::complex<double> At(const Curve& c, int i)
{
    // -6.02 dB becomes an amplitude of 0.5, and degrees become radians.
    return std::polar(std::pow(10.0, c.mag[i].value / 20.0), c.phase[i].value * M_PI / 180.0);
}

// The length is tested too, so an empty curve fails although it holds no infinite value.
bool AllFinite(const Curve& c)
{
    return c.mag.GetCount() == 233 && std::all_of(c.mag.begin(), c.mag.end(), [](auto& p) {
               return std::isfinite(p.value);
           }) && std::all_of(c.phase.begin(), c.phase.end(), [](auto& p) { return std::isfinite(p.value); });
}

} // namespace

TEST(EqCalculator, PeakingReachesItsGainAtTheBandFrequencyAndCutMirrorsBoost)
{
    for (int freq : {40, 120, 200}) {
        for (int bw : {0, 19, 59}) {
            const Curve boost = Eq(Band(0, freq, bw, 151));
            const Curve cut = Eq(Band(0, freq, bw, 1));
            // The centre is allowed 0.01 dB, while the mirror checks below are far tighter: boost
            // and cut must be inverses at every point, not just at the peak.
            EXPECT_NEAR(boost.mag[freq + 12].value, 15.0, 0.01) << freq << "/" << bw;
            for (int i = 0; i < 233; ++i) {
                EXPECT_NEAR(cut.mag[i].value, -boost.mag[i].value, 1e-9) << i;
                EXPECT_NEAR(cut.phase[i].value, -boost.phase[i].value, 1e-6) << i;
            }
        }
    }
    // Index 86 is ten steps of 0.2 dB above 76, hence 2 dB.
    EXPECT_NEAR(Eq(Band(0, 120, 19, 86)).mag[132].value, 2.0, 0.01);
    EXPECT_NEAR(Eq(Band(0, 100, 19, 151), k48).mag[112].value, 15.0, 0.01);
}

TEST(EqCalculator, NotchIsOneHundredDecibelsDownAtItsFrequency)
{
    // The gain index must have no influence on a notch, so -15 dB or below, 0 dB and +15 dB all
    // have to give the same depth.
    for (int gain : {0, 76, 151}) {
        const CParEq band = Band(1, 120, 19, gain);
        // The depth is measured at exactly 1000 Hz. Grid point 132 lies at about 1000.004 Hz,
        // slightly off the narrow bottom, so the drawn curve is only asked where its minimum is.
        const sonvia::Biquad q = sonvia::EqBandBiquad(&band, k96, false);
        EXPECT_NEAR(20 * std::log10(std::abs(sonvia::BiquadAt(q, ScaleFrequency(120), k96))), -100.0, 0.01);
        const Curve c = Eq(band);
        const auto deepest = std::min_element(c.mag.begin(), c.mag.end(),
                                              [](auto& a, auto& b) { return a.value < b.value; });
        EXPECT_EQ(deepest - c.mag.begin(), 132);
    }
}

// Analog values at the band frequency (s = j) that the bilinear rule keeps exactly.
TEST(EqCalculator, DesignsAtTheBandFrequency)
{
    // The band index means something different for each type. For the resonant passes it selects
    // Qr, from 3.3 at 0 down to 0.35 at 59. For the first-order all-pass it selects the phase lag
    // in steps of 3 degrees: band 29 gives 90, band 58 gives 177, and the last band gives 179
    // rather than 180.
    const struct {
        int type, band;
        double dB, degrees;
    } cases[] = {
        {8, 0, 20 * std::log10(3.3), -90},   // resonant low pass: |H| = Qr
        {10, 0, 20 * std::log10(3.3), 90},   // resonant high pass
        {8, 59, 20 * std::log10(0.35), -90},
        {9, 19, 0.0, 0.0},                   // band pass, unity at the centre
        {11, 29, 0.0, -90},                  // first-order all-pass
        {11, 58, 0.0, -177},
        {11, 59, 0.0, -179},
        {12, 20, 0.0, 180},                  // second-order all-pass
    };
    for (double rate : {k96, k48}) {
        for (const auto& c : cases) {
            for (int freq : {60, 120, 180}) {
                const CParEq band = Band(c.type, freq, c.band, 76);
                // Evaluated at the design frequency itself, not at a grid point, which allows a
                // tolerance of 1e-6 at both rates.
                const auto h = sonvia::BiquadAt(sonvia::EqBandBiquad(&band, rate, false), ScaleFrequency(freq), rate);
                EXPECT_NEAR(20 * std::log10(std::abs(h)), c.dB, 1e-6) << c.type << "@" << freq;
                // The remainder lets 180 and -180 degrees match, as the second-order all-pass may
                // come out with either sign.
                EXPECT_NEAR(std::remainder(std::arg(h) * 180 / M_PI - c.degrees, 360.0), 0.0, 1e-6)
                    << c.type << "@" << freq;
            }
        }
    }
    // On the grid: the all-pass of band 29 at the point of its frequency.
    const Curve c = Eq(Band(11, 120, 29, 76));
    EXPECT_NEAR(c.phase[132].value, -90.0, 0.001);
    for (int type : {11, 12}) {
        const Curve allpass = Eq(Band(type, 120, 7, 76));
        for (int i = 0; i < 233; ++i)
            EXPECT_NEAR(allpass.mag[i].value, 0.0, 1e-9) << type << " point " << i;
    }
}

TEST(EqCalculator, ShelvesHoldTheirGainAtTheNearEnd)
{
    for (int gain : {151, 1}) {
        // Column 3 of the gain table holds the gain in dB: 15 for index 151 and -15 for index 1.
        const double g = EqTableGain(gain, 3, k96);
        // Types 2 to 4 shelve the low end and types 5 to 7 the high end. Point 0 is about 10 Hz
        // and point 232 about 32 kHz, both far from the 500 Hz corner of index 100.
        for (int type : {2, 3, 4}) {
            const Curve c = Eq(Band(type, 100, 0, gain, 0, 6));
            EXPECT_NEAR(c.mag[0].value, g, 0.05) << type;
            EXPECT_NEAR(c.mag[232].value, 0.0, 0.05) << type;
        }
        for (int type : {5, 6, 7}) {
            const Curve c = Eq(Band(type, 100, 0, gain, 0, 6));
            EXPECT_NEAR(c.mag[0].value, 0.0, 0.05) << type;
            EXPECT_NEAR(c.mag[232].value, g, 0.1) << type;
        }
    }
    // The slope of the variable shelf follows its slope index.
    const Curve gentle = Eq(Band(4, 120, 0, 151, 0, 0));
    const Curve steep = Eq(Band(4, 120, 0, 151, 0, 12));
    // Points 122 and 142 lie half an octave either side of the 1 kHz corner, so the difference
    // between them measures how steeply the shelf falls.
    EXPECT_GT(steep.mag[122].value - steep.mag[142].value, gentle.mag[122].value - gentle.mag[142].value);
    // Types 3 and 5 are given slope indices 3 and 9, which differ from those of the variable
    // shelves, so equal curves also show that the fixed shelves ignore the slope.
    ExpectSameCurve(Eq(Band(4, 120, 0, 140, 0, 10)), Eq(Band(3, 120, 0, 140, 0, 3)), 1e-9, "12 dB/oct = slope 10");
    ExpectSameCurve(Eq(Band(7, 120, 0, 140, 0, 0)), Eq(Band(5, 120, 0, 140, 0, 9)), 1e-9, "6 dB/oct = slope 0");
}

// The crossover cells of the EQ are the sections of the crossover filters.
TEST(EqCalculator, CellsAreCrossoverSections)
{
    // Two EQ bands in series must reproduce the complete fourth-order crossover filter, so their
    // curves are added in dB.
    ExpectSameCurve(Sum(Eq(Band(14, 120, 0, 76)), Eq(Band(15, 120, 0, 76))), Xover(7, 120), 1e-9, "lpbut4");
    ExpectSameCurve(Sum(Eq(Band(20, 90, 0, 76)), Eq(Band(21, 90, 0, 76))), Xover(19, 90), 1e-9, "hpbut4");

    const struct {
        int eqA, eqB, internal, highPass;
    } cells[] = {{16, 17, 25, 0}, {18, 19, 26, 0}, {22, 23, 28, 1}, {24, 25, 29, 1}};
    // These internal types are reached through CalcSections, since Xover draws no curve from type
    // 25 upwards. The two sections are therefore compared coefficient by coefficient, and exactly.
    for (const auto& c : cells) {
        sonvia::Biquad a, b;
        zwxGraphicXover::CalcSections(c.internal, 120, c.highPass, a, b, k96);
        const CParEq bandA = Band(c.eqA, 120, 0, 76);
        const CParEq bandB = Band(c.eqB, 120, 0, 76);
        // The pairs copy a and b, so CalcSections has to run before they are built.
        for (const auto& [band, expected] : {std::pair{&bandA, a}, std::pair{&bandB, b}}) {
            const sonvia::Biquad q = sonvia::EqBandBiquad(band, k96, false);
            EXPECT_EQ(q.b0, expected.b0) << band->Type.value;
            EXPECT_EQ(q.b1, expected.b1) << band->Type.value;
            EXPECT_EQ(q.b2, expected.b2) << band->Type.value;
            EXPECT_EQ(q.a1, expected.a1) << band->Type.value;
            EXPECT_EQ(q.a2, expected.a2) << band->Type.value;
        }
    }
}

TEST(EqCalculator, FlatBandsAndTypesWithoutDesignDrawFlat)
{
    // -1 is neither expected result, so a value that was not written would show up.
    int result = -1;
    ExpectFlat(Eq(Band(0, 120, 19, 151, 1), k96, false, &result), "flat band");
    EXPECT_EQ(result, 1);
    // Force draws the curve of a flat band, yet the return value still reports the Flat state, 1.
    const Curve forced = Eq(Band(0, 120, 19, 151, 1), k96, true, &result);
    EXPECT_EQ(result, 1);
    EXPECT_NEAR(forced.mag[132].value, 15.0, 0.01);
    Eq(Band(0, 120, 19, 151, 0), k96, false, &result);
    EXPECT_EQ(result, 0);

    // Force overrides the Flat switch only; a type without a design stays at 0 dB even when
    // forced.
    ExpectFlat(Eq(Band(13, 120, 19, 151), k96, true), "allpass var.");
    ExpectFlat(Eq(Band(26, 120, 19, 151), k96, true), "type 26");
    ExpectFlat(Eq(Band(-1, 120, 19, 151)), "type -1");

    Curve c;
    zwxGraphicEq unbound;
    EXPECT_EQ(unbound.CalcResponse(c.mag, c.phase, k96, true), 0);
    ExpectFlat(c, "no block");
}

// Refilling replaces the curves rather than appending to them.
TEST(EqCalculator, RecalculationReplacesTheCurves)
{
    CParEq band = Band(0, 120, 19, 151);
    zwxGraphicEq calc(&band);
    Curve c;
    calc.CalcResponse(c.mag, c.phase, k96, false);
    // The calculator keeps pointing at this band, so the new gain takes effect at the next
    // CalcResponse. Appending would leave 466 points and fail the count in ExpectFlat.
    band.Gain.value = 76;
    calc.CalcResponse(c.mag, c.phase, k96, false);
    ExpectFlat(c, "0 dB peak");
}

// Values that no block limit allows still give a finite curve of 233 points.
TEST(EqCalculator, CorruptValuesGiveFiniteCurves)
{
    for (double rate : {k96, k48}) {
        for (int type = 0; type <= 25; ++type) {
            for (const CParEq& band : {Band(type, 255, 99, 200, 0, 40), Band(type, -4, -1, -7, 0, -2)})
                EXPECT_TRUE(AllFinite(Eq(band, rate))) << type << " @" << rate;
        }
        for (int type = 0; type <= 2; ++type)
            EXPECT_TRUE(AllFinite(DynEq(type, 255, 99, 200, 1))) << type;
        // The range stops at 24 because higher crossover types leave the arrays empty, which
        // AllFinite rejects.
        for (int type = 0; type <= 24; ++type)
            EXPECT_TRUE(AllFinite(Xover(type, 255, rate))) << type << " @" << rate;
        EXPECT_TRUE(AllFinite(Level(999, 999, 1, 1, rate)));
    }
}

TEST(DynEqCalculator, ActiveBandsShowTheirStaticGain)
{
    // For this calculator the return value follows Byp: 0 when bypassed, even if the curve is
    // forced, and 1 when active.
    int result = -1;
    ExpectFlat(DynEq(0, 120, 19, 151, 0, false, &result), "bypassed");
    EXPECT_EQ(result, 0);
    const Curve forced = DynEq(0, 120, 19, 151, 0, true, &result);
    EXPECT_EQ(result, 0);
    EXPECT_NEAR(forced.mag[132].value, 15.0, 0.01);

    const Curve peak = DynEq(0, 120, 19, 151, 1, false, &result);
    EXPECT_EQ(result, 1);
    ExpectSameCurve(peak, Eq(Band(0, 120, 19, 151)), 1e-9, "peaking as the EQ");

    const Curve lowShelf = DynEq(1, 120, 0, 151, 1);
    EXPECT_NEAR(lowShelf.mag[0].value, 15.0, 0.05);
    EXPECT_NEAR(lowShelf.mag[232].value, 0.0, 0.05);
    const Curve highShelf = DynEq(2, 120, 0, 151, 1);
    EXPECT_NEAR(highShelf.mag[0].value, 0.0, 0.05);
    EXPECT_NEAR(highShelf.mag[232].value, 15.0, 0.1);

    // A cut is the inverse of the boost of the same size.
    for (int type : {0, 1, 2}) {
        // Index 126 is +10 dB and index 26 is -10 dB, each 50 steps from 76.
        const Curve boost = DynEq(type, 100, 10, 126, 1);
        const Curve cut = DynEq(type, 100, 10, 26, 1);
        for (int i = 0; i < 233; ++i)
            EXPECT_NEAR(cut.mag[i].value, -boost.mag[i].value, 1e-6) << type << " point " << i;
    }
    ExpectFlat(DynEq(3, 120, 19, 151, 1), "type 3");
}

TEST(LevelCalculator, FlatGainPolarityAndMute)
{
    // Gain and level add in steps of 0.2 dB, with zero at 150 and 30: 225 and 60 give 15 + 6 = 21
    // dB. Mute subtracts another 100 dB, so 100 and 10 muted give -10 - 4 - 100 = -114. A Pol of 7
    // inverts just as 1 does.
    const struct {
        int gain, level, mute, pol;
        double dB, degrees;
    } cases[] = {
        {150, 30, 0, 0, 0.0, 0.0},    {225, 60, 0, 0, 21.0, 0.0},  {0, 0, 0, 0, -36.0, 0.0},
        {150, 30, 0, 1, 0.0, -180.0}, {150, 30, 0, 7, 0.0, -180.0}, {150, 30, 1, 0, -100.0, 0.0},
        {100, 10, 1, 1, -114.0, -180.0},
        {300, 200, 0, 0, 30.0, 0.0},  // beyond the limits: the table's last entry
    };
    for (double rate : {k96, k48}) {
        for (const auto& c : cases) {
            const Curve curve = Level(c.gain, c.level, c.mute, c.pol, rate);
            ASSERT_EQ(curve.mag.GetCount(), 233u);
            for (int i = 0; i < 233; ++i) {
                EXPECT_NEAR(curve.mag[i].value, c.dB, 1e-9) << c.gain << "/" << c.level << " point " << i;
                // Compared exactly, so an inverted block must report -180 and not 180.
                EXPECT_EQ(curve.phase[i].value, c.degrees) << c.gain << "/" << c.level << " point " << i;
            }
        }
    }
}

// Analog Butterworth high pass of order n at f / fc = x, in dB.
double ButterworthHighPass(int n, double x)
{
    // At x = 0.25 and n = 2, p is 1/256 and the result is 10 * log10(1/257), about -24.1 dB.
    const double p = std::pow(x, 2 * n);
    return 10 * std::log10(p / (1 + p));
}

// Attenuation at the crossover frequency, pass band and, for the Butterworth and
// Linkwitz-Riley types, the response two octaves into the stop band.
TEST(XoverCalculator, EveryTypeAtItsCrossoverFrequency)
{
    const struct {
        int type;
        double atCrossover;
        int butterworthOrder;  // 0: not Butterworth
        int passes;            // 2 for Linkwitz-Riley
    } cases[] = {
        {1, -3.01, 1, 1},  {2, -3.01, 2, 1}, {3, -3.01, 0, 0}, {4, -6.02, 1, 2},  {5, -3.01, 3, 1},
        {6, -2.97, 0, 0},  {7, -3.01, 4, 1}, {8, -2.93, 0, 0}, {9, -6.02, 2, 2},  {10, -3.01, 8, 1},
        {11, -3.01, 0, 0}, {12, -6.02, 4, 2},
    };
    for (double rate : {k96, k48}) {
        for (const auto& c : cases) {
            // Each high-pass type is its low-pass counterpart plus 12.
            for (int type : {c.type, c.type + 12}) {
                const bool high = type > 12;
                const Curve curve = Xover(type, 120, rate);
                ASSERT_EQ(curve.mag.GetCount(), 233u) << type;
                EXPECT_NEAR(curve.mag[132].value, c.atCrossover, 0.01) << type << " @" << rate;
                EXPECT_NEAR(curve.mag[high ? 232 : 0].value, 0.0, high ? 0.02 : 0.001) << type << " @" << rate;
                if (c.butterworthOrder != 0 && high) {
                    // Forty points are two octaves, so this reads 250 Hz for a 1 kHz crossover.
                    // Linkwitz-Riley types run a Butterworth filter twice, which doubles the dB
                    // value; the tolerance grows with the total order.
                    EXPECT_NEAR(curve.mag[132 - 40].value, c.passes * ButterworthHighPass(c.butterworthOrder, 0.25),
                                0.02 * c.butterworthOrder * c.passes)
                        << type << " @" << rate;
                }
            }
        }
    }
}

TEST(XoverCalculator, FlatAndUnknownTypes)
{
    ExpectFlat(Xover(0, 120), "flat");
    // An unknown type leaves the arrays empty, unlike type 0 or a missing block, which draw 233
    // points at zero.
    for (int type : {25, 31, -1}) {
        const Curve c = Xover(type, 120);
        EXPECT_TRUE(c.mag.IsEmpty()) << type;
        EXPECT_TRUE(c.phase.IsEmpty()) << type;
    }
    Curve c;
    zwxGraphicXover unbound;
    unbound.CalcResponse(c.mag, c.phase, k96);
    ExpectFlat(c, "no block");

    // Distinct start values show that CalcSections leaves both sections untouched for an unknown
    // type, so a caller must initialise them itself.
    sonvia::Biquad a{2, 3, 4, 5, 6}, b{7, 8, 9, 10, 11};
    zwxGraphicXover::CalcSections(31, 120, 0, a, b, k96);
    EXPECT_EQ(a.b0, 2);
    EXPECT_EQ(b.a2, 11);
}

TEST(XoverCalculator, HighPassHalfDividesTheFrequencyLowPassMultiplies)
{
    // Bessel halves mirror each other about the crossover on a log axis.
    for (int type : {3, 6, 8, 11}) {
        const Curve low = Xover(type, 120);
        const Curve high = Xover(type + 12, 120);
        // Offsets of 6 and 23 points are 0.3 and 1.15 octaves. The tolerance of 0.3 dB leaves room
        // for the digital filters to depart from exact symmetry.
        for (int d : {6, 23})
            EXPECT_NEAR(low.mag[132 + d].value, high.mag[132 - d].value, 0.3) << type << " " << d;
    }
}

// Linkwitz-Riley 24 dB/oct halves add up flat: an independent check of both halves.
TEST(XoverCalculator, LinkwitzRileyHalvesSumFlat)
{
    for (double rate : {k96, k48}) {
        // The 48 kHz tables end at row 210, about 22.6 kHz; higher indices would all read that row
        // and miss the expected point.
        const int rows = rate == k96 ? 220 : 210;
        for (int freq = 0; freq <= rows; freq += 10) {
            const Curve low = Xover(9, freq, rate);
            const Curve high = Xover(21, freq, rate);
            EXPECT_NEAR(low.mag[freq + 12].value, -6.02, 0.01) << freq;
            EXPECT_NEAR(high.mag[freq + 12].value, -6.02, 0.01) << freq;
            // Parallel halves must be added as complex amplitudes, since adding dB would describe
            // a cascade. At the crossover each half contributes 0.5 in phase, giving 1, or 0 dB.
            for (int i = 0; i < 233; ++i)
                EXPECT_NEAR(20 * std::log10(std::abs(At(low, i) + At(high, i))), 0.0, 0.001)
                    << "freq " << freq << " point " << i << " @" << rate;
        }
    }
}
