/*
 * Runs the editor program against simulated devices and follows one satellite's level page through
 * its life: opened by a double click, fed by measurements, changed from both ends, then cut off.
 * Data flows both ways, from the device through the node's live data to the widgets and from the
 * fader back to the device, and the test waits at the stages on the way. The steps depend on each
 * other, so an early failure that leaves a null pointer ends the test.
 */
#include "panels/e2e/EditorProgram.h"

#include <wx/textctrl.h>

#include "canvas/CSonviaShape.h"
#include "canvas/DesktopShapeCanvas.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "panels/common/ColourButton.h"
#include "panels/common/ValueField.h"
#include "panels/device/BrisaNodeStatepanel.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/LimiterSection.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxVumBar.h"
#include "widgets/MouseDriver.h"

using namespace editore2e;

TEST(SpeakerEditorEndToEnd, LevelPageAgainstSimulatedDevices)
{
    Program p(wxSize(1260, 960));
    ASSERT_TRUE(p.daemon.Started()) << p.daemon.Error();
    p.Command(MainFrame::ID_ONLINE);
    ASSERT_TRUE(p.frame->IsOnline());
    // The editor is opened only after both devices have been read up, so the page starts from
    // complete data.
    ASSERT_TRUE(p.TickUntil([&] { return p.ReadUp(kSatellite) && p.ReadUp(kSubwoofer); }));
    p.Command(MainFrame::ID_EDIT_MODE);
    RunUntil([] { return true; });

    // A double click on the satellite's shape opens its editor on the level tab; the
    // device is asked for its live data.
    CDeviceNode* node = p.frame->m_deviceManager.FindNode(kSatellite);
    auto* shape = dynamic_cast<CSonviaShape*>(node->GetShape());
    ASSERT_NE(shape, nullptr);
    auto* canvas = dynamic_cast<DesktopShapeCanvas*>(p.frame->GetCanvasWindow());
    ASSERT_NE(canvas, nullptr);
    const wxRect box = shape->GetBoundingBox();
    // A point of the shape that no face control covers.
    wxPoint centre = canvas->ClientToScreen(canvas->LP2DP(wxPoint(box.x + 2, box.y + 2)));
    // Looks for a spot where the canvas itself is the topmost window, since a control on the
    // shape's face would take the click instead. Points go from logical to canvas to screen
    // coordinates. Setting y to the bottom ends the outer loop, which break alone would not; if no
    // spot is found, the point near the top left corner stays.
    for (int y = box.y + 1; y < box.GetBottom(); y += 2)
        for (int x = box.x + 1; x < box.GetRight(); x += 4) {
            const wxPoint at = canvas->ClientToScreen(canvas->LP2DP(wxPoint(x, y)));
            if (wxFindWindowAtPoint(at) == canvas) {
                centre = at;
                y = box.GetBottom();
                break;
            }
        }
    {
        testkit::MouseDriver mouse(canvas);
        ASSERT_TRUE(mouse.MoveTo(centre));
        ASSERT_TRUE(mouse.DoubleClick());
    }
    // The streamed details are evaluated only when the assertion fails; they tell whether the
    // click missed the canvas or the editor did not open.
    ASSERT_TRUE(RunUntil([&] { return p.Notebook() != nullptr; }))
        << box.x << "," << box.y << " " << box.width << "x" << box.height << " at " << centre.x << "," << centre.y
        << " canvas " << canvas->GetScreenRect().x << "," << canvas->GetScreenRect().y << " "
        << canvas->GetScreenRect().width << "x" << canvas->GetScreenRect().height << " shown "
        << canvas->IsShownOnScreen() << " open " << p.frame->IsEditorOpen() << " mode " << p.frame->GetMode() << " boxes " << (p.boxes.messages.empty() ? wxString() : p.boxes.messages[0]) << " under "
        << (wxFindWindowAtPoint(centre) ? wxFindWindowAtPoint(centre)->GetClassInfo()->GetClassName() : L"none");
    EXPECT_TRUE(RunUntil([&] { return p.devices->IsLive(kSatellite); }));
    auto* page = dynamic_cast<sonvia::LevelPage*>(p.Notebook()->GetSlotPage(0));
    ASSERT_NE(page, nullptr);

    // The input meter follows the device's measurement events.
    auto* data = dynamic_cast<CCoreDeviceData*>(node->GetLiveData());
    ASSERT_NE(data, nullptr);
    // Waits for the data first and for the meter second, so a failure shows which half of the path
    // is broken.
    EXPECT_TRUE(RunUntil([&] { return data->Inputs[0].Vum.Reading.value != 0; }));
    EXPECT_TRUE(RunUntil([&] { return page->GetInputStrip()->GetInputMeter()->GetBar()->GetCurrentIndex() != 0; }));

    // The input fader dragged by the mouse reaches the device.
    zwxFader* fader = page->GetInputStrip()->GetFader();
    const wxRect thumb = fader->GetThumbRect();
    // The grip is the middle of the thumb in screen coordinates, and the drag goes 40 pixels down
    // from there.
    const wxPoint grip = fader->ClientToScreen(wxPoint(thumb.x + thumb.width / 2, thumb.y + thumb.height / 2));
    ASSERT_TRUE(testkit::MouseDriver(fader).Drag(grip, grip + wxPoint(0, 40), 4));
    // The wait ends as soon as the level differs from 150, so it proves a move only while the
    // level is 150 before the drag.
    ASSERT_TRUE(RunUntil([&] { return data->Inputs[0].Level.Level.value != 150; }))
        << "grip " << grip.x << "," << grip.y << " display " << wxGetDisplaySize().x << "x" << wxGetDisplaySize().y
        << " under " << (wxFindWindowAtPoint(grip) ? wxFindWindowAtPoint(grip)->GetClassInfo()->GetClassName() : L"none");
    const int moved = data->Inputs[0].Level.Level.value;
    // The device has to arrive at the value the program holds after the drag, whatever that value
    // is.
    EXPECT_TRUE(RunUntil([&] { return p.DeviceValue(kSatellite, [](CCoreDeviceData& d) {
                                   return d.Inputs[0].Level.Level.value;
                               }) == moved; }));

    // A change made at the device shows in the open page within a page-timer period.
    ASSERT_TRUE(p.devices->SendControl(kSatellite, 17, 6, 4, {170}));
    wxTextCtrl* threshold = page->GetOutputStrip(0)->GetLimiter()->Threshold().Box();
    EXPECT_TRUE(RunUntil([&] { return threshold->GetValue() == "-10.0 dB"; })) << threshold->GetValue();

    // Silenced: once the node leaves state 5 the strip says so and the meters are dark
    // within a second.
    sonvia::SimDeviceFaults silent;
    silent.silent = true;
    p.devices->SetFaults(kSatellite, silent);
    // The node needs time to notice the silence, so its state is awaited before the page is looked
    // at.
    ASSERT_TRUE(p.TickUntil([&] { return node->GetState() != DEVNODE_COM_ACTIVE; }));
    // All three must hold at the same moment. StateWord is asked again on each pass because the
    // node's state may still be changing.
    EXPECT_TRUE(RunUntil(
        [&] {
            return page->GetStrip()->GetStateButton()->GetLabel() == BrisaNodeStatepanel::StateWord(*node) &&
                   data->Inputs[0].Vum.Reading.value == 0 &&
                   page->GetInputStrip()->GetInputMeter()->GetBar()->GetCurrentIndex() == 0;
        }));
    // A message box recorded during the run counts as a failure, and its text is the report.
    for (const wxString& m : p.boxes.messages)
        ADD_FAILURE() << m;
}
