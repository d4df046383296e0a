/*
 * Packs the device data into the fixed-size setup image and reads it back. A shared head routine
 * handles everything before the power protection, which is added at its own offset.
 */
#include "devices/core/CoreSetupImage.h"

#include "devices/core/CCoreDeviceData.h"

void CCoreDeviceData::BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const
{
    PackImageHead<CoreSetupImage>(image);
    PwrProtect.PackImage(image.subspan<CoreSetupImage::kPwrProtectOffset, CPwrprotect::kImageBytes>());
}

void CCoreDeviceData::ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image)
{
    UnpackImageHead<CoreSetupImage>(image, sonvia::RecordName::CharsFillLength);
    PwrProtect.UnpackImage(image.subspan<CoreSetupImage::kPwrProtectOffset, CPwrprotect::kImageBytes>());
}

void CCoreDeviceData::PackImage(std::span<uint8_t> image) const
{
    // The span must hold at least kSize bytes, as first() has undefined behaviour on a shorter
    // one.
    BuildSetupImage(image.first<CoreSetupImage::kSize>());
}

void CCoreDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    ReadSetupImage(image.first<CoreSetupImage::kSize>());
}
