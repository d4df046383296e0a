// Where new shapes go: the free-place search on the 18-pixel grid, column by column.
#include "CanvasFixture.h"

#include "canvas/kit/RectShape.h"

namespace canvastest {
namespace {

using PlacementTest = CanvasFixture;

// Puts a plain rectangle into the diagram at exactly the given place, past the free-place search
// and the grid, so a test can fill any area it likes. The added shape is returned for callers that
// change it afterwards, as the hidden block further down does.
wxSFShapeBase* Block(wxSFDiagramManager& manager, int x, int y, int w, int h)
{
    auto* s = new wxSFRectShape(wxRealPoint(x, y), wxRealPoint(w, h));
    return manager.AddShape(s, nullptr, wxPoint(x, y));
}

TEST_F(PlacementTest, LoudspeakersGoDownTheFirstColumnAndLargeShapesBelowThem)
{
    // Each loudspeaker takes two grid rows: the first covers y 18 to 54, the second starts at 54
    // and the third at 54 + 36 = 90. Edges that touch do not count as an overlap.
    EXPECT_EQ(Position(Add(32)), wxRealPoint(18, 18));
    EXPECT_EQ(Position(Add(34)), wxRealPoint(18, 54));
    EXPECT_EQ(Position(Add(10)), wxRealPoint(18, 90));

    // The shapes are released from their nodes before the nodes go, and the diagram is emptied
    // last. The amp's expected y of 54, where the second loudspeaker stood before, holds only if
    // the old shapes no longer take a place.
    registry.ReleaseShapes();
    registry.RemoveAllNodes();
    manager->Clear();
    Add(32);
    CDeviceNode* amp = Add(70);
    EXPECT_EQ(Position(amp), wxRealPoint(18, 54));
    // At least its own size; wider when its face needs more.
    EXPECT_EQ(ShapeOf(amp)->GetRectSize().y, 54);
    EXPECT_GE(ShapeOf(amp)->GetRectSize().x, 288);
}

TEST_F(PlacementTest, FullColumnMovesOnRightOfTheWidestShape)
{
    // The blocks are sized from the real client area, so the test does not depend on how large the
    // window comes out.
    const wxSize client = canvas->GetClientSize();
    // Taller than the search's index takes in bands of rows.
    Block(*manager, 18, 18, 252, 5000);
    // The block ends at x 18 + 252 = 270, already a multiple of 18, so the next column starts
    // right there with no gap.
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(270, 18));
    // A right side off the grid: the next column starts on the grid beyond it.
    Block(*manager, 270, 18, 260, client.y + 100);
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(540, 18));
    // Still one page across: the column at 540 was found without growing the area.
    EXPECT_EQ(canvas->GetPagesAcross(), 1);
}

TEST_F(PlacementTest, NoColumnLeftGrowsTheAreaAndGoesOnBelow)
{
    const wxSize client = canvas->GetClientSize();
    // Wider and taller than the client area from its first grid point on, so no column inside that
    // area has room and the search has to grow it.
    Block(*manager, 18, 18, client.x + 100, client.y + 100);
    const int bottom = 18 + client.y + 100;
    const wxPoint p = canvas->FindFreePosition(wxRect(18, 18, 252, 36));
    // Integer division rounds the block's lower edge up to the grid. An edge at 1000 gives 1017 /
    // 18 = 56, so 1008; an edge at 990 is on the grid already and stays 990.
    EXPECT_EQ(p, wxPoint(18, (bottom + 17) / 18 * 18));
    // One search raises both counters, although the place it returns lies below the block in the
    // first column.
    EXPECT_EQ(canvas->GetPagesAcross(), 2);
    EXPECT_EQ(canvas->GetPagesDown(), 2);
    // The counters never shrink.
    manager->Clear();
    // With the diagram empty the search starts again at the top left, not in the part that was
    // added, while the page count stays at 2.
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(18, 18));
    EXPECT_EQ(canvas->GetPagesAcross(), 2);
}

