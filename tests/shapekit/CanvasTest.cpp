// The canvas under a virtual display, driven with mouse and key events sent to it.
#include "canvas/kit/RectShape.h"
#include "canvas/kit/ShapeCanvas.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/log.h>
#include <wx/panel.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Runs the shape canvas inside a started wxWidgets application and checks what mouse, key and
// scroll input does to its shapes. One global environment starts the toolkit before the tests and
// shuts it down after them, while the fixture gives each test its own frame, canvas and diagram
// manager. Events are built by hand and handed straight to the window's handlers, so their effects
// are there when the call returns. No event loop runs, so deferred work such as deleting a frame
// waits until a test or fixture pumps it. The recording shapes write their drag hooks to one
// shared log, which shows the order of the calls.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        // Installed before the toolkit starts, so that assertions raised during start-up also
        // count as test failures instead of opening a dialog.
        wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                              const wxString& msg) {
            ADD_FAILURE() << "wx assertion " << cond << " " << msg << " in " << func << " at " << file << ":" << line;
        });
        // The application object must exist before wxEntryStart, which then uses it.
        // wxEntryCleanup deletes it.
        wxApp::SetInstance(new wxApp);
        int argc = 0;
        ASSERT_TRUE(wxEntryStart(argc, static_cast<wxChar**>(nullptr)));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        // SetActiveTarget returns the previous log target and leaves it to the caller, hence the
        // delete. Messages go to stderr, where no log window can block the run.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_loop = std::make_unique<wxEventLoop>();
        // SetActive keeps a plain pointer; m_loop remains the owner.
        wxEventLoopBase::SetActive(m_loop.get());
    }
    void TearDown() override
    {
        // Leftover events and objects waiting for deletion are dealt with while the loop and the
        // application still exist.
        wxTheApp->ProcessPendingEvents();
        // The active pointer is cleared before the loop is freed, or it would dangle during the
        // clean-up.
        wxEventLoopBase::SetActive(nullptr);
        m_loop.reset();
        wxEntryCleanup();
    }

private:
    std::unique_ptr<wxEventLoop> m_loop;
};
// The initialiser registers the environment before main runs the tests. GoogleTest takes ownership
// of the object, so it must not be deleted here.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// Shared by all RecBox objects and emptied in the fixture's SetUp. A test that checks a second
// drag has to clear it in between.
std::vector<std::string> gLog;

// A box that records the kit's hooks; boxes accept boxes.
class RecBox : public wxSFRectShape {
public:
    // 72 by 36 is four by two cells of the fixture's 18 pixel grid. Accepting its own class name
    // is what lets one box become the parent of another on a drop.
    RecBox()
    {
        SetRectSize(72, 36);
        AcceptChild("RecBox");
    }
    // The position is stored before the base class sees the drag, so m_start is where the box
    // stood when it was picked up.
    void OnBeginDrag(const wxPoint& pos) override
    {
        m_start = GetAbsolutePosition();
        gLog.push_back("begin");
        wxSFRectShape::OnBeginDrag(pos);
    }
    void OnChildDropped(const wxRealPoint& pos, wxSFShapeBase* child) override
    {
        // Called on the receiving box. The entry depends on the child's parent at this moment, so
        // "dropped-in" proves that the child had already been reparented.
        gLog.push_back(child->GetParentShape() == this ? "dropped-in" : "dropped-outside");
        wxSFRectShape::OnChildDropped(pos, child);
    }
    void OnEndDrag(const wxPoint& pos) override
    {
        // Logged before the optional move back, which itself comes before the base class ends the
        // drag.
        gLog.push_back("end");
        if (m_snapBack)
            MoveTo(m_start);
        wxSFRectShape::OnEndDrag(pos);
    }
    bool m_snapBack = false;
    wxRealPoint m_start;
    // The run-time class information lets AddShape create a box from wxCLASSINFO(RecBox), and
    // supplies the name that AcceptChild refers to.
    wxDECLARE_DYNAMIC_CLASS(RecBox);
};
wxIMPLEMENT_DYNAMIC_CLASS(RecBox, wxSFRectShape);

