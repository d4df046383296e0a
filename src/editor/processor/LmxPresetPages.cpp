/*
 * Makes the processor's preset and placeholder pages creatable by class name and gives both the
 * processor frame colour.
 */
#include "editor/processor/LmxPresetPages.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmxPresetpanel, sonvia::ChannelPresetPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxArraypanel, sonvia::ChannelArrayPage);

SONVIA_CHANNEL_PAGE_ROW(LmxPresetpanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxArraypanel, sonvia::ProcessorFrameColour, nullptr)
