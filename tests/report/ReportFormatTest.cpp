/*
 * Checks, as a table of calls and expected strings, how raw device settings become the text of
 * report cells. Most settings are step numbers that a formatter scales and shifts, and several
 * formatters also take a unit or kind code, for which an unknown value gives an empty string.
 */
#include "devices/LabelLists.h"
#include "report/ReportFormat.h"

using namespace sonvia;

TEST(ReportFormat, CellTexts)
{
    // Converted from UTF-8 explicitly, so the degree sign does not depend on the machine's locale.
    const wxString deg = wxString::FromUTF8("\xC2\xB0");
    // The rows can be worked out by hand. A delay of 96 samples lasts 1 ms at 96000 per second and
    // 2 ms at 48000, so the distances double too. Temperature steps start at -30 degrees C: 90
    // gives 60 C, which is 140 F. Thresholds rise by 0.2 dB a step, so 220 steps from -44 dB reach
    // 0. Graphic EQ gain has its zero at 76, and 151 is 75 steps of 0.2 dB above it, or 15 dB.
    struct Case {
        wxString got;
        wxString expected;
    } cases[] = {
        {FormatDelay(96, 50, 0, 96000), "1000.0 us"},
        {FormatDelay(96, 50, 1, 96000), "1.000 ms"},
        {FormatDelay(96, 50, 2, 96000), "343.3 mm"},
        {FormatDelay(96, 50, 3, 96000), "0.34 m"},
        {FormatDelay(96, 50, 4, 96000), "13.52 in"},
        {FormatDelay(96, 50, 5, 96000), " 1.1 ft"},
        {FormatDelay(96, 50, 0, 48000), "2000.0 us"},
        {FormatDelay(96, 50, 1, 48000), "2.000 ms"},
        {FormatDelay(96, 50, 2, 48000), "686.6 mm"},
        {FormatDelay(96, 50, 3, 48000), "0.69 m"},
        {FormatDelay(96, 50, 4, 48000), "27.03 in"},
        {FormatDelay(96, 50, 5, 48000), " 2.3 ft"},
        {FormatDelay(0, 50, 0, 96000), " 0.0 us"},
        {FormatDelay(96, 50, 6, 96000), ""},
        {FormatTemperature(0, 0), "-30" + deg + "C"},
        {FormatTemperature(0, 1), "-22.0" + deg + "F"},
        {FormatTemperature(30, 0), " 0" + deg + "C"},
        {FormatTemperature(30, 1), "32.0" + deg + "F"},
        {FormatTemperature(90, 1), "140.0" + deg + "F"},
        {FormatTemperature(30, 2), ""},
        {FormatThresholdMinus44(0), "-44.0 dB"},
        {FormatThresholdMinus44(220), "+0.0 dB"},
        {FormatThresholdMinus23(0), "-23.0 dB"},
        {FormatThresholdMinus23(115), "+0.0 dB"},
        {FormatDynEqThreshold(115), "0.0 dB"},
        {FormatDynEqThreshold(120), "1.0 dB"},
        {FormatAttack(0), "  1 ms"},
        {FormatAttack(99), "100 ms"},
        {FormatRelease(0), "0.01 s"},
        {FormatRelease(14), "0.15 s"},
        {FormatRelease(99), "1.00 s"},
        {FormatLevelTrim(0), "-6.0 dB"},
        {FormatLevelTrim(30), "+0.0 dB"},
        {FormatGeqGain(0), "---"},
        {FormatGeqGain(76), "0.0 dB"},
        {FormatGeqGain(151), "15.0 dB"},
        {FormatEqShape(19, 0, 0), "1.41 (Q)"},
        {FormatEqShape(19, 0, 1), "1.00 oct"},
        {FormatEqShape(19, 0, 2), ""},
        {FormatDynEqShape(19, 0, 1), "1.00 oct"},
        {FormatDynEqShape(0, 1, 0), "3.30 (Q)"},
        {FormatDynEqShape(0, 3, 0), ""},
        {GetRatioLabel(15), "limiter"},
        {GetKneeLabel(1), "Soft1"},
        {FormatSceneValue(2, 0, 1), "Off"},
        {FormatSceneValue(1, 0, 1), "On"},
        {FormatSceneValue(0, 3, 1), " 1"},
        {FormatSceneValue(77, 1, 10), "+0.0 dB"},
        {FormatSceneValue(150, 1, 1), "+0.0 dB"},
        // The threshold the editor's event row sets: 0.2 dB steps from -23 dB.
        {FormatSceneValue(45, 2, 1), "-14.0 dB"},
        {FormatSceneValue(45, 4, 1), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected);

    // The pairs sit on the edges of the classes, where an off-by-one shows: 3 is still class 1 and
    // 4 is already class 2, 7 is still class 2 and 8 is class 3. A negative number falls into
    // class 0.
    const std::pair<int, int> classes[] = {{-1, 0}, {0, 0}, {3, 1}, {4, 2}, {7, 2}, {8, 3}, {79, 5}, {80, 6}};
    for (const auto& [n, expected] : classes)
        EXPECT_EQ(DynEqTimeClass(n), expected) << n;
    // The class number is the index into the label list, so the two must stay in the same order.
    EXPECT_EQ(LabelText(DynEqTimeLabels, DynEqTimeClass(80)), "Slow 2");
}
