/*
 * Registers the processor's dynamic EQ page by name and gives it the processor's frame colour,
 * without a token.
 */
#include "editor/processor/LmxDyneqPages.h"

#include "devices/processor/CLmDeviceData.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

wxIMPLEMENT_DYNAMIC_CLASS(LmxDyneqpanel, sonvia::ChannelDynEqPage);

SONVIA_CHANNEL_PAGE_ROW(LmxDyneqpanel, sonvia::ProcessorFrameColour, nullptr)
