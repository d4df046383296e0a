#pragma once

#include "editor/loudspeaker/SpeakerPage.h"

// The loudspeaker overall response pages; so far the page frame with its state strip.
SONVIA_SPEAKER_PAGE(BrisasatGlobalpanel, sonvia::SpeakerPage, sonvia::kSatelliteCabinet, nullptr, Strip)
SONVIA_SPEAKER_PAGE(BrisasubGlobalpanel, sonvia::SpeakerPage, sonvia::kSubwooferCabinet, nullptr, Strip)
