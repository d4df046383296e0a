/*
 * Runs one table of user interface checks against both device families, holding their panels to
 * the same writes, texts, colours and access rules. Each entry is a function that gets a fresh
 * fixture, sets device values through it, builds a real panel over them and then acts as a user, a
 * plot or a device refresh would. Results are read back from the drained register writes, the
 * notes in the log window and the controls themselves. A value changed behind a finished panel
 * needs a refresh call before the panel shows it.
 */
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/textctrl.h>

#include "PanelKit.h"
#include "widgets/ButtonLook.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "net/CDeviceNode.h"
#include "panels/common/ColourButton.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/zwxButton.h"

using namespace sonvia;
using paneltest::SpeakerFixture;
using paneltest::Write;
using paneltest::Click;
using paneltest::Select;
using paneltest::Type;

// The band rows, static EQ and crossover sections and the compact level of the amplifier
// (type 72) and the processor (type 65): input 1's static EQ, output 3's crossover and level.
namespace {

constexpr int kNick = 5;
constexpr int kInEq = 0x0108;
// The high byte, 0x13, is shared with kLevel3 and is what the crossover case passes to
// UpdateFromDevice.
constexpr int kXover3 = 0x1307;
constexpr int kLevel3 = 0x1300;

// A register of band k of input 1's static EQ: Type 0, Gain 1, Band 2, Freq 3, Flat 4, Slope 5.
Write W(int band, int offset, int value)
{
    // Bands count from zero and take six registers each, so W(1, 2, 19) is register 6 * 1 + 2 = 8
    // set to 19.
    return {kNick, kInEq, 6 * band + offset, value, 1};
}

// What differs between the two families beside their classes.
struct Family {
    int type;
    int xoverId;
};

const Family kFamilies[] = {{72, 21037}, {65, 22047}};

// Hides the choice of family: the accessors pick the live data and the factories pick the panel
// class, so a case is written once. Each factory call makes a new window under log, so a case
// keeps the pointer it got instead of asking again.
struct AmpFixture : SpeakerFixture {
    explicit AmpFixture(const Family& f) : SpeakerFixture(f.type), family(f)
    {
        // Level 3 lets the cases edit without opening the flags of single values first. Cases
        // about those flags go down to level 1.
        main.options.m_accessLevel = 3;
    }
    bool Amp() const { return family.type == 72; }
    // A cast to a reference throws std::bad_cast when the live data belongs to the other family,
    // so a wrong pick ends the case instead of reading unrelated memory.
    CRuvoDeviceData& Ruvo() { return dynamic_cast<CRuvoDeviceData&>(*node->GetLiveData()); }
    CLmDeviceData& Lm() { return dynamic_cast<CLmDeviceData&>(*node->GetLiveData()); }
    CStaticEq& InEq() { return Amp() ? Ruvo().Inputs[0].StaticEq : Lm().Inputs[0].StaticEq; }
    CParEq& Band2() { return InEq().Bands[1]; }
    CXover& Xover3() { return Amp() ? Ruvo().Outputs[2].Xover : Lm().Outputs[2].Xover; }
    CLevel& Level3() { return Amp() ? Ruvo().Outputs[2].Level : Lm().Outputs[2].Level; }

    StaticEqSection* Section(bool own = true)
    {
        // With own false the test is reversed: amplifier data gets the processor's panel class and
        // the other way round. Both kinds of section then work on the same CStaticEq.
        if (Amp() == own)
            return new RuvoStaticEqpanel(log, &InEq(), node.get(), wxID_ANY);
        return new LmStaticEqpanel(log, &InEq(), node.get(), wxID_ANY);
    }
    // Builds a whole section on each call and hands out its second row, the one that shows
    // Band2().
    ParEqRow* Row2() { return Section()->GetRow(1); }
    XoverSection* Crossover()
    {
        if (Amp())
            return new RuvoXoverpanel(log, &Xover3(), node.get());
        return new LmXoverpanel(log, &Xover3(), node.get());
    }
    OutputLevelCompact* LevelControl()
    {
        if (Amp())
            return new RuvoOutputLevelLittleCtrlpanel(log, &Level3(), node.get());
        return new LmOutputLevelLittleCtrlpanel(log, &Level3(), node.get());
    }
    // Every parameter of the five bands visible and editable at levels below 3.
    void OpenBands()
    {
        for (int k = 0; k < 5; ++k) {
            CParEq& b = InEq().Bands[k];
            b.GlobalInfo.visible = b.GlobalInfo.editable = 1;
            for (CBaseData* p : {&b.Type, &b.Freq, &b.Band, &b.Gain, &b.Flat, &b.Slope})
                p->GlobalInfo.visible = p->GlobalInfo.editable = 1;
        }
    }
    const wxString& LastNote()
    {
        // Settling comes first so that a note still on its way is seen. LastNumber does not
        // settle, so a case that needs both calls LastNote before it.
        testkit::Settle();
        // The function returns a reference, so the empty answer must outlive the call.
        static const wxString none;
        return log->texts.empty() ? none : log->texts.back();
    }
    int LastNumber() const { return log->numbers.empty() ? -1 : log->numbers.back(); }

