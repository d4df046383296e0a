// Where new shapes go: the free-place search on the 18-pixel grid, column by column.
#include "CanvasFixture.h"

#include "canvas/kit/RectShape.h"

namespace canvastest {
namespace {

using PlacementTest = CanvasFixture;

wxSFShapeBase* Block(wxSFDiagramManager& manager, int x, int y, int w, int h)
{
    auto* s = new wxSFRectShape(wxRealPoint(x, y), wxRealPoint(w, h));
    return manager.AddShape(s, nullptr, wxPoint(x, y));
}

TEST_F(PlacementTest, LoudspeakersGoDownTheFirstColumnAndLargeShapesBelowThem)
{
    EXPECT_EQ(Position(Add(32)), wxRealPoint(18, 18));
    EXPECT_EQ(Position(Add(34)), wxRealPoint(18, 54));
    EXPECT_EQ(Position(Add(10)), wxRealPoint(18, 90));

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
    const wxSize client = canvas->GetClientSize();
    Block(*manager, 18, 18, 252, client.y + 100);
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(270, 18));
    // A right side off the grid: the next column starts on the grid beyond it.
    Block(*manager, 270, 18, 260, client.y + 100);
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(540, 18));
    EXPECT_EQ(canvas->GetPagesAcross(), 1);
}

TEST_F(PlacementTest, NoColumnLeftGrowsTheAreaAndGoesOnBelow)
{
    const wxSize client = canvas->GetClientSize();
    Block(*manager, 18, 18, client.x + 100, client.y + 100);
    const int bottom = 18 + client.y + 100;
    const wxPoint p = canvas->FindFreePosition(wxRect(18, 18, 252, 36));
    EXPECT_EQ(p, wxPoint(18, (bottom + 17) / 18 * 18));
    EXPECT_EQ(canvas->GetPagesAcross(), 2);
    EXPECT_EQ(canvas->GetPagesDown(), 2);
    // The counters never shrink.
    manager->Clear();
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(18, 18));
    EXPECT_EQ(canvas->GetPagesAcross(), 2);
}

TEST_F(PlacementTest, InactiveShapesDoNotTakeAPlace)
{
    CDeviceNode* first = Add(32);
    first->SetShapeEnabled(false);
    EXPECT_FALSE(ShapeOf(first)->IsActive());
    EXPECT_FALSE(ShapeOf(first)->GetControl()->IsEnabled());
    EXPECT_EQ(canvas->FindFreePosition(wxRect(18, 18, 252, 36)), wxPoint(18, 18));
}

} // namespace
} // namespace canvastest
