/*
 * Tests the input and output EQ pages of both families, and how the EQ pages refresh and frame
 * themselves when built. Device data is often changed behind the page's back, so the graph's sum
 * at 1 kHz tells whether a refresh or a notification really recomputed it. A refresh is matched by
 * node, channel and block, while a notification from an EQ row redraws the band it carries. Output
 * pages pass notifications on with their token and input pages end them.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/amplifier/RuvoDyneqPages.h"
#include "editor/amplifier/RuvoEqPages.h"
#include "editor/family/ChannelEqPages.h"
#include "editor/processor/LmxDyneqPages.h"
#include "editor/processor/LmxEqPages.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/common/ValueField.h"
#include "panels/device/DelayPanel.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"

using channeltest::ChannelPages;
using sonvia::ChannelInEqPage;
using sonvia::ChannelOutPage;

namespace {

// The sum at 1 kHz, where a +6 dB peak of band 2 sits.
constexpr size_t k1kHz = 132;

double SumAt1k(const sonvia::EqResponseGraph& graph)
{
    return graph.GetTotalMagnitude().Item(k1kHz).value;
}

// A +6 dB peak at 1 kHz.
void PeakAt1k(CParEq& band)
{
    // The gain is 0.2 dB a step from 76, so 106 is (106 - 76) / 5 = +6 dB. Flat at 0 keeps the
    // band in the response. Only the data is written; a page already built shows the peak after a
    // refresh or a notification.
    band.Type.value = 0;
    band.Freq.value = 120;
    band.Gain.value = 106;
    band.Flat.value = 0;
}

// The selector is 128 plus the output's index: 130 picks Outputs[2] and 133 picks Outputs[5]. It
// is set in the callback, before the page ties its controls to that output.
ChannelOutPage* BuildOut(ChannelPages& t, const char* name, int selector)
{
    return dynamic_cast<ChannelOutPage*>(t.Build(name, [selector](sonvia::ColumnPage& page) {
        dynamic_cast<ChannelOutPage&>(page).SetOutputSelector(selector);
    }));
}

} // namespace

TEST(ChannelEqPages, BuiltOnTheChannelTheCreatorNames)
{
    // The pages do not read the type: the two-channel amplifier still shows channel 3.
    ChannelPages ruvo(70);
    auto* in = dynamic_cast<ChannelInEqPage*>(
        ruvo.Build("Ruvo4Ineqpanel", [](sonvia::ColumnPage& page) { dynamic_cast<ChannelInEqPage&>(page).SetChannelIndex(2); }));
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->GetSection()->GetBlock(), &ruvo.Ruvo().Inputs[2].StaticEq);
    EXPECT_EQ(in->GetGraph()->GetBandRow(4), in->GetSection()->GetRow(4));

    ChannelOutPage* out = BuildOut(ruvo, "Ruvo4Outpanel", 130);
    ASSERT_NE(out, nullptr);
    CRuvooutputch& third = ruvo.Ruvo().Outputs[2];
    EXPECT_EQ(out->GetSection()->GetBlock(), &third.StaticEq);
    EXPECT_EQ(out->GetSection()->GetId(), 21040);
    EXPECT_EQ(out->GetXover()->GetBlock(), &third.Xover);
    EXPECT_EQ(out->GetGraph()->GetOutputIndex(), 2);
    EXPECT_EQ(out->GetGraph()->GetFilterRow(1), out->GetXover()->GetRow(1));
    // The colour of a filter depends on the output as well as on the filter, so the graph has to
    // know its output's index.
    EXPECT_EQ(sonvia::EqResponseGraph::FilterColour(1, out->GetGraph()->GetOutputIndex()), wxColour(41, 186, 159));

    ChannelPages lm(65);
    ChannelOutPage* sixth = BuildOut(lm, "LmxOutpanel", 133);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->GetSection()->GetBlock(), &lm.Lm().Outputs[5].StaticEq);
    EXPECT_EQ(sixth->GetSection()->GetId(), 22050);
    EXPECT_EQ(sixth->GetFrameColour(), wxColour(0, 0, 180));

    // Device data of another family: nothing is built and refreshes are harmless.
    ChannelOutPage* foreign = BuildOut(ruvo, "LmxOutpanel", 128);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->GetGraph(), nullptr);
    foreign->UpdatePage(256, 256, 256, 256);
}

TEST(ChannelEqPages, OutputPageRefreshesByBlock)
{
    ChannelPages t(72);
    ChannelOutPage* page = BuildOut(t, "Ruvo4Outpanel", 130);
    ASSERT_NE(page, nullptr);
    const int own = t.node->GetNickname();
    CRuvooutputch& out = t.Ruvo().Outputs[2];
    wxTextCtrl* levelBox = page->GetLevel()->GainField().Box();
    const wxString oldLevel = levelBox->GetValue();
    // Level and band are changed together before any refresh. Each refresh below may then bring in
    // just the part it names, and the other must keep its old value.
    PeakAt1k(out.StaticEq.Bands[1]);
    out.Level.Gain.value = 200;

    // The level block reloads the level control only: the graph keeps its old sum.
    page->UpdatePage(own, 19, 0, 0);
    EXPECT_EQ(levelBox->GetValue(), "+10.0 dB");
    // Guards against a start level that was already +10 dB, with which the check above would pass
    // without a reload.
    EXPECT_NE(oldLevel, levelBox->GetValue());
    EXPECT_NEAR(SumAt1k(*page->GetGraph()), 0.0, 0.05);

    // Another node, or another block, changes nothing.
    page->UpdatePage(own + 1, 19, 8, 6);
    // Channel 19 is Outputs[2], as 17 is Outputs[0]. The call before this one has the right
    // channel and block but the wrong node; this one has the right node but block 2, which is
    // neither the level (0) nor the static EQ (8).
    page->UpdatePage(own, 19, 2, 6);
    EXPECT_NEAR(SumAt1k(*page->GetGraph()), 0.0, 0.05);

    // A band changed at the device redraws its curve and the sum under the reloaded row.
    page->UpdatePage(own, 19, 8, 6);
    EXPECT_NEAR(SumAt1k(*page->GetGraph()), 6.0, 0.05);
}

TEST(ChannelEqPages, OutputPageNotificationsRedrawAndGoOn)
{
    ChannelPages t(65);
    ChannelOutPage* page = BuildOut(t, "LmxOutpanel", 130);
    ASSERT_NE(page, nullptr);
    // Set after the build, so the graph still shows the old sum and the 6 dB below can come only
    // from the notification.
    PeakAt1k(t.Lm().Outputs[2].StaticEq.Bands[1]);
    for (int k = 0; k < 2; ++k)
        page->GetXover()->GetRow(k)->Highlight();

    wxCommandEvent note(EVT_PANEL_NOTIFY);
    note.SetString("STATICEQ;GAIN");
    // The integer is the index of the changed band and matches the row that sends the note. The
    // page redraws that band, takes the highlight off the crossover rows and sends the text on
    // with PAGE_OUTEQ in front.
    note.SetInt(1);
    page->GetSection()->GetRow(1)->GetEventHandler()->ProcessEvent(note);
    EXPECT_EQ(t.TakeNotes(), std::vector<wxString>{"PAGE_OUTEQ;STATICEQ;GAIN"});
    EXPECT_NEAR(SumAt1k(*page->GetGraph()), 6.0, 0.05);
    EXPECT_FALSE(page->GetXover()->GetRow(0)->IsHighlighted());
    EXPECT_FALSE(page->GetXover()->GetRow(1)->IsHighlighted());

    // A typed level goes to the device and on to the parent with the page token.
    wxTextCtrl* box = page->GetLevel()->GainField().Box();
    // The text alone changes no device value here; the Enter event made below commits it. It
    // carries the box's id and object so that handlers can tell which field it came from. 10 dB is
    // stored as 200.
    box->SetValue("10");
    wxCommandEvent enter(wxEVT_TEXT_ENTER, box->GetId());
    enter.SetEventObject(box);
    box->GetEventHandler()->ProcessEvent(enter);
    EXPECT_EQ(t.Lm().Outputs[2].Level.Gain.value, 200);
    const std::vector<wxString> notes = t.TakeNotes();
    // Asserted, not just expected, because front() on an empty vector is undefined.
    ASSERT_FALSE(notes.empty());
    EXPECT_TRUE(notes.front().StartsWith("PAGE_OUTEQ;OUTLEVEL;")) << notes.front();
}

TEST(ChannelEqPages, InputPageNotificationsEndAtThePage)
{
    ChannelPages t(65);
    auto* page = dynamic_cast<ChannelInEqPage*>(t.Build("LmxIneqpanel"));
    ASSERT_NE(page, nullptr);
    PeakAt1k(t.Lm().Inputs[0].StaticEq.Bands[1]);
    wxCommandEvent note(EVT_PANEL_NOTIFY);
    note.SetString("STATICEQ;GAIN");
    note.SetInt(1);
    page->GetSection()->GetRow(1)->GetEventHandler()->ProcessEvent(note);
    // The note stops at the page, yet the sum below has changed: ending a notification does not
    // mean ignoring it.
    EXPECT_TRUE(t.TakeNotes().empty());
    EXPECT_NEAR(SumAt1k(*page->GetGraph()), 6.0, 0.05);
}

TEST(ChannelEqPages, AccessHidesTheGraphForGood)
{
    ChannelPages t(72);
    ChannelOutPage* out = BuildOut(t, "Ruvo4Outpanel", 130);
    auto* in = dynamic_cast<ChannelInEqPage*>(t.Build("Ruvo4Ineqpanel"));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    CRuvooutputch& third = t.Ruvo().Outputs[2];
    // At access level 1 the blocks' own flags decide. The crossover is hidden by visible 0, the
    // output EQ stays but is disabled by editable 0, and the input EQ is hidden. On either page
    // one hidden section is enough to take the graph with it.
    third.Xover.GlobalInfo.visible = 0;
    third.StaticEq.GlobalInfo.visible = 1;
    third.StaticEq.GlobalInfo.editable = 0;
    t.Ruvo().Inputs[0].StaticEq.GlobalInfo.visible = 0;
    // A copy, so the fixture's own options keep their values.
    COptions options = t.main.options;
    options.m_accessLevel = 1;
    options.m_advancedMode = 0;
    out->ApplyAccessLevel(options, 3);
    in->ApplyAccessLevel(options, 3);
    EXPECT_FALSE(out->GetXover()->IsShown());
    EXPECT_FALSE(out->GetGraph()->IsShown());
    EXPECT_TRUE(out->GetSection()->IsShown());
    EXPECT_FALSE(out->GetSection()->IsEnabled());
    EXPECT_TRUE(out->GetDelay()->IsShown());
    EXPECT_FALSE(in->GetSection()->IsShown());
    EXPECT_FALSE(in->GetGraph()->IsShown());

    // Level 3 shows and enables the sections whatever their flags say. The graphs do not come back
    // with them, although the output page's graph is enabled again.
    options.m_accessLevel = 3;
    out->ApplyAccessLevel(options, 3);
    in->ApplyAccessLevel(options, 3);
    for (wxWindow* section : {static_cast<wxWindow*>(out->GetXover()), static_cast<wxWindow*>(in->GetSection())}) {
        EXPECT_TRUE(section->IsShown());
        EXPECT_TRUE(section->IsEnabled());
    }
    EXPECT_FALSE(out->GetGraph()->IsShown());
    EXPECT_TRUE(out->GetGraph()->IsEnabled());
    EXPECT_FALSE(in->GetGraph()->IsShown());
}

namespace {

// A page that records the refresh codes it is given.
template <class Page>
struct RefreshLog : Page {
    // BuildPage reaches this override through the virtual call, so refreshes made during the build
    // are recorded too. The codes are stored first and the page's own refresh then runs as usual.
    void UpdatePage(int node, int channel, int block, int reg) override
    {
        codes.push_back({node, channel, block, reg});
        Page::UpdatePage(node, channel, block, reg);
    }
    // The box is a member of a base that depends on the template parameter, so it has to be named
    // through this.
    wxRect SectionBoxRect() const { return Page::SizerRect(this->m_sectionBox); }
    std::vector<std::array<int, 4>> codes;
};

// Builds a page by hand, because the recording class is a template that cannot be made by name,
// and returns the refreshes seen. The pointers are optional extra results. Even when they are
// null, Page must have GetSection and m_sectionBox, since the code using them is compiled for each
// Page.
template <class Page>
std::vector<std::array<int, 4>> RefreshesOfABuild(int type, std::vector<wxRect>* frames = nullptr,
                                                  wxSize* section = nullptr, wxRect* sectionBox = nullptr)
{
    ChannelPages t(type);
    auto* page = new RefreshLog<Page>;
    // Data goes in before BuildPage, which makes nothing without it.
    page->SetPageData(t.node.get(), t.node->GetLiveData());
    page->Create(t.host, wxID_ANY, wxDefaultPosition, wxSize(1300, 600), 0);
    page->BuildPage();
    t.host->GetSizer()->Add(page, 1, wxEXPAND);
    t.host->Layout();
    page->Layout();
    if (frames)
        *frames = page->FrameRects();
    if (section)
        *section = page->GetSection()->GetSize();
    if (sectionBox)
        *sectionBox = page->SectionBoxRect();
    // Returned as a copy, because the page goes away with the fixture at the end of this function.
    return page->codes;
}

} // namespace

// The processor's input EQ and dynamic EQ pages end their build with a refresh of
// everything, the amplifier's input EQ page without; the processor's dynamic EQ frame is
// only higher than its box, the amplifier's also wider.
TEST(ChannelEqPages, ProcessorEqPagesRefreshWhenBuilt)
{
    // One refresh with all four codes at 256, which stands for everything. A second refresh during
    // the build would fail the comparison as surely as a missing one.
    const std::vector<std::array<int, 4>> all{{256, 256, 256, 256}};
    EXPECT_EQ(RefreshesOfABuild<LmxIneqpanel>(65), all);
    EXPECT_TRUE(RefreshesOfABuild<Ruvo4Ineqpanel>(72).empty());

    std::vector<wxRect> frames;
    wxSize section;
    wxRect box;
    EXPECT_EQ(RefreshesOfABuild<LmxDyneqpanel>(65, &frames, &section, &box), all);
    ASSERT_EQ(frames.size(), 2u);
    // The section sits in its box with 5 pixels on its left and right.
    EXPECT_EQ(frames[0].width, section.x + 10);
    EXPECT_EQ(frames[0], wxRect(box.x, box.y, box.width, box.height + 8));
    EXPECT_EQ(RefreshesOfABuild<Ruvo4Dyneqpanel>(72, &frames, &section, &box), all);
    ASSERT_EQ(frames.size(), 2u);
    // The 10 are the two 5-pixel margins that make up the box's width; the 4 are what the
    // amplifier's frame adds beyond the box.
    EXPECT_EQ(frames[0].width, section.x + 10 + 4);
    EXPECT_EQ(frames[0], wxRect(box.x, box.y, box.width + 4, box.height + 8));
}
