/*
 * Checks CCoreconfig, a device's configuration block, along the ways its values come in and go
 * out: the packed 40-byte record, single register messages, the stream section in its full and its
 * legacy form, and copies from another block. Distinct gives the members recognisable values and
 * kDistinctRecord is the same block as bytes; several tests use them as source and expected
 * result, so the two have to stay in step. FactoryConfig supplies the starting block, against
 * which a member left alone can be told from one that was written.
 */
#include <gtest/gtest.h>

#include <array>

#include <wx/mstream.h>

#include "CoreFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::FactoryConfig;
using sonvia::test::Le32At;
using sonvia::test::Written;
using sonvia::ConfigRecord;
using Record = std::array<uint8_t, ConfigRecord::kSize>;

namespace {
sonvia::RegisterMessage Msg(uint8_t reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0)
{
    const uint8_t d[8] = {7, 0, 1, reg, b4, b5, b6, b7};
    return sonvia::RegisterMessage::From(d);
}

// Every field at a distinctive value; the record below is written out from the layout.
CCoreconfig Distinct()
{
    CCoreconfig c = FactoryConfig();
    std::memcpy(c.Name.text, "Front Left  ", 12);
    std::memcpy(c.Password.text, "secret      ", 12);
    // The tests below number the members in this order, from 1 for CfgType to 23 for CfgDeviceId;
    // Cfg27 is 4 and CfgLockState 5.
    c.CfgType.value = 0x12;
    c.CfgFwRelease.value = 0x34;
    c.CfgGroup.value = 5;
    c.Cfg27.value = 3;
    c.CfgLockState.value = 1;
    c.CfgLockLevel.value = 3;
    c.Cfg30.value = 2;
    c.Cfg31.value = 5;
    c.Cfg32.value = 1;
    c.Cfg33.value = 3;
    c.CfgSupply.value = 9;
    c.CfgAmpTemp.value = 15;
    c.CfgOverload.value = 1;
    c.CfgPwrProt.value = 2;
    c.Cfg39.value = 6;
    c.Cfg40.value = 5;
    c.CfgAirTemp.value = 50;
    c.CfgAirTempUnit.value = 1;
    c.Cfg43.value = 42;
    c.Cfg44.value = 2;
    c.CfgPresetNumber.value = 5;
    c.CfgUserPreset.value = 1;
    c.CfgDeviceId.value = 200;
    return c;
}

// The four words are stored low byte first, and some fields share or cross a byte. Byte 26 is 5 |
// 3 << 6 = 0xC5. Device ID 200 << 12 is 0xC8000, which together with 5 and 1 << 10 gives 0xC8405,
// stored as 05 84 0C 00.
const Record kDistinctRecord = {
    'F', 'r', 'o', 'n', 't', ' ', 'L', 'e', 'f', 't', ' ', ' ',
    's', 'e', 'c', 'r', 'e', 't', ' ', ' ', ' ', ' ', ' ', ' ',
    0x12, 0x34, 0xC5, 0x10,  // type, release, group 5 <<16 | cfg27 3 <<22 | lock 1 <<28
    0x63, 0x73, 0x7E, 0x01,  // level 3, 2<<4, 5<<6, 1<<9, 3<<12, supply 9<<14, temp 15<<18, ovl 1<<22, prot 2<<23
    0x56, 0x32, 0x52, 0x05,  // 6, 5<<4, air 50<<8, unit 1<<17, 42<<19, 2<<25
    0x05, 0x84, 0x0C, 0x00,  // preset 5, user 1<<10, id 200<<12
};
} // namespace

