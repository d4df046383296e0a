#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/Deadline.h"
#include "devices/core/CCoreDeviceData.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;

namespace {

// Devices on a bus with one listening client and a clock that moves only when told.
struct DeviceBench {
    DeviceBench() : client(bus.Attach()), devices(bus, Options(now)) {}

    static SimDevices::Options Options(std::atomic<int64_t>& now)
    {
        SimDevices::Options options;
        options.nowMs = [&now] { return now.load(); };
        return options;
    }
    // The events the client receives, at least count of them, or what came by the deadline.
    std::vector<SimEvent> Take(size_t count)
    {
        std::vector<SimEvent> got;
        const auto end = std::chrono::steady_clock::now() + sonvia::test::Deadline();
        while (got.size() < count && std::chrono::steady_clock::now() < end) {
            for (auto& e : bus.Take(client, 64))
                if (e.vscpType != 38 || e.vscpClass != 0) // the test's own register writes
                    got.push_back(e);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return got;
    }
    // Nothing further arrives meanwhile.
    std::vector<SimEvent> Quiet(int ms = 100)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        std::vector<SimEvent> got;
        for (auto& e : bus.Take(client, 64))
            if (e.vscpType != 38 || e.vscpClass != 0)
                got.push_back(e);
        return got;
    }
    void WriteRegister(int nickname, int reg, uint8_t value)
    {
        SimEvent e;
        e.vscpType = 38;
        e.data = {static_cast<uint8_t>(nickname), 0, 0, static_cast<uint8_t>(reg), value};
        bus.Send(writer, e);
    }

    std::atomic<int64_t> now{0};
    SimBus bus;
    int client;
    int writer = bus.Attach();
    SimDevices devices;
};

// Bits 10-17 of word 1 of a loudspeaker's meters: the gain of its inputs.
int GainOf(const std::vector<uint8_t>& data)
{
    return (data[5] >> 2 | data[6] << 6) & 0xFF;
}

} // namespace

TEST(SimDevices, DeviceListItems)
{
    struct Case {
        const char* list;
        std::vector<int> types;
    };
    const Case cases[] = {
        {"38", {38}},
        {"Brisa 8x2,10", {32, 32, 10}},
        {" 38X3 , Brisa 15 ", {38, 38, 38, 40}},
        {"Mizo 5", {0}},  // disabled rows too
        {"Lmx 26,64", {65, 64}},
        {"Ruvo 4x2, 70", {71, 71, 70}},
        {"Group Control", {}},  // no device data
        {"260", {}},
        {"999", {}},
        {"", {}},
        {"38,,32", {}},
        {"38x0", {}},
        {"38x254", {}},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(SimDevices::ParseDeviceList(c.list, &error), c.types) << c.list;
        EXPECT_EQ(error.empty(), !c.types.empty()) << c.list;
    }
}

