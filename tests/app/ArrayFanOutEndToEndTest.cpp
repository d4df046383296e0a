// The array editor's fan-out in the whole program, on line against the simulated daemon:
// five loudspeakers of group 1 with group link on, four of them in one array; the changes
// are made on the array editor's pages.
#include "OnLineBench.h"

#include <wx/clrpicker.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/textctrl.h>

#include "array/ArrayEqPanels.h"
#include "array/ArrayPanels.h"
#include "array/CArrayEditorNotebook.h"
#include "canvas/CArrayShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "net/Msg4Vscp.h"
#include "panels/common/ValueField.h"
#include "panels/eq/PresetExchange.h"

using namespace sonvia::test;
using sonvia::SimDevices;
using sonvia::SimEvent;

namespace {

// A unlocked, B lock type 2, C lock type 0, D put in boot mode: the array; E outside it.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5;

struct FanOutBench : OnLineBench {
    FanOutBench()
        : OnLineBench(
              [](SimDevices& sim) {
                  for (int n : {A, B, C, D, E}) {
                      sim.Add(n, 32);
                      sim.ChangeData(n, [n](CDeviceData& data) {
                          data.SetConfigValue3(1);
                          if (n == B || n == C) {
                              data.SetDeviceLocked(1);
                              data.SetLockType(n == B ? 2 : 0);
                          }
                      });
                  }
              },
              wxSize(1100, 700))
    {
    }
    // The register writes sent since the last call, as (nickname, page, register, value).
    std::vector<std::vector<int>> Writes()
    {
        std::vector<std::vector<int>> found;
        for (const auto& sent : daemon.Bus().Sent())
            if (sent.event.vscpClass == 0 && sent.event.vscpType == 38 && sent.event.data.size() == 5) {
                const auto& d = sent.event.data;
                found.push_back({d[0], d[1] << 8 | d[2], d[3], d[4]});
            }
        daemon.Bus().ClearSent();
        return found;
    }
    // What a whole band is sent as (a preset load, a paste, ENABLE on): flat, frequency,
    // gain, bandwidth, slope, type, then its own flat value; bands 1 to 5 in row order.
    static std::vector<ParameterMessage> BankWrites(const CStaticEqArray& bank)
    {
        std::vector<ParameterMessage> all;
        for (int k = 0; k < 5; ++k) {
            const CParEqArray& band = bank.Bands[static_cast<size_t>(k)];
            const std::pair<const CBaseData*, int> order[] = {
                {&band.Flat, 1},           {&band.Freq, band.Freq.value},   {&band.Gain, band.Gain.value},
                {&band.Band, band.Band.value}, {&band.Slope, band.Slope.value}, {&band.Type, band.Type.value},
                {&band.Flat, band.Flat.value}};
            for (const auto& [p, value] : order)
                all.push_back(ParameterMessage::Make(p->VscpInfo.page, p->VscpInfo.reg, p->VscpInfo.size, value));
        }
        return all;
    }
    // What A and B each get from the messages, in order: A's writes, then B's, per message.
    static std::vector<std::vector<int>> ToAAndB(const std::vector<ParameterMessage>& messages)
    {
        std::vector<std::vector<int>> writes;
        for (const ParameterMessage& m : messages)
            for (int n : {A, B})
                writes.push_back({n, m.bytes[0] << 8 | m.bytes[1], m.bytes[2], m.bytes[4]});
        return writes;
    }
    // Every message through the manager, as the array editor's Edit page hands them on.
    void FanOut(const std::vector<ParameterMessage>& messages)
    {
        for (const ParameterMessage& m : messages)
            Frame().m_arrayManager.ApplyToMembers(array, m);
    }
    // The page of the array editor the pane shows.
    template <class Page>
    Page* EditorPage()
    {
        auto* notebook = dynamic_cast<CArrayEditorNotebook*>(Frame().GetEditorPane()->GetNotebook());
        return notebook ? dynamic_cast<Page*>(notebook->GetSlotPage(0)) : nullptr;
    }
    static void Send(wxWindow* control, wxEventType type)
    {
        wxCommandEvent event(type, control->GetId());
        event.SetEventObject(control);
        control->GetEventHandler()->ProcessEvent(event);
        Flush();
    }
    // Runs what the panels queued: their notifications to the Edit page.
    static void Flush()
    {
        wxTheApp->ProcessPendingEvents();
        wxYield();
    }
    int DeviceValue(int nickname, const std::function<int(CCoreDeviceData&)>& read)
    {
        int value = -1;
        devices->ChangeData(nickname, [&](CDeviceData& data) { value = read(static_cast<CCoreDeviceData&>(data)); });
        return value;
    }
    static int ProgramValue(CDeviceNode* node, const std::function<int(CCoreDeviceData&)>& read)
    {
        return read(*static_cast<CCoreDeviceData*>(node->GetLiveData()));
    }

