/*
 * Builds and refreshes three read-only views of a device: its firmware release, its status
 * readings, and an info sheet that joins its identity with those readings. A constant row per
 * family sets what differs, and each panel keeps a pointer to its row. The derived constructors
 * select the row and call Construct, which binds the node before creating the window.
 * UpdateFromDevice, and a timer where the row asks for one, then copy the device data into the
 * labels. StatusPanel and InfoPanel share the drawing of the readings through StatusReadings.
 */
#include "panels/device/DeviceInfoPanels.h"

#include <functional>

#include <wx/sizer.h>
#include <wx/stattext.h>

#include "devices/CDeviceData.h"
#include "devices/DeviceTypes.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "net/CDeviceNode.h"
#include "panels/common/AccessRule.h"
#include "panels/common/NodeReadings.h"
#include "widgets/KitFont.h"

namespace sonvia {

namespace {

// The air temperature unit of a family's configuration (0 °C).
template <class Data>
int TemperatureUnit(const CDeviceData& data)
{
    // The rows store this function for one family's data class. Data of another class fails the
    // cast and reads as 0, so the caption falls back to °C instead of dereferencing null.
    const auto* family = dynamic_cast<const Data*>(&data);
    return family ? family->Config.CfgAirTempUnit.value : 0;
}

} // namespace

// The panels store the address of their row, so a row must outlive them; these have static
// storage. wxID_ANY here means that the id given to Construct is used.
const FirmwareRow kBrisaFirmwareRow = {wxID_ANY, true};
const StatusRow kBrisaStatusRow = {true, true, TemperatureUnit<CCoreDeviceData>};
const InfoRow kBrisaInfoRow = {true, true, TemperatureUnit<CCoreDeviceData>};
const FirmwareRow PanelRows<family::Ruvo>::firmware = {wxID_ANY, true};
// The fixed id 22020 replaces whatever id Construct receives, and with false any update call
// rewrites the text, whatever its codes.
const FirmwareRow PanelRows<family::Lm>::firmware = {22020, false};
const StatusRow PanelRows<family::Ruvo>::status = {false, false, TemperatureUnit<CRuvoDeviceData>};
// No timer is started for this sheet, so its texts change only when UpdateFromDevice or a refresh
// method is called. The null unit function is tested for in RefreshStatus.
const InfoRow PanelRows<family::Ruvo>::info = {false, false, nullptr};
const InfoRow PanelRows<family::Lm>::info = {false, false, nullptr};

namespace {

// Every text built here carries this same id, so a control must be reached through its pointer,
// not looked up by id.
constexpr int kTextId = 5105;
constexpr int kAll = 256;

wxStaticText* Text(wxWindow* parent, const wxString& text, long style = 0, const wxSize& size = wxDefaultSize,
                   bool bold = false)
{
    auto* label = new wxStaticText(parent, kTextId, text, wxDefaultPosition, size, style, "staticText");
    label->SetFont(KitFont(10, bold ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL));
    return label;
}

// Data that is not a CCoreDeviceData has no such flag here and counts as 0, which Refresh shows as
// "Normal" on a live node.
int ProtectionFlag(const CDeviceData& data)
{
    const auto* core = dynamic_cast<const CCoreDeviceData*>(&data);
    return core ? core->Config.CfgPwrProt.value : 0;
}

int OverloadFlag(const CDeviceData& data)
{
    const auto* core = dynamic_cast<const CCoreDeviceData*>(&data);
    return core ? core->Config.CfgOverload.value : 0;
}

// Red on black while `on`, else the panel's own colours.
void Highlight(wxWindow& value, const wxWindow& panel, bool on)
{
    value.SetBackgroundColour(on ? *wxBLACK : panel.GetBackgroundColour());
    value.SetForegroundColour(on ? *wxRED : panel.GetForegroundColour());
}

// The owner is set before the start so that ticks arrive at the window holding the handler. The
// handler keeps its own copy of `tick`, which therefore outlives this call. Each call binds one
// more handler, so call it once per panel; the callers do so from CreateControls.
void StartTimer(sonvia::SharedTimer& timer, wxWindow& owner, const std::function<void()>& tick)
{
    timer.SetOwner(&owner);
    owner.Bind(wxEVT_TIMER, [tick](wxTimerEvent&) { tick(); });
    timer.Start(1000);
}

} // namespace

// Firmware line

void FirmwarePanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    // CreateControls reads m_node and m_deviceData, so the node has to be bound before the window
    // is created.
    BindNode(node);
    CreatePanel(parent, m_row->windowId == wxID_ANY ? id : m_row->windowId, 0);
}

void FirmwarePanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxGridSizer(1, 2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);
    m_label = Text(this, "Firmware release  :", wxALIGN_RIGHT);
    grid->Add(m_label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_value = Text(this, "-----------------------");
    grid->Add(m_value, 0, wxALIGN_CENTER_VERTICAL);
    // The three 256 codes pass the fullRefreshOnly test, so the first text is filled in for every
    // family.
    UpdateFromDevice(0, kAll, kAll, kAll);
}

void FirmwarePanel::UpdateFromDevice(int, int pageHigh, int pageLow, int reg)
{
    // With fullRefreshOnly set, one code other than 256 is enough to drop the call: (0, 0, 1, 34)
    // changes nothing, (0, 256, 256, 256) rewrites the text. The node argument plays no part.
    if (m_row->fullRefreshOnly && (pageHigh != kAll || pageLow != kAll || reg != kAll))
        return;
    // The label is still null on a panel made by the default constructor, since its controls are
    // not built there.
    if (m_value)
        m_value->SetLabel(FirmwareText(m_node, m_deviceData));
}

// Status readings

const char* SupplyCaption(int type, bool infoLook)
{
    switch (GetSupplyUnit(type)) {
    case SupplyUnit::Percent:
        return infoLook ? "Input Voltage Supply (Nominal Value %):  " : "Input Voltage Supply (Nominal Value %):";
    case SupplyUnit::Volt: return infoLook ? "Input Voltage Supply:  " : "Input Voltage Supply:";
    default: return "";
    }
}

// Must run before the other methods, which use the eight pointers without a null test. The
// controls are children of `panel`, and wxWidgets destroys them with it, so this class deletes
// nothing.
void StatusReadings::Create(wxWindow& panel, bool infoLook, int type)
{
    const wxSize rowHeight(-1, 16);
    const long right = wxALIGN_RIGHT;
    const long bare = wxBORDER_NONE;
    supplyCaption = Text(&panel, "Input Voltage Supply (Nominal Value %)  :", right);
    supply = Text(&panel, "0");
    temperatureCaption = Text(&panel, wxString::FromUTF8("Amplifier Temperature (°C)  :"), right, rowHeight);
    temperature = Text(&panel, "0");
    overloadCaption = Text(&panel, "Amplifier Temperature Overload  :", right | bare, rowHeight);
    overload = new FilledText(&panel, kTextId, "0");
    overload->SetFont(KitFont(10));
    protectionCaption = Text(&panel, "Average Power Protection  :", right | bare, rowHeight);
    protection = new FilledText(&panel, kTextId, "0", wxDefaultSize, wxALIGN_RIGHT);
    protection->SetFont(KitFont(10));
    // Replaces the text built above with the one for the type; a type with neither unit leaves the
    // caption blank.
    supplyCaption->SetLabel(SupplyCaption(type, infoLook));
}

