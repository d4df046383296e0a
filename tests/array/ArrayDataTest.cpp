// The array's data and its data file, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/mstream.h>

#include "devices/array/CArrayDeviceData.h"
#include "model/BlockTestKit.h"
#include "support/StreamBytes.h"

using sonvia::test::Golden;
using sonvia::test::Written;

namespace {

// Parameter record with its own flags: address (one byte wide), limits, value.
void Param(Golden& g, int page, int reg, uint8_t flags, int kind, int max, int min, int value, int size = 1)
{
    // Writes 47 bytes: 24 of address, 19 of limits and flags, and the four of the value, which
    // therefore starts at offset 43. The offsets used further down count on this.
    g.I32(page).I32(reg).I32(size).I32(0).I32(0).I32(0);
    g.Limits(1, flags, flags, kind, max, min, 0);
    g.I32(value);
}

// A head takes 35 bytes: 19 of limits and four numbers.
void Head(Golden& g, int kind, std::initializer_list<int32_t> display)
{
    g.Limits(1, 1, 1, kind, 0, 0, 0);
    for (int32_t v : display)
        g.I32(v);
}

// The whole file of a new array, from the layout: header, name, colour, level, EQ bank.
std::vector<uint8_t> DefaultFile(const std::string& name12, std::array<uint8_t, 4> rgba)
{
    // Magic number, version 1010 and type 260 take four bytes each, so the name starts at offset
    // 12 and the colour at 24.
    Golden g;
    g.I32(0x020ECC22).I32(1010).I32(260);
    for (char c : name12)
        g.U8(static_cast<uint8_t>(c));
    for (uint8_t c : rgba)
        g.U8(c);
    // The level block is a head and four parameters, 35 + 4 * 47 = 223 bytes.
    Head(g, 1, {0, 0, 0, 0});
    Param(g, 0x0100, 0, 0, 2, 150, 0, 150);
    Param(g, 0x0100, 1, 1, 2, 180, 0, 150);
    Param(g, 0x0100, 2, 1, 1, 1, 0, 0);
    Param(g, 0x0100, 3, 0, 2, 1, 0, 0);
    Head(g, 2, {0, 0, 4, 0});
    // The count says five bands, yet the file holds seven; the last two are written further down
    // with zero values.
    g.I32(5);
    Param(g, 0x0108, 42, 1, 1, 0, 0, 0);
    Param(g, 0x0108, 43, 1, 1, 0, 0, 0);
    for (int k = 0; k < 5; ++k) {
        const int r = 6 * k;
        Head(g, 2, {0, 0, 4, k});
        // Band k has its registers from 6k on, but the file order is not the register order: k = 2
        // writes 12, 15, 14, 13, 16, 17. The seventh parameter has register 4 in each of the five
        // bands.
        Param(g, 0x0108, r, 1, 2, 13, 0, 0);
        Param(g, 0x0108, r + 3, 1, 2, 220, 0, 120);
        Param(g, 0x0108, r + 2, 1, 2, 59, 0, 19);
        Param(g, 0x0108, r + 1, 1, 2, 152, 1, 76);
        Param(g, 0x0108, r + 4, 1, 2, 1, 0, 1);
        Param(g, 0x0108, r + 5, 1, 2, 12, 0, 0);
        Param(g, 0x0108, 4, 1, 2, 1, 0, 0);
    }
    for (int k = 5; k < 7; ++k) {
        Head(g, 0, {0, 0, 0, 0});
        for (int p = 0; p < 7; ++p)
            Param(g, 0, 0, 1, 0, 0, 0, 0, 0);
    }
    return g.bytes;
}

std::vector<uint8_t> Bytes(const CArrayDeviceData& data)
{
    return Written([&](wxOutputStream& o) { EXPECT_TRUE(data.Save(o)); });
}

// Returns Load's own result, 0 for success.
int LoadBytes(CArrayDeviceData& data, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return data.Load(in);
}

TEST(ArrayData, NewArrayFileByteForByte)
{
    const std::vector<uint8_t> expected = DefaultFile("Array       ", {180, 180, 180, 255});
    // 28 bytes up to the end of the colour, 223 of level, 35 + 4 + 2 * 47 at the start of the bank
    // and 7 * 364 of bands.
    ASSERT_EQ(expected.size(), 2932u);
    EXPECT_EQ(Bytes(CArrayDeviceData::Defaults()), expected);
    // Looks the class up by name in the wxWidgets class table, so its runtime class registration
    // has to stay in place.
    EXPECT_TRUE(wxClassInfo::FindClass("CArrayDeviceData") != nullptr);
}

TEST(ArrayData, NamesAreTrimmedCutOrPaddedToTwelveBytes)
{
    struct Case {
        wxString name;
        std::string stored;
        wxString readBack;
    } cases[] = {
        {"ARRAY0", "ARRAY0      ", "ARRAY0"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL", "ABCDEFGHIJKL"},
        {" ABCD ", "ABCD        ", "ABCD"},
        {"     ", "            ", ""},
        {wxString::FromUTF8("Caf\xC3\xA9 Hall"), "Caf\xE9 Hall   ", wxString::FromUTF8("Caf\xC3\xA9 Hall")},
    };
    for (const Case& c : cases) {
        CArrayDeviceData data(CArrayDeviceData::Defaults());
        data.m_name = c.name;
        const std::vector<uint8_t> bytes = Bytes(data);
        ASSERT_EQ(bytes.size(), 2932u);
        // Padding uses spaces: ABCD keeps four bytes and gets eight. The accented letter takes one
        // byte, so that name is nine long and gets three.
        EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 24), c.stored) << c.name;
        CArrayDeviceData back;
        EXPECT_EQ(LoadBytes(back, bytes), 0);
        EXPECT_EQ(back.m_name, c.readBack) << c.name;
    }
}

