#include "panels/e2e/EditorProgram.h"

#include <wx/textctrl.h>

#include "PageOnFrame.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/amplifier/CRuvoEditorNotebooks.h"
#include "editor/amplifier/RuvoPages.h"
#include "editor/processor/CLmxEditorNotebook.h"
#include "editor/processor/LmxPages.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayPanel.h"
#include "panels/level/OutputStrip.h"
#include "widgets/MouseDriver.h"
#include "widgets/zwxFader.h"

using namespace editore2e;

namespace {

constexpr int kAmplifier = 1;
constexpr int kProcessor = 2;
constexpr uint16_t kRegisterWrite = 38;

// The live-data registers (1, 4, 5 of page 0) the bus carried to a device: register, value.
std::vector<std::vector<int>> LiveWrites(sonvia::SimBus& bus, int nickname)
{
    std::vector<std::vector<int>> writes;
    for (const auto& sent : bus.Sent()) {
        const std::vector<uint8_t>& d = sent.event.data;
        if (sent.event.vscpClass != 0 || sent.event.vscpType != kRegisterWrite || d.size() < 5 || d[0] != nickname ||
            d[1] != 0 || d[2] != 0)
            continue;
        if (d[3] == 1 || d[3] == 4 || d[3] == 5)
            writes.push_back({d[3], d[4]});
    }
    return writes;
}

} // namespace

// An amplifier and a processor, their registry rows enabled for this process only.
TEST(ChannelEditorEndToEnd, AmplifierAndProcessorAgainstSimulatedDevices)
{
    sonvia::EnabledTypeRows rows{72, 65};
    Program p(wxSize(1500, 900), {{kAmplifier, 72}, {kProcessor, 65}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kAmplifier) && p.ReadUp(kProcessor); }));
    p.Command(MainFrame::ID_EDIT_MODE);
    RunUntil([] { return true; });

    // The amplifier's editor opens empty; closing it switches the live data off at the device.
    CDeviceNode* amplifier = p.frame->m_deviceManager.FindNode(kAmplifier);
    ASSERT_NE(amplifier, nullptr);
    p.frame->m_netManager.WriteRegister(kAmplifier, 5, 1);
    ASSERT_TRUE(RunUntil([&] { return p.devices->IsLive(kAmplifier); }));
    p.daemon.Bus().ClearSent();
    p.frame->SelectDevice(amplifier);
    p.frame->OpenEditor();
    ASSERT_TRUE(RunUntil([&] { return p.frame->GetEditorPane()->GetNotebook() != nullptr; }));
    CBaseEditorNotebook* notebook = p.frame->GetEditorPane()->GetNotebook();
    EXPECT_NE(dynamic_cast<CRuvo4EditorNotebook*>(notebook), nullptr);
    EXPECT_EQ(notebook->GetPageCount(), 0u);
    EXPECT_EQ(notebook->GetCaption(), "");
    p.frame->CloseEditor();
    EXPECT_TRUE(RunUntil([&] { return !p.devices->IsLive(kAmplifier); }));
    EXPECT_EQ(LiveWrites(p.daemon.Bus(), kAmplifier), (std::vector<std::vector<int>>{{1, 0}, {4, 0}, {5, 0}}));

    // The output level page on a test frame: output 3's fader dragged reaches the device.
    auto* ampFrame = new wxFrame(nullptr, wxID_ANY, "amplifier", wxPoint(0, 0), wxSize(1100, 450));
    auto* levels = BuildOnFrame<sonvia::ColumnPage>(ampFrame, "Ruvo4LevelOutpanel", amplifier);
    auto* ampData = dynamic_cast<CRuvoDeviceData*>(amplifier->GetLiveData());
    ASSERT_NE(ampData, nullptr);
    const int before = ampData->Outputs[2].Level.Level.value;
    zwxFader* fader = levels->PanelOf<sonvia::OutputStrip>(2)->GetFader();
    const wxRect thumb = fader->GetThumbRect();
    const wxPoint grip = fader->ClientToScreen(wxPoint(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2));
    ASSERT_TRUE(testkit::MouseDriver(fader).Drag(grip, grip + wxPoint(0, 30), 4));
    ASSERT_TRUE(RunUntil([&] { return ampData->Outputs[2].Level.Level.value != before; }));
    const int moved = ampData->Outputs[2].Level.Level.value;
    auto atDevice = [&] {
        int value = -1;
        p.devices->ChangeData(kAmplifier, [&](CDeviceData& data) {
            if (auto* ruvo = dynamic_cast<CRuvoDeviceData*>(&data))
                value = ruvo->Outputs[2].Level.Level.value;
        });
        return value;
    };
    EXPECT_TRUE(RunUntil([&] { return atDevice() == moved; })) << atDevice() << " " << moved;
    ampFrame->Destroy();

    // A delay of 480 samples (sent high byte first) set at the processor reaches the node's data and, handed on as the node's
    // refresh codes, the processor's delay page.
    CDeviceNode* processor = p.frame->m_deviceManager.FindNode(kProcessor);
    ASSERT_NE(processor, nullptr);
    auto* lmFrame = new wxFrame(nullptr, wxID_ANY, "processor", wxPoint(0, 0), wxSize(1600, 300));
    auto* delays = BuildOnFrame<sonvia::ColumnPage>(lmFrame, "LmxDelaypanel", processor);
    auto* lmData = dynamic_cast<CLmDeviceData*>(processor->GetLiveData());
    ASSERT_NE(lmData, nullptr);
    lmData->Outputs[0].Delay.DUnit.value = 1;
    delays->UpdatePage(kProcessor, 17, 2, 0);
    ASSERT_TRUE(p.devices->SendControl(kProcessor, 17, 2, 0, {0x00, 0x00, 0x01, 0xE0}));
    ASSERT_TRUE(RunUntil([&] { return lmData->Outputs[0].Delay.Dly.value == 480; }))
        << lmData->Outputs[0].Delay.Dly.value;
    wxTextCtrl* box = delays->PanelOf<sonvia::DelayPanel>(2)->Value().Box();
    EXPECT_NE(box->GetValue(), "10.000 ms");
    delays->UpdatePage(kProcessor, 17, 2, 0);
    EXPECT_EQ(box->GetValue(), "10.000 ms");
    lmFrame->Destroy();

    // Closing the editor of a demo amplifier sends nothing, nor does closing the editor of
    // the amplifier once it has gone off line.
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kAmplifier, silent);
    ASSERT_TRUE(p.TickUntil([&] { return amplifier->GetState() != DEVNODE_COM_ACTIVE; }));
    p.daemon.Bus().ClearSent();
    CDeviceNode* demo = p.frame->m_deviceManager.AddNode(72);
    ASSERT_NE(demo, nullptr);
    for (CDeviceNode* closed : {demo, amplifier}) {
        p.frame->SelectDevice(closed);
        p.frame->OpenEditor();
        ASSERT_TRUE(RunUntil([&] { return p.frame->GetEditorPane()->GetNotebook() != nullptr; }));
        p.frame->CloseEditor();
    }
    // A write to the processor after it goes the same way: once it is on the bus, anything
    // sent before it is too.
    p.frame->m_netManager.WriteRegister(kProcessor, 4, 0);
    ASSERT_TRUE(RunUntil([&] { return !LiveWrites(p.daemon.Bus(), kProcessor).empty(); }));
    EXPECT_TRUE(LiveWrites(p.daemon.Bus(), kAmplifier).empty());
    EXPECT_TRUE(LiveWrites(p.daemon.Bus(), demo->GetNickname()).empty());

    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
