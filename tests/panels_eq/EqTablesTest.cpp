#include <gtest/gtest.h>

#include "devices/EqTypeCapability.h"
#include "devices/scales/ValueScales.h"
#include "panels/eq/EqTables.h"

using namespace sonvia;

TEST(EqTables, ShapeTextsReadBackToTheirIndex)
{
    struct Case {
        int type, option, index;
        const char* text;
    };
    const Case cases[] = {
        {0, kEqShapeQ, 19, "1.41 (Q)"}, {0, kEqShapeOctaves, 19, "1.00 oct"}, {9, kEqShapeQ, 0, "28.85 (Q)"},
        {8, kEqShapeQ, 52, "0.70 (Q)"}, {12, kEqShapeOctaves, 0, "3.30 (Q)"}, {13, kEqShapeQ, 59, "0.35 (Q)"},
        {11, kEqShapeQ, 14, "-45\xC2\xB0"}, {11, kEqShapeQ, 59, "-179\xC2\xB0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShape(c.type, c.index, c.option), wxString::FromUTF8(c.text)) << c.type << " " << c.index;
        wxString text = wxString::FromUTF8(c.text);
        int index = -1;
        ASSERT_TRUE(ParseBandShape(c.type, text, c.option, index)) << c.text;
        EXPECT_EQ(index, c.index) << c.text;
    }
}

TEST(EqTables, TypedShapes)
{
    struct Case {
        int type, option;
        const char* text;
        bool read;
        int index;
    };
    const Case cases[] = {
        {0, kEqShapeQ, "1.41", true, 19},     {1, kEqShapeQ, " 1.41 (q) ", true, 19},
        {0, kEqShapeOctaves, "1", true, 19},  {11, kEqShapeQ, "-45", true, 14},
        {11, kEqShapeQ, "-180", true, 59},    {11, kEqShapeQ, "3", true, 0},
        {0, kEqShapeQ, "0", false, 0},        {0, kEqShapeQ, "-1.4", false, 0},
        {8, kEqShapeQ, "0", false, 0},        {0, 2, "1.41", false, 0},
        {2, kEqShapeQ, "1.41", false, 0},     {14, kEqShapeQ, "1", false, 0},
        {0, kEqShapeQ, "", false, 0},         {0, kEqShapeQ, "wide", false, 0},
        // Numbers that are not finite are no shape in any unit.
        {0, kEqShapeQ, "inf", false, 0},      {10, kEqShapeQ, "inf (q)", false, 0},
        {0, kEqShapeOctaves, "nan", false, 0}, {0, kEqShapeOctaves, "inf oct", false, 0},
        {11, kEqShapeQ, "nan", false, 0},     {11, kEqShapeQ, "-inf", false, 0},
    };
    for (const Case& c : cases) {
        wxString text = c.text;
        int index = -7;
        EXPECT_EQ(ParseBandShape(c.type, text, c.option, index), c.read) << c.type << " '" << c.text << "'";
        EXPECT_EQ(index, c.read ? c.index : -7) << c.text;
    }
}

TEST(EqTables, TypeDefaultsAndCapabilities)
{
    struct Case {
        int type;
        EqTypeDefaults change, clear;
        bool band, slope, gain;
    };
    const Case cases[] = {
        {0, {76, 19, 0, false}, {76, 19, 0, false}, true, false, true},
        {1, {0, 19, 0, false}, {0, 19, 0, false}, true, false, false},
        {2, {76, 52, 0, false}, {76, 52, 0, false}, false, false, true},
        {3, {76, 52, 12, false}, {76, 52, 12, false}, false, false, true},
        {4, {76, 52, 0, false}, {76, 52, 0, false}, false, true, true},
        {9, {76, 19, 0, false}, {76, 19, 0, false}, true, false, false},
        {11, {76, 14, 0, false}, {76, 14, 0, false}, true, false, false},
        {13, {76, 52, 12, false}, {76, 52, 12, false}, false, true, false},
        {20, {76, 8, 12, true}, {76, 19, 0, false}, false, false, false},
    };
    for (const Case& c : cases) {
        const EqTypeDefaults d = GetEqTypeDefaults(c.type, false);
        const EqTypeDefaults k = GetEqTypeDefaults(c.type, true);
        EXPECT_EQ(std::tie(d.gain, d.band, d.slope, d.setsFreq),
                  std::tie(c.change.gain, c.change.band, c.change.slope, c.change.setsFreq)) << c.type;
        EXPECT_EQ(std::tie(k.gain, k.band, k.slope, k.setsFreq),
                  std::tie(c.clear.gain, c.clear.band, c.clear.slope, c.clear.setsFreq)) << c.type;
        const EqTypeCapability cap = GetEqTypeCapability(c.type);
        EXPECT_EQ(cap.band, c.band) << c.type;
        EXPECT_EQ(cap.slope, c.slope) << c.type;
        EXPECT_EQ(cap.gain, c.gain) << c.type;
        EXPECT_EQ(cap.typeList, c.type <= 13) << c.type;
    }
}

TEST(EqTables, CrossoverCodesAndListPositions)
{
    const std::pair<int, int> toList[] = {{0, 0}, {1, 1}, {12, 12}, {13, 1}, {17, 5}, {24, 12}, {25, 0}, {-3, 0}};
    for (const auto& [code, position] : toList)
        EXPECT_EQ(XoverTypeToListIndex(code), position) << code;
    EXPECT_EQ(XoverListIndexToType(5, 0), 5);
    EXPECT_EQ(XoverListIndexToType(5, 1), 17);
    EXPECT_EQ(XoverListIndexToType(0, 1), 0);
    EXPECT_EQ(XoverListIndexToType(12, 1), 24);
}
