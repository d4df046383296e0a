/*
 * Checks the amplifier report page by page: the fixture holds a device node with its data, a test
 * sets data, part, graph option or access level, prints one page by its index from 0, and compares
 * the sections and texts recorded from that page. Channels are printed in pairs, one pair to a
 * page, so a two-channel type has one input page and a four-channel type two, followed by output
 * pages and the graph page as the options ask. Sections are addressed by their drawing order, so
 * the expected titles also tell which index belongs to which channel.
 */
#include <wx/dcmemory.h>

#include "devices/amp/CRuvoDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"
#include "report/RuvoDataPrint.h"
#include "report/PagePrinter.h"

using namespace reporttest;

namespace {

// An amplifier with unnamed channels at access level 0, preset kind 0: not detailed.
struct RuvoFixture : FamilyFixture<CRuvoDeviceData> {
    // The default type 71 has four channels and thus two pages for a side; tests that want a
    // single pair pass 70.
    explicit RuvoFixture(int type = 71, int dataState = CDeviceNode::kReal, int nickname = 255)
        : FamilyFixture(type, dataState, nickname, 0)
    {
    }
};

} // namespace

// Each case gives type, part, graph option and expected pages. Part 0 prints inputs, 1 outputs and
// 2 both, while 3 prints nothing even with the graph asked for. Only graph option 1 adds the graph
// page; 0 and 2 do not.
TEST(RuvoReport, PagesFollowTypePartAndGraph)
{
    // The first section of each page; the graph page's first is the device properties.
    const PageOrderCase cases[] = {
        {70, 2, 1, {"IN 1", "OUT 1", "DEVICE PROPERTIES"}},
        {71, 2, 1, {"IN 1", "IN 3", "OUT 1", "OUT 3", "DEVICE PROPERTIES"}},
        {72, 0, 1, {"IN 1", "IN 3", "DEVICE PROPERTIES"}},
        {72, 1, 0, {"OUT 1", "OUT 3"}},
        {70, 0, 0, {"IN 1"}},
        {70, 1, 2, {"OUT 1"}},
        {71, 3, 1, {}},
    };
    for (const PageOrderCase& c : cases) {
        RuvoFixture f(c.type);
        ExpectPageOrder(c, f, f.page);
    }
}

// The node's own printer is handed processor data, and part 2 would give an amplifier both input
// and output pages, so the count of 0 comes from the data alone.
TEST(RuvoReport, PrinterWithoutAmplifierDataHasNoPages)
{
    RuvoFixture f;
    CLmDeviceData processor;
    PrinterOf<RuvoDataPrint>(f.node).SetData(f.node, &processor, &f.shell.options);
    f.shell.options.part = 2;
    EXPECT_EQ(PrinterOf<RuvoDataPrint>(f.node).GetPageCount(), 0);
    EXPECT_TRUE(f.page.Print(0).texts.empty());
}

TEST(RuvoReport, HeaderShowsTheModelFromLevelTwo)
{
    RuvoFixture f(70, CDeviceNode::kReal, 12);
    f.data.Config.Name.SetName("Amp Rack");
    // The preset is stored from 0 and printed from 1, so 9 appears as 10; the blank in the
    // preset's name is dropped in the header.
    f.data.Config.CfgPresetNumber.value = 9;
    f.data.SetName("Live Set");
    f.page.Print(0);
    ASSERT_GE(f.page.rec.texts.size(), 2u);
    EXPECT_EQ(f.page.rec.texts[0], "Amp Rack < ID:12 > - Preset: 10-LiveSet");
    // Below access level 2 the model name is left out, but the stars around it stay.
    EXPECT_EQ(f.page.rec.texts[1], "**");
    f.main.options.m_accessLevel = 2;
    f.page.Print(0);
    EXPECT_EQ(f.page.rec.texts[1], "*" + f.main.types.GetTypeName(70) + "*");
}

