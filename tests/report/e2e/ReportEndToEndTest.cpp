#include "panels/e2e/EditorProgram.h"

#include <algorithm>
#include <map>
#include <regex>

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "devices/DeviceTypeRegistry.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "dialogs/dlgDevicePrint.h"
#include "editor/loudspeaker/BrisaLayoutPages.h"
#include "panels/device/DeviceInfoPanels.h"
#include "report/CommandOutput.h"
#include "report/DeviceDataPrint.h"
#include "report/ReportFormat.h"

using namespace editore2e;

namespace {

// Answers the print dialog with "Print All" and all data; leaves other dialogs to the
// program's own hook.
class PrintAllHook : public wxModalDialogHook {
public:
    PrintAllHook() { Register(); }
    ~PrintAllHook() override { Unregister(); }
    int Enter(wxDialog* dialog) override
    {
        auto* print = dynamic_cast<dlgDevicePrint*>(dialog);
        if (print == nullptr)
            return wxID_NONE;
        static_cast<wxRadioBox*>(print->FindWindow(dlgDevicePrint::ID_PDataPrintChoose))->SetSelection(2);
        print->GetPrintAll()->SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, dlgDevicePrint::ID_PPrintAllCheckbox);
        event.SetInt(1);
        print->GetEventHandler()->ProcessEvent(event);
        shown = true;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}
    bool shown = false;
};

// Page `page` (1-based) of the PDF as a PNG in the screenshots folder of the working
// directory.
void Screenshot(const wxString& pdf, int page, const wxString& name)
{
    wxFileName shots(wxFileName::GetCwd(), "");
    shots.AppendDir("screenshots");
    shots.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    reporttest::CommandOutput(wxString::Format("pdftoppm -png -r 60 -f %d -l %d -singlefile %s %s", page, page, pdf,
                                               wxFileName(shots.GetPath(), name).GetFullPath()));
}

int PdfPages(const wxString& pdf)
{
    std::smatch pages;
    const std::string info = reporttest::CommandOutput("pdfinfo " + pdf);
    return std::regex_search(info, pages, std::regex("Pages: +(\\d+)")) ? std::stoi(pages[1]) : -1;
}

// Advanced mode at access level 2, then on line until the devices are read up.
bool OnLineDetailed(Program& p, const std::vector<int>& nicknames)
{
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.Command(MainFrame::ID_ONLINE);
    return p.frame->IsOnline() && p.TickUntil([&] {
        return std::all_of(nicknames.begin(), nicknames.end(), [&](int n) { return p.ReadUp(n); });
    });
}

// Sets the print data to write `report.pdf` in the program's home and prints all; the file
// holds the counted pages.
wxString PrintAllToPdf(Program& p)
{
    const wxString pdf = wxFileName(p.home.File("report.pdf").string()).GetFullPath();
    PrintOptions& options = p.frame->m_printOptions;
    options.GetPrintData().SetFilename(pdf);
    options.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    PrintAllHook hook;
    p.Command(MainFrame::ID_PRINT);
    EXPECT_TRUE(hook.shown);
    EXPECT_TRUE(wxFileExists(pdf));
    EXPECT_EQ(PdfPages(pdf), options.totalPages);
    return pdf;
}

} // namespace

