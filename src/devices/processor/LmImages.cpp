#include "devices/processor/LmImages.h"

#include <algorithm>
#include <cstring>

#include "devices/common/NameWords.h"
#include "devices/processor/CLmDeviceData.h"

static_assert(LmSetupImage::kSize == CLmDeviceData::kSetupImageSize);

namespace {

// The three gangings in record order.
template <typename D>
auto Gangings(D& d)
{
    return std::array{&d.InGang, &d.OutGang, &d.OutGangCopy};
}

} // namespace

void CLmDeviceData::PackImage(std::span<uint8_t> image) const
{
    if (image.size() < LmSetupImage::kSize)
        return;
    uint8_t* p = image.data();
    std::memcpy(p + LmSetupImage::kNameOffset, PresetName.text, sonvia::kNameLength);
    p[LmSetupImage::kPresetByte] =
        static_cast<uint8_t>((PresetStatus.value & 0x0F) | ((GetPresetKind() & 0x0F) << 4));
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].PackSetup(CLminputch::Record(p + LmSetupImage::InputOffset(i), CLminputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].PackSetup(CLmoutputch::Record(p + LmSetupImage::OutputOffset(j), CLmoutputch::kRecordSize));
    const auto gangs = Gangings(*this);
    for (size_t g = 0; g < gangs.size(); ++g)
        gangs[g]->PackImage(
            CGanging::Image(p + LmSetupImage::GangingOffset(static_cast<int>(g)), CGanging::kImageBytes));
}

void CLmDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    if (image.size() < LmSetupImage::kSize)
        return;
    const uint8_t* p = image.data();
    SetNameChars(image.subspan<LmSetupImage::kNameOffset, sonvia::kNameLength>());
    PresetStatus.value = p[LmSetupImage::kPresetByte] & 0x0F;
    PresetKind.value = p[LmSetupImage::kPresetByte] >> 4;
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].UnpackSetup(CLminputch::ConstRecord(p + LmSetupImage::InputOffset(i), CLminputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].UnpackSetup(
            CLmoutputch::ConstRecord(p + LmSetupImage::OutputOffset(j), CLmoutputch::kRecordSize));
    const auto gangs = Gangings(*this);
    for (size_t g = 0; g < gangs.size(); ++g)
        gangs[g]->UnpackImage(
            CGanging::ConstImage(p + LmSetupImage::GangingOffset(static_cast<int>(g)), CGanging::kImageBytes));
}

void CLmDeviceData::PackUtilityImage(std::span<uint8_t> image)
{
    if (image.size() < CLmUtility::kImageSize)
        return;
    const auto out = image.first<CLmUtility::kImageSize>();
    std::fill(out.begin(), out.end(), uint8_t{0});
    Utility.PackImage(out);
}

void CLmDeviceData::UnpackUtilityImage(std::span<const uint8_t> image)
{
    if (image.size() >= CLmUtility::kImageSize)
        Utility.UnpackImage(image.first<CLmUtility::kImageSize>());
}
