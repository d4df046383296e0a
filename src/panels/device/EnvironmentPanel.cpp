/*
 * Edits a device's air temperature and the unit it is shown in. The temperature is held as an
 * index that does not depend on the unit, and text is converted from and to it. Typed entries and
 * button steps are clamped, copied to the delays of the used channels and sent, after which the
 * field is redrawn and a notification posted. UpdateFromDevice goes the other way, from the device
 * data to the controls. A row per family supplies the ids, the look and the function that finds
 * the parameters.
 */
#include "panels/device/EnvironmentPanel.h"

#include <cmath>

#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "devices/LabelLists.h"
#include "devices/amp/CRuvoDeviceData.h"
#include "devices/core/CCoreDeviceData.h"
#include "devices/processor/CLmDeviceData.h"
#include "devices/scales/ValueScales.h"
#include "model/CBaseData.h"
#include "panels/common/AccessRule.h"
#include "panels/common/ValueField.h"
#include "panels/device/SetupLook.h"
#include "widgets/zwxSpinButton.h"

namespace sonvia {

namespace {

// Collects pointers into the device data, not copies, so they hold only while that data exists. A
// failed cast leaves the parameters as constructed, and later methods test for null. Only used
// channels are collected, inputs first: 2 inputs and 4 outputs give 6 entries.
template <class Data>
EnvironmentParams FamilyParams(CDeviceData& data)
{
    EnvironmentParams params;
    auto* family = dynamic_cast<Data*>(&data);
    if (!family)
        return params;
    params.temperature = &family->Config.CfgAirTemp;
    params.unit = &family->Config.CfgAirTempUnit;
    for (int i = 0; i < family->UsedInputs(); ++i)
        params.delayTemperatures.push_back(&family->Inputs[i].Delay.Temp);
    for (int j = 0; j < family->UsedOutputs(); ++j)
        params.delayTemperatures.push_back(&family->Outputs[j].Delay.Temp);
    return params;
}

constexpr int kMaxTyped = 4;

} // namespace

const EnvironmentRow kBrisaEnvironmentRow = {
    {20069, 20070, 20071}, 20086, wxID_ANY, false, FamilyParams<CCoreDeviceData>};
const EnvironmentRow PanelRows<family::Ruvo>::environment = {
    {21088, 21089, 21090}, 21091, wxID_ANY, true, FamilyParams<CRuvoDeviceData>};
const EnvironmentRow PanelRows<family::Lm>::environment = {
    {22093, 22094, 22095}, 22096, 22019, true, FamilyParams<CLmDeviceData>};

EnvironmentPanel::EnvironmentPanel(const EnvironmentRow& row) : m_row(&row) {}

// Defined here, where ValueField.h is included, because destroying the owned ValueField needs the
// complete type.
EnvironmentPanel::~EnvironmentPanel() = default;

// The parameters and limits are fetched before the window is created, since filling the controls
// depends on them. Without a temperature parameter the limits keep their earlier values.
void EnvironmentPanel::Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id)
{
    BindNode(node);
    if (m_deviceData)
        m_params = m_row->params(*m_deviceData);
    if (m_params.temperature) {
        m_valueMin = m_params.temperature->GlobalInfo.min;
        m_valueMax = m_params.temperature->GlobalInfo.max;
    }
    CreatePanel(parent, m_row->windowId == wxID_ANY ? id : m_row->windowId, 0);
}

void EnvironmentPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(MakeTitle(this, "Environmental Parameter"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxGridBagSizer(0, 0);
    grid->SetEmptyCellSize(wxSize(10, 20));
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int cell = wxALIGN_CENTER_VERTICAL | wxALL;

    m_valueLabel = MakeCaption(this, "Temperature Value: ");
    grid->Add(m_valueLabel, wxGBPosition(0, 0), wxGBSpan(1, 1), cell | wxALIGN_RIGHT, 2);
    const RowIds& ids = m_row->ids;
    // The callbacks capture this panel, which owns the field. The field handles the text and
    // buttons, while the panel converts, clamps and sends.
    m_valueField = std::make_unique<ValueField>(
        this, ValueField::Ids{ids.down, ids.box, ids.up}, [this](int index) { return TemperatureToText(index); },
        [this](wxString& text, int& index) { return ParseTemperatureText(text, index); },
        ValueField::FocusLoss::ApplyWhenModified, 58, wxTE_RIGHT);
    m_valueField->SetMaxTyped(kMaxTyped);
    m_valueField->onStep = [this](int direction) { Step(direction); };
    m_valueField->onEntered = [this](bool parsed, int index) { Enter(parsed, index); };
    if (m_row->boxedLook)
        ApplyValueLook(*m_valueField->Box());
    grid->Add(m_valueField->GetSizer(), wxGBPosition(0, 1), wxGBSpan(1, 1), cell, 2);

    m_unitLabel = MakeCaption(this, "Temperature Unit: ");
    grid->Add(m_unitLabel, wxGBPosition(1, 0), wxGBSpan(1, 1), cell | wxALIGN_RIGHT, 2);
    const wxArrayString units = LabelRange(TemperatureUnitLabels);
    m_unitList = new wxComboBox(this, m_row->unitList, units[0], wxDefaultPosition, wxSize(90, -1), units,
                                wxCB_READONLY);
    if (m_row->boxedLook)
        ApplyValueLook(*m_unitList);
    m_unitList->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent& event) {
        // Skipping lets other handlers see the selection event too.
        event.Skip();
        SelectUnit(m_unitList->GetSelection());
    });
    grid->Add(m_unitList, wxGBPosition(1, 1), wxGBSpan(1, 1), cell | wxEXPAND, 2);

    // Shown once here because UpdateFromDevice returns early without parameters and would leave
    // the field unfilled.
    m_valueField->Show(m_value);
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions());
}

// Index 0 is -30 °C. Index 50 gives "20°C" in unit 0 and "68.0°F" in unit 1; any other unit gives
// an empty text.
wxString EnvironmentPanel::TemperatureToText(int index) const
{
    const double celsius = index - 30;
    if (m_unit == 0)
        return PrintNumber("%2.0f", celsius) + wxString::FromUTF8("°C");
    if (m_unit == 1)
        return PrintNumber("%3.1f", celsius * 9 / 5 + 32) + wxString::FromUTF8("°F");
    return wxString();
}

// In unit 1, "68°F" and "68" both give index 50; in unit 0, "68°F" is refused rather than
// converted. On failure `index` is left unchanged.
bool EnvironmentPanel::ParseTemperatureText(wxString text, int& index) const
{
    if (text.empty())
        return false;
    text.MakeLower();
    // A unit sign may follow the number, but only the shown unit's.
    const wxString signs[] = {L"°c", L"°f"};
    for (int unit = 0; unit < 2; ++unit) {
        const size_t at = text.find(signs[unit]);
        if (at == wxString::npos)
            continue;
        if (unit != m_unit)
            return false;
        text.erase(at, signs[unit].length());
    }
    double value = 0;
    // ToCDouble expects a decimal point whatever the locale and fails if other characters remain.
    // The finite test keeps infinity and NaN out of the index calculation.
    if (!text.ToCDouble(&value) || !std::isfinite(value))
        return false;
    index = ValueToTemperatureIndex(value);
    return true;
}

int EnvironmentPanel::ValueToTemperatureIndex(double value) const
{
    double x = value;
    if (m_unit == 0)
        x = value + 30;
    else if (m_unit == 1)
        x = (value - 32) * 5 / 9 + 30;
    // Rounds to the nearest whole degree Celsius, halves upwards. 70 °F becomes 51.1 and so index
    // 51, which is then shown as "69.8°F".
    return SaturatedIndex(std::floor(x + 0.5));
}

int EnvironmentPanel::Clamp(int index) const
{
    const ValueLimits limits{kLow, kHigh, m_valueMin, m_valueMax};
    return limits.Clamp(index);
}

// Each used channel's delay gets the same temperature, written straight into its value; only the
// air temperature itself goes through SendValue.
void EnvironmentPanel::SetTemperature(int index)
{
    if (!m_params.temperature)
        return;
    for (CBaseData* temp : m_params.delayTemperatures)
        temp->value = index;
    SendValue(*m_params.temperature, index);
}

void EnvironmentPanel::SetTemperatureUnit(int unit)
{
    if (m_params.unit)
        SendValue(*m_params.unit, unit);
}

