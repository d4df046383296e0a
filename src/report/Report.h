#pragma once

#include <wx/object.h>
#include <wx/string.h>

class CDeviceManager;
class PrintOptions;
class wxPrintout;
class wxWindow;

// One run of the print or preview commands over the devices the print options chose.
class Report : public wxObject {
public:
    enum Mode { kPreview = 1, kPrint = 2 };

    // Preview opens the preview window (its writer lives as long as it); print prints the
    // pages (see wxReportWriter::Print) and ends the writer. False when nothing was printed
    // or shown; other modes do nothing.
    bool Run(int mode, wxWindow* parent, PrintOptions& options, CDeviceManager& registry, bool prompt = true);

    wxString title;
};

namespace sonvia {

// Prints the printout's pages into a PDF file of A4 pages through cairo (72 printer and 96
// screen dots per inch); false when cairo cannot be loaded or the file not written.
bool PrintToPdf(wxPrintout& printout, const wxString& path);

} // namespace sonvia
