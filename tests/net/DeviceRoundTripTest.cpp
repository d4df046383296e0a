#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DaemonConfig.h"
#include "DeviceSeconds.h"
#include "OnLineNetwork.h"
#include "TransferFixtures.h"
#include "devices/CDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "net/BulkTransfer.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;

// The program's setup of a loudspeaker goes to the device along each path the program has
// (register writes, the configuration record and setup image of Sync Down, a preset store
// and recall) and comes back read up unchanged and within its limits, for each kind of edit
// a user makes. The meters' readings in the setup image are the device's, and move while the
// meters run: they are left out of the comparison.

namespace {

// A one-input, two-output loudspeaker and a two-input, one-output one.
const std::map<int, int> kDevices = {{1, 32}, {2, 38}};
constexpr int kStoreLocation = 5;
constexpr int kFactoryLocation = 0;

// The loudspeakers on the stand-in daemon, the program on line with them: workers on real
// connections, the scan timer driven tick by tick with the devices' seconds.
struct Network : OnLine {
    Network()
    {
        SimDevices& simulated = Devices();
        for (const auto& [nickname, type] : kDevices)
            simulated.Add(nickname, type);
        ready = daemon.Started() && manager.OpenCommunication() && TickUntil([&] { return AllConnected(); });
    }

    bool AllConnected() const
    {
        for (const auto& [nickname, type] : kDevices) {
            const CDeviceNode* node = registry.FindNode(nickname);
            if (node == nullptr || node->GetState() != DEVNODE_COM_ACTIVE)
                return false;
        }
        return true;
    }
    CDeviceNode& Node(int nickname) { return *registry.FindNode(nickname); }
    CCoreDeviceData& Live(int nickname) { return dynamic_cast<CCoreDeviceData&>(*Node(nickname).GetLiveData()); }

    // Every device read up again, as after going off and on line; with Sync Down the program
    // sends its configuration and setup back. False when a device did not connect again.
    bool ReadUpAgain(bool syncDown)
    {
        shell.syncDown = syncDown;
        const wxString line = syncDown ? "SyncDown device data" : "ReadUp device data";
        std::map<int, int> before;
        for (const auto& [nickname, type] : kDevices) {
            before[nickname] = shell.CountLog(line, nickname);
            Node(nickname).SetDisconnected();
        }
        const bool done = TickUntil([&] {
            for (const auto& [nickname, type] : kDevices)
                if (shell.CountLog(line, nickname) == before[nickname])
                    return false;
            return AllConnected();
        });
        shell.syncDown = false;
        return done;
    }

    // The payload of the download frames of a command sent to the device since the bus
    // last forgot what was sent, put together by frame index.
    std::vector<uint8_t> Downloaded(int nickname, int command)
    {
        std::vector<uint8_t> bytes;
        for (const auto& data : SentData(daemon.Bus(), kDownloadFrameType)) {
            if (data.size() < 5 || data[0] != nickname || data[1] != command)
                continue;
            const size_t at = static_cast<size_t>(data[3] * 256 + data[4]) * kDownloadFrameBytes;
            if (bytes.size() < at + data.size() - 5)
                bytes.resize(at + data.size() - 5);
            std::copy(data.begin() + 5, data.end(), bytes.begin() + static_cast<long>(at));
        }
        return bytes;
    }

