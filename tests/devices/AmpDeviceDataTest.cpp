/*
 * Checks how an amplifier data object is created, loaded with a factory set, copied, reset,
 * clamped and packed into a 40-byte record. The tests take a default object or one from
 * AmpFactory, change single fields and look at the effect. The channel counts tie the tests
 * together: the arrays hold four inputs and four outputs, but a type 70 uses two of each, and work
 * on the active channels must leave the others as they were.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>

#include <wx/object.h>

#include "AmpFixtures.h"

using sonvia::test::AmpFactory;
using Record = std::array<uint8_t, sonvia::ConfigRecord::kSize>;

namespace {

// The type and level go into the factory load and the other members are the expected outcome. In
// each pair of rows the type alone decides channels and maxThresh, while level 3 instead of 0
// turns compFlag from 0 to 1.
struct SetRow {
    int type;
    int level;
    int channels;
    int maxThresh;
    uint8_t compFlag;
};
// Written from the set table: counts, output MaxThresh, second flag byte of Ratio/Limiter.
constexpr SetRow kSets[] = {
    {70, 0, 2, 104, 0}, {70, 3, 2, 104, 1}, {71, 0, 4, 140, 0},
    {71, 3, 4, 140, 1}, {72, 0, 4, 120, 0}, {72, 3, 4, 120, 1},
};

} // namespace

// The lookup goes by strings, so a renamed class or a dropped wxWidgets registration still
// compiles and shows up here at run time.
TEST(AmpDeviceData, EveryClassIsCreatedByName)
{
    for (const char* name : {"CRuvoDeviceData", "CRuvoconfig", "CRuvoprst", "CRuvoinputch", "CRuvooutputch",
                             "CRuvoCtrlData"}) {
        wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr) << name;
        std::unique_ptr<wxObject> obj(info->CreateObject());
        ASSERT_NE(obj, nullptr) << name;
        EXPECT_STREQ(wxString(obj->GetClassInfo()->GetClassName()).utf8_str(), name);
    }
    EXPECT_TRUE(wxClassInfo::FindClass("CRuvoDeviceData")->IsKindOf(wxClassInfo::FindClass("CDeviceData")));
}

// Four channels are counted before any type is loaded, although no factory values fill them yet.
TEST(AmpDeviceData, DefaultObjectHasFourChannelsAndEmptyTable)
{
    CRuvoDeviceData d;
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.InputCount, 4);
    EXPECT_EQ(d.OutputCount, 4);
    EXPECT_EQ(d.Presets.FactoryCount + d.Presets.UserCount, 0);
    EXPECT_EQ(d.GetSetupImageSize(), 1396);
    EXPECT_EQ(d.GetConfigRecordSize(), 40);
}

TEST(AmpDeviceData, SetIsChosenByTypeAndAccessLevel)
{
    for (const SetRow& s : kSets) {
        const CRuvoDeviceData d = AmpFactory(s.type, s.level);
        SCOPED_TRACE(testing::Message() << s.type << "/" << s.level);
        EXPECT_EQ(d.GetType(), s.type);
        EXPECT_EQ(d.InputCount, s.channels);
        EXPECT_EQ(d.OutputCount, s.channels);
        for (int n = 0; n < s.channels; ++n) {
            const CComp& c = d.Outputs[n].Comp;
            EXPECT_EQ(c.MaxThresh.GlobalInfo.max, s.maxThresh);
            EXPECT_EQ(c.MaxThresh.GlobalInfo.min, 45);
            EXPECT_EQ(c.MaxThresh.value, s.maxThresh);
            EXPECT_EQ(c.Ratio.GlobalInfo.editable, s.compFlag);
            EXPECT_EQ(c.Limiter.GlobalInfo.editable, s.compFlag);
            // Atk, and Ratio on the inputs, stay editable at both levels, so the access level does
            // not switch the whole compressor.
            EXPECT_EQ(c.Atk.GlobalInfo.editable, 1);
            EXPECT_EQ(d.Inputs[n].Comp.Ratio.GlobalInfo.editable, 1);
        }
        for (int n = s.channels; n < 4; ++n) {  // never filled: default-constructed
            EXPECT_EQ(d.Inputs[n].Level.Gain.VscpInfo.page, 0);
            EXPECT_EQ(d.Outputs[n].Comp.MaxThresh.GlobalInfo.max, 0);
        }
        EXPECT_EQ(d.GetDeviceName(), "VIRTUAL");
        EXPECT_EQ(d.GetName(), "------------");
        EXPECT_EQ(d.GetPresetKind(), 3);
        EXPECT_EQ(d.PresetKind.VscpInfo.page, 0x0002);
        EXPECT_EQ(d.PresetKind.VscpInfo.reg, 13);
        EXPECT_EQ(d.Ch34OutGang.VscpInfo.reg, 19);
        EXPECT_EQ(d.GetConfigValue2(), 10);
    }
}

// Type 73 has no factory set. The load still stores the type and raises the modified flags, but
// the channel values, the configuration and the counts stay those of the type 71 loaded before.
TEST(AmpDeviceData, UnknownTypeChangesOnlyFlagsAndType)
{
    CRuvoDeviceData d = AmpFactory(71);
    d.Inputs[3].Level.Level.value = 33;
    d.Config.CfgGroup.value = 4;
    d.SetModifiedAll(false);
    d.LoadFactoryDefaults(73, true, 0);
    EXPECT_EQ(d.GetType(), 73);
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.Config.CfgGroup.GlobalInfo.modified, 1);
    EXPECT_EQ(d.Inputs[3].Level.Level.GlobalInfo.modified, 1);
    EXPECT_EQ(d.Inputs[3].Level.Level.value, 33);
    EXPECT_EQ(d.Config.CfgGroup.value, 4);
    EXPECT_EQ(d.InputCount, 4);
}

TEST(AmpDeviceData, ModifiedFlagsCoverConfigurationAndActiveChannels)
{
    CRuvoDeviceData d = AmpFactory(70);
    d.SetModifiedAll(true);
    // The clearing call would turn this 7 into 0 if it went over all four inputs instead of the
    // two in use.
    d.Inputs[2].GlobalInfo.modified = 7;  // inactive on a type 70
    d.SetModifiedAll(false);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(d.Config.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Config.Name.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Config.CfgDeviceId.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Inputs[1].Delay.MaxDly.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Outputs[1].DynamicEq.Bands[2].GainVum.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Inputs[2].GlobalInfo.modified, 7);
    // The preset fields and the channel pair settings lie outside SetModifiedAll, so their flags
    // keep the 1 through the clearing call.
    EXPECT_EQ(d.PresetStatus.GlobalInfo.modified, 1);
    EXPECT_EQ(d.PresetKind.GlobalInfo.modified, 1);
    EXPECT_EQ(d.PresetName.GlobalInfo.modified, 1);
    EXPECT_EQ(d.Ch12Mode.GlobalInfo.modified, 1);
}

// Copy takes the counts, the type and the active channels from the source. After a type 70 is
// copied over a type 72, channels 3 and 4 still hold the values and limits of the type 72.
TEST(AmpDeviceData, CopyFollowsTheSourceCountsAndKeepsTheRest)
{
    CRuvoDeviceData live = AmpFactory(72);
    live.Inputs[2].Level.Level.value = 11;
    live.Outputs[3].Level.Gain.value = 12;
    // Bit 0 sets the first flag of input 0 and bit 8 that of output 0. Like the name words, they
    // must survive the copy.
    live.CtrlData.DecodeFlags(0x0101);
    live.PresetNameWords[1] = 0x12345678;
    CRuvoDeviceData two = AmpFactory(70);
    two.Ch34Mode.value = 2;
    two.Inputs[0].Level.Level.value = 44;
    live.Copy(two);
    EXPECT_EQ(live.InputCount, 2);
    EXPECT_EQ(live.OutputCount, 2);
    EXPECT_EQ(live.GetType(), 70);
    EXPECT_EQ(live.Inputs[0].Level.Level.value, 44);
    EXPECT_EQ(live.Ch34Mode.value, 2);
    EXPECT_EQ(live.Inputs[2].Level.Level.value, 11);
    EXPECT_EQ(live.Outputs[3].Level.Gain.value, 12);
    EXPECT_EQ(live.Outputs[3].Comp.MaxThresh.GlobalInfo.max, 120);
    EXPECT_EQ(live.CtrlData.InputFlag1[0], 1);
    EXPECT_EQ(live.CtrlData.OutputFlag1[0], 1);
    EXPECT_EQ(live.PresetNameWords[1], 0x12345678u);
}

// Reset puts the counts back to 4 but fills no channel: input 2, which the type 70 load skipped,
// still has page 0.
TEST(AmpDeviceData, ResetRestoresFourChannelsWithoutTouchingThem)
{
    CRuvoDeviceData d = AmpFactory(70);
    d.SetModifiedAll(false);
    d.Reset();
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.InputCount, 4);
    EXPECT_EQ(d.OutputCount, 4);
    EXPECT_EQ(d.Inputs[2].Level.Gain.VscpInfo.page, 0);
}

// The counts are plain public members, so out-of-range numbers can be stored. UsedInputs and
// UsedOutputs bound them to 0 to 4, which turns 9 into 4 and -3 into 0, and Copy passes on the
// bounded counts.
TEST(AmpDeviceData, CountsOutsideTheChannelArraysAreBounded)
{
    CRuvoDeviceData d = AmpFactory(71);
    d.InputCount = 9;
    d.OutputCount = -3;
    EXPECT_EQ(d.UsedInputs(), 4);
    EXPECT_EQ(d.UsedOutputs(), 0);
    d.SetModifiedAll(false);
    EXPECT_FALSE(d.ClampValues());
    CRuvoDeviceData copy;
    copy.Copy(d);
    EXPECT_EQ(copy.InputCount, 4);
    EXPECT_EQ(copy.OutputCount, 0);
}

TEST(AmpDeviceData, FreshFactoryObjectsAreWithinTheirLimits)
{
    for (const SetRow& s : kSets) {
        CRuvoDeviceData d = AmpFactory(s.type, s.level);
        EXPECT_FALSE(d.ClampValues()) << s.type << "/" << s.level;
        EXPECT_EQ(d.GetType(), s.type);
        EXPECT_EQ(d.GetPresetKind(), 3);
        EXPECT_EQ(d.GetConfigValue2(), 10);
    }
}

TEST(AmpDeviceData, ClampingKeepsTheCurrentPresetWithinTheTable)
{
    // The table has 17 entries, so 16 is the last valid index. Anything outside falls back to 0
    // and not to the nearest end: 17 gives 0, not 16.
    for (const auto& [current, expected, changed] :
         {std::tuple{16, 16, false}, {17, 0, true}, {-1, 0, true}, {1023, 0, true}}) {
        CRuvoDeviceData d = AmpFactory(71);
        d.Presets.CurrentIndex = current;
        EXPECT_EQ(d.ClampValues(), changed) << current;
        EXPECT_EQ(d.Presets.CurrentIndex, expected) << current;
    }
    CRuvoDeviceData d = AmpFactory(70);
    // Parameters, unlike the index, move to the nearest limit: 16 becomes 15 here and 5 becomes 1
    // below.
    d.PresetKind.value = 16;
    d.Outputs[1].Comp.Limiter.value = 5;
    d.Outputs[2].Comp.Limiter.value = 5;  // inactive on a type 70
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.PresetKind.value, 15);
    EXPECT_EQ(d.Outputs[1].Comp.Limiter.value, 1);
    EXPECT_EQ(d.Outputs[2].Comp.Limiter.value, 5);
    EXPECT_FALSE(d.ClampValues());
}

TEST(AmpDeviceData, UnlockedOnlyWhileParameter2IsZero)
{
    CRuvoDeviceData d = AmpFactory(72);
    EXPECT_FALSE(d.IsUnlocked());
    d.Config.CfgReadLock.value = 0;
    EXPECT_TRUE(d.IsUnlocked());
}

TEST(AmpDeviceData, SharedAccessorsReachTheConfiguration)
{
    CRuvoDeviceData d = AmpFactory(71);
    d.SetConfigValue23(42);
    d.SetConfigValue3(7);
    // 0x101 has to end up as 1 and not as 257, so the argument is reduced before it is stored.
    d.SetDeviceLocked(0x101);
    d.SetLockType(2);
    EXPECT_EQ(d.Config.CfgDeviceId.value, 42);
    EXPECT_EQ(d.GetConfigValue23(), 42);
    EXPECT_EQ(d.Config.CfgGroup.value, 7);
    EXPECT_EQ(d.Config.CfgLockState.value, 1);
    EXPECT_TRUE(d.IsDeviceLocked());
    EXPECT_EQ(d.Config.CfgLockLevel.value, 2);
    d.Config.Cfg27.value = 9;
    EXPECT_EQ(d.GetConfigValue4(), 9);
    const uint8_t pw[12] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k', 'l'};
    d.SetPasswordChars(pw);
    EXPECT_EQ(d.GetPassword(), "abcdefghijkl");
}

TEST(AmpDeviceData, PresetNameCharsDefaultToTwelve)
{
    CRuvoDeviceData d = AmpFactory(70);
    // A length of 0 must not swallow the name: setting the characters brings the length back to
    // 12.
    d.PresetName.length = 0;
    const uint8_t chars[12] = {'L', 'I', 'V', 'E', ' ', 'S', 'H', 'O', 'W', ' ', ' ', ' '};
    d.SetNameChars(chars);
    EXPECT_EQ(d.PresetName.length, 12);
    EXPECT_EQ(d.GetName(), "LIVE SHOW   ");
    d.SetName("AB");
    EXPECT_EQ(d.GetName(), "AB          ");
}

TEST(AmpDeviceData, RecordsAndNameListsShorterThanTheirFormAreIgnored)
{
    CRuvoDeviceData d = AmpFactory(71);
    // One byte less than a record. Its zeros would blank the device name and the read lock if they
    // were unpacked.
    const std::array<uint8_t, 39> shortRecord{};
    d.UnpackConfig(shortRecord);
    d.UnpackStatus(shortRecord);
    EXPECT_EQ(d.GetDeviceName(), "VIRTUAL");
    EXPECT_EQ(d.GetConfigValue2(), 10);
    std::array<uint8_t, 39> out;
    out.fill(0x5A);
    d.PackConfig(out);
    EXPECT_EQ(out[0], 0x5A);
}

// A round trip would not notice packing and unpacking sharing the same wrong layout, so the bytes
// are written out here. Each group of four is a little-endian word: 0x32 in its second byte is 50
// << 8, and 0x50 there is 5 << 12.
TEST(AmpDeviceData, GoldenRecordOfAFactoryObject)
{
    CRuvoDeviceData d = AmpFactory(70);
    d.SetConfigValue23(5);
    Record rec{};
    d.PackConfig(rec);
    const Record expected = {
        'V', 'I', 'R', 'T', 'U', 'A', 'L', ' ', ' ', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
        0x46, 0x0A, 0x00, 0x00,  // type 70, read lock 10
        0x00, 0x00, 0x00, 0x00,
        0x00, 0x32, 0x00, 0x00,  // air temperature 50 at bit 8
        0x00, 0x50, 0x00, 0x00,  // device ID 5 at bit 12
    };
    EXPECT_EQ(rec, expected);
}

// A device's identity and a marker in every record field, within its limits and its field.
class AmpReadUp : public testing::TestWithParam<int> {};

TEST_P(AmpReadUp, RecordRoundTripsIntoAFreshFactoryObject)
{
    const int type = GetParam();
    CRuvoDeviceData device = AmpFactory(type);
    device.SetConfigValue23(5);
    device.SetConfigValue3(3);
    device.Config.CfgPresetNumber.value = 16;
    device.Config.CfgReadLock.value = 10;
    std::memcpy(device.Config.Name.text, "STAGE LEFT A", 12);
    std::memcpy(device.Config.Password.text, "K\xE9Y 123    ", 12);
    // Param counts from 1, hence the n - 1 below. The first marker is the type itself, because
    // parameter 1 holds the type code.
    const int markers[CRuvoconfig::kParamCount] = {type, 10, 3, 41, 1,  6,  2, 5,  3, 1, 12, 9,
                                                   1,    1,  3, 14, 11, 77, 1, 45, 2, 16, 3, 5};
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        device.Config.Param(n).value = markers[n - 1];

    Record rec{};
    device.PackConfig(rec);
    CRuvoDeviceData uploaded = AmpFactory(type);
    uploaded.UnpackConfig(rec);

    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        EXPECT_EQ(uploaded.Config.Param(n).value, markers[n - 1]) << n;
    EXPECT_EQ(uploaded.Config.GetName(), device.Config.GetName());
    EXPECT_EQ(uploaded.GetPassword(), device.GetPassword());
    EXPECT_EQ(uploaded.GetDeviceName(), "STAGE LEFT A");
    EXPECT_FALSE(uploaded.ClampValues());
    EXPECT_FALSE(device.ClampValues());
    EXPECT_FALSE(uploaded.IsUnlocked());  // the device's own report decides
    for (int level : {0, 1, 2, 3})
        EXPECT_FALSE(AmpFactory(type, level).ClampValues()) << level;
}

INSTANTIATE_TEST_SUITE_P(Types, AmpReadUp, testing::Values(70, 71, 72));
