#pragma once

#include <memory>
#include <vector>

#include <wx/datetime.h>
#include <wx/frame.h>
#include <wx/print.h>

#include "report/ReportObject.h"

class CDeviceManager;
class PrintOptions;
class wxReportWriter;

// Maps the printer or preview context to the report's drawing units and asks the writer
// for a page.
class ReportPrintout : public wxPrintout {
public:
    explicit ReportPrintout(wxReportWriter* writer) : wxPrintout(wxEmptyString), m_writer(writer) {}

    bool OnPrintPage(int page) override;
    bool HasPage(int page) override;
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

    // Scales the context (width ratio times printer over screen resolution), renders page
    // `page` (1-based; outside 1..total the current page) and resets the scale. The scale used.
    double ScaleAndRender(wxDC& dc, int page);

private:
    wxReportWriter* m_writer;
};

// The report's preview window; closing it ends the writer too.
class ReportPreviewFrame : public wxPreviewFrame {
public:
    ReportPreviewFrame(wxPrintPreviewBase* preview, wxReportWriter* writer, const wxString& title,
                       const wxPoint& pos, const wxSize& size);
    ~ReportPreviewFrame() override;

    wxPrintPreviewBase* GetPreview() const { return m_printPreview; }

private:
    wxReportWriter* m_writer;
};

// A hidden frame made for one report: the A4 page frame with its footer, the rendering of
// one page and the print and preview runs. Links itself into the print options while it
// lives (their page frame and writer); grids of the printers are its children.
class wxReportWriter : public wxFrame {
public:
    wxReportWriter(wxWindow* parent, const wxString& title, PrintOptions& options, CDeviceManager& registry,
                   const wxPoint& pos, const wxSize& size);
    ~wxReportWriter() override;

    void BeginSection();
    void EndSection();
    void SetDateText(const wxDateTime& date);
    void RenderPage(wxDC& dc);
    void DrawPageFooter(wxDC& dc);

    // Prints the pages; a print data naming a ".pdf" file printed to a file writes that file
    // without a dialog, otherwise the system dialog shows first when `prompt`. True when
    // printed.
    bool Print(bool prompt = true);
    // Opens the preview window and returns; false when it could not be built.
    bool Preview();

    ReportPageInfo& GetPageInfo() { return m_page; }
    const wxString& GetDateText() const { return m_dateText; }
    PrintOptions& GetOptions() { return m_options; }

private:
    struct Section {
        std::vector<std::unique_ptr<ReportObject>> objects;
        int parent = -1;
        int index = 0;
    };

    PrintOptions& m_options;
    CDeviceManager& m_registry;
    ReportPageInfo m_page;
    wxString m_dateFormat;
    wxString m_dateText;
    std::vector<Section> m_sections;
    int m_current = -1;
};