// Where 253 shapes of mixed sizes land, around a block off the grid and a hidden one; the
// table was taken from the search that scanned every shape at every step.
TEST_F(PlacementTest, ManyShapesLandWhereTheFullScanPutThem)
{
    // Pairs of x and y in the order the shapes are added, so changing the type list or the blocks
    // below shifts the entries. After {666, 576} the places go on below at {18, 612}; later the
    // new column at x 990 starts at y 18 again.
    static const int kExpected[][2] = {
        {18, 18}, {18, 54}, {18, 90}, {18, 126}, {18, 162}, {18, 198}, {18, 234}, {18, 414},
        {18, 468}, {18, 522}, {18, 576}, {342, 18}, {342, 54}, {342, 90}, {342, 126}, {342, 162},
        {342, 198}, {342, 234}, {342, 288}, {342, 342}, {342, 396}, {342, 432}, {342, 468}, {342, 504},
        {342, 540}, {342, 576}, {666, 18}, {666, 54}, {666, 108}, {666, 162}, {666, 216}, {666, 252},
        {666, 288}, {666, 324}, {666, 360}, {666, 396}, {666, 432}, {666, 468}, {666, 522}, {666, 576},
        {18, 612}, {18, 648}, {18, 684}, {18, 720}, {18, 756}, {18, 792}, {18, 828}, {18, 864},
        {18, 918}, {18, 972}, {18, 1026}, {18, 1062}, {18, 1098}, {18, 1134}, {18, 1170}, {342, 612},
        {342, 648}, {342, 684}, {342, 738}, {342, 792}, {342, 846}, {342, 882}, {342, 918}, {342, 954},
        {342, 990}, {342, 1026}, {342, 1062}, {342, 1098}, {342, 1152}, {666, 630}, {666, 684}, {666, 720},
        {666, 756}, {666, 792}, {666, 828}, {666, 864}, {666, 900}, {666, 936}, {666, 990}, {666, 1044},
        {666, 1098}, {666, 1134}, {666, 1170}, {990, 18}, {990, 54}, {990, 90}, {990, 126}, {990, 162},
        {990, 216}, {990, 270}, {990, 324}, {990, 360}, {990, 396}, {990, 432}, {990, 468}, {990, 504},
        {990, 540}, {990, 576}, {990, 630}, {990, 684}, {990, 738}, {990, 774}, {990, 810}, {990, 846},
        {990, 882}, {990, 918}, {990, 954}, {990, 990}, {990, 1044}, {990, 1098}, {990, 1152}, {990, 1188},
        {1314, 18}, {1314, 54}, {1314, 90}, {1314, 126}, {1314, 162}, {1314, 198}, {1314, 252}, {1314, 306},
        {1314, 360}, {1314, 396}, {1314, 432}, {1314, 468}, {1314, 504}, {1314, 540}, {1314, 576}, {1314, 612},
        {1314, 666}, {1314, 720}, {1314, 774}, {1314, 810}, {1314, 846}, {1314, 882}, {1314, 918}, {1314, 954},
        {1314, 990}, {1314, 1026}, {1314, 1080}, {1314, 1134}, {1314, 1188}, {1638, 18}, {1638, 54}, {1638, 90},
        {1638, 126}, {1638, 162}, {1638, 198}, {1638, 234}, {1638, 288}, {1638, 342}, {1638, 396}, {1638, 432},
        {1638, 468}, {1638, 504}, {1638, 540}, {1638, 576}, {1638, 612}, {1638, 648}, {1638, 702}, {1638, 756},
        {1638, 810}, {1638, 846}, {1638, 882}, {1638, 918}, {1638, 954}, {1638, 990}, {1638, 1026}, {1638, 1062},
        {1638, 1116}, {1638, 1170}, {18, 1206}, {18, 1242}, {18, 1278}, {18, 1314}, {18, 1350}, {18, 1386},
        {18, 1422}, {18, 1458}, {18, 1512}, {18, 1566}, {18, 1620}, {18, 1656}, {18, 1692}, {18, 1728},
        {18, 1764}, {18, 1800}, {342, 1206}, {342, 1242}, {342, 1296}, {342, 1350}, {342, 1404}, {342, 1440},
        {342, 1476}, {342, 1512}, {342, 1548}, {342, 1584}, {342, 1620}, {342, 1656}, {342, 1710}, {342, 1764},
        {666, 1206}, {666, 1242}, {666, 1278}, {666, 1314}, {666, 1350}, {666, 1386}, {666, 1422}, {666, 1458},
        {666, 1512}, {666, 1566}, {666, 1620}, {666, 1656}, {666, 1692}, {666, 1728}, {666, 1764}, {666, 1800},
        {990, 1224}, {990, 1260}, {990, 1314}, {990, 1368}, {990, 1422}, {990, 1458}, {990, 1494}, {990, 1530},
        {990, 1566}, {990, 1602}, {990, 1638}, {990, 1674}, {990, 1728}, {990, 1782}, {1314, 1224}, {1314, 1260},
        {1314, 1296}, {1314, 1332}, {1314, 1368}, {1314, 1404}, {1314, 1440}, {1314, 1476}, {1314, 1530}, {1314, 1584},
        {1314, 1638}, {1314, 1674}, {1314, 1710}, {1314, 1746}, {1314, 1782}, {1638, 1224}, {1638, 1260}, {1638, 1296},
        {1638, 1350}, {1638, 1404}, {1638, 1458}, {1638, 1494}, {1638, 1530},
    };
    // Covers y 300 to 400 in the first column. The eighth shape, 54 high, would reach from 270 to
    // 324 and hit it, so it lands at 414, the first grid row below 400.
    Block(*manager, 200, 300, 131, 100);
    // Hidden after it was added, so it stays in the diagram while the search runs.
    Block(*manager, 600, 20, 40, 40)->Show(false);
    // Used in turn: 253 shapes are 25 full rounds and then 32, 34 and 40 once more.
    const int types[] = {32, 34, 40, 10, 0, 7, 33, 71, 70, 64};
    std::vector<wxPoint> placed;
    for (int i = 0; i < 253; ++i) {
        const wxRealPoint p = Position(Add(types[i % 10]));
        placed.emplace_back(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Written in the layout of kExpected, eight pairs to a row, so the places found can be
    // compared with it directly. It is printed only when the counts differ.
    wxString table;
    for (size_t i = 0; i < placed.size(); ++i)
        table += wxString::Format("{%d, %d},%s", placed[i].x, placed[i].y, i % 8 == 7 ? "\n" : " ");
    // Has to stop the test on a mismatch, because the loop below indexes kExpected by the number
    // of placed shapes.
    ASSERT_EQ(std::size(kExpected), placed.size()) << table;
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_EQ(placed[i], wxPoint(kExpected[i][0], kExpected[i][1])) << "shape " << i;
}

TEST_F(PlacementTest, InactiveShapesDoNotTakeAPlace)
{
    CDeviceNode* first = Add(32);
    // Disabling goes through the node and must reach both the shape and its face. The shape stays
    // in the diagram at (18, 18), yet the search offers that very place again.
    first->SetShapeEnabled(false);
    EXPECT_FALSE(ShapeOf(first)->IsActive());
    EXPECT_FALSE(ShapeOf(first)->GetControl()->IsEnabled());
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(18, 18));
}

} // namespace
} // namespace canvastest
