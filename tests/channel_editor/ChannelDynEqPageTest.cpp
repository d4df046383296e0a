/*
 * Builds the dynamic EQ pages of the amplifier and the processor over test device data and checks
 * what follows an edit, a refresh and a mismatch of page and device. A value typed into the
 * section goes to the device data and on to the graph, while a value changed directly in the data
 * shows once UpdatePage names the right node. The amplifier page works on an output's block and
 * the processor page on an input's. The last test saves a picture of each.
 */
#include <gtest/gtest.h>

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ChannelDynEqPage.h"
#include "panels/common/ValueField.h"
#include "panels/eq/DynEqBand.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"
#include "widgets/GuiKit.h"
#include "widgets/plot/zwxGraphicPlot.h"

using channeltest::ChannelPages;
using sonvia::ChannelDynEqPage;

namespace {

// The sum at 1 kHz.
constexpr size_t k1kHz = 132;

// The channel is set in the callback because the page binds its section to a block while it is
// built. The cast gives null when the named page is of another class, so callers assert the result
// before using it.
ChannelDynEqPage* BuildDeq(ChannelPages& t, const char* name, int channel)
{
    return dynamic_cast<ChannelDynEqPage*>(t.Build(name, [channel](sonvia::ColumnPage& page) {
        dynamic_cast<ChannelDynEqPage&>(page).SetChannelIndex(channel);
    }));
}

} // namespace

TEST(ChannelDynEqPage, BuiltOnTheChannelAnEditRecomputesItsBandAndTheSum)
{
    ChannelPages t(72);
    CDynamicEq& deq = t.Ruvo().Outputs[0].DynamicEq;
    // Gain steps are 0.2 dB with 76 as zero, so the bands start flat at 0 dB and the first sum is
    // 0. All share one frequency, which makes their gains simply add up at the 1 kHz grid point.
    // With Byp at 1 a band still counts in the sum, as the +6 dB edit below shows.
    for (CDynEq& b : deq.Bands) {
        b.Type.value = 0;
        b.Freq.value = 120;
        b.Gain.value = 76;
        b.Band.value = 19;
        b.Byp.value = 1;
    }
    ChannelDynEqPage* page = BuildDeq(t, "Ruvo4Dyneqpanel", 0);
    ASSERT_NE(page, nullptr);
    sonvia::DynEqSection* section = page->GetSection();
    sonvia::DynEqResponseGraph* graph = page->GetGraph();
    ASSERT_TRUE(section && graph);
    EXPECT_EQ(section->GetBlock(), &deq);
    EXPECT_NE(dynamic_cast<RuvoDynamicEqpanel*>(section), nullptr);
    EXPECT_NE(dynamic_cast<RuvoDynEqGraphpanel*>(graph), nullptr);
    EXPECT_EQ(graph->GetBandRow(2), section->GetBand(2));
    EXPECT_EQ(page->FrameRects().size(), 2u);
    EXPECT_NEAR(graph->GetTotalMagnitude().Item(k1kHz).value, 0.0, 0.05);
    // Drops what the build itself posted, so that the empty check after the edit speaks of the
    // edit alone.
    t.TakeNotes();

    // +6 dB typed into band 2: its own curve is drawn, the sum follows, the notebook hears
    // nothing.
    sonvia::ValueField& gain = section->GetBand(1)->GainField();
    // ChangeValue raises no text event, so the value is taken over by Enter: 76 + 6 * 5 gives the
    // 106 expected in the data.
    gain.Box()->ChangeValue("+6");
    gain.Enter();
    EXPECT_EQ(deq.Bands[1].Gain.value, 106);
    EXPECT_TRUE(t.TakeNotes().empty());
    EXPECT_NEAR(graph->GetTotalMagnitude().Item(k1kHz).value, 6.0, 0.05);
    EXPECT_EQ(graph->GetPlot()->GetMagnitudeCurveCount(), 1u);

    // Band 1 changed at the device: a refresh of another node leaves it, its own node
    // reloads it.
    deq.Bands[0].Gain.value = 91;
    page->UpdatePage(t.node->GetNickname() + 1, 256, 256, 256);
    EXPECT_NEAR(graph->GetTotalMagnitude().Item(k1kHz).value, 6.0, 0.05);
    // Channel 17 is Outputs[0], and block 9 its dynamic EQ. Band 1 at 91 is (91 - 76) / 5 = +3 dB,
    // which joins the +6 dB of band 2 to make 9.
    page->UpdatePage(t.node->GetNickname(), 17, 9, 1);
    EXPECT_NEAR(graph->GetTotalMagnitude().Item(k1kHz).value, 9.0, 0.05);
    EXPECT_EQ(section->GetBand(0)->GainField().Box()->GetValue(), "+3.0 dB");
}

