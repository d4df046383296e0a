#pragma once

#include <cstddef>

#include "devices/core/CCoreinputch.h"
#include "devices/common/SetupImageLayout.h"
#include "devices/core/CCoreoutputch.h"
#include "model/CPwrprotect.h"

// Layout of the 584-byte setup image of a loudspeaker-core device: the current preset's
// name, its modified value and kind, two input records, two output records and the
// power protection. Records of channels the device lacks stay zero.
struct CoreSetupImage : sonvia::SetupImageLayout<CCoreinputch, CCoreoutputch, 584, 344> {
    static constexpr size_t kPwrProtectOffset = 552;
    static constexpr int kChannels = 2;
};

static_assert(CoreSetupImage::InputOffset(2) == CoreSetupImage::kOutputOffset);
static_assert(CoreSetupImage::OutputOffset(2) == CoreSetupImage::kPwrProtectOffset);
static_assert(CoreSetupImage::kPwrProtectOffset + CPwrprotect::kImageBytes == CoreSetupImage::kSize);
