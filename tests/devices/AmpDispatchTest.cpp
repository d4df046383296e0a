/*
 * Feeds register messages to an amplifier data object and watches where they end up, and checks
 * the transfers it starts. DispatchMessage sorts by the channel byte: values go into the object
 * itself, while two command channels ask the shell for fresh uploads. FakeShell records each
 * request with its name, target number and data, so the tests can compare the calls as well as the
 * state. State packs the object before and after a message to show that nothing changed.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "AmpFixtures.h"
#include "FakeServices.h"
#include "support/StreamBytes.h"

using sonvia::test::AmpFactory;
using sonvia::test::AmpMsg;
using sonvia::test::FakeShell;
using sonvia::test::Le32At;

namespace {

std::vector<std::string> Ops(const FakeShell& shell)
{
    std::vector<std::string> ops;
    for (const auto& c : shell.calls)
        ops.push_back(c.op);
    return ops;
}

// Packed image and record: a cheap fingerprint of everything the device data holds.
std::vector<uint8_t> State(CRuvoDeviceData d)
{
    // The parameter is a copy, so the counts of the caller's object stay as they are. They are
    // raised to make channels 3 and 4 part of the fingerprint on a type 70 too.
    d.InputCount = d.OutputCount = 4;
    std::vector<uint8_t> bytes(1396 + 40);
    d.PackSetupImage(std::span(bytes).first(1396));
    d.PackConfig(std::span(bytes).subspan(1396));
    return bytes;
}

} // namespace

TEST(AmpDispatch, ChannelByteChoosesTheTarget)
{
    struct Row {
        uint8_t channel, block, reg;
        int32_t (*read)(const CRuvoDeviceData&);  // null: nothing changes
    };
    // Channel 0 addresses the device, 1 to 4 the inputs and 17 to 20 the outputs, so 20 with block
    // 6 and register 0 lands in Outputs[3].Comp.Atk. The rows without a reader use channels
    // outside these ranges or unknown blocks and registers, and must be ignored.
    const Row rows[] = {
        {0, 1, 41, [](const CRuvoDeviceData& d) { return d.Config.CfgAirTemp.value; }},
        {0, 2, 13, [](const CRuvoDeviceData& d) { return d.PresetKind.value; }},
        {1, 0, 1, [](const CRuvoDeviceData& d) { return d.Inputs[0].Level.Level.value; }},
        {3, 8, 0, [](const CRuvoDeviceData& d) { return d.Inputs[2].StaticEq.Bands[0].Type.value; }},
        {4, 0, 1, [](const CRuvoDeviceData& d) { return d.Inputs[3].Level.Level.value; }},
        {17, 0, 0, [](const CRuvoDeviceData& d) { return d.Outputs[0].Level.Gain.value; }},
        {20, 6, 0, [](const CRuvoDeviceData& d) { return d.Outputs[3].Comp.Atk.value; }},
        {0, 3, 0, nullptr},  {0, 0, 24, nullptr}, {5, 0, 1, nullptr}, {16, 0, 1, nullptr},
        {21, 0, 1, nullptr}, {36, 0, 1, nullptr}, {39, 0, 1, nullptr}, {255, 0, 1, nullptr},
    };
    for (const Row& r : rows) {
        CRuvoDeviceData d = AmpFactory(70);  // channels 3-4 are reached on a type 70 too
        const auto before = State(d);
        FakeShell shell;
        d.DispatchMessage(AmpMsg(r.channel, r.block, r.reg, 5), 9, shell);
        if (r.read)
            EXPECT_EQ(r.read(d), 5) << int(r.channel) << "/" << int(r.block);
        else
            EXPECT_EQ(State(d), before) << int(r.channel) << "/" << int(r.block);
        EXPECT_TRUE(shell.calls.empty());
    }
}

TEST(AmpDispatch, PresetCommandsAskForAFullRead)
{
    for (uint8_t channel : {uint8_t{37}, uint8_t{38}}) {
        CRuvoDeviceData d = AmpFactory(71);
        const auto before = State(d);
        FakeShell shell;
        d.DispatchMessage(AmpMsg(channel, 1, 2, 3, 4, 5, 6), 12, shell);
        // The order is part of the expectation: configuration, then preset, then the name list of
        // 17 records of 16 bytes, which makes 272. The message itself writes nothing.
        ASSERT_EQ(Ops(shell), (std::vector<std::string>{"RequestConfigUpload", "RequestPresetUpload",
                                                         "RequestNameListUpload"}));
        for (const auto& c : shell.calls)
            EXPECT_EQ(c.nickname, 12);
        EXPECT_EQ(shell.calls[1].args, std::vector<int>{1396});
        EXPECT_EQ(shell.calls[2].args, std::vector<int>{272});
        EXPECT_EQ(State(d), before);
    }
}

TEST(AmpDispatch, DeviceRegistersBuildTheNameAndTakeOneByte)
{
    FakeShell shell;
    CRuvoDeviceData d = AmpFactory(72);
    d.DispatchMessage(AmpMsg(0, 2, 0, 0x41, 0x42, 0x43, 0x44), 1, shell);
    d.DispatchMessage(AmpMsg(0, 2, 4, 0x45, 0x46, 0x47, 0x48), 1, shell);
    // Registers 0 and 4 only collect their four characters; the name changes when register 8
    // arrives. The bytes of each group are taken in reverse, so 41 42 43 44 becomes DCBA.
    EXPECT_EQ(d.GetName(), "------------");
    d.DispatchMessage(AmpMsg(0, 2, 8, 0x49, 0x4A, 0x4B, 0x4C), 1, shell);
    EXPECT_EQ(d.GetName(), "DCBAHGFELKJI");

    // Register 8 alone also sets the name, with zeros for the two groups that never came.
    CRuvoDeviceData fresh;
    fresh.ApplyRegisterMessage(AmpMsg(0, 2, 8, 0x49, 0x4A, 0x4B, 0x4C));
    const uint8_t expected[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0x4C, 0x4B, 0x4A, 0x49};
    EXPECT_EQ(std::memcmp(fresh.PresetName.text, expected, 12), 0);

    d.ApplyRegisterMessage(AmpMsg(0, 2, 13, 0x0B));
    EXPECT_EQ(d.GetPresetKind(), 11);
    // Only the first value byte counts, so the 1 in the last byte leaves the result at 0.
    d.ApplyRegisterMessage(AmpMsg(0, 2, 12, 0x00, 0x00, 0x00, 0x01));
    EXPECT_EQ(d.GetPresetModified(), 0);
    d.ApplyRegisterMessage(AmpMsg(0, 2, 12, 0xC8));
    EXPECT_EQ(d.GetPresetModified(), 200);  // stored as it comes

    const CBaseData* pairs[6] = {&d.Ch12Mode, &d.Ch12InGang, &d.Ch12OutGang,
                                 &d.Ch34Mode, &d.Ch34InGang, &d.Ch34OutGang};
    // Each register gets its own number as value, so two swapped registers would show.
    for (uint8_t reg = 14; reg <= 19; ++reg)
        d.ApplyRegisterMessage(AmpMsg(0, 2, reg, reg));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pairs[i]->value, 14 + i);

    const auto before = State(d);
    for (uint8_t reg : {1, 2, 3, 5, 7, 9, 11, 20, 21, 255})
        d.ApplyRegisterMessage(AmpMsg(0, 2, reg, 9, 9, 9, 9));
    d.ApplyRegisterMessage(AmpMsg(0, 1, 13, 9));  // another block
    EXPECT_EQ(State(d), before);
    EXPECT_EQ(d.GetPresetKind(), 11);
}

TEST(AmpDispatch, DownloadSendsAZeroPaddedRecordAndImage)
{
    CRuvoDeviceData d = AmpFactory(71);
    d.SetConfigValue23(5);
    FakeShell shell;
    d.DownloadSetup(5, shell);
    ASSERT_EQ(shell.calls.size(), 1u);
    const auto& c = shell.calls[0];
    EXPECT_EQ(c.op, "DownloadSingleSetup");
    EXPECT_EQ(c.nickname, 5);
    EXPECT_EQ(c.args, (std::vector<int>{1396, 42}));
    // The 40-byte record is padded to 42 bytes and the image of 1396 to 1397, both with zeros.
    ASSERT_EQ(c.data.size(), 42u + 1397u);
    const std::vector<uint8_t> record(c.data.begin(), c.data.begin() + 42);
    EXPECT_EQ(std::string(record.begin(), record.begin() + 12), "VIRTUAL     ");
    // 0x47 is type 71, and 0x0A in the byte above it is the read lock of 10.
    EXPECT_EQ(Le32At(record, 24), 0x00000A47u);
    EXPECT_EQ(Le32At(record, 28), 0u);
    EXPECT_EQ(Le32At(record, 32), 0x00003200u);
    EXPECT_EQ(Le32At(record, 36), 0x00005000u);
    EXPECT_EQ(record[40] | record[41], 0);
    std::vector<uint8_t> image(1396);
    d.PackSetupImage(image);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), c.data.begin() + 42));
    EXPECT_EQ(c.data.back(), 0);

    // The configuration alone: the same record, to the network.
    FakeShell other;
    d.DownloadConfig(5, other);
    ASSERT_EQ(other.calls.size(), 1u);
    EXPECT_EQ(other.calls[0].op, "DownloadConfig");
    EXPECT_EQ(other.calls[0].nickname, 5);
    EXPECT_EQ(other.calls[0].data, record);
}
