#pragma once

#include "panels/common/DevicePanel.h"

class wxRadioButton;
class wxStaticText;

// An amplifier channel selector: one radio button per channel, exactly one set; a bridged
// pair is offered as one channel, a ganged pair says so. It keeps the selection for itself.
class RuvoxChannelSelectionpanel : public sonvia::DevicePanel {
public:
    static constexpr int kChannels = 4;
    static constexpr int kFirstRadioId = 21206;

    RuvoxChannelSelectionpanel() { Init(); }
    // outputSide: the output ganging flags are shown, else the input ones; pairCount 1
    // for the two-channel amplifier.
    RuvoxChannelSelectionpanel(wxWindow* parent, CDeviceNode* node, bool outputSide, int pairCount,
                               wxWindowID id = wxID_ANY);

    void Init();
    bool Create(wxWindow* parent, CDeviceNode* node, bool outputSide, int pairCount, wxWindowID id = wxID_ANY);

    void RefreshSelection();
    // As a click on channel k's radio button (0-based).
    void SelectChannel(int channel);

    int GetSelection() const { return m_selection; }
    wxRadioButton* GetRadio(int channel) const { return m_radio[channel]; }
    wxStaticText* GetLabel(int channel) const { return m_label[channel]; }
    wxStaticText* GetPairText(int pair) const { return m_pairText[pair]; }

protected:
    void CreateControls() override;

private:
    int m_selection = 0;
    bool m_outputSide = false;
    int m_pairCount = 2;
    wxRadioButton* m_radio[kChannels] = {};
    wxStaticText* m_label[kChannels] = {};
    wxStaticText* m_pairText[2] = {};

    wxDECLARE_DYNAMIC_CLASS(RuvoxChannelSelectionpanel);
};
