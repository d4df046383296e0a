#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaInfopanel;

namespace sonvia {

// The loudspeaker info pages: the read-only "Device Info" sheet in one framed box. The
// sheet follows the device on its own timer; the satellite page also refreshes it on
// every page refresh, the subwoofer page on none.
class InfoPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaInfopanel* GetInfo() const { return m_info; }

protected:
    void BuildBody() override;

private:
    wxBoxSizer* m_box = nullptr;
    BrisaInfopanel* m_info = nullptr;

    wxDECLARE_ABSTRACT_CLASS(InfoPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatInfopanel, sonvia::InfoPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubInfopanel, sonvia::InfoPage, sonvia::kSubwooferCabinet, nullptr, Strip)
