/*
 * Lays out the settings of one device as report pages and draws them. TakeData supplies the device
 * data, GetPageCount decides how many pages exist, and PrintPage picks the page from the chosen
 * part and the graph option. A page method sets a slot's position with Place and then calls the
 * section method, which builds a ReportSection from the data and hands it to Draw; Draw reads the
 * position back from m_positions, so Place has to come first. The node's type code and IsDetailed
 * select which sections appear.
 */
#include "report/CoreDataPrint.h"


#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/EqTypeCapability.h"
#include "devices/LabelLists.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "net/CDeviceNode.h"
#include "report/FamilySections.h"
#include "report/PrintOptions.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"
#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(CoreDataPrint, DeviceDataPrint);

using sonvia::ReportSection;

namespace {

const wxString kDegree = wxString::FromUTF8("\xC2\xB0");
// Handed to the delay formatting of both the input and the output level sections.
constexpr double kSampleRate = 96000.0;
// The title kind for "OUT LOW". It is separate from the output number, where 1 is the low output
// and 2 the high one.
constexpr int kOutLow = 128;

// Both ends are included.
bool InRange(int type, int first, int last)
{
    return type >= first && type <= last;
}

// Types 0 to 9, and the types whose detailed report adds the dynamic EQ.
bool HasDynamicEqInDetail(int type)
{
    // Types 0 to 9 give false here; the callers test that range on their own, because those types
    // do not depend on the detailed mode for this section.
    return type == 10 || type == 11 || InRange(type, 32, 41) || type == 45;
}

ReportSection Single(const wxString& title, std::vector<ReportSection::Row> rows)
{
    return sonvia::SingleColumn(title, std::move(rows));
}

} // namespace

void CoreDataPrint::TakeData(CDeviceData* data)
{
    // Data of another class leaves m_data null, and GetPageCount then reports no pages.
    m_data = dynamic_cast<CCoreDeviceData*>(data);
}

bool CoreDataPrint::IsDetailed() const
{
    sonvia::MainWindow* main = sonvia::MainWindowOf(m_node);
    // Without a main window there are no options to read, so the report falls back to the short
    // form.
    if (main == nullptr)
        return false;
    const COptions& options = main->GetViewState().GetOptions();
    return options.m_advancedMode != 0 && options.m_accessLevel >= 2;
}

// Decides whether the outputs page gets a second, "OUT HIGH" block. Types 6 to 9, for example,
// have only the low one.
bool CoreDataPrint::HasHighOutput(int type)
{
    return InRange(type, 0, 5) || type == 10 || type == 32 || type == 34 || type == 37 || type == 40 || type == 45;
}

bool CoreDataPrint::IsPrintable() const
{
    // Dereferences m_node without a check; GetPageCount tests it for null before calling this, and
    // PrintPage calls GetPageCount first.
    return m_node->GetDataState() != CDeviceNode::kDemo && !m_node->IsCorrupted();
}

int CoreDataPrint::GetPageCount()
{
    // The node, data and options must all be set before anything is drawn; PrintPage relies on
    // this zero to stay away from null pointers.
    if (m_node == nullptr || m_data == nullptr || m_options == nullptr)
        return 0;
    // The single page that PrintPage fills with the not-printable message, whatever part or graph
    // option is chosen.
    if (!IsPrintable())
        return 1;
    const int graph = m_options->includeGraph == 1 ? 1 : 0;
    // Part 2 prints inputs and outputs, so it has one page more than a single part: with the graph
    // it gives 3 pages, while part 0 or 1 with the graph gives 2.
    return 1 + graph + (m_options->part == 2 ? 1 : 0);
}

void CoreDataPrint::PrintPage(wxDC& dc, int page)
{
    // Pages count from 0. This test also covers the missing node, data or options, since the count
    // is then 0.
    if (page < 0 || page >= GetPageCount())
        return;
    if (!IsPrintable()) {
        DrawNotPrintablePage(dc);
        return;
    }
    const int type = m_node->GetTypeCode();
    // Types 0 to 9 get the full graph in either mode, other types only in the detailed one.
    const bool full = IsDetailed() || InRange(type, 0, 9);
    const bool graph = m_options->includeGraph == 1;
    // The graph always follows the settings pages: page 1 for a single part, page 2 when both
    // parts are printed. These cases have to agree with the sum in GetPageCount.
    switch (m_options->part) {
    case 0:
    case 1:
        if (page == 0)
            m_options->part == 0 ? DrawInputsPage(dc) : DrawOutputsPage(dc);
        else if (page == 1 && graph)
            DrawGraphPage(dc, full);
        break;
    case 2:
        if (page == 0)
            DrawInputsPage(dc);
        else if (page == 1)
            DrawOutputsPage(dc);
        else if (page == 2 && graph)
            DrawGraphPage(dc, full);
        break;
    default:
        break;
    }
}

