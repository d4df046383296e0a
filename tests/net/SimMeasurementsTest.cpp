#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "support/Deadline.h"
#include "NetFakes.h"
#include "ScaledClock.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/DeviceTypes.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/DaemonControllers.h"
#include "net/vscp/OwnedEvent.h"
#include "net/vscp/VscpEvent.h"
#include "vscpd-sim/SimDevices.h"

using namespace sonvia;
using namespace sonvia::test;

namespace {

// A gain of the simulated loudspeakers' inputs other than the factory's, within the device's
// limits.
constexpr int kDeviceGain = 140;

wxString DataText(const std::vector<uint8_t>& bytes)
{
    OwnedEvent e;
    e.SetData(bytes);
    wxString text;
    FormatEventDataText(e, text);
    return text;
}

} // namespace

// Every family the stand-in simulates, amplifiers and processors and the loudspeakers of both
// lines with their rows enabled for the test: each measurement event a device sends while
// live, decoded into the live data of its node, leaves every value within its limits, and a
// loudspeaker's input gain is the device's own.
TEST(SimMeasurements, DecodedEventsStayWithinLimits)
{
    std::vector<int> codes;
    for (const DeviceTypeEntry& row : DeviceTypeRegistry())
        if (IsAcceptedDeviceType(row.code))
            codes.push_back(row.code);
    EnabledTypeRows rows({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 32, 33, 34, 35, 36,
                          37, 38, 39, 40, 41, 42, 43, 45, 56, 64, 65, 70, 71, 72});
    NetFixture f;
    ScaledClock clock(1);
    ctrlNodes nodes(&f.registry, f.shell, &f.manager, clock);
    SimBus bus;
    const int listener = bus.Attach();
    const int writer = bus.Attach();
    std::atomic<int64_t> now{0};
    SimDevices::Options options;
    options.nowMs = [&now] { return now.load(); };
    SimDevices devices(bus, options);

    int nickname = 0;
    for (int code : codes) {
        SCOPED_TRACE(code);
        const int n = ++nickname;
        ASSERT_TRUE(devices.Add(n, code));
        int gain = -1;
        devices.ChangeData(n, [&gain](CDeviceData& d) {
            if (auto* core = dynamic_cast<CCoreDeviceData*>(&d)) {
                CBaseData& own = core->Inputs[0].Level.Gain;
                own.value = gain = std::clamp(kDeviceGain, own.GlobalInfo.min, own.GlobalInfo.max);
            }
        });
        f.Heartbeats(n, code, 1);
        CDeviceNode* node = f.registry.FindNode(n);
        ASSERT_NE(node, nullptr);
        CDeviceData* live = node->GetLiveData();
        ASSERT_NE(live, nullptr);
        ASSERT_FALSE(live->ClampValues()) << "factory data";

        SimEvent on;
        on.vscpType = 38;
        on.data = {static_cast<uint8_t>(n), 0, 0, 1, 1};
        bus.Send(writer, on);
        // One round of the device's measurements: the clock stands still after it.
        std::vector<SimEvent> measured;
        const auto expected = SimDevices::MeasurementTypes(code);
        const auto end = std::chrono::steady_clock::now() + Deadline();
        while (measured.size() < expected.size() && std::chrono::steady_clock::now() < end) {
            for (SimEvent& e : bus.Take(listener, 64))
                if (e.vscpClass == 10 && e.guid[15] == n)
                    measured.push_back(std::move(e));
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::vector<int> types;
        for (const SimEvent& e : measured) {
            types.push_back(e.vscpType);
            wxThreadEvent event(EVT_NET_MEASURE);
            event.SetInt(n);
            event.SetExtraLong(e.vscpType);
            event.SetString(DataText(e.data));
            nodes.OnMeasureEvent(event);
            EXPECT_FALSE(live->ClampValues()) << "measurement " << e.vscpType;
        }
        EXPECT_EQ(types, expected);

        if (auto* core = dynamic_cast<CCoreDeviceData*>(live)) {
            EXPECT_EQ(core->Inputs[0].Level.Gain.value, gain);
            EXPECT_EQ(core->Inputs[1].Level.Gain.value, gain);
        }
        // The clock is not clamped: a date and time all the same.
        if (auto* lm = dynamic_cast<CLmDeviceData*>(live)) {
            const CAse& clockBlock = lm->Utility.Ase;
            EXPECT_LE(clockBlock.ClockHour.value, 23);
            EXPECT_LE(clockBlock.ClockMinute.value, 59);
            EXPECT_GE(clockBlock.ClockDay.value, 1);
            EXPECT_LE(clockBlock.ClockDay.value, 31);
            EXPECT_LE(clockBlock.ClockMonth.value, 11);
        }
        devices.Remove(n);
    }
}
