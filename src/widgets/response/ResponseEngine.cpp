/*
 * Computes magnitude and phase curves of filter cascades on a fixed logarithmic frequency grid,
 * and adds finished curves together. The grid and the sines and cosines for 48 and 96 kHz are
 * built on first use and then shared by later calls. The append and fill functions size the arrays
 * and hand raw pointers to one common loop that writes the points. Summing works by index alone,
 * so it relies on curves sharing the same grid.
 */
#include "widgets/response/ResponseEngine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kDegreesPerRadian = 180.0 / 3.14159265358979323846;
// 10 log10(x) = 10 / ln 10 x ln(x); the natural logarithm is the faster of the two.
constexpr double kDecibelsPerNeper = 10.0 / 2.30258509299404568402;

// ln 2 / 20 rounded to single precision: the grid's frequencies carry that rounding.
double GridStep()
{
    // The constant and the division both stay in float. A double step would differ slightly, and
    // the difference would grow with the point number, up to 232 times at the last point.
    const float ln2 = static_cast<float>(0.69314718055994530942);
    return static_cast<double>(ln2 / 20.0f);
}

const std::array<double, sonvia::kPlotPoints>& GridFrequencies()
{
    static const std::array<double, sonvia::kPlotPoints> table = [] {
        std::array<double, sonvia::kPlotPoints> f{};
        const double s = GridStep();
        for (int i = 0; i < sonvia::kPlotPoints; ++i)
            f[i] = 10.3087 * std::exp(i * s);
        return f;
    }();
    return table;
}

// cos w, sin w, cos 2w, sin 2w of every grid point at one sample rate.
struct GridTrig {
    std::array<double, sonvia::kPlotPoints> c1, s1, c2, s2;

    // The doubled angle serves the z^-2 terms, so the response loop needs no trigonometry per
    // section.
    explicit GridTrig(double rate)
    {
        const auto& f = GridFrequencies();
        for (int i = 0; i < sonvia::kPlotPoints; ++i) {
            const double w = kTwoPi * f[i] / rate;
            c1[i] = std::cos(w);
            s1[i] = std::sin(w);
            c2[i] = std::cos(2.0 * w);
            s2[i] = std::sin(2.0 * w);
        }
    }
};

const GridTrig& Trig96()
{
    static const GridTrig t(96000.0);
    return t;
}

const GridTrig& Trig48()
{
    static const GridTrig t(48000.0);
    return t;
}

} // namespace

namespace sonvia {

// Values inside the range, and NaN, pass through unchanged. 190 becomes -170, 540 becomes 180 and
// -540 becomes -180.
double WrapPhase(double p)
{
    // Whole turns, so that -180 + -180 comes back as 0 and not as +180.
    if (p > 180.0)
        p -= 360.0 * std::ceil((p - 180.0) / 360.0);
    else if (p < -180.0)
        p += 360.0 * std::ceil((-180.0 - p) / 360.0);
    return p;
}

namespace {

// Writes the cascade's response at the 233 grid points into mag[0..232] and phase[0..232].
void CascadeInto(zwxGraphicData* mag, zwxGraphicData* phase, const Biquad* sections, int count, double sampleRate)
{
    const GridTrig* trig = nullptr;
    // Declared outside the branches because trig points into it throughout the loop below.
    std::unique_ptr<GridTrig> other;
    if (sampleRate == 96000.0)
        trig = &Trig96();
    else if (sampleRate == 48000.0)
        trig = &Trig48();
    else {
        // Any other rate builds its table anew on each call, which costs far more than the two
        // cached rates.
        other = std::make_unique<GridTrig>(sampleRate);
        trig = other.get();
    }
    const auto& f = GridFrequencies();

    for (int i = 0; i < kPlotPoints; ++i) {
        const double c1 = trig->c1[i], s1 = trig->s1[i], c2 = trig->c2[i], s2 = trig->s2[i];
        // N and D with z^-1 taken as e^(+jw); the phase of H is then arg D - arg N.
        double nr = 1.0, ni = 0.0, dr = 1.0, di = 0.0;
        // With a count of 0 the products stay at 1, giving 0 dB and 0 degrees.
        for (int k = 0; k < count; ++k) {
            const Biquad& q = sections[k];
            const double snr = q.b0 + q.b1 * c1 + q.b2 * c2;
            const double sni = q.b1 * s1 + q.b2 * s2;
            const double sdr = 1.0 + q.a1 * c1 + q.a2 * c2;
            const double sdi = q.a1 * s1 + q.a2 * s2;
            // Held in a temporary because the next line still needs the old nr.
            const double tnr = nr * snr - ni * sni;
            ni = nr * sni + ni * snr;
            nr = tnr;
            const double tdr = dr * sdr - di * sdi;
            di = dr * sdi + di * sdr;
            dr = tdr;
        }
        const double n2 = nr * nr + ni * ni;
        const double d2 = dr * dr + di * di;

        // arg(D * conj N)
        const double pr = dr * nr + di * ni;
        // One arc tangent of the product replaces the difference of two angles, which could leave
        // the -180 to +180 range.
        const double pi = di * nr - dr * ni;
        double deg;
        // atan2 would give +180 or -180 here depending on the sign of the zero; the test also
        // matches -0.0 and settles on -180.
        if (pi == 0.0 && pr < 0.0)
            deg = -180.0;
        else
            deg = std::clamp(std::atan2(pi, pr) * kDegreesPerRadian, -180.0, 180.0);

        mag[i].frequency = f[i];
        // n2 / d2 is the squared magnitude, hence 10 and not 20 times the logarithm. An all-zero
        // numerator gives minus infinity.
        mag[i].value = kDecibelsPerNeper * std::log(n2 / d2);
        phase[i].frequency = f[i];
        phase[i].value = deg;
    }
}

} // namespace

void AppendCascadeResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, const Biquad* sections,
                           int count, double sampleRate)
{
    const size_t m = magnitude.GetCount();
    const size_t p = phase.GetCount();
    magnitude.SetCount(m + kPlotPoints);
    phase.SetCount(p + kPlotPoints);
    // The pointers are taken after both arrays have grown, since growing can move their storage; m
    // and p skip the points that were there before.
    CascadeInto(magnitude.data() + m, phase.data() + p, sections, count, sampleRate);
}

void FillCascadeResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, const Biquad* sections,
                         int count, double sampleRate)
{
    magnitude.SetCount(kPlotPoints);
    phase.SetCount(kPlotPoints);
    CascadeInto(magnitude.data(), phase.data(), sections, count, sampleRate);
}

std::complex<double> BiquadAt(const Biquad& q, double frequency, double sampleRate)
{
    // Uses the true z^-1 = e^(-jw), so the argument of the result is the phase directly, without
    // the swap made in the grid loop.
    const std::complex<double> zi = std::polar(1.0, -kTwoPi * frequency / sampleRate);
    const std::complex<double> n = q.b0 + zi * (q.b1 + zi * q.b2);
    const std::complex<double> d = 1.0 + zi * (q.a1 + zi * q.a2);
    return n / d;
}

} // namespace sonvia

double PlotFrequency(int i)
{
    if (i >= 0 && i < sonvia::kPlotPoints)
        return GridFrequencies()[i];
    // Outside the grid the same formula continues: i = -20 gives about 5.15 Hz, one octave below
    // the first point.
    return 10.3087 * std::exp(i * GridStep());
}

void CalcBiquadResponse(zwxGraphicDataArray& magnitude, zwxGraphicDataArray& phase, double b0, double b1, double b2,
                        double a1, double a2, double sampleRate)
{
    const sonvia::Biquad q{b0, b1, b2, a1, a2};
    sonvia::AppendCascadeResponse(magnitude, phase, &q, 1, sampleRate);
}

void AddCurve(const zwxGraphicDataArray& source, zwxGraphicDataArray& target)
{
    const size_t n = source.GetCount();
    // Frequencies are not compared, only counts. Adding decibels corresponds to multiplying the
    // gains of filters in series.
    if (n == 0 || n != target.GetCount())
        return;
    const zwxGraphicData* s = source.data();
    zwxGraphicData* t = target.data();
    for (size_t i = 0; i < n; ++i)
        t[i].value += s[i].value;
}

void AddPhaseCurve(const zwxGraphicDataArray& source, zwxGraphicDataArray& target)
{
    const size_t n = source.GetCount();
    if (n == 0 || n != target.GetCount())
        return;
    const zwxGraphicData* s = source.data();
    zwxGraphicData* t = target.data();
    // Wrapping at each addition keeps the running sum in range: 170 + 30 gives -160.
    for (size_t i = 0; i < n; ++i)
        t[i].value = sonvia::WrapPhase(t[i].value + s[i].value);
}

void SumCurves(std::span<const zwxGraphicDataArray* const> curves, zwxGraphicDataArray& total, bool phase)
{
    // The total is emptied before any curve is read, so it must not be one of the curves passed
    // in.
    total.Clear();
    if (curves.empty())
        return;
    // The first curve sets the length and the frequencies that the others must match; its phases
    // are copied without wrapping.
    total.AppendCopies(*curves.front());
    for (const zwxGraphicDataArray* curve : curves.subspan(1)) {
        if (phase)
            AddPhaseCurve(*curve, total);
        else
            AddCurve(*curve, total);
    }
}
