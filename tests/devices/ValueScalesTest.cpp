/*
 * Checks the conversions between a parameter's integer index and the text a user sees or types,
 * and the speed of sound table. Formatters turn an index into text; parsers return whether the
 * text was accepted and write the index through a reference, which must stay untouched on refusal.
 * Parsers do not limit the index to the scale, so the tests expect values outside it and leave
 * clamping to the caller. Neither direction may depend on the user's locale.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "devices/scales/SpeedOfSoundTable.h"
#include "devices/scales/ValueScales.h"

using namespace sonvia;

namespace {

using Formatter = wxString (*)(int);
using Parser = bool (*)(wxString&, int&);

// Pairs a formatter with its parser over an inclusive index range in which each text must lead
// back to its own index.
struct Scale {
    const char* name;
    Formatter format;
    Parser parse;
    int first, last;
};

// Gain starts at 1 because index 0 reads "-inf", which parses to kIndexOutOfRange and not back to
// 0.
const Scale kScales[] = {
    {"freq", FormatFreq, ParseFreq, 0, 220},
    {"gain", FormatGain, ParseGain, 1, 151},
    {"level", FormatLevel, ParseLevel, 0, 180},
    {"slope", FormatSlope, ParseSlope, 0, 12},
};

} // namespace

// Twenty steps double the frequency from 15.625 Hz, so index 120 is six octaves up, 15.625 x 64 =
// 1000. The small excess comes from the single-precision step and grows with the index.
TEST(ValueScales, FrequencyStepIsTheSinglePrecisionTwentiethOfAnOctave)
{
    // The tolerance is tighter than the excess: an exact 1000 would miss by 1.1e-5 and fail, which
    // guards the step's precision.
    EXPECT_NEAR(FreqIndexToHz(120), 1000.0000114, 1e-7);
    EXPECT_NEAR(FreqIndexToHz(220), 32000.00067, 1e-5);
    EXPECT_EQ(FreqIndexToHz(0), 15.625);
    EXPECT_NEAR(GainIndexToDb(151), 15.0, 1e-12);
    // Index 19 is a bandwidth of one octave, where Q = sqrt(2) / (2 - 1).
    EXPECT_NEAR(BandwidthIndexToQ(19), std::sqrt(2.0), 1e-12);
}

TEST(ValueScales, Texts)
{
    struct Case { Formatter format; int index; const char* text; };
    // Frequencies have one decimal below 100 Hz and none from there on. Gain and level move in
    // steps of 0.2 dB with zero at index 76 and 150, slope in steps of 0.5 dB per octave from 6.
    const Case cases[] = {
        {FormatFreq, 0, "15.6 Hz"},      {FormatFreq, 53, "98.1 Hz"},    {FormatFreq, 54, "102 Hz"},
        {FormatFreq, 119, "966 Hz"},     {FormatFreq, 120, "1000 Hz"},   {FormatFreq, 121, "1035 Hz"},
        {FormatFreq, 210, "22627 Hz"},   {FormatFreq, 220, "32000 Hz"},  {FormatGain, 0, "-inf"},
        {FormatGain, 1, "-15.0 dB"},     {FormatGain, 75, "-0.2 dB"},    {FormatGain, 76, "+0.0 dB"},
        {FormatGain, 151, "+15.0 dB"},   {FormatLevel, 0, "-30.0 dB"},   {FormatLevel, 1, "-29.8 dB"},
        {FormatLevel, 149, "-0.2 dB"},   {FormatLevel, 150, "+0.0 dB"},  {FormatLevel, 180, "+6.0 dB"},
        {FormatLevel, 165, "+3.0 dB"},   {FormatSlope, 0, "6.0 dB/oct"}, {FormatSlope, 1, "6.5 dB/oct"},
        {FormatSlope, 12, "12.0 dB/oct"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.index), c.text) << c.index;
}

// The type decides what the index means, and the option picks Q or octaves only for some types.
// Type 13 shows Q even when octaves are asked for, and type 11 shows degrees, -3 x (index + 1),
// held at -179 from index 59 on. Types without a shape and unknown options give an empty text.
TEST(ValueScales, ShapeTexts)
{
    struct Case { int type, index, option; const wxString text; };
    const wxString deg = wxString::FromUTF8("\xC2\xB0");
    const Case cases[] = {
        {0, 0, kEqShapeQ, "28.85 (Q)"},   {0, 0, kEqShapeOctaves, "0.05 oct"}, {0, 19, kEqShapeQ, "1.41 (Q)"},
        {1, 19, kEqShapeOctaves, "1.00 oct"}, {9, 59, kEqShapeQ, "0.40 (Q)"},  {0, 59, kEqShapeOctaves, "3.00 oct"},
        {0, 19, 2, ""},                   {2, 52, kEqShapeQ, "0.70 (Q)"},      {13, 0, kEqShapeOctaves, "3.30 (Q)"},
        {11, 0, kEqShapeQ, " -3" + deg},  {11, 14, kEqShapeQ, "-45" + deg},    {11, 58, kEqShapeQ, "-177" + deg},
        {11, 59, kEqShapeQ, "-179" + deg}, {11, 70, kEqShapeQ, "-179" + deg},  {14, 10, kEqShapeQ, ""},
        {25, 10, kEqShapeQ, ""},          {26, 10, kEqShapeQ, ""},             {-1, 10, kEqShapeQ, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatShape(c.type, c.index, c.option), c.text) << c.type << "/" << c.index << "/" << c.option;
    // Shape texts are display only: even one that FormatShape makes is refused, and the index
    // keeps its 7.
    wxString typed = "1.41 (Q)";
    int index = 7;
    EXPECT_FALSE(ParseShape(typed, index));
    EXPECT_EQ(index, 7);
}

// Every text a formatter makes reads back as its index.
TEST(ValueScales, EveryTextParsesBackToItsIndex)
{
    for (const Scale& s : kScales) {
        for (int n = s.first; n <= s.last; ++n) {
            // The parser takes a modifiable reference, so the message below formats the index
            // again instead of using this text.
            wxString text = s.format(n);
            int index = -12345;
            ASSERT_TRUE(s.parse(text, index)) << s.name << " " << n;
            EXPECT_EQ(index, n) << s.name << " " << s.format(n);
        }
    }
}

TEST(ValueScales, TypedTexts)
{
    constexpr int kUntouched = 4242;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    struct Case { Parser parse; const char* text; bool ok; int index; };
    const Case cases[] = {
        {ParseFreq, "1000 Hz", true, 120},
        {ParseFreq, "1000 HZ", true, 120},
        {ParseFreq, "1000hz", true, 120},
        {ParseFreq, "1200", true, 125},
        {ParseFreq, "20", true, 7},
        {ParseFreq, "1 kHz", false, kUntouched},
        {ParseFreq, "", false, kUntouched},
        {ParseFreq, "Hz", false, kUntouched},
        {ParseGain, "2.5dB", true, 89},
        {ParseGain, "-0.1", true, 76},
        {ParseGain, "0.1", true, 77},
        {ParseGain, "+ 3 dB", true, 91},
        {ParseGain, "3 db db", false, kUntouched},
        {ParseGain, "3,5", false, kUntouched},
        {ParseLevel, "3", true, 165},
        {ParseLevel, "-3", true, 135},
        {ParseLevel, "6", true, 180},
        {ParseLevel, "-30.1", true, -1},
        // Beyond a double: the nearer end of int; too small for one: 0.
        {ParseLevel, "1e999", true, kIntMax},
        {ParseLevel, "-1e999", true, kIndexOutOfRange},
        {ParseLevel, "1e-999", true, 150},
        {ParseGain, "1e-999 dB", true, 76},
        {ParseSlope, "7.5 dB/oct", true, 3},
        {ParseSlope, "7.4", true, 2},
        {ParseSlope, "5.9", true, -1},
        {ParseSlope, "7.5 dB", false, kUntouched},
        // Values beyond an index: the nearer end of int, which the caller's clamp takes to
        // its nearer limit; not a number: the smallest int, the caller's minimum.
        {ParseFreq, "0", true, kIndexOutOfRange},
        {ParseFreq, "-5 Hz", true, kIndexOutOfRange},
        {ParseFreq, "1e308", true, 20384},
        {ParseFreq, "1e999", true, kIntMax},
        {ParseGain, "-inf", true, kIndexOutOfRange},
        {ParseGain, "inf dB", true, kIntMax},
        {ParseGain, "nan", true, kIndexOutOfRange},
        {ParseLevel, "1e300", true, kIntMax},
        {ParseLevel, "-1e10", true, kIndexOutOfRange},
        {ParseSlope, "5e9", true, kIntMax},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        // Reset for each case, so a refused text that still wrote an index would be caught.
        int index = kUntouched;
        EXPECT_EQ(c.parse(text, index), c.ok) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
}

// A user locale with a decimal comma changes neither texts nor reading.
TEST(ValueScales, NumbersInTheCLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    const char* used = nullptr;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"})
        if ((used = std::setlocale(LC_ALL, name)) != nullptr)
            break;
    if (used == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma on this machine";
    // Both conversions run while the comma locale is active. It applies to the whole process, so
    // it is put back before the checks.
    const wxString level = FormatLevel(165);
    wxString typed = "2.5 dB";
    int index = 0;
    const bool read = ParseGain(typed, index);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(level, "+3.0 dB");
    EXPECT_TRUE(read);
    EXPECT_EQ(index, 89);
}

TEST(SpeedOfSound, TableRowsAndRule)
{
    // Stops the test on a wrong size, since the loops below index up to 90.
    ASSERT_EQ(SpeedOfSoundTable.size(), 91u);
    const std::pair<int, double> rows[] = {{0, 312.66},  {1, 313.3},   {10, 319.03}, {30, 331.4},
                                           {50, 343.32}, {60, 349.13}, {90, 366.01}};
    for (const auto& [i, speed] : rows)
        EXPECT_EQ(SpeedOfSoundTable[static_cast<size_t>(i)], speed) << i;
    for (int i = 0; i < 91; ++i) {
        // Index 30 is 0 degrees Celsius, so index 50 is 20 degrees: 331.4 x sqrt(1 + 20 / 273),
        // rounded to two decimals, is 343.32.
        const double rule = std::floor(331.4 * std::sqrt(1.0 + (i - 30) / 273.0) * 100.0 + 0.5) / 100.0;
        EXPECT_NEAR(SpeedOfSoundTable[static_cast<size_t>(i)], rule, 1e-9) << i;
    }
    // Indexes outside the table take its nearest end row.
    EXPECT_EQ(SpeedOfSound(-4), 312.66);
    EXPECT_EQ(SpeedOfSound(50), 343.32);
    EXPECT_EQ(SpeedOfSound(91), 366.01);
}
