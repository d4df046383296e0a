/*
 * Supplies what the report tests share: a recorder that notes each grid and text as it is drawn, a
 * fixture with a registry, options and writer, an A4 page in memory, and pixel searches on the
 * resulting image. The recorder listens through static hooks on the report objects, so drawing
 * code needs no knowledge of it.
 */
#include "report/ReportKit.h"

#include <wx/grid.h>

#include "devices/core/CCoreDeviceData.h"
#include "report/ReportObject.h"

namespace reporttest {

PageRecorder::PageRecorder()
{
    // There is one hook for the whole program, so a second recorder takes over from the first. The
    // lambda holds this, so the recorder must stay at its address while it listens. Everything is
    // copied out of the grid, so a record does not depend on the grid living on.
    GridReportObject::DrawHook() = [this](const GridReportObject& object) {
        wxGrid& grid = *object.GetGrid();
        Drawn d;
        d.x = object.GetX();
        d.y = object.GetY();
        d.columnWidth = grid.GetNumberCols() > 0 ? grid.GetColSize(0) : 0;
        d.rowLabelWidth = grid.GetRowLabelSize();
        d.columnLabelHeight = grid.GetColLabelSize();
        for (int c = 0; c < grid.GetNumberCols(); ++c)
            d.columns.push_back(grid.GetColLabelValue(c));
        for (int r = 0; r < grid.GetNumberRows(); ++r) {
            d.rowLabels.push_back(grid.GetRowLabelValue(r));
            d.cells.emplace_back();
            for (int c = 0; c < grid.GetNumberCols(); ++c)
                d.cells.back().push_back(grid.GetCellValue(r, c));
        }
        sections.push_back(d);
    };
    ReportObject::TextHook() = [this](const ReportObject&, const wxString& text) { texts.push_back(text); };
}

PageRecorder::~PageRecorder()
{
    // The hooks point at this recorder, and a later draw would call into a destroyed object if
    // they stayed set.
    GridReportObject::DrawHook() = nullptr;
    ReportObject::TextHook() = nullptr;
}

// The pointer leads into sections, so it is good only until the next Clear or the next recorded
// grid.
const Drawn* PageRecorder::Find(const wxString& column) const
{
    for (const Drawn& d : sections)
        if (!d.columns.empty() && d.columns[0] == column)
            return &d;
    return nullptr;
}

bool PageRecorder::HasText(const wxString& text) const
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void PageRecorder::Clear()
{
    sections.clear();
    texts.clear();
}

ReportFixture::ReportFixture()
{
    shell.mainWindow = &main;
    writer = std::make_unique<wxReportWriter>(nullptr, wxString(), shell.options, registry, wxPoint(10, 10),
                                              wxSize(100, 100));
}

ReportFixture::~ReportFixture() = default;

CDeviceNode* ReportFixture::AddSpeaker(int type, bool real, int nickname)
{
    return AddDevice(type, real ? CDeviceNode::kReal : CDeviceNode::kDemo, nickname);
}

CDeviceNode* ReportFixture::AddDevice(int type, int dataState, int nickname)
{
    CDeviceNode* node = registry.AddDeviceNode(nickname, type);
    node->SetDataState(dataState);
    return node;
}

CCoreDeviceData& ReportFixture::Data(CDeviceNode* node)
{
    // The cast to a reference throws std::bad_cast if the node's data belongs to another family.
    return dynamic_cast<CCoreDeviceData&>(*node->GetLiveData());
}

wxImage ReportFixture::Render(int page)
{
    // The writer was built in the constructor, before a test set its total, so the total is passed
    // on at each render.
    writer->GetPageInfo().totalPages = shell.options.totalPages;
    // Callers count pages from 1 and the writer from 0: Render(1) sets page 0.
    writer->GetPageInfo().currentPage = page - 1;
    MemoryPage memory;
    writer->RenderPage(memory.dc);
    return memory.Image();
}

// A4 at 96 dots per inch: 210 mm is 794 pixels and 297 mm is 1123.
MemoryPage::MemoryPage() : bitmap(794, 1123, 24), dc(bitmap)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
}

wxImage MemoryPage::Image()
{
    // Releases the bitmap for conversion, so later drawing on dc no longer reaches it; finish the
    // page first.
    dc.SelectObject(wxNullBitmap);
    return bitmap.ConvertToImage();
}

bool IsDark(const wxImage& image, int x, int y)
{
    // Dark means an average channel value below 128: a sum of 383 counts, 384 does not.
    return image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128;
}

// Searches upwards from the bottom row, so the first hit is the lowest. The area must lie inside
// the image; -1 means nothing dark was found.
int LowestDarkRow(const wxImage& image, const wxRect& area)
{
    for (int y = area.GetBottom(); y >= area.y; --y)
        for (int x = area.x; x <= area.GetRight(); ++x)
            if (IsDark(image, x, y))
                return y;
    return -1;
}

// Columns form the outer loop here, so the first hit is the rightmost whatever its row.
int RightmostDarkColumn(const wxImage& image, const wxRect& area)
{
    for (int x = area.GetRight(); x >= area.x; --x)
        for (int y = area.y; y <= area.GetBottom(); ++y)
            if (IsDark(image, x, y))
                return x;
    return -1;
}

} // namespace reporttest
