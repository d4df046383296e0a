/*
 * Builds the processor's level, delay, meter, setup and info pages and registers them together
 * with the lock page. Each BuildBody here first asks LmData for the device data and leaves the
 * page empty when they are of another kind. The level, delay and meter pages make their columns
 * from the constant tables and find each column's input or output by its position, so the rows
 * must stay in the order of the device's arrays. On the level and delay pages, changes arrive in
 * UpdatePage as channel and block codes, with channel 256 standing for all, and end in reloaded
 * panels or new column titles.
 */
#include "editor/processor/LmxPages.h"

#include "devices/LabelLists.h"
#include "devices/processor/CLmDeviceData.h"
#include <wx/sizer.h>

#include "panels/common/AccessRule.h"
#include "panels/device/ChannelNamePanel.h"
#include "panels/device/DeviceInfoPanels.h"
#include "panels/device/EnvironmentPanel.h"
#include "panels/device/GangingPanels.h"
#include "panels/device/IdentityPanel.h"
#include "panels/device/RoutingPanels.h"
#include "panels/device/DelayCtrlPanels.h"
#include "panels/level/ChannelLevelStrips.h"
#include "panels/level/LmCompBigpanel.h"
#include "panels/level/MeterStrips.h"
#include "util/NameText.h"

namespace sonvia {

namespace {

constexpr int kInputs = CLmDeviceData::kMaxInputs;
constexpr int kOutputs = CLmDeviceData::kMaxOutputs;
// Channel codes are not array indexes: inputs use 1 and 2, outputs start at 17, so code 19 is
// Outputs[2].
constexpr int kFirstOutputChannel = 17;

// The input strips, then their compressors (channel codes of the inputs they serve).
constexpr ColumnRow kLevelInputs[] = {
    {"A: INPUT A", 1, wxID_ANY, 2, false, false, false, 0},
    {"B: INPUT B", 2, wxID_ANY, 2, false, false, false, 15},
};
constexpr ColumnRow kCompressors[] = {
    {"Compressor A", 1, wxID_ANY, 5, false, false, true, 0},
    {"Compressor B", 2, wxID_ANY, 5, false, false, true, 0},
};

// The titles here are only the starting texts; RetitleOutputs replaces them with the names held in
// the device data.
constexpr ColumnRow kLevelOutputs[] = {
    {"1: Output1", 17, wxID_ANY, 5, true, true, false, 0}, {"2: Output2", 18, wxID_ANY, 5, true, true, false, 0},
    {"3: Output3", 19, wxID_ANY, 5, true, true, false, 0}, {"4: Output4", 20, wxID_ANY, 5, true, true, false, 0},
    {"5: Output5", 21, wxID_ANY, 5, true, true, false, 0}, {"6: Output6", 22, wxID_ANY, 5, true, true, false, 0},
};

// The window ids run on into the output table, 22004 to 22011, and BuildBody hands each one to its
// delay panel.
constexpr ColumnRow kDelayInputs[] = {
    {"A: Input A", 1, 22004, 5, true, true, false, 5},
    {"B: Input B", 2, 22005, 5, true, true, false, 0},
};
constexpr ColumnRow kDelayOutputs[] = {
    {"1: Output1", 17, 22006, 5, true, true, false, 5}, {"2: Output2", 18, 22007, 5, true, true, false, 5},
    {"3: Output3", 19, 22008, 5, true, true, false, 5}, {"4: Output4", 20, 22009, 5, true, true, false, 5},
    {"5: Output5", 21, 22010, 5, true, true, false, 5}, {"6: Output6", 22, 22011, 5, true, true, false, 0},
};

// The inputs have no "From A" text; no strip takes id 22036.
constexpr ColumnRow kMeters[] = {
    {"InputA", 1, 22034, 5, true, false, false, 5},  {"InputB", 2, 22035, 5, true, false, false, 5},
    {"Output1", 17, 22037, 5, true, true, false, 5}, {"Output2", 18, 22038, 5, true, true, false, 5},
    {"Output3", 19, 22039, 5, true, true, false, 5, true}, {"Output4", 20, 22040, 5, true, true, false, 5, true},
    {"Output5", 21, 22041, 5, true, true, false, 5, true}, {"Output6", 22, 22042, 5, true, true, false, 0, true},
};

wxString TrimmedName(const CBaseName& name)
{
    // Works on a copy, so trimming for display leaves the name in the device data as it is.
    wxString text = name.GetName();
    TrimTrailingBlanks(text);
    return text;
}

bool IsOutputChannel(int channel)
{
    // The upper bound is exclusive: with six outputs, codes 17 to 22 pass and 23 does not.
    return channel >= kFirstOutputChannel && channel < kFirstOutputChannel + kOutputs;
}

} // namespace

// The page classes are registered as abstract, so wxWidgets cannot create them by name; only the
// panel classes derived from them at the end can be made that way.
wxIMPLEMENT_ABSTRACT_CLASS(LmxPage, ColumnPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxLevelInPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxLevelOutPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxDelayPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxMetersPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxSetupPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxInfoPage, LmxPage);
wxIMPLEMENT_ABSTRACT_CLASS(LmxLockPage, LmxPage);

CLmDeviceData* LmxPage::LmData() const
{
    // Gives null for missing data as well as for data of another device kind, so callers test the
    // result before using it.
    return dynamic_cast<CLmDeviceData*>(m_deviceData);
}

// Rewrites the column titles of one output, or of all outputs for channel 256, as number label and
// name. firstColumn is the column of output 1, which differs between pages: 0 where only outputs
// are shown, 2 where the inputs come first.
void LmxPage::RetitleOutputs(int channel, int firstColumn, bool trimWhole)
{
    CLmDeviceData* data = LmData();
    if (!IsBuilt() || !data)
        return;
    for (int output = 0; output < kOutputs; ++output) {
        // Code 256 lets every output through; otherwise just one matches, for example 18 only at
        // output 1 of this zero-based loop.
        if (channel != 256 && channel != kFirstOutputChannel + output)
            continue;
        wxString title = wxString(ChannelNumberLabels[static_cast<size_t>(output)]) + ": " +
                         TrimmedName(data->Outputs[output].Name);
        // Needed for an output with an empty name, whose title would otherwise end in the blank
        // after the colon.
        if (trimWhole)
            TrimTrailingBlanks(title);
        // For channel 20 on the delay page, output is 3 and firstColumn 2, so column 5 gets the
        // title.
        SetTitle(firstColumn + output, title);
    }
    // One repaint after the loop serves all changed titles.
    Refresh(true);
}

// Input page: columns 0 and 1 the input strips, 2 and 3 the compressors.

void LmxLevelInPage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    wxBoxSizer* row = AddRow();
    // The strips come first and take columns 0 and 1, the numbers by which ReloadStrips and
    // UpdateTitles find them again.
    AddColumns(row, kLevelInputs, [&](int index, const ColumnRow&) -> wxWindow* {
        CLminputch& in = data->Inputs[index];
        return new LmInputLimiterpanel(this, &in.Level, &in.Vum, m_node);
    });
    // The column number runs on from the strips, so the compressors arrive here as 2 and 3; taking
    // off kFirstCompressor gives inputs 0 and 1.
    AddColumns(row, kCompressors, [&](int index, const ColumnRow&) -> wxWindow* {
        return new LmCompBigpanel(this, &data->Inputs[index - kFirstCompressor].Comp, m_node);
    });
    // A change in one compressor may have reached both inputs through the input ganging.
    Bind(EVT_COMPBIG_CHANGED, [this](wxCommandEvent&) { ReloadCompressors(); });
}

