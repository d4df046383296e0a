/*
 * Builds amplifier and processor editor pages one at a time, checks that their panels, lists and
 * rows get the room they ask for, and saves a picture of each. ShootPages runs the plain pages
 * from tables of device type, page name and shot name. EqPages has its own loop, since its pages
 * also take a channel and one of them gets filters and a selected band. Both keep one order:
 * build, size the frame from the page's content, lay out, settle, wait for the paint, then measure
 * and save.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include <wx/combobox.h>
#include <wx/ctrlsub.h>
#include <wx/sizer.h>

#include "ChannelKit.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "editor/family/ChannelEqPages.h"
#include "model/CLevel.h"
#include "model/CParEq.h"
#include "panels/eq/ParEqRow.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/plot/EqResponseGraph.h"
#include "widgets/GuiKit.h"
#include "widgets/plot/zwxGraphicPlot.h"

using channeltest::ChannelPages;

namespace {

// One row of a suite's table: the device type for ChannelPages, the page name for Build, and the
// name under which the picture is saved.
struct PageShot {
    int type;
    const char* page;
    const char* shot;
};

// Each page on the test frame over factory data, the frame fitted to the page.
void ShootPages(std::initializer_list<PageShot> cases)
{
    // Each case gets its own ChannelPages, so the mute and polarity set for one page are not
    // carried into the next.
    for (const PageShot& c : cases) {
        ChannelPages t(c.type);
        // The second input and output muted and inverted: their check buttons show pressed.
        for (CLevel* level : c.type == 65 ? std::vector<CLevel*>{&t.Lm().Inputs[1].Level, &t.Lm().Outputs[1].Level}
                                          : std::vector<CLevel*>{&t.Ruvo().Inputs[1].Level, &t.Ruvo().Outputs[1].Level}) {
            // Written into the live data before Build, so the page finds these values when it is
            // first filled.
            level->Mute.value = 1;
            level->Pol.value = 1;
        }
        sonvia::ColumnPage* page = t.Build(c.page);
        // A failed ASSERT returns from ShootPages, so the later cases of that table are not run;
        // the EXPECT checks below let the loop go on.
        ASSERT_NE(page, nullptr) << c.page;
        // The frame gets 8 pixels more than the content each way, so content of 600 by 400 gives a
        // client area of 608 by 408.
        const wxSize best = page->ContentSize();
        t.frame->SetClientSize(best + wxSize(8, 8));
        t.host->Layout();
        testkit::Settle();
        EXPECT_TRUE(testkit::WaitForPaint(page)) << c.page;
        // No panel is cut: each has the room its shown controls need.
        std::vector<const wxWindow*> panels;
        for (int index = 0; index < page->ColumnCount(); ++index)
            panels.push_back(page->GetColumn(index)->panel);
        // Box items follow the column panels in the same vector, so the index in a failure message
        // counts through both: with two columns, index 2 is the first box item.
        for (const wxBoxSizer* box : page->GetBoxes())
            for (const wxSizerItem* item : box->GetChildren())
                panels.push_back(item->GetWindow());
        for (size_t index = 0; index < panels.size(); ++index) {
            const wxWindow* panel = panels[index];
            // GetWindow gives null for a spacer or a nested sizer, and hidden panels may have no
            // size laid out, so both are passed over.
            if (panel && panel->IsShown()) {
                EXPECT_GE(panel->GetSize().y, panel->GetBestSize().y) << c.page << " " << index;
                EXPECT_GE(panel->GetSize().x, panel->GetBestSize().x) << c.page << " " << index;
            }
        }
        // Every drop-down list shows its widest entry whole beside its button.
        std::vector<const wxWindow*> windows(panels.begin(), panels.end());
        // The vector grows while it is walked: each window appends its children, so the whole tree
        // below the panels is visited. An index and a fresh size() are needed, because push_back
        // can invalidate iterators.
        for (size_t index = 0; index < windows.size(); ++index) {
            if (!windows[index])
                continue;
            for (const wxWindow* child : windows[index]->GetChildren())
                windows.push_back(child);
            // wxControlWithItems is the common base of choices and list boxes, and wxComboBox can
            // be reached through it too, so one cast finds them whatever their exact class.
            auto* list = dynamic_cast<const wxControlWithItems*>(windows[index]);
            if (!list || !list->IsShown())
                continue;
            // The 40 pixels are the allowance beside the text: an entry 90 pixels wide needs a
            // list of at least 130. An empty list passes without a check.
            for (unsigned int entry = 0; entry < list->GetCount(); ++entry)
                EXPECT_GE(list->GetSize().x, list->GetTextExtent(list->GetString(entry)).x + 40)
                    << c.page << " " << list->GetString(entry);
        }
        EXPECT_FALSE(testkit::SaveShot(t.frame, c.shot).empty()) << c.page;
    }
}

} // namespace

// The pages in several suites, so that they run side by side.
TEST(ChannelShotsLevel, Pages)
{
    // Types 70 and 72 use the same page names here, so the device type alone makes their pictures
    // differ.
    ShootPages({
        {72, "Ruvo4LevelInpanel", "ruvo4d_level_in"},
        {72, "Ruvo4LevelOutpanel", "ruvo4d_level_out"},
        {70, "Ruvo4LevelInpanel", "ruvo2_level_in"},
        {70, "Ruvo4LevelOutpanel", "ruvo2_level_out"},
        {65, "LmxLevelInpanel", "lmx_level_in"},
        {65, "LmxLevelOutpanel", "lmx_level_out"},
    });
}

TEST(ChannelShotsDelayMeters, Pages)
{
    ShootPages({
        {72, "Ruvo4Delaypanel", "ruvo4d_delay"},
        {65, "LmxDelaypanel", "lmx_delay"},
        {72, "Ruvo4Meterspanel", "ruvo4d_meters"},
        {70, "Ruvo4Meterspanel", "ruvo2_meters"},
        {65, "LmxMeterspanel", "lmx_meters"},
    });
}

TEST(ChannelShotsSetupInfo, Pages)
{
    // The setup page is the one case here where type 70 has a page name of its own.
    ShootPages({
        {70, "Ruvo2Layoutpanel", "ruvo2_setup"},
        {72, "Ruvo4Layoutpanel", "ruvo4d_setup"},
        {65, "LmxLayoutpanel", "lmx_setup"},
        {72, "Ruvo4Infopanel", "ruvo4d_info"},
        {65, "LmxInfopanel", "lmx_info"},
        {72, "Ruvo4Lockpanel", "ruvo4d_lock"},
    });
}

TEST(ChannelShotsUtility, Pages)
{
    ShootPages({
        {65, "LmxLockpanel", "lmx_lock"},
        {72, "Ruvo4Presetpanel", "ruvo4d_preset"},
        {70, "Ruvo4Presetpanel", "ruvo2_preset"},
        {65, "LmxPresetpanel", "lmx_preset"},
        {72, "Ruvo4Arraypanel", "ruvo4d_array"},
        {65, "LmxArraypanel", "lmx_array"},
    });
}

// The input EQ and output pages on the channel their creator names; the processor's output
// 5 with its crossover at work and band 2 raised and selected.
TEST(ChannelShots, EqPages)
{
    struct Case {
        int type;
        const char* page;
        // An output selector is 128 plus the zero-based output: 132 is index 4, the Outputs[4]
        // edited below and the 5 in the shot's name. Input pages take the plain index 0.
        int channel;
        const char* shot;
    };
    const Case cases[] = {
        {72, "Ruvo4Ineqpanel", 0, "ruvo4d_ineq_1"},
        {72, "Ruvo4Outpanel", 130, "ruvo4d_out_3"},
        {65, "LmxIneqpanel", 0, "lmx_ineq_a"},
        {65, "LmxOutpanel", 132, "lmx_out_5"},
    };
    for (const Case& c : cases) {
        ChannelPages t(c.type);
        // The two page classes choose their channel through different setters. The reference cast
        // throws std::bad_cast if the page is neither, so a wrong page name can't pass unnoticed.
        sonvia::ColumnPage* page = t.Build(c.page, [&c](sonvia::ColumnPage& built) {
            if (auto* in = dynamic_cast<sonvia::ChannelInEqPage*>(&built))
                in->SetChannelIndex(c.channel);
            else
                dynamic_cast<sonvia::ChannelOutPage&>(built).SetOutputSelector(c.channel);
        });
        ASSERT_NE(page, nullptr) << c.page;
        // Stays null except for the type 65 output page, and so also tells the later checks
        // whether the crossover and band were set up.
        sonvia::ChannelOutPage* xoverShown = nullptr;
        if (auto* out = dynamic_cast<sonvia::ChannelOutPage*>(page); out && c.type == 65) {
            CLmoutputch& fifth = t.Lm().Outputs[4];
            CParEq& band = fifth.StaticEq.Bands[1];
            band.Freq.value = 120;
            band.Gain.value = 106;
            band.Flat.value = 0;
            // A 24 dB/oct Butterworth high-pass at 80 Hz and low-pass at 12 kHz.
            fifth.Xover.Filters[0].Type.value = 19;
            fifth.Xover.Filters[0].Freq.value = sonvia::HzToFreqIndex(80.0);
            fifth.Xover.Filters[1].Type.value = 7;
            fifth.Xover.Filters[1].Freq.value = sonvia::HzToFreqIndex(12000.0);
            // The values above went straight into the model, so the page has to be refreshed
            // before the band is selected and the picture taken.
            out->UpdatePage(256, 256, 256, 256);
            // Sent through the plot's own event handler, the way a selection there is reported;
            // the int is the zero-based band, so 1 means band 2.
            wxCommandEvent select(EVT_PLOT_HANDLE_SELECT);
            select.SetInt(1);
            out->GetGraph()->GetPlot()->GetEventHandler()->ProcessEvent(select);
            testkit::Settle();
            out->GetGraph()->UpdateCurves(1);
            xoverShown = out;
        }
        // Twice: the panels take the room their measured fields need when idle.
        for (int pass = 0; pass < 2; ++pass) {
            // ContentSize is read again in the second pass, so growth during the first settling
            // reaches the frame.
            t.frame->SetClientSize(page->ContentSize() + wxSize(8, 8));
            t.host->Layout();
            testkit::Settle();
        }
        EXPECT_TRUE(testkit::WaitForPaint(page)) << c.page;
        // No row is cut at its foot: each has the height its measured fields need.
        std::vector<wxWindow*> rows;
        sonvia::StaticEqSection* section = nullptr;
        if (auto* in = dynamic_cast<sonvia::ChannelInEqPage*>(page)) {
            section = in->GetSection();
        } else {
            auto* out = dynamic_cast<sonvia::ChannelOutPage*>(page);
            section = out->GetSection();
            // The crossover rows come first, so on an output page rows 0 and 1 in a failure
            // message are filters and row 2 is the first EQ band; on an input page row 0 is that
            // band.
            rows = {out->GetXover()->GetRow(0), out->GetXover()->GetRow(1)};
            // The longest crossover type is shown whole.
            for (int k = 0; k < 2; ++k) {
                wxComboBox* types = out->GetXover()->GetRow(k)->GetTypeList();
                EXPECT_GE(types->GetSize().x, types->GetBestSize().x) << c.page << " filter " << k;
            }
        }
        for (int k = 0; k < sonvia::StaticEqSection::kRows; ++k)
            rows.push_back(section->GetRow(k));
        for (size_t k = 0; k < rows.size(); ++k) {
            // wxWidgets caches the best size; without dropping it, the row could be compared with
            // a height from before its fields were measured.
            rows[k]->InvalidateBestSize();
            EXPECT_GE(rows[k]->GetSize().y, rows[k]->GetBestSize().y) << c.page << " row " << k;
        }
        // What the processor's picture shows: band 2 selected with its own curve, both
        // filters at work in their rows.
        if (xoverShown) {
            EXPECT_EQ(xoverShown->GetGraph()->GetPlot()->GetSelectedHandle(), 1);
            EXPECT_EQ(xoverShown->GetGraph()->GetPlot()->GetMagnitudeCurveCount(), 1u);
            EXPECT_TRUE(xoverShown->GetSection()->GetRow(1)->IsHighlighted());
            EXPECT_EQ(xoverShown->GetXover()->GetRow(0)->GetTypeList()->GetValue(), "Butt. 24dB/oct");
            EXPECT_EQ(xoverShown->GetXover()->GetRow(1)->GetTypeList()->GetValue(), "Butt. 24dB/oct");
        }
        EXPECT_FALSE(testkit::SaveShot(t.frame, c.shot).empty()) << c.page;
    }
}
