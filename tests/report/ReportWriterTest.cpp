/*
 * Checks report drawing by reading back pixels and recorded texts: a fixture's writer renders
 * whole pages, or an object draws straight onto a white memory page, and the tests look for dark
 * pixels inside rectangles. A recorder sees texts only while it lives, so it is made before
 * anything is drawn. Page coordinates run at 3.78 units per mm, whereas report objects keep their
 * position in hundredths of a unit. Further tests cover the printout's scale and page range, the
 * link between writer and options, and how grid text is split, wrapped, clipped and placed.
 */
#include <regex>

#include <wx/grid.h>

#include "report/ReportKit.h"
#include "report/ReportObject.h"
#include "widgets/TextFit.h"

using namespace reporttest;

// No device is added, so the three footer texts are all that a page records. 10, 190 and 268 mm
// come to 37.8, 718.2 and 1013.04 units, hence a rule on row 1013 that covers columns 37 and 716
// but neither 36 nor 719.
TEST(ReportWriter, FooterLiesOnTheSameRowsOfEveryPage)
{
    ReportFixture f;
    PageRecorder rec;
    f.shell.options.totalPages = 7;
    for (int page : {1, 5}) {
        // Texts pile up in the recorder; without this the second round would find six of them, the
        // first page's footer in front.
        rec.Clear();
        const wxImage image = f.Render(page);
        // The rule from 10 to 190 mm, 268 mm below the top.
        for (int x : {37, 400, 716})
            EXPECT_TRUE(IsDark(image, x, 1013)) << x;
        EXPECT_FALSE(IsDark(image, 36, 1013));
        EXPECT_FALSE(IsDark(image, 719, 1013));
        EXPECT_FALSE(IsDark(image, 400, 1011));
        EXPECT_FALSE(IsDark(image, 400, 1015));
        // "SonviaQZ" from 10 mm with its bottom 274 mm below the top; the page text ends
        // 2 units before 190 mm.
        const int textBottom = LowestDarkRow(image, wxRect(37, 1016, 60, 30));
        EXPECT_GE(textBottom, 1028);
        EXPECT_LE(textBottom, 1035);
        EXPECT_LE(RightmostDarkColumn(image, wxRect(500, 1016, 294, 30)), 716);
        EXPECT_GE(RightmostDarkColumn(image, wxRect(500, 1016, 294, 30)), 706);
        ASSERT_EQ(rec.texts.size(), 3u);
        EXPECT_EQ(rec.texts[0], "SonviaQZ");
        EXPECT_EQ(rec.texts[1], wxString::Format("Page %d/7", page));
        EXPECT_TRUE(std::regex_match(rec.texts[2].ToStdString(), std::regex(R"(\d\d\.\d\d\.\d{4}  \d\d:\d\d)")))
            << rec.texts[2];
    }
}

TEST(ReportWriter, ObjectsWithoutPageFrameAndInvalidBitmapsDrawTheirStandIns)
{
    PageRecorder rec;
    MemoryPage page;
    ReportObject object;
    for (int kind : {ReportObject::kPageNumber, ReportObject::kDate}) {
        object.Reset(10, 20, 50, 10);
        if (kind == ReportObject::kPageNumber)
            object.SetPageNumber();
        else
            object.kind = static_cast<int16_t>(kind);
        object.Draw(page.dc);
    }
    EXPECT_EQ(rec.texts, (std::vector<wxString>{"PGNUM?", "REPDATE?"}));

    // A text drawn twice with the default step lands one object height lower.
    object.Reset(10, 20, 50, 10);
    object.SetText("x");
    object.Draw(page.dc);
    // Reset puts y at 20, held as 2000, and the draw adds the height of 10, held as 1000.
    EXPECT_EQ(object.currentY, 3000);

    // An invalid bitmap draws nothing and stays where it is.
    object.Reset(10, 20, 50, 10);
    object.SetBitmap(wxBitmap());
    object.Draw(page.dc);
    EXPECT_EQ(object.currentY, 2000);
}

TEST(ReportWriter, PrintoutScalesByWidthAndResolutionAndKeepsThePageOutsideTheRange)
{
    ReportFixture f;
    f.shell.options.totalPages = 3;
    f.writer->GetPageInfo().totalPages = 3;
    ReportPrintout printout(f.writer.get());
    printout.SetPPIScreen(96, 96);
    printout.SetPPIPrinter(300, 300);
    printout.SetPageSizePixels(2480, 3508);
    wxBitmap bitmap(1240, 1754, 24);
    wxMemoryDC dc(bitmap);
    // The bitmap is 1240 wide for a page of 2480, which gives 0.5; 300 over 96 dots per inch is
    // 3.125, so the product is 1.5625.
    EXPECT_DOUBLE_EQ(printout.ScaleAndRender(dc, 2), 0.5 * 300 / 96);
    // Pages are asked for from 1 but kept from 0, so page 2 leaves 1 here, and the out-of-range
    // pages 0 and 4 must not move it.
    EXPECT_EQ(f.writer->GetPageInfo().currentPage, 1);
    for (int outside : {0, 4}) {
        printout.ScaleAndRender(dc, outside);
        EXPECT_EQ(f.writer->GetPageInfo().currentPage, 1) << outside;
    }
    double sx = 0, sy = 0;
    dc.GetUserScale(&sx, &sy);
    // The scale must not stay on the dc after rendering, or later drawing on it would be enlarged
    // too.
    EXPECT_EQ(sx, 1.0);
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ((std::vector<int>{minPage, maxPage, from, to}), (std::vector<int>{1, 3, 1, 3}));
    EXPECT_TRUE(printout.HasPage(3));
    EXPECT_FALSE(printout.HasPage(4));
}