void LmxLevelInPage::ReloadStrips()
{
    // PanelOf may find no strip of this type in a column, in which case the column is skipped.
    for (int index = 0; index < kInputs; ++index)
        if (auto* strip = PanelOf<InputStrip>(index))
            strip->UpdateFromDevice(256, 256, 256, 256);
}

void LmxLevelInPage::ReloadCompressors()
{
    // Starts behind the input strips, as both kinds of panel share one column numbering.
    for (int index = kFirstCompressor; index < kFirstCompressor + kInputs; ++index)
        if (auto* compressor = PanelOf<LmCompBigpanel>(index))
            compressor->UpdateFromDevice(256, 256, 256, 256);
}

// The node is not looked at: both inputs' strips or compressors reload together.
void LmxLevelInPage::UpdatePage(int, int channel, int block, int)
{
    if (!IsBuilt())
        return;
    // A refresh for all channels ignores the block code and renews strips, compressors and titles.
    if (channel == 256) {
        ReloadStrips();
        ReloadCompressors();
        UpdateTitles(256);
        return;
    }
    // Output channels reach this method too, but nothing on the page shows them.
    if (channel != 1 && channel != 2)
        return;
    // Block 0 belongs to the strips, 6 and 11 to the compressors and 1 to the name; other blocks
    // change nothing here.
    if (block == 0)
        ReloadStrips();
    else if (block == 6 || block == 11)
        ReloadCompressors();
    else if (block == 1)
        UpdateTitles(channel);
}

