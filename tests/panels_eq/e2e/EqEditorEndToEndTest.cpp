#include "support/Wait.h"
#include "panels/e2e/EditorProgram.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "devices/scales/ValueScales.h"
#include "editor/loudspeaker/BrisaGlobalPages.h"
#include "editor/loudspeaker/DynEqPage.h"
#include "editor/loudspeaker/InEqPage.h"
#include "editor/loudspeaker/OutEqPage.h"
#include "panels/common/ColourButton.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/plot/OverallResponsePlot.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/MouseDriver.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxVumBar.h"

using namespace editore2e;

namespace {

template <class Page>
std::pair<Page*, int> FindTab(CBrisaEditorNotebook& notebook, int output = -1)
{
    for (size_t i = 0; i < notebook.GetPageCount(); ++i) {
        auto* page = dynamic_cast<Page*>(notebook.GetPage(i));
        if constexpr (std::is_same_v<Page, sonvia::OutEqPage>) {
            if (page && page->OutputIndex() != output)
                continue;
        }
        if (page)
            return {page, static_cast<int>(i)};
    }
    return {nullptr, -1};
}

// On line at level 2 with the advanced flag and the frequency drag, the satellite read up,
// EDIT mode and its editor open; null when a step fails.
CBrisaEditorNotebook* OpenSatelliteEditor(Program& p)
{
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.frame->GetSettings().m_frequencyDrag = 1;
    p.Command(MainFrame::ID_ONLINE);
    if (!p.frame->IsOnline() || !p.TickUntil([&] { return p.ReadUp(kSatellite); }))
        return nullptr;
    p.Command(MainFrame::ID_EDIT_MODE);
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    p.frame->SetSelectionSource([node] { return MainFrame::Selection{{node, nullptr}}; });
    p.Command(MainFrame::ID_OPEN_EDITOR);
    return RunUntil([&] { return p.Notebook() != nullptr; }) ? p.Notebook() : nullptr;
}

} // namespace

