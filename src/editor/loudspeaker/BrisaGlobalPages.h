#pragma once

#include "editor/family/GlobalPlotPages.h"
#include "editor/loudspeaker/SpeakerPage.h"

class BrisaGlobalGraphicPlotpanel;

namespace sonvia {

// The overall response page: the summed response of every output in one framed box. Any
// refresh, whatever its codes, recomputes the whole plot; nothing on it is locked.
class GlobalPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaGlobalGraphicPlotpanel* GetPlotPanel() const;

protected:
    void BuildBody() override;
    bool RunsCommonTail() const override { return false; }

private:
    GlobalPlotBox m_box;
};

} // namespace sonvia

// The loudspeaker overall response pages.
SONVIA_SPEAKER_PAGE(BrisasatGlobalpanel, sonvia::GlobalPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubGlobalpanel, sonvia::GlobalPage, sonvia::kSubwooferCabinet, nullptr, Strip)
