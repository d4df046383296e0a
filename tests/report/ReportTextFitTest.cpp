#include <map>
#include <optional>
#include <utility>
#include <sstream>

#include <wx/grid.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "report/DeviceDataPrint.h"
#include "report/ReportKit.h"
#include "report/ReportObject.h"

using namespace reporttest;

namespace {

// Every text drawn on a page, measured here in the font it was drawn in, against its cell:
// the inside of the frame of its grid cell, or the box of its text object. A grid text
// belongs to the cell that holds its middle.
class CellChecker {
public:
    CellChecker()
    {
        GridReportObject::DrawHook() = [this](const GridReportObject& object) { OnGrid(object); };
        ReportObject::TextHook() = [this](const ReportObject& object, const wxString&) { OnTextObject(object); };
        ReportObject::PlacedTextHook() = [this](const wxString& text, const wxPoint& at, const wxFont& font) {
            OnPlaced(text, at, font);
        };
    }
    ~CellChecker()
    {
        GridReportObject::DrawHook() = nullptr;
        ReportObject::TextHook() = nullptr;
        ReportObject::PlacedTextHook() = nullptr;
    }

    struct Placed {
        wxString text;
        wxRect drawn;
        wxRect cell;
    };
    std::vector<Placed> placed;
    std::vector<std::string> faults;

private:
    void OnGrid(const GridReportObject& object)
    {
        m_box.reset();
        m_cells.clear();
        const wxGrid& g = *object.GetGrid();
        const int labelWidth = g.GetRowLabelSize();
        const int labelHeight = g.GetColLabelSize();
        int x = object.GetX() + labelWidth;
        for (int c = 0; c < g.GetNumberCols(); ++c) {
            m_cells.emplace_back(x, object.GetY(), g.GetColSize(c), labelHeight);
            x += g.GetColSize(c);
        }
        int y = object.GetY() + labelHeight;
        for (int r = 0; r < g.GetNumberRows(); ++r) {
            m_cells.emplace_back(object.GetX(), y, labelWidth, g.GetRowSize(r));
            x = object.GetX() + labelWidth;
            for (int c = 0; c < g.GetNumberCols(); ++c) {
                m_cells.emplace_back(x, y, g.GetColSize(c), g.GetRowSize(r));
                x += g.GetColSize(c);
            }
            y += g.GetRowSize(r);
        }
    }

    void OnTextObject(const ReportObject& o)
    {
        const double s = o.scale / 100;
        const double left = o.pageInfo ? o.pageInfo->leftMargin * 100 : 0;
        const double top = o.pageInfo ? o.pageInfo->topMargin * 100 : 0;
        const int px = static_cast<int>((left + o.currentX) * s);
        const int py = static_cast<int>((top + o.currentY) * s);
        const int pw = static_cast<int>(o.width * s);
        const int ph = static_cast<int>(o.height * s);
        // y is the object's bottom line.
        m_box = wxRect(px, py - ph, pw, ph);
    }

    void OnPlaced(const wxString& text, const wxPoint& at, const wxFont& font)
    {
        m_measure.dc.SetFont(font);
        const wxRect drawn(at, m_measure.dc.GetTextExtent(text));
        std::optional<wxRect> room;
        if (m_box) {
            room = *m_box;
            m_box.reset();
        } else {
            const wxPoint middle(drawn.x + drawn.width / 2, drawn.y + drawn.height / 2);
            for (const wxRect& cell : m_cells)
                if (cell.Contains(middle))
                    room = wxRect(cell).Deflate(1);
        }
        placed.push_back({text, drawn, room.value_or(wxRect())});
        if (!room || !room->Contains(drawn)) {
            std::ostringstream out;
            out << '"' << text.utf8_string() << "\" at " << drawn.x << "," << drawn.y << " " << drawn.width << "x"
                << drawn.height << " (" << font.GetFractionalPointSize() << " pt)";
            if (room)
                out << " leaves " << room->x << "," << room->y << " " << room->width << "x" << room->height;
            else
                out << " lies in no cell";
            faults.push_back(out.str());
        }
    }

