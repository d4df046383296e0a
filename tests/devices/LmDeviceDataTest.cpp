/*
 * Checks the processor's device data as a whole, from its creation by class name through messages,
 * meter events and ganging to presets and copies. FakeShell records the requests that the data
 * object makes, so a test can compare their order and arguments. To show that a step changes
 * nothing, the tests take a fingerprint before and after it, or list the paths that differ from
 * fresh factory data. Preset positions count from 0 in the code and from 1 in the texts shown.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include <wx/mstream.h>

#include "FakeServices.h"
#include "LmFixtures.h"
#include "devices/DeviceTypeRegistry.h"

using sonvia::test::DifferingPaths;
using sonvia::test::LmFactory;
using sonvia::test::LmFingerprint;
using sonvia::test::LmMsg;
using Paths = std::vector<std::string>;

namespace {

// Passes exactly twelve characters on without a terminator, so shorter names must be padded with
// blanks by the caller.
sonvia::NameChars Chars(const char* twelve)
{
    return sonvia::NameChars(reinterpret_cast<const uint8_t*>(twelve), 12);
}

} // namespace

// The device-type table creates the processor data by name for types 64, 65 and 66.
TEST(LmDeviceData, CreatedByTypeName)
{
    DeviceTypeTable table;
    // Has to run before the lookups below, which take the class names from the loaded table.
    table.LoadRegistry();
    for (int type : {64, 65, 66}) {
        const wxClassInfo* info = wxClassInfo::FindClass(table.GetDataClassName(type));
        ASSERT_NE(info, nullptr) << type;
        // CreateObject hands over a new object that the caller owns, so it goes into a smart
        // pointer at once.
        std::unique_ptr<wxObject> obj(info->CreateObject());
        auto* d = wxDynamicCast(obj.get(), CLmDeviceData);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->InputCount, 2);
        EXPECT_EQ(d->OutputCount, 6);
        EXPECT_TRUE(d->IsModified());
    }
    // FindClass knows only classes registered with the wxWidgets type information, so this fails
    // if one of them loses its registration.
    for (const char* name : {"CLmconfig", "CLmCtrlData", "CLminputch", "CLmoutputch", "CLmprst", "CLmUtility",
                             "CSingleScene", "CScene", "CAse"})
        EXPECT_NE(wxClassInfo::FindClass(name), nullptr) << name;
}

TEST(LmDeviceData, FactoryDefaultsChoice)
{
    CLmDeviceData a;
    // The second argument is the modified flag to set throughout, and the third picks the factory
    // set.
    a.LoadFactoryDefaults(64, true, 0);
    EXPECT_EQ(a.OutputCount, 4);
    EXPECT_EQ(a.GetType(), 64);
    EXPECT_TRUE(a.IsModified());
    // Rebuilds the result by hand: the first set, marked as modified, with the type set to 64.
    // Equal fingerprints show that loading the defaults does no more than that.
    CLmDeviceData set1(sonvia::LmFactorySet(sonvia::LmSet::Set1));
    set1.SetModifiedAll(true);
    set1.SetType(64);
    EXPECT_EQ(LmFingerprint(a), LmFingerprint(set1));

    CLmDeviceData b;
    b.LoadFactoryDefaults(65, false, 2);
    EXPECT_EQ(b.OutputCount, 6);
    EXPECT_FALSE(b.IsModified());
    // Samples an input, a deeply nested scene event and the copied ganging to show that clearing
    // the flag reaches all these levels.
    EXPECT_EQ(b.Inputs[0].Level.Gain.GlobalInfo.modified, 0);
    EXPECT_EQ(b.Utility.Ase.Scenes[2].Events[3].TimeHH.GlobalInfo.modified, 0);
    EXPECT_EQ(b.OutGangCopy.GangMask2.GlobalInfo.modified, 0);
    EXPECT_EQ(b.PresetKind.GlobalInfo.modified, 1);  // name, status and kind keep theirs
    EXPECT_EQ(DifferingPaths(LmFactory(65, 2), b), Paths{});

    // Any other type copies nothing: only the type and the modified flags change.
    CLmDeviceData c = LmFactory(64);
    c.LoadFactoryDefaults(66, true, 0);
    EXPECT_EQ(c.GetType(), 66);
    // The data came from type 64, and the count of 4 shows that a change of type alone does not
    // adjust the outputs.
    EXPECT_EQ(c.OutputCount, 4);
    EXPECT_EQ(c.Inputs[1].DynamicEq.Bands[2].GainVum.Reading.value, 1);
    EXPECT_EQ(c.Config.CfgGroup.GlobalInfo.modified, 1);
}

TEST(LmDeviceData, ResetAndAccessors)
{
    CLmDeviceData d = LmFactory(64);
    d.Reset();
    // The data had four outputs before, and Reset goes back to six whatever the type was.
    EXPECT_EQ(d.OutputCount, 6);
    EXPECT_EQ(d.InputCount, 2);

    d.SetConfigValue3(7);
    // Has a bit above the low byte, and the stored state is still just 1.
    d.SetDeviceLocked(0x101);
    d.SetLockType(3);
    d.SetConfigValue23(42);
    EXPECT_EQ(d.Config.CfgGroup.value, 7);
    EXPECT_EQ(d.GetConfigValue3(), 7);
    EXPECT_EQ(d.Config.CfgLockState.value, 1);
    EXPECT_TRUE(d.IsDeviceLocked());
    EXPECT_EQ(d.GetLockType(), 3);
    EXPECT_EQ(d.GetConfigValue23(), 42);
    EXPECT_EQ(d.GetConfigValue2(), 10);
    EXPECT_FALSE(d.IsUnlocked());  // the factory's unlock field is 10
    d.Config.CfgReadLock.value = 0;
    EXPECT_TRUE(d.IsUnlocked());
    EXPECT_EQ(d.GetSetupImageSize(), 1600);
    EXPECT_EQ(d.GetConfigRecordSize(), 40);
    EXPECT_EQ(d.GetUtilityImageSize(), 860);
    // Names hold twelve characters, and longer ones are cut, here right after the blank behind
    // LONG.
    d.SetName("A VERY LONG NAME");
    EXPECT_EQ(d.GetName(), "A VERY LONG ");
}

// Device registers 0, 4 and 8 carry the preset name; the third group sets it.
TEST(LmDeviceData, PresetNameMessages)
{
    sonvia::test::FakeShell shell;
    CLmDeviceData d = LmFactory(65);
    d.DispatchMessage(LmMsg(0, 2, 0, 'A', 'B', 'C', 'D'), 5, shell);
    d.DispatchMessage(LmMsg(0, 2, 4, 'E', 'F', 'G', 'H'), 5, shell);
    EXPECT_EQ(d.GetName(), "FLAT        ");
    d.DispatchMessage(LmMsg(0, 2, 8, 'I', 'J', 'K', 'L'), 5, shell);
    EXPECT_EQ(d.GetName(), "DCBAHGFELKJI");
    // Registers 12 and 13 act at once, one on the modified state and the other on the kind of the
    // preset.
    d.DispatchMessage(LmMsg(0, 2, 12, 1), 5, shell);
    d.DispatchMessage(LmMsg(0, 2, 13, 9), 5, shell);
    EXPECT_EQ(d.GetPresetModified(), 1);
    EXPECT_EQ(d.GetPresetKind(), 9);
    const auto before = LmFingerprint(d);
    // Addresses 3 and 23 are one past 2 and 22, which reach the last input and the last output.
    // The other messages have an unused register, block or address, and each of them must be
    // dropped without an effect.
    for (auto msg : {LmMsg(0, 2, 14, 1), LmMsg(0, 3, 0, 1), LmMsg(250, 12, 0, 1), LmMsg(3, 0, 1, 1),
                     LmMsg(23, 0, 1, 1), LmMsg(16, 0, 1, 1)})
        d.DispatchMessage(msg, 5, shell);
    EXPECT_EQ(LmFingerprint(d), before);
    // Outputs 5 and 6 take messages on a four-output device too.
    CLmDeviceData e = LmFactory(64);
    // The type limits the outputs in use, not those that exist, so index 5 is valid for type 64 as
    // well.
    e.DispatchMessage(LmMsg(22, 0, 1, 1), 5, shell);
    EXPECT_EQ(e.Outputs[5].Level.Level.value, 1);
    EXPECT_TRUE(shell.calls.empty());
}

// The read-up asks for the configuration record, the setup image, the name list and the
// utility image; a store or recall frame asks again and changes no data.
TEST(LmDeviceData, RequestDump)
{
    sonvia::test::FakeShell shell;
    CLmDeviceData d = LmFactory(64);
    d.RequestDump(12, shell);
    // The order counts too, as the calls are compared position by position. The name list has 80
    // entries of 16 bytes, which gives 1280, and the setup image is 1600 bytes even with four
    // outputs.
    const std::vector<std::pair<std::string, std::vector<int>>> expected = {
        {"RequestConfigUpload", {}},
        {"RequestPresetUpload", {1600}},
        {"RequestNameListUpload", {1280}},
        {"RequestUtilityUpload", {860}},
    };
    // Ends the test on a wrong count, since the loop uses one index for both lists.
    ASSERT_EQ(shell.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shell.calls[i].op, expected[i].first);
        EXPECT_EQ(shell.calls[i].nickname, 12);
        EXPECT_EQ(shell.calls[i].args, expected[i].second);
    }
    shell.calls.clear();
    const auto before = LmFingerprint(d);
    d.DispatchMessage(LmMsg(37, 0, 0, 1), 12, shell);
    d.DispatchMessage(LmMsg(38, 0, 0, 1), 12, shell);
    EXPECT_EQ(LmFingerprint(d), before);
    // Two frames with four requests each.
    EXPECT_EQ(shell.calls.size(), 8u);

    // The processor's setup is never downloaded.
    shell.calls.clear();
    // The node exists, so the absence of calls cannot be put down to an unknown nickname.
    shell.AddNode(12);
    d.DownloadSetup(12, shell);
    d.DownloadConfig(12, shell);
    EXPECT_TRUE(shell.calls.empty());
}

TEST(LmDeviceData, UploadComplete)
{
    const CLmDeviceData d = LmFactory(65);
    struct Case {
        int kind, step;
        bool complete;
    };
    // Kinds 1 and 6 are complete at step 6 and not at the earlier steps tried. Kinds 2 to 5 are
    // complete at the step with their own number, so 3 at step 3 but not at step 4.
    for (const Case& c : {Case{1, 6, true}, {1, 4, false}, {1, 2, false}, {6, 6, true}, {6, 3, false},
                          {2, 2, true}, {3, 3, true}, {3, 4, false}, {4, 4, true}, {5, 5, true}, {0, 0, true},
                          {7, 1, true}})
        EXPECT_EQ(d.IsUploadComplete(c.kind, c.step), c.complete) << c.kind << "/" << c.step;
}

TEST(LmDeviceData, LiveMeters)
{
    CLmDeviceData d = LmFactory(64);
    // A word carries six readings of five bits. The values 1 to 12 are all different, so a reading
    // taken from a wrong position is recognised by its value.
    const uint32_t w0 = 1u | 2u << 5 | 3u << 10 | 4u << 15 | 5u << 20 | 6u << 25;
    const uint32_t w1 = 7u | 8u << 5 | 9u << 10 | 10u << 15 | 11u << 20 | 12u << 25;
    const std::array<uint32_t, 2> words = {w0, w1};
    d.DecodeMeters(words);
    // The first two positions are the level meters of the two inputs, and the next two their
    // compressor meters.
    EXPECT_EQ(d.Inputs[0].Vum.Reading.value, 1);
    EXPECT_EQ(d.Inputs[1].Vum.Reading.value, 2);
    EXPECT_EQ(d.Inputs[0].Comp.Vum.Reading.value, 3);
    EXPECT_EQ(d.Inputs[1].Comp.Vum.Reading.value, 4);

    // Here the first word holds the level meters and the second the compressor meters, so output j
    // reads j + 1 and j + 7.
    d.DecodeMeters2(words);
    for (int j = 0; j < 4; ++j) {
        EXPECT_EQ(d.Outputs[j].Vum.Reading.value, j + 1) << j;
        EXPECT_EQ(d.Outputs[j].Comp.Vum.Reading.value, j + 7) << j;
    }
    EXPECT_EQ(d.Outputs[4].Vum.Reading.value, 0);  // type 64 ignores bits 20-29
    EXPECT_EQ(d.Outputs[5].Comp.Vum.Reading.value, 0);
    // Only the type changes. The same words now reach the last two outputs too, so the type is
    // looked at on each decode.
    d.SetType(65);
    d.DecodeMeters2(words);
    EXPECT_EQ(d.Outputs[4].Vum.Reading.value, 5);
    EXPECT_EQ(d.Outputs[5].Vum.Reading.value, 6);
    EXPECT_EQ(d.Outputs[4].Comp.Vum.Reading.value, 11);
    EXPECT_EQ(d.Outputs[5].Comp.Vum.Reading.value, 12);

    // One word for each input, in which every band has its input reading followed by its gain
    // reading. Band 1 of the second input starts at the third position of the second word, which
    // holds 9.
    d.DecodeMeters3(words);
    EXPECT_EQ(d.Inputs[0].DynamicEq.Bands[0].InputVum.Reading.value, 1);
    EXPECT_EQ(d.Inputs[0].DynamicEq.Bands[0].GainVum.Reading.value, 2);
    EXPECT_EQ(d.Inputs[0].DynamicEq.Bands[2].GainVum.Reading.value, 6);
    EXPECT_EQ(d.Inputs[1].DynamicEq.Bands[1].InputVum.Reading.value, 9);

    // A short event changes nothing.
    const auto before = LmFingerprint(d);
    d.DecodeMeters2(std::span(words).first(1));
    d.DecodeMeters3(std::span(words).first(1));
    d.DecodeAnalyserMeters(std::span(words).first(1));
    d.DecodeMeters(std::span<const uint32_t>());
    EXPECT_EQ(LmFingerprint(d), before);
}

TEST(LmDeviceData, AnalyserPagesAndClock)
{
    CLmDeviceData d = LmFactory(65);
    // The low two bits are left free because the first word carries the page number there.
    const uint32_t levels = 0xFFFFFFFC;  // every level 31
    std::array<uint32_t, 2> words = {levels | 2, 0xFFFFFFFF};
    d.DecodeAnalyserMeters(words);
    // Two words have room for twelve levels, so page 2 starts at band 2 * 12 = 24. Band 23 belongs
    // to the page before and stays at 0.
    EXPECT_EQ(d.Utility.Rta.Band[23].BandLevel.value, 0);
    EXPECT_EQ(d.Utility.Rta.Band[24].BandLevel.value, 31);
    EXPECT_EQ(d.Utility.Rta.Band[30].BandLevel.value, 31);
    const auto before = LmFingerprint(d);
    // Page 3 belongs to no band, so the event is dropped although its levels are valid.
    words[0] = levels | 3;
    d.DecodeAnalyserMeters(words);
    EXPECT_EQ(LmFingerprint(d), before);

    // The clock fits into one word: hour from bit 0, minute from 5, day from 11, month from 17 and
    // year from 21. The year is stored as it comes, with nothing added.
    const std::array<uint32_t, 1> clock = {9u | 30u << 5 | 17u << 11 | 4u << 17 | 126u << 21};
    d.DecodeSplMeter(clock);
    const CAse& ase = d.Utility.Ase;
    EXPECT_EQ(ase.ClockHour.value, 9);
    EXPECT_EQ(ase.ClockMinute.value, 30);
    EXPECT_EQ(ase.ClockDay.value, 17);
    EXPECT_EQ(ase.ClockMonth.value, 4);
    EXPECT_EQ(ase.ClockYear.value, 126);

    const std::array<uint32_t, 1> flags = {0x0003};
    d.DecodeCtrlFlags(flags);
    EXPECT_EQ(d.CtrlData.InFirst[0], 1);
    EXPECT_EQ(d.CtrlData.InSecond[0], 1);
    EXPECT_EQ(d.GetCtrlWord(), 0);
}

TEST(LmDeviceData, Ganging)
{
    CLmDeviceData d = LmFactory(65);
    d.Inputs[0].Level.Level.value = 11;
    d.Inputs[0].Geq.Bands[4].Gain.value = 99;
    // Bit n of a mask stands for channel n, counted from 0, so 3 links both inputs. While
    // GangActive is 0, the mask has no effect.
    d.InGang.GangMask0.value = 3;
    d.InGang.GangActive.value = 0;
    d.ApplyInputGanging();
    EXPECT_EQ(d.Inputs[1].Level.Level.value, 150);
    d.InGang.GangActive.value = 1;
    d.ApplyInputGanging();
    EXPECT_EQ(d.Inputs[1].Level.Level.value, 11);
    EXPECT_EQ(d.Inputs[1].Geq.Bands[4].Gain.value, 99);
    // Ganging copies values only, so the second input keeps its own register page and can still be
    // addressed.
    EXPECT_EQ(d.Inputs[1].Level.Level.VscpInfo.page, 0x0200);

    // Output 3 gives its values to 4 and 6, which keep their sources.
    d.Outputs[2].Delay.Dly.value = 500;
    // 4, 8 and 32 are bits 2, 3 and 5, so the mask contains the source output itself. Bit 4 is
    // missing, and output 5 therefore keeps its delay of 0.
    d.OutGang.GangMask2.value = 4 | 8 | 32;
    d.ApplyOutputGanging();
    EXPECT_EQ(d.Outputs[3].Delay.Dly.value, 500);
    EXPECT_EQ(d.Outputs[5].Delay.Dly.value, 500);
    EXPECT_EQ(d.Outputs[4].Delay.Dly.value, 0);
    EXPECT_EQ(d.Outputs[3].Routing.Routing.value, 1);

    d.OutGang.GangMask5.value = 7;
    // The copy does not follow OutGang by itself. It takes over the masks and the active flag when
    // this is called.
    d.CopyGanging();
    EXPECT_EQ(d.OutGangCopy.GangMask5.value, 7);
    EXPECT_EQ(d.OutGangCopy.GangActive.value, 1);
}

TEST(LmDeviceData, Clamp)
{
    CLmDeviceData d = LmFactory(65);
    EXPECT_FALSE(d.ClampValues());
    d.Presets.CurrentIndex = 80;
    EXPECT_TRUE(d.ClampValues());
    // An index beyond the table goes back to the first entry, not to the last one, 79. The numeric
    // parameters below take the nearest limit instead.
    EXPECT_EQ(d.Presets.CurrentIndex, 0);
    d.Config.CfgAirTemp.value = 91;
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.Config.CfgAirTemp.value, 90);
    d.Utility.Rta.MicGain.value = 61;
    EXPECT_TRUE(d.ClampValues());
    EXPECT_EQ(d.Utility.Rta.MicGain.value, 60);
    // The scenes, the mutes and the gangings are not clamped.
    d.Utility.Ase.Scenes[1].Events[2].TimeHH.value = 30;
    d.Utility.Mute[0].Mute1.value = 5;
    d.InGang.GangMask0.value = 3;
    EXPECT_FALSE(d.ClampValues());
    EXPECT_EQ(d.Utility.Ase.Scenes[1].Events[2].TimeHH.value, 30);
}

TEST(LmDeviceData, StoreRecallAndTexts)
{
    CLmDeviceData d = LmFactory(65);
    // Not 0 beforehand, so that the check below shows that storing clears it.
    d.Config.CfgUserPreset.value = 3;
    d.SetPresetKind(12);
    // Storing makes entry 4 the current one, both in the table and in the configuration. It also
    // gives that entry the new name and the current kind, and resets the modified state.
    d.StorePreset(5, 4, Chars("MY SET      "));
    EXPECT_EQ(d.Presets.CurrentIndex, 4);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 4);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(d.Presets.Entries[4].status, 1);
    EXPECT_EQ(d.Presets.Entries[4].kind, 12);
    EXPECT_EQ(d.GetName(), "MY SET      ");
    EXPECT_EQ(d.GetPresetModified(), 0);
    // The number is the entry plus one, padded to two places. The label drops the blank inside the
    // name, while the trimmed name and the title keep it.
    EXPECT_EQ(d.GetCurrentPresetLabel(), " 5-MYSET");
    EXPECT_EQ(d.GetPresetNameTrimmed(), "MY SET");
    // The letter depends on the kind of the preset, and the place behind it is a blank or, for a
    // modified preset, a star.
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 5-F -MY SET");
    d.SetPresetModified(1);
    EXPECT_EQ(d.GetCurrentPresetTitle(), " 5-F*-MY SET");
    // The title of an entry from the table has no place for the star, even when that entry is the
    // current one.
    EXPECT_EQ(d.GetPresetTitle(0), " 1-D-FLAT");
    EXPECT_EQ(d.GetPresetTitle(40), "41-U-FLAT");

    // Both differ from the current values, so the checks after the recall show that status and
    // kind are taken from the entry.
    d.Presets.Entries[7].status = 2;
    d.Presets.Entries[7].kind = 9;
    d.RecallPreset(5, 7);
    EXPECT_EQ(d.Presets.CurrentIndex, 7);
    EXPECT_EQ(d.GetPresetModified(), 2);
    EXPECT_EQ(d.GetPresetKind(), 9);

    // Entries outside 0..79: no store, no recall, empty names.
    const auto before = LmFingerprint(d);
    d.StorePreset(5, 80, Chars("NOPE        "));
    d.RecallPreset(5, -1);
    EXPECT_EQ(LmFingerprint(d), before);
    EXPECT_EQ(d.Presets.CurrentIndex, 7);
    EXPECT_EQ(d.GetPresetTitle(80), "81-U-");
    // The label and the trimmed name follow the preset number in the configuration, not the
    // table's current index, which is still 7. With 80 there is no entry, so the name part is
    // empty.
    d.Config.CfgPresetNumber.value = 80;
    EXPECT_EQ(d.GetCurrentPresetLabel(), "81-");
    EXPECT_EQ(d.GetPresetNameTrimmed(), "");
    // Moves the index of the table alone. Code that needs both changed has to set the
    // configuration number as well.
    d.SetPresetIndex(3);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 80);
}

TEST(LmDeviceData, NameList)
{
    std::vector<uint8_t> list(1280, 0);
    for (int i = 0; i < 80; ++i) {
        uint8_t* r = list.data() + 16 * i;
        std::memcpy(r, "NAME        ", 12);
        // Writes the entry number as two digits over blanks 5 and 6, so entry 79 becomes "NAME 79"
        // and each name shows its position.
        r[5] = static_cast<uint8_t>('0' + i / 10);
        r[6] = static_cast<uint8_t>('0' + i % 10);
        // The kind is in the high four bits and the status in the low ones. Entry 79 gives 15 and
        // 1, so the byte is 0xF1.
        r[12] = static_cast<uint8_t>((i % 16) << 4 | (i % 3));
    }
    CLmDeviceData d = LmFactory(65);
    // 1279 bytes are 79 whole records and 15 bytes more. The last record lacks one byte, so entry
    // 79 keeps its old name.
    d.SetUserPresetNames(std::span(list).first(1279));  // only complete records
    EXPECT_EQ(d.Presets.Entries[78].GetName(), "NAME 78     ");
    EXPECT_EQ(d.Presets.Entries[79].GetName(), "FLAT        ");
    d.SetUserPresetNames(list);
    EXPECT_EQ(d.Presets.Entries[79].GetName(), "NAME 79     ");
    EXPECT_EQ(d.Presets.Entries[79].kind, 15);
    EXPECT_EQ(d.Presets.Entries[79].status, 1);
}

// Channel values, everything and configuration-and-channels copy what the preset stream
// loads; configuration values and the preset table copy nothing.
TEST(LmDeviceData, CopyPart)
{
    CLmDeviceData source = LmFactory(65);
    // Here the routing of an output is copied, unlike with CopyValues between two channels, where
    // an output keeps its source.
    source.Outputs[1].Routing.Routing.value = 0;
    source.Outputs[1].Level.Gain.value = 7;
    source.Inputs[0].Routing.Routing.value = 3;
    source.OutGangCopy.GangMask0.value = 9;
    // This value and the mute below are not part of a preset. They are changed in the source to
    // show that the copy leaves them behind.
    source.Config.CfgAirTemp.value = 3;
    source.Utility.Mute[0].Mute1.value = 1;
    source.SetName("COPIED");
    source.SetPresetModified(1);
    for (auto scope : {sonvia::CopyScope::ChannelValues, sonvia::CopyScope::ConfigAndChannels,
                       sonvia::CopyScope::Everything}) {
        // A fresh target for each scope, so a value copied under one scope cannot make the next
        // one pass.
        CLmDeviceData d = LmFactory(65);
        d.CopyPart(source, scope);
        EXPECT_EQ(d.Outputs[1].Routing.Routing.value, 0);
        EXPECT_EQ(d.Outputs[1].Level.Gain.value, 7);
        EXPECT_EQ(d.Inputs[0].Routing.Routing.value, 3);
        EXPECT_EQ(d.OutGangCopy.GangMask0.value, 9);
        EXPECT_EQ(d.GetName(), "COPIED      ");
        EXPECT_EQ(d.GetPresetModified(), 1);
        EXPECT_EQ(d.Config.CfgAirTemp.value, 50);
        EXPECT_EQ(d.Utility.Mute[0].Mute1.value, 0);
    }
    for (auto scope : {sonvia::CopyScope::ConfigValues, sonvia::CopyScope::PresetTable}) {
        CLmDeviceData d = LmFactory(65);
        d.CopyPart(source, scope);
        EXPECT_EQ(DifferingPaths(LmFactory(65), d), Paths{});
        EXPECT_EQ(d.GetName(), "FLAT        ");
    }
}

// An imported preset is marked changed and takes the configuration's source and air
// temperature into its channels.
TEST(LmDeviceData, ImportPreset)
{
    CLmDeviceData source = LmFactory(64);
    source.Outputs[2].Level.Level.value = 12;
    // The source is a device of its own, so the level of 12 can reach the importing device only
    // through these bytes.
    const auto bytes = sonvia::test::Streamed([&](wxOutputStream& o) { source.SavePreset(o); });
    CLmDeviceData d = LmFactory(64);
    // Set before the import, because the imported channels take these values over from the
    // configuration at that moment.
    d.Config.CfgInputSource.value = 2;
    d.Config.CfgAirTemp.value = 20;
    d.Config.CfgAirTempUnit.value = 1;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // The last two arguments are a pair that IsValidDataFileVersion accepts, with 1010 as the
    // highest version for that value.
    d.ImportPreset(in, 0, 0x020ECC22, 1010);
    EXPECT_EQ(d.Outputs[2].Level.Level.value, 12);
    EXPECT_EQ(d.GetPresetModified(), 1);
    // The source and the air temperature now come from the configuration of the receiving device,
    // not from the preset that was saved.
    EXPECT_EQ(d.Inputs[1].Routing.Routing.value, 2);
    EXPECT_EQ(d.Inputs[1].Delay.Temp.value, 20);
    EXPECT_EQ(d.Outputs[3].Delay.TUnit.value, 1);
    EXPECT_EQ(d.Outputs[4].Delay.Temp.value, 0);  // not in use on type 64
}
