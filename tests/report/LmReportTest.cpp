/*
 * Checks the printed report of processor devices, from page order down to single cells and, at the
 * end, the rendered picture. A test builds an LmFixture, edits its device data or options, prints
 * a page by zero-based index and reads the sections recorded in f.page. Type 64 prints four
 * outputs and type 65 six, two to a page, after one page for each input; the graph page and the
 * program page follow when the options ask for them. Short or detailed content depends on the
 * access level and preset kind. Each print replaces the record, so sections are looked up again
 * after it.
 */
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "report/LmDataPrint.h"
#include "report/ReportFormat.h"
#include "report/PagePrinter.h"

using namespace reporttest;

namespace {

// A processor with unnamed channels at access level 1, preset kind 0: not detailed.
struct LmFixture : FamilyFixture<CLmDeviceData> {
    // The nickname is the number printed as the device ID in the page header. The last argument to
    // the base is the access level, 1, which a test can raise later through f.main.options.
    explicit LmFixture(int type = 64, int dataState = CDeviceNode::kReal, int nickname = 255)
        : FamilyFixture(type, dataState, nickname, 1)
    {
    }
};

// Collects one column from top to bottom, so that a band's values can be read by row number. A row
// too short for the column makes at() throw, which fails the test.
std::vector<wxString> Column(const Drawn& d, size_t column)
{
    std::vector<wxString> cells;
    for (const auto& row : d.cells)
        cells.push_back(row.at(column));
    return cells;
}

} // namespace

// Each case gives type, part, graph option and the expected first titles. Type 65 with part 2 and
// the graph has 2 input, 3 output, 1 graph and 1 program page, seven in all. Graph option 2 adds
// no page, and a part outside 0 to 2 leaves the report empty.
TEST(LmReport, PagesFollowTypePartAndGraph)
{
    // The first section of each page: input and output pages start with their title, the
    // graph page (not detailed) with the device properties, the program page with the RTA.
    const PageOrderCase cases[] = {
        {64, 2, 1, {"IN A", "IN B", "OUT 1", "OUT 3", "DEVICE PROPERTIES", "RTA"}},
        {64, 2, 0, {"IN A", "IN B", "OUT 1", "OUT 3", "RTA"}},
        {64, 0, 1, {"IN A", "IN B", "DEVICE PROPERTIES"}},
        {64, 1, 1, {"OUT 1", "OUT 3", "DEVICE PROPERTIES"}},
        {65, 1, 0, {"OUT 1", "OUT 3", "OUT 5"}},
        {65, 1, 2, {"OUT 1", "OUT 3", "OUT 5"}},
        {65, 2, 1, {"IN A", "IN B", "OUT 1", "OUT 3", "OUT 5", "DEVICE PROPERTIES", "RTA"}},
        {65, 3, 1, {}},
        {64, -1, 1, {}},
    };
    for (const PageOrderCase& c : cases) {
        // The type is fixed when the fixture is built, so each case needs a new one.
        LmFixture f(c.type);
        ExpectPageOrder(c, f, f.page);
    }
}

TEST(LmReport, PrinterWithoutProcessorDataHasNoPages)
{
    LmFixture f;
    CCoreDeviceData speaker;
    // Hands the printer a speaker's data in place of a processor's. The page count must drop to 0
    // and Print must draw nothing, even with part 2, which otherwise selects the most pages.
    PrinterOf<LmDataPrint>(f.node).SetData(f.node, &speaker, &f.shell.options);
    f.shell.options.part = 2;
    EXPECT_EQ(PrinterOf<LmDataPrint>(f.node).GetPageCount(), 0);
    f.page.Print(0);
    EXPECT_TRUE(f.page.rec.texts.empty());
    EXPECT_TRUE(f.page.rec.sections.empty());
}

TEST(LmReport, HeaderCarriesPresetAndModelAtEveryLevel)
{
    LmFixture f(64, CDeviceNode::kReal, 12);
    f.data.Config.Name.SetName("Rack Left");
    // The preset number is stored from zero, so 2 prints as 3. The preset name loses its spaces,
    // while the device name keeps them.
    f.data.Config.CfgPresetNumber.value = 2;
    f.data.SetName("My Show 1");
    for (int level : {0, 2}) {
        f.main.options.m_accessLevel = level;
        f.page.Print(0);
        ASSERT_GE(f.page.rec.texts.size(), 2u);
        EXPECT_EQ(f.page.rec.texts[0], "Rack Left < ID:12 > - Preset:  3-MyShow1");
        EXPECT_EQ(f.page.rec.texts[1], "*" + f.main.types.GetTypeName(64) + "*") << level;
    }
}

