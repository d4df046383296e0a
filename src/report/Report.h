#pragma once

#include <vector>

#include <wx/print.h>

class CDeviceManager;
class CDeviceNode;
class PrintOptions;

// One run of the print or preview commands over the devices the print options chose.
class Report {
public:
    enum Mode { kPreview = 1, kPrint = 2 };

    // Preview opens a preview frame; print shows the platform's print dialog, or, when the
    // print data name an output file ending in ".pdf" and print to a file, writes that file
    // without a dialog. False when nothing was printed or shown.
    bool Run(int mode, wxWindow* parent, PrintOptions& options, CDeviceManager& registry);

    // The nodes the options choose: all of them, or the one at the chosen position.
    static std::vector<CDeviceNode*> ChosenDevices(const PrintOptions& options, const CDeviceManager& registry);
};

namespace sonvia {

// A one-page list of the chosen devices: ID, type, name and group, one line each.
class DeviceListPrintout : public wxPrintout {
public:
    explicit DeviceListPrintout(std::vector<CDeviceNode*> devices);
    bool OnPrintPage(int page) override;
    bool HasPage(int page) override { return page == 1; }
    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;

private:
    std::vector<CDeviceNode*> m_devices;
};

// Prints the printout's pages into a PDF file of A4 pages through cairo; false when cairo
// cannot be loaded or the file not written.
bool PrintToPdf(wxPrintout& printout, const wxString& path);

} // namespace sonvia
