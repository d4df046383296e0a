#pragma once

#include <array>

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaAlarmMeterpanel;
class BrisaInputMeterpanel;
class BrisaOutputMeterpanel;

namespace sonvia {

// The Live tab of the loudspeaker editor: the level and reduction meters of the input and
// of each output way, and a column with the supply and temperature alarms and the
// device's identity. Edits nothing; the meters fall to zero while the device is off line.
class MetersPage : public SpeakerPage {
public:
    static constexpr int kMaxOutputs = 2;

    void ResetPageControls() override;
    void RefreshMeters() override;
    void ClearMeters() override;
    std::vector<wxRect> FrameRects() const override;

    BrisaInputMeterpanel* GetInputStrip() const { return m_inputStrip; }
    BrisaOutputMeterpanel* GetOutputStrip(int way) const;
    BrisaAlarmMeterpanel* GetAlarm() const { return m_alarm; }
    // The titles of the shown columns, in order.
    std::vector<wxString> ColumnTitles() const;
    wxStaticText* GetFromText(int column) const;

protected:
    void BuildBody() override;

private:
    int Ways() const;

    // Input, output ways, info; unused slots stay null.
    std::array<wxBoxSizer*, 4> m_columns{};
    std::array<wxStaticText*, 4> m_titles{};
    std::array<wxStaticText*, 3> m_fromTexts{};
    BrisaInputMeterpanel* m_inputStrip = nullptr;
    std::array<BrisaOutputMeterpanel*, kMaxOutputs> m_outputStrips{};
    BrisaAlarmMeterpanel* m_alarm = nullptr;

    wxDECLARE_ABSTRACT_CLASS(MetersPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatMeterspanel, sonvia::MetersPage, sonvia::kSatelliteCabinet, nullptr, StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubMeterspanel, sonvia::MetersPage, sonvia::kSubwooferCabinet, nullptr, StripAndMeters)
