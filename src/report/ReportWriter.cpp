/*
 * Prints the report, writes it as a PDF or shows it in a preview. wxReportWriter owns the page
 * frame and publishes itself and that frame in the PrintOptions while it lives. Print and Preview
 * wrap the writer in ReportPrintout objects, which are asked for pages by 1-based number.
 * ScaleAndRender turns that number into the current page, sets the scale and calls RenderPage,
 * which draws the footer and then the contents chosen in the options.
 */
#include "report/ReportWriter.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "net/CDeviceManager.h"
#include "report/DeviceDataPrint.h"
#include "report/PrintOptions.h"
#include "report/Report.h"
#include "widgets/KitFont.h"

namespace {

const char* const kSetupProblem = "There was a problem with Preview. Maybe the\n"
                                  "actual printer has not been configured correctly?";

// The working copy of the options' print data, oriented as the page frame is.
wxPrintData OrientedPrintData(PrintOptions& options, const ReportPageInfo& page)
{
    // A copy, so the orientation set below does not reach the options here; Print stores settings
    // back only after a successful job.
    wxPrintData data(options.GetPrintData());
    data.SetOrientation(page.pageWidth > page.pageHeight ? wxLANDSCAPE : wxPORTRAIT);
    return data;
}

// The extension is compared in lower case, so "Report.PDF" counts too. Printing to a file with
// another extension takes the normal printer route.
bool IsPdfFile(const wxPrintData& data)
{
    return data.GetPrintMode() == wxPRINT_MODE_FILE && wxFileName(data.GetFilename()).GetExt().Lower() == "pdf";
}

} // namespace

bool ReportPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    // Returning false tells the print framework to stop the job.
    if (dc == nullptr)
        return false;
    ScaleAndRender(*dc, page);
    return true;
}

bool ReportPrintout::HasPage(int page)
{
    return page <= m_writer->GetPageInfo().totalPages;
}

void ReportPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = 1;
    *maxPage = m_writer->GetPageInfo().totalPages;
    *pageFrom = 1;
    *pageTo = m_writer->GetPageInfo().totalPages;
}

// Maps the report's screen-based units to the context. A 600 ppi printer and a 96 ppi screen give
// 6.25; a preview 1240 wide for a page of 4960 multiplies that by 0.25, so the scale is 1.5625.
double ReportPrintout::ScaleAndRender(wxDC& dc, int page)
{
    int printerX = 0, printerY = 0, screenX = 0, screenY = 0, pageW = 0, pageH = 0;
    GetPPIPrinter(&printerX, &printerY);
    GetPPIScreen(&screenX, &screenY);
    GetPageSizePixels(&pageW, &pageH);
    // Without a screen resolution the ratio stays 1, which avoids a division by zero.
    const double ratio = screenX > 0 ? static_cast<double>(printerX) / screenX : 1.0;
    // A context that knows no size of its own (a PDF surface) is the page itself.
    const int dcWidth = dc.GetSize().GetWidth();
    const double widthRatio = dcWidth > 0 && pageW > 0 ? static_cast<double>(dcWidth) / pageW : 1.0;
    const double scale = widthRatio * ratio;
    dc.SetUserScale(scale, scale);
    ReportPageInfo& info = m_writer->GetPageInfo();
    // A number outside the report leaves the current page as it was.
    if (page >= 1 && page <= info.totalPages)
        info.currentPage = page - 1;
    m_writer->RenderPage(dc);
    dc.SetUserScale(1.0, 1.0);
    return scale;
}

ReportPreviewFrame::ReportPreviewFrame(wxPrintPreviewBase* preview, wxReportWriter* writer, const wxString& title,
                                       const wxPoint& pos, const wxSize& size)
    : wxPreviewFrame(preview, writer, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), m_writer(writer)
{
}

// The frame is a child of the writer, so it may be going away because the writer is; the check
// keeps Destroy from being called on a writer already in deletion.
ReportPreviewFrame::~ReportPreviewFrame()
{
    // The writer outlives its preview window, no longer.
    if (m_writer != nullptr && !m_writer->IsBeingDeleted())
        m_writer->Destroy();
}

wxReportWriter::wxReportWriter(wxWindow* parent, const wxString& title, PrintOptions& options,
                               CDeviceManager& registry, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size, wxDEFAULT_FRAME_STYLE, "frame"), m_options(options),
      m_registry(registry)
{
    // Copied once, so the options must hold the final page count before the writer is created.
    m_page.totalPages = options.totalPages;
    m_page.currentPage = 0;
    // Points at the member, so each SetDateText shows up in the date objects without further
    // steps.
    m_page.dateText = &m_dateText;
    options.pageInfo = &m_page;
    options.writer = this;
}

wxReportWriter::~wxReportWriter()
{
    // Another writer may have registered in the same options since; its pointers must then stay.
    if (m_options.writer == this) {
        m_options.writer = nullptr;
        m_options.pageInfo = nullptr;
    }
}

