/*
 * Exercises CCoreDeviceData, partly on the object itself and partly through a CDeviceData
 * reference, so that stored fields and the shared interface are seen to agree. A test typically
 * takes a device from SampleDevice(), writes values straight into its blocks, calls a method and
 * compares the returned text, the return value or the fields left behind. Each test builds its own
 * devices, so tests do not depend on one another. Inside a test, later checks often build on the
 * state left by earlier ones.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "CoreFixtures.h"
#include "FakeServices.h"
#include "devices/DeviceTypes.h"

using namespace sonvia::test;

namespace {
// Replaces entry n outright, status and kind included. Nothing checks n against the table size,
// and callers pass names already padded with blanks to twelve characters.
void SetEntry(CCoreprst& t, int n, const char* twelve, int status = 1, int kind = 0)
{
    t.Entries[n] = CSinglePrst(twelve, status, kind);
}
std::string Text(const wxString& s)
{
    return std::string(s.utf8_str());
}
} // namespace

TEST(CoreDeviceData, CreatedByNameAsDeviceData)
{
    // Lookup by name needs the class to be registered with wxWidgets class information.
    // CreateObject() returns a new object, which the unique_ptr then owns.
    std::unique_ptr<wxObject> obj(wxClassInfo::FindClass("CCoreDeviceData")->CreateObject());
    auto* data = dynamic_cast<CDeviceData*>(obj.get());
    // Fatal on purpose: the lines below dereference data.
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(obj->IsKindOf(wxClassInfo::FindClass("CDeviceData")));
    EXPECT_TRUE(data->IsModified());
    EXPECT_EQ(static_cast<CCoreDeviceData*>(data)->InputCount, 2);
    EXPECT_EQ(static_cast<CCoreDeviceData*>(data)->OutputCount, 2);
    EXPECT_EQ(data->GetSetupImageSize(), 584);
    EXPECT_EQ(data->GetConfigRecordSize(), 40);
    EXPECT_EQ(data->GetUtilityImageSize(), 0);
    EXPECT_TRUE(data->IsUnlocked());
}

TEST(CoreDeviceData, SharedConfigurationAccessors)
{
    CCoreDeviceData d = SampleDevice();
    CDeviceData& data = d;
    data.SetType(36);
    data.SetConfigValue3(4);
    data.SetConfigValue23(17);
    // These two fields have no setter call here, so they are written directly; GetConfigValue2()
    // must read the first and GetConfigValue4() the second.
    d.Config.CfgFwRelease.value = 23;
    d.Config.Cfg27.value = 2;
    EXPECT_EQ(data.GetType(), 36);
    EXPECT_EQ(d.Config.CfgType.value, 36);
    EXPECT_EQ(data.GetConfigValue3(), 4);
    EXPECT_EQ(data.GetConfigValue23(), 17);
    EXPECT_EQ(data.GetConfigValue2(), 23);
    EXPECT_EQ(data.GetConfigValue4(), 2);

    EXPECT_FALSE(data.IsDeviceLocked());
    // 257 must end up as 1, not as the raw argument. A cut to the low byte and a nonzero test both
    // give 1, so this case does not tell them apart.
    data.SetDeviceLocked(257);
    EXPECT_EQ(d.Config.CfgLockState.value, 1);
    EXPECT_TRUE(data.IsDeviceLocked());
    data.SetLockType(2);
    EXPECT_EQ(data.GetLockType(), 2);

    const uint8_t pwd[12] = {'o', 'p', 'e', 'n', ' ', 's', 'e', 's', 'a', 'm', 'e', '!'};
    data.SetPasswordChars(pwd);
    EXPECT_EQ(std::memcmp(data.GetPasswordChars().data(), pwd, 12), 0);
    EXPECT_EQ(data.GetPassword(), "open sesame!");
    // The length field limits how many characters SetPasswordChars() overwrites. With 4, only
    // "open" becomes "xxxx" and the other eight characters stay.
    d.Config.Password.length = 4;
    const uint8_t other[12] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    data.SetPasswordChars(other);
    EXPECT_EQ(std::memcmp(d.Config.Password.text, "xxxx sesame!", 12), 0);

    EXPECT_EQ(data.GetDeviceName(), "Speaker");
    d.Config.Name.length = 99;  // never more than 12 characters
    EXPECT_EQ(data.GetDeviceName(), "Speaker");
}

TEST(CoreDeviceData, StatusTextTables)
{
    // reading: Celsius, Fahrenheit, percent, volt
    const char* rows[16][4] = {
        {"<20", "68", "<43", "\u226465"}, {"24", "75", "50", "75"},    {"28", "82", "54", "87"},
        {"32", "90", "60", "100"},        {"36", "97", "65", "115"},   {"40", "104", "70", "132"},
        {"45", "113", "76", "150"},       {"50", "122", "82", "167"},  {"55", "131", "87", "185"},
        {"60", "140", "93", "205"},       {"70", "158", "100", "225"}, {"80", "176", "103", "240"},
        {"90", "194", "110", "260"},      {"100", "212", "115", "280"}, {"110", "230", "120", "295"},
        {">120", "248", ">125", "\u2265310"}};
    CCoreDeviceData d = SampleDevice();
    const int percentType = 32, voltType = 36, noneType = 64;
    // Runs past both ends of the sixteen rows: -2 and -1 must read like row 0, and 16 to 20 like
    // row 15.
    for (int i = -2; i <= 20; ++i) {
        const int row = i < 0 ? 0 : (i > 15 ? 15 : i);
        d.Config.CfgAmpTemp.value = i;
        d.Config.CfgSupply.value = i;
        // The unit field selects the column, 0 for Celsius and 1 for Fahrenheit. The supply unit
        // comes from the type argument instead: 32 gives percent, 36 volts and 64 just dashes.
        d.Config.CfgAirTempUnit.value = 0;
        EXPECT_EQ(Text(d.GetStatusText(noneType)), std::string(rows[row][0]) + "\u00B0C") << i;
        d.Config.CfgAirTempUnit.value = 1;
        EXPECT_EQ(Text(d.GetStatusText(percentType)), std::string(rows[row][1]) + "\u00B0F") << i;
        EXPECT_EQ(Text(d.GetSupplyText(percentType)), std::string(rows[row][2]) + "%") << i;
        EXPECT_EQ(Text(d.GetSupplyText(voltType)), std::string(rows[row][3]) + "V") << i;
        EXPECT_EQ(Text(d.GetSupplyText(noneType)), "---") << i;
    }
    // The degree sign and the comparison signs are characters, not code-page bytes.
    d.Config.CfgAirTempUnit.value = 0;
    d.Config.CfgAmpTemp.value = 3;
    // Step 3 reads 32, so the text is two digits, the degree sign and C: four characters, though
    // five bytes in UTF-8.
    EXPECT_EQ(d.GetStatusText(0).length(), 4u);
    d.Config.CfgSupply.value = 0;
    EXPECT_EQ(d.GetSupplyText(voltType)[0], wxUniChar(0x2264));

    d.Config.CfgOverload.value = 0;
    // The arguments differ widely between the two calls, while the expected text follows the
    // overload field alone.
    EXPECT_EQ(d.GetOverloadText(99, 7), "Normal");
    d.Config.CfgOverload.value = 1;
    EXPECT_EQ(d.GetOverloadText(-1, -1), "OVERLOAD");
}

TEST(CoreDeviceData, UploadCompletenessTable)
{
    // expected[kind] lists the steps that complete it; kinds not listed complete at any step
    const std::vector<int> steps = {0, 1, 2, 3, 4, 5, 6, 7};
    const struct {
        int kind;
        int completingStep;  // -1: never, 99: always
    } cases[] = {{0, 99}, {1, 5}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, -1}, {7, 99}, {-1, 99}};
    CCoreDeviceData d = SampleDevice();
    // The always marker 99 needs its own term because no step equals it, while -1 matches none of
    // the steps 0 to 7 and so yields false unaided. Kind 1, for example, is complete at step 5 but
    // not at step 4 or 6.
    for (const auto& c : cases)
        for (int step : steps)
            EXPECT_EQ(d.IsUploadComplete(c.kind, step), c.completingStep == 99 || step == c.completingStep)
                << "kind " << c.kind << " step " << step;
}

TEST(CoreDeviceData, NamesLabelsAndTitles)
{
    CCoreDeviceData d = SampleDevice();
    SetEntry(d.Presets, 1, "Speech Hall ");
    SetEntry(d.Presets, 4, "My  Show    ");
    // Preset numbers are stored from 0 and shown from 1, so 4 prints as " 5". The label drops
    // inner blanks too: "My  Show    " becomes "MyShow", whereas GetPresetTitle() below removes
    // only the trailing ones.
    d.Config.CfgPresetNumber.value = 4;
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 5 - MyShow");
    d.Config.CfgPresetNumber.value = 1;
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 2 - SpeechHall");
    // Adding 1 to INT32_MAX overflows 32 bits, so the shown number must be computed in a wider
    // type.
    EXPECT_EQ(d.GetPresetTitle(INT32_MAX), "2147483648-U-");
    for (int n : {32, 40, 1023, -5, INT32_MAX}) {
        d.Config.CfgPresetNumber.value = n;  // outside the table: no name, no read past it
        EXPECT_EQ(d.GetCurrentPresetLabel(), wxString::Format("%2lld - ", n + 1LL)) << n;
    }

    // The letter depends on the index even outside the table: -1 gives F and 32 gives U, both
    // without a name. Index 31 is still inside and shows the twelve dashes of an unnamed entry
    // after the separator.
    EXPECT_EQ(d.GetPresetTitle(1), " 2-F-Speech Hall");
    EXPECT_EQ(d.GetPresetTitle(4), " 5-U-My  Show");
    EXPECT_EQ(d.GetPresetTitle(31), "32-U-------------");
    EXPECT_EQ(d.GetPresetTitle(32), "33-U-");
    EXPECT_EQ(d.GetPresetTitle(-1), " 0-F-");

    d.SetName("Live");
    EXPECT_EQ(d.GetName(), "Live        ");
    EXPECT_EQ(d.GetPresetNameTrimmed(), "Live");
    // The current title takes its letter from CfgUserPreset, not from the index: 6 appears as U
    // and then as F. A star or a blank marks the modified state, and the name comes from
    // PresetName, not from the table.
    d.Config.CfgPresetNumber.value = 6;
    d.Config.CfgUserPreset.value = 1;
    d.SetPresetModified(1);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 7-U*-Live");
    d.Config.CfgUserPreset.value = 0;
    d.SetPresetModified(0);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 7-F -Live");

    // Unlike SetPasswordChars(), SetNameChars() must write all twelve characters whatever the old
    // length was, and set the length to 12. Byte 0xE9 has to come back as U+00E9, one character
    // per byte.
    d.PresetName.length = 0;
    const uint8_t chars[12] = {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 0xE9};
    d.SetNameChars(chars);
    EXPECT_EQ(d.PresetName.length, 12);
    EXPECT_EQ(d.GetName(), wxString::FromUTF8("ABCDEFGHIJK\u00E9"));
    d.PresetName.length = 3;
    EXPECT_EQ(d.GetName(), "ABC");
    d.PresetName.length = 500;
    EXPECT_EQ(d.GetName().length(), 12u);
}

TEST(CoreDeviceData, CopyParts)
{
    CCoreDeviceData src = SampleDevice();
    src.Modified = 0;
    src.Config.CfgGroup.value = 7;
    src.Config.CfgDeviceId.value = 42;
    src.Config.CfgAirTemp.value = 70;
    src.Config.CfgAirTempUnit.value = 1;
    std::memcpy(src.Config.Name.text, "Other Name  ", 12);
    SetEntry(src.Presets, 5, "Copied      ");
    src.Presets.CurrentIndex = 5;
    src.SetName("Src preset");
    src.PresetStatus.value = 1;
    src.PresetKind.value = 11;
    src.Inputs[0].Level.Level.value = 11;
    src.Outputs[0].Level.Level.value = 22;
    src.Outputs[1].Level.Level.value = 33;

    // One row for each copy scope, holding the values the destination must have afterwards. Fields
    // outside the scope keep what SampleDevice() gave them, such as an output level of 150 or the
    // name "Speaker". The source air temperature of 70 reaches the input delay only in row 4.
    struct Expect {
        int part;
        int group, deviceId, entry5Status, presetKind, out0Level, out1Level, temp;
        const char* deviceName;
    };
    const Expect cases[] = {
        {0, 7, 42, 1, 11, 22, 33, 50, "Other Name"},
        {1, 0, 0, 0, 11, 22, 0, 50, "Speaker"},  // one output: only the first; temperature of this device
        {2, 7, 0, 0, 3, 150, 0, 50, "Speaker"},
        {3, 0, 0, 1, 3, 150, 0, 50, "Speaker"},
        {4, 7, 0, 0, 11, 22, 0, 70, "Other Name"},
        {5, 0, 0, 0, 3, 150, 0, 50, "Speaker"},
        {-1, 0, 0, 0, 3, 150, 0, 50, "Speaker"},
    };
    for (const Expect& e : cases) {
        CCoreDeviceData d = SampleDevice(2, e.part == 0 ? 2 : 1);  // an unused output stays default
        d.Inputs[0].Delay.Temp.value = 50;
        // The cast lets plain integers through, -1 among them; rows 5 and -1 must leave every
        // checked field alone.
        d.CopyPart(src, static_cast<sonvia::CopyScope>(e.part));
        EXPECT_EQ(d.Config.CfgGroup.value, e.group) << e.part;
        EXPECT_EQ(d.Config.CfgDeviceId.value, e.deviceId) << e.part;
        EXPECT_EQ(d.Presets.Entries[5].status, e.entry5Status) << e.part;
        EXPECT_EQ(d.PresetKind.value, e.presetKind) << e.part;
        EXPECT_EQ(d.Outputs[0].Level.Level.value, e.out0Level) << e.part;
        EXPECT_EQ(d.Outputs[1].Level.Level.value, e.out1Level) << e.part;
        EXPECT_EQ(d.Inputs[0].Delay.Temp.value, e.temp) << e.part;
        EXPECT_EQ(d.GetDeviceName(), e.deviceName) << e.part;
    }

    // A full copy also takes over the channel counts and the Modified member: one output becomes
    // two, and Modified becomes the 0 set in the source.
    CCoreDeviceData whole = SampleDevice(1, 1);
    whole.CopyPart(src, sonvia::CopyScope::Everything);
    EXPECT_EQ(whole.Modified, 0);
    EXPECT_EQ(whole.OutputCount, 2);
    EXPECT_EQ(whole.Presets.CurrentIndex, 5);
    EXPECT_EQ(whole.GetName(), "Src preset  ");

    // Copying channel values brings the preset name and status along with the levels.
    CCoreDeviceData p1 = SampleDevice();
    p1.CopyPart(src, sonvia::CopyScope::ChannelValues);
    EXPECT_EQ(p1.GetName(), "Src preset  ");
    EXPECT_EQ(p1.PresetStatus.value, 1);
    EXPECT_EQ(p1.Inputs[0].Level.Level.value, 11);
}

TEST(CoreDeviceData, CopyLeavesControlDataAndNameWords)
{
    CCoreDeviceData src = SampleDevice();
    src.CtrlData.VendorIndex = 5;
    src.PresetNameWords[1] = 0x41424344;
    CCoreDeviceData d = SampleDevice();
    // Copy() must leave these two members of the receiver as they were, although the source holds
    // nonzero values in both.
    d.Copy(src);
    EXPECT_EQ(d.CtrlData.VendorIndex, 0);
    EXPECT_EQ(d.PresetNameWords[1], 0u);
}

TEST(CoreDeviceData, ModifiedFlagsAndReset)
{
    CCoreDeviceData d = SampleDevice(1, 1);
    d.SetModifiedAll(false);
    EXPECT_FALSE(d.IsModified());
    EXPECT_EQ(d.Config.CfgDeviceId.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Inputs[0].Delay.Dly.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Outputs[0].Comp.Atk.GlobalInfo.modified, 0);
    EXPECT_EQ(d.Inputs[1].Delay.Dly.GlobalInfo.modified, 1);  // unused channel
    EXPECT_EQ(d.PwrProtect.GlobalInfo.modified, 0);
    EXPECT_EQ(d.PwrProtect.Byp[1].GlobalInfo.modified, 0);
    // The preset name, status and kind keep their own flags at 1, yet IsModified() above already
    // answered false.
    EXPECT_EQ(d.PresetName.GlobalInfo.modified, 1);
    EXPECT_EQ(d.PresetStatus.GlobalInfo.modified, 1);
    EXPECT_EQ(d.PresetKind.GlobalInfo.modified, 1);

    // Reset() also undoes the reduced counts: one input and one output go back to two of each.
    d.Reset();
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.InputCount, 2);
    EXPECT_EQ(d.OutputCount, 2);
}

TEST(CoreDeviceData, ClampingAndCheckLoaded)
{
    CCoreDeviceData d = SampleDevice();
    EXPECT_FALSE(d.ClampValues());
    EXPECT_EQ(d.CheckLoaded(0), 0);

    // 19 is the highest index accepted. From 20 on, the index falls back to 0 instead of to the
    // limit, unlike PresetKind below, where 40 is pulled down to 15.
    d.Presets.CurrentIndex = 19;
    EXPECT_FALSE(d.ClampValues());
    EXPECT_EQ(d.Presets.CurrentIndex, 19);
    d.Presets.CurrentIndex = 20;
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.Presets.CurrentIndex, 0);

    d.PresetKind.value = 40;
    // CheckLoaded() clamps as well as reports: it returned 0 for a device already in range, and
    // here the out-of-range kind is corrected by the call itself.
    EXPECT_EQ(d.CheckLoaded(3), 6);
    EXPECT_EQ(d.PresetKind.value, 15);

    d.Outputs[1].Delay.Temp.value = 200;
    d.PwrProtect.Byp[0].value = 3;
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.Outputs[1].Delay.Temp.value, 90);
    EXPECT_EQ(d.PwrProtect.Byp[0].value, 1);

    CCoreDeviceData one = SampleDevice(1, 1);
    one.Outputs[1].Delay.Temp.value = 200;  // not a used channel
    EXPECT_FALSE(one.ClampValues());
}

TEST(CoreDeviceData, ControlWordAndRecordsThroughTheInterface)
{
    CCoreDeviceData d = SampleDevice();
    CDeviceData& data = d;
    // status 0xA5 in byte 2, flags with bit 0 (boot) and vendor index 5 (bits 5-7) in byte 1
    const uint32_t word = 0x00A5A100u | 36u;
    data.DecodeCtrlWord(std::span(&word, 1));
    // Bits of 0xA5, binary 10100101, with the least significant first. The flag byte 0xA1 is
    // binary 10100001: bit 0 is set and its top three bits 101 make 5.
    const uint8_t flags[8] = {1, 0, 1, 0, 0, 1, 0, 1};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(d.CtrlData.StatusFlags[k], flags[k]) << k;
    EXPECT_EQ(d.CtrlData.BootLoader, 1);
    EXPECT_EQ(d.CtrlData.VendorIndex, 5);
    EXPECT_EQ(data.GetCtrlWord(), 5);
    // An empty span must be accepted without reading a first word.
    data.DecodeCtrlWord({});

    std::array<uint8_t, 40> rec{};
    rec[26] = 9;  // group
    rec[28] = 0x02;  // lock level
    data.UnpackConfig(std::span(rec).first(39));  // short: ignored
    EXPECT_EQ(data.GetConfigValue3(), 0);
    data.UnpackConfig(rec);
    EXPECT_EQ(data.GetConfigValue3(), 9);
    // Both bytes change, but UnpackStatus() may take only the lock level: the group stays 9 while
    // the lock type becomes 5. PackConfig() below then writes out this mixture.
    rec[26] = 3;
    rec[28] = 0x05;
    data.UnpackStatus(rec);
    EXPECT_EQ(data.GetConfigValue3(), 9);
    EXPECT_EQ(data.GetLockType(), 5);

    std::array<uint8_t, 40> out;
    out.fill(0xFF);  // a reused buffer: bits no field holds still go out as 0
    data.PackConfig(out);
    EXPECT_EQ(out[26], 9);
    EXPECT_EQ(out[28], 5);
    EXPECT_EQ(out[27], 0x00);  // word 24 bits 29-31 and the lock state
    EXPECT_EQ(out[31], 0x00);  // word 28 bits 25-31
    EXPECT_EQ(out[35], 0x00);  // word 32 bits 27-31
    EXPECT_EQ(out[39], 0x00);  // word 36 bits 20-31
}

TEST(CoreDeviceData, NameListsThroughTheInterface)
{
    CCoreDeviceData d = SampleDevice();
    // Sixteen records of 16 bytes. User names start at entry 3, so record 0 lands in entry 3 and
    // record 15 in entry 18. The last argument carries the kind in its high half and the status in
    // its low half: 0x1F gives kind 1 and status 15.
    std::vector<uint8_t> users(256, 0);
    for (int i = 0; i < 16; ++i)
        PutNameRecord(users.data() + 16 * i, "user        ", static_cast<uint8_t>(0x10 | (i & 0xF)));
    d.SetUserPresetNames(users);
    EXPECT_EQ(d.Presets.Entries[18].status, 15);
    EXPECT_EQ(d.Presets.Entries[3].kind, 1);

    // Room for three records; the one at offset 32 is the third and fills entry 2. 0x32 splits
    // into kind 3 and status 2.
    std::vector<uint8_t> factory(48, 0);
    PutNameRecord(factory.data() + 32, "Factory C   ", 0x32);
    d.SetFactoryPresetNames(factory);
    EXPECT_EQ(d.GetPresetTitle(2), " 3-F-Factory C");
    EXPECT_EQ(d.Presets.Entries[2].kind, 3);
    EXPECT_EQ(d.Presets.Entries[2].status, 2);
}