TEST(Coreconfig, RecordIsPackedFieldByField)
{
    Record rec{};
    Distinct().PackConfig(rec);
    EXPECT_EQ(rec, kDistinctRecord);

    CCoreconfig back = FactoryConfig();
    back.UnpackConfig(kDistinctRecord);
    Record again{};
    back.PackConfig(again);
    EXPECT_EQ(again, kDistinctRecord);
    EXPECT_EQ(back.GetName(), "Front Left  ");
    EXPECT_EQ(back.GetPassword(), "secret      ");
    // Packing cuts a field to its width, so a value read with surplus upper bits could pass the
    // comparison above; these checks see the value itself.
    EXPECT_EQ(back.CfgSupply.value, 9);
    EXPECT_EQ(back.CfgPwrProt.value, 2);
    EXPECT_EQ(back.CfgDeviceId.value, 200);
    EXPECT_EQ(back.CfgLockLevel.GlobalInfo.max, 16);  // descriptors stay
}

TEST(Coreconfig, AirTemperatureWordAndFieldWidths)
{
    CCoreconfig c = FactoryConfig();
    // 90 << 8 is 0x5A00 and the unit flag in bit 17 adds 0x20000.
    c.CfgAirTemp.value = 90;
    c.CfgAirTempUnit.value = 1;
    Record rec{};
    c.PackConfig(rec);
    const std::vector<uint8_t> bytes(rec.begin(), rec.end());
    EXPECT_EQ(Le32At(bytes, 32), 0x25A00u);

    c.CfgType.value = 0x1FF;  // an 8-bit field keeps its low 8 bits and spills nothing
    // The lock state has bit 28 alone, so 2 packs as 0 and byte 27 stays clear. 1023 fills the ten
    // bits of the preset number and gives FF 03, without touching the user preset flag in bit 10.
    c.CfgLockState.value = 2;
    c.CfgPresetNumber.value = 1023;
    Record wide{};
    c.PackConfig(wide);
    EXPECT_EQ(wide[24], 0xFF);
    EXPECT_EQ(wide[25], 0x00);
    EXPECT_EQ(wide[27], 0x00);
    EXPECT_EQ(wide[36], 0xFF);
    EXPECT_EQ(wide[37], 0x03);
}

TEST(Coreconfig, UnpackReadsGroupAbove32AsZero)
{
    // The field has six bits, but 32 is the highest group taken: 33 and 63 read as 0. The group is
    // set to 7 first, so that a skipped write is not mistaken for a 0.
    for (auto [field, group] : {std::pair{33, 0}, {63, 0}, {32, 32}, {1, 1}}) {
        Record rec{};
        rec[26] = static_cast<uint8_t>(field);  // word 24 bits 16-21
        CCoreconfig c = FactoryConfig();
        c.CfgGroup.value = 7;
        c.UnpackConfig(rec);
        EXPECT_EQ(c.CfgGroup.value, group) << field;
    }
}

TEST(Coreconfig, UnpackOfZeroRecord)
{
    CCoreconfig c = Distinct();
    c.Name.length = 0;  // a zero length is taken as 12
    const Record zero{};
    c.UnpackConfig(zero);
    EXPECT_EQ(c.Name.length, 12);
    // The name is twelve null characters, not an empty string: the length decides, not a
    // terminator.
    EXPECT_EQ(c.GetName(), wxString(12, wxUniChar(0)));
    Record again{};
    c.PackConfig(again);
    EXPECT_EQ(again, zero);
}

TEST(Coreconfig, UnpackStatusTakesMembers5To20Only)
{
    CCoreconfig c = FactoryConfig();
    // These differ from the record, which has 18, 52, 5, 5 and 200, so a member taken by mistake
    // shows up. Cfg27 and CfgUserPreset rely on the factory 0 against the record's 3 and 1.
    c.CfgType.value = 10;
    c.CfgFwRelease.value = 12;
    c.CfgGroup.value = 4;
    c.CfgPresetNumber.value = 2;
    c.CfgDeviceId.value = 9;
    c.UnpackStatus(kDistinctRecord);
    EXPECT_EQ(c.CfgType.value, 10);
    EXPECT_EQ(c.CfgFwRelease.value, 12);
    EXPECT_EQ(c.CfgGroup.value, 4);
    EXPECT_EQ(c.Cfg27.value, 0);
    EXPECT_EQ(c.CfgPresetNumber.value, 2);
    EXPECT_EQ(c.CfgUserPreset.value, 0);
    EXPECT_EQ(c.CfgDeviceId.value, 9);
    EXPECT_EQ(c.GetName(), "Speaker     ");
    EXPECT_EQ(c.CfgLockState.value, 1);
    EXPECT_EQ(c.CfgAmpTemp.value, 15);
    EXPECT_EQ(c.Cfg44.value, 2);
}

