#pragma once

#include <cstddef>

#include "devices/common/SetupImageLayout.h"
#include "devices/processor/CLminputch.h"
#include "devices/processor/CLmoutputch.h"
#include "model/CGanging.h"

// Layout of the 1,600-byte setup image of a processor: the current preset's name, its
// status and kind, two input records, six output records and three ganging records.
// Records of outputs the device does not use stay zero.
struct LmSetupImage : sonvia::SetupImageLayout<CLminputch, CLmoutputch, 1600, 640> {
    static constexpr size_t kGangingOffset = 1552;

    // 0 the input ganging, 1 the output ganging, 2 its copy.
    static constexpr size_t GangingOffset(int g) { return kGangingOffset + CGanging::kImageBytes * g; }
};

static_assert(LmSetupImage::InputOffset(2) == LmSetupImage::kOutputOffset);
static_assert(LmSetupImage::OutputOffset(6) == LmSetupImage::kGangingOffset);
static_assert(LmSetupImage::GangingOffset(3) == LmSetupImage::kSize);
