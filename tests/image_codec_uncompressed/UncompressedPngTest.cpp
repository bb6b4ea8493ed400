/*
 * Encodes generated pictures as PNG, decodes the bytes again and compares the pixels, once with an
 * alpha channel and once without. A second test hands the encoder pictures it must refuse. Both
 * share a generated pattern whose four channels vary differently, so swapped channels or shifted
 * rows show up as a mismatch.
 */
#include <gtest/gtest.h>

#include "services/ImageCodec.h"

namespace {

// Values wrap at 256: at x = 40 the red byte is 280 - 256 = 24.
engine::PixelImage Pattern(int width, int height) {
    engine::PixelImage image;
    image.width = width;
    image.height = height;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.rgba.insert(image.rgba.end(),
                              {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 3),
                               static_cast<std::uint8_t>(x ^ y), static_cast<std::uint8_t>(x + y)});
    return image;
}

TEST(UncompressedPngTest, LibpngReadsBackEveryPixel) {
    // A 1x1, one row, and a picture over several 64 KB stored blocks.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{300, 1}, std::pair{181, 257}}) {
        for (bool alpha : {true, false}) {
            const engine::PixelImage image = Pattern(width, height);
            std::string error;
            auto bytes = ImageCodec::EncodePng(image, alpha, error);
            ASSERT_TRUE(bytes) << error;
            auto read = ImageCodec::DecodePng(*bytes, error);
            ASSERT_TRUE(read) << error << " " << width << "x" << height << (alpha ? " RGBA" : " RGB");
            ASSERT_EQ(read->width, width);
            ASSERT_EQ(read->height, height);
            engine::PixelImage expected = image;
            // Encoding without alpha drops the fourth byte, and decoding still yields four bytes a
            // pixel, with that byte opaque.
            if (!alpha)
                for (std::size_t i = 3; i < expected.rgba.size(); i += 4)
                    expected.rgba[i] = 255;
            EXPECT_EQ(read->rgba, expected.rgba) << width << "x" << height << (alpha ? " RGBA" : " RGB");
        }
    }
}

TEST(UncompressedPngTest, InconsistentPicturesAreRefused) {
    std::string error;
    EXPECT_FALSE(ImageCodec::EncodePng(engine::PixelImage{}, true, error));
    // A 4x4 picture needs 64 bytes, and one byte removed leaves 63.
    engine::PixelImage truncated = Pattern(4, 4);
    truncated.rgba.pop_back();
    EXPECT_FALSE(ImageCodec::EncodePng(truncated, false, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
