/*
 * Checks the configuration of the processor in the forms it arrives or is stored in: the 40-byte
 * record, the status record of the same size, messages for single registers, and a stream. These
 * carry different parts of the configuration, so the tests also check that what is not carried
 * keeps its factory value. Parameters are reached by number through Param(n), and the tables use
 * the same numbers. The control flag word, which has its own small class, is decoded here too.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include <wx/mstream.h>

#include "FakeServices.h"
#include "LmFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::LmFactory;
using sonvia::test::LmMsg;

namespace {

// Each parameter alone with a value that fills its field, and the record word it gives.
struct FieldCase {
    int param;
    int32_t value;
    // Byte offset of the 32-bit word that holds the field, and word is the content expected there
    // while the other parameters are 0.
    size_t offset;
    uint32_t word;
};
// A word follows from value and position: parameter 12 has nine bits from bit 21, so 511 gives
// 0x3FE00000. Parameter 2 uses 32 and not the 63 that its six bits could hold, because larger
// groups read back as 0 and the round trip would fail.
const FieldCase kFieldCases[] = {
    {0, 0xA5, 24, 0x000000A5},  {1, 0x5A, 24, 0x00005A00},  {2, 32, 24, 0x00200000},
    {3, 63, 24, 0x0FC00000},    {4, 1, 24, 0x10000000},     {5, 15, 28, 0x0000000F},
    {6, 3, 28, 0x00000030},     {7, 3, 28, 0x000000C0},     {8, 7, 28, 0x00000700},
    {9, 3, 28, 0x00001800},     {10, 15, 28, 0x0001E000},   {11, 15, 28, 0x001E0000},
    {12, 511, 28, 0x3FE00000},  {13, 3, 28, 0xC0000000},    {14, 15, 32, 0x0000000F},
    {15, 3, 32, 0x00000030},    {16, 3, 32, 0x000000C0},    {17, 63, 32, 0x00003F00},
    {18, 1023, 32, 0x00FFC000}, {19, 3, 32, 0x03000000},    {20, 0xC3, 36, 0x000000C3},
};

std::array<uint8_t, 40> Pack(const CLmDeviceData& d)
{
    std::array<uint8_t, 40> record;
    // With the buffer full of ones, reserved bits come out as 0 only if PackConfig writes them.
    record.fill(0xFF);
    // The cast allows a const parameter although PackConfig is called on a non-const object. It
    // stays defined even if PackConfig writes to d, as long as callers pass objects that are not
    // const themselves.
    const_cast<CLmDeviceData&>(d).PackConfig(record);
    return record;
}

} // namespace

// W24, W28 and W32 and the bytes 24, 25 and 36: every field in its place, reserved bits 0.
TEST(LmConfig, RecordFields)
{
    for (const FieldCase& c : kFieldCases) {
        SCOPED_TRACE(c.param);
        CLmDeviceData d = LmFactory(65);
        // With the other parameters at 0, a bit found in the record can come only from the
        // parameter of this row.
        for (int n = 0; n < CLmconfig::kParamCount; ++n)
            d.Config.Param(n).value = 0;
        d.Config.Param(c.param).value = c.value;
        const auto record = Pack(d);
        // The other words are checked as well, so a field that spills over its word is noticed.
        for (size_t w = 24; w < 40; w += 4)
            EXPECT_EQ(sonvia::GetLe32(record.data() + w), w == c.offset ? c.word : 0u) << "word " << w;

        CLmDeviceData back = LmFactory(65);
        back.UnpackConfig(record);
        EXPECT_EQ(back.Config.Param(c.param).value, c.value);
    }
}

TEST(LmConfig, NameAndPasswordBytes)
{
    CLmDeviceData d = LmFactory(64);
    std::memcpy(d.Config.Name.text, "ABCDEFGHIJKL", 12);
    // The literal is split after \xE9 because a hex escape takes in the digits that follow it.
    std::memcpy(d.Config.Password.text, "\xE9" "12345678901", 12);
    const auto record = Pack(d);
    // The password follows the name directly, without a terminator: twelve bytes each, 24 in all.
    EXPECT_EQ(std::memcmp(record.data(), "ABCDEFGHIJKL\xE9" "12345678901", 24), 0);

    CLmDeviceData back = LmFactory(64);
    back.Config.Name.length = 0;
    back.UnpackConfig(record);
    EXPECT_EQ(back.Config.Name.length, 12);
    EXPECT_EQ(back.GetDeviceName(), "ABCDEFGHIJKL");
    // The single byte 0xE9 reads as one character, which takes the two bytes C3 A9 in UTF-8.
    EXPECT_EQ(back.GetPassword(), wxString::FromUTF8("\xC3\xA9" "12345678901"));
}

// A group above 32 reads as 0.
TEST(LmConfig, GroupAbove32ReadsZero)
{
    std::array<uint8_t, 40> record{};
    // 32 is the last group that is kept and 33 the first that is not, while 63 fills the field.
    for (auto [field, expected] : {std::pair{33u, 0}, {32u, 32}, {63u, 0}}) {
        sonvia::PutLe32(record.data() + 24, field << 16);
        CLmDeviceData d = LmFactory(65);
        // Starts from 5, so a result of 0 must have been written and cannot be left over.
        d.Config.CfgGroup.value = 5;
        d.UnpackConfig(record);
        EXPECT_EQ(d.GetConfigValue3(), expected) << field;
    }
}

// Status records give lock mode and type, air temperature and unit, and parameter 14 only.
TEST(LmConfig, StatusRecord)
{
    std::array<uint8_t, 40> record;
    record.fill(0xFF);
    CLmDeviceData d = LmFactory(65);
    d.UnpackStatus(record);
    // With the record full of ones, a field that is read gets its largest value, such as 1 for one
    // bit and 511 for nine. The remaining parameters must still equal a fresh factory
    // configuration.
    for (int n = 0; n < CLmconfig::kParamCount; ++n) {
        const int32_t expected = n == 4 ? 1 : n == 5 ? 15 : n == 12 ? 511 : n == 13 ? 3 : n == 14 ? 15
                                                                                             : LmFactory(65).Config.Param(n).value;
        EXPECT_EQ(d.Config.Param(n).value, expected) << n;
    }
    // The name bytes of the record are 0xFF as well, so the unchanged name shows that they are
    // skipped.
    EXPECT_EQ(d.GetDeviceName(), "LMX 26");
}

// Configuration messages by register: the value byte, the preset number's low six bits of
// byte 5, nothing for register 25; the name changes with the third group only.
TEST(LmConfig, Messages)
{
    sonvia::test::FakeShell shell;
    CLmDeviceData d = LmFactory(65);
    auto send = [&](uint8_t reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0) {
        d.DispatchMessage(LmMsg(0, 1, reg, b4, b5, b6, b7), 5, shell);
    };
    // 0x47 has 7 in its low six bits, and the first value byte is not used for this register.
    send(45, 0x01, 0x47);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 7);
    const auto before = sonvia::test::LmFingerprint(d);
    send(25, 0);
    send(46, 9);
    send(30, 9);
    EXPECT_EQ(sonvia::test::LmFingerprint(d), before);
    send(41, 77);
    EXPECT_EQ(d.Config.CfgAirTemp.value, 77);
    send(48, 12);
    EXPECT_EQ(d.GetConfigValue23(), 12);

    // A name arrives in three messages of four characters, each in reverse order: A, B, C, D
    // becomes DCBA. The parts are held back until register 8, so a name is never shown half
    // changed.
    send(0, 'A', 'B', 'C', 'D');
    send(4, 'E', 'F', 'G', 'H');
    EXPECT_EQ(d.GetDeviceName(), "LMX 26");
    send(8, 'I', 'J', 'K', 'L');
    EXPECT_EQ(d.GetDeviceName(), "DCBAHGFELKJI");
    // The password works in the same way with registers 12, 16 and 20.
    send(12, 'x', 'y', 'z', 'w');
    send(16, 'x', 'y', 'z', 'w');
    send(20, '1', '2', '3', '4');
    EXPECT_EQ(d.GetPassword(), "wzyxwzyx4321");
    EXPECT_TRUE(shell.calls.empty());
}

TEST(LmConfig, CtrlFlags)
{
    CLmCtrlData c;
    // Set beforehand so that the loop below can show that a cleared bit resets its flag.
    c.OutSecond[5] = 1;
    // The upper 16 bits are ignored. Bits 0 and 1 are the two flags of the first input.
    EXPECT_EQ(c.DecodeFlags(0xFFFF0003), 0);
    EXPECT_EQ(c.InFirst[0], 1);
    EXPECT_EQ(c.InSecond[0], 1);
    EXPECT_EQ(c.InFirst[1] + c.InSecond[1], 0);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(c.OutFirst[j] + c.OutSecond[j], 0) << j;
    // Each channel has two neighbouring bits, the inputs from bit 0 and the outputs from bit 4.
    // Bit 3 is the second flag of input 1, bit 8 the first of output 2 and bit 15 the second of
    // output 5, counted from 0.
    EXPECT_EQ(c.DecodeFlags(0x8000 | 0x0100 | 0x0008), 1);
    EXPECT_EQ(c.InSecond[1], 1);
    EXPECT_EQ(c.OutFirst[2], 1);
    EXPECT_EQ(c.OutSecond[5], 1);
}

// Head and parameters 0, 6, 7, 8, 9, 12, 13, 14: 411 bytes. Loading takes the head and
// those values only; names, descriptors and the other parameters stay.
TEST(LmConfig, Stream)
{
    CLmconfig config = LmFactory(65).Config;
    // A different value for each parameter tells from the value alone which one was written or
    // loaded.
    for (int n = 0; n < CLmconfig::kParamCount; ++n)
        config.Param(n).value = 100 + n;
    const std::vector<uint8_t> bytes = sonvia::test::Written([&](wxOutputStream& o) { config.Save(o); });
    ASSERT_EQ(bytes.size(), 411u);
    // After the head of 35 bytes, each parameter takes 47, with its register at byte 4 and its
    // value in the last four bytes: 35 + 8 * 47 = 411.
    size_t at = 35;
    for (int n : {0, 6, 7, 8, 9, 12, 13, 14}) {
        EXPECT_EQ(sonvia::test::Le32At(bytes, at + 4), static_cast<uint32_t>(config.Param(n).VscpInfo.reg)) << n;
        EXPECT_EQ(sonvia::test::Le32At(bytes, at + 43), static_cast<uint32_t>(100 + n)) << n;
        at += 47;
    }

    CLmconfig back = LmFactory(64).Config;
    // A register number that the stream does not hold, so it would be lost if loading replaced the
    // descriptor.
    back.Param(12).VscpInfo.reg = 99;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    back.Load(in);
    for (int n = 0; n < CLmconfig::kParamCount; ++n) {
        const bool streamed = n == 0 || n == 6 || n == 7 || n == 8 || n == 9 || n == 12 || n == 13 || n == 14;
        EXPECT_EQ(back.Param(n).value, streamed ? 100 + n : LmFactory(64).Config.Param(n).value) << n;
    }
    EXPECT_EQ(back.Param(12).VscpInfo.reg, 99);
    EXPECT_EQ(back.GetName(), "LM 24       ");
}
