#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>

#include <wx/app.h>

#include "support/Deadline.h"
#include "devices/CDeviceData.h"
#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "net/NetManager.h"
#include "vscpd-sim/SimBus.h"
#include "vscpd-sim/SimDevices.h"

namespace sonvia::test {

// The simulated devices' clock, moved on by the test one second at a time: each step
// waits until the devices have sent what fell due in that second, the program's listening
// workers have taken every heartbeat and measurement and a read-up under way has ended, so
// that the program's own second that follows sees them, however loaded the machine.
class DeviceSeconds {
public:
    SimDevices::Options Options(SimDevices::Options options = {})
    {
        options.nowMs = [this] { return m_ms.load(); };
        return options;
    }
    // Also waits until the program's read-up in flight, if any, has ended. False when the
    // devices or the program did not catch up within the deadline.
    bool Next(const SimDevices& devices, const SimBus& bus, const NetManager& manager, const CDeviceManager& registry,
              std::chrono::seconds deadline = std::chrono::seconds(10))
    {
        const uint64_t passes = devices.IdlePasses();
        m_ms += 1000;
        const auto end = std::chrono::steady_clock::now() + sonvia::test::DeadlineAtLeast(deadline);
        for (;;) {
            // What the workers posted meanwhile.
            if (wxAppConsole* app = wxAppConsole::GetInstance())
                app->ProcessPendingEvents();
            if (devices.IdlePasses() >= passes + 2 && bus.Waiting(kHeartbeat) == 0 && bus.Waiting(kMeasurement) == 0 &&
                ReadUpSettled(manager, registry))
                return true;
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

private:
    static bool ReadUpSettled(const NetManager& manager, const CDeviceManager& registry)
    {
        const int nickname = manager.GetUploadingNickname();
        CDeviceNode* node = nickname == -1 ? nullptr : registry.FindNode(nickname);
        if (node == nullptr || node->GetDumpResult() >= CDeviceNode::kDumpAllReceived)
            return true;
        // All in: the manager's next second takes it.
        const CDeviceData* data = node->GetLiveData();
        return data != nullptr && data->IsUploadComplete(node->GetUploadKind(), node->GetDumpResult());
    }

    static constexpr uint16_t kHeartbeat = 20;
    static constexpr uint16_t kMeasurement = 10;
    std::atomic<int64_t> m_ms{1'000'000};
};

} // namespace sonvia::test
