#pragma once

#include <memory>

#include "panels/level/LevelStrip.h"

class wxStaticText;
class zwxOutVumBar16;

namespace sonvia {

class ValueField;

// An output channel's output level and trim (the fader), mute, polarity and limiter with
// the output and reduction meters; one class per family derives from it. Posts "OUTLEVEL"
// with "LEVEL" (trim), "GAIN" (output level), "MUTE" and "PHASE" on every change of them.
class OutputStrip : public LevelStrip {
public:
    static constexpr int kGainFixedLow = 0;
    static constexpr int kGainFixedHigh = 225;

    ~OutputStrip() override;

    // The four refresh codes are not looked at.
    void UpdateFromDevice(int node, int channel, int block, int reg);
    void ApplyAccessState(const COptions& options, int unused = 0);

    void SetGain(int value);
    void SetLevel(int value);
    void StepTrim(int direction);
    void StepGain(int direction);

    ValueField& Trim() const { return *m_trimField; }
    ValueField& Gain() const { return *m_gainField; }
    zwxOutVumBar16* GetOutputMeter() const { return m_meter; }
    wxStaticText* GetGainCaption() const { return m_gainCaption; }

protected:
    explicit OutputStrip(const PanelFamily& family);
    void Construct(wxWindow* parent, CLevel* level, CVum* vum, CComp* comp, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

    void OnMuteToggled() override;
    void OnPolarityToggled() override;

private:
    void EnterTrim(bool parsed, int index);
    void EnterGain(bool parsed, int index);
    void OnFader() override;
    void ShowTrim(int index);

    ValueLimits m_trimLimits;
    ValueLimits m_gainLimits{kGainFixedLow, kGainFixedHigh, 0, 225};
    zwxOutVumBar16* m_meter = nullptr;
    std::unique_ptr<ValueField> m_trimField;
    std::unique_ptr<ValueField> m_gainField;
    wxStaticText* m_gainCaption = nullptr;
};

} // namespace sonvia
