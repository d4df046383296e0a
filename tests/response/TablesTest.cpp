/*
 * Pins down the coefficient tables from which the filters are designed, in three steps: chosen
 * entries against numbers worked out from the table rules, unsupported sample rates, and indices
 * beyond the edges. A lookup takes one or two indices and, except for the level table, a sample
 * rate. Only 96 and 48 kHz have contents; another rate reads zero, while an index out of range
 * reads the nearest entry. The calculators depend on this to draw finite curves from bad values.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "widgets/response/ResponseTables.h"

namespace {

// The lookup is stored as a function and runs inside the checking loop, so each result is computed
// right beside its comparison and labelled with its own text.
struct TableCase {
    std::string what;
    std::function<double()> lookup;
    double expected;
};

constexpr double k96 = 96000.0;
constexpr double k48 = 48000.0;

} // namespace

// Values written out from the table rules; the Butterworth rows need the exact Qs.
TEST(CoefficientTables, TellingValues)
{
    // Omega is 2 * tan(pi * f / rate): row 220 at 96 kHz is 32 kHz, giving 2 * tan(60 degrees) =
    // 3.4641. Gain columns 0, 1 and 2 hold the amplitude, its square root and its fourth root: -15
    // dB gives 0.1778, 0.4217 and 0.6494. All-pass entries are the tangent of half the phase, so
    // band 58 is tan(88.5 degrees) = 38.188. Band 19 is a width of one octave, whose analog Q of
    // 1.4142 is shifted slightly by the rate. Level entry 225 is +15 dB, or 5.6234.
    const TableCase cases[] = {
        {"omega 0", [] { return EqTableOmega(0, k96); }, 0.00102265394772},
        {"omega 120", [] { return EqTableOmega(120, k96); }, 0.06547322082595},
        {"omega 220", [] { return EqTableOmega(220, k96); }, 3.46410161513775},
        {"omega 120 @48k", [] { return EqTableOmega(120, k48); }, 0.13108692563048},
        {"omega 210 @48k", [] { return EqTableOmega(210, k48); }, 22.20302921760905},
        {"bandQ 0,0", [] { return EqTableBandQ(0, 0, k96); }, 28.8524518683121},
        {"bandQ 120,19", [] { return EqTableBandQ(120, 19, k96); }, 1.41345640625081},
        {"bandQ 220,59", [] { return EqTableBandQ(220, 59, k96); }, 0.23594083296941},
        {"bandQ 120,19 @48k", [] { return EqTableBandQ(120, 19, k48); }, 1.41118612671319},
        {"gain 1,0", [] { return EqTableGain(1, 0, k96); }, 0.17782794100389},
        {"gain 1,1", [] { return EqTableGain(1, 1, k96); }, 0.42169650342858},
        {"gain 1,2", [] { return EqTableGain(1, 2, k48); }, 0.64938163157621},
        {"gain 1,3", [] { return EqTableGain(1, 3, k96); }, -15.0},
        {"gain 1,4", [] { return EqTableGain(1, 4, k96); }, 0.18373297970973},
        {"gain 76,0", [] { return EqTableGain(76, 0, k96); }, 1.0},
        {"gain 76,3", [] { return EqTableGain(76, 3, k96); }, 0.0},
        {"gain 76,4", [] { return EqTableGain(76, 4, k48); }, 1.0},
        {"gain 61,4", [] { return EqTableGain(61, 4, k96); }, 0.0},
        {"gain 91,4", [] { return EqTableGain(91, 4, k96); }, 0.0},
        {"gain 90,4 (+2.8 dB)", [] { return EqTableGain(90, 4, k96); }, 1.17489755493953},
        {"gain 151,4", [] { return EqTableGain(151, 4, k96); }, 1.03320647291141},
        {"gain 0,0", [] { return EqTableGain(0, 0, k96); }, 1e-5},
        {"gain 0,1", [] { return EqTableGain(0, 1, k96); }, 1.0023772929076},
        {"gain 0,3", [] { return EqTableGain(0, 3, k96); }, -100.0},
        {"shelfQ 0", [] { return EqTableShelfQ(0, k96); }, 0.35355339059327},
        {"shelfQ 10", [] { return EqTableShelfQ(10, k48); }, 0.64818121608767},
        {"shelfQ 12", [] { return EqTableShelfQ(12, k96); }, 0.70710678118655},
        {"resonantQ 0", [] { return EqTableResonantQ(0, k96); }, 3.3},
        {"resonantQ 59", [] { return EqTableResonantQ(59, k96); }, 0.35},
        {"allpass 0", [] { return EqTableAllpass(0, k96); }, 0.02618592156919},
        {"allpass 58", [] { return EqTableAllpass(58, k96); }, 38.18845929702563},
        {"allpass 59", [] { return EqTableAllpass(59, k48); }, 114.58865012931011},
        {"level 0", [] { return LevelTable(0); }, 0.0316227766016838},
        {"level 150", [] { return LevelTable(150); }, 1.0},
        {"level 225", [] { return LevelTable(225); }, 5.62341325190349},
        {"bw6", [] { return XoverTableBw6(120, k96); }, -0.936602207992062},
        {"bw12 0", [] { return XoverTableBw12(120, 0, k96); }, -1.907501626046077},
        {"bw12 1", [] { return XoverTableBw12(120, 1, k96); }, 0.91159449659996},
        {"bw18 0", [] { return XoverTableBw18(120, 0, k96); }, 0.005732390559308},
        {"bw18 1", [] { return XoverTableBw18(120, 1, k96); }, -0.936602207992062},
        {"bw18 2", [] { return XoverTableBw18(120, 2, k96); }, 0.005732390559308},
        {"bw18 3", [] { return XoverTableBw18(120, 3, k96); }, -1.932521373898653},
        {"bw18 4", [] { return XoverTableBw18(120, 4, k96); }, 0.93666792859511},
        {"bw24 0", [] { return XoverTableBw24(120, 0, k96); }, 0.001026820028373},
        {"bw24 1", [] { return XoverTableBw24(120, 1, k96); }, -1.881998798435475},
        {"bw24 2", [] { return XoverTableBw24(120, 2, k96); }, 0.886036948316651},
        {"bessel12 0", [] { return XoverTableBessel12(120, 0, k96); }, 0.001614710567171},
        {"bessel12 3", [] { return XoverTableBessel12(120, 3, k96); }, -1.859213794738676},
        {"bessel12 4", [] { return XoverTableBessel12(120, 4, k96); }, 0.86567263700736},
        {"bessel24 0", [] { return XoverTableBessel24(120, 0, k96); }, 0.002330152819908},
        {"bessel24 3", [] { return XoverTableBessel24(120, 3, k96); }, -1.825619289408466},
        {"bessel24 4", [] { return XoverTableBessel24(120, 4, k96); }, 0.833840323587857},
    };
    // The tolerance is absolute, so an entry as small as 1e-5 is pinned to about four digits, the
    // others to more. Column 1 of bw18 must equal bw6, as a third-order Butterworth filter
    // contains the first-order section.
    for (const auto& c : cases)
        EXPECT_NEAR(c.lookup(), c.expected, 1e-9) << c.what;
}

TEST(CoefficientTables, OtherRatesReadZero)
{
    // 95999 shows that the rate has to match exactly and is not rounded to the nearest table.
    for (double rate : {44100.0, 0.0, 95999.0}) {
        EXPECT_EQ(EqTableOmega(120, rate), 0.0);
        // Row 76 holds an amplitude of 1 at the supported rates, so zero here means that no table
        // was read, not that the gain is neutral. Callers must therefore settle the rate before
        // they design a filter.
        EXPECT_EQ(EqTableGain(76, 0, rate), 0.0);
        EXPECT_EQ(EqTableBandQ(120, 10, rate), 0.0);
        EXPECT_EQ(EqTableShelfQ(5, rate), 0.0);
        EXPECT_EQ(EqTableResonantQ(5, rate), 0.0);
        EXPECT_EQ(EqTableAllpass(5, rate), 0.0);
        EXPECT_EQ(XoverTableBw6(120, rate), 0.0);
        EXPECT_EQ(XoverTableBessel48(120, 3, rate), 0.0);
    }
}

// Indices from device data, files or snapshots can lie outside the tables; the lookup
// reads the nearest entry instead of memory beyond the table.
TEST(CoefficientTables, IndicesOutsideATableReadItsEdge)
{
    // Each index is limited on its own, and the last row depends on the rate: 220 at 96 kHz but
    // 210 at 48 kHz, so row 255 at 48 kHz reads 210. Row 220 would be 32 kHz, beyond half of that
    // rate. Gain row -1 reads row 0, which is -100 dB. Columns are limited the same way, so column
    // 2 of bw12 reads column 1.
    const struct {
        const char* what;
        double outside, edge;
    } cases[] = {
        {"omega 221", EqTableOmega(221, k96), EqTableOmega(220, k96)},
        {"omega -3", EqTableOmega(-3, k96), EqTableOmega(0, k96)},
        {"omega 211 @48k", EqTableOmega(211, k48), EqTableOmega(210, k48)},
        {"omega 255 @48k", EqTableOmega(255, k48), EqTableOmega(210, k48)},
        {"bandQ band 60", EqTableBandQ(120, 60, k96), EqTableBandQ(120, 59, k96)},
        {"bandQ freq 300", EqTableBandQ(300, 5, k48), EqTableBandQ(210, 5, k48)},
        {"gain row 152", EqTableGain(152, 0, k96), EqTableGain(151, 0, k96)},
        {"gain column 5", EqTableGain(100, 5, k96), EqTableGain(100, 4, k96)},
        {"gain row -1", EqTableGain(-1, 3, k96), -100.0},
        {"shelfQ 13", EqTableShelfQ(13, k96), EqTableShelfQ(12, k96)},
        {"resonantQ 99", EqTableResonantQ(99, k96), EqTableResonantQ(59, k96)},
        {"allpass 60", EqTableAllpass(60, k96), EqTableAllpass(59, k96)},
        {"level 226", LevelTable(226), LevelTable(225)},
        {"level -1", LevelTable(-1), LevelTable(0)},
        {"bw12 column 2", XoverTableBw12(120, 2, k96), XoverTableBw12(120, 1, k96)},
        {"bw48 column 16", XoverTableBw48(120, 16, k96), XoverTableBw48(120, 15, k96)},
        {"bessel48 row 221", XoverTableBessel48(221, 39, k96), XoverTableBessel48(220, 39, k96)},
        {"bessel18 row 215 @48k", XoverTableBessel18(215, 0, k48), XoverTableBessel18(210, 0, k48)},
    };
    // Exact equality is right here, because both sides must come from the same table entry.
    for (const auto& c : cases)
        EXPECT_EQ(c.outside, c.edge) << c.what;
}
