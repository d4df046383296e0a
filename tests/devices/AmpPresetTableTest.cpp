/*
 * Checks the table of preset names and the decoding of a flag word into single flags. SetUserNames
 * fills the table from 16-byte records and is bounded three ways: by the table's own counts, by
 * its 17 entries and by the complete records in the buffer. It replaces names, status and kind but
 * leaves the current number alone, whereas Copy takes that number too. The flag test looks at all
 * sixteen flags for each word, so a bit that also sets a neighbour fails.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "AmpFixtures.h"

using sonvia::RuvoFactorySet;
using sonvia::RuvoSet;

namespace {

// A name list written out from its layout: 12 name bytes, status and kind in byte 12.
std::vector<uint8_t> NameList(int records)
{
    // The filler 0xEE stays in bytes 13 to 15 of each record, which hold neither name nor state.
    std::vector<uint8_t> list(16 * static_cast<size_t>(records), 0xEE);
    for (int i = 0; i < records; ++i) {
        uint8_t* r = list.data() + 16 * i;
        char name[32];
        // The text is exactly 12 characters, 5 + 2 + 5; the remainder of 100 keeps the number at
        // two digits.
        std::snprintf(name, sizeof name, "USER %02d     ", i % 100);
        std::memcpy(r, name, 12);
        // Kind is the high half and status the low half: record 3 gives 0x34, kind 3 and status 4.
        r[12] = static_cast<uint8_t>((i % 16) << 4 | ((i + 1) % 16));
    }
    return list;
}

} // namespace

TEST(AmpPresetTable, FactoryTableHasOneFactoryAndSixteenUserEntries)
{
    const CRuvoprst& t = RuvoFactorySet(RuvoSet::Set6).Presets;
    EXPECT_EQ(t.FactoryCount, 1);
    EXPECT_EQ(t.UserCount, 16);
    EXPECT_EQ(t.CurrentIndex, 0);
    EXPECT_EQ(t.Entries[0].GetName(), "------------");
    EXPECT_EQ(t.Entries[0].kind, 11);
    for (int i = 1; i < CRuvoprst::kEntryCount; ++i) {
        EXPECT_EQ(t.Entries[i].GetName(), "DEFAULT     ") << i;
        EXPECT_EQ(t.Entries[i].kind, 0) << i;
        EXPECT_EQ(t.Entries[i].status, 0) << i;
    }
}

TEST(AmpPresetTable, NameListFillsEveryEntry)
{
    CRuvoprst t = RuvoFactorySet(RuvoSet::Set1).Presets;
    t.CurrentIndex = 5;
    std::vector<uint8_t> list = NameList(17);
    list[12] = 0xB1;
    t.SetUserNames(list);
    EXPECT_EQ(t.Entries[0].GetName(), "USER 00     ");
    EXPECT_EQ(t.Entries[0].status, 1);
    EXPECT_EQ(t.Entries[0].kind, 11);
    EXPECT_EQ(t.Entries[16].GetName(), "USER 16     ");
    EXPECT_EQ(t.Entries[16].status, 1);  // 17 % 16
    EXPECT_EQ(t.Entries[16].kind, 0);
    EXPECT_EQ(t.CurrentIndex, 5);
}

TEST(AmpPresetTable, NameListReadsOnlyWhatTheTableAndTheBufferHold)
{
    CRuvoprst fresh;
    // A table that was only constructed takes nothing, although the buffer holds 17 records.
    fresh.SetUserNames(NameList(17));
    for (const CSinglePrst& e : fresh.Entries)
        EXPECT_EQ(e.name[0], 0);

    // Three complete records and part of a fourth.
    CRuvoprst t = RuvoFactorySet(RuvoSet::Set1).Presets;
    std::vector<uint8_t> list = NameList(4);
    // 58 bytes: the 10 left after three records do not even hold a name, so entry 3 keeps its
    // factory text.
    list.resize(3 * 16 + 10);
    t.SetUserNames(list);
    EXPECT_EQ(t.Entries[2].GetName(), "USER 02     ");
    EXPECT_EQ(t.Entries[3].GetName(), "DEFAULT     ");

    // Counts that add up beyond the table stop at its last entry.
    t.UserCount = 1000;
    // The counts ask for 1 + 1000 records and the buffer offers 40, but entry 16 is the last to be
    // written.
    t.SetUserNames(NameList(40));
    EXPECT_EQ(t.Entries[16].GetName(), "USER 16     ");
    t.UserCount = -5;
    t.SetUserNames(NameList(17));  // nothing to read, nothing read
}

TEST(AmpPresetTable, CopyTakesCountsCurrentNumberAndEntries)
{
    CRuvoprst src = RuvoFactorySet(RuvoSet::Set1).Presets;
    src.CurrentIndex = 7;
    src.Entries[7] = CSinglePrst("MY SHOW 1   ", 1, 3);
    CRuvoprst dst;
    dst.Copy(src);
    EXPECT_EQ(dst.FactoryCount, 1);
    EXPECT_EQ(dst.UserCount, 16);
    EXPECT_EQ(dst.CurrentIndex, 7);
    EXPECT_EQ(dst.Entries[7].GetName(), "MY SHOW 1   ");
    EXPECT_EQ(dst.Entries[7].kind, 3);
}

TEST(AmpCtrlData, EachBitOfTheFlagWordSetsOneFlag)
{
    // The function returns the address of the one flag expected to be set, so it can be compared
    // with each flag's own address.
    struct Row {
        uint32_t word;
        const uint8_t* (*flag)(const CRuvoCtrlData&);
    };
    const Row rows[] = {
        {0x0001, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.InputFlag1[0]; }},
        {0x0002, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.InputFlag2[0]; }},
        {0x0040, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.InputFlag1[3]; }},
        {0x0100, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.OutputFlag1[0]; }},
        {0x0800, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.OutputFlag2[1]; }},
        {0x8000, [](const CRuvoCtrlData& c) -> const uint8_t* { return &c.OutputFlag2[3]; }},
    };
    for (const Row& r : rows) {
        CRuvoCtrlData c;
        // Even bits go to the first group and odd bits to the second, with inputs in the low byte
        // and outputs in the high one: 0x0800 is bit 11, the second output's OutputFlag2.
        c.DecodeFlags(r.word | 0xFFFF0000u);  // the upper half is not used
        const uint8_t* set = r.flag(c);
        const uint8_t* all[] = {c.InputFlag1, c.InputFlag2, c.OutputFlag1, c.OutputFlag2};
        for (const uint8_t* group : all)
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(group[i], &group[i] == set ? 1 : 0) << std::hex << r.word;
        EXPECT_EQ(c.ProtectFurther, 0);
        EXPECT_EQ(c.CtrlWord, 0);
    }
}
