#include "panels/e2e/EditorProgram.h"

#include <regex>

#include <wx/checkbox.h>
#include <wx/cmndata.h>
#include <wx/filename.h>
#include <wx/radiobox.h>
#include <wx/utils.h>

#include "devices/scales/ValueScales.h"
#include "dialogs/dlgDevicePrint.h"
#include "report/CommandOutput.h"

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
    p.frame->GetOptions().m_accessLevel = 2;
    p.frame->GetOptions().m_advancedMode = 1;
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kSatellite) && p.ReadUp(kSubwoofer); }));

    const wxString pdf = wxFileName(p.home.File("report.pdf").string()).GetFullPath();
    PrintOptions& options = p.frame->m_printOptions;
    options.GetPrintData().SetFilename(pdf);
    options.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    PrintAllHook hook;
    p.Command(MainFrame::ID_PRINT);
    ASSERT_TRUE(hook.shown);
    ASSERT_TRUE(wxFileExists(pdf));
    EXPECT_EQ(options.totalPages, 6);
    std::smatch pages;
    const std::string info = reporttest::CommandOutput("pdfinfo " + pdf);
    ASSERT_TRUE(std::regex_search(info, pages, std::regex("Pages: +(\\d+)")));
    EXPECT_EQ(std::stoi(pages[1]), options.totalPages);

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
    wxFileName shots(wxFileName::GetCwd(), "");
    shots.AppendDir("screenshots");
    shots.Mkdir(wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const char* names[] = {"report-e2e-inputs", "report-e2e-outputs", "report-e2e-graph"};
    for (int page = 1; page <= 3; ++page)
        reporttest::CommandOutput(wxString::Format("pdftoppm -png -r 60 -f %d -l %d -singlefile %s %s", page, page, pdf,
                                wxFileName(shots.GetPath(), names[page - 1]).GetFullPath()));
}
