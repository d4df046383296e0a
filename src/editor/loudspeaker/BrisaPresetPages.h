#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker preset pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatPresetpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, "PAGE_PRESET", Strip)
SONVIA_SPEAKER_PAGE(BrisasubPresetpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, "PAGE_PRESET", Strip)