// The two arrays run in parallel, so a caption and its value must keep the same position. `row`
// indexes them unchecked and must lie in 0 to 3.
void StatusReadings::AddRow(wxSizer& grid, int row) const
{
    wxWindow* captions[] = {supplyCaption, temperatureCaption, overloadCaption, protectionCaption};
    wxWindow* values[] = {supply, temperature, overload, protection};
    grid.Add(captions[row], 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
    grid.Add(values[row], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
}

void StatusReadings::ShowUnit(int unit)
{
    temperatureCaption->SetLabel(
        wxString::FromUTF8(unit != 0 ? "Amplifier Temperature (°F)  :" : "Amplifier Temperature (°C)  :"));
}

// Without a live node all four values read "---", so old readings are not taken for current ones.
// Colours and texts are both set on each call, which also clears a highlight once its condition
// has gone.
void StatusReadings::Refresh(wxWindow& panel, const CDeviceNode* node, const CDeviceData& data, bool highlight)
{
    const bool live = IsLiveNode(node);
    const int type = data.GetType();
    supply->SetLabel(live ? data.GetSupplyText(type) : wxString("---"));
    temperature->SetLabel(live ? data.GetStatusText(type) : wxString("---"));

    // Three conditions must hold together: the family's row allows the highlight, the node is live
    // and the flag is set. With overloadHighlight false the overload text still changes but keeps
    // the panel's colours.
    Highlight(*overload, panel, highlight && live && OverloadFlag(data) != 0);
    overload->SetLabel(live ? data.GetOverloadText(type, 0) : wxString("---"));

    const bool protect = ProtectionFlag(data) != 0;
    Highlight(*protection, panel, protect);
    protection->SetLabel(!live ? "---" : protect ? "RMS PROT." : "Normal");
    // The new texts may differ in width, so the sizers have to place the cells again.
    panel.Layout();
}

void StatusReadings::ShowByType(int type)
{
    const bool shown = ReportsAmplifierStatus(type);
    // A braced list in a range-for needs one element type, hence the casts: the list mixes
    // wxStaticText and FilledText pointers.
    for (wxWindow* window : {static_cast<wxWindow*>(supplyCaption), static_cast<wxWindow*>(supply),
                             static_cast<wxWindow*>(temperatureCaption), static_cast<wxWindow*>(temperature),
                             static_cast<wxWindow*>(overloadCaption), static_cast<wxWindow*>(overload)})
        window->Show(shown);
    protectionCaption->Hide();
    protection->Hide();
}

// Status panel

StatusPanel::StatusPanel(const StatusRow& row) : m_row(&row) {}

// Stopped first, while the panel's members still exist, because the tick handler calls back into
// this object.
StatusPanel::~StatusPanel()
{
    m_timer.Stop();
}

void StatusPanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    CreatePanel(parent, id, 0);
}

void StatusPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(Text(this, "Device Properties", 0, wxDefaultSize, true), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxGridSizer(5, 2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL);
    // The controls are built even without a node, with -1 standing in as the type, so the layout
    // exists in either case.
    m_readings.Create(*this, false, m_node ? m_node->GetTypeCode() : -1);
    for (int row = 0; row < 4; ++row)
        m_readings.AddRow(*grid, row);
    // Without device data there is nothing to read, so neither a refresh nor the timer is started.
    if (!m_deviceData)
        return;
    ShowTemperatureUnit();
    // These codes refresh the readings alone; the unit caption was set by the call before.
    UpdateFromDevice(0, 0, 1, 34);
    ApplyAccessState(CurrentAccessOptions(), m_deviceData->GetLockType());
    if (m_row->ownTimer)
        StartTimer(m_timer, *this, [this] { RefreshStatus(); });
}

// Other codes are ignored. A changed unit reaches the caption only with the full refresh, since
// neither the (0, 1, 34) case nor the timer calls ShowTemperatureUnit.
void StatusPanel::UpdateFromDevice(int, int pageHigh, int pageLow, int reg)
{
    if (pageHigh == kAll && pageLow == kAll && reg == kAll) {
        ShowTemperatureUnit();
        RefreshStatus();
    } else if (pageHigh == 0 && pageLow == 1 && reg == 34) {
        RefreshStatus();
    }
}

// Calls the row's function without a null test, so each StatusRow must supply one; in an InfoRow
// it may be null.
void StatusPanel::ShowTemperatureUnit()
{
    if (m_deviceData)
        m_readings.ShowUnit(m_row->temperatureUnit(*m_deviceData));
}

void StatusPanel::RefreshStatus()
{
    if (m_deviceData)
        m_readings.Refresh(*this, m_node, *m_deviceData, m_row->overloadHighlight);
}

// The access options and lock level are not used: the protection pair is hidden whatever they are,
// and the sizer then closes up the space.
void StatusPanel::ApplyAccessState(const COptions&, int)
{
    m_readings.protectionCaption->Hide();
    m_readings.protection->Hide();
    Layout();
}

// Info sheet

InfoPanel::InfoPanel(const InfoRow& row) : m_row(&row) {}

InfoPanel::~InfoPanel()
{
    m_timer.Stop();
}

void InfoPanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    CreatePanel(parent, id, wxBORDER_NONE);
}

