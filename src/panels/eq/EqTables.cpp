/*
 * Converts between the raw codes of EQ and crossover filters and what their rows show or accept as
 * text. The functions keep no state, and the type alone decides which defaults, list position or
 * shape formula applies. Shape parsing works on the caller's string and writes the index only on
 * success.
 */
#include "panels/eq/EqTables.h"

#include <cmath>

#include "devices/scales/ValueScales.h"

namespace sonvia {

namespace {

constexpr int kLastBandwidthIndex = 59;

// A typed number that is finite: "inf" and "nan" read as numbers but are no shape.
bool ReadFinite(wxString& text, const char* unit, double& x)
{
    return ReadNumber(text, unit, x) && std::isfinite(x);
}

} // namespace

EqTypeDefaults GetEqTypeDefaults(int type, bool clear)
{
    switch (type) {
    case 0:
    case 9:
        return {76, 19, 0, false};
    case 1:
        return {0, 19, 0, false};
    case 2:
    case 4:
    case 5:
    case 7:
    case 8:
    case 10:
        return {76, 52, 0, false};
    case 3:
    case 6:
    case 12:
    case 13:
        return {76, 52, 12, false};
    case 11:
        return {76, 14, 0, false};
    default:
        return clear ? EqTypeDefaults{76, 19, 0, false} : EqTypeDefaults{76, 8, 12, true};
    }
}

int XoverTypeToListIndex(int code)
{
    if (code >= 1 && code <= 12)
        return code;
    // High-pass code 15 shows as position 3, and XoverListIndexToType(3, 1) gives 15 again.
    if (code >= 13 && code <= 24)
        return code - 12;
    return 0;
}

int XoverListIndexToType(int position, int rowKind)
{
    // Position 0 stays code 0 on both kinds of row, so "not active" never turns into code 12.
    return position != 0 && rowKind == 1 ? position + 12 : position;
}

bool ParseBandShape(int type, wxString& text, int shapeOption, int& index)
{
    double x = 0;
    switch (type) {
    case 0:
    case 1:
    case 9:
        if (shapeOption == kEqShapeQ) {
            if (!ReadFinite(text, "(q)", x) || x <= 0.0)
                return false;
            // Turns Q into octaves, then into steps of 0.05 octave counted from 0. A Q of 1 gives
            // about 1.388 octaves, rounded to 28 steps, so index 27.
            const double octaves = 2.8854 * std::log((std::sqrt(4.0 * x * x + 1.0) + 1.0) / (2.0 * x));
            index = SaturatedIndex(std::floor(octaves / 0.05 + 0.5) - 1.0);
            return true;
        }
        if (shapeOption == kEqShapeOctaves) {
            if (!ReadFinite(text, "oct", x))
                return false;
            index = SaturatedIndex(std::floor(x / 0.05 + 0.5) - 1.0);
            return true;
        }
        return false;
    case 8:
    case 10:
    case 12:
    case 13:
        if (!ReadFinite(text, "(q)", x) || x <= 0.0)
            return false;
        // Runs downwards: a higher Q gives a lower index. A Q of 0.7 gives 2.6 / 0.05 = 52.
        index = SaturatedIndex(std::floor((3.3 - x) / 0.05 + 0.5));
        return true;
    case 11: {
        const wxString degree = wxString::FromUTF8("\xC2\xB0");
        // The degree sign is optional and is cut from the caller's text before the number is read.
        const size_t at = text.find(degree);
        if (at != wxString::npos)
            text.erase(at, degree.length());
        if (!ReadFinite(text, nullptr, x))
            return false;
        // The sign is dropped and each step is 3 degrees: -45 gives 15 - 1 = 14. From 179 degrees
        // up the last index, 59, is used.
        index = std::abs(x) < 179.0 ? SaturatedIndex(std::floor(std::abs(x) / 3.0 + 0.5) - 1.0) : kLastBandwidthIndex;
        return true;
    }
    default:
        return false;
    }
}

} // namespace sonvia
