#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "devices/CDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;

namespace {

// Devices on a bus; the program's frames go out from one client, the replies come to it.
struct Bench {
    explicit Bench(int type = 38) : program(bus.Attach()), devices(bus, Options(now))
    {
        EXPECT_TRUE(devices.Add(3, type));
    }

    static SimDevices::Options Options(std::atomic<int64_t>& now)
    {
        SimDevices::Options options;
        options.nowMs = [&now] { return now.load(); };
        return options;
    }
    // Sends the frame and returns the transfer replies and echoes it brought.
    std::vector<SimEvent> Send(uint16_t type, std::vector<uint8_t> data, int guid11 = 0, int guid12 = 0)
    {
        SimEvent e;
        e.vscpType = type;
        e.data = std::move(data);
        e.guid[11] = static_cast<uint8_t>(guid11);
        e.guid[12] = static_cast<uint8_t>(guid12);
        bus.Send(program, e);
        std::vector<SimEvent> replies;
        for (auto& r : bus.Take(program, 100000))
            if (r.vscpClass == 0 && (r.vscpType == 42 || r.vscpType == 37))
                replies.push_back(std::move(r));
        return replies;
    }
    // The payload of upload replies put together.
    static std::vector<uint8_t> Payload(const std::vector<SimEvent>& replies, size_t size)
    {
        std::vector<uint8_t> bytes;
        for (const auto& r : replies)
            bytes.insert(bytes.end(), r.data.begin() + 3, r.data.end());
        bytes.resize(size);
        return bytes;
    }
    // All frames of a download of `payload`, three bytes each, the total in the GUID.
    std::vector<SimEvent> Download(int command, const std::vector<uint8_t>& payload, bool total)
    {
        const size_t frames = (payload.size() + 2) / 3;
        std::vector<SimEvent> replies;
        for (size_t i = 0; i < frames; ++i) {
            std::vector<uint8_t> data{3, static_cast<uint8_t>(command), 0, static_cast<uint8_t>(i >> 8),
                                      static_cast<uint8_t>(i)};
            for (size_t b = 0; b < 3; ++b)
                data.push_back(3 * i + b < payload.size() ? payload[3 * i + b] : 0);
            const auto got = Send(40, data, total ? static_cast<int>(frames & 0xFF) : 0,
                                  total ? static_cast<int>(frames >> 8) : 0);
            replies.insert(replies.end(), got.begin(), got.end());
        }
        return replies;
    }
    template <typename T>
    T Read(const std::function<T(CDeviceData&)>& read)
    {
        T value{};
        devices.ChangeData(3, [&](CDeviceData& d) { value = read(d); });
        return value;
    }

    std::atomic<int64_t> now{0};
    SimBus bus;
    int program;
    SimDevices devices;
};

std::vector<uint8_t> Packed(CDeviceData& d, bool config)
{
    std::vector<uint8_t> bytes(config ? 40 : static_cast<size_t>(d.GetSetupImageSize()));
    if (config)
        d.PackConfig(bytes);
    else
        d.PackSetupImage(bytes);
    return bytes;
}

std::vector<uint8_t> PackedNames(CDeviceData& d, size_t size)
{
    std::vector<uint8_t> bytes(size);
    d.PackUserPresetNames(bytes);
    return bytes;
}

std::vector<uint8_t> PackedUtility(CDeviceData& d)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(d.GetUtilityImageSize()));
    d.PackUtilityImage(bytes);
    return bytes;
}

// The store payload: number, then the name words from their top byte (characters 3, 2, 1, 0, ...).
std::vector<uint8_t> StorePayload(int preset, const char* name)
{
    std::vector<uint8_t> bytes{0, static_cast<uint8_t>(preset)};
    for (int k = 0; k < 3; ++k)
        for (int b = 3; b >= 0; --b)
            bytes.push_back(static_cast<uint8_t>(name[4 * k + b]));
    return bytes;
}

} // namespace

