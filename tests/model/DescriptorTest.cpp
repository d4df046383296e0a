/*
 * Checks the stream layout and the value rules of parameter descriptors, names, passwords and
 * preset entries. A test builds an object, saves it through Written into a byte vector, then reads
 * fixed offsets or loads the bytes into a second object. The tests share no objects, and two of
 * them seed the cell random source before saving.
 */
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "model/CBaseData.h"
#include "model/CBaseName.h"
#include "model/CBasePwd.h"
#include "model/CSinglePrst.h"
#include "support/StreamBytes.h"
#include "util/CodePage.h"
#include "util/CharCell.h"

using sonvia::test::Le32At;
using sonvia::test::Written;

namespace {
// max comes before min, in the order CGlobalInfo takes them. Both are int, so swapping them
// compiles and gives an inverted range.
CBaseData Param(int page, int reg, int size, int kind, int max, int min, int value)
{
    return CBaseData(CVscpInfo(page, reg, size), CGlobalInfo(1, 1, 1, kind, max, min), value);
}
} // namespace

TEST(Descriptor, StreamFormsHaveTheirSizesAndLayout)
{
    CBaseData p = Param(0x1100, 15, 1, 2, 180, 0x10, 150);
    p.GlobalInfo.reserved = 100;
    auto b = Written([&](wxOutputStream& o) { p.Save(o); });
    // 24 bytes of CVscpInfo, 19 of CGlobalInfo and 4 of value make 47, which puts the flag bytes
    // at 24 and the value at 43.
    ASSERT_EQ(b.size(), 47u);
    EXPECT_EQ(Le32At(b, 0), 0x1100u);
    EXPECT_EQ(Le32At(b, 4), 15u);
    EXPECT_EQ(Le32At(b, 8), 1u);
    EXPECT_EQ(b[24], 1);  // modified
    EXPECT_EQ(b[25], 1);  // visible
    EXPECT_EQ(b[26], 1);  // editable
    EXPECT_EQ(Le32At(b, 27), 2u);   // kind right after the three bytes
    EXPECT_EQ(Le32At(b, 31), 180u); // max
    EXPECT_EQ(Le32At(b, 35), 0x10u);
    EXPECT_EQ(Le32At(b, 39), 100u);
    EXPECT_EQ(Le32At(b, 43), 150u);

    EXPECT_EQ(Written([](wxOutputStream& o) { CVscpInfo().Save(o); }).size(), 24u);
    EXPECT_EQ(Written([](wxOutputStream& o) { CGlobalInfo().Save(o); }).size(), 19u);
    // Both descriptors, twelve 4-byte cells and a 4-byte length: 24 + 19 + 48 + 4 = 95. A preset
    // entry has two 4-byte numbers before its cells and no length: 8 + 48 = 56.
    EXPECT_EQ(Written([](wxOutputStream& o) { CBaseName().Save(o); }).size(), 95u);
    EXPECT_EQ(Written([](wxOutputStream& o) { CBasePwd().Save(o); }).size(), 95u);
    EXPECT_EQ(Written([](wxOutputStream& o) { CSinglePrst().Save(o); }).size(), 56u);
}

TEST(Descriptor, LoadKeepsOwnDescriptorAndTakesValue)
{
    // Page and max differ between the two objects, so a descriptor field taken over from the
    // stream would show up in live.
    CBaseData stored = Param(0x0200, 3, 4, 9, 1000, -5, 77);
    auto b = Written([&](wxOutputStream& o) { stored.Save(o); });
    CBaseData live = Param(0x1100, 1, 1, 2, 180, 0, 150);
    wxMemoryInputStream in(b.data(), b.size());
    live.Load(in);
    EXPECT_EQ(live.value, 77);
    EXPECT_EQ(live.VscpInfo.page, 0x1100);
    EXPECT_EQ(live.GlobalInfo.max, 180);
}

TEST(Descriptor, ClampRule)
{
    struct Case { int max, min, value, expected; bool changed; };
    // A range of 0..0 still clamps. With the inverted range 10..20 the minimum wins, so 15 becomes
    // 20 and not 10.
    const Case cases[] = {{45, 15, 50, 45, true}, {45, 15, 3, 15, true}, {45, 15, 30, 30, false},
                          {0, 0, 7, 0, true}, {0, 0, -7, 0, true}, {10, 20, 15, 20, true}};
    for (const auto& c : cases) {
        CBaseData p = Param(0, 0, 1, 2, c.max, c.min, c.value);
        EXPECT_EQ(p.Clamp(), c.changed);
        EXPECT_EQ(p.value, c.expected);
    }
}