void EnvironmentPanel::PostEnvironmentEvent(const wxString& detail)
{
    PostNotify("ENVIRONMENT", detail);
}

void EnvironmentPanel::UpdateFromDevice(int, int, int, int)
{
    if (!m_params.temperature || !m_params.unit)
        return;
    // The unit first, so that the text and the list agree.
    m_unit = m_params.unit->value;
    // A unit without a list entry leaves the selection as it was.
    if (m_unit >= 0 && m_unit < static_cast<int>(m_unitList->GetCount()))
        m_unitList->SetSelection(m_unit);
    m_value = m_params.temperature->value;
    m_valueField->Show(m_value);
}

// Temperature and unit each follow their own access rule, so one can be locked while the other
// stays editable.
void EnvironmentPanel::ApplyAccessState(const COptions& options, int)
{
    if (!m_params.temperature || !m_params.unit)
        return;
    ApplyAccess(AccessRule(options, m_params.temperature->GlobalInfo),
                {m_valueLabel, m_valueField->Box(), m_valueField->Down(), m_valueField->Up()});
    ApplyAccess(AccessRule(options, m_params.unit->GlobalInfo), {m_unitLabel, m_unitList});
    Layout();
}

// Text that failed to parse sends nothing; showing m_value again replaces it with the last valid
// temperature. The notification is posted in both cases.
void EnvironmentPanel::Enter(bool parsed, int index)
{
    if (parsed) {
        m_value = Clamp(index);
        SetTemperature(m_value);
    }
    m_valueField->Show(m_value);
    PostEnvironmentEvent("TEMP");
}

// One step is one index, so a whole degree Celsius but 1.8 degrees in Fahrenheit: "68.0°F" goes to
// "69.8°F". At a limit the clamp holds the value, which is still sent.
void EnvironmentPanel::Step(int direction)
{
    m_value = Clamp(m_value + direction);
    SetTemperature(m_value);
    m_valueField->Show(m_value);
    PostEnvironmentEvent("TEMP");
}

// Only the unit is sent, as the temperature index needs no conversion. UpdateFromDevice then reads
// both parameters back and redraws the text in the unit found there.
void EnvironmentPanel::SelectUnit(int selection)
{
    m_unit = selection;
    SetTemperatureUnit(m_unit);
    UpdateFromDevice();
    ApplyAccessState(CurrentAccessOptions());
    PostEnvironmentEvent("TEMP");
}

} // namespace sonvia

wxIMPLEMENT_DYNAMIC_CLASS(BrisaEnvironmentalpanel, wxPanel);

BrisaEnvironmentalpanel::BrisaEnvironmentalpanel() : EnvironmentPanel(sonvia::kBrisaEnvironmentRow) {}

BrisaEnvironmentalpanel::BrisaEnvironmentalpanel(wxWindow* parent, CDeviceNode* node)
    : EnvironmentPanel(sonvia::kBrisaEnvironmentRow)
{
    Construct(parent, node, wxID_ANY);
}

wxIMPLEMENT_DYNAMIC_CLASS(RuvoEnvironmentalpanel, wxPanel);

RuvoEnvironmentalpanel::RuvoEnvironmentalpanel()
    : EnvironmentPanel(sonvia::PanelRows<sonvia::family::Ruvo>::environment)
{
}

// The page's id is used, since this family's row has no fixed one.
RuvoEnvironmentalpanel::RuvoEnvironmentalpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id)
    : EnvironmentPanel(sonvia::PanelRows<sonvia::family::Ruvo>::environment)
{
    Construct(parent, node, id);
}

wxIMPLEMENT_DYNAMIC_CLASS(LmEnvironmentalpanel, wxPanel);

LmEnvironmentalpanel::LmEnvironmentalpanel() : EnvironmentPanel(sonvia::PanelRows<sonvia::family::Lm>::environment) {}

// The row's fixed window id 22019 takes the place of the wxID_ANY passed below.
LmEnvironmentalpanel::LmEnvironmentalpanel(wxWindow* parent, CDeviceNode* node)
    : EnvironmentPanel(sonvia::PanelRows<sonvia::family::Lm>::environment)
{
    Construct(parent, node, wxID_ANY);
}
