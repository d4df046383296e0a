#pragma once

#include "editor/loudspeaker/InEqPage.h"

// The loudspeaker input EQ pages: input 1's static EQ beside its response graph.
SONVIA_SPEAKER_PAGE(BrisasatIneqpanel, sonvia::InEqPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubIneqpanel, sonvia::InEqPage, sonvia::kSubwooferCabinet, nullptr, Strip)
