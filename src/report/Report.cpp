/*
 * Runs a print or preview through a wxReportWriter and, separately, prints a wxPrintout to PDF by
 * giving it a cairo-backed DC and making the calls a print framework would make. The cairo
 * functions are looked up in the library at run time, and the DC, context and surface are released
 * in the reverse order of their creation.
 */
#include "report/Report.h"

#include <wx/dcgraph.h>
#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/log.h>

#include <wx/print.h>

#include "report/PrintOptions.h"
#include "report/ReportWriter.h"

bool Report::Run(int mode, wxWindow* parent, PrintOptions& options, CDeviceManager& registry, bool prompt)
{
    wxLogNull quiet;
    if (mode != kPreview && mode != kPrint)
        return false;
    auto* writer = new wxReportWriter(parent, title, options, registry, wxPoint(10, 10), wxSize(100, 100));
    if (mode == kPreview) {
        // A shown preview goes on using the writer after this returns, so it is deleted here only
        // when the preview fails.
        if (writer->Preview())
            return true;
        delete writer;
        return false;
    }
    const bool printed = writer->Print(prompt);
    delete writer;
    return printed;
}

namespace sonvia {

bool PrintToPdf(wxPrintout& printout, const wxString& path)
{
    // cairo draws the GTK windows already; its PDF surface is reached without headers.
    wxLogNull quiet;
    wxDynamicLibrary cairo("libcairo.so.2", wxDL_DEFAULT | wxDL_VERBATIM | wxDL_QUIET);
    if (!cairo.IsLoaded())
        return false;
    using SurfaceCreate = void* (*)(const char*, double, double);
    using Create = void* (*)(void*);
    using Action = void (*)(void*);
    using Status = int (*)(void*);
    auto surfaceCreate = reinterpret_cast<SurfaceCreate>(cairo.GetSymbol("cairo_pdf_surface_create"));
    auto create = reinterpret_cast<Create>(cairo.GetSymbol("cairo_create"));
    auto showPage = reinterpret_cast<Action>(cairo.GetSymbol("cairo_show_page"));
    auto destroy = reinterpret_cast<Action>(cairo.GetSymbol("cairo_destroy"));
    auto finish = reinterpret_cast<Action>(cairo.GetSymbol("cairo_surface_finish"));
    auto surfaceDestroy = reinterpret_cast<Action>(cairo.GetSymbol("cairo_surface_destroy"));
    auto surfaceStatus = reinterpret_cast<Status>(cairo.GetSymbol("cairo_surface_status"));
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!surfaceCreate || !create || !showPage || !destroy || !finish || !surfaceDestroy || !surfaceStatus ||
        renderer == nullptr)
        return false;

    // A4 in points; one printer pixel per point.
    constexpr double kWidth = 595.276, kHeight = 841.89;
    void* surface = surfaceCreate(path.utf8_str(), kWidth, kHeight);
    // cairo returns an error surface rather than null on failure, so the status has to be asked,
    // and even a failed surface must be destroyed.
    if (surfaceStatus(surface) != 0) {
        surfaceDestroy(surface);
        return false;
    }
    void* context = create(surface);
    int minPage = 1, maxPage = 1, from = 1, to = 1;
    {
        // The enclosing block ends the DC's life before the cairo context under it is destroyed.
        wxGCDC dc(renderer->CreateContextFromNativeContext(context));
        printout.SetDC(&dc);
        printout.SetPPIScreen(96, 96);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
        printout.SetPageSizeMM(210, 297);
        printout.SetPaperRectPixels(wxRect(0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)));
        // A printout may count its pages here, so this comes before GetPageInfo asks for the
        // range.
        printout.OnPreparePrinting();
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to)) {
            for (int page = from; page <= to && printout.HasPage(page); ++page) {
                printout.OnPrintPage(page);
                // Drawing still pending in the graphics context has to reach cairo before the page
                // is emitted, or it could miss its page.
                dc.GetGraphicsContext()->Flush();
                showPage(context);
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    destroy(context);
    // Finishing writes out the rest of the PDF, so a write error may show only now; the status is
    // read before the surface is destroyed.
    finish(surface);
    const bool ok = surfaceStatus(surface) == 0;
    surfaceDestroy(surface);
    return ok && wxFileName::FileExists(path);
}

} // namespace sonvia
