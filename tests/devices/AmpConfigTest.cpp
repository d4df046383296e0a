/*
 * Checks the amplifier configuration in the three forms it travels in: a packed 40-byte record,
 * single register messages, and a stream of parameter records. Distinct fills a configuration with
 * recognisable values, and kDistinctRecord is the same configuration packed by hand, so packing
 * and unpacking are each held against a fixed result. Parameters are numbered from 1 for Param,
 * apart from their register numbers. The forms do not cover the same parameters: a status record,
 * a message and a stream each leave some untouched, and the tests state which.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include <wx/mstream.h>

#include "AmpFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::AmpFactoryConfig;
using sonvia::test::AmpMsg;
using sonvia::test::Le32At;
using sonvia::test::Written;
using Record = std::array<uint8_t, sonvia::ConfigRecord::kSize>;

namespace {

// Channel 0 and block 1 make page 1, the page of the configuration registers. Bytes not given are
// 0.
sonvia::RegisterMessage CfgMsg(uint8_t reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0)
{
    return AmpMsg(0, 1, reg, b4, b5, b6, b7);
}

// Every parameter at a value of its own, set by member name.
CRuvoconfig Distinct()
{
    CRuvoconfig c = AmpFactoryConfig();
    // Name and password are exactly 12 characters, padded with spaces and copied without a
    // terminator. A shorter literal would be read past its end.
    std::memcpy(c.Name.text, "AMP LEFT    ", 12);
    std::memcpy(c.Password.text, "pass12      ", 12);
    c.CfgType.value = 0x47;
    c.CfgReadLock.value = 0x0A;
    c.CfgGroup.value = 5;
    c.Cfg27.value = 3;
    c.CfgLockState.value = 1;
    c.CfgLockLevel.value = 3;
    c.Cfg30.value = 2;
    c.Cfg31.value = 5;
    c.Cfg32.value = 6;
    c.Cfg33.value = 1;
    c.Cfg37.value = 9;
    c.CfgTemp.value = 12;
    c.CfgOverloadA.value = 1;
    c.CfgOverloadB.value = 0;
    c.CfgSupply.value = 2;
    c.Cfg39.value = 7;
    c.Cfg40.value = 10;
    c.CfgAirTemp.value = 50;
    c.CfgAirTempUnit.value = 1;
    c.Cfg43.value = 33;
    c.Cfg44.value = 3;
    c.CfgPresetNumber.value = 700;
    c.CfgUserPreset.value = 2;
    c.CfgDeviceId.value = 200;
    return c;
}

// Written out from the record layout: words A to D little-endian at 24, 28, 32, 36.
const Record kDistinctRecord = {
    'A', 'M', 'P', ' ', 'L', 'E', 'F', 'T', ' ', ' ', ' ', ' ',
    'p', 'a', 's', 's', '1', '2', ' ', ' ', ' ', ' ', ' ', ' ',
    0x47, 0x0A, 0xC5, 0x10,  // type, read lock, group 5 <<16 | 3 <<22 | lock 1 <<28
    0x63, 0x5D, 0x72, 0x02,  // 3 | 2<<4 | 5<<6 | 6<<9 | 1<<12 | 9<<14 | 12<<18 | 1<<22 | 0<<23 | 2<<24
    0xA7, 0x32, 0x0A, 0x07,  // 7 | 10<<4 | 50<<8 | 1<<17 | 33<<19 | 3<<25
    0xBC, 0x8A, 0x0C, 0x00,  // 700 | 2<<10 | 200<<12
};

} // namespace

TEST(AmpConfig, RecordIsPackedFieldByField)
{
    // Starts from zeros because PackConfig keeps the unused bits of the buffer it is given, and
    // those must be 0 for the comparison.
    Record rec{};
    Distinct().PackConfig(rec);
    EXPECT_EQ(rec, kDistinctRecord);

    // Unpacks into factory values and packs again: a field lost on the way in would show as a
    // difference in the second record.
    CRuvoconfig back = AmpFactoryConfig();
    back.UnpackConfig(kDistinctRecord);
    Record again{};
    back.PackConfig(again);
    EXPECT_EQ(again, kDistinctRecord);
    EXPECT_EQ(back.GetName(), "AMP LEFT    ");
    EXPECT_EQ(back.GetPassword(), "pass12      ");
    EXPECT_EQ(back.Cfg37.value, 9);
    EXPECT_EQ(back.CfgOverloadB.value, 0);
    EXPECT_EQ(back.CfgPresetNumber.value, 700);
    EXPECT_EQ(back.CfgAirTemp.GlobalInfo.max, 90);  // descriptors stay
}

TEST(AmpConfig, FieldsAreCutToTheirWidthAndUnusedBitsKept)
{
    CRuvoconfig c = AmpFactoryConfig();
    // The record has two bits for the supply, so 5 (binary 101) is cut to 1. The air temperature
    // has nine bits, and 90 passes whole.
    c.CfgSupply.value = 5;
    c.CfgAirTemp.value = 90;
    Record zero{};
    c.PackConfig(zero);
    EXPECT_EQ(Le32At({zero.begin(), zero.end()}, 28) >> 24 & 0x3, 1u);
    EXPECT_EQ(Le32At({zero.begin(), zero.end()}, 32) >> 8 & 0x1FF, 90u);

    // Unused: word A bits 29-31, B 26-31, C 27-31, D 20-31.
    Record ones;
    // With the buffer full of ones the unused bits must stay 1, and in the zeroed buffer above
    // they must stay 0, so packing neither sets nor clears them.
    ones.fill(0xFF);
    AmpFactoryConfig().PackConfig(ones);
    const std::vector<uint8_t> b(ones.begin(), ones.end());
    EXPECT_EQ(Le32At(b, 24) & 0xE0000000u, 0xE0000000u);
    EXPECT_EQ(Le32At(b, 28) & 0xFC000000u, 0xFC000000u);
    EXPECT_EQ(Le32At(b, 32) & 0xF8000000u, 0xF8000000u);
    EXPECT_EQ(Le32At(b, 36) & 0xFFF00000u, 0xFFF00000u);
    const std::vector<uint8_t> z(zero.begin(), zero.end());
    EXPECT_EQ(Le32At(z, 24) & 0xE0000000u, 0u);
    EXPECT_EQ(Le32At(z, 36) & 0xFFF00000u, 0u);
}

TEST(AmpConfig, GroupAbove32ReadsAsNoGroup)
{
    // The six-bit field can hold up to 63, but groups end at 32: 32 is kept, while 33 and 63
    // become 0.
    for (const auto& [group, expected] : {std::pair{33, 0}, {32, 32}, {63, 0}, {1, 1}}) {
        Record rec{};
        rec[26] = static_cast<uint8_t>(group);  // word A bits 16-21
        CRuvoconfig c = AmpFactoryConfig();
        c.UnpackConfig(rec);
        EXPECT_EQ(c.CfgGroup.value, expected) << group;
    }
}

TEST(AmpConfig, NameLengthOfZeroBecomesTwelveOnUnpack)
{
    CRuvoconfig c = AmpFactoryConfig();
    // A length of 0 would leave the name empty of characters to show; after unpacking, all 12 from
    // the record must be readable.
    c.Name.length = 0;
    c.UnpackConfig(kDistinctRecord);
    EXPECT_EQ(c.Name.length, 12);
    EXPECT_EQ(c.GetName(), "AMP LEFT    ");
}

TEST(AmpConfig, StatusTakesParameters5To21Only)
{
    CRuvoconfig c = AmpFactoryConfig();
    // Values unlike the record's 700 and 200, so that overwriting them would show. The parameters
    // on either side of the range are checked too: Cfg27 is number 4 and stays, the lock state is
    // 5 and Cfg44 is 21 and both are taken, and the preset number is 22 and stays.
    c.CfgPresetNumber.value = 4;
    c.CfgDeviceId.value = 9;
    c.UnpackStatus(kDistinctRecord);
    EXPECT_EQ(c.GetName(), "VIRTUAL     ");
    EXPECT_EQ(c.GetPassword(), "            ");
    EXPECT_EQ(c.CfgType.value, 0);
    EXPECT_EQ(c.CfgReadLock.value, 10);
    EXPECT_EQ(c.CfgGroup.value, 0);
    EXPECT_EQ(c.Cfg27.value, 0);
    EXPECT_EQ(c.CfgPresetNumber.value, 4);
    EXPECT_EQ(c.CfgUserPreset.value, 0);
    EXPECT_EQ(c.CfgDeviceId.value, 9);
    EXPECT_EQ(c.CfgLockState.value, 1);
    EXPECT_EQ(c.Cfg37.value, 9);
    EXPECT_EQ(c.Cfg44.value, 3);
}

TEST(AmpConfig, MessagesSetTheParameterOfTheirRegister)
{
    struct Row {
        uint8_t reg;
        int param;  // 0: nothing changes
    };
    // Register and parameter order differ: register 34 sets parameter 15, while 35 to 37 set 12 to
    // 14. Register 45 is left to the next test, because its value comes from the second data byte.
    const Row rows[] = {
        {24, 1},  {26, 3},  {27, 4},  {28, 5},  {29, 6},  {30, 7},  {31, 8},  {32, 9},  {33, 10}, {34, 15},
        {35, 12}, {36, 13}, {37, 14}, {39, 16}, {40, 17}, {41, 18}, {42, 19}, {43, 20}, {44, 21}, {47, 23},
        {48, 24}, {25, 0},  {38, 0},  {46, 0},  {49, 0},  {1, 0},   {13, 0},  {23, 0},  {255, 0},
    };
    for (const Row& r : rows) {
        CRuvoconfig c = AmpFactoryConfig();
        // Cleared first, so that the one parameter holding 0xA5 afterwards is the one the message
        // reached. The value is stored unclamped, even where the limit is 1, and the other three
        // data bytes are ignored.
        for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
            c.Param(n).value = 0;
        c.ApplyMessage(CfgMsg(r.reg, 0xA5, 0x11, 0x22, 0x33));
        for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
            EXPECT_EQ(c.Param(n).value, n == r.param ? 0xA5 : 0) << "register " << int(r.reg) << " param " << n;
    }
}

TEST(AmpConfig, PresetNumberMessageTakesSixBitsOfTheSecondByte)
{
    CRuvoconfig c = AmpFactoryConfig();
    // The first byte is ignored and the second masked with 0x3F, so 0x41 gives 1 and 0xFF gives
    // 63. A message can thus not carry the larger numbers that the record's ten bits allow.
    c.ApplyMessage(CfgMsg(45, 0x00, 0x41));
    EXPECT_EQ(c.CfgPresetNumber.value, 1);
    c.ApplyMessage(CfgMsg(45, 0xFF, 0xFF));
    EXPECT_EQ(c.CfgPresetNumber.value, 0x3F);
}

TEST(AmpConfig, NameAndPasswordAreBuiltOnTheThirdWord)
{
    CRuvoconfig c = AmpFactoryConfig();
    // Each message brings four characters in reverse, so A B C D becomes "DCBA". The first two
    // words are only held back; register 8 writes the name, so it must come last.
    c.ApplyMessage(CfgMsg(0, 0x41, 0x42, 0x43, 0x44));
    c.ApplyMessage(CfgMsg(4, 0x45, 0x46, 0x47, 0x48));
    EXPECT_EQ(c.GetName(), "VIRTUAL     ");
    c.ApplyMessage(CfgMsg(8, 0x49, 0x4A, 0x4B, 0x4C));
    EXPECT_EQ(c.GetName(), "DCBAHGFELKJI");

    c.ApplyMessage(CfgMsg(12, '1', '2', '3', '4'));
    c.ApplyMessage(CfgMsg(16, '5', '6', '7', '8'));
    EXPECT_EQ(c.GetPassword(), "            ");
    c.ApplyMessage(CfgMsg(20, 'a', 'b', 'c', 'd'));
    EXPECT_EQ(c.GetPassword(), "43218765dcba");
    EXPECT_EQ(c.GetName(), "DCBAHGFELKJI");

    // A copy leaves the words of the target.
    CRuvoconfig other = AmpFactoryConfig();
    other.Copy(c);
    EXPECT_EQ(other.NameMsgWords[0], 0u);
    // The third word alone rebuilds the name from the target's own held words. These are still 0,
    // so the start of the name becomes 0 and only the last four characters are filled.
    other.ApplyMessage(CfgMsg(8, 0x49, 0x4A, 0x4B, 0x4C));
    EXPECT_EQ(other.Name.text[0], 0);
    EXPECT_EQ(other.Name.text[8], 0x4C);
}

TEST(AmpConfig, StreamHoldsHeadAndSixteenParameters)
{
    // The size is a 35-byte head and 16 records of 47 bytes: 35 + 752 = 787.
    const std::vector<uint8_t> bytes = Written([](wxOutputStream& out) { Distinct().Save(out); });
    ASSERT_EQ(bytes.size(), 787u);
    ASSERT_EQ(bytes.size(), static_cast<size_t>(CRuvoconfig::kStreamSize));
    // Each 47-byte parameter record: page, register, byte count, three reserved, 19 bytes
    // of limits, the value.
    const int regs[16] = {24, 30, 31, 32, 33, 37, 35, 36, 37, 34, 39, 40, 41, 42, 43, 44};
    const int values[16] = {0x47, 2, 5, 6, 1, 9, 12, 1, 0, 2, 7, 10, 50, 1, 33, 3};
    for (size_t i = 0; i < 16; ++i) {
        // The value follows 43 bytes into its record; the last record starts at 740 and ends at
        // 787.
        const size_t at = 35 + 47 * i;
        EXPECT_EQ(Le32At(bytes, at), 1u) << i;
        EXPECT_EQ(Le32At(bytes, at + 4), static_cast<uint32_t>(regs[i])) << i;
        EXPECT_EQ(Le32At(bytes, at + 8), 1u) << i;
        EXPECT_EQ(Le32At(bytes, at + 43), static_cast<uint32_t>(values[i])) << i;
    }
}

TEST(AmpConfig, LoadingAStreamTakesValuesOnly)
{
    const std::vector<uint8_t> bytes = Written([](wxOutputStream& out) { Distinct().Save(out); });

    CRuvoconfig target = AmpFactoryConfig();
    std::memcpy(target.Name.text, "TARGET      ", 12);
    std::memcpy(target.Password.text, "secret      ", 12);
    // The eight parameters that the stream does not hold; with its sixteen they make up the 24.
    const int kept[] = {2, 3, 4, 5, 6, 22, 23, 24};
    for (int n : kept)
        target.Param(n).value = 1;
    // A different limit for each parameter, from 1001 to 1024, so that taking the limits stored in
    // the stream would show.
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        target.Param(n).GlobalInfo.max = 1000 + n;

    wxMemoryInputStream in(bytes.data(), bytes.size());
    target.Load(in);
    // The head and the stored limits are read past even though they are not used, which leaves the
    // stream at the end of the configuration.
    EXPECT_EQ(in.TellI(), 787);
    EXPECT_EQ(target.GetName(), "TARGET      ");
    EXPECT_EQ(target.GetPassword(), "secret      ");
    for (int n : kept)
        EXPECT_EQ(target.Param(n).value, 1) << n;
    const CRuvoconfig source = Distinct();
    for (int n : {1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_EQ(target.Param(n).value, source.Param(n).value) << n;
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        EXPECT_EQ(target.Param(n).GlobalInfo.max, 1000 + n) << n;
}

TEST(AmpConfig, LimitsAreTheFieldRangesOfWhatTheDeviceReports)
{
    CRuvoconfig c = AmpFactoryConfig();
    EXPECT_FALSE(c.ClampValues());  // the factory values, the read lock of 10 included
    EXPECT_EQ(c.CfgReadLock.value, 10);

    // The widest field each parameter travels in: record, or the status word for 12-15.
    const int maxima[CRuvoconfig::kParamCount] = {255, 255, 63, 63, 1, 15, 3,  7,  7, 3,   15, 15,
                                                  1,   1,   15, 15, 15, 90, 1, 63, 3, 1023, 3,  255};
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n) {
        EXPECT_EQ(c.Param(n).GlobalInfo.min, 0) << n;
        EXPECT_EQ(c.Param(n).GlobalInfo.max, maxima[n - 1]) << n;
    }
    // The supply's limit of 15 is wider than its two bits in the record, so a value that passes
    // ClampValues can still be cut by PackConfig.
    c.CfgSupply.value = 16;
    c.CfgPresetNumber.value = 1024;
    EXPECT_TRUE(c.ClampValues());
    EXPECT_EQ(c.CfgSupply.value, 15);
    EXPECT_EQ(c.CfgPresetNumber.value, 1023);
    EXPECT_FALSE(c.ClampValues());
}
