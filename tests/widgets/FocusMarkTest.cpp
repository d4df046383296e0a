// The keyboard focus on the drawn controls: each one that takes it draws a mark round itself, and those
// that only show take none, so that Tab never stops where nothing can be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/arrstr.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "GuiKit.h"
#include "Pictures.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxCheckBox.h"
#include "widgets/zwxDropList.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxLed.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"
#include "widgets/plot/zwxGraphicPlot.h"

namespace {

// The control drawn as its paint handler draws it, on a bitmap of its size.
template <typename Control>
wxImage Picture(Control* control)
{
    wxBitmap bitmap(control->GetClientSize());
    {
        wxMemoryDC memory(bitmap);
        control->Draw(memory);
    }
    return bitmap.ConvertToImage();
}

wxArrayString Choices()
{
    wxArrayString choices;
    choices.Add("one");
    choices.Add("two");
    return choices;
}

// The picture of a control with the keyboard focus shows a mark along its four edges that
// the one without the focus does not; with `round` false, round the part that it marks.
template <typename Control>
void ExpectFocusMark(Control* control, wxWindow* elsewhere, const char* name, bool round = true)
{
    EXPECT_TRUE(control->AcceptsFocus()) << name;
    ASSERT_TRUE(testkit::FocusOn(elsewhere)) << name;
    const wxImage without = Picture(control);
    ASSERT_TRUE(testkit::FocusOn(control)) << name;
    const wxImage with = Picture(control);
    EXPECT_EQ(testkit::UnmarkedEdge(with, without, round ? wxRect(with.GetSize()) : wxRect()), "") << name;
}

TEST(FocusMark, DrawnControlsThatTakeTheFocusDrawIt)
{
    testkit::TestFrame t(wxSize(400, 220));
    // Where the focus goes in between.
    auto* elsewhere = new wxTextCtrl(t.panel, wxID_ANY, "", wxPoint(250, 120), wxSize(100, -1));
    auto* up = new zwxSpinButton(t.panel, wxID_ANY, wxDefaultPosition, wxSize(16, 20), true);
    up->Move(10, 10);
    auto* down = new zwxSpinButton(t.panel, wxID_ANY, wxDefaultPosition, wxSize(16, 20), false);
    down->Move(40, 10);
    testkit::Settle();
    ExpectFocusMark(up, elsewhere, "step-up");
    ExpectFocusMark(down, elsewhere, "step-down");
    ExpectFocusMark(new zwxCheckBox(t.panel, wxID_ANY, wxPoint(180, 10), wxSize(20, 20)), elsewhere, "check-box");
    // A drop list marks its text, not its button.
    ExpectFocusMark(new zwxDropList(t.panel, wxID_ANY, wxPoint(220, 10), wxSize(90, 20), Choices()), elsewhere,
                    "drop-list", false);
    // The level panels' fader, whose thumb looks the same armed or not.
    auto* fader = new zwxFader(t.panel, wxID_ANY, wxDefaultPosition, wxSize(30, 150), 0x2001F0, "fader", nullptr,
                               nullptr, nullptr);
    fader->SetRange(0, 100);
    fader->Move(10, 40);
    ExpectFocusMark(fader, elsewhere, "fader");
    auto* plot = new zwxGraphicPlot(t.panel, wxID_ANY, wxDefaultPosition, wxSize(180, 120));
    plot->Move(60, 40);
    plot->ResetPlot();
    ExpectFocusMark(plot, elsewhere, "plot");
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