// A hosted window that notes whether it was shown while its shape was dragged.
class Face : public wxPanel {
public:
    // The minimum size is what a hosting shape has to make room for: with an offset of 5 on each
    // side, 200 by 40 needs a shape of 210 by 50.
    Face(wxWindow* parent, bool* destroyed) : wxPanel(parent), m_destroyed(destroyed) { SetMinSize(wxSize(200, 40)); }
    ~Face() override
    {
        if (m_destroyed)
            *m_destroyed = true;
    }
    // Belongs to the test and may be null. When set, it must outlive the window, because the
    // destructor writes through it.
    bool* m_destroyed;
};

// A control shape that samples the visibility of its window at each drag step, before the base
// class handles the step.
class FaceShape : public wxSFControlShape {
public:
    // Leaves a 5 pixel border that belongs to the shape alone, where a test can press without
    // hitting the window.
    FaceShape() { SetControlOffset(5); }
    void OnDragging(const wxPoint& pos) override
    {
        // Overwritten at each step, so the value of the last one remains. A shape without a window
        // also gives false.
        shownWhileDragged = GetControl() && GetControl()->IsShown();
        wxSFControlShape::OnDragging(pos);
    }
    // Starts as true so that a drag which never reaches OnDragging fails the test instead of
    // passing it.
    bool shownWhileDragged = true;
    wxDECLARE_DYNAMIC_CLASS(FaceShape);
};
wxIMPLEMENT_DYNAMIC_CLASS(FaceShape, wxSFControlShape);

// The frame owns the canvas as a child window, while the manager is held separately, so a test can
// end either one first.
struct CanvasTest : ::testing::Test {
    wxFrame* frame = nullptr;
    std::unique_ptr<wxSFDiagramManager> manager = std::make_unique<wxSFDiagramManager>();
    wxSFShapeCanvas* canvas = nullptr;

    void SetUp() override
    {
        gLog.clear();
        frame = new wxFrame(nullptr, wxID_ANY, "kit", wxDefaultPosition, wxSize(640, 480));
        canvas = new wxSFShapeCanvas(manager.get(), frame);
        // The expected positions in the tests are multiples of this 18 pixel grid wherever
        // snapping applies.
        canvas->SetGridSize(wxSize(18, 18));
        manager->AcceptShape("All");
        frame->Show();
        wxTheApp->ProcessPendingEvents();
    }
    void TearDown() override
    {
        // The manager and its shapes go while the canvas is still alive. After a test that has
        // already released the manager this does nothing.
        manager.reset();
        // Destroying a frame only schedules it for deletion; the pump on the next line carries it
        // out.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
    }

    // The cast is valid because AddShape is given the class information of T itself. The point is
    // in view coordinates, and a shape added over one that accepts its class becomes its child.
    template <class T> T* Add(int x, int y) { return static_cast<T*>(manager->AddShape(wxCLASSINFO(T), wxPoint(x, y))); }

    void Mouse(wxEventType type, wxPoint pos, bool leftDown, bool ctrl = false)
    {
        wxMouseEvent e(type);
        e.SetEventObject(canvas);
        e.SetPosition(pos);
        // Motion events need the button state as well, since it is what tells a drag from a plain
        // move.
        e.m_leftDown = leftDown;
        e.m_controlDown = ctrl;
        canvas->ProcessWindowEvent(e);
    }
    void Drag(wxPoint from, wxPoint to)
    {
        Mouse(wxEVT_LEFT_DOWN, from, true);
        // Two motions make the drag pass through a midpoint: from (30, 30) to (66, 66) it goes by
        // way of (48, 48). The release carries leftDown as false because the button is up by then.
        Mouse(wxEVT_MOTION, (from + to) / 2, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to, false);
    }
    ShapeList Selected() const
    {
        ShapeList s;
        canvas->GetSelectedShapes(s);
        return s;
    }
};