TEST(ChannelDynEqPage, ProcessorInputAndForeignDataBuildNothingElse)
{
    ChannelPages lm(65);
    ChannelDynEqPage* inputB = BuildDeq(lm, "LmxDyneqpanel", 1);
    ASSERT_NE(inputB, nullptr);
    ASSERT_NE(inputB->GetSection(), nullptr);
    EXPECT_EQ(inputB->GetSection()->GetBlock(), &lm.Lm().Inputs[1].DynamicEq);
    EXPECT_NE(dynamic_cast<LmDynamicEqpanel*>(inputB->GetSection()), nullptr);
    EXPECT_EQ(inputB->GetFrameColour(), wxColour(0, 0, 180));

    // Meters follow their blocks on every refresh and clear to zero.
    CDynEq& band3 = lm.Lm().Inputs[1].DynamicEq.Bands[2];
    // The reading is put straight into the device data, and ClearMeters has to zero it there, not
    // just on the screen.
    band3.InputVum.Reading.value = 20;
    inputB->RefreshMeters();
    inputB->ClearMeters();
    EXPECT_EQ(band3.InputVum.Reading.value, 0);

    // The amplifier page over the processor's data: nothing built, every call harmless.
    ChannelDynEqPage* foreign = BuildDeq(lm, "Ruvo4Dyneqpanel", 0);
    ASSERT_NE(foreign, nullptr);
    EXPECT_EQ(foreign->GetSection(), nullptr);
    EXPECT_EQ(foreign->GetGraph(), nullptr);
    foreign->UpdatePage(256, 256, 256, 256);
    foreign->RefreshMeters();
    foreign->ClearMeters();
    EXPECT_TRUE(foreign->FrameRects().empty());
}

// Output 1 of the amplifier and input A of the processor, band 2 raised, on the test frame.
TEST(ChannelDynEqPage, Shots)
{
    struct Case {
        int type;
        const char* page;
        const char* shot;
    };
    const Case cases[] = {
        {72, "Ruvo4Dyneqpanel", "ruvo4d_dyneq_1"},
        {65, "LmxDyneqpanel", "lmx_dyneq_a"},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        CDynamicEq& deq = c.type == 72 ? t.Ruvo().Outputs[0].DynamicEq : t.Lm().Inputs[0].DynamicEq;
        deq.Bands[1].Gain.value = 106;
        deq.Bands[1].Byp.value = 1;
        ChannelDynEqPage* page = BuildDeq(t, c.page, 0);
        ASSERT_NE(page, nullptr) << c.page;
        page->GetGraph()->UpdateCurves(1);
        // The second pass asks for ContentSize again after the first layout, in case that layout
        // changed it; the frame then fits the page with 8 pixels to spare.
        for (int pass = 0; pass < 2; ++pass) {
            t.frame->SetClientSize(page->ContentSize() + wxSize(8, 8));
            t.host->Layout();
            testkit::Settle();
        }
        EXPECT_TRUE(testkit::WaitForPaint(page)) << c.page;
        EXPECT_FALSE(testkit::SaveShot(t.frame, c.shot).empty()) << c.page;
    }
}
