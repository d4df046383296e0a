#include "devices/core/CoreSetupImage.h"

#include <algorithm>
#include <cstring>

#include "devices/common/NameWords.h"
#include "devices/core/CCoreDeviceData.h"

void CCoreDeviceData::BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const
{
    std::ranges::copy(PresetName.text, image.subspan<CoreSetupImage::kNameOffset, sonvia::kNameLength>().begin());
    image[CoreSetupImage::kPresetByte] =
        static_cast<uint8_t>((PresetStatus.value & 0x0F) | ((PresetKind.value & 0x0F) << 4));
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].PackSetup(image.subspan(CoreSetupImage::InputOffset(i)).first<CCoreinputch::kRecordSize>());
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].PackSetup(image.subspan(CoreSetupImage::OutputOffset(j)).first<CCoreoutputch::kRecordSize>());
    PwrProtect.PackImage(image.subspan<CoreSetupImage::kPwrProtectOffset, CPwrprotect::kImageBytes>());
}

void CCoreDeviceData::ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image)
{
    SetNameChars(image.subspan<CoreSetupImage::kNameOffset, sonvia::kNameLength>());
    PresetStatus.value = image[CoreSetupImage::kPresetByte] & 0x0F;
    PresetKind.value = image[CoreSetupImage::kPresetByte] >> 4;
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].UnpackSetup(image.subspan(CoreSetupImage::InputOffset(i)).first<CCoreinputch::kRecordSize>());
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].UnpackSetup(image.subspan(CoreSetupImage::OutputOffset(j)).first<CCoreoutputch::kRecordSize>());
    PwrProtect.UnpackImage(image.subspan<CoreSetupImage::kPwrProtectOffset, CPwrprotect::kImageBytes>());
}

void CCoreDeviceData::PackImage(std::span<uint8_t> image) const
{
    BuildSetupImage(image.first<CoreSetupImage::kSize>());
}

void CCoreDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    ReadSetupImage(image.first<CoreSetupImage::kSize>());
}
