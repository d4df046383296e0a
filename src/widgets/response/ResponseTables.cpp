/*
 * Computes the coefficient tables behind the response curves when they are first needed, instead
 * of storing them as data. Terms that depend on the sample rate live in RateTables, one static
 * object for each supported rate; gains, levels and the remaining terms live in SharedTables. Each
 * object is built whole by its constructor and only read from then on. The exported functions pick
 * an object, clamp row and column through At and return a single number, so callers never hold a
 * pointer into a table.
 */
#include "widgets/response/ResponseTables.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;
// The last rows are 15.625 x 2^11 = 32000 Hz and about 22627 Hz, both below half their sample
// rate. That keeps pi f / rate under pi / 2, where the tangent is positive and finite.
constexpr int kRows96 = 221;
constexpr int kRows48 = 211;
constexpr int kGainRows = 152;
constexpr int kBandColumns = 60;

double ScaleFrequency(int n)
{
    return 15.625 * std::pow(2.0, n / 20.0);
}

// Q of the Butterworth pole pair at angle k pi / 2N from the negative real axis
// (k = N - 1, N - 3, ... down to 1 or 2), exact rather than rounded.
double ButterworthQ(int k, int order)
{
    // Order 2 with k = 1 gives 1 / (2 cos 45 degrees) = 0.7071, and order 3 with k = 2 gives 1. k
    // has to stay below the order, since the cosine reaches zero there.
    return 1.0 / (2.0 * std::cos(k * kPi / (2.0 * order)));
}

// Bilinear first-order section at prototype frequency W (a multiple of K).
struct First {
    double a, gl, gh;
    // gl scales the numerator (1, 1) to unity at 0 Hz, gh scales (1, -1) to unity at half the
    // sample rate. At w = 1, a quarter of the sample rate, a is 0 and both gains are 0.5.
    explicit First(double w) : a((w - 1.0) / (w + 1.0)), gl((1.0 + a) / 2.0), gh((1.0 - a) / 2.0) {}
};

// Bilinear second-order section at prototype frequency W and quality Q.
struct Second {
    double a1, a2, gl, gh;
    // q must not be zero. The two gains reduce to w * w / d and 1 / d, so they are positive and
    // the roots later taken of their products are real.
    Second(double w, double q)
    {
        const double d = w * w + w / q + 1.0;
        a1 = 2.0 * (w * w - 1.0) / d;
        a2 = (w * w - w / q + 1.0) / d;
        gl = (1.0 + a1 + a2) / 4.0;
        gh = (1.0 - a1 + a2) / 4.0;
    }
};

// m second-order sections written as (b0, b1, b2, a1, a2) from `column` on, all with one
// gain, the m-th root of the product of their unity gains.
template <size_t C>
void SharedCascade(std::array<double, C>& row, int column, double k, const double* factors, const double* qs,
                   int m, bool high)
{
    std::vector<Second> s;
    double product = 1.0;
    for (int i = 0; i < m; ++i) {
        // A high pass is the low-pass prototype with s replaced by 1/s, so its factor divides k
        // instead of multiplying it.
        s.emplace_back(high ? k / factors[i] : k * factors[i], qs[i]);
        product *= high ? s.back().gh : s.back().gl;
    }
    // An equal share leaves the total gain of the cascade unchanged: unity gains of 0.2 and 0.05
    // become 0.1 and 0.1. m must be at least 1, and the row needs 5 * m columns from `column` on.
    const double g = std::pow(product, 1.0 / m);
    for (int i = 0; i < m; ++i) {
        double* c = &row[column + 5 * i];
        c[0] = g;
        c[1] = high ? -2.0 * g : 2.0 * g;
        c[2] = g;
        c[3] = s[i].a1;
        c[4] = s[i].a2;
    }
}

template <size_t C>
using Rows = std::vector<std::array<double, C>>;

struct RateTables {
    std::vector<double> omega;
    Rows<kBandColumns> bandQ;
    std::vector<double> bw6;
    Rows<2> bw12;
    Rows<7> bw18;
    Rows<8> bw24;
    Rows<16> bw48;
    Rows<10> bessel12;
    Rows<16> bessel18;
    Rows<20> bessel24;
    Rows<40> bessel48;

