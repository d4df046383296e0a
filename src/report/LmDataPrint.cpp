/*
 * Lays out the report pages of a device whose data is a CLmDeviceData: inputs, output pairs, graph
 * and configuration, and programs. Pages builds the list of pages from the options and the device
 * type, and both the page count and the printing go through it, so they agree as long as these do
 * not change in between. The page methods fetch values from the data, let the shared builders
 * format them and place the tables at fixed positions. They use node, data and options without
 * testing them, because Pages lists no page while one of these is missing.
 */
#include "report/LmDataPrint.h"

#include "devices/LabelLists.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "report/FamilySections.h"
#include "report/PrintOptions.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"

// Lets the toolkit create the printer by its class name at run time, which needs a default
// constructor.
wxIMPLEMENT_DYNAMIC_CLASS(LmDataPrint, DeviceDataPrint);

using sonvia::ReportSection;

namespace {

constexpr double kSampleRate = 48000.0;
// The device type with six outputs; the other types are reported with four. It sets the number of
// output pages, legend entries and routing rows.
constexpr int kSixOutputs = 65;

// In band order, since the band index selects the label; blanks pad each text to 11 characters.
const wchar_t* const kGeqBandLabels[] = {
    L"Gain F=31.5", L"Gain F=40  ", L"Gain F=50  ", L"Gain F=63  ", L"Gain F=80  ", L"Gain F=100 ", L"Gain F=125 ",
    L"Gain F=160 ", L"Gain F=200 ", L"Gain F=250 ", L"Gain F=315 ", L"Gain F=400 ", L"Gain F=500 ", L"Gain F=630 ",
    L"Gain F=800 ", L"Gain F=1k0 ", L"Gain F=1k25", L"Gain F=1k6 ", L"Gain F=2k0 ", L"Gain F=2k5 ", L"Gain F=3k15",
    L"Gain F=4k0 ", L"Gain F=5k0 ", L"Gain F=6k3 ", L"Gain F=8k  ", L"Gain F=10k0", L"Gain F=12k5", L"Gain F=16k0",
};
// Stops the build when labels and bands differ in number, as the band loop would otherwise read
// past the table.
static_assert(std::size(kGeqBandLabels) == CGeq28::kBands);

wxString OutputLabel(int output)
{
    return "OUT " + sonvia::LabelText(sonvia::ChannelNumberLabels, output);
}

} // namespace

void LmDataPrint::TakeData(CDeviceData* data)
{
    // Null or data of another class gives null, which leaves the printer with no pages.
    m_data = dynamic_cast<CLmDeviceData*>(data);
}

bool LmDataPrint::IsDetailedOutput() const
{
    // Affects what the output and graph pages contain, not how many pages there are.
    return sonvia::IsDetailedFamilyReport(m_data, sonvia::CurrentAccessLevel(m_node));
}

sonvia::PageList LmDataPrint::Pages()
{
    sonvia::PageList pages;
    if (m_node == nullptr || m_data == nullptr || m_options == nullptr)
        return pages;
    // Part 0 prints the inputs, 1 the outputs, and 2 both plus the program page; any other value
    // prints nothing. Part 2 with six outputs and the graph gives 2 + 3 + 1 + 1 = 7 pages, part 0
    // without the graph gives 2.
    const int part = m_options->part;
    if (part < 0 || part > 2)
        return pages;
    const auto add = [this, &pages](void (LmDataPrint::*draw)(wxDC&, int), int arg) {
        // The stored function keeps its own copy of the method pointer and argument but refers to
        // this printer, so the list must not outlive it.
        pages.push_back([this, draw, arg](wxDC& dc) { (this->*draw)(dc, arg); });
    };
    if (part != 1) {
        add(&LmDataPrint::DrawInputPage, 0);
        add(&LmDataPrint::DrawInputPage, 1);
    }
    if (part != 0)
        for (int pair = 0; pair < (m_data->GetType() == kSixOutputs ? 3 : 2); ++pair)
            add(&LmDataPrint::DrawOutputPairPage, pair);
    if (m_options->includeGraph == 1)
        pages.push_back([this](wxDC& dc) { DrawGraphPage(dc); });
    if (part == 2)
        pages.push_back([this](wxDC& dc) { DrawProgramPage(dc); });
    return pages;
}

