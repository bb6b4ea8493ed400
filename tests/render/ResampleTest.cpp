// The resampler gives, bit for bit, what the plain two-pass filter gives:
// premultiplied floats averaged across each row, then down each column, the
// taps summed in order. Cards drawn before and after a change of the
// resampler must look the same.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/sdl/Resample.h"

namespace {

// One source pixel's share in a target pixel. The index is clamped to the source before it is
// stored, so it can be used as it is.
struct Tap {
    int index;
    float weight;
};

// Lists, for each target position along one axis, the source pixels to sum. Shrinking or keeping
// the size weighs each source pixel by how much of it the target pixel covers: from 3 to 2 the
// ratio is 1.5, target 0 covers 0 to 1.5, and the weights 1 and 0.5 become 2/3 and 1/3. Enlarging
// mixes the two nearest pixels instead.
std::vector<std::vector<Tap>> PlainTaps(int sourceSize, int targetSize) {
    std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(targetSize));
    const double ratio = static_cast<double>(sourceSize) / targetSize;
    for (int t = 0; t < targetSize; ++t) {
        auto& list = taps[static_cast<std::size_t>(t)];
        if (ratio >= 1.0) {
            double from = t * ratio;
            double to = (t + 1) * ratio;
            double total = 0.0;
            for (int s = static_cast<int>(std::floor(from)); s < static_cast<int>(std::ceil(to)); ++s) {
                double w = std::min<double>(s + 1, to) - std::max<double>(s, from);
                if (w <= 0.0) continue;
                // Rounding can push `to` a hair past the source's end, and the loop then takes one
                // step more. The clamp gives that sliver to the last pixel.
                list.push_back({std::clamp(s, 0, sourceSize - 1), static_cast<float>(w)});
                total += w;
            }
            // Dividing by the summed overlap makes the weights add up to about 1, so an evenly
            // coloured area keeps its colour.
            for (auto& tap : list)
                tap.weight = static_cast<float>(tap.weight / total);
        } else {
            // Pixel centres lie at half positions. From 2 to 8, target 0 gives 0.5 * 0.25 - 0.5 =
            // -0.375, so s is -1 and f is 0.625, and both taps clamp to pixel 0. A cast without
            // the floor would give s = 0 and a negative weight.
            double centre = (t + 0.5) * ratio - 0.5;
            int s = static_cast<int>(std::floor(centre));
            auto f = static_cast<float>(centre - s);
            list.push_back({std::clamp(s, 0, sourceSize - 1), 1.0f - f});
            list.push_back({std::clamp(s + 1, 0, sourceSize - 1), f});
        }
    }
    return taps;
}

// ARGB pixels, top row first.
std::vector<std::uint32_t> PlainResample(const std::vector<std::uint32_t>& pixels, int sw, int sh, int width,
                                         int height) {
    // Colour is held as 0 to 255 times alpha, alpha as 0 to 1. A fully transparent pixel thus adds
    // no colour to an average, whatever its colour bytes hold.
    std::vector<float> pre(pixels.size() * 4);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t p = pixels[i];
        float a = static_cast<float>(p >> 24) / 255.0f;
        pre[4 * i + 0] = static_cast<float>((p >> 16) & 0xFF) * a;
        pre[4 * i + 1] = static_cast<float>((p >> 8) & 0xFF) * a;
        pre[4 * i + 2] = static_cast<float>(p & 0xFF) * a;
        pre[4 * i + 3] = a;
    }
    const auto across = PlainTaps(sw, width);
    const auto down = PlainTaps(sh, height);
    // The first pass changes only the width, so this holds target-width rows for each source row.
    std::vector<float> mid(static_cast<std::size_t>(width) * sh * 4);
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < width; ++x)
            for (int k = 0; k < 4; ++k) {
                // Float sums depend on their order. Adding the taps in another order can change
                // the last bit, and with it a rounded byte.
                float c = 0;
                for (const Tap& tap : across[static_cast<std::size_t>(x)])
                    c += pre[(static_cast<std::size_t>(y) * sw + tap.index) * 4 + k] * tap.weight;
                mid[(static_cast<std::size_t>(y) * width + x) * 4 + k] = c;
            }
    // Starts as zeros, which is what a fully transparent result keeps.
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            float c[4] = {0, 0, 0, 0};
            for (const Tap& tap : down[static_cast<std::size_t>(y)])
                for (int k = 0; k < 4; ++k)
                    c[k] += mid[(static_cast<std::size_t>(tap.index) * width + x) * 4 + k] * tap.weight;
            // Without this, a pixel with no alpha would be divided by zero below.
            if (c[3] <= 0.0f) continue;
            auto byte = [](float v) {
                return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L));
            };
            // Dividing by alpha undoes the premultiplying. Opaque red averaged with a clear pixel
            // gives 127.5 at alpha 0.5: the red is 255 again, and alpha 127.5 rounds up to 128.
            out[static_cast<std::size_t>(y) * width + x] = (byte(c[3] * 255.0f) << 24) |
                                                           (byte(c[0] / c[3]) << 16) |
                                                           (byte(c[1] / c[3]) << 8) | byte(c[2] / c[3]);
        }
    return out;
}