TEST(ArrayData, LoadTakesValuesHeadsAndColourButKeepsAddressesAndLimits)
{
    CArrayDeviceData saved(CArrayDeviceData::Defaults());
    saved.m_name = "FOH";
    saved.m_colour = wxColour(50, 120, 200, 128);
    saved.m_level.Level.value = 180;
    saved.m_level.Mute.value = 1;
    saved.m_eq.Bands[2].Gain.value = 100;
    saved.m_eq.Bands[4].Enable.value = 1;
    saved.m_eq.GraphInfo.index = 9;
    std::vector<uint8_t> bytes = Bytes(saved);
    // Another magic and version, and another address in the level's Gain record: read all
    // the same, the address in memory stays.
    bytes[0] = 0x11, bytes[1] = 0xBB, bytes[2] = 0x0D, bytes[3] = 0x01;
    // 0x03EC is version 1004.
    bytes[4] = 0xEC, bytes[5] = 0x03;
    // The level block starts at 28, its first parameter after the 35-byte head at 63, and the
    // register four bytes on, at 67.
    bytes[28 + 35 + 4] = 99;

    CArrayDeviceData loaded(CArrayDeviceData::Defaults());
    EXPECT_EQ(LoadBytes(loaded, bytes), 0);
    EXPECT_EQ(loaded.m_name, "FOH");
    EXPECT_EQ(loaded.m_colour, wxColour(50, 120, 200, 128));
    EXPECT_EQ(loaded.m_level.Level.value, 180);
    EXPECT_EQ(loaded.m_level.Mute.value, 1);
    EXPECT_EQ(loaded.m_eq.Bands[2].Gain.value, 100);
    EXPECT_EQ(loaded.m_eq.Bands[4].Enable.value, 1);
    EXPECT_EQ(loaded.m_eq.GraphInfo.index, 9);
    EXPECT_EQ(loaded.m_level.Gain.VscpInfo.reg, 0);
    // Writing both again compares all stored fields at once, and shows that the changed header and
    // register were not carried over.
    EXPECT_EQ(Bytes(loaded), Bytes(saved));
}

// Offsets into the file of a new array.
constexpr size_t kBank = 28 + 223;
constexpr size_t kBandCount = kBank + 35;
// Value of parameter `p` of band `b` (from 0): bank head, count, two bank parameters.
constexpr size_t BandValue(int b, int p)
{
    // Works out to 462 + 364 * b + 47 * p: the Gain of band 2, with p = 3, sits at 1331.
    return kBandCount + 4 + 2 * 47 + static_cast<size_t>(b) * 364 + 35 + static_cast<size_t>(p) * 47 + 43;
}

void PutI32(std::vector<uint8_t>& bytes, size_t at, int32_t v)
{
    // The cast to unsigned makes -1 four FF bytes, least significant byte first like the rest of
    // the file.
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}

TEST(ArrayData, FilesItCannotUseAreRefusedAndChangeNothing)
{
    const std::vector<uint8_t> good = Bytes(CArrayDeviceData::Defaults());
    // Confirms that kBandCount, 286, points at the count before the cases overwrite it.
    ASSERT_EQ(good[kBandCount], 5);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"2,931 bytes", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"type 259", [](std::vector<uint8_t>& b) { PutI32(b, 8, 259); }},
        {"band count 8", [](std::vector<uint8_t>& b) { PutI32(b, kBandCount, 8); }},
        {"band count -1", [](std::vector<uint8_t>& b) { PutI32(b, kBandCount, -1); }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        CArrayDeviceData data(CArrayDeviceData::Defaults());
        // Values unlike the defaults make a partial load or a reset visible in the comparison
        // below.
        data.m_name = "KEEP";
        data.m_level.Level.value = 3;
        data.m_eq.BandCount = 2;
        const std::vector<uint8_t> before = Bytes(data);
        EXPECT_NE(LoadBytes(data, bytes), 0) << c.name;
        EXPECT_EQ(Bytes(data), before) << c.name;
    }
}

TEST(ArrayData, ValuesOutsideTheirLimitsAreClampedAndSevenBandsTaken)
{
    std::vector<uint8_t> bytes = Bytes(CArrayDeviceData::Defaults());
    // Seven is taken, as the file has room for seven bands, while 8 and -1 are refused in the test
    // above.
    PutI32(bytes, kBandCount, 7);
    PutI32(bytes, 28 + 35 + 47 + 43, 255);     // Level, 0 to 180
    PutI32(bytes, 28 + 35 + 2 * 47 + 43, -4); // Mute, 0 to 1
    PutI32(bytes, BandValue(0, 1), 500);       // Freq, 0 to 220
    PutI32(bytes, BandValue(2, 3), 0);         // Gain, 1 to 152
    PutI32(bytes, BandValue(4, 0), 20);        // Type, 0 to 13
    CArrayDeviceData data(CArrayDeviceData::Defaults());
    // A value outside its limits does not fail the load: 500 becomes 220, 0 becomes 1, and the
    // result is still 0.
    EXPECT_EQ(LoadBytes(data, bytes), 0);
    EXPECT_EQ(data.m_eq.BandCount, 7);
    EXPECT_EQ(data.m_level.Level.value, 180);
    EXPECT_EQ(data.m_level.Mute.value, 0);
    EXPECT_EQ(data.m_eq.Bands[0].Freq.value, 220);
    EXPECT_EQ(data.m_eq.Bands[2].Gain.value, 1);
    EXPECT_EQ(data.m_eq.Bands[4].Type.value, 13);
}

} // namespace
