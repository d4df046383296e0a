#pragma once

#include <memory>

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelFamily.h"

class CDelay;
class COptions;
class wxComboBox;
class wxStaticText;

namespace sonvia {

class ValueField;

// The delay of one channel in samples, shown and typed in one of six units; the distance
// units go through the speed of sound at the block's temperature. Posts "DELAY;DELAY".
// One class per family derives from it.
class DelayPanel : public DevicePanel {
public:
    static constexpr int kPanelMax = 57600;
    static constexpr int kUnits = 6;

    ~DelayPanel() override;

    void UpdateFromDevice(int node, int channel, int block, int reg);
    void ApplyAccessState(const COptions& options, int unused = 0);

    // In the current unit.
    wxString SamplesToText(int samples) const;
    int ValueToSamples(double value) const;
    // Reads a number; a text naming another unit than the current one is refused.
    bool ParseDelayText(wxString text, int& samples) const;
    int GetStepSamples(int direction) const;
    int ClampSamples(int samples) const;

    void SetDelayValue(int samples);
    void SetDelayUnit(int unit);
    void PostDelayEvent(const wxString& detail);

    void Step(int direction);
    void SelectUnit(int selection);

    double GetSampleRate() const { return m_sampleRate; }
    int GetCurrentUnit() const { return m_unit; }
    int GetCurrentValue() const { return m_value; }
    ValueField& Value() const { return *m_valueField; }
    wxComboBox* GetUnitList() const { return m_unitList; }

protected:
    explicit DelayPanel(const PanelFamily& family);
    void Construct(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    double SpeedOfSoundNow() const;
    // The samples as shown in the unit at that speed of sound.
    wxString TextIn(int unit, int samples, double speedOfSound) const;
    void Enter(bool parsed, int samples);

    const PanelFamily* m_family;
    CDelay* m_block = nullptr;
    double m_sampleRate = 96000.0;
    int m_valueMin = 0;
    int m_valueMax = kPanelMax;
    int m_value = 120;
    int m_unitMin = 0;
    int m_unitMax = kUnits;
    int m_unit = 0;
    wxStaticText* m_valueLabel = nullptr;
    wxStaticText* m_unitLabel = nullptr;
    wxComboBox* m_unitList = nullptr;
    std::unique_ptr<ValueField> m_valueField;
};

} // namespace sonvia

// The loudspeaker line's delay control.
class BrisaDelayCtrlpanel : public sonvia::DelayPanel {
public:
    BrisaDelayCtrlpanel();
    BrisaDelayCtrlpanel(wxWindow* parent, CDelay* block, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaDelayCtrlpanel);
};
