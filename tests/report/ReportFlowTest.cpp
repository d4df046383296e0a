/*
 * Follows a report from page numbers to finished output. Page indexes are shared out among the
 * printers, the print dialog turns the user's choices into a page total in the options, and
 * Report::Run works from those options to write a PDF or open a preview. The tests that call Run
 * fill in the part and the total themselves because no dialog has done it for them. After a print
 * the options hold no writer, while a preview keeps one there until its window is closed.
 */
#include <regex>

#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include "dialogs/dlgDevicePrint.h"
#include "report/CommandOutput.h"
#include "report/DeviceDataPrint.h"
#include "report/Report.h"
#include "report/ReportKit.h"
#include "widgets/GuiKit.h"

using namespace reporttest;

namespace {

// A printer of a fixed page count that records the pages it is asked for.
struct FakePrinter : sonvia::NodeReport {
    explicit FakePrinter(int pages_) : pages(pages_) {}
    void SetData(CDeviceNode*, CDeviceData*, PrintOptions*) override {}
    int GetPageCount() override { return pages; }
    void PrintPage(wxDC&, int page) override { asked.push_back(page); }
    int pages;
    std::vector<int> asked;
};

// Runs the dialog's handler directly, before returning. The event carries the value but does not
// change the control, so callers set the selection or check mark first and then send the matching
// event.
void Click(wxWindow* dialog, wxEventType type, int id, int value)
{
    wxCommandEvent event(type, id);
    event.SetInt(value);
    event.SetEventObject(dialog->FindWindow(id));
    dialog->GetEventHandler()->ProcessEvent(event);
}

} // namespace

