/*
 * Checks the functions that turn typed text into stored event values and back, without any window.
 * A parameter and a channel together select a kind, which holds the range, the default and the
 * text form. Input passes through parsing, then clamping, then formatting, and the first test
 * follows that order. The other tests cover the ranges of the kinds, the time fields and the texts
 * of the lists.
 */
#include <gtest/gtest.h>

#include "panels/utility/SceneValueKinds.h"

using namespace sonvia;

TEST(SceneValueKinds, TypedTextsReadClampAndShowByKind)
{
    struct Case {
        int parameter, channel;
        const char* typed;
        bool read;
        int stored;  // after the clamp
        const char* shown;
    };
    // The level scale has five steps per dB from -30 dB: -3.2 dB gives 26.8 * 5 = 134. +9 dB would
    // be 195 and is clamped to 180 on channel 1. The unit may be missing or in another case, and
    // outer blanks are ignored. Numbers drop their decimals before one is subtracted, so 12.7
    // stores 11.
    const Case cases[] = {
        {kEventLevel, 1, "+6 dB", true, 180, "+6.0 dB"},
        {kEventLevel, 1, "+9", true, 180, "+6.0 dB"},
        {kEventLevel, 4, "+15", true, 225, "+15.0 dB"},
        {kEventLevel, 0, " -30 DB ", true, 0, "-30.0 dB"},
        {kEventLevel, 3, "-3.2", true, 134, "-3.2 dB"},
        {kEventThresh, 2, "-20", true, 45, "-14.0 dB"},
        {kEventThresh, 9, "+21 dB", true, 220, "+21.0 dB"},
        {kEventMute, 1, "on", true, 1, "On"},
        {kEventMute, 5, "On", true, 1, "On"},
        {kEventMute, 10, "ON", true, 1, "On"},
        {kEventMute, 0, "off", true, 0, "Off"},
        {kEventMute, 0, "1", false, 0, nullptr},
        {kEventNumber, 10, "80", true, 79, "80"},
        {kEventNumber, 10, "0", true, 0, " 1"},
        {kEventNumber, 10, "12.7", true, 11, "12"},
        // Kinds that show a value but read nothing, or show nothing.
        {kEventLevel, 10, "5", false, 0, nullptr},
        {kEventNumber, 3, "5", false, 0, nullptr},
        {kEventThresh, 11, "5", false, 0, nullptr},
        {7, 1, "5", false, 0, nullptr},
        // Texts that are no number.
        {kEventLevel, 1, "", false, 0, nullptr},
        {kEventLevel, 1, "dB", false, 0, nullptr},
        {kEventLevel, 1, "nan", false, 0, nullptr},
        {kEventLevel, 1, "1e300", false, 0, nullptr},
        {kEventLevel, 1, "6x", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        int value = -999;
        ASSERT_EQ(ParseEventValue(c.typed, c.parameter, c.channel, value), c.read) << c.typed;
        // A refused text has no value to clamp or show, so the rest of the case does not apply.
        if (!c.read)
            continue;
        const int stored = ClampEventValue(value, c.parameter, c.channel);
        EXPECT_EQ(stored, c.stored) << c.typed;
        EXPECT_EQ(FormatEventValue(stored, c.parameter, c.channel), c.shown) << c.typed;
    }
}

TEST(SceneValueKinds, RangesDefaultsAndTextsOfEveryKind)
{
    struct Case {
        int parameter, channel, min, max, def;
        const char* shownAtMin;
    };
    // Channels 0 to 2 end at 180 and outputs, from 3 or 4 on, at 225 for the level. On channel 10
    // the threshold parameter takes the number range 0 to 79. A number on another channel can only
    // be 0 but still has a text, while an unknown channel or parameter gives an empty one.
    const Case cases[] = {
        {kEventMute, 7, 0, 1, 0, "Off"},          {kEventLevel, 2, 0, 180, 0, "-30.0 dB"},
        {kEventLevel, 3, 0, 225, 0, "-30.0 dB"},  {kEventThresh, 0, 45, 220, 45, "-14.0 dB"},
        {kEventThresh, 9, 45, 220, 45, "-14.0 dB"}, {kEventNumber, 10, 0, 79, 0, " 1"},
        {kEventThresh, 10, 0, 79, 0, " 1"},       {kEventNumber, 1, 0, 0, 0, " 1"},
        {kEventLevel, 11, 0, 0, 0, ""},           {kEventLevel, -1, 0, 0, 0, ""},
        {4, 1, 0, 0, 0, ""},                      {-1, 10, 0, 0, 0, ""},
    };
    for (const Case& c : cases) {
        const EventValueKind& kind = EventKind(c.parameter, c.channel);
        EXPECT_EQ(kind.min, c.min) << c.parameter << "/" << c.channel;
        EXPECT_EQ(kind.max, c.max) << c.parameter << "/" << c.channel;
        EXPECT_EQ(DefaultEventValue(c.parameter, c.channel), c.def) << c.parameter << "/" << c.channel;
        EXPECT_EQ(FormatEventValue(c.min, c.parameter, c.channel), c.shownAtMin) << c.parameter << "/" << c.channel;
        // Far beyond either end the clamp returns the limit itself. Kinds with the range 0 to 0
        // therefore give 0 for any input tried here.
        EXPECT_EQ(ClampEventValue(c.max + 1000, c.parameter, c.channel), c.max);
        EXPECT_EQ(ClampEventValue(c.min - 1000, c.parameter, c.channel), c.min);
    }
}

TEST(SceneValueKinds, TimesAndListTexts)
{
    int value = -1;
    EXPECT_TRUE(ParseTime("7.9", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(ParseTime("1 2", value));
    EXPECT_EQ(value, 12);
    // Blanks alone and digits followed by a letter are refused, unlike the blank between two
    // digits above.
    EXPECT_FALSE(ParseTime("  ", value));
    EXPECT_FALSE(ParseTime("7h", value));
    EXPECT_EQ(FormatTime(7), " 7");

    EXPECT_EQ(EventDayTexts().size(), 8u);
    EXPECT_EQ(EventDayTexts()[7], "All");
    const wxArrayString four = EventChannelTexts(4);
    // Four inputs, the outputs and the preset: 4 + 4 + 1 = 9 entries here and 4 + 6 + 1 = 11 for
    // six outputs. The outputs start at index 4, so index 7 is the fourth.
    ASSERT_EQ(four.size(), 9u);
    EXPECT_EQ(four[7], "Out 4");
    EXPECT_EQ(four[8], "Preset");
    EXPECT_EQ(EventChannelTexts(6).size(), 11u);
    EXPECT_EQ(EventParameterTexts(false).size(), 3u);
    EXPECT_EQ(EventParameterTexts(true)[3], "Number");
}