    RateTables(double rate, int rows)
        : omega(rows), bandQ(rows), bw6(rows), bw12(rows), bw18(rows), bw24(rows), bw48(rows), bessel12(rows),
          bessel18(rows), bessel24(rows), bessel48(rows)
    {
        for (int n = 0; n < rows; ++n) {
            const double f = ScaleFrequency(n);
            const double k = std::tan(kPi * f / rate);
            omega[n] = 2.0 * k;

            for (int b = 0; b < kBandColumns; ++b) {
                const double octaves = 0.05 * (b + 1);
                // w1 is the warped lower band edge and w2 its mirror about k, so w1 * w2 = k * k.
                // Taking a tangent for the upper edge as well could cross half the sample rate.
                // One octave (b = 19) at a low frequency gives about k / (1.414 k - 0.707 k) =
                // 1.414.
                const double w1 = std::tan(kPi * f * std::pow(2.0, -octaves / 2.0) / rate);
                const double w2 = k * k / w1;
                bandQ[n][b] = k / (w2 - w1);
            }

            const First f1(k);
            // The pole alone is enough here, because both gains follow from it as (1 + a) / 2 and
            // (1 - a) / 2.
            bw6[n] = f1.a;

            const Second s12(k, ButterworthQ(1, 2));
            bw12[n] = {s12.a1, s12.a2};

            const Second s18(k, ButterworthQ(2, 3));
            const double gl18 = std::sqrt(f1.gl * s18.gl);
            const double gh18 = std::sqrt(f1.gh * s18.gh);
            // Low and high pass share their poles, so the row holds them once and only the gains
            // twice: columns 0 and 2 for the low pass, 5 and 6 for the high pass.
            bw18[n] = {gl18, f1.a, gl18, s18.a1, s18.a2, gh18, gh18};

            const Second a24(k, ButterworthQ(1, 4));
            const Second b24(k, ButterworthQ(3, 4));
            const double gl24 = std::sqrt(a24.gl * b24.gl);
            const double gh24 = std::sqrt(a24.gh * b24.gh);
            bw24[n] = {gl24, a24.a1, a24.a2, gl24, b24.a1, b24.a2, gh24, gh24};

            // Section order of the devices: k = 5, 7, 1, 3; each normalised on its own.
            const int order48[4] = {5, 7, 1, 3};
            for (int i = 0; i < 4; ++i) {
                const Second s(k, ButterworthQ(order48[i], 8));
                // Section i keeps its low-pass gain and poles in columns 3i to 3i + 2 and its
                // high-pass gain in 12 + i; i = 2 fills 6, 7, 8 and 14.
                bw48[n][3 * i] = s.gl;
                bw48[n][3 * i + 1] = s.a1;
                bw48[n][3 * i + 2] = s.a2;
                bw48[n][12 + i] = s.gh;
            }

            const double f12[1] = {1.272};
            const double q12[1] = {1.0 / std::sqrt(3.0)};
            SharedCascade(bessel12[n], 0, k, f12, q12, 1, false);
            SharedCascade(bessel12[n], 5, k, f12, q12, 1, true);

            const double firstFactor18 = 1.3304808375;
            const double f18[1] = {1.4561594427};
            const double q18[1] = {0.6910466258};
            // The low pass fills columns 0 to 7 and the high pass 8 to 15. The first-order section
            // takes three numbers and the second-order one five, which SharedCascade's fixed step
            // of five cannot lay out.
            for (bool high : {false, true}) {
                const First fo(high ? k / firstFactor18 : k * firstFactor18);
                const Second so(high ? k / f18[0] : k * f18[0], q18[0]);
                const double g = std::sqrt(high ? fo.gh * so.gh : fo.gl * so.gl);
                double* c = &bessel18[n][high ? 8 : 0];
                c[0] = g;
                c[1] = high ? -g : g;
                c[2] = fo.a;
                c[3] = g;
                c[4] = high ? -2.0 * g : 2.0 * g;
                c[5] = g;
                c[6] = so.a1;
                c[7] = so.a2;
            }

            const double f24[2] = {1.4478415560, 1.6231672521};
            const double q24[2] = {0.5219345817, 0.8055382818};
            SharedCascade(bessel24[n], 0, k, f24, q24, 2, false);
            SharedCascade(bessel24[n], 10, k, f24, q24, 2, true);

            const double f48[4] = {1.8321962821, 1.7785665579, 2.1888500939, 1.9533062933};
            const double q48[4] = {0.5596091648, 0.5059910694, 1.2256694254, 0.7108520744};
            SharedCascade(bessel48[n], 0, k, f48, q48, 4, false);
            SharedCascade(bessel48[n], 20, k, f48, q48, 4, true);
        }
    }
};

struct SharedTables {
    std::array<std::array<double, 5>, kGainRows> gain{};
    std::array<double, 13> shelfQ{};
    std::array<double, kBandColumns> resonantQ{};
    std::array<double, kBandColumns> allpass{};
    std::array<double, 226> level{};

