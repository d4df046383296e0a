/*
 * Compares the functions that name page classes, tab titles and section labels with tables written
 * out by hand. A lookup takes a section and a slot, and loudspeaker classes also depend on the
 * type code, level and flag. The loops run past both ends of these ranges, where the answer has to
 * be an empty string. That empty string is also how the end of a tab list is found, as the tab
 * count test shows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/PageTables.h"

using namespace sonvia;

namespace {

using Section = std::vector<std::string>;
using Table = std::vector<Section>; // Setup, Editor, Live

// The short tables differ from the full ones in the editor section alone, which ends after three
// pages; setup and live are the same in both.
const Table kSatShort = {
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel"},
    {"BrisasatMeterspanel"},
};
const Table kSatFull = {
    {"BrisasatLayoutpanel", "BrisasatPresetpanel", "BrisasatLockpanel"},
    {"BrisasatLevelpanel", "BrisasatIneqpanel", "BrisasatPresetpanel", "BrisasatDyneqpanel", "BrisasatOutLowpanel",
     "BrisasatOutHighpanel", "BrisasatGlobalpanel"},
    {"BrisasatMeterspanel"},
};
const Table kSubShort = {
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel"},
    {"BrisasubMeterspanel"},
};
// Without a high-output page, Global moves up to slot 5, while a satellite has it in slot 6. The
// titles below have to shift in the same way.
const Table kSubFull = {
    {"BrisasubLayoutpanel", "BrisasubPresetpanel", "BrisasubLockpanel"},
    {"BrisasubLevelpanel", "BrisasubIneqpanel", "BrisasubPresetpanel", "BrisasubDyneqpanel", "BrisasubOutLowpanel",
     "BrisasubGlobalpanel"},
    {"BrisasubMeterspanel"},
};
// There is no short form for titles, because the title lookup takes no level or flag. Slot 3 is
// "DEQ" even when the short class list stops at slot 2.
const Table kSatTitles = {
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Out High", "Global"},
    {"Info"},
};
const Table kSubTitles = {
    {"Setup", "Preset", "Lock"},
    {"Level", "InEQ", "Preset", "DEQ", "Out Low", "Global"},
    {"Info"},
};
// Expected for a level outside 0 to 3: the sections exist but hold no pages.
const Table kNone = {{}, {}, {}};

// The section is checked before table[section] is read, so At(kSatShort, -1, 0) and At(kSatShort,
// 1, 3) both give "" and neither reads outside a vector.
std::string At(const Table& table, int section, int slot)
{
    if (section < 0 || section >= static_cast<int>(table.size()) || slot < 0 ||
        slot >= static_cast<int>(table[section].size()))
        return "";
    return table[section][slot];
}

std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}

} // namespace

TEST(PageTables, LoudspeakerClassesByTypeLevelAndFlag)
{
    // Subwoofer cabinets; every other code, unknown ones included, is a satellite.
    const std::vector<int> subwoofers = {11, 33, 35, 36, 38, 39, 41};
    const std::vector<int> satellites = {10, 32, 34, 40, 37, 42, 43, 56, 45, 64, 70, 260, -1};
    for (bool sub : {true, false}) {
        for (int type : sub ? subwoofers : satellites) {
            for (int level = -2; level <= 5; ++level) {
                for (int flag : {0, 1, 255}) {
                    const bool inRange = level >= 0 && level <= 3;
                    // The full list needs a level from 1 to 3 and a non-zero flag, where 255
                    // counts the same as 1. Level 0 stays short whatever the flag is.
                    const bool full = inRange && level >= 1 && flag != 0;
                    const Table& expected =
                        !inRange ? kNone : (sub ? (full ? kSubFull : kSubShort) : (full ? kSatFull : kSatShort));
                    // The longest list holds seven pages; going on to slot 16 shows that no stray
                    // name follows the end.
                    for (int section = -1; section <= 3; ++section)
                        for (int slot = -1; slot <= 16; ++slot)
                            ASSERT_EQ(Text(BrisaPageClassName(type, section, slot, level, flag)),
                                      At(expected, section, slot))
                                << "type " << type << " level " << level << " flag " << flag << " section "
                                << section << " slot " << slot;
                }
            }
        }
    }
}

TEST(PageTables, LoudspeakerTabCounts)
{
    auto count = [](int type, int section, int level, int flag) {
        int n = 0;
        // Counts up to the first empty name. The kPageSlots bound ends the loop even if no empty
        // name comes back.
        while (n < kPageSlots && !BrisaPageClassName(type, section, n, level, flag).empty())
            ++n;
        return n;
    };
    EXPECT_EQ(count(10, 1, 3, 1), 7);  // kind 3 gets the high-output tab
    EXPECT_EQ(count(11, 1, 3, 1), 6);  // no high output on a subwoofer
    EXPECT_EQ(count(32, 1, 0, 1), 3);  // level 0 stays short with the flag set
    EXPECT_EQ(count(32, 1, 2, 0), 3);
    EXPECT_EQ(count(32, 0, 1, 1), 3);
    EXPECT_EQ(count(32, 2, 1, 1), 1);
    EXPECT_EQ(count(32, 0, 4, 1), 0);  // level 4: an empty notebook
    EXPECT_EQ(count(32, 1, -1, 0), 0);
}

TEST(PageTables, LoudspeakerTitles)
{
    for (int type : {11, 33, 35, 36, 38, 39, 41, 10, 32, 37, 45, 0, -5}) {
        // The same seven codes as the subwoofer list in the class test, written as a rule: 11, and
        // 33 to 41 without 34, 37 and 40. Codes 0 and -5 fall to the satellite titles.
        const bool sub = type == 11 || (type >= 33 && type <= 41 && type != 34 && type != 37 && type != 40);
        const Table& expected = sub ? kSubTitles : kSatTitles;
        for (int section = -1; section <= 3; ++section)
            for (int slot = -1; slot <= 16; ++slot)
                EXPECT_EQ(Text(BrisaPageTitle(type, section, slot)), At(expected, section, slot))
                    << type << " " << section << " " << slot;
    }
}

TEST(PageTables, ArrayTables)
{
    const Table classes = {{"ArraySetuppanel"}, {"ArrayMainpanel"}, {"ArrayLivepanel"}};
    const Table titles = {{"Setup"}, {"Edit"}, {"Info"}};
    for (int level = -1; level <= 4; ++level) {
        const bool inRange = level >= 0 && level <= 3;
        for (int section = -1; section <= 3; ++section) {
            for (int slot = -1; slot <= 16; ++slot) {
                // The level only has to lie in 0 to 3; its value within that range makes no
                // difference to an array. The title lookup takes no level at all.
                EXPECT_EQ(Text(ArrayPageClassName(section, slot, level)), inRange ? At(classes, section, slot) : "")
                    << level << " " << section << " " << slot;
                EXPECT_EQ(Text(ArrayPageTitle(section, slot)), At(titles, section, slot));
            }
        }
    }
}

TEST(PageTables, SectionLabelsEndInTwoBlanks)
{
    // The blanks belong to the label because the caption continues with the type name straight
    // after it.
    EXPECT_EQ(Text(SectionLabel(0)), "---Setup---  ");
    EXPECT_EQ(Text(SectionLabel(1)), "---Editor---  ");
    EXPECT_EQ(Text(SectionLabel(2)), "---Live---  ");
    EXPECT_EQ(Text(SectionLabel(-1)), "");
    EXPECT_EQ(Text(SectionLabel(3)), "");
}
