/*
 * Tests CLevel, a block of four parameters, through register messages, its binary stream, its
 * packed 32-bit word and its text export. Sample supplies the same starting values to each test,
 * Msg builds a one-register message and Export collects the text of one mode in a string. Values
 * are stored raw on arrival, and ClampValues is the separate step that brings them into range.
 */
#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "BlockTestKit.h"
#include "model/CLevel.h"
#include "support/StreamBytes.h"

using sonvia::test::PackOver;
using sonvia::test::UnpackFrom;

namespace {
CBaseData P(int reg, int max, int min, int value)
{
    return CBaseData(CVscpInfo(0x0100, reg, 1), CGlobalInfo(1, 1, 1, 2, max, min), value);
}
CLevel Sample()
{
    return CLevel(CGlobalInfo(), CGraphInfo(0, 0, 0, 0), P(0, 180, 0, 150), P(1, 180, 0, 150), P(2, 1, 0, 0),
                  P(3, 1, 0, 0));
}
sonvia::RegisterMessage Msg(uint8_t reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0)
{
    const uint8_t d[8] = {5, 1, 0, reg, b4, b5, b6, b7};
    return sonvia::RegisterMessage::From(d);
}
wxString Export(const CLevel& l, int mode)
{
    wxStringOutputStream s;
    wxTextOutputStream t(s, wxEOL_UNIX);
    l.ExportSource(t, mode);
    // Flushing comes before reading the string, so that nothing still held by the text stream is
    // missing from it.
    t.Flush();
    return s.GetString();
}
} // namespace

TEST(Level, MessagesTakeUnsignedBytesAndIgnoreUnknownRegisters)
{
    CLevel l = Sample();
    l.ApplyMessage(Msg(1, 0xFF));
    EXPECT_EQ(l.Level.value, 255);
    // Register 4 is one past the last parameter, so the message is dropped.
    l.ApplyMessage(Msg(4, 3));
    EXPECT_EQ(l.Gain.value, 150);
    EXPECT_EQ(l.Mute.value, 0);
    EXPECT_EQ(l.Pol.value, 0);
    l.ApplyMessage(Msg(2, 1));
    EXPECT_EQ(l.Mute.value, 1);
    EXPECT_TRUE(l.ClampValues());
    EXPECT_EQ(l.Level.value, 180);
    EXPECT_FALSE(l.ClampValues());
}

TEST(Level, StreamIs223BytesAndLoadTakesValuesOnly)
{
    CLevel l = Sample();
    l.GraphInfo.channel = 128;
    auto b = sonvia::test::Written([&](wxOutputStream& o) { l.Save(o); });
    ASSERT_EQ(b.size(), 223u);
    // The limits take 19 bytes and channel is the second int after them. The next offset skips the
    // 35-byte head, then 24 address and 19 limit bytes, to reach the first parameter's value.
    EXPECT_EQ(sonvia::test::Le32At(b, 19 + 4), 128u);
    EXPECT_EQ(sonvia::test::Le32At(b, 35 + 43), 150u);

    sonvia::test::Golden g;
    g.Head(1, 0, 0, 0, {0, 128, 0, 0})
        .Param(0x0100, 0, 1, 2, 180, 0, 150)
        .Param(0x0100, 1, 1, 2, 180, 0, 150)
        .Param(0x0100, 2, 1, 2, 1, 0, 0)
        .Param(0x0100, 3, 1, 2, 1, 0, 0);
    EXPECT_EQ(b, g.bytes);

    CLevel other;
    wxMemoryInputStream in(b.data(), b.size());
    other.Load(in);
    EXPECT_EQ(other.GraphInfo.channel, 128);
    EXPECT_EQ(other.Gain.value, 150);
    EXPECT_EQ(other.Gain.VscpInfo.page, 0);  // descriptors stay the object's
}

TEST(Level, PackedWordKeepsUpperBits)
{
    CLevel l = Sample();
    l.Mute.value = 4;
    l.Pol.value = 1;
    // Bits 0 to 19 start at 0 and bits 20 to 31 at 1, so both a stray write and a lost upper bit
    // would show. Mute 4 does not fit its field and is packed as 0.
    uint32_t word = 0xFFF00000u;
    PackOver(l, word);
    EXPECT_EQ(word, 0xFFF00000u | (1u << 18) | (150u << 8) | 150u);
    CLevel back;
    UnpackFrom(back, word);
    EXPECT_EQ(back.Mute.value, 0);
    EXPECT_EQ(back.Pol.value, 1);
    EXPECT_EQ(back.Level.value, 150);
}

TEST(Level, ExportModes)
{
    CLevel l = Sample();
    // Mute 1 against Pol 0 tells the two apart in the text: mode 1 puts them first, and mode 2
    // leaves Mute out. Mode 5 gives the same text as mode 2.
    l.Mute.value = 1;
    EXPECT_EQ(Export(l, 0), "{150,150,1,0 }");
    EXPECT_EQ(Export(l, 1), "1,0,150,150 ");
    EXPECT_EQ(Export(l, 2), "0,150,150 ");
    EXPECT_EQ(Export(l, 5), Export(l, 2));
}
