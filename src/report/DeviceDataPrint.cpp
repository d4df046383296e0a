/*
 * Draws report sections, texts, boxes and rules on a device context and finds the printer that
 * draws a given page. A section becomes a temporary wxGrid that a ReportObject draws, while texts,
 * boxes and rules need a ReportObject alone; all take their page frame from the options.
 * ChosenPrinters turns the options into a list of printers, and DrawReportPage walks such a list
 * to turn a report-wide page number into a printer's own.
 */
#include "report/DeviceDataPrint.h"

#include <wx/grid.h>

#include "net/CDeviceManager.h"
#include "net/CDeviceNode.h"
#include "report/PrintOptions.h"
#include "report/ReportObject.h"
#include "report/ReportWriter.h"

wxIMPLEMENT_ABSTRACT_CLASS(DeviceDataPrint, wxObject);

void DeviceDataPrint::Init()
{
    m_node = nullptr;
    // Null goes through the same family hook as real data, so the family can drop what it held.
    TakeData(nullptr);
}

void DeviceDataPrint::SetData(CDeviceNode* node, CDeviceData* data, PrintOptions* options)
{
    m_node = node;
    m_options = options;
    // Called last, so an override of TakeData can already read the new node and options.
    TakeData(data);
}

namespace sonvia {

void DrawSection(wxDC& dc, PrintOptions& options, int x, int y, const ReportSection& section)
{
    // The writer becomes the grid's parent window; the test comes before the grid is allocated, so
    // an early return leaves nothing behind.
    if (options.writer == nullptr)
        return;
    const int rows = static_cast<int>(section.rows.size());
    const int cols = static_cast<int>(section.columns.size());
    // Hidden before it is created: the toolkit never maps it.
    auto* grid = new wxGrid;
    grid->Hide();
    grid->Create(options.writer, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    grid->CreateGrid(rows, cols);
    // The sizes as given, below the grid's own minimal ones too.
    grid->SetRowMinimalAcceptableHeight(0);
    grid->SetColMinimalAcceptableWidth(0);
    // Also for a grid without rows: its texts are sized by the row height.
    grid->SetDefaultRowSize(section.rowHeight);
    grid->SetRowLabelSize(section.rowLabelWidth);
    grid->SetColLabelSize(section.columnLabelHeight);
    for (int c = 0; c < cols; ++c) {
        grid->SetColSize(c, section.columnWidth);
        grid->SetColLabelValue(c, section.columns[static_cast<size_t>(c)]);
    }
    for (int r = 0; r < rows; ++r) {
        const ReportSection::Row& row = section.rows[static_cast<size_t>(r)];
        grid->SetRowSize(r, section.rowHeight);
        if (row.label)
            grid->SetRowLabelValue(r, *row.label);
        // A row with too few cells leaves the rest of its grid cells empty, and cells beyond the
        // last column are ignored.
        for (int c = 0; c < cols && c < static_cast<int>(row.cells.size()); ++c)
            grid->SetCellValue(r, c, row.cells[static_cast<size_t>(c)]);
    }
    ReportObject object;
    object.Reset(x, y, 0, 0);
    object.pageInfo = options.pageInfo;
    object.SetGrid(grid);
    object.Draw(dc);
    object.Clear();
    // The grid must outlive Draw and Clear, as the object works on it until then.
    grid->Destroy();
}

void DrawTitleSection(wxDC& dc, PrintOptions& options, int y, const wxString& title)
{
    ReportSection section;
    // Without rows only the column label shows, so the bar is as high as the default label height
    // of 28 and spans x 40 to 700.
    section.columns = {title};
    section.columnWidth = 660;
    section.rowLabelWidth = 0;
    DrawSection(dc, options, 40, y, section);
}

void DrawReportText(wxDC& dc, PrintOptions& options, double x, double y, double width, double height,
                    const wxString& text, const wxFont& font, bool rightAligned)
{
    ReportObject object;
    object.Reset(x, y, width, height);
    object.pageInfo = options.pageInfo;
    object.SetFont(font);
    object.SetText(text);
    object.rightAligned = rightAligned ? 1 : 0;
    object.Draw(dc);
}

void DrawReportBox(wxDC& dc, PrintOptions& options, double x, double y, bool marked)
{
    ReportObject object;
    object.Reset(x, y, 3, 3);
    object.pageInfo = options.pageInfo;
    object.kind = ReportObject::kCrossBox;
    object.frame = 3;
    object.marked = marked ? 1 : 0;
    object.Draw(dc);
}

void DrawReportRule(wxDC& dc, PrintOptions& options, double x, double y, double width, int penWidth)
{
    ReportObject object;
    object.Reset(x, y, width, 0);
    object.pageInfo = options.pageInfo;
    object.kind = ReportObject::kRule;
    object.penWidth = penWidth;
    object.Draw(dc);
}

void DrawReportPage(wxDC& dc, std::span<NodeReport* const> printers, bool printAll, int page)
{
    if (!printAll) {
        if (!printers.empty() && printers.front() != nullptr)
            printers.front()->PrintPage(dc, page);
        return;
    }
    int sum = 0;
    for (NodeReport* printer : printers) {
        if (printer == nullptr)
            continue;
        const int count = printer->GetPageCount();
        sum += count;
        // `sum` is the first page after this printer's share. With counts 7 and 5, page 8 fails 8
        // < 7, passes 8 < 12 and becomes the second printer's page 8 - (12 - 5) = 1; page 12 draws
        // nothing.
        if (page < sum) {
            printer->PrintPage(dc, page - (sum - count));
            return;
        }
    }
}

std::vector<NodeReport*> ChosenPrinters(const PrintOptions& options, const CDeviceManager& registry)
{
    std::vector<NodeReport*> printers;
    const auto take = [&printers](CDeviceNode* node) {
        // A node whose printer is no NodeReport still adds an entry, a null one, which
        // DrawReportPage skips; a null node adds none.
        if (node != nullptr)
            printers.push_back(dynamic_cast<NodeReport*>(node->GetReportPrinter()));
    };
    if (options.printAll != 0) {
        for (int i = 0; i < registry.GetNodeCount(); ++i)
            take(registry.GetNodeAt(i));
    } else {
        take(registry.GetNodeAt(options.deviceIndex));
    }
    return printers;
}

int NodePageCount(CDeviceNode* node)
{
    auto* printer = node ? dynamic_cast<NodeReport*>(node->GetReportPrinter()) : nullptr;
    return printer ? printer->GetPageCount() : 0;
}

} // namespace sonvia
