#pragma once

#include <functional>
#include <span>
#include <vector>

#include <wx/font.h>
#include <wx/string.h>

#include "report/DeviceDataPrint.h"

class CBaseName;
class CComp;
class CDelay;
class CDynamicEq;
class CLevel;
class CStaticEq;
class CXover;
class ReportGraphBuilder;

// The sections and page pieces the family report printers share: each builder takes the
// family's block, widths and formatter choices and gives the section to draw.
namespace sonvia {

// The pages a printer adds under the current options, each drawing itself.
using PageList = std::vector<std::function<void(wxDC&)>>;
// Draws entry `page` (from 0) of the list; nothing outside it.
void DrawListedPage(const PageList& pages, wxDC& dc, int page);

// The text of a cell whose value does not apply.
extern const wxString kNotApplicable;

wxString OnOffText(int value);
wxString PolarityText(int value);
// The EQ shape option of the settings of the node's main window (0 Q, 1 octaves); 0
// without one.
int EqShapeOption(const CDeviceNode* node);
// The access level of the node's main window; 0 without one.
int CurrentAccessLevel(const CDeviceNode* node);
// The model name of the node's type in the main window's type table.
wxString ModelName(const CDeviceNode& node);
// A processor or amplifier report is detailed with a preset of kind 3, 11 or 12, or from
// access level 2.
bool IsDetailedFamilyReport(const CDeviceData* data, int accessLevel);

using ThresholdFormat = wxString (*)(int);

// One column `title` over the rows.
ReportSection SingleColumn(const wxString& title, std::vector<ReportSection::Row> rows, int columnWidth = 100,
                           int rowLabelWidth = 100);
// A title bar of the given width: one column, no rows, no row labels.
ReportSection TitleBar(const wxString& title, int width);
// A title bar of a channel: prefix, the channel's label, then " - " and the name when it
// is not empty. The name ends at its length, at a NUL or before its trailing blanks.
ReportSection ChannelTitle(const wxString& prefix, std::span<const wchar_t* const> labels, int channel,
                           const CBaseName& name, int width);

// LEVEL of an input: level (parameter 1), mute, polarity, delay and unit; 70 wide.
ReportSection InputLevelSection(const CLevel& level, const CDelay& delay, double sampleRate);
// LEVEL of an output: trim, level, mute, polarity, delay and unit; the short form leaves out
// level and polarity. 80 wide.
ReportSection OutputLevelSection(const CLevel& level, const CDelay& delay, double sampleRate, bool detailed);
// COMPRESSOR or LIMITER of a CComp, row labels 100 wide.
ReportSection CompSection(const wxString& title, const CComp& comp, ThresholdFormat threshold, int columnWidth);
ReportSection XoverSection(const CXover& xover);
// EQ1 to EQ5; the value rows a band's filter type does not use show kNotApplicable.
ReportSection StaticEqSection(const CStaticEq& eq, int width, int shapeOption);
// DEQ EQ1 to EQ3; with `shapeOfParametricOnly` the shelf bands show no Band text.
ReportSection DynamicEqSection(const CDynamicEq& eq, int width, bool shapeOfParametricOnly, int shapeOption);
ReportSection EnvironmentSection(int temperature, int unit);
// The device ID, or "Virtual Device (id)" / "DEMO Device (id)" by the node's data state.
wxString NetworkIdText(int dataState, int id);

// The header of a processor or amplifier page: name, ID, preset number (from 0) and the
// blank-free preset name on the left, `model` between stars on the right.
void DrawFamilyHeader(wxDC& dc, PrintOptions& options, const CDeviceNode& node, const CDeviceData& data,
                      int presetNumber, const wxString& model);
// Left and right header texts in the header fonts.
void DrawHeaderTexts(wxDC& dc, PrintOptions& options, const wxString& left, const wxString& right);

// The range boxes and the 750 x 400 graph of the builder at (0, 200) units.
void DrawResponseGraph(wxDC& dc, PrintOptions& options, CDeviceNode& node, ReportGraphBuilder& builder,
                       bool fullGraph = true);
// Legend entry: a text at textX and a rule of pen width `penWidth` at ruleX.
struct LegendEntry {
    wxString text;
    double textX;
    double ruleX;
    int penWidth;
};
void DrawGraphLegend(wxDC& dc, PrintOptions& options, std::span<const LegendEntry> entries);
// A box at (x, 165), marked when `on`, with its text 5 mm to the right.
void DrawIncludeBox(wxDC& dc, PrintOptions& options, double x, bool on, const wxString& text);
// The 8 pt font of the graph block.
wxFont GraphFont();

} // namespace sonvia
