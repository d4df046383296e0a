#pragma once

#include "panels/common/DevicePanel.h"

class COptions;
class CRta;
class LmGraphRtaPlotpanel;
class wxComboBox;
class wxStaticText;

// The analyser display: the band plot over a logarithmic frequency axis and, under it,
// the analyser microphone's gain, written to the device when the user picks another.
class LmRtapanel : public sonvia::DevicePanel {
public:
    static constexpr int kGainId = 22130;
    static constexpr int kPlotWidth = 800;
    static constexpr int kPlotHeight = 230;

    LmRtapanel() = default;
    LmRtapanel(wxWindow* parent, CRta* block, CDeviceNode* node);

    // Combo-box item of a gain value: 1 to 5 themselves, every other value 0.
    static int RtaGainSelection(int gain);

    void ConfigurePlot();
    void SendMicGain(int gain);
    void ApplyAccessState(const COptions& options, int lockType = 0);
    // The gain mirror and the selector from the block's gain value.
    void ShowGain();

    int GetMicGain() const { return m_micGain; }
    void SetMicGain(int gain) { m_micGain = gain; }
    wxComboBox* GetGainList() const { return m_gain; }
    wxStaticText* GetGainLabel() const { return m_label; }
    LmGraphRtaPlotpanel* GetPlot() const { return m_plot; }

private:
    void CreateControls() override;
    void OnGainChoice(wxCommandEvent& event);

    CRta* m_block = nullptr;
    int m_micGain = 2;
    int m_gainMin = 0;
    int m_gainMax = 5;
    wxStaticText* m_label = nullptr;
    wxComboBox* m_gain = nullptr;
    LmGraphRtaPlotpanel* m_plot = nullptr;

    wxDECLARE_DYNAMIC_CLASS(LmRtapanel);
    wxDECLARE_EVENT_TABLE();
};
