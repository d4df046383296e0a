#pragma once

#include "editor/loudspeaker/DynEqPage.h"

// The loudspeaker dynamic EQ pages: input 1's dynamic EQ bands beside their graph.
SONVIA_SPEAKER_PAGE(BrisasatDyneqpanel, sonvia::DynEqPage, sonvia::kSatelliteCabinet, nullptr, StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubDyneqpanel, sonvia::DynEqPage, sonvia::kSubwooferCabinet, nullptr, StripAndMeters)