void LmxLevelInPage::UpdateTitles(int channel)
{
    CLmDeviceData* data = LmData();
    if (!IsBuilt() || !data)
        return;
    // Input codes start at 1, so channel 2 retitles column 1, the strip of input B. The compressor
    // columns keep their fixed titles.
    for (int index = 0; index < kInputs; ++index)
        if (channel == 256 || channel == index + 1)
            SetTitle(index, wxString(InputLetterLabels[static_cast<size_t>(index)]) + ": " +
                                TrimmedName(data->Inputs[index].Name));
    Refresh(true);
}

void LmxLevelOutPage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    // Column and output index are the same here, because the page has no input columns in front.
    AddColumns(AddRow(), kLevelOutputs, [&](int index, const ColumnRow&) -> wxWindow* {
        CLmoutputch& out = data->Outputs[index];
        return new LmOutputLimiterpanel(this, &out.Level, &out.Vum, &out.Comp, m_node);
    });
}

void LmxLevelOutPage::ReloadPanel(int index)
{
    // The result is used without a test, so the index must be that of a column already built.
    PanelOf<OutputStrip>(index)->UpdateFromDevice(256, 256, 256, 256);
}

void LmxLevelOutPage::UpdatePage(int node, int channel, int block, int)
{
    if (!IsBuilt() || !IsForMe(node))
        return;
    // After a reload for the level or compressor block the titles and the access state are renewed
    // as well. A change of name, block 1, needs no reload and touches only the title of its own
    // output.
    if (ReloadFor(channel, block, {0, 6})) {
        UpdateTitles(256);
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
    } else if (block == 1 && IsOutputChannel(channel)) {
        UpdateTitles(channel);
    }
}

void LmxLevelOutPage::UpdateTitles(int channel)
{
    // Output 1 sits in column 0, and the title is not trimmed as a whole, so an empty name leaves
    // the separator as it stands.
    RetitleOutputs(channel, 0, false);
}

// Columns 0 and 1 the inputs, 2 to 7 the outputs.

void LmxDelayPage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    // Serves both tables, because the column number runs on from the inputs into the outputs:
    // columns 0 and 1 take the inputs' delays, column 5 takes Outputs[3].
    auto makeDelay = [&](int index, const ColumnRow& row) -> wxWindow* {
        CDelay& block = index < kInputs ? data->Inputs[index].Delay : data->Outputs[index - kInputs].Delay;
        return new LmDelayCtrlpanel(this, &block, m_node, row.windowId);
    };
    // The two calls to AddRow put inputs and outputs in separate rows; their order fixes the
    // column numbers that makeDelay and RefreshTitles count on.
    AddColumns(AddRow(), kDelayInputs, makeDelay);
    AddColumns(AddRow(), kDelayOutputs, makeDelay);
}

void LmxDelayPage::UpdatePage(int node, int channel, int block, int)
{
    if (!IsBuilt() || !IsForMe(node))
        return;
    // Only the delay block, code 2, reloads panels on this page.
    if (ReloadFor(channel, block, {2})) {
        RefreshTitles(256);
        ApplyAccessLevel(CurrentAccessOptions(), m_deviceData->GetLockType());
    } else if (block == 1 && IsOutputChannel(channel)) {
        RefreshTitles(channel);
    }
}

void LmxDelayPage::RefreshTitles(int channel)
{
    // The outputs begin behind the input columns, so kInputs is their first column. Input titles
    // are not renewed by this call.
    RetitleOutputs(channel, kInputs, true);
}

void LmxDelayPage::HandlePanelNotify(wxCommandEvent&)
{
}

void LmxMetersPage::BuildBody()
{
    CLmDeviceData* data = LmData();
    if (!data)
        return;
    AddColumns(AddRow(), kMeters, [&](int index, const ColumnRow& row) -> wxWindow* {
        // The first kInputs columns are the input meters; the rest are shifted back by kInputs, so
        // column 7 shows Outputs[5].
        if (index < kInputs) {
            CLminputch& in = data->Inputs[index];
            return new LmInputMeterpanel(this, &in.Level, &in.Vum, &in.Comp, m_node, row.windowId);
        }
        CLmoutputch& out = data->Outputs[index - kInputs];
        return new LmOutputMeterpanel(this, &out.Level, &out.Vum, &out.Comp, m_node, row.windowId);
    });
}

void LmxMetersPage::RefreshMeters()
{
    // Input and output meters are both reached as MeterStrip, so one loop serves the two kinds.
    ForEachPanel([this](int index) { PanelOf<MeterStrip>(index)->RefreshMeters(); });
}

void LmxMetersPage::ClearMeters()
{
    ForEachPanel([this](int index) { PanelOf<MeterStrip>(index)->ClearMeters(); });
}

void LmxSetupPage::ResetPageControls()
{
    LmxPage::ResetPageControls();
    // The array does not own the panels; clearing it drops the references, and the next build
    // fills it again from the front.
    m_panels.fill(nullptr);
}

