#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker info pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatInfopanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubInfopanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, nullptr, Strip)
