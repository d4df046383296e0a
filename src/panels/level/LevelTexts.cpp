/*
 * Converts between the whole-number indexes the device parameters use and the texts in the boxes.
 * Each parser undoes its formatter by passing the matching offset and step to ReadIndex.
 * ReleaseForAttack applies the timing rule on the same index scales.
 */
#include "panels/level/LevelTexts.h"

#include <cmath>

#include "devices/LabelLists.h"
#include "devices/scales/ValueScales.h"

namespace sonvia {

namespace {

// Reads the number and applies index = floor(x * scale + offset + 0.5).
bool ReadIndex(wxString& text, const char* unit, double offset, double divisor, int& index)
{
    double x = 0;
    // On failure the index is left unchanged, so callers must look at the result first.
    if (!ReadNumber(text, unit, x) || std::isnan(x))
        return false;
    // For a level of "-12 dB", (-12 + 30) / 0.2 + 0.5 is 90.5, giving index 90, which LevelToText
    // shows as -12 dB again.
    index = SaturatedIndex(std::floor((x + offset) / divisor + 0.5));
    return true;
}

} // namespace

wxString LevelToText(int n)
{
    return FormatLevel(n);
}

bool LevelFromText(wxString& text, int& index)
{
    return ReadIndex(text, "db", 30.0, 0.2, index);
}

wxString LimiterThresholdToText(int n)
{
    return PrintNumber("%+3.1f", static_cast<float>(0.2 * n - 44.0)) + " dB";
}

bool LimiterThresholdFromText(wxString& text, int& index)
{
    return ReadIndex(text, "db", 44.0, 0.2, index);
}

wxString CompThresholdToText(int n)
{
    return PrintNumber("%+3.1f", static_cast<float>(0.2 * n - 23.0)) + " dB";
}

bool CompThresholdFromText(wxString& text, int& index)
{
    return ReadIndex(text, "db", 23.0, 0.2, index);
}

wxString AttackToText(int n)
{
    return PrintNumber("%3.0f", static_cast<float>(n + 1)) + " ms";
}

bool AttackFromText(wxString& text, int& index)
{
    // The offset is negative because index 0 means 1 ms: "20 ms" gives index 19.
    return ReadIndex(text, "ms", -1.0, 1.0, index);
}

wxString ReleaseToText(int n)
{
    return PrintNumber("%1.2f", static_cast<float>(0.01 * n + 0.01)) + " s";
}

bool ReleaseFromText(wxString& text, int& index)
{
    return ReadIndex(text, "s", -0.01, 0.01, index);
}

wxString TrimToText(int n)
{
    return PrintNumber("%+2.1f", static_cast<float>(0.2 * n - 6.0)) + " dB";
}

bool TrimFromText(wxString& text, int& index)
{
    return ReadIndex(text, "db", 6.0, 0.2, index);
}

wxString RatioToText(int index, bool limiter)
{
    // The index is ignored while the limiter is on.
    if (limiter)
        return LabelText(RatioLabels, 15);
    return LabelText(RatioLabels, index);
}

wxString KneeToText(int index)
{
    return LabelText(KneeLabels, index);
}

int ReleaseForAttack(int attack, int release)
{
    // Attack index 19 is 20 ms and requires 0.1 s. Release index 4 is only 0.05 s, so the result
    // is (0.1 - 0.01) / 0.01 = 9, which is 0.10 s. The result is not clamped to the release
    // limits.
    const double required = (attack + 1) * 0.001 * 5;
    // The release time in single precision, as the device firmware has it.
    const float releaseTime = 0.01f * static_cast<float>(release) + 0.01f;
    if (!(required > releaseTime))
        return -1;
    return SaturatedIndex(std::floor((required - 0.01) / 0.01 + 0.5));
}

} // namespace sonvia
