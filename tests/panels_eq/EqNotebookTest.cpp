/*
 * Drives one open editor notebook through its text fields: a value is typed and entered, then
 * looked for in the recorded device writes, in the response curve or in the matching field of
 * another page. A small helper picks the pages out of the notebook's slots by their type. The band
 * data, mode and access options are set before the device is shown, and each change is settled
 * before its effect on another view is read.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "devices/core/CCoreDeviceData.h"
#include "editor/CEditorPanel.h"
#include "editor/loudspeaker/BrisaLevelPages.h"
#include "editor/loudspeaker/CBrisaEditorNotebook.h"
#include "editor/loudspeaker/InEqPage.h"
#include "editor/loudspeaker/OutEqPage.h"
#include "panels/PanelsKit.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/level/BrisaLevelStrips.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/GuiKit.h"

using namespace sonvia;

namespace {

// The output number counts for OutEqPage alone, since several slots hold that type. The result is
// null when no slot fits, so callers assert it before use.
template <class Page>
Page* FindPage(CBrisaEditorNotebook& notebook, int output = -1)
{
    for (int slot = 0; slot < notebook.GetPageSlotCount(); ++slot) {
        auto* page = dynamic_cast<Page*>(notebook.GetSlotPage(slot));
        if constexpr (std::is_same_v<Page, OutEqPage>) {
            if (page && page->OutputIndex() != output)
                continue;
        }
        if (page)
            return page;
    }
    return nullptr;
}

} // namespace

// A satellite's notebook in EDIT mode at level 2 with the advanced flag, on the recording
// network: the input EQ takes a typed gain into device and curve, and the output levels of
// the level page and of the output pages follow each other.
TEST(EqNotebook, InputEqAndOutputLevelsInTheOpenNotebook)
{
    panelstest::PanelsFixture f(32);
    editortest::PaneHost pane;
    auto& data = dynamic_cast<CCoreDeviceData&>(*f.node->GetLiveData());
    for (CParEq& band : data.Inputs[0].StaticEq.Bands)
        band.Flat.value = 1;
    // Frequency index 120 is 1000 Hz and gain 76 is 0 dB, so the band is active but does not yet
    // lift the curve.
    CParEq& band2 = data.Inputs[0].StaticEq.Bands[1];
    band2.Type.value = 0;
    band2.Flat.value = 0;
    band2.Freq.value = 120;
    band2.Gain.value = 76;
    f.main.mode = kModeEdit;
    f.main.options.m_accessLevel = 2;
    f.main.options.m_advancedMode = 1;
    f.main.node = f.node.get();
    ASSERT_TRUE(pane.panel->ShowDevice(f.main));
    testkit::Settle();
    auto* notebook = dynamic_cast<CBrisaEditorNotebook*>(pane.panel->GetNotebook());
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetPageCount(), 7u);
    auto* inEq = FindPage<InEqPage>(*notebook);
    auto* low = FindPage<OutEqPage>(*notebook, 0);
    auto* high = FindPage<OutEqPage>(*notebook, 1);
    auto* level = FindPage<LevelPage>(*notebook);
    ASSERT_TRUE(inEq && low && high && level);

    f.ClearWrites();
    ValueField& gain = inEq->GetSection()->GetRow(1)->GainField();
    gain.Box()->ChangeValue("+6");
    gain.Enter();
    // Register 7 is 6 * 1 + 1, the gain of the second band. At 0.2 dB a step, +6 dB is 30 steps
    // above 76, hence 106.
    EXPECT_EQ(f.Writes(), (std::vector<panelstest::Write>{{5, 1, 8, 7, 106, 1}}));
    testkit::Settle();
    // The other bands are flat, so the sum at this band's peak is its own gain.
    EXPECT_NEAR(inEq->GetGraph()->GetTotalMagnitude().Item(132).value, 6.0, 0.05);

    ValueField& lowLevel = low->GetLevel()->GainField();
    lowLevel.Box()->ChangeValue("10");
    lowLevel.Enter();
    testkit::Settle();
    EXPECT_EQ(level->GetOutputStrip(0)->Gain().Box()->GetValue(), "+10.0 dB");

    ValueField& highStrip = level->GetOutputStrip(1)->Gain();
    highStrip.Box()->ChangeValue("-6");
    highStrip.Enter();
    testkit::Settle();
    EXPECT_EQ(high->GetLevel()->GainField().Box()->GetValue(), "-6.0 dB");
}