void CoreDataPrint::DrawPageHeader(wxDC& dc)
{
    const wxString id = wxString::Format("%d", m_node->GetNickname());
    wxString left;
    // A demo node shows only its ID; the device name and preset title are read from m_data in the
    // other case, which includes corrupted data.
    if (m_node->GetDataState() == CDeviceNode::kDemo)
        left = "DEMO < ID:" + id + " > ";
    else
        left = m_data->GetDeviceName() + " < ID:" + id + " > " + "- Preset: " + m_data->GetCurrentPresetTitle();
    sonvia::DrawHeaderTexts(dc, *m_options, left, "*" + sonvia::ModelName(*m_node) + "*");
}

void CoreDataPrint::DrawNotPrintablePage(wxDC& dc)
{
    DrawPageHeader(dc);
    wxFont font = sonvia::KitFont(11);
    font.SetFamily(wxFONTFAMILY_SWISS);
    sonvia::DrawReportText(dc, *m_options, 40, 40, 120, 20, "Device is not printable!", font);
}

// Sections have fixed positions, so one that is left out leaves a gap and the later ones do not
// move up. A type 3 device in the short form has no compressor at x 40, yet its dynamic EQ still
// stands at x 260.
void CoreDataPrint::DrawInputsPage(wxDC& dc)
{
    const int type = m_node->GetTypeCode();
    DrawPageHeader(dc);
    Place(kInputTitle, 40, 100);
    DrawInputTitle(dc);
    Place(kInputLevel, 40, 140);
    DrawInputLevelSection(dc);
    const bool detailed = IsDetailed();
    if (detailed) {
        Place(kCompressor, 40, 290);
        DrawCompressorSection(dc);
    }
    if (InRange(type, 0, 9) || (detailed && HasDynamicEqInDetail(type))) {
        Place(kDynamicEq, 260, 290);
        DrawDynamicEqSection(dc);
    }
    Place(kInputEq, 40, 490);
    DrawInputEqSection(dc);
    Place(kEnvironment, 40, 690);
    DrawEnvironmentSection(dc);
}

// The detailed form draws level, limiter, crossover and EQ for each output; the short form draws
// only trim and mute, then one pass filter. Both put the low output first and add the high one
// only when HasHighOutput allows it.
void CoreDataPrint::DrawOutputsPage(wxDC& dc)
{
    const int type = m_node->GetTypeCode();
    const bool high = HasHighOutput(type);
    DrawPageHeader(dc);
    if (IsDetailed()) {
        DrawOutputTitle(dc, kOutLow, 70);
        struct Block {
            Slot slot;
            int x, y;
            void (CoreDataPrint::*draw)(wxDC&, int);
        };
        // One table serves both outputs, so a section added here appears in the low and the high
        // block. The y values are those of the low block.
        static constexpr Block kBlocks[] = {
            {kOutputLevel, 40, 110, &CoreDataPrint::DrawOutputLevelSection},
            {kLimiter, 260, 110, &CoreDataPrint::DrawLimiterSection},
            {kXover, 40, 260, &CoreDataPrint::DrawXoverSection},
            {kOutputEq, 40, 340, &CoreDataPrint::DrawOutputEqSection},
        };
        for (const Block& b : kBlocks) {
            Place(b.slot, b.x, b.y);
            (this->*b.draw)(dc, 1);
        }
        if (!high)
            return;
        DrawOutputTitle(dc, 0, 500);
        for (const Block& b : kBlocks) {
            // Reuses the same slots 430 lower, the distance between the titles at 70 and 500: the
            // level section moves from 110 to 540. The low block is already drawn, so overwriting
            // its positions is harmless.
            Place(b.slot, b.x, b.y + 430);
            (this->*b.draw)(dc, 2);
        }
        Place(kEnvironment, 40, 930);
        DrawEnvironmentSection(dc);
        return;
    }
    DrawOutputTitle(dc, kOutLow, 100);
    Place(kShortLevel, 40, 140);
    DrawOutputLevelShortSection(dc, 1);
    if (high) {
        DrawOutputTitle(dc, 0, 222);
        Place(kShortLevel, 40, 262);
        DrawOutputLevelShortSection(dc, 2);
    }
    // The filter and environment positions are the same with or without a high output.
    Place(kPassFilter, 40, 344);
    // Types 0 to 5 show a high-pass and 6 to 9 a low-pass; any other type gets no filter section
    // in the short form.
    if (InRange(type, 0, 5))
        DrawHighPassSection(dc);
    else if (InRange(type, 6, 9))
        DrawLowPassSection(dc);
    Place(kEnvironment, 40, 464);
    DrawEnvironmentSection(dc);
}

