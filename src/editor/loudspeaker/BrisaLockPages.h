#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaLockpanel;

namespace sonvia {

// The lock tab of the loudspeaker editor: the lock panel in one frame. The page enables
// and hides nothing; the lock panel's notifications go on to the notebook.
class LockPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    // The lock panel's texts follow the lock values of the page's node.
    void UpdatePage(int node, int channel, int block, int reg) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaLockpanel* GetLockPanel() const { return m_lockPanel; }
    wxBoxSizer* GetFramedBox() const { return m_framedBox; }

protected:
    void BuildBody() override;
    // The subwoofer page's strip has the id 20120.
    wxWindowID StripId() const override;

private:
    wxBoxSizer* m_framedBox = nullptr;
    BrisaLockpanel* m_lockPanel = nullptr;

    wxDECLARE_ABSTRACT_CLASS(LockPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatLockpanel, sonvia::LockPage, sonvia::kSatelliteCabinet, "PAGE_LOCK", Strip)
SONVIA_SPEAKER_PAGE(BrisasubLockpanel, sonvia::LockPage, sonvia::kSubwooferCabinet, "PAGE_LOCK", Strip)
