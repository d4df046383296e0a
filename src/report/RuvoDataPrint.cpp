/*
 * Builds one amplifier's report as a list of page-drawing closures and draws each page from
 * sections placed at fixed coordinates. Page count and page drawing both come from the same list,
 * so they agree while options and device data stay unchanged. A page method draws the header, then
 * calls section methods, which pick fields from the device data, let a shared helper build the
 * section and pass it to Draw. Pages checks node, data and options for null; the drawing methods
 * rely on that and do not check again.
 */
#include "report/RuvoDataPrint.h"

#include "devices/LabelLists.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "net/CDeviceNode.h"
#include "report/FamilySections.h"
#include "report/PrintOptions.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"

wxIMPLEMENT_DYNAMIC_CLASS(RuvoDataPrint, DeviceDataPrint);

using sonvia::ReportSection;

namespace {

constexpr double kSampleRate = 48000.0;
// Decoded explicitly from UTF-8 bytes, so the sign depends neither on the source encoding nor on
// the locale.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

wxString NormalOr(int value, const wxString& set)
{
    // Any nonzero value counts as set, not just 1.
    return value != 0 ? set : wxString("Normal");
}

} // namespace

void RuvoDataPrint::TakeData(CDeviceData* data)
{
    // Data of another class becomes null here, and the report then has zero pages.
    m_data = dynamic_cast<CRuvoDeviceData*>(data);
}

bool RuvoDataPrint::IsDetailedOutput() const
{
    return sonvia::IsDetailedFamilyReport(m_data, sonvia::CurrentAccessLevel(m_node));
}

bool RuvoDataPrint::IsFourChannel() const
{
    // Types 71 and 72 have four channels, any other type two. Reads m_data, so it must not be
    // null.
    const int type = m_data->GetType();
    return type == 71 || type == 72;
}

sonvia::PageList RuvoDataPrint::Pages()
{
    sonvia::PageList pages;
    if (m_node == nullptr || m_data == nullptr || m_options == nullptr)
        return pages;
    // Part 0 prints inputs, 1 outputs and 2 both. Any other value gives an empty list, without
    // even the graph page.
    const int part = m_options->part;
    if (part < 0 || part > 2)
        return pages;
    const int pairs = IsFourChannel() ? 2 : 1;
    // The closures keep `this` and read the data only when run, so the list must not outlive this
    // object.
    const auto add = [this, &pages](void (RuvoDataPrint::*draw)(wxDC&, int), int first) {
        pages.push_back([this, draw, first](wxDC& dc) { (this->*draw)(dc, first); });
    };
    // With part 2 and the graph on, a four-channel type gives five pages: inputs from 0, inputs
    // from 2, outputs from 0, outputs from 2, graph. A two-channel type gives three.
    for (int pair = 0; part != 1 && pair < pairs; ++pair)
        add(&RuvoDataPrint::DrawInputPairPage, 2 * pair);
    for (int pair = 0; part != 0 && pair < pairs; ++pair)
        add(&RuvoDataPrint::DrawOutputPairPage, 2 * pair);
    // The graph follows the channel pages whichever part was chosen.
    if (m_options->includeGraph == 1)
        pages.push_back([this](wxDC& dc) { DrawGraphPage(dc); });
    return pages;
}

int RuvoDataPrint::GetPageCount()
{
    return static_cast<int>(Pages().size());
}

void RuvoDataPrint::PrintPage(wxDC& dc, int page)
{
    // The list is built anew for each page, so changing part or includeGraph after the pages were
    // counted changes what a page number means.
    sonvia::DrawListedPage(Pages(), dc, page);
}

void RuvoDataPrint::Draw(wxDC& dc, int x, int y, const ReportSection& section)
{
    sonvia::DrawSection(dc, *m_options, x, y, section);
}

void RuvoDataPrint::DrawPageHeader(wxDC& dc)
{
    // Below access level 2 the header gets an empty model name.
    const wxString model = sonvia::CurrentAccessLevel(m_node) >= 2 ? sonvia::ModelName(*m_node) : wxString();
    sonvia::DrawFamilyHeader(dc, *m_options, *m_node, *m_data, m_data->Config.CfgPresetNumber.value, model);
}