// Each grid row holds five cells: identity caption, identity value, a 5 by 5 spacer, then a
// reading's caption and value. Cells are filled from left to right, so the order of the Add calls
// fixes the columns.
void InfoPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(Text(this, "Device Info", 0, wxDefaultSize, true), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(5, 5, 0, 0);
    column->Add(grid, 0, wxALL, 5);
    // The readings must exist before the loop, because AddRow puts their controls into the grid.
    m_readings.Create(*this, true, m_node ? m_node->GetTypeCode() : -1);

    const char* captions[] = {"Device Name  :", "Preset  :", "Group  :", "Device Type  :", "Fwr. Release  :"};
    wxStaticText** values[] = {&m_name, &m_preset, &m_group, &m_typeName, &m_firmware};
    // There are five identity rows but only four readings. The last row, the firmware release,
    // therefore ends after its spacer, which shifts nothing because no row follows it.
    for (int row = 0; row < 5; ++row) {
        // Row 1, the preset, gets a width of 150 where the other values get 80.
        grid->Add(Text(this, captions[row], wxALIGN_RIGHT | wxBORDER_NONE), 0,
                  wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 2);
        *values[row] = Text(this, "---", wxBORDER_NONE, wxSize(row == 1 ? 150 : 80, -1));
        grid->Add(*values[row], 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
        grid->Add(5, 5, 0, wxALIGN_CENTER | wxALL, 5);
        if (row < 4)
            m_readings.AddRow(*grid, row);
    }
    if (!m_deviceData)
        return;
    UpdateFromDevice(kAll, kAll, kAll, kAll);
    ApplyAccessState(CurrentAccessOptions(), m_deviceData->GetLockType());
    if (m_row->ownTimer)
        StartTimer(m_timer, *this, [this] {
            RefreshIdentity();
            RefreshStatus();
        });
}

// Any codes refresh the whole sheet; there is no filter as in StatusPanel.
void InfoPanel::UpdateFromDevice(int, int, int, int)
{
    RefreshIdentity();
    RefreshStatus();
}

// The texts are matched to the labels by position, so IdentityTexts must deliver name, preset,
// group, type and firmware in this order, and no more than five of them.
void InfoPanel::RefreshIdentity()
{
    if (!m_deviceData)
        return;
    const auto texts = IdentityTexts(m_node, *m_deviceData);
    wxStaticText* values[] = {m_name, m_preset, m_group, m_typeName, m_firmware};
    for (size_t n = 0; n < texts.size(); ++n)
        values[n]->SetLabel(texts[n]);
}

void InfoPanel::RefreshStatus()
{
    if (!m_deviceData)
        return;
    // With no unit function the caption stays as Create built it, in °C. Otherwise the unit is
    // read again on each refresh, so a timer tick also picks up a changed unit.
    if (m_row->temperatureUnit)
        m_readings.ShowUnit(m_row->temperatureUnit(*m_deviceData));
    m_readings.Refresh(*this, m_node, *m_deviceData, m_row->overloadHighlight);
}

// What is shown depends on the node's type, not on the options or lock level. Layout follows
// because hidden rows free their space.
void InfoPanel::ApplyAccessState(const COptions&, int)
{
    m_readings.ShowByType(m_node ? m_node->GetTypeCode() : -1);
    Layout();
}

} // namespace sonvia

