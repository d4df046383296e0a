/*
 * Checks the 584-byte setup image that a CCoreDeviceData builds and reads, byte by byte. Distinct
 * makes a device with recognisable values and Expected writes the matching bytes by hand, so the
 * two have to be changed together. The tests compare them for four channel counts, read images
 * back into a sample device, try other buffer sizes through PackSetupImage and UnpackSetupImage,
 * and finally follow the image into the network call that a fake shell records.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "CoreFixtures.h"
#include "FakeServices.h"

using namespace sonvia::test;
using Image = std::array<uint8_t, 584>;

namespace {
// Distinct values on the fields the image header, the routing words and the power
// protection hold; every other channel value stays 0 or at the sample's.
CCoreDeviceData Distinct(int inputs, int outputs)
{
    CCoreDeviceData d = SampleDevice(inputs, outputs);
    d.SetName("Club Night");
    d.PresetStatus.value = 1;
    d.PresetKind.value = 12;
    d.Inputs[0].Routing.Routing.value = 1;
    // Set even when the device has one input. Expected has no routing there, so the build has to
    // go by the channel count and not by what the channel holds.
    d.Inputs[1].Routing.Routing.value = 2;
    d.Outputs[0].Routing.Routing.value = 3;
    d.Outputs[1].Routing.Routing.value = 4;
    d.PwrProtect.ReductThresh[0].value = 150;
    d.PwrProtect.Byp[1].value = 1;
    return d;
}

// Header, routing bytes and power protection written out from the image layout; the
// remaining channel bytes are those of the sample channels (level 150/150 and delay
// defaults), placed at their record offsets.
Image Expected(int inputs, int outputs)
{
    // Bytes not set below are expected to be 0, which covers the gaps between fields and the
    // record of a missing channel.
    Image img{};
    const char name[] = "Club Night  ";
    std::memcpy(img.data(), name, 12);
    img[12] = 0xC1;  // modified 1, kind 12
    const uint8_t routing[4] = {1, 2, 3, 4};
    for (int i = 0; i < inputs; ++i) {
        // Two input records of 164 bytes fill 16 to 343 and two output records of 104 fill 344 to
        // 551; eight 4-byte words from 552 end the image at 584. The offsets stay the same when a
        // channel is missing.
        const size_t r = 16 + 164 * i;
        img[r] = routing[i];
        img[r + 4] = 150;
        img[r + 5] = 150;
        // Numbers are stored low byte first: 400 is 0x0190, giving 0x90, 0x01, and 96000 is
        // 0x17700, giving 0x00, 0x77, 0x01.
        img[r + 156] = 0x90;  // Temp 50 << 3 = 400
        img[r + 157] = 0x01;
        img[r + 160] = 0x00;  // MaxDly 96000
        img[r + 161] = 0x77;
        img[r + 162] = 0x01;
    }
    for (int j = 0; j < outputs; ++j) {
        const size_t r = 344 + 104 * j;
        // Outputs take entries 2 and 3 whatever the input count, so the first output has 3 even on
        // a one-input device.
        img[r] = routing[2 + j];
        img[r + 8] = 0x90;
        img[r + 9] = 0x01;
        img[r + 12] = 0x00;
        img[r + 13] = 0x77;
        img[r + 14] = 0x01;
        img[r + 84] = 150;
        img[r + 85] = 150;
    }
    // power protection: 150, 140, 6, 6, 20, 20, 0, 1
    const uint8_t prot[8] = {150, 140, 6, 6, 20, 20, 0, 1};
    for (int k = 0; k < 8; ++k)
        img[552 + 4 * k] = prot[k];
    return img;
}
} // namespace

TEST(CoreSetupImage, BuiltImagesForEachChannelCount)
{
    for (auto [ins, outs] : {std::pair{2, 2}, {1, 2}, {2, 1}, {1, 1}}) {
        Image img{};
        Distinct(ins, outs).BuildSetupImage(img);
        EXPECT_EQ(img, Expected(ins, outs)) << ins << " in, " << outs << " out";
    }
}

TEST(CoreSetupImage, RoundTripLeavesUnusedRecordsAlone)
{
    for (auto [ins, outs] : {std::pair{1, 2}, {2, 1}}) {
        Image img{};
        Distinct(ins, outs).BuildSetupImage(img);
        // fill the records of the missing channel with noise: reading must not take it
        const size_t from = ins == 1 ? 180 : 448;
        // The second input record spans 180 to 343, the second output record 448 to 551.
        const size_t to = ins == 1 ? 344 : 552;
        for (size_t i = from; i < to; ++i)
            img[i] = 0x5A;
        // The three bytes after the preset byte carry nothing: the rebuilt image has to show them
        // as 0 again.
        img[13] = img[14] = img[15] = 0xEE;

        CCoreDeviceData d = SampleDevice(ins, outs);
        d.ReadSetupImage(img);
        EXPECT_EQ(d.GetName(), "Club Night  ");
        EXPECT_EQ(d.GetPresetModified(), 1);
        EXPECT_EQ(d.GetPresetKind(), 12);
        EXPECT_EQ(d.Inputs[0].Routing.Routing.value, 1);
        EXPECT_EQ(d.Outputs[0].Routing.Routing.value, 3);
        EXPECT_EQ(d.Inputs[1].Routing.Routing.value, ins == 2 ? 2 : 0);
        EXPECT_EQ(d.Outputs[1].Routing.Routing.value, outs == 2 ? 4 : 0);
        EXPECT_EQ(d.Inputs[1].Level.Level.value, ins == 2 ? 150 : 0);
        EXPECT_EQ(d.Outputs[1].Level.Level.value, outs == 2 ? 150 : 0);
        EXPECT_EQ(d.PwrProtect.ReductThresh[0].value, 150);
        EXPECT_EQ(d.PwrProtect.Byp[1].value, 1);

        Image again{};
        d.BuildSetupImage(again);
        EXPECT_EQ(again, Expected(ins, outs));
    }
}

TEST(CoreSetupImage, PresetByte)
{
    CCoreDeviceData d = SampleDevice();
    // 17 is 0x11 and its low nibble alone is kept, so the byte is 0x21. A spill into the kind's
    // nibble would give 0x31.
    d.PresetStatus.value = 17;
    d.PresetKind.value = 2;
    Image img{};
    d.BuildSetupImage(img);
    EXPECT_EQ(img[12], 0x21);

    img[12] = 0xA5;
    d.ReadSetupImage(img);
    EXPECT_EQ(d.GetPresetModified(), 5);
    EXPECT_EQ(d.GetPresetKind(), 10);

    d.PresetName.length = 0;  // taken as 12
    d.ReadSetupImage(img);
    EXPECT_EQ(d.PresetName.length, 12);
}

TEST(CoreSetupImage, ThroughTheInterfaceShortBuffersAreIgnored)
{
    CCoreDeviceData d = Distinct(2, 2);
    std::vector<uint8_t> big(600, 0);
    d.PackSetupImage(big);
    EXPECT_TRUE(std::equal(big.begin(), big.begin() + 584, Expected(2, 2).begin()));
    EXPECT_EQ(big[584], 0);

    // A reused buffer: the interface builds from zero, so no stale byte reaches the device.
    for (auto [ins, outs] : {std::pair{1, 2}, {2, 1}}) {
        std::vector<uint8_t> dirty(584, 0xA5);
        Distinct(ins, outs).PackSetupImage(dirty);
        EXPECT_TRUE(std::equal(dirty.begin(), dirty.end(), Expected(ins, outs).begin())) << ins << outs;
    }

    // One byte too few: packing leaves the buffer as it was, and unpacking must not turn its 0x77
    // bytes into a name.
    std::vector<uint8_t> small(583, 0x77);
    d.PackSetupImage(small);
    EXPECT_EQ(small[0], 0x77);
    CCoreDeviceData other = SampleDevice();
    other.UnpackSetupImage(small);
    EXPECT_EQ(other.GetName(), "Default     ");
    other.UnpackSetupImage(big);
    EXPECT_EQ(other.GetName(), "Club Night  ");
}

TEST(CoreSetupImage, DownloadSetupHandsRecordAndImageToTheNetwork)
{
    FakeShell shell;
    CCoreDeviceData d = Distinct(2, 1);
    d.Config.CfgDeviceId.value = 12;
    d.DownloadSetup(12, shell);
    ASSERT_EQ(shell.calls.size(), 1u);
    const Call& c = shell.calls[0];
    EXPECT_EQ(c.op, "DownloadSingleSetup");
    EXPECT_EQ(c.nickname, 12);
    ASSERT_EQ(c.args.size(), 2u);
    EXPECT_EQ(c.args[0], 584);
    ASSERT_EQ(c.args[1], 42);  // 40-byte record and two zero bytes
    // The block is the 40-byte record, two zero bytes, the 584-byte image and one closing zero
    // byte. The size is asserted because the checks below index into it.
    ASSERT_EQ(c.data.size(), 42u + 585u);
    EXPECT_EQ(std::string(c.data.begin(), c.data.begin() + 12), "Speaker     ");
    // 12 << 12 is 0xC000, whose upper byte lands at 37.
    EXPECT_EQ(c.data[36 + 1], 0xC0);  // device ID 12 in bits 12-19 of word 36
    EXPECT_EQ(c.data[40], 0);
    EXPECT_EQ(c.data[41], 0);
    const Image expected = Expected(2, 1);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), c.data.begin() + 42));
    EXPECT_EQ(c.data.back(), 0);
}