    CArrayShape* array = nullptr;
};

int Level(CCoreDeviceData& d)
{
    return d.Inputs[0].Level.Level.value;
}

} // namespace

TEST(ArrayFanOutEndToEnd, OnlyFreeMembersAreWrittenAndOffLineNothingIsSent)
{
    FanOutBench b;
    ASSERT_TRUE(b.daemon.Started()) << b.daemon.Error();
    ASSERT_TRUE(b.TickUntil([&] { return b.Connected(A) && b.Connected(B) && b.Connected(C) && b.Connected(D) &&
                                         b.Connected(E); }));
    MainFrame& f = b.Frame();
    f.m_settings.m_groupLink = 1;
    ASSERT_EQ(b.Node(B)->GetLiveData()->GetLockType(), 2);
    ASSERT_TRUE(b.Node(C)->GetLiveData()->IsDeviceLocked());
    ASSERT_EQ(b.Node(C)->GetLiveData()->GetLockType(), 0);

    b.shell->Command(MainFrame::ID_CREATE_ARRAY);
    b.array = f.m_arrayManager.FindArrayByName("ARRAY0");
    ASSERT_NE(b.array, nullptr);
    ShapeList members;
    for (int n : {A, B, C, D})
        members.push_back(DesktopShapeCanvas::ShapeOf(b.Node(n)->GetShape()));
    f.m_arrayManager.AssignToArray(members, b.array);

    // D's boot loader entered by a request on the bus; its heartbeats tell the program.
    const int sender = b.daemon.Bus().Attach();
    SimEvent enter;
    enter.vscpType = 12;
    enter.data = {static_cast<uint8_t>(D)};
    b.daemon.Bus().Send(sender, enter);
    b.daemon.Bus().Detach(sender);
    ASSERT_TRUE(b.TickUntil([&] { return b.Node(D)->IsBootLoader(); }, 5));
    ASSERT_EQ(DesktopShapeCanvas::ShapeOf(b.Node(D)->GetShape())->GetParentShape(), b.array);
    b.Writes();

    // The array's editor in SETUP mode: a colour for the array, and nothing sent.
    f.SelectArray(b.array);
    f.OpenEditor();
    FanOutBench::Flush();
    auto* setup = b.EditorPage<ArraySetuppanel>();
    ASSERT_NE(setup, nullptr);
    wxColourPickerCtrl* picker = setup->GetProperties()->GetColourPicker();
    picker->SetColour(wxColour(220, 120, 0));
    wxColourPickerEvent picked(picker, picker->GetId(), picker->GetColour());
    picker->GetEventHandler()->ProcessEvent(picked);
    FanOutBench::Flush();
    EXPECT_EQ(b.array->m_data.m_colour, wxColour(220, 120, 0));
    // The workspace with the coloured array, and the Setup page below it.
    SaveShot(&f, "array-workspace-setup", "i41-");

    b.shell->Command(MainFrame::ID_EDIT_MODE);
    FanOutBench::Flush();
    auto* edit = b.EditorPage<ArrayMainpanel>();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(b.Writes().empty());
    SaveShot(&f, "array-edit", "i41-");

    // A level of -3 dB typed on the Edit page: one write each to A and B, on the wire as
    // the daemon takes it.
    const size_t mark = b.daemon.LineCount();
    const int before = b.DeviceValue(C, Level);
    sonvia::ValueField& level = edit->GetLevel()->LevelField();
    level.Box()->ChangeValue("-3");
    level.Enter();
    FanOutBench::Flush();
    EXPECT_EQ(b.Writes(), (std::vector<std::vector<int>>{{A, 0x0100, 1, 135}, {B, 0x0100, 1, 135}}));
    const std::vector<std::string> lines = b.daemon.LinesSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SEND 0,0,38,0,0,-,1,1,0,1,135\r\n"), lines.end());
    EXPECT_EQ(b.DeviceValue(A, Level), 135);
    EXPECT_EQ(b.DeviceValue(B, Level), 135);
    for (int n : {C, D, E})
        EXPECT_EQ(b.DeviceValue(n, Level), before) << n;
    EXPECT_EQ(FanOutBench::ProgramValue(b.Node(E), Level), before);

    // Notch chosen on band 2: type, gain 0, bandwidth 19, slope 0, in that order.
    const std::vector<ParameterMessage> notch = {
        ParameterMessage::Make(0x0108, 6, 1, 1), ParameterMessage::Make(0x0108, 7, 1, 0),
        ParameterMessage::Make(0x0108, 8, 1, 19), ParameterMessage::Make(0x0108, 11, 1, 0)};
    ArrayStaticEqpanel* eq = edit->GetStaticEq();
    wxComboBox* types = eq->GetArrayRow(1)->GetTypeList();
    types->SetSelection(1);
    FanOutBench::Send(types, wxEVT_COMBOBOX);
    EXPECT_EQ(b.Writes(), FanOutBench::ToAAndB(notch));

    // A preset loaded on the Edit page: 35 writes each, in row order.
    CStaticEqArray bank(b.array->m_data.m_eq);
    for (int k = 0; k < 5; ++k) {
        bank.Bands[static_cast<size_t>(k)].Freq.value = 50 + 10 * k;
        bank.Bands[static_cast<size_t>(k)].Gain.value = 60 + k;
        bank.Bands[static_cast<size_t>(k)].Flat.value = 0;
    }
    const std::vector<ParameterMessage> paste = FanOutBench::BankWrites(bank);
    ASSERT_EQ(paste.size(), 35u);
    const auto band5Freq = [](CCoreDeviceData& d) { return d.Inputs[0].StaticEq.Bands[4].Freq.value; };
    const int cBand5 = b.DeviceValue(C, band5Freq);
    const wxString temp = wxFileName::CreateTempFileName("arraypeq");
    const wxString path = temp + ".peq";
    ASSERT_TRUE(bank.SaveXmlFile(path));
    sonvia::SetPresetFileAnswer([&](const wxString&) { return path; });
    EXPECT_TRUE(eq->LoadPreset());
    sonvia::SetPresetFileAnswer({});
    wxRemoveFile(path);
    wxRemoveFile(temp);
    FanOutBench::Flush();
    EXPECT_EQ(b.Writes(), FanOutBench::ToAAndB(paste));
    EXPECT_EQ(b.DeviceValue(B, band5Freq), 90);
    EXPECT_EQ(b.DeviceValue(C, band5Freq), cBand5);

    b.shell->Command(MainFrame::ID_LIVE_MODE);
    FanOutBench::Flush();
    ASSERT_NE(b.EditorPage<ArrayLivepanel>(), nullptr);
    SaveShot(&f, "array-info", "i41-");

    // Off line: the members' data follow, nothing goes out.
    b.shell->Command(MainFrame::ID_OFFLINE);
    ASSERT_FALSE(f.IsOnline());
    b.Writes();
    b.FanOut({ParameterMessage::Make(0x0100, 1, 1, 100)});
    EXPECT_EQ(FanOutBench::ProgramValue(b.Node(A), Level), 100);
    EXPECT_EQ(FanOutBench::ProgramValue(b.Node(B), Level), 100);
    EXPECT_EQ(FanOutBench::ProgramValue(b.Node(C), Level), before);
    EXPECT_TRUE(b.Writes().empty());
    EXPECT_EQ(b.DeviceValue(A, Level), 135);
}
