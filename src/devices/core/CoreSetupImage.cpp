#include "devices/core/CoreSetupImage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "devices/NetworkServices.h"
#include "devices/ShellServices.h"
#include "devices/core/CCoreDeviceData.h"

void CCoreDeviceData::BuildSetupImage(std::span<uint8_t, CoreSetupImage::kSize> image) const
{
    uint8_t* p = image.data();
    std::memcpy(p + CoreSetupImage::kNameOffset, PresetName.text, sonvia::kNameLength);
    p[CoreSetupImage::kPresetByte] =
        static_cast<uint8_t>((PresetModified.value & 0x0F) | ((PresetKind.value & 0x0F) << 4));
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].PackSetup(CCoreinputch::Record(p + CoreSetupImage::InputOffset(i), CCoreinputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].PackSetup(
            CCoreoutputch::Record(p + CoreSetupImage::OutputOffset(j), CCoreoutputch::kRecordSize));
    PwrProtect.PackWords(p + CoreSetupImage::kPwrProtectOffset);
}

void CCoreDeviceData::ReadSetupImage(std::span<const uint8_t, CoreSetupImage::kSize> image)
{
    const uint8_t* p = image.data();
    SetNameChars(p + CoreSetupImage::kNameOffset);
    PresetModified.value = p[CoreSetupImage::kPresetByte] & 0x0F;
    PresetKind.value = p[CoreSetupImage::kPresetByte] >> 4;
    for (int i = 0; i < UsedInputs(); ++i)
        Inputs[i].UnpackSetup(
            CCoreinputch::ConstRecord(p + CoreSetupImage::InputOffset(i), CCoreinputch::kRecordSize));
    for (int j = 0; j < UsedOutputs(); ++j)
        Outputs[j].UnpackSetup(
            CCoreoutputch::ConstRecord(p + CoreSetupImage::OutputOffset(j), CCoreoutputch::kRecordSize));
    PwrProtect.UnpackWords(p + CoreSetupImage::kPwrProtectOffset);
}

void CCoreDeviceData::PackSetupImage(std::span<uint8_t> image)
{
    if (image.size() < CoreSetupImage::kSize)
        return;
    // Unused bytes and the records of missing channels go out as 0.
    const auto out = image.first<CoreSetupImage::kSize>();
    std::fill(out.begin(), out.end(), uint8_t{0});
    BuildSetupImage(out);
}

void CCoreDeviceData::UnpackSetupImage(std::span<const uint8_t> image)
{
    if (image.size() >= CoreSetupImage::kSize)
        ReadSetupImage(image.first<CoreSetupImage::kSize>());
}

void CCoreDeviceData::DownloadSetup(int nickname, sonvia::ShellServices& shell)
{
    // The transfer sends whole 3-byte frames, so each buffer carries zero padding.
    std::array<uint8_t, ConfigRecord::kSize + 2> record{};
    std::array<uint8_t, CoreSetupImage::kSize + 1> image{};
    Config.PackConfig(std::span(record).first<ConfigRecord::kSize>());
    BuildSetupImage(std::span(image).first<CoreSetupImage::kSize>());
    shell.GetNetwork().DownloadSingleSetup(nickname, record, image, kSetupImageSize);
}
