#include "report/Report.h"

#include <wx/dcgraph.h>
#include <wx/dynlib.h>
#include <wx/filename.h>
#include <wx/graphics.h>
#include <wx/log.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "report/PrintOptions.h"

namespace {

// Page layout in tenths of a millimetre on A4.
constexpr int kPageWidth = 2100;
constexpr int kMargin = 200;
constexpr int kLine = 70;

} // namespace

std::vector<CDeviceNode*> Report::ChosenDevices(const PrintOptions& options, const CDeviceManager& registry)
{
    std::vector<CDeviceNode*> devices;
    if (options.printAll != 0) {
        for (int i = 0; i < registry.GetNodeCount(); ++i)
            if (CDeviceNode* node = registry.GetNodeAt(i))
                devices.push_back(node);
    } else if (CDeviceNode* node = registry.GetNodeAt(options.deviceIndex)) {
        devices.push_back(node);
    }
    return devices;
}

bool Report::Run(int mode, wxWindow* parent, PrintOptions& options, CDeviceManager& registry)
{
    const std::vector<CDeviceNode*> devices = ChosenDevices(options, registry);
    if (devices.empty())
        return false;
    wxPrintDialogData dialogData(options.GetPrintData());
    if (mode == kPreview) {
        auto* preview = new wxPrintPreview(new sonvia::DeviceListPrintout(devices),
                                           new sonvia::DeviceListPrintout(devices), &dialogData);
        if (!preview->IsOk()) {
            delete preview;
            return false;
        }
        auto* frame = new wxPreviewFrame(preview, parent, _("Print Preview"), wxDefaultPosition, wxSize(800, 900));
        frame->Centre(wxBOTH);
        frame->Initialize();
        frame->Show();
        return true;
    }
    sonvia::DeviceListPrintout printout(devices);
    const wxPrintData& data = options.GetPrintData();
    if (data.GetPrintMode() == wxPRINT_MODE_FILE && wxFileName(data.GetFilename()).GetExt().Lower() == "pdf")
        return sonvia::PrintToPdf(printout, data.GetFilename());
    wxPrinter printer(&dialogData);
    if (!printer.Print(parent, &printout, true))
        return false;
    options.GetPrintData() = printer.GetPrintDialogData().GetPrintData();
    return true;
}

namespace sonvia {

DeviceListPrintout::DeviceListPrintout(std::vector<CDeviceNode*> devices)
    : wxPrintout(_("SonviaQZ device report")), m_devices(std::move(devices))
{
}

void DeviceListPrintout::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    *minPage = *maxPage = *pageFrom = *pageTo = 1;
}

bool DeviceListPrintout::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr || page != 1)
        return false;
    int width = 0, height = 0;
    GetPageSizePixels(&width, &height);
    const double scale = width > 0 ? static_cast<double>(width) / kPageWidth : 1.0;
    dc->SetUserScale(scale, scale);
    dc->SetTextForeground(*wxBLACK);
    dc->SetPen(*wxBLACK_PEN);

    // Font heights in the page's units: 6 mm and 4.2 mm.
    dc->SetFont(wxFontInfo(wxSize(0, 60)).Family(wxFONTFAMILY_SWISS).Bold());
    int y = kMargin;
    dc->DrawText(_("SonviaQZ device report"), kMargin, y);
    y += 2 * kLine;
    dc->DrawLine(kMargin, y, kPageWidth - kMargin, y);
    y += kLine / 2;
    dc->SetFont(wxFontInfo(wxSize(0, 42)).Family(wxFONTFAMILY_SWISS));
    const int columns[4] = {kMargin, kMargin + 250, kMargin + 750, kMargin + 1400};
    const wxString heads[4] = {_("ID"), _("Type"), _("Name"), _("Group")};
    for (int i = 0; i < 4; ++i)
        dc->DrawText(heads[i], columns[i], y);
    y += kLine;
    for (CDeviceNode* node : m_devices) {
        const int group = node->GetGroup();
        const wxString cells[4] = {
            wxString::Format("%d", node->GetNickname()), node->GetTypeName(),
            node->GetDataState() == CDeviceNode::kDemo ? wxString("DEMO") : node->GetDeviceName(),
            group == 0 ? _("Not Assigned") : wxString::Format("%d", group)};
        for (int i = 0; i < 4; ++i)
            dc->DrawText(cells[i], columns[i], y);
        y += kLine;
    }
    return true;
}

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
    if (surfaceStatus(surface) != 0) {
        surfaceDestroy(surface);
        return false;
    }
    void* context = create(surface);
    int minPage = 1, maxPage = 1, from = 1, to = 1;
    {
        wxGCDC dc(renderer->CreateContextFromNativeContext(context));
        printout.SetDC(&dc);
        printout.SetPPIScreen(72, 72);
        printout.SetPPIPrinter(72, 72);
        printout.SetPageSizePixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
        printout.SetPageSizeMM(210, 297);
        printout.SetPaperRectPixels(wxRect(0, 0, static_cast<int>(kWidth), static_cast<int>(kHeight)));
        printout.OnPreparePrinting();
        printout.GetPageInfo(&minPage, &maxPage, &from, &to);
        printout.OnBeginPrinting();
        if (printout.OnBeginDocument(from, to)) {
            for (int page = from; page <= to && printout.HasPage(page); ++page) {
                printout.OnPrintPage(page);
                dc.GetGraphicsContext()->Flush();
                showPage(context);
            }
            printout.OnEndDocument();
        }
        printout.OnEndPrinting();
        printout.SetDC(nullptr);
    }
    destroy(context);
    finish(surface);
    const bool ok = surfaceStatus(surface) == 0;
    surfaceDestroy(surface);
    return ok && wxFileName::FileExists(path);
}

} // namespace sonvia
