#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "app/AppFixture.h"
#include "app/MainFrame.h"
#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "net/NetFakes.h"
#include "net/SimDaemon.h"
#include "panels/common/ColourButton.h"
#include "panels/common/ValueField.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/LimiterSection.h"
#include "vscpd-sim/SimDevices.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxVumBar.h"

using namespace sonvia::test;
using sonvia::SimDevices;

namespace {

class Boxes : public wxModalDialogHook {
public:
    Boxes() { Register(); }
    ~Boxes() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(dialog))
            messages.push_back(box->GetMessage());
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    std::vector<wxString> messages;
};

class TestClock : public ManualClock {
public:
    int TimerPeriod(int) override { return 3600 * 1000; }
};

// Runs events until the condition holds or the time (a page-timer period and its slack)
// is up.
bool WithinMs(const std::function<bool()>& done, int ms)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        wxTheApp->ProcessPendingEvents();
        wxYield();
        wxMilliSleep(5);
    }
    return true;
}

constexpr int kSatellite = 1;
constexpr int kSubwoofer = 2;

// The program on line with a simulated satellite and subwoofer, read up, in EDIT mode.
struct Program {
    Program()
    {
        SimDevices::Options options;
        options.vendorIndex = 0;
        const auto start = std::chrono::steady_clock::now();
        options.nowMs = [start] {
            return 10 * std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                            .count();
        };
        devices = std::make_unique<SimDevices>(daemon.Bus(), options);
        devices->Add(kSatellite, 32);
        devices->Add(kSubwoofer, 33);
        frame = new MainFrame;
        frame->SetNetClock(clock);
        NetConfig& config = frame->m_netManager.GetConfig();
        config.vscpIfs.clear();
        for (int i = 0; i < 2; ++i) {
            auto entry = std::make_unique<VscpDaemonIfEntry>();
            entry->host = daemon.Host();
            entry->username = kUser;
            entry->password = kPassword;
            config.vscpIfs.push_back(std::move(entry));
        }
        config.SelectedInterface = NetConfig::kRemoteDaemon;
        frame->m_netManager.SelectInterface();
        frame->Create(nullptr, MainFrame::kId, "SonviaQZ", wxPoint(0, 0), wxSize(1500, 900));
        frame->Show();
        RunUntil([this] { return frame->IsShownOnScreen(); }, std::chrono::seconds(5));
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
    // One second of the network's scan per step, the devices getting real time too.
    bool TickUntil(const std::function<bool()>& done, int seconds = 60)
    {
        for (int i = 0; i < seconds && !done(); ++i) {
            RunUntil([] { return true; });
            wxMilliSleep(120);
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

} // namespace

TEST(SpeakerEditorEndToEnd, LevelPageAgainstSimulatedDevices)
{
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kSatellite) && p.ReadUp(kSubwoofer); }));
    p.Command(MainFrame::ID_EDIT_MODE);
    RunUntil([] { return true; });

    // A double click on the satellite's shape opens its editor on the level tab; the
    // device is asked for its live data.
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    auto* shape = dynamic_cast<CSonviaShape*>(node->GetShape());
    ASSERT_NE(shape, nullptr);
    auto* canvas = dynamic_cast<DesktopShapeCanvas*>(p.frame->GetCanvasWindow());
    ASSERT_NE(canvas, nullptr);
    const wxRect box = shape->GetBoundingBox();
    // A point of the shape that no face control covers.
    wxPoint centre = canvas->ClientToScreen(canvas->LP2DP(wxPoint(box.x + 2, box.y + 2)));
    for (int y = box.y + 1; y < box.GetBottom(); y += 2)
        for (int x = box.x + 1; x < box.GetRight(); x += 4) {
            const wxPoint at = canvas->ClientToScreen(canvas->LP2DP(wxPoint(x, y)));
            if (wxFindWindowAtPoint(at) == canvas) {
                centre = at;
                y = box.GetBottom();
                break;
            }
        }
    wxUIActionSimulator mouse;
    mouse.MouseMove(centre);
    RunUntil([] { return true; });
    mouse.MouseDblClick();
    ASSERT_TRUE(RunUntil([&] { return p.Notebook() != nullptr; }, std::chrono::seconds(10)))
        << box.x << "," << box.y << " " << box.width << "x" << box.height << " at " << centre.x << "," << centre.y
        << " canvas " << canvas->GetScreenRect().x << "," << canvas->GetScreenRect().y << " "
        << canvas->GetScreenRect().width << "x" << canvas->GetScreenRect().height << " shown "
        << canvas->IsShownOnScreen() << " open " << p.frame->IsEditorOpen() << " mode " << p.frame->GetMode() << " boxes " << (p.boxes.messages.empty() ? wxString() : p.boxes.messages[0]) << " under "
        << (wxFindWindowAtPoint(centre) ? wxFindWindowAtPoint(centre)->GetClassInfo()->GetClassName() : L"none");
    EXPECT_TRUE(RunUntil([&] { return p.devices->IsLive(kSatellite); }, std::chrono::seconds(10)));
    auto* page = dynamic_cast<sonvia::LevelPage*>(p.Notebook()->GetSlotPage(0));
    ASSERT_NE(page, nullptr);

    // The input meter follows the device's measurement events.
    auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(RunUntil([&] { return data->Inputs[0].Vum.Reading.value != 0; }, std::chrono::seconds(10)));
    EXPECT_TRUE(RunUntil([&] { return page->GetInputStrip()->GetInputMeter()->GetBar()->GetCurrentIndex() != 0; },
                         std::chrono::seconds(5)));

    // The input fader dragged by the mouse reaches the device.
    zwxFader* fader = page->GetInputStrip()->GetFader();
    const wxRect thumb = fader->GetThumbRect();
    const wxPoint grip = fader->ClientToScreen(wxPoint(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2));
    mouse.MouseMove(grip);
    RunUntil([] { return true; });
    mouse.MouseDown();
    RunUntil([] { return true; });
    mouse.MouseMove(grip + wxPoint(0, 40));
    RunUntil([] { return true; });
    mouse.MouseUp();
    ASSERT_TRUE(RunUntil([&] { return data->Inputs[0].Level.Level.value != 150; }, std::chrono::seconds(5)));
    const int moved = data->Inputs[0].Level.Level.value;
    EXPECT_TRUE(RunUntil([&] { return p.DeviceValue(kSatellite, [](CCoreDeviceData& d) {
                                   return d.Inputs[0].Level.Level.value;
                               }) == moved; },
                         std::chrono::seconds(5)));

    // A change made at the device shows in the open page within a page-timer period.
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 17, 6, 4, {170}));
    wxTextCtrl* threshold = page->GetOutputStrip(0)->GetLimiter()->Threshold().Box();
    EXPECT_TRUE(WithinMs([&] { return threshold->GetValue() == "-10.0 dB"; }, 1200)) << threshold->GetValue();

    // Silenced: once the node leaves state 5 the strip says so and the meters are dark
    // within a second.
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kSatellite, silent);
    ASSERT_TRUE(p.TickUntil([&] { return node->GetState() != DEVNODE_COM_ACTIVE; }));
    EXPECT_TRUE(WithinMs(
        [&] {
            return page->GetStrip()->GetStateButton()->GetLabel() == BrisaNodeStatepanel::StateWord(*node) &&
                   data->Inputs[0].Vum.Reading.value == 0 &&
                   page->GetInputStrip()->GetInputMeter()->GetBar()->GetCurrentIndex() == 0;
        },
        1200));
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
