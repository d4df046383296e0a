/*
 * Checks saving, loading, importing, storing and recalling presets of a core device. Devices are
 * filled with recognisable values, written to memory and read back through the current, legacy and
 * import loaders; results are compared field by field or by saving the device again. Offsets and
 * sizes are written out as numbers, so a change to the saved layout shows up here. The failure
 * cases expect a loader to refuse a bad stream as a whole, leaving the device as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <wx/mstream.h>

#include "FakeServices.h"
#include "devices/core/CBrisaDeviceData.h"
#include "support/StreamBytes.h"
#include "util/CharCell.h"
#include "util/LeStream.h"

using sonvia::test::FakeShell;
using sonvia::test::Le32At;
using sonvia::test::Written;

namespace {

CBrisaDeviceData Device(int type = 32)
{
    CBrisaDeviceData d;
    d.LoadFactoryDefaults(type, true, 0);
    return d;
}

std::vector<uint8_t> Stream(const CCoreDeviceData& d)
{
    sonvia::SeedCellRandom(3);
    // SavePreset is not const, so the cast lets the tests pass temporaries and const devices. The
    // fixed seed keeps the bytes repeatable.
    return Written([&](wxOutputStream& o) { const_cast<CCoreDeviceData&>(d).SavePreset(o); });
}

// Returns the loader's result: 0 when the stream was taken, a positive number when it was refused.
int Load(CCoreDeviceData& d, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return d.LoadPreset(in, 0x020ECC22, 0);
}

int LoadLegacy(CCoreDeviceData& d, const std::vector<uint8_t>& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return d.LoadPresetLegacy(in, 0x010DBB11, 0);
}

void PutLe32(std::vector<uint8_t>& b, size_t at, int32_t v)
{
    // A negative value is stored as its two's complement, -1 as four 0xFF bytes, which lets the
    // tests plant negative counts.
    sonvia::PutLe32(b.data() + at, static_cast<uint32_t>(v));
}

// Values away from the factory defaults in every section of the stream.
void Mark(CCoreDeviceData& d)
{
    d.Modified = 0;
    d.Config.CfgGroup.value = 4;
    d.Config.CfgAirTemp.value = 61;
    d.Config.Name.SetName("Stage left");
    d.Presets.Entries[5].SetName("Warm");
    d.Presets.Entries[5].status = 1;
    d.Presets.CurrentIndex = 5;
    d.SetName("Warm");
    d.PresetStatus.value = 1;
    d.PresetKind.value = 2;
    // Adding the loop index gives channels different values, so that swapped channels would be
    // noticed. The counts must be right before this call, since channels beyond them are not
    // marked.
    for (int i = 0; i < d.InputCount; ++i) {
        d.Inputs[i].Level.Level.value = 120 + i;
        d.Inputs[i].StaticEq.Bands[2].Gain.value = 90;
        d.Inputs[i].DynamicEq.Bands[1].Thr.value = 100;
        d.Inputs[i].Delay.Dly.value = 48000;
    }
    for (int j = 0; j < d.OutputCount; ++j) {
        d.Outputs[j].Comp.Ratio.value = 3 + j;
        d.Outputs[j].Xover.Filters[1].Type.value = 7;
        d.Outputs[j].Level.Level.value = 40;
    }
    d.PwrProtect.Byp[1].value = 0;
    d.PwrProtect.MaxCntr[0].value = 55;
}

} // namespace

// Offsets of the current stream written out from its layout.
TEST(CorePresetStream, CurrentBodyLayoutOneInTwoOut)
{
    CBrisaDeviceData d = Device(32);
    d.Modified = 0;
    d.PresetStatus.value = 2;
    const auto b = Stream(d);
    // The sum is 1 flag byte, 1259 of configuration, 1804 of preset table, 8 for the two counts,
    // 95 + 47 + 47 for name and preset fields, 6429 for the input, 2 * 4210 for the outputs and
    // 411 for power protection.
    ASSERT_EQ(b.size(), 18521u);
    EXPECT_EQ(b[0], 0);                               // modified flag
    // A section header is 35 bytes: 19 with the kind at offset 3, then 16 with the display channel
    // at offset 4. Hence the name begins at 1 + 35 = 36.
    EXPECT_EQ(Le32At(b, 1 + 3), 2u);                  // configuration header kind
    EXPECT_EQ(Le32At(b, 1 + 19 + 4), 256u);           // its display channel
    EXPECT_EQ(Le32At(b, 36), 0x0001u);                // device name page
    EXPECT_EQ(b[36 + 43], '-' + sonvia::kScrambleOffset);
    EXPECT_EQ(Le32At(b, 1260), 3u);                   // preset table: factory count
    EXPECT_EQ(Le32At(b, 1264), 16u);                  // user count
    EXPECT_EQ(Le32At(b, 3064), 1u);                   // input count
    EXPECT_EQ(Le32At(b, 3068), 2u);                   // output count
    EXPECT_EQ(Le32At(b, 3072), 0x0002u);              // preset name page
    // A parameter record is 47 bytes, with the page at 0, the register at 4 and the value in the
    // last four bytes at 43.
    EXPECT_EQ(Le32At(b, 3167 + 4), 12u);              // preset-modified register
    EXPECT_EQ(Le32At(b, 3167 + 43), 2u);              // and value
    EXPECT_EQ(Le32At(b, 3214 + 4), 13u);              // preset-kind register
    EXPECT_EQ(Le32At(b, 3214 + 43), 3u);              // and value
    EXPECT_EQ(Le32At(b, 3261 + 3), 1u);               // input channel header kind
    // Skips the channel header, the level block's header and its first parameter to reach the
    // second.
    EXPECT_EQ(Le32At(b, 3261 + 35 + 35 + 47), 0x0100u);  // input level's Level page
    EXPECT_EQ(Le32At(b, 3261 + 35 + 35 + 47 + 43), 150u);
    EXPECT_EQ(Le32At(b, 9690 + 19 + 4), 128u);        // output 1 display channel
    EXPECT_EQ(Le32At(b, 9690 + 35 + 35), 0x1101u);    // its routing parameter page
    EXPECT_EQ(Le32At(b, 13900 + 19 + 4), 129u);       // output 2
    EXPECT_EQ(Le32At(b, 18110 + 3), 13u);             // power protection header kind
    EXPECT_EQ(Le32At(b, 18110 + 19 + 4), 256u);
    // After the header and one 47-byte parameter comes register 2, not 1, so the stream order
    // differs from the register order.
    EXPECT_EQ(Le32At(b, 18110 + 35 + 47 + 4), 2u);    // interleaved: Reduction[0] second
}

TEST(CorePresetStream, CurrentBodyLayoutTwoInOneOut)
{
    const auto b = Stream(Device(33));
    // The second input adds 6429 bytes and one output of 4210 goes away: 18521 + 6429 - 4210 =
    // 20740.
    ASSERT_EQ(b.size(), 20740u);
    EXPECT_EQ(Le32At(b, 3064), 2u);
    EXPECT_EQ(Le32At(b, 3068), 1u);
    EXPECT_EQ(Le32At(b, 9690 + 3), 1u);               // second input channel header kind
    EXPECT_EQ(Le32At(b, 16119 + 19 + 4), 128u);       // the output
    EXPECT_EQ(Le32At(b, 20329 + 19 + 4), 256u);       // power protection
}

TEST(CorePresetStream, SaveThenLoadRestoresTheWholeDevice)
{
    for (int type : {32, 33}) {
        SCOPED_TRACE(type);
        CBrisaDeviceData source = Device(type);
        Mark(source);
        const auto saved = Stream(source);

        CBrisaDeviceData target = Device(type);
        EXPECT_EQ(Load(target, saved), 0);
        // Saving the loaded device again and comparing all bytes covers the fields that are not
        // checked one by one below.
        EXPECT_EQ(Stream(target), saved);
        EXPECT_EQ(target.Modified, 0);
        EXPECT_EQ(target.Inputs[target.InputCount - 1].Level.Level.value, 119 + target.InputCount);
        EXPECT_EQ(target.Presets.Entries[5].GetName(), "Warm        ");
        EXPECT_EQ(target.Config.CfgAirTemp.value, 61);
        EXPECT_EQ(target.Config.Name.GetName(), "Stage left  ");
    }

    // The counts come from the stream.
    CBrisaDeviceData one = Device(32);
    ASSERT_EQ(Load(one, Stream(Device(33))), 0);
    EXPECT_EQ(one.InputCount, 2);
    EXPECT_EQ(one.OutputCount, 1);
}

TEST(CorePresetStream, TruncatedOrOutOfRangeStreamChangesNothing)
{
    CBrisaDeviceData source = Device(32);
    Mark(source);
    const auto good = Stream(source);

    std::vector<std::vector<uint8_t>> bad;
    // Cuts lie at section borders and just before them: 3063 is one byte short of the table's end,
    // 3066 is inside the input count, 3261 has no channels at all, 18110 lacks power protection
    // and 18520 misses a single byte.
    for (size_t cut : {size_t(0), size_t(1), size_t(1260), size_t(3063), size_t(3066), size_t(3260), size_t(3261),
                       size_t(9000), size_t(18110), size_t(18520)})
        bad.emplace_back(good.begin(), good.begin() + cut);
    struct Field {
        size_t at;
        int32_t value;
    };
    // Offsets 3064 and 3068 are the channel counts, where 1 and 2 are valid. 1260 and 1264 are the
    // factory and user counts, which must fit the table together: 3 + 30 = 33 does not.
    for (Field f : {Field{3064, 0}, Field{3064, 3}, Field{3064, -1}, Field{3068, 0}, Field{3068, 3},
                    Field{3068, 0x7FFFFFFF}, Field{1260, 33}, Field{1260, -1}, Field{1264, 30}, Field{1268, 32}}) {
        bad.push_back(good);
        PutLe32(bad.back(), f.at, f.value);
    }
    // Two outputs announced but only one present.
    bad.push_back(good);
    // This leaves 14311 bytes, which end inside the second output that begins at 13900.
    bad.back().resize(good.size() - 4210);

    for (size_t k = 0; k < bad.size(); ++k) {
        SCOPED_TRACE(k);
        CBrisaDeviceData target = Device(32);
        const auto before = Stream(target);
        EXPECT_GT(Load(target, bad[k]), 0);
        EXPECT_EQ(Stream(target), before);
    }
}

namespace {

// What follows the configuration in the legacy and import orders: the counts, the
// channels, then name and preset fields.
void SaveLegacyOrderTail(wxOutputStream& o, const CCoreDeviceData& s)
{
    sonvia::LeWriter w(o);
    w.I32(s.InputCount);
    w.I32(s.OutputCount);
    for (int i = 0; i < s.InputCount; ++i)
        s.Inputs[i].Save(o);
    for (int j = 0; j < s.OutputCount; ++j)
        s.Outputs[j].Save(o);
    s.PresetName.Save(o);
    s.PresetStatus.Save(o);
    s.PresetKind.Save(o);
}

// A legacy stream written field by field from its layout: the configuration's head and
// CfgType with members 7 to 20, the counts, the channels, then name and preset fields.
std::vector<uint8_t> LegacyStream(const CCoreDeviceData& s)
{
    sonvia::SeedCellRandom(3);
    return Written([&](wxOutputStream& o) {
        const CCoreconfig& c = s.Config;
        c.GlobalInfo.Save(o);
        c.GraphInfo.Save(o);
        // The list order is the stream order. CfgGroup and the device name are not in it, and the
        // test below checks that both keep the target's values.
        for (const CBaseData* p : {&c.CfgType, &c.Cfg30, &c.Cfg31, &c.Cfg32, &c.Cfg33, &c.CfgPwrProt, &c.CfgAmpTemp,
                                   &c.CfgOverload, &c.CfgSupply, &c.Cfg39, &c.Cfg40, &c.CfgAirTemp,
                                   &c.CfgAirTempUnit, &c.Cfg43, &c.Cfg44})
            p->Save(o);
        SaveLegacyOrderTail(o, s);
    });
}

} // namespace

TEST(CorePresetStream, LegacyStreamLeavesTableProtectionAndNameAlone)
{
    CBrisaDeviceData source = Device(32);
    Mark(source);
    source.Config.CfgType.value = 40;
    source.Config.CfgGroup.value = 9;
    const auto legacy = LegacyStream(source);
    // The 740 bytes of configuration are a 35-byte header and 15 parameters of 47 bytes. The
    // counts take 8, and there is no flag, table or protection.
    ASSERT_EQ(legacy.size(), 740u + 8 + 6429 + 2 * 4210 + 95 + 47 + 47);

    CBrisaDeviceData target = Device(32);
    // These values differ from the source's, so a loader that touched them would be caught.
    target.Modified = 1;
    target.PwrProtect.MaxCntr[0].value = 20;
    target.Presets.Entries[7].SetName("Kept");
    ASSERT_EQ(LoadLegacy(target, legacy), 0);
    EXPECT_EQ(target.Config.CfgType.value, 40);
    EXPECT_EQ(target.Config.CfgAirTemp.value, 61);
    EXPECT_EQ(target.Config.CfgGroup.value, 0);
    EXPECT_EQ(target.Config.Name.GetName(), "-----       ");
    EXPECT_EQ(target.Presets.Entries[7].GetName(), "Kept        ");
    EXPECT_EQ(target.Presets.Entries[5].GetName(), "------------");
    EXPECT_EQ(target.PwrProtect.MaxCntr[0].value, 20);
    EXPECT_EQ(target.PwrProtect.Byp[1].value, 1);
    EXPECT_EQ(target.Modified, 1);
    EXPECT_EQ(target.GetName(), "Warm        ");
    EXPECT_EQ(target.PresetKind.value, 2);
    EXPECT_EQ(target.Inputs[0].Level.Level.value, 120);
    EXPECT_EQ(target.Outputs[1].Comp.Ratio.value, 4);

    // The first stream ends within the input count, which occupies bytes 740 to 743, and the
    // second lacks its last byte. The loop after that puts bad values into the output count at
    // 744.
    std::vector<std::vector<uint8_t>> bad = {{legacy.begin(), legacy.begin() + 743},
                                             {legacy.begin(), legacy.end() - 1}};
    for (int32_t count : {0, 3, -2}) {
        bad.push_back(legacy);
        PutLe32(bad.back(), 744, count);
    }
    for (const auto& b : bad) {
        CBrisaDeviceData t = Device(32);
        const auto before = Stream(t);
        EXPECT_GT(LoadLegacy(t, b), 0);
        EXPECT_EQ(Stream(t), before);
    }
}

namespace {

// The import stream: the legacy order with the current configuration section.
std::vector<uint8_t> ImportStream(const CCoreDeviceData& s)
{
    sonvia::SeedCellRandom(3);
    return Written([&](wxOutputStream& o) {
        // No modified flag comes before the configuration here, so its 1259 bytes start at offset
        // 0.
        s.Config.Save(o);
        SaveLegacyOrderTail(o, s);
    });
}

} // namespace

TEST(CorePresetStream, ImportTakesOnlyTheDevicesOwnChannels)
{
    CBrisaDeviceData source = Device(32);
    // Set before Mark, which goes by the counts. The stream then offers one more output than the
    // target has.
    source.InputCount = 2;  // counts 2 and 2
    Mark(source);
    source.PresetStatus.value = 0;
    const auto stream = ImportStream(source);

    CBrisaDeviceData target = Device(33);  // two inputs, one output
    target.Outputs[1].Level.Level.value = 17;
    wxMemoryInputStream in(stream.data(), stream.size());
    target.ImportPreset(in, 0, 0, 0);
    EXPECT_EQ(target.Inputs[0].Level.Level.value, 120);
    EXPECT_EQ(target.Inputs[1].Level.Level.value, 121);
    EXPECT_EQ(target.Outputs[0].Comp.Ratio.value, 3);
    EXPECT_EQ(target.Outputs[1].Level.Level.value, 17);
    EXPECT_EQ(target.OutputCount, 1);
    // The source was saved with 0, so the 1 is set by the import itself.
    EXPECT_EQ(target.GetPresetModified(), 1);
    EXPECT_EQ(target.GetName(), "Warm        ");
    EXPECT_EQ(target.Config.CfgGroup.value, 4);
    EXPECT_EQ(target.Inputs[1].Delay.Temp.value, 61);  // the imported air temperature
    EXPECT_EQ(target.Outputs[0].Delay.Temp.value, 61);

    // 1262 is the 1259 bytes of configuration plus three of the four bytes of the input count. No
    // result is looked at here, so the unchanged device is what tells that the stream was refused.
    for (size_t cut : {size_t(0), size_t(1262), stream.size() - 1}) {
        CBrisaDeviceData t = Device(33);
        const auto before = Stream(t);
        wxMemoryInputStream cutIn(stream.data(), cut);
        t.ImportPreset(cutIn, 0, 0, 0);
        EXPECT_EQ(Stream(t), before);
    }
}

TEST(CorePresetOperations, StoreAndRecall)
{
    const sonvia::NameChars name(reinterpret_cast<const uint8_t*>("My preset   "), 12);

    CBrisaDeviceData d = Device();
    d.StorePreset(9, 1, name);  // a factory preset: the table stays
    EXPECT_EQ(d.Presets.CurrentIndex, 1);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 1);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(d.Presets.Entries[1].GetName(), "------------");
    EXPECT_EQ(d.GetName(), "------------");
    EXPECT_EQ(d.GetPresetModified(), 0);

    // Index 5 lies past the three factory entries, so the name goes into the table and becomes the
    // current one, and the status turns to 1.
    d.StorePreset(9, 5, name);
    EXPECT_EQ(d.Presets.Entries[5].GetName(), "My preset   ");
    EXPECT_EQ(d.Presets.Entries[5].status, 1);
    EXPECT_EQ(d.Presets.Entries[5].kind, 0);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 1);
    EXPECT_EQ(d.GetName(), "My preset   ");
    EXPECT_EQ(d.GetPresetModified(), 1);

    // The entry gets status 2 to show that a recall takes over the entry's own status along with
    // its name.
    d.Presets.Entries[2] = CSinglePrst("Factory C   ", 2, 3);
    d.RecallPreset(9, 2);
    EXPECT_EQ(d.Presets.CurrentIndex, 2);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 2);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 0);
    EXPECT_EQ(d.GetName(), "Factory C   ");
    EXPECT_EQ(d.GetPresetModified(), 2);
    d.RecallPreset(9, 5);
    EXPECT_EQ(d.Config.CfgUserPreset.value, 1);
    EXPECT_EQ(d.GetName(), "My preset   ");

    // The table index and the configuration's preset number move, but the name stays that of the
    // preset recalled before.
    d.SetPresetIndex(7);
    EXPECT_EQ(d.Presets.CurrentIndex, 7);
    EXPECT_EQ(d.Config.CfgPresetNumber.value, 7);
    EXPECT_EQ(d.GetName(), "My preset   ");

    // Indices outside the table are refused.
    const auto before = Stream(d);
    d.StorePreset(9, 32, name);
    d.StorePreset(9, -1, name);
    d.RecallPreset(9, 40);
    d.SetPresetIndex(32);
    EXPECT_EQ(Stream(d), before);
}

TEST(CorePresetOperations, DumpRequestAndConfigurationDownload)
{
    CBrisaDeviceData d = Device();
    d.Config.CfgGroup.value = 5;
    FakeShell shell;
    d.RequestDump(14, shell);
    ASSERT_EQ(shell.calls.size(), 4u);
    EXPECT_EQ(shell.calls[0].op, "RequestConfigUpload");
    EXPECT_EQ(shell.calls[3].op, "RequestFactoryNameListUpload");

    // The record goes to the network, which decides whether it can be sent.
    shell.calls.clear();
    d.DownloadConfig(14, shell);
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0].op, "DownloadConfig");
    ASSERT_EQ(shell.calls[0].data.size(), 42u);
    // Byte 26 is the third byte of the little-endian word at 24 and so holds its bits 16 to 23,
    // with the group in the lower six.
    EXPECT_EQ(shell.calls[0].data[26], 5);  // group in word 24 bits 16-21
    // The name starts the record unshifted, unlike in the preset stream.
    EXPECT_EQ(shell.calls[0].data[0], '-');
    EXPECT_EQ(shell.calls[0].data[40], 0);
    EXPECT_EQ(shell.calls[0].nickname, 14);
}