TEST(Coreconfig, NameArrivesWithTheThirdWord)
{
    CCoreconfig c = FactoryConfig();
    // The payload has its characters last to first: D, C, B, A puts "ABCD" at the start. The words
    // at registers 0 and 4 are held back until register 8 arrives, so the name changes in one go
    // and not piece by piece.
    c.ApplyMessage(Msg(0, 'D', 'C', 'B', 'A'));
    c.ApplyMessage(Msg(4, 'H', 'G', 'F', 'E'));
    EXPECT_EQ(c.GetName(), "Speaker     ");
    c.ApplyMessage(Msg(8, 'L', 'K', 'J', 'I'));
    EXPECT_EQ(c.GetName(), "ABCDEFGHIJKL");

    c.ApplyMessage(Msg(12, 'd', 'c', 'b', 'a'));
    c.ApplyMessage(Msg(16, 'h', 'g', 'f', 'e'));
    c.ApplyMessage(Msg(20, 'l', 'k', 'j', 'i'));
    EXPECT_EQ(c.GetPassword(), "abcdefghijkl");
    EXPECT_EQ(c.GetName(), "ABCDEFGHIJKL");

    // With the first two words never received, their places are 0 and not the old name's
    // characters. memcmp is used because the text contains nulls.
    CCoreconfig fresh = FactoryConfig();
    fresh.ApplyMessage(Msg(8, 'L', 'K', 'J', 'I'));
    const uint8_t expected[12] = {0, 0, 0, 0, 0, 0, 0, 0, 'I', 'J', 'K', 'L'};
    EXPECT_EQ(std::memcmp(fresh.Name.text, expected, 12), 0);
}

TEST(Coreconfig, ValueMessagesByRegister)
{
    struct Case {
        uint8_t reg;
        CBaseData CCoreconfig::*member;
    };
    const Case cases[] = {{24, &CCoreconfig::CfgType},        {26, &CCoreconfig::CfgGroup},
                          {27, &CCoreconfig::Cfg27},          {28, &CCoreconfig::CfgLockState},
                          {29, &CCoreconfig::CfgLockLevel},   {30, &CCoreconfig::Cfg30},
                          {31, &CCoreconfig::Cfg31},          {32, &CCoreconfig::Cfg32},
                          {33, &CCoreconfig::Cfg33},          {34, &CCoreconfig::CfgSupply},
                          {35, &CCoreconfig::CfgAmpTemp},     {36, &CCoreconfig::CfgOverload},
                          {37, &CCoreconfig::CfgPwrProt},     {39, &CCoreconfig::Cfg39},
                          {40, &CCoreconfig::Cfg40},          {41, &CCoreconfig::CfgAirTemp},
                          {42, &CCoreconfig::CfgAirTempUnit}, {43, &CCoreconfig::Cfg43},
                          {44, &CCoreconfig::Cfg44},          {47, &CCoreconfig::CfgUserPreset},
                          {48, &CCoreconfig::CfgDeviceId}};
    for (const Case& k : cases) {
        CCoreconfig c = FactoryConfig();
        // The value is the first payload byte; the 1, 2 and 3 behind it are ignored. 0xFE has to
        // come out as 254, not -2, even for a member whose bit field in the record is narrower.
        c.ApplyMessage(Msg(k.reg, 0xFE, 1, 2, 3));
        EXPECT_EQ((c.*k.member).value, 254) << int(k.reg);  // unsigned, no clamping
    }

    CCoreconfig c = FactoryConfig();
    // Register 45 differs: the expected 5 agrees with the low bits of the second byte, 0x45, and
    // not with the first byte, 1.
    c.ApplyMessage(Msg(45, 0x01, 0x45));
    EXPECT_EQ(c.CfgPresetNumber.value, 5);

    const CCoreconfig before = Distinct();
    // None of these sets a member: 1, 2, 3 and 5 fall inside a name word, and 25 is the release's
    // place in the record, yet the release keeps its 0x34. Packing both blocks compares the
    // members in one step.
    for (uint8_t reg : {1, 2, 3, 5, 25, 38, 46, 49, 200}) {
        CCoreconfig d = Distinct();
        d.ApplyMessage(Msg(reg, 0x55, 0x55, 0x55, 0x55));
        Record a{}, b{};
        d.PackConfig(a);
        before.PackConfig(b);
        EXPECT_EQ(a, b) << int(reg);
    }
}

