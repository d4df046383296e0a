/*
 * Converts between the device and its fixed-size setup image. The shared head functions handle the
 * part before the channel-pair word, and the code here packs or unpacks that word through
 * kPairWord. An image shorter than kSize is left alone and changes nothing.
 */
#include "devices/amp/RuvoSetupImage.h"

#include "devices/amp/CRuvoDeviceData.h"
#include "util/Bits.h"
#include "util/LeStream.h"

// The size is declared in both classes; this stops the build if they drift apart.
static_assert(RuvoSetupImage::kSize == CRuvoDeviceData::kSetupImageSize);

namespace {

// Bit fields of the channel-pair word, in the order of CRuvoDeviceData::kPairFields.
struct PairField {
    int pos;
    int width;
};
// The six fields fill bits 0 to 15 without a gap.
constexpr PairField kPairWord[6] = {{0, 4}, {4, 2}, {6, 2}, {8, 4}, {12, 2}, {14, 2}};

} // namespace

void CRuvoDeviceData::PackImage(std::span<uint8_t> image) const
{
    if (image.size() < RuvoSetupImage::kSize)
        return;
    const auto bytes = image.first<RuvoSetupImage::kSize>();
    PackImageHead<RuvoSetupImage>(bytes);
    const auto pairWord = bytes.subspan<RuvoSetupImage::kPairWordOffset, 4>();
    // Starts from the word already in the image, so bits 16 to 31, which no pair field covers, are
    // carried through.
    uint32_t word = sonvia::GetLe32(pairWord.data());
    for (size_t k = 0; k < kPairFields.size(); ++k)
        sonvia::PackInto(word, kPairWord[k].pos, kPairWord[k].width, (this->*kPairFields[k]).value);
    sonvia::PutLe32(pairWord.data(), word);
}

void CRuvoDeviceData::UnpackImage(std::span<const uint8_t> image)
{
    if (image.size() < RuvoSetupImage::kSize)
        return;
    const auto bytes = image.first<RuvoSetupImage::kSize>();
    UnpackImageHead<RuvoSetupImage>(bytes, sonvia::RecordName::Chars);
    const uint32_t word = sonvia::GetLe32(bytes.subspan<RuvoSetupImage::kPairWordOffset, 4>().data());
    // A word of 0x0215 gives the six fields the values 5, 1, 0, 2, 0 and 0.
    for (size_t k = 0; k < kPairFields.size(); ++k)
        (this->*kPairFields[k]).value =
            static_cast<int32_t>(sonvia::UnpackBits(word, kPairWord[k].pos, kPairWord[k].width));
}
