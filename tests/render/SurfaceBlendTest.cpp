/*
 * Fills a small surface with random pixels, blends one rectangle into it with sdl::BlendRect, and
 * recomputes every pixel from a copy taken before the call. This runs for all 256 alphas in two
 * 32-bit formats, and whole pixels are compared, so a wrong top byte fails just like a wrong
 * colour.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <random>

#include "platform/sdl/SurfaceBlend.h"

namespace {

// Every alpha over random pixels, rectangles of every width up to a few
// times four (the whole pixels of the wide loop and the rest): each channel
// (d * (255 - a) + c * a + 128) / 256, alpha opaque, nothing outside touched.
TEST(SurfaceBlendTest, EachChannelIsTheRoundedMixAndNothingOutsideTheRectangleChanges) {
    std::mt19937 random(11);
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 23, 5, 32, format);
        ASSERT_NE(surface, nullptr) << SDL_GetError();
        auto pixel = [&](int x, int y) -> Uint32& {
            return reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch)[x];
        };
        for (int a = 0; a <= 255; ++a) {
            const SDL_Color color{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                                  static_cast<Uint8>(random()), static_cast<Uint8>(a)};
            // x runs from 1 to 3 and the width from 1 to 19, so the right edge reaches at most
            // column 22 of 23. With rows 1 to 3 of 5, untouched pixels border every side.
            const SDL_Rect r{1 + a % 3, 1, 1 + a % 19, 3};
            std::vector<Uint32> before;
            for (int y = 0; y < surface->h; ++y)
                for (int x = 0; x < surface->w; ++x)
                    before.push_back(pixel(x, y) = static_cast<Uint32>(random()));
            sdl::BlendRect(surface, r, color);
            for (int y = 0; y < surface->h; ++y) {
                for (int x = 0; x < surface->w; ++x) {
                    const Uint32 d = before[static_cast<std::size_t>(y * surface->w + x)];
                    const bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    Uint32 expected = d;
                    if (inside) {
                        // The weights add up to 255 but the shift divides by 256. With d 100, c
                        // 200 and a 128 the result is (12700 + 25600 + 128) >> 8 = 150, while
                        // alpha 0 still turns 255 into 254.
                        auto mix = [&](int shift, Uint8 c) {
                            const Uint32 channel = (d >> shift) & 0xFFu;
                            return ((channel * (255u - color.a) + c * Uint32{color.a} + 128u) >> 8) << shift;
                        };
                        expected = 0xFF000000u | mix(16, color.r) | mix(8, color.g) | mix(0, color.b);
                    }
                    ASSERT_EQ(pixel(x, y), expected) << "alpha " << a << " at " << x << "," << y;
                }
            }
        }
        SDL_FreeSurface(surface);
    }
}

}  // namespace