    bool ready = false;
};

// A parameter changed as a panel changes it: in the live data, then written to the device.
void Set(Network& net, int nickname, CBaseData& parameter, int value)
{
    parameter.value = value;
    net.manager.SendParameter(nickname, parameter.VscpInfo.page, parameter.VscpInfo.reg, value,
                              parameter.VscpInfo.size, true);
}

void SetLock(CDeviceNode& node, int state, int level, const std::array<uint8_t, 12>& password)
{
    CDeviceData& data = *node.GetLiveData();
    data.SetDeviceLocked(state);
    data.SetLockType(level);
    data.SetPasswordChars(password);
    node.SendLockSettings();
}

// An edit of one device; `k` makes each path's edit differ from the one before.
using Edit = std::function<void(Network& net, int nickname, int k)>;

struct EditCase {
    const char* name;
    Edit edit;
};

const EditCase kEdits[] = {
    {"input level and gain",
     [](Network& net, int n, int k) {
         CLevel& level = net.Live(n).Inputs[0].Level;
         Set(net, n, level.Level, 100 + k);
         Set(net, n, level.Gain, 120 + k);
     }},
    {"input EQ band",
     [](Network& net, int n, int k) {
         CParEq& band = net.Live(n).Inputs[0].StaticEq.Bands[1];
         Set(net, n, band.Type, 2);
         Set(net, n, band.Freq, 90 + k);
         Set(net, n, band.Gain, 60 + k);
     }},
    {"crossover filter",
     [](Network& net, int n, int k) {
         CXovEq& filter = net.Live(n).Outputs[0].Xover.Filters[1];
         Set(net, n, filter.Type, 4 + k);
         Set(net, n, filter.Freq, 100 + k);
         Set(net, n, filter.Byp, 0);
     }},
    {"delay",
     [](Network& net, int n, int k) {
         CDelay& delay = net.Live(n).Inputs[0].Delay;
         Set(net, n, delay.Dly, 1000 * k + 7);
         Set(net, n, delay.DUnit, k);
     }},
    {"name with characters above 127",
     [](Network& net, int n, int k) {
         CDeviceNode& node = net.Node(n);
         node.GetLiveData()->SetDeviceName(wxString::FromUTF8("Caf\xC3\xA9 \xC3\x91" "and\xC3\xBA ") << k);
         if (node.IsConnected() && !node.IsCorrupted())
             node.SendDeviceName();
     }},
    {"group", [](Network& net, int n, int k) { Set(net, n, net.Live(n).Config.CfgGroup, 10 + k); }},
    {"lock and unlock with a password",
     [](Network& net, int n, int k) {
         CDeviceNode& node = net.Node(n);
         SetLock(node, 1, 0, Chars("SECRET " + std::to_string(k)));
         std::array<uint8_t, 12> unlocked = Chars("");
         unlocked[11] = 0;
         SetLock(node, 0, 3, unlocked);
     }},
    {"array EQ band on a member",
     [](Network& net, int n, int k) {
         const CBaseData& gain = net.Live(n).Inputs[0].StaticEq.Bands[2].Gain;
         const std::array<uint8_t, 8> message = {static_cast<uint8_t>(gain.VscpInfo.page >> 8),
                                                 static_cast<uint8_t>(gain.VscpInfo.page & 0xFF),
                                                 static_cast<uint8_t>(gain.VscpInfo.reg),
                                                 1,
                                                 static_cast<uint8_t>(70 + k)};
         net.Node(n).GetLiveData()->SendGroupMessage(message, net.Node(n));
     }},
    {"meters running",
     [](Network& net, int n, int) {
         // As the meters page asks for them; once on they run through every later path.
         net.manager.WriteRegister(n, 5, 1);
         net.manager.WriteRegister(n, 1, 1);
     }},
};

// The setup image of the data, its meters' readings 0.
std::vector<uint8_t> SetupOf(const CDeviceData& data)
{
    CCoreDeviceData copy(dynamic_cast<const CCoreDeviceData&>(data));
    for (CCoreinputch& in : copy.Inputs) {
        in.Vum.Reading.value = in.Comp.Vum.Reading.value = 0;
        for (CDynEq& band : in.DynamicEq.Bands)
            band.InputVum.Reading.value = band.GainVum.Reading.value = 0;
    }
    for (CCoreoutputch& out : copy.Outputs)
        out.Vum.Reading.value = out.Comp.Vum.Reading.value = 0;
    return Image(copy);
}

// The same of an image, as data like these take it.
std::vector<uint8_t> SetupOf(const CDeviceData& like, const std::vector<uint8_t>& image)
{
    CCoreDeviceData copy(dynamic_cast<const CCoreDeviceData&>(like));
    copy.UnpackSetupImage(image);
    return SetupOf(copy);
}

// No value of the device's data lies outside its limits.
bool WithinLimits(const CCoreDeviceData& data)
{
    CCoreDeviceData copy(data);
    return !copy.ClampValues();
}

} // namespace

