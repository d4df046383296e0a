/*
 * Registers the four-channel amplifier's dynamic EQ page with wxWidgets and gives it its page row.
 */
#include "editor/amplifier/RuvoDyneqPages.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "panels/eq/DynEqSection.h"
#include "panels/plot/DynEqGraph.h"

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Dyneqpanel, sonvia::ChannelDynEqPage);

SONVIA_CHANNEL_PAGE_ROW(Ruvo4Dyneqpanel, sonvia::AmplifierFrameColour, nullptr)
