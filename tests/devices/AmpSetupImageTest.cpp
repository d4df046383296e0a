/*
 * Checks the 1396-byte setup image in both directions, PackSetupImage and UnpackSetupImage. The
 * image is a 16-byte preset head, four input records of 144 bytes, four output records of 200 and
 * one word for the channel pairs: 16 + 576 + 800 + 4. Expected words are written out by hand for a
 * factory device, and the other tests change single fields or bytes to find the limits of each
 * field. Values are cut to their field width when packed, not clamped.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "AmpFixtures.h"
#include "support/StreamBytes.h"

using sonvia::test::AmpFactory;
using sonvia::test::Le32At;
using Image = std::vector<uint8_t>;

namespace {

Image Packed(CRuvoDeviceData& d)
{
    // Filled with 0xCC so that a byte PackSetupImage fails to write does not pass for a zero.
    Image image(1396, 0xCC);
    d.PackSetupImage(image);
    return image;
}

// The offset counts from the start of a channel record, not of the image.
struct Word {
    size_t offset;
    uint32_t value;
};

// A factory static-EQ band: Type 0, Freq 120, Band 19, Gain 76, Flat 1; then Slope 0.
constexpr uint32_t kFactoryBand = 0x29826F00;

// Written from the record layouts and the factory tables of a type-71 set at level 0.
const Word kInput1Words[] = {
    {48, 0x00000000},   // routing 0
    {52, 0x0000963D},   // Gain 61, Level 150
    {56, 0x00000020},   // meter 0, 1, 0
    {60, 0x06E00387},   // Atk 7, Rel 7, Ratio 0, MaxThresh 220
    {64, 0x0000012D},   // Thresh 45, Limiter 1
    {68, 0x00000000},   // compressor meter
    {72, 0x00000000},   // static-EQ bank word
    {76, kFactoryBand}, {80, 0}, {84, kFactoryBand}, {88, 0}, {92, kFactoryBand}, {96, 0},
    {100, kFactoryBand}, {104, 0}, {108, kFactoryBand}, {112, 0},
    {116, 0}, {120, 0}, {124, 0}, {128, 0},  // band slots 6 and 7
    {132, 0x00000000},  // Dly
    {136, 0x00000193},  // DUnit 3, Temp 50
    {140, 0x00000000},  // MaxDly
};
// The words combine shifted fields. A filter is Freq 120 << 5 plus Byp 1 << 13 = 0x2F00; the
// compressor is 7 | 7 << 7 | 14 << 14 | 140 << 19 = 0x04638387.
const Word kOutput1Words[] = {
    {48, 0x00000000},   // Dly
    {52, 0x00000192},   // DUnit 2, Temp 50
    {56, 0x00000000},   // MaxDly
    {60, 0x00002F00},   // filter 1: Type 0, Freq 120, Byp 1
    {64, 0x00002F00},   // filter 2
    {68, 0x00000000},   // dynamic-EQ bank word
    {72, 0x00134C78},   // band 1: Freq 120, Gain 76, Band 19, Type 0
    {76, 0x000387DC},   // Thr 220, Atk 7, Rel 7
    {80, 0x00000020},   {84, 0x00000020},  // band meters 0, 1, 0
    {88, 0x00134C78},   {104, 0x00134C78}, {116, 0x00000020},
    {120, 0x00000000},  // static-EQ bank word
    {124, kFactoryBand}, {128, 0}, {156, kFactoryBand}, {160, 0}, {172, 0}, {176, 0},
    {180, 0x00001E96},  // Gain 150, Level 30
    {184, 0x00000020},  // meter 0, 1, 0
    {188, 0x04638387},  // Atk 7, Rel 7, Ratio 14, MaxThresh 140
    {192, 0x0000012D},  // Thresh 45, Limiter 1
    {196, 0x00000020},  // compressor meter 0, 1, 0
};

} // namespace

TEST(AmpSetupImage, FactoryImageGoldenWords)
{
    CRuvoDeviceData d = AmpFactory(71);
    const Image image = Packed(d);
    ASSERT_EQ(image.size(), 1396u);
    EXPECT_EQ(std::string(image.begin(), image.begin() + 12), "------------");
    EXPECT_EQ(image[12], 0x30);  // status 0, kind 3
    EXPECT_EQ(image[13] | image[14] | image[15], 0);
    for (int k = 1; k <= 4; ++k) {
        // Inputs begin at 16 and outputs at 592, which is 16 + 4 * 144.
        const size_t in = 16 + 144 * static_cast<size_t>(k - 1);
        const size_t out = 592 + 200 * static_cast<size_t>(k - 1);
        EXPECT_EQ(std::string(image.begin() + in, image.begin() + in + 12), "INPUT " + std::to_string(k) + "     ");
        EXPECT_EQ(std::string(image.begin() + out, image.begin() + out + 12), "OUTPUT " + std::to_string(k) + "    ");
        for (size_t b = 12; b < 48; ++b) {
            EXPECT_EQ(image[in + b], 0) << k << " " << b;
            EXPECT_EQ(image[out + b], 0) << k << " " << b;
        }
    }
    // The static-EQ word splits into Freq 120 << 5, Band 19 << 13, Gain 76 << 21 and Flat 1 << 29,
    // together 0x29826F00.
    for (const Word& w : kInput1Words)
        EXPECT_EQ(Le32At(image, 16 + w.offset), w.value) << "input offset " << w.offset;
    EXPECT_EQ(Le32At(image, 16 + 144 + 48), 1u);  // input 2 routing
    // Input 4 has routing 4 and not 3, so the value cannot be derived from the channel index.
    EXPECT_EQ(Le32At(image, 16 + 3 * 144 + 48), 4u);
    for (const Word& w : kOutput1Words)
        EXPECT_EQ(Le32At(image, 592 + w.offset), w.value) << "output offset " << w.offset;
    EXPECT_EQ(Le32At(image, 1392), 0u);
}

TEST(AmpSetupImage, TwoChannelImageLeavesRecords3And4Zero)
{
    CRuvoDeviceData d = AmpFactory(70);
    d.Ch12Mode.value = 2;
    d.Ch34Mode.value = 1;
    d.Ch34OutGang.value = 1;
    const Image image = Packed(d);
    // Bytes 304 to 591 are inputs 3 and 4, bytes 992 to 1391 outputs 3 and 4. The records keep
    // their place even when unused, so the pair word stays at 1392.
    for (size_t b = 304; b < 592; ++b)
        ASSERT_EQ(image[b], 0) << b;
    for (size_t b = 992; b < 1392; ++b)
        ASSERT_EQ(image[b], 0) << b;
    // The pair word is packed for two channels too: 2 | 1 << 8 | 1 << 14 = 0x4102.
    EXPECT_EQ(Le32At(image, 1392), 0x4102u);
    EXPECT_EQ(Le32At(image, 592 + 188), 0x03438387u);  // MaxThresh 104

    CRuvoDeviceData target = AmpFactory(70);
    Image other = image;
    // Junk in the unused input records must not reach the object; input 3 keeps its empty page and
    // value.
    std::fill(other.begin() + 304, other.begin() + 592, 0x77);
    target.UnpackSetupImage(other);
    EXPECT_EQ(target.Inputs[2].Level.Gain.VscpInfo.page, 0);
    EXPECT_EQ(target.Inputs[2].Level.Gain.value, 0);
}

TEST(AmpSetupImage, PresetByteAndPairWordFields)
{
    CRuvoDeviceData d = AmpFactory(72);
    Image image = Packed(d);
    // The high half is the kind, 3, and the low half the status, 11, which is taken as it is.
    image[12] = 0x3B;
    image[1392] = 0xE2;
    image[1393] = 0xA1;
    image[1394] = 0xFF;  // upper half of the pair word is not read
    d.UnpackSetupImage(image);
    EXPECT_EQ(d.GetPresetModified(), 11);
    EXPECT_EQ(d.GetPresetKind(), 3);
    // 0xE2 holds mode 2 in its low four bits, then two gang fields of two bits, 2 and 3; 0xA1
    // splits the same way into 1, 2 and 2.
    const int pairs[6] = {2, 2, 3, 1, 2, 2};
    const CBaseData* fields[6] = {&d.Ch12Mode, &d.Ch12InGang, &d.Ch12OutGang,
                                  &d.Ch34Mode, &d.Ch34InGang, &d.Ch34OutGang};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fields[i]->value, pairs[i]) << i;
    const Image again = Packed(d);
    EXPECT_EQ(again[12], 0x3B);
    EXPECT_EQ(Le32At(again, 1392), 0xA1E2u);
}

TEST(AmpSetupImage, ValuesAreCutToTheirFields)
{
    CRuvoDeviceData d = AmpFactory(71);
    // 300 is 0x12C, and the one-byte field keeps 0x2C = 44. The delay has a full word, so even a
    // negative value survives.
    d.Inputs[0].Level.Gain.value = 300;
    d.Outputs[3].Delay.Dly.value = static_cast<int32_t>(0xFEDCBA98u);
    d.PresetStatus.value = 0x1F;
    const Image image = Packed(d);
    EXPECT_EQ(image[16 + 52], 44);
    EXPECT_EQ(Le32At(image, 592 + 3 * 200 + 48), 0xFEDCBA98u);
    // Status 0x1F is cut to 0xF, so its fifth bit does not spill into the kind.
    EXPECT_EQ(image[12], 0x3F);

    CRuvoDeviceData back = AmpFactory(71);
    back.UnpackSetupImage(image);
    EXPECT_EQ(back.Inputs[0].Level.Gain.value, 44);
    EXPECT_EQ(back.Outputs[3].Delay.Dly.value, d.Outputs[3].Delay.Dly.value);
}

TEST(AmpSetupImage, ShortBuffersAreIgnored)
{
    CRuvoDeviceData d = AmpFactory(71);
    // One byte short of an image: neither direction may do part of the work.
    std::vector<uint8_t> small(1395, 0xAB);
    d.UnpackSetupImage(small);
    EXPECT_EQ(d.GetName(), "------------");
    d.PackSetupImage(small);
    EXPECT_EQ(small[0], 0xAB);
}
