#include "report/CoreDataPrint.h"

#include <wx/dcmemory.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/EqTypeCapability.h"
#include "devices/LabelLists.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "net/CDeviceNode.h"
#include "report/PrintOptions.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"
#include "widgets/KitFont.h"

wxIMPLEMENT_DYNAMIC_CLASS(CoreDataPrint, DeviceDataPrint);

using sonvia::ReportSection;

namespace {

const wxString kNotApplicable = " ------ ";
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");
constexpr double kSampleRate = 96000.0;
constexpr int kOutLow = 128;

bool InRange(int type, int first, int last)
{
    return type >= first && type <= last;
}

// Types 0 to 9, and the types whose detailed report adds the dynamic EQ.
bool HasDynamicEqInDetail(int type)
{
    return type == 10 || type == 11 || InRange(type, 32, 41) || type == 45;
}

int ShapeOption()
{
    sonvia::MainWindow* main = sonvia::GetMainFrame();
    return main ? main->GetViewState().GetSettings().m_shapeDisplay : 0;
}

wxString OnOff(int value)
{
    return value != 0 ? "On" : "Off";
}

wxString Polarity(int value)
{
    return value != 0 ? "180" + kDegree : "0" + kDegree;
}

wxFont HeaderFont(wxFontStyle style)
{
    wxFont font = sonvia::KitFont(11, wxFONTWEIGHT_BOLD);
    font.SetFamily(wxFONTFAMILY_SWISS);
    font.SetStyle(style);
    font.SetUnderlined(true);
    return font;
}

ReportSection Single(const wxString& title, std::vector<ReportSection::Row> rows)
{
    ReportSection section;
    section.columns = {title};
    section.rows = std::move(rows);
    return section;
}

} // namespace

void CoreDataPrint::TakeData(CDeviceData* data)
{
    m_data = dynamic_cast<CCoreDeviceData*>(data);
}

bool CoreDataPrint::IsDetailed()
{
    sonvia::MainWindow* main = sonvia::GetMainFrame();
    if (main == nullptr)
        return false;
    const COptions& options = main->GetViewState().GetOptions();
    return options.m_advancedMode != 0 && options.m_accessLevel >= 2;
}

bool CoreDataPrint::HasHighOutput(int type)
{
    return InRange(type, 0, 5) || type == 10 || type == 32 || type == 34 || type == 37 || type == 40 || type == 45;
}

bool CoreDataPrint::IsPrintable() const
{
    return m_node->GetDataState() != CDeviceNode::kDemo && !m_node->IsCorrupted();
}

int CoreDataPrint::GetPageCount()
{
    if (m_node == nullptr || m_data == nullptr || m_options == nullptr)
        return 0;
    if (!IsPrintable())
        return 1;
    const int graph = m_options->includeGraph ? 1 : 0;
    return 1 + graph + (m_options->part == 2 ? 1 : 0);
}

void CoreDataPrint::PrintPage(wxDC& dc, int page)
{
    if (page < 0 || page >= GetPageCount())
        return;
    if (!IsPrintable()) {
        DrawNotPrintablePage(dc);
        return;
    }
    const int type = m_node->GetTypeCode();
    const bool full = IsDetailed() || InRange(type, 0, 9);
    const bool graph = m_options->includeGraph;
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
    if (m_node->GetDataState() == CDeviceNode::kDemo)
        left = "DEMO < ID:" + id + " > ";
    else
        left = m_data->GetDeviceName() + " < ID:" + id + " > " + "- Preset: " + m_data->GetCurrentPresetTitle();
    sonvia::DrawReportText(dc, *m_options, 0, 0, 120, 20, left, HeaderFont(wxFONTSTYLE_NORMAL));
    sonvia::MainWindow* main = sonvia::GetMainFrame();
    const wxString model = main ? main->GetViewState().GetDeviceTypes().GetTypeName(m_node->GetTypeCode())
                                : m_node->GetTypeName();
    sonvia::DrawReportText(dc, *m_options, 120, 0, 70, 20, "*" + model + "*", HeaderFont(wxFONTSTYLE_ITALIC), true);
}

