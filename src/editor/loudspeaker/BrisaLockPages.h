#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker lock pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatLockpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_LOCK", Strip)
SONVIA_SPEAKER_PAGE(BrisasubLockpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, "PAGE_LOCK", Strip)