    std::vector<wxRect> m_cells;
    std::optional<wxRect> m_box;
    MemoryPage m_measure;
};

// Names and list entries as wide as the devices hold them.
template <class Data>
void MakeWide(Data& data)
{
    const wxString wide = "WWWWWWWWWWWW";
    data.Config.Name.SetName(wide);
    data.SetName(wide);
    const auto widen = [&](auto& channel) {
        if constexpr (requires { channel.Name; })
            channel.Name.SetName(wide);
        // "High Sh. 12dB/oct", "Allpass 2nd ord.", "hpbut8 cell2", "Low Sh. 12dB/oct", "Res. Highpass"
        const int types[] = {6, 12, 23, 3, 10};
        for (int k = 0; k < 5; ++k)
            channel.StaticEq.Bands[static_cast<size_t>(k)].Type.value = types[k];
        channel.Delay.DUnit.value = 2;
        if constexpr (requires { channel.Xover; }) {
            channel.Xover.Filters[0].Type.value = 24;
            channel.Xover.Filters[1].Type.value = 0;
        }
    };
    for (auto& in : data.Inputs)
        widen(in);
    for (auto& out : data.Outputs)
        widen(out);
}

struct DeviceCase {
    int type;
    int dataState;
    bool detailed;
    bool wide;
};

// Renders every page of the device's report (all parts, with the graph) as the writer does,
// footer included, and checks every text against its cell.
template <class Data>
void ExpectTextsInTheirCells(const DeviceCase& c)
{
    SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.dataState << " detailed " << c.detailed
                                    << " wide " << c.wide);
    ReportFixture f;
    CDeviceNode* node = f.AddDevice(c.type, c.dataState, 255);
    if (c.wide)
        MakeWide(ReportFixture::DataOf<Data>(node));
    f.main.SetDetailed(c.detailed);
    f.shell.options.printAll = 0;
    f.shell.options.deviceIndex = 0;
    f.shell.options.part = 2;
    f.shell.options.includeGraph = 1;
    f.shell.options.totalPages = sonvia::NodePageCount(node);
    ASSERT_GT(f.shell.options.totalPages, 0);
    for (int page = 1; page <= f.shell.options.totalPages; ++page) {
        CellChecker checker;
        f.Render(page);
        EXPECT_GT(checker.placed.size(), 3u) << "page " << page;
        for (const std::string& fault : checker.faults)
            ADD_FAILURE() << "page " << page << ": " << fault;
    }
}

// Short and detailed pages; wide names and entries on both.
constexpr std::pair<bool, bool> kVariants[] = {{false, true}, {true, false}, {true, true}};

} // namespace

TEST(ReportTextFitLoudspeaker, EveryLoudspeakerTextLiesInItsCell)
{
    // High output with HPF, low pass, dynamic EQ with high output, a subwoofer, a type
    // without dynamic EQ or polarity; detailed and not; and the not-printable page.
    for (int type : {0, 7, 10, 33, 42})
        for (const auto& [detailed, wide] : kVariants)
            ExpectTextsInTheirCells<CCoreDeviceData>({type, CDeviceNode::kReal, detailed, wide});
    ExpectTextsInTheirCells<CCoreDeviceData>({38, CDeviceNode::kDemo, true, false});
}

TEST(ReportTextFitAmplifier, EveryAmplifierTextLiesInItsCell)
{
    for (int type : {70, 71})
        for (const auto& [detailed, wide] : kVariants)
            ExpectTextsInTheirCells<CRuvoDeviceData>({type, CDeviceNode::kVirtual, detailed, wide});
}

TEST(ReportTextFitProcessor, EveryProcessorTextLiesInItsCell)
{
    for (int type : {64, 65})
        for (const auto& [detailed, wide] : kVariants)
            ExpectTextsInTheirCells<CLmDeviceData>({type, CDeviceNode::kVirtual, detailed, wide});
}

// A one-line text fills its row as the section's font does; a label too long for its box
// keeps one line and is made smaller; a text that fits is centred in its label box.
TEST(ReportTextFit, GridTextsFillTheirRowsAndShrinkOnlyToTheirWidth)
{
    ReportFixture f;
    auto* grid = new wxGrid(f.writer.get(), wxID_ANY);
    grid->Hide();
    grid->CreateGrid(2, 1);
    grid->SetRowMinimalAcceptableHeight(0);
    grid->SetColMinimalAcceptableWidth(0);
    grid->SetRowLabelSize(70);
    grid->SetColLabelSize(28);
    grid->SetColSize(0, 100);
    for (int r = 0; r < 2; ++r)
        grid->SetRowSize(r, 14);
    grid->SetColLabelValue(0, "ENVIROMENTAL PARAMETER");
    grid->SetRowLabelValue(0, "Release Time");
    grid->SetRowLabelValue(1, "Ratio");
    grid->SetCellValue(0, 0, "Off");
    grid->SetCellValue(1, 0, "gjpqy");

    CellChecker checker;
    MemoryPage page;
    GridReportObject(grid, 40, 60).Draw(page.dc);
    grid->Destroy();
    for (const std::string& fault : checker.faults)
        ADD_FAILURE() << fault;
    std::map<wxString, CellChecker::Placed> byText;
    for (const CellChecker::Placed& p : checker.placed)
        byText[p.text] = p;
    EXPECT_EQ(byText.count("Release Time"), 1u);
    EXPECT_EQ(byText.count("Off"), 1u);
    // Values and short labels fill the 12 units inside their frame within a unit or two.
    for (const char* text : {"Off", "gjpqy", "Ratio"})
        EXPECT_GE(byText[text].drawn.height, 10) << text;
    // Centred in its label box, to a unit.
    const CellChecker::Placed& ratio = byText["Ratio"];
    const int leftGap = ratio.drawn.x - ratio.cell.x;
    const int rightGap = ratio.cell.GetRight() - ratio.drawn.GetRight();
    EXPECT_LE(std::abs(leftGap - rightGap), 3) << leftGap << " " << rightGap;
}
