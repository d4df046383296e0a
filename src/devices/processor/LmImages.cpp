/*
 * Converts the device data to and from two byte images of fixed size, the setup image and the
 * utility image. For the setup image a shared head step runs first and the three gangings follow
 * at their own offsets, while the utility image is left to Utility. A buffer that is too short
 * leaves both sides unchanged, and extra bytes at its end are ignored.
 */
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
    // The position in this array is the record number passed to GangingOffset, so a new order
    // would change the image format.
    return std::array{&d.InGang, &d.OutGang, &d.OutGangCopy};
}

} // namespace

void CLmDeviceData::PackImage(std::span<uint8_t> image) const
{
    if (image.size() < LmSetupImage::kSize)
        return;
    const auto bytes = image.first<LmSetupImage::kSize>();
    PackImageHead<LmSetupImage>(bytes);
    const auto gangs = Gangings(*this);
    for (size_t g = 0; g < gangs.size(); ++g)
        gangs[g]->PackImage(bytes.subspan(LmSetupImage::GangingOffset(static_cast<int>(g))).first<CGanging::kImageBytes>());
}

void CLmDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    if (image.size() < LmSetupImage::kSize)
        return;
    const auto bytes = image.first<LmSetupImage::kSize>();
    UnpackImageHead<LmSetupImage>(bytes, sonvia::RecordName::CharsFillLength);
    const auto gangs = Gangings(*this);
    for (size_t g = 0; g < gangs.size(); ++g)
        gangs[g]->UnpackImage(
            bytes.subspan(LmSetupImage::GangingOffset(static_cast<int>(g))).first<CGanging::kImageBytes>());
}

void CLmDeviceData::PackUtilityImage(std::span<uint8_t> image)
{
    if (image.size() < CLmUtility::kImageSize)
        return;
    const auto out = image.first<CLmUtility::kImageSize>();
    // Clears old buffer content, so bytes that no field writes are zero.
    std::fill(out.begin(), out.end(), uint8_t{0});
    Utility.PackImage(out);
}

void CLmDeviceData::UnpackUtilityImage(std::span<const uint8_t> image)
{
    if (image.size() >= CLmUtility::kImageSize)
        Utility.UnpackImage(image.first<CLmUtility::kImageSize>());
}