TEST(Coreconfig, StreamSectionLeavesOutCfg27)
{
    CCoreconfig c = Distinct();
    const auto bytes = Written([&](wxOutputStream& o) { c.Save(o); });
    // 225 bytes of head and texts plus 22 records of 47 make 1259; the 22 are the 23 members
    // without Cfg27. A record has its register at offset 4 and its value in the last four bytes,
    // from 43.
    ASSERT_EQ(bytes.size(), 1259u);
    // head 35, name 95, password 95, then 47-byte records: type, release, group, lock state ...
    const size_t params = 35 + 95 + 95;
    EXPECT_EQ(Le32At(bytes, params + 4), 24u);            // CfgType's register
    EXPECT_EQ(Le32At(bytes, params + 43), 0x12u);         // CfgType's value
    EXPECT_EQ(Le32At(bytes, params + 2 * 47 + 43), 5u);   // CfgGroup
    EXPECT_EQ(Le32At(bytes, params + 3 * 47 + 4), 28u);   // then CfgLockState, not Cfg27
    EXPECT_EQ(Le32At(bytes, params + 21 * 47 + 43), 200u); // CfgDeviceId last

    CCoreconfig back = FactoryConfig();
    back.Cfg27.value = 7;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    back.Load(in);
    EXPECT_EQ(back.Cfg27.value, 7);
    EXPECT_EQ(back.GetName(), "Front Left  ");
    EXPECT_EQ(back.GetPassword(), "secret      ");
    EXPECT_EQ(back.CfgDeviceId.value, 200);
    EXPECT_EQ(back.CfgAirTempUnit.value, 1);
    EXPECT_EQ(back.GraphInfo.channel, 256);
}

TEST(Coreconfig, LegacySectionTakesTypeAndMembers7To20)
{
    // Head, then 15 records: CfgType and members 7 to 20, written from a distinct block.
    const CCoreconfig src = Distinct();
    // Not in member order: CfgPwrProt comes ahead of CfgAmpTemp and CfgOverload, and CfgSupply
    // after them. A head of 35 bytes and 15 records of 47 make the 740 bytes asserted below.
    const CBaseData* order[] = {&src.CfgType,   &src.Cfg30,     &src.Cfg31,     &src.Cfg32,   &src.Cfg33,
                                &src.CfgPwrProt, &src.CfgAmpTemp, &src.CfgOverload, &src.CfgSupply, &src.Cfg39,
                                &src.Cfg40,     &src.CfgAirTemp, &src.CfgAirTempUnit, &src.Cfg43, &src.Cfg44};
    const auto bytes = Written([&](wxOutputStream& o) {
        sonvia::SaveHead(o, src.GlobalInfo, src.GraphInfo);
        for (const CBaseData* p : order)
            p->Save(o);
    });
    ASSERT_EQ(bytes.size(), 740u);

    CCoreconfig c = FactoryConfig();
    // Set beforehand because the legacy section has no record for these two; loading must leave
    // them.
    c.CfgGroup.value = 9;
    c.CfgLockLevel.value = 4;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    c.LoadLegacy(in);
    EXPECT_EQ(c.CfgType.value, 0x12);
    EXPECT_EQ(c.Cfg31.value, 5);
    EXPECT_EQ(c.CfgSupply.value, 9);
    EXPECT_EQ(c.Cfg44.value, 2);
    EXPECT_EQ(c.CfgGroup.value, 9);
    EXPECT_EQ(c.CfgLockLevel.value, 4);
    EXPECT_EQ(c.CfgPresetNumber.value, 0);
    EXPECT_EQ(c.GetName(), "Speaker     ");
    EXPECT_EQ(c.GetPassword(), wxString(12, ' '));
}

