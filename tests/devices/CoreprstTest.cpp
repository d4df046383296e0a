/*
 * Checks CCoreprst, a table of 32 named presets in which the factory entries come first and the
 * user entries follow, as many as its two counts say. UserList builds 16-byte name records that
 * SetFactoryNames and SetUserNames put into the table; other tests cover copying and the stream
 * form. The common rule is that counts are not taken at face value: names must stay inside the
 * table, and Load has to check a stream before it changes the object.
 */
#include <gtest/gtest.h>

#include <vector>

#include <wx/mstream.h>

#include "CoreFixtures.h"
#include "support/StreamBytes.h"
#include "util/CharCell.h"

using sonvia::test::FactoryPresets;
using sonvia::test::Le32At;
using sonvia::test::PutNameRecord;
using sonvia::test::Written;

namespace {
std::vector<uint8_t> UserList(int count)
{
    std::vector<uint8_t> b(16 * count, 0xEE);
    for (int i = 0; i < count; ++i) {
        char name[13];
        // Exactly 12 characters: the remainder by 100 keeps the number at two digits, so a buffer
        // of 13 is enough.
        std::snprintf(name, sizeof name, "User %02u     ", static_cast<unsigned>(i) % 100u);
        // Status 1 goes in the low nibble and the kind, 0 to 2, in the high one: record 2 gets
        // 0x21.
        PutNameRecord(b.data() + 16 * i, name, static_cast<uint8_t>(0x01 | (i % 3) << 4));
    }
    return b;
}
std::string NameOf(const CSinglePrst& e)
{
    // The length is given because the 12 characters need not end in a null.
    return std::string(reinterpret_cast<const char*>(e.name), 12);
}
} // namespace

TEST(Coreprst, TableConstructorFixesTheCounts)
{
    CSinglePrst entries[32];
    entries[7] = CSinglePrst("seventh     ", 2, 5);
    // The three counts passed are ignored: 9, 9, 9 becomes 3, 16 and 0, while the entries are
    // taken over.
    const CCoreprst t(9, 9, 9, entries);
    EXPECT_EQ(t.FactoryCount, 3);
    EXPECT_EQ(t.UserCount, 16);
    EXPECT_EQ(t.CurrentIndex, 0);
    EXPECT_EQ(NameOf(t.Entries[7]), "seventh     ");
    EXPECT_EQ(t.Entries[7].kind, 5);

    const CCoreprst d;
    EXPECT_EQ(d.FactoryCount, 0);
    EXPECT_EQ(d.UserCount, 0);
}

TEST(Coreprst, UserNamesFillEntries3To18)
{
    CCoreprst t = FactoryPresets();
    const auto list = UserList(16);
    t.SetUserNames(list);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NameOf(t.Entries[i]), "------------") << i;
    for (int i = 3; i < 19; ++i) {
        char name[13];
        std::snprintf(name, sizeof name, "User %02u     ", static_cast<unsigned>(i - 3) % 100u);
        EXPECT_EQ(NameOf(t.Entries[i]), name);
        EXPECT_EQ(t.Entries[i].status, 1);
        EXPECT_EQ(t.Entries[i].kind, (i - 3) % 3);
    }
    for (int i = 19; i < 32; ++i)
        EXPECT_EQ(NameOf(t.Entries[i]), "------------") << i;
}

TEST(Coreprst, NameRecordNibbles)
{
    uint8_t rec[16];
    PutNameRecord(rec, "Vocal Show  ", 0x31);
    // Bytes 13 to 15 are filled with noise that must not reach the status or the kind.
    rec[13] = 0xFF;
    rec[14] = 0x12;
    rec[15] = 0x80;
    CSinglePrst e;
    sonvia::PresetNameRecord::Read(rec, e);
    EXPECT_EQ(NameOf(e), "Vocal Show  ");
    EXPECT_EQ(e.status, 1);
    EXPECT_EQ(e.kind, 3);
}

TEST(Coreprst, NameListsStayInsideTheTable)
{
    CCoreprst none = FactoryPresets();
    none.UserCount = 0;
    none.SetUserNames(UserList(16));
    EXPECT_EQ(NameOf(none.Entries[3]), "------------");

    // A short answer fills only the records it holds.
    CCoreprst partial = FactoryPresets();
    // Four records fill entries 3 to 6; entry 7 keeps its dashes although UserCount is 16.
    const auto four = UserList(4);
    partial.SetUserNames(four);
    EXPECT_EQ(NameOf(partial.Entries[6]), "User 03     ");
    EXPECT_EQ(NameOf(partial.Entries[7]), "------------");

    // Counts that would run past the table: at most 16 user records, never past entry 31.
    CCoreprst wide = FactoryPresets();
    // User names start at entry 20, which leaves 12 places: records 0 to 11 fit, so entry 31 gets
    // "User 11" and the rest are dropped.
    wide.FactoryCount = 20;
    wide.UserCount = 30;
    wide.SetUserNames(UserList(30));
    EXPECT_EQ(NameOf(wide.Entries[31]), "User 11     ");
    EXPECT_EQ(NameOf(wide.Entries[19]), "------------");
    wide.FactoryCount = 40;
    wide.SetUserNames(UserList(16));  // nothing to fill, no write outside
    wide.FactoryCount = -2;
    wide.SetUserNames(UserList(16));
    EXPECT_EQ(NameOf(wide.Entries[0]), "------------");

    // Factory names: at most 3 records, whatever the count says.
    CCoreprst factory = FactoryPresets();
    factory.FactoryCount = 10;
    factory.SetFactoryNames(UserList(10));
    EXPECT_EQ(NameOf(factory.Entries[2]), "User 02     ");
    EXPECT_EQ(NameOf(factory.Entries[3]), "------------");
}

