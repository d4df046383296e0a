/*
 * Runs the whole program against a simulated bus: a processor's stored values are read up into its
 * node, two panels are built over that live data, and actions on them must come out as register
 * writes on the bus. The helpers decode the traffic back to page, register and value, so the test
 * compares what was sent, not only what the panels show. The read-up must finish before the node's
 * data is used.
 */
#include "panels/e2e/EditorProgram.h"

#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/processor/CLmDeviceData.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"
#include "widgets/zwxButton.h"

using namespace editore2e;

namespace {

constexpr int kProcessor = 3;

// The register writes the program sent to the processor: (page, register, value).
std::vector<std::array<int, 3>> WritesTo(Program& p, int nickname)
{
    std::vector<std::array<int, 3>> writes;
    for (const sonvia::SentEvent& sent : p.daemon.Bus().Sent()) {
        const auto& d = sent.event.data;
        // The size test comes first because five bytes are read: nickname, page high, page low,
        // register, value. For example 3, 1, 2, 10, 1 gives page 258, register 10, value 1.
        if (sent.event.vscpClass == 0 && sent.event.vscpType == 38 && d.size() >= 5 && d[0] == nickname)
            writes.push_back({d[1] << 8 | d[2], d[3], d[4]});
    }
    return writes;
}

// Whether the write reaches the bus within a few seconds.
bool SeesWrite(Program& p, const std::array<int, 3>& write)
{
    // Decodes the bus again at each poll; a matching write sent before the call also counts.
    return RunUntil(
        [&] {
            const auto writes = WritesTo(p, kProcessor);
            return std::find(writes.begin(), writes.end(), write) != writes.end();
        },
        std::chrono::seconds(5));
}

} // namespace

// A type-65 processor read up on line: its utility block arrives with the rest, and the SPL
// manager and analyser panels built over the node's data write the ON switch and the gain.
TEST(UtilityEndToEnd, PanelsOverAReadUpProcessor)
{
    // Declared before the program, so it outlives it.
    sonvia::EnabledTypeRows rows({65});
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    ASSERT_TRUE(p.devices->Add(kProcessor, 65));
    // Set on the device before going on line, so finding them in the node later shows that the
    // read-up carried them.
    p.devices->ChangeData(kProcessor, [](CDeviceData& data) {
        auto& lm = dynamic_cast<CLmDeviceData&>(data);
        lm.Utility.Ase.AseActive.value = 0;
        lm.Utility.Ase.Scenes[0].Name.SetName("Sunday");
        lm.Utility.Ase.Scenes[0].Events[1].TimeHH.value = 17;
        lm.Utility.Rta.MicGain.value = 3;
    });
    p.frame->GetOptions().m_accessLevel = 3;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kProcessor); }));
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kProcessor);
    ASSERT_NE(node, nullptr);
    auto* data = dynamic_cast<CLmDeviceData*>(node->GetLiveData());
    ASSERT_NE(data, nullptr);
    // The name comes back padded with spaces to 12 characters: 6 letters and 6 spaces.
    EXPECT_EQ(data->Utility.Ase.Scenes[0].GetName(), "Sunday      ");
    EXPECT_EQ(data->Utility.Ase.Scenes[0].Events[1].TimeHH.value, 17);
    EXPECT_EQ(data->Utility.Rta.MicGain.value, 3);

    auto* frame = new wxFrame(nullptr, wxID_ANY, "panels", wxPoint(0, 0), wxSize(1300, 700));
    frame->Show();
    auto* ase = new LmAsepanel(frame, &data->Utility.Ase, node, data->UsedOutputs());
    EXPECT_EQ(ase->GetProgramList()->GetString(0), "1 - Sunday      ");
    EXPECT_EQ(ase->GetDateText()->GetLabel(), LmAsepanel::ClockLine(data->Utility.Ase, data->IsModified()));
    const CBaseData& on = data->Utility.Ase.AseActive;
    wxCommandEvent click(wxEVT_BUTTON, LmAsepanel::kActiveId);
    // The event names the panel as its object but starts at the button, and rises to the panel as
    // a command event.
    click.SetEventObject(ase);
    ase->GetActiveButton()->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(ase->GetActiveButton()->IsChecked());
    const std::array<int, 3> onWrite{on.VscpInfo.page, on.VscpInfo.reg, 1};
    EXPECT_TRUE(SeesWrite(p, onWrite));
    // The device echoed it: the write is confirmed and the node stays connected.
    RunUntil([] { return true; });
    EXPECT_EQ(node->GetState(), DEVNODE_COM_ACTIVE);

    auto* rta = new LmRtapanel(frame, &data->Utility.Rta, node);
    rta->Move(0, 300);
    EXPECT_EQ(rta->GetGainList()->GetValue(), "Gain - 6dB");
    // SetSelection alone sends no event, so the choice is sent by hand; entry 1 must arrive as
    // register value 1.
    rta->GetGainList()->SetSelection(1);
    wxCommandEvent choice(wxEVT_COMBOBOX, LmRtapanel::kGainId);
    choice.SetEventObject(rta->GetGainList());
    choice.SetInt(1);
    rta->GetGainList()->GetEventHandler()->ProcessEvent(choice);
    const CBaseData& gain = data->Utility.Rta.MicGain;
    const std::array<int, 3> gainWrite{gain.VscpInfo.page, gain.VscpInfo.reg, 1};
    EXPECT_TRUE(SeesWrite(p, gainWrite));
    // Neither write may count as a preset change.
    EXPECT_EQ(data->GetPresetModified(), 0);
    RunUntil([] { return true; });
    EXPECT_EQ(node->GetState(), DEVNODE_COM_ACTIVE);
    frame->Destroy();
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
