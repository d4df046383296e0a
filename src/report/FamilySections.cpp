/*
 * Builds the tables, header texts and graph block that family report pages are made of. The
 * section builders only format model values into a ReportSection and draw nothing, so the caller
 * chooses the place and passes the result to DrawSection. The Draw functions here put their pieces
 * straight on the device context, at positions that are fixed except for the x values of legend
 * entries and include boxes. Settings that change the texts, such as the EQ shape option and the
 * access level, are read from the node's main window and fall back to 0 without one.
 */
#include "report/FamilySections.h"

#include <wx/dcmemory.h>

#include "appstate/COptions.h"
#include "appstate/CSettings.h"
#include "appstate/MainWindow.h"
#include "devices/DeviceTypeRegistry.h"
#include "devices/CDeviceData.h"
#include "devices/EqTypeCapability.h"
#include "devices/LabelLists.h"
#include "devices/common/NameWords.h"
#include "devices/scales/ValueScales.h"
#include "model/CBaseName.h"
#include "model/CComp.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CLevel.h"
#include "model/CStaticEq.h"
#include "model/CXover.h"
#include "net/CDeviceNode.h"
#include "report/PrintOptions.h"
#include "report/ReportFormat.h"
#include "report/ReportGraph.h"
#include "util/NameText.h"
#include "widgets/KitFont.h"

