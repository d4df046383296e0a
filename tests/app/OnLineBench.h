#pragma once
// The main window on line against the stand-in daemon and its simulated devices, whose
// clock the test moves one second at a time.
#include "ShellFixture.h"

#include "net/DaemonConfig.h"
#include "net/DeviceSeconds.h"
#include "net/SimDaemon.h"
#include "vscpd-sim/SimDevices.h"

namespace sonvia::test {

struct OnLineBench {
    // `add` puts the devices on the bus before the window opens.
    explicit OnLineBench(const std::function<void(SimDevices&)>& add, wxSize size = wxSize(900, 600))
    {
        SimDevices::Options options;
        options.vendorIndex = 0;
        devices = std::make_unique<SimDevices>(daemon.Bus(), seconds.Options(options));
        add(*devices);
        shell = std::make_unique<Shell>([this](MainFrame& f) { UseDaemon(f.m_netManager, daemon.Host()); }, false, size);
        shell->Command(MainFrame::ID_ONLINE);
    }
    MainFrame& Frame() { return *shell->frame; }
    CDeviceNode* Node(int nickname) { return Frame().m_deviceManager.FindNode(nickname); }
    // One second of the devices and then of the network's scan per step.
    bool TickUntil(const std::function<bool()>& done, int limit = 60)
    {
        for (int i = 0; i < limit && !done(); ++i) {
            EXPECT_TRUE(seconds.Next(*devices, daemon.Bus(), Frame().m_netManager, Frame().m_deviceManager));
            RunUntil([] { return true; });
            shell->clock.Advance(1);
            Frame().m_netManager.Tick();
        }
        return done();
    }
    // Read up, with its shape, and no read-up under way.
    bool Connected(int nickname)
    {
        CDeviceNode* node = Node(nickname);
        return node != nullptr && node->GetState() == DEVNODE_COM_ACTIVE && node->GetShape() != nullptr &&
               Frame().m_netManager.GetUploadingNickname() == -1;
    }

    TempHome home;
    Boxes boxes;
    SimDaemon daemon;
    DeviceSeconds seconds;
    std::unique_ptr<SimDevices> devices;
    std::unique_ptr<Shell> shell;
};

} // namespace sonvia::test
