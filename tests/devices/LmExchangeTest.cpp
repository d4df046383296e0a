/*
 * Checks that device settings survive two ways of being carried: packed images with a name list,
 * and a preset stream. Device() starts from a factory set and writes a marker into the fields that
 * can travel, guided by NotCarried() and FieldCaps(), which identify fields by address and so hold
 * only for the object they were built from. Each test loads the result into another factory set of
 * the same type, so a field left without a marker still agrees on both sides. Values and texts are
 * compared separately, and both tests run for types 64 and 65.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <vector>

#include <wx/mstream.h>

#include "LmFixtures.h"

using sonvia::test::ForEachLmParam;
using sonvia::test::LmFactory;
using sonvia::test::LmFingerprint;
using sonvia::test::LmTexts;

namespace {

// The search may start at position 0 only, so a match further into the path does not count.
bool StartsWith(const std::string& s, const char* prefix)
{
    return s.rfind(prefix, 0) == 0;
}

// What no record, image or name list carries: it stays factory.
std::set<const CBaseData*> NotCarried(const CLmDeviceData& d)
{
    std::set<const CBaseData*> s = {&d.Utility.Ase.ClockHour, &d.Utility.Ase.ClockMinute, &d.Utility.Ase.ClockDay,
                                    &d.Utility.Ase.ClockMonth, &d.Utility.Ase.ClockYear};
    for (const CLminputch& in : d.Inputs)
        s.insert(&in.Geq.Flat);
    for (const CLmoutputch& out : d.Outputs) {
        s.insert(&out.Xover.BankParam1);
        s.insert(&out.Xover.BankParam2);
    }
    return s;
}

// Fields narrower than their limits.
std::map<const CBaseData*, int32_t> FieldCaps(const CLmDeviceData& d)
{
    // Device() takes the smaller of limit and cap, so an entry can only narrow a range. A cap
    // below the field's minimum would make the modulus there zero or negative.
    std::map<const CBaseData*, int32_t> caps = {{&d.Utility.Ase.AseActive, 1},
                                               {&d.Utility.Mute[0].MuteSelect, 1},
                                               {&d.Utility.Mute[1].MuteSelect, 1},
                                               {&d.Config.CfgGroup, 32}};
    for (const CLminputch& in : d.Inputs)
        caps[&in.Delay.TUnit] = 1;
    for (const CLmoutputch& out : d.Outputs)
        caps[&out.Delay.TUnit] = 1;
    for (const CScene& s : d.Utility.Ase.Scenes)
        for (const CSingleScene& e : s.Events)
            caps[&e.Day] = 7;
    return caps;
}

// Copies a fixed number of bytes without looking for a terminator, so the literal must be padded
// to full length and may contain a zero byte.
void SetText(uint8_t (&cells)[sonvia::kNameLength], const char* twelve)
{
    std::memcpy(cells, twelve, sonvia::kNameLength);
}

// A device of the type as it reports itself (ID 5, unlock field 10, preset 79) with a
// marker in every field, within its limits and its field.
CLmDeviceData Device(int type)
{
    CLmDeviceData d = LmFactory(type);
    const auto skip = NotCarried(d);
    const auto caps = FieldCaps(d);
    int k = 0;
    ForEachLmParam(d, [&](const std::string& path, CBaseData& p) {
        // Counted before any field is skipped, so a field's marker depends on its place in the
        // walk and not on what was left out before it.
        ++k;
        if (skip.count(&p) != 0 || StartsWith(path, "util.ingang") || StartsWith(path, "util.outgang"))
            return;
        if (d.UsedOutputs() == 4 && (StartsWith(path, "out5.") || StartsWith(path, "out6.")))
            return;
        // Meters and other unclamped values with limits of 0 and 0: within their narrowest field.
        int64_t max = p.GlobalInfo.max == 0 && p.GlobalInfo.min == 0 ? 3 : p.GlobalInfo.max;
        if (auto cap = caps.find(&p); cap != caps.end())
            max = std::min<int64_t>(max, cap->second);
        // With limits 0 to 255 the range of 256 is cut to 200, so the first field gets (7 + 3) %
        // 200 = 10. With a cap of 1 the range is 2 and the second field gets 17 % 2 = 1.
        const int64_t range = max - p.GlobalInfo.min + 1;
        p.value = static_cast<int32_t>(p.GlobalInfo.min + (k * 7 + 3) % std::min<int64_t>(range, 200));
    });
    // These fixed values must follow the walk, which would otherwise overwrite them with markers.
    // The upload test relies on ID 5 and on the device reporting itself as not unlocked.
    d.Config.CfgType.value = type;
    d.Config.CfgReadLock.value = 10;
    d.Config.CfgPresetNumber.value = 79;
    d.Config.CfgDeviceId.value = 5;
    SetText(d.Config.Name.text, "RACK LM \xC4 12");
    SetText(d.Config.Password.text, "pass word 99");
    // The zero after SHOW checks that the text is carried as raw bytes and not cut at the first
    // zero.
    SetText(d.PresetName.text, "SHOW\0NIGHT 2");
    for (int i = 0; i < d.UsedInputs(); ++i) {
        SetText(d.Inputs[i].Name.text, "IN MARK     ");
        // Offset 8 is a blank in the padded literal, so the first input becomes "IN MARK A". The
        // distinct letter exposes swapped channels.
        d.Inputs[i].Name.text[8] = static_cast<uint8_t>('A' + i);
    }
    for (int j = 0; j < d.UsedOutputs(); ++j) {
        SetText(d.Outputs[j].Name.text, "OUT MARK    ");
        d.Outputs[j].Name.text[9] = static_cast<uint8_t>('1' + j);
    }
    for (int p = 0; p < CAse::kScenes; ++p) {
        SetText(d.Utility.Ase.Scenes[static_cast<size_t>(p)].Name.text, "SCENE       ");
        d.Utility.Ase.Scenes[static_cast<size_t>(p)].Name.text[7] = static_cast<uint8_t>('0' + p);
    }
    return d;
}

// The device's name list: 80 records of name, status and kind.
std::vector<uint8_t> NameList()
{
    std::vector<uint8_t> list(1280, 0);
    for (int i = 0; i < 80; ++i) {
        uint8_t* r = list.data() + 16 * i;
        std::memcpy(r, "PRESET      ", 12);
        r[8] = static_cast<uint8_t>('0' + i / 10);
        r[9] = static_cast<uint8_t>('0' + i % 10);
        // Two values share byte 12, one in each nibble. Entry 79 gives (82 % 16) << 4 | (79 % 4) =
        // 0x23.
        r[12] = static_cast<uint8_t>(((i + 3) % 16) << 4 | (i % 4));
    }
    return list;
}

void ExpectSameTable(const CLmDeviceData& a, const CLmDeviceData& b)
{
    EXPECT_EQ(a.Presets.UserCount, b.Presets.UserCount);
    for (int i = 0; i < CLmprst::kEntryCount; ++i) {
        // Compares all twelve bytes, including padding and whatever follows a zero.
        EXPECT_EQ(std::memcmp(a.Presets.Entries[i].name, b.Presets.Entries[i].name, 12), 0) << i;
        EXPECT_EQ(a.Presets.Entries[i].status, b.Presets.Entries[i].status) << i;
        EXPECT_EQ(a.Presets.Entries[i].kind, b.Presets.Entries[i].kind) << i;
    }
}

class LmExchange : public testing::TestWithParam<int> {};

} // namespace

TEST_P(LmExchange, ReadUpOfRecordImagesAndNameList)
{
    const int type = GetParam();
    CLmDeviceData device = Device(type);
    // Clamps a temporary copy, so the markers under test stay untouched. The assertion ends the
    // test early if a marker broke a limit.
    ASSERT_FALSE(CLmDeviceData(device).ClampValues()) << "markers lie within the limits";
    const std::vector<uint8_t> names = NameList();
    device.SetUserPresetNames(names);

    std::array<uint8_t, 40> record{};
    std::vector<uint8_t> image(1600);
    std::vector<uint8_t> utility(860);
    device.PackConfig(record);
    device.PackSetupImage(image);
    device.PackUtilityImage(utility);

    // The target is a separate factory set, so a field that unpacking misses keeps its factory
    // value and shows up as a difference wherever the marker differs from it.
    CLmDeviceData uploaded = LmFactory(type);
    uploaded.UnpackConfig(record);
    uploaded.UnpackSetupImage(image);
    uploaded.UnpackUtilityImage(utility);
    uploaded.SetUserPresetNames(names);
    EXPECT_EQ(sonvia::test::DifferingPaths(device, uploaded), std::vector<std::string>{});
    EXPECT_EQ(LmTexts(uploaded), LmTexts(device));
    ExpectSameTable(uploaded, device);
    EXPECT_EQ(uploaded.Presets.Entries[79].GetName(), "PRESET  79  ");
    EXPECT_EQ(uploaded.GetConfigValue23(), 5);
    EXPECT_FALSE(uploaded.IsUnlocked());
    EXPECT_FALSE(CLmDeviceData(uploaded).ClampValues());

    // Default-constructed on purpose: nothing here comes from a factory set, so Copy() has to
    // bring over the values, texts, preset table and output count.
    CLmDeviceData live;
    live.Copy(uploaded);
    EXPECT_EQ(sonvia::test::DifferingPaths(device, live), std::vector<std::string>{});
    EXPECT_EQ(LmTexts(live), LmTexts(device));
    ExpectSameTable(live, device);
    EXPECT_EQ(live.OutputCount, type == 64 ? 4 : 6);
}

TEST_P(LmExchange, PresetStreamCarriesTheSetup)
{
    const int type = GetParam();
    CLmDeviceData device = Device(type);
    const auto bytes = sonvia::test::Streamed([&](wxOutputStream& o) { device.SavePreset(o); });

    CLmDeviceData loaded = LmFactory(type);
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_EQ(loaded.LoadPreset(in, 0x020ECC22, 1010), 0);

    const CLmDeviceData factory = LmFactory(type);
    const auto got = LmFingerprint(loaded);
    const auto marked = LmFingerprint(device);
    const auto fresh = LmFingerprint(factory);
    ASSERT_EQ(got.size(), marked.size());
    for (size_t i = 0; i < got.size(); ++i) {
        const std::string& path = std::get<0>(got[i]);
        // Configuration and utility fields must still equal the factory set after loading,
        // although the source device had markers there. The other fields must equal the source.
        const bool streamed = !StartsWith(path, "cfg.") && !StartsWith(path, "util.");
        EXPECT_EQ(got[i], streamed ? marked[i] : fresh[i]) << path;
    }
    const auto texts = LmTexts(loaded);
    const auto deviceTexts = LmTexts(device);
    const auto factoryTexts = LmTexts(factory);
    for (size_t t = 0; t < texts.size(); ++t) {
        // configuration name and password, the scene names: the stream leaves them
        const bool streamed = t >= 2 && t < 11;
        EXPECT_EQ(texts[t], streamed ? deviceTexts[t] : factoryTexts[t]) << t;
    }
    // Called on the object itself, since all comparisons are done by now.
    EXPECT_FALSE(loaded.ClampValues());
}

INSTANTIATE_TEST_SUITE_P(Types, LmExchange, testing::Values(64, 65));
