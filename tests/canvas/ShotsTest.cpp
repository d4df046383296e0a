// Pictures of the workspace for review: every family in every edit view, a selected and a
// dragged shape, and a full workspace.
#include "CanvasFixture.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "widgets/MouseDriver.h"

namespace canvastest {
namespace {

// A small frame for the family pictures. A test calls AddFamilies first, then Refresh to bring the
// faces up to date, then Shot; a view set in between shows in the picture after the next Refresh.
struct ShotsTest : CanvasFixture {
    ShotsTest() : CanvasFixture(wxSize(640, 300)) {}

    // One of each family, connected, with a few flags and mutes set so the colours show.
    void AddFamilies()
    {
        for (int type : {32, 0, 7, 71, 64}) {
            CDeviceNode* node = Add(type);
            // Set before the check for data, so a node without data still counts as real and
            // active in the pictures.
            node->SetDataState(CDeviceNode::kReal);
            node->SetState(DEVNODE_COM_ACTIVE);
            // The processor's data are not written yet: its face shows without them.
            if (!node->GetLiveData())
                continue;
            node->GetLiveData()->SetConfigValue3(type == 71 ? 4 : 0);
            node->GetLiveData()->SetName("SHOW " + wxString::Format("%d", type));
            // The data class decides which fields exist, so each node is tried against both
            // classes and gets what fits.
            if (auto* core = dynamic_cast<CCoreDeviceData*>(node->GetLiveData())) {
                core->Config.Name.SetName(wxString::Format("SPEAKER %d", type));
                core->CtrlData.StatusFlags[0] = 1;
                // Index 1 is the second output; this mute is what turns the satellite's H button
                // red in the signal views.
                core->Outputs[1].Level.Mute.value = 1;
            }
            if (auto* amp = dynamic_cast<CRuvoDeviceData*>(node->GetLiveData())) {
                amp->Config.Name.SetName("AMP RACK 1");
                amp->CtrlData.DecodeFlags(0x0001 | 0x0008 | 0x0200);
                amp->Outputs[3].Level.Mute.value = 1;
            }
        }
    }
    void Refresh()
    {
        // Refreshes each face directly and does not wait for the shapes' own refresh. The list is
        // limited to CSonviaShape, which makes the cast in the loop valid.
        ShapeList all;
        manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
        for (wxSFShapeBase* s : all)
            static_cast<CSonviaShape*>(s)->RefreshGUI();
        canvas->UpdateEditMode();
        EXPECT_TRUE(testkit::WaitForPaint(canvas));
    }
    void Shot(const std::string& name)
    {
        // Hiding and showing the frame has the window painted anew before the picture. Each step
        // is waited for, or the picture could catch the frame half way.
        frame->frame->Hide();
        testkit::WaitFor([this] { return !frame->frame->IsShownOnScreen(); });
        frame->frame->Show();
        testkit::WaitFor([this] { return frame->frame->IsShownOnScreen(); });
        EXPECT_TRUE(testkit::WaitForPaint(canvas));
        EXPECT_FALSE(testkit::SaveShot(frame->frame, name).empty());
    }
};

TEST_F(ShotsTest, EveryFamilyInEveryEditView)
{
    AddFamilies();
    // What the satellite's face shows in each: its buttons, or a line with its name or preset.
    CDeviceNode* satellite = registry.GetNodeAt(0);
    sonvia::ShapeFace* face = FaceOf(satellite);
    // The name line shows the name from the configuration, not the "SHOW 32" given by SetName. The
    // table below keeps pointers to these two strings, so they must outlive it.
    const wxString name = "SPEAKER 32", preset = satellite->GetLiveData()->GetPresetNameTrimmed();
    const std::vector<std::string> find = {"F"}, none, signal = {"I", "L", "H"};
    // A null line means that the name label must be hidden; otherwise it must show that text.
    // Modes 0 and 1 share the first three views, while the signal buttons appear in view 3 of mode
    // 1 and in view 0 of mode 2.
    struct View {
        int mode;
        int view;
        const char* name;
        std::vector<std::string> buttons;
        const wxString* line;
    } views[] = {
        {0, 0, "setup-find", find, nullptr},   {0, 1, "setup-name", none, &name},
        {0, 2, "setup-preset", none, &preset}, {1, 0, "edit-find", find, nullptr},
        {1, 1, "edit-name", none, &name},      {1, 2, "edit-preset", none, &preset},
        {1, 3, "edit-signal", signal, nullptr}, {2, 0, "live-signal", signal, nullptr},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        // The view reaches the face through the Refresh that follows, so the buttons and the label
        // may be read only after both calls.
        SetView(v.mode, v.view);
        Refresh();
        Shot(std::string("canvas-") + v.name);
        EXPECT_EQ(ShownButtons(face), v.buttons);
        EXPECT_EQ(face->GetNameLabel()->IsShown(), v.line != nullptr);
        if (v.line) {
            EXPECT_EQ(face->GetNameLabel()->GetLabel(), *v.line);
        }
        // The muted second output shows red wherever the channels are shown.
        if (v.buttons == signal) {
            EXPECT_EQ(face->GetButtonByLabel("H")->GetBackgroundColour(), wxColour(255, 0, 0));
        }
    }
}

TEST_F(ShotsTest, SelectedAndDraggedShape)
{
    AddFamilies();
    Refresh();
    testkit::MouseDriver mouse(canvas);
    // A real press and release on the border of the first shape, which selects it without moving
    // it.
    ASSERT_TRUE(mouse.MoveTo(canvas->ClientToScreen(wxPoint(20, 20))));
    ASSERT_TRUE(mouse.Down());
    ASSERT_TRUE(mouse.Up());
    EXPECT_TRUE(ShapeOf(registry.GetNodeAt(0))->IsSelected());
    Shot("canvas-selected");

    ASSERT_TRUE(mouse.MoveTo(canvas->ClientToScreen(wxPoint(20, 56))));
    ASSERT_TRUE(mouse.Down());
    // Two moves with the button held, so the drag is under way when the picture is taken; the
    // release comes only after it.
    ASSERT_TRUE(mouse.MoveTo(canvas->ClientToScreen(wxPoint(200, 120))));
    ASSERT_TRUE(mouse.MoveTo(canvas->ClientToScreen(wxPoint(330, 200))));
    Shot("canvas-dragged");
    ASSERT_TRUE(mouse.Up());
    // After the drop the face must be visible, wherever the shape ended up.
    EXPECT_TRUE(ShapeOf(registry.GetNodeAt(1))->GetControl()->IsShown());
}

// A larger frame, so that more of the full workspace fits into its picture.
struct FullShotsTest : CanvasFixture {
    FullShotsTest() : CanvasFixture(wxSize(1280, 1000)) {}
};

TEST_F(FullShotsTest, WorkspaceOf253Shapes)
{
    const int types[] = {32, 34, 40, 10, 0, 7, 33, 71, 70, 64};
    for (int i = 0; i < 253; ++i)
        ASSERT_NE(Add(types[i % 10])->GetShape(), nullptr) << i;
    // Nothing overlaps.
    ShapeList all;
    manager->GetShapes(wxCLASSINFO(CSonviaShape), all);
    ASSERT_EQ(all.size(), 253u);
    // Compares each pair once, 253 * 252 / 2 = 31878 in all, and stops at the first overlap with
    // both indexes.
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j)
            ASSERT_FALSE(all[i]->GetBoundingBox().Intersects(all[j]->GetBoundingBox())) << i << " " << j;
    EXPECT_TRUE(testkit::WaitForPaint(canvas));
    testkit::SaveShot(frame->frame, "canvas-253-shapes");
}

} // namespace
} // namespace canvastest
