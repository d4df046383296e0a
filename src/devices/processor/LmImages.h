#pragma once

#include <cstddef>

#include "devices/processor/CLminputch.h"
#include "devices/processor/CLmoutputch.h"
#include "model/CGanging.h"

// Layout of the 1,600-byte setup image of a processor: the current preset's name, its
// status and kind, two input records, six output records and three ganging records.
// Records of outputs the device does not use stay zero.
struct LmSetupImage {
    static constexpr size_t kSize = 1600;
    static constexpr size_t kNameOffset = 0;
    static constexpr size_t kPresetByte = 12;
    static constexpr size_t kInputOffset = 16;
    static constexpr size_t kOutputOffset = 640;
    static constexpr size_t kGangingOffset = 1552;

    static constexpr size_t InputOffset(int i) { return kInputOffset + CLminputch::kRecordSize * i; }
    static constexpr size_t OutputOffset(int j) { return kOutputOffset + CLmoutputch::kRecordSize * j; }
    // 0 the input ganging, 1 the output ganging, 2 its copy.
    static constexpr size_t GangingOffset(int g) { return kGangingOffset + CGanging::kImageBytes * g; }
};

static_assert(LmSetupImage::InputOffset(2) == LmSetupImage::kOutputOffset);
static_assert(LmSetupImage::OutputOffset(6) == LmSetupImage::kGangingOffset);
static_assert(LmSetupImage::GangingOffset(3) == LmSetupImage::kSize);