// Opens a section inside the current one, remembering its parent by index rather than by pointer,
// since the vector may move its elements as it grows.
void wxReportWriter::BeginSection()
{
    Section section;
    section.parent = m_current;
    section.index = static_cast<int>(m_sections.size());
    m_sections.push_back(std::move(section));
    m_current = m_sections.back().index;
}

void wxReportWriter::EndSection()
{
    if (m_current < 0)
        return;
    // Read before the erase, which destroys the section. The current section is the last one when
    // calls are paired, so removing it shifts no other index.
    const int parent = m_sections[static_cast<size_t>(m_current)].parent;
    m_sections.erase(m_sections.begin() + m_current);
    m_current = parent;
}

void wxReportWriter::SetDateText(const wxDateTime& date)
{
    m_dateText = date.Format(m_dateFormat, wxDateTime::Local);
}

void wxReportWriter::RenderPage(wxDC& dc)
{
    BeginSection();
    // SetDateText formats with this, and the footer prints the result, so the order format, date,
    // footer matters. The date is that of the rendering of this page.
    m_dateFormat = "%d.%m.%Y  %H:%M";
    SetDateText(wxDateTime::Now());
    DrawPageFooter(dc);
    const std::vector<sonvia::NodeReport*> printers = sonvia::ChosenPrinters(m_options, m_registry);
    sonvia::DrawReportPage(dc, printers, m_options.printAll != 0, m_page.currentPage);
    EndSection();
}

// The y values count upwards from the footer band. For y 8 on the default page, 297 - 15 - 8 - 10
// = 264 mm; Draw adds the top margin of 10 again, which puts the text's bottom 274 mm below the
// page top.
void wxReportWriter::DrawPageFooter(wxDC& dc)
{
    struct Footer {
        double x, y, width, height;
        int kind;
        bool right;
    };
    static constexpr Footer kFooter[] = {
        {0, 14, 180, 0, ReportObject::kRule, false},
        {0, 8, 110, 20, ReportObject::kText, false},
        {130, 8, 50, 20, ReportObject::kPageNumber, true},
        {40, 8, 60, 20, ReportObject::kDate, true},
    };
    const wxFont font = sonvia::KitFont(8);
    for (const Footer& f : kFooter) {
        ReportObject object;
        // Reset clears pageInfo, the font and the current position, so these are set after it.
        object.Reset(f.x, f.y, f.width, f.height);
        object.pageInfo = &m_page;
        object.currentY = static_cast<int32_t>((m_page.pageHeight - m_page.footerBand - f.y - m_page.topMargin) * 100);
        object.SetFont(font);
        if (f.kind == ReportObject::kText)
            object.SetText("SonviaQZ");
        else if (f.kind == ReportObject::kPageNumber)
            object.SetPageNumber();
        else
            object.kind = static_cast<int16_t>(f.kind);
        object.rightAligned = f.right ? 1 : 0;
        object.Draw(dc);
    }
}

bool wxReportWriter::Print(bool prompt)
{
    const wxPrintData data = OrientedPrintData(m_options, m_page);
    ReportPrintout printout(this);
    // A PDF needs no printer, so this route shows no dialog whatever `prompt` says, and its result
    // goes straight to the caller without a message.
    if (IsPdfFile(data))
        return sonvia::PrintToPdf(printout, data.GetFilename());
    wxPrintDialogData dialogData(data);
    wxPrinter printer(&dialogData);
    if (printer.Print(this, &printout, prompt)) {
        // Keeps the settings the user picked in the dialog for the next job.
        m_options.GetPrintData() = printer.GetPrintDialogData().GetPrintData();
        return true;
    }
    if (wxPrinter::GetLastError() == wxPRINTER_ERROR)
        wxMessageBox(kSetupProblem, "Print", wxOK, GetParent());
    else
        wxMessageBox("Printing was canceled.", "Print", wxOK, GetParent());
    return false;
}

bool wxReportWriter::Preview()
{
    const wxPrintData data = OrientedPrintData(m_options, m_page);
    wxPrintDialogData dialogData(data);
    // The first printout feeds the preview, the second is used to print from its window. The
    // preview owns both, so deleting it on failure frees them as well.
    auto* preview = new wxPrintPreview(new ReportPrintout(this), new ReportPrintout(this), &dialogData);
    if (!preview->IsOk()) {
        delete preview;
        wxMessageBox(kSetupProblem, "Preview", wxOK, GetParent());
        return false;
    }
    // From here on the writer's life is tied to this frame, whose destructor destroys it.
    auto* frame = new ReportPreviewFrame(preview, this, "Print Preview", wxPoint(70, 70), wxSize(640, 480));
    // Builds the canvas and control bar, so it must come before Show and before the canvas is
    // asked for below.
    frame->InitializeWithModality(wxPreviewFrame_AppModal);
    frame->Maximize();
    frame->Show();
    // The frame takes the keyboard focus as it opens, which its Escape key needs: shown, it
    // has none inside it.
    if (wxWindow* canvas = preview->GetCanvas())
        canvas->SetFocus();
    return true;
}
