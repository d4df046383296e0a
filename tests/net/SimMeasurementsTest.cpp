#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/Deadline.h"
#include "NetFakes.h"
#include "ScaledClock.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/DeviceTypes.h"
#include "devices/amp/CRuvoDeviceData.h"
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
// Rounds of measurements, this far apart on the devices' clock: ten seconds, more than the
// longest swing of a meter.
constexpr int kRounds = 26;
constexpr int64_t kRoundMs = 400;
// Measurements of more channels than two words hold come a page a round: the analyser's in
// three.
constexpr int kPagedRounds = 3;
// The level bars light "Clip" or "limit" from this reading up.
constexpr int kLevelMark = 16;

wxString DataText(const std::vector<uint8_t>& bytes)
{
    OwnedEvent e;
    e.SetData(bytes);
    wxString text;
    FormatEventDataText(e, text);
    return text;
}

// A meter of the live data as the meter bars show it: a reading from `low` to `high` is
// shown below the marks; a channel the device does not have reads 0.
struct Meter {
    std::string name;
    const CBaseData* reading;
    int low;
    int high;
    bool used;
    // A level, whose bar lights "Clip" or "limit" at the mark.
    bool level = false;
};

template <class Data>
void AddChannelMeters(const Data& d, std::vector<Meter>& out)
{
    // Levels: at least the "sig" segment lit, below the mark; reductions as the bar shows
    // them; a dynamic-EQ band's gain lit on one side of its middle or the other.
    const auto bands = [&out](const std::string& channel, const CDynamicEq& eq, bool used) {
        for (size_t b = 0; b < eq.Bands.size(); ++b) {
            const std::string band = channel + " band " + std::to_string(b + 1);
            out.push_back({band + " level", &eq.Bands[b].InputVum.Reading, 1, kLevelMark - 1, used, true});
            out.push_back({band + " gain", &eq.Bands[b].GainVum.Reading, 1, 16, used});
        }
    };
    for (int i = 0; i < Data::kMaxInputs; ++i) {
        const std::string name = "input " + std::to_string(i + 1);
        const bool used = i < d.UsedInputs();
        out.push_back({name + " level", &d.Inputs[i].Vum.Reading, 1, kLevelMark - 1, used, true});
        out.push_back({name + " reduction", &d.Inputs[i].Comp.Vum.Reading, 0, 16, used});
        if constexpr (requires { d.Inputs[i].DynamicEq; })
            bands(name, d.Inputs[i].DynamicEq, used);
    }
    for (int j = 0; j < Data::kMaxOutputs; ++j) {
        const std::string name = "output " + std::to_string(j + 1);
        const bool used = j < d.UsedOutputs();
        out.push_back({name + " level", &d.Outputs[j].Vum.Reading, 1, kLevelMark - 1, used, true});
        out.push_back({name + " reduction", &d.Outputs[j].Comp.Vum.Reading, 0, 16, used});
        if constexpr (requires { d.Outputs[j].DynamicEq; })
            bands(name, d.Outputs[j].DynamicEq, used);
    }
}

std::vector<Meter> MetersOf(const CDeviceData& data)
{
    std::vector<Meter> meters;
    if (const auto* core = dynamic_cast<const CCoreDeviceData*>(&data))
        AddChannelMeters(*core, meters);
    if (const auto* ruvo = dynamic_cast<const CRuvoDeviceData*>(&data))
        AddChannelMeters(*ruvo, meters);
    if (const auto* lm = dynamic_cast<const CLmDeviceData*>(&data)) {
        AddChannelMeters(*lm, meters);
        for (size_t n = 0; n < lm->Utility.Rta.Band.size(); ++n)
            meters.push_back({"analyser band " + std::to_string(n + 1), &lm->Utility.Rta.Band[n].BandLevel, 0, 31, true});
    }
    return meters;
}

// The channel flags at the mark ("limit" on the amplifier's and processor's faces).
int SecondFlags(const CDeviceData& data)
{
    int on = 0;
    if (const auto* ruvo = dynamic_cast<const CRuvoDeviceData*>(&data))
        for (int c = 0; c < CRuvoCtrlData::kChannels; ++c)
            on += ruvo->CtrlData.InputFlag2[c] + ruvo->CtrlData.OutputFlag2[c];
    if (const auto* lm = dynamic_cast<const CLmDeviceData*>(&data)) {
        for (uint8_t f : lm->CtrlData.InSecond)
            on += f;
        for (uint8_t f : lm->CtrlData.OutSecond)
            on += f;
    }
    return on;
}

// Simulated devices on a bus whose clock the test moves, one at a time on line as a node of
// the program, their measurement events decoded by the program's node controller.
struct MeterBench {
    MeterBench() : nodes(&f.registry, f.shell, &f.manager, clock), devices(bus, Options(now)) {}

    static SimDevices::Options Options(std::atomic<int64_t>& now)
    {
        SimDevices::Options options;
        options.nowMs = [&now] { return now.load(); };
        return options;
    }

