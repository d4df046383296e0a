#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker meters pages (the Live tab); so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatMeterspanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, nullptr, StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubMeterspanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, nullptr, StripAndMeters)
