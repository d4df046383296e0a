/*
 * Compares the fixed label tables with expected texts and checks the two functions that read them.
 * The position of a label in its table is its code, so an inserted or moved entry changes the
 * meaning of the codes after it. LabelText turns one code into its text, and LabelRange cuts out a
 * run of labels for a choice, with its end limit excluded. Both must cope with codes outside the
 * table.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "devices/LabelLists.h"

using namespace sonvia;

namespace {

// Converts to UTF-8 so that signs such as the degree sign compare byte by byte with the narrow
// literals of the samples. The result is a copy, because the buffer from utf8_str() may last only
// until the end of the statement.
std::string Utf8(const wxString& text)
{
    return std::string(text.utf8_str());
}

struct ListCase {
    const char* name;
    // The span refers to the table without copying it and hides its length from the type, so
    // tables of different lengths fit into one vector. The expected length is kept separately in
    // size.
    std::span<const wchar_t* const> list;
    std::size_t size;
    // (code, text in UTF-8), blanks exact.
    std::vector<std::pair<int, const char*>> samples;
};

} // namespace

TEST(LabelLists, SizesAndEntries)
{
    // The samples lie mainly at the ends of a table and where its pattern changes, such as codes
    // 12 and 13 of XoverTypeLabels, where LP gives way to HP. In TemperatureLabels the sampled
    // even codes are Celsius and the odd ones Fahrenheit: codes 2 and 3 give 24 and 75 for the
    // same temperature.
    const std::vector<ListCase> cases = {
        {"ShapeModeLabels", ShapeModeLabels, 2,
         {{0, "Q (Quality factor) bandwidth"}, {1, "Bw-oct. Fractional octave bandwidth"}}},
        {"EqTypeLabels", EqTypeLabels, 26,
         {{0, "Param. Eq."}, {2, "Low Sh.  6dB/oct"}, {5, "High Sh.  6dB/oct"}, {6, "High Sh. 12dB/oct"},
          {11, "Allpass 1st ord."}, {14, "lpbut4 cell1"}, {19, "lpbes8 cell2"}, {25, "hpbes8 cell2"}}},
        {"XoverTypeLabels", XoverTypeLabels, 25,
         {{0, "Flat (Not Active)"}, {1, "LP Butt.  6dB/oct"}, {3, "LP Bess. 12dB/oct"}, {12, "LP Link. 48dB/oct"},
          {13, "HP Butt.  6dB/oct"}, {15, "HP Bess. 12dB/oct"}, {24, "HP Link. 48dB/oct"}}},
        {"XoverShortTypeLabels", XoverShortTypeLabels, 25,
         {{0, "Flat (Not Active)"}, {1, "Butt.  6dB/oct"}, {3, "Bess. 12dB/oct"}, {15, "Bess. 12dB/oct"},
          {24, "Link. 48dB/oct"}}},
        {"XoverSideLabels", XoverSideLabels, 2, {{0, "LP"}, {1, "HP"}}},
        {"DynEqShapeLabels", DynEqShapeLabels, 3, {{0, "Parametric"}, {1, "Low  Shelf"}, {2, "High Shelf"}}},
        {"DynEqTimeLabels", DynEqTimeLabels, 7, {{0, "Fast 1"}, {2, "Medium 1"}, {6, "Slow 2"}}},
        {"RatioLabels", RatioLabels, 16, {{0, "1.0:1"}, {2, "1.3:1"}, {13, "10.0:1"}, {14, "20.0:1"}, {15, "limiter"}}},
        {"KneeLabels", KneeLabels, 3, {{0, "Hard"}, {1, "Soft1"}, {2, "Soft2"}}},
        {"ThirdOctaveLabels", ThirdOctaveLabels, 31,
         {{0, "20"}, {2, "31.5"}, {16, "800"}, {17, "1k0"}, {18, "1k25"}, {22, "3k15"}, {30, "20k0"}}},
        {"GeqCurveLabels", GeqCurveLabels, 3, {{0, "EZCurve"}, {1, "Type 1"}, {2, "Type 2"}}},
        {"DelayUnitLabels", DelayUnitLabels, 6, {{0, "microsec."}, {2, "millimeters"}, {5, "feet"}}},
        {"TemperatureUnitLabels", TemperatureUnitLabels, 2, {{0, "\u00B0C"}, {1, "\u00B0F"}}},
        {"TemperatureLabels", TemperatureLabels, 32,
         {{0, "<20"}, {1, "68"}, {2, "24"}, {3, "75"}, {19, "140"}, {20, "70"}, {30, ">120"}, {31, "248"}}},
        {"SupplyPercentLabels", SupplyPercentLabels, 16, {{0, "<43"}, {10, "100"}, {11, "103"}, {15, ">125"}}},
        {"SupplyVoltLabels", SupplyVoltLabels, 16, {{0, "\u226465"}, {9, "205"}, {15, "\u2265310"}}},
        {"InputLetterLabels", InputLetterLabels, 8, {{0, "A"}, {1, "B"}, {7, "H"}}},
        {"ChannelNumberLabels", ChannelNumberLabels, 8, {{0, "1"}, {5, "6"}, {7, "8"}}},
        {"InputGainLabels", InputGainLabels, 6,
         {{0, "Gain +12dB"}, {1, "Gain + 6dB"}, {2, "Gain   0dB"}, {3, "Gain - 6dB"}, {5, "Gain -20dB"}}},
        {"DayLabels", DayLabels, 8, {{0, "Mon"}, {6, "Sun"}, {7, "All"}}},
        {"SceneTargetLabels", SceneTargetLabels, 11,
         {{0, "In All"}, {2, "In B"}, {3, "Out All"}, {4, "Out 1"}, {9, "Out 6"}, {10, "Preset"}}},
        {"SceneParamLabels", SceneParamLabels, 4, {{0, "Mute"}, {1, "Level"}, {2, "Thresh"}, {3, "Number"}}},
    };
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A wrong length ends the whole test here, so the tables after this one are not compared
        // in that run.
        ASSERT_EQ(c.list.size(), c.size);
        for (std::size_t i = 0; i < c.list.size(); ++i) {
            // A null entry ends the test before the next line turns it into a string, and the
            // index names the entry.
            ASSERT_NE(c.list[i], nullptr) << i;
            EXPECT_FALSE(wxString(c.list[i]).empty()) << i;
        }
        for (const auto& [code, text] : c.samples)
            EXPECT_EQ(Utf8(LabelText(c.list, code)), text) << code;
    }
}

TEST(LabelLists, CrossoverListsAgree)
{
    EXPECT_STREQ(XoverTypeLabels[0], XoverShortTypeLabels[0]);
    // Starts at 1 because code 0 is the inactive filter, which has no side and reads the same in
    // both tables.
    for (int k = 1; k <= 24; ++k) {
        const wxString side = k <= 12 ? "LP " : "HP ";
        EXPECT_EQ(LabelText(XoverTypeLabels, k), side + LabelText(XoverShortTypeLabels, k)) << k;
        // The short texts drop the side, so the second half repeats the first: code 15 gives the
        // same text as code 3, "Bess. 12dB/oct".
        if (k > 12) {
            EXPECT_EQ(LabelText(XoverShortTypeLabels, k), LabelText(XoverShortTypeLabels, k - 12)) << k;
        }
    }
}

TEST(LabelLists, CodesOutsideAListGiveNoText)
{
    // 16 is the first code past the 16 entries, and the large and negative codes show that both
    // directions are checked.
    for (int code : {-1, -1000, 16, 1 << 20})
        EXPECT_TRUE(LabelText(RatioLabels, code).empty()) << code;
    EXPECT_EQ(LabelText(RatioLabels, 15), "limiter");
}

TEST(LabelLists, RangesForChoices)
{
    // A scene row of a four-output device: "In All" up to "Out 4".
    const wxArrayString targets = LabelRange(SceneTargetLabels, 0, 4 + 4);
    ASSERT_EQ(targets.size(), 8u);
    EXPECT_EQ(targets[0], "In All");
    // Codes 0 to 7 are included and 8 is not. "Out 1" has code 4, so output n has code 3 + n and a
    // device with n outputs needs the end limit 4 + n.
    EXPECT_EQ(targets[7], "Out 4");

    // Item j stands for code first + j.
    const wxArrayString shelves = LabelRange(EqTypeLabels, 2, 8);
    ASSERT_EQ(shelves.size(), 6u);
    EXPECT_EQ(shelves[0], "Low Sh.  6dB/oct");
    // Item 5 is code 2 + 5 = 7, the last one before the end limit 8.
    EXPECT_EQ(shelves[5], "High Sh. var.");

    // Without limits the whole table is returned.
    EXPECT_EQ(LabelRange(DayLabels).size(), 8u);
    // Limits beyond the list are clipped, never read past it.
    EXPECT_EQ(LabelRange(KneeLabels, -3, 99).size(), 3u);
    // The start lies behind both the end limit and the three entries, and the result is an empty
    // array, not a negative length.
    EXPECT_TRUE(LabelRange(KneeLabels, 5, 2).empty());
}
