#include "editor/amplifier/RuvoPresetPages.h"

#include "panels/preset/PresetPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Presetpanel, sonvia::ChannelPresetPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Arraypanel, sonvia::ChannelArrayPage);

const sonvia::PresetFamily& Ruvo4Presetpanel::Presets() const
{
    return sonvia::PanelRows<sonvia::family::Ruvo>::presets;
}

sonvia::PresetDevicePanel* Ruvo4Presetpanel::MakePresetPanel()
{
    return new RuvoPresetDevicepanel(this, m_node);
}

sonvia::PresetFilePanel* Ruvo4Presetpanel::MakeFilePanel()
{
    return new RuvoPresetFilepanel(this, m_node);
}

SONVIA_CHANNEL_PAGE_ROW(Ruvo4Presetpanel, sonvia::AmplifierFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Arraypanel, sonvia::AmplifierFrameColour, nullptr)
