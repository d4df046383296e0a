#pragma once

#include <memory>

#include "panels/level/LevelStrip.h"

class wxStaticText;
class zwxInVumBar16;

namespace sonvia {

class ValueField;

// An input channel's level, mute and polarity and, where the family has it, its limiter
// with the reduction meter; one class per family derives from it. Posts "INLEVEL" with
// "LEVEL" on level steps and "MUTE" on mute.
class InputStrip : public LevelStrip {
public:
    static constexpr int kLevelFixedLow = 0;
    static constexpr int kLevelFixedHigh = 180;

    ~InputStrip() override;

    // The four refresh codes are not looked at: every control from its block.
    void UpdateFromDevice(int node, int channel, int block, int reg);
    // The second argument is not used.
    void ApplyAccessState(const COptions& options, int unused = 0);

    void SetLevel(int value);
    void StepLevel(int direction);

    ValueField& Level() const { return *m_levelField; }
    zwxInVumBar16* GetInputMeter() const { return m_meter; }
    wxStaticText* GetAnalogGainCaption() const { return m_analogGain; }

protected:
    explicit InputStrip(const PanelFamily& family);
    // All bindings are required; the window as the family has it.
    void Construct(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

    void OnMuteToggled() override;

private:
    void EnterLevel(bool parsed, int index);
    void OnFader() override;
    void ShowLevel(int index);

    ValueLimits m_levelLimits{kLevelFixedLow, kLevelFixedHigh, 0, 180};
    zwxInVumBar16* m_meter = nullptr;
    std::unique_ptr<ValueField> m_levelField;
    wxStaticText* m_analogGain = nullptr;
    wxStaticText* m_analogGainValue = nullptr;
};

} // namespace sonvia