int LmDataPrint::GetPageCount()
{
    // The list is built anew on each call, so a change of options or data shows in the next count.
    return static_cast<int>(Pages().size());
}

void LmDataPrint::PrintPage(wxDC& dc, int page)
{
    sonvia::DrawListedPage(Pages(), dc, page);
}

void LmDataPrint::Draw(wxDC& dc, int x, int y, const ReportSection& section)
{
    sonvia::DrawSection(dc, *m_options, x, y, section);
}

void LmDataPrint::DrawPageHeader(wxDC& dc)
{
    // The stored preset number counts from 0; the header text adds the 1.
    sonvia::DrawFamilyHeader(dc, *m_options, *m_node, *m_data, m_data->Config.CfgPresetNumber.value,
                             sonvia::ModelName(*m_node));
}

void LmDataPrint::DrawInputPage(wxDC& dc, int input)
{
    // Tables must not overlap, so a new row needs room below. The dynamic EQ is the highest of the
    // three at y 110: 28 + 9 * 14 = 154, ending at 264 above the EQ at 302. That one has six rows
    // and ends at 414, above the graphic EQ at 443.
    DrawPageHeader(dc);
    DrawInputTitle(dc, input);
    DrawInputLevelSection(dc, input);
    DrawCompressorSection(dc, input);
    DrawDynamicEqSection(dc, input);
    DrawInputEqSection(dc, input);
    DrawGraphicEqSection(dc, input);
}

void LmDataPrint::DrawInputTitle(wxDC& dc, int input)
{
    Draw(dc, 40, 70,
         sonvia::ChannelTitle("IN ", sonvia::InputLetterLabels, input, m_data->Inputs[input].Name, 670));
}

void LmDataPrint::DrawInputLevelSection(wxDC& dc, int input)
{
    const CLminputch& in = m_data->Inputs[input];
    Draw(dc, 40, 110, sonvia::InputLevelSection(in.Level, in.Delay, kSampleRate));
}

void LmDataPrint::DrawCompressorSection(wxDC& dc, int input)
{
    // This block has a knee and a makeup gain, which CompSection does not show, so its table is
    // built here. As there, a limiter shows no ratio.
    const CCompbig& comp = m_data->Inputs[input].Comp;
    const bool limiter = comp.Limiter.value != 0;
    Draw(dc, 190, 110,
         sonvia::SingleColumn(
             "COMPRESSOR",
             {{"Threshold", {sonvia::FormatThresholdMinus23(comp.Threshold.value)}},
              {"Attack Time", {sonvia::FormatAttack(comp.Atk.value)}},
              {"Release Time", {sonvia::FormatRelease(comp.Rel.value)}},
              {"Comp/Limiter", {limiter ? "Limiter" : "Comp"}},
              {"Ratio", {limiter ? sonvia::kNotApplicable : sonvia::GetRatioLabel(comp.Ratio.value)}},
              {"Knee", {sonvia::GetKneeLabel(comp.Knee.value)}},
              {"Gain", {sonvia::FormatLevelTrim(comp.Makeup.value)}}},
             90, 90));
}

void LmDataPrint::DrawDynamicEqSection(wxDC& dc, int input)
{
    // False keeps the Band text for every filter type. The table is 80 + 3 * 80 = 320 wide and so
    // reaches x 700.
    Draw(dc, 380, 110,
         sonvia::DynamicEqSection(m_data->Inputs[input].DynamicEq, 80, false, sonvia::EqShapeOption(m_node)));
}

void LmDataPrint::DrawInputEqSection(wxDC& dc, int input)
{
    Draw(dc, 40, 302, sonvia::StaticEqSection(m_data->Inputs[input].StaticEq, 90, sonvia::EqShapeOption(m_node)));
}