// Copies the rows without the padding that the pitch may add. The surface must have four bytes per
// pixel.
std::vector<std::uint32_t> PixelsOf(SDL_Surface* s) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < s->h; ++y) {
        auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    return pixels;
}

// Needs w * h pixels, and the caller frees the surface.
SDL_Surface* SurfaceOf(const std::vector<std::uint32_t>& pixels, int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                    reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch));
    return s;
}

// Every alpha and colour byte somewhere, soft edges, fully transparent runs.
std::vector<std::uint32_t> Noise(int w, int h) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    // A fixed start gives the same noise in each run, so a failure can be repeated.
    std::uint32_t state = 12345;
    for (auto& p : pixels) {
        state = state * 1664525u + 1013904223u;
        p = state;
        // Only alpha is cleared. The colour bytes stay and would show up in the result if they
        // were averaged without premultiplying. The opaque rule comes second, so a pixel that
        // meets both ends opaque.
        if ((state >> 8) % 5 == 0) p &= 0x00FFFFFF;
        if ((state >> 12) % 7 == 0) p |= 0xFF000000;
    }
    return pixels;
}

TEST(ResampleTest, GivesWhatThePlainTwoPassFilterGivesBitForBit) {
    SDL_Surface* loaded = IMG_Load((std::string(SPEED_ASSET_DIR) + "/cards/z01.png").c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // PixelsOf reads whole 32-bit ARGB values, whatever format the file was loaded in.
    SDL_Surface* card = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(card, nullptr);
    SDL_Surface* noise = SurfaceOf(Noise(37, 23), 37, 23);
    SDL_Surface* dot = SurfaceOf({0x80FF8040u}, 1, 1);

    struct Case {
        SDL_Surface* source;
        int width;
        int height;
    };
    // Width and height pick their way of filtering separately: noise of 37 x 23 to 36 x 24 is
    // averaged across and interpolated down. With the dot, each tap falls on its single pixel.
    const Case cases[] = {
        {card, 110, 154},  // a hand card in a 540 x 960 window
        {card, 137, 193},  // growing as it is dealt
        {card, 80, 112},   // the deck
        {card, 3, 5},      // many source pixels to one
        {card, 240, 336},  // the own size
        {card, 300, 420},  // enlarged
        {card, 61, 400},   // narrowed and lengthened at once
        {noise, 16, 9},   {noise, 37, 23}, {noise, 101, 67}, {noise, 1, 1},
        {noise, 36, 24},  {dot, 1, 1},     {dot, 7, 3},
    };
    for (const Case& c : cases) {
        SDL_Surface* got = sdl::Resample(c.source, c.width, c.height);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->w, c.width);
        ASSERT_EQ(got->h, c.height);
        const auto want = PlainResample(PixelsOf(c.source), c.source->w, c.source->h, c.width, c.height);
        const auto have = PixelsOf(got);
        // Counting first gives one message per case instead of one per pixel.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < want.size(); ++i)
            if (want[i] != have[i]) ++differing;
        EXPECT_EQ(differing, 0u) << c.source->w << "x" << c.source->h << " to " << c.width << "x" << c.height;
        SDL_FreeSurface(got);
    }
    SDL_FreeSurface(dot);
    SDL_FreeSurface(noise);
    SDL_FreeSurface(card);
}

}  // namespace
