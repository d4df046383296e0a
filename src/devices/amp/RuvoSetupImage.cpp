#include "devices/amp/RuvoSetupImage.h"

#include <cstring>

#include "devices/amp/CRuvoDeviceData.h"
#include "util/Bits.h"
#include "util/LeStream.h"

static_assert(RuvoSetupImage::kSize == CRuvoDeviceData::kSetupImageSize);

namespace {

// Bit fields of the channel-pair word, in the order of CRuvoDeviceData::kPairFields.
struct PairField {
    int pos;
    int width;
};
constexpr PairField kPairWord[6] = {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}};

} // namespace

void CRuvoDeviceData::PackImage(std::span<uint8_t> image) const
{
    if (image.size() < RuvoSetupImage::kSize)
        return;
    uint8_t* p = image.data();
    std::memcpy(p + RuvoSetupImage::kNameOffset, PresetName.text, sonvia::kNameLength);
    p[RuvoSetupImage::kPresetByte] =
        static_cast<uint8_t>((PresetStatus.value & 0x0F) | ((GetPresetKind() & 0x0F) << 4));
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].PackSetup(CRuvoinputch::Record(p + RuvoSetupImage::InputOffset(i), CRuvoinputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].PackSetup(
            CRuvooutputch::Record(p + RuvoSetupImage::OutputOffset(j), CRuvooutputch::kRecordSize));
    uint32_t word = sonvia::GetLe32(p + RuvoSetupImage::kPairWordOffset);
    for (size_t k = 0; k < kPairFields.size(); ++k)
        sonvia::PackInto(word, kPairWord[k].pos, kPairWord[k].width, (this->*kPairFields[k]).value);
    sonvia::PutLe32(p + RuvoSetupImage::kPairWordOffset, word);
}

void CRuvoDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    if (image.size() < RuvoSetupImage::kSize)
        return;
    const uint8_t* p = image.data();
    std::memcpy(PresetName.text, p + RuvoSetupImage::kNameOffset, sonvia::kNameLength);
    PresetStatus.value = p[RuvoSetupImage::kPresetByte] & 0x0F;
    PresetKind.value = p[RuvoSetupImage::kPresetByte] >> 4;
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].UnpackSetup(
            CRuvoinputch::ConstRecord(p + RuvoSetupImage::InputOffset(i), CRuvoinputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].UnpackSetup(
            CRuvooutputch::ConstRecord(p + RuvoSetupImage::OutputOffset(j), CRuvooutputch::kRecordSize));
    const uint32_t word = sonvia::GetLe32(p + RuvoSetupImage::kPairWordOffset);
    for (size_t k = 0; k < kPairFields.size(); ++k)
        (this->*kPairFields[k]).value =
            static_cast<int32_t>(sonvia::UnpackBits(word, kPairWord[k].pos, kPairWord[k].width));
}
