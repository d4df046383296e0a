#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker level pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatLevelpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_LEVEL", StripAndMeters)
SONVIA_SPEAKER_PAGE(BrisasubLevelpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, "PAGE_LEVEL", StripAndMeters)