namespace sonvia {

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const would otherwise be local to this file.
const wxString kNotApplicable = " ------ ";

namespace {

// Decoded explicitly as UTF-8, so the sign does not depend on the encoding of the current locale.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Both header texts share this bold underlined font and differ only in the style passed in.
wxFont HeaderFont(wxFontStyle style)
{
    wxFont font = KitFont(11, wxFONTWEIGHT_BOLD);
    font.SetFamily(wxFONTFAMILY_SWISS);
    font.SetStyle(style);
    font.SetUnderlined(true);
    return font;
}

// Takes value, temperature and unit from the same CDelay, so the input and output tables format a
// delay alike.
wxString DelayText(const CDelay& delay, double sampleRate)
{
    return FormatDelay(delay.Dly.value, delay.Temp.value, delay.DUnit.value, sampleRate);
}

} // namespace

void DrawListedPage(const PageList& pages, wxDC& dc, int page)
{
    // The range is tested on the signed number, because a negative page cast to size_t would
    // become a huge index.
    if (page >= 0 && page < static_cast<int>(pages.size()))
        pages[static_cast<size_t>(page)](dc);
}

wxString OnOffText(int value)
{
    return value != 0 ? "On" : "Off";
}

wxString PolarityText(int value)
{
    return (value != 0 ? "180" : "0") + kDegree;
}

int EqShapeOption(const CDeviceNode* node)
{
    MainWindow* main = MainWindowOf(node);
    return main ? main->GetViewState().GetSettings().m_shapeDisplay : 0;
}

int CurrentAccessLevel(const CDeviceNode* node)
{
    MainWindow* main = MainWindowOf(node);
    return main ? main->GetViewState().GetOptions().m_accessLevel : 0;
}

wxString ModelName(const CDeviceNode& node)
{
    MainWindow* main = node.GetMainWindow();
    // Without a main window there is no type table, so the node's own type name is used.
    return main ? main->GetViewState().GetDeviceTypes().GetTypeName(node.GetTypeCode()) : node.GetTypeName();
}

bool IsDetailedFamilyReport(const CDeviceData* data, int accessLevel)
{
    // Missing data counts as kind 0, which leaves the decision to the access level: kind 11 is
    // detailed at level 0, kind 0 at level 1 is not.
    const int kind = data ? data->GetPresetKind() : 0;
    return kind == 3 || kind == 11 || kind == 12 || accessLevel >= 2;
}

ReportSection SingleColumn(const wxString& title, std::vector<ReportSection::Row> rows, int columnWidth,
                           int rowLabelWidth)
{
    // Row height and column label height keep the defaults of 14 and 28, so such a table with five
    // rows is 28 + 5 * 14 = 98 high.
    ReportSection section;
    section.columns = {title};
    section.rows = std::move(rows);
    section.columnWidth = columnWidth;
    section.rowLabelWidth = rowLabelWidth;
    return section;
}

ReportSection TitleBar(const wxString& title, int width)
{
    return SingleColumn(title, {}, width, 0);
}

ReportSection ChannelTitle(const wxString& prefix, std::span<const wchar_t* const> labels, int channel,
                           const CBaseName& stored, int width)
{
    wxString name = NameText(stored.text, stored.length);
    // The cut at the NUL has to come before the trimming, or blanks in front of the NUL would
    // stay. A stored "Left", two blanks, a NUL and leftover text ends up as "Left". BeforeFirst
    // returns the whole string when there is no NUL.
    name = name.BeforeFirst(wxUniChar(0));
    TrimTrailingBlanks(name);
    wxString title = prefix + LabelText(labels, channel);
    if (!name.empty())
        title += " - " + name;
    return TitleBar(title, width);
}

ReportSection InputLevelSection(const CLevel& level, const CDelay& delay, double sampleRate)
{
    return SingleColumn("LEVEL",
                        {{"Level", {FormatLevel(level.Level.value)}},
                         {"Mute", {OnOffText(level.Mute.value)}},
                         {"Polarity", {PolarityText(level.Pol.value)}},
                         {"Delay", {DelayText(delay, sampleRate)}},
                         {"Delay Unit", {LabelText(DelayUnitLabels, delay.DUnit.value)}}},
                        70, 70);
}

ReportSection OutputLevelSection(const CLevel& level, const CDelay& delay, double sampleRate, bool detailed)
{
    // On an output the trim row shows the Level parameter and the level row shows Gain, while the
    // Level row of an input shows Level. The rows are built once, so both forms word them alike.
    const ReportSection::Row trim{"Level Trim", {FormatLevelTrim(level.Level.value)}};
    const ReportSection::Row mute{"Mute", {OnOffText(level.Mute.value)}};
    const ReportSection::Row delayRow{"Delay", {DelayText(delay, sampleRate)}};
    const ReportSection::Row unit{"Delay Unit", {LabelText(DelayUnitLabels, delay.DUnit.value)}};
    if (!detailed)
        return SingleColumn("LEVEL", {trim, mute, delayRow, unit}, 80, 80);
    return SingleColumn("LEVEL",
                        {trim,
                         {"Level", {FormatLevel(level.Gain.value)}},
                         mute,
                         {"Polarity", {PolarityText(level.Pol.value)}},
                         delayRow,
                         unit},
                        80, 80);
}

ReportSection CompSection(const wxString& title, const CComp& comp, ThresholdFormat threshold, int columnWidth)
{
    // A limiter has no ratio to show, so its Ratio cell gets the not-applicable text whatever
    // value is stored. The threshold formatter comes from the caller, which knows the scale of its
    // block.
    const bool limiter = comp.Limiter.value != 0;
    return SingleColumn(title,
                        {{"Threshold", {threshold(comp.MaxThresh.value)}},
                         {"Attack Time", {FormatAttack(comp.Atk.value)}},
                         {"Release Time", {FormatRelease(comp.Rel.value)}},
                         {"Comp/Limiter", {limiter ? "Limiter" : "Comp"}},
                         {"Ratio", {limiter ? kNotApplicable : GetRatioLabel(comp.Ratio.value)}}},
                        columnWidth, 100);
}

ReportSection XoverSection(const CXover& xover)
{
    ReportSection section;
    section.columns = {"XOVER1", "XOVER2"};
    // The rows start without cells and the loop adds one cell per filter to both, so the order of
    // the filters is the order of the columns.
    section.rows = {{"Freq", {}}, {"Type", {}}};
    for (const CXovEq& filter : xover.Filters) {
        section.rows[0].cells.push_back(FormatFreq(filter.Freq.value));
        section.rows[1].cells.push_back(LabelText(XoverTypeLabels, filter.Type.value));
    }
    return section;
}

ReportSection StaticEqSection(const CStaticEq& eq, int width, int shapeOption)
{
    ReportSection section;
    section.columnWidth = width;
    section.rowLabelWidth = width;
    section.rows = {{"Freq", {}}, {"Gain", {}}, {"Shape", {}}, {"Slope", {}}, {"Type", {}}, {"bypass", {}}};
    // The table is filled band by band, that is column by column. Each pass must add exactly one
    // cell to each of the six rows; a skipped cell would shift the later bands of that row to the
    // left, which is why unused values get a text too.
    for (size_t k = 0; k < 5; ++k) {
        const CParEq& band = eq.Bands[k];
        const int type = band.Type.value;
        // The filter type decides which of frequency, gain, shape and slope apply; type and bypass
        // are shown for every band.
        const EqTypeCapability cap = GetEqTypeCapability(type);
        section.columns.push_back(wxString::Format("EQ%d", static_cast<int>(k) + 1));
        // Picks between two finished texts: the formatter has already run when this is called,
        // even for a value that is not shown.
        const auto value = [](bool shown, const wxString& text) { return shown ? text : kNotApplicable; };
        section.rows[0].cells.push_back(value(cap.freq, FormatFreq(band.Freq.value)));
        section.rows[1].cells.push_back(value(cap.gain, FormatGain(band.Gain.value)));
        section.rows[2].cells.push_back(value(cap.band, FormatEqShape(band.Band.value, type, shapeOption)));
        section.rows[3].cells.push_back(value(cap.slope, FormatSlope(band.Slope.value)));
        section.rows[4].cells.push_back(LabelText(EqTypeLabels, type));
        section.rows[5].cells.push_back(band.Flat.value != 0 ? "yes" : "no");
    }
    return section;
}

ReportSection DynamicEqSection(const CDynamicEq& eq, int width, bool shapeOfParametricOnly, int shapeOption)
{
    ReportSection section;
    section.columnWidth = width;
    section.rowLabelWidth = width;
    section.rows = {{"Freq", {}},      {"Gain", {}},        {"Band", {}},        {"Type", {}},  {"Threshold", {}},
                    {"Time", {}},      {"Above/Below", {}}, {"Side/Normal", {}}, {"On/Off", {}}};
    for (size_t k = 0; k < 3; ++k) {
        const CDynEq& band = eq.Bands[k];
        const int type = band.Type.value;
        section.columns.push_back(wxString::Format("DEQ EQ%d", static_cast<int>(k) + 1));
        // Type 0 is the parametric shape. With the flag set, a band of type 1 gets the
        // not-applicable text; with it clear, every type shows its shape.
        const bool shape = !shapeOfParametricOnly || type == 0;
        // The cells stand in the order of the row labels above, since the loop below pairs them by
        // index. A new row needs its cell at the same place here, or the loop would read past the
        // array. The Time text is derived from the attack value alone.
        const wxString cells[] = {FormatFreq(band.Freq.value),
                                  FormatGain(band.Gain.value),
                                  shape ? FormatDynEqShape(band.Band.value, type, shapeOption) : kNotApplicable,
                                  LabelText(DynEqShapeLabels, type),
                                  FormatDynEqThreshold(band.Thr.value),
                                  LabelText(DynEqTimeLabels, DynEqTimeClass(band.Atk.value)),
                                  band.Inv.value == 1 ? "Above" : "Below",
                                  band.Side.value == 0 ? "Normal" : "Side",
                                  band.Byp.value == 1 ? "On" : "Off"};
        for (size_t r = 0; r < section.rows.size(); ++r)
            section.rows[r].cells.push_back(cells[r]);
    }
    return section;
}

ReportSection EnvironmentSection(int temperature, int unit)
{
    return SingleColumn("ENVIROMENTAL PARAMETER", {{"Temperature", {FormatTemperature(temperature, unit)}},
                                                   {"Temp. Unit", {LabelText(TemperatureUnitLabels, unit)}}});
}

wxString NetworkIdText(int dataState, int id)
{
    // Any state other than virtual or demo gives the bare number, so ID 5 reads "5", "Virtual
    // Device (5)" or "DEMO Device (5)".
    const wxString text = wxString::Format("%d", id);
    if (dataState == CDeviceNode::kVirtual)
        return "Virtual Device (" + text + ")";
    if (dataState == CDeviceNode::kDemo)
        return "DEMO Device (" + text + ")";
    return text;
}

void DrawHeaderTexts(wxDC& dc, PrintOptions& options, const wxString& left, const wxString& right)
{
    // The two boxes adjoin: the left one covers 0 to 120 mm and the right one 120 to 190 mm, where
    // the text is right-aligned.
    DrawReportText(dc, options, 0, 0, 120, 20, left, HeaderFont(wxFONTSTYLE_NORMAL));
    DrawReportText(dc, options, 120, 0, 70, 20, right, HeaderFont(wxFONTSTYLE_ITALIC), true);
}

void DrawFamilyHeader(wxDC& dc, PrintOptions& options, const CDeviceNode& node, const CDeviceData& data,
                      int presetNumber, const wxString& model)
{
    wxString preset = data.GetName();
    // Works on a local copy, so the name in the data keeps its blanks. Preset number 4 named "My
    // Set" on device "Rack" with ID 7 gives "Rack < ID:7 > - Preset:  5-MySet"; the number is
    // padded to two places.
    StripBlanks(preset);
    const wxString left = data.GetDeviceName() + " < ID:" + wxString::Format("%d", node.GetNickname()) + " > " +
                          "- Preset: " + wxString::Format("%2d", presetNumber + 1) + "-" + preset;
    DrawHeaderTexts(dc, options, left, "*" + model + "*");
}

wxFont GraphFont()
{
    return KitFont(8);
}

void DrawResponseGraph(wxDC& dc, PrintOptions& options, CDeviceNode& node, ReportGraphBuilder& builder,
                       bool fullGraph)
{
    const wxFont font = GraphFont();
    // The boxes only show the node's plot range: 0 marks the first, 1 the second, and any other
    // value neither.
    DrawReportBox(dc, options, 67, 40, node.m_plotRange == 0);
    DrawReportText(dc, options, 72, 40, 50, 20, "+20dB/-20dB", font);
    DrawReportBox(dc, options, 107, 40, node.m_plotRange == 1);
    DrawReportText(dc, options, 112, 40, 50, 20, "+20dB/-60dB", font);
    // Drawn black on white into a 24-bit bitmap, copied one pixel to one unit.
    wxBitmap bitmap(750, 400, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    // A new bitmap has undefined content, so it is filled with the white background before the
    // graph is drawn.
    memory.Clear();
    builder.Draw(memory, fullGraph);
    // The bitmap has to be released from the memory context before another context may draw it.
    memory.SelectObject(wxNullBitmap);
    dc.DrawBitmap(bitmap, 0, 200, false);
}

void DrawGraphLegend(wxDC& dc, PrintOptions& options, std::span<const LegendEntry> entries)
{
    const wxFont font = GraphFont();
    for (const LegendEntry& entry : entries) {
        // The rule lies 1 mm above the top of the text box and is 15 mm long; the pen width is
        // what tells the entries apart.
        DrawReportText(dc, options, entry.textX, 153, 50, 20, entry.text, font);
        DrawReportRule(dc, options, entry.ruleX, 152, 15, entry.penWidth);
    }
}

void DrawIncludeBox(wxDC& dc, PrintOptions& options, double x, bool on, const wxString& text)
{
    DrawReportBox(dc, options, x, 165, on);
    // The box is 3 mm wide, so a gap of 2 mm remains before the text.
    DrawReportText(dc, options, x + 5, 165, 50, 20, text, GraphFont());
}

} // namespace sonvia