// The macro names wxPanel as the base in wxWidgets' class information, so the sonvia classes in
// between do not appear there.
wxIMPLEMENT_DYNAMIC_CLASS(BrisaFirmwareReleasepanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaGeneralpropertiesBpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(BrisaInfopanel, wxPanel);

// wxWidgets uses the default constructor when it creates the class by name; it selects the row but
// builds no window.
BrisaFirmwareReleasepanel::BrisaFirmwareReleasepanel() : FirmwarePanel(sonvia::kBrisaFirmwareRow) {}

// Construct is called from this body, after the base constructors have finished, so the overridden
// CreateControls can be reached.
BrisaFirmwareReleasepanel::BrisaFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node)
    : FirmwarePanel(sonvia::kBrisaFirmwareRow)
{
    Construct(parent, node, wxID_ANY);
}

BrisaGeneralpropertiesBpanel::BrisaGeneralpropertiesBpanel() : StatusPanel(sonvia::kBrisaStatusRow) {}

BrisaGeneralpropertiesBpanel::BrisaGeneralpropertiesBpanel(wxWindow* parent, CDeviceNode* node)
    : StatusPanel(sonvia::kBrisaStatusRow)
{
    Construct(parent, node, wxID_ANY);
}

BrisaInfopanel::BrisaInfopanel() : InfoPanel(sonvia::kBrisaInfoRow) {}

BrisaInfopanel::BrisaInfopanel(wxWindow* parent, CDeviceNode* node) : InfoPanel(sonvia::kBrisaInfoRow)
{
    Construct(parent, node, wxID_ANY);
}

namespace {

using RuvoRows = sonvia::PanelRows<sonvia::family::Ruvo>;
using LmRows = sonvia::PanelRows<sonvia::family::Lm>;

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(RuvoFirmwareReleasepanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmFirmwareReleasepanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoGeneralpropertiesBpanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(RuvoInfopanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(LmInfopanel, wxPanel);

RuvoFirmwareReleasepanel::RuvoFirmwareReleasepanel() : FirmwarePanel(RuvoRows::firmware) {}

// The caller's id takes effect, because this family's row holds wxID_ANY.
RuvoFirmwareReleasepanel::RuvoFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : FirmwarePanel(RuvoRows::firmware)
{
    Construct(parent, node, id);
}

LmFirmwareReleasepanel::LmFirmwareReleasepanel() : FirmwarePanel(LmRows::firmware) {}

// Takes no id, as the row's fixed one would override it.
LmFirmwareReleasepanel::LmFirmwareReleasepanel(wxWindow* parent, CDeviceNode* node) : FirmwarePanel(LmRows::firmware)
{
    Construct(parent, node, wxID_ANY);
}

RuvoGeneralpropertiesBpanel::RuvoGeneralpropertiesBpanel() : StatusPanel(RuvoRows::status) {}

RuvoGeneralpropertiesBpanel::RuvoGeneralpropertiesBpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : StatusPanel(RuvoRows::status)
{
    Construct(parent, node, id);
}

RuvoInfopanel::RuvoInfopanel() : InfoPanel(RuvoRows::info) {}

RuvoInfopanel::RuvoInfopanel(wxWindow* parent, CDeviceNode* node) : InfoPanel(RuvoRows::info)
{
    Construct(parent, node, wxID_ANY);
}

LmInfopanel::LmInfopanel() : InfoPanel(LmRows::info) {}

LmInfopanel::LmInfopanel(wxWindow* parent, CDeviceNode* node) : InfoPanel(LmRows::info)
{
    Construct(parent, node, wxID_ANY);
}