void LmDataPrint::DrawGraphicEqSection(wxDC& dc, int input)
{
    const CGeq28& geq = m_data->Inputs[input].Geq;
    std::vector<ReportSection::Row> rows;
    for (int b = 0; b < CGeq28::kBands; ++b)
        rows.push_back({kGeqBandLabels[b], {sonvia::FormatGeqGain(geq.Bands[static_cast<size_t>(b)].Gain.value)}});
    rows.push_back({"Type", {sonvia::LabelText(sonvia::GeqCurveLabels, geq.Type.value)}});
    // The parameter is a bypass while the row tells whether the EQ works, hence the reversed
    // texts. With type and this row the table has 30 rows and ends at 443 + 28 + 420 = 891.
    rows.push_back({"On/Off", {geq.Bypass.value != 0 ? "Off" : "On"}});
    Draw(dc, 40, 443, sonvia::SingleColumn("GRAPHIC EQ", std::move(rows)));
}

void LmDataPrint::DrawOutputPairPage(wxDC& dc, int pair)
{
    DrawPageHeader(dc);
    for (int k = 0; k < 2; ++k) {
        // Each page holds two outputs, the second 350 lower. Pair 2 with k = 1 is output index 5:
        // its title is at 450, its tables at 490 and its EQ at 640. The first block ends at 290 +
        // 112 = 402, above the second title.
        const int output = 2 * pair + k;
        const int dy = 350 * k;
        DrawOutputTitle(dc, output, 100 + dy);
        // The short form has only the level table, without limiter, crossover and EQ; the second
        // output keeps its place either way.
        if (IsDetailedOutput()) {
            DrawOutputLevelSection(dc, output, 140 + dy);
            DrawLimiterSection(dc, output, 140 + dy);
            DrawXoverSection(dc, output, 140 + dy);
            DrawOutputEqSection(dc, output, 290 + dy);
        } else {
            DrawOutputLevelShortSection(dc, output, 140 + dy);
        }
    }
}

void LmDataPrint::DrawOutputTitle(wxDC& dc, int output, int y)
{
    Draw(dc, 40, y,
         sonvia::ChannelTitle("OUT ", sonvia::ChannelNumberLabels, output, m_data->Outputs[output].Name, 680));
}

void LmDataPrint::DrawOutputLevelSection(wxDC& dc, int output, int y)
{
    const CLmoutputch& out = m_data->Outputs[output];
    Draw(dc, 40, y, sonvia::OutputLevelSection(out.Level, out.Delay, kSampleRate, true));
}

void LmDataPrint::DrawOutputLevelShortSection(wxDC& dc, int output, int y)
{
    const CLmoutputch& out = m_data->Outputs[output];
    Draw(dc, 40, y, sonvia::OutputLevelSection(out.Level, out.Delay, kSampleRate, false));
}

void LmDataPrint::DrawLimiterSection(wxDC& dc, int output, int y)
{
    // Columns 100 + 80 wide end at x 400, between the level table that ends at 200 and the
    // crossover that starts at 418.
    Draw(dc, 220, y, sonvia::CompSection("LIMITER", m_data->Outputs[output].Comp, sonvia::FormatThresholdMinus23, 80));
}

void LmDataPrint::DrawXoverSection(wxDC& dc, int output, int y)
{
    Draw(dc, 418, y, sonvia::XoverSection(m_data->Outputs[output].Xover));
}

void LmDataPrint::DrawOutputEqSection(wxDC& dc, int output, int y)
{
    Draw(dc, 40, y, sonvia::StaticEqSection(m_data->Outputs[output].StaticEq, 90, sonvia::EqShapeOption(m_node)));
}

