#include "panels/e2e/EditorProgram.h"

#include <wx/stattext.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/processor/LmxGeqPages.h"
#include "model/CGeq28.h"
#include "panels/eq/GraphicEq.h"
#include "widgets/MouseDriver.h"
#include "widgets/zwxFader.h"

using namespace editore2e;

namespace {

constexpr int kProcessor = 2;
constexpr uint16_t kRegisterWrite = 38;

// Whether the bus carried (page, register, value) to the device.
bool Carried(sonvia::SimBus& bus, int nickname, int page, int reg, int value)
{
    for (const auto& sent : bus.Sent()) {
        const std::vector<uint8_t>& d = sent.event.data;
        if (sent.event.vscpClass == 0 && sent.event.vscpType == kRegisterWrite && d.size() >= 5 && d[0] == nickname &&
            (d[1] << 8 | d[2]) == page && d[3] == reg && d[4] == value)
            return true;
    }
    return false;
}

} // namespace

// Level 2 with the advanced flag: the graphic EQ of input A on a test frame over the
// processor's data. A dragged fader reaches the device; a gain set at the device shows on
// its strip once its refresh codes are handed to the page.
TEST(GraphicEqEndToEnd, FaderAndDeviceChangeAgainstASimulatedProcessor)
{
    sonvia::EnabledTypeRows rows{65};
    Program p(wxSize(1500, 900), {{kProcessor, 65}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kProcessor); }));
    CDeviceNode* processor = p.frame->m_deviceManager.FindNode(kProcessor);
    ASSERT_NE(processor, nullptr);
    auto* data = dynamic_cast<CLmDeviceData*>(processor->GetLiveData());
    ASSERT_NE(data, nullptr);
    CGeq28& block = data->Inputs[0].Geq;

    auto* frame = new wxFrame(nullptr, wxID_ANY, "graphic EQ", wxPoint(0, 0), wxSize(1300, 400));
    auto* page = dynamic_cast<LmxGeqpanel*>(wxClassInfo::FindClass("LmxGeqpanel")->CreateObject());
    ASSERT_NE(page, nullptr);
    page->SetPageData(processor, data);
    page->SetChannelIndex(0);
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1300, 400), 0);
    page->BuildPage();
    frame->SetClientSize(page->ContentSize() + wxSize(20, 20));
    frame->Show();
    ASSERT_TRUE(RunUntil([frame] { return frame->IsShownOnScreen(); }));
    page->SetSize(frame->GetClientSize());
    page->Layout();
    RunUntil([] { return true; });

    // Band 10's fader dragged down by the mouse: its gain register 13 of page 0x010A.
    LmGeqlnCtrlpanel* strip = page->GetGeq()->GetStrip(10);
    ASSERT_TRUE(strip->GetFader()->IsEnabled());
    const int before = block.Bands[10].Gain.value;
    zwxFader* fader = strip->GetFader();
    const wxRect thumb = fader->GetThumbRect();
    const wxPoint grip = fader->ClientToScreen(wxPoint(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2));
    ASSERT_TRUE(testkit::MouseDriver(fader).Drag(grip, grip + wxPoint(0, 30), 4));
    ASSERT_TRUE(RunUntil([&] { return block.Bands[10].Gain.value != before; }));
    const int moved = block.Bands[10].Gain.value;
    EXPECT_LT(moved, before);
    auto atDevice = [&](int band) {
        int value = -1;
        p.devices->ChangeData(kProcessor, [&](CDeviceData& device) {
            if (auto* lm = dynamic_cast<CLmDeviceData*>(&device))
                value = lm->Inputs[0].Geq.Bands[band].Gain.value;
        });
        return value;
    };
    EXPECT_TRUE(RunUntil([&] { return atDevice(10) == moved; })) << atDevice(10);
    EXPECT_TRUE(Carried(p.daemon.Bus(), kProcessor, 0x010A, 13, moved));

    // Band 5 set to +4.8 dB at the device reaches the node's data; the strip shows it once
    // the page gets the node's refresh codes.
    ASSERT_TRUE(p.devices->SendControl(kProcessor, 1, 10, 8, {100}));
    ASSERT_TRUE(RunUntil([&] { return block.Bands[5].Gain.value == 100; }))
        << block.Bands[5].Gain.value;
    auto* shown = page->GetGeq()->GetStrip(5)->GetValueText();
    EXPECT_NE(shown->GetLabel(), "4.8");
    page->UpdatePage(kProcessor, 1, 10, 8);
    EXPECT_EQ(shown->GetLabel(), "4.8");
    EXPECT_FLOAT_EQ(page->GetGeq()->GetStrip(5)->GetFader()->GetValue(), 100.0f);
    frame->Destroy();

    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
