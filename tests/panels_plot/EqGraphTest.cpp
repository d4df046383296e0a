/*
 * Checks how EQ data become curves and drag handles on a plot, and how plot events get back to the
 * rows that edit the data. A GraphFixture owns the EQ data; a test builds a graph on pointers into
 * it, edits fields, calls UpdateCurves and reads the plot's series, handles and selection. For the
 * other direction a made-up event is sent to the plot, climbs to the graph and is passed to
 * Recorder windows standing in for rows. Deliveries may be queued, so the tests let the event loop
 * settle before they read what a Recorder holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <wx/radiobut.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include "../net/NetFakes.h"
#include "../panels_eq/PanelKit.h"
#include "net/CDeviceNode.h"
#include "panels/plot/DynEqGraph.h"
#include "panels/plot/EqResponseGraph.h"
#include "panels/plot/GraphicPlotFrame.h"
#include "widgets/GuiKit.h"
#include "widgets/PanelNotify.h"
#include "widgets/plot/zwxGraphicPlot.h"
#include "widgets/plot/PlotLayout.h"
#include "widgets/plot/zwxPalettes.h"

using namespace sonvia;

namespace {

// What a row or a graph's parent received.
struct Got {
    wxEventType type;
    // The handle or row index as sent; -1 tells a row that nothing in its group is selected.
    int number;
    wxString text;
    // Filled for handle changes, such as 440 with the text "FREQ"; selection events made by
    // PlotEvent leave it at 0.
    long value;
};

// Stands in for a band or filter row, or for the page: records the events it gets.
class Recorder : public wxPanel {
public:
    explicit Recorder(wxWindow* parent) : wxPanel(parent)
    {
        // The handler does not call Skip, so a recorded event stops here instead of climbing on to
        // the recorder's parent. The fields are copied out because the event does not outlive its
        // handling.
        const auto record = [this](wxCommandEvent& e) {
            got.push_back({e.GetEventType(), e.GetInt(), e.GetString(), e.GetExtraLong()});
        };
        Bind(EVT_PLOT_HANDLE_CHANGE, record);
        Bind(EVT_PLOT_HANDLE_SELECT, record);
        Bind(EVT_PANEL_NOTIFY, record);
    }
    // Keeps arrival order and repeats, so an event delivered twice shows up as two entries.
    std::vector<int> Numbers(wxEventType t) const
    {
        std::vector<int> n;
        for (const Got& g : got)
            if (g.type == t)
                n.push_back(g.number);
        return n;
    }
    std::vector<Got> got;
};

// Member order matters: node is built with a reference to shell, so shell has to come first.
struct GraphFixture {
    // The body runs once the members exist, so the main window is in place before a test creates
    // its first plot frame, though not yet while node is being constructed.
    GraphFixture() { shell.mainWindow = &main; }

    paneltest::FakeMainWindow main;
    // A node whose shell hands the plot frames the main window.
    sonvia::test::FakeNetShell shell;
    CDeviceNode node{32, 5, shell};
    CBrisaDeviceData data = paneltest::SatelliteData();
    // Declared last and so destructed first, while the EQ data that the graphs point to still
    // exist.
    testkit::TestFrame frame{wxSize(900, 400)};

    // This and the next three return references into data. Graphs get the addresses of these same
    // objects, so an edit made through them is what the next UpdateCurves works from.
    CStaticEq& OutEq(int output) { return data.Outputs[output].StaticEq; }
    CXover& OutXover(int output) { return data.Outputs[output].Xover; }
    CStaticEq& InEq() { return data.Inputs[0].StaticEq; }
    CDynamicEq& DynEq() { return data.Inputs[0].DynamicEq; }

    // Rows of a graph: five band rows and, on an output graph, two filter rows.
    std::vector<Recorder*> Wire(EqResponseGraph& graph)
    {
        // The row windows are children of frame.panel, which deletes them; the vector only points
        // at them. Its index equals the plot's handle number: 0 to 4 are bands, and k = 6 becomes
        // filter row 6 - 5 = 1.
        std::vector<Recorder*> rows;
        for (int k = 0; k < EqResponseGraph::kBands + graph.GetFilterCount(); ++k) {
            rows.push_back(new Recorder(frame.panel));
            if (k < EqResponseGraph::kBands)
                graph.SetBandRow(k, rows.back());
            else
                graph.SetFilterRow(k - EqResponseGraph::kBands, rows.back());
        }
        return rows;
    }
};

// Takes device steps, not units. Gain 76 is 0 dB with five steps to the dB, so 106 gives (106 -
// 76) / 5 = +6 dB. Frequency 120 is 1 kHz with twenty steps to the octave, so 60 lies three
// octaves lower at 125 Hz. With flat at 1 the band keeps its stored gain but leaves the sum.
void SetBand(CParEq& band, int type, int freq, int gain, int flat)
{
    band.Type.value = type;
    band.Freq.value = freq;
    band.Gain.value = gain;
    band.Flat.value = flat;
}

// Same steps for frequency and gain as SetBand, but the last switch has the opposite sense: Byp at
// 1 puts the band into the sum, 0 takes it out.
void SetDynBand(CDynEq& band, int shape, int freq, int gain, int on)
{
    band.Type.value = shape;
    band.Freq.value = freq;
    band.Gain.value = gain;
    band.Byp.value = on;
}

// Clicks a frame's "+20dB/-60dB" button.
void ClickWideRange(GraphicPlotFrame& frame)
{
    wxWindow* wide = frame.FindWindow(frame.GetIds().wideRange);
    // The event is built by hand because no real mouse click takes place. It is processed at once
    // and climbs from the button to the plot frame; the event object is set as a real click would
    // set it.
    wxCommandEvent click(wxEVT_RADIOBUTTON, wide->GetId());
    click.SetEventObject(wide);
    wide->GetEventHandler()->ProcessEvent(click);
}

// Curve points lie twenty to the octave like the frequency steps, but twelve higher: 1 kHz is step
// 120 and point 132, 500 Hz is step 100 and point 112.
double ValueAt(const zwxGraphicDataArray& curve, size_t i)
{
    return curve.Item(i).value;
}

// Fills the same three fields that Recorder reads back, so a test can compare what was sent with
// what arrived. Selections need just the index, hence the defaults.
wxCommandEvent PlotEvent(wxEventType type, int index, const wxString& what = "", long value = 0)
{
    wxCommandEvent e(type, wxID_ANY);
    e.SetInt(index);
    e.SetString(what);
    e.SetExtraLong(value);
    return e;
}

} // namespace

TEST(PlotFrame, AxesLabelsAndRangeSwitch)
{
    GraphFixture f;
    // The recorder is the plot frame's parent, so a notification climbing out of the frame lands
    // in it. Both windows are deleted by their wx parents.
    auto* owner = new Recorder(f.frame.panel);
    auto* plotFrame = new BrisaGraphicPlotpanel(owner, nullptr, 20197);
    zwxGraphicPlot* plot = plotFrame->GetPlot();
    ASSERT_NE(plot, nullptr);
    EXPECT_EQ(plot->GetId(), 20201);
    EXPECT_EQ(plot->GetClientSize(), wxSize(550, 200));

    EXPECT_EQ(plot->m_phaseMode, 0);
    EXPECT_EQ(plot->m_xAxis.min, 10.0);
    EXPECT_EQ(plot->m_xAxis.max, 32000.0);
    ASSERT_EQ(plot->m_xAxis.grid.size(), 31u);
    // Grid lines without a name have an empty label; dropping those leaves ten names to compare
    // for the 31 lines.
    wxArrayString shown;
    for (const wxString& l : plot->m_xAxis.labels)
        if (!l.empty())
            shown.Add(l);
    EXPECT_EQ(wxJoin(shown, ','), "20Hz,50Hz,100Hz,200Hz,500Hz,1kHz,2kHz,5kHz,10kHz,20kHz");
    EXPECT_EQ(plot->m_xAxis.grid.back(), 32000.0);
    EXPECT_EQ(plot->m_magAxis.min, -20.0);
    EXPECT_EQ(wxJoin(plot->m_magAxis.labels, ','), "+20dB,+15dB,+10dB,+ 5dB,  0dB,- 5dB,-10dB,-15dB,-20dB");
    EXPECT_EQ(plot->m_magAxis.grid, (std::vector<double>{20, 15, 10, 5, 0, -5, -10, -15, -20}));
    // The degree sign is spelled as its two UTF-8 bytes and decoded explicitly, so the comparison
    // does not depend on the source file's encoding or the locale.
    EXPECT_EQ(plot->m_phaseAxis.labels[2], wxString::FromUTF8(" +90\xC2\xB0"));
    EXPECT_EQ(plot->m_magSeriesPenWidth, 2);
    EXPECT_EQ(plot->GetBackgroundColour(), f.main.settings.m_plotColours[0]);
    EXPECT_FALSE(plotFrame->FindWindow(20198)->IsShown());

    // The wide range: new grid, per-band curves and selection gone, handles kept.
    plot->SetDragControl(0, zwxFilterDragControl());
    // An empty curve is enough here: the count has to drop from one to zero on the range switch,
    // while the handle added above has to survive it.
    plot->AddMagnitudeCurve(zwxGraphicDataArray(), *wxRED, 1, 1);
    auto* wide = wxDynamicCast(plotFrame->FindWindow(20193), wxRadioButton);
    ASSERT_NE(wide, nullptr);
    wxCommandEvent click(wxEVT_RADIOBUTTON, 20193);
    click.SetEventObject(wide);
    wide->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(plotFrame->GetRange(), kRangeWide);
    // A hand-made event does not press the native button, so a true value here means the frame set
    // it while handling the event.
    EXPECT_TRUE(wide->GetValue());
    EXPECT_EQ(plot->m_magAxis.min, -60.0);
    EXPECT_EQ(plot->m_magAxis.grid, (std::vector<double>{20, 10, 0, -10, -20, -30, -40, -50, -60}));
    EXPECT_EQ(plot->m_magAxis.labels[8], "-60dB");
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
    EXPECT_EQ(plot->GetHandleCount(), 1u);
    EXPECT_EQ(plot->GetSelectedHandle(), -1);
    // Asserted, not just expected, because the next lines read got[0], which must not happen on an
    // empty vector.
    ASSERT_TRUE(testkit::WaitFor([&] { return !owner->got.empty(); }));
    EXPECT_EQ(owner->got[0].text, "GRAPHPLOT;GAIN");
    EXPECT_EQ(owner->got[0].number, 0);
}

// The settings are read while the panel is constructed, so they are changed beforehand, and each
// case gets a fresh fixture.
TEST(PlotFrame, StartsFromTheSettings)
{
    struct Case {
        int range, phase;
        double low;
        int plotMode;
    };
    // Range 1 starts at -60 dB and range 0 at -20 dB. The phase setting is not the plot's mode: 2
    // becomes mode 1, 1 becomes mode 2, and 0 stays 0.
    for (const Case c : {Case{1, 2, -60.0, 1}, Case{0, 1, -20.0, 2}, Case{1, 0, -60.0, 0}}) {
        GraphFixture f;
        f.main.settings.m_magnitudeRange = c.range;
        f.main.settings.m_phasePlot = c.phase;
        // The panel's own id is left open with wxID_ANY, yet its plot and range button have fixed
        // ids, which the checks below rely on.
        auto* plotFrame = new RuvoGraphicPlotpanel(f.frame.panel, &f.node, wxID_ANY);
        EXPECT_EQ(plotFrame->GetPlot()->GetId(), 21111);
        EXPECT_EQ(plotFrame->GetPlot()->m_magAxis.min, c.low) << c.range;
        EXPECT_EQ(plotFrame->GetPlot()->m_phaseMode, c.plotMode) << c.phase;
        EXPECT_EQ(wxDynamicCast(plotFrame->FindWindow(21107), wxRadioButton)->GetValue(), c.range == 1);
    }
}

TEST(EqGraph, HandlePositionsByType)
{
    struct Case {
        int type, gain;
        double value;
    };
    // Type 0 puts the handle at the full gain, types 2 and 7 at half of it, and types 1, 8 and 13
    // on the 0 dB line whatever gain is stored. For example, gain 46 is (46 - 76) / 5 = -6 dB, so
    // type 7 gives -3.
    const Case cases[] = {{0, 106, 6.0}, {2, 106, 3.0}, {7, 46, -3.0}, {1, 106, 0.0}, {8, 106, 0.0}, {13, 1, 0.0}};
    for (const Case& c : cases) {
        CParEq band;
        SetBand(band, c.type, 120, c.gain, 0);
        // 99 is no possible result, so a function that left db unwritten would fail even in the
        // cases that expect 0.
        double hz = 0, db = 99;
        BandHandlePosition(band, hz, db);
        EXPECT_NEAR(hz, 1000.0, 1e-3);
        EXPECT_NEAR(db, c.value, 1e-9) << c.type;
    }
    CXovEq filter;
    filter.Type.value = 7;
    filter.Freq.value = 100;
    double hz = 0, db = 99;
    // A crossover filter has no gain to show, so its handle sits on 0 dB and moves with the
    // frequency alone.
    XoverHandlePosition(filter, hz, db);
    EXPECT_NEAR(hz, 500.0, 0.01);
    EXPECT_EQ(db, 0.0);
}

TEST(EqGraph, BandChangeSumsAndDrawsOwnCurve)
{
    GraphFixture f;
    CStaticEq& eq = f.InEq();
    auto* graph = new BrisaInEqGraphpanel(f.frame.panel, &eq, nullptr);
    zwxGraphicPlot* plot = graph->GetPlot();
    EXPECT_EQ(graph->GetFrame()->GetId(), 20197);
    ASSERT_EQ(plot->GetHandleCount(), 5u);

    // Band 2 peaks +6 dB at 1 kHz; band 3 is flat with +6 dB stored.
    SetBand(eq.Bands[1], 0, 120, 106, 0);
    SetBand(eq.Bands[2], 2, 60, 106, 1);
    // Band numbers passed here count from 0, so this is band 3. Each call recomputes the band it
    // names; band 2 comes second so that it ends up selected, with its own curve on the plot.
    graph->UpdateCurves(2);
    graph->UpdateCurves(1);
    ASSERT_EQ(graph->GetTotalMagnitude().GetCount(), 233u);
    EXPECT_NEAR(ValueAt(graph->GetTotalMagnitude(), 132), 6.0, 0.05);
    EXPECT_NEAR(ValueAt(plot->m_magSeries, 132), 6.0, 0.05);
    EXPECT_EQ(plot->GetSelectedHandle(), 1);
    EXPECT_NEAR(plot->GetHandle(1).value, 6.0, 1e-9);
    // Two updates have run, yet one curve is left: the own curve of the last band replaces the one
    // before.
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_EQ(plot->GetMagnitudeCurve(0).colour, wxColour(0, 255, 0));
    EXPECT_EQ(plot->GetPhaseCurve(0).colour, f.main.settings.m_plotColours[9]);

    // The flat band adds nothing to the sum, yet its own curve is its real one, dark.
    graph->UpdateCurves(2);
    // Point 0 is the low end, far from band 2's peak at 1 kHz, so any rise there could only come
    // from band 3. The sum stays at 0 while band 3's own curve exceeds 5 dB at the same point.
    EXPECT_NEAR(ValueAt(graph->GetTotalMagnitude(), 0), 0.0, 0.05);
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_EQ(plot->GetMagnitudeCurve(0).colour, wxColour(0, 90, 90));
    EXPECT_EQ(plot->GetPhaseCurve(0).colour, wxColour(70, 70, 70));
    EXPECT_GT(ValueAt(plot->GetMagnitudeCurve(0).points, 0), 5.0);
    EXPECT_NEAR(plot->GetHandle(2).value, 3.0, 1e-9);

    // Out of range: nothing recomputed, no own curve, the sum still drawn.
    graph->UpdateCurves(7);
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
    EXPECT_EQ(plot->m_magSeries.GetCount(), 233u);
}

// A graph given less or more room: the plot takes the width within its narrowest and full
// width, lays its area out for it and keeps its curves, handles and selection.
TEST(EqGraph, PlotWidthFollowsTheRoomWithinItsLimits)
{
    GraphFixture f;
    CStaticEq& eq = f.InEq();
    auto* graph = new BrisaInEqGraphpanel(f.frame.panel, &eq, nullptr);
    zwxGraphicPlot* plot = graph->GetPlot();
    SetBand(eq.Bands[1], 0, 120, 106, 0);
    graph->UpdateCurves(1);
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    // The graph is as wide as its plot, unless the range choice above is wider.
    const struct {
        int asked;
        int width;
        bool graphAsWide;
    } cases[] = {{420, 420, true},
                 {200, GraphicPlotFrame::kNarrowestPlotWidth, false},
                 {900, GraphicPlotFrame::kPlotWidth, true}};
    // The cases run on one graph in turn: 420 is taken as asked, 200 is raised to the narrowest
    // width, and 900 is cut to the full width, which also shows that a narrowed plot can grow
    // again.
    for (const auto& c : cases) {
        graph->SetPlotWidth(c.asked);
        EXPECT_EQ(plot->GetSize(), wxSize(c.width, GraphicPlotFrame::kPlotHeight)) << c.asked;
        EXPECT_EQ(graph->GetPlotWidth(), c.width);
        if (c.graphAsWide) {
            EXPECT_EQ(graph->GetMinSize().x, c.width) << c.asked;
        }
        EXPECT_LT(plot->GetPlotArea().GetRight(), c.width) << c.asked;
        EXPECT_GT(plot->GetPlotArea().width, c.width / 2) << c.asked;
        // 1 kHz and +6 dB lie within both axes, so the handle has to map into the plot area at any
        // width.
        const wxPoint handle = plot->ValueToPixel(plot->GetHandle(1).frequency, plot->GetHandle(1).value);
        EXPECT_TRUE(plot->GetPlotArea().Contains(handle)) << c.asked;
        EXPECT_EQ(plot->GetMagnitudeCurveCount(), 1u);
        EXPECT_EQ(plot->GetSelectedHandle(), 1);
    }
}

TEST(PlotLayout, LabelsThatWouldRunIntoTheLastDrawnAreLeftOut)
{
    using sonvia::LabelSpan;
    const struct {
        std::vector<LabelSpan> labels;
        std::vector<bool> drawn;
    } cases[] = {
        {{}, {}},
        {{{0, 30}, {40, 30}, {80, 30}}, {true, true, true}},
        // Exactly the gap away is drawn; nearer is not, and the next one is measured from
        // the last drawn.
        {{{0, 30}, {33, 30}, {65, 30}, {96, 30}}, {true, true, false, true}},
        {{{0, 30}, {20, 30}, {25, 30}, {34, 30}}, {true, false, false, true}},
        {{{-10, 30}, {10, 10}}, {true, false}},
    };
    // Spans are start and width, and 3 is the smallest gap. In the third case the first label ends
    // at 30, so 33 is drawn and ends at 63; 65 is short of 66 and dropped; 96 passes. The first
    // label is drawn even when it starts below 0, as in the last case.
    for (const auto& c : cases)
        EXPECT_EQ(sonvia::SpacedLabels(c.labels, 3), c.drawn) << c.labels.size();
}

TEST(EqGraph, FullUpdateLeavesTheFamilysLastHandleSelected)
{
    GraphFixture f;
    // The number is the handle expected to be selected after a full update: 0 for the Brisa
    // graphs, 4 for the last of five bands, and 6 for the second filter behind the five bands.
    const std::pair<EqResponseGraph*, int> cases[] = {
        {new BrisaInEqGraphpanel(f.frame.panel, &f.InEq(), nullptr), 0},
        {new RuvoInEqGraphpanel(f.frame.panel, &f.InEq(), nullptr), 4},
        {new LmInEqGraphpanel(f.frame.panel, &f.InEq(), nullptr), 4},
        {new BrisaOutEqGraphpanel(f.frame.panel, &f.OutEq(0), &f.OutXover(0), nullptr, 0), 0},
        {new RuvoOutEqGraphpanel(f.frame.panel, &f.OutEq(0), &f.OutXover(0), nullptr, 0), 6},
    };
    for (const auto& [graph, selected] : cases) {
        // Selects band 2 and draws its own curve first, so that the full update has a selection to
        // move and curves to remove.
        graph->UpdateCurves(1, kCurveBand);
        graph->UpdateCurves(EqResponseGraph::kAll, kCurveFilter);
        EXPECT_EQ(graph->GetPlot()->GetSelectedHandle(), selected) << graph->GetClassInfo()->GetClassName();
        EXPECT_EQ(graph->GetPlot()->GetMagnitudeCurveCount(), 0u);
        EXPECT_EQ(graph->GetPlot()->GetPhaseCurveCount(), 0u);
    }
}

TEST(EqGraph, OutputTwoDrawsItsFiltersInItsColours)
{
    GraphFixture f;
    auto* graph = new BrisaOutEqGraphpanel(f.frame.panel, &f.OutEq(1), &f.OutXover(1), nullptr, 1);
    zwxGraphicPlot* plot = graph->GetPlot();
    ASSERT_EQ(plot->GetHandleCount(), 7u);
    EXPECT_EQ(plot->GetHandle(5).colour, wxColour(230, 121, 51));
    EXPECT_EQ(plot->GetHandle(6).colour, wxColour(41, 186, 92));
    // Shape tells the two groups apart: bands use 0, filters 2.
    EXPECT_EQ(plot->GetHandle(5).shape, 2);
    EXPECT_EQ(plot->GetHandle(0).shape, 0);

    CXovEq& filter = f.OutXover(1).Filters[1];
    filter.Type.value = 7;
    filter.Freq.value = 100;
    // Filter numbers start again at 0, and kCurveFilter says which group is meant: filter 1 is
    // handle 5 + 1 = 6. Its own curve takes that handle's colour.
    graph->UpdateCurves(1, kCurveFilter);
    EXPECT_EQ(plot->GetSelectedHandle(), 6);
    EXPECT_EQ(plot->GetHandle(6).value, 0.0);
    EXPECT_NEAR(plot->GetHandle(6).frequency, 500.0, 0.01);
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_EQ(plot->GetMagnitudeCurve(0).colour, wxColour(41, 186, 92));
    // A 24 dB/oct low-pass at 500 Hz: the sum falls far below at 8 kHz (point 172).
    EXPECT_LT(ValueAt(graph->GetTotalMagnitude(), 172), -40.0);
}

TEST(EqGraph, HandleEventsReachTheRowsWithTheirOwnNumbers)
{
    GraphFixture f;
    auto* graph = new BrisaOutEqGraphpanel(f.frame.panel, &f.OutEq(0), &f.OutXover(0), nullptr, 0);
    std::vector<Recorder*> rows = f.Wire(*graph);
    // Gives the last selection number per row, with 99 for a row that got none, since -1 is a real
    // message. Emptying the recorders keeps one check from seeing the events of the one before.
    const auto selects = [&] {
        std::vector<int> n;
        for (Recorder* r : rows) {
            const std::vector<int> s = r->Numbers(EVT_PLOT_HANDLE_SELECT);
            n.push_back(s.empty() ? 99 : s.back());
            r->got.clear();
        }
        return n;
    };
    // Takes the event by value because ProcessEvent needs a modifiable object, not a temporary.
    // Settle then lets queued deliveries reach the rows.
    const auto send = [&](wxCommandEvent e) {
        graph->GetPlot()->GetEventHandler()->ProcessEvent(e);
        testkit::Settle();
    };

    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, 6));
    // Handle 6 is filter 1, so both filter rows hear 1 and the band rows hear -1, which clears a
    // selection they may still show. An index past the last handle, such as 7 below, sends nothing
    // at all.
    EXPECT_EQ(selects(), (std::vector<int>{-1, -1, -1, -1, -1, 1, 1}));
    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, 2));
    EXPECT_EQ(selects(), (std::vector<int>{2, 2, 2, 2, 2, -1, -1}));
    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, -1));
    EXPECT_EQ(selects(), (std::vector<int>{-1, -1, -1, -1, -1, -1, -1}));
    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, 7));
    EXPECT_EQ(selects(), (std::vector<int>(7, 99)));

    // Unlike a selection, a change goes to one row. Handle 5 arrives at the first filter row as
    // number 0, with text and value unaltered; -1 and 7 match no row.
    send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, 5, "FREQ", 440));
    send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, 3, "GAIN", -4));
    send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, -1, "FREQ", 1));
    send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, 7, "FREQ", 1));
    ASSERT_EQ(rows[5]->got.size(), 1u);
    EXPECT_EQ(rows[5]->got[0].number, 0);
    EXPECT_EQ(rows[5]->got[0].text, "FREQ");
    EXPECT_EQ(rows[5]->got[0].value, 440);
    ASSERT_EQ(rows[3]->got.size(), 1u);
    EXPECT_EQ(rows[3]->got[0].number, 3);
    EXPECT_EQ(rows[3]->got[0].value, -4);
    size_t total = 0;
    for (Recorder* r : rows)
        total += r->got.size();
    // Two of the four events had a row to go to; the total shows that no other row heard of them.
    EXPECT_EQ(total, 2u);

    // A range change re-selects band 1 and filter 1; the notification ends at the graph.
    ClickWideRange(*graph->GetFrame());
    testkit::Settle();
    // Here both groups hear 0, whereas selecting a handle sends -1 to the group that does not hold
    // it.
    EXPECT_EQ(selects(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
}

TEST(EqGraph, InputGraphWithoutRowsDropsEverything)
{
    GraphFixture f;
    // Exports the whole input EQ as text, so a change to any exported field would show, not just
    // to the ones the events name.
    const auto eqData = [&] {
        wxStringOutputStream text;
        wxTextOutputStream out(text);
        f.InEq().ExportSource(out);
        return text.GetString();
    };
    const wxString before = eqData();
    auto* page = new Recorder(f.frame.panel);
    auto* graph = new LmInEqGraphpanel(page, &f.InEq(), nullptr);
    EXPECT_EQ(graph->GetFrame()->GetId(), 22117);
    EXPECT_EQ(graph->GetPlot()->GetHandleCount(), 5u);
    // Covers valid handles (0 and 4) as well as numbers on either side of the range; with no rows
    // attached, the valid ones have nowhere to go either.
    for (int i : {-1, 0, 4, 5, 9}) {
        wxCommandEvent change = PlotEvent(EVT_PLOT_HANDLE_CHANGE, i, "FREQ", 100);
        graph->GetPlot()->GetEventHandler()->ProcessEvent(change);
        wxCommandEvent select = PlotEvent(EVT_PLOT_HANDLE_SELECT, i);
        graph->GetPlot()->GetEventHandler()->ProcessEvent(select);
    }
    testkit::Settle();
    EXPECT_EQ(eqData(), before);
    // The page is the graph's parent, where unhandled command events would climb; it stays empty
    // because the graph ends them itself.
    EXPECT_TRUE(page->got.empty());
}

TEST(DynEqGraph, HandlePositionsByShape)
{
    struct Case {
        int shape, gain;
        double value;
    };
    // Shelves sit at 0.71 of their gain; a shape beyond the table sits on 0 dB.
    const Case cases[] = {{0, 126, 10.0}, {1, 126, 7.1}, {2, 126, 7.1}, {2, 26, -7.1}, {0, 1, -15.0}, {3, 126, 0.0}};
    // Gain 126 is (126 - 76) / 5 = 10 dB, so a shelf's handle sits at 7.1. Switching a band off
    // takes it out of the sum but must not move its handle, so both states expect the same
    // position.
    for (const Case& c : cases) {
        for (int on : {0, 1}) {
            CDynEq band;
            SetDynBand(band, c.shape, 120, c.gain, on);
            double hz = 0, db = 99;
            DynEqHandlePosition(band, hz, db);
            EXPECT_NEAR(hz, 1000.0, 1e-3);
            EXPECT_NEAR(db, c.value, 1e-9) << c.shape << "," << c.gain << "," << on;
        }
    }
}

TEST(DynEqGraph, OffBandAddsNothingYetShowsItsCurveDark)
{
    GraphFixture f;
    CDynamicEq& deq = f.DynEq();
    SetDynBand(deq.Bands[0], 0, 120, 106, 1); // +6 dB at 1 kHz, on
    SetDynBand(deq.Bands[1], 1, 60, 126, 0);  // +10 dB low shelf at 125 Hz, off
    SetDynBand(deq.Bands[2], 0, 140, 76, 0);
    // The bands are set before this line because construction runs a full update; the checks below
    // read its result without calling UpdateCurves.
    auto* graph = new BrisaDynEqGraphpanel(f.frame.panel, &deq, nullptr);
    zwxGraphicPlot* plot = graph->GetPlot();
    ASSERT_EQ(plot->GetHandleCount(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(plot->GetHandle(k).shape, 1);
        EXPECT_EQ(plot->GetHandle(k).colour, DynBandColours[k]);
    }
    EXPECT_NEAR(plot->GetHandle(1).value, 7.1, 1e-9);
    // The full update leaves band 1 selected and no own curve.
    EXPECT_EQ(plot->GetSelectedHandle(), 0);
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
    EXPECT_EQ(plot->GetPhaseCurveCount(), 0u);
    ASSERT_EQ(plot->m_magSeries.GetCount(), 233u);
    EXPECT_NEAR(ValueAt(plot->m_magSeries, 132), 6.0, 0.05);
    // The shelf that is off would lift this low end by almost its full 10 dB if it were counted.
    EXPECT_NEAR(ValueAt(plot->m_magSeries, 0), 0.0, 0.05);

    graph->UpdateCurves(1);
    EXPECT_EQ(plot->GetSelectedHandle(), 1);
    EXPECT_NEAR(ValueAt(graph->GetTotalMagnitude(), 0), 0.0, 0.05);
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_EQ(plot->GetMagnitudeCurve(0).colour, wxColour(0, 100, 0));
    EXPECT_EQ(plot->GetPhaseCurve(0).colour, wxColour(70, 70, 70));
    EXPECT_GT(ValueAt(plot->GetMagnitudeCurve(0).points, 0), 8.0);

    // Switched on, it joins the sum and its own curve is bright.
    deq.Bands[1].Byp.value = 1;
    // Editing the data does not redraw anything by itself; the graph reads the switch again in
    // this call.
    graph->UpdateCurves(1);
    EXPECT_GT(ValueAt(graph->GetTotalMagnitude(), 0), 8.0);
    ASSERT_EQ(plot->GetMagnitudeCurveCount(), 1u);
    EXPECT_EQ(plot->GetMagnitudeCurve(0).colour, wxColour(0, 255, 0));
    EXPECT_EQ(plot->GetPhaseCurve(0).colour, f.main.settings.m_plotColours[9]);

    // Any other number recomputes nothing and draws no own curve, but the sum stays.
    SetDynBand(deq.Bands[2], 0, 140, 126, 1);
    graph->UpdateCurves(3);
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
    EXPECT_EQ(plot->m_magSeries.GetCount(), 233u);
    // Still at the old gain of 76, which is 0 dB, although the data already hold 126. The full
    // update that follows reads them and moves the handle to 10.
    EXPECT_NEAR(plot->GetHandle(2).value, 0.0, 1e-9);
    graph->UpdateCurves(DynEqResponseGraph::kAll);
    EXPECT_NEAR(plot->GetHandle(2).value, 10.0, 1e-9);
    EXPECT_EQ(plot->GetSelectedHandle(), 0);
    EXPECT_EQ(plot->GetMagnitudeCurveCount(), 0u);
}

TEST(DynEqGraph, HandleEventsGoToTheBandRowsAndGraphPlotEndsHere)
{
    GraphFixture f;
    auto* page = new Recorder(f.frame.panel);
    auto* graph = new BrisaDynEqGraphpanel(page, &f.DynEq(), nullptr);
    std::vector<Recorder*> rows;
    for (int k = 0; k < 3; ++k) {
        rows.push_back(new Recorder(f.frame.panel));
        graph->SetBandRow(k, rows.back());
    }
    const auto send = [&](wxCommandEvent e) {
        graph->GetPlot()->GetEventHandler()->ProcessEvent(e);
        testkit::Settle();
    };
    // Returns the numbers row by row, so the order of events sent to different rows does not
    // matter, and clears what was recorded, including events of other types.
    const auto take = [&](wxEventType type) {
        std::vector<std::vector<int>> got;
        for (Recorder* r : rows) {
            got.push_back(r->Numbers(type));
            r->got.clear();
        }
        return got;
    };
    using Seen = std::vector<std::vector<int>>;

    for (int i : {-1, 3, 2, 0})
        send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, i, "GAIN", 6));
    EXPECT_EQ(take(EVT_PLOT_HANDLE_CHANGE), (Seen{{0}, {}, {2}}));
    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, 2));
    send(PlotEvent(EVT_PLOT_HANDLE_SELECT, -1));
    // The three rows all hear each selection, and a row compares the number with its own.
    EXPECT_EQ(take(EVT_PLOT_HANDLE_SELECT), (Seen{{2, -1}, {2, -1}, {2, -1}}));

    ClickWideRange(*graph->GetFrame());
    testkit::Settle();
    EXPECT_EQ(take(EVT_PLOT_HANDLE_SELECT), (Seen{{0}, {0}, {0}}));
    EXPECT_TRUE(page->got.empty());

    // Without rows every event is dropped.
    graph->SetBandRow(1, nullptr);
    send(PlotEvent(EVT_PLOT_HANDLE_CHANGE, 1, "FREQ", 500));
    // Row 1's window still exists, so its empty list shows that the graph no longer sends to it,
    // and the other two show that the event is not passed to a neighbour.
    EXPECT_EQ(take(EVT_PLOT_HANDLE_CHANGE), (Seen{{}, {}, {}}));
}