    // Refers to an entry of kFamilies, which lives as long as the program. A temporary Family
    // given to the constructor would leave this dangling.
    const Family& family;
};

struct Case {
    const char* what;
    std::function<void(AmpFixture&)> run;
};

// What a window's drawing operation puts on a bitmap of its client size.
wxImage Drawn(const wxWindow& window, const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(window.GetClientSize());
    {
        // The inner scope ends the memory DC before the conversion, because a bitmap should not be
        // read while it is still selected into a DC.
        wxMemoryDC dc(bitmap);
        // Starting from white means that a spot the drawing operation leaves out shows up as a
        // white pixel in the checks.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
}

// Pixels whose three channels are all above 200 (`bright`) or all below 60.
int CountPixels(const wxImage& image, bool bright)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const unsigned char r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // A pixel with mixed channels counts for neither side. The button faces (0, 100, 0)
            // and (0, 210, 210) both fall between the two tests, so what is counted is the label
            // and not the face.
            if (bright ? (r > 200 && g > 200 && b > 200) : (r < 60 && g < 60 && b < 60))
                ++count;
        }
    return count;
}

// A press as the user makes it: the button flips itself, then tells its click.
void Press(zwxCheckButton* button)
{
    // The key goes straight to the button's handler and is processed before the call returns, so
    // no keyboard focus is needed.
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = WXK_SPACE;
    key.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(key);
}

