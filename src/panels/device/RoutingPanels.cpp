/*
 * Builds the panels that set the digital input's trim and choose or show the signal routing. The
 * list panels share one path: CreateControls has BuildLists make the rows, binds a handler to each
 * list, selects the stored value and applies the access rule; a user's choice then goes from the
 * handler through the panel's setter to SendValue. GetList indexes what BuildLists made, so
 * BuildLists has to come first. The diagram panel writes nothing: ReadRouting copies the routing
 * values, ComputeLayout turns them into lines and DrawDiagram paints those.
 */
#include "panels/device/RoutingPanels.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dcbuffer.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "appstate/COptions.h"
#include "devices/DeviceTypes.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/device/SetupLook.h"
#include "widgets/KitFont.h"

namespace sonvia {

namespace {

constexpr int kListWidth = 100;

// Both halves are needed: level 3 with m_advancedMode at 0 still gives false.
bool AdvancedEditing(const COptions& options)
{
    return options.m_advancedMode != 0 && (options.m_accessLevel == 2 || options.m_accessLevel == 3);
}

} // namespace

CLmDeviceData* RoutingListPanel::Data() const
{
    // The cast gives null for a missing device as well as for one of another class, so callers
    // test the result before they use it.
    return dynamic_cast<CLmDeviceData*>(m_deviceData);
}

bool RoutingListPanel::KindAllows() const
{
    return m_deviceData && IsEditablePresetKind(m_deviceData->GetPresetKind());
}

bool RoutingListPanel::AdvancedOrKind(const COptions& options) const
{
    return AdvancedEditing(options) || KindAllows();
}

// Row r becomes grid line r and m_lists[r], which is why GetList takes a row index. A null label
// leaves column 0 empty while the list stays in column 1. Lists are only appended, so a second
// call would number its rows after those of the first.
void RoutingListPanel::BuildLists(const wxString& title, const std::vector<Row>& rows, bool normalLabels)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_title = MakeTitle(this, title);
    top->Add(m_title, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    auto* grid = new wxGridBagSizer(0, 0);
    top->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    int line = 0;
    for (const Row& row : rows) {
        if (row.label) {
            wxStaticText* label = normalLabels ? MakeCaption(this, row.label) : new wxStaticText(this, wxID_STATIC, row.label);
            grid->Add(label, wxGBPosition(line, 0), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 2);
        }
        wxArrayString entries;
        for (const wxString& entry : row.entries)
            entries.push_back(entry);
        wxControlWithItems* list = nullptr;
        if (row.choice)
            list = new wxChoice(this, row.id, wxDefaultPosition, wxSize(kListWidth, -1), entries);
        else
            list = new wxComboBox(this, row.id, wxString(), wxDefaultPosition, wxSize(kListWidth, -1), entries,
                                  wxCB_READONLY);
        // The look is set before the widening because the entries are measured in the list's own
        // font.
        ApplyValueLook(*list);
        WidenToEntries(*list, kListWidth);
        grid->Add(list, wxGBPosition(line, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 2);
        m_lists.push_back(list);
        ++line;
    }
}

// A stored value outside the list shows as no selection: with two entries, 1 selects the second,
// while 2 or -1 gives wxNOT_FOUND. SetSelection raises no selection event in wxWidgets, so filling
// a list this way does not send the value back.
void RoutingListPanel::Select(int row, int position)
{
    wxControlWithItems* list = GetList(row);
    const bool known = position >= 0 && position < static_cast<int>(list->GetCount());
    list->SetSelection(known ? position : wxNOT_FOUND);
}

void RoutingListPanel::ApplyListAccess(const COptions& options, const CGlobalInfo& flags, bool condition,
                                       std::initializer_list<wxWindow*> windows)
{
    Access access = AccessRule(options, flags);
    // The condition can only take access away: it turns Enabled into Disabled and leaves other
    // results as they are, so a hidden parameter stays hidden even when the condition holds.
    if (access == Access::Enabled && !condition)
        access = Access::Disabled;
    ApplyAccess(access, windows);
}

} // namespace sonvia

using sonvia::RoutingListPanel;

wxIMPLEMENT_DYNAMIC_CLASS(LmDigitalInputTrimpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmInputRoutingpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmOutputRoutingpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmRoutingOutMeterspanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmDisplayRoutingpanel, wxPanel);

namespace {

// Highest trim, and also the sum of a trim value and its list position, which is used to convert
// both ways.
constexpr int kTrimTop = 15;

} // namespace

bool LmDigitalInputTrimpanel::Create(wxWindow* parent, CDeviceNode* node)
{
    // The node is bound before the panel is created, because the controls take their first values
    // from m_deviceData.
    BindNode(node);
    return CreatePanel(parent, kWindowId, 0);
}

void LmDigitalInputTrimpanel::CreateControls()
{
    std::vector<wxString> entries;
    // The list runs downwards: position 0 reads "15" and position 15 reads "0".
    for (int p = 0; p <= kTrimTop; ++p)
        entries.push_back(wxString::Format("%d", kTrimTop - p));
    BuildLists("Digital input Trim", {{nullptr, 22222, entries}}, false);
    GetList()->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        event.Skip();
        SetTrim(kTrimTop - GetList()->GetSelection());
    });
    // The wheel does not change the trim.
    GetList()->Bind(wxEVT_MOUSEWHEEL, [](wxMouseEvent&) {});
    // A stored 12 selects position 3 (15 - 12). A value outside 0 to 15 gives a position outside
    // the list and so no selection.
    if (CLmDeviceData* data = Data())
        Select(0, kTrimTop - data->Config.Cfg43.value);
    ApplyAccessState(CurrentAccessOptions());
}