TEST_F(CanvasTest, AddShapeConvertsViewPositionsAndSnapsToTheGrid)
{
    // Positions are divided by the scale and then rounded down to the grid. At scale 2, (80, 80)
    // becomes (40, 40) and then (36, 36); (17, 17) gives (0, 0) although 18 is nearer.
    struct Case {
        double scale;
        wxPoint view;
        wxRealPoint expected;
    } cases[] = {
        {1, {20, 40}, {18, 36}},
        {1, {17, 17}, {0, 0}},
        {1, {36, 54}, {36, 54}},
        {2, {80, 80}, {36, 36}},
    };
    for (const Case& c : cases) {
        canvas->SetScale(c.scale);
        wxSFShapeBase* s = manager->AddShape(wxCLASSINFO(wxSFRectShape), c.view);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->GetAbsolutePosition(), c.expected) << c.view.x << "," << c.view.y << " scale " << c.scale;
        // Removed so that the next case is not placed over the shape of this one.
        manager->RemoveShape(s);
    }
    canvas->SetScale(1);
    canvas->RemoveStyle(wxSFShapeCanvas::sfsGRID_USE);
    EXPECT_EQ(manager->AddShape(wxCLASSINFO(wxSFRectShape), wxPoint(20, 40))->GetAbsolutePosition(), wxRealPoint(20, 40));
}

TEST_F(CanvasTest, ClickSelectsAndRubberBandSelectsWhatItEncloses)
{
    auto* a = Add<RecBox>(18, 18);
    auto* b = Add<RecBox>(180, 18);
    auto* c = Add<RecBox>(360, 18);

    // The box covers x 18 to 89 and y 18 to 53, so (30, 30) is inside it.
    Mouse(wxEVT_LEFT_DOWN, {30, 30}, true);
    Mouse(wxEVT_LEFT_UP, {30, 30}, false);
    EXPECT_EQ(Selected(), ShapeList{a});
    EXPECT_EQ(canvas->GetShapeAtPosition({30, 30}), a);

    // The band from empty space encloses a and b wholly and c only partly.
    Drag({5, 5}, {400, 100});
    EXPECT_EQ(Selected(), (ShapeList{a, b}));
    (void)c;

    // A click on empty space clears the selection.
    Mouse(wxEVT_LEFT_DOWN, {600, 400}, true);
    Mouse(wxEVT_LEFT_UP, {600, 400}, false);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CanvasTest, DragMovesOnTheGridOnlyWithTheMoveStyle)
{
    auto* a = Add<RecBox>(18, 18);
    // The drag covers 36 pixels each way, two grid cells, so the box goes from 18 to 54. It ends
    // on free space, where no RecBox receives it, and the log has no drop entry.
    Drag({30, 30}, {66, 66});
    EXPECT_EQ(a->GetAbsolutePosition(), wxRealPoint(54, 54));
    EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "end"}));

    gLog.clear();
    a->RemoveStyle(wxSFShapeBase::sfsPOSITION_CHANGE);
    // The box now starts at (54, 54), so this press does land on it. Without the style not even
    // OnBeginDrag is called.
    Drag({60, 60}, {200, 200});
    EXPECT_EQ(a->GetAbsolutePosition(), wxRealPoint(54, 54));
    EXPECT_TRUE(gLog.empty());
}

TEST_F(CanvasTest, DropReparentsBeforeChildDroppedBeforeEndDrag)
{
    auto* target = Add<RecBox>(180, 18);
    // The target now covers x 180 to 359 and y 18 to 125, so the drop point (200, 38) lies inside
    // it.
    target->SetRectSize(180, 108);
    auto* a = Add<RecBox>(18, 180);
    ASSERT_EQ(a->GetParentShape(), manager->GetRootItem());

    Drag({20, 182}, {200, 38});
    EXPECT_EQ(a->GetParentShape(), target);
    EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "dropped-in", "end"}));

    // Out again onto free space: back to the root.
    gLog.clear();
    // Read again after the drop, because the press must hit the box where it now stands.
    const wxRect b = a->GetBoundingBox();
    Drag(b.GetTopLeft() + wxPoint(10, 10), {20, 362});
    EXPECT_EQ(a->GetParentShape(), manager->GetRootItem());

    // Without the re-parent style the shape stays where it belongs.
    a->RemoveStyle(wxSFShapeBase::sfsPARENT_CHANGE);
    Drag(a->GetBoundingBox().GetTopLeft() + wxPoint(10, 10), {200, 38});
    EXPECT_EQ(a->GetParentShape(), manager->GetRootItem());
}

