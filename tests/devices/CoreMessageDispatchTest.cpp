/*
 * Checks how register messages and packed live data words change a core device. Messages are built
 * byte by byte, passed to DispatchMessage or SendGroupMessage, and judged by the fields they
 * reach, by the calls recorded in a fake shell, or by comparing the saved preset stream before and
 * after. The last two tests feed status and meter words to the decoders. Each test builds its own
 * devices, so no state carries over between them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "FakeServices.h"
#include "devices/core/CBrisaDeviceData.h"
#include "support/StreamBytes.h"
#include "util/CharCell.h"

using sonvia::RegisterMessage;
using sonvia::test::FakeShell;
using sonvia::test::Written;

namespace {

constexpr int kNick = 9;

RegisterMessage Msg(int channel, int block, int reg, uint8_t b4, uint8_t b5 = 0, uint8_t b6 = 0, uint8_t b7 = 0)
{
    // Byte 0 is the nickname, then come channel, block and register; the value starts at byte 4
    // with its highest byte first.
    const uint8_t bytes[8] = {kNick, static_cast<uint8_t>(channel), static_cast<uint8_t>(block),
                              static_cast<uint8_t>(reg), b4, b5, b6, b7};
    return RegisterMessage::From(bytes);
}

// A device of the given type fresh from its factory set.
CBrisaDeviceData Device(int type = 32)
{
    CBrisaDeviceData d;
    // Type 32 has one input and two outputs, type 33 two inputs and one output.
    d.LoadFactoryDefaults(type, true, 0);
    return d;
}

std::vector<uint8_t> Stream(CCoreDeviceData& d)
{
    // Reseeding before each save makes equal devices give equal bytes, which the before and after
    // comparisons depend on.
    sonvia::SeedCellRandom(5);
    return Written([&](wxOutputStream& o) { d.SavePreset(o); });
}

std::vector<std::string> Ops(const FakeShell& shell)
{
    std::vector<std::string> ops;
    for (const auto& c : shell.calls)
        ops.push_back(c.op);
    return ops;
}

} // namespace

TEST(CoreMessageDispatch, RoutesByChannelAndBlock)
{
    struct Case {
        const char* what;
        RegisterMessage msg;
        std::function<int(const CCoreDeviceData&)> read;
        int expected;
    };
    // Single-byte parameters take their value from byte 4, while the delay reads all four bytes:
    // 0, 0, 1, 0x2C is 256 + 44 = 300.
    const Case cases[] = {
        {"configuration", Msg(0, 1, 26, 5), [](auto& d) { return d.Config.CfgGroup.value; }, 5},
        {"preset modified", Msg(0, 2, 12, 2), [](auto& d) { return d.PresetStatus.value; }, 2},
        {"preset kind", Msg(0, 2, 13, 9), [](auto& d) { return d.PresetKind.value; }, 9},
        {"protection member 2", Msg(0, 3, 2, 77), [](auto& d) { return d.PwrProtect.Reduction[0].value; }, 77},
        {"protection member 7", Msg(0, 3, 7, 0), [](auto& d) { return d.PwrProtect.Byp[1].value; }, 0},
        {"input level", Msg(1, 0, 1, 99), [](auto& d) { return d.Inputs[0].Level.Level.value; }, 99},
        {"input delay", Msg(1, 2, 0, 0, 0, 1, 0x2C), [](auto& d) { return d.Inputs[0].Delay.Dly.value; }, 300},
        {"input routing", Msg(1, 1, 0, 3), [](auto& d) { return d.Inputs[0].Routing.Routing.value; }, 3},
        {"output 1 crossover",
         Msg(17, 7, 1, 50),
         [](auto& d) { return d.Outputs[0].Xover.Filters[0].Freq.value; },
         50},
        {"output 2 level", Msg(18, 0, 1, 33), [](auto& d) { return d.Outputs[1].Level.Level.value; }, 33},
        {"output 2 compressor", Msg(18, 6, 4, 200), [](auto& d) { return d.Outputs[1].Comp.MaxThresh.value; }, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CBrisaDeviceData d = Device();
        FakeShell shell;
        d.DispatchMessage(c.msg, kNick, shell);
        EXPECT_EQ(c.read(d), c.expected);
        EXPECT_TRUE(shell.calls.empty());
    }
}

TEST(CoreMessageDispatch, IgnoredChannelsBlocksAndRegistersChangeNothing)
{
    // Many entries sit just beside an accepted one: channels 16 and 19 border the outputs 17 and
    // 18, 36 and 39 border the preset events 37 and 38, and registers 11 and 14 of block 2 border
    // 12 and 13. Others name a block that the channel does not take, such as routing (1) on an
    // output or crossover (7) on an input.
    const RegisterMessage ignored[] = {
        Msg(2, 0, 1, 7),   Msg(16, 0, 1, 7), Msg(19, 0, 1, 7), Msg(36, 0, 0, 1), Msg(39, 0, 0, 1),
        Msg(255, 1, 26, 7), Msg(0, 0, 26, 7), Msg(0, 4, 1, 7),  Msg(0, 2, 14, 7), Msg(0, 2, 11, 7),
        Msg(0, 3, 8, 7),   Msg(0, 1, 25, 7), Msg(17, 1, 0, 7), Msg(1, 7, 1, 7),  Msg(17, 9, 1, 7),
    };
    for (const RegisterMessage& m : ignored) {
        SCOPED_TRACE(testing::Message() << "channel " << int(m.Channel()) << " block " << int(m.Block()) << " reg "
                                        << int(m.Reg()));
        CBrisaDeviceData d = Device();
        const auto before = Stream(d);
        FakeShell shell;
        d.DispatchMessage(m, kNick, shell);
        EXPECT_EQ(Stream(d), before);
        EXPECT_TRUE(shell.calls.empty());
    }
}

TEST(CoreMessageDispatch, SecondInputIsReachedByNoChannel)
{
    CBrisaDeviceData d = Device(33);
    FakeShell shell;
    d.DispatchMessage(Msg(1, 0, 1, 99), kNick, shell);
    EXPECT_EQ(d.Inputs[0].Level.Level.value, 99);
    // Still the factory value, although type 33 has a second input; channel 2 is among the ignored
    // channels above.
    EXPECT_EQ(d.Inputs[1].Level.Level.value, 150);
}

TEST(CoreMessageDispatch, PresetEventsRequestAWholeRead)
{
    for (int channel : {37, 38}) {
        CBrisaDeviceData d = Device();
        const auto before = Stream(d);
        FakeShell shell;
        // The message carries nickname 9 but 12 is passed as the argument, so the check below
        // shows that the requests use the argument.
        d.DispatchMessage(Msg(channel, 0, 0, 4), 12, shell);
        EXPECT_EQ(Stream(d), before);
        ASSERT_EQ(Ops(shell), (std::vector<std::string>{"RequestConfigUpload", "RequestPresetUpload",
                                                         "RequestNameListUpload", "RequestFactoryNameListUpload"}));
        for (const auto& c : shell.calls)
            EXPECT_EQ(c.nickname, 12);
        EXPECT_EQ(shell.calls[1].args, std::vector<int>{584});
        EXPECT_EQ(shell.calls[2].args, std::vector<int>{256});
    }
}

TEST(CoreMessageDispatch, PresetNameArrivesWithItsThirdWord)
{
    CBrisaDeviceData d = Device();
    FakeShell shell;
    // Each word carries four characters in reverse, so D, C, B, A becomes ABCD. The first two
    // words leave the visible name alone; it changes when register 8 arrives.
    d.DispatchMessage(Msg(0, 2, 0, 'D', 'C', 'B', 'A'), kNick, shell);
    d.DispatchMessage(Msg(0, 2, 4, 'H', 'G', 'F', 'E'), kNick, shell);
    EXPECT_EQ(d.GetName(), "------------");
    d.DispatchMessage(Msg(0, 2, 8, 'L', 'K', 'J', 'I'), kNick, shell);
    EXPECT_EQ(d.GetName(), "ABCDEFGHIJKL");

    // Register 8 alone takes the first eight characters from the words as they are.
    CBrisaDeviceData fresh = Device();
    fresh.DispatchMessage(Msg(0, 2, 8, 'L', 'K', 'J', 'I'), kNick, shell);
    EXPECT_EQ(fresh.GetName(), wxString(wxUniChar(0), 8) + "IJKL");
}

TEST(CoreMessageDispatch, ArrayEditGoesToTheMemberInputOnly)
{
    CBrisaDeviceData live = Device();
    FakeShell shell;
    auto& node = shell.AddNode(kNick, &live);

    // An array edit has channel, block, register and value length in bytes 0 to 3 and the value
    // from byte 4. With length 1 only the 120 counts and the 0xEE filler must be ignored.
    const uint8_t level[8] = {1, 0, 1, 1, 120, 0xEE, 0xEE, 0xEE};
    live.SendGroupMessage(level, node);
    EXPECT_EQ(live.Inputs[0].Level.Level.value, 120);
    ASSERT_EQ(shell.calls.size(), 2u);
    // The editor refresh receives the four header bytes as sent; the write that follows receives
    // channel, block, register, value and length.
    EXPECT_EQ(shell.calls[0].op, "RefreshEditorIfShown");
    EXPECT_EQ(shell.calls[0].args, (std::vector<int>{1, 0, 1, 1}));
    EXPECT_EQ(shell.calls[1].op, "WriteParameter");
    EXPECT_EQ(shell.calls[1].nickname, kNick);
    EXPECT_EQ(shell.calls[1].args, (std::vector<int>{1, 0, 1, 120, 1}));

    shell.calls.clear();
    const uint8_t delay[8] = {1, 2, 0, 4, 0, 0, 1, 0x2C};
    live.SendGroupMessage(delay, node);
    EXPECT_EQ(live.Inputs[0].Delay.Dly.value, 300);
    ASSERT_EQ(shell.calls.size(), 2u);
    EXPECT_EQ(shell.calls[1].args, (std::vector<int>{1, 2, 0, 300, 4}));

    // Other channels and value lengths outside 1..4 neither change the data nor write.
    const uint8_t others[][8] = {{17, 0, 1, 1, 20, 0, 0, 0}, {0, 1, 26, 1, 3, 0, 0, 0},
                                 {1, 0, 1, 0, 20, 0, 0, 0},  {1, 0, 1, 5, 20, 0, 0, 0},
                                 {1, 0, 1, 255, 20, 0, 0, 0}};
    for (const auto& m : others) {
        shell.calls.clear();
        const auto before = Stream(live);
        live.SendGroupMessage(m, node);
        EXPECT_EQ(Stream(live), before);
        EXPECT_TRUE(shell.calls.empty());
    }
}

TEST(CoreLiveWords, StatusWord)
{
    CBrisaDeviceData d = Device();
    // CfgSupply sits in bits 0 to 3, CfgAmpTemp in 4 to 7, CfgOverload in bit 8 and CfgPwrProt in
    // 9 and 10. All higher bits are set to show that they are masked off: CfgPwrProt must still
    // read 2.
    const uint32_t w = 9u | (12u << 4) | (1u << 8) | (2u << 9) | 0xFFFFF800u;
    d.DecodeStatusWord(std::span(&w, 1));
    EXPECT_EQ(d.Config.CfgSupply.value, 9);
    EXPECT_EQ(d.Config.CfgAmpTemp.value, 12);
    EXPECT_EQ(d.Config.CfgOverload.value, 1);
    EXPECT_EQ(d.Config.CfgPwrProt.value, 2);

    CBrisaDeviceData other = Device();
    const auto before = Stream(other);
    other.DecodeStatusWord({});
    EXPECT_EQ(Stream(other), before);
}

TEST(CoreLiveWords, MeterWords)
{
    CBrisaDeviceData d = Device(33);
    // Readings are packed five bits each from the lowest bit up, six in the first word. The second
    // word holds two more, then an eight-bit gain in bits 10 to 17 that goes to both inputs. The
    // bits set above these fields must not leak into a reading.
    const uint32_t w[2] = {3u | (5u << 5) | (7u << 10) | (11u << 15) | (13u << 20) | (17u << 25) | (3u << 30),
                           19u | (23u << 5) | (200u << 10) | (0xFFu << 18)};
    d.DecodeMeters(w);
    EXPECT_EQ(d.Inputs[0].Vum.Reading.value, 3);
    EXPECT_EQ(d.Inputs[1].Vum.Reading.value, 5);
    EXPECT_EQ(d.Outputs[0].Vum.Reading.value, 7);
    // Type 33 has a single output, but the second slot receives its reading all the same.
    EXPECT_EQ(d.Outputs[1].Vum.Reading.value, 11);
    EXPECT_EQ(d.Inputs[0].Comp.Vum.Reading.value, 13);
    EXPECT_EQ(d.Inputs[1].Comp.Vum.Reading.value, 17);
    EXPECT_EQ(d.Outputs[0].Comp.Vum.Reading.value, 19);
    EXPECT_EQ(d.Outputs[1].Comp.Vum.Reading.value, 23);
    EXPECT_EQ(d.Inputs[0].Level.Gain.value, 200);
    EXPECT_EQ(d.Inputs[1].Level.Gain.value, 200);

    // One word per input, with the input and gain readings of three bands alternating. For input
    // index 1, band 2 the fields start at bits 20 and 25 and give 11 and 31, the largest five-bit
    // value.
    const uint32_t dyn[2] = {1u | (2u << 5) | (3u << 10) | (4u << 15) | (5u << 20) | (6u << 25),
                             7u | (8u << 5) | (9u << 10) | (10u << 15) | (11u << 20) | (31u << 25)};
    d.DecodeMeters3(dyn);
    const int expected[2][6] = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 31}};
    for (int i = 0; i < 2; ++i) {
        for (int b = 0; b < 3; ++b) {
            EXPECT_EQ(d.Inputs[i].DynamicEq.Bands[b].InputVum.Reading.value, expected[i][2 * b]) << i << b;
            EXPECT_EQ(d.Inputs[i].DynamicEq.Bands[b].GainVum.Reading.value, expected[i][2 * b + 1]) << i << b;
        }
    }

    // A word short of what a decoder reads is ignored.
    CBrisaDeviceData other = Device();
    const auto before = Stream(other);
    other.DecodeMeters(std::span(w, 1));
    other.DecodeMeters3(std::span(dyn, 1));
    EXPECT_EQ(Stream(other), before);
}