void RuvoDataPrint::DrawInputPairPage(wxDC& dc, int first)
{
    DrawPageHeader(dc);
    for (int k = 0; k < 2; ++k) {
        const int input = first + k;
        // The second input sits 350 units lower: its title is at 410 and its EQ at 600.
        const int dy = 350 * k;
        DrawInputTitle(dc, input, 60 + dy);
        // Level, compressor and configuration share one y and stand side by side at x 40, 220 and
        // 448; the EQ goes beneath them.
        DrawInputLevelSection(dc, input, 100 + dy);
        DrawCompressorSection(dc, input, 100 + dy);
        DrawConfigurationSection(dc, input, 100 + dy);
        DrawInputEqSection(dc, input, 250 + dy);
    }
}

void RuvoDataPrint::DrawOutputPairPage(wxDC& dc, int first)
{
    DrawPageHeader(dc);
    for (int k = 0; k < 2; ++k) {
        const int output = first + k;
        const int dy = 466 * k;
        DrawOutputTitle(dc, output, 60 + dy);
        // Without detailed output a channel shows only its title and the short level section.
        if (IsDetailedOutput()) {
            DrawOutputLevelSection(dc, output, 98 + dy);
            DrawLimiterSection(dc, output, 98 + dy);
            DrawXoverSection(dc, output, 98 + dy);
            // Dynamic EQ shares x 403 with the crossover section, so it starts 70 units below it.
            DrawDynamicEqSection(dc, output, 168 + dy);
            DrawOutputEqSection(dc, output, 356 + dy);
        } else {
            DrawOutputLevelShortSection(dc, output, 98 + dy);
        }
    }
}

void RuvoDataPrint::DrawGraphPage(wxDC& dc)
{
    DrawPageHeader(dc);
    const bool detailed = IsDetailedOutput();
    // The builder gets the same detail flag that decides below whether the two output boxes
    // appear.
    ReportGraphBuilder builder(m_node, m_data, detailed);
    sonvia::DrawResponseGraph(dc, *m_options, *m_node, builder);
    const int channels = IsFourChannel() ? 4 : 2;
    std::vector<sonvia::LegendEntry> legend;
    // Entries step by 40: channel 1 spans 2 to 22, channel 4 spans 122 to 142.
    for (int k = 0; k < channels; ++k)
        legend.push_back({wxString::Format("Channel %d", k + 1), 2.0 + 40 * k, 22.0 + 40 * k, k + 1});
    sonvia::DrawGraphLegend(dc, *m_options, legend);
    sonvia::DrawIncludeBox(dc, *m_options, 28, m_node->m_includeInputStaticEq, "Include Input Static EQ");
    if (detailed) {
        sonvia::DrawIncludeBox(dc, *m_options, 73, m_node->m_includeOutputGains, "Include Ouput Gains");
        sonvia::DrawIncludeBox(dc, *m_options, 128, m_node->m_includeOutputEq, "Include Output EQ");
    }
    DrawDevicePropertiesSection(dc);
    DrawEnvironmentSection(dc);
}

void RuvoDataPrint::DrawInputTitle(wxDC& dc, int input, int y)
{
    Draw(dc, 40, y,
         sonvia::ChannelTitle("IN ", sonvia::ChannelNumberLabels, input, m_data->Inputs[input].Name, 680));
}

void RuvoDataPrint::DrawInputLevelSection(wxDC& dc, int input, int y)
{
    const CRuvoinputch& in = m_data->Inputs[input];
    Draw(dc, 40, y, sonvia::InputLevelSection(in.Level, in.Delay, kSampleRate));
}

void RuvoDataPrint::DrawCompressorSection(wxDC& dc, int input, int y)
{
    Draw(dc, 220, y,
         sonvia::CompSection("COMPRESSOR", m_data->Inputs[input].Comp, sonvia::FormatThresholdMinus44, 100));
}

void RuvoDataPrint::DrawConfigurationSection(wxDC& dc, int input, int y)
{
    // Mode and ganging are stored per channel pair, so inputs 0 and 1 show the same values, as do
    // 2 and 3.
    const bool low = input < 2;
    const int mode = (low ? m_data->Ch12Mode : m_data->Ch34Mode).value;
    const int inGang = (low ? m_data->Ch12InGang : m_data->Ch34InGang).value;
    const int outGang = (low ? m_data->Ch12OutGang : m_data->Ch34OutGang).value;
    // Values other than 1 and 2 read as Stereo; likewise a gang value other than 1 shows dashes.
    const wxString modeText = mode == 2 ? "Bridge" : mode == 1 ? "Parallel" : "Stereo";
    Draw(dc, 448, y,
         sonvia::SingleColumn("CONFIGURATION",
                              {{"Mode     ", {modeText}},
                               {"Gange In ", {inGang == 1 ? "Yes" : "---"}},
                               {"Gange Out", {outGang == 1 ? "Yes" : "---"}}},
                              115, 70));
}