void CoreDataPrint::DrawGraphPage(wxDC& dc, bool fullGraph)
{
    DrawPageHeader(dc);
    sonvia::MainWindow* main = sonvia::MainWindowOf(m_node);
    // Null without a main window: the builder then gets access level 0, and the legend and include
    // boxes are skipped.
    const COptions* access = main ? &main->GetViewState().GetOptions() : nullptr;
    ReportGraphBuilder builder(m_node, m_data, false, access ? access->m_accessLevel : 0);
    sonvia::DrawResponseGraph(dc, *m_options, *m_node, builder, fullGraph);

    if (access != nullptr && access->m_advancedMode == 1 && access->m_accessLevel >= 2) {
        const sonvia::LegendEntry legend[] = {{"Output Low", 2, 18, 1}, {"Output High", 45, 62, 2}};
        sonvia::DrawGraphLegend(dc, *m_options, legend);
        // These boxes show the node's own include settings.
        sonvia::DrawIncludeBox(dc, *m_options, 48, m_node->m_includeInputStaticEq, "Include Input Static EQ");
        sonvia::DrawIncludeBox(dc, *m_options, 88, m_node->m_includeOutputGains, "Include Ouput Gains");
        sonvia::DrawIncludeBox(dc, *m_options, 128, m_node->m_includeOutputEq, "Include Output EQ");
    }
    Place(kDeviceProperties, 40, 800);
    DrawDevicePropertiesSection(dc);
}

void CoreDataPrint::Draw(wxDC& dc, Slot slot, const ReportSection& section)
{
    // Uses whatever position the slot was given last, so a section drawn without a fresh Place
    // would land where the previous page or block put it.
    sonvia::DrawSection(dc, *m_options, m_positions[slot].x, m_positions[slot].y, section);
}

void CoreDataPrint::DrawInputTitle(wxDC& dc)
{
    // Only the y of the slot is used; the x given to Place has no effect on the title.
    sonvia::DrawTitleSection(dc, *m_options, m_positions[kInputTitle].y, "INPUT");
}

void CoreDataPrint::DrawOutputTitle(wxDC& dc, int kind, int y)
{
    sonvia::DrawTitleSection(dc, *m_options, y, kind == kOutLow ? "OUT LOW" : "OUT HIGH");
}

// Builds the same six rows for each type and varies only what the gain and polarity rows hold.
// Type 3 shows both, type 11 shows polarity with a blank gain row, and type 10 has both blank.
void CoreDataPrint::DrawInputLevelSection(wxDC& dc)
{
    const int type = m_node->GetTypeCode();
    const CCoreinputch& in = m_data->Inputs[0];
    const CDelay& delay = in.Delay;
    ReportSection::Row gain;
    // Only types 0 to 9 print the analog gain. The types in HasDynamicEqInDetail get a row with
    // empty texts instead, and other types keep the default-constructed row.
    if (InRange(type, 0, 9))
        gain = {"Analog Gain", {sonvia::FormatLevel(in.Level.Gain.value)}};
    else if (HasDynamicEqInDetail(type))
        gain = {wxString(), {wxString()}};
    ReportSection::Row polarity;
    // The two type lists must not overlap, and a new type has to be added to one of them to get a
    // polarity row or an explicitly blank one.
    if (InRange(type, 0, 9) || type == 11 || type == 33 || type == 35 || type == 36 || type == 38 || type == 39 ||
        type == 41)
        polarity = {"Polarity", {sonvia::PolarityText(in.Level.Pol.value)}};
    else if (type == 10 || type == 32 || type == 34 || type == 37 || type == 40 || type == 45)
        polarity = {wxString(), {wxString()}};
    Draw(dc, kInputLevel,
         Single("LEVEL",
                {{"Level", {sonvia::FormatLevel(in.Level.Level.value)}},
                 gain,
                 {"Mute", {sonvia::OnOffText(in.Level.Mute.value)}},
                 polarity,
                 {"Delay", {sonvia::FormatDelay(delay.Dly.value, delay.Temp.value, delay.DUnit.value, kSampleRate)}},
                 {"Delay Unit", {sonvia::LabelText(sonvia::DelayUnitLabels, delay.DUnit.value)}}}));
}

void CoreDataPrint::DrawCompressorSection(wxDC& dc)
{
    Draw(dc, kCompressor,
         sonvia::CompSection("COMPRESSOR", m_data->Inputs[0].Comp, sonvia::FormatThresholdMinus44, 100));
}