void CoreDataPrint::DrawNotPrintablePage(wxDC& dc)
{
    DrawPageHeader(dc);
    wxFont font = sonvia::KitFont(11);
    font.SetFamily(wxFONTFAMILY_SWISS);
    sonvia::DrawReportText(dc, *m_options, 40, 40, 120, 20, "Device is not printable!", font);
}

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
    Place(kPassFilter, 40, 344);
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
    const wxFont font = sonvia::KitFont(8);
    sonvia::DrawReportBox(dc, *m_options, 67, 40, m_node->m_plotRange == 0);
    sonvia::DrawReportText(dc, *m_options, 72, 40, 50, 20, "+20dB/-20dB", font);
    sonvia::DrawReportBox(dc, *m_options, 107, 40, m_node->m_plotRange == 1);
    sonvia::DrawReportText(dc, *m_options, 112, 40, 50, 20, "+20dB/-60dB", font);

    sonvia::MainWindow* main = sonvia::GetMainFrame();
    const COptions* access = main ? &main->GetViewState().GetOptions() : nullptr;
    {
        // Drawn black on white into a 24-bit bitmap, copied one pixel to one unit.
        wxBitmap bitmap(750, 400, 24);
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        ReportGraphBuilder builder(m_node, m_data, false, access ? access->m_accessLevel : 0);
        builder.Draw(memory, fullGraph);
        memory.SelectObject(wxNullBitmap);
        dc.DrawBitmap(bitmap, 0, 200, false);
    }

    if (access != nullptr && access->m_advancedMode == 1 && access->m_accessLevel >= 2) {
        sonvia::DrawReportText(dc, *m_options, 2, 153, 50, 20, "Output Low", font);
        sonvia::DrawReportRule(dc, *m_options, 18, 152, 15, 1);
        sonvia::DrawReportText(dc, *m_options, 45, 153, 50, 20, "Output High", font);
        sonvia::DrawReportRule(dc, *m_options, 62, 152, 15, 2);
        const struct {
            double box;
            bool on;
            const char* text;
        } includes[] = {{48, m_node->m_includeInputStaticEq, "Include Input Static EQ"},
                        {88, m_node->m_includeOutputGains, "Include Ouput Gains"},
                        {128, m_node->m_includeOutputEq, "Include Output EQ"}};
        for (const auto& include : includes) {
            sonvia::DrawReportBox(dc, *m_options, include.box, 165, include.on);
            sonvia::DrawReportText(dc, *m_options, include.box + 5, 165, 50, 20, include.text, font);
        }
    }
    Place(kDeviceProperties, 40, 800);
    DrawDevicePropertiesSection(dc);
}

void CoreDataPrint::Draw(wxDC& dc, Slot slot, const ReportSection& section)
{
    sonvia::DrawSection(dc, *m_options, m_positions[slot].x, m_positions[slot].y, section);
}

void CoreDataPrint::DrawInputTitle(wxDC& dc)
{
    sonvia::DrawTitleSection(dc, *m_options, m_positions[kInputTitle].y, "INPUT");
}

void CoreDataPrint::DrawOutputTitle(wxDC& dc, int kind, int y)
{
    sonvia::DrawTitleSection(dc, *m_options, y, kind == kOutLow ? "OUT LOW" : "OUT HIGH");
}

void CoreDataPrint::DrawInputLevelSection(wxDC& dc)
{
    const int type = m_node->GetTypeCode();
    const CCoreinputch& in = m_data->Inputs[0];
    const CDelay& delay = in.Delay;
    ReportSection::Row gain;
    if (InRange(type, 0, 9))
        gain = {"Analog Gain", {sonvia::FormatLevel(in.Level.Gain.value)}};
    else if (HasDynamicEqInDetail(type))
        gain = {wxString(), {wxString()}};
    ReportSection::Row polarity;
    if (InRange(type, 0, 9) || type == 11 || type == 33 || type == 35 || type == 36 || type == 38 || type == 39 ||
        type == 41)
        polarity = {"Polarity", {Polarity(in.Level.Pol.value)}};
    else if (type == 10 || type == 32 || type == 34 || type == 37 || type == 40 || type == 45)
        polarity = {wxString(), {wxString()}};
    Draw(dc, kInputLevel,
         Single("LEVEL",
                {{"Level", {sonvia::FormatLevel(in.Level.Level.value)}},
                 gain,
                 {"Mute", {OnOff(in.Level.Mute.value)}},
                 polarity,
                 {"Delay", {sonvia::FormatDelay(delay.Dly.value, delay.Temp.value, delay.DUnit.value, kSampleRate)}},
                 {"Delay Unit", {sonvia::LabelText(sonvia::DelayUnitLabels, delay.DUnit.value)}}}));
}