void LmDigitalInputTrimpanel::SetTrim(int value)
{
    CLmDeviceData* data = Data();
    if (!data)
        return;
    SendValue(data->Config.Cfg43, value);
    // A trim change clears the preset's modified mark.
    data->SetPresetModified(0);
}

void LmDigitalInputTrimpanel::ApplyAccessState(const COptions& options)
{
    CLmDeviceData* data = Data();
    if (!data)
        return;
    // On any type but 65 the title and list are hidden without asking the access rule.
    if (data->GetType() != 65) {
        sonvia::ApplyAccess(sonvia::Access::Hidden, {m_title, GetList()});
        return;
    }
    // Only a node that is in its boot loader blocks editing here; with no node bound the condition
    // holds.
    ApplyListAccess(options, data->Config.Cfg43.GlobalInfo, !(m_node && m_node->IsBootLoader()),
                    {m_title, GetList()});
}

bool LmInputRoutingpanel::Create(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    return CreatePanel(parent, kWindowId, 0);
}

void LmInputRoutingpanel::CreateControls()
{
    BuildLists("Routing for In Channel", {{nullptr, 22220, {"Analog Input", "Digital Input"}}}, false);
    GetList()->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        event.Skip();
        SetInputSource(GetList()->GetSelection());
    });
    if (CLmDeviceData* data = Data())
        Select(0, data->Config.CfgInputSource.value);
    ApplyAccessState(CurrentAccessOptions());
}

void LmInputRoutingpanel::SetInputSource(int value)
{
    CLmDeviceData* data = Data();
    if (!data)
        return;
    for (auto& input : data->Inputs)
        input.Routing.Routing.value = value;
    SendValue(data->Config.CfgInputSource, value);
}

void LmInputRoutingpanel::ApplyAccessState(const COptions& options)
{
    // The title is not among the windows passed, so it stays visible even if the rule hides the
    // list.
    if (CLmDeviceData* data = Data())
        ApplyListAccess(options, data->Config.CfgInputSource.GlobalInfo, AdvancedOrKind(options), {GetList()});
}

LmOutputRoutingpanel::LmOutputRoutingpanel(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    CreatePanel(parent, kWindowId, 0);
}

void LmOutputRoutingpanel::CreateControls()
{
    static const char* const labels[kOutputs] = {"Out 1 routed from:  ", "Out 2 routed from:  ",
                                                 "Out 3 routed from:  ", "Out 4 routed from:  ",
                                                 "Out 5 routed from:  ", "Out 6 routed from:  "};
    std::vector<Row> rows;
    // List ids run from 22213 for output 1 to 22218 for output 6. The position of an entry is the
    // routing value itself, 0 for A, 1 for B and 2 for A+B.
    for (int n = 0; n < kOutputs; ++n)
        rows.push_back({labels[n], 22213 + n, {"Input A", "Input B", "Input A+B"}});
    BuildLists("Routing for Out Channel", rows, true);
    for (int n = 0; n < kOutputs; ++n) {
        // n is captured by value because the loop variable is gone when the event arrives. The
        // setter counts outputs from 1, so list 0 sets output 1.
        GetList(n)->Bind(wxEVT_COMBOBOX, [this, n](wxCommandEvent& event) {
            event.Skip();
            SetOutputSource(n + 1, GetList(n)->GetSelection());
        });
    }
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions());
}