TEST(LmReport, InputPageSectionsAndPlaces)
{
    LmFixture f;
    // An empty name leaves the bare title "IN A"; a set name is appended to it, as in "IN B -
    // Vocals".
    f.data.Inputs[0].Name.SetName("");
    f.data.Inputs[1].Name.SetName("Vocals");
    f.page.Print(0);
    EXPECT_EQ(f.page.Titles(),
              (std::vector<wxString>{"IN A", "LEVEL", "COMPRESSOR", "DEQ EQ1", "EQ1", "GRAPHIC EQ"}));
    // Expected corner, column width and row label width of each section. The title block has no
    // row labels, so its label width is 0.
    struct Place {
        const char* column;
        int x, y, width, rowLabels;
    } places[] = {{"IN A", 40, 70, 670, 0},       {"LEVEL", 40, 110, 70, 70},  {"COMPRESSOR", 190, 110, 90, 90},
                  {"DEQ EQ1", 380, 110, 80, 80}, {"EQ1", 40, 302, 90, 90},    {"GRAPHIC EQ", 40, 443, 100, 100}};
    for (const Place& p : places) {
        const Drawn& d = f.page.Section(p.column);
        EXPECT_EQ(wxPoint(d.x, d.y), wxPoint(p.x, p.y)) << p.column;
        EXPECT_EQ(d.columnWidth, p.width) << p.column;
        EXPECT_EQ(d.rowLabelWidth, p.rowLabels) << p.column;
        EXPECT_EQ(d.columnLabelHeight, 28) << p.column;
    }
    EXPECT_TRUE(f.page.Section("IN A").rowLabels.empty());
    EXPECT_EQ(f.page.Section("LEVEL").rowLabels,
              (std::vector<wxString>{"Level", "Mute", "Polarity", "Delay", "Delay Unit"}));
    f.page.Print(1);
    EXPECT_NE(f.page.rec.Find("IN B - Vocals"), nullptr);
}

TEST(LmReport, CompressorShowsTheLimiterOrItsOwnRatio)
{
    LmFixture f;
    f.data.Inputs[0].Comp.Limiter.value = 1;
    // The ratio is set although the limiter is on, to show that a dash is printed instead of the
    // stored value. The second input has the limiter off and prints its ratio.
    f.data.Inputs[0].Comp.Ratio.value = 3;
    f.data.Inputs[1].Comp.Limiter.value = 0;
    f.data.Inputs[1].Comp.Ratio.value = 5;
    f.data.Inputs[1].Comp.Threshold.value = 45;
    f.page.Print(0);
    const Drawn a = f.page.Section("COMPRESSOR");
    ASSERT_EQ(a.rowLabels, (std::vector<wxString>{"Threshold", "Attack Time", "Release Time", "Comp/Limiter", "Ratio",
                                                  "Knee", "Gain"}));
    EXPECT_EQ(a.cells[3][0], "Limiter");
    EXPECT_EQ(a.cells[4][0], kDash);
    f.page.Print(1);
    const Drawn& comp = f.page.Section("COMPRESSOR");
    EXPECT_EQ(comp.cells[3][0], "Comp");
    EXPECT_EQ(comp.cells[4][0], sonvia::GetRatioLabel(5));
    // Threshold index 45 is -14.0 dB; the program page test relies on the same pair.
    EXPECT_EQ(comp.cells[0][0], "-14.0 dB");
}