void LmDataPrint::DrawGraphPage(wxDC& dc)
{
    DrawPageHeader(dc);
    // Graph, legend and include boxes appear only in a detailed report. The tables below are drawn
    // in both cases at the same places, so the short form leaves the upper area empty.
    if (IsDetailedOutput()) {
        ReportGraphBuilder builder(m_node, m_data);
        sonvia::DrawResponseGraph(dc, *m_options, *m_node, builder);
        const int outputs = m_data->GetType() == kSixOutputs ? 6 : 4;
        std::vector<sonvia::LegendEntry> legend;
        // Entries are 32 mm apart. The sixth, k = 5, has its text at 2 + 160 = 162, its rule at
        // 174 and pen width 6; the rule ends at 189 mm.
        for (int k = 0; k < outputs; ++k)
            legend.push_back({wxString::Format("Output %d", k + 1), 2.0 + 32 * k, 14.0 + 32 * k, k + 1});
        sonvia::DrawGraphLegend(dc, *m_options, legend);
        sonvia::DrawIncludeBox(dc, *m_options, 48, m_node->m_includeOutputGains, "Include Ouput Gains");
        sonvia::DrawIncludeBox(dc, *m_options, 128, m_node->m_includeOutputEq, "Include Output EQ");
    }
    // The graph ends at y 200 + 400 = 600, so the tables from 700 on stay clear of it.
    DrawDevicePropertiesSection(dc);
    DrawEnvironmentSection(dc);
    DrawRoutingSection(dc);
    DrawInputGangingSection(dc);
    DrawOutputGangingSection(dc);
}

void LmDataPrint::DrawDevicePropertiesSection(wxDC& dc)
{
    const CLmconfig& config = m_data->Config;
    // Three rows end at 700 + 28 + 42 = 770, above the environment table at 790, and the width of
    // 260 ends at x 300, just left of the routing table at 310.
    Draw(dc, 40, 700,
         sonvia::SingleColumn(
             "DEVICE PROPERTIES",
             {{"Device Name", {config.GetName()}},
              {"Device Group", {wxString()}},
              {"Network Device ID", {sonvia::NetworkIdText(m_node->GetDataState(), config.CfgDeviceId.value)}}},
             100, 160));
}

void LmDataPrint::DrawEnvironmentSection(wxDC& dc)
{
    const CLmconfig& config = m_data->Config;
    Draw(dc, 40, 790, sonvia::EnvironmentSection(config.CfgAirTemp.value, config.CfgAirTempUnit.value));
}

void LmDataPrint::DrawRoutingSection(wxDC& dc)
{
    const bool six = m_data->GetType() == kSixOutputs;
    std::vector<ReportSection::Row> rows;
    // With six outputs the input source gets a row of its own above the outputs. These seven rows
    // end at 700 + 32 + 98 = 830, still above the ganging tables at 864.
    if (six)
        rows.push_back(
            {"Input", {sonvia::LabelText(sonvia::InputSourceKindLabels, m_data->Config.CfgInputSource.value)}});
    for (int k = 0; k < (six ? 6 : 4); ++k)
        rows.push_back({wxString::Format("Out %d", k + 1),
                        {sonvia::LabelText(sonvia::OutputSourceLabels, m_data->Outputs[k].Routing.Routing.value)}});
    ReportSection section = sonvia::SingleColumn("ROUTING\nCONFIGURATION", std::move(rows), 100, six ? 80 : 100);
    section.columnLabelHeight = six ? 32 : 28;
    Draw(dc, 310, 700, section);
}

void LmDataPrint::FillGangMatrix(const CGanging& table, int n)
{
    // Bounds the indexes into the matrix. Only the first n by n entries are rewritten; the others
    // keep what an earlier table left there, so a reader must stay within the same n.
    n = std::clamp(n, 0, 8);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_gangMatrix[static_cast<size_t>(i)][static_cast<size_t>(j)] = false;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            m_gangMatrix[static_cast<size_t>(i)][static_cast<size_t>(j)] = table.IsGanged(i, j);
}

ReportSection LmDataPrint::GangingSection(const CGanging& table, int n, const std::vector<wxString>& rowLabels,
                                          const std::vector<wxString>& columnLabels)
{
    // The matrix is shared by the input and output tables, so it is refilled before each use. The
    // caller keeps n at 8 or less, because no more is filled, and passes at least n row labels.
    FillGangMatrix(table, n);
    ReportSection section;
    section.columns = columnLabels;
    section.columnWidth = 60;
    section.rowLabelWidth = 60;
    for (int i = 0; i < n; ++i) {
        ReportSection::Row row{rowLabels[static_cast<size_t>(i)], {}};
        for (int j = 0; j < n; ++j) {
            // The diagonal stays blank even if the table reports a channel as ganged with itself.
            const bool ganged = i != j && m_gangMatrix[static_cast<size_t>(i)][static_cast<size_t>(j)];
            row.cells.push_back(ganged ? "GANGED" : "");
        }
        section.rows.push_back(std::move(row));
    }
    return section;
}

