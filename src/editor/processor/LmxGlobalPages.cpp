/*
 * Registers the processor's overall response page by name and gives it the processor's frame
 * colour, without a token.
 */
#include "editor/processor/LmxGlobalPages.h"

#include "devices/processor/CLmDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "panels/plot/OverallResponsePlot.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmxGlobalpanel, sonvia::ChannelGlobalPage);

SONVIA_CHANNEL_PAGE_ROW(LmxGlobalpanel, sonvia::ProcessorFrameColour, nullptr)
