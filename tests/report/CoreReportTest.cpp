/*
 * Checks the printed report of speaker devices: which pages exist, which sections they hold, where
 * these sit and what their cells say. Each test adds a speaker of some type to a ReportFixture,
 * sets options or device data, prints through a PagePrinter and reads the recorded texts and
 * sections. Options and data are changed between prints on the same printer, so the report has to
 * read them anew each time. Cells are addressed by row first, then column.
 */
#include "devices/core/CCoreDeviceData.h"
#include "report/CoreDataPrint.h"
#include "report/PagePrinter.h"

using namespace reporttest;

namespace {

// Gives access to the node's printer as a CoreDataPrint. The cast is to a reference, so a node
// with another kind of printer throws instead of yielding null.
CoreDataPrint& Printer(CDeviceNode* node)
{
    return dynamic_cast<CoreDataPrint&>(*node->GetReportPrinter());
}

} // namespace

TEST(CoreReport, PagesFollowPartAndGraph)
{
    ReportFixture f;
    CDeviceNode* node = f.AddSpeaker(32);
    PagePrinter p(node);
    // The first section of each page: the inputs and outputs pages start with their title,
    // the graph page's only section is the device properties.
    struct Case {
        int part;
        bool graph;
        std::vector<wxString> pages;
    } cases[] = {
        {0, true, {"INPUT", "DEVICE PROPERTIES"}},  {0, false, {"INPUT"}},
        {1, true, {"OUT LOW", "DEVICE PROPERTIES"}}, {1, false, {"OUT LOW"}},
        {2, true, {"INPUT", "OUT LOW", "DEVICE PROPERTIES"}}, {2, false, {"INPUT", "OUT LOW"}},
    };
    // Part 0 gives the inputs page, 1 the outputs page and 2 both, and the graph adds a last page.
    // The longest case has three pages, so index 3 is past the end for each.
    for (const Case& c : cases) {
        f.shell.options.part = c.part;
        f.shell.options.includeGraph = c.graph;
        EXPECT_EQ(Printer(node).GetPageCount(), static_cast<int>(c.pages.size())) << c.part;
        for (size_t page = 0; page < c.pages.size(); ++page) {
            p.Print(static_cast<int>(page));
            ASSERT_FALSE(p.rec.sections.empty()) << c.part << " " << page;
            EXPECT_EQ(p.Titles().front(), c.pages[page]) << c.part << " " << page;
        }
        // Past the count, and page 3 of any part, nothing is drawn.
        EXPECT_TRUE(p.Print(static_cast<int>(c.pages.size())).texts.empty()) << c.part;
        EXPECT_TRUE(p.Print(3).texts.empty()) << c.part;
        EXPECT_TRUE(p.Print(-1).texts.empty()) << c.part;
    }
}

TEST(CoreReport, DemoDevicePrintsOneNotPrintablePage)
{
    ReportFixture f;
    CDeviceNode* node = f.AddSpeaker(38, false, 3);
    f.shell.options.part = 2;
    // Part 2 would give an ordinary speaker at least two pages; a demo device gets a single page
    // carrying only the notice.
    EXPECT_EQ(Printer(node).GetPageCount(), 1);
    PagePrinter p(node);
    p.Print(0);
    EXPECT_TRUE(p.rec.sections.empty());
    ASSERT_EQ(p.rec.texts.size(), 3u);
    EXPECT_EQ(p.rec.texts[0], "DEMO < ID:3 > ");
    EXPECT_EQ(p.rec.texts[1], "*" + f.main.types.GetTypeName(38) + "*");
    EXPECT_EQ(p.rec.texts[2], "Device is not printable!");
    EXPECT_TRUE(p.Print(1).texts.empty());
}

