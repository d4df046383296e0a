#pragma once

#include <array>

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaDelayCtrlpanel;
class BrisaInputLimiterpanel;
class BrisaOutputLimiterpanel;

namespace sonvia {

// The level tab of the loudspeaker editor: the input's and every output way's level and
// limiter strip side by side, and a column of their delay controls. The satellite and
// subwoofer pages differ only in their cabinet (output ways, frame colour).
class LevelPage : public SpeakerPage {
public:
    static constexpr int kMaxOutputs = 2;

    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    void RefreshMeters() override;
    void ClearMeters() override;
    std::vector<wxRect> FrameRects() const override;

    BrisaInputLimiterpanel* GetInputStrip() const { return m_inputStrip; }
    BrisaOutputLimiterpanel* GetOutputStrip(int way) const;
    // 0 the input, 1 and 2 the output ways.
    BrisaDelayCtrlpanel* GetDelay(int index) const;
    wxStaticText* GetDelayTitle(int index) const;
    wxStaticText* GetFromText(int column) const;

protected:
    void BuildBody() override;

private:
    int Ways() const;

    wxBoxSizer* m_mainRow = nullptr;
    // Column 0 the input, 1 and 2 the output ways.
    std::array<wxBoxSizer*, 3> m_columns{};
    std::array<wxStaticText*, 3> m_titles{};
    std::array<wxStaticText*, 3> m_fromTexts{};
    BrisaInputLimiterpanel* m_inputStrip = nullptr;
    std::array<BrisaOutputLimiterpanel*, kMaxOutputs> m_outputStrips{};
    wxBoxSizer* m_delayColumn = nullptr;
    std::array<wxBoxSizer*, 3> m_delayBoxes{};
    std::array<wxStaticText*, 3> m_delayTitles{};
    std::array<BrisaDelayCtrlpanel*, 3> m_delays{};

    wxDECLARE_ABSTRACT_CLASS(LevelPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatLevelpanel, sonvia::LevelPage, sonvia::kSatelliteCabinet, "PAGE_LEVEL", StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubLevelpanel, sonvia::LevelPage, sonvia::kSubwooferCabinet, "PAGE_LEVEL", StripAndMeters)
