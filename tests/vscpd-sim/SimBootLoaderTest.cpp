#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "util/Crc16.h"
#include "vscpd-sim/SimBootLoader.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;

namespace {

// One device on a bus, a client that sends requests and one that listens.
struct BootBench {
    BootBench() : devices(bus, Options(now))
    {
        devices.Add(7, 38);
        devices.BootLoader().SetCapacity(7, 0x0102, 0x0304);
    }
    static SimDevices::Options Options(std::atomic<int64_t>& clock)
    {
        SimDevices::Options options;
        options.nowMs = [&clock] { return clock.load(); };
        return options;
    }
    // Sends the request and returns the boot-loader replies it brought.
    std::vector<SimEvent> Send(uint16_t type, std::vector<uint8_t> data)
    {
        SimEvent e;
        e.vscpType = type;
        e.data = std::move(data);
        bus.Send(sender, e);
        std::vector<SimEvent> replies;
        for (auto& r : bus.Take(listener, 64)) {
            const bool request = r.vscpType == 12 || r.vscpType == 15 || r.vscpType == 16 || r.vscpType == 19 ||
                                 r.vscpType == 22;
            if (r.vscpClass == 0 && !request)
                replies.push_back(r);
        }
        return replies;
    }
    // The flags of the next heartbeat.
    int HeartbeatFlags()
    {
        bus.Take(listener, 1000);
        now += 1000;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            for (auto& e : bus.Take(listener, 64))
                if (e.vscpClass == 20 && e.data.size() >= 2)
                    return e.data[1];
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return -1;
    }

    std::atomic<int64_t> now{0};
    SimBus bus;
    int sender = bus.Attach();
    int listener = bus.Attach();
    SimDevices devices;
};

SimEvent Reply(uint16_t type, std::vector<uint8_t> data)
{
    SimEvent e;
    e.vscpType = type;
    e.guid[15] = 7;
    e.data = std::move(data);
    return e;
}

std::vector<std::string> Lines(const std::vector<SimEvent>& events)
{
    std::vector<std::string> out;
    for (const auto& e : events)
        out.push_back(e.Line());
    return out;
}

} // namespace

// One block into flash area 1 by hand: every reply byte by byte, boot mode in the heartbeat
// flags from the entry to the activation.
TEST(SimBootLoader, RepliesAndBootMode)
{
    BootBench b;
    EXPECT_EQ(b.HeartbeatFlags() & 1, 0);
    EXPECT_TRUE(b.Send(12, {8, 16, 0, 0, 0, 0, 0, 0}).empty()); // another nickname
    EXPECT_EQ(Lines(b.Send(12, {7, 16, 0, 0, 0, 0, 0, 0})),
              Lines({Reply(13, {0x02, 0x02, 0x00, 0x00, 0x01, 0x03, 0x04, 0x02})}));
    EXPECT_TRUE(b.devices.BootLoader().InBootMode(7));
    EXPECT_EQ(b.HeartbeatFlags() & 1, 1);

    EXPECT_EQ(Lines(b.Send(15, {0x01, 1, 7, 0x02})), Lines({Reply(25, {0x01, 1, 7, 0x02})}));
    std::vector<uint8_t> block(512);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 7);
    for (int frame = 0; frame < 63; ++frame)
        EXPECT_TRUE(b.Send(16, {block.begin() + 8 * frame, block.begin() + 8 * frame + 8}).empty());
    const uint16_t crc = Crc16CcittFalse(block);
    EXPECT_EQ(Lines(b.Send(16, {block.end() - 8, block.end()})),
              Lines({Reply(17, {static_cast<uint8_t>(crc >> 8), static_cast<uint8_t>(crc & 0xFF), 0x01, 0, 0, 0x02})}));
    EXPECT_EQ(Lines(b.Send(19, {0x01, 1, 0, 0x02})), Lines({Reply(20, {0x01, 1, 0, 0x02})}));
    std::vector<uint8_t> flash(0x0102 * 512 + 512);
    std::copy(block.begin(), block.end(), flash.begin() + 0x0102 * 512);
    EXPECT_EQ(b.devices.BootLoader().Flash(7, 1), flash);

    // Flash-1 blocks do not count in the sum: only 0 activates.
    EXPECT_EQ(Lines(b.Send(22, {0x12, 0x34})), Lines({Reply(24, {})}));
    EXPECT_EQ(Lines(b.Send(22, {0, 0})), Lines({Reply(23, {})}));
    EXPECT_FALSE(b.devices.BootLoader().InBootMode(7));
    EXPECT_EQ(b.HeartbeatFlags() & 1, 0);
}

// A fault with fromReply n leaves the first n - 1 replies of its kind as they are; a block
// ACK sent again counts again.
TEST(SimBootLoader, FaultsFireFromTheNthReply)
{
    BootBench b;
    SimBootFaults faults;
    faults.nack = 26;
    faults.badCrcTimes = 1;
    faults.fromReply = 2;
    b.devices.BootLoader().SetFaults(7, faults);
    ASSERT_EQ(b.Send(12, {7, 16, 0, 0, 0, 0, 0, 0}).size(), 1u);
    const std::vector<uint8_t> block(512, 0x3C);
    const uint16_t crc = Crc16CcittFalse(block);
    const auto ack = [](uint16_t value) {
        return Reply(17, {static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value & 0xFF), 0, 0, 0, 0});
    };
    const auto sendBlock = [&] {
        for (int frame = 0; frame < 63; ++frame)
            EXPECT_TRUE(b.Send(16, {block.begin() + 8 * frame, block.begin() + 8 * frame + 8}).empty());
        return Lines(b.Send(16, {block.end() - 8, block.end()}));
    };
    // The block goes out three times, each after its start; one wrong CRC, at the second.
    EXPECT_EQ(Lines(b.Send(15, {0, 0, 7, 0})), Lines({Reply(25, {0, 0, 7, 0})}));
    EXPECT_EQ(sendBlock(), Lines({ack(crc)}));
    EXPECT_EQ(Lines(b.Send(15, {0, 0, 7, 0})), Lines({Reply(26, {})}));
    EXPECT_EQ(sendBlock(), Lines({ack(crc ^ 0x5A5A)}));
    EXPECT_EQ(Lines(b.Send(15, {0, 0, 7, 0})), Lines({Reply(26, {})}));
    EXPECT_EQ(sendBlock(), Lines({ack(crc)}));
}