// Uploads come back from the device's data, five bytes a reply, under its nickname.
TEST(SimTransfers, UploadsFromDeviceData)
{
    Bench b;
    auto replies = b.Send(39, {3, 33, 0, 0, 40});
    ASSERT_EQ(replies.size(), 8u);
    for (const auto& r : replies) {
        EXPECT_EQ(r.vscpType, 42);
        EXPECT_EQ(r.guid[15], 3);
        EXPECT_EQ(std::vector<uint8_t>(r.data.begin(), r.data.begin() + 3), (std::vector<uint8_t>{33, 0, 0}));
        EXPECT_EQ(r.data.size(), 8u);
    }
    EXPECT_EQ(Bench::Payload(replies, 40), b.Read<std::vector<uint8_t>>([](CDeviceData& d) { return Packed(d, true); }));

    replies = b.Send(39, {3, 34, 0, 2, 72});
    ASSERT_EQ(replies.size(), 117u);
    EXPECT_EQ(Bench::Payload(replies, 584), b.Read<std::vector<uint8_t>>([](CDeviceData& d) { return Packed(d, false); }));
    EXPECT_EQ(b.Send(39, {3, 35, 0, 1, 0}).size(), 52u);
    EXPECT_EQ(b.Send(39, {3, 36, 0, 0, 48}).size(), 10u);
    // Another nickname's request is not this device's.
    EXPECT_TRUE(b.Send(39, {4, 33, 0, 0, 40}).empty());
}

// Stores, recalls, downloads of configuration, image, name and password: applied to the
// device's data; only the frames the program awaits are echoed, with request bytes 1 on.
TEST(SimTransfers, DownloadsAppliedAndEchoed)
{
    Bench b;
    auto echoes = b.Download(38, StorePayload(4, "FIRST PRESET"), false);
    ASSERT_EQ(echoes.size(), 5u);
    EXPECT_EQ(echoes[1].data, (std::vector<uint8_t>{38, 0, 0, 1, 'R', 'I', 'F'}));
    b.Download(38, StorePayload(5, "SECOND      "), false);
    EXPECT_EQ(b.Read<wxString>([](CDeviceData& d) { return d.GetPresetNameTrimmed(); }), "SECOND");
    // A recall makes the preset current and sends the setup image.
    EXPECT_EQ(b.Send(39, {3, 37, 0, 0, 4}, 0x48, 0x02).size(), 117u);
    EXPECT_EQ(b.Read<wxString>([](CDeviceData& d) { return d.GetPresetNameTrimmed(); }), "FIRST PRESET");

    // The configuration: 14 frames, one echo.
    std::vector<uint8_t> record = b.Read<std::vector<uint8_t>>([](CDeviceData& d) {
        d.SetConfigValue3(9);
        auto bytes = Packed(d, true);
        d.SetConfigValue3(1);
        return bytes;
    });
    record.resize(42, 0);
    echoes = b.Download(39, record, true);
    ASSERT_EQ(echoes.size(), 1u);
    EXPECT_EQ(echoes[0].data[2], 0);
    EXPECT_EQ(echoes[0].data[3], 13);
    EXPECT_EQ(b.Read<int>([](CDeviceData& d) { return d.GetConfigValue3(); }), 9);

    const auto image = b.Read<std::vector<uint8_t>>([](CDeviceData& d) { return Packed(d, false); });
    EXPECT_EQ(b.Download(40, image, true).size(), 1u);

    const std::string name = "DEVICE NAME ";
    EXPECT_EQ(b.Download(41, std::vector<uint8_t>(name.begin(), name.end()), false).size(), 4u);
    EXPECT_EQ(b.Read<wxString>([](CDeviceData& d) { return d.GetDeviceName(); }), "DEVICE NAME");
    const std::string password = "PASSWORD 123";
    EXPECT_EQ(b.Download(42, std::vector<uint8_t>(password.begin(), password.end()), false).size(), 4u);
    EXPECT_EQ(b.Read<wxString>([](CDeviceData& d) { return d.GetPassword(); }), "PASSWORD 123");
}