void RuvoDataPrint::DrawInputEqSection(wxDC& dc, int input, int y)
{
    Draw(dc, 40, y, sonvia::StaticEqSection(m_data->Inputs[input].StaticEq, 90, sonvia::EqShapeOption(m_node)));
}

void RuvoDataPrint::DrawOutputTitle(wxDC& dc, int output, int y)
{
    Draw(dc, 40, y,
         sonvia::ChannelTitle("OUT ", sonvia::ChannelNumberLabels, output, m_data->Outputs[output].Name, 680));
}

void RuvoDataPrint::DrawOutputLevelSection(wxDC& dc, int output, int y)
{
    const CRuvooutputch& out = m_data->Outputs[output];
    Draw(dc, 40, y, sonvia::OutputLevelSection(out.Level, out.Delay, kSampleRate, true));
}

void RuvoDataPrint::DrawOutputLevelShortSection(wxDC& dc, int output, int y)
{
    const CRuvooutputch& out = m_data->Outputs[output];
    Draw(dc, 40, y, sonvia::OutputLevelSection(out.Level, out.Delay, kSampleRate, false));
}

void RuvoDataPrint::DrawLimiterSection(wxDC& dc, int output, int y)
{
    // Uses the same section builder as the compressor, but with its own threshold formatter.
    Draw(dc, 213, y, sonvia::CompSection("LIMITER", m_data->Outputs[output].Comp, sonvia::FormatThresholdMinus23, 80));
}

void RuvoDataPrint::DrawXoverSection(wxDC& dc, int output, int y)
{
    Draw(dc, 403, y, sonvia::XoverSection(m_data->Outputs[output].Xover));
}

void RuvoDataPrint::DrawDynamicEqSection(wxDC& dc, int output, int y)
{
    Draw(dc, 403, y,
         sonvia::DynamicEqSection(m_data->Outputs[output].DynamicEq, 80, false, sonvia::EqShapeOption(m_node)));
}

void RuvoDataPrint::DrawOutputEqSection(wxDC& dc, int output, int y)
{
    Draw(dc, 40, y, sonvia::StaticEqSection(m_data->Outputs[output].StaticEq, 90, sonvia::EqShapeOption(m_node)));
}

void RuvoDataPrint::DrawDevicePropertiesSection(wxDC& dc)
{
    const CRuvoconfig& config = m_data->Config;
    const int type = m_data->GetType();
    // Supply and temperature texts depend on the device type as well as on the data, and the
    // network ID text on the node's data state.
    std::vector<ReportSection::Row> rows = {
        {"Device Name", {config.GetName()}},
        {"Device Group", {wxString()}},
        {"Network Device ID", {sonvia::NetworkIdText(m_node->GetDataState(), config.CfgDeviceId.value)}},
        {"Voltage Supply(%)", {m_data->GetSupplyText(type)}},
        {"Temperature(" + kDegree + "C)", {m_data->GetStatusText(type)}},
        {"Average Power Protection", {config.Cfg37.value != 0 ? "RMS PROT." : "Normal"}},
        {"Ch.1-2 Overload", {NormalOr(config.CfgOverloadA.value, "OVERLOAD")}}};
    // Appended last, so a four-channel type has eight rows and a two-channel type seven.
    if (IsFourChannel())
        rows.push_back({"Ch.3-4 Overload", {NormalOr(config.CfgOverloadB.value, "OVERLOAD")}});
    Draw(dc, 60, 700, sonvia::SingleColumn("DEVICE PROPERTIES", std::move(rows), 100, 160));
}

void RuvoDataPrint::DrawEnvironmentSection(wxDC& dc)
{
    const CRuvoconfig& config = m_data->Config;
    // Shares y 700 with the device properties, which start at x 60.
    Draw(dc, 360, 700, sonvia::EnvironmentSection(config.CfgAirTemp.value, config.CfgAirTempUnit.value));
}