// Sets out the setup page in five columns of boxed panels: device data, channel names, input and
// display routing, output routing, and ganging. The panels get only the node, not a data block, so
// the device data are merely checked for their kind.
void LmxSetupPage::BuildBody()
{
    if (!LmData())
        return;
    const int kFill = wxEXPAND | wxALL;
    const int kCentred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    wxBoxSizer* row = AddRow();
    // Each call opens a new column at the right end of the row, so the order of the calls is the
    // order on the screen.
    auto addColumn = [row](int flags) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        row->Add(column, 0, flags, 0);
        return column;
    };
    size_t next = 0;
    auto box = [&](wxBoxSizer* column, wxWindow* panel, int flags, int border) {
        // Panels are stored in the order of the box calls, 0 for the general properties up to 10
        // for the output ganging. A panel put in between moves all later ones by one place, and
        // the array must have room for each call.
        m_panels[next++] = panel;
        // The returned sizer is that of the new box, which lets a caller add a spacer below the
        // panel inside the same frame.
        return AddBox(*column, panel, 2, flags, border);
    };

    wxBoxSizer* column = addColumn(kFill);
    box(column, new LmGeneralpropertiesApanel(this, m_node), kFill, 2);
    box(column, new LmEnvironmentalpanel(this, m_node), kFill, 2);
    box(column, new LmFirmwareReleasepanel(this, m_node), kFill, 2);

    column = addColumn(wxALL);
    box(column, new LmChannelNamepanel(this, m_node), kFill, 3)->Add(5, 1, 0, kCentred, 0);
    // An empty gap added to the row itself, so it separates the name column from the routing
    // columns without a frame.
    row->Add(5, 5, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    column = addColumn(kFill);
    box(column, new LmDigitalInputTrimpanel(this, m_node), kCentred, 2);
    box(column, new LmInputRoutingpanel(this, m_node), kCentred, 2);
    box(column, new LmDisplayRoutingpanel(this, m_node, wxSize(100, 100)), kCentred, 2)->Add(5, 1, 0, kCentred, 0);

    column = addColumn(kFill);
    box(column, new LmOutputRoutingpanel(this, m_node), kCentred, 2);
    box(column, new LmRoutingOutMeterspanel(this, m_node), kCentred, 2);

    column = addColumn(kFill);
    box(column, new LmInputGangingpanel(this, m_node), kCentred, 2)->Add(5, 3, 0, wxALL, 0);
    box(column, new LmOutputGangingpanel(this, m_node), wxALL, 2);
}

void LmxInfoPage::ResetPageControls()
{
    LmxPage::ResetPageControls();
    // Cleared after the base reset, so that m_info does not point to a panel of an earlier build.
    m_info = nullptr;
}

void LmxInfoPage::BuildBody()
{
    if (!LmData())
        return;
    m_info = new LmInfopanel(this, m_node);
    // The page has a single box, so it goes straight into the top sizer without a row between.
    AddBox(*m_topSizer, m_info, 2, wxALL, 5);
}

} // namespace sonvia

// These are the names by which wxWidgets can create the pages, so changing a class name here also
// changes the name a caller must ask for.
wxIMPLEMENT_DYNAMIC_CLASS(LmxLevelInpanel, sonvia::LmxLevelInPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxLevelOutpanel, sonvia::LmxLevelOutPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxDelaypanel, sonvia::LmxDelayPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxMeterspanel, sonvia::LmxMetersPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxLayoutpanel, sonvia::LmxSetupPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxInfopanel, sonvia::LmxInfoPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxLockpanel, sonvia::LmxLockPage);

// Both level pages carry the same token, so the token alone does not tell whether a notification
// came from the inputs or the outputs.
SONVIA_CHANNEL_PAGE_ROW(LmxLevelInpanel, sonvia::ProcessorFrameColour, "PAGE_LEVEL")
SONVIA_CHANNEL_PAGE_ROW(LmxLevelOutpanel, sonvia::ProcessorFrameColour, "PAGE_LEVEL")
// The delay page ends its controls' notifications itself.
SONVIA_CHANNEL_PAGE_ROW(LmxDelaypanel, sonvia::ProcessorFrameColour, nullptr)
// No handler of its own: the strips' notifications travel on unchanged.
SONVIA_CHANNEL_PAGE_ROW(LmxMeterspanel, sonvia::AmplifierFrameColour, nullptr)
// The setup page ends its panels' notifications itself.
SONVIA_CHANNEL_PAGE_ROW(LmxLayoutpanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxInfopanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxLockpanel, sonvia::ProcessorFrameColour, nullptr)