// A factory location never stored recalls the factory set; a user location never stored
// leaves the setup as it is.
TEST(SimTransfers, FactoryRecallAnswersTheFactorySet)
{
    Bench b;
    const auto packed = [&b] { return b.Read<std::vector<uint8_t>>([](CDeviceData& d) { return Packed(d, false); }); };
    const auto factory = packed();
    const auto disturb = [&b, size = factory.size()] {
        b.devices.ChangeData(3, [size](CDeviceData& d) { d.UnpackSetupImage(std::vector<uint8_t>(size, 0x5A)); });
    };
    disturb();
    const auto disturbed = packed();
    ASSERT_NE(std::vector<uint8_t>(disturbed.begin() + 20, disturbed.end()),
              std::vector<uint8_t>(factory.begin() + 20, factory.end()));
    EXPECT_EQ(b.Send(39, {3, 37, 0, 0, 10}, 0x48, 0x02).size(), 117u);
    // The image's head takes the entry's name and status; the setup after it stays.
    const auto user = packed();
    EXPECT_EQ(std::vector<uint8_t>(user.begin() + 20, user.end()),
              std::vector<uint8_t>(disturbed.begin() + 20, disturbed.end()));
    const auto replies = b.Send(39, {3, 37, 0, 0, 1}, 0x48, 0x02);
    EXPECT_EQ(packed(), factory);
    EXPECT_EQ(Bench::Payload(replies, factory.size()), factory);
}

// Amplifiers, processors and line-2 loudspeakers answer uploads of their own forms from
// their data (configuration, setup image, name list, utility image, the image of a
// recalled preset) and take downloads of their images; register writes reach their data.
TEST(SimTransfers, EveryFamilyExchangesItsOwnImages)
{
    struct Case {
        int type;
        size_t image;
        size_t names;
        size_t utility;
    };
    const Case cases[] = {
        {70, 1396, 272, 0}, {71, 1396, 272, 0}, {72, 1396, 272, 0},
        {64, 1600, 1280, 860}, {65, 1600, 1280, 860}, {0, 584, 256, 0},
    };
    const auto replies = [](size_t bytes) { return (bytes + 4) / 5; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Bench b(c.type);
        const auto read = [&b](auto pack) { return b.Read<std::vector<uint8_t>>(pack); };
        const auto image = read([](CDeviceData& d) { return Packed(d, false); });
        ASSERT_EQ(image.size(), c.image);
        // The factory read lock is the program's virtual data's; a device can be read up.
        EXPECT_TRUE(b.Read<bool>([](CDeviceData& d) { return d.IsUnlocked(); }));
        EXPECT_EQ(Bench::Payload(b.Send(39, {3, 33, 0, 0, 40}), 40),
                  read([](CDeviceData& d) { return Packed(d, true); }));
        auto got = b.Send(39, {3, 34, 0, static_cast<uint8_t>(c.image >> 8), static_cast<uint8_t>(c.image)});
        ASSERT_EQ(got.size(), replies(c.image));
        EXPECT_EQ(Bench::Payload(got, c.image), image);
        got = b.Send(39, {3, 35, 0, static_cast<uint8_t>(c.names >> 8), static_cast<uint8_t>(c.names)});
        ASSERT_EQ(got.size(), replies(c.names));
        EXPECT_EQ(Bench::Payload(got, c.names), read([&](CDeviceData& d) { return PackedNames(d, c.names); }));
        ASSERT_EQ(b.Read<int>([](CDeviceData& d) { return d.GetUtilityImageSize(); }), static_cast<int>(c.utility));
        if (c.utility > 0) {
            got = b.Send(39, {3, 47, 0, static_cast<uint8_t>(c.utility >> 8), static_cast<uint8_t>(c.utility)});
            ASSERT_EQ(got.size(), replies(c.utility));
            EXPECT_EQ(Bench::Payload(got, c.utility), read(PackedUtility));
        }

        // Downloads put the images back after the data was disturbed; one echo each.
        const auto utility = read(PackedUtility);
        b.devices.ChangeData(3, [&](CDeviceData& d) {
            d.UnpackSetupImage(std::vector<uint8_t>(c.image, 0x5A));
            d.UnpackUtilityImage(std::vector<uint8_t>(c.utility, 0x5A));
        });
        ASSERT_NE(read([](CDeviceData& d) { return Packed(d, false); }), image);
        EXPECT_EQ(b.Download(40, image, true).size(), 1u);
        EXPECT_EQ(read([](CDeviceData& d) { return Packed(d, false); }), image);
        if (c.utility > 0) {
            ASSERT_NE(read(PackedUtility), utility);
            EXPECT_EQ(b.Download(46, utility, true).size(), 1u);
            EXPECT_EQ(read(PackedUtility), utility);
        }

        // A store, then its recall answered with the family's image.
        b.Download(38, StorePayload(5, "FAMILY STORE"), false);
        b.devices.ChangeData(3, [](CDeviceData& d) { d.SetName("OTHER"); });
        got = b.Send(39, {3, 37, 0, 0, 5}, static_cast<int>(c.image & 0xFF), static_cast<int>(c.image >> 8));
        EXPECT_EQ(got.size(), replies(c.image));
        EXPECT_EQ(b.Read<wxString>([](CDeviceData& d) { return d.GetName(); }), "FAMILY STORE");

        const auto echo = b.Send(38, {3, 0, 2, 12, 1});
        ASSERT_EQ(echo.size(), 1u);
        EXPECT_EQ(echo[0].data, (std::vector<uint8_t>{0, 2, 12, 1}));
        EXPECT_EQ(b.Read<int>([](CDeviceData& d) { return d.GetPresetModified(); }), 1);
    }
}

