#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker setup pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatLayoutpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_LAYOUT", Strip)
SONVIA_SPEAKER_PAGE(BrisasubLayoutpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, "PAGE_LAYOUT", Strip)
