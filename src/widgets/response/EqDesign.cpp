/*
 * Turns the settings of one equaliser band into the coefficients of one second-order section. The
 * two public band functions decide between the identity and a designed filter, then pass the
 * band's plain integers to the matching design function. That function reads gain, frequency and
 * bandwidth from lookup tables and either describes an analogue prototype for Bilinear or fills in
 * the digital coefficients itself. Nothing is kept between calls.
 */
#include "widgets/response/EqDesign.h"

#include "model/CDynEq.h"
#include "model/CParEq.h"
#include "widgets/response/ResponseTables.h"

namespace {

// Bandwidth factor of the peaking filters: the +15 dB entry of the gain table's
// bandwidth column, applied at every gain.
constexpr int kPeakQRow = 151;
// Rows from 76 up take the boost formulas, lower rows the cut formulas.
constexpr int kUnityGainRow = 76;
constexpr double kPeakQ = 1.03320647291141;

// At the centre (s = j) the s^2 and constant terms cancel and g/q over 1/q leaves g; far away on
// both sides the gain tends to 1. With g = 2 the peak is about 6 dB.
sonvia::Biquad Peaking(double omega, double g, double q)
{
    return sonvia::Bilinear(omega, 1.0, g / q, 1.0, 1.0, 1.0 / q, 1.0);
}

// The numerator is g(1 + z^-1)^2, a double zero at half the sample rate.
sonvia::Biquad LowPassCell(double g, double a1, double a2)
{
    return {g, 2.0 * g, g, a1, a2};
}

// The numerator is g(1 - z^-1)^2, a double zero at 0 Hz.
sonvia::Biquad HighPassCell(double g, double a1, double a2)
{
    return {g, -2.0 * g, g, a1, a2};
}

// Reads five neighbouring columns, which must be stored in the order b0, b1, b2, a1, a2.
sonvia::Biquad TableSection(double (*table)(int, int, double), int freq, int first, double rate)
{
    return {table(freq, first, rate), table(freq, first + 1, rate), table(freq, first + 2, rate),
            table(freq, first + 3, rate), table(freq, first + 4, rate)};
}

sonvia::Biquad DesignEq(int type, int freq, int bandIndex, int gain, int slope, double rate)
{
    using sonvia::Bilinear;
    const double omega = EqTableOmega(freq, rate);
    const double g = EqTableGain(gain, 0, rate);
    const double a = EqTableGain(gain, 1, rate);
    const double r = EqTableGain(gain, 2, rate);
    const double q = EqTableBandQ(freq, bandIndex, rate);
    const double qr = EqTableResonantQ(bandIndex, rate);

    switch (type) {
    case 0: {
        const double k = EqTableGain(kPeakQRow, 4, rate);
        // Multiplying by g in a cut makes it the exact inverse of the boost by 1/g. With q * k =
        // 1, g = 2 gives (s^2 + 2s + 1) / (s^2 + s + 1), and g = 0.5 gives the same fraction
        // upside down.
        const double qq = gain >= kUnityGainRow ? q * k : q * k * g;
        return Peaking(omega, g, qq);
    }
    case 1: {
        // The depth comes from gain row 0, so the band's own gain has no effect on this type.
        const double depth = EqTableGain(0, 0, rate);
        const double qq = q * EqTableGain(0, 1, rate);
        return Bilinear(omega, 1.0, depth / qq, 1.0, 1.0, 1.0 / qq, 1.0);
    }
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7: {
        // Types 2 to 4 and 5 to 7 each run through variants 0, 1, 2; the first two use fixed table
        // entries and only the third uses the band's slope.
        const int variant = (type - 2) % 3;
        const double s = EqTableShelfQ(variant == 0 ? 0 : variant == 1 ? 10 : slope, rate);
        // Here the gain is a^2 at 0 Hz and 1 at high frequencies. The other formula is the reverse
        // kind of shelf: 1 at 0 Hz and g at the top.
        if (type <= 4)
            return Bilinear(omega, 1.0, r / s, a, 1.0, 1.0 / (r * s), 1.0 / a);
        return Bilinear(omega, g, a * r / s, a, 1.0, r / s, a);
    }
    case 8:
        return Bilinear(omega, 0.0, 0.0, 1.0, 1.0, 1.0 / qr, 1.0);
    case 9:
        return Bilinear(omega, 0.0, 1.0 / q, 0.0, 1.0, 1.0 / q, 1.0);
    case 10:
        return Bilinear(omega, 1.0, 0.0, 0.0, 1.0, 1.0 / qr, 1.0);
    case 11: {
        const double t = EqTableAllpass(bandIndex, rate);
        // Numerator and denominator hold the same two coefficients in reverse order, so the
        // magnitude is 1 everywhere and only the phase turns. With omega = 2t, c is 0 and a
        // one-sample delay remains.
        const double c = (omega - 2.0 * t) / (omega + 2.0 * t);
        return {c, 1.0, 0.0, c, 0.0};
    }
    case 12:
        return Bilinear(omega, 1.0, -1.0 / qr, 1.0, 1.0, 1.0 / qr, 1.0);
    case 14:
        return LowPassCell(XoverTableBw24(freq, 0, rate), XoverTableBw24(freq, 1, rate), XoverTableBw24(freq, 2, rate));
    case 15:
        return LowPassCell(XoverTableBw24(freq, 3, rate), XoverTableBw24(freq, 4, rate), XoverTableBw24(freq, 5, rate));
    case 16:
        return LowPassCell(XoverTableBw48(freq, 6, rate), XoverTableBw48(freq, 7, rate), XoverTableBw48(freq, 8, rate));
    case 17:
        return LowPassCell(XoverTableBw48(freq, 9, rate), XoverTableBw48(freq, 10, rate),
                           XoverTableBw48(freq, 11, rate));
    case 18:
        return TableSection(XoverTableBessel48, freq, 10, rate);
    case 19:
        return TableSection(XoverTableBessel48, freq, 15, rate);
    case 20:
        // Shares feedback columns 1 and 2 with the low-pass of type 14; only the gain column
        // differs. Types 21 to 23 pair with 15 to 17 in the same way.
        return HighPassCell(XoverTableBw24(freq, 6, rate), XoverTableBw24(freq, 1, rate), XoverTableBw24(freq, 2, rate));
    case 21:
        return HighPassCell(XoverTableBw24(freq, 7, rate), XoverTableBw24(freq, 4, rate), XoverTableBw24(freq, 5, rate));
    case 22:
        return HighPassCell(XoverTableBw48(freq, 14, rate), XoverTableBw48(freq, 7, rate),
                            XoverTableBw48(freq, 8, rate));
    case 23:
        return HighPassCell(XoverTableBw48(freq, 15, rate), XoverTableBw48(freq, 10, rate),
                            XoverTableBw48(freq, 11, rate));
    case 24:
        return TableSection(XoverTableBessel48, freq, 30, rate);
    case 25:
        return TableSection(XoverTableBessel48, freq, 35, rate);
    default:
        // 13 ("Allpass var.") has no design and draws flat, as does any unknown type.
        return sonvia::Biquad{};
    }
}

sonvia::Biquad DesignDynEq(int type, int freq, int bandIndex, int gain, double rate)
{
    const double g = EqTableGain(gain, 0, rate);
    const double omega = EqTableOmega(freq, rate);
    const double k = omega / 2.0;
    const bool boost = gain >= kUnityGainRow;
    switch (type) {
    case 0: {
        const double bw = (rate == 96000.0 || rate == 48000.0) ? kPeakQ : 0.0;
        double q = EqTableBandQ(freq, bandIndex, rate) * bw;
        if (!boost)
            q *= g;
        return Peaking(omega, g, q);
    }
    // First-order shelf with gain g at 0 Hz and 1 at half the sample rate. For g = 2 and k = 1 the
    // boost gives b0 = 1.5, b1 = 0.5, a1 = 0, hence 2 and 1. The cut is the inverse of the boost
    // by 1/g.
    case 1:
        if (boost)
            return {(g * k + 1.0) / (k + 1.0), (g * k - 1.0) / (k + 1.0), 0.0, (k - 1.0) / (k + 1.0), 0.0};
        return {g * (k + 1.0) / (g + k), g * (k - 1.0) / (g + k), 0.0, (k - g) / (g + k), 0.0};
    // The mirror case: gain 1 at 0 Hz and g at half the sample rate.
    case 2:
        if (boost)
            return {(g + k) / (k + 1.0), (k - g) / (k + 1.0), 0.0, (k - 1.0) / (k + 1.0), 0.0};
        return {g * (k + 1.0) / (g * k + 1.0), g * (k - 1.0) / (g * k + 1.0), 0.0, (g * k - 1.0) / (g * k + 1.0),
                0.0};
    default:
        return sonvia::Biquad{};
    }
}

} // namespace

