/*
 * Builds one window that holds buttons, spin buttons, faders, alarm bars and level meters side by
 * side in chosen states, then saves a picture of it. Small helpers recolour the thumb image and
 * set a caption under a control, and lambdas inside the test make the controls of each row. Sizers
 * place everything first; hover, press, toggle and disable states follow, and the picture comes
 * last so that it shows them. Before the picture is taken, the listed controls are compared pair
 * by pair to prove that they stay inside the page and apart from each other.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "GuiKit.h"
#include "model/CVum.h"
#include "widgets/KitFont.h"
#include "widgets/zwxBarLed.h"
#include "widgets/zwxButton.h"
#include "widgets/zwxFader.h"
#include "widgets/zwxMeterBar.h"
#include "widgets/zwxSpinButton.h"
#include "widgets/zwxVumBar.h"

namespace {

using testkit::Settle;
using testkit::WaitFor;
using testkit::Xpm;

// A fader cap: grey body, dark rim, a white line across the middle.
const char* const kThumb[] = {
    "12 24 5 1", "r c #303030", "b c #b8b8b8", "w c #ffffff", "h c #e8e890", "8 c #777777",
    "rrrrrrrrrrrr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr",
    "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rwwwwwwwwwwr",
    "rwwwwwwwwwwr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr",
    "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rbbbbbbbbbbr", "rrrrrrrrrrrr",
};

// The same cap, lit (armed) and greyed (read-only).
std::vector<const char*> Recoloured(const char* body)
{
    // The copy takes the pointers, not the texts, so `body` has to outlive the returned rows; the
    // callers pass string literals.
    std::vector<const char*> rows(std::begin(kThumb), std::end(kThumb));
    // The rows are compared as strings because comparing the pointers would compare addresses. Of
    // the 24 picture rows, the 20 plain body rows change, while the header, the colour lines, the
    // rim and the white line stay as they are.
    for (auto& row : rows)
        if (std::string(row) == "rbbbbbbbbbbr")
            row = body;
    return rows;
}

// The parent window owns the caption, so the pointer is only needed to put it into a sizer.
wxStaticText* Caption(wxWindow* parent, const wxString& text)
{
    auto* caption = new wxStaticText(parent, wxID_ANY, text);
    caption->SetForegroundColour(wxColour(230, 230, 230));
    caption->SetFont(sonvia::KitFont(8));
    return caption;
}

// A control with a small caption under it.
wxSizer* WithCaption(wxWindow* parent, wxWindow* control, const wxString& text)
{
    // Nobody owns the returned sizer until the caller adds it to another one. The control must be
    // a child of the same parent as the caption, because a sizer lays out the children of one
    // window.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(control, 0, wxALIGN_CENTER_HORIZONTAL);
    column->Add(Caption(parent, text), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    return column;
}

TEST(Gallery, EveryControlInItsStates)
{
    // A control added to the rows below may need a larger frame, since the test expects the listed
    // rectangles to lie inside the page.
    testkit::TestFrame t(wxSize(940, 560), wxColour(58, 62, 68));
    wxPanel* page = t.panel;
    auto* rows = new wxBoxSizer(wxVERTICAL);

    // Buttons: released, hovered, pressed, disabled; toggles off and on.
    Xpm normal{36, 18, "#8a8f96"}, hover{36, 18, "#a9aeb5"}, pressed{36, 18, "#4fb04a"}, disabled{36, 18, "#4a4d52"};
    // Both kinds come back as zwxButton, so a caller that needs the toggle's own methods has to
    // cast.
    auto makeButton = [&](bool toggle, const wxString& label) -> zwxButton* {
        zwxButton* b = toggle ? new zwxCheckButton(page, wxID_ANY, wxDefaultPosition, normal.data(), hover.data(),
                                                   pressed.data(), disabled.data())
                              : new zwxButton(page, wxID_ANY, wxDefaultPosition, normal.data(), hover.data(),
                                              pressed.data(), disabled.data());
        b->SetLabel(label);
        b->SetColours(*wxBLACK, *wxWHITE);
        return b;
    };
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    zwxButton* released = makeButton(false, "EDIT");
    zwxButton* hovered = makeButton(false, "EDIT");
    zwxButton* held = makeButton(false, "EDIT");
    zwxButton* off = makeButton(false, "EDIT");
    // These casts hold only because `true` makes makeButton build a zwxCheckButton.
    auto* muteOff = static_cast<zwxCheckButton*>(makeButton(true, "MUTE"));
    auto* muteOn = static_cast<zwxCheckButton*>(makeButton(true, "MUTE"));
    auto* polOn = static_cast<zwxCheckButton*>(makeButton(true, "POL"));
    // The last argument fixes the direction: false steps down, true steps up.
    auto* spinMinus = new zwxSpinButton(page, wxID_ANY, wxDefaultPosition, wxSize(16, 20), false);
    auto* spinPlus = new zwxSpinButton(page, wxID_ANY, wxDefaultPosition, wxSize(16, 20), true);
    auto* spins = new wxBoxSizer(wxHORIZONTAL);
    spins->Add(spinMinus);
    spins->Add(spinPlus, 0, wxLEFT, 2);
    const std::pair<wxWindow*, const char*> buttonCells[] = {
        {released, "released"}, {hovered, "hover"},       {held, "pressed"},     {off, "disabled"},
        {muteOff, "toggle off"}, {muteOn, "toggle on"},  {polOn, "on, disabled"},
    };
    for (const auto& [control, text] : buttonCells)
        buttons->Add(WithCaption(page, control, text), 0, wxRIGHT, 14);
    // The two spin buttons share one caption, so they get a column by hand instead of going
    // through WithCaption.
    auto* spinColumn = new wxBoxSizer(wxVERTICAL);
    spinColumn->Add(spins, 0, wxALIGN_CENTER_HORIZONTAL);
    spinColumn->Add(Caption(page, "spin - +"), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    buttons->Add(spinColumn);
    rows->Add(buttons, 0, wxALL, 10);

    // Faders: the level panels' fader at minimum, middle, maximum and read-only, a
    // graphic-EQ band fader with its own labels, and one with the drawn thumb.
    const auto lit = Recoloured("rhhhhhhhhhhr");
    // The colour lines of kThumb already declare `h` and `8`, so the changed rows need no new
    // palette entry and the colour count stays 5.
    const auto grey = Recoloured("r8888888888r");
    auto* faders = new wxBoxSizer(wxHORIZONTAL);
    // Five divisions have six ends, hence six labels. With the range 0 to 225 a division spans 225
    // / 5 = 45 units, and the labels rise by 9 from one to the next.
    auto makeFader = [&](wxSize size, long style, float value) {
        auto* f = new zwxFader(page, wxID_ANY, wxDefaultPosition, size, style, "fader", grey.data(), lit.data(),
                               kThumb);
        f->SetFont(sonvia::KitFont(6));
        f->SetRange(0, 225);
        f->divisionCount = 5;
        wxArrayString labels;
        for (const char* text : {"-30", "-21", "-12", "-3", "+6", "+15"})
            labels.push_back(text);
        f->SetScaleLabels(labels);
        f->SetValue(value);
        return f;
    };
    // 112 is the whole number just below the exact middle, 112.5.
    zwxFader* atMin = makeFader(wxSize(30, 150), 0x2001F0, 0);
    zwxFader* atMid = makeFader(wxSize(30, 150), 0x2001F0, 112);
    zwxFader* atMax = makeFader(wxSize(30, 150), 0x2001F0, 225);
    zwxFader* readOnly = makeFader(wxSize(30, 150), 0x2001F0, 150);
    // The value 150 was set in makeFader, before this call, so the picture does not depend on
    // whether a read-only fader still accepts one.
    readOnly->SetReadOnly(true);
    zwxFader* band = makeFader(wxSize(58, 200), 0x2001F0, 140);
    zwxFader* narrow = makeFader(wxSize(24, 200), 0x200130, 60);
    // Three null pictures instead of the thumb images give the fader that draws its own thumb. Its
    // range starts below zero: 4 lies 14 of 20 units above the minimum, at 70 per cent.
    zwxFader* drawn = new zwxFader(page, wxID_ANY, wxDefaultPosition, wxSize(60, 150), 0x2000D0, "fader", nullptr,
                                   nullptr, nullptr);
    drawn->SetFont(sonvia::KitFont(6));
    drawn->SetRange(-10, 10);
    drawn->SetValue(4);
    const std::pair<wxWindow*, const char*> faderCells[] = {
        {atMin, "minimum"}, {atMid, "middle"},      {atMax, "maximum"}, {readOnly, "read-only"},
        {band, "band 58"},  {narrow, "band 24"},    {drawn, "drawn thumb"},
    };
    // Aligned at the bottom, so that faders of 150 and 200 pixels and the bars of 80 stand on one
    // line.
    for (const auto& [control, text] : faderCells)
        faders->Add(WithCaption(page, control, text), 0, wxRIGHT | wxALIGN_BOTTOM, 16);

    // Alarm meter bars: below, at and above their thresholds.
    auto makeMeterBar = [&](int maximum, int threshold, int value) {
        auto* bar = new zwxMeterBar(page, wxID_ANY, maximum, threshold, wxColour(0, 255, 0), wxColour(255, 0, 0),
                                    wxDefaultPosition, wxSize(20, 80), 0x205010, "");
        bar->SetValue(value);
        return bar;
    };
    faders->Add(WithCaption(page, makeMeterBar(15, 15, 9), "9/15"), 0, wxRIGHT | wxALIGN_BOTTOM, 8);
    faders->Add(WithCaption(page, makeMeterBar(15, 15, 15), "15/15"), 0, wxRIGHT | wxALIGN_BOTTOM, 8);
    // The caption gives value and maximum, not the threshold. Here the threshold is 1, so 2 lies
    // above it; in the bar before, 15 just reaches it, and 9 stays below.
    faders->Add(WithCaption(page, makeMeterBar(2, 1, 2), "2/2"), 0, wxRIGHT | wxALIGN_BOTTOM, 8);
    rows->Add(faders, 0, wxLEFT | wxRIGHT, 10);

    // Every meter at three readings.
    std::vector<std::unique_ptr<CVum>> blocks;
    // Plain pointers kept for the overlap check further down; the page owns the meters.
    std::vector<sonvia::VumMeter*> meters;
    auto* meterRow = new wxBoxSizer(wxHORIZONTAL);
    // The reading has to be in the block before RefreshValue, which makes the meter take it up at
    // once.
    auto addMeter = [&](sonvia::VumMeter* meter, int reading, const wxString& text) {
        meter->GetBlock()->Reading.value = reading;
        meter->RefreshValue();
        meters.push_back(meter);
        meterRow->Add(WithCaption(page, meter, text), 0, wxRIGHT, 6);
    };
    // Each block is allocated on its own, so the pointer handed to a meter stays good when the
    // vector grows and moves its elements.
    auto block = [&] {
        blocks.push_back(std::make_unique<CVum>());
        blocks.back()->Reading.GlobalInfo.modified = 0;
        return blocks.back().get();
    };
    const wxSize level(30, 150);
    const wxSize dyn(35, 140);
    // block() runs anew for each meter. With a shared block the last reading written would replace
    // the earlier ones.
    for (int v : {6, 16, 30})
        addMeter(new zwxInVumBar16(page, wxID_ANY, block(), wxDefaultPosition, level, 0x205210, ""), v,
                 wxString::Format("in %d", v));
    for (int v : {10, 15, 20})
        addMeter(new zwxOutVumBar16(page, wxID_ANY, block(), wxDefaultPosition, level, 0, ""), v,
                 wxString::Format("out %d", v));
    for (int v : {4, 12, 16})
        addMeter(new zwxLevelVumdBuBar16(page, wxID_ANY, block(), wxDefaultPosition, dyn, 0, ""), v,
                 wxString::Format("dBu %d", v));
    for (int v : {0, 3, 11})
        addMeter(new zwxVumReduct16(page, wxID_ANY, block(), wxDefaultPosition, level, 0, ""), v,
                 wxString::Format("gr %d", v));
    for (int v : {3, 8, 13})
        addMeter(new zwxDGainVumBar16(page, wxID_ANY, block(), wxDefaultPosition, dyn, 0, ""), v,
                 wxString::Format("dyn %d", v));
    rows->Add(meterRow, 0, wxALL, 10);

    // The frame is already shown, so no size event is due that would place the controls; Layout
    // does it now, before their rectangles are read.
    page->SetSizer(rows);
    page->Layout();
    Settle();

    // States that come from the user: hover and a held press.
    wxMouseEvent enter(wxEVT_ENTER_WINDOW);
    // The event goes straight to the button's handler and the real pointer stays where it is. That
    // is how one button can be hovered while another is pressed.
    hovered->GetEventHandler()->ProcessEvent(enter);
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    // No button-up event follows, so the button stays pressed for the picture.
    held->GetEventHandler()->ProcessEvent(down);
    off->Enable(false);
    muteOn->SetChecked(true);
    // Checked first and disabled afterwards, which gives the "on, disabled" cell.
    polOn->SetChecked(true);
    polOn->Enable(false);
    EXPECT_EQ(held->GetState(), zwxButton::kPressed);
    EXPECT_EQ(hovered->GetState(), zwxButton::kHover);

    // Every control fits its own rectangle: nothing overlaps its neighbours.
    std::vector<wxWindow*> controls{released, hovered, held, off, muteOff, muteOn, polOn, spinMinus, spinPlus,
                                    atMin, atMid, atMax, readOnly, band, narrow, drawn};
    controls.insert(controls.end(), meters.begin(), meters.end());
    // Rectangles are relative to the parent, and these controls share the page, so they can be
    // compared directly. Starting `j` at `i + 1` takes each pair once: 16 controls and 15 meters
    // give 31 * 30 / 2 = 465 pairs.
    for (size_t i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(wxRect(page->GetClientSize()).Contains(controls[i]->GetRect())) << i;
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(controls[i]->GetRect().Intersects(controls[j]->GetRect())) << i << " and " << j;
    }

    const std::string path = testkit::SaveShot(t.frame, "widget-gallery");
    wxImage shot(path);
    // Reading the file back proves that a picture was written; the size check below needs a valid
    // image, so a failure ends the test here.
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(shot.GetSize(), t.frame->GetSize());
}

} // namespace