// EDIT mode at level 2 with the advanced flag: the input EQ's typed gain and a dragged
// handle reach the device and the curve; on "Out Low" a crossover type and an EQ gain
// changed at the device show in rows and curve within a page-timer period, and a crossover
// chosen on "Out Low" shows on "Global" when that tab is entered.
TEST(EqEditorEndToEnd, InputEqAndOutLowAgainstASimulatedSatellite)
{
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->ChangeData(kSatellite, [](CDeviceData& data) {
        auto& core = dynamic_cast<CCoreDeviceData&>(data);
        for (CParEq& band : core.Inputs[0].StaticEq.Bands)
            band.Flat.value = 1;
        CParEq& band2 = core.Inputs[0].StaticEq.Bands[1];
        band2.Type.value = 0;
        band2.Flat.value = 0;
        band2.Freq.value = 120;
        band2.Gain.value = 76;
        band2.Band.value = 19;
    });
    ASSERT_NE(OpenSatelliteEditor(p), nullptr);
    CBrisaEditorNotebook& notebook = *p.Notebook();
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    EXPECT_EQ(notebook.GetPageCount(), 7u);

    // "InEQ": +6 typed into band 2's gain.
    auto [inEq, inTab] = FindTab<sonvia::InEqPage>(notebook);
    ASSERT_NE(inEq, nullptr);
    EXPECT_EQ(notebook.GetPageText(inTab), "InEQ");
    notebook.SetSelection(inTab);
    RunUntil([] { return true; });
    sonvia::ValueField& gain = inEq->GetSection()->GetRow(1)->GainField();
    gain.Box()->ChangeValue("+6");
    gain.Enter();
    const auto deviceBand2 = [&](CBaseData CParEq::*param) {
        return p.DeviceValue(kSatellite,
                             [param](CCoreDeviceData& d) { return (d.Inputs[0].StaticEq.Bands[1].*param).value; });
    };
    EXPECT_TRUE(RunUntil([&] { return deviceBand2(&CParEq::Gain) == 106; }));
    ASSERT_TRUE(RunUntil([&] { return std::abs(inEq->GetGraph()->GetTotalMagnitude().Item(132).value - 6.0) < 0.05; }));

    // Band 2's handle dragged sideways: the device gets its new frequency, the handle follows.
    zwxGraphicPlot* plot = inEq->GetGraph()->GetPlot();
    // The pane takes the page's height once the page is shown: the plot stays in place only
    // after that.
    for (int turn = 0; turn < 10; ++turn) {
        const wxPoint place = plot->GetScreenPosition();
        ASSERT_TRUE(sonvia::test::WaitForRepaint(wxGetTopLevelParent(plot)));
        if (plot->GetScreenPosition() == place)
            break;
    }
    const zwxFilterDragControl handle = plot->GetHandle(1);
    const wxPoint from = plot->ClientToScreen(plot->ValueToPixel(handle.frequency, handle.value));
    const wxPoint to = plot->ClientToScreen(plot->ValueToPixel(handle.frequency / 2.83, handle.value));
    ASSERT_TRUE(testkit::MouseDriver(plot).Drag(from, to, 4));
    auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    ASSERT_TRUE(RunUntil([&] { return data->Inputs[0].StaticEq.Bands[1].Freq.value <= 95; }));
    RunUntil([] { return true; });
    const int dragged = data->Inputs[0].StaticEq.Bands[1].Freq.value;
    EXPECT_TRUE(RunUntil([&] { return deviceBand2(&CParEq::Freq) == dragged; }));
    EXPECT_NEAR(plot->GetHandle(1).frequency, sonvia::FreqIndexToHz(dragged), 0.01);

    // "Out Low": changes made at the device show in the rows and the curve.
    auto [low, lowTab] = FindTab<sonvia::OutEqPage>(notebook, 0);
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(notebook.GetPageText(lowTab), "Out Low");
    notebook.SetSelection(lowTab);
    RunUntil([] { return true; });
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 17, 7, 0, {7}));
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 17, 7, 1, {100}));
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 17, 8, 1, {96}));
    wxComboBox* type = low->GetXover()->GetRow(0)->GetTypeList();
    wxTextCtrl* band1Gain = low->GetSection()->GetRow(0)->GainField().Box();
    EXPECT_TRUE(RunUntil([&] { return type->GetSelection() == 7 && band1Gain->GetValue() == "+4.0 dB"; }))
        << type->GetSelection() << " " << band1Gain->GetValue();
    const auto& sum = low->GetGraph()->GetTotalMagnitude();
    // A 24 dB/oct low-pass at 500 Hz: three octaves above (point 172) the sum lies far down.
    EXPECT_TRUE(RunUntil([&] { return sum.Item(172).value < -40.0; })) << sum.Item(172).value;

    // "Global": the crossover of "Out Low" as it was; a 24 dB/oct Linkwitz-Riley chosen on
    // "Out Low" in place of the Butterworth shows when the tab is entered again, 3 dB further
    // down at the filter's 500 Hz (point 112).
    auto [global, globalTab] = FindTab<sonvia::GlobalPage>(notebook);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(notebook.GetPageText(globalTab), "Global");
    const auto globalAt500 = [plot = global->GetPlotPanel()] { return plot->GetTotalMagnitude(0).Item(112).value; };
    notebook.SetSelection(globalTab);
    RunUntil([] { return true; });
    const double butterworth = globalAt500();
    notebook.SetSelection(lowTab);
    RunUntil([] { return true; });
    type->SetSelection(9);
    wxCommandEvent choose(wxEVT_COMBOBOX, type->GetId());
    choose.SetEventObject(type);
    type->GetEventHandler()->ProcessEvent(choose);
    ASSERT_TRUE(RunUntil([&] { return data->Outputs[0].Xover.Filters[0].Type.value != 7; }));
    notebook.SetSelection(globalTab);
    EXPECT_TRUE(RunUntil([&] { return std::abs(globalAt500() - (butterworth - 3.01)) < 0.05; }))
        << butterworth << " " << globalAt500();
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}

