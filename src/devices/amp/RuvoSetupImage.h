#pragma once

#include <cstddef>

#include "devices/amp/CRuvoinputch.h"
#include "devices/amp/CRuvooutputch.h"
#include "devices/common/SetupImageLayout.h"

// Layout of the 1,396-byte setup image of an amplifier: the current preset's name, its
// status and kind, four input records, four output records and the channel-pair word.
// Records of channels the device does not use stay zero.
struct RuvoSetupImage : sonvia::SetupImageLayout<CRuvoinputch, CRuvooutputch, 1396, 592> {
    static constexpr size_t kPairWordOffset = 1392;
    static constexpr int kChannels = 4;
};

static_assert(RuvoSetupImage::InputOffset(RuvoSetupImage::kChannels) == RuvoSetupImage::kOutputOffset);
static_assert(RuvoSetupImage::OutputOffset(RuvoSetupImage::kChannels) == RuvoSetupImage::kPairWordOffset);
static_assert(RuvoSetupImage::kPairWordOffset + 4 == RuvoSetupImage::kSize);
