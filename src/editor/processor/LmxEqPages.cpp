/*
 * Registers the processor's input EQ and output pages by name and gives them their page rows.
 */
#include "editor/processor/LmxEqPages.h"

#include "devices/processor/CLmDeviceData.h"
#include "panels/device/DelaySmallPanels.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"

// The class information names ChannelInEqPage as parent and leaves out the template InEqPageOf
// that lies between.
wxIMPLEMENT_DYNAMIC_CLASS(LmxIneqpanel, sonvia::ChannelInEqPage);
wxIMPLEMENT_DYNAMIC_CLASS(LmxOutpanel, sonvia::ChannelOutPage);

SONVIA_CHANNEL_PAGE_ROW(LmxIneqpanel, sonvia::ProcessorFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(LmxOutpanel, sonvia::ProcessorFrameColour, "PAGE_OUTEQ")