namespace {

ReportSection CompSection(const wxString& title, const CComp& comp)
{
    const bool limiter = comp.Limiter.value != 0;
    return Single(title, {{"Threshold", {sonvia::FormatThresholdMinus44(comp.MaxThresh.value)}},
                          {"Attack Time", {sonvia::FormatAttack(comp.Atk.value)}},
                          {"Release Time", {sonvia::FormatRelease(comp.Rel.value)}},
                          {"Comp/Limiter", {limiter ? "Limiter" : "Comp"}},
                          {"Ratio", {limiter ? kNotApplicable : sonvia::GetRatioLabel(comp.Ratio.value)}}});
}

ReportSection StaticEqSection(const CStaticEq& eq)
{
    ReportSection section;
    section.rows = {{"Freq", {}}, {"Gain", {}}, {"Shape", {}}, {"Slope", {}}, {"Type", {}}, {"bypass", {}}};
    const int option = ShapeOption();
    for (size_t k = 0; k < 5; ++k) {
        const CParEq& band = eq.Bands[k];
        const int type = band.Type.value;
        const sonvia::EqTypeCapability cap = sonvia::GetEqTypeCapability(type);
        section.columns.push_back(wxString::Format("EQ%d", static_cast<int>(k) + 1));
        const auto value = [](bool shown, const wxString& text) { return shown ? text : kNotApplicable; };
        section.rows[0].cells.push_back(value(cap.freq, sonvia::FormatFreq(band.Freq.value)));
        section.rows[1].cells.push_back(value(cap.gain, sonvia::FormatGain(band.Gain.value)));
        section.rows[2].cells.push_back(value(cap.band, sonvia::FormatEqShape(band.Band.value, type, option)));
        section.rows[3].cells.push_back(value(cap.slope, sonvia::FormatSlope(band.Slope.value)));
        section.rows[4].cells.push_back(sonvia::LabelText(sonvia::EqTypeLabels, type));
        section.rows[5].cells.push_back(band.Flat.value != 0 ? "yes" : "no");
    }
    return section;
}

} // namespace

void CoreDataPrint::DrawCompressorSection(wxDC& dc)
{
    Draw(dc, kCompressor, CompSection("COMPRESSOR", m_data->Inputs[0].Comp));
}

void CoreDataPrint::DrawLimiterSection(wxDC& dc, int output)
{
    Draw(dc, kLimiter, CompSection("LIMITER", m_data->Outputs[output == 2 ? 1 : 0].Comp));
}

void CoreDataPrint::DrawInputEqSection(wxDC& dc)
{
    Draw(dc, kInputEq, StaticEqSection(m_data->Inputs[0].StaticEq));
}

void CoreDataPrint::DrawOutputEqSection(wxDC& dc, int output)
{
    Draw(dc, kOutputEq, StaticEqSection(m_data->Outputs[output == 2 ? 1 : 0].StaticEq));
}

void CoreDataPrint::DrawDynamicEqSection(wxDC& dc)
{
    ReportSection section;
    section.rows = {{"Freq", {}},      {"Gain", {}},        {"Band", {}},        {"Type", {}},  {"Threshold", {}},
                    {"Time", {}},      {"Above/Below", {}}, {"Side/Normal", {}}, {"On/Off", {}}};
    const int option = ShapeOption();
    for (size_t k = 0; k < 3; ++k) {
        const CDynEq& band = m_data->Inputs[0].DynamicEq.Bands[k];
        const int type = band.Type.value;
        section.columns.push_back(wxString::Format("DEQ EQ%d", static_cast<int>(k) + 1));
        const wxString cells[] = {
            sonvia::FormatFreq(band.Freq.value),
            sonvia::FormatGain(band.Gain.value),
            type == 0 ? sonvia::FormatDynEqShape(band.Band.value, type, option) : kNotApplicable,
            sonvia::LabelText(sonvia::DynEqShapeLabels, type),
            sonvia::FormatDynEqThreshold(band.Thr.value),
            sonvia::LabelText(sonvia::DynEqTimeLabels, sonvia::DynEqTimeClass(band.Atk.value)),
            band.Inv.value == 1 ? "Above" : "Below",
            band.Side.value == 0 ? "Normal" : "Side",
            band.Byp.value == 1 ? "On" : "Off"};
        for (size_t r = 0; r < section.rows.size(); ++r)
            section.rows[r].cells.push_back(cells[r]);
    }
    Draw(dc, kDynamicEq, section);
}

