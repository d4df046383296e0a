#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

class BrisaEnvironmentalpanel;
class BrisaFirmwareReleasepanel;
class BrisaGeneralpropertiesApanel;
class BrisaGeneralpropertiesBpanel;

namespace sonvia {

// The setup tab of the loudspeaker editor: identity (ID, name, group) and air temperature
// at the left, the read-only amplifier status and firmware release at the right. The
// identity and temperature follow the device's lock; the status shows only for types
// that report it.
class LayoutPage : public SpeakerPage {
public:
    void ResetPageControls() override;
    void UpdatePage(int node, int channel, int block, int reg) override;
    void ApplyAccessLevel(const COptions& options, int lockType) override;
    std::vector<wxRect> FrameRects() const override;

    BrisaGeneralpropertiesApanel* GetIdentity() const { return m_identity; }
    BrisaEnvironmentalpanel* GetEnvironment() const { return m_environment; }
    BrisaGeneralpropertiesBpanel* GetStatus() const { return m_status; }
    BrisaFirmwareReleasepanel* GetFirmware() const { return m_firmware; }
    bool IsStatusShown() const { return m_statusShown; }

protected:
    void BuildBody() override;
    void HandlePanelNotify(wxCommandEvent& event) override;

private:
    bool m_statusShown = false;
    wxBoxSizer* m_identityBox = nullptr;
    BrisaGeneralpropertiesApanel* m_identity = nullptr;
    wxBoxSizer* m_environmentBox = nullptr;
    BrisaEnvironmentalpanel* m_environment = nullptr;
    wxBoxSizer* m_statusBox = nullptr;
    BrisaGeneralpropertiesBpanel* m_status = nullptr;
    wxBoxSizer* m_firmwareBox = nullptr;
    BrisaFirmwareReleasepanel* m_firmware = nullptr;

    wxDECLARE_ABSTRACT_CLASS(LayoutPage);
};

} // namespace sonvia

SONVIA_SPEAKER_PAGE(BrisasatLayoutpanel, sonvia::LayoutPage, sonvia::kSatelliteCabinet, "PAGE_LAYOUT", Strip)
SONVIA_SPEAKER_PAGE(BrisasubLayoutpanel, sonvia::LayoutPage, sonvia::kSubwooferCabinet, "PAGE_LAYOUT", Strip)
