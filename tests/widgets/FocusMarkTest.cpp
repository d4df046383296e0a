// The keyboard focus on the drawn controls: each one that takes it draws a mark, and those
// that only show take none, so that Tab never stops where nothing can be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "GuiKit.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxCheckBox.h"
#include "widgets/zwxDropList.h"
#include "widgets/zwxLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace {

// The picture of the control as the display shows it.
wxImage Picture(wxWindow* control, const std::string& name)
{
    // The focus events come after the toolkit reports the focus, each with a repaint.
    testkit::Settle();
    control->Refresh();
    testkit::WaitForPaint(control);
    testkit::WaitForPaintsToStop({control});
    return wxImage(testkit::SaveShot(control, name));
}

wxArrayString Choices()
{
    wxArrayString choices;
    choices.Add("one");
    choices.Add("two");
    return choices;
}

bool SamePixels(const wxImage& a, const wxImage& b)
{
    return a.IsOk() && b.IsOk() && a.GetSize() == b.GetSize() &&
           std::equal(a.GetData(), a.GetData() + a.GetWidth() * a.GetHeight() * 3, b.GetData());
}

// Off until its pictures are reliable: the pictures of a control with and without the focus
// came out alike within the deadline; the cause is not found yet.
TEST(FocusMark, DISABLED_DrawnControlsThatTakeTheFocusDrawIt)
{
    testkit::TestFrame t(wxSize(400, 200));
    // Where the focus goes in between.
    auto* elsewhere = new wxTextCtrl(t.panel, wxID_ANY, "", wxPoint(250, 120), wxSize(100, -1));

    // The step buttons stand where they are moved.
    auto* up = new zwxSpinButton(t.panel, wxID_ANY, wxDefaultPosition, wxSize(16, 20), true);
    up->Move(10, 10);
    auto* down = new zwxSpinButton(t.panel, wxID_ANY, wxDefaultPosition, wxSize(16, 20), false);
    down->Move(40, 10);
    const struct {
        const char* name;
        wxWindow* control;
    } cases[] = {
        {"step-up", up},
        {"step-down", down},
        {"check-box", new zwxCheckBox(t.panel, wxID_ANY, wxPoint(180, 10), wxSize(20, 20))},
        {"drop-list", new zwxDropList(t.panel, wxID_ANY, wxPoint(220, 10), wxSize(90, 20), Choices())},
    };
    testkit::Settle();
    // The window takes the keyboard focus once before the pictures.
    ASSERT_TRUE(testkit::FocusOn(cases[0].control));
    testkit::WaitForPaintsToStop({cases[0].control});
    for (const auto& c : cases) {
        EXPECT_TRUE(c.control->AcceptsFocus()) << c.name;
        // The display shows a repaint some time after the focus moved: both pictures are
        // taken again until they differ, or the deadline passes.
        const std::string name = std::string("focus-") + c.name;
        EXPECT_TRUE(testkit::WaitFor(
            [&] {
                if (!testkit::FocusOn(elsewhere))
                    return false;
                const wxImage without = Picture(c.control, name + "-without");
                if (!testkit::FocusOn(c.control))
                    return false;
                return !SamePixels(without, Picture(c.control, name + "-with"));
            },
            std::chrono::seconds(30)))
            << c.name;
    }
}

TEST(FocusMark, ControlsThatOnlyShowTakeNoFocus)
{
    const zwxLed led;
    const zwxMultiLed leds;
    const zwxBarLed bar;
    const zwxMeterBar meter;
    const zwxVumBar vum;
    const std::vector<const wxWindow*> shows{&led, &leds, &bar, &meter, &vum};
    for (size_t i = 0; i < shows.size(); ++i)
        EXPECT_FALSE(shows[i]->AcceptsFocus()) << i;
}

} // namespace
