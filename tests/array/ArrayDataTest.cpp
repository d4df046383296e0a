// The array's data and its data file, byte for byte.
#include <gtest/gtest.h>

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
    g.I32(page).I32(reg).I32(size).I32(0).I32(0).I32(0);
    g.Limits(1, flags, flags, kind, max, min, 0);
    g.I32(value);
}

void Head(Golden& g, int kind, std::initializer_list<int32_t> display)
{
    g.Limits(1, 1, 1, kind, 0, 0, 0);
    for (int32_t v : display)
        g.I32(v);
}

// The whole file of a new array, from the layout: header, name, colour, level, EQ bank.
std::vector<uint8_t> DefaultFile(const std::string& name12, std::array<uint8_t, 4> rgba)
{
    Golden g;
    g.I32(0x020ECC22).I32(1010).I32(260);
    for (char c : name12)
        g.U8(static_cast<uint8_t>(c));
    for (uint8_t c : rgba)
        g.U8(c);
    Head(g, 1, {0, 0, 0, 0});
    Param(g, 0x0100, 0, 0, 2, 150, 0, 150);
    Param(g, 0x0100, 1, 1, 2, 180, 0, 150);
    Param(g, 0x0100, 2, 1, 1, 1, 0, 0);
    Param(g, 0x0100, 3, 0, 2, 1, 0, 0);
    Head(g, 2, {0, 0, 4, 0});
    g.I32(5);
    Param(g, 0x0108, 42, 1, 1, 0, 0, 0);
    Param(g, 0x0108, 43, 1, 1, 0, 0, 0);
    for (int k = 0; k < 5; ++k) {
        const int r = 6 * k;
        Head(g, 2, {0, 0, 4, k});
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

int LoadBytes(CArrayDeviceData& data, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return data.Load(in);
}

TEST(ArrayData, NewArrayFileByteForByte)
{
    const std::vector<uint8_t> expected = DefaultFile("Array       ", {180, 180, 180, 255});
    ASSERT_EQ(expected.size(), 2932u);
    EXPECT_EQ(Bytes(CArrayDeviceData::Defaults()), expected);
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
    bytes[4] = 0xEC, bytes[5] = 0x03;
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
    EXPECT_EQ(Bytes(loaded), Bytes(saved));
}

TEST(ArrayData, ShortFileChangesNothingAndOutOfRangeValuesAreHeld)
{
    CArrayDeviceData data(CArrayDeviceData::Defaults());
    data.m_name = "KEEP";
    std::vector<uint8_t> bytes = Bytes(CArrayDeviceData::Defaults());
    const std::vector<uint8_t> shortFile(bytes.begin(), bytes.end() - 1);
    EXPECT_EQ(LoadBytes(data, shortFile), -1);
    EXPECT_EQ(data.m_name, "KEEP");

    // Band count 9 and a frequency of 500 (limit 220) in band 1.
    const size_t bank = 28 + 223;
    bytes[bank + 35] = 9;
    const size_t band1Freq = bank + 35 + 4 + 2 * 47 + 35 + 47 + 43;
    bytes[band1Freq] = 0xF4, bytes[band1Freq + 1] = 0x01;
    EXPECT_EQ(LoadBytes(data, bytes), 0);
    EXPECT_EQ(data.m_eq.BandCount, 7);
    EXPECT_EQ(data.m_eq.Bands[0].Freq.value, 220);
}

} // namespace