TEST(Coreconfig, CopiesAndClamping)
{
    const CCoreconfig src = Distinct();
    CCoreconfig values = FactoryConfig();
    values.CopyValues(src);
    EXPECT_EQ(values.CfgType.value, 0);         // member 1 stays
    EXPECT_EQ(values.CfgGroup.value, 5);        // 3..10 copied
    EXPECT_EQ(values.Cfg33.value, 3);
    EXPECT_EQ(values.CfgPwrProt.value, 0);      // 11..14 stay
    EXPECT_EQ(values.CfgSupply.value, 0);
    EXPECT_EQ(values.Cfg39.value, 6);           // 15..20 copied
    EXPECT_EQ(values.Cfg44.value, 2);
    EXPECT_EQ(values.CfgPresetNumber.value, 0); // 21..23 stay
    EXPECT_EQ(values.GetName(), "Speaker     ");

    CCoreconfig part = FactoryConfig();
    // With this scope the block is left alone: the group stays 0 although the source has 5.
    part.CopyPart(src, sonvia::CopyScope::PresetTable);
    EXPECT_EQ(part.CfgGroup.value, 0);
    CCoreconfig shortName = src;
    shortName.Name.length = 5;
    part.CopyPart(shortName, sonvia::CopyScope::ConfigAndChannels);
    EXPECT_EQ(part.Name.length, 5);
    EXPECT_EQ(part.GetName(), "Front");
    EXPECT_EQ(part.GetPassword(), "secret      ");
    EXPECT_EQ(part.CfgGroup.value, 5);
    EXPECT_EQ(part.CfgDeviceId.value, 0);

    CCoreconfig c = FactoryConfig();
    EXPECT_FALSE(c.ClampValues());
    // ClampValues reports whether it changed something: factory values give false, while this
    // out-of-range 2 is set to 0 and gives true.
    c.Cfg30.value = 2;
    EXPECT_TRUE(c.ClampValues());
    EXPECT_EQ(c.Cfg30.value, 0);

    c.SetModified(0);
    EXPECT_EQ(c.GlobalInfo.modified, 0);
    EXPECT_EQ(c.Name.GlobalInfo.modified, 0);
    EXPECT_EQ(c.Password.GlobalInfo.modified, 0);
    EXPECT_EQ(c.CfgDeviceId.GlobalInfo.modified, 0);
}

TEST(Coreconfig, StoredLengthsNeverCopyMoreThan12)
{
    CCoreconfig c = FactoryConfig();
    // Neither length can serve as a copy count: 400 would read far past the 12 source bytes. It
    // counts as 12 and -3 as 0, and the block that CopyPart fills ends up with those corrected
    // lengths.
    c.Name.length = 400;
    c.Password.length = -3;
    uint8_t chars[12];
    std::memset(chars, 'x', sizeof chars);
    c.SetName(chars);
    c.SetPassword(chars);
    EXPECT_EQ(c.GetName(), wxString(12, 'x'));
    EXPECT_EQ(c.GetPassword(), "");
    CCoreconfig other = FactoryConfig();
    other.CopyPart(c, sonvia::CopyScope::ConfigAndChannels);
    EXPECT_EQ(other.Name.length, 12);
    EXPECT_EQ(other.Password.length, 0);
}
