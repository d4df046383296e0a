#pragma once

#include <memory>

#include "panels/common/DevicePanel.h"
#include "panels/common/PanelRows.h"
#include "panels/common/ValueField.h"
#include "panels/level/LevelSwitch.h"

class CLevel;
class COptions;

namespace sonvia {

struct PanelFamily;

// What the families' compact output level controls differ in.
struct CompactLevelTraits {
    int panelId;  // -1: any
    int down;
    int box;
    int up;
    int mute;
    int polarity;
    // The loudspeaker control gives the box the focus on a step and lets the box's focus
    // loss travel on; the boxed families do neither.
    bool stepFocusesBox;
    // The box's look and the kind of the mute and polarity switches.
    const PanelFamily* family;
};

// The families' rows: PanelRows<family>::compactLevel.

// An output's gain ("Out Level", 0.2 dB steps from -30 dB up to +15 dB), mute and
// polarity in a small panel of an output page. Every change is written to the device and
// posted to the page as "OUTLEVEL;GAIN", "OUTLEVEL;MUTE" or "OUTLEVEL;PHASE".
class OutputLevelCompact : public DevicePanel {
public:
    static constexpr int kFixedLow = 0;
    static constexpr int kFixedHigh = 225;

    using DevicePanel::PostNotify;

    void UpdateFromDevice(int node, int page, int reg, int extra);
    void ApplyAccessState(const COptions& options, int ignored = 0);
    void PostNotify(const wxString& param);
    int ClampGain(int index) const;
    void SetGain(int index);
    void SetMute(int value);
    void SetPolarity(int value);

    ValueField& GainField() const { return *m_gainField; }
    const LevelSwitch& GetMuteButton() const { return m_mute; }
    const LevelSwitch& GetPolarityButton() const { return m_polarity; }
    int GetGain() const { return m_gain; }

protected:
    OutputLevelCompact() = default;
    ~OutputLevelCompact() override;
    bool CreateControl(wxWindow* parent, CLevel* level, CDeviceNode* node, const CompactLevelTraits& traits);

private:
    void CreateControls() override;
    void ShowMute();
    void ShowPolarity();
    void Step(int direction);
    void Entered(bool parsed, int index);
    void ToggleMute();
    void TogglePolarity();
    void OnMuteToggle(wxCommandEvent& event);
    void OnPolarityToggle(wxCommandEvent& event);
    void OnMuteButton(wxCommandEvent& event);
    void OnPolarityButton(wxCommandEvent& event);

    const CompactLevelTraits* m_traits = nullptr;
    CLevel* m_level = nullptr;
    ValueLimits m_limits{kFixedLow, kFixedHigh, 0, 225};
    int m_gain = 150;
    int m_muteByte = 0;
    int m_polarityByte = 0;
    std::unique_ptr<ValueField> m_gainField;
    LevelSwitch m_mute;
    LevelSwitch m_polarity;
};

} // namespace sonvia

class BrisaOutputLevelLittleCtrlpanel : public sonvia::OutputLevelCompact {
public:
    BrisaOutputLevelLittleCtrlpanel() = default;
    BrisaOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(BrisaOutputLevelLittleCtrlpanel);
};

class RuvoOutputLevelLittleCtrlpanel : public sonvia::OutputLevelCompact {
public:
    RuvoOutputLevelLittleCtrlpanel() = default;
    RuvoOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoOutputLevelLittleCtrlpanel);
};

class LmOutputLevelLittleCtrlpanel : public sonvia::OutputLevelCompact {
public:
    LmOutputLevelLittleCtrlpanel() = default;
    LmOutputLevelLittleCtrlpanel(wxWindow* parent, CLevel* level, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(LmOutputLevelLittleCtrlpanel);
};