// EDIT mode at level 2 with the advanced flag on the dynamic EQ tab: the live data follow
// the tab, the band meters the device's readings; an on/off and a typed gain reach the
// device and the sum, a dragged handle its frequency, a shape set at the device shows in
// row and curve; the meters go dark once the device falls silent.
TEST(EqEditorEndToEnd, DynamicEqAgainstASimulatedSatellite)
{
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->ChangeData(kSatellite, [](CDeviceData& data) {
        for (CDynEq& band : dynamic_cast<CCoreDeviceData&>(data).Inputs[0].DynamicEq.Bands) {
            band.Type.value = 0;
            band.Freq.value = 120;
            band.Gain.value = 76;
            band.Band.value = 19;
            band.Byp.value = 0;
        }
    });
    // Handles move in frequency only.
    p.frame->GetSettings().m_gainDrag = 0;
    ASSERT_NE(OpenSatelliteEditor(p), nullptr);
    CBrisaEditorNotebook& notebook = *p.Notebook();
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    ASSERT_TRUE(RunUntil([&] { return p.devices->IsLive(kSatellite, 1); }));

    // Level to DEQ: the level data off, the dynamic EQ's on.
    auto [deq, deqTab] = FindTab<sonvia::DynEqPage>(notebook);
    ASSERT_NE(deq, nullptr);
    EXPECT_EQ(notebook.GetPageText(deqTab), "DEQ");
    notebook.SetSelection(deqTab);
    EXPECT_TRUE(RunUntil([&] { return !p.devices->IsLive(kSatellite, 1) && p.devices->IsLive(kSatellite, 4); }));

    // Readings 10, 12, 14 in and 12, 4, 10 dynamic gain for input 1's three bands.
    const int in[3] = {10, 12, 14};
    const int gain[3] = {12, 4, 10};
    uint32_t word = 0;
    for (int b = 0; b < 3; ++b)
        word |= static_cast<uint32_t>(in[b]) << (10 * b) | static_cast<uint32_t>(gain[b]) << (10 * b + 5);
    ASSERT_TRUE(p.devices->SetMeasurement(kSatellite, 53, {word, 0}));
    sonvia::DynEqSection& section = *deq->GetSection();
    const auto metersLit = [&](bool lit) {
        for (int b = 0; b < 3; ++b) {
            sonvia::DynEqBand& band = *section.GetBand(b);
            if (band.GetLevelMeter()->GetBar()->LitLeds().empty() == lit ||
                band.GetGainMeter()->GetBar()->LitLeds().empty() == lit)
                return false;
        }
        return true;
    };
    EXPECT_TRUE(RunUntil([&] { return metersLit(true); }));

    // Band 2 switched on, then +6 typed into its gain: the device and the sum follow.
    auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    const auto deviceBand2 = [&](CBaseData CDynEq::*param) {
        return p.DeviceValue(kSatellite,
                             [param](CCoreDeviceData& d) { return (d.Inputs[0].DynamicEq.Bands[1].*param).value; });
    };
    sonvia::DynEqBand& band2 = *section.GetBand(1);
    band2.GetOnOffButton()->Click();
    EXPECT_TRUE(RunUntil([&] { return deviceBand2(&CDynEq::Byp) == 1; }));
    band2.GainField().Box()->ChangeValue("+6");
    band2.GainField().Enter();
    EXPECT_TRUE(RunUntil([&] { return deviceBand2(&CDynEq::Gain) == 106; }));
    sonvia::DynEqResponseGraph& graph = *deq->GetGraph();
    EXPECT_TRUE(RunUntil([&] { return std::abs(graph.GetTotalMagnitude().Item(132).value - 6.0) < 0.05; }))
        << graph.GetTotalMagnitude().Item(132).value;

    // Band 2's handle dragged sideways: the device gets the new frequency.
    zwxGraphicPlot* plot = graph.GetPlot();
    const zwxFilterDragControl handle = plot->GetHandle(1);
    const wxPoint from = plot->ClientToScreen(plot->ValueToPixel(handle.frequency, handle.value));
    const wxPoint to = plot->ClientToScreen(plot->ValueToPixel(handle.frequency / 2.83, handle.value));
    ASSERT_TRUE(testkit::MouseDriver(plot).Drag(from, to, 4));
    ASSERT_TRUE(RunUntil([&] { return data->Inputs[0].DynamicEq.Bands[1].Freq.value <= 95; }));
    RunUntil([] { return true; });
    const int dragged = data->Inputs[0].DynamicEq.Bands[1].Freq.value;
    EXPECT_TRUE(RunUntil([&] { return deviceBand2(&CDynEq::Freq) == dragged; }));
    EXPECT_EQ(deviceBand2(&CDynEq::Gain), 106);

    // A low shelf set at the device: the row's list and band 2's handle (0.71 of +6 dB).
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 1, 9, 17, {1}));
    EXPECT_TRUE(RunUntil(
        [&] {
            return band2.GetShapeList()->GetStringSelection() == "Low  Shelf" &&
                   std::abs(plot->GetHandle(1).value - 4.26) < 0.05;
        }))
        << band2.GetShapeList()->GetStringSelection() << " " << plot->GetHandle(1).value;

    // Silenced: the six meters read zero within a second of the node leaving state 5.
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kSatellite, silent);
    ASSERT_TRUE(p.TickUntil([&] { return node->GetState() != DEVNODE_COM_ACTIVE; }));
    EXPECT_TRUE(RunUntil([&] { return metersLit(false); }));
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
