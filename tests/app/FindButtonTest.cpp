// The Find view's "F" of the main window against the stand-in daemon.
#include "ShellFixture.h"

#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "canvas/FaceControls.h"
#include "canvas/ShapeFace.h"
#include "net/CDeviceNode.h"
#include "net/DaemonConfig.h"
#include "net/ScaledClock.h"
#include "net/SimDaemon.h"
#include "vscpd-sim/SimDevices.h"

#include <wx/image.h>

using namespace sonvia::test;

// With a log-in grace time of 1 s and the program idle on line for 3 s, a click on "F"
// sends its command to the device at once, and the button shows blue right after it.
TEST(MainWindowEndToEnd, FindTurnsBlueAfterTheProgramWasIdleOnLine)
{
    using Clock = std::chrono::steady_clock;
    TempHome home;
    Boxes boxes;
    SimDaemon daemon(std::chrono::milliseconds(1000));
    ASSERT_TRUE(daemon.Started()) << daemon.Error();
    sonvia::SimDevices::Options options;
    options.vendorIndex = 0;
    // Device time runs ten times faster: a heartbeat every 100 ms.
    options.nowMs = ScaledMilliseconds(10);
    sonvia::SimDevices devices(daemon.Bus(), options);
    ASSERT_TRUE(devices.Add(1, 38));

    Shell s([&daemon](MainFrame& f) { UseDaemon(f.m_netManager, daemon.Host()); }, false);
    MainFrame& f = *s.frame;
    // One second of the scan timer, the device getting a little real time.
    const auto tick = [&] {
        RunUntil([] { return true; });
        wxMilliSleep(120);
        s.clock.Advance(1);
        f.m_netManager.Tick();
    };
    s.Command(MainFrame::ID_ONLINE);
    const auto shaped = [&f]() -> CDeviceNode* {
        CDeviceNode* node = f.m_deviceManager.FindNode(1);
        return node && node->IsConnected() && node->GetShape() && f.GetShapes().IsInDiagram(node->GetShape())
                   ? node
                   : nullptr;
    };
    for (int i = 0; i < 60 && !shaped(); ++i)
        tick();
    CDeviceNode* node = shaped();
    ASSERT_NE(node, nullptr);

    const auto idleUntil = Clock::now() + std::chrono::seconds(3);
    while (Clock::now() < idleUntil)
        tick();

    sonvia::FaceButton* find = DesktopShapeCanvas::ShapeOf(node->GetShape())->GetFace()->GetButton(0);
    ASSERT_EQ(find->GetLabel(), "F");
    // The face's once-a-second refresh turns "F" grey again (as it should): it is stopped
    // and ticked by hand, the click coming right after a tick.
    wxTimer& refresh = DesktopShapeCanvas::ShapeOf(node->GetShape())->GetRefreshTimer();
    refresh.Stop();
    find->SetBackgroundColour(*wxRED);
    refresh.Notify();
    ASSERT_EQ(find->GetBackgroundColour(), sonvia::ShapeFace::kGrey);
    daemon.Bus().ClearSent();
    const size_t lines = daemon.LineCount();
    int paints = 0;
    find->Bind(wxEVT_PAINT, [&paints](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    find->Click();
    // At once: on the connection that is open, without logging in again.
    for (const std::string& line : daemon.LinesSince(lines))
        EXPECT_NE(line.rfind("USER", 0), 0u) << line;
    std::vector<std::vector<uint8_t>> writes;
    for (const auto& sent : daemon.Bus().Sent())
        if (sent.event.vscpClass == 0 && sent.event.vscpType == 38)
            writes.push_back(sent.event.data);
    EXPECT_EQ(writes, (std::vector<std::vector<uint8_t>>{{1, 0, 0, 6, 255}}));

    // Drawn and on the screen right after the click.
    const wxColour blue(0, 0, 255);
    ASSERT_EQ(find->GetBackgroundColour(), blue);
    ASSERT_TRUE(RunUntil([&paints] { return paints > 0; }));
    // What the display does after the paint handler, before its pixels are read.
    for (int i = 0; i < 5; ++i)
        RunUntil([] { return true; });
    // The first screen copy of the process (the test runs alone): current.
    wxImage shot(CaptureShot(&f, "find-blue-after-idle", "i31-"));
    ASSERT_TRUE(shot.IsOk());
    // Most of the button is blue; its border and letter are not.
    const wxRect button(find->GetScreenRect().GetTopLeft() - f.GetScreenRect().GetTopLeft(), find->GetSize());
    ASSERT_TRUE(wxRect(shot.GetSize()).Contains(button));
    int bluePixels = 0;
    for (int y = button.GetTop(); y <= button.GetBottom(); ++y)
        for (int x = button.GetLeft(); x <= button.GetRight(); ++x)
            bluePixels += wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)) == blue;
    EXPECT_GT(bluePixels, button.GetWidth() * button.GetHeight() / 2) << button.GetWidth() << "x" << button.GetHeight();
    for (const wxString& m : boxes.messages)
        ADD_FAILURE() << m;
}
