#pragma once

#include "editor/loudspeaker/OutEqPage.h"

// The loudspeaker output pages: crossover, output level and EQ of one output way beside
// their response graph.
SONVIA_SPEAKER_PAGE(BrisasatOutLowpanel, sonvia::OutEqPageOf<0>, sonvia::kSatelliteCabinet, "PAGE_OUTEQ", Strip)
SONVIA_SPEAKER_PAGE(BrisasatOutHighpanel, sonvia::OutEqPageOf<1>, sonvia::kSatelliteCabinet, "PAGE_OUTEQ", Strip)
SONVIA_SPEAKER_PAGE(BrisasubOutLowpanel, sonvia::OutEqPageOf<0>, sonvia::kSubwooferCabinet, "PAGE_OUTEQ", Strip)