TEST(DeviceRoundTrip, EveryPathReadsUpWhatWasSent)
{
    for (const EditCase& c : kEdits) {
        SCOPED_TRACE(c.name);
        Network net;
        ASSERT_TRUE(net.ready);
        // What the edit sets in the live data has reached it, measurements included.
        const auto settle = [&net] {
            net.Tick();
            net.Tick();
        };

        // Register writes.
        std::map<int, std::vector<uint8_t>> config, image;
        for (const auto& [n, type] : kDevices)
            c.edit(net, n, 1);
        settle();
        for (const auto& [n, type] : kDevices) {
            config[n] = Config(net.Live(n));
            image[n] = SetupOf(net.Live(n));
            EXPECT_TRUE(WithinLimits(net.Live(n))) << "live data of " << n;
        }
        ASSERT_TRUE(net.ReadUpAgain(false)) << "register writes";
        for (const auto& [n, type] : kDevices) {
            SCOPED_TRACE("register writes, device " + std::to_string(n));
            EXPECT_FALSE(net.Node(n).IsCorrupted());
            EXPECT_EQ(Config(*net.Node(n).GetUploadedData()), config[n]);
            EXPECT_EQ(SetupOf(*net.Node(n).GetUploadedData()), image[n]);
        }

        // Sync Down: the edit made while off line goes back with the configuration record
        // and the setup image.
        for (const auto& [n, type] : kDevices) {
            net.Node(n).SetDisconnected();
            c.edit(net, n, 2);
        }
        net.daemon.Bus().ClearSent();
        ASSERT_TRUE(net.ReadUpAgain(true)) << "Sync Down";
        for (const auto& [n, type] : kDevices) {
            config[n] = net.Downloaded(n, DUMP_CONFIG_DOWNLOAD);
            image[n] = net.Downloaded(n, DUMP_SETUP_DOWNLOAD);
            ASSERT_EQ(config[n].size(), static_cast<size_t>(kConfigDownloadBytes)) << n;
            ASSERT_GE(image[n].size(), static_cast<size_t>(CCoreDeviceData::kSetupImageSize)) << n;
            config[n].resize(CDeviceData::kConfigRecordSize);
            image[n].resize(CCoreDeviceData::kSetupImageSize);
        }
        settle();
        ASSERT_TRUE(net.ReadUpAgain(false)) << "after Sync Down";
        for (const auto& [n, type] : kDevices) {
            SCOPED_TRACE("Sync Down, device " + std::to_string(n));
            EXPECT_FALSE(net.Node(n).IsCorrupted());
            EXPECT_EQ(Config(*net.Node(n).GetUploadedData()), config[n]);
            EXPECT_EQ(SetupOf(*net.Node(n).GetUploadedData()), SetupOf(*net.Node(n).GetUploadedData(), image[n]));
            EXPECT_TRUE(WithinLimits(net.Live(n)));
        }

        // A preset store, a recall of a factory preset and one of the stored preset.
        for (const auto& [n, type] : kDevices)
            c.edit(net, n, 3);
        settle();
        for (const auto& [n, type] : kDevices) {
            SCOPED_TRACE("preset, device " + std::to_string(n));
            const auto name = Chars("STORED");
            net.Live(n).StorePreset(n, kStoreLocation, name);
            image[n] = SetupOf(net.Live(n));
            ASSERT_TRUE(net.Node(n).SendPresetStore(kStoreLocation, name));
            ASSERT_TRUE(net.Node(n).SendPresetRecall(kFactoryLocation));
            ASSERT_TRUE(net.Node(n).SendPresetRecall(kStoreLocation));
            EXPECT_EQ(SetupOf(net.Live(n)), image[n]);
            EXPECT_TRUE(WithinLimits(net.Live(n)));
        }

        RunPendingEvents();
        EXPECT_EQ(net.shell.CountLog("Dump error 3"), 0);
        EXPECT_EQ(net.shell.rec.Of("Corrupted").size(), 0u);
        EXPECT_EQ(net.shell.CountLog("Data answer error."), 0);
    }
}
