/*
 * Checks the size the decoder picks for a picture and the pixels it returns for PNG and JPEG data,
 * and that broken or oversized data gives no image. The pictures are made in memory by the
 * Pictures helpers, so the expected colours are known. Scaled is tested alone for the arithmetic;
 * the Decode tests then expect sizes that follow the same rule. PixelAt reads single pixels out of
 * the results.
 */
#include "platform/engine/ImageDecoder.h"

#include "tests/support/Pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace EngineTest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Engine::ImageDecoder;
using Size = ImageDecoder::Size;
using ::testing::ElementsAre;
using Testing::Pictures;

Bytes PixelAt(const Engine::DecodedImage& image, int x, int y) {
    // Pixels are four bytes each, red, green, blue, alpha, row after row with no padding. x and y
    // must lie inside the image, as nothing checks them here.
    const auto at = static_cast<std::ptrdiff_t>(y * image.width + x) * 4;
    return Bytes(image.pixels.begin() + at, image.pixels.begin() + at + 4);
}

TEST(ImageDecoderTest, ScalesDownToCoverTheFitKeepingTheAspectAndNeverUp) {
    // The scale is the larger of fitWidth / width and fitHeight / height, but at most 1. For 1000
    // x 999 into 100 x 100 it is 100 / 999, so the width becomes 100.1 and is rounded up to 101.
    // For 400 x 60 into 92 x 92 the height would have to grow, so the size stays.
    const struct {
        const char* name;
        Size picture;
        int fitWidth, fitHeight;
        Size expected;
    } cases[] = {
        {"square into square", {4096, 4096}, 92, 92, {92, 92}},
        {"wide: the height reaches the fit", {4096, 2048}, 92, 92, {184, 92}},
        {"tall: the width reaches the fit", {2048, 4096}, 92, 92, {92, 184}},
        {"the other side is rounded up", {1000, 999}, 100, 100, {101, 100}},
        {"smaller than the fit", {50, 40}, 92, 92, {50, 40}},
        {"one side within the fit already", {400, 60}, 92, 92, {400, 60}},
        {"equal to the fit", {92, 92}, 92, 92, {92, 92}},
        {"fits below 1 count as 1", {300, 200}, 0, -5, {2, 1}},
        {"a strip of one row", {4096, 1}, 92, 92, {4096, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImageDecoder::Scaled(c.picture, c.fitWidth, c.fitHeight), c.expected);
    }
}

TEST(ImageDecoderTest, APngIsShrunkByBlocksWeightedByAlphaWhetherItsRowsComeInOrderOrInPasses) {
    // Left half red, right half blue; on the red side, one pixel in four is clear white.
    const auto paint = [](int x, int y) -> std::array<std::uint8_t, 4> {
        // The colours meet at x = 32, which is also a block edge in the shrunk image, so no output
        // pixel mixes red and blue.
        if (x >= 32) return {0, 0, 255, 255};
        if (x % 2 == 0 && y % 2 == 0) return {255, 255, 255, 0};
        return {255, 0, 0, 255};
    };
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "rows in order");
        const Bytes png = Pictures::Png(64, 32, paint, interlaced);
        // The height sets the scale: 8 / 32 makes 16 x 8, and each output pixel stands for a block
        // of 4 x 4.
        const auto decoded = ImageDecoder::Decode(png, 8, 8);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->width, 16);
        EXPECT_EQ(decoded->height, 8);
        EXPECT_EQ(decoded->pixels.size(), 16u * 8u * 4u);
        // Four of the 16 pixels in the block are clear, so alpha is 12 x 255 / 16 = 191.25, stored
        // as 191. A plain average of the colours would have raised green and blue to about 64.
        EXPECT_THAT(PixelAt(*decoded, 0, 0), ElementsAre(255, 0, 0, 191)) << "the clear white adds no colour";
        EXPECT_THAT(PixelAt(*decoded, 15, 7), ElementsAre(0, 0, 255, 255));

        const auto whole = ImageDecoder::Decode(png);
        ASSERT_TRUE(whole);
        EXPECT_EQ(whole->width, 64) << "unbounded keeps the picture as it is";
        // Without scaling, even a fully clear pixel keeps its colour bytes.
        EXPECT_THAT(PixelAt(*whole, 0, 0), ElementsAre(255, 255, 255, 0));
        EXPECT_THAT(PixelAt(*whole, 63, 31), ElementsAre(0, 0, 255, 255));
    }
}

TEST(ImageDecoderTest, AJpegIsDecodedScaledToTheExactCoveringSize) {
    const struct {
        int fitWidth, fitHeight;
        // 800 x 600 into 100 x 100 scales by 100 / 600, so the width is 133.3, rounded up to 134.
        Size expected;
    } cases[] = {
        {100, 100, {134, 100}},  // the decoder's own eighths do not reach it: box-filtered after
        {200, 150, {200, 150}},  // a quarter exactly
        {1000, 1000, {800, 600}},
    };
    const Bytes jpeg = Pictures::SolidJpeg(800, 600, 200, 40, 90);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fitWidth);
        const auto decoded = ImageDecoder::Decode(jpeg, c.fitWidth, c.fitHeight);
        ASSERT_TRUE(decoded);
        EXPECT_EQ((Size{decoded->width, decoded->height}), c.expected);
        const Bytes centre = PixelAt(*decoded, decoded->width / 2, decoded->height / 2);
        // JPEG is lossy, so the colours may be off by a little. It carries no alpha, so that must
        // be exactly 255.
        EXPECT_NEAR(centre[0], 200, 3);
        EXPECT_NEAR(centre[1], 40, 3);
        EXPECT_NEAR(centre[2], 90, 3);
        EXPECT_EQ(centre[3], 255);
    }
}

TEST(ImageDecoderTest, DamagedAndOversizedPicturesAreRefusedAtAnyFit) {
    const Bytes jpeg = Pictures::SolidJpeg(64, 64, 1, 2, 3);
    const Bytes png = Pictures::Png(64, 64, [](int, int) -> std::array<std::uint8_t, 4> { return {1, 2, 3, 4}; });
    // The closing IEND chunk is 12 bytes: length, type and checksum, with no data. All the pixels
    // are still there, yet the picture must be refused.
    const Bytes noEnd(png.begin(), png.end() - 12);
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a header claiming 100000 x 100000", Pictures::PngHeaderOnly(100000, 100000)},
        {"a header one over the limit", Pictures::PngHeaderOnly(ImageDecoder::MaxSize + 1, 16)},
        {"a header alone", Pictures::PngHeaderOnly(16, 16)},
        {"a PNG without its end chunk", noEnd},
        {"a PNG cut short", Bytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2))},
        {"a JPEG cut short", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 3))},
        {"a JPEG wider than the limit", Pictures::SolidJpeg(ImageDecoder::MaxSize + 8, 8, 0, 0, 0)},
    };
    // Each picture is tried with a small fit and with none, so that neither way of decoding lets a
    // damaged one through.
    for (const auto& c : cases)
        for (const int fit : {8, ImageDecoder::Unbounded}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << fit);
            EXPECT_FALSE(ImageDecoder::Decode(c.bytes, fit, fit));
        }
}

} // namespace
} // namespace EngineTest
