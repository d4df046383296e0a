/*
 * Checks the conversions between control indices and the texts shown for them, in both directions,
 * and the rule that lifts a release index to suit an attack. The tests are independent and table
 * driven: a row names the conversion to call, its input and the wanted result, so a new case is
 * one more row. A failing row prints its input, since the loop itself carries no other hint of
 * where it stopped.
 */
#include <gtest/gtest.h>

#include <climits>

#include "panels/level/LevelTexts.h"

using namespace sonvia;

namespace {

struct ShownCase {
    wxString (*toText)(int);
    int index;
    const char* shown;
};

struct ReadCase {
    bool (*fromText)(wxString&, int&);
    const char* typed;
    bool ok;
    int index;
};

} // namespace

TEST(LevelTexts, IndexToText)
{
    // Level, limiter and trim move 0.2 dB a step from their zero at 150, 220 and 30: limiter index
    // 45 gives (45 - 220) * 0.2 = -35.0. Attack shows index + 1 in ms, padded to three places, and
    // release (index + 1) / 100 in seconds.
    const ShownCase cases[] = {
        {LevelToText, 0, "-30.0 dB"},
        {LevelToText, 149, "-0.2 dB"},
        {LevelToText, 150, "+0.0 dB"},
        {LevelToText, 180, "+6.0 dB"},
        {LimiterThresholdToText, 45, "-35.0 dB"},
        {LimiterThresholdToText, 170, "-10.0 dB"},
        {LimiterThresholdToText, 220, "+0.0 dB"},
        {AttackToText, 0, "  1 ms"},
        {AttackToText, 9, " 10 ms"},
        {AttackToText, 99, "100 ms"},
        {ReleaseToText, 0, "0.01 s"},
        {ReleaseToText, 4, "0.05 s"},
        {ReleaseToText, 49, "0.50 s"},
        {ReleaseToText, 99, "1.00 s"},
        {TrimToText, 0, "-6.0 dB"},
        {TrimToText, 29, "-0.2 dB"},
        {TrimToText, 30, "+0.0 dB"},
        {TrimToText, 60, "+6.0 dB"},
    };
    for (const ShownCase& c : cases)
        EXPECT_EQ(c.toText(c.index), c.shown) << c.index;
    // With the flag set, index 0 reads like index 15; without it the two texts differ.
    EXPECT_EQ(RatioToText(0, true), RatioToText(15, false));
    EXPECT_NE(RatioToText(0, false), RatioToText(15, false));
}

// Unit once and any case, blanks anywhere, halves up, beyond int to the nearer end.
TEST(LevelTexts, TextToIndex)
{
    // "3" as a level is 150 + 3 / 0.2 = 165. For the attack, "1.5 ms" lies at 0.5 and goes up to
    // 1, while "2.49" lies at 1.49 and stays at 1.
    const ReadCase cases[] = {
        {LevelFromText, "3", true, 165},
        {LevelFromText, "-30", true, 0},
        {LevelFromText, "+6 dB", true, 180},
        {LevelFromText, " - 1 0 DB ", true, 100},
        {LevelFromText, "1e30", true, INT_MAX},
        {LevelFromText, "-inf", true, INT_MIN},
        {LevelFromText, "nan", false, 0},
        {LevelFromText, "", false, 0},
        {LevelFromText, "3dbdb", false, 0},
        {LevelFromText, "3 x", false, 0},
        {LimiterThresholdFromText, "-10DB", true, 170},
        {LimiterThresholdFromText, "-35", true, 45},
        {LimiterThresholdFromText, "0", true, 220},
        {AttackFromText, "1", true, 0},
        {AttackFromText, "1.5 ms", true, 1},
        {AttackFromText, "2.49", true, 1},
        {AttackFromText, "100MS", true, 99},
        {AttackFromText, "ms", false, 0},
        {ReleaseFromText, "0.5s", true, 49},
        {ReleaseFromText, "1 S", true, 99},
        {ReleaseFromText, "0.01", true, 0},
        {ReleaseFromText, "1.0.0", false, 0},
        {TrimFromText, "-6", true, 0},
        {TrimFromText, "0 dB", true, 30},
        {TrimFromText, "+6", true, 60},
        {TrimFromText, "abc", false, 0},
    };
    for (const ReadCase& c : cases) {
        wxString text = c.typed;
        int index = 0;
        EXPECT_EQ(c.fromText(text, index), c.ok) << c.typed;
        // A refused text has no defined index here, so the 0 in those rows is only a filler.
        if (c.ok) {
            EXPECT_EQ(index, c.index) << c.typed;
        }
    }
}

// The release index the rule asks for, or -1 while the release is at least five times the
// attack (compared with the release time in single precision).
TEST(LevelTexts, ReleaseForAttack)
{
    const struct {
        // Both are indices, not times: attack 20 is 21 ms and release 9 is 100 ms. Five times 21
        // ms is 105 ms, which lies at index 105 / 10 - 1 = 9.5.
        int attack;
        int release;
        int wanted;
    } cases[] = {
        {0, 0, -1},
        {1, 0, 0},
        {20, 0, 10},  // 105 ms: 9.5 rounds up
        {20, 9, 10},
        {20, 10, -1},
        {8, 4, -1},
        {9, 4, 4},  // 50 ms against 0.05 s: equal, yet the single-precision time is below
        {9, 5, -1},
        {59, 29, 29},
        {99, 10, 49},  // the largest attack
        {99, 49, 49},
        {99, 50, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReleaseForAttack(c.attack, c.release), c.wanted) << c.attack << "/" << c.release;
}
