/*
 * Sends a whole device along each route its setup can take and compares the result field by field:
 * record, image and name list followed by a copy into another object, and separately a saved
 * preset stream. Device fills a factory object with varied markers that fit both the limits and
 * the bits a field gets on the way. The receiver is a fresh factory object of the same type, so a
 * field that was not carried over keeps its factory value and can be told from its marker.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include <wx/mstream.h>

#include "AmpFixtures.h"

using sonvia::test::AmpFactory;
using sonvia::test::Params;
using sonvia::test::Values;

namespace {

// Marker k within a parameter's limits; the delay's TUnit allows 2 but travels in one bit.
int32_t Marker(const CBaseData& p, int k, bool oneBit)
{
    // The subtraction is done in 64 bits, since 32-bit limits can lie further apart than an
    // int32_t can hold. Limits of 45 and 104 give a range of 60, so k = 10 yields 73 % 60 = 13 and
    // the marker 58.
    const int64_t range = static_cast<int64_t>(p.GlobalInfo.max) - p.GlobalInfo.min + 1;
    int64_t v = p.GlobalInfo.min + (range > 0 ? (k * 7 + 3) % std::min<int64_t>(range, 200) : 0);
    // Keeps the low bit, so a 2 becomes 0 and the value survives the one-bit field.
    if (oneBit)
        v &= 1;
    return static_cast<int32_t>(v);
}

// Meters carry no limits and are never clamped: their markers fill the meter fields of
// 5, 2 and 2 bits. Zero for a parameter that is no meter value.
int MeterFieldMax(const CBaseData& p, const std::vector<const CVum*>& meters)
{
    // The comparison is by address, because only the parameter's place tells that it belongs to a
    // meter.
    for (const CVum* m : meters) {
        if (&p == &m->Reading)
            return 31;
        if (&p == &m->VumParam1 || &p == &m->VumParam2)
            return 3;
    }
    return 0;
}

template <typename Ch>
void MarkChannel(Ch& ch, int seed, const std::vector<const CVum*>& meters)
{
    int k = seed;
    // Params returns const pointers for the comparisons. The channel itself is not const here, so
    // casting that away and writing is allowed.
    for (const CBaseData* cp : Params(ch)) {
        auto* p = const_cast<CBaseData*>(cp);
        const bool oneBit = p == &ch.Delay.TUnit;
        // Gives 1 to the field maximum and never 0, the reading of a meter that received nothing.
        if (const int fieldMax = MeterFieldMax(*p, meters))
            p->value = (k % fieldMax) + 1;
        else
            p->value = Marker(*p, k, oneBit);
        ++k;
    }
}

std::vector<const CVum*> Meters(const CRuvoinputch& in)
{
    return {&in.Vum, &in.Comp.Vum};
}

std::vector<const CVum*> Meters(const CRuvooutputch& out)
{
    std::vector<const CVum*> m = {&out.Vum, &out.Comp.Vum};
    for (const CDynEq& b : out.DynamicEq.Bands) {
        m.push_back(&b.InputVum);
        m.push_back(&b.GainVum);
    }
    return m;
}

// A device of the type as it reports itself, with a marker in every field.
CRuvoDeviceData Device(int type)
{
    CRuvoDeviceData d = AmpFactory(type);
    const int markers[CRuvoconfig::kParamCount] = {type, 10, 3, 41, 1,  6,  2, 5,  3, 1, 12, 9,
                                                   1,    1,  3, 14, 11, 77, 1, 45, 2, 16, 3, 5};
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        d.Config.Param(n).value = markers[n - 1];
    std::memcpy(d.Config.Name.text, "RACK 2 AMP B", 12);
    // The literal is split because c is a hexadecimal digit and would otherwise be read as part of
    // the escape.
    std::memcpy(d.Config.Password.text, "\xA7" "code 99    ", 12);
    std::memcpy(d.PresetName.text, "SHOW \xC9T\xC9   ", 12);
    d.PresetStatus.value = 1;
    d.PresetKind.value = 12;
    for (int n = 0; n < d.UsedInputs(); ++n) {
        // The seed shifts the markers per channel, so that two exchanged inputs do not look alike.
        MarkChannel(d.Inputs[n], 10 * n, Meters(d.Inputs[n]));
        std::memcpy(d.Inputs[n].Name.text, "IN MARK     ", 12);
        d.Inputs[n].Name.text[7] = static_cast<uint8_t>('1' + n);
    }
    for (int n = 0; n < d.UsedOutputs(); ++n) {
        MarkChannel(d.Outputs[n], 13 * n + 5, Meters(d.Outputs[n]));
        std::memcpy(d.Outputs[n].Name.text, "OUT MARK    ", 12);
        d.Outputs[n].Name.text[8] = static_cast<uint8_t>('1' + n);
    }
    const int pairs[6] = {2, 1, 1, 1, 0, 1};
    for (size_t i = 0; i < 6; ++i)
        (d.*CRuvoDeviceData::kPairFields[i]).value = pairs[i];
    return d;
}

// The device's name list: 17 records of name, status and kind.
std::vector<uint8_t> NameList()
{
    std::vector<uint8_t> list(272, 0);
    for (int i = 0; i < 17; ++i) {
        uint8_t* r = list.data() + 16 * i;
        std::memcpy(r, "PRESET      ", 12);
        r[7] = static_cast<uint8_t>('A' + i);
        // The upper four bits and the low bit vary separately: record 1 gets 0x41, and record 13
        // wraps around to 0x01.
        r[12] = static_cast<uint8_t>(((i + 3) % 16) << 4 | (i % 2));
    }
    return list;
}

void ExpectSameChannels(const CRuvoDeviceData& a, const CRuvoDeviceData& b)
{
    // A failed ASSERT leaves this function only, which is enough to keep the loops below from
    // comparing channels that one side does not use.
    ASSERT_EQ(a.InputCount, b.InputCount);
    ASSERT_EQ(a.OutputCount, b.OutputCount);
    for (int n = 0; n < a.UsedInputs(); ++n) {
        EXPECT_EQ(Values(a.Inputs[n]), Values(b.Inputs[n])) << "input " << n;
        EXPECT_EQ(a.Inputs[n].Name.GetName(), b.Inputs[n].Name.GetName());
    }
    for (int n = 0; n < a.UsedOutputs(); ++n) {
        EXPECT_EQ(Values(a.Outputs[n]), Values(b.Outputs[n])) << "output " << n;
        EXPECT_EQ(a.Outputs[n].Name.GetName(), b.Outputs[n].Name.GetName());
    }
    EXPECT_EQ(a.GetName(), b.GetName());
    EXPECT_EQ(a.GetPresetModified(), b.GetPresetModified());
    EXPECT_EQ(a.GetPresetKind(), b.GetPresetKind());
    for (auto field : CRuvoDeviceData::kPairFields)
        EXPECT_EQ((a.*field).value, (b.*field).value);
}

void ExpectSameConfig(const CRuvoDeviceData& a, const CRuvoDeviceData& b)
{
    for (int n = 1; n <= CRuvoconfig::kParamCount; ++n)
        EXPECT_EQ(a.Config.Param(n).value, b.Config.Param(n).value) << "parameter " << n;
    EXPECT_EQ(a.Config.GetName(), b.Config.GetName());
    EXPECT_EQ(a.GetPassword(), b.GetPassword());
}

void ExpectSameTable(const CRuvoDeviceData& a, const CRuvoDeviceData& b)
{
    EXPECT_EQ(a.Presets.FactoryCount, b.Presets.FactoryCount);
    EXPECT_EQ(a.Presets.UserCount, b.Presets.UserCount);
    for (int i = 0; i < CRuvoprst::kEntryCount; ++i) {
        EXPECT_EQ(std::memcmp(a.Presets.Entries[i].name, b.Presets.Entries[i].name, 12), 0) << i;
        EXPECT_EQ(a.Presets.Entries[i].status, b.Presets.Entries[i].status) << i;
        EXPECT_EQ(a.Presets.Entries[i].kind, b.Presets.Entries[i].kind) << i;
    }
}

class AmpExchange : public testing::TestWithParam<int> {};

} // namespace

TEST_P(AmpExchange, ReadUpOfRecordImageAndNameList)
{
    const int type = GetParam();
    CRuvoDeviceData device = Device(type);
    ASSERT_FALSE(device.ClampValues()) << "markers lie within the limits";
    const std::vector<uint8_t> names = NameList();
    device.SetUserPresetNames(names);

    std::array<uint8_t, 40> record{};
    std::vector<uint8_t> image(1396);
    device.PackConfig(record);
    device.PackSetupImage(image);

    CRuvoDeviceData uploaded = AmpFactory(type);
    uploaded.UnpackConfig(record);
    uploaded.UnpackSetupImage(image);
    uploaded.SetUserPresetNames(names);
    ExpectSameConfig(uploaded, device);
    ExpectSameChannels(uploaded, device);
    ExpectSameTable(uploaded, device);
    EXPECT_EQ(uploaded.Presets.Entries[16].GetName(), "PRESET Q    ");
    EXPECT_FALSE(uploaded.ClampValues());

    // Second stage: Copy must pass on what the unpacking stored, without help from the record or
    // the image.
    CRuvoDeviceData live = AmpFactory(type);
    live.Copy(uploaded);
    ExpectSameConfig(live, device);
    ExpectSameChannels(live, device);
    ExpectSameTable(live, device);
}

TEST_P(AmpExchange, PresetStreamCarriesTheSetup)
{
    const int type = GetParam();
    CRuvoDeviceData device = Device(type);
    sonvia::test::VectorOutputStream out;
    device.SavePreset(out);
    const std::vector<uint8_t> bytes = std::move(out.bytes);

    CRuvoDeviceData loaded = AmpFactory(type);
    // The stream reads from the vector's memory without owning it, so bytes has to outlive it.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // LoadPreset returns 0 on success. After a failed load the comparisons would mean nothing, so
    // the test stops here.
    ASSERT_EQ(loaded.LoadPreset(in, 0x020ECC22, 1010), 0);
    ExpectSameChannels(loaded, device);
    // Parameters 2 to 6 and those above 21 are left out, because the stream is not expected to
    // restore the whole configuration.
    for (int n : {1, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21})
        EXPECT_EQ(loaded.Config.Param(n).value, device.Config.Param(n).value) << n;
    EXPECT_EQ(loaded.Config.GetName(), "VIRTUAL     ");  // not in the stream
    EXPECT_FALSE(loaded.ClampValues());
}

INSTANTIATE_TEST_SUITE_P(Types, AmpExchange, testing::Values(70, 71, 72));