    // The device of the type, its live data asked for, through rounds of measurements kRoundMs
    // apart; after each round's events are decoded into the node's live data, `check` sees it
    // with the round's number.
    void Run(int code, const SimDeviceFaults& faults, const std::function<void(CDeviceData&)>& setUp,
             const std::function<void(int, CDeviceData&)>& check)
    {
        const int n = ++nickname;
        ASSERT_TRUE(devices.Add(n, code));
        devices.SetFaults(n, faults);
        devices.ChangeData(n, setUp);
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
        const auto expected = SimDevices::MeasurementTypes(code);
        for (int round = 0; round < kRounds; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            // One round falls due each time the clock moves on.
            if (round > 0)
                now += kRoundMs;
            std::vector<SimEvent> measured;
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
            ASSERT_EQ(types, expected);
            check(round, *live);
        }
        devices.Remove(n);
    }

    NetFixture f;
    ScaledClock clock{1};
    ctrlNodes nodes;
    SimBus bus;
    int listener = bus.Attach();
    int writer = bus.Attach();
    std::atomic<int64_t> now{0};
    SimDevices devices;
    int nickname = 0;
};

// The gain of a loudspeaker's inputs set at the device; -1 for the other families.
int SetGain(CDeviceData& d)
{
    auto* core = dynamic_cast<CCoreDeviceData*>(&d);
    if (!core)
        return -1;
    CBaseData& own = core->Inputs[0].Level.Gain;
    return own.value = std::clamp(kDeviceGain, own.GlobalInfo.min, own.GlobalInfo.max);
}

} // namespace

// Every family the stand-in simulates, amplifiers and processors and the loudspeakers of both
// lines with their rows enabled for the test: over ten seconds of the devices' clock each
// measurement event a device sends while live, decoded into the live data of its node, leaves
// every value within its limits; every meter of a channel the device has moves and stays
// below the clip and limit marks, those of the others read 0; no channel flag is at the mark;
// a loudspeaker's input gain is the device's own.
TEST(SimMeasurements, DecodedEventsStayWithinLimits)
{
    std::vector<int> codes;
    for (const DeviceTypeEntry& row : DeviceTypeRegistry())
        if (IsAcceptedDeviceType(row.code))
            codes.push_back(row.code);
    EnabledTypeRows rows({0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 32, 33, 34, 35, 36,
                          37, 38, 39, 40, 41, 42, 43, 45, 56, 64, 65, 70, 71, 72});
    MeterBench b;
    for (int code : codes) {
        SCOPED_TRACE(code);
        int gain = -1;
        std::map<std::string, std::set<int>> seen;
        b.Run(
            code, {}, [&gain](CDeviceData& d) { gain = SetGain(d); },
            [&](int round, CDeviceData& live) {
                for (const Meter& m : MetersOf(live)) {
                    const int v = m.reading->value;
                    seen[m.name].insert(v);
                    if (m.used && round < kPagedRounds - 1 && v == 0)
                        continue;  // its page yet to come
                    if (m.used) {
                        EXPECT_GE(v, m.low) << m.name;
                        EXPECT_LE(v, m.high) << m.name;
                    } else {
                        EXPECT_EQ(v, 0) << m.name << ", a channel the device does not have";
                    }
                }
                EXPECT_EQ(SecondFlags(live), 0);
                if (auto* core = dynamic_cast<CCoreDeviceData*>(&live)) {
                    EXPECT_EQ(core->Inputs[0].Level.Gain.value, gain);
                    EXPECT_EQ(core->Inputs[1].Level.Gain.value, gain);
                }
                // The clock is not clamped: a date and time all the same.
                if (auto* lm = dynamic_cast<CLmDeviceData*>(&live)) {
                    const CAse& clockBlock = lm->Utility.Ase;
                    EXPECT_LE(clockBlock.ClockHour.value, 23);
                    EXPECT_LE(clockBlock.ClockMinute.value, 59);
                    EXPECT_GE(clockBlock.ClockDay.value, 1);
                    EXPECT_LE(clockBlock.ClockDay.value, 31);
                    EXPECT_LE(clockBlock.ClockMonth.value, 11);
                }
            });
        CDeviceData* live = b.f.registry.FindNode(b.nickname)->GetLiveData();
        for (const Meter& m : MetersOf(*live)) {
            if (m.used) {
                EXPECT_GE(seen[m.name].size(), 2u) << m.name << " stood at " << *seen[m.name].begin();
            }
        }
    }
}

// Overdriven, the levels of each family pass the clip and limit marks now and then, with the
// channel flags at the mark where a family has them; every value still within its limits.
TEST(SimMeasurements, OverdrivenMetersPassTheMarks)
{
    EnabledTypeRows rows({32, 65, 71});
    MeterBench b;
    SimDeviceFaults overdriven;
    overdriven.overdriven = true;
    for (int code : {32, 65, 71}) {
        SCOPED_TRACE(code);
        int highest = 0;
        int flags = 0;
        b.Run(
            code, overdriven, [](CDeviceData&) {},
            [&](int, CDeviceData& live) {
                for (const Meter& m : MetersOf(live)) {
                    EXPECT_LE(m.reading->value, 31) << m.name;
                    if (m.level)
                        highest = std::max(highest, m.reading->value);
                }
                flags += SecondFlags(live);
            });
        EXPECT_GE(highest, kLevelMark);
        if (code != 32) {
            EXPECT_GT(flags, 0);
        }
    }
}
