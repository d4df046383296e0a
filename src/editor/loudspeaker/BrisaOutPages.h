#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker output pages (EQ and crossover of one output way); so far the page frame
// with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatOutLowpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_OUTEQ", Strip)
SONVIA_SPEAKER_PAGE(BrisasatOutHighpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_OUTEQ", Strip)
SONVIA_SPEAKER_PAGE(BrisasubOutLowpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, "PAGE_OUTEQ", Strip)
