/*
 * Pins the byte layout of a saved preset and the rules for loading it back. Saved() turns a device
 * into comparable bytes, Load() feeds bytes to LoadPreset, and Marked() supplies a device whose
 * values differ from the factory ones, so most tests save a marked source and load it into a
 * factory target. The offsets are written out by hand rather than taken from the model, so a
 * change of the format shows up here. Damaged input must leave the target as it was, while
 * ImportPreset and CopyPart are checked for what they adjust or hold back after a load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include <wx/mstream.h>

#include "AmpFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::AmpFactory;
using sonvia::test::Le32At;
using Bytes = std::vector<uint8_t>;

namespace {

// Where the parts of a stream start, written from its layout.
constexpr size_t kName = 8;
// Each offset is the end of the part before it: 8 header bytes + 3 prefix + 12 name characters =
// 23, then a head of 35 and 16 records of 47 reach 810. Two 4-byte counts follow, then two single
// records.
constexpr size_t kConfig = 23;
constexpr size_t kCounts = 810;
constexpr size_t kStatus = 818;
constexpr size_t kKind = 865;
constexpr size_t kInputs = 912;
constexpr size_t kInput = 3820;
constexpr size_t kOutput = 6927;
constexpr size_t kValue = 43;  // of a 47-byte parameter record
constexpr size_t kChannelName = 35;  // after the channel's head

// Outputs start after the last input, so their place depends on the input count: 912 + 2 * 3820 =
// 8552 for two inputs, 16192 for four.
size_t OutputsAt(int inputs)
{
    return kInputs + kInput * static_cast<size_t>(inputs);
}

// The stream with the filler bits of every channel name cleared: each name character is
// the low byte of a 4-byte cell whose upper bytes carry no meaning.
Bytes Saved(CRuvoDeviceData& d)
{
    // Only channels in use are in the stream, so the offsets are collected with the used counts.
    // Without clearing the filler, two streams with equal data could compare as different.
    sonvia::test::VectorOutputStream out;
    d.SavePreset(out);
    Bytes b = std::move(out.bytes);
    const int n = d.UsedInputs();
    const int m = d.UsedOutputs();
    std::vector<size_t> names;
    for (int i = 0; i < n; ++i)
        names.push_back(kInputs + kInput * static_cast<size_t>(i) + kChannelName);
    for (int j = 0; j < m; ++j)
        names.push_back(OutputsAt(n) + kOutput * static_cast<size_t>(j) + kChannelName);
    // The cells begin 43 bytes into the name record. For the first input that is byte 990, which
    // is kept, while 991 to 993 are cleared.
    for (size_t at : names)
        for (size_t cell = 0; cell < 12; ++cell)
            std::fill_n(b.begin() + static_cast<long>(at + 43 + 4 * cell + 1), 3, 0);
    return b;
}

// Offset of the first difference, or -1.
long FirstDifference(const Bytes& a, const Bytes& b)
{
    // With unequal lengths the shorter length is returned, even if the common part differs
    // earlier. It still serves as "not equal", since the result is not -1.
    if (a.size() != b.size())
        return static_cast<long>(std::min(a.size(), b.size()));
    const auto diff = std::mismatch(a.begin(), a.end(), b.begin());
    return diff.first == a.end() ? -1 : static_cast<long>(diff.first - a.begin());
}

int Load(CRuvoDeviceData& d, const Bytes& bytes)
{
    // The memory stream reads straight from the caller's bytes, which must outlive it. The two
    // numbers are the same words that a saved stream starts with.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return d.LoadPreset(in, 0x020ECC22, 1010);
}

// A device with a value of its own in many places.
CRuvoDeviceData Marked(int type)
{
    CRuvoDeviceData d = AmpFactory(type);
    d.SetName("AB");
    d.SetPresetModified(1);
    d.SetPresetKind(9);
    d.Config.Cfg31.value = 5;
    d.Config.CfgAirTemp.value = 70;
    d.Config.CfgAirTempUnit.value = 1;
    // Adding n gives each channel its own number, so a swap of channels would be noticed: input 0
    // has level 100, input 3 has 103.
    for (int n = 0; n < d.UsedInputs(); ++n) {
        d.Inputs[n].Level.Level.value = 100 + n;
        d.Inputs[n].StaticEq.Bands[2].Gain.value = 60 + n;
        d.Inputs[n].Delay.Dly.value = 1000 * (n + 1);
        d.Inputs[n].Routing.Routing.value = 2;
    }
    for (int n = 0; n < d.UsedOutputs(); ++n) {
        d.Outputs[n].Xover.Filters[1].Freq.value = 90 + n;
        d.Outputs[n].DynamicEq.Bands[1].Thr.value = 150 + n;
        d.Outputs[n].Comp.Ratio.value = 3 + n;
    }
    d.Ch12Mode.value = 2;
    d.Ch34OutGang.value = 1;
    return d;
}

} // namespace

TEST(AmpPresetStream, LayoutOfATwoAndAFourChannelStream)
{
    // The sizes follow from the parts: 912 + 2 * 3820 + 2 * 6927 + 6 * 47 = 22688 for two
    // channels, and 44182 with four of each.
    for (const auto& [type, channels, size] : {std::tuple{70, 2, 22688u}, {71, 4, 44182u}, {72, 4, 44182u}}) {
        CRuvoDeviceData d = Marked(type);
        const Bytes b = Saved(d);
        ASSERT_EQ(b.size(), size) << type;
        // Both header words are little-endian: 0x020ECC22, then 1010 as F2 03 00 00. The name
        // follows its prefix directly.
        const uint8_t start[] = {0x22, 0xCC, 0x0E, 0x02, 0xF2, 0x03, 0x00, 0x00, 'V', 'R', '-', 'A', 'B', ' '};
        EXPECT_EQ(std::memcmp(b.data(), start, sizeof start), 0);
        EXPECT_EQ(std::string(b.begin() + kName + 3, b.begin() + kName + 15), "AB          ");
        EXPECT_EQ(Le32At(b, kConfig + 35 + 4), 24u);  // parameter 1's register
        EXPECT_EQ(Le32At(b, kCounts), static_cast<uint32_t>(channels));
        EXPECT_EQ(Le32At(b, kCounts + 4), static_cast<uint32_t>(channels));
        EXPECT_EQ(Le32At(b, kStatus), 2u);  // page 2, register 12
        EXPECT_EQ(Le32At(b, kStatus + 4), 12u);
        EXPECT_EQ(Le32At(b, kStatus + kValue), 1u);
        EXPECT_EQ(Le32At(b, kKind + 4), 13u);
        EXPECT_EQ(Le32At(b, kKind + kValue), 9u);
        // Input k: head 35, name 95, then the level block (head 35, Gain, Level).
        for (int k = 0; k < channels; ++k) {
            // 130 is the channel head plus the name block, 35 + 95. Another head of 35 and the
            // Gain record of 47 lead to the Level record, whose value is 43 bytes further in.
            const size_t in = kInputs + kInput * static_cast<size_t>(k);
            EXPECT_EQ(Le32At(b, in + 35), static_cast<uint32_t>((k + 1) * 256 + 1)) << k;  // name page
            EXPECT_EQ(Le32At(b, in + 130 + 35 + 47 + kValue), static_cast<uint32_t>(100 + k)) << k;
            // Output k: head, name, then the delay block's Dly record.
            const size_t out = OutputsAt(channels) + kOutput * static_cast<size_t>(k);
            // A record starts with its page, the channel number times 256 plus the block: inputs
            // count from 1 and outputs from 17, so the first output's delay has page 17 * 256 + 2
            // = 4354.
            EXPECT_EQ(Le32At(b, out + 130 + 35), static_cast<uint32_t>((17 + k) * 256 + 2)) << k;
        }
        // The six channel-pair fields close the stream, registers 14 to 19.
        const size_t pairs = size - 6 * 47;
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(Le32At(b, pairs + 47 * static_cast<size_t>(r) + 4), static_cast<uint32_t>(14 + r));
        EXPECT_EQ(Le32At(b, pairs + kValue), 2u);
        EXPECT_EQ(Le32At(b, pairs + 5 * 47 + kValue), 1u);
    }
}

TEST(AmpPresetStream, RoundTripCarriesEveryStreamedValue)
{
    for (int type : {70, 71, 72}) {
        CRuvoDeviceData source = Marked(type);
        const Bytes b = Saved(source);
        CRuvoDeviceData target = AmpFactory(type);
        // These fields get values of their own before the load, so a loader that reset or
        // overwrote them would be caught.
        target.Config.CfgDeviceId.value = 9;
        target.Config.CfgReadLock.value = 0;
        target.Presets.Entries[4] = CSinglePrst("KEEP ME     ", 1, 0);
        ASSERT_EQ(Load(target, b), 0) << type;
        EXPECT_EQ(FirstDifference(Saved(target), b), -1) << type;
        EXPECT_EQ(target.GetName(), "AB          ");
        EXPECT_EQ(target.Config.CfgDeviceId.value, 9);  // not in the stream
        EXPECT_EQ(target.Config.CfgReadLock.value, 0);
        EXPECT_EQ(target.Presets.Entries[4].GetName(), "KEEP ME     ");
    }
}

TEST(AmpPresetStream, OtherNamePrefixKeepsTheNameAndHeaderIsNotChecked)
{
    CRuvoDeviceData source = Marked(71);
    // The prefix is compared with case, so "vr-" is refused like "XX-". A refused prefix costs
    // only the name; the load still returns 0 and the channels are taken.
    for (const char* prefix : {"XX-", "vr-"}) {
        Bytes b = Saved(source);
        std::memcpy(b.data() + kName, prefix, 3);
        std::fill(b.begin(), b.begin() + 8, 0);
        CRuvoDeviceData target = AmpFactory(71);
        ASSERT_EQ(Load(target, b), 0) << prefix;
        EXPECT_EQ(target.GetName(), "------------") << prefix;
        EXPECT_EQ(target.Inputs[3].Level.Level.value, 103) << prefix;
    }
}

TEST(AmpPresetStream, LoadingTakesValuesAndKeepsLimits)
{
    CRuvoDeviceData source = Marked(72);
    // A wrong limit and register in the source must not reach the target. Had the limit 0 come
    // along, the loaded level 100 would lie above it and ClampValues would have something to
    // correct.
    source.Inputs[0].Level.Level.GlobalInfo.max = 0;
    source.Inputs[0].Level.Level.VscpInfo.reg = 77;
    const Bytes b = Saved(source);
    CRuvoDeviceData target = AmpFactory(72);
    ASSERT_EQ(Load(target, b), 0);
    EXPECT_EQ(target.Inputs[0].Level.Level.value, 100);
    EXPECT_EQ(target.Inputs[0].Level.Level.GlobalInfo.max, 180);
    EXPECT_EQ(target.Inputs[0].Level.Level.VscpInfo.reg, 1);
    EXPECT_FALSE(target.ClampValues());
}

TEST(AmpPresetStream, AFourChannelStreamLoadsIntoATwoChannelObject)
{
    CRuvoDeviceData source = Marked(71);
    CRuvoDeviceData target = AmpFactory(70);
    // The counts in the stream replace those of the target, so the channels a type-70 object does
    // not normally use are filled as well.
    ASSERT_EQ(Load(target, Saved(source)), 0);
    EXPECT_EQ(target.InputCount, 4);
    EXPECT_EQ(target.OutputCount, 4);
    EXPECT_EQ(target.Inputs[3].Level.Level.value, 103);
    EXPECT_EQ(target.Outputs[3].Comp.Ratio.value, 6);
}

TEST(AmpPresetStream, DamagedStreamsChangeNothing)
{
    CRuvoDeviceData source = Marked(71);
    const Bytes good = Saved(source);
    struct Case {
        const char* what;
        Bytes bytes;
        bool endedEarly;
    };
    std::vector<Case> cases;
    // The cuts fall at the very start, inside the configuration, between the two counts, in the
    // kind record, in the first output (16192 to 23118) and one byte before the end.
    for (size_t cut : {size_t{0}, size_t{800}, kCounts + 4, size_t{900}, size_t{20000}, good.size() - 1})
        cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(cut)), true});
    // Zero channels are refused like five. 0xFFFFFFFF would be -1 if read as signed and so slip
    // under a check for the upper bound alone.
    for (uint32_t count : {0u, 5u, 0xFFFFFFFFu}) {
        Bytes b = good;
        sonvia::PutLe32(b.data() + kCounts + 4, count);
        cases.push_back({"output count", b, false});
    }
    // Band and filter counts sit after the bank's head (19 + 16 bytes).
    const size_t in1Eq = kInputs + 35 + 95 + 223 + 82 + 176 + 540;
    const size_t out1 = OutputsAt(4);
    const size_t out1Xover = out1 + 35 + 95 + 317;
    const size_t out1DynEq = out1Xover + 485 + 2352;
    for (const auto& [at, count] : {std::pair{in1Eq, 8u}, {out1Xover, 3u}, {out1DynEq, 4u}, {in1Eq, 0xFFFFFFFFu}}) {
        Bytes b = good;
        // Confirms that the offset really hits the intact count, 2 filters, 3 dynamic bands or 5
        // static bands, before it is overwritten. If the layout moved, the damage would otherwise
        // land in some other field.
        ASSERT_EQ(Le32At(b, at + 35), at == out1Xover ? 2u : (at == out1DynEq ? 3u : 5u));
        sonvia::PutLe32(b.data() + at + 35, count);
        cases.push_back({"bank count", b, false});
    }
    for (const Case& c : cases) {
        CRuvoDeviceData target = AmpFactory(72);
        // Compared with the state after the load, this shows that nothing is applied from the part
        // read before the error. A cut at byte 20000 comes after all inputs, yet none of them may
        // change.
        const Bytes before = Saved(target);
        const int result = Load(target, c.bytes);
        EXPECT_GT(result, 0) << c.what << " " << c.bytes.size();
        // Result 1 stands for a stream that ended early. A count that does not fit gives a larger
        // number, and 0 is success.
        EXPECT_EQ(result == 1, c.endedEarly) << c.what;
        EXPECT_EQ(FirstDifference(Saved(target), before), -1) << c.what << " " << c.bytes.size();
    }
}

TEST(AmpPresetStream, ImportSetsTheDelayTemperatureAndMarksThePreset)
{
    CRuvoDeviceData source = Marked(71);
    // Cleared in the source, so the 1 found after the import is set by ImportPreset and not
    // carried by the stream.
    source.SetPresetModified(0);
    for (CRuvoinputch& in : source.Inputs)
        in.Delay.Temp.value = 10;
    const Bytes b = Saved(source);
    CRuvoDeviceData target = AmpFactory(71);
    wxMemoryInputStream in(b.data(), b.size());
    target.ImportPreset(in, 0, 0, 0);
    EXPECT_EQ(target.GetPresetModified(), 1);
    for (int n = 0; n < 4; ++n) {
        // The delay takes 70 and unit 1, the air temperature that Marked() put into the
        // configuration, and not the 10 stored with the input.
        EXPECT_EQ(target.Inputs[n].Delay.Temp.value, 70) << n;
        EXPECT_EQ(target.Inputs[n].Delay.TUnit.value, 1) << n;
        EXPECT_EQ(target.Outputs[n].Delay.Temp.value, 70) << n;
        EXPECT_EQ(target.Outputs[n].Delay.TUnit.value, 1) << n;
    }
}

TEST(AmpPresetStream, CopyPartTakesTheLoadedFileIntoTheLiveData)
{
    CRuvoDeviceData source = Marked(72);
    const Bytes b = Saved(source);
    // Parts 0 and 4 take channels and configuration, 1 the channels alone, 2 the configuration
    // alone, and 3 neither.
    for (int part : {0, 1, 2, 3, 4}) {
        CRuvoDeviceData uploaded = AmpFactory(72);
        ASSERT_EQ(Load(uploaded, b), 0);
        CRuvoDeviceData live = AmpFactory(72);
        // The group belongs to the live device: it stays 4 even for the parts that take the
        // configuration.
        live.Config.CfgGroup.value = 4;
        live.CopyPart(uploaded, static_cast<sonvia::CopyScope>(part));
        const bool channels = part == 0 || part == 1 || part == 4;
        const bool config = part == 0 || part == 2 || part == 4;
        EXPECT_EQ(live.Inputs[2].Level.Level.value, channels ? 102 : 150) << part;
        EXPECT_EQ(live.Inputs[2].Routing.Routing.value, channels ? 2 : 3) << part;
        EXPECT_EQ(live.Outputs[3].DynamicEq.Bands[1].Thr.value, channels ? 153 : 220) << part;
        EXPECT_EQ(live.GetName(), channels ? "AB          " : "------------") << part;
        EXPECT_EQ(live.GetPresetKind(), channels ? 9 : 3) << part;
        EXPECT_EQ(live.Ch12Mode.value, channels ? 2 : 0) << part;
        EXPECT_EQ(live.Config.Cfg31.value, config ? 5 : 0) << part;
        EXPECT_EQ(live.Config.CfgAirTemp.value, config ? 70 : 50) << part;
        EXPECT_EQ(live.Config.CfgGroup.value, 4) << part;
        EXPECT_EQ(live.Inputs[0].Level.Level.GlobalInfo.max, 180) << part;
        // The delays follow the configuration's temperature once channels are taken.
        EXPECT_EQ(live.Outputs[1].Delay.Temp.value, channels && config ? 70 : 50) << part;
    }
}
