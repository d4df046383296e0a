/*
 * Turns raw parameter indices into report text: the numeric formatters apply a fixed step and
 * offset, have PrintNumber write the result and add the unit, while ratio and knee texts come from
 * label tables and EQ shapes from FormatShape.
 */
#include "report/ReportFormat.h"

#include "devices/LabelLists.h"
#include "devices/scales/SpeedOfSoundTable.h"
#include "devices/scales/ValueScales.h"

namespace sonvia {

namespace {

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// 0.2 x n formed in single precision, the offset taken in double, the result rounded to float.
float SingleStep(int n, float step, double offset)
{
    const float product = step * static_cast<float>(n);
    return static_cast<float>(product + offset);
}

} // namespace

// The times are samples / sampleRate; the distances multiply that by the speed of sound. At 48000
// Hz, 96 samples give 2000.0 us or 2.000 ms, and with a speed of 340 m/s they give 0.68 m.
wxString FormatDelay(int samples, int temperatureIndex, int unit, double sampleRate)
{
    const double s = samples;
    const double c = SpeedOfSound(temperatureIndex);
    switch (unit) {
    case 0:
        return PrintNumber("%4.1f", s / sampleRate * 1000000) + " us";
    case 1:
        return PrintNumber("%4.3f", s / sampleRate * 1000) + " ms";
    case 2:
        return PrintNumber("%4.1f", s * c / sampleRate * 1000) + " mm";
    case 3:
        return PrintNumber("%4.2f", s * c / sampleRate) + " m";
    case 4:
        return PrintNumber("%4.2f", s * c / sampleRate * 1000 / 25.4) + " in";
    case 5:
        return PrintNumber("%4.1f", s * c / sampleRate / 0.3048) + " ft";
    default:
        return wxString();
    }
}

// Index 0 is -44.0 dB and index 220 is +0.0 dB.
wxString FormatThresholdMinus44(int n)
{
    return PrintNumber("%+3.1f", SingleStep(n, 0.2f, -44.0)) + " dB";
}

wxString FormatThresholdMinus23(int n)
{
    return PrintNumber("%+3.1f", SingleStep(n, 0.2f, -23.0)) + " dB";
}

wxString FormatAttack(int n)
{
    return PrintNumber("%3.0f", static_cast<float>(n + 1.0)) + " ms";
}

// Index 0 is 0.01 s and index 99 is 1.00 s.
wxString FormatRelease(int n)
{
    return PrintNumber("%1.2f", SingleStep(n, 0.01f, 0.01)) + " s";
}

wxString GetRatioLabel(int n)
{
    return LabelText(RatioLabels, n);
}

wxString GetKneeLabel(int n)
{
    return LabelText(KneeLabels, n);
}

wxString FormatEqShape(int n, int type, int shapeOption)
{
    return FormatShape(type, n, shapeOption);
}

wxString FormatDynEqShape(int n, int type, int shapeOption)
{
    // Parametric as the EQ band of type 0, the shelves as one of type 2.
    if (type == 0)
        return FormatShape(0, n, shapeOption);
    if (type == 1 || type == 2)
        return FormatShape(2, n, shapeOption);
    return wxString();
}

wxString FormatDynEqThreshold(int n)
{
    return PrintNumber("%.1f", SingleStep(n, 0.2f, -23.0)) + " dB";
}

// Measured in FormatAttack's n + 1 ms, classes 0 to 5 end at 1, 4, 8, 20, 40 and 80 ms: index 7 is
// 8 ms and falls in class 2, index 8 in class 3.
int DynEqTimeClass(int n)
{
    if (n <= 0)
        return 0;
    if (n <= 3)
        return 1;
    if (n <= 7)
        return 2;
    if (n <= 19)
        return 3;
    if (n <= 39)
        return 4;
    if (n <= 79)
        return 5;
    return 6;
}

wxString FormatLevelTrim(int n)
{
    return PrintNumber("%+2.1f", static_cast<float>(0.2 * n - 6.0)) + " dB";
}

// Index 50 is 20 degrees C, or 20 x 9 / 5 + 32 = 68.0 degrees F.
wxString FormatTemperature(int i, int unit)
{
    if (unit == 0)
        return PrintNumber("%2.0f", i - 30.0) + kDegree + "C";
    if (unit == 1)
        return PrintNumber("%3.1f", (i - 30.0) * 9 / 5 + 32) + kDegree + "F";
    return wxString();
}

// Index 0 prints as dashes, not as a gain; from 1 on, 1 is -15.0 dB and 76 is 0.0 dB.
wxString FormatGeqGain(int n)
{
    if (n == 0)
        return "---";
    return PrintNumber("%.1f", 0.2 * (n - 76)) + " dB";
}

wxString FormatSceneValue(int v, int kind, int channel)
{
    // Kinds 1 and 2 use the value only for channels 0 to 9 and print +0.0 dB for others. On such a
    // channel, kind 1 reaches +0.0 dB at v = 150.
    const bool channelValue = channel >= 0 && channel <= 9;
    switch (kind) {
    case 0:
        return v == 1 ? "On" : "Off";
    case 1:
        return PrintNumber("%+2.1f", channelValue ? static_cast<float>(0.2 * v - 30.0) : 0.0f) + " dB";
    case 2:
        // The threshold of the editor's event row: 0.2 dB steps from -23 dB.
        return PrintNumber("%+3.1f", channelValue ? SingleStep(v, 0.2f, -23.0) : 0.0f) + " dB";
    case 3:
        return wxString::Format("%2d", v + 1);
    default:
        return wxString();
    }
}

} // namespace sonvia
