/*
 * Converts parameter indices to physical values and texts, and typed texts back to indices. The
 * format functions compute a value and print it through PrintNumber; the parsers get a number from
 * ReadNumber and turn it into an index through SaturatedIndex, so extreme input still gives a
 * defined int. Both text directions share one C locale object, which keeps the decimal point the
 * same for printing and reading.
 */
#include "devices/scales/ValueScales.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <locale.h>

#include "util/NameText.h"

namespace sonvia {

namespace {

// ln 2 and the step of 1/20 octave as the single-precision values they always were.
const double kFreqStep = static_cast<double>(static_cast<float>(0.693147182464599609375) / 20.0f);
constexpr double kLowestHz = 15.625;
constexpr int kGainZero = 76;
constexpr int kLastBandwidthIndex = 59;

locale_t CLocale()
{
    // Created on the first call and kept for the life of the program.
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

} // namespace

wxString PrintNumber(const char* format, double value)
{
    char buffer[64];
    // uselocale changes the locale of the calling thread only, and it is put back before anything
    // else runs.
    const locale_t previous = uselocale(CLocale());
    const int n = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    if (n < 0)
        return wxString();
    return wxString::FromAscii(buffer);
}

bool ReadNumber(wxString& text, const char* unit, double& value)
{
    if (text.empty())
        return false;
    text.MakeLower();
    if (unit != nullptr) {
        const size_t at = text.find(unit);
        if (at != wxString::npos)
            text.erase(at, wxString(unit).length());
    }
    StripBlanks(text);
    // Keeps the converted bytes alive while begin and end point into them.
    const wxScopedCharBuffer chars = text.utf8_str();
    const char* begin = chars.data();
    char* end = nullptr;
    const double x = strtod_l(begin, &end, CLocale());
    // A number beyond a double's range reads as the infinity of its sign, one too small
    // for it as 0: the callers' clamps take them to the nearer limit.
    if (end == begin || *end != '\0')
        return false;
    value = x;
    return true;
}

int SaturatedIndex(double x)
{
    // NaN is tested first because it fails both comparisons below, and casting it to int is
    // undefined. The limits are tested before the cast for the same reason.
    if (std::isnan(x))
        return kIndexOutOfRange;
    if (x <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (x >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(x);
}

double FreqIndexToHz(int n)
{
    return kLowestHz * std::exp(kFreqStep * n);
}

int HzToFreqIndex(double hz)
{
    // The added 0.5 and floor round to the nearest index: 1000 Hz is 64 times 15.625, six octaves,
    // so 6 x 20 = 120. The logarithm of 0 is minus infinity and that of a negative number is NaN,
    // so both end as the smallest int.
    return SaturatedIndex(std::floor((1.0 / kFreqStep) * std::log(hz / kLowestHz) + 0.5));
}

double GainIndexToDb(int n)
{
    return (n - 76.0) * 0.2;
}

int DbToGainIndex(double db)
{
    return SaturatedIndex(std::floor(db / 0.2 + kGainZero + 0.5));
}

double BandwidthIndexToQ(int n)
{
    // Index 19 is one octave, which gives a Q of about 1.41.
    const double b = (n + 1.0) * 0.05;
    return std::pow(2.0, b / 2.0) / (std::pow(2.0, b) - 1.0);
}

wxString FormatFreq(int n)
{
    const double hz = FreqIndexToHz(n);
    // The decimal is dropped above 100 Hz: index 53 prints as 98.1 Hz, index 54 as 102 Hz.
    return PrintNumber(hz > 100.0 ? "%3.0f" : "%3.1f", hz) + " Hz";
}

wxString FormatGain(int n)
{
    // Index 0 stands for silence here and not for the -15.2 dB that the formula would give.
    if (n == 0)
        return "-inf";
    return PrintNumber("%+.1f", GainIndexToDb(n)) + " dB";
}

wxString FormatLevel(int n)
{
    // Index 150 is 0 dB, so it prints as "+0.0 dB".
    return PrintNumber("%+2.1f", static_cast<float>(0.2 * n - 30.0)) + " dB";
}

wxString FormatSlope(int n)
{
    return PrintNumber("%2.1f", static_cast<float>(6.0 + 0.5 * n)) + " dB/oct";
}

wxString FormatShape(int type, int n, int shapeOption)
{
    switch (type) {
    case 0:
    case 1:
    case 9:
        if (shapeOption == kEqShapeQ)
            return PrintNumber("%.2f", BandwidthIndexToQ(n)) + " (Q)";
        if (shapeOption == kEqShapeOctaves)
            return PrintNumber("%.2f", 0.05 * (n + 1)) + " oct";
        return wxString();
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 10:
    case 12:
    case 13:
        // These types ignore shapeOption; Q falls as the index rises, from 3.30 at index 0 to 0.35
        // at index 59.
        return PrintNumber("%.2f", 3.3 - 0.05 * n) + " (Q)";
    case 11: {
        // Each index is 3 degrees, so 0 gives -3 and 58 gives -177; from index 59 on the value is
        // -179, not -180.
        const double degrees = n < kLastBandwidthIndex ? -3.0 * (n + 1) : -179.0;
        return PrintNumber("%3.0f", degrees) + wxString::FromUTF8("\xC2\xB0");
    }
    default:
        return wxString();
    }
}

bool ParseFreq(wxString& text, int& index)
{
    double x = 0;
    if (!ReadNumber(text, "hz", x))
        return false;
    index = HzToFreqIndex(x);
    return true;
}

bool ParseGain(wxString& text, int& index)
{
    double x = 0;
    if (!ReadNumber(text, "db", x))
        return false;
    index = DbToGainIndex(x);
    return true;
}

bool ParseLevel(wxString& text, int& index)
{
    double x = 0;
    if (!ReadNumber(text, "db", x))
        return false;
    // The inverse of FormatLevel, rounded to the nearest step: 0 dB gives 150.
    index = SaturatedIndex(std::floor((x + 30.0) / 0.2 + 0.5));
    return true;
}

bool ParseSlope(wxString& text, int& index)
{
    double x = 0;
    if (!ReadNumber(text, "db/oct", x))
        return false;
    // A slope between two steps goes to the lower one: 6.7 gives 1.4 and so index 1, which is 6.5
    // dB/oct.
    index = SaturatedIndex(std::floor((x - 6.0) * 2.0));
    return true;
}

bool ParseShape(wxString&, int&)
{
    return false;
}

} // namespace sonvia