TEST_F(CanvasTest, ShapeThatSnapsBackGetsItsOldParentBack)
{
    auto* target = Add<RecBox>(180, 18);
    target->SetRectSize(180, 108);
    auto* a = Add<RecBox>(18, 180);
    a->m_snapBack = true;
    // The log still shows "dropped-in", so the box did belong to the target for a moment. Once the
    // release has been handled, both its position and its parent are the old ones.
    Drag({20, 182}, {200, 38});
    EXPECT_EQ(a->GetAbsolutePosition(), wxRealPoint(18, 180));
    EXPECT_EQ(a->GetParentShape(), manager->GetRootItem());
    EXPECT_EQ(gLog, (std::vector<std::string>{"begin", "dropped-in", "end"}));
}

TEST_F(CanvasTest, HandlesResizeWithTheResizeStyle)
{
    auto* a = Add<wxSFRectShape>(36, 36);
    a->SetRectSize(72, 36);
    // The shape must be selected before its handles can be dragged, hence the click and the
    // assertion.
    Mouse(wxEVT_LEFT_DOWN, {50, 50}, true);
    Mouse(wxEVT_LEFT_UP, {50, 50}, false);
    ASSERT_TRUE(a->IsSelected());
    // The bottom-right handle sits on the corner (108, 72).
    Drag({108, 72}, {128, 82});
    // The drag adds 20 and 10 to 72 by 36, giving 92 by 46. Neither is a multiple of 18, so
    // resizing by a handle does not snap to the grid.
    EXPECT_EQ(a->GetBoundingBox(), wxRect(36, 36, 92, 46));

    a->RemoveStyle(wxSFShapeBase::sfsSIZE_CHANGE);
    Drag({128, 82}, {160, 100});
    EXPECT_EQ(a->GetRectSize(), wxRealPoint(92, 46));
}

TEST_F(CanvasTest, DeleteKeyRemovesSelectedShapesUnlessTheyHandleItThemselves)
{
    auto* a = Add<RecBox>(18, 18);
    auto* b = Add<RecBox>(180, 18);
    // This style is the only difference between the two selected boxes, so it alone decides which
    // one survives the key.
    b->AddStyle(wxSFShapeBase::sfsPROCESS_DEL);
    Drag({5, 5}, {400, 100});
    ASSERT_EQ(Selected().size(), 2u);
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = WXK_DELETE;
    canvas->ProcessWindowEvent(key);
    ShapeList all;
    // A null class means no filter by class. The root is not part of the result.
    manager->GetShapes(nullptr, all);
    EXPECT_EQ(all, ShapeList{b});
    (void)a;
}