    SharedTables()
    {
        // Row 0 is set by hand because the formula below would make it -15.2 dB; -100 dB matches
        // its linear gain of 1e-5.
        gain[0] = {1e-5, 1.0023772929076, 1.0, -100.0, 1e-5};
        for (int n = 1; n < kGainRows; ++n) {
            const double dB = (n - 76) / 5.0;
            const double g = std::pow(10.0, dB / 20.0);
            double bw;
            // At -3 dB and +3 dB the roots below would be taken of slightly negative numbers: row
            // 91 has g * g = 10^0.3 = 1.9953, less than 2. These two rows hold 0.0 instead of NaN.
            if (n == 61 || n == 91)
                bw = 0.0;
            else if (n > 91)
                bw = g / std::sqrt(g * g - 2.0);
            else if (n < 61)
                bw = g / std::sqrt(1.0 - 2.0 * g * g);
            else
                bw = std::sqrt(g);
            gain[n] = {g, std::sqrt(g), std::sqrt(std::sqrt(g)), dB, bw};
        }
        for (int i = 0; i < 13; ++i)
            shelfQ[i] = (1.0 / (2.0 * std::sqrt(2.0))) * (1.0 + i / 12.0);
        for (int i = 0; i < kBandColumns; ++i) {
            resonantQ[i] = 3.3 - 0.05 * i;
            // The angle rises by 1.5 degrees a step to 88.5 at index 58. The last entry stops at
            // 89.5, since the tangent has no finite value at 90.
            const double degrees = i < 59 ? (i + 1) * 1.5 : 89.5;
            allpass[i] = std::tan(degrees * kPi / 180.0);
        }
        for (int n = 0; n < 226; ++n)
            level[n] = std::pow(10.0, (n / 5.0 - 30.0) / 20.0);
    }
};

const SharedTables& Shared()
{
    // Built on the first call; the language guarantees a single initialisation even if threads
    // race to it.
    static const SharedTables t;
    return t;
}

const RateTables* ForRate(double rate)
{
    // The comparison is exact, so 96000.5 counts as unknown. Each static is built only when its
    // own rate is first asked for, and that first call bears the whole cost.
    if (rate == 96000.0) {
        static const RateTables t96(96000.0, kRows96);
        return &t96;
    }
    if (rate == 48000.0) {
        static const RateTables t48(48000.0, kRows48);
        return &t48;
    }
    return nullptr;
}

bool KnownRate(double rate)
{
    return rate == 96000.0 || rate == 48000.0;
}

size_t Index(int i, size_t size)
{
    // The test for i <= 0 comes before the cast, which would turn a negative index into a huge
    // one. An empty table is not allowed, as size - 1 would wrap.
    return i <= 0 ? 0 : std::min(static_cast<size_t>(i), size - 1);
}

template <class Table>
const typename Table::value_type& At(const Table& t, int i)
{
    return t[Index(i, t.size())];
}

template <size_t C>
double Cell(Rows<C> RateTables::*table, int row, int column, double rate)
{
    // The member pointer selects the table, so one function serves all the two-dimensional ones.
    // Row and column are clamped separately: column 12 of an eight-column table reads column 7.
    const RateTables* t = ForRate(rate);
    return t ? At(At(t->*table, row), column) : 0.0;
}

} // namespace

double EqTableGain(int row, int column, double sampleRate)
{
    // The shared values do not depend on the rate; it only decides between the table entry and
    // 0.0.
    return KnownRate(sampleRate) ? At(At(Shared().gain, row), column) : 0.0;
}

double EqTableOmega(int freq, double sampleRate)
{
    const RateTables* t = ForRate(sampleRate);
    return t ? At(t->omega, freq) : 0.0;
}

double EqTableBandQ(int freq, int band, double sampleRate)
{
    return Cell(&RateTables::bandQ, freq, band, sampleRate);
}

double EqTableShelfQ(int slope, double sampleRate)
{
    return KnownRate(sampleRate) ? At(Shared().shelfQ, slope) : 0.0;
}

double EqTableResonantQ(int index, double sampleRate)
{
    return KnownRate(sampleRate) ? At(Shared().resonantQ, index) : 0.0;
}

double EqTableAllpass(int index, double sampleRate)
{
    return KnownRate(sampleRate) ? At(Shared().allpass, index) : 0.0;
}

double LevelTable(int index)
{
    // Entry 150 is 0 dB. No rate is checked here, so a caller wanting zero at an unknown rate must
    // test it itself.
    return At(Shared().level, index);
}

double XoverTableBw6(int freq, double sampleRate)
{
    const RateTables* t = ForRate(sampleRate);
    return t ? At(t->bw6, freq) : 0.0;
}

double XoverTableBw12(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bw12, freq, column, sampleRate);
}

double XoverTableBw18(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bw18, freq, column, sampleRate);
}

double XoverTableBw24(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bw24, freq, column, sampleRate);
}

double XoverTableBw48(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bw48, freq, column, sampleRate);
}

double XoverTableBessel12(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bessel12, freq, column, sampleRate);
}

double XoverTableBessel18(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bessel18, freq, column, sampleRate);
}

double XoverTableBessel24(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bessel24, freq, column, sampleRate);
}

double XoverTableBessel48(int freq, int column, double sampleRate)
{
    return Cell(&RateTables::bessel48, freq, column, sampleRate);
}