void CoreDataPrint::DrawLimiterSection(wxDC& dc, int output)
{
    // Output 2 reads Outputs[1]; any other number reads Outputs[0]. The other output sections
    // choose their channel the same way.
    const CComp& comp = m_data->Outputs[output == 2 ? 1 : 0].Comp;
    Draw(dc, kLimiter, sonvia::CompSection("LIMITER", comp, sonvia::FormatThresholdMinus44, 100));
}

void CoreDataPrint::DrawInputEqSection(wxDC& dc)
{
    Draw(dc, kInputEq, sonvia::StaticEqSection(m_data->Inputs[0].StaticEq, 100, sonvia::EqShapeOption(m_node)));
}

void CoreDataPrint::DrawOutputEqSection(wxDC& dc, int output)
{
    const CStaticEq& eq = m_data->Outputs[output == 2 ? 1 : 0].StaticEq;
    Draw(dc, kOutputEq, sonvia::StaticEqSection(eq, 100, sonvia::EqShapeOption(m_node)));
}

void CoreDataPrint::DrawDynamicEqSection(wxDC& dc)
{
    Draw(dc, kDynamicEq,
         sonvia::DynamicEqSection(m_data->Inputs[0].DynamicEq, 100, true, sonvia::EqShapeOption(m_node)));
}

void CoreDataPrint::DrawOutputLevelSection(wxDC& dc, int output)
{
    const CCoreoutputch& out = m_data->Outputs[output == 2 ? 1 : 0];
    ReportSection section = sonvia::OutputLevelSection(out.Level, out.Delay, kSampleRate, true);
    // Replaces the widths set by OutputLevelSection, so this has to happen before Draw.
    section.columnWidth = section.rowLabelWidth = 100;
    Draw(dc, kOutputLevel, section);
}

void CoreDataPrint::DrawOutputLevelShortSection(wxDC& dc, int output)
{
    const CCoreoutputch& out = m_data->Outputs[output == 2 ? 1 : 0];
    Draw(dc, kShortLevel,
         Single("LEVEL", {{"Level Trim", {sonvia::FormatLevelTrim(out.Level.Level.value)}},
                          {"Mute", {sonvia::OnOffText(out.Level.Mute.value)}}}));
}

void CoreDataPrint::DrawXoverSection(wxDC& dc, int output)
{
    Draw(dc, kXover, sonvia::XoverSection(m_data->Outputs[output == 2 ? 1 : 0].Xover));
}

void CoreDataPrint::DrawHighPassSection(wxDC& dc)
{
    // Reads filter 0 of the low output, while the low-pass section reads filter 1 of the same
    // crossover.
    Draw(dc, kPassFilter, Single("HPF", {{"Freq", {sonvia::FormatFreq(m_data->Outputs[0].Xover.Filters[0].Freq.value)}}}));
}

void CoreDataPrint::DrawLowPassSection(wxDC& dc)
{
    Draw(dc, kPassFilter, Single("LPF", {{"Freq", {sonvia::FormatFreq(m_data->Outputs[0].Xover.Filters[1].Freq.value)}}}));
}

void CoreDataPrint::DrawDevicePropertiesSection(wxDC& dc)
{
    const CCoreconfig& config = m_data->Config;
    // The type comes from the device data here, not from the node's type code that the page
    // methods use.
    const int type = m_data->GetType();
    // The text depends on the node's data state as well as on the stored ID.
    const wxString id = sonvia::NetworkIdText(m_node->GetDataState(), config.CfgDeviceId.value);
    ReportSection section = Single("DEVICE PROPERTIES",
                                   {{"Device Name", {config.GetName()}},
                                    {"Device Group", {wxString()}},
                                    {"Network Device ID", {id}},
                                    {"Voltage Supply(%)", {m_data->GetSupplyText(type)}},
                                    {"Temperature(" + kDegree + "C)", {m_data->GetStatusText(type)}},
                                    {"Ampl. Overload", {config.CfgOverload.value != 0 ? "OVERLOAD" : "Normal"}},
                                    {wxString(), {wxString()}}});
    // Wider than the 100 of the output level section, with labels such as "Temperature(°C)" and
    // "Voltage Supply(%)" to hold.
    section.rowLabelWidth = 160;
    Draw(dc, kDeviceProperties, section);
}

// Shared by the inputs and outputs pages, so each of them places kEnvironment anew at its own
// height.
void CoreDataPrint::DrawEnvironmentSection(wxDC& dc)
{
    const CCoreconfig& config = m_data->Config;
    Draw(dc, kEnvironment, sonvia::EnvironmentSection(config.CfgAirTemp.value, config.CfgAirTempUnit.value));
}
