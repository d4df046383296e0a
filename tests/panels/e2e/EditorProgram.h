#pragma once

// The whole program on line against the simulated daemon with a satellite (nickname 1) and
// a subwoofer (nickname 2), for the loudspeaker editor's end-to-end tests.
#include <gtest/gtest.h>

#include <wx/app.h>

#include "app/AppFixture.h"
#include "app/MainFrame.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "net/NetFakes.h"
#include "net/SimDaemon.h"
#include "net/DaemonConfig.h"
#include "net/ScaledClock.h"
#include "support/Boxes.h"
#include "vscpd-sim/SimDevices.h"

namespace editore2e {

using namespace sonvia::test;
using sonvia::SimDevices;

// Answers the program's dialogs and records "text|caption" of its message boxes.
using Boxes = sonvia::test::Boxes;

class TestClock : public ManualClock {
public:
    int TimerPeriod(int) override { return 3600 * 1000; }
};

// The old name of RunUntil, for tests written against it: the milliseconds are not a
// window any more, the wait has the tests' deadline.
inline bool WithinMs(const std::function<bool()>& done, int)
{
    return RunUntil(done);
}

inline constexpr int kSatellite = 1;
inline constexpr int kSubwoofer = 2;

// A simulated device: nickname and type.
struct Unit {
    int nickname;
    int type;
};

// The program with simulated devices (a satellite and a subwoofer unless given).
struct Program {
    explicit Program(wxSize size = wxSize(1500, 900),
                     std::vector<Unit> units = {{kSatellite, 32}, {kSubwoofer, 33}})
    {
        SimDevices::Options options;
        options.vendorIndex = 0;
        options.nowMs = ScaledMilliseconds(10);
        devices = std::make_unique<SimDevices>(daemon.Bus(), options);
        for (const Unit& unit : units)
            devices->Add(unit.nickname, unit.type);
        frame = new MainFrame;
        frame->SetNetClock(clock);
        UseDaemon(frame->m_netManager, daemon.Host());
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxPoint(0, 0), size);
        frame->Show();
        RunUntil([this] { return frame->IsShownOnScreen(); });
    }
    ~Program()
    {
        frame->EndProgress();
        frame->Destroy();
        RunUntil([this] { return wxTopLevelWindows.Find(frame) == nullptr; });
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    // One second of the network's scan per step, the devices getting real time too: at
    // least 120 ms, and until the device thread has gone idle twice since (what fell due
    // has gone out).
    bool TickUntil(const std::function<bool()>& done, int seconds = 60)
    {
        for (int i = 0; i < seconds && !done(); ++i) {
            RunUntil([] { return true; });
            const uint64_t passes = devices->IdlePasses();
            wxMilliSleep(120);
            RunUntil([&] { return devices->IdlePasses() >= passes + 2; });
            clock.Advance(1);
            frame->m_netManager.Tick();
        }
        return done();
    }
    bool ReadUp(int nickname)
    {
        CDeviceNode* node = frame->m_deviceManager.FindNode(nickname);
        return node && node->GetState() == DEVNODE_COM_ACTIVE && node->GetShape() != nullptr &&
               frame->m_netManager.GetUploadingNickname() == -1 && frame->m_netManager.GetScanPhase() >= NetManager::kSettling;
    }
    CBrisaEditorNotebook* Notebook() const
    {
        return dynamic_cast<CBrisaEditorNotebook*>(frame->GetEditorPane()->GetNotebook());
    }
    int DeviceValue(int nickname, const std::function<int(CCoreDeviceData&)>& read)
    {
        int value = -1;
        devices->ChangeData(nickname, [&](CDeviceData& data) {
            if (auto* core = dynamic_cast<CCoreDeviceData*>(&data))
                value = read(*core);
        });
        return value;
    }

    TempHome home;
    Boxes boxes;
    SimDaemon daemon;
    std::unique_ptr<SimDevices> devices;
    TestClock clock;
    MainFrame* frame = nullptr;
};

} // namespace editore2e
