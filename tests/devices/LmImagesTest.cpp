/*
 * Pins the byte layout of what CLmDeviceData packs and saves, and checks how it reads those bytes
 * back. The usual path sets a few telling values on a factory device, writes an image or stream,
 * compares bytes at literal offsets, then reads the bytes, often altered first, into a second
 * factory device. The fixed-size images must ignore a buffer that is too short, while the preset
 * stream must report a positive result and apply nothing when a count is wrong or data is missing.
 * Where nothing may change, DifferingPaths compares parameters with a fresh factory device; it
 * does not compare names.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include <wx/mstream.h>

#include "LmFixtures.h"
#include "support/StreamBytes.h"

using sonvia::GetLe32;
using sonvia::test::LmFactory;
using sonvia::test::Streamed;

namespace {

// The fill is deliberately not zero: a byte that packing skips keeps 0xEE and fails the checks
// that expect zero, such as those on bytes 13 to 15.
std::vector<uint8_t> SetupImage(CLmDeviceData& d, uint8_t fill = 0xEE)
{
    std::vector<uint8_t> image(1600, fill);
    d.PackSetupImage(image);
    return image;
}

// Packs one channel alone into N zeroed bytes, giving the expected slice of the whole image: 312
// bytes for an input, 152 for an output.
template <size_t N, typename Ch>
std::array<uint8_t, N> OwnRecord(const Ch& ch)
{
    std::array<uint8_t, N> r{};
    ch.PackSetup(r);
    return r;
}

} // namespace

// Name, status and kind, the two inputs at 16 and 328, output k at 640 + 152k, the
// gangings at 1552, 1568 and 1584.
TEST(LmImages, SetupImageLayout)
{
    CLmDeviceData d = LmFactory(65);
    // 0xC9 is one byte in the record; the name read back below must hold it as the two UTF-8 bytes
    // C3 89, the same letter in Latin-1.
    std::memcpy(d.PresetName.text, "SHOW\xC9       ", 12);
    d.PresetStatus.value = 0x11;  // masked to four bits
    d.PresetKind.value = 12;
    d.Inputs[1].Level.Level.value = 33;
    d.Outputs[5].Delay.Dly.value = 4321;
    // Four different bytes make the byte order visible: the image must hold 4, 3, 2, 1, low byte
    // first.
    d.InGang.GangSide.value = 0x01020304;
    d.InGang.GangActive.value = 1;
    d.InGang.GangMask0.value = 3;
    d.InGang.GangMask1.value = 3;
    // One bit more than a mask byte can hold: 0x1FF is packed as 0xFF and comes back as 0xFF.
    d.InGang.GangMask7.value = 0x1FF;
    d.OutGangCopy.GangMask3.value = 0x80;
    const auto image = SetupImage(d);

    EXPECT_EQ(std::memcmp(image.data(), "SHOW\xC9       ", 12), 0);
    // Status in the low nibble, kind in the high one: 0x11 & 0x0F = 1 and 12 << 4 = 0xC0 give
    // 0xC1.
    EXPECT_EQ(image[12], 0xC1);
    EXPECT_EQ(image[13] | image[14] | image[15], 0);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(std::memcmp(image.data() + 16 + 312 * i, OwnRecord<312>(d.Inputs[i]).data(), 312), 0) << i;
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(std::memcmp(image.data() + 640 + 152 * k, OwnRecord<152>(d.Outputs[k]).data(), 152), 0) << k;
    // A ganging record is the side in bytes 0 to 3, the active flag from byte 4 and one byte for
    // each of the eight masks from byte 8.
    const uint8_t inGang[16] = {4, 3, 2, 1, 1, 0, 0, 0, 3, 3, 0, 0, 0, 0, 0, 0xFF};
    EXPECT_EQ(std::memcmp(image.data() + 1552, inGang, 16), 0);
    // The output ganging was left at its factory values, where mask k holds just its own bit, 1 <<
    // k.
    const uint8_t outGang[16] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 2, 4, 8, 16, 32, 64, 128};
    EXPECT_EQ(std::memcmp(image.data() + 1568, outGang, 16), 0);
    // The third ganging starts with full masks and inactive, so the 0x80 set above stands out at
    // byte 11.
    const uint8_t gang3[16] = {1, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 0x80, 255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(image.data() + 1584, gang3, 16), 0);

    // Byte 12 = 0xA1: status 1, kind 10; the gangings' bytes 8 and 9 of 3 link 1 and 2.
    std::vector<uint8_t> in = image;
    in[12] = 0xA1;
    CLmDeviceData back = LmFactory(65);
    // The name must come back at its full twelve characters even though the receiver's length was
    // zero.
    back.PresetName.length = 0;
    back.UnpackSetupImage(in);
    EXPECT_EQ(back.GetPresetModified(), 1);
    EXPECT_EQ(back.GetPresetKind(), 10);
    EXPECT_EQ(back.GetName(), wxString::FromUTF8("SHOW\xC3\x89       "));
    EXPECT_EQ(back.Inputs[1].Level.Level.value, 33);
    EXPECT_EQ(back.Outputs[5].Delay.Dly.value, 4321);
    EXPECT_EQ(back.InGang.GangSide.value, 0x01020304);
    EXPECT_TRUE(back.InGang.IsGanged(0, 1));
    EXPECT_TRUE(back.InGang.IsGanged(1, 0));
    EXPECT_EQ(back.InGang.GangMask7.value, 0xFF);
    EXPECT_EQ(back.OutGangCopy.GangMask3.value, 0x80);
}

// Type 64 leaves the records of outputs 5 and 6 at zero and does not read them.
TEST(LmImages, FourOutputImage)
{
    CLmDeviceData d = LmFactory(64);
    const auto image = SetupImage(d);
    // SetupImage filled these bytes with 0xEE, so zeros prove that the two unused records (640 + 4
    // x 152 = 1248 up to 1552) are cleared, not skipped.
    for (size_t i = 1248; i < 1552; ++i)
        ASSERT_EQ(image[i], 0) << i;

    std::vector<uint8_t> full = image;
    // Puts a non-zero byte inside each unused record; if either were read, a parameter of output 5
    // or 6 could differ from the factory set.
    full[1248 + 52] = 0x77;
    full[1400 + 140] = 0x77;
    CLmDeviceData back = LmFactory(64);
    back.UnpackSetupImage(full);
    EXPECT_EQ(sonvia::test::DifferingPaths(LmFactory(64), back), std::vector<std::string>{});
    EXPECT_EQ(back.Outputs[4].Delay.Dly.value, 0);
}

// Short buffers are ignored.
TEST(LmImages, ShortBuffers)
{
    CLmDeviceData d = LmFactory(65);
    // Each buffer here is one byte short: 1599 of 1600, 859 of 860, 39 of 40. The untouched first
    // byte shows that packing gives up before writing, not at the buffer's end.
    std::vector<uint8_t> image(1599, 0xAB);
    d.PackSetupImage(image);
    EXPECT_EQ(image[0], 0xAB);
    d.UnpackSetupImage(image);
    std::vector<uint8_t> utility(859, 0xAB);
    d.PackUtilityImage(utility);
    EXPECT_EQ(utility[0], 0xAB);
    d.UnpackUtilityImage(utility);
    std::vector<uint8_t> record(39, 0xAB);
    d.UnpackConfig(record);
    EXPECT_EQ(sonvia::test::DifferingPaths(LmFactory(65), d), std::vector<std::string>{});
}

// The 860-byte utility image: analyser at 0, bands from 4, the scheduler at 128 with its
// programs from 132, the mutes at 852 and 856.
TEST(LmImages, UtilityImage)
{
    CLmDeviceData d = LmFactory(65);
    CRta& rta = d.Utility.Rta;
    rta.RtaParam1.value = 2;
    rta.MicGain.value = 60;
    rta.RtaParam3.value = 1;
    // Levels fall as band numbers rise, so a swap of the two fields in a band word cannot go
    // unnoticed.
    for (int k = 0; k < 31; ++k)
        rta.Band[static_cast<size_t>(k)].BandLevel.value = 31 - k;
    CAse& ase = d.Utility.Ase;
    ase.AseActive.value = 1;
    ase.AseSceneActive.value = 3;
    ase.Scenes[0].Events[0].Val.value = 200;
    ase.Scenes[3].Name.SetName("NIGHT");
    ase.Scenes[3].Events[15].En.value = 1;
    d.Utility.Mute[0].MuteSelect.value = 1;
    d.Utility.Mute[0].Mute8.value = 1;
    d.Utility.Mute[1].Mute3.value = 1;

    std::vector<uint8_t> image(860, 0xEE);
    d.PackUtilityImage(image);
    // The microphone gain takes bits 0 to 6, RtaParam1 bits 7 to 9, and RtaParam3 starts at bit
    // 10.
    EXPECT_EQ(GetLe32(image.data()), 60u | 2u << 7 | 1u << 10);
    for (uint32_t k = 0; k < 31; ++k)
        EXPECT_EQ(GetLe32(image.data() + 4 + 4 * k), k | (31 - k) << 5) << k;
    EXPECT_EQ(GetLe32(image.data() + 128), 1u | 3u << 1);
    EXPECT_EQ(std::memcmp(image.data() + 132, "Program     ", 12), 0);
    // A program takes 180 bytes: the name, zeros up to byte 48, a word with the program number,
    // then sixteen events of 8 bytes from byte 52. Program 3 therefore starts at 132 + 3 x 180 =
    // 672, and its last event at 52 + 15 x 8 = 172 within it.
    for (size_t i = 144; i < 180; ++i)
        ASSERT_EQ(image[i], 0) << i;
    // Bit 5 is set in the factory's program 0 and clear in program 3, whose word below is just its
    // number.
    EXPECT_EQ(GetLe32(image.data() + 132 + 48), 0u | 1u << 5);
    EXPECT_EQ(image[132 + 52 + 4], 200);
    EXPECT_EQ(std::memcmp(image.data() + 672, "NIGHT       ", 12), 0);
    EXPECT_EQ(GetLe32(image.data() + 672 + 48), 3u);
    // An event's second word holds Val in its low byte and En at bit 8.
    EXPECT_EQ(GetLe32(image.data() + 672 + 172 + 4), 1u << 8);
    EXPECT_EQ(GetLe32(image.data() + 852), 1u | 1u << 8);
    EXPECT_EQ(GetLe32(image.data() + 856), 1u | 1u << 3);  // the second block's selector is 1

    // Analyser word 0xC85: parameters 1, 5 and 3.
    std::vector<uint8_t> in = image;
    sonvia::PutLe32(in.data(), 0xC85);
    CLmDeviceData back = LmFactory(65);
    back.Utility.Ase.Scenes[3].Name.length = 0;
    back.UnpackUtilityImage(in);
    EXPECT_EQ(back.Utility.Rta.RtaParam1.value, 1);
    EXPECT_EQ(back.Utility.Rta.MicGain.value, 5);
    EXPECT_EQ(back.Utility.Rta.RtaParam3.value, 3);
    EXPECT_EQ(back.Utility.Rta.Band[30].BandLevel.value, 1);
    EXPECT_EQ(back.Utility.Ase.AseSceneActive.value, 3);
    EXPECT_EQ(back.Utility.Ase.Scenes[3].GetName(), "NIGHT       ");
    EXPECT_EQ(back.Utility.Mute[0].Mute8.value, 1);
    EXPECT_EQ(back.Utility.Mute[1].Mute3.value, 1);
    EXPECT_EQ(back.Utility.Mute[1].MuteSelect.value, 1);
}

// Stream sizes from the block sizes, and the trailer.
TEST(LmImages, PresetStreamLayout)
{
    // The sizes differ by two output blocks: 84,567 - 75,957 = 2 x 4,305.
    for (auto [type, size] : {std::pair{64, 75957u}, {65, 84567u}}) {
        SCOPED_TRACE(type);
        CLmDeviceData d = LmFactory(type);
        std::memcpy(d.PresetName.text, "MY SET\0\0\0\0\0\0", 12);
        EXPECT_EQ(Streamed([&](wxOutputStream& o) { d.Config.Save(o); }).size(), 411u);
        EXPECT_EQ(Streamed([&](wxOutputStream& o) { d.Utility.Save(o); }).size(), 30696u);
        const auto bytes = Streamed([&](wxOutputStream& o) { d.SavePreset(o); });
        // 411 + 30,696 + 8 + 2 x 47 + 2 x 12,995 + outputs x 4,305 + 15 + 8 + 3 x 505
        EXPECT_EQ(bytes.size(), size);
        EXPECT_EQ(size, 411u + 30696 + 8 + 94 + 2 * 12995 + (type == 64 ? 4 : 6) * 4305 + 15 + 8 + 1515);
        // The two channel counts follow the configuration and utility blocks: 411 + 30,696 =
        // 31,107.
        EXPECT_EQ(sonvia::test::Le32At(bytes, 31107), 2u);
        EXPECT_EQ(sonvia::test::Le32At(bytes, 31111), type == 64 ? 4u : 6u);
        // Counted back from the end, as the trailer's position depends on the number of outputs:
        // three gangings, two words, then the prefix and the twelve name characters.
        const size_t tail = size - 1515 - 8 - 15;
        EXPECT_EQ(std::memcmp(bytes.data() + tail, "LM-MY SET\0\0\0\0\0\0", 15), 0);
        EXPECT_EQ(sonvia::test::Le32At(bytes, tail + 15), 0x020ECC22u);
        EXPECT_EQ(sonvia::test::Le32At(bytes, tail + 19), 1010u);
        const auto gangs = Streamed([&](wxOutputStream& o) {
            d.InGang.Save(o);
            d.OutGang.Save(o);
            d.OutGangCopy.Save(o);
        });
        EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 1515, bytes.end()), gangs);
    }
}

// Loading changes neither the configuration nor the utility part; the name needs "LM-".
TEST(LmImages, PresetStreamLoad)
{
    CLmDeviceData source = LmFactory(65);
    // These three values travel in the stream but must not reach the receiver, which is expected
    // to keep its factory 50, 0 and 0.
    source.Config.CfgAirTemp.value = 11;
    source.Config.CfgInputSource.value = 3;
    source.Utility.Mute[0].Mute1.value = 1;
    source.Outputs[5].Level.Gain.value = 9;
    source.OutGang.GangMask0.value = 7;
    std::memcpy(source.PresetName.text, "AB          ", 12);
    auto bytes = Streamed([&](wxOutputStream& o) { source.SavePreset(o); });

    CLmDeviceData d = LmFactory(65);
    d.Config.SetName(std::array<uint8_t, 12>{'K', 'E', 'E', 'P', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '});
    d.SetConfigValue23(77);
    // The stream reads straight from the vector without copying it, so bytes must stay alive and
    // unresized while it is in use.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    ASSERT_EQ(d.LoadPreset(in, 0x010DBB11, 0), 0);
    EXPECT_EQ(d.GetName(), "AB          ");
    EXPECT_EQ(d.Outputs[5].Level.Gain.value, 9);
    EXPECT_EQ(d.OutGang.GangMask0.value, 7);
    EXPECT_EQ(d.Config.CfgAirTemp.value, 50);
    EXPECT_EQ(d.Config.CfgInputSource.value, 0);
    EXPECT_EQ(d.Utility.Mute[0].Mute1.value, 0);
    EXPECT_EQ(d.GetDeviceName(), "KEEP");
    EXPECT_EQ(d.GetConfigValue23(), 77);

    const size_t tail = bytes.size() - 1515 - 8 - 15;
    // Spoils the prefix and also the first name character. The load still succeeds and applies the
    // gain, but the name stays at the factory's FLAT.
    bytes[tail] = 'X';
    bytes[tail + 3] = 'Z';
    CLmDeviceData e = LmFactory(65);
    wxMemoryInputStream in2(bytes.data(), bytes.size());
    ASSERT_EQ(e.LoadPreset(in2, 0x020ECC22, 1010), 0);
    EXPECT_EQ(e.GetName(), "FLAT        ");
    EXPECT_EQ(e.Outputs[5].Level.Gain.value, 9);
}

// Bad counts, bad bank counts and an early end apply nothing.
TEST(LmImages, PresetStreamRefused)
{
    CLmDeviceData source = LmFactory(65);
    source.Outputs[0].Level.Gain.value = 9;
    const auto good = Streamed([&](wxOutputStream& o) { source.SavePreset(o); });
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> spoil;
    };
    // The first input block comes after the two counts, which end at 31,115, and two records of 47
    // bytes.
    const size_t firstInput = 31115 + 94;
    // Each entry damages one thing in a fresh copy of the good stream. The early end drops just
    // the last byte of the last ganging, so refusing it without effect means that nothing may be
    // applied until the whole stream has been read.
    const Case cases[] = {
        {"no inputs", [](std::vector<uint8_t>& b) { sonvia::PutLe32(b.data() + 31107, 0); }},
        {"three inputs", [](std::vector<uint8_t>& b) { sonvia::PutLe32(b.data() + 31107, 3); }},
        {"seven outputs", [](std::vector<uint8_t>& b) { sonvia::PutLe32(b.data() + 31111, 7); }},
        {"negative outputs", [](std::vector<uint8_t>& b) { sonvia::PutLe32(b.data() + 31111, 0xFFFFFFFF); }},
        {"early end", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"graphic EQ count 29",
         [&](std::vector<uint8_t>& b) {
             // head, name, level, routing, meter, compressor, then the equaliser's head and count
             sonvia::PutLe32(b.data() + firstInput + 35 + 95 + 223 + 82 + 176 + 587 + 35, 29);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        CLmDeviceData d = LmFactory(65);
        wxMemoryInputStream in(bytes.data(), bytes.size());
        EXPECT_GT(d.LoadPreset(in, 0x020ECC22, 1010), 0);
        // The stream carries 9 here, so the factory's 150 shows that even outputs which read
        // correctly were not applied.
        EXPECT_EQ(d.Outputs[0].Level.Gain.value, 150);
        EXPECT_EQ(d.OutputCount, 6);
    }
}