TEST(ReportWriter, WriterLinksItselfIntoTheOptionsUntilItIsGone)
{
    ReportFixture f;
    EXPECT_EQ(f.shell.options.writer, f.writer.get());
    EXPECT_EQ(f.shell.options.pageInfo, &f.writer->GetPageInfo());
    // Asks for the print data while the writer lives, so that the last check can show it
    // outlasting the writer.
    f.shell.options.GetPrintData();
    f.writer.reset();
    EXPECT_EQ(f.shell.options.writer, nullptr);
    EXPECT_EQ(f.shell.options.pageInfo, nullptr);
    EXPECT_TRUE(f.shell.options.HasPrintData());
}

TEST(GridReportObject, SplitsAndWrapsLines)
{
    struct Case {
        const char* text;
        std::vector<wxString> lines;
    } cases[] = {
        {"a\n\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"a\r\nb\rc", {"a", "b", "c"}},
        {"single", {"single"}},
        {"", {}},
    };
    // A break at the very end adds no empty line, one in the middle does, and an empty text has no
    // lines at all.
    for (const Case& c : cases)
        EXPECT_EQ(GridReportObject::SplitLines(c.text), c.lines) << c.text;

    MemoryPage page;
    const wxFont font = *wxNORMAL_FONT;
    page.dc.SetFont(font);
    // Measured with the trailing blank because wrapping counts it: at one unit less the word no
    // longer fits.
    const int wide = page.dc.GetTextExtent("wordword ").GetWidth();
    // A first word wider than the cell follows an empty line; every line ends in a blank.
    EXPECT_EQ(GridReportObject::WrapLine(page.dc, "wordword", font, wide - 1), (std::vector<wxString>{"", "wordword "}));
    // Runs of blanks and tabs shrink to one blank and leading ones vanish.
    EXPECT_EQ(GridReportObject::WrapLine(page.dc, "  a \t b  ", font, 1000), (std::vector<wxString>{"a b "}));
    EXPECT_EQ(GridReportObject::WrapLine(page.dc, "", font, 1000), (std::vector<wxString>{""}));
    // Two words that fit without the second blank but not with it.
    const int ab = page.dc.GetTextExtent("ab ").GetWidth() + page.dc.GetTextExtent("cd").GetWidth();
    EXPECT_EQ(GridReportObject::WrapLine(page.dc, "ab cd", font, ab), (std::vector<wxString>{"ab ", "cd "}));
}

TEST(GridReportObject, TextLeavingItsCellIsClippedAndOneInsideIsDrawnWhole)
{
    MemoryPage page;
    page.dc.SetFont(*wxNORMAL_FONT);
    const int height = page.dc.GetCharHeight() + 2;
    const wxRect narrow(10, 10, 20, height);
    GridReportObject::DrawLines(page.dc, {"WWWWWWWWWWWW"}, narrow, wxALIGN_LEFT, wxALIGN_TOP);
    const int wide = page.dc.GetTextExtent("WW").GetWidth() + 2;
    const wxRect fits(10, 100, wide, height);
    GridReportObject::DrawLines(page.dc, {"WW"}, fits, wxALIGN_LEFT, wxALIGN_TOP);
    const wxImage image = page.Image();
    EXPECT_LE(RightmostDarkColumn(image, wxRect(0, 0, 300, 50)), narrow.GetRight());
    // The lower bound shows that the text is cut at the cell's edge, not left out.
    EXPECT_GE(RightmostDarkColumn(image, wxRect(0, 0, 300, 50)), narrow.GetRight() - 3);
    EXPECT_GT(RightmostDarkColumn(image, wxRect(0, 90, 300, 50)), fits.x + wide / 2);
    EXPECT_LE(RightmostDarkColumn(image, wxRect(0, 90, 300, 50)), fits.GetRight());
}

TEST(GridReportObject, CellTextStartsThreeRightAndOneDownAndZeroLabelWidthShiftsNothing)
{
    ReportFixture f;
    auto* grid = new wxGrid(f.writer.get(), wxID_ANY);
    grid->Hide();
    grid->CreateGrid(1, 1);
    grid->SetRowLabelSize(0);
    grid->SetColLabelSize(0);
    grid->SetColSize(0, 100);
    grid->SetRowSize(0, 20);
    grid->SetCellValue(0, 0, "M");
    grid->SetCellBackgroundColour(0, 0, *wxWHITE);
    MemoryPage drawn;
    GridReportObject object(grid, 50, 60);
    object.Draw(drawn.dc);

    // The same cell by hand: frame, then the text at +3, +1 in the cell font sized to the
    // 18 units inside the row's frame.
    MemoryPage expected;
    expected.dc.SetPen(*wxBLACK_PEN);
    expected.dc.SetBrush(*wxWHITE_BRUSH);
    expected.dc.DrawRectangle(50, 60, 100, 20);
    // The row of 20 loses one unit of frame at top and bottom, which leaves 18 for the font.
    expected.dc.SetFont(sonvia::FontForLineHeight(expected.dc, grid->GetCellFont(0, 0), 18));
    // The blank after the letter is the one that wrapping puts at the end of a line.
    expected.dc.DrawText("M ", 53, 61);
    const wxImage a = drawn.Image();
    const wxImage b = expected.Image();
    EXPECT_EQ(memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth() * a.GetHeight() * 3)), 0);
    grid->Destroy();
}