void LmDataPrint::DrawInputGangingSection(wxDC& dc)
{
    // Row labels of 60 and two columns of 60 end at x 220, left of the output table at 230.
    Draw(dc, 40, 864, GangingSection(m_data->InGang, 2, {"IN A", "IN B"}, {"IN A\nGANGING", "IN B\nGANGING"}));
}

void LmDataPrint::DrawOutputGangingSection(wxDC& dc)
{
    // Capped at 8 to match the limit of FillGangMatrix; the labels are built for exactly these
    // outputs.
    const int n = std::min(m_data->UsedOutputs(), 8);
    std::vector<wxString> rows, columns;
    for (int k = 0; k < n; ++k) {
        rows.push_back(OutputLabel(k));
        columns.push_back(OutputLabel(k) + "\nGANGING");
    }
    Draw(dc, 230, 864, GangingSection(m_data->OutGang, n, rows, columns));
}

void LmDataPrint::DrawProgramPage(wxDC& dc)
{
    DrawPageHeader(dc);
    DrawRtaSection(dc);
    // One place per program, indexed by the loop below, so the number of scenes must not exceed
    // these four. A program is 344 wide: the left ones end at x 374, before the right ones start
    // at 380.
    const wxPoint places[] = {{30, 170}, {380, 170}, {30, 520}, {380, 520}};
    for (int n = 0; n < CAse::kScenes; ++n)
        DrawProgramSection(dc, n, places[n].x, places[n].y);
}

void LmDataPrint::DrawRtaSection(wxDC& dc)
{
    Draw(dc, 30, 100,
         sonvia::SingleColumn(
             "RTA", {{"Mic Gain", {sonvia::LabelText(sonvia::RtaMicGainLabels, m_data->Utility.Rta.MicGain.value)}}}));
}

void LmDataPrint::DrawProgramTitle(wxDC& dc, int n, int x, int y)
{
    const CScene& scene = m_data->Utility.Ase.Scenes[static_cast<size_t>(n)];
    // The width 50 + 294 = 344 equals that of the event table below, 50 + 7 * 42, so their edges
    // line up.
    Draw(dc, x, y,
         sonvia::SingleColumn(wxString::Format("SPLM PROGRAM %d", n + 1), {{"NAME", {scene.GetName()}}}, 294, 50));
}

void LmDataPrint::DrawProgramSection(wxDC& dc, int n, int x, int y)
{
    DrawProgramTitle(dc, n, x, y);
    const CScene& scene = m_data->Utility.Ase.Scenes[static_cast<size_t>(n)];
    ReportSection section;
    section.columns = {"ACT\nIVE", "DAY", "HOUR", "MIN", "CHN", "PAR", "VALUE"};
    section.columnWidth = 42;
    section.rowLabelWidth = 50;
    for (int e = 0; e < CScene::kEvents; ++e) {
        const CSingleScene& event = scene.Events[static_cast<size_t>(e)];
        section.rows.push_back(
            {wxString::Format("%d", e + 1),
             {event.En.value == 1 ? "Yes" : "No", sonvia::LabelText(sonvia::DayLabels, event.Day.value),
              wxString::Format("%d", event.TimeHH.value), wxString::Format("%d", event.TimeMM.value),
              sonvia::LabelText(sonvia::SceneTargetLabels, event.Chan.value),
              sonvia::LabelText(sonvia::SceneParamLabels, event.Par.value),
              sonvia::FormatSceneValue(event.Val.value, event.Par.value, event.Chan.value)}});
    }
    // The title table is one label row of 28 and one row of 14 high, so an offset of 42 puts the
    // events directly under it.
    Draw(dc, x, y + 42, section);
}
