#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "model/CComp.h"
#include "model/CCompbig.h"
#include "model/CDelay.h"
#include "model/CDynamicEq.h"
#include "model/CGanging.h"
#include "model/CGeq28.h"
#include "model/CLevel.h"
#include "model/CMute.h"
#include "model/CPwrprotect.h"
#include "model/CRouting.h"
#include "model/CRta.h"
#include "model/CStaticEq.h"
#include "model/CXover.h"

// What every block with an image form promises the device data that downloads and uploads
// it: its fields do not overlap, and packing writes back exactly the bits it read, so an
// image read and written again is unchanged.
namespace {

template <typename B>
class ImageForm : public ::testing::Test {};

using Blocks = ::testing::Types<CLevel, CRouting, CVum, CDelay, CComp, CCompbig, CParEq, CStaticEq, CDynEq,
                                CDynamicEq, CXovEq, CXover, CGeqln, CGeq28, CMute, CRtaln, CRta, CGanging,
                                CPwrprotect>;
TYPED_TEST_SUITE(ImageForm, Blocks);

template <size_t N>
std::vector<std::array<uint8_t, N>> Patterns()
{
    std::array<uint8_t, N> ones, zeros, mixed, alternate;
    ones.fill(0xFF);
    zeros.fill(0x00);
    uint32_t x = 0x2545F491u;
    for (size_t i = 0; i < N; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        mixed[i] = static_cast<uint8_t>(x);
        alternate[i] = i % 2 ? 0xA5 : 0x5A;
    }
    return {ones, zeros, mixed, alternate};
}

} // namespace

TYPED_TEST(ImageForm, ReadAndWrittenAgainLeavesTheImageUnchanged)
{
    for (const auto& image : Patterns<TypeParam::kImageBytes>()) {
        TypeParam block;
        block.UnpackImage(image);
        auto again = image;
        block.PackImage(again);
        EXPECT_EQ(again, image);
    }
}

// One parameter at a time holds all ones, every other 0: packed into a clean image and
// read back, no other parameter may see a bit of it.
TYPED_TEST(ImageForm, FieldsDoNotOverlap)
{
    TypeParam probe;
    int count = 0;
    probe.ForEachParam([&count](CBaseData&) { ++count; });
    for (int lit = 0; lit < count; ++lit) {
        TypeParam block;
        int k = 0;
        block.ForEachParam([&](CBaseData& p) { p.value = k++ == lit ? -1 : 0; });
        std::array<uint8_t, TypeParam::kImageBytes> image{};
        block.PackImage(image);
        TypeParam back;
        back.UnpackImage(image);
        k = 0;
        back.ForEachParam([&](CBaseData& p) {
            if (k != lit) {
                EXPECT_EQ(p.value, 0) << "parameter " << k << " takes bits of parameter " << lit;
            }
            ++k;
        });
    }
}