TEST(CoreReport, OutputsPageOfALowPassSpeakerShortAndDetailed)
{
    ReportFixture f;
    CDeviceNode* node = f.AddSpeaker(6);
    f.shell.options.part = 1;
    PagePrinter p(node);
    p.Print(0);
    EXPECT_EQ(p.Titles(), (std::vector<wxString>{"OUT LOW", "LEVEL", "LPF", "ENVIROMENTAL PARAMETER"}));
    EXPECT_EQ(p.rec.Find("LEVEL")->rowLabels, (std::vector<wxString>{"Level Trim", "Mute"}));
    EXPECT_EQ(p.rec.Find("LPF")->x, 40);
    EXPECT_EQ(p.rec.Find("LPF")->y, 344);
    EXPECT_EQ(p.rec.Find("ENVIROMENTAL PARAMETER")->y, 464);
    EXPECT_EQ(p.rec.Find("OUT HIGH"), nullptr);

    // The same page of the same speaker now changes its sections: the limiter, crossover and
    // equaliser replace the short LPF and environment blocks, and LEVEL grows from two rows to
    // six.
    f.main.SetDetailed(true);
    p.Print(0);
    EXPECT_EQ(p.Titles(), (std::vector<wxString>{"OUT LOW", "LEVEL", "LIMITER", "XOVER1", "EQ1"}));
    EXPECT_EQ(p.rec.Find("LEVEL")->rowLabels.size(), 6u);
    EXPECT_EQ(p.rec.Find("LIMITER")->x, 260);
}

TEST(CoreReport, DynamicEqAndRowLabelsByType)
{
    ReportFixture f;
    CDeviceNode* type10 = f.AddSpeaker(10);
    CDeviceNode* type42 = f.AddSpeaker(42);
    PagePrinter p10(type10);
    // Type 10 shows the dynamic equaliser only when detailed, while type 42, printed below with
    // the detailed setting still on, has none.
    EXPECT_EQ(p10.Print(0).Find("DEQ EQ1"), nullptr);
    f.main.SetDetailed(true);
    const Drawn* deq = p10.Print(0).Find("DEQ EQ1");
    ASSERT_NE(deq, nullptr);
    EXPECT_EQ(deq->x, 260);
    EXPECT_EQ(deq->y, 290);
    EXPECT_NE(p10.rec.Find("COMPRESSOR"), nullptr);

    PagePrinter p42(type42);
    p42.Print(0);
    EXPECT_EQ(p42.rec.Find("DEQ EQ1"), nullptr);
    const Drawn* level = p42.rec.Find("LEVEL");
    ASSERT_NE(level, nullptr);
    // Rows 1 and 3 have no name on this type and show their one-based row number instead.
    EXPECT_EQ(level->rowLabels[1], "2");
    EXPECT_EQ(level->rowLabels[3], "4");
    EXPECT_EQ(level->cells[1][0], "");
}

TEST(CoreReport, StaticEqCellsFollowTheFilterType)
{
    ReportFixture f;
    CDeviceNode* node = f.AddSpeaker(32);
    CCoreDeviceData& data = f.Data(node);
    auto& bands = data.Inputs[0].StaticEq.Bands;
    bands[0].Type.value = 1;
    bands[1].Type.value = 14;
    bands[2].Type.value = 0;
    bands[2].Band.value = 19;
    // With this setting the shape is printed in octaves, so bandwidth index 19 reads "1.00 oct".
    f.main.settings.m_shapeDisplay = 1;
    PagePrinter p(node);
    const Drawn* eq = p.Print(0).Find("EQ1");
    ASSERT_NE(eq, nullptr);
    EXPECT_EQ(eq->rowLabels, (std::vector<wxString>{"Freq", "Gain", "Shape", "Slope", "Type", "bypass"}));
    const wxString dash = " ------ ";
    // Notch: gain and slope do not apply.
    EXPECT_NE(eq->cells[0][0], dash);
    EXPECT_EQ(eq->cells[1][0], dash);
    EXPECT_NE(eq->cells[2][0], dash);
    EXPECT_EQ(eq->cells[3][0], dash);
    // Type 14 has no value in any of the four rows above Type, yet its name is still printed in
    // row 4.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(eq->cells[static_cast<size_t>(row)][1], dash) << row;
    EXPECT_EQ(eq->cells[4][1], "lpbut4 cell1");
    EXPECT_EQ(eq->cells[2][2], "1.00 oct");
}
