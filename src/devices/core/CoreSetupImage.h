#pragma once

#include <cstddef>

#include "devices/core/CCoreinputch.h"
#include "devices/core/CCoreoutputch.h"
#include "model/CPwrprotect.h"

// Layout of the 584-byte setup image of a loudspeaker-core device: the current preset's
// name, its modified value and kind, two input records, two output records and the
// power protection. Records of channels the device lacks stay zero.
struct CoreSetupImage {
    static constexpr size_t kSize = 584;
    static constexpr size_t kNameOffset = 0;
    static constexpr size_t kPresetByte = 12;
    static constexpr size_t kInputOffset = 16;
    static constexpr size_t kOutputOffset = 344;
    static constexpr size_t kPwrProtectOffset = 552;
    static constexpr int kChannels = 2;

    static constexpr size_t InputOffset(int i) { return kInputOffset + CCoreinputch::kRecordSize * i; }
    static constexpr size_t OutputOffset(int j) { return kOutputOffset + CCoreoutputch::kRecordSize * j; }
};

static_assert(CoreSetupImage::InputOffset(2) == CoreSetupImage::kOutputOffset);
static_assert(CoreSetupImage::OutputOffset(2) == CoreSetupImage::kPwrProtectOffset);
static_assert(CoreSetupImage::kPwrProtectOffset + CPwrprotect::kImageBytes == CoreSetupImage::kSize);
