#pragma once
// The program's network on line with the stand-in daemon and its simulated devices, for the
// tests that take devices through whole transfers.

#include <chrono>
#include <memory>
#include <vector>

#include "DaemonConfig.h"
#include "DeviceSeconds.h"
#include "TransferFixtures.h"
#include "net/CDeviceManager.h"
#include "net/NetManager.h"
#include "vscpd-sim/SimDevices.h"
#include "vscpd-sim/VscpdSim.h"

namespace sonvia::test {

// The program's network on the stand-in daemon with simulated devices: workers on real
// connections, the scan timer driven tick by tick on the manual clock.
struct OnLine {
    explicit OnLine(std::chrono::milliseconds loginGrace = VscpdSim::Options().loginGrace)
        : daemon(loginGrace), registry(shell), factory(workerClock)
    {
        shell.network = &manager;
        shell.ownNetwork.registry = &registry;
        shell.onDispatch = [] { RunPendingEvents(); };
        manager.SetMainFrame(&shell, &registry);
        manager.SetControllerFactory(&factory);
        UseDaemon(manager, daemon.Host());
    }
    ~OnLine()
    {
        manager.CloseCommunication();
        manager.SetControllerFactory(nullptr);
    }
    // The simulated devices on the daemon's bus, on the seconds that the ticks move on.
    SimDevices& Devices()
    {
        simDevices = std::make_unique<SimDevices>(daemon.Bus(), deviceSeconds.Options());
        return *simDevices;
    }
    // One second of the devices, taken in by the workers, then one of the scan timer.
    void Tick()
    {
        if (simDevices) {
            EXPECT_TRUE(deviceSeconds.Next(*simDevices, daemon.Bus(), manager, registry));
        }
        shell.clock.Advance(1);
        manager.Tick();
    }
    template <typename Pred>
    bool TickUntil(Pred pred, int ticks = 60)
    {
        for (int i = 0; i < ticks && !pred(); ++i)
            Tick();
        return pred();
    }
    int State(int nickname) const
    {
        const CDeviceNode* node = registry.FindNode(nickname);
        return node ? node->GetState() : -1;
    }
    bool AllConnected(const std::vector<int>& nicknames) const
    {
        for (int n : nicknames)
            if (State(n) != DEVNODE_COM_ACTIVE)
                return false;
        return true;
    }

    SimDaemon daemon;
    DeviceSeconds deviceSeconds;
    std::unique_ptr<SimDevices> simDevices;
    FastClock workerClock;
    LockedShell shell;
    CDeviceManager registry;
    NetManager manager;
    DaemonControllerFactory factory;
};

} // namespace sonvia::test