// On line against the simulated daemon with a satellite and a subwoofer, detailed: Print
// All to a PDF file gives the counted pages, each with its footer, and the devices' data.
TEST(ReportEndToEnd, PrintAllOfTwoSimulatedLoudspeakersToPdf)
{
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->ChangeData(kSatellite, [](CDeviceData& data) {
        dynamic_cast<CCoreDeviceData&>(data).Inputs[0].Level.Level.value = 160;
    });
    ASSERT_TRUE(OnLineDetailed(p, {kSatellite, kSubwoofer}));

    const wxString pdf = PrintAllToPdf(p);
    const PrintOptions& options = p.frame->m_printOptions;
    EXPECT_EQ(options.totalPages, 6);

    const std::string text = reporttest::CommandOutput("pdftotext -layout " + pdf + " -");
    for (int page = 1; page <= options.totalPages; ++page)
        EXPECT_NE(text.find(wxString::Format("Page %d/%d", page, options.totalPages).ToStdString()), std::string::npos)
            << page;
    for (int nickname : {kSatellite, kSubwoofer}) {
        CDeviceNode* node = p.frame->m_deviceManager.FindNode(nickname);
        const auto& data = dynamic_cast<CCoreDeviceData&>(*node->GetLiveData());
        const wxString header = data.GetDeviceName() + " < ID:" + wxString::Format("%d", nickname) + " >";
        EXPECT_NE(text.find(header.ToStdString()), std::string::npos) << header;
        EXPECT_NE(text.find(("*" + node->GetTypeName() + "*").ToStdString()), std::string::npos);
    }
    EXPECT_NE(text.find(sonvia::FormatLevel(160).ToStdString()), std::string::npos);
    for (const char* expected : {"INPUT", "COMPRESSOR", "OUT LOW", "LIMITER", "XOVER1", "Network Device ID", "Output Low"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;

    // The inputs, outputs and graph pages of the satellite as pictures.
    const char* names[] = {"report-e2e-inputs", "report-e2e-outputs", "report-e2e-graph"};
    for (int page = 1; page <= 3; ++page)
        Screenshot(pdf, page, names[page - 1]);
}

// One supply reading sent by the device: the report prints the text that the setup page
// shows for it, the one of its row in the supply table.
TEST(ReportEndToEnd, SupplyReadingAsTheSetupPageShowsIt)
{
    Program p(wxSize(1500, 900), {{kSatellite, 32}});
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    ASSERT_TRUE(OnLineDetailed(p, {kSatellite}));
    p.Command(MainFrame::ID_SETUP_MODE);
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    const auto& data = dynamic_cast<CCoreDeviceData&>(*node->GetLiveData());
    p.frame->SetSelectionSource([node] { return MainFrame::Selection{{node, nullptr}}; });
    p.Command(MainFrame::ID_OPEN_EDITOR);
    sonvia::LayoutPage* setup = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        for (size_t n = 0; p.Notebook() && n < p.Notebook()->GetPageCount() && !setup; ++n)
            setup = dynamic_cast<sonvia::LayoutPage*>(p.Notebook()->GetPage(n));
        return setup != nullptr;
    }));
    ASSERT_TRUE(RunUntil([&] { return p.devices->IsLive(kSatellite); }));
    ASSERT_TRUE(p.devices->SetMeasurement(kSatellite, 54, {1u, 0u}));
    ASSERT_TRUE(RunUntil([&] { return data.Config.CfgSupply.value == 1; }));
    const wxStaticText* supply = setup->GetStatus()->Readings().supply;
    EXPECT_TRUE(RunUntil([&] { return supply->GetLabel() == "50%"; })) << supply->GetLabel();

    const std::string text = reporttest::CommandOutput("pdftotext -layout " + PrintAllToPdf(p) + " -");
    std::smatch printed;
    ASSERT_TRUE(std::regex_search(text, printed, std::regex(R"(Voltage Supply\(%\)\s+(\S+))"))) << text;
    EXPECT_EQ(printed[1].str(), "50%") << "CfgSupply " << data.Config.CfgSupply.value;
}

