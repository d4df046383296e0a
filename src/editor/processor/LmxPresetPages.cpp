#include "editor/processor/LmxPresetPages.h"

#include "panels/preset/PresetPanels.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmxPresetpanel, sonvia::ChannelPresetPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxArraypanel, sonvia::ChannelArrayPage);

const sonvia::PresetFamily& LmxPresetpanel::Presets() const
{
    return sonvia::PanelRows<sonvia::family::Lm>::presets;
}

sonvia::PresetDevicePanel* LmxPresetpanel::MakePresetPanel()
{
    return new LmPresetDevicepanel(this, m_node);
}

sonvia::PresetFilePanel* LmxPresetpanel::MakeFilePanel()
{
    return new LmPresetFilepanel(this, m_node);
}

SONVIA_CHANNEL_PAGE_ROW(LmxPresetpanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxArraypanel, sonvia::ProcessorFrameColour, nullptr)