// Each input takes five sections, so 0 to 4 belong to input 1 and 5 to 9 to input 2, the second
// block lying 350 units lower: 60 becomes 410 and 250 becomes 600.
TEST(RuvoReport, InputPairPage)
{
    RuvoFixture f;
    f.data.Inputs[1].Name.SetName("Left");
    f.data.Inputs[0].Comp.Limiter.value = 1;
    f.data.Inputs[1].Comp.Limiter.value = 0;
    f.data.Inputs[1].Comp.Ratio.value = 4;
    f.data.Inputs[1].Comp.MaxThresh.value = 100;
    f.data.Inputs[0].StaticEq.Bands[0].Type.value = 13;
    f.page.Print(0);
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"IN 1", "LEVEL", "COMPRESSOR", "CONFIGURATION", "EQ1",
                                                      "IN 2 - Left", "LEVEL", "COMPRESSOR", "CONFIGURATION", "EQ1"}));
    const std::vector<wxPoint> places = {{40, 60},  {40, 100},  {220, 100}, {448, 100}, {40, 250},
                                         {40, 410}, {40, 450}, {220, 450}, {448, 450}, {40, 600}};
    const int widths[] = {680, 70, 100, 115, 90, 680, 70, 100, 115, 90};
    for (size_t i = 0; i < places.size(); ++i) {
        const Drawn& d = f.page.rec.sections[i];
        EXPECT_EQ(wxPoint(d.x, d.y), places[i]) << i;
        EXPECT_EQ(d.columnWidth, widths[i]) << i;
    }
    const Drawn& comp1 = f.page.rec.sections[2];
    EXPECT_EQ(comp1.cells[3][0], "Limiter");
    // With the limiter on, the ratio row shows a dash; input 2 has it off and prints its ratio.
    EXPECT_EQ(comp1.cells[4][0], kDash);
    const Drawn& comp2 = f.page.rec.sections[7];
    EXPECT_EQ(comp2.cells[4][0], sonvia::GetRatioLabel(4));
    // Inputs use the scale ending in Minus44 for the same raw value that outputs print with
    // Minus23.
    EXPECT_EQ(comp2.cells[0][0], sonvia::FormatThresholdMinus44(100));
    // Allpass var.: frequency and slope only.
    const Drawn& eq = f.page.rec.sections[4];
    EXPECT_NE(eq.cells[0][0], kDash);
    EXPECT_EQ(eq.cells[1][0], kDash);
    EXPECT_EQ(eq.cells[2][0], kDash);
    EXPECT_NE(eq.cells[3][0], kDash);
    EXPECT_EQ(eq.cells[4][0], "Allpass var.");
}

// Only a gang value of 1 prints "Yes"; 0 and 2 both print dashes.
TEST(RuvoReport, ConfigurationOfTheChannelPair)
{
    RuvoFixture f;
    struct Case {
        int mode, inGang, outGang;
        std::vector<wxString> cells;
    } cases[] = {{2, 1, 0, {"Bridge", "Yes", "---"}},
                 {1, 0, 1, {"Parallel", "---", "Yes"}},
                 {0, 2, 0, {"Stereo", "---", "---"}}};
    for (const Case& c : cases) {
        f.data.Ch34Mode.value = c.mode;
        f.data.Ch34InGang.value = c.inGang;
        f.data.Ch34OutGang.value = c.outGang;
        // Gives pair 1-2 another mode than pair 3-4 in the first and last case, so that reading
        // the wrong pair shows up; in the middle case both are 1.
        f.data.Ch12Mode.value = 2 - c.mode;
        // Index 1 is the second input page, with inputs 3 and 4.
        f.page.Print(1);
        const Drawn& config = f.page.Section("CONFIGURATION");
        ASSERT_EQ(config.rowLabels, (std::vector<wxString>{"Mode     ", "Gange In ", "Gange Out"}));
        EXPECT_EQ(config.rowLabelWidth, 70);
        std::vector<wxString> cells;
        for (const auto& row : config.cells)
            cells.push_back(row[0]);
        EXPECT_EQ(cells, c.cells) << c.mode;
        // Both inputs of the page show the same pair.
        EXPECT_EQ(f.page.rec.sections[8].cells[0][0], c.cells[0]);
    }
}