// Heartbeat: class 20 type 9, GUID byte 15 the nickname, type code, flags with bit 1 and the
// vendor bits; then once per period.
TEST(SimDevices, HeartbeatsAndTheirFaults)
{
    DeviceBench b;
    std::string error;
    EXPECT_FALSE(b.devices.Add(254, 38, &error));
    EXPECT_FALSE(b.devices.Add(2, 260, &error));  // no device data
    ASSERT_TRUE(b.devices.Add(5, 38, &error)) << error;
    EXPECT_FALSE(b.devices.Add(5, 32, &error));

    auto got = b.Take(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].vscpClass, 20);
    EXPECT_EQ(got[0].vscpType, 9);
    EXPECT_EQ(got[0].guid[15], 5);
    EXPECT_EQ(got[0].guid[0], 0);
    ASSERT_EQ(got[0].data.size(), 3u);
    EXPECT_EQ(got[0].data[0], 38);
    EXPECT_EQ(got[0].data[1], 0x42);
    EXPECT_TRUE(b.Quiet().empty());
    b.now = 1000;
    EXPECT_EQ(b.Take(1).size(), 1u);

    struct Case {
        const char* name;
        SimDeviceFaults faults;
        int nickname;
        std::vector<uint8_t> head; // the data bytes compared
        size_t size;
    };
    std::vector<Case> cases(5);
    cases[0] = {"no bit 1", {}, 5, {38, 0x40}, 3};
    cases[0].faults.noConnectedFlag = true;
    cases[1] = {"wrong vendor", {}, 5, {38, 0x62}, 3};
    cases[1].faults.wrongVendor = true;
    cases[2] = {"changed type", {}, 5, {33, 0x42}, 3};
    cases[2].faults.typeCode = 33;
    cases[3] = {"duplicate nickname", {}, 9, {38, 0x42}, 3};
    cases[3].faults.nickname = 9;
    cases[4] = {"short", {}, 5, {38, 0x42}, 2};
    cases[4].faults.shortEvents = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        b.now += 1000;
        b.Take(1);
        b.devices.SetFaults(5, c.faults);
        got = b.Take(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].guid[15], c.nickname);
        ASSERT_EQ(got[0].data.size(), c.size);
        EXPECT_EQ(std::vector<uint8_t>(got[0].data.begin(), got[0].data.begin() + 2), c.head);
    }

    SimDeviceFaults silent;
    silent.silent = true;
    b.devices.SetFaults(5, silent);
    b.now += 5000;
    EXPECT_TRUE(b.Quiet().empty());

    SimDeviceFaults slow;
    slow.heartbeatPeriodMs = 3000;
    b.devices.SetFaults(5, slow);
    EXPECT_EQ(b.Take(1).size(), 1u);
    b.now += 2000;
    EXPECT_TRUE(b.Quiet().empty());
    b.now += 1000;
    EXPECT_EQ(b.Take(1).size(), 1u);
    b.devices.Remove(5);
    b.now += 5000;
    EXPECT_TRUE(b.Quiet().empty());
}

