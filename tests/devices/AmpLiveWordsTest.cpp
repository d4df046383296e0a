/*
 * Decodes the words a running device sends, such as meters, status, flags and heartbeat, and
 * checks which fields they reach. Meter readings are five bits wide and packed side by side, so
 * the tests place different numbers in them and read the meters back in a fixed order, which
 * exposes a swapped or misplaced field. Input that is too short or names an unknown page must
 * leave the object as it was.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "AmpFixtures.h"

using sonvia::test::AmpFactory;

namespace {

// A marker per reading: 1..31, different for each meter.
std::vector<int32_t> InputReadings(const CRuvoDeviceData& d)
{
    std::vector<int32_t> r;
    for (const CRuvoinputch& in : d.Inputs) {
        r.push_back(in.Vum.Reading.value);
        r.push_back(in.Comp.Vum.Reading.value);
    }
    return r;
}

std::vector<int32_t> OutputReadings(const CRuvoDeviceData& d)
{
    // Eight readings per output: its own meter, its compressor's, then two for each of three
    // bands. The slices from 8 * out + 2 to 8 * out + 8 further down rely on this order.
    std::vector<int32_t> r;
    for (const CRuvooutputch& out : d.Outputs) {
        r.push_back(out.Vum.Reading.value);
        r.push_back(out.Comp.Vum.Reading.value);
        for (const CDynEq& b : out.DynamicEq.Bands) {
            r.push_back(b.InputVum.Reading.value);
            r.push_back(b.GainVum.Reading.value);
        }
    }
    return r;
}

constexpr uint32_t Field(uint32_t value, int pos)
{
    return value << pos;
}

} // namespace

TEST(AmpLiveWords, InputMetersOfAllFourInputs)
{
    CRuvoDeviceData d = AmpFactory(70);
    const uint32_t w0 = Field(1, 0) | Field(2, 5) | Field(3, 10) | Field(4, 15) | Field(5, 20) | Field(6, 25);
    // The spare bits from 10 up are set to show that they are ignored.
    const uint32_t w1 = Field(7, 0) | Field(8, 5) | 0xFFFFFC00u;
    const std::array<uint32_t, 2> words = {w0, w1};
    d.DecodeMeters(words);
    EXPECT_EQ(InputReadings(d), (std::vector<int32_t>{1, 5, 2, 6, 3, 7, 4, 8}));
    // Two words are needed; a single one must leave all readings as they were, not update the
    // first six.
    const std::array<uint32_t, 1> shortWords = {0xFFFFFFFF};
    d.DecodeMeters(shortWords);
    EXPECT_EQ(InputReadings(d), (std::vector<int32_t>{1, 5, 2, 6, 3, 7, 4, 8}));
}

TEST(AmpLiveWords, OutputMetersOfOutputs3And4OnlyOnFourChannelTypes)
{
    const uint32_t w0 = Field(1, 0) | Field(2, 5) | Field(3, 10) | Field(4, 15) | Field(5, 20) | Field(6, 25);
    const uint32_t w1 = Field(7, 0) | Field(8, 5);
    const std::array<uint32_t, 2> words = {w0, w1};
    for (int type : {70, 71, 72}) {
        CRuvoDeviceData d = AmpFactory(type);
        d.DecodeMeters2(words);
        // The same words fill outputs 3 and 4 only if the type has them, unlike the input meters
        // above, which are stored for all four inputs even on a type 70.
        const bool four = type != 70;
        EXPECT_EQ(d.Outputs[0].Vum.Reading.value, 1);
        EXPECT_EQ(d.Outputs[1].Vum.Reading.value, 2);
        EXPECT_EQ(d.Outputs[0].Comp.Vum.Reading.value, 5);
        EXPECT_EQ(d.Outputs[1].Comp.Vum.Reading.value, 6);
        EXPECT_EQ(d.Outputs[2].Vum.Reading.value, four ? 3 : 0) << type;
        EXPECT_EQ(d.Outputs[3].Vum.Reading.value, four ? 4 : 0) << type;
        EXPECT_EQ(d.Outputs[2].Comp.Vum.Reading.value, four ? 7 : 0) << type;
        EXPECT_EQ(d.Outputs[3].Comp.Vum.Reading.value, four ? 8 : 0) << type;
    }
}

TEST(AmpLiveWords, BandMetersArePagedTwoOutputsAtATime)
{
    // Page bits 0-1 of w0; six 5-bit meters above them in w0 and from bit 0 in w1.
    uint32_t w0 = 0;
    uint32_t w1 = 0;
    // The last meter, m = 5, sits at bit 27 in w0 and at bit 25 in w1. The values 11 to 26 fit
    // into five bits, so no field spills into the next.
    for (int m = 0; m < 6; ++m) {
        w0 |= Field(static_cast<uint32_t>(11 + m), 2 + 5 * m);
        w1 |= Field(static_cast<uint32_t>(21 + m), 5 * m);
    }
    const std::vector<int32_t> first = {11, 12, 13, 14, 15, 16};
    const std::vector<int32_t> second = {21, 22, 23, 24, 25, 26};
    for (uint32_t page : {0u, 1u}) {
        CRuvoDeviceData d = AmpFactory(70);  // page 1 reaches outputs 3 and 4 on a type 70 too
        const std::array<uint32_t, 2> words = {w0 | page, w1};
        d.DecodeMeters3(words);
        const auto r = OutputReadings(d);
        for (int out = 0; out < 4; ++out) {
            const std::vector<int32_t> bands(r.begin() + 8 * out + 2, r.begin() + 8 * out + 8);
            const int first_out = 2 * static_cast<int>(page);
            if (out == first_out)
                EXPECT_EQ(bands, first) << page;
            else if (out == first_out + 1)
                EXPECT_EQ(bands, second) << page;
            else
                EXPECT_EQ(bands, std::vector<int32_t>(6, 0)) << page << " " << out;
        }
    }
    // The last meter of w0 takes its top five bits.
    CRuvoDeviceData d = AmpFactory(71);
    const std::array<uint32_t, 2> top = {0xF8000000u, 0};
    d.DecodeMeters3(top);
    EXPECT_EQ(d.Outputs[0].DynamicEq.Bands[2].GainVum.Reading.value, 31);
    // Pages 2 and 3 would point past the four outputs, so the words are dropped even with every
    // meter bit set.
    for (uint32_t page : {2u, 3u}) {
        CRuvoDeviceData e = AmpFactory(71);
        const auto before = OutputReadings(e);
        const std::array<uint32_t, 2> words = {0xFFFFFFFCu | page, 0xFFFFFFFFu};
        e.DecodeMeters3(words);
        EXPECT_EQ(OutputReadings(e), before);
    }
}

TEST(AmpLiveWords, StatusWordSetsSupplyTemperatureAndOverloads)
{
    CRuvoDeviceData d = AmpFactory(71);
    // Read from the low end: 5 is the supply code, F the temperature code 15, and of the 2 above
    // them bit 8 is overload A and bit 9 overload B.
    const std::array<uint32_t, 1> status = {0x000002F5};
    d.DecodeStatusWord(status);
    EXPECT_EQ(d.Config.CfgSupply.value, 5);
    EXPECT_EQ(d.Config.CfgTemp.value, 15);
    EXPECT_EQ(d.Config.CfgOverloadA.value, 0);
    EXPECT_EQ(d.Config.CfgOverloadB.value, 1);
    d.Config.CfgAirTempUnit.value = 0;
    // The literal is split after the degree sign since C, like F below, is a hexadecimal digit and
    // would extend the escape.
    EXPECT_EQ(d.GetStatusText(71), wxString::FromUTF8(">120\xC2\xB0""C"));
    d.Config.CfgAirTempUnit.value = 1;
    // 120 degrees Celsius is 120 * 9 / 5 + 32 = 248 degrees Fahrenheit.
    EXPECT_EQ(d.GetStatusText(71), wxString::FromUTF8("248\xC2\xB0""F"));
    // The same supply code 5 reads as volts on a type 70 and as percent on types 71 and 72.
    EXPECT_EQ(d.GetSupplyText(70), "132V");
    EXPECT_EQ(d.GetSupplyText(71), "70%");
    EXPECT_EQ(d.GetSupplyText(72), "70%");
    EXPECT_EQ(d.GetSupplyText(64), "");
    EXPECT_EQ(d.GetOverloadText(71, 0), "Normal");
    EXPECT_EQ(d.GetOverloadText(71, 1), "OVERLOAD");
    EXPECT_EQ(d.GetOverloadText(64, 7), "OVERLOAD");
    EXPECT_FALSE(d.ClampValues());  // what the device reports lies within the limits

    // Codes outside 0..15, as a register message may set them, take the nearest label.
    d.Config.CfgTemp.value = 20;
    d.Config.CfgSupply.value = -1;
    d.Config.CfgAirTempUnit.value = 0;
    EXPECT_EQ(d.GetStatusText(0), wxString::FromUTF8(">120\xC2\xB0""C"));
    EXPECT_EQ(d.GetSupplyText(70), wxString::FromUTF8("\xE2\x89\xA4""65V"));
}

TEST(AmpLiveWords, FlagsFromTheFlagWordAndTheHeartbeat)
{
    CRuvoDeviceData d = AmpFactory(72);
    const std::array<uint32_t, 1> flags = {0x8001};
    d.DecodeCtrlFlags(flags);
    EXPECT_EQ(d.CtrlData.InputFlag1[0], 1);
    EXPECT_EQ(d.CtrlData.OutputFlag2[3], 1);

    // Heartbeat bytes: type code, flags, status 0x02.
    const std::array<uint32_t, 1> heartbeat = {0x0002FF48};
    // From the low byte up, 0x48 is type 72, 0xFF the flags and 0x02 the status, which sets
    // entries 2 and 3 of Protect together.
    d.DecodeCtrlWord(heartbeat);
    EXPECT_EQ(d.CtrlData.Protect[0], 0);
    EXPECT_EQ(d.CtrlData.Protect[1], 0);
    EXPECT_EQ(d.CtrlData.Protect[2], 1);
    EXPECT_EQ(d.CtrlData.Protect[3], 1);
    EXPECT_EQ(d.CtrlData.ProtectFurther, 0);
    EXPECT_EQ(d.GetCtrlWord(), 0);
    // An empty span must not clear what the last heartbeat set.
    d.DecodeCtrlWord(std::span<const uint32_t>());
    EXPECT_EQ(d.CtrlData.Protect[2], 1);

    CRuvoDeviceData copy = AmpFactory(72);
    copy.Copy(d);
    EXPECT_EQ(copy.CtrlData.Protect[2], 0);  // live flags are not copied
}