const Case kCases[] = {
    {"Notch on band 2 writes the type, then its gain, shape and slope",
     [](AmpFixture& f) {
         f.Band2().Flat.value = 1;
         f.Band2().Type.value = 0;
         ParEqRow* row = f.Row2();
         f.TakeWrites();
         Select(row->GetTypeList(), 1);
         // One choice in the list sends four writes: type to register 6, gain to 7, shape to 8 and
         // slope to 11. Frequency (9) and Flat (10) are left alone. The gain of 0 is shown as
         // -inf, not as a number of decibels.
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(1, 0, 1), W(1, 1, 0), W(1, 2, 19), W(1, 5, 0)}));
         EXPECT_EQ(row->GainField().Box()->GetValue(), "-inf");
         EXPECT_EQ(f.LastNote(), "STATICEQ;TYPE");
         EXPECT_EQ(f.LastNumber(), 1);
     }},
    {"the d button resets an active band and keeps it active",
     [](AmpFixture& f) {
         f.Band2().Flat.value = 0;
         f.Band2().Type.value = 0;
         f.Band2().Freq.value = 80;
         f.Band2().Gain.value = 100;
         ParEqRow* row = f.Row2();
         wxButton* reset = row->GetClearButton();
         EXPECT_EQ(reset->GetLabel(), "d");
         EXPECT_EQ(reset->GetBackgroundColour(), wxColour(3, 79, 163));
         EXPECT_EQ(reset->GetForegroundColour(), wxColour(128, 255, 255));
         f.TakeWrites();
         Click(reset);
         // The band is set flat before its values change and goes back into use as the last write,
         // so the reset values arrive while it is flat. Register 4 therefore appears twice, and
         // the type is not written at all.
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(1, 4, 1), W(1, 3, 120), W(1, 1, 76), W(1, 2, 19),
                                                       W(1, 5, 0), W(1, 4, 0)}));
         EXPECT_EQ(row->FreqField().Box()->GetValue(), "1000 Hz");
         EXPECT_EQ(f.LastNote(), "STATICEQ;SETDEFAULT");
         EXPECT_EQ(f.LastNumber(), 1);
     }},
    {"the d button follows the access of the five values it writes",
     [](AmpFixture& f) {
         f.OpenBands();
         ParEqRow* row = f.Row2();
         COptions options;
         // Level 4 hides the button although OpenBands has made every value visible and editable.
         options.m_accessLevel = 4;
         row->ApplyAccessState(options);
         EXPECT_FALSE(row->GetClearButton()->IsShown());
         options.m_accessLevel = 1;
         row->ApplyAccessState(options);
         EXPECT_TRUE(row->GetClearButton()->IsEnabled());
         // One locked value among those the reset writes is enough to disable the button. It stays
         // shown, because visibility and editing are judged apart.
         f.Band2().Band.GlobalInfo.editable = 0;
         row->ApplyAccessState(options);
         EXPECT_TRUE(row->GetClearButton()->IsShown());
         EXPECT_FALSE(row->GetClearButton()->IsEnabled());
     }},
    {"2k and Enter keep the frequency and still tell FREQ",
     [](AmpFixture& f) {
         f.Band2().Freq.value = 100;
         ParEqRow* row = f.Row2();
         f.TakeWrites();
         // The suffix is refused instead of being read as 2000, so the old text comes back. The
         // note is sent all the same, so a listener cannot take FREQ as proof of a change.
         Type(row->FreqField(), "2k");
         EXPECT_TRUE(f.TakeWrites().empty());
         EXPECT_EQ(row->FreqField().Box()->GetValue(), FormatFreq(100));
         EXPECT_EQ(f.LastNote(), "STATICEQ;FREQ");
     }},
    {"shape texts by type and setting, typed back",
     [](AmpFixture& f) {
         struct Shape {
             int type, option, stored;
             const char* shown;
             const char* typed;
             int written; // -1: refused
         };
         // The meaning of a stored shape depends on the type and the display setting: for type 0,
         // 19 reads as 1.41 (Q) with option 0 and as 1.00 oct with option 1, while type 11 shows
         // 14 as -45 degrees.
         const Shape shapes[] = {
             {0, 0, 19, "1.41 (Q)", "1.41", 19},
             {0, 1, 19, "1.00 oct", "1.00 oct", 19},
             {8, 0, 52, "0.70 (Q)", "0.70", 52},
             {11, 0, 14, "-45\xC2\xB0", "-45", 14},
             {11, 0, 59, "-179\xC2\xB0", "-179", 59},
             // A Q of zero or below and a number that is not finite are refused.
             {0, 0, 19, "1.41 (Q)", "0", -1},
             {8, 0, 52, "0.70 (Q)", "-0.5", -1},
             {0, 0, 19, "1.41 (Q)", "inf", -1},
             {0, 1, 19, "1.00 oct", "nan", -1},
         };
         for (const Shape& s : shapes) {
             // The setting, type and shape go in before Row2(), since the row forms its text while
             // it is being built.
             f.main.settings.m_shapeDisplay = s.option;
             f.Band2().Type.value = s.type;
             f.Band2().Band.value = s.stored;
             ParEqRow* row = f.Row2();
             EXPECT_EQ(row->BandField().Box()->GetValue(), wxString::FromUTF8(s.shown)) << s.type;
             f.TakeWrites();
             Type(row->BandField(), s.typed);
             // An accepted text is written even when it gives the value already stored, as 1.41
             // does for 19. An empty list of writes therefore means a refusal and not an unchanged
             // value.
             EXPECT_EQ(f.TakeWrites(), s.written < 0 ? std::vector<Write>{}
                                                     : std::vector<Write>{W(1, 2, s.written)})
                 << s.typed;
             EXPECT_EQ(row->BandField().Box()->GetValue(), wxString::FromUTF8(s.shown)) << s.typed;
             EXPECT_EQ(f.LastNote(), "STATICEQ;BAND") << s.typed;
             // Each pass builds a section of its own, so the finished one is removed before the
             // next pass.
             row->GetParent()->Destroy();
         }
     }},
    {"gain Up at 151 writes 151 again",
     [](AmpFixture& f) {
         f.Band2().Gain.value = 151;
         ParEqRow* row = f.Row2();
         f.TakeWrites();
         // Gain runs in steps of 0.2 dB around 76, so 151 is (151 - 76) / 5 = +15.0 dB, the top of
         // the range. A step up holds there but still sends its write and its note.
         row->GainField().onStep(1);
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{W(1, 1, 151)}));
         EXPECT_EQ(row->GainField().Box()->GetValue(), "+15.0 dB");
         EXPECT_EQ(f.LastNote(), "STATICEQ;GAIN");
     }},
    {"a refresh of register 14 reloads row 3, of register 30 none",
     [](AmpFixture& f) {
         StaticEqSection* section = f.Section();
         const auto shown = [&] {
             std::vector<wxString> t;
             for (int k = 0; k < 5; ++k)
                 t.push_back(section->GetRow(k)->FreqField().Box()->GetValue());
             return t;
         };
         std::vector<wxString> expected = shown();
         // The data changes behind the rows, so a row that reloads can be told from one that keeps
         // its old text.
         for (int k = 0; k < 5; ++k)
             f.InEq().Bands[k].Freq.value = 100 + k;
         // The five bands take registers 0 to 29, which makes 30 the first one past them. The next
         // call names a register inside the block but another device, and must be ignored too.
         section->UpdateFromDevice(256, 1, 30, 0);
         section->UpdateFromDevice(kNick + 1, 1, 14, 0);
         EXPECT_EQ(shown(), expected);
         section->UpdateFromDevice(kNick, 1, 14, 0);
         // Register 14 lies in band 14 / 6 = 2 counted from zero, and that band's frequency was
         // set to 100 + 2.
         expected[2] = FormatFreq(102);
         EXPECT_EQ(shown(), expected);
     }},
    {"a copy pastes on its own family only, and only when every value may be edited",
     [](AmpFixture& f) {
         StaticEqSection* own = f.Section();
         StaticEqSection* other = f.Section(false);
         own->CopyToClipboard();
         f.TakeWrites();
         // The other family's copy is passed over in silence: neither a write nor a message.
         other->PasteFromClipboard();
         EXPECT_TRUE(f.TakeWrites().empty());
         EXPECT_TRUE(f.main.messages.empty());

         f.OpenBands();
         f.main.options.m_accessLevel = 1;
         // A single locked value, the slope of the last band, blocks the whole paste, so no band
         // is left half pasted.
         f.InEq().Bands[4].Slope.GlobalInfo.editable = 0;
         own->PasteFromClipboard();
         EXPECT_TRUE(f.TakeWrites().empty());
         // The flag is flipped without a call to ApplyAccessState, so the paste has to judge
         // access at the moment it runs.
         f.InEq().Bands[4].Slope.GlobalInfo.editable = 1;
         own->PasteFromClipboard();
         // Thirty-five writes over five bands come to seven a band, one more than the six
         // registers a band has.
         EXPECT_EQ(f.TakeWrites().size(), 35u);
         EXPECT_TRUE(f.main.messages.empty());
     }},
    {"a preset's gains above the range write 151",
     [](AmpFixture& f) {
         StaticEqSection* section = f.Section();
         // The preset is a copy, so the excessive gains are in the preset alone until it is
         // applied.
         CStaticEq preset(f.InEq());
         for (CParEq& band : preset.Bands)
             band.Gain.value = 200;
         f.TakeWrites();
         section->ApplyPreset(preset);
         int gains = 0;
         for (const Write& w : f.TakeWrites()) {
             // Gain is offset 1 of each band, so the remainder picks registers 1, 7, 13, 19 and
             // 25.
             if (w.reg % 6 == 1) {
                 EXPECT_EQ(w.value, 151) << w.reg;
                 ++gains;
             }
         }
         // Without this count the loop would also pass if no gain had been written.
         EXPECT_EQ(gains, 5);
     }},
    {"crossover: kinds by row, stored codes, colours, drags and a focus that leaves",
     [](AmpFixture& f) {
         f.main.settings.m_frequencyDrag = 1;
         f.main.settings.m_gainDrag = 1;
         XoverSection* section = f.Crossover();
         EXPECT_EQ(section->GetId(), f.family.xoverId);
         XovRow* high = section->GetRow(0);
         XovRow* low = section->GetRow(1);
         EXPECT_EQ(low->GetSideLabel()->GetValue(), "LP");
         EXPECT_EQ(low->GetSideLabel()->GetBackgroundColour(), wxColour(41, 186, 159));
         f.TakeWrites();
         Select(high->GetTypeList(), 7);
         Select(low->GetTypeList(), 7);
         // The same list position is stored differently by side: entry 7 becomes 19 in the first
         // row's register 0 and 7 in the second row's register 3. List index and stored code must
         // not be mixed up.
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kXover3, 0, 19, 1}, {kNick, kXover3, 3, 7, 1}}));

         f.Xover3().Filters[0].Type.value = 25;
         // Register 256 stands for the whole block here, so the row reloads without its register
         // being named.
         section->UpdateFromDevice(kNick, 0x13, 256, 0);
         EXPECT_EQ(high->GetTypeList()->GetValue(), "Flat (Not Active)");

         // Gain dragging is switched on above, yet a crossover row has no gain to take, so the
         // drag must end without a write.
         wxCommandEvent drag(EVT_PLOT_HANDLE_CHANGE);
         drag.SetInt(1);
         drag.SetString("GAIN");
         drag.SetExtraLong(6);
         low->GetEventHandler()->ProcessEvent(drag);
         EXPECT_TRUE(f.TakeWrites().empty());

         high->Highlight();
         low->Highlight();
         wxFocusEvent leave(wxEVT_KILL_FOCUS, low->GetTypeList()->GetId());
         leave.SetEventObject(low->GetTypeList());
         low->GetTypeList()->GetEventHandler()->ProcessEvent(leave);
         EXPECT_EQ(f.LastNote(), "XOVER;SETFOCUS");
         // The number 256 takes the place of a row index when the focus leaves, and both rows then
         // drop their highlight, not just the one that was left.
         EXPECT_EQ(f.LastNumber(), 256);
         EXPECT_FALSE(high->IsHighlighted());
         EXPECT_FALSE(low->IsHighlighted());
     }},
    {"the EQ button draws its label in its colour: white on the dark band colour while flat, black on the "
     "bright one while in use",
     [](AmpFixture& f) {
         f.Band2().Flat.value = 1;
         f.InEq().Bands[2].Flat.value = 0;
         StaticEqSection* section = f.Section();
         ColourButton* flat = section->GetRow(1)->GetFlatButton();
         ColourButton* active = section->GetRow(2)->GetFlatButton();
         EXPECT_EQ(flat->GetLabel(), "EQ 2");
         const wxImage flatImage = Drawn(*flat, [flat](wxDC& dc) { flat->Draw(dc); });
         const wxImage activeImage = Drawn(*active, [active](wxDC& dc) { active->Draw(dc); });
         const wxSize size = flat->GetClientSize();
         // The face at a corner, then the label: white strokes on (0, 100, 0).
         EXPECT_EQ(PixelAt(flatImage, 2, size.y - 3), wxColour(0, 100, 0));
         EXPECT_GT(CountPixels(flatImage, true), 10);
         // The (0, 210, 210) face belongs to band 3, whose Flat is 0. Both buttons are probed at
         // the height of the first.
         EXPECT_EQ(PixelAt(activeImage, 2, size.y - 3), wxColour(0, 210, 210));
         // The limit of ten pixels leaves room for differences between fonts and smoothing.
         EXPECT_GT(CountPixels(activeImage, false), 10);
         // The bitmap began white, so a count of zero also shows that the face covers the whole
         // client area.
         EXPECT_EQ(CountPixels(activeImage, true), 0);
     }},
    {"crossover row: a frame of its size in its text colour with round corners and no fill; leaving the "
     "frequency unchanged keeps the highlight",
     [](AmpFixture& f) {
         XoverSection* section = f.Crossover();
         XovRow* row = section->GetRow(0);
         row->SetBackgroundColour(wxColour(10, 20, 30));
         row->SetForegroundColour(wxColour(200, 210, 220));
         const wxImage image = Drawn(*row, [row](wxDC& dc) { row->DrawFrame(dc); });
         const wxSize size = row->GetClientSize();
         const wxColour frame(200, 210, 220), back(10, 20, 30);
         EXPECT_EQ(PixelAt(image, size.x / 2, 0), frame);
         EXPECT_EQ(PixelAt(image, size.x / 2, size.y - 1), frame);
         EXPECT_EQ(PixelAt(image, 0, size.y / 2), frame);
         EXPECT_EQ(PixelAt(image, size.x - 1, size.y / 2), frame);
         // The corner pixels carry the row's background and not the frame colour, which is what
         // makes the corners round. DrawFrame has to paint this background itself, since the
         // bitmap started white.
         EXPECT_EQ(PixelAt(image, 0, 0), back);
         EXPECT_EQ(PixelAt(image, size.x - 1, size.y - 1), back);
         EXPECT_EQ(PixelAt(image, size.x / 2, size.y / 2), back);

         row->Highlight();
         wxFocusEvent leave(wxEVT_KILL_FOCUS, row->FreqField().Box()->GetId());
         leave.SetEventObject(row->FreqField().Box());
         row->FreqField().Box()->GetEventHandler()->ProcessEvent(leave);
         // Leaving the frequency box unchanged differs from leaving the type list, which clears
         // the highlight in the crossover case above.
         EXPECT_TRUE(row->IsHighlighted());
         EXPECT_EQ(row->GetTypeList()->GetForegroundColour(), wxColour(200, 0, 0));
     }},
    {"compact level: mute and polarity are check buttons, pressed while on",
     [](AmpFixture& f) {
         OutputLevelCompact* control = f.LevelControl();
         zwxCheckButton* mute = control->GetMuteButton().GetCheck();
         zwxCheckButton* polarity = control->GetPolarityButton().GetCheck();
         // A failed ASSERT returns from this lambda alone, so the null pointers are not used and
         // the remaining cases still run.
         ASSERT_TRUE(mute && polarity);
         EXPECT_EQ(control->GetMuteButton().GetToggle(), nullptr);
         EXPECT_EQ(mute->GetSize(), wxSize(36, 18));
         EXPECT_EQ(mute->GetId(), f.Amp() ? 21142 : 22146);
         EXPECT_EQ(polarity->GetId(), f.Amp() ? 21143 : 22147);
         // Kept to show that a press changes the button's state and not its colour.
         const wxColour face = mute->GetBackgroundColour();
         f.TakeWrites();
         Press(mute);
         EXPECT_EQ(f.LastNote(), "OUTLEVEL;MUTE");
         Press(polarity);
         EXPECT_EQ(f.LastNote(), "OUTLEVEL;PHASE");
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kLevel3, 2, 1, 1}, {kNick, kLevel3, 3, 1, 1}}));
         EXPECT_TRUE(mute->IsChecked());
         EXPECT_EQ(mute->GetBackgroundColour(), face);
         EXPECT_EQ(polarity->GetLabel(), wxString::FromUTF8("180\xC2\xB0"));
         f.Level3().Pol.value = 0;
         // With 256 in all three places the refresh fits any device, block and register, so the
         // control reloads the polarity changed just above.
         control->UpdateFromDevice(256, 256, 256, 0);
         EXPECT_FALSE(polarity->IsChecked());
         EXPECT_EQ(polarity->GetLabel(), wxString::FromUTF8("0\xC2\xB0"));

         // Not editable: disabled and drawn released, though muted; pressed again once enabled.
         EXPECT_FALSE(testkit::ButtonLook::Raised(*mute));
         f.Level3().Mute.GlobalInfo.visible = 1;
         f.Level3().Mute.GlobalInfo.editable = 0;
         COptions options;
         options.m_accessLevel = 1;
         control->ApplyAccessState(options);
         // Checked state and drawn state part here: the button still holds the mute, but a
         // disabled one is drawn raised.
         EXPECT_TRUE(mute->IsChecked());
         EXPECT_FALSE(mute->IsButtonEnabled());
         EXPECT_TRUE(testkit::ButtonLook::Raised(*mute));
         f.Level3().Mute.GlobalInfo.editable = 1;
         control->ApplyAccessState(options);
         EXPECT_FALSE(testkit::ButtonLook::Raised(*mute));
     }},
    {"compact level: 10 typed gives 200",
     [](AmpFixture& f) {
         OutputLevelCompact* control = f.LevelControl();
         f.TakeWrites();
         // A bare number is taken as decibels; the box then adds the sign, the decimal and the
         // unit.
         Type(control->GainField(), "10");
         EXPECT_EQ(f.TakeWrites(), (std::vector<Write>{{kNick, kLevel3, 0, 200, 1}}));
         EXPECT_EQ(control->GainField().Box()->GetValue(), "+10.0 dB");
     }},
};

} // namespace

TEST(AmpProcessorRows, Cases)
{
    for (const Family& family : kFamilies) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(testing::Message() << "type " << family.type << ": " << c.what);
            // A new fixture for each case keeps changed values, options and log entries from
            // reaching the next one.
            AmpFixture f(family);
            c.run(f);
        }
    }
}