namespace sonvia {

Biquad Bilinear(double omega, double c2, double c1, double c0, double d2, double d1, double d0)
{
    // Substitutes s = (2 / omega)(1 - z^-1) / (1 + z^-1) and multiplies through by omega^2 (1 +
    // z^-1)^2, which leaves plain polynomials in z^-1.
    const double w2 = omega * omega;
    const double b0 = 4.0 * c2 + 2.0 * omega * c1 + w2 * c0;
    const double b1 = 2.0 * w2 * c0 - 8.0 * c2;
    const double b2 = 4.0 * c2 - 2.0 * omega * c1 + w2 * c0;
    const double a0 = 4.0 * d2 + 2.0 * omega * d1 + w2 * d0;
    const double a1 = 2.0 * w2 * d0 - 8.0 * d2;
    const double a2 = 4.0 * d2 - 2.0 * omega * d1 + w2 * d0;
    // Biquad has no a0 and assumes it is 1, so everything is divided by it. For omega = 2 and a
    // low-pass with all d = 1, a0 is 12 and b becomes 1/3, 2/3, 1/3.
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

Biquad EqBandBiquad(const CParEq* band, double sampleRate, bool force)
{
    if (!band || (band->Flat.value != 0 && !force))
        return Biquad{};
    return DesignEq(band->Type.value, band->Freq.value, band->Band.value, band->Gain.value, band->Slope.value,
                    sampleRate);
}

Biquad DynEqBandBiquad(const CDynEq* band, double sampleRate, bool force)
{
    // The sense is opposite to Flat above: only the value 1 lets the filter through unless forced.
    if (!band || (band->Byp.value != 1 && !force))
        return Biquad{};
    return DesignDynEq(band->Type.value, band->Freq.value, band->Band.value, band->Gain.value, sampleRate);
}

} // namespace sonvia
