#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker dynamic EQ pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatDyneqpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, nullptr, StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubDyneqpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, nullptr, StripAndMeters)