void LmOutputRoutingpanel::UpdateFromDevice()
{
    if (CLmDeviceData* data = Data())
        for (int n = 0; n < kOutputs; ++n)
            Select(n, data->Outputs[n].Routing.Routing.value);
}

void LmOutputRoutingpanel::SetOutputSource(int output, int value)
{
    CLmDeviceData* data = Data();
    if (data && output >= 1 && output <= kOutputs)
        SendValue(data->Outputs[output - 1].Routing.Routing, value);
}

void LmOutputRoutingpanel::ApplyAccessState(const COptions& options)
{
    // Each output is judged by its own flags, so the lists of one panel may differ in access.
    // Advanced mode alone does not enable them, unlike the input and meter lists: only the preset
    // kind counts.
    if (CLmDeviceData* data = Data())
        for (int n = 0; n < kOutputs; ++n)
            ApplyListAccess(options, data->Outputs[n].Routing.GlobalInfo, KindAllows(), {GetList(n)});
}

LmRoutingOutMeterspanel::LmRoutingOutMeterspanel(wxWindow* parent, CDeviceNode* node)
{
    BindNode(node);
    CreatePanel(parent, kWindowId, 0);
}

void LmRoutingOutMeterspanel::CreateControls()
{
    BuildLists("Routing for output meters", {{"Output Meters:  ", 22210, {"Pre-Mute", "Post-Mute"}, true}}, false);
    GetList()->Bind(wxEVT_CHOICE, [this](wxCommandEvent& event) {
        event.Skip();
        SetMeterTap(GetList()->GetSelection());
    });
    // Any non-zero value counts as "Post-Mute", so a stored 5 selects position 1 instead of
    // leaving the list blank.
    if (CLmDeviceData* data = Data())
        Select(0, data->Config.Cfg50.value != 0 ? 1 : 0);
    ApplyAccessState(CurrentAccessOptions());
}

void LmRoutingOutMeterspanel::SetMeterTap(int value)
{
    if (CLmDeviceData* data = Data())
        SendValue(data->Config.Cfg50, value);
}

void LmRoutingOutMeterspanel::ApplyAccessState(const COptions& options)
{
    if (CLmDeviceData* data = Data())
        ApplyListAccess(options, data->Config.Cfg50.GlobalInfo, AdvancedOrKind(options), {GetList()});
}

// The diagram.

std::vector<wxPoint> sonvia::RoutingLayout::Marks() const
{
    std::vector<wxPoint> marks;
    // A line without a bus starts at x 0, so without this test its mark would appear at the
    // panel's left edge.
    for (const wxRect& line : outputs)
        if (line.width > 0)
            marks.push_back(line.GetTopLeft());
    return marks;
}

namespace {

// Bus x in units of U, by source value 0, 1, 2; stub y in units of V.
constexpr int kBusX[3] = {4, 6, 5};
constexpr int kStubY[3] = {10, 16, 13};
constexpr int kSourceStub = 3;
// Right end of the output lines, in units of U. It must stay greater than every kBusX, or an
// output line would have no positive width and be skipped.
constexpr int kOutputX = 7;
const wxColour kMarkGreen(0, 220, 0);

} // namespace

LmDisplayRoutingpanel::LmDisplayRoutingpanel(wxWindow* parent, CDeviceNode* node, const wxSize& size)
{
    BindNode(node);
    // wxAutoBufferedPaintDC, used in OnPaint, requires this background style.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_buildSize = size;
    if (wxPanel::Create(parent, kWindowId, wxDefaultPosition, size, 0, "panel")) {
        TakeEditorColours();
        CreateControls();
        Centre();
    }
}