TEST(LmReport, EqCellsFollowTheFilterTypeTable)
{
    LmFixture f;
    auto& bands = f.data.Inputs[0].StaticEq.Bands;
    // One type for each of the five bands: two whose values partly show, two that show a name but
    // no values, and 30, which lies past the end of the table.
    const int types[] = {1, 4, 14, 25, 30};
    for (size_t k = 0; k < 5; ++k)
        bands[k].Type.value = types[k];
    bands[0].Flat.value = 1;
    bands[1].Flat.value = 0;
    f.page.Print(0);
    const Drawn& eq = f.page.Section("EQ1");
    ASSERT_EQ(eq.columns, (std::vector<wxString>{"EQ1", "EQ2", "EQ3", "EQ4", "EQ5"}));
    ASSERT_EQ(eq.rowLabels, (std::vector<wxString>{"Freq", "Gain", "Shape", "Slope", "Type", "bypass"}));
    // Rows Freq, Gain, Shape, Slope: true where the band's value shows.
    const bool shown[5][4] = {{true, false, true, false},
                              {true, true, false, true},
                              {false, false, false, false},
                              {false, false, false, false},
                              {false, false, false, false}};
    // The cells go by row and then band, while the table above goes by band and then row, hence
    // the swapped indexes. Comparing against the dash tests only whether a value shows, not what
    // it is.
    for (size_t k = 0; k < 5; ++k)
        for (size_t row = 0; row < 4; ++row)
            EXPECT_EQ(eq.cells[row][k] != kDash, shown[k][row]) << "type " << types[k] << " row " << row;
    EXPECT_EQ(Column(eq, 0)[4], "Notch");
    EXPECT_EQ(Column(eq, 1)[4], "Low Sh. var.");
    EXPECT_EQ(Column(eq, 3)[4], "hpbes8 cell2");
    // A type beyond the table: no label, no value.
    EXPECT_EQ(Column(eq, 4)[4], "");
    // Row 5 is the bypass row and follows Flat: 1 prints "yes", 0 prints "no".
    EXPECT_EQ(Column(eq, 0)[5], "yes");
    EXPECT_EQ(Column(eq, 1)[5], "no");
}

TEST(LmReport, DynamicEqTimeClassesAndOwnBandTypes)
{
    LmFixture f;
    // The neighbours 3 and 4, 19 and 20, and 79 and 80 lie on either side of a class limit, so a
    // limit shifted by one step changes a label.
    const int times[] = {0, 3, 4, 19, 20, 79, 80};
    const char* classes[] = {"Fast 1", "Fast 2", "Medium 1", "Medium 2", "Medium 3", "Slow 1", "Slow 2"};
    auto& bandsB = f.data.Inputs[1].DynamicEq.Bands;
    bandsB[0].Type.value = 2;
    bandsB[1].Type.value = 0;
    // Only the third band's attack changes, and the page is printed again for each value. Row 5 of
    // column 2 holds the resulting class.
    for (size_t i = 0; i < std::size(times); ++i) {
        bandsB[2].Atk.value = times[i];
        f.page.Print(1);
        const Drawn& deq = f.page.Section("DEQ EQ1");
        ASSERT_EQ(deq.rowLabels.size(), 9u);
        EXPECT_EQ(deq.cells[5][2], classes[i]) << times[i];
    }
    const Drawn& deq = f.page.Section("DEQ EQ1");
    EXPECT_EQ(deq.cells[3][0], "High Shelf");
    // Each band's shape must be formatted with that band's own type, 2 for the first and 0 for the
    // second.
    EXPECT_EQ(deq.cells[2][0], sonvia::FormatDynEqShape(bandsB[0].Band.value, 2, 0));
    EXPECT_EQ(deq.cells[2][1], sonvia::FormatDynEqShape(bandsB[1].Band.value, 0, 0));
}

TEST(LmReport, GraphicEqRowsAndBypass)
{
    LmFixture f;
    CGeq28& geq = f.data.Inputs[0].Geq;
    geq.Bypass.value = 1;
    geq.Type.value = 2;
    geq.Bands[27].Gain.value = 0;
    f.page.Print(0);
    const Drawn& g = f.page.Section("GRAPHIC EQ");
    // 28 band gains, then the Type and On/Off rows, make 30. Bands are therefore rows 0 to 27.
    ASSERT_EQ(g.rowLabels.size(), 30u);
    EXPECT_EQ(g.rowLabels[0], "Gain F=31.5");
    EXPECT_EQ(g.rowLabels[24], "Gain F=8k  ");
    EXPECT_EQ(g.rowLabels[27], "Gain F=16k0");
    EXPECT_EQ(g.rowLabels[28], "Type");
    EXPECT_EQ(g.rowLabels[29], "On/Off");
    EXPECT_EQ(g.cells[27][0], sonvia::FormatGeqGain(0));
    EXPECT_EQ(g.cells[28][0], "Type 2");
    // The row tells whether the equaliser is on, so it reads the opposite of Bypass: 1 prints
    // "Off" and 0 prints "On".
    EXPECT_EQ(g.cells[29][0], "Off");
    geq.Bypass.value = 0;
    EXPECT_EQ(f.page.Print(0).Find("GRAPHIC EQ")->cells[29][0], "On");
}

