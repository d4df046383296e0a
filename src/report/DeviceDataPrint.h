#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/object.h>
#include <wx/string.h>

#include "net/NetServices.h"

class CDeviceManager;
class CDeviceNode;
class PrintOptions;
class wxDC;
class wxFont;

// A family's report printer: how many pages its device adds and how each is drawn.
class DeviceDataPrint : public wxObject, public sonvia::NodeReport {
public:
    void Init() override;
    void SetData(CDeviceNode* node, CDeviceData* data, PrintOptions* options) override;

    CDeviceNode* GetNode() const { return m_node; }
    PrintOptions* GetOptions() const { return m_options; }

protected:
    // Keeps the data when it is of the family's class.
    virtual void TakeData(CDeviceData* data) = 0;

    CDeviceNode* m_node = nullptr;
    PrintOptions* m_options = nullptr;

    wxDECLARE_ABSTRACT_CLASS(DeviceDataPrint);
};

namespace sonvia {

// One value table of a report page: a hidden grid of rows and columns with labels and
// cells, drawn at a position and deleted right after.
struct ReportSection {
    struct Row {
        // No label: the grid's own row number shows.
        std::optional<wxString> label;
        std::vector<wxString> cells;
    };
    std::vector<wxString> columns;
    std::vector<Row> rows;
    int columnWidth = 100;
    int rowLabelWidth = 100;
    int rowHeight = 14;
    int columnLabelHeight = 28;
};

// Draws the section at (x, y) (whole millimetres taken as drawing units) with the options'
// page frame; the grid is a child of the options' writer.
void DrawSection(wxDC& dc, PrintOptions& options, int x, int y, const ReportSection& section);

// A title bar: one 660-wide column labelled `title`, no rows, no row labels, at x 40.
void DrawTitleSection(wxDC& dc, PrintOptions& options, int y, const wxString& title);

// Report objects drawn at once with the options' page frame (millimetres): a text in a
// box (right-aligned on request), a cross box of 3 x 3 mm framed and marked when `marked`,
// and a black rule of the given pen width.
void DrawReportText(wxDC& dc, PrintOptions& options, double x, double y, double width, double height,
                    const wxString& text, const wxFont& font, bool rightAligned = false);
void DrawReportBox(wxDC& dc, PrintOptions& options, double x, double y, bool marked);
void DrawReportRule(wxDC& dc, PrintOptions& options, double x, double y, double width, int penWidth);

// Draws page `page` (0-based) of the report: with `printAll` the printers share the pages
// in registry order, each its own count; otherwise the one printer draws it.
void DrawReportPage(wxDC& dc, std::span<NodeReport* const> printers, bool printAll, int page);

// The printers of the chosen devices: every node of the registry, or the one at the
// chosen position (none when it names no node).
std::vector<NodeReport*> ChosenPrinters(const PrintOptions& options, const CDeviceManager& registry);

// The page count of one node's printer; 0 when it has none.
int NodePageCount(CDeviceNode* node);

} // namespace sonvia