TEST_F(CanvasTest, ControlShapeHostsItsWindowInsideAndHidesItWhileDragged)
{
    bool destroyed = false;
    auto* s = Add<FaceShape>(18, 18);
    auto* face = new Face(frame, &destroyed);
    s->SetControl(face);
    // A reparented window is shown again in the toolkit when the loop goes idle.
    wxTheApp->ProcessIdle();
    EXPECT_EQ(face->GetParent(), canvas);
    // Grown to the window's minimum size plus the offset on each side.
    EXPECT_EQ(s->GetRectSize(), wxRealPoint(210, 50));
    EXPECT_EQ(face->GetRect(), wxRect(23, 23, 200, 40));

    // Scrolled, the window follows the view.
    canvas->SetScrollRate(1, 1);
    // The virtual size must exceed the visible area, or Scroll would have nowhere to go.
    canvas->SetVirtualSize(2000, 2000);
    canvas->Scroll(10, 4);
    s->UpdateControl();
    // The window was at (23, 23), and scrolling by (10, 4) at one pixel per unit puts it at (13,
    // 19).
    EXPECT_EQ(face->GetPosition(), wxPoint(13, 19));
    // Scrolled back so that the mouse positions below equal diagram positions again.
    canvas->Scroll(0, 0);
    s->UpdateControl();

    // Pressed on the shape's border, outside the window.
    Drag({20, 20}, {92, 20});
    EXPECT_FALSE(s->shownWhileDragged);
    EXPECT_TRUE(face->IsShown());
    // The drag of 72 pixels is four grid cells: 18 + 72 = 90. The window follows at the offset of
    // 5, at x 95.
    EXPECT_EQ(s->GetAbsolutePosition(), wxRealPoint(90, 18));
    EXPECT_EQ(face->GetPosition(), wxPoint(95, 23));
    EXPECT_EQ(s->GetFill().GetColour(), *wxWHITE);
    EXPECT_TRUE(canvas->ContainsStyle(wxSFShapeCanvas::sfsDND));

    manager->RemoveShape(s);
    // No events are pumped in between, so removing the shape has to destroy its window at once.
    EXPECT_TRUE(destroyed);
}

TEST_F(CanvasTest, MouseOnAHostedWindowActsOnTheCanvas)
{
    auto* s = Add<FaceShape>(18, 18);
    auto* face = new Face(frame, nullptr);
    s->SetControl(face);
    // Sends the event to the hosted window in that window's own coordinates; reaching the canvas
    // is up to the shape.
    auto onFace = [&](wxEventType type, wxPoint local, bool leftDown) {
        wxMouseEvent e(type);
        e.SetEventObject(face);
        e.SetPosition(local);
        e.m_leftDown = leftDown;
        face->ProcessWindowEvent(e);
    };
    // The window sits at (23, 23): its point (10, 10) is the canvas's (33, 33).
    onFace(wxEVT_LEFT_DOWN, {10, 10}, true);
    EXPECT_EQ(Selected(), ShapeList{s});
    onFace(wxEVT_MOTION, {46, 10}, true);
    // The same point seen from the canvas: (46, 10) on the window is (69, 33). Pressed at (33,
    // 33), the shape moves 36 pixels, from x 18 to 54.
    Mouse(wxEVT_MOTION, {69, 33}, true);
    Mouse(wxEVT_LEFT_UP, {69, 33}, false);
    EXPECT_EQ(s->GetAbsolutePosition(), wxRealPoint(54, 18));

    // Switched off, the window keeps its mouse to itself.
    s->SetMouseToCanvas(false);
    // The shape is still selected from the drag, which would hide whether the next click selects
    // it.
    canvas->DeselectAll();
    onFace(wxEVT_LEFT_DOWN, {10, 10}, true);
    onFace(wxEVT_LEFT_UP, {10, 10}, false);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(CanvasTest, CanvasMayDieBeforeTheManagerAndTheOtherWayRound)
{
    bool destroyed = false;
    auto* s = Add<FaceShape>(18, 18);
    s->SetControl(new Face(canvas, &destroyed));
    // Deletes the canvas with its child windows, the face among them. The fixture's pointer is
    // stale until a new canvas is assigned below.
    canvas->Destroy();
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(manager->GetShapeCanvas(), nullptr);
    EXPECT_EQ(s->GetControl(), nullptr);
    manager.reset();  // deletes the shape without touching the dead window

    // And a canvas left without its manager still paints and takes clicks.
    auto other = std::make_unique<wxSFDiagramManager>();
    canvas = new wxSFShapeCanvas(other.get(), frame);
    // The reverse order: the canvas outlives its manager and must see a null pointer from here on.
    // The fixture later destroys it with the frame.
    other.reset();
    EXPECT_EQ(canvas->GetDiagramManager(), nullptr);
    Mouse(wxEVT_LEFT_DOWN, {30, 30}, true);
    Mouse(wxEVT_LEFT_UP, {30, 30}, false);
    canvas->Update();
}

}  // namespace