TEST(Coreprst, CopyTakesCountsAndEntries)
{
    CCoreprst src = FactoryPresets();
    src.FactoryCount = 1;
    src.CurrentIndex = 5;
    src.Entries[31] = CSinglePrst("last        ", 4, 2);
    CCoreprst dst;
    dst.Copy(src);
    EXPECT_EQ(dst.FactoryCount, 1);
    EXPECT_EQ(dst.UserCount, 16);
    EXPECT_EQ(dst.CurrentIndex, 5);
    EXPECT_EQ(NameOf(dst.Entries[31]), "last        ");
    EXPECT_EQ(dst.Entries[31].status, 4);
}

TEST(Coreprst, StreamRoundTripAndLayout)
{
    sonvia::SeedCellRandom(11);
    CCoreprst t = FactoryPresets();
    t.CurrentIndex = 4;
    t.Entries[0] = CSinglePrst("Caf\xE9 \x80uro   ", 6, 3);
    t.Entries[31] = CSinglePrst("zz          ", 1, 0);
    const auto b = Written([&](wxOutputStream& o) { t.Save(o); });
    // 12 bytes of counts and 32 entries of 56: status, kind and 12 four-byte cells. Character 3 of
    // the first name is therefore at 20 + 12 = 32; the cast wraps its sum with the offset to one
    // byte.
    ASSERT_EQ(b.size(), 1804u);
    EXPECT_EQ(Le32At(b, 0), 3u);
    EXPECT_EQ(Le32At(b, 4), 16u);
    EXPECT_EQ(Le32At(b, 8), 4u);
    EXPECT_EQ(Le32At(b, 12), 6u);  // entry 0: status, kind, 12 cells
    EXPECT_EQ(Le32At(b, 16), 3u);
    EXPECT_EQ(b[20], static_cast<uint8_t>('C' + sonvia::kScrambleOffset));
    EXPECT_EQ(b[20 + 4 * 3], static_cast<uint8_t>(0xE9 + sonvia::kScrambleOffset));
    EXPECT_EQ(Le32At(b, 12 + 31 * 56), 1u);

    CCoreprst back;
    wxMemoryInputStream in(b.data(), b.size());
    ASSERT_TRUE(back.Load(in));
    EXPECT_EQ(back.FactoryCount, 3);
    EXPECT_EQ(back.UserCount, 16);
    EXPECT_EQ(back.CurrentIndex, 4);
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(NameOf(back.Entries[i]), NameOf(t.Entries[i])) << i;
        EXPECT_EQ(back.Entries[i].status, t.Entries[i].status) << i;
        EXPECT_EQ(back.Entries[i].kind, t.Entries[i].kind) << i;
    }
}

TEST(Coreprst, CorruptOrShortStreamLeavesTheTable)
{
    CCoreprst src = FactoryPresets();
    const auto good = Written([&](wxOutputStream& o) { src.Save(o); });

    auto withCounts = [&](int32_t f, int32_t u, int32_t cur) {
        auto b = good;
        sonvia::PutLe32(b.data(), static_cast<uint32_t>(f));
        sonvia::PutLe32(b.data() + 4, static_cast<uint32_t>(u));
        sonvia::PutLe32(b.data() + 8, static_cast<uint32_t>(cur));
        return b;
    };
    // Factory and user counts may add up to 32 at most, so 16 and 16 pass while 3 and 30 fail. The
    // current index has to lie in 0 to 31, the whole table, even where just 19 entries are in use.
    const struct {
        int32_t f, u, cur;
        bool ok;
    } cases[] = {{3, 16, 0, true},  {3, 16, 31, true}, {16, 16, 0, true}, {3, 30, 0, false},
                 {-1, 16, 0, false}, {3, -1, 0, false}, {3, 16, 32, false}, {3, 16, -1, false},
                 {33, 0, 0, false}};
    for (const auto& c : cases) {
        CCoreprst t;
        t.Entries[0] = CSinglePrst("untouched   ", 9, 9);
        const auto b = withCounts(c.f, c.u, c.cur);
        wxMemoryInputStream in(b.data(), b.size());
        EXPECT_EQ(t.Load(in), c.ok) << c.f << "," << c.u << "," << c.cur;
        // The stream's entries have status 0, so a 0 shows that it was taken and a 9 that the
        // table was left alone.
        EXPECT_EQ(t.Entries[0].status, c.ok ? 0 : 9);
    }

    CCoreprst t;
    // The counts at the start are complete, yet the missing last byte keeps even them from being
    // stored: FactoryCount stays at the default 0.
    wxMemoryInputStream shortIn(good.data(), good.size() - 1);
    EXPECT_FALSE(t.Load(shortIn));
    EXPECT_EQ(t.FactoryCount, 0);
}
