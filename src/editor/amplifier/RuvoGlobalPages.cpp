/*
 * Registers the amplifier's overall response page with wxWidgets and supplies its page row,
 * without a section name.
 */
#include "editor/amplifier/RuvoGlobalPages.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "editor/family/ColumnPage.h"
#include "panels/plot/OverallResponsePlot.h"

wxIMPLEMENT_DYNAMIC_CLASS(Ruvo4Globalpanel, sonvia::ChannelGlobalPage);

SONVIA_CHANNEL_PAGE_ROW(Ruvo4Globalpanel, sonvia::AmplifierFrameColour, nullptr)