// For a 200 by 220 panel U is 20 and V is 10: the buses stand at x 80, 120 and 100 and run from y
// 50 to 200. The stub of source 1 starts at (60, 160) and is 60 wide, which ends it on its bus at
// x 120. The divisions drop remainders, so spare pixels stay at the right and bottom.
sonvia::RoutingLayout LmDisplayRoutingpanel::ComputeLayout(const wxSize& size, const std::array<int, 6>& sources)
{
    sonvia::RoutingLayout layout;
    const int u = size.x / 10;
    const int v = size.y / 22;
    layout.u = u;
    layout.v = v;
    for (int s = 0; s < 3; ++s) {
        layout.buses[s] = wxRect(kBusX[s] * u, 5 * v, 0, 15 * v);
        layout.stubs[s] = wxRect(kSourceStub * u, kStubY[s] * v, (kBusX[s] - kSourceStub) * u, 0);
    }
    for (size_t n = 0; n < sources.size(); ++n) {
        // Outputs lie 3 V apart, from 5 V for the first to 20 V for the sixth, which are just the
        // two ends of the buses.
        const int y = (3 * static_cast<int>(n + 1) + 2) * v;
        const int s = sources[n];
        // An unknown source still keeps its y, because DrawDiagram places the "Out" label by it
        // even when no line is drawn.
        layout.outputs[n] = s >= 0 && s < 3 ? wxRect(kBusX[s] * u, y, (kOutputX - kBusX[s]) * u, 0) : wxRect(0, y, 0, 0);
    }
    return layout;
}

void LmDisplayRoutingpanel::CreateControls()
{
    Bind(wxEVT_PAINT, &LmDisplayRoutingpanel::OnPaint, this);
    // DrawDiagram clears the whole background itself; swallowing the erase event avoids a separate
    // erase and its flicker.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    ReadRouting();
}

void LmDisplayRoutingpanel::ReadRouting()
{
    // Without processor data the earlier values stay, which are 0 for the input and all outputs on
    // a new panel.
    if (auto* data = dynamic_cast<CLmDeviceData*>(m_deviceData)) {
        m_inputSource = data->Config.CfgInputSource.value;
        for (size_t n = 0; n < m_sources.size(); ++n)
            m_sources[n] = data->Outputs[n].Routing.Routing.value;
    }
    static const char* const captions[3] = {"Analog input", "Digital input", "An+Dig input"};
    m_caption = m_inputSource >= 0 && m_inputSource < 3 ? captions[m_inputSource] : "";
    // The layout follows the size given at construction, so resizing the window does not scale the
    // lines.
    m_layout = ComputeLayout(m_buildSize, m_sources);
    Refresh();
}

void LmDisplayRoutingpanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawDiagram(dc);
}

void LmDisplayRoutingpanel::DrawDiagram(wxDC& dc)
{
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    dc.SetPen(wxPen(GetForegroundColour(), 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    auto line = [&dc](const wxRect& r) { dc.DrawLine(r.x, r.y, r.x + r.width, r.y + r.height); };
    for (const wxRect& r : m_layout.buses)
        line(r);
    for (const wxRect& r : m_layout.stubs)
        line(r);
    for (const wxRect& r : m_layout.outputs)
        if (r.width > 0)
            line(r);
    // GetRight() + 1 is x + width, the point where the stub meets its bus; taking off 2 centres
    // the 4 pixel ring there.
    for (const wxRect& r : m_layout.stubs)
        dc.DrawEllipse(r.GetRight() + 1 - 2, r.y - 2, 4, 4);
    dc.SetPen(wxPen(kMarkGreen, 1));
    dc.SetBrush(wxBrush(kMarkGreen));
    for (const wxPoint& mark : m_layout.Marks())
        dc.DrawEllipse(mark.x - 2, mark.y - 2, 4, 4);

    dc.SetFont(sonvia::KitFont(7));
    dc.SetTextBackground(GetBackgroundColour());
    dc.SetTextForeground(GetForegroundColour());
    static const char* const ab[3] = {"A", "B", "A+B"};
    static const char* const lr[3] = {"L", "R", "L+R"};
    for (int s = 0; s < 3; ++s) {
        // Only input source 0 is labelled A and B; any other value gets the L and R names.
        const wxString text = m_inputSource == 0 ? ab[s] : lr[s];
        const wxSize extent = dc.GetTextExtent(text);
        const wxRect& stub = m_layout.stubs[static_cast<size_t>(s)];
        dc.DrawText(text, stub.x - extent.x - 2, stub.y - extent.y / 2);
    }
    for (size_t n = 0; n < m_layout.outputs.size(); ++n) {
        const wxString text = wxString::Format("Out%d", static_cast<int>(n + 1));
        const wxSize extent = dc.GetTextExtent(text);
        dc.DrawText(text, kOutputX * m_layout.u + 2, m_layout.outputs[n].y - extent.y / 2);
    }
    const wxSize extent = dc.GetTextExtent(m_caption);
    // The caption is centred across the panel and within the 5 V of space above the buses.
    dc.DrawText(m_caption, (GetClientSize().x - extent.x) / 2, (5 * m_layout.v - extent.y) / 2);
}
