#include "panels/e2e/EditorProgram.h"

#include <cmath>

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "editor/family/ChannelEqPages.h"
#include "panels/common/ValueField.h"
#include "panels/eq/EqTables.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/MouseDriver.h"
#include "widgets/plot/zwxGraphicPlot.h"

using namespace editore2e;

namespace {

constexpr int kAmplifier = 1;
constexpr int kProcessor = 2;
constexpr uint16_t kRegisterWrite = 38;

// The values the bus carried to a register of a device: page, register.
std::vector<int> WritesTo(sonvia::SimBus& bus, int nickname, int page, int reg)
{
    std::vector<int> values;
    for (const auto& sent : bus.Sent()) {
        const std::vector<uint8_t>& d = sent.event.data;
        if (sent.event.vscpClass == 0 && sent.event.vscpType == kRegisterWrite && d.size() >= 5 && d[0] == nickname &&
            d[1] == (page >> 8) && d[2] == (page & 0xFF) && d[3] == reg)
            values.push_back(d[4]);
    }
    return values;
}

// A page made by class name on a frame of its own over the node's data, as its creator
// would: node and data, then the channel index or output selector, Create, BuildPage.
template <class Page>
Page* PageOnFrame(const char* className, CDeviceNode* node, const std::function<void(Page&)>& setUp)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, className, wxPoint(0, 0), wxSize(1280, 500));
    auto* page = dynamic_cast<Page*>(wxClassInfo::FindClass(className)->CreateObject());
    page->SetPageData(node, node->GetLiveData());
    setUp(*page);
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1280, 500), 0);
    page->BuildPage();
    frame->Show();
    RunUntil([frame] { return frame->IsShownOnScreen(); });
    // The page takes the room its rows need once they are measured.
    for (int pass = 0; pass < 2; ++pass) {
        frame->SetClientSize(page->ContentSize() + wxSize(8, 8));
        page->SetSize(frame->GetClientSize());
        RunUntil([] { return true; });
    }
    return page;
}

// The curve's value at the point nearest the frequency.
double ValueAt(const zwxGraphicDataArray& curve, double hz)
{
    size_t nearest = 0;
    for (size_t i = 1; i < curve.GetCount(); ++i)
        if (std::abs(std::log(curve.Item(i).frequency / hz)) < std::abs(std::log(curve.Item(nearest).frequency / hz)))
            nearest = i;
    return curve.GetCount() ? curve.Item(nearest).value : 0.0;
}

// An active parametric band at 1 kHz, flat gain, the other bands of its EQ flat.
void OneBandAt1k(CStaticEq& eq, int band)
{
    for (CParEq& b : eq.Bands)
        b.Flat.value = 1;
    CParEq& b = eq.Bands[band];
    b.Type.value = 0;
    b.Flat.value = 0;
    b.Freq.value = 120;
    b.Gain.value = 76;
    b.Band.value = 19;
}

} // namespace

