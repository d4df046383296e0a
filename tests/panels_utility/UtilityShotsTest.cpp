#include <gtest/gtest.h>

#include <cmath>

#include <wx/combobox.h>

#include "UtilityKit.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/plot/LmGraphRtaPlotpanel.h"
#include "panels/utility/LmAsepanel.h"
#include "panels/utility/LmRtapanel.h"
#include "panels/utility/LmScenepanel.h"

using namespace utiltest;

// The SPL manager of a six-output processor with the switch on and three events, and the
// analyser with 31 third-octave bars set directly, saved as pictures.
TEST(UtilityShots, SplManagerAndAnalyser)
{
    {
        LmFixture f;
        CAse& a = f.Data().Utility.Ase;
        a.AseActive.value = 1;
        a.ClockYear.value = 116;
        a.ClockMonth.value = 0;
        a.ClockDay.value = 2;
        a.ClockHour.value = 18;
        a.ClockMinute.value = 30;
        a.Scenes[0].Name.SetName("Evening");
        const int events[][7] = {{7, 18, 0, 1, 1, 150, 1}, {5, 22, 30, 4, 2, 80, 1}, {6, 23, 59, 10, 3, 4, 0}};
        for (int k = 0; k < 3; ++k) {
            CSingleScene& e = a.Scenes[0].Events[static_cast<size_t>(k)];
            CBaseData* params[] = {&e.Day, &e.TimeHH, &e.TimeMM, &e.Chan, &e.Par, &e.Val, &e.En};
            for (int p = 0; p < 7; ++p)
                params[p]->value = events[k][p];
        }
        f.Data().SetModifiedAll(false);
        auto* panel = new LmAsepanel(f.frame->panel, &a, f.node.get(), 6);
        f.frame->frame->SetClientSize(panel->GetSize() + wxSize(8, 8));
        // On screen the rows take the height the toolkit draws them at; alone, the manager
        // takes its least size again.
        testkit::Settle();
        panel->SetSize(panel->GetMinSize());
        f.frame->frame->SetClientSize(panel->GetSize() + wxSize(8, 8));
        panel->Move(4, 4);
        EXPECT_EQ(panel->GetProgramList()->GetValue(), "1 - Evening     ");
        EXPECT_FALSE(testkit::SaveShot(panel, "spl_manager").empty());
    }
    {
        LmFixture f;
        auto* panel = new LmRtapanel(f.frame->panel, &f.Data().Utility.Rta, f.node.get());
        LmGraphRtaPlotpanel& plot = *panel->GetPlot();
        for (int band = 0; band < 31; ++band) {
            const double frequency = 1000.0 * std::pow(2.0, (band - 17) / 3.0);
            plot.Bars().Add(zwxGraphicData(frequency, -30 + (band * 7) % 26));
        }
        f.frame->frame->SetClientSize(panel->GetSize() + wxSize(8, 8));
        panel->Move(4, 4);
        EXPECT_FALSE(testkit::SaveShot(panel, "analyser_bars").empty());
    }
}
