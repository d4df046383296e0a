/*
 * Checks the low-level helpers that turn values into bytes, bit fields and encoded characters,
 * mostly by going both ways and comparing with literal results. The tests are independent of each
 * other, but the cell tests share a random generator, so they seed it first.
 */
#include <gtest/gtest.h>

#include <wx/mstream.h>

#include "support/StreamBytes.h"
#include "util/Bits.h"
#include "util/CharCell.h"
#include "util/CodePage.h"
#include "util/LeStream.h"

using namespace sonvia;

TEST(LeStream, WritesLittleEndianFields)
{
    auto bytes = test::Written([](wxOutputStream& out) {
        LeWriter w(out);
        w.U8(0xAB);
        w.U16(0x1234);
        w.I32(-2);
        w.U32(0x01020304);
    });
    // Lowest byte first: 0x1234 gives 34 12, and -2, which is 0xFFFFFFFE, gives FE FF FF FF.
    std::vector<uint8_t> expected{0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xFF, 0xFF, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(bytes, expected);
}

TEST(LeStream, ShortReadYieldsZeroAndClearsOk)
{
    const uint8_t data[] = {0x78, 0x56, 0x34, 0x12, 0x01, 0x02};
    wxMemoryInputStream in(data, sizeof data);
    LeReader r(in);
    EXPECT_EQ(r.U32(), 0x12345678u);
    EXPECT_TRUE(r.Ok());
    // Only two of the four bytes needed are left; the result is zero, not the partial 0x0201, and
    // the next read gives zero too.
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.U8(), 0u);
}

TEST(Bits, PackKeepsUnownedBitsAndCutsWideValues)
{
    // In the first row bits 16 and 17 are cleared and then set to 01, which turns 0xFFFFFFFF into
    // 0xFFFDFFFF. The last row fills the whole word, a width at which a mask built by shifting a
    // 32-bit one would be undefined.
    struct Case { uint32_t word; int pos, width; uint32_t value; uint32_t packed; uint32_t unpacked; };
    const Case cases[] = {
        {0xFFFFFFFF, 16, 2, 1, 0xFFFDFFFF, 1},  // mute field, other bits kept
        {0, 16, 2, 4, 0, 0},                     // too wide: upper bits lost
        {0, 3, 9, 300, 300u << 3, 300},          // nine-bit temperature survives
        {0, 13, 6, 64, 0, 0},
        {0x12345678, 0, 32, 0xCAFEBABE, 0xCAFEBABE, 0xCAFEBABE},
    };
    for (const auto& c : cases) {
        const uint32_t packed = PackBits(c.word, c.pos, c.width, c.value);
        EXPECT_EQ(packed, c.packed) << c.pos << "/" << c.width;
        EXPECT_EQ(UnpackBits(packed, c.pos, c.width), c.unpacked);
    }
}

TEST(CharCell, LowByteIsCodePlusOffsetAndNoiseIsIgnored)
{
    SeedCellRandom(7);
    const uint32_t a = ScrambleCell('A');
    EXPECT_EQ(a & 0xFF, static_cast<uint8_t>('A' + kScrambleOffset));
    EXPECT_EQ(UnscrambleCell(a), 'A');
    // Other upper 24 bits over the same low byte still decode to 'A'.
    EXPECT_EQ(UnscrambleCell(0xABCDEF00u | static_cast<uint8_t>('A' + kScrambleOffset)), 'A');
    // Wraps modulo 256 and comes back.
    const uint8_t high = static_cast<uint8_t>(0x100 - kScrambleOffset + 3);
    // Code plus offset is 0x103 here whatever the offset, so the low byte is 3.
    EXPECT_EQ(ScrambleCell(high) & 0xFF, 3u);
    EXPECT_EQ(UnscrambleCell(ScrambleCell(high)), high);
}

TEST(CharCell, SeededNoiseIsReproducible)
{
    // Whole cells are compared, noise included, so the second call needs the same seed again.
    SeedCellRandom(42);
    const uint32_t first = ScrambleCell('x');
    SeedCellRandom(42);
    EXPECT_EQ(ScrambleCell('x'), first);
}

TEST(CodePage, Windows1252BothWays)
{
    struct Case { wchar_t uni; uint8_t byte; };
    // Byte 0x81 has no assigned character in Windows-1252; it maps to U+0081 and back.
    const Case cases[] = {{L'A', 0x41}, {0x20AC, 0x80}, {0x00E9, 0xE9}, {0x00FC, 0xFC},
                          {0x2122, 0x99}, {0x0178, 0x9F}, {0x00A0, 0xA0}, {0x0081, 0x81}};
    for (const auto& c : cases) {
        EXPECT_EQ(ToCp1252(wxUniChar(c.uni)), c.byte);
        EXPECT_EQ(FromCp1252(c.byte).GetValue(), static_cast<uint32_t>(c.uni));
    }
    // A character without a Windows-1252 byte becomes a question mark.
    EXPECT_EQ(ToCp1252(wxUniChar(0x4E2D)), '?');
    // The literals are split before the 5 because a hex escape would take it as another digit.
    EXPECT_EQ(ToCp1252(wxString::FromUTF8("\xE2\x82\xAC" "5\xC3\xA9")), std::string("\x80" "5\xE9"));
}