TEST(LmReport, OutputPagesDetailedAndShort)
{
    LmFixture f(65);
    f.shell.options.part = 1;
    // Preset kind 11 makes the page detailed although the access level is still 1.
    f.data.PresetKind.value = 11;
    f.data.Outputs[2].Name.SetName("");
    f.data.Outputs[3].Name.SetName("Sub");
    f.data.Outputs[3].Comp.Limiter.value = 0;
    f.data.Outputs[3].Comp.Ratio.value = 7;
    f.data.Outputs[2].Comp.Limiter.value = 1;
    f.data.Outputs[2].Xover.Filters[0].Type.value = 0;
    f.data.Outputs[2].Xover.Filters[0].Freq.value = 120;
    // Page index 1 within the outputs part holds outputs 3 and 4, which are indexes 2 and 3 in the
    // data.
    f.page.Print(1);
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"OUT 3", "LEVEL", "LIMITER", "XOVER1", "EQ1", "OUT 4 - Sub",
                                                      "LEVEL", "LIMITER", "XOVER1", "EQ1"}));
    // Five sections for each output, in printing order. The second output repeats the first one's
    // layout 350 units lower: 100 becomes 450 and 290 becomes 640.
    const std::vector<wxPoint> places = {{40, 100}, {40, 140}, {220, 140}, {418, 140}, {40, 290},
                                         {40, 450}, {40, 490}, {220, 490}, {418, 490}, {40, 640}};
    for (size_t i = 0; i < places.size(); ++i)
        EXPECT_EQ(wxPoint(f.page.rec.sections[i].x, f.page.rec.sections[i].y), places[i]) << i;
    EXPECT_EQ(f.page.rec.sections[0].columnWidth, 680);
    // Both outputs use the same section titles, so sections are picked by position: 0 to 4 belong
    // to output 3 and 5 to 9 to output 4.
    const Drawn& level = f.page.rec.sections[1];
    EXPECT_EQ(level.rowLabels,
              (std::vector<wxString>{"Level Trim", "Level", "Mute", "Polarity", "Delay", "Delay Unit"}));
    EXPECT_EQ(level.columnWidth, 80);
    const Drawn& limiter3 = f.page.rec.sections[2];
    EXPECT_EQ(limiter3.cells[4][0], kDash);
    EXPECT_EQ(limiter3.rowLabelWidth, 100);
    EXPECT_EQ(limiter3.columnWidth, 80);
    EXPECT_EQ(f.page.rec.sections[7].cells[4][0], sonvia::GetRatioLabel(7));
    const Drawn& xover = f.page.rec.sections[3];
    EXPECT_EQ(xover.cells[0][0], sonvia::FormatFreq(120));
    // Filter type 0 still prints its frequency, but its type cell says that it is not active.
    EXPECT_EQ(xover.cells[1][0], "Flat (Not Active)");

    // Third page of type 65: outputs 5 and 6. Kind 0 at level 1: the short LEVEL only.
    f.data.PresetKind.value = 0;
    f.page.Print(2);
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"OUT 5", "LEVEL", "OUT 6", "LEVEL"}));
    EXPECT_EQ(f.page.rec.sections[1].rowLabels,
              (std::vector<wxString>{"Level Trim", "Mute", "Delay", "Delay Unit"}));
    EXPECT_EQ(f.page.rec.sections[3].y, 490);
    // Level 2 alone makes it detailed.
    f.main.options.m_accessLevel = 2;
    // Two outputs with five sections each, although the preset kind is back at 0.
    EXPECT_EQ(f.page.Print(2).sections.size(), 10u);
}