void CoreDataPrint::DrawOutputLevelSection(wxDC& dc, int output)
{
    const CCoreoutputch& out = m_data->Outputs[output == 2 ? 1 : 0];
    const CDelay& delay = out.Delay;
    Draw(dc, kOutputLevel,
         Single("LEVEL",
                {{"Level Trim", {sonvia::FormatLevelTrim(out.Level.Level.value)}},
                 {"Level", {sonvia::FormatLevel(out.Level.Gain.value)}},
                 {"Mute", {OnOff(out.Level.Mute.value)}},
                 {"Polarity", {Polarity(out.Level.Pol.value)}},
                 {"Delay", {sonvia::FormatDelay(delay.Dly.value, delay.Temp.value, delay.DUnit.value, kSampleRate)}},
                 {"Delay Unit", {sonvia::LabelText(sonvia::DelayUnitLabels, delay.DUnit.value)}}}));
}

void CoreDataPrint::DrawOutputLevelShortSection(wxDC& dc, int output)
{
    const CCoreoutputch& out = m_data->Outputs[output == 2 ? 1 : 0];
    Draw(dc, kShortLevel,
         Single("LEVEL", {{"Level Trim", {sonvia::FormatLevelTrim(out.Level.Level.value)}},
                          {"Mute", {OnOff(out.Level.Mute.value)}}}));
}

void CoreDataPrint::DrawXoverSection(wxDC& dc, int output)
{
    const CXover& xover = m_data->Outputs[output == 2 ? 1 : 0].Xover;
    ReportSection section;
    section.columns = {"XOVER1", "XOVER2"};
    section.rows = {{"Freq", {}}, {"Type", {}}};
    for (const CXovEq& filter : xover.Filters) {
        section.rows[0].cells.push_back(sonvia::FormatFreq(filter.Freq.value));
        section.rows[1].cells.push_back(sonvia::LabelText(sonvia::XoverTypeLabels, filter.Type.value));
    }
    Draw(dc, kXover, section);
}

void CoreDataPrint::DrawHighPassSection(wxDC& dc)
{
    Draw(dc, kPassFilter, Single("HPF", {{"Freq", {sonvia::FormatFreq(m_data->Outputs[0].Xover.Filters[0].Freq.value)}}}));
}

void CoreDataPrint::DrawLowPassSection(wxDC& dc)
{
    Draw(dc, kPassFilter, Single("LPF", {{"Freq", {sonvia::FormatFreq(m_data->Outputs[0].Xover.Filters[1].Freq.value)}}}));
}

void CoreDataPrint::DrawDevicePropertiesSection(wxDC& dc)
{
    const CCoreconfig& config = m_data->Config;
    const int type = m_data->GetType();
    wxString id = wxString::Format("%d", config.CfgDeviceId.value);
    if (m_node->GetDataState() == CDeviceNode::kVirtual)
        id = "Virtual Device (" + id + ")";
    ReportSection section = Single("DEVICE PROPERTIES",
                                   {{"Device Name", {config.GetName()}},
                                    {"Device Group", {wxString()}},
                                    {"Network Device ID", {id}},
                                    {"Voltage Supply(%)", {m_data->GetSupplyText(type)}},
                                    {"Temperature(" + kDegree + "C)", {m_data->GetStatusText(type)}},
                                    {"Ampl. Overload", {config.CfgOverload.value != 0 ? "OVERLOAD" : "Normal"}},
                                    {wxString(), {wxString()}}});
    section.rowLabelWidth = 160;
    Draw(dc, kDeviceProperties, section);
}

void CoreDataPrint::DrawEnvironmentSection(wxDC& dc)
{
    const CCoreconfig& config = m_data->Config;
    Draw(dc, kEnvironment,
         Single("ENVIROMENTAL PARAMETER",
                {{"Temperature", {sonvia::FormatTemperature(config.CfgAirTemp.value, config.CfgAirTempUnit.value)}},
                 {"Temp. Unit", {sonvia::LabelText(sonvia::TemperatureUnitLabels, config.CfgAirTempUnit.value)}}}));
}