// A page is detailed through either the preset kind (3, 11 or 12) or access level 2. The second
// output starts 466 units below the first in both forms, so the short page leaves a gap instead of
// moving up.
TEST(RuvoReport, OutputPagesShortOrDetailed)
{
    RuvoFixture f(70);
    f.shell.options.part = 1;
    f.page.Print(0);
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"OUT 1", "LEVEL", "OUT 2", "LEVEL"}));
    EXPECT_EQ(f.page.rec.sections[1].rowLabels, (std::vector<wxString>{"Level Trim", "Mute", "Delay", "Delay Unit"}));
    EXPECT_EQ(wxPoint(f.page.rec.sections[2].x, f.page.rec.sections[2].y), wxPoint(40, 526));
    EXPECT_EQ(wxPoint(f.page.rec.sections[3].x, f.page.rec.sections[3].y), wxPoint(40, 564));

    const std::vector<wxString> detailed = {"OUT 1", "LEVEL", "LIMITER", "XOVER1", "DEQ EQ1", "EQ1",
                                            "OUT 2", "LEVEL", "LIMITER", "XOVER1", "DEQ EQ1", "EQ1"};
    const std::vector<wxPoint> places = {{40, 60},  {40, 98},  {213, 98},  {403, 98},  {403, 168}, {40, 356},
                                         {40, 526}, {40, 564}, {213, 564}, {403, 564}, {403, 634}, {40, 822}};
    for (int kind : {3, 11, 12}) {
        f.data.PresetKind.value = kind;
        f.page.Print(0);
        EXPECT_EQ(f.page.Titles(), detailed) << kind;
    }
    // Kind 0 takes away the first reason for detail, so what follows rests on the access level
    // alone.
    f.data.PresetKind.value = 0;
    f.main.options.m_accessLevel = 2;
    f.data.Outputs[1].Comp.Limiter.value = 1;
    f.data.Outputs[1].Comp.MaxThresh.value = 100;
    f.page.Print(0);
    // Must hold before the loop, which reads twelve sections by index.
    ASSERT_EQ(f.page.Titles(), detailed);
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(wxPoint(f.page.rec.sections[i].x, f.page.rec.sections[i].y), places[i]) << i;
    EXPECT_EQ(f.page.rec.sections[1].rowLabels.size(), 6u);
    // Six sections belong to output 1, so index 8 is the limiter of output 2, the channel changed
    // above.
    const Drawn& limiter = f.page.rec.sections[8];
    EXPECT_EQ(limiter.columnWidth, 80);
    EXPECT_EQ(limiter.cells[0][0], sonvia::FormatThresholdMinus23(100));
    EXPECT_EQ(limiter.cells[4][0], kDash);
}

// Part 0 of a two-channel type is a single input page, which puts the graph page at index 1.
TEST(RuvoReport, GraphPageOfATwoChannelAmplifier)
{
    RuvoFixture f(70, CDeviceNode::kVirtual, 5);
    f.data.Config.CfgDeviceId.value = 5;
    f.data.Config.Cfg37.value = 1;
    f.data.Config.CfgOverloadA.value = 1;
    f.shell.options.part = 0;
    f.page.Print(1);
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"DEVICE PROPERTIES", "ENVIROMENTAL PARAMETER"}));
    const Drawn& props = f.page.Section("DEVICE PROPERTIES");
    EXPECT_EQ(wxPoint(props.x, props.y), wxPoint(60, 700));
    // Seven rows here, as a single pair has one overload row; the four-channel type ends with a
    // further one for channels 3-4.
    ASSERT_EQ(props.rowLabels.size(), 7u);
    EXPECT_EQ(props.cells[2][0], "Virtual Device (5)");
    EXPECT_EQ(props.rowLabels[5], "Average Power Protection");
    EXPECT_EQ(props.cells[5][0], "RMS PROT.");
    EXPECT_EQ(props.cells[6][0], "OVERLOAD");
    const Drawn& env = f.page.Section("ENVIROMENTAL PARAMETER");
    EXPECT_EQ(wxPoint(env.x, env.y), wxPoint(360, 700));
    EXPECT_TRUE(f.page.rec.HasText("Channel 1"));
    EXPECT_TRUE(f.page.rec.HasText("Channel 2"));
    EXPECT_FALSE(f.page.rec.HasText("Channel 3"));
    // Not detailed: the input static EQ box only.
    EXPECT_TRUE(f.page.rec.HasText("Include Input Static EQ"));
    EXPECT_FALSE(f.page.rec.HasText("Include Output EQ"));

    // The page's graph: two curves, 1 and 2 pixels wide.
    wxBitmap bitmap(750, 400, 24);
    wxMemoryDC dc(bitmap);
    ReportGraphBuilder builder(f.node, &f.data, PrinterOf<RuvoDataPrint>(f.node).IsDetailedOutput());
    // The curves are read from the plot after this call, one for each of the two channels.
    builder.Draw(dc);
    const auto& curves = builder.GetPlot().GetMagnitudeCurves();
    ASSERT_EQ(curves.GetCount(), 2u);
    EXPECT_EQ(curves[0].penWidth, 1);
    EXPECT_EQ(curves[1].penWidth, 2);
}

TEST(RuvoReport, GraphPageOfAFourChannelAmplifier)
{
    // The pair 3-4 overload row, the legend to "Channel 4" and, detailed, all include boxes.
    RuvoFixture four(72);
    four.shell.options.part = 0;
    four.main.options.m_accessLevel = 2;
    // Two input pages come first, so the graph page has index 2.
    four.page.Print(2);
    EXPECT_EQ(four.page.Section("DEVICE PROPERTIES").rowLabels.back(), "Ch.3-4 Overload");
    EXPECT_TRUE(four.page.rec.HasText("Channel 4"));
    EXPECT_TRUE(four.page.rec.HasText("Include Output EQ"));
}
