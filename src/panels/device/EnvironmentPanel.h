#pragma once

#include <memory>
#include <vector>

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelFamily.h"
#include "panels/common/PanelRows.h"

class CBaseData;
class COptions;
class wxComboBox;
class wxStaticText;

namespace sonvia {

class ValueField;

// The parameters the air temperature panel works on.
struct EnvironmentParams {
    CBaseData* temperature = nullptr;
    CBaseData* unit = nullptr;
    // `Temp` of every used input and output delay block.
    std::vector<CBaseData*> delayTemperatures;
};

// What the air temperature panels of the families differ in.
struct EnvironmentRow {
    RowIds ids;
    int unitList;
    // Window id; wxID_ANY takes the caller's (or lets the window system choose).
    int windowId;
    // Value box and unit list in the boxed look.
    bool boxedLook;
    EnvironmentParams (*params)(CDeviceData& data);
};

extern const EnvironmentRow kBrisaEnvironmentRow;

// The air temperature (index 0..90 for -30..+60 °C) and its unit (°C or °F). Setting it
// also sets the temperature of every delay block. Posts "ENVIRONMENT;TEMP".
class EnvironmentPanel : public DevicePanel {
public:
    static constexpr int kLow = 0;
    static constexpr int kHigh = 90;

    ~EnvironmentPanel() override;

    void UpdateFromDevice(int node = 256, int pageHigh = 256, int pageLow = 256, int reg = 256);
    void ApplyAccessState(const COptions& options, int unused = 0);

    // In the current unit; empty for an unknown unit.
    wxString TemperatureToText(int index) const;
    // A number in the current unit, optionally followed by that unit's sign; a text
    // naming the other unit is refused.
    bool ParseTemperatureText(wxString text, int& index) const;
    int ValueToTemperatureIndex(double value) const;
    void SetTemperature(int index);
    void SetTemperatureUnit(int unit);
    void PostEnvironmentEvent(const wxString& detail);

    void Step(int direction);
    void SelectUnit(int selection);

    int GetCurrentValue() const { return m_value; }
    int GetCurrentUnit() const { return m_unit; }
    ValueField& Value() const { return *m_valueField; }
    wxComboBox* GetUnitList() const { return m_unitList; }
    wxStaticText* GetValueLabel() const { return m_valueLabel; }
    wxStaticText* GetUnitLabel() const { return m_unitLabel; }

protected:
    explicit EnvironmentPanel(const EnvironmentRow& row);
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    int Clamp(int index) const;
    void Enter(bool parsed, int index);

    const EnvironmentRow* m_row;
    EnvironmentParams m_params;
    int m_value = 50;
    int m_valueMin = kLow;
    int m_valueMax = kHigh;
    int m_unit = 0;
    wxStaticText* m_valueLabel = nullptr;
    wxStaticText* m_unitLabel = nullptr;
    wxComboBox* m_unitList = nullptr;
    std::unique_ptr<ValueField> m_valueField;
};

} // namespace sonvia

// The loudspeaker line's air temperature panel.
class BrisaEnvironmentalpanel : public sonvia::EnvironmentPanel {
public:
    BrisaEnvironmentalpanel();
    BrisaEnvironmentalpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaEnvironmentalpanel);
};

// The amplifiers' air temperature panel; the window id is the page's.
class RuvoEnvironmentalpanel : public sonvia::EnvironmentPanel {
public:
    RuvoEnvironmentalpanel();
    RuvoEnvironmentalpanel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoEnvironmentalpanel);
};

class LmEnvironmentalpanel : public sonvia::EnvironmentPanel {
public:
    LmEnvironmentalpanel();
    LmEnvironmentalpanel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmEnvironmentalpanel);
};
