/*
 * Registers the amplifier's input EQ and output pages with wxWidgets and supplies their page rows.
 */
#include "editor/amplifier/RuvoEqPages.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "panels/device/DelaySmallPanels.h"
#include "panels/eq/StaticEqSection.h"
#include "panels/eq/XoverSection.h"
#include "panels/level/OutputLevelCompact.h"
#include "panels/plot/EqResponseGraph.h"

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Ineqpanel, sonvia::ChannelInEqPage);
wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Outpanel, sonvia::ChannelOutPage);

// Of the two, just the output page passes a section name; the input page passes null.
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Ineqpanel, sonvia::AmplifierFrameColour, nullptr)
SONVIA_CHANNEL_PAGE_ROW(Ruvo4Outpanel, sonvia::AmplifierFrameColour, "PAGE_OUTEQ")
