/*
 * Checks that measurements set at a simulated amplifier light the band meters of a dynamic EQ
 * page. The device's packed word crosses the bus into the node's data, and the page draws it when
 * RefreshMeters is called. Live data has to be switched on before the measurement is set.
 */
#include "panels/e2e/EditorProgram.h"

#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "editor/amplifier/RuvoDyneqPages.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"

using namespace editore2e;

namespace {

constexpr int kAmplifier = 1;

} // namespace

// Output 2's dynamic EQ page of a four-channel amplifier on a frame of its own over the
// node's data; the test asks for the live data (no notebook does) and hands the meter ticks.
TEST(DynEqEndToEnd, AmplifierBandMetersLightFromTheDevicesMeasurements)
{
    sonvia::EnabledTypeRows rows{72};
    Program p(wxSize(1200, 800), {{kAmplifier, 72}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kAmplifier); }));
    CDeviceNode* amplifier = p.frame->m_deviceManager.FindNode(kAmplifier);
    ASSERT_NE(amplifier, nullptr);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "amplifier", wxPoint(0, 0), wxSize(1300, 500));
    auto* page = dynamic_cast<Ruvo4Dyneqpanel*>(wxCreateDynamicObject("Ruvo4Dyneqpanel"));
    // Catches both an unregistered class name and an object of another type, since either leaves
    // the pointer null.
    ASSERT_NE(page, nullptr);
    page->SetPageData(amplifier, amplifier->GetLiveData());
    page->SetChannelIndex(1);
    page->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(1300, 500), 0);
    page->BuildPage();
    frame->Show();
    ASSERT_TRUE(RunUntil([frame] { return frame->IsShownOnScreen(); }));
    sonvia::DynEqSection* section = page->GetSection();
    ASSERT_NE(section, nullptr);
    // Compares addresses: channel index 1 must bind the section to output 2's block in the node's
    // own data, not to a copy.
    EXPECT_EQ(section->GetBlock(), &dynamic_cast<CRuvoDeviceData&>(*amplifier->GetLiveData()).Outputs[1].DynamicEq);

    p.frame->m_netManager.WriteRegister(kAmplifier, 4, 1);
    ASSERT_TRUE(RunUntil([&] { return p.devices->IsLive(kAmplifier, 4); }));
    // Output 2's bands are in the second word: readings 10, 12, 14 in and 12, 4, 10 gain.
    const int in[3] = {10, 12, 14};
    const int gain[3] = {12, 4, 10};
    uint32_t word = 0;
    // Each band takes ten bits, level in the low five and gain above it: band 0 gives 10 | 12 << 5
    // = 394, band 1 starts at bit 10.
    for (int b = 0; b < 3; ++b)
        word |= static_cast<uint32_t>(in[b]) << (10 * b) | static_cast<uint32_t>(gain[b]) << (10 * b + 5);
    ASSERT_TRUE(p.devices->SetMeasurement(kAmplifier, 53, {0, word}));
    // Refreshes on each poll because no notebook ticks this page. A level bar must light exactly
    // as many LEDs as its reading; a gain bar just has to light.
    const auto lit = [&] {
        page->RefreshMeters();
        for (int b = 0; b < 3; ++b) {
            sonvia::DynEqBand& band = *section->GetBand(b);
            if (band.GetLevelMeter()->GetBar()->LitLeds().size() != static_cast<size_t>(in[b]) ||
                band.GetGainMeter()->GetBar()->LitLeds().empty())
                return false;
        }
        return true;
    };
    EXPECT_TRUE(RunUntil(lit));

    // No refresh may follow before the check, as the device still holds the non-zero word.
    page->ClearMeters();
    for (int b = 0; b < 3; ++b)
        EXPECT_TRUE(section->GetBand(b)->GetLevelMeter()->GetBar()->LitLeds().empty()) << b;
    frame->Destroy();
}
