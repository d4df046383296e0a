#pragma once

#include "panels/common/DevicePanel.h"

class CBaseData;
class COptions;
class CRuvoDeviceData;
class wxCheckBox;
class wxComboBox;

namespace sonvia {

// What a channel-pair panel edits: its pair's three fields, its first channel, its look
// and what a mode change does besides the mode.
struct ChannelPair {
    CBaseData CRuvoDeviceData::*mode;
    CBaseData CRuvoDeviceData::*inputGang;
    CBaseData CRuvoDeviceData::*outputGang;
    // 0-based channel index of the pair's first channel.
    int first;
    const char* title;
    int modeId;
    int inputId;
    int outputId;
    // A mode change also sets the two inputs' routing values, and BRIDGE copies the first
    // channel onto the second.
    bool modeRoutesChannels;
};

extern const ChannelPair kPair12;
extern const ChannelPair kPair34;

// An amplifier channel pair: mode STEREO, PARALLEL or BRIDGE and the input and output
// ganging, each change confirmed first, then written; ganging copies the pair's first
// channel onto its second in the device data.
class ChannelPairPanel : public DevicePanel {
public:
    static constexpr int kBridge = 2;

    void UpdateFromDevice(int node = 256, int channel = 256, int block = 256, int reg = 256);
    void ApplyAccessState(const COptions& options, int lockType = 0);

    // The mode with its consequences (written; routing and copies in the data only).
    void ApplyMode(int mode);
    // Ganging on or off (written); on copies the first channel onto the second.
    void ApplyGanging(bool output, bool on);

    wxComboBox* GetModeCombo() const { return m_mode; }
    wxCheckBox* GetInputBox() const { return m_inputGang; }
    wxCheckBox* GetOutputBox() const { return m_outputGang; }

protected:
    explicit ChannelPairPanel(const ChannelPair& pair) : m_pair(&pair) {}
    void Construct(wxWindow* parent, CDeviceNode* node, wxWindowID id);
    void CreateControls() override;

private:
    CRuvoDeviceData* Data() const;
    void OnModeSelected(wxCommandEvent& event);
    void OnGanging(wxCommandEvent& event, bool output);
    // The confirmation of every change; true on Yes.
    bool Confirm();
    void Reshow();

    const ChannelPair* m_pair;
    wxComboBox* m_mode = nullptr;
    wxCheckBox* m_inputGang = nullptr;
    wxCheckBox* m_outputGang = nullptr;
};

} // namespace sonvia

class RuvoConfigCh12panel : public sonvia::ChannelPairPanel {
public:
    RuvoConfigCh12panel();
    RuvoConfigCh12panel(wxWindow* parent, CDeviceNode* node, wxWindowID id);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoConfigCh12panel);
};

class RuvoConfigCh34panel : public sonvia::ChannelPairPanel {
public:
    static constexpr int kWindowId = 21023;

    RuvoConfigCh34panel();
    RuvoConfigCh34panel(wxWindow* parent, CDeviceNode* node);

private:
    wxDECLARE_DYNAMIC_CLASS(RuvoConfigCh34panel);
};
