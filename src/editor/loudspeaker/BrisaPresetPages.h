#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaPresetDevicepanel;
class BrisaPresetFilepanel;

namespace sonvia {

// The preset tab of the loudspeaker editor: the device preset box (current preset, RECALL,
// STORE) beside the preset file box (LOAD, SAVE), each framed.
class PresetPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    // Refreshes the preset caption, whatever the codes.
    void UpdatePage(int node, int channel, int block, int reg) override;
    // Without the advanced flag: the preset box by its own rule, the file box enabled at
    // lock type 3 and up.
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaPresetDevicepanel* GetPresetPanel() const { return m_presetPanel; }
    BrisaPresetFilepanel* GetFilePanel() const { return m_filePanel; }

protected:
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    wxBoxSizer* m_presetBox = nullptr;
    BrisaPresetDevicepanel* m_presetPanel = nullptr;
    wxBoxSizer* m_fileBox = nullptr;
    BrisaPresetFilepanel* m_filePanel = nullptr;

    wxDECLARE_ABSTRACT_CLASS(PresetPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatPresetpanel, sonvia::PresetPage, sonvia::kSatelliteCabinet, "PAGE_PRESET", Strip)
SONVIA_SPEAKER_PAGE(BrisasubPresetpanel, sonvia::PresetPage, sonvia::kSubwooferCabinet, "PAGE_PRESET", Strip)