// Registers 1, 4 or 5 of page 0 switch live data: measurement events of two words, the
// device's input gain in the meters' word 1 bits 10-17, the status word the marker's word 0;
// every register write is echoed.
TEST(SimDevices, LiveDataAndRegisterEcho)
{
    DeviceBench b;
    ASSERT_TRUE(b.devices.Add(3, 32));
    b.Take(1);
    b.WriteRegister(3, 4, 1);
    EXPECT_TRUE(b.devices.IsLive(3));
    auto got = b.Take(4);
    ASSERT_GE(got.size(), 4u);
    EXPECT_EQ(got[0].vscpType, 37);
    EXPECT_EQ(got[0].guid[15], 3);
    EXPECT_EQ(got[0].data, (std::vector<uint8_t>{0, 0, 4, 1}));
    std::vector<int> types;
    for (size_t i = 1; i < 4; ++i) {
        EXPECT_EQ(got[i].vscpClass, 10);
        types.push_back(got[i].vscpType);
        ASSERT_EQ(got[i].data.size(), 8u);
        if (got[i].vscpType == 50) {
            // Word 1 bits 10-17: the factory gain 150; bits 18-31 unused.
            EXPECT_EQ(GainOf(got[i].data), 150);
            EXPECT_EQ(got[i].data[6] & 0xFC, 0);
            EXPECT_EQ(got[i].data[7], 0);
        }
        if (got[i].vscpType == 54) {
            // Supply code 3 (the nickname), no overload.
            EXPECT_EQ(got[i].data, (std::vector<uint8_t>{3, 0, 0, 54, 0, 0, 0, 0}));
        }
    }
    EXPECT_EQ(types, (std::vector<int>{50, 53, 54}));

    // The gain follows the device's own setting; what the meters read is in its data too.
    SimEvent gain;
    gain.vscpType = 38;
    gain.data = {3, 1, 0, 0, 120};
    b.bus.Send(b.writer, gain);
    b.now += 100;
    got = b.Take(4);
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].vscpType, 37);
    EXPECT_EQ(got[1].vscpType, 50);
    ASSERT_EQ(got[1].data.size(), 8u);
    EXPECT_EQ(GainOf(got[1].data), 120);
    const std::vector<uint8_t> meters = got[1].data;
    b.devices.ChangeData(3, [&meters](CDeviceData& d) {
        const auto& core = dynamic_cast<CCoreDeviceData&>(d);
        EXPECT_EQ(core.Inputs[0].Vum.Reading.value, meters[0] & 0x1F);
        EXPECT_EQ(core.Outputs[0].Comp.Vum.Reading.value, meters[4] & 0x1F);
        EXPECT_EQ(core.Inputs[0].Level.Gain.value, 120);
    });

    // A status word set at the device goes out in place of the markers, until taken back.
    auto status = [&b] {
        b.now += 100;
        for (const SimEvent& e : b.Take(3))
            if (e.vscpType == 54)
                return e.data;
        return std::vector<uint8_t>{};
    };
    // The configuration record holds the readings the status word sends: supply, temperature,
    // overload.
    auto recorded = [&b] {
        std::vector<int> readings;
        b.devices.ChangeData(3, [&](CDeviceData& d) {
            const auto& c = dynamic_cast<CCoreDeviceData&>(d).Config;
            readings = {c.CfgSupply.value, c.CfgAmpTemp.value, c.CfgOverload.value};
        });
        return readings;
    };
    EXPECT_EQ(recorded(), (std::vector<int>{3, 0, 0}));
    ASSERT_TRUE(b.devices.SetMeasurement(3, 54, {0x16C, 0}));
    EXPECT_EQ(status(), (std::vector<uint8_t>{0x6C, 0x01, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(recorded(), (std::vector<int>{12, 6, 1}));
    ASSERT_TRUE(b.devices.SetMeasurement(3, 54, {}));
    EXPECT_EQ(status(), (std::vector<uint8_t>{3, 0, 0, 54, 0, 0, 0, 0}));
    EXPECT_EQ(recorded(), (std::vector<int>{3, 0, 0}));
    EXPECT_FALSE(b.devices.SetMeasurement(4, 54, {1}));

    b.WriteRegister(3, 4, 0);
    EXPECT_FALSE(b.devices.IsLive(3));
    b.Take(1); // the echo
    b.now += 500;
    EXPECT_TRUE(b.Quiet().empty());

    // A device-side change.
    ASSERT_TRUE(b.devices.SendControl(3, 17, 8, 2, {0x01, 0x02}));
    got = b.Take(1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].vscpClass, 30);
    EXPECT_EQ(got[0].vscpType, 25);
    EXPECT_EQ(got[0].data, (std::vector<uint8_t>{0, 17, 8, 2, 1, 2}));
    EXPECT_FALSE(b.devices.SendControl(4, 0, 0, 0, {1}));
}

// Each family sends the measurements its device data decodes while live, with its type
// code in the heartbeat.
TEST(SimDevices, EveryFamilySendsItsMeasurements)
{
    struct Case {
        int type;
        std::vector<int> measurements;
    };
    const Case cases[] = {
        {0, {50, 53, 54}},                // line-2 loudspeaker
        {70, {50, 53, 54, 55, 57}},       // amplifiers
        {72, {50, 53, 54, 55, 57}},
        {65, {50, 53, 55, 56, 57, 58}},   // processors
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        DeviceBench b;
        ASSERT_TRUE(b.devices.Add(7, c.type));
        auto got = b.Take(1);
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].data, (std::vector<uint8_t>{static_cast<uint8_t>(c.type), 0x42, 0}));
        EXPECT_EQ(SimDevices::MeasurementTypes(c.type), c.measurements);
        b.WriteRegister(7, 1, 1);
        got = b.Take(1 + c.measurements.size());
        ASSERT_EQ(got.size(), 1 + c.measurements.size());
        std::vector<int> types;
        for (const SimEvent& e : got) {
            if (e.vscpClass != 10)
                continue;  // the echo
            EXPECT_EQ(e.guid[15], 7);
            EXPECT_EQ(e.data.size(), 8u);
            if (e.vscpType == 58) {
                // 1 January 2026, 00:07: minute 7, day 1, month 0, years since 1900 126.
                EXPECT_EQ(e.data, (std::vector<uint8_t>{0xE0, 0x08, 0xC0, 0x0F, 0, 0, 0, 0}));
            }
            if (e.vscpType == 54) {
                EXPECT_EQ(e.data, (std::vector<uint8_t>{7, 0, 0, 54, 0, 0, 0, 0}));
            }
            types.push_back(e.vscpType);
        }
        EXPECT_EQ(types, c.measurements);
    }
}