// A processor, a four-channel amplifier and a loudspeaker on line, their registry rows
// enabled in this process only, detailed: Print All gives the sum of the three counts in
// registry order, and the values changed on the devices.
TEST(ReportEndToEnd, PrintAllOfAProcessorAnAmplifierAndALoudspeakerToPdf)
{
    constexpr int kProcessor = 3;
    constexpr int kAmplifier = 4;
    const sonvia::EnabledTypeRows rows({64, 71});
    Program p;
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.devices->Remove(kSubwoofer);
    ASSERT_TRUE(p.devices->Add(kProcessor, 64));
    ASSERT_TRUE(p.devices->Add(kAmplifier, 71));
    p.devices->ChangeData(kProcessor, [](CDeviceData& data) {
        auto& lm = dynamic_cast<CLmDeviceData&>(data);
        lm.Outputs[0].Level.Gain.value = 37;
        CParEq& band = lm.Outputs[1].StaticEq.Bands[0];
        band.Type.value = 0;
        band.Freq.value = 77;
        band.Gain.value = 131;
        CSingleScene& event = lm.Utility.Ase.Scenes[0].Events[0];
        event.En.value = 1;
        event.Day.value = 7;
        event.TimeHH.value = 21;
        event.TimeMM.value = 5;
        event.Chan.value = 6;
        event.Par.value = 2;
        event.Val.value = 45;
    });
    p.devices->ChangeData(kAmplifier, [](CDeviceData& data) {
        dynamic_cast<CRuvoDeviceData&>(data).Outputs[3].Level.Level.value = 47;
    });
    ASSERT_TRUE(OnLineDetailed(p, {kSatellite, kProcessor, kAmplifier}));

    const wxString pdf = PrintAllToPdf(p);
    const PrintOptions& options = p.frame->m_printOptions;
    CDeviceManager& registry = p.frame->m_deviceManager;
    ASSERT_EQ(registry.GetNodeCount(), 3);
    // All data with the graph: processor 6, four-channel amplifier 5, loudspeaker 3.
    const std::map<int, int> expectedCounts = {{kSatellite, 3}, {kProcessor, 6}, {kAmplifier, 5}};
    std::map<int, int> firstPage;
    int sum = 0;
    for (int i = 0; i < registry.GetNodeCount(); ++i) {
        CDeviceNode* node = registry.GetNodeAt(i);
        firstPage[node->GetNickname()] = sum + 1;
        EXPECT_EQ(sonvia::NodePageCount(node), expectedCounts.at(node->GetNickname())) << node->GetNickname();
        sum += sonvia::NodePageCount(node);
    }
    EXPECT_EQ(options.totalPages, 14);

    // Each page's header belongs to the device whose pages it falls in.
    for (int i = 0; i < registry.GetNodeCount(); ++i) {
        CDeviceNode* node = registry.GetNodeAt(i);
        const int first = firstPage[node->GetNickname()];
        const int last = first + sonvia::NodePageCount(node) - 1;
        const wxString header = node->GetLiveData()->GetDeviceName() + " < ID:" +
                                wxString::Format("%d", node->GetNickname()) + " >";
        for (int page : {first, last}) {
            const std::string text =
                reporttest::CommandOutput(wxString::Format("pdftotext -layout -f %d -l %d %s -", page, page, pdf));
            EXPECT_NE(text.find(header.ToStdString()), std::string::npos) << header << " page " << page;
        }
    }

    const std::string text = reporttest::CommandOutput("pdftotext -layout " + pdf + " -");
    const auto has = [&text](const std::string& pattern) { return std::regex_search(text, std::regex(pattern)); };
    const auto quoted = [](const wxString& value) {
        return std::regex_replace(value.ToStdString(), std::regex(R"([.+*()\[\]])"), R"(\$&)");
    };
    // The processor's output 1 level, output 2's first EQ band and program 1's first event,
    // the amplifier's output 4 trim, each looked for alone.
    for (const wxString& value : {sonvia::FormatLevel(37), sonvia::FormatFreq(77), sonvia::FormatGain(131),
                                  sonvia::FormatLevelTrim(47)})
        EXPECT_TRUE(has(quoted(value))) << value;
    EXPECT_TRUE(has("Yes +All +21 +5 +Out 3 +Thresh +-14\\.0 dB"));
    for (const char* expected : {"IN A", "GRAPHIC EQ", "SPLM PROGRAM 4", "Output 4", "IN 4", "CONFIGURATION",
                                 "Channel 4", "Protection", "Output Low"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("OUT 5"), std::string::npos);

    // Every page kind of both families as pictures.
    const struct {
        int nickname;
        int offset;
        const char* name;
    } shots[] = {{kProcessor, 0, "report-e2e-processor-input"},  {kProcessor, 2, "report-e2e-processor-outputs"},
                 {kProcessor, 4, "report-e2e-processor-graph"},  {kProcessor, 5, "report-e2e-processor-program"},
                 {kAmplifier, 0, "report-e2e-amplifier-inputs"}, {kAmplifier, 2, "report-e2e-amplifier-outputs"},
                 {kAmplifier, 4, "report-e2e-amplifier-graph"}};
    for (const auto& shot : shots)
        Screenshot(pdf, firstPage[shot.nickname] + shot.offset, shot.name);
}