// With counts 3, 0 and 2, indexes 0 to 2 go to the first printer, the second is passed over, and 3
// and 4 reach the third as its own pages 0 and 1. Index 5 lies past the total of 5 pages and must
// reach no printer.
TEST(ReportFlow, PrintAllSharesThePagesInRegistryOrder)
{
    FakePrinter a(3), b(0), c(2);
    sonvia::NodeReport* printers[] = {&a, &b, &c};
    MemoryPage page;
    for (int p = 0; p < 6; ++p)
        sonvia::DrawReportPage(page.dc, printers, true, p);
    EXPECT_EQ(a.asked, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(b.asked.empty());
    EXPECT_EQ(c.asked, (std::vector<int>{0, 1}));

    // One device: its own page index.
    sonvia::DrawReportPage(page.dc, std::span(printers, 1), false, 1);
    // The last page recorded before this call was 2, so a 1 here can only come from the new call.
    EXPECT_EQ(a.asked.back(), 1);
}

// Steps through the dialog's controls in the order a user might and reads the label after each
// change. The expected totals build on each other: 2 pages for the first device, 3 once part 2 is
// chosen, 4 with the demo device's page added, then 1 for the demo device alone.
TEST(ReportFlow, PrintDialogCountsThePrintersPages)
{
    ReportFixture f;
    f.AddSpeaker(32);
    f.AddSpeaker(38, false);
    dlgDevicePrint dialog(nullptr, 0, "Print device", f.registry, f.shell.options);
    const auto pages = [&] { return dialog.GetPageText()->GetLabel(); };
    // Inputs with the graph: 2 pages for the loudspeaker, 1 for the demo device.
    EXPECT_EQ(pages(), "Pages to Print: 2");
    // Setting a wxWidgets control from code sends no command event, so the Click that follows is
    // what makes the dialog recount.
    static_cast<wxRadioBox*>(dialog.FindWindow(dlgDevicePrint::ID_PDataPrintChoose))->SetSelection(2);
    Click(&dialog, wxEVT_RADIOBOX, dlgDevicePrint::ID_PDataPrintChoose, 2);
    EXPECT_EQ(pages(), "Pages to Print: 3");
    dialog.GetPrintAll()->SetValue(true);
    Click(&dialog, wxEVT_CHECKBOX, dlgDevicePrint::ID_PPrintAllCheckbox, 1);
    EXPECT_EQ(pages(), "Pages to Print: 4");
    EXPECT_EQ(f.shell.options.totalPages, 4);
    // The list picks a single device, so it is locked while all devices are printed.
    EXPECT_FALSE(dialog.GetList()->IsEnabled());
    dialog.GetPrintAll()->SetValue(false);
    Click(&dialog, wxEVT_CHECKBOX, dlgDevicePrint::ID_PPrintAllCheckbox, 0);
    EXPECT_TRUE(dialog.GetList()->IsEnabled());
    dialog.GetList()->SetSelection(1);
    Click(&dialog, wxEVT_LISTBOX, dlgDevicePrint::ID_PPrintDeviceList, 1);
    EXPECT_EQ(pages(), "Pages to Print: 1");
    EXPECT_EQ(f.shell.options.deviceIndex, 1);
    // The part chosen in the radio box must survive the switch to all devices and back.
    EXPECT_EQ(f.shell.options.part, 2);

    // An empty registry: no count and nothing to print.
    ReportFixture empty;
    dlgDevicePrint none(nullptr, 0, "Print device", empty.registry, empty.shell.options);
    EXPECT_EQ(none.GetPageText()->GetLabel(), "");
    EXPECT_EQ(empty.shell.options.hasDevices, 0);
    EXPECT_EQ(empty.shell.options.totalPages, 0);
}

TEST(ReportFlow, PrintAllWritesEveryPageToPdfAndEndsTheWriter)
{
    ReportFixture f;
    // The fixture has already built a writer on these options. It is freed first so that the
    // checks on o.writer concern the one made by the run.
    f.writer.reset();
    f.AddSpeaker(32);
    f.AddSpeaker(38, false);
    f.AddSpeaker(6);
    PrintOptions& o = f.shell.options;
    o.printAll = 1;
    o.part = 2;
    o.includeGraph = true;
    // Three pages for type 32, one for the demo device and three for type 6. The same 7 must
    // appear as the total in the page footers.
    o.totalPages = 3 + 1 + 3;
    const wxString pdf = wxFileName::CreateTempFileName("report") + ".pdf";
    o.GetPrintData().SetFilename(pdf);
    o.GetPrintData().SetPrintMode(wxPRINT_MODE_FILE);
    ASSERT_TRUE(Report().Run(Report::kPrint, nullptr, o, f.registry));
    EXPECT_EQ(o.writer, nullptr);
    EXPECT_EQ(o.pageInfo, nullptr);
    ASSERT_TRUE(wxFileExists(pdf));
    // The newline in the pattern keeps a count such as 70 from matching.
    EXPECT_TRUE(std::regex_search(reporttest::CommandOutput("pdfinfo " + pdf), std::regex("Pages: +7\\n")));
    const std::string text = reporttest::CommandOutput("pdftotext -layout " + pdf + " -");
    for (int page = 1; page <= 7; ++page)
        EXPECT_NE(text.find(wxString::Format("Page %d/7", page).ToStdString()), std::string::npos) << page;
    for (const char* expected : {"SonviaQZ", "INPUT", "OUT LOW", "OUT HIGH", "Network Device ID", "Device is not printable!",
                                 "DEMO < ID:", "ENVIROMENTAL", "Page 7/7"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // When a check has failed, the PDF is kept and its path goes into the test log.
    if (!HasFailure())
        wxRemoveFile(pdf);
    else
        ADD_FAILURE() << pdf;
}

TEST(ReportFlow, PreviewOpensMaximisedModalAndShowsThePrintedPages)
{
    ReportFixture f;
    f.writer.reset();
    testkit::TestFrame main(wxSize(400, 300));
    f.AddSpeaker(32);
    PrintOptions& o = f.shell.options;
    o.part = 2;
    o.totalPages = 3;
    ASSERT_TRUE(Report().Run(Report::kPreview, main.frame, o, f.registry));
    ASSERT_NE(o.writer, nullptr);
    ReportPreviewFrame* preview = nullptr;
    // Run hands back only success or failure, so the frame is looked up among the open top-level
    // windows.
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* p = dynamic_cast<ReportPreviewFrame*>(window))
            preview = p;
    ASSERT_NE(preview, nullptr);
    testkit::Settle();
    EXPECT_EQ(preview->GetTitle(), "Print Preview");
    EXPECT_TRUE(preview->IsMaximized());
    // A disabled main window is what makes the preview modal; closing the preview must enable it
    // again.
    EXPECT_FALSE(main.frame->IsEnabled());
    EXPECT_EQ(preview->GetPreview()->GetMaxPage(), 3);

    // The preview's printout draws the page onto a quarter-size picture: the footer rule
    // lies on its row, scaled.
    wxPrintout* printout = preview->GetPreview()->GetPrintout();
    int w = 0, h = 0;
    printout->GetPageSizePixels(&w, &h);
    ASSERT_GT(w, 0);
    wxBitmap bitmap(w / 4, h / 4, 24);
    {
        // The block ends the device context's life, which releases the bitmap before it is
        // converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        printout->SetDC(&dc);
        EXPECT_TRUE(printout->OnPrintPage(1));
        // The printout must not keep a pointer to dc, which is destroyed at the end of this block.
        printout->SetDC(nullptr);
    }
    const wxImage image = bitmap.ConvertToImage();
    // A4 is 794 drawing units wide: the page fills the picture's width.
    const double scale = image.GetWidth() / 794.0;
    // In a picture 397 pixels wide the scale is 0.5 and the rule falls on row 506. Searching three
    // rows either way absorbs rounding.
    const int rule = static_cast<int>(1013 * scale);
    bool dark = false;
    for (int y = rule - 3; y <= rule + 3; ++y)
        dark = dark || IsDark(image, image.GetWidth() / 2, y);
    EXPECT_TRUE(dark);
    // A blank spot 20 rows higher shows that the dark pixel is a line and not a dark page.
    EXPECT_FALSE(IsDark(image, image.GetWidth() / 2, rule - 20));
    testkit::SaveShot(preview, "report-preview");

    preview->Close(true);
    // Closing a frame destroys it later, from the event loop, so the test waits for the writer to
    // go.
    EXPECT_TRUE(testkit::WaitFor([&] { return o.writer == nullptr; }));
    EXPECT_TRUE(main.frame->IsEnabled());
}
