#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker input EQ pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatIneqpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubIneqpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, nullptr, Strip)
