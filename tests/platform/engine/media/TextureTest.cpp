/*
 * Checks a texture's pixel access, its PNG encoding, its decoding of PNG and JPEG, and its state
 * after a refused load or a destroy. Two helpers supply the input: one has libpng write a layout
 * other than RGBA, the other fills a small texture with a gradient. Pixels are compared as flat
 * bytes, four to a pixel in the order red, green, blue, alpha. Decoding tests start from a 2 × 2
 * texture, so a changed size shows that the image set it.
 */
#include "platform/engine/Texture.h"

#include "tests/support/Pictures.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace EngineTest {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using Testing::Pictures;

// A PNG of one grey level and alpha per pixel, written by libpng itself.
Bytes GreyAlphaPng(int width, int height, std::uint8_t grey, std::uint8_t alpha) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_GA;
    Bytes pixels;
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), {grey, alpha});
    png_alloc_size_t size = 0;
    // With no buffer given, libpng only works out the size needed and stores it in size. The
    // second call does the writing and sets size to the bytes used, to which the vector is then
    // cut. A row stride of 0 means tightly packed rows.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    Bytes png(size);
    EXPECT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, pixels.data(), 0, nullptr));
    png.resize(size);
    return png;
}

// 3 × 2, every channel distinct, alpha from clear to opaque.
Engine::Texture Sample() {
    Engine::Texture texture(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // The index y * 3 + x runs from 0 to 5, so k runs from 0 to 1 in steps of 0.2. Pixel
            // (1, 1) has index 4 and gets red and alpha 0.8 and green 0.2.
            const float k = static_cast<float>(y * 3 + x) / 5.0f;
            texture.SetPixel(x, y, {k, 1 - k, 0.5f, k});
        }
    return texture;
}

TEST(TextureTest, PngRoundTripKeepsSizeAndEveryByte) {
    const Engine::Texture original = Sample();
    const Bytes png = original.EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    // The eight bytes are the PNG signature. The size check before it is an ASSERT because
    // building this range from a shorter vector would read past its end.
    EXPECT_THAT(Bytes(png.begin(), png.begin() + 8), ElementsAre(0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'));

    Engine::Texture decoded(2, 2);
    ASSERT_TRUE(decoded.LoadImage(png));
    EXPECT_EQ(decoded.Width(), 3);
    EXPECT_EQ(decoded.Height(), 2);
    EXPECT_THAT(decoded.Pixels(), ElementsAreArray(original.Pixels()));
    EXPECT_EQ(decoded.GetPixel(2, 1), original.GetPixel(2, 1));
}

TEST(TextureTest, OtherPngLayoutsDecodeToRgba) {
    Engine::Texture texture(2, 2);
    ASSERT_TRUE(texture.LoadImage(GreyAlphaPng(4, 1, 200, 100)));
    EXPECT_EQ(texture.Width(), 4);
    EXPECT_EQ(texture.Height(), 1);
    // Grey is copied to the three colour channels and alpha is kept as it was, so grey 200 with
    // alpha 100 becomes 200, 200, 200, 100.
    EXPECT_THAT(Bytes(texture.Pixels().begin(), texture.Pixels().begin() + 4), ElementsAre(200, 200, 200, 100));
}

TEST(TextureTest, JpegDecodesToOpaqueRgba) {
    Engine::Texture texture(2, 2);
    ASSERT_TRUE(texture.LoadImage(Pictures::SolidJpeg(5, 3, 200, 40, 90)));
    EXPECT_EQ(texture.Width(), 5);
    EXPECT_EQ(texture.Height(), 3);
    const auto p = texture.Pixels();
    // Lossy: each channel within a few steps of what was written.
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 40, 3);
    EXPECT_NEAR(p[2], 90, 3);
    // JPEG carries no alpha, so the decoder has to fill it in. This value is exact, unlike the
    // colours.
    EXPECT_EQ(p[3], 255);
}

TEST(TextureTest, BadBytesAreRefusedAndLeaveTheTextureAsItWas) {
    const Bytes good = Sample().EncodeToPNG();
    const Bytes jpeg = Pictures::SolidJpeg(8, 8, 10, 20, 30);
    Bytes flipped = good;
    flipped[flipped.size() / 2] ^= 0xff;  // a damaged chunk fails its checksum
    const std::string jpegStart = "\xff\xd8\xff\xe0";
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"text", Bytes{'<', 'h', 't', 'm', 'l', '>'}},
        {"a JPEG header", Bytes(jpegStart.begin(), jpegStart.end())},
        {"the signature alone", Bytes(good.begin(), good.begin() + 8)},
        {"cut short", Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2))},
        {"damaged", flipped},
        {"a JPEG cut short", Bytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 3))},
        {"a JPEG wider than the limit", Pictures::SolidJpeg(Engine::Texture::MaxSize + 1, 1, 0, 0, 0)},
        {"wider than the limit", GreyAlphaPng(Engine::Texture::MaxSize + 1, 1, 0, 0)},
        {"taller than the limit", GreyAlphaPng(1, Engine::Texture::MaxSize + 1, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Texture texture(2, 2);
        // One white pixel makes the starting content differ from a blank texture, so a failed load
        // that cleared the pixels would be noticed as well as one that resized them.
        texture.SetPixel(1, 1, Engine::Color::White());
        const Bytes before(texture.Pixels().begin(), texture.Pixels().end());
        EXPECT_FALSE(texture.LoadImage(c.bytes));
        EXPECT_EQ(texture.Width(), 2);
        EXPECT_EQ(texture.Height(), 2);
        EXPECT_THAT(texture.Pixels(), ElementsAreArray(before));
    }
}

TEST(TextureTest, PixelsOutsideAreIgnoredAndReadAsClear) {
    Engine::Texture texture(2, 2);
    texture.SetPixel(2, 0, Engine::Color::White());
    texture.SetPixel(0, -1, Engine::Color::White());
    // A 2 × 2 texture has 16 bytes. Both writes lie one step outside it, and a write that wrapped
    // into a neighbouring row would leave some byte other than 0.
    EXPECT_THAT(texture.Pixels(), ElementsAreArray(Bytes(16, 0)));
    EXPECT_EQ(texture.GetPixel(0, 2), Engine::Color::Clear());
    // Channels are stored as bytes from 0 to 255: 0.8 × 255 = 204.
    texture.SetPixel(0, 0, {0, 0, 0, 0.8f});
    EXPECT_THAT(Bytes(texture.Pixels().begin(), texture.Pixels().begin() + 4), ElementsAre(0, 0, 0, 204));
}

TEST(TextureTest, ADestroyedTextureIsEmptyAndRefusesWork) {
    Engine::Texture texture = Sample();
    // The PNG is encoded before the destroy, so the load refused at the end is of good bytes and
    // the refusal comes from the texture's state.
    const Bytes png = texture.EncodeToPNG();
    texture.Destroy();
    EXPECT_TRUE(texture.IsDestroyed());
    EXPECT_EQ(texture.Width(), 0);
    EXPECT_TRUE(texture.Pixels().empty());
    EXPECT_TRUE(texture.EncodeToPNG().empty());
    EXPECT_FALSE(texture.LoadImage(png));
}

} // namespace
} // namespace EngineTest