TEST(Name, SetNameAndGetName)
{
    CBaseName n;
    // A fresh name holds twelve NULs. Blanks appear only once SetName has padded the text, even
    // when that text is empty.
    EXPECT_EQ(n.GetName(), wxString(wxUniChar(0), 12));
    n.SetName("");
    EXPECT_EQ(n.GetName(), wxString(' ', 12));
    n.SetName("ABCDEFGHIJKLM");
    EXPECT_EQ(n.GetName(), "ABCDEFGHIJKL");
    // Text is held as one code page 1252 byte per character: the two-byte UTF-8 letter becomes
    // 0xE9 and the three-byte euro sign 0x80, at index 5.
    n.SetName(wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC"));
    EXPECT_EQ(n.text[3], 0xE9);
    EXPECT_EQ(n.text[5], 0x80);
    EXPECT_EQ(n.GetName(), wxString::FromUTF8("Caf\xC3\xA9 \xE2\x82\xAC      "));

    CSinglePrst p;
    p.SetName("ABCDEFGHIJKL");
    EXPECT_EQ(p.GetName(), "ABCDEFGHIJKL");
    // A preset entry refuses a 13-character name and keeps its old text, whereas CBaseName above
    // cuts it to 12.
    p.SetName("0123456789ABC");
    EXPECT_EQ(p.GetName(), "ABCDEFGHIJKL");
}

TEST(Name, StreamRoundTripWithScrambledCells)
{
    sonvia::SeedCellRandom(1);
    CBaseName n(CVscpInfo(0x0001, 0, 4), CGlobalInfo(1, 1, 1, 2, 0, 0), "Stage left  ");
    auto b = Written([&](wxOutputStream& o) { n.Save(o); });
    ASSERT_EQ(b.size(), 95u);
    // The cells start after the descriptors, at 24 + 19 = 43. Only the first byte of each 4-byte
    // cell is compared.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b[43 + 4 * i], static_cast<uint8_t>("Stage left  "[i] + sonvia::kScrambleOffset));
    EXPECT_EQ(Le32At(b, 91), 12u);

    CBaseName back;
    wxMemoryInputStream in(b.data(), b.size());
    back.Load(in);
    EXPECT_EQ(back.GetName(), "Stage left  ");
    EXPECT_EQ(back.VscpInfo.page, 1);  // a name takes its descriptor from the stream
}

TEST(Name, StoredLengthIsClampedBeforeAnyCopy)
{
    CBaseName n;
    n.SetName("abc");
    auto b = Written([&](wxOutputStream& o) { n.Save(o); });
    // The length is little-endian at 43 + 48 = 91. Load must cut it to 12, so that the later copy
    // works with a length that fits the cells.
    b[91] = 0xFF;  // length 255
    wxMemoryInputStream in(b.data(), b.size());
    CBaseName loaded;
    loaded.Load(in);
    EXPECT_EQ(loaded.length, 12);
    CBaseName copy;
    copy.Copy(loaded);
    EXPECT_EQ(copy.GetName(), "abc         ");
}

TEST(Name, PasswordDefaultsToBlanks)
{
    CBasePwd pwd(CVscpInfo(0x0001, 12, 4), CGlobalInfo());
    EXPECT_EQ(pwd.GetName(), wxString(' ', 12));
    EXPECT_EQ(CBasePwd().GetName(), wxString(wxUniChar(0), 12));
}

TEST(Name, PresetEntryFormIsStatusKindThenCells)
{
    sonvia::SeedCellRandom(3);
    // The hex escape ends at the hyphen, which is no hex digit, so the literal has exactly twelve
    // characters.
    const CSinglePrst p("Live mix  \xE9-", 0x0A, -2);
    const auto b = Written([&](wxOutputStream& o) { p.Save(o); });
    ASSERT_EQ(b.size(), 56u);
    EXPECT_EQ(Le32At(b, 0), 0x0Au);
    EXPECT_EQ(Le32At(b, 4), 0xFFFFFFFEu);
    const uint8_t name[12] = {'L', 'i', 'v', 'e', ' ', 'm', 'i', 'x', ' ', ' ', 0xE9, '-'};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(b[8 + 4 * i], static_cast<uint8_t>(name[i] + sonvia::kScrambleOffset)) << i;
    EXPECT_EQ(p.GetName(), sonvia::FromCp1252(reinterpret_cast<const char*>(name), 12));
}

TEST(Name, CopyOntoItselfKeepsTheText)
{
    CBaseName n(CVscpInfo(1, 0, 4), CGlobalInfo(), "Front fill  ");
    // The const reference makes source and target the same object. A copy that cleared the target
    // before reading the source would lose the text.
    const CBaseName& sameName = n;
    n.Copy(sameName);
    n.CopyText(sameName);
    EXPECT_EQ(n.GetName(), "Front fill  ");

    CBasePwd pwd(CVscpInfo(1, 12, 4), CGlobalInfo());
    pwd.SetName("secret");
    const CBasePwd& samePwd = pwd;
    pwd.Copy(samePwd);
    EXPECT_EQ(pwd.GetName(), "secret      ");

    CSinglePrst entry("Preset 1    ", 1, 3);
    const CSinglePrst& sameEntry = entry;
    entry = sameEntry;
    EXPECT_EQ(entry.GetName(), "Preset 1    ");
    EXPECT_EQ(entry.kind, 3);
}