TEST(LmReport, GraphPageSections)
{
    LmFixture f(64, CDeviceNode::kDemo, 7);
    f.shell.options.part = 0;
    f.data.Config.CfgDeviceId.value = 7;
    f.data.Outputs[1].Routing.Routing.value = 2;
    // A gang mask has one bit for each channel, so 3 joins inputs A and B. Both inputs carry the
    // same mask, and the table marks each one against the other but leaves its own cell blank.
    f.data.InGang.SetGangMask(0, 3);
    f.data.InGang.SetGangMask(1, 3);
    // With part 0 the two input pages come first, so the graph page is index 2.
    f.page.Print(2);
    // Not detailed: the header and the five sections, no graph.
    EXPECT_EQ(f.page.Titles(), (std::vector<wxString>{"DEVICE PROPERTIES", "ENVIROMENTAL PARAMETER",
                                                      "ROUTING\nCONFIGURATION", "IN A\nGANGING", "OUT 1\nGANGING"}));
    EXPECT_EQ(f.page.rec.texts.size(), 2u);
    const Drawn& props = f.page.Section("DEVICE PROPERTIES");
    EXPECT_EQ(wxPoint(props.x, props.y), wxPoint(40, 700));
    EXPECT_EQ(props.rowLabelWidth, 160);
    EXPECT_EQ(props.cells[1][0], "");
    EXPECT_EQ(props.cells[2][0], "DEMO Device (7)");
    const Drawn& routing = f.page.Section("ROUTING\nCONFIGURATION");
    EXPECT_EQ(wxPoint(routing.x, routing.y), wxPoint(310, 700));
    EXPECT_EQ(routing.rowLabels, (std::vector<wxString>{"Out 1", "Out 2", "Out 3", "Out 4"}));
    EXPECT_EQ(routing.columnLabelHeight, 28);
    EXPECT_EQ(routing.cells[1][0], "Input A+B");
    const Drawn& in = f.page.Section("IN A\nGANGING");
    EXPECT_EQ(wxPoint(in.x, in.y), wxPoint(40, 864));
    EXPECT_EQ(in.cells, (std::vector<std::vector<wxString>>{{"", "GANGED"}, {"GANGED", ""}}));
    const Drawn& out = f.page.Section("OUT 1\nGANGING");
    EXPECT_EQ(wxPoint(out.x, out.y), wxPoint(230, 864));
    EXPECT_EQ(out.rowLabels.size(), 4u);
    EXPECT_EQ(out.columns[3], "OUT 4\nGANGING");
    // No output gang was set, so the whole output table must stay blank.
    for (const auto& row : out.cells)
        for (const wxString& cell : row)
            EXPECT_EQ(cell, "");

    // Detailed: the graph block with the output legend.
    f.main.options.m_accessLevel = 2;
    f.page.Print(2);
    for (const char* text : {"+20dB/-20dB", "Output 1", "Output 4", "Include Ouput Gains", "Include Output EQ"})
        EXPECT_TRUE(f.page.rec.HasText(text)) << text;
    // Type 64 has four outputs, so the legend must stop at "Output 4".
    EXPECT_FALSE(f.page.rec.HasText("Output 5"));
    EXPECT_FALSE(f.page.rec.HasText("Include Input Static EQ"));
}

TEST(LmReport, RoutingAndGangingOfSixOutputs)
{
    LmFixture f(65, CDeviceNode::kVirtual, 9);
    f.shell.options.part = 0;
    // On this type the routing table starts with an extra row for the input source, and value 1
    // reads "Digital input".
    f.data.Config.CfgInputSource.value = 1;
    // 0x30 sets bits 4 and 5, which are outputs 5 and 6; only their two crossing cells may read
    // "GANGED".
    f.data.OutGang.SetGangMask(4, 0x30);
    f.data.OutGang.SetGangMask(5, 0x30);
    f.page.Print(2);
    const Drawn& routing = f.page.Section("ROUTING\nCONFIGURATION");
    EXPECT_EQ(routing.rowLabels,
              (std::vector<wxString>{"Input", "Out 1", "Out 2", "Out 3", "Out 4", "Out 5", "Out 6"}));
    EXPECT_EQ(routing.columnLabelHeight, 32);
    EXPECT_EQ(routing.rowLabelWidth, 80);
    EXPECT_EQ(routing.cells[0][0], "Digital input");
    const Drawn& out = f.page.Section("OUT 1\nGANGING");
    ASSERT_EQ(out.cells.size(), 6u);
    ASSERT_EQ(out.columns.size(), 6u);
    EXPECT_EQ(out.cells[4][5], "GANGED");
    EXPECT_EQ(out.cells[5][4], "GANGED");
    EXPECT_EQ(out.cells[4][4], "");
    EXPECT_EQ(out.cells[0][1], "");
    // The expected text is built from the stored device ID, so the test does not depend on the
    // fixture's value.
    EXPECT_EQ(f.page.Section("DEVICE PROPERTIES").cells[2][0],
              wxString::Format("Virtual Device (%d)", f.data.Config.CfgDeviceId.value));
}