// Register writes go into the device's data and come back as the value now held; page 0
// switches remote control and reloads factory data; a nickname change moves the device.
TEST(SimTransfers, RegisterWritesAndNicknameChange)
{
    Bench b;
    auto echo = b.Send(38, {3, 0, 2, 12, 1});
    ASSERT_EQ(echo.size(), 1u);
    EXPECT_EQ(echo[0].vscpType, 37);
    EXPECT_EQ(echo[0].data, (std::vector<uint8_t>{0, 2, 12, 1}));
    EXPECT_EQ(b.Read<int>([](CDeviceData& d) { return d.GetPresetModified(); }), 1);

    b.Send(38, {3, 0, 0, 9, 1});
    EXPECT_TRUE(b.devices.IsRemote(3));
    b.devices.ChangeData(3, [](CDeviceData& d) { d.SetConfigValue3(7); });
    b.Send(38, {3, 0, 0, 10, 255});
    EXPECT_EQ(b.Read<int>([](CDeviceData& d) { return d.GetConfigValue3(); }), 0);

    b.Send(6, {3, 9});
    EXPECT_EQ(b.devices.Nicknames(), std::vector<int>{9});
    b.now += 2000;
    bool heard = false;
    for (int i = 0; i < 200 && !heard; ++i) {
        for (const auto& e : b.bus.Take(b.program, 64))
            heard = heard || (e.vscpClass == 20 && e.guid[15] == 9);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(heard);
}

// A processor takes the writes of its utility channel (page 0xFA, block) into the parameter
// with that page and register: the SPL manager's switch and program, the analyser's gain.
// A register no parameter has changes nothing; every write is echoed.
TEST(SimTransfers, ProcessorTakesUtilityWrites)
{
    using Field = std::function<int32_t&(CLmUtility&)>;
    const std::pair<std::vector<uint8_t>, Field> cases[] = {
        {{0x0D, 0, 1}, [](CLmUtility& u) -> int32_t& { return u.Ase.AseActive.value; }},
        {{0x0D, 1, 3}, [](CLmUtility& u) -> int32_t& { return u.Ase.AseSceneActive.value; }},
        {{0x0C, 1, 5}, [](CLmUtility& u) -> int32_t& { return u.Rta.MicGain.value; }},
        {{0x10, 1, 1}, [](CLmUtility& u) -> int32_t& { return u.Mute[0].Mute1.value; }},
    };
    Bench b(65);
    const auto utility = [&b] {
        return b.Read<std::vector<uint8_t>>([](CDeviceData& d) { return PackedUtility(d); });
    };
    const auto clock = [&b] {
        return b.Read<int>([](CDeviceData& d) { return dynamic_cast<CLmDeviceData&>(d).Utility.Ase.ClockHour.value; });
    };
    b.devices.ChangeData(3, [](CDeviceData& d) { dynamic_cast<CLmDeviceData&>(d).Utility.Ase.ClockHour.value = 9; });
    for (const auto& [write, field] : cases) {
        SCOPED_TRACE(write[0] * 256 + write[1]);
        const auto echo = b.Send(38, {3, 0xFA, write[0], write[1], write[2]});
        ASSERT_EQ(echo.size(), 1u);
        EXPECT_EQ(echo[0].data, (std::vector<uint8_t>{0xFA, write[0], write[1], write[2]}));
        EXPECT_EQ(b.Read<int>([&](CDeviceData& d) { return field(dynamic_cast<CLmDeviceData&>(d).Utility); }),
                  write[2]);
    }
    // The program and the clock, which share register 1, stay apart.
    EXPECT_EQ(clock(), 9);
    const auto before = utility();
    EXPECT_EQ(b.Send(38, {3, 0xFA, 0x0C, 200, 7}).size(), 1u);
    EXPECT_EQ(utility(), before);
}

// The fault switches of the replies.
TEST(SimTransfers, ReplyFaults)
{
    struct Case {
        const char* name;
        std::function<void(SimDeviceFaults&)> set;
        // Replies to the first and to the same request again; echo byte; GUID byte 15; data size.
        size_t first, second;
        int echoByte;
        int nickname;
        size_t size;
    };
    const std::vector<Case> cases = {
        {"none", [](auto&) {}, 8, 8, 30, 3, 8},
        {"no replies", [](auto& f) { f.noReplies = true; }, 0, 0, -1, -1, 0},
        {"after the resend", [](auto& f) { f.replyAfterResend = true; }, 0, 8, 30, 3, 8},
        {"wrong echo", [](auto& f) { f.wrongEcho = true; }, 8, 8, 31, 3, 8},
        {"stale", [](auto& f) { f.staleReplies = true; }, 16, 16, 30, 3, 8},
        {"other nickname", [](auto& f) { f.replyNickname = 12; }, 8, 8, 30, 12, 8},
        {"short", [](auto& f) { f.shortReplies = true; }, 8, 8, 30, 3, 7},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.name);
        Bench b;
        SimDeviceFaults faults;
        t.set(faults);
        b.devices.SetFaults(3, faults);
        auto first = b.Send(39, {3, 33, 0, 0, 40});
        const auto second = b.Send(39, {3, 33, 0, 0, 40});
        EXPECT_EQ(first.size(), t.first);
        EXPECT_EQ(second.size(), t.second);
        if (!second.empty()) {
            EXPECT_EQ(second[0].guid[15], t.nickname);
            EXPECT_EQ(second[0].data.size(), t.size);
        }
        if (t.name == std::string("stale")) {
            EXPECT_EQ(second[8].data[3], 0xEE);
        }
        // A register echo: the value byte, changed with a wrong echo.
        b.Send(38, {3, 0, 0, 6, 30});
        const auto echo = b.Send(38, {3, 0, 0, 6, 30});
        if (t.echoByte >= 0 && !echo.empty() && echo[0].data.size() >= 4) {
            EXPECT_EQ(echo[0].data[3], t.echoByte);
        }
    }
}