// A type-65 processor and a type-71 amplifier on line at level 2 with the advanced flag,
// their registry rows enabled for this process only: the processor's input EQ page and the
// amplifier's output page on test frames write to the devices and follow their changes.
TEST(ChannelEqEndToEnd, InputEqAndOutputPagesAgainstSimulatedDevices)
{
    sonvia::EnabledTypeRows rows{71, 65};
    Program p(wxSize(1500, 900), {{kAmplifier, 71}, {kProcessor, 65}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->ChangeData(kProcessor,
                          [](CDeviceData& data) { OneBandAt1k(dynamic_cast<CLmDeviceData&>(data).Inputs[0].StaticEq, 1); });
    p.devices->ChangeData(kAmplifier, [](CDeviceData& data) {
        auto& ruvo = dynamic_cast<CRuvoDeviceData&>(data);
        OneBandAt1k(ruvo.Outputs[2].StaticEq, 0);
        ruvo.Outputs[2].StaticEq.Bands[0].Gain.value = 106;
        for (CXovEq& filter : ruvo.Outputs[2].Xover.Filters)
            filter.Type.value = 25;
    });
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.frame->GetSettings().m_frequencyDrag = 1;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kAmplifier) && p.ReadUp(kProcessor); }));
    p.Command(MainFrame::ID_EDIT_MODE);
    RunUntil([] { return true; });
    const auto atDevice = [&](int nickname, const std::function<int(CDeviceData&)>& read) {
        int value = -1;
        p.devices->ChangeData(nickname, [&](CDeviceData& data) { value = read(data); });
        return value;
    };

    // Processor input A: +6 typed into band 2's gain reaches the device and the sum.
    CDeviceNode* processor = p.frame->m_deviceManager.FindNode(kProcessor);
    ASSERT_NE(processor, nullptr);
    auto* inEq = PageOnFrame<sonvia::ChannelInEqPage>("LmxIneqpanel", processor,
                                                      [](sonvia::ChannelInEqPage& page) { page.SetChannelIndex(0); });
    ASSERT_NE(inEq->GetSection(), nullptr);
    p.daemon.Bus().ClearSent();
    sonvia::ValueField& gain = inEq->GetSection()->GetRow(1)->GainField();
    gain.Box()->ChangeValue("+6");
    gain.Enter();
    EXPECT_TRUE(RunUntil([&] { return WritesTo(p.daemon.Bus(), kProcessor, 0x0108, 7) == std::vector<int>{106}; }));
    EXPECT_TRUE(RunUntil(
        [&] {
            return atDevice(kProcessor, [](CDeviceData& d) {
                       return dynamic_cast<CLmDeviceData&>(d).Inputs[0].StaticEq.Bands[1].Gain.value;
                   }) == 106;
        }));
    const auto& inSum = inEq->GetGraph()->GetTotalMagnitude();
    EXPECT_TRUE(RunUntil([&] { return std::abs(ValueAt(inSum, 1000.0) - 6.0) < 0.05; }))
        << ValueAt(inSum, 1000.0);
    inEq->GetParent()->Destroy();

    // Amplifier output 3: band 1's handle dragged sideways writes its frequency on output
    // 3's static EQ page, and the handle follows.
    CDeviceNode* amplifier = p.frame->m_deviceManager.FindNode(kAmplifier);
    ASSERT_NE(amplifier, nullptr);
    auto* out = PageOnFrame<sonvia::ChannelOutPage>("Ruvo4Outpanel", amplifier,
                                                    [](sonvia::ChannelOutPage& page) { page.SetOutputSelector(130); });
    ASSERT_NE(out->GetGraph(), nullptr);
    auto* ampData = dynamic_cast<CRuvoDeviceData*>(amplifier->GetLiveData());
    ASSERT_NE(ampData, nullptr);
    CParEq& band1 = ampData->Outputs[2].StaticEq.Bands[0];
    EXPECT_EQ(band1.Freq.VscpInfo.page, 0x1308);
    p.daemon.Bus().ClearSent();
    zwxGraphicPlot* plot = out->GetGraph()->GetPlot();
    const zwxFilterDragControl handle = plot->GetHandle(0);
    const wxPoint from = plot->ClientToScreen(plot->ValueToPixel(handle.frequency, handle.value));
    const wxPoint to = plot->ClientToScreen(plot->ValueToPixel(handle.frequency / 2.83, handle.value));
    ASSERT_TRUE(testkit::MouseDriver(plot).Drag(from, to, 4));
    ASSERT_TRUE(RunUntil([&] { return band1.Freq.value <= 95; })) << band1.Freq.value;
    RunUntil([] { return true; });
    const int dragged = band1.Freq.value;
    EXPECT_TRUE(RunUntil(
        [&] {
            const std::vector<int> writes = WritesTo(p.daemon.Bus(), kAmplifier, 0x1308, band1.Freq.VscpInfo.reg);
            return !writes.empty() && writes.back() == dragged;
        }));
    EXPECT_TRUE(RunUntil(
        [&] {
            return atDevice(kAmplifier, [](CDeviceData& d) {
                       return dynamic_cast<CRuvoDeviceData&>(d).Outputs[2].StaticEq.Bands[0].Freq.value;
                   }) == dragged;
        }));
    EXPECT_NEAR(plot->GetHandle(0).frequency, sonvia::FreqIndexToHz(dragged), 0.01);

    // A 24 dB/oct Butterworth high-pass set at the device on filter 1: once the node's
    // refresh codes reach the page, the row shows it and the sum lies far down three
    // octaves below its 1 kHz.
    CXovEq& highPass = ampData->Outputs[2].Xover.Filters[0];
    const auto& sum = out->GetGraph()->GetTotalMagnitude();
    ASSERT_GT(ValueAt(sum, 125.0), -1.0);
    ASSERT_TRUE(p.devices->SendControl(kAmplifier, 19, 7, 0, {19}));
    ASSERT_TRUE(RunUntil([&] { return highPass.Type.value == 19; })) << highPass.Type.value;
    out->UpdatePage(kAmplifier, 19, 7, 0);
    EXPECT_EQ(out->GetXover()->GetRow(0)->GetTypeList()->GetSelection(), sonvia::XoverTypeToListIndex(19));
    EXPECT_LT(ValueAt(sum, 125.0), -40.0);
    out->GetParent()->Destroy();

    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
