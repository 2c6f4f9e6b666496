#include <gtest/gtest.h>

#include "app/platform/tray/TrayImageScaling.h"

namespace vekora {
namespace {

TEST(PickTrayImage, TakesTheSmallestThatCoversTheAreaElseTheLargest) {
    const std::vector<TrayImage> images = {
        {16, 16, std::vector<uint32_t>(256)},
        {48, 48, std::vector<uint32_t>(48 * 48)},
        {32, 32, std::vector<uint32_t>(32 * 32)},
        {64, 64, std::vector<uint32_t>(10)},  // inconsistent: never used
    };
    EXPECT_EQ(PickTrayImage(images, 24, 24)->width, 32);
    EXPECT_EQ(PickTrayImage(images, 16, 16)->width, 16);
    EXPECT_EQ(PickTrayImage(images, 60, 60)->width, 48);
    EXPECT_EQ(PickTrayImage({}, 24, 24), nullptr);
}

TEST(ScaleTrayImage, KeepsProportionsCentredOverATransparentBackground) {
    // 2 × 1: opaque red, opaque blue, into 4 × 4: a 4 × 2 band in the middle rows.
    const TrayImage image{2, 1, {0xFFFF0000u, 0xFF0000FFu}};
    const std::vector<uint32_t> out = ScaleTrayImage(image, 4, 4);
    ASSERT_EQ(out.size(), 16u);
    const std::vector<uint32_t> expected = {
        0,           0,           0,           0,           0xFFFF0000u, 0xFFFF0000u,
        0xFF0000FFu, 0xFF0000FFu, 0xFFFF0000u, 0xFFFF0000u, 0xFF0000FFu, 0xFF0000FFu,
        0,           0,           0,           0,
    };
    EXPECT_EQ(out, expected);
}

TEST(ScaleTrayImage, ShrinksByAveragingPremultipliedPixels) {
    // Opaque white beside fully transparent (whatever colour it claims): half-transparent
    // white, premultiplied, not a grey tinted by the transparent pixel's colour.
    const TrayImage image{2, 1, {0xFFFFFFFFu, 0x00FF0000u}};
    const std::vector<uint32_t> out = ScaleTrayImage(image, 1, 1);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0], 0x80808080u);
}

TEST(ScaleTrayImage, RefusesEmptyAreasAndBrokenImages) {
    EXPECT_TRUE(ScaleTrayImage(TrayImage{2, 2, {1, 2, 3, 4}}, 0, 5).empty());
    EXPECT_TRUE(ScaleTrayImage(TrayImage{2, 2, {1, 2, 3}}, 4, 4).empty());
}

}  // namespace
}  // namespace vekora
