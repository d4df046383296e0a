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

// The compact form's window ids: its own panel id and the controls'.
struct CompactDelayRow {
    int window;
    DelayIds ids;
};

// The delay of one channel in samples, shown and typed in one of six units; the distance
// units go through the speed of sound at the block's temperature. Posts "DELAY;DELAY".
// One class per family derives from it. The full form has labelled value and unit rows; the
// compact form a caption, the value row and the unit list in one column, no limit on the
// typed length, and the descriptor's maxima as they are.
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
    // The compact form's caption; null on the full form.
    wxStaticText* GetCaption() const { return m_caption; }

protected:
    explicit DelayPanel(const PanelFamily& family);
    DelayPanel(const PanelFamily& family, const CompactDelayRow& compact);
    void Construct(wxWindow* parent, CDelay* block, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    double SpeedOfSoundNow() const;
    // The samples as shown in the unit at that speed of sound.
    wxString TextIn(int unit, int samples, double speedOfSound) const;
    void Enter(bool parsed, int samples);
    void MakeValueField(const DelayIds& ids, int boxWidth, long boxStyle);
    void MakeUnitList(const DelayIds& ids, const wxSize& size);
    void PlaceFull();
    void PlaceCompact();

    const PanelFamily* m_family;
    const CompactDelayRow* m_compact = nullptr;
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
    wxStaticText* m_caption = nullptr;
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
