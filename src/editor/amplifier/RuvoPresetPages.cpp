/*
 * Registers the amplifier's preset page and its placeholder array page with wxWidgets and supplies
 * their page rows.
 */
#include "editor/amplifier/RuvoPresetPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Presetpanel, sonvia::ChannelPresetPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Arraypanel, sonvia::ChannelArrayPage);

SONVIA_CHANNEL_PAGE_ROW(Ruvo4Presetpanel, sonvia::AmplifierFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Arraypanel, sonvia::AmplifierFrameColour, nullptr)
