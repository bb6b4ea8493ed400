/*
 * Holds sdl::ReadRgba against SDL's own pixel conversion. Two 32-bit formats must give the same
 * bytes as SDL_ConvertPixels, and a 16-bit surface must be turned down with the output left alone.
 * The surfaces are built in memory, so no window or renderer is needed.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/RgbaReadBack.h"

namespace {

// Random pixels in rows with padding after them, read as SDL converts them.
TEST(RgbaReadBackTest, GivesTheBytesSdlConvertsTo) {
    std::mt19937 random(7);
    // RGB888 has an unused fourth byte, filled with noise here, so copying it as alpha would not
    // match SDL's result.
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        constexpr int kWidth = 37;
        constexpr int kHeight = 11;
        // 160 bytes per row, of which 148 are pixels. A reader that ignores the pitch goes wrong
        // from the second row on.
        constexpr int kPitch = kWidth * 4 + 12;
        std::vector<Uint8> pixels(kPitch * kHeight);
        for (auto& byte : pixels)
            byte = static_cast<Uint8>(random());
        // The surface only borrows `pixels`, which must outlive it.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), kWidth, kHeight, 32, kPitch, format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        std::vector<std::uint8_t> expected(kWidth * kHeight * 4);
        ASSERT_EQ(SDL_ConvertPixels(kWidth, kHeight, format, pixels.data(), kPitch, SDL_PIXELFORMAT_RGBA32,
                                    expected.data(), kWidth * 4),
                  0);
        std::vector<std::uint8_t> read(kWidth * kHeight * 4, 0);
        EXPECT_TRUE(sdl::ReadRgba(*surface, read.data()));
        EXPECT_EQ(read, expected);
        SDL_FreeSurface(surface);
    }
}

TEST(RgbaReadBackTest, LeavesOtherFormatsToSdl) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 16, SDL_PIXELFORMAT_RGB565);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    // The filler 9 reveals any write.
    std::vector<std::uint8_t> read(4 * 4 * 4, 9);
    EXPECT_FALSE(sdl::ReadRgba(*surface, read.data()));
    EXPECT_EQ(read, std::vector<std::uint8_t>(4 * 4 * 4, 9));
    SDL_FreeSurface(surface);
}

}  // namespace
