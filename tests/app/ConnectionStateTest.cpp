// The main window while the daemon is lost and after it is back, on line against the
// stand-in daemon and a simulated loudspeaker.
#include "OnLineBench.h"

#include <wx/aui/auibar.h>

using namespace sonvia::test;
using sonvia::SimDevices;

// Once the workers have given up, the switch turns red and the status bar says "Lost";
// with the daemon back, the device comes back by itself and the window says "Online".
TEST(ConnectionState, LostDaemonShownThenTakenBack)
{
    OnLineBench b([](SimDevices& sim) { sim.Add(1, 32); });
    ASSERT_TRUE(b.daemon.Started()) << b.daemon.Error();
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(1); }));
    MainFrame& f = b.Frame();
    const auto help = [&f] { return f.m_actionToolBar->GetToolShortHelp(MainFrame::ID_TOOL_ONLINE); };
    EXPECT_EQ(b.shell->Field(3), "Connection: Online ");
    f.m_netManager.SetRetrySeconds(1);
    // The program's seconds move on while real time passes for the workers.
    const auto tickUntil = [&b](const std::function<bool()>& done) {
        return RunUntil([&] {
            b.TickUntil(done, 1);
            return done();
        });
    };

    b.daemon.Stop();
    ASSERT_TRUE(tickUntil([&] { return f.IsConnectionLost(); }));
    EXPECT_TRUE(f.IsOnline());
    EXPECT_EQ(b.shell->Field(3), "Connection: Lost ");
    EXPECT_EQ(help(), "Connection lost, trying again: Go Offline");
    EXPECT_TRUE(b.shell->Checked(MainFrame::ID_ONLINE));
    ASSERT_TRUE(tickUntil([&] { return !b.Connected(1); }));
    SaveShot(&f, "connection-lost", "i55-");

    ASSERT_TRUE(b.daemon.Restart()) << b.daemon.Error();
    ASSERT_TRUE(tickUntil([&] { return !f.IsConnectionLost() && b.Connected(1); }));
    EXPECT_EQ(b.shell->Field(3), "Connection: Online ");
    EXPECT_EQ(help(), "Go Offline");
    SaveShot(&f, "connection-back", "i55-");

    // Going off line while the connection is lost ends the attempts.
    b.daemon.Stop();
    ASSERT_TRUE(tickUntil([&] { return f.IsConnectionLost(); }));
    b.shell->Command(MainFrame::ID_OFFLINE);
    EXPECT_FALSE(f.IsConnectionLost());
    EXPECT_EQ(b.shell->Field(3), "Connection: Offline ");
    EXPECT_EQ(help(), "Go Online");
}