TEST(LmReport, ProgramPage)
{
    LmFixture f;
    f.shell.options.part = 2;
    f.shell.options.includeGraph = 0;
    f.data.Utility.Rta.MicGain.value = 3;
    CScene& program = f.data.Utility.Ase.Scenes[1];
    program.Name.SetName("Evening");
    // Event 1: inactive, every day, output 3's threshold at 45; event 2: beyond every list.
    CSingleScene& e1 = program.Events[0];
    // Stored numbers print as words: day 7 is "All", channel 6 is "Out 3" and parameter 2 is
    // "Thresh", which makes value 45 a level of -14.0 dB. Minute 5 prints without a leading zero.
    e1.En.value = 0;
    e1.Day.value = 7;
    e1.TimeHH.value = 21;
    e1.TimeMM.value = 5;
    e1.Chan.value = 6;
    e1.Par.value = 2;
    e1.Val.value = 45;
    CSingleScene& e2 = program.Events[1];
    e2.En.value = 1;
    // Day, channel and parameter lie past their lists here. Their cells and the value that depends
    // on the parameter must be blank, while the active flag still prints.
    e2.Day.value = 9;
    e2.Chan.value = 11;
    e2.Par.value = 4;
    // Two input and two output pages come first and the graph is off, so the program page is index
    // 4.
    f.page.Print(4);
    EXPECT_EQ(f.page.Titles().size(), 9u);
    const Drawn& rta = f.page.Section("RTA");
    EXPECT_EQ(wxPoint(rta.x, rta.y), wxPoint(30, 100));
    EXPECT_EQ(rta.rowLabels, std::vector<wxString>{"Mic Gain"});
    EXPECT_EQ(rta.cells[0][0], "-6 dB");
    const std::vector<wxPoint> places = {{30, 170}, {380, 170}, {30, 520}, {380, 520}};
    // The RTA is section 0, and each program adds a title and a schedule. Program n, from zero,
    // has its schedule at 2 + 2 * n, 42 units below its title; the four programs fill a grid of
    // two columns and two rows.
    for (int n = 0; n < 4; ++n) {
        const Drawn& title = f.page.Section(wxString::Format("SPLM PROGRAM %d", n + 1));
        EXPECT_EQ(wxPoint(title.x, title.y), places[static_cast<size_t>(n)]) << n;
        EXPECT_EQ(title.columnWidth, 294);
        const Drawn& schedule = f.page.rec.sections[static_cast<size_t>(2 + 2 * n)];
        EXPECT_EQ(wxPoint(schedule.x, schedule.y), places[static_cast<size_t>(n)] + wxPoint(0, 42)) << n;
    }
    // Trim changes the string it is called on, so it works on a copy. It drops the spaces that
    // follow the name in the cell.
    EXPECT_EQ(wxString(f.page.Section("SPLM PROGRAM 2").cells[0][0]).Trim(), "Evening");
    // Section 4 is the schedule of the second program, 2 + 2 * 1, whose events were set above.
    const Drawn& schedule = f.page.rec.sections[4];
    EXPECT_EQ(schedule.columns, (std::vector<wxString>{"ACT\nIVE", "DAY", "HOUR", "MIN", "CHN", "PAR", "VALUE"}));
    ASSERT_EQ(schedule.rowLabels.size(), 16u);
    EXPECT_EQ(schedule.rowLabels[15], "16");
    EXPECT_EQ(schedule.cells[0], (std::vector<wxString>{"No", "All", "21", "5", "Out 3", "Thresh", "-14.0 dB"}));
    EXPECT_EQ(schedule.cells[1][0], "Yes");
    for (size_t column : {1, 4, 5, 6})
        EXPECT_EQ(schedule.cells[1][column], "") << column;
}

TEST(LmReport, DetailedGraphPageOnTheMemoryPage)
{
    LmFixture f;
    f.main.options.m_accessLevel = 2;
    f.shell.options.part = 0;
    f.shell.options.printAll = 0;
    f.shell.options.deviceIndex = 0;
    f.shell.options.totalPages = PrinterOf<LmDataPrint>(f.node).GetPageCount();
    // Pages are counted from one here: after the two inputs, page 3 is the graph page that other
    // tests print as index 2.
    const wxImage page = f.Render(3);
    // The graph bitmap sits at 200 units below the margin; the curves and grid are dark.
    const wxRect graph(38 + 10, 38 + 200 + 10, 730, 380);
    EXPECT_GE(LowestDarkRow(page, graph), graph.y);
    // Dark pixels must reach 600 units into the 730 wide area, so a graph that stops early or
    // shows only its left edge fails.
    EXPECT_GE(RightmostDarkColumn(page, graph), graph.x + 600);
    // The device properties grid below it.
    EXPECT_GE(LowestDarkRow(page, wxRect(38 + 40, 38 + 700, 200, 40)), 38 + 700);
}
